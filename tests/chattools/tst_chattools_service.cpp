#include <QJsonArray>
#include <QtTest>

#include "aichat/aichat_link_script.h"
#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "features/chattools/archive_confirm/tn_archive_confirm_page_controller.h"
#include "features/chattools/archive_page/tn_archive_page_controller.h"
#include "features/chattools/chat_persona/edit_chat_supplement_settings_controller.h"
#include "features/chattools/edit_memory/edit_memory_page_controller.h"
#include "features/chattools/edit_msg/tn_edit_msg_page_controller.h"
#include "features/chattools/report/tn_report_suport_controller.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"
#include "ui/tn_toast.h"

// The chat tools against the local stand-in service over the real wire format, with a real chat
// page below them: saves, overwrite, load (history and storyline follow), delete; message edits;
// reports; memory and persona read, changed and read again.
class TestChatToolsService : public QObject
{
    Q_OBJECT
    LinkDouble link;
    // Session value obtained once in initTestCase() and reused by init() for the sign-in of each
    // case.
    QString verify;

    // The returned controller may still be without its messages, so callers wait on
    // messageList()->count() before reading rows.
    TnChat2BotController *openChat(const QString &type, const QString &id, const QString &name)
    {
        Navigator::instance()->toNamed("/tn-chat-c2-c-user",
                                       QVariantMap{{"id", id}, {"type", type}, {"avatar", ""}, {"showName", name}});
        return Registry::instance().find<TnChat2BotController>();
    }
    // C must be the controller type that the route registers, because the lookup goes by type and
    // not by route. The result is used without a null check by most callers.
    template <typename C>
    C *open(const QString &route, const QVariantMap &args)
    {
        Navigator::instance()->toNamed(route, args);
        return Registry::instance().find<C>();
    }
    // Stands in for "the request has finished": the shared loading indicator is no longer showing.
    static bool idle() { return !TNLoading::instance()->showing(); }
    // Fetches the store anew on each call, so the result is a snapshot; call it again after a
    // change.
    QJsonObject tools() { return StandinControl::store().value("chattools").toObject(); }
    // Reads one conversation of account 10001 straight from the service. A key such as "2_10025_1"
    // ends in the storyline number. A missing level yields an empty object or array, so an unknown
    // key gives size 0 rather than an error.
    QJsonArray history(const QString &key)
    {
        return StandinControl::store().value("aichat").toObject().value("histories").toObject().value("10001").toObject().value(key).toArray();
    }

private slots:
    void initTestCase()
    {
        TestSupport::initialise();
        // A failure in initTestCase() makes Qt Test skip all the cases, so an absent service is
        // reported once, with this message.
        QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
        QVERIFY(StandinControl::reset());
        verify = StandinControl::newSession("10001").value("verify").toString();
        QVERIFY(!verify.isEmpty());
        // Both flags are set here, ahead of the first link.install() in init().
        link.realApi = true;
        link.realUi = true;
        AiChatLinkScript::echoSends(link, "10001");
    }
    // Navigator and registry are process-wide singletons, so pages and controllers of the previous
    // case have to go before new ones are opened.
    void init()
    {
        Navigator::instance()->reset();
        Registry::instance().clear();
        // Gives the stack a bottom page. Cases recognise a closed tool page by the route being
        // "/base" again.
        Navigator::instance()->pushPage("/base", QString(), nullptr);
        link.install();
        AiChatLinkScript::signIn("10001", verify, "Demo");
        // aFailedSwitchLoadsNothing() ends with its fault still armed; without this call it would
        // carry over into the next case.
        QVERIFY(StandinControl::clearFaults());
        link.aiSends.clear();
    }
    void cleanup()
    {
        // A failed check returns from the case at once and can leave the shared dialog open, where
        // it would disturb the next case.
        if (TNDialog::instance()->isShowing())
            TNDialog::instance()->cancelTapped();
    }

