#pragma name UI/Default
#pragma property _Color 1 1 1 1
#pragma pass Tint

uniform sampler2D _MainTex;

vec4 Tint()
{
    return texture(_MainTex, v_Uv) * v_Color * u_Color;
}
