#pragma name GridFog
#pragma property _FreshFog 0.2
#pragma texture _MaskTex 0 0 0 1
#pragma pass Fog

uniform sampler2D _MainTex;
// Red is open, and green was opened by the latest step.
uniform sampler2D _MaskTex;
uniform vec4 _MaskTex_TexelSize;
// How much of the fog lingers where the latest step opened it.
uniform float _FreshFog;

vec2 ReadBlurredMask()
{
    vec2 sum = vec2(0.0);
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x)
            sum += texture(_MaskTex, v_Uv + vec2(x, y) * _MaskTex_TexelSize.xy).rg;
    }
    return smoothstep(0.0, 9.0, sum);
}

vec4 Fog()
{
    vec2 mask = ReadBlurredMask();
    vec4 color = texture(_MainTex, v_Uv) * v_Color * u_Color;
    return vec4(color.rgb, color.a * (1.0 - mask.r + mask.g * _FreshFog));
}
