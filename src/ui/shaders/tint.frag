#version 440
// Recolours the source. With `gradient` 0: the source's colours mixed towards `tint` by the tint's
// alpha, keeping the source's alpha. With `gradient` 1: the source's shape filled with a
// left-to-right gradient from `start` to `end`. Colours are red, green, blue, alpha, not
// premultiplied.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 tintValue;
    vec4 startValue;
    vec4 endValue;
    float gradientValue;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 s = texture(source, qt_TexCoord0);
    if (gradientValue > 0.5) {
        vec4 c = mix(startValue, endValue, clamp(qt_TexCoord0.x, 0.0, 1.0));
        fragColor = vec4(c.rgb * c.a, c.a) * (s.a * qt_Opacity);
    } else {
        vec3 own = s.rgb / max(s.a, 1.0 / 256.0);
        fragColor = vec4(mix(own, tintValue.rgb, tintValue.a) * s.a, s.a) * qt_Opacity;
    }
}
