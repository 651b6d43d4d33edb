#version 440
// An elliptic glow: `startColor` at `centre` fading to `endColor` at the ellipse of radii `radii`
// and beyond, all in pixels of an item of `size`. Colours are red, green, blue, alpha, not
// premultiplied.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;
    vec2 centre;
    vec2 radii;
    vec4 startColor;
    vec4 endColor;
};

void main()
{
    vec2 d = (qt_TexCoord0 * size - centre) / radii;
    vec4 c = mix(startColor, endColor, clamp(length(d), 0.0, 1.0));
    fragColor = vec4(c.rgb * c.a, c.a) * qt_Opacity;
}
