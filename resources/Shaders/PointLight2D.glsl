#pragma name PointLight2D
#pragma pass Light blend=additive depth=off

// The inner radius as a fraction of the outer, then half the inner and half the outer angle, in radians.
uniform vec3 _Reach;

float Fade(float inner, float outer, float value)
{
    return value <= min(inner, outer) ? 1.0 : 1.0 - smoothstep(min(inner, outer - 0.0001), outer, value);
}

// v_Uv runs from -1 to 1.
vec4 Light()
{
    float offAxis = acos(clamp(v_Uv.y / max(length(v_Uv), 0.000001), -0.999999, 1.0));
    return vec4(u_Color.rgb * Fade(_Reach.x, 1.0, length(v_Uv)) * Fade(_Reach.y, _Reach.z, offAxis), u_Color.a);
}
