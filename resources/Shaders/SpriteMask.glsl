#pragma name SpriteMask
#pragma pass Shape

uniform sampler2D _MainTex;
uniform float _Cutoff;

vec4 Shape()
{
    return vec4(step(_Cutoff, texture(_MainTex, v_Uv).a));
}
