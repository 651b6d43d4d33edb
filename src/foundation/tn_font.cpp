/*
 * Builds text styles from design sizes and the screen adapter's current factors. Nothing is
 * cached: each call computes its style anew, so announcing stylesChanged is enough for QML
 * bindings to fetch fonts of the new size.
 */
#include "foundation/tn_font.h"

#include <QJSEngine>
#include <cmath>

#include "foundation/screen_adapter.h"

Font::Font(QObject *parent)
    : QObject(parent)
{
    connect(TNScreenAdapter::instance(), &TNScreenAdapter::factorsChanged, this, &Font::stylesChanged);
}

Font *Font::instance()
{
    // Created on first use and never deleted, so the pointer stays valid until the process ends.
    static Font *font = new Font();
    return font;
}

Font *Font::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine would take ownership of the singleton and delete it on shutdown,
    // leaving instance() with a dangling pointer.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QString Font::family()
{
    return QStringLiteral("Noto Sans CJK SC");
}

void Font::installEmojiFallback()
{
    // The substitution is registered under the name family() returns, the same one _textStyle()
    // sets, so the two must stay in step.
    QFont::insertSubstitution(family(), QStringLiteral("Noto Color Emoji"));
}

TNTextStyle Font::_textStyle(int weight, const QColor &color, double size, Scale scale, qreal lineHeight)
{
    const TNScreenAdapter *adapter = TNScreenAdapter::instance();
    const double pixels = scale == Scale::Text ? adapter->sp(size) : adapter->w(size);
    TNTextStyle style;
    style.font.setFamily(family());
    // Pixel sizes are whole numbers and QFont rejects zero or less, so 13.6 becomes 14 and a tiny
    // scale still gives 1.
    style.font.setPixelSize(std::max(1, int(std::lround(pixels))));
    style.font.setWeight(QFont::Weight(weight));
    style.color = color;
    style.lineHeight = lineHeight;
    return style;
}

TNTextStyle Font::xxxl() { return _textStyle(700, Qt::white, 36, Scale::Text); }
// Differs from xxxl() only in line height, which the QFont does not carry; that is why both QML
// properties can share one getter.
TNTextStyle Font::xxxl_CutomHeight() { return _textStyle(700, Qt::white, 36, Scale::Text, 1.0); }
TNTextStyle Font::xxl(const QColor &color) { return _textStyle(700, color, 32, Scale::Text); }
TNTextStyle Font::xl(const QColor &color) { return _textStyle(700, color, 24, Scale::Text); }
TNTextStyle Font::st1(const QColor &color) { return _textStyle(700, color, 20, Scale::Text); }
TNTextStyle Font::st2(const QColor &color) { return _textStyle(700, color, 18, Scale::Text); }
// Scaled by w() rather than sp(), so this style can differ in size from st2 although both start at
// 18.
TNTextStyle Font::st2heavy(const QColor &color) { return _textStyle(900, color, 18, Scale::Width); }
TNTextStyle Font::st3(const QColor &color) { return _textStyle(700, color, 16, Scale::Text); }
TNTextStyle Font::st3medium(const QColor &color) { return _textStyle(500, color, 16, Scale::Width); }
TNTextStyle Font::st4(const QColor &color) { return _textStyle(700, color, 14, Scale::Text); }
TNTextStyle Font::st4medium(const QColor &color) { return _textStyle(500, color, 14, Scale::Text); }
TNTextStyle Font::st5(const QColor &color) { return _textStyle(700, color, 12, Scale::Text); }
TNTextStyle Font::st5medium(const QColor &color) { return _textStyle(500, color, 12, Scale::Text); }
TNTextStyle Font::st6(const QColor &color) { return _textStyle(700, color, 10, Scale::Text); }
TNTextStyle Font::st6medium(const QColor &color) { return _textStyle(500, color, 10, Scale::Text); }
TNTextStyle Font::st7(const QColor &color) { return _textStyle(700, color, 8, Scale::Text); }
