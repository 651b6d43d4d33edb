// The rules of the settings pages as case tables: palette names, policy and status labels,
// version texts, text size steps, the custom palette's stored form, the replacement-word lists
// and the names and lines of exported transcripts.
#include <QtTest>

#include "features/settings/common/settings_rules.h"
#include "foundation/theme.h"
#include "models/chat_records.h"
#include "models/replace_model.h"

// Pins down the pure functions behind the settings pages, with no window, service or sign-in.
// Cases that share one shape are rows in a data slot, which Qt Test feeds one by one to the slot
// of the same name; the rest are checked directly. Each case builds its own input and no state
// passes between them, so rows and slots can be added or run alone. Much of the weight lies on the
// edges: unknown numbers, empty against null text, and input that must be refused rather than half
// accepted.
class TestSettingsRules : public QObject
{
    Q_OBJECT
private slots:
    // The scheme picks the name, whether light or dark, for schemes 0 to 4. Type 3, or a scheme
    // outside that range, gives the custom name, so a bad stored number still has a label.
    void paletteNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QString>("key");
        QTest::newRow("dark green") << 1 << 0 << "meng_ya_green";
        QTest::newRow("default blue") << 1 << 1 << "sky_blue";
        QTest::newRow("light orange") << 0 << 4 << "sunset_orange";
        QTest::newRow("custom type wins over scheme") << 3 << 0 << "customThemeColor";
        QTest::newRow("dark with custom scheme") << 1 << 5 << "customThemeColor";
        QTest::newRow("unknown scheme") << 2 << 9 << "customThemeColor";
        QTest::newRow("negative scheme") << 0 << -1 << "customThemeColor";
    }
    void paletteNames()
    {
        QFETCH(int, type);
        QFETCH(int, scheme);
        QFETCH(QString, key);
        QCOMPARE(SettingsRules::themeNameKey(type, scheme), key);
    }

    void labelsAndPresets()
    {
        QCOMPARE(SettingsRules::addFriendPolicyKey(1), QString("add_me_as_a_friend_requires_my_confirmation"));
        QCOMPARE(SettingsRules::addFriendPolicyKey(2), QString("do_not_allow_everyone_to_add_me_as_a_friend"));
        // A number without a policy of its own gets the general title. The settings page shows the
        // same text while the policy is not loaded.
        QCOMPARE(SettingsRules::addFriendPolicyKey(0), QString("add_friend_verification_method"));
        QCOMPARE(SettingsRules::addFriendPolicyKey(7), QString("add_friend_verification_method"));
        QCOMPARE(SettingsRules::onlineStatusIndex("im_status_cloaking"), 1);
        QCOMPARE(SettingsRules::onlineStatusIndex("im_status_online"), 0);
        // Empty or unknown status text counts as online, index 0; only the cloaking key gives 1.
        QCOMPARE(SettingsRules::onlineStatusIndex(""), 0);
        QCOMPARE(SettingsRules::onlineStatusIndex("reading"), 0);
        QCOMPARE(SettingsRules::presetShowName("English"), std::optional<QString>("English"));
        // The shown name drops the bracketed part, while the full text is what a preset is matched
        // by.
        QCOMPARE(SettingsRules::presetShowName(QString::fromUtf8("日本語(Japanese)")), std::optional<QString>(QString::fromUtf8("日本語")));
        // An empty optional means the text is not a preset. The language code "en" is free text,
        // unlike the preset "English".
        QVERIFY(!SettingsRules::presetShowName("en"));
        QVERIFY(!SettingsRules::presetShowName(""));
        QCOMPARE(SettingsRules::languagePresets().size(), 4);
    }

    // The rows fit one rule: fill the code with zeros on the right to five digits, then read one
    // digit, two digits and two digits. "2011" becomes 20110, so 2, 01, 10 and the text 2.1.10;
    // "3" becomes 30000 and 3.0.0. Digits past the fifth are dropped, as in 2020099, which gives
    // 2.2.0.
    void versions_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("built-in") << "20107" << "2.1.7";
        QTest::newRow("short") << "3" << "3.0.0";
        QTest::newRow("four digits") << "2011" << "2.1.10";
        QTest::newRow("two-digit minor") << "31204" << "3.12.4";
        QTest::newRow("extra characters ignored") << "2020099" << "2.2.0";
        QTest::newRow("not digits shows as it stands") << "2.x.y" << "2.x.y";
    }
    void versions()
    {
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QCOMPARE(SettingsRules::formatVersion(code), shown);
    }

    void textSizes()
    {
        QCOMPARE(SettingsRules::textScaleFactor(0), 0.9);
        QCOMPARE(SettingsRules::textScaleFactor(1), 1.0);
        QCOMPARE(SettingsRules::textScaleFactor(2), 1.1);
        // The way back from a stored factor to a button index, which must undo the three lines
        // above.
        QCOMPARE(SettingsRules::textSizeFor(0.9), 0);
        QCOMPARE(SettingsRules::textSizeFor(1.1), 2);
        QCOMPARE(SettingsRules::textSizeFor(1.0), 1);
        QCOMPARE(SettingsRules::textSizeFor(1.3), 1); // any other factor: medium
        // Japanese lines are keyed on the app's own code "jp".
        QVERIFY(!SettingsRules::previewLines("jp").first().isEmpty());
        QVERIFY(!SettingsRules::previewLines("zh").first().isEmpty());
        // The standard code "ja" still gives a list, since first() is called on it, but its
        // opening line is empty.
        QVERIFY(SettingsRules::previewLines("ja").first().isEmpty());
        QCOMPARE(SettingsRules::previewLines("en").size(), 5);
    }

    void customPaletteStoredForm()
    {
        TNAppTheme theme = AppTheme::palette(2, false);
        // A flat list whose positions are the editor's rows; the checks below tie row 0 to
        // widgetColor and row 1 to titleTextColor.
        QList<QColor> colours = SettingsRules::coloursOf(theme);
        colours[0] = QColor(255, 0, 0);
        colours[1] = QColor(0x12, 0x34, 0x56, 0x80); // alpha is kept in the stored text
        // Rows 8 and 9 carry names opposite to the members they fill. White and black are set here
        // so that a swap in either direction would show.
        colours[8] = QColor(Qt::white);              // row "themeWightColor" -> member "black"
        colours[9] = QColor(Qt::black);              // row "themeBlackColor" -> member "white"
        const auto object = SettingsRules::customPaletteObject(colours);
        QVERIFY(object);
        // Only the twelve colours are stored, so themeData must stay out of the object.
        QCOMPARE(object->keys().size(), 12);
        QVERIFY(!object->contains("themeData"));
        QCOMPARE(object->value("widgetColor").toString(), QString("FFFF0000"));
        // The stored text is alpha, red, green, blue in upper-case hex: alpha 0x80 with 12 34 56
        // gives 80123456.
        QCOMPARE(object->value("titleTextColor").toString(), QString("80123456"));
        QCOMPARE(object->value("black").toString(), QString("FFFFFFFF"));
        QCOMPARE(object->value("white").toString(), QString("FF000000"));
        // The palette reader takes it back (opaque), in the same places.
        const auto read = ThemManger::fromJson(*object);
        QVERIFY(read);
        QCOMPARE(read->widgetColor, QColor(255, 0, 0));
        // The expected colour has full alpha, so the 0x80 that was stored is dropped on reading.
        QCOMPARE(read->titleTextColor, QColor(0x12, 0x34, 0x56));
        QCOMPARE(read->black, QColor(Qt::white));
        // With the first colour removed the list is one short, and it is refused because every
        // later colour would slide into the wrong place.
        QVERIFY(!SettingsRules::customPaletteObject(colours.mid(1)));
    }

    void replacementWordLists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count"); // -1: refused
        // The blank pair counts too: the reader neither trims nor drops it, so the result is 2.
        QTest::newRow("two pairs") << R"([{"from":"cat","to":"dog"},{"from":"  ","to":""}])" << 2;
        QTest::newRow("empty array") << "[]" << 0;
        QTest::newRow("not json") << "[{" << -1;
        QTest::newRow("not an array") << R"({"from":"a","to":"b"})" << -1;
        QTest::newRow("a number inside") << R"([{"from":"a","to":1}])" << -1;
        // One bad entry refuses the whole list. Keeping only the good pair would lose the other at
        // the next save.
        QTest::newRow("one unreadable among good") << R"([{"from":"a","to":"b"},{"from":"c"}])" << -1;
    }
    void replacementWordLists()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        const auto list = ReplaceModel::fromFromToList(TNJson(text.toStdString()));
        // A refused list becomes -1, which keeps it apart from a valid empty list with size 0.
        QCOMPARE(list ? int(list->size()) : -1, count);
        // Only a list with entries has a first pair to send back through the writer; first() on an
        // empty list is not allowed.
        if (list && count > 0) {
            const QVariantList back = ReplaceModel::toFromToList(*list);
            QCOMPARE(back.first().toMap().value("from").toString(), QString("cat"));
            QCOMPARE(back.first().toMap().value("to").toString(), QString("dog"));
        }
    }

    void exportNamesAndLines_data()
    {
        QTest::addColumn<QString>("chatType");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("storyID");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("storyLine");
        // A null string, distinct from "": a null story id leaves its part out of the file name,
        // while an empty one leaves an empty part and so two hyphens in a row, as in bot-25--2026.
        const QString nul;
        QTest::newRow("user, no storyline") << "user" << "10002" << nul << nul << "user-10002-2026-02-03_09-05-07.txt" << "";
        QTest::newRow("bot with storyline") << "bot" << "25" << "3" << "Harbour" << "bot-25-3-2026-02-03_09-05-07.txt" << "SL-3-Harbour";
        QTest::newRow("bot, empty storyline id") << "bot" << "25" << "" << nul << "bot-25--2026-02-03_09-05-07.txt" << "SL--";
        // Slashes and backslashes become underscores in the file name, so "../../etc" turns into
        // ".._.._etc" and cannot leave the folder. The story line is only text and keeps the
        // characters.
        QTest::newRow("path characters") << "scene" << "../../etc" << "a/b\\c" << "t" << "scene-.._.._etc-a_b_c-2026-02-03_09-05-07.txt" << "SL-a/b\\c-t";
        // A leading dot is replaced because it would make the file hidden on Unix systems.
        QTest::newRow("leading dot") << ".bot" << "1" << nul << nul << "_bot-1-2026-02-03_09-05-07.txt" << "SL--";
    }
    void exportNamesAndLines()
    {
        QFETCH(QString, chatType);
        QFETCH(QString, id);
        QFETCH(QString, storyID);
        QFETCH(QString, title);
        QFETCH(QString, fileName);
        QFETCH(QString, storyLine);
        ChatHistoryExportModel r;
        r.chatType = chatType;
        r.id = id;
        r.storyID = storyID;
        r.storyLineTitle = title;
        r.time = QDateTime(QDate(2026, 2, 3), QTime(9, 5, 7));
        QCOMPARE(SettingsRules::exportFileName(r), fileName);
        QCOMPARE(SettingsRules::exportStoryLine(r), storyLine);
        QCOMPARE(r.time.toString("MM-dd HH:mm"), QString("02-03 09:05"));
    }

    void exportNameIsCapped()
    {
        ChatHistoryExportModel r;
        r.chatType = "bot";
        // An id of 500 digits alone exceeds the cap. The result is 120 characters plus the four of
        // ".txt", so the cut comes before the ending is added.
        r.id = QString(500, QLatin1Char('9'));
        r.time = QDateTime(QDate(2026, 2, 3), QTime(9, 5, 7));
        const QString name = SettingsRules::exportFileName(r);
        QCOMPARE(name.size(), 124);
        QVERIFY(name.endsWith(".txt"));
        QCOMPARE(SettingsRules::exportKindKey("bot"), QString("AI_characters"));
        QCOMPARE(SettingsRules::exportKindKey("user"), QString("user"));
        // An unknown chat type has no label at all, unlike the policy numbers, which fall back to
        // a general one.
        QCOMPARE(SettingsRules::exportKindKey("other"), QString());
    }
};

QTEST_GUILESS_MAIN(TestSettingsRules)
#include "tst_settings_rules.moc"
