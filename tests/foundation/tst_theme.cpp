/*
 * Tests how a palette is chosen, read and corrected. The stored type and scheme numbers, together
 * with the platform's brightness for the system type, select a built-in palette or a custom one
 * stored as JSON. applyStored() turns what is in the preferences into the current theme, so values
 * must be stored before it is called, while changeThemeData() and changeThemeModel() store a new
 * choice and apply it in one step. The theme manager and the application palette are shared by the
 * tests, so each row starts from reset preferences and a dark platform.
 */
#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QtTest>

#include "foundation/shared_preferences.h"
#include "foundation/theme.h"
#include "support/test_support.h"

namespace {
// mainColor, gradientBStart, gradientBEnd of each scheme: [scheme][dark, light].
const quint32 kScheme[5][2][3] = {
    {{0xFF4DC6FF, 0xFFD4FC79, 0xFF96E6A1}, {0xFFBEE26D, 0xFFBEE26D, 0xFF87CF91}}, // 0 green
    {{0xFF89F7FE, 0xFF89F7FE, 0xFF66A6FF}, {0xFF7BDEE4, 0xFF7BDEE4, 0xFF5C95E5}}, // 1 blue
    {{0xFF9795F0, 0xFF9795F0, 0xFFFBC8D4}, {0xFF7A78C1, 0xFF7A78C1, 0xFFE1B4BE}}, // 2 purple
    {{0xFFFF9A9E, 0xFFFF9A9E, 0xFFFAD0C4}, {0xFFF29296, 0xFFF29296, 0xFFEDC5BA}}, // 3 pink
    {{0xFFF6D365, 0xFFF6D365, 0xFFFDA085}, {0xFFE9C860, 0xFFE9C860, 0xFFF0987E}}, // 4 orange
};

// Sets the application-wide palette, which stays in force until the next call. Window and text
// colours are switched together so that the palette is consistent whichever of the two is looked
// at.
void setPlatformDark(bool dark)
{
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? Qt::black : Qt::white);
    palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
    QGuiApplication::setPalette(palette);
}

// The stored form the palette editor writes for a palette: twelve colours, no "themeData".
QJsonObject storedForm(const TNAppTheme &t, bool dark)
{
    QJsonObject json;
    // mainColor and goldColor are not among the twelve, so a palette read back from this form has
    // to get them from elsewhere; customPalette() fixes which values they take.
    const std::pair<const char *, QColor> fields[] = {
        {"widgetColor", t.widgetColor}, {"titleTextColor", t.titleTextColor}, {"bodyColor", t.bodyColor},
        {"secondaryTextColor", t.secondaryTextColor}, {"captionTextColor", t.captionTextColor},
        {"backgroundColor", t.backgroundColor}, {"antiWhiteColor", t.antiWhiteColor}, {"accentColor", t.accentColor},
        {"black", t.black}, {"white", t.white}, {"gradientBStart", t.gradientBStart}, {"gradientBEnd", t.gradientBEnd}};
    // rgba() is 0xAARRGGBB, and the width of 8 with zero fill gives eight digits in every case: an
    // opaque 0xFF101113 is written as "FF101113".
    for (const auto &[key, colour] : fields)
        json.insert(QLatin1String(key), QStringLiteral("%1").arg(colour.rgba(), 8, 16, QLatin1Char('0')).toUpper());
    // A light palette gets no marker at all, because a missing "themeData" reads as light.
    if (dark)
        json.insert(QStringLiteral("themeData"), QStringLiteral("dark"));
    return json;
}

QJsonObject sampleCustomPalette()
{
    QJsonObject json;
    const char *keys[] = {"widgetColor", "titleTextColor", "bodyColor", "secondaryTextColor", "captionTextColor",
                          "backgroundColor", "antiWhiteColor", "accentColor", "black", "white", "gradientBStart",
                          "gradientBEnd"};
    int n = 0;
    // The n-th key gets n times 0x101010, so every colour is different and a mix-up of two members
    // shows: the first is 101010 and the twelfth C0C0C0, still below the modulus. The leading 80
    // is an alpha value that the reader is expected to drop.
    for (const char *key : keys)
        json.insert(QLatin1String(key), QStringLiteral("80%1").arg(0x101010 * ++n % 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper());
    return json;
}
}

