#include <QtTest>

#include "features/chattools/archive_confirm/tn_archive_confirm_page_controller.h"
#include "features/chattools/chat_persona/edit_chat_supplement_settings_controller.h"
#include "features/chattools/common/chattools_rules.h"
#include "features/chattools/edit_msg/tn_edit_msg_page_controller.h"
#include "features/chattools/report/tn_report_suport_controller.h"
#include "foundation/language.h"
#include "foundation/tn_exp.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "models/archive_records.h"
#include "support/link_double.h"
#include "support/test_support.h"

// The chat tools' rules as case tables: kind codes, the report's reasons and members, the save
// answer's reading, the previews, and the byte edges of every limited field.
class TestChatToolsRules : public QObject
{
    Q_OBJECT
    LinkDouble link;

    template <typename C>
    C *open(const QString &route, const QVariantMap &args)
    {
        Navigator::instance()->toNamed(route, args);
        return Registry::instance().find<C>();
    }

private slots:
    void initTestCase() { TestSupport::initialise(); }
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
        if (chatType.isValid())
            args.insert("chatType", chatType);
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
            c->setContent(QString());
            const bool optional = reason == 8;
            if (!optional) {
                c->onCommit();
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
            QCOMPARE(content, reportType == 5 ? typed + " \n\n消息记录 \n[a]: hi" : typed);
        }
        c->setSelectedReason(reasons + 1); // out of the list: ignored
        QCOMPARE(c->selectedReason(), reasons);
        QCOMPARE(link.backs, reasons);
    }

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
        const QString wide(limit / 3, QChar(0x4E2D)); // three bytes each
        std::function<bool(const QString &)> set;
        std::function<QString()> get;
        if (field == "message") {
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
        QCOMPARE(get(), full);
        QVERIFY(set(wide));
        QVERIFY(!set(wide + QChar(0x4E2D)));
        QVERIFY(set(QString()));
        QCOMPARE(get(), QString());
    }

    void readOnlyNoteInLoadMode()
    {
        auto *c = open<TnArchiveConfirmPageController>("/tn-archive-confirm-page",
                                                       {{"botID", "10025"}, {"saveID", "4"}, {"storyLineID", "2"},
                                                        {"note", "ÄÖ"}, {"type", "bot"}});
        QCOMPARE(c->mode(), int(TnArchiveConfirmPageController::Load));
        QVERIFY(!c->noteEditable());
        QCOMPARE(c->noteLength(), 4);
        QVERIFY(!c->setNote("x"));
        QCOMPARE(c->note(), QString("ÄÖ"));
    }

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
        const QString answer = QStringLiteral(R"({"code":200,"list":[{"ID":"1","Index":"2","Note":"n","Date_Last":"d","Name":"N","History_Log":[%1]}]})").arg(line);
        QString why;
        const auto r = TNV2ArchiveResponse::fromJson(*TNJsonUtil::parse(answer), &why);
        QCOMPARE(r.has_value(), readable);
        if (readable)
            QCOMPARE(r->list.first().historyLog.first().type, type);
        else
            QVERIFY(!why.isEmpty());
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

        const auto chat = ChatToolsRules::chatPreview({{"a", "10001"}, {"b", "bot"}, {"c", "10001"}, {"d", "x"}, {"e", "x"}}, "10001");
        QCOMPARE(chat.size(), 4);
        QVERIFY(chat.at(0).self);
        QVERIFY(!chat.at(1).self);
        QCOMPARE(ChatToolsRules::chatPreview({{"a", ""}}, "").first().self, false);
    }

    void memoryEditorNeverCuts()
    {
        QCOMPARE(ChatToolsRules::memoryEditorLimit(QString()), 4000);
        QCOMPARE(ChatToolsRules::memoryEditorLimit(QString(4000, 'a')), 4000);
        QCOMPARE(ChatToolsRules::memoryEditorLimit(QString(2000, QChar(0x4E2D))), 6000);
    }

    void genderCodes()
    {
        const QList<QPair<QString, int>> cases{{"0", 0}, {"1", 1}, {" 2 ", 2}, {"", 2}, {"  ", 2}, {"7", 2}, {"x", 2}};
        for (const auto &c : cases)
            QCOMPARE(ChatToolsRules::genderCode(c.first), c.second);
    }
};

QTEST_MAIN(TestChatToolsRules)
#include "tst_chattools_rules.moc"
