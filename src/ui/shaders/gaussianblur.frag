#version 440
// One pass of a separable Gaussian blur along `axis`, optionally clipped to a rounded rectangle.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 axis;       // one texel of the source along this pass, in texture coordinates
    float deviation; // standard deviation in texels
    vec2 size;       // the item's size in its own units
    vec4 clipRect;   // the drawn part, in the item's units: left, top, right, bottom
    float clipRadius;
};
layout(binding = 1) uniform sampler2D source;

float coverage(vec2 p)
{
    vec2 centre = (clipRect.xy + clipRect.zw) * 0.5;
    vec2 halfSize = (clipRect.zw - clipRect.xy) * 0.5;
    vec2 q = abs(p - centre) - halfSize + vec2(clipRadius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - clipRadius;
    return clamp(0.5 - d, 0.0, 1.0);
}

void main()
{
    float cover = coverage(qt_TexCoord0 * size);
    if (cover <= 0.0) {
        fragColor = vec4(0.0);
        return;
    }
    // 2 * 16 taps over three deviations each side; the linear filter fills between taps.
    const int taps = 16;
    float sigma = max(deviation, 0.0001);
    float spacing = 3.0 * sigma / float(taps);
    vec4 sum = texture(source, qt_TexCoord0);
    float total = 1.0;
    for (int i = 1; i <= taps; ++i) {
        float x = float(i) * spacing;
        float w = exp(-0.5 * x * x / (sigma * sigma));
        vec2 offset = axis * x;
        sum += w * (texture(source, qt_TexCoord0 + offset) + texture(source, qt_TexCoord0 - offset));
        total += 2.0 * w;
    }
    fragColor = sum / total * (cover * qt_Opacity);
}