class TestTheme : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }
    void init()
    {
        TestSupport::resetPreferences();
        setPlatformDark(true);
    }

    void firstRunIsDarkBlue()
    {
        ThemManger::instance()->applyStored();
        const TNAppTheme theme = ThemManger::instance()->theme();
        QVERIFY(theme.dark);
        QCOMPARE(theme.mainColor.rgba(), 0xFF89F7FEu);
        QCOMPARE(theme.backgroundColor.rgba(), 0xFF19191Cu);
        // With false as first argument the mode comes from the preferences and the -1 is not used
        // as a type; nothing stored gives mode 1, dark.
        QCOMPARE(ThemManger::getThemeModelOnLocalProfile(false, -1), 1);
    }

    void selection_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("platformDark");
        QTest::addColumn<int>("scheme");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("schemeColours"); // row of kScheme
        struct Mode {
            const char *name;
            int type;
            bool platformDark;
            bool dark;
        };
        // For the fixed types the platform is set to the opposite brightness, which proves that
        // they ignore it; only type 2 follows the platform. An unknown type gives the light
        // variant even on a dark platform.
        const Mode modes[] = {{"light", 0, true, false},
                              {"dark", 1, false, true},
                              {"system dark", 2, true, true},
                              {"system light", 2, false, false},
                              {"unknown type", 9, true, false}};
        // Five modes with seven scheme numbers each give 35 rows; 7 and -1 stand for numbers that
        // no built-in palette has. Scheme 5 is not among them, as it selects the custom palette,
        // see customPalette_data().
        for (const Mode &mode : modes) {
            for (int scheme : {0, 1, 2, 3, 4, 7, -1}) {
                const int colours = scheme >= 0 && scheme <= 4 ? scheme : 1; // unknown schemes are blue
                QTest::addRow("%s, scheme %d", mode.name, scheme)
                    << mode.type << mode.platformDark << scheme << mode.dark << colours;
            }
        }
    }
    void selection()
    {
        QFETCH(int, type);
        QFETCH(bool, platformDark);
        QFETCH(int, scheme);
        QFETCH(bool, dark);
        QFETCH(int, schemeColours);
        SharedPreferencesTool::putInt(QStringLiteral("TNThemeType"), type);
        SharedPreferencesTool::putInt(QStringLiteral("TNThemeDataType"), scheme);
        setPlatformDark(platformDark);
        ThemManger::instance()->applyStored();
        const TNAppTheme theme = ThemManger::instance()->theme();
        QCOMPARE(theme.dark, dark);
        const quint32 *c = kScheme[schemeColours][dark ? 0 : 1];
        QCOMPARE(theme.mainColor.rgba(), c[0]);
        QCOMPARE(theme.gradientBStart.rgba(), c[1]);
        QCOMPARE(theme.gradientBEnd.rgba(), c[2]);
        // Colours shared by every palette of a variant.
        QCOMPARE(theme.widgetColor.rgba(), dark ? 0xFF232426u : 0xFFE4E6EBu);
        QCOMPARE(theme.titleTextColor.rgba(), dark ? 0xFFF0EFF4u : 0xFF2D2E33u);
        QCOMPARE(theme.bodyColor.rgba(), dark ? 0xFFBDBDBFu : 0xFF575D66u);
        // The light grey 0xFF8B9199 is darkened, hue kept, until it reads (see the contrast table).
        if (dark) {
            QCOMPARE(theme.secondaryTextColor.rgba(), 0xFF8D8D91u);
        } else {
            // Only hue and direction are checked for the light variant, not a fixed value, so the
            // amount of darkening may change as long as contrast() still passes.
            QCOMPARE(theme.secondaryTextColor.toHsl().hslHue(), QColor(0xFF8B9199u).toHsl().hslHue());
            QVERIFY(theme.secondaryTextColor.lightness() < QColor(0xFF8B9199u).lightness());
        }
        QCOMPARE(theme.captionTextColor.rgba(), dark ? 0xFF3B3C3Eu : 0xFFC8CED3u);
        QCOMPARE(theme.backgroundColor.rgba(), dark ? 0xFF19191Cu : 0xFFF2F2F2u);
        QCOMPARE(theme.antiWhiteColor.rgba(), 0xFF101113u);
        QCOMPARE(theme.goldColor.rgba(), 0xFFFFC300u);
        QCOMPARE(theme.accentColor.rgba(), dark ? 0xFFBD3A3Au : 0xFFC73C3Cu);
        // The names describe the dark variant: in a light palette "black" holds white and "white"
        // holds black, so text in "white" on "black" is readable in both.
        QCOMPARE(theme.black.rgba(), dark ? 0xFF000000u : 0xFFFFFFFFu);
        QCOMPARE(theme.white.rgba(), dark ? 0xFFFFFFFFu : 0xFF000000u);
    }

    // Every text/surface pair the palettes offer, in the ten built-in palettes and in custom
    // palettes made from each of them (light as the editor saves them, and dark).
    void contrast_data()
    {
        // Ten built-in palettes, each followed by two custom ones made from it, give 30 rows. The
        // custom marker is independent of the palette it came from, so dark colours marked light
        // and the reverse are included.
        QTest::addColumn<TNAppTheme>("theme");
        const char *schemes[] = {"green", "blue", "purple", "pink", "orange"};
        for (int scheme = 0; scheme < 5; ++scheme) {
            for (bool dark : {true, false}) {
                const TNAppTheme builtIn = AppTheme::palette(scheme, dark);
                const QByteArray name = QByteArray(dark ? "dark " : "light ") + schemes[scheme];
                QTest::newRow(name.constData()) << builtIn;
                for (bool customDark : {false, true}) {
                    const auto custom = ThemManger::fromJson(storedForm(builtIn, customDark));
                    QVERIFY(custom);
                    QTest::newRow(QByteArray("custom " + QByteArray(customDark ? "dark" : "light") + " from " + name).constData())
                        << *custom;
                }
            }
        }
    }
    void contrast()
    {
        QFETCH(TNAppTheme, theme);
        struct Pair {
            const char *text, *surface;
            QColor textColour, surfaceColour;
            double minimum;
        };
        const double body = TNContrast::kBodyText;
        // The ratio needs an opaque surface, so the translucent overlay colours are first
        // flattened with composed() onto what lies behind them. Black and white are the extremes
        // of any picture, and a button on the bar is flattened twice: the bar onto the picture,
        // then the button onto the result.
        const Pair pairs[] = {
            {"titleTextColor", "backgroundColor", theme.titleTextColor, theme.backgroundColor, body},
            {"titleTextColor", "widgetColor", theme.titleTextColor, theme.widgetColor, body},
            {"bodyColor", "backgroundColor", theme.bodyColor, theme.backgroundColor, body},
            {"bodyColor", "widgetColor", theme.bodyColor, theme.widgetColor, body},
            {"secondaryTextColor", "backgroundColor", theme.secondaryTextColor, theme.backgroundColor, body},
            {"secondaryTextColor", "widgetColor", theme.secondaryTextColor, theme.widgetColor, body},
            {"white", "black", theme.white, theme.black, body},
            {"onMainColor", "mainColor", theme.onMainColor, theme.mainColor, body},
            {"onMainColor", "gradientBStart", theme.onMainColor, theme.gradientBStart, body},
            {"onMainColor", "gradientBEnd", theme.onMainColor, theme.gradientBEnd, body},
            {"onAccentColor", "accentColor", theme.onAccentColor, theme.accentColor, body},
            {"antiWhiteColor", "goldColor", theme.antiWhiteColor, theme.goldColor, body},
            {"mainTextColor", "backgroundColor", theme.mainTextColor, theme.backgroundColor, body},
            {"mainTextColor", "widgetColor", theme.mainTextColor, theme.widgetColor, body},
            {"accentTextColor", "backgroundColor", theme.accentTextColor, theme.backgroundColor, body},
            {"accentTextColor", "widgetColor", theme.accentTextColor, theme.widgetColor, body},
            {"gradientTextStart", "backgroundColor", theme.gradientTextStart, theme.backgroundColor, body},
            {"gradientTextStart", "widgetColor", theme.gradientTextStart, theme.widgetColor, body},
            {"gradientTextEnd", "backgroundColor", theme.gradientTextEnd, theme.backgroundColor, body},
            {"gradientTextEnd", "widgetColor", theme.gradientTextEnd, theme.widgetColor, body},
            // The round buttons over pictures: their sign over the darkest and the lightest picture.
            {"titleTextColor", "overlayButtonColor over black", theme.titleTextColor,
             TNContrast::composed(theme.overlayButtonColor, Qt::black), TNContrast::kLargeText},
            {"titleTextColor", "overlayButtonColor over white", theme.titleTextColor,
             TNContrast::composed(theme.overlayButtonColor, Qt::white), TNContrast::kLargeText},
            // A bar of text over a picture (the chat's title, subtitle and model chip).
            {"titleTextColor", "overlayBarColor over black", theme.titleTextColor,
             TNContrast::composed(theme.overlayBarColor, Qt::black), body},
            {"titleTextColor", "overlayBarColor over white", theme.titleTextColor,
             TNContrast::composed(theme.overlayBarColor, Qt::white), body},
            {"secondaryTextColor", "overlayBarColor over black", theme.secondaryTextColor,
             TNContrast::composed(theme.overlayBarColor, Qt::black), body},
            {"secondaryTextColor", "overlayBarColor over white", theme.secondaryTextColor,
             TNContrast::composed(theme.overlayBarColor, Qt::white), body},
            {"titleTextColor", "overlayButtonColor on the bar", theme.titleTextColor,
             TNContrast::composed(theme.overlayButtonColor, TNContrast::composed(theme.overlayBarColor, Qt::black)), body},
            {"titleTextColor", "overlayButtonColor on the bar over white", theme.titleTextColor,
             TNContrast::composed(theme.overlayButtonColor, TNContrast::composed(theme.overlayBarColor, Qt::white)), body},
        };
        // Failures are collected and reported together, so one run names each pair below its
        // minimum rather than stopping at the first.
        QStringList failures;
        for (const Pair &pair : pairs) {
            const double ratio = TNContrast::ratio(pair.textColour, pair.surfaceColour);
            if (ratio < pair.minimum)
                failures << QStringLiteral("%1 on %2: %3 < %4").arg(QLatin1String(pair.text), QLatin1String(pair.surface))
                                .arg(ratio, 0, 'f', 2).arg(pair.minimum);
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    }

    void readableText_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("surface");
        QTest::addColumn<bool>("kept");
        QTest::newRow("passing colour is kept") << QColor(0xFF2D2E33u) << QColor(0xFFF2F2F2u) << true;
        QTest::newRow("faint grey on light is darkened") << QColor(0xFF8B9199u) << QColor(0xFFE4E6EBu) << false;
        QTest::newRow("dark red on dark is lightened") << QColor(0xFF5A1010u) << QColor(0xFF19191Cu) << false;
        QTest::newRow("pastel on pastel") << QColor(0xFF7BDEE4u) << QColor(0xFFBEE26Du) << false;
        QTest::newRow("mid grey on mid grey") << QColor(0xFF777777u) << QColor(0xFF787878u) << false;
    }
    void readableText()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, surface);
        QFETCH(bool, kept);
        const QColor result = TNContrast::readable(text, {surface});
        QVERIFY(TNContrast::ratio(result, surface) >= TNContrast::kBodyText);
        // Checked both ways: a colour that already passes must come back identical, and one that
        // fails must be changed.
        QCOMPARE(result == text, kept);
        // Greys, black and white have no meaningful hue, so they are left out; for the others two
        // degrees are allowed for rounding to 8-bit channels.
        if (!kept && text.hslSaturation() > 0 && result != QColor(Qt::black) && result != QColor(Qt::white))
            QVERIFY(qAbs(result.toHsl().hslHue() - text.toHsl().hslHue()) <= 2);
        // The highest possible ratio: (1 + 0.05) / (0 + 0.05) = 21, by the WCAG formula.
        QCOMPARE(TNContrast::ratio(Qt::black, Qt::white), 21.0);
    }

    void themeMode_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        QTest::newRow("light") << 0 << 0;
        QTest::newRow("dark") << 1 << 1;
        QTest::newRow("system") << 2 << 2;
        QTest::newRow("custom follows the system") << 3 << 2;
        QTest::newRow("unknown is dark") << 9 << 1;
    }
    void themeMode()
    {
        QFETCH(int, type);
        QFETCH(int, mode);
        // The same mapping is reached by two routes: true takes the type from the argument, false
        // takes it from the preferences and is given a -1 that is not a valid type.
        QCOMPARE(ThemManger::getThemeModelOnLocalProfile(true, type), mode);
        SharedPreferencesTool::putInt(QStringLiteral("TNThemeType"), type);
        QCOMPARE(ThemManger::getThemeModelOnLocalProfile(false, -1), mode);
    }

    void customPalette_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QString>("themeData"); // "-" leaves the member out
        QTest::addColumn<bool>("dark");
        QTest::addColumn<quint32>("main");
        // Custom palettes store no main colour, so it comes from the variant: a light one takes
        // the main colour of light green, 0xFFBEE26D, and a dark one that of dark blue,
        // 0xFF89F7FE. The stored scheme 2, purple, has no influence.
        QTest::newRow("custom type ignores the stored scheme") << 3 << 2 << "-" << false << 0xFFBEE26Du;
        // Scheme 5 selects the custom palette even when the type says dark, and the palette's own
        // marker then decides the brightness.
        QTest::newRow("scheme 5 in dark type") << 1 << 5 << "-" << false << 0xFFBEE26Du;
        QTest::newRow("dark custom") << 3 << 0 << "dark" << true << 0xFF89F7FEu;
        // Only the exact lower-case "dark" makes a palette dark, so "Dark" falls to light.
        QTest::newRow("other themeData is light") << 3 << 0 << "Dark" << false << 0xFFBEE26Du;
    }
    void customPalette()
    {
        QFETCH(int, type);
        QFETCH(int, scheme);
        QFETCH(QString, themeData);
        QFETCH(bool, dark);
        QFETCH(quint32, main);
        QJsonObject json = sampleCustomPalette();
        if (themeData != QLatin1String("-"))
            json.insert(QStringLiteral("themeData"), themeData);
        SharedPreferencesTool::putObject(QStringLiteral("CustomLocalTheme"), json);
        SharedPreferencesTool::putInt(QStringLiteral("TNThemeType"), type);
        SharedPreferencesTool::putInt(QStringLiteral("TNThemeDataType"), scheme);
        ThemManger::instance()->applyStored();
        const TNAppTheme theme = ThemManger::instance()->theme();
        QCOMPARE(theme.dark, dark);
        QCOMPARE(theme.mainColor.rgba(), main);
        QCOMPARE(theme.goldColor.rgba(), 0xFFFFC300u);
        // The stored alpha 80 is dropped: every colour is opaque.
        QCOMPARE(theme.widgetColor.rgba(), 0xFF101010u);
        // Last of the twelve keys: 12 * 0x10 = 0xC0 per channel, so the first and last key
        // together show that the members were not shifted.
        QCOMPARE(theme.gradientBEnd.rgba(), 0xFFC0C0C0u);
    }

    void brokenCustomPaletteFallsBackToDarkBlue_data()
    {
        QTest::addColumn<QString>("stored"); // "" leaves the key out
        // Each damaged palette differs from a valid one in a single member, so the fallback can be
        // put down to that member: one removed, one with unreadable text, one with a number in
        // place of text.
        QJsonObject missing = sampleCustomPalette();
        missing.remove(QStringLiteral("black"));
        QJsonObject unreadable = sampleCustomPalette();
        unreadable.insert(QStringLiteral("white"), QStringLiteral("not a colour"));
        QJsonObject number = sampleCustomPalette();
        number.insert(QStringLiteral("white"), 255);
        const auto text = [](const QJsonObject &o) { return QString::fromUtf8(QJsonDocument(o).toJson()); };
        QTest::newRow("absent") << "";
        QTest::newRow("not json") << "{\"widgetColor\": ";
        QTest::newRow("json list") << "[1, 2]";
        QTest::newRow("a colour missing") << text(missing);
        QTest::newRow("a colour unreadable") << text(unreadable);
        QTest::newRow("a colour not text") << text(number);
    }
    void brokenCustomPaletteFallsBackToDarkBlue()
    {
        QFETCH(QString, stored);
        if (!stored.isEmpty())
            SharedPreferencesTool::putString(QStringLiteral("CustomLocalTheme"), stored);
        SharedPreferencesTool::putInt(QStringLiteral("TNThemeType"), 3);
        ThemManger::getThemeDatalOnLocalProfile(0, false, 0); // something else first
        ThemManger::instance()->applyStored();
        // The whole theme is compared, so no colour of a partly read palette may remain.
        QCOMPARE(ThemManger::instance()->theme(), AppTheme::darkThemeBlue());
    }

    void hexColor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<quint32>("colour");
        QTest::newRow("six digits") << "1A2B3C" << true << 0xFF1A2B3Cu;
        // Eight digits are AARRGGBB, so the 80 in front goes and FF takes its place.
        QTest::newRow("alpha is dropped") << "801A2B3C" << true << 0xFF1A2B3Cu;
        QTest::newRow("leading #") << "#801A2B3C" << true << 0xFF1A2B3Cu;
        QTest::newRow("leading 0x") << "0x1a2b3c" << true << 0xFF1A2B3Cu;
        QTest::newRow("leading 0X") << "0X1A2B3C" << true << 0xFF1A2B3Cu;
        // A prefix is removed only at the very start; elsewhere it leaves a character that is not
        // a hex digit, and the whole text fails.
        QTest::newRow("# elsewhere is not stripped") << "1A#2B3C" << false << 0u;
        QTest::newRow("0x elsewhere is not stripped") << "FF0x1234" << false << 0u;
        QTest::newRow("empty") << "" << false << 0u;
        QTest::newRow("only #") << "#" << false << 0u;
        QTest::newRow("not hex") << "GGHHII" << false << 0u;
    }
    void hexColor()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(quint32, colour);
        // Starts as the opposite of the expected flag, so the row fails if hexColor() never writes
        // it.
        bool parsed = !ok;
        const QColor result = TNColorUtil::hexColor(text, &parsed);
        QCOMPARE(parsed, ok);
        // On failure only the flag is specified, and the returned colour is left unchecked.
        if (ok)
            QCOMPARE(result.rgba(), colour);
    }

    void schemeChangeInSystemModeUsesThePlatformBrightness()
    {
        SharedPreferencesTool::putInt(QStringLiteral("TNThemeType"), 2);
        setPlatformDark(false);
        QSignalSpy rebuilds(ThemManger::instance(), &ThemManger::rebuildRequested);
        // The new palette is in force as soon as the call returns; only the signal is delayed.
        ThemManger::instance()->changeThemeData(3);
        QCOMPARE(TNAppTools::getThemeDataType(), 3);
        QVERIFY(!ThemManger::instance()->theme().dark);
        QCOMPARE(ThemManger::instance()->theme().mainColor.rgba(), 0xFFF29296u);
        QCOMPARE(rebuilds.count(), 0); // the rebuild comes 250 ms later, once
        // Polls while events are processed, so the timer can fire; the further 300 ms exceed the
        // 250 ms delay and would let a second signal show itself.
        QTRY_COMPARE(rebuilds.count(), 1);
        QTest::qWait(300);
        QCOMPARE(rebuilds.count(), 1);
    }

    void modeChangeStoresTheTypeAndPicksTheCustomPalette()
    {
        // The custom palette has to be stored first, because changeThemeModel() applies the new
        // type at once.
        SharedPreferencesTool::putObject(QStringLiteral("CustomLocalTheme"), sampleCustomPalette());
        SharedPreferencesTool::putInt(QStringLiteral("TNThemeDataType"), 4);
        ThemManger::instance()->changeThemeModel(3);
        QCOMPARE(TNAppTools::getThemeType(), 3);
        QCOMPARE(ThemManger::instance()->theme().widgetColor.rgba(), 0xFF101010u);
        // Switching to type 0 finds scheme 4 again, so choosing the custom type did not overwrite
        // the stored scheme.
        ThemManger::instance()->changeThemeModel(0);
        QCOMPARE(TNAppTools::getThemeType(), 0);
        QCOMPARE(ThemManger::instance()->theme().mainColor.rgba(), 0xFFE9C860u); // light orange
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
