#pragma name Glow
#pragma pass Spot blend=additive

// A round spot of light that fades toward its rim.
vec4 Spot()
{
    return v_Color * u_Color * vec4(1.0, 1.0, 1.0, 1.0 - smoothstep(0.0, 0.5, distance(v_Uv, vec2(0.5))));
}
