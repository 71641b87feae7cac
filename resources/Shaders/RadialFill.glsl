#pragma name RadialFill
#pragma property _uvBounds 0 0 1 1
#pragma pass Fill

uniform sampler2D _MainTex;
// The sprite's corners in its texture.
uniform vec4 _uvBounds;
// In degrees from +x toward +y. The sector from _Angle - _Arc1 to _Angle + _Arc2 is cut out of the sprite.
uniform float _Angle;
uniform float _Arc1;
uniform float _Arc2;

vec4 Fill()
{
    vec2 fromCenter = (v_Uv - _uvBounds.xy) / (_uvBounds.zw - _uvBounds.xy) - 0.5;
    float direction = fromCenter == vec2(0.0) ? 0.0 : degrees(atan(fromCenter.y, fromCenter.x));
    float shown = step(_Arc1 + _Arc2, mod(direction - (_Angle - _Arc1), 360.0));
    return texture(_MainTex, v_Uv) * v_Color * u_Color * vec4(1.0, 1.0, 1.0, shown);
}
