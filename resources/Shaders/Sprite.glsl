#pragma name Sprite
#pragma property _Color 1 1 1 1
#pragma pass Tint

uniform sampler2D _MainTex;
uniform vec4 _Color;

// Tinted once a pixel by a uniform rather than once a vertex: where every vertex is white, nothing then passes between
// the stages but the texture's coordinates.
vec4 Tint()
{
    return texture(_MainTex, v_Uv) * v_Color * _Color;
}
