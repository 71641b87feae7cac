#pragma name Sprite
#pragma property _Color 1 1 1 1
#pragma pass Tint vertex=TintVertex

uniform sampler2D _MainTex;
uniform vec4 _Color;

// The colours are multiplied once a vertex rather than once a pixel: a sprite covers many more pixels than vertices.
#ifdef VERTEX
void TintVertex()
{
    v_Color *= _Color;
}
#else
vec4 Tint()
{
    return texture(_MainTex, v_Uv) * v_Color;
}
#endif
