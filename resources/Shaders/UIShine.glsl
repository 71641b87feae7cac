#pragma name UI/Shine
#pragma pass Shine blend=additive

uniform sampler2D _MainTex;
uniform vec4 _Across; // Dotted with a point of the canvas, gives how far across the graphic that is.
uniform vec4 _Band;   // Its middle, half its width, its softness and its brightness.

vec4 Shine()
{
    float inside = 1.0 - abs(dot(_Across, vec4(v_Position, 1.0)) - _Band.x) / _Band.y;
    float light = smoothstep(0.0, max(_Band.z, 0.001), inside) * _Band.w;
    return vec4(1.0, 1.0, 1.0, light * texture(_MainTex, v_Uv).a * v_Color.a);
}
