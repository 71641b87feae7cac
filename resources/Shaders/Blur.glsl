#pragma name Blur
#pragma property _BlurActive 1
#pragma pass Horizontal blend=off depth=off
#pragma pass Vertical blend=off depth=off

uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
// The blur reaches twice _BlurSize pixels to each side, and further by these fractions of the picture.
uniform float _BlurSize;
uniform float _HorizontalBlur;
uniform float _VerticalBlur;
uniform float _BlurActive;

const int kTaps = 6; // To each side.

vec4 Gaussian(vec2 reach)
{
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int tap = -kTaps; tap <= kTaps; ++tap) {
        float along = float(tap) / float(kTaps);
        float weight = exp(-3.0 * along * along);
        sum += texture(_MainTex, v_Uv + reach * along * _BlurActive) * weight;
        weights += weight;
    }
    return sum / weights;
}

vec4 Horizontal()
{
    return Gaussian(vec2(2.0 * _BlurSize * _MainTex_TexelSize.x + _HorizontalBlur, 0.0));
}

vec4 Vertical()
{
    return Gaussian(vec2(0.0, 2.0 * _BlurSize * _MainTex_TexelSize.y + _VerticalBlur));
}
