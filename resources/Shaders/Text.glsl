#pragma name Text
#pragma property _Color 1 1 1 1
#pragma property _OutlineColor 0 0 0 1
#pragma property _OutlineWidth 0
#pragma pass Glyph blend=premultiplied

// The texture's alpha is a distance field: 0.5 on a glyph's edge, falling to 0 an eighth of an em outside.
uniform sampler2D _MainTex;
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;

const float kSpread = 6.0; // In texels, as GlyphImage has it.
const float kWidestOutline = 0.4;

// The blur is one pixel wide, but ends where the field does: otherwise a tiny glyph's whole quad would show.
float Cover(float field, float edge, float fieldPerPixel)
{
    return clamp((field - edge) / min(fieldPerPixel, 2.0 * edge) + 0.5, 0.0, 1.0);
}

vec4 Glyph()
{
    vec2 texel = v_Uv * vec2(textureSize(_MainTex, 0));
    float texelsPerPixel = (length(dFdx(texel)) + length(dFdy(texel))) / 2.0;
    float fieldPerPixel = max(texelsPerPixel * 0.5 / kSpread, 1e-5);
    float field = texture(_MainTex, v_Uv).a;

    float face = Cover(field, 0.5, fieldPerPixel);
    float outer = Cover(field, 0.5 - kWidestOutline * clamp(_OutlineWidth, 0.0, 1.0), fieldPerPixel);
    float outline = max(outer - face, 0.0) * _OutlineColor.a;
    vec4 color = v_Color * u_Color;
    return vec4(color.rgb * face + _OutlineColor.rgb * outline, face + outline) * color.a;
}
