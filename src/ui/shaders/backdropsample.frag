#version 440
// A bubble over a shared blurred copy of what lies behind it: the part of `source` under the
// item (`area`: left, top, width, height in texture coordinates), the fill colour over it, clipped
// to a rounded rectangle whose four corners have their own radii (top left, top right, bottom
// right, bottom left).
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 area;
    vec2 size;
    vec4 radii;
    vec4 fill; // premultiplied
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 p = qt_TexCoord0 * size;
    vec2 halfSize = size * 0.5;
    bool right = p.x >= halfSize.x;
    bool bottom = p.y >= halfSize.y;
    float r = bottom ? (right ? radii.z : radii.w) : (right ? radii.y : radii.x);
    r = min(r, min(halfSize.x, halfSize.y));
    vec2 q = abs(p - halfSize) - halfSize + vec2(r);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float cover = clamp(0.5 - d, 0.0, 1.0);
    vec4 behind = texture(source, area.xy + qt_TexCoord0 * area.zw);
    fragColor = (behind * (1.0 - fill.a) + fill) * (cover * qt_Opacity);
}
