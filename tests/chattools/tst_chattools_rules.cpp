/*
 * Checks the rule functions and the page controllers without a window. Pure functions in
 * ChatToolsRules and the models are compared with tables of inputs and expected results.
 * Controllers are opened through the Navigator, found in the Registry and driven by their setters
 * and commit methods. The shared LinkDouble plays the service: a test stores an answer under a
 * command name before the command is sent, then reads back the commands, toasts, error tips and
 * back steps. Qt Test runs init() before each test function and each data row, so no row sees
 * another's pages or counts. The clock source and the picture folder are process-wide, and the
 * tests that replace them put them back.
 */
#include <QtTest>

#include "aichat/aichat_link_script.h"
#include "features/account/answer_verification/answer_verification_controller.h"
#include "features/chattools/archive_confirm/tn_archive_confirm_page_controller.h"
#include "features/chattools/chat_persona/edit_chat_supplement_settings_controller.h"
#include "features/chattools/chat_setting/chat_setting_controller.h"
#include "features/chattools/common/chattools_rules.h"
#include "features/chattools/edit_msg/tn_edit_msg_page_controller.h"
#include "features/chattools/report/tn_report_suport_controller.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "foundation/tn_clock.h"
#include "foundation/tn_exp.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "models/app_constants.h"
#include "models/archive_records.h"
#include "models/discovery_records.h"
#include "models/official_bot_models.h"
#include "support/link_double.h"
#include "support/test_support.h"
#include "ui/tn_bottom_sheet.h"

// The chat tools' rules as case tables: kind codes, the report's reasons and members, the save
// answer's reading, the previews, and the byte edges of every limited field.
class TestChatToolsRules : public QObject
{
    Q_OBJECT
    LinkDouble link;

    // Goes to a route and hands back the controller of type C that the Registry then holds. The
    // lookup follows the navigation at once, so it relies on the page having registered its
    // controller by the time toNamed returns.
    template <typename C>
    C *open(const QString &route, const QVariantMap &args)
    {
        Navigator::instance()->toNamed(route, args);
        return Registry::instance().find<C>();
    }

private slots:
    void initTestCase() { TestSupport::initialise(); }
    // Runs before every data row too. Pages go first, then the controllers in the Registry, and
    // one base page is pushed so that a page opened by a test has another beneath it. The link's
    // records are emptied because many checks compare absolute counts, such as one sent command or
    // zero backs.
    void init()
    {
        Navigator::instance()->reset();
        Registry::instance().clear();
        Navigator::instance()->pushPage("/base", QString(), nullptr);
        link.answers.clear();
        link.sent.clear();
        link.toasts.clear();
        link.errorTips.clear();
        link.backs = 0;
        link.loadingShown = link.loadingClosed = 0;
        link.install();
    }