    // Follows one save slot through its whole life. The steps build on each other: the line counts
    // 2 and 1 tell old content from new. It ends on storyline 1 with one line, which
    // aFailedSwitchLoadsNothing() expects.
    void saveOverwriteLoadDelete()
    {
        auto *chat = openChat("bot", "10025", "Wren");
        QTRY_COMPARE(chat->messageList()->count(), 2);
        QCOMPARE(chat->viewModel()->storyLineIndex(), QString("1"));
        // Row 1 of two is the oldest line, so it must match the last entry of the preview.
        const QString firstLine = chat->messageList()->at(1).content;

        // A new save of storyline 1: the preview shows the chat's lines, newest first.
        auto *confirm = open<TnArchiveConfirmPageController>(
            "/tn-archive-confirm-page", {{"botID", "10025"}, {"storyLineID", "1"}, {"showname", "Harbour Lights"},
                                         {"type", "bot"}, {"isOfficial", false}, {"isNew", true}});
        QCOMPARE(confirm->previewList().size(), 2);
        QCOMPARE(confirm->previewList().last().toMap().value("content").toString(), firstLine);
        QVERIFY(confirm->setNote("before the storm"));
        confirm->onCommit();
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));
        QCOMPARE(chat->messageList()->count(), 2); // not reloaded

        // The chat goes on: a line is deleted on the service.
        chat->deletHistory(chat->messageList()->at(1).msgID);
        // The deletion waits for this confirmation. From here the chat has one line while the save
        // still holds two.
        TNDialog::instance()->confirmTapped();
        QTRY_COMPARE(chat->messageList()->count(), 1);

        // The slot list shows the save; overwrite replaces it after a confirmation.
        auto *list = open<TnArchivePageController>("/tn-archive-page", {{"listType", "read"}, {"botID", "10025"},
                                                                        {"type", "bot"}, {"skin", "1"}});
        QTRY_COMPARE(list->items().size(), 1);
        QCOMPARE(list->items().first().note, QString("before the storm"));
        // Still 2 although the chat is down to 1: a save is a copy taken at commit time.
        QCOMPARE(list->items().first().historyLog.size(), 2);
        // Kept to show later that the overwrite reuses this slot instead of adding another.
        const QString saveID = list->items().first().id;
        Navigator::instance()->back();

        confirm = open<TnArchiveConfirmPageController>(
            "/tn-archive-confirm-page", {{"botID", "10025"}, {"storyLineID", "1"}, {"showname", "Harbour Lights"},
                                         {"type", "bot"}, {"isOfficial", false}, {"isNew", false}, {"isOverWrite", true}});
        QVERIFY(confirm->setNote("after"));
        confirm->onCommit();
        // With isOverWrite set, the commit does not finish the job; it opens the slot list to pick
        // a target. The route has to change within onCommit() itself, hence no waiting here.
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/tn-archive-page"));
        // This page was opened by onCommit(), not by open(), so its controller is looked up
        // directly.
        auto *over = Registry::instance().find<TnArchivePageController>();
        QVERIFY(!over->hasBarAction());
        QTRY_COMPARE(over->items().size(), 1);
        over->tapRow(0);
        QVERIFY(TNDialog::instance()->isShowing());
        TNDialog::instance()->confirmTapped();
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));
        QTRY_VERIFY(idle());
        // Looked up under the old id: had the overwrite created a new slot, the note here would
        // still be "before the storm".
        QJsonObject stored = tools().value("saves").toObject().value("10001").toObject().value(saveID).toObject();
        QCOMPARE(stored.value("Note").toString(), QString("after"));
        QCOMPARE(stored.value("history").toArray().size(), 1);

        // A save of storyline 2 (switch there on the service, save, switch back).
        StandinControl::setStore("aichat", [] {
            // QJsonObject values are copies, so the edit works outwards: change the innermost
            // object, then insert each level back into its parent. Starting from the stored
            // "aichat" object keeps everything else in it, including the history of storyline 1.
            QJsonObject a = StandinControl::store().value("aichat").toObject();
            QJsonObject histories = a.value("histories").toObject();
            QJsonObject mine = histories.value("10001").toObject();
            mine.insert("2_10025_2", QJsonArray{QJsonObject{{"role", "user"}, {"ID", "10001"}, {"type", 0}, {"MsgID", "w-1"},
                                                            {"content", "Any maps of the moon?"}, {"timestamp", 1765900000}}});
            histories.insert("10001", mine);
            a.insert("histories", histories);
            // The lambda is called on the spot, so setStore() receives the finished object and not
            // a function.
            return a;
        }());
        confirm = open<TnArchiveConfirmPageController>(
            "/tn-archive-confirm-page", {{"botID", "10025"}, {"storyLineID", "2"}, {"showname", "Winter Market"},
                                         {"type", "bot"}, {"isOfficial", false}, {"isNew", true}});
        confirm->onCommit();
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));
        QTRY_VERIFY(idle());

        // Load the storyline-2 save from the list: the storyline is switched first, then loaded,
        // and the chat shows storyline 2 with its history.
        list = open<TnArchivePageController>("/tn-archive-page", {{"botID", "10025"}, {"type", "bot"}, {"skin", "1"}});
        QTRY_COMPARE(list->items().size(), 2);
        // No listType was passed this time, so this checks that "read" is the default.
        QCOMPARE(list->listType(), QString("read"));
        // Done after the list has loaded, so the order check below sees just the requests caused
        // by choosing and loading.
        StandinControl::clearRequests();
        // Outside edit mode a tap opens the confirm page in Load mode. Row 0 is the storyline 1
        // save and row 1 the storyline 2 save.
        list->tapRow(1);
        confirm = Registry::instance().find<TnArchiveConfirmPageController>();
        QCOMPARE(confirm->mode(), int(TnArchiveConfirmPageController::Load));
        QCOMPARE(confirm->previewList().size(), 1);
        confirm->onCommit();
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));
        // The index must already be switched when the chat page returns; name and history may
        // follow later, so they are waited for.
        QCOMPARE(chat->viewModel()->storyLineIndex(), QString("2"));
        QTRY_COMPARE(chat->viewModel()->storyLineName(), QString("Winter Market"));
        QTRY_COMPARE(chat->messageList()->count(), 1);
        QCOMPARE(chat->messageList()->at(0).content, QString("Any maps of the moon?"));
        QStringList order;
        for (const QJsonValue &r : StandinControl::requests())
            order << r.toObject().value("type").toString();
        // indexOf() gives -1 for a missing entry, and -1 would pass the "less than" check below.
        // This line rules that out. A missing load request fails below, since no index from 0 up
        // is less than -1.
        QVERIFY(order.indexOf("set_AI_Chat_Storyline") >= 0);
        QVERIFY(order.indexOf("set_AI_Chat_Storyline") < order.indexOf("load_AI_Chat_Saves"));

        // Loading the storyline-1 save restores its history on the service and in the chat.
        list = open<TnArchivePageController>("/tn-archive-page", {{"botID", "10025"}, {"type", "bot"}, {"skin", "2"}});
        QTRY_COMPARE(list->items().size(), 2);
        list->tapRow(0);
        Registry::instance().find<TnArchiveConfirmPageController>()->onCommit();
        // Waited for first because storyline 2 also shows one line, so the count alone could match
        // before the switch.
        QTRY_COMPARE(chat->viewModel()->storyLineIndex(), QString("1"));
        QTRY_COMPARE(chat->messageList()->count(), 1);
        QCOMPARE(history("2_10025_1").size(), 1);

        // Delete in edit mode: nothing chosen sends nothing; after a delete nothing stays chosen.
        list = open<TnArchivePageController>("/tn-archive-page", {{"botID", "10025"}, {"type", "bot"}, {"skin", "1"}});
        QTRY_COMPARE(list->items().size(), 2);
        list->toggleEdit();
        QCOMPARE(list->listType(), QString("edite"));
        list->deleteSave();
        QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("未选择"));
        list->tapRow(0);
        // The selection counts from 1: tapping row 0 gives 1, and 0 means nothing is chosen, as
        // the check after the delete shows.
        QCOMPARE(list->selectedIndex(), 1);
        list->deleteSave();
        QTRY_COMPARE(list->items().size(), 1);
        QCOMPARE(list->selectedIndex(), 0);
        QCOMPARE(list->selectedSaveID(), QString());
        QCOMPARE(tools().value("saves").toObject().value("10001").toObject().size(), 1);
    }

    void aFailedSwitchLoadsNothing()
    {
        auto *chat = openChat("bot", "10025", "Wren");
        // One line is what saveOverwriteLoadDelete() left in this chat.
        QTRY_COMPARE(chat->messageList()->count(), 1);
        // Read rather than assumed, so that the save below can name the other storyline: "1" leads
        // to "2", anything else to "1". That makes a switch necessary before the load.
        const QString index = chat->viewModel()->storyLineIndex();
        QVERIFY(StandinControl::fault("status500", "set_AI_Chat_Storyline"));
        auto *confirm = open<TnArchiveConfirmPageController>(
            "/tn-archive-confirm-page", {{"botID", "10025"}, {"saveID", "1"}, {"storyLineID", index == "1" ? "2" : "1"},
                                         {"type", "bot"}, {"history", QVariantList{}}});
        StandinControl::clearRequests();
        confirm->onCommit();
        QTRY_VERIFY(idle());
        // The page stays open after the failure, and the chat below keeps its storyline.
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/tn-archive-confirm-page"));
        QCOMPARE(StandinControl::requests("load_AI_Chat_Saves").size(), 0);
        QCOMPARE(chat->viewModel()->storyLineIndex(), index);
    }

    void editAMessageAndSeeItAfterReopening()
    {
        auto *chat = openChat("scene", "7", "The Night Ferry");
        QTRY_COMPARE(chat->messageList()->count(), 4);
        // Held by value, so the original text is still there to compare after the list changes.
        const AiChatRecord target = chat->messageList()->at(0);
        chat->editHistory(target.msgID);
        auto *edit = Registry::instance().find<TnEditMsgPageController>();
        QVERIFY(edit);
        QCOMPARE(edit->text(), target.content);
        QVERIFY(edit->setText("The ferry never left."));
        edit->toBack();
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));
        // The open chat has to show the new text as soon as its page is back, without a reload
        // being waited for.
        QCOMPARE(chat->messageList()->at(0).content, QString("The ferry never left."));

        // "clear" then "save" stores an empty text.
        chat->editHistory(chat->messageList()->at(1).msgID);
        edit = Registry::instance().find<TnEditMsgPageController>();
        edit->showDeletWarning();
        TNDialog::instance()->confirmTapped();
        // Confirming empties just the editor; the text is stored by the toBack() that follows.
        QCOMPARE(edit->text(), QString());
        edit->toBack();
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));

        // Leaving and reopening the chat makes it load its history again, so the checks below
        // cover what was stored. The emptied message still counts as one of the four.
        Navigator::instance()->back();
        chat = openChat("scene", "7", "The Night Ferry");
        QTRY_COMPARE(chat->messageList()->count(), 4);
        QCOMPARE(chat->messageList()->at(0).content, QString("The ferry never left."));
        QCOMPARE(chat->messageList()->at(1).content, QString());
    }

    void reportWithEachReason()
    {
        // Each pair is a chatType and its number of reasons. chatType is either a string or a
        // number, and the three rows give 9 + 9 + 5 = 23 reports.
        const QList<QPair<QVariant, int>> targets{{QVariant("bot"), 9}, {QVariant("user"), 9}, {QVariant(5), 5}};
        // Counting starts from what the store already holds, as it is not emptied between cases.
        int sent = tools().value("reports").toArray().size();
        for (const auto &t : targets) {
            for (int reason = 1; reason <= t.second; ++reason) {
                auto *c = open<TnReportSuportController>(
                    "/tn-report-suport", {{"id", "10025"}, {"nick", "Wren"}, {"chatType", t.first}, {"msgContext", "[Wren]: hi"}});
                c->setSelectedReason(reason);
                c->setContent("reason " + QString::number(reason));
                c->onCommit();
                // Waiting for the page to close keeps the reports in order, so the last one stored
                // belongs to chatType 5.
                QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/base"));
                ++sent;
            }
        }
        const QJsonArray reports = tools().value("reports").toArray();
        QCOMPARE(reports.size(), sent);
        QCOMPARE(reports.last().toObject().value("reportType").toInt(), 5);
        // The last round selected reason 5, yet 6 is stored: for this chatType the selected
        // position and the stored number differ.
        QCOMPARE(reports.last().toObject().value("reason").toInt(), 6);
        QVERIFY(reports.last().toObject().value("content").toString().endsWith("消息记录 \n[Wren]: hi"));
    }

    void memoryReadChangedReadAgain()
    {
        // Shared by all the opens below, so each of them addresses the same memory.
        const QVariantMap args{{"getType", "bot"}, {"botID", "10025"}, {"indexID", "1"}, {"isOfficial", false}};
        auto *m = open<EditMemoryPageController>("/edit-memory-page", args);
        QTRY_VERIFY(m->loaded());
        QCOMPARE(m->sumContent(), QString());
        QVERIFY(m->showImp());
        m->setSumContent("They met at the lighthouse.");
        m->setImpContent("Wren is afraid of ships.");
        // A successful save also closes the page, so the next read needs a new controller.
        m->setMemory();
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/base"));

        m = open<EditMemoryPageController>("/edit-memory-page", args);
        QTRY_VERIFY(m->loaded());
        QCOMPARE(m->sumContent(), QString("They met at the lighthouse."));
        QCOMPARE(m->impContent(), QString("Wren is afraid of ships."));
        Navigator::instance()->back();

        // A failed load never saves, so nothing it did not show is written over.
        QVERIFY(StandinControl::fault("status500", "get_AI_Chat_Mem"));
        m = open<EditMemoryPageController>("/edit-memory-page", args);
        QTRY_VERIFY(m->loadFailed());
        // With the fault gone, the refusal below can come only from the controller remembering its
        // failed load, and the later getMemory() can succeed.
        QVERIFY(StandinControl::clearFaults());
        StandinControl::clearRequests();
        m->setMemory();
        QCOMPARE(TNToast::instance()->lastText(), LanguageConfig::translate("memory_not_loaded"));
        // That a request is not sent cannot be polled for, so a stray one gets 100 ms to arrive
        // before the count is checked.
        QTest::qWait(100);
        QCOMPARE(StandinControl::requests("set_AI_Chat_Mem").size(), 0);
        // Loading again on the same controller lifts the failed state and brings back the text
        // saved earlier.
        m->getMemory();
        QTRY_VERIFY(m->loaded());
        QCOMPARE(m->sumContent(), QString("They met at the lighthouse."));
    }

    void personaReadChangedReadAgain()
    {
        // This page takes its settings as one nested map under a single key, unlike the flat
        // arguments of the other pages.
        const QVariantMap args{{"edit_chat_supplement_settings_config",
                                QVariantMap{{"botID", "7"}, {"indexID", "1"}, {"type", "scene"}, {"name", "Crossing"}, {"isOfficial", true}}}};
        auto *p = open<EditChatSupplementSettingsController>("/edit-chat-supllymnet-settings-page", args);
        QTRY_VERIFY(p->loaded());
        // 2 is the value before anything has been saved, and the one editClear() returns to
        // further down.
        QCOMPARE(p->gender(), 2);
        QCOMPARE(p->name(), QString());
        QVERIFY(p->setName("Ash"));
        QVERIFY(p->setIntro("A cartographer"));
        p->setGender(1);
        // Cleared so that the request examined below comes from this commit.
        StandinControl::clearRequests();
        p->editCommit();
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/base"));
        const QJsonObject sent = StandinControl::requests("set_AI_Chat_Userinfo").last().toObject();
        QCOMPARE(sent.value("request").toObject().value("editType").toInt(), 4); // a scene, whatever isOfficial says

        p = open<EditChatSupplementSettingsController>("/edit-chat-supllymnet-settings-page", args);
        QTRY_VERIFY(p->loaded());
        QCOMPARE(p->name(), QString("Ash"));
        QCOMPARE(p->intro(), QString("A cartographer"));
        QCOMPARE(p->gender(), 1);
        // "A cartographer" is 14 ASCII characters, one byte each.
        QCOMPARE(p->introByteLength(), 14);
        // "clear" then back changes nothing on the service.
        p->editClear();
        // The reset is visible in the controller at once, but without editCommit() it stays there.
        QCOMPARE(p->gender(), 2);
        Navigator::instance()->back();
        p = open<EditChatSupplementSettingsController>("/edit-chat-supllymnet-settings-page", args);
        QTRY_VERIFY(p->loaded());
        QCOMPARE(p->name(), QString("Ash"));
    }
};

// Supplies main(). The moc include below it is needed because a class with Q_OBJECT is defined in
// a .cpp file.
QTEST_MAIN(TestChatToolsService)
#include "tst_chattools_service.moc"
