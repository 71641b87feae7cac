#pragma name UI/GuideMask
#pragma property _Color 1 1 1 0.6
#pragma property _MaskType 0
#pragma property _Origin 0 0 0 0
#pragma pass Shade blend=multiply

// The main colour is a dark filter: its colour tints what is behind, and its alpha is how strongly it acts.
uniform float _MaskType; // 0 for a circle, 1 for a rectangle.
uniform vec4 _Origin; // Centre, radius and the width of the soft rim round it; or left, bottom, right and top.

const float kLightLetThrough = 0.15;

float Cover(vec2 point)
{
    if (_MaskType < 0.5)
        return smoothstep(0.0, max(_Origin.w, 0.001), distance(point, _Origin.xy) - _Origin.z);
    return float(any(lessThan(point, _Origin.xy)) || any(greaterThan(point, _Origin.zw)));
}

vec4 Shade()
{
    vec4 shade = u_Color * v_Color;
    return vec4(mix(vec3(1.0), shade.rgb * kLightLetThrough, shade.a * Cover(v_Position.xy)), 1.0);
}