    // The two codes differ in what they look at first. For saves a scene is 4 even when marked
    // official, while for memory the official mark wins and gives 1. A non-official "user" is 4
    // for saves but 2 for memory, so neither function can stand in for the other.
    void kindCodes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("official");
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("memory");
        QTest::newRow("official") << "bot" << true << 1 << 1;
        QTest::newRow("user-made") << "bot" << false << 2 << 2;
        QTest::newRow("scene") << "scene" << false << 4 << 4;
        QTest::newRow("scene marked official") << "scene" << true << 4 << 1;
        QTest::newRow("user") << "user" << false << 4 << 2;
    }
    void kindCodes()
    {
        QFETCH(QString, type);
        QFETCH(bool, official);
        QFETCH(int, saves);
        QFETCH(int, memory);
        QCOMPARE(ChatToolsRules::kindCode(type, official), saves);
        QCOMPARE(ChatToolsRules::memoryKindCode(type, official), memory);
    }

    // The slots a level allows, as the confirm page's notes describe them.
    void slotsPerLevel_data()
    {
        QTest::addColumn<qint64>("exp");
        QTest::addColumn<QString>("archives");
        // Each step is met at its lower edge, and some also just below it: 999 still gives 3 slots
        // and 1000 gives 5. A negative experience falls into the lowest step, and anything from
        // 5000000 upward stays at 31. The limit is compared as text because getMaxArchive returns
        // it that way.
        const QList<QPair<qint64, const char *>> cases{{-1, "3"},       {999, "3"},      {1000, "5"},    {2999, "5"},
                                                       {3000, "7"},     {8000, "9"},     {20000, "12"},  {50000, "15"},
                                                       {120000, "18"},  {300000, "21"},  {1000000, "26"}, {4999999, "26"},
                                                       {5000000, "31"}, {qint64(1e12), "31"}};
        for (const auto &c : cases)
            QTest::newRow(qPrintable(QString::number(c.first))) << c.first << QString(c.second);
    }
    void slotsPerLevel()
    {
        QFETCH(qint64, exp);
        QFETCH(QString, archives);
        QCOMPARE(TnExp::getMaxArchive(exp), archives);
    }

    // A chat type that is the number 5, whole or real, means a message report with five reasons
    // and report type 5. The text "5" is not that number: it falls to type 4 with nine reasons, as
    // an absent type does. Only a message and a bot count as being about a character.
    void reportReasonsAndMembers_data()
    {
        QTest::addColumn<QVariant>("chatType");
        QTest::addColumn<int>("reasons");
        QTest::addColumn<int>("reportType");
        QTest::addColumn<bool>("character");
        QTest::newRow("message") << QVariant(5) << 5 << 5 << true;
        QTest::newRow("message as a real") << QVariant(5.0) << 5 << 5 << true;
        QTest::newRow("bot") << QVariant("bot") << 9 << 2 << true;
        QTest::newRow("scene") << QVariant("scene") << 9 << 4 << false;
        QTest::newRow("user") << QVariant("user") << 9 << 4 << false;
        QTest::newRow("text 5") << QVariant("5") << 9 << 4 << false;
        QTest::newRow("absent") << QVariant() << 9 << 4 << false;
    }
    void reportReasonsAndMembers()
    {
        QFETCH(QVariant, chatType);
        QFETCH(int, reasons);
        QFETCH(int, reportType);
        QFETCH(bool, character);
        QVariantMap args{{"id", "10025"}, {"nick", "Wren"}, {"msgContext", "[a]: hi"}};
        // An invalid QVariant stands for the absent case, so the key is left out of the arguments
        // altogether.
        if (chatType.isValid())
            args.insert("chatType", chatType);
        // One controller serves every round of the loop below. The back steps are counted in
        // link.backs, and the controller must stay usable after each of them.
        auto *c = open<TnReportSuportController>("/tn-report-suport", args);
        QVERIFY(c);
        QCOMPARE(c->reasonList().size(), reasons);
        QCOMPARE(c->selectedReason(), 1);
        QCOMPARE(c->aboutCharacter(), character);
        QCOMPARE(c->contentLength(), 0);
        link.answers["report_User"] = [](const QVariantMap &) { return LinkDouble::ok(); };

        // Every reason can be sent, the last one too; the code is the choice plus one.
        for (int reason = 1; reason <= reasons; ++reason) {
            c->setSelectedReason(reason);
            // Clears the text of the round before; otherwise the two blanks left there would pass
            // the check for a missing text.
            c->setContent(QString());
            // Choice 8 is the one that may be sent without a text. It exists only in the
            // nine-reason lists, so a message report, with five reasons, needs a text for every
            // choice.
            const bool optional = reason == 8;
            if (!optional) {
                c->onCommit();
                // The commit with no text must send nothing, so the count still stands at the
                // rounds already finished: 0 in round 1, 1 in round 2.
                QCOMPARE(link.sentCount("report_User"), reason - 1);
                QCOMPARE(link.toasts.last(), LanguageConfig::translate("enterReportReasonHere"));
                QVERIFY(c->setContent("  ")); // blanks are a text
            }
            c->onCommit();
            QTRY_COMPARE(link.backs, reason);
            QCOMPARE(link.sentCount("report_User"), reason);
            const QVariantMap sent = link.sent.last().params;
            QCOMPARE(sent.value("reason").toInt(), reason + 1);
            QCOMPARE(sent.value("reportType").toInt(), reportType);
            QCOMPARE(sent.value("reportID").toString(), QString("10025"));
            const QString content = sent.value("content").toString();
            const QString typed = optional ? QString() : QString("  ");
            // Only a message report adds the quoted message, after the typed text and a fixed
            // heading. The typed blanks are sent as they are, not trimmed, so the content there
            // begins with three spaces: two typed and one from the heading.
            QCOMPARE(content, reportType == 5 ? typed + " \n\n消息记录 \n[a]: hi" : typed);
        }
        c->setSelectedReason(reasons + 1); // out of the list: ignored
        QCOMPARE(c->selectedReason(), reasons);
        QCOMPARE(link.backs, reasons);
    }

    // A failed report shows the service's own text and closes the loading sign as often as it was
    // opened. The page stays with its choice and text, so the user can send again. Choice 3
    // travels as code 4, on a failure as well.
    void reportFailureKeepsThePage()
    {
        auto *c = open<TnReportSuportController>("/tn-report-suport", {{"id", "7"}, {"chatType", "scene"}});
        link.answers["report_User"] = [](const QVariantMap &) { return LinkDouble::fail(10000, "offline"); };
        c->setSelectedReason(3);
        c->setContent("spam");
        c->onCommit();
        QTRY_COMPARE(link.errorTips, QStringList{"offline"});
        QCOMPARE(link.loadingShown, link.loadingClosed);
        QCOMPARE(link.backs, 0);
        QCOMPARE(c->selectedReason(), 3);
        QCOMPARE(c->content(), QString("spam"));
        QCOMPARE(link.sent.last().params.value("reason").toInt(), 4);
    }

    // Byte edges: a field keeps an edit only while the text stays within its limit; a text that
    // is already over the limit opens whole and may be shortened, never lengthened.
    void byteEdges_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("limit");
        QTest::newRow("message") << "message" << 15000;
        QTest::newRow("save note") << "note" << 3000;
        QTest::newRow("report text") << "report" << 2000;
        QTest::newRow("persona name") << "name" << 300;
        QTest::newRow("persona description") << "intro" << 4000;
    }
    void byteEdges()
    {
        QFETCH(QString, field);
        QFETCH(int, limit);
        const QString full(limit, QLatin1Char('a'));
        const QString over = full + QLatin1Char('b');
        // Fills the limit with whole three-byte characters. For 2000 bytes that is 666 characters
        // or 1998 bytes, and one more makes 2001, which is refused. A limit counted in characters
        // would accept it, so this catches a change from bytes to length().
        const QString wide(limit / 3, QChar(0x4E2D)); // three bytes each
        // Each branch opens its own page and binds the field's setter and getter here, so the
        // checks at the end are the same for all five fields.
        std::function<bool(const QString &)> set;
        std::function<QString()> get;
        if (field == "message") {
            // Opens with twice limit + 1 bytes, here 30002 against a limit of 15000. An edit to
            // 30003 bytes is refused. One to 15002 is kept although it is still over the limit,
            // because it is shorter than the text before it.
            auto *c = open<TnEditMsgPageController>("/tn-edit-msg-page", {{"content", over + over}});
            QCOMPARE(c->text(), over + over); // opens whole
            QCOMPARE(c->textLength(), 2 * (limit + 1));
            QVERIFY(!c->setText(over + over + "c")); // longer: refused
            QVERIFY(c->setText(over + "x"));          // shorter, still over: kept
            QCOMPARE(c->text(), over + "x");
            set = [c](const QString &t) { return c->setText(t); };
            get = [c] { return c->text(); };
        } else if (field == "note") {
            auto *c = open<TnArchiveConfirmPageController>("/tn-archive-confirm-page",
                                                           {{"isNew", true}, {"botID", "1"}, {"storyLineID", "1"}});
            set = [c](const QString &t) { return c->setNote(t); };
            get = [c] { return c->note(); };
        } else if (field == "report") {
            auto *c = open<TnReportSuportController>("/tn-report-suport", {{"chatType", "bot"}});
            set = [c](const QString &t) { return c->setContent(t); };
            get = [c] { return c->content(); };
        } else {
            // The persona page gets its answer ready before it opens, so a request made while
            // opening finds one.
            link.answers["get_AI_Chat_Userinfo"] = [](const QVariantMap &) { return LinkDouble::ok(); };
            auto *c = open<EditChatSupplementSettingsController>("/edit-chat-supllymnet-settings-page", {});
            if (field == "name") {
                set = [c](const QString &t) { return c->setName(t); };
                get = [c] { return c->name(); };
            } else {
                set = [c](const QString &t) { return c->setIntro(t); };
                get = [c] { return c->intro(); };
            }
        }
        QVERIFY(set(full));
        QCOMPARE(get(), full);
        QVERIFY(!set(over));
        // A refused edit leaves the field as it was: the full text stays whole, and the longer one
        // is not cut down to fit.
        QCOMPARE(get(), full);
        QVERIFY(set(wide));
        QVERIFY(!set(wide + QChar(0x4E2D)));
        QVERIFY(set(QString()));
        QCOMPARE(get(), QString());
    }

    void readOnlyNoteInLoadMode()
    {
        // Neither isNew nor isOverWrite is given, which is what makes this the load mode. The note
        // length counts bytes: two letters of two bytes each give 4. The edit to "x" is refused
        // although it is shorter, since the mode and not the size decides here.
        auto *c = open<TnArchiveConfirmPageController>("/tn-archive-confirm-page",
                                                       {{"botID", "10025"}, {"saveID", "4"}, {"storyLineID", "2"},
                                                        {"note", "ÄÖ"}, {"type", "bot"}});
        QCOMPARE(c->mode(), int(TnArchiveConfirmPageController::Load));
        QVERIFY(!c->noteEditable());
        QCOMPARE(c->noteLength(), 4);
        QVERIFY(!c->setNote("x"));
        QCOMPARE(c->note(), QString("ÄÖ"));
    }

    // The mode depends on which flags are present as well as on their values. No flags at all
    // means loading, while isNew given as false with nothing else is Other. A new save must come
    // without the overwrite flag: even isOverWrite set to false turns it into Other.
    void confirmModes_data()
    {
        QTest::addColumn<QVariantMap>("flags");
        QTest::addColumn<int>("mode");
        QTest::newRow("new") << QVariantMap{{"isNew", true}} << int(TnArchiveConfirmPageController::NewSave);
        QTest::newRow("overwrite") << QVariantMap{{"isNew", false}, {"isOverWrite", true}}
                                   << int(TnArchiveConfirmPageController::OverWrite);
        QTest::newRow("load") << QVariantMap{} << int(TnArchiveConfirmPageController::Load);
        QTest::newRow("new with an overwrite flag") << QVariantMap{{"isNew", true}, {"isOverWrite", false}}
                                                    << int(TnArchiveConfirmPageController::Other);
        QTest::newRow("neither true") << QVariantMap{{"isNew", false}} << int(TnArchiveConfirmPageController::Other);
    }
    void confirmModes()
    {
        QFETCH(QVariantMap, flags);
        QFETCH(int, mode);
        auto *c = open<TnArchiveConfirmPageController>("/tn-archive-confirm-page", flags);
        QCOMPARE(c->mode(), mode);
    }

    // Each row is one line of a save's history. The type and the timestamp may be whole numbers or
    // texts of decimal digits, so "12" reads as 12, but "abc" and "1.5" are refused. The id must
    // be a text and the content must be there. For unreadable rows the type column is only a
    // filler.
    void saveAnswer_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("type");
        QTest::newRow("numbers") << R"({"role":"user","type":1,"MsgID":"m","content":"c","timestamp":5})" << true << qint64(1);
        QTest::newRow("decimal texts") << R"({"role":"bot","type":"12","MsgID":"m","content":"c","timestamp":"7"})" << true << qint64(12);
        QTest::newRow("text type") << R"({"role":"bot","type":"abc","MsgID":"m","content":"c","timestamp":1})" << false << qint64(0);
        QTest::newRow("text stamp") << R"({"role":"bot","type":1,"MsgID":"m","content":"c","timestamp":"1.5"})" << false << qint64(0);
        QTest::newRow("missing content") << R"({"role":"bot","type":1,"MsgID":"m","timestamp":1})" << false << qint64(0);
        QTest::newRow("number id") << R"({"role":"bot","type":1,"MsgID":3,"content":"c","timestamp":1})" << false << qint64(0);
    }
    void saveAnswer()
    {
        QFETCH(QString, line);
        QFETCH(bool, readable);
        QFETCH(qint64, type);
        // The entry around the history line is valid in every row, so a refusal can come only from
        // the line itself.
        const QString answer = QStringLiteral(R"({"code":200,"list":[{"ID":"1","Index":"2","Note":"n","Date_Last":"d","Name":"N","History_Log":[%1]}]})").arg(line);
        QString why;
        // One unreadable line makes the whole answer unreadable: the result is empty and the
        // reason is written to the text passed in. A save is thus never shown with part of its
        // history missing.
        const auto r = TNV2ArchiveResponse::fromJson(*TNJsonUtil::parse(answer), &why);
        QCOMPARE(r.has_value(), readable);
        if (readable)
            QCOMPARE(r->list.first().historyLog.first().type, type);
        else
            QVERIFY(!why.isEmpty());
        // An answer with code 200 but no list is refused too, so a missing list is not taken for
        // an empty one.
        QVERIFY(!TNV2ArchiveResponse::fromJson(*TNJsonUtil::parse(QStringLiteral(R"({"code":200})"))));
        QVERIFY(!TNV2ArchiveResponse::fromJson(*TNJsonUtil::parse(QStringLiteral(R"({"code":200,"list":[{"ID":1}]})"))));
    }

    void previews()
    {
        QList<HistoryLog> ten;
        for (int i = 0; i < 10; ++i)
            ten.append(HistoryLog{i % 2 ? "bot" : "user", 0, QString::number(i), QString::number(i), 0});
        const auto lines = ChatToolsRules::savePreview(ten);
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.first().content, QString("9")); // the very last first (drawn lowest)
        QCOMPARE(lines.last().content, QString("4"));
        QVERIFY(!lines.first().self);
        QVERIFY(lines.at(1).self);
        QVERIFY(ChatToolsRules::savePreview({}).isEmpty());

        // Each pair is a text and its sender. Five messages give four lines, and a line is the
        // user's own when its sender equals the id passed last.
        const auto chat = ChatToolsRules::chatPreview({{"a", "10001"}, {"b", "bot"}, {"c", "10001"}, {"d", "x"}, {"e", "x"}}, "10001");
        QCOMPARE(chat.size(), 4);
        QVERIFY(chat.at(0).self);
        QVERIFY(!chat.at(1).self);
        // An empty sender must not match an empty user id; otherwise a message without a sender
        // would be drawn as the user's own whenever no id is known.
        QCOMPARE(ChatToolsRules::chatPreview({{"a", ""}}, "").first().self, false);
    }

    // The limit is 4000 bytes or the size of the stored text, whichever is larger. 2000 characters
    // of three bytes need 6000, so the editor gets 6000 and opens the memory whole.
    void memoryEditorNeverCuts()
    {
        QCOMPARE(ChatToolsRules::memoryEditorLimit(QString()), 4000);
        QCOMPARE(ChatToolsRules::memoryEditorLimit(QString(4000, 'a')), 4000);
        QCOMPARE(ChatToolsRules::memoryEditorLimit(QString(2000, QChar(0x4E2D))), 6000);
    }

    // Only "0" and "1" have codes of their own. Everything else gives 2: an empty or blank text,
    // an unknown digit or a word.
    void genderCodes()
    {
        const QList<QPair<QString, int>> cases{{"0", 0}, {"1", 1}, {" 2 ", 2}, {"", 2}, {"  ", 2}, {"7", 2}, {"x", 2}};
        for (const auto &c : cases)
            QCOMPARE(ChatToolsRules::genderCode(c.first), c.second);
    }

    // ---- chat settings

    // The reply-language row names the language, never its code.
    void replyLanguageNames_data()
    {
        // Stored values come in several forms. A region after an underscore or hyphen may follow
        // the code, and for Chinese it decides between the simplified and the traditional name. A
        // preset value such as a name with its English form in brackets loses the brackets. A
        // value the rule does not know passes through unchanged, and an empty one stays empty.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("en") << "en" << "English";
        QTest::newRow("en_US") << "en_US" << "English";
        QTest::newRow("zh") << "zh" << QString::fromUtf8("简体中文");
        QTest::newRow("zh_TW") << "zh-TW" << QString::fromUtf8("繁體中文");
        QTest::newRow("jp") << "jp" << QString::fromUtf8("日本語");
        QTest::newRow("preset value") << QString::fromUtf8("日本語(Japanese)") << QString::fromUtf8("日本語");
        QTest::newRow("plain name") << "English" << "English";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("unknown") << "Deutsch" << "Deutsch";
    }
    void replyLanguageNames()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(ChatToolsRules::replyLanguageName(stored), shown);
    }

    // The lists are compared in order, so moving a row on the page must be matched here. An author
    // gets the edit rows, the public switch named after the type, and the delete row. A public
    // chat adds the report row at the very end, except for an official character.
    void settingRows_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("official");
        QTest::addColumn<bool>("author");
        QTest::addColumn<bool>("isPublic");
        QTest::addColumn<QStringList>("rows");
        const QStringList head{"profile_card", "profile", "chat_settings", "reply_language"};
        QTest::newRow("official character") << "bot" << true << false << false
            << head + QStringList{"custom_replace", "customBackgroundImage", "backgroundPostprocessing", "clearCustomBackground"};
        QTest::newRow("official public stays unreportable") << "bot" << true << false << true
            << head + QStringList{"custom_replace", "customBackgroundImage", "backgroundPostprocessing", "clearCustomBackground"};
        QTest::newRow("someone else's private character") << "bot" << false << false << false
            << head + QStringList{"custom_replace", "clearChatHistory", "customBackgroundImage", "clearCustomBackground"};
        QTest::newRow("someone else's public character") << "bot" << false << false << true
            << head + QStringList{"custom_replace", "clearChatHistory", "customBackgroundImage", "clearCustomBackground",
                                  "report_this_character"};
        QTest::newRow("own character") << "bot" << false << true << false
            << head + QStringList{"editProfileCard", "editStoryline", "public_role", "custom_replace", "clearChatHistory",
                                  "customBackgroundImage", "clearCustomBackground", "permanentlyDeleteCharacter"};
        QTest::newRow("own public scene") << "scene" << false << true << true
            << head + QStringList{"editProfileCard", "editStoryline", "public_scene", "custom_replace", "clearChatHistory",
                                  "customBackgroundImage", "clearCustomBackground", "permanentlyDeleteCharacter",
                                  "report_this_character"};
        // A scene can carry the official mark, and then it gets rows from both sides. Background
        // post-processing follows the mark alone. Leaving out the history and report rows takes an
        // official chat that is also a "bot", so this scene keeps both.
        QTest::newRow("scene with a small id") << "scene" << true << false << true
            << head + QStringList{"custom_replace", "clearChatHistory", "customBackgroundImage", "backgroundPostprocessing",
                                  "clearCustomBackground", "report_this_character"};
    }
    void settingRows()
    {
        QFETCH(QString, type);
        QFETCH(bool, official);
        QFETCH(bool, author);
        QFETCH(bool, isPublic);
        QFETCH(QStringList, rows);
        QCOMPARE(ChatToolsRules::settingRows(type, official, author, isPublic), rows);
    }

    // The gates of publishing, in their order: already public, the quiz, the pause.
    void publishGates_data()
    {
        QTest::addColumn<bool>("isPublic");
        QTest::addColumn<bool>("quiz");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<int>("step");
        using S = ChatToolsRules::PublishStep;
        const qint64 t = 1'700'000'000'000;
        // Every gate would refuse here: public, quiz not passed, and published this very moment.
        // The answer shows which one is asked first.
        QTest::newRow("public before everything") << true << false << t << t << int(S::AlreadyPublic);
        QTest::newRow("quiz before the pause") << false << false << t << t << int(S::Quiz);
        // The pause lasts 300000 ms, five minutes. At 299999 ms it still holds, and at exactly
        // 300000 the command may go.
        QTest::newRow("within the pause") << false << true << t + 299'999 << t << int(S::Pause);
        QTest::newRow("pause over") << false << true << t + 300'000 << t << int(S::Send);
        QTest::newRow("never published") << false << true << t << qint64(0) << int(S::Send);
        // With the stored time 10 seconds ahead, the time passed is -10000 ms. A plain "less than
        // 300000" test would call that a pause and hold it until the clock caught up, so a time in
        // the future must count as no pause.
        QTest::newRow("stored time in the future") << false << true << t << t + 10'000 << int(S::Send);
    }
    void publishGates()
    {
        QFETCH(bool, isPublic);
        QFETCH(bool, quiz);
        QFETCH(qint64, now);
        QFETCH(qint64, last);
        QFETCH(int, step);
        QCOMPARE(int(ChatToolsRules::publishStep(isPublic, quiz, now, last)), step);
    }

    // The page runs the gates with the stored quiz answers and the stored time; only a success
    // starts the pause, and only every answer right passes the quiz.
    void publishThroughThePage()
    {
        qint64 now = 1'700'000'000'000;
        // Time stands still during this test, so the stored publishing time can be compared
        // exactly. It also means that the second try below goes through because no pause was
        // started, not because one ran out.
        TNClock::setNowSource([&now] { return now; });
        link.answers["get_User_AI_Setting"] = [](const QVariantMap &) { return LinkDouble::ok({{"info", QJsonObject{{"Language", "English"}}}}); };
        link.answers["get_AI_Custom_Info"] = [](const QVariantMap &) {
            return LinkDouble::ok({{"info", QJsonObject{{"Bot_ID", "10080"}, {"Author_ID", "10001"}, {"Public", "0"}}}});
        };
        // The counter falls with each call: at 1 the first command fails, at 0 the second
        // succeeds. The lambda holds it by reference, so it must live as long as commands are
        // sent.
        int fails = 1;
        link.answers["public_AI"] = [&fails](const QVariantMap &) {
            return fails-- > 0 ? LinkDouble::fail(500, "busy") : LinkDouble::ok();
        };
        // The account must be signed in before the page opens, because the page tells an author by
        // comparing the card's Author_ID, 10001 here, with the user.
        AiChatLinkScript::signIn("10001", "v", "Demo");
        auto *c = open<ChatSettingController>("/chat-setting", {{"id", "10080"}, {"nick", "Nova"}, {"avatar", ""}, {"chatType", "bot"}});
        QTRY_VERIFY(c->isAuthor());
        QVERIFY(!c->isPublic());
        QCOMPARE(c->replyLanguage(), QString("English"));
        QVERIFY(c->rows().contains("public_role"));
        QVERIFY(!c->rows().contains("report_this_character"));

        // One wrong answer keeps the quiz closed.
        QStringList answers{"1", "0", "2", "1", "0", "2", "1", "0", "2", "999"};
        SharedPreferencesTool::putStringList("AnswerVerificationKey", answers);
        c->confirmPublish(0);
        // Reads the last route only, since init() does not empty that list. On an empty list
        // value() returns an empty string, so a missing navigation fails the comparison and does
        // not end in an index out of range.
        QCOMPARE(link.routes.value(link.routes.size() - 1), QString("/answer-verification-page"));
        QCOMPARE(link.sentCount("public_AI"), 0);

        // With the quiz passed the command goes; a failure starts no pause.
        QStringList right;
        // Asks the quiz controller itself which of the choices 0 to 2 is right for each question.
        // The test holds no copy of the answers and goes on working when a question changes.
        for (int q = 0; q < AnswerVerificationPageController::questionCount; ++q) {
            for (int a = 0; a <= 2; ++a) {
                if (AnswerVerificationPageController::isRight(q, a)) {
                    right << QString::number(a);
                    break;
                }
            }
        }
        SharedPreferencesTool::putStringList("AnswerVerificationKey", right);
        c->confirmPublish(0);
        QTRY_COMPARE(link.errorTips.size(), 1);
        QCOMPARE(link.sentCount("public_AI"), 1);
        QVERIFY(!c->isPublic());
        // The time is stored only after a success. Were it stored when the command is sent, the
        // next confirmPublish would run into the pause and the page would never become public
        // here.
        QVERIFY(SharedPreferencesTool::getString(ChatSettingController::publishedAtKey).isEmpty());
        c->confirmPublish(0);
        QTRY_VERIFY(c->isPublic());
        const QVariantMap sent = link.commands("public_AI").last();
        QCOMPARE(sent.value("publicType"), QVariant("2"));
        QCOMPARE(sent.value("botID"), QVariant("10080"));
        QCOMPARE(sent.value("indexID"), QVariant(""));
        QCOMPARE(SharedPreferencesTool::getString(ChatSettingController::publishedAtKey), QString::number(now));
        QVERIFY(c->rows().contains("report_this_character"));

        // Public now: refused before anything else, nothing sent.
        c->confirmPublish(0);
        // Still two: the failed command and the one that succeeded. The third try ends before the
        // link.
        QCOMPARE(link.sentCount("public_AI"), 2);
        QVERIFY(!link.errorTips.isEmpty());
        // The clock source refers to a local variable of this function, so it has to be taken out
        // before the function returns.
        TNClock::reset();
    }

    // The picture files of one chat: exact names only, and removal never reaches another chat.
    void pictureFileNames_data()
    {
        // A name is the id, the type and a run of digits joined by underscores, then .png, and it
        // must match from end to end. "125_bot_..." ends just like a file of chat 25, so a test
        // with endsWith or contains would claim another chat's picture.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("mine");
        QTest::newRow("own") << "25_bot_1700000000000.png" << true;
        QTest::newRow("other id ending alike") << "125_bot_1700000000000.png" << false;
        QTest::newRow("id as a prefix") << "2_bot_1700000000000.png" << false;
        QTest::newRow("longer id") << "255_bot_1700000000000.png" << false;
        QTest::newRow("scene of the same id") << "25_scene_1700000000000.png" << false;
        QTest::newRow("no time") << "25_bot_.png" << false;
        QTest::newRow("time not digits") << "25_bot_17x.png" << false;
        QTest::newRow("other ending") << "25_bot_1700000000000.jpg" << false;
        QTest::newRow("contains the name") << "x25_bot_1700000000000.png" << false;
    }
    void pictureFileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, mine);
        QCOMPARE(BotImageStorage::isBotImageName(name, "bot", "25"), mine);
    }
    void pictureRemovalKeepsOtherChats()
    {
        QTemporaryDir dir;
        BotImageStorage::setFolderForTesting(dir.path());
        const QStringList names{"25_bot_1.png", "25_bot_2.png", "125_bot_3.png", "25_scene_4.png", "notes.txt"};
        for (const QString &name : names) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        // The third argument names a file to keep. Of the two pictures of chat 25 only
        // 25_bot_1.png goes; the scene with the same id, chat 125 and the text file stay.
        QVERIFY(BotImageStorage::removeBotImages("bot", "25", dir.filePath("25_bot_2.png")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"125_bot_3.png", "25_bot_2.png", "25_scene_4.png", "notes.txt"}));
        // Without a file to keep, all pictures of the chat go, and the lookup then finds none.
        QVERIFY(BotImageStorage::removeBotImages("bot", "25"));
        QVERIFY(!BotImageStorage::getBotImagePath("bot", "25"));
        // An id that holds path parts is refused with false, as it could not belong to a plain
        // file name in the folder.
        QVERIFY(!BotImageStorage::removeBotImages("bot", "../25"));
        BotImageStorage::setFolderForTesting({});
    }

    // ---- storylines

    void storylineOrderAndGroups()
    {
        // Builds a record with the three fields the sorting and grouping look at. Despite its
        // name, sort holds the partition's label, while order holds the number to sort by.
        auto line = [](const char *index, const char *order, const char *sort) {
            BotData d;
            d.id = "10032";
            d.index = index;
            d.order = order;
            d.sort = sort;
            return d;
        };
        const QList<BotData> list{line("1", "9", ""), line("2", "10", "Side"), line("3", "9", "Extras"),
                                  line("4", "x", ""), line("5", "10", "Side")};
        const QList<BotData> sorted = ChatToolsRules::sortStorylines(list);
        QStringList order;
        for (const BotData &d : sorted)
            order << d.index;
        // Order 10 before 9 (as numbers), ties by index, the unreadable order last.
        QCOMPARE(order, (QStringList{"2", "5", "1", "3", "4"}));

        // After the first chip, which holds everything, there is one chip for each partition in
        // the order the sorted list first meets it. Storyline 2 leads the list, so "Side" comes
        // before "Extras". Storylines 1 and 4 have no partition and appear only under the first
        // chip.
        const auto groups = ChatToolsRules::storylineGroups(sorted, "Default");
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups.at(0).label, QString("Default"));
        QCOMPARE(groups.at(0).lines.size(), 5); // chip 0 shows every storyline
        QCOMPARE(groups.at(1).label, QString("Side"));
        QCOMPARE(groups.at(1).lines.size(), 2);
        QCOMPARE(groups.at(2).label, QString("Extras"));
        // The records keep their own (empty) partition.
        QCOMPARE(groups.at(0).lines.at(2).sort, QString(""));
        QVERIFY(ChatToolsRules::storylineGroups({}, "Default").isEmpty());
        // Every entry in a partition: the default chip still comes first.
        QCOMPARE(ChatToolsRules::storylineGroups({line("1", "1", "Side")}, "Default").size(), 2);

        QCOMPARE(ChatToolsRules::clampCategory(2, 3), 2);
        // A choice past the end falls back to chip 0, not to the last chip. Chip 0 shows every
        // storyline, so the page is not left on a group that no longer exists.
        QCOMPARE(ChatToolsRules::clampCategory(3, 3), 0);
        QCOMPARE(ChatToolsRules::clampCategory(-1, 3), 0);
        QCOMPARE(ChatToolsRules::clampCategory(0, 0), 0);
    }

    // ---- the official biography

    void biographyUnlock_data()
    {
        // The limit is a level, not an amount of experience: 999 is still level 1 and 1000 begins
        // level 2. A limit of 0 is open to everyone. The casts to qint64 are needed because the
        // type of a value in a row must be exactly that of its column.
        QTest::addColumn<qint64>("exp");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("open");
        QTest::newRow("no limit") << qint64(0) << qint64(0) << true;
        QTest::newRow("level 1, limit 1") << qint64(999) << qint64(1) << true;
        QTest::newRow("level 1, limit 2") << qint64(999) << qint64(2) << false;
        QTest::newRow("level 2, limit 2") << qint64(1000) << qint64(2) << true;
    }
    void biographyUnlock()
    {
        QFETCH(qint64, exp);
        QFETCH(qint64, limit);
        QFETCH(bool, open);
        QCOMPARE(ChatToolsRules::storyUnlocked(exp, limit), open);
    }
    void biographyExperience()
    {
        const QList<BotRank> ranks{{25, 12500}, {26, 4300}, {26, 10}};
        // The records hold the id as a number and the caller passes it as text. A bot without an
        // entry has 0, and so has one with two entries: neither 4300 nor their sum is used.
        QCOMPARE(ChatToolsRules::botExperience(ranks, "25"), qint64(12500));
        QCOMPARE(ChatToolsRules::botExperience(ranks, "26"), qint64(0)); // two entries: none counts
        QCOMPARE(ChatToolsRules::botExperience(ranks, "27"), qint64(0));

        QString error;
        // Number and text may change places in the story entries: the index 2 is read as "2" and
        // the limit "3" as 3. A missing limit is 0, which means open to everyone.
        const auto model = OfficialCharacterModel::fromJson(
            TNJson::parse(R"({"list": {"story": [{"index": 2, "name": {"en": "Sparks", "zh": "火花"}, "limit": "3"},
                                                 {"index": "1", "desc": {"jp": "x"}}]}})"), &error);
        QVERIFY2(model, qPrintable(error));
        QCOMPARE(model->list->story.size(), 2);
        QCOMPARE(model->list->story.at(0).index, QString("2"));
        QCOMPARE(model->list->story.at(0).limit, qint64(3));
        QCOMPARE(StoryItem::localized(model->list->story.at(0).name, "en"), QString("Sparks"));
        // A language that is not there gives an empty text, with no fallback to another language.
        QCOMPARE(StoryItem::localized(model->list->story.at(0).name, "jp"), QString(""));
        QCOMPARE(model->list->story.at(1).limit, qint64(0));
        // The name must be an object keyed by language. A plain text there refuses the whole
        // model, while a list without any story is valid and simply empty.
        QVERIFY(!OfficialCharacterModel::fromJson(TNJson::parse(R"({"list": {"story": [{"name": "text"}]}})")));
        QVERIFY(OfficialCharacterModel::fromJson(TNJson::parse(R"({"list": {}})"))->list->story.isEmpty());
    }
};

// Makes the main() that runs the class above. As the class with Q_OBJECT is declared in a source
// file and not in a header, the generated moc code has to be included after it, or the program
// does not link.
QTEST_MAIN(TestChatToolsRules)
#include "tst_chattools_rules.moc"
