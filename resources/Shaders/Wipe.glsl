#pragma name Custom/Wipe
#pragma property _Progress 1
#pragma texture _MaskTex 0.5 0.5 0.5 1
#pragma pass Wipe

uniform sampler2D _MainTex;
uniform sampler2D _MaskTex; // The darker its red, the sooner that point shows.
uniform float _Progress;    // From 0, hidden, to 1, all shown.

const float kSoftness = 0.1;

vec4 Wipe()
{
    float due = texture(_MaskTex, v_Uv).r;
    float shown = smoothstep(due, due + kSoftness, _Progress * (1.0 + kSoftness));
    return texture(_MainTex, v_Uv) * v_Color * vec4(1.0, 1.0, 1.0, shown);
}
