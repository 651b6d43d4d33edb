#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// One named text style: font size and weight (the family comes from the application font), the
// colour, and an optional line height (0: the font's own).
struct TNTextStyle {
    QFont font;
    QColor color;
    qreal lineHeight = 0;
};

// The shared text styles. Sizes are design units: most scale as text (width factor and the
// app-wide text scale); st2heavy and st3medium scale by the width factor only.
//
// In QML the styles are fonts of the singleton TNFont (TNFont.st4 and so on), which follow window
// resizes and the text scale; the colour is set on the Text item.
class Font : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TNFont)
    QML_SINGLETON
    Q_PROPERTY(QFont xxxl READ fontXxxl NOTIFY stylesChanged)
    Q_PROPERTY(QFont xxxl_CutomHeight READ fontXxxl NOTIFY stylesChanged)
    Q_PROPERTY(QFont xxl READ fontXxl NOTIFY stylesChanged)
    Q_PROPERTY(QFont xl READ fontXl NOTIFY stylesChanged)
    Q_PROPERTY(QFont st1 READ fontSt1 NOTIFY stylesChanged)
    Q_PROPERTY(QFont st2 READ fontSt2 NOTIFY stylesChanged)
    Q_PROPERTY(QFont st2heavy READ fontSt2heavy NOTIFY stylesChanged)
    Q_PROPERTY(QFont st3 READ fontSt3 NOTIFY stylesChanged)
    Q_PROPERTY(QFont st3medium READ fontSt3medium NOTIFY stylesChanged)
    Q_PROPERTY(QFont st4 READ fontSt4 NOTIFY stylesChanged)
    Q_PROPERTY(QFont st4medium READ fontSt4medium NOTIFY stylesChanged)
    Q_PROPERTY(QFont st5 READ fontSt5 NOTIFY stylesChanged)
    Q_PROPERTY(QFont st5medium READ fontSt5medium NOTIFY stylesChanged)
    Q_PROPERTY(QFont st6 READ fontSt6 NOTIFY stylesChanged)
    Q_PROPERTY(QFont st6medium READ fontSt6medium NOTIFY stylesChanged)
    Q_PROPERTY(QFont st7 READ fontSt7 NOTIFY stylesChanged)
public:
    // The packaged font family every palette uses.
    static QString family();
    // Makes the colour emoji font the first fallback of the interface font, so emoji are drawn
    // in colour wherever text is drawn (without it the first font that happens to hold a
    // glyph draws it, in outline, or a missing-glyph box). Call before the first text is laid out.
    static void installEmojiFallback();

    static TNTextStyle xxxl();
    static TNTextStyle xxxl_CutomHeight();
    static TNTextStyle xxl(const QColor &color);
    static TNTextStyle xl(const QColor &color);
    static TNTextStyle st1(const QColor &color);
    static TNTextStyle st2(const QColor &color);
    static TNTextStyle st2heavy(const QColor &color);
    static TNTextStyle st3(const QColor &color);
    static TNTextStyle st3medium(const QColor &color);
    static TNTextStyle st4(const QColor &color);
    static TNTextStyle st4medium(const QColor &color);
    static TNTextStyle st5(const QColor &color);
    static TNTextStyle st5medium(const QColor &color);
    static TNTextStyle st6(const QColor &color);
    static TNTextStyle st6medium(const QColor &color);
    static TNTextStyle st7(const QColor &color);

    static Font *instance();
    static Font *create(QQmlEngine *, QJSEngine *);

    QFont fontXxxl() const { return xxxl().font; }
    QFont fontXxl() const { return xxl({}).font; }
    QFont fontXl() const { return xl({}).font; }
    QFont fontSt1() const { return st1({}).font; }
    QFont fontSt2() const { return st2({}).font; }
    QFont fontSt2heavy() const { return st2heavy({}).font; }
    QFont fontSt3() const { return st3({}).font; }
    QFont fontSt3medium() const { return st3medium({}).font; }
    QFont fontSt4() const { return st4({}).font; }
    QFont fontSt4medium() const { return st4medium({}).font; }
    QFont fontSt5() const { return st5({}).font; }
    QFont fontSt5medium() const { return st5medium({}).font; }
    QFont fontSt6() const { return st6({}).font; }
    QFont fontSt6medium() const { return st6medium({}).font; }
    QFont fontSt7() const { return st7({}).font; }

signals:
    void stylesChanged();

private:
    explicit Font(QObject *parent = nullptr);
    enum class Scale { Text, Width };
    static TNTextStyle _textStyle(int weight, const QColor &color, double size, Scale scale, qreal lineHeight = 0);
};
