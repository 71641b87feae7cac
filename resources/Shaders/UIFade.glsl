#pragma name UI/Fade
#pragma property _Color 1 1 1 1
#pragma property _FadeAmount 0
#pragma property _FadeBurnWidth 0.04
#pragma property _FadeBurnTransition 0.05
#pragma property _FadeBurnGlow 1.5
#pragma property _FadeBurnColor 1 0.45 0.1 1
#pragma pass Burn

uniform sampler2D _MainTex;
uniform float _FadeAmount; // The picture is whole at 0, and has burnt away at 1.
uniform float _FadeBurnWidth; // Of the glowing edge, on the same scale.
uniform float _FadeBurnTransition; // How softly that edge meets the picture on one side and the gap on the other.
uniform float _FadeBurnGlow;
uniform vec4 _FadeBurnColor;

float Hash(vec2 cell)
{
    return fract(sin(dot(cell, vec2(41.3, 289.1))) * 9377.7);
}

float Noise(vec2 point)
{
    vec2 cell = floor(point);
    vec2 within = smoothstep(0.0, 1.0, fract(point));
    return mix(mix(Hash(cell), Hash(cell + vec2(1.0, 0.0)), within.x),
               mix(Hash(cell + vec2(0.0, 1.0)), Hash(cell + vec2(1.0, 1.0)), within.x), within.y);
}

vec4 Burn()
{
    float softness = max(_FadeBurnTransition, 0.001);
    float width = max(_FadeBurnWidth, 0.0);
    float front = mix(-(width + softness), 1.0, _FadeAmount);
    float unburnt = 0.7 * Noise(v_Uv * 6.0) + 0.3 * Noise(v_Uv * 19.0) - front;

    vec4 color = texture(_MainTex, v_Uv) * v_Color * u_Color;
    vec3 ember = _FadeBurnColor.rgb * _FadeBurnGlow;
    return vec4(mix(ember, color.rgb, smoothstep(width, width + softness, unburnt)),
                color.a * smoothstep(0.0, softness, unburnt));
}
