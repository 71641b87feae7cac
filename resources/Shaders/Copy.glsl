#pragma name Copy
#pragma pass Copy blend=off depth=off

uniform sampler2D _MainTex;

vec4 Copy()
{
    return texture(_MainTex, v_Uv);
}
