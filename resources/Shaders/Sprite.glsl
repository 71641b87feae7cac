#pragma name Sprite
#pragma property _Color 1 1 1 1
#pragma pass Tint

uniform sampler2D _MainTex;
uniform vec4 _Color;

vec4 Tint()
{
    return texture(_MainTex, v_Uv) * v_Color * _Color;
}
