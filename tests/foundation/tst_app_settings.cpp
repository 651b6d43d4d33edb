/*
 * Checks that settings survive a round trip through the preferences and take effect in text sizes,
 * the return key and the option lists. TNTODO holds the values in memory and fills them in groups
 * through its load methods, while the save methods also write them to storage. The text scale
 * travels on from TNTODO to TNScreenAdapter, and styles such as Font::st4 are sized by it. These
 * objects are singletons that outlive a test, so init() puts preferences, settings and window size
 * back before each test and each data row.
 */
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include "foundation/language.h"
#include "foundation/screen_adapter.h"
#include "foundation/shared_preferences.h"
#include "foundation/tn_font.h"
#include "foundation/tntodo.h"
#include "support/test_support.h"

class TestAppSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initialise(); }
    void init()
    {
        TestSupport::resetPreferences();
        TNTODO::instance()->resetForTesting();
        // A width of 375 is the base size, where the width factor is 1.
        TNScreenAdapter::instance()->setWindowSize(375, 812);
    }

    void startupReads_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<double>("textScale");
        QTest::addColumn<bool>("easterEgg");
        QTest::addColumn<bool>("defaultSort");
        // With an empty store the expected values are the defaults themselves; the rows below
        // compare against the same three.
        QTest::newRow("nothing stored") << QVariantMap{} << 1.0 << false << true;
        QTest::newRow("stored values")
            << QVariantMap{{"text_scale", 1.1}, {"easter_egg_switch", true}, {"defaultSort", false}} << 1.1 << true << false;
        QTest::newRow("small text") << QVariantMap{{"text_scale", 0.9}} << 0.9 << false << true;
        // A plain QVariant conversion would turn "maybe" into true, since any string other than an
        // empty one, "0" or "false" counts as true. Expecting false shows that unreadable text
        // falls back to the default.
        QTest::newRow("unreadable values read as absent")
            << QVariantMap{{"text_scale", "big"}, {"easter_egg_switch", "maybe"}, {"defaultSort", "[]"}} << 1.0 << false << true;
        // Zero is a readable number, so this row needs a check of the value and not only of its
        // type.
        QTest::newRow("a zero scale would hide every text") << QVariantMap{{"text_scale", 0}} << 1.0 << false << true;
    }
    void startupReads()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(double, textScale);
        QFETCH(bool, easterEgg);
        QFETCH(bool, defaultSort);
        // The values go straight into the settings, past the save methods, so that text can be
        // stored where a number or a bool belongs.
        for (auto it = stored.begin(); it != stored.end(); ++it)
            SharedPreferencesTool::getInstance().settings().setValue(it.key(), it.value());
        TNTODO *todo = TNTODO::instance();
        todo->loadStartupSettings();
        QCOMPARE(todo->textScale(), textScale);
        QCOMPARE(todo->easterEggSwitch(), easterEgg);
        QCOMPARE(todo->defaultSort(), defaultSort);
        // The scale reaches every text sized through the screen adapter.
        QCOMPARE(TNScreenAdapter::instance()->textScale(), textScale);
        // The keys start-up does not read keep their initial values.
        QCOMPARE(todo->enterToSend(), false);
        // Like enterToSend, this value is not touched by loadStartupSettings().
        QCOMPARE(todo->topdistance(), 40.0);
    }

    void oneDefaultPerKey()
    {
        // "defaultSort" and "enterToSend" read the same whoever reads them.
        TNTODO *todo = TNTODO::instance();
        todo->loadStartupSettings();
        QCOMPARE(todo->defaultSort(), true);
        // A second way of reading the default sort, with no arguments given. It has to agree with
        // the object, or two parts of the program would start from different values.
        QCOMPARE(SharedPreferencesTool::getBool(), true);
        QCOMPARE(todo->enterToSend(), false);
        todo->loadChatSettings();
        // The value is false both before and after its group is loaded, so the initial value in
        // memory and the default for an absent key must match.
        QCOMPARE(todo->enterToSend(), false);
        QCOMPARE(todo->continueBtnOpen(), true);
        QCOMPARE(todo->bubbleBlur(), true);
        QCOMPARE(todo->timeShow(), true);
        todo->loadEffectSettings();
        QCOMPARE(todo->maxEffect(), 35.0);
        QCOMPARE(todo->scaleFactor(), 25.0);
    }

    void savingStoresAndNotifies()
    {
        TNTODO *todo = TNTODO::instance();
        QSignalSpy changed(todo, &TNTODO::enterToSendChanged);
        todo->saveEnterToSend(true);
        QCOMPARE(changed.count(), 1);
        todo->saveScaleFactor(12.5);
        todo->saveTextScale(1.1);
        // Resets the values in memory but not the stored ones. Without it the checks below would
        // pass on what the save methods left in the object, even if nothing had been written.
        todo->resetForTesting();
        // Three loads are needed because the saved keys belong to different groups: enterToSend to
        // chat, scaleFactor to effects and the text scale to start-up.
        todo->loadChatSettings();
        todo->loadEffectSettings();
        todo->loadStartupSettings();
        QCOMPARE(todo->enterToSend(), true);
        QCOMPARE(todo->scaleFactor(), 12.5);
        QCOMPARE(todo->textScale(), 1.1);
    }

    void textStylesFollowTheirScale()
    {
        TNScreenAdapter::instance()->setWindowSize(750, 1624); // width factor 2
        // At factor 2, 28 pixels means a base size of 14. The same sum gives 16 for st3medium and
        // 18 for st2heavy.
        QCOMPARE(Font::st4(Qt::red).font.pixelSize(), 28);
        QCOMPARE(Font::st4(Qt::red).color, QColor(Qt::red));
        QCOMPARE(Font::st4(Qt::red).font.weight(), QFont::Bold);
        QCOMPARE(Font::st3medium(Qt::red).font.pixelSize(), 32);
        QCOMPARE(Font::st3medium(Qt::red).font.weight(), QFont::Medium);
        QCOMPARE(Font::st2heavy(Qt::red).font.weight(), QFont::Black);
        QSignalSpy styles(Font::instance(), &Font::stylesChanged);
        TNTODO::instance()->setTextScale(1.5);
        QVERIFY(styles.count() > 0);
        // 14 x 2 x 1.5 = 42: the text scale multiplies the width factor and does not replace it.
        QCOMPARE(Font::st4(Qt::red).font.pixelSize(), 42);        // text grows with the scale
        QCOMPARE(Font::instance()->fontSt4().pixelSize(), 42);   // and so does the QML font
        QCOMPARE(Font::st3medium(Qt::red).font.pixelSize(), 32);  // width-scaled styles do not
        QCOMPARE(Font::st2heavy(Qt::red).font.pixelSize(), 36);
        QCOMPARE(Font::xxxl().color, QColor(Qt::white));
        QCOMPARE(Font::xxxl_CutomHeight().lineHeight, 1.0);
    }

    // Enter in a chat's input: Ctrl+Enter always sends, Shift+Enter never, a bare Enter follows
    // the enter-to-send switch.
    // The emoji of the picker are drawn in colour with the interface font (the colour emoji font
    // is its first fallback), not as outlines from whichever font holds the code point first.
    void emojiDrawnInColour()
    {
        // The fallback is installed before the font below is created and used for drawing.
        Font::installEmojiFallback();
        for (char32_t code : {U'\U0001F600', U'\U0001F60A', U'\U0001F300', U'\U0001F355'}) {
            // Black on white gives only greys, whose saturation is 0. Any strongly saturated pixel
            // must therefore come from a colour glyph.
            QImage image(64, 64, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            QFont font = Font::st4(Qt::black).font;
            font.setPixelSize(40);
            painter.setFont(font);
            painter.setPen(Qt::black);
            // These code points lie above U+FFFF and do not fit a single QChar, so the string is
            // built from UTF-32.
            painter.drawText(image.rect(), Qt::AlignCenter, QString::fromUcs4(&code, 1));
            painter.end();
            int coloured = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (QColor(image.pixel(x, y)).hsvSaturation() > 120)
                        ++coloured;
            // The glyph is 40 pixels high on a 64 by 64 image, so 100 coloured pixels out of 4096
            // is a low bar that a few stray ones still would not reach. The message gives the code
            // point in hexadecimal.
            QVERIFY2(coloured > 100, qPrintable(QStringLiteral("U+%1 drawn without colour").arg(uint(code), 0, 16)));
        }
    }

    void returnKeyInAChat_data()
    {
        QTest::addColumn<bool>("enterToSend");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("sends");
        QTest::newRow("bare, switch on") << true << int(Qt::NoModifier) << true;
        QTest::newRow("bare, switch off") << false << int(Qt::NoModifier) << false;
        QTest::newRow("ctrl, switch off") << false << int(Qt::ControlModifier) << true;
        QTest::newRow("ctrl, switch on") << true << int(Qt::ControlModifier) << true;
        QTest::newRow("shift, switch on") << true << int(Qt::ShiftModifier) << false;
        // Qt reports the keypad's Enter with KeypadModifier set, so a test for no modifiers at all
        // would wrongly treat it as something other than a bare Enter.
        QTest::newRow("keypad enter") << true << int(Qt::KeypadModifier) << true;
    }
    void returnKeyInAChat()
    {
        QFETCH(bool, enterToSend);
        QFETCH(int, modifiers);
        QFETCH(bool, sends);
        TNTODO::instance()->setEnterToSend(enterToSend);
        QCOMPARE(TNTODO::instance()->returnSends(modifiers), sends);
    }

    void optionLists_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QStringList>("indexes");
        using L = TNTODO::OptionList;
        QTest::newRow("body types") << int(L::RoleBodyType) << QStringList{"1", "2", "3", "4"};
        // The order is part of the expectation: 12 stands between 7 and 8, and 13 between 9 and
        // 10. An index therefore identifies an entry and does not give its position.
        QTest::newRow("classes") << int(L::Classify)
                                 << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "12", "8", "9", "13", "10", "11", "14"};
        QTest::newRow("scene themes") << int(L::SceneTheme) << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8"};
        QTest::newRow("scene backgrounds") << int(L::SceneBack) << QStringList{"0", "1", "2", "3", "4"};
        QTest::newRow("scene genders") << int(L::SceneGender) << QStringList{"0", "1", "2"};
        QTest::newRow("scene zones") << int(L::SceneCategory) << QStringList{"0", "1", "2"};
        // These indexes are numbers of days, so they have gaps, unlike the other lists.
        QTest::newRow("open times") << int(L::OpenTime) << QStringList{"0", "7", "30", "90", "180", "365"};
    }
    void optionLists()
    {
        QFETCH(int, list);
        QFETCH(QStringList, indexes);
        for (const QString &locale : LanguageConfig::tableNames()) {
            // The locale is passed in, so each language table can be checked without changing the
            // current locale.
            const QVariantList entries = TNTODO::buildOptionList(TNTODO::OptionList(list), locale);
            QStringList seen;
            QSet<QString> names;
            for (const QVariant &item : entries) {
                const QVariantMap entry = item.toMap();
                seen.append(entry.value("index").toString());
                const QString name = entry.value("showname").toString();
                // An empty name or one with an underscore is refused, so a raw identifier of that
                // form cannot pass for a text.
                QVERIFY2(!name.isEmpty() && !name.contains('_'), qPrintable(locale + ": " + name));
                // The set drops repeated names, so its size equals the number of entries only if
                // all of them differ. It is created anew for each locale, because two languages
                // may share a word.
                names.insert(name);
            }
            QCOMPARE(seen, indexes);
            QCOMPARE(names.size(), indexes.size()); // every entry reads differently
        }
    }

    void optionListTexts()
    {
        using L = TNTODO::OptionList;
        for (const QString &locale : LanguageConfig::tableNames()) {
            const QVariantList zones = TNTODO::buildOptionList(L::SceneCategory, locale);
            // The first zone is a proper name and reads the same in every language table.
            QCOMPARE(zones.first().toMap().value("showname").toString(), QStringLiteral("Pelune"));
            const QVariantList genders = TNTODO::buildOptionList(L::SceneGender, locale);
            QCOMPARE(genders.first().toMap().value("showname").toString(), LanguageConfig::translate("man", locale));
        }
        const QVariantList times = TNTODO::buildOptionList(L::OpenTime, QStringLiteral("en_US"));
        const QVariantMap week = times.at(1).toMap();
        QCOMPARE(week.value("value").toInt(), 7);
        // The index must be a real int here. The checks in optionLists() go through toString() and
        // would accept a string as well.
        QCOMPARE(week.value("index").typeId(), QMetaType::Int);
        QCOMPARE(week.value("showname").toString(), "7" + LanguageConfig::translate("day", "en_US"));
        // The last entry is 365 days but is shown as one year, so its text cannot be built from
        // the day count like the week's.
        QCOMPARE(times.last().toMap().value("showname").toString(), "1" + LanguageConfig::translate("year", "en_US"));
        QCOMPARE(TNTODO::buildOptionList(L::OpenTime, QStringLiteral("zh_CN")).at(2).toMap().value("showname").toString(),
                 QStringLiteral("30天"));
    }
};

// Drawing text needs a GUI application object, which QTEST_MAIN creates when the test is built
// with Qt Gui; the guiless variant would not do.
QTEST_MAIN(TestAppSettings)
#include "tst_app_settings.moc"
