#pragma name BrushPresent
#pragma pass Present blend=off depth=off

uniform sampler2D _BrushTex;

vec4 Present()
{
    return texture(_BrushTex, v_Uv);
}
