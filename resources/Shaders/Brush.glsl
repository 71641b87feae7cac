#pragma name Brush
#pragma property _FromTo -1 -1 -1 -1
#pragma pass Stroke blend=off depth=off

// The board so far.
uniform sampler2D _MainTex;
// The stroke's two ends, measured from _Pivot. All three are fractions of the board's size.
uniform vec4 _FromTo;
uniform vec2 _Pivot;
// The stroke's width, as a fraction of the board's height.
uniform float _BrushSize;
uniform vec4 _BrushColor;
// The board's size in pixels.
uniform float _ScreenWidth;
uniform float _ScreenHeight;

float DistanceToSegment(vec2 point, vec2 from, vec2 to)
{
    vec2 way = to - from;
    float along = clamp(dot(point - from, way) / max(dot(way, way), 1e-6), 0.0, 1.0);
    return distance(point, from + way * along);
}

// The brush replaces alpha too, so a clear one erases. Each side's colour counts by its alpha, which leaves no fringe.
vec4 Replace(vec4 board, vec4 brush, float cover)
{
    float alpha = mix(board.a, brush.a, cover);
    return vec4(mix(board.rgb, brush.rgb, alpha > 0.0 ? brush.a * cover / alpha : 0.0), alpha);
}

vec4 Stroke()
{
    vec4 board = texture(_MainTex, v_Uv);
    if (_FromTo == vec4(-1.0))
        return board;
    vec2 size = vec2(_ScreenWidth, _ScreenHeight);
    float away = DistanceToSegment((v_Uv - _Pivot) * size, _FromTo.xy * size, _FromTo.zw * size);
    return Replace(board, _BrushColor, clamp(_BrushSize * size.y / 2.0 - away + 0.5, 0.0, 1.0));
}
