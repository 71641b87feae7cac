#pragma name Sprite
#pragma property _Color 1 1 1 1
#pragma pass Tint

uniform sampler2D _MainTex;

// Tinted by the main colour once a pixel rather than once a vertex: where it and the vertices are white, both are
// constants, and the pixels are given nothing but the texture's coordinates.
vec4 Tint()
{
    return texture(_MainTex, v_Uv) * v_Color * u_Color;
}
