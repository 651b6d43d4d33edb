// A topic chat in the real window against the stand-in, driven with mouse and keys: opened by its
// route as the community tab opens it, a line typed and sent with Enter, another member's line
// arriving, the settings page, the message search (Enter, then a tap on the hit brings the chat
// back at it), a picture opened full screen and saved, and Esc back to the root page.
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "app/startup.h"
#include "features/communities/community_chat_page/community_chat_page_controller.h"
#include "features/communities/community_show_images_page/community_show_images_page_controller.h"
#include "features/chatkit/chat_cell_rules.h"
#include "foundation/screen_adapter.h"
#include "foundation/language.h"
#include "foundation/tntodo.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/chat_pages.h"
#include "support/chat_road.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_image_saver.h"
#include "ui/tn_image_util.h"
#include "ui/tn_toast.h"

namespace {
// The id is the community's group id, "@TGS#_lighthouse", followed by a topic part. Injected
// messages carry the whole string as their group id, while the chat route takes the community's id
// and this string as two separate fields, groupID and topicID.
const QString general = QStringLiteral("@TGS#_lighthouse@TOPIC#_general");
}

// Qt Test runs the private slots in declaration order, and they share one window, one signed-in
// session and one page stack. talkInATopic leaves the chat page open, and the search and picture
// slots start from it. The picture slot returns to the root page, from which the last slot opens
// the topic again. A slot moved or run alone would therefore start on the wrong page.
class TestTopicChatRoad : public QObject, protected RoadWindow
{
    Q_OBJECT
    QTemporaryDir m_files;

    // Expected texts go through the same translation lookup as the client, so a check compares
    // against the language in use instead of a fixed wording.
    QString t(const char *key) const { return LanguageConfig::translate(QString::fromLatin1(key)); }

    bool cellShows(const QString &value) const { return ChatRoad::cellShows(*this, value); }
    void shot(const QString &name) const { ChatRoad::shot(*this, QStringLiteral("comm-topic-") + name); }

private slots:
    void initTestCase()
    {
        QVERIFY(RoadSetup::standinAtTheSeed());
        // Saved pictures go to a folder inside the temporary directory. The picture slot counts
        // the files there and expects exactly one, so nothing else may write into it before then.
        TNImageSaver::setPicturesDirectoryForTests(m_files.filePath("Pictures"));
        // Some talk in "General": lines from Mira and Kenji and a picture of Mira's.
        StandinControl::imInjectGroup("10002", general, "The lamp is lit for the night");
        // This is the only line injected or typed here that contains "ship"; the search slot
        // depends on that when it expects a single hit.
        StandinControl::imInjectGroup("10003", general, "I saw a ship near the rocks");
        const int port = StandinControl::get("/health").value("lines").toObject().value("a").toInt();
        QVERIFY(port > 0);
        // The target group travels in the field object, so the two plain string arguments stay
        // empty. The elemType of 3 is what the picture slots later look for as itemType 3 in the
        // chat's messages.
        const QJsonObject picture = StandinControl::imInject(
            "10002", QString(), QString(),
            {{"groupID", general}, {"elemType", 3},
             {"image", QJsonObject{{"url", QString("http://127.0.0.1:%1/files/avatar_mira.png").arg(port)},
                                   {"width", 120}, {"height", 120}, {"size", 2000}}}});
        QVERIFY(!picture.isEmpty());
        // Sent last, so it is the newest of the prepared messages; talkInATopic waits for it
        // before it looks for the earlier line from Kenji.
        StandinControl::imInjectGroup("10002", general, "Here is the view from the top");

        GlobalConfig::init();
        openClientWindow(this);
    }

    void signIn()
    {
        signInThroughTheWindow();
    }

    void talkInATopic()
    {
        // The lines below are sent with the Return key, so the preference has to be on before the
        // first one is typed.
        TNTODO::instance()->setEnterToSend(true);
        // Opened the way the community tab opens a topic.
        Navigator::instance()->toNamed("/community-chat-page",
                                       QVariantMap{{"community_chat_config", QVariantMap{{"groupID", "@TGS#_lighthouse"}, {"topicID", general},
                                                                                          {"topicName", "General"}, {"faceUrl", ""},
                                                                                          {"isAllMute", false}}}});
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-chat-page"), 5000);
        auto *chat = Registry::instance().find<CommunityChatPageController>();
        QVERIFY(chat);
        // The route name alone does not show that the conversation is ready, so the controller's
        // own opened state is awaited separately, with a longer limit.
        QTRY_VERIFY_WITH_TIMEOUT(chat->isOpened(), 10000);
        QTRY_COMPARE(text("topicChatTitle"), QString("General"));
        QTRY_VERIFY_WITH_TIMEOUT(cellShows("Here is the view from the top"), 10000);
        QVERIFY(cellShows("I saw a ship near the rocks"));

        typeInto("chatInput", "Good evening, keepers");
        key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(cellShows("Good evening, keepers"), 10000);
        QTRY_COMPARE(text("chatInput"), QString());
        QTRY_VERIFY_WITH_TIMEOUT(StandinControl::imOutbox("10001").size() > 0, 5000);

        // Kenji answers while the page is open.
        StandinControl::imInjectGroup("10003", general, "Evening! Any keepers awake?");
        QTRY_VERIFY_WITH_TIMEOUT(cellShows("Evening! Any keepers awake?"), 10000);
        shot("chat");

        // A long press on Kenji's avatar writes his mention into the field, which takes the
        // focus with the caret after the name: what the user types follows it.
        const int row = ChatPages::rowWithText(*chat->messages(), "Evening! Any keepers awake?");
        // The row is looked up only after the cell has been seen, and a negative result stops the
        // slot before it is used to fetch an item.
        QVERIFY(row >= 0);
        QQuickItem *kenji = ChatRoad::cell(*this, row);
        QVERIFY(kenji);
        longPress(kenji, ChatRoad::avatarOf(kenji));
        QTRY_COMPARE(chat->textController()->text(), QString::fromUtf8(" @\u5065\u4e8c "));
        QTRY_VERIFY(item("chatInput")->hasActiveFocus());
        typeText("hi");
        QTRY_COMPARE(text("chatInput"), QString::fromUtf8(" @\u5065\u4e8c hi"));
        // The field and the controller's text are both compared, because typed keys reach the
        // field first and the controller has to follow it.
        QCOMPARE(chat->textController()->text(), QString::fromUtf8(" @\u5065\u4e8c hi"));
        // Clearing goes through the controller and is then checked in the field, which covers the
        // opposite direction and leaves no draft for the following slots.
        chat->textController()->clear();
        QTRY_COMPARE(text("chatInput"), QString());
    }

    void searchFromTheSettingsAndBackAtTheHit()
    {
        // No page is opened here: the controller belongs to the chat left open by the previous
        // slot. The same pointer is used again after the settings and search pages have been on
        // top of it.
        auto *chat = Registry::instance().find<CommunityChatPageController>();
        QVERIFY(chat);
        tapNamed("topicChatSettings");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-topic-chat-setting"), 5000);
        QTRY_COMPARE(text("topicSettingName"), QString("General"));
        waitStill("topicSettingName");
        shot("settings");

        tapNamed("queryChatHistoryRow");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-search-message"), 5000);
        typeInto("searchMessageField", "ship");
        key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(shown("searchMessageRow_0"), 10000);
        // Rows are numbered from 0, so the absence of row 1 means there was exactly one hit.
        QVERIFY(!shown("searchMessageRow_1"));
        waitStill("searchMessageRow_0");
        shot("search");

        // The spy is attached before the tap, since a jump signalled before it existed would not
        // be counted.
        QSignalSpy jumped(chat, &CommunityChatPageController::historyJumped);
        tapNamed("searchMessageRow_0");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-chat-page"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(jumped.count(), 1, 10000);
        // The signal's first argument is an index into the message list, so the message at that
        // index must be the line that was searched for, not merely some row.
        QCOMPARE(chat->messages()->at(jumped.first().at(0).toInt())->content.value_or(QString()), QString("I saw a ship near the rocks"));
        QTRY_VERIFY(cellShows("I saw a ship near the rocks"));

        // Typing a word that nothing holds shows the empty page.
        tapNamed("topicChatSettings");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-topic-chat-setting"), 5000);
        tapNamed("queryChatHistoryRow");
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-search-message"), 5000);
        typeInto("searchMessageField", "whale");
        key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(shown("searchMessageEmpty"), 10000);
        // Each Esc takes one page off, from search to settings and then to the chat. The route is
        // awaited in between so that the second key reaches the settings page.
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-topic-chat-setting"), 5000);
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-chat-page"), 5000);
    }

    void aPictureFullScreenAndSaved()
    {
        auto *chat = Registry::instance().find<CommunityChatPageController>();
        QVERIFY(chat);
        // The loop does not stop at the first match, so the row kept is the last picture in the
        // list; -1 remains if there is none.
        int row = -1;
        for (int r = 0; r < chat->messages()->count(); ++r) {
            if (chat->messages()->at(r)->itemType == 3)
                row = r;
        }
        QVERIFY(row >= 0);
        const QString media = QString("media_%1").arg(row);
        QTRY_VERIFY_WITH_TIMEOUT(item("messageList"), 5000);
        // The picture can lie outside the visible part of the list, so it is scrolled into view
        // before the tap.
        wheelUntilShown("messageList", media);
        tapNamed(media);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-show-images-page"), 5000);
        auto *viewer = Registry::instance().find<CommunityShowImagesPageController>();
        QVERIFY(viewer);
        QCOMPARE(viewer->pictures().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(shown("pictureImage_0"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(item("pictureImage_0")->property("status").toInt(), 1, 10000); // Image.Ready
        QVERIFY(!shown("pictureError_0"));
        // It came through the one picture path (caps on size, pixels and time): the page shows the
        // fetched file, never loads the address itself.
        QVERIFY2(item("pictureImage_0")->property("source").toUrl().isLocalFile(),
                 qPrintable(item("pictureImage_0")->property("source").toUrl().toString()));
        waitStill("picturePager");
        shot("picture");

        // The wheel zooms the picture on screen.
        wheel(item("picturePager"), 2);
        QTRY_VERIFY(viewer->zoomScale() > 1.0);
        // Four steps back after two steps in would overshoot the starting size, yet the scale must
        // end at exactly 1.0. This checks that zooming out stops at the fitted size.
        wheel(item("picturePager"), -4);
        QTRY_COMPARE(viewer->zoomScale(), 1.0);

        tapNamed("savePictureAction");
        // The toast marks the end of the save, so the folder is read only after it has appeared.
        QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), t("saveSuccess"), 10000);
        const QStringList saved = QDir(m_files.filePath("Pictures")).entryList(QDir::Files);
        QCOMPARE(saved.size(), 1);
        QVERIFY(saved.first().startsWith("talve_nor_"));

        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-chat-page"), 5000);
        // The route can already name the chat page while the stack is still changing, so the
        // second Esc waits until the stack is idle.
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/root-tabbar"), 5000);
    }

    // One's own pictures, portrait and landscape, are drawn at their own aspect by the same rule
    // as the same pictures arriving from someone else: neither a thumbnail nor cut to landscape.
    void ownAndReceivedPicturesAtTheirAspect()
    {
        struct Sent { QString path; int w; int h; };
        // One picture is taller than wide, 300 by 450, and one wider than tall, 400 by 250, so a
        // box that forces either orientation fails for one of them.
        const QList<Sent> pictures = {{m_files.filePath("portrait.png"), 300, 450}, {m_files.filePath("landscape.png"), 400, 250}};
        for (const Sent &p : pictures) {
            QImage picture(p.w, p.h, QImage::Format_RGB32);
            picture.fill(QColor(60, 120, 170));
            QVERIFY(picture.save(p.path));
        }
        int next = 0;
        // The replacement picker answers at once with the next path, portrait first and then
        // landscape. That matches the loop below only as long as each pass opens the picker
        // exactly once.
        TNPicker::setBackend([&](TNPicker::Kind, std::function<void(const QString &)> answer) { answer(pictures.value(next++).path); });

        Navigator::instance()->toNamed("/community-chat-page",
                                       QVariantMap{{"community_chat_config", QVariantMap{{"groupID", "@TGS#_lighthouse"}, {"topicID", general},
                                                                                          {"topicName", "General"}, {"faceUrl", ""},
                                                                                          {"isAllMute", false}}}});
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/community-chat-page"), 5000);
        auto *chat = Registry::instance().find<CommunityChatPageController>();
        QVERIFY(chat);
        QTRY_VERIFY_WITH_TIMEOUT(chat->isOpened(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
        // Searching from the end finds the newest matching picture, and -1 means no match yet,
        // which lets the callers poll until it arrives.
        const auto rowOf = [chat](const std::function<bool(const TNV2MessagModel &)> &match) {
            for (int r = chat->messages()->count() - 1; r >= 0; --r) {
                if (chat->messages()->at(r)->itemType == 3 && match(*chat->messages()->at(r)))
                    return r;
            }
            return -1;
        };
        // An item that does not exist yet yields an invalid size, which equals no real box, so the
        // retrying comparisons keep waiting instead of reading a null item.
        const auto drawn = [this](int row) {
            QQuickItem *box = item(QStringLiteral("media_%1").arg(row));
            return box ? QSizeF(box->width(), box->height()) : QSizeF();
        };
        // The media box is calculated in unscaled units while items on screen are scaled by this
        // factor, so expected sizes are multiplied by it.
        const double unit = TNScreenAdapter::instance()->widthFactor();

        for (const Sent &p : pictures) {
            // The outbox already holds the typed line, and in the second pass the first picture
            // too, so growth beyond this count is what proves a new send.
            const int before = StandinControl::imOutbox("10001").size();
            tapNamed("plusButton");
            QTRY_VERIFY(item("plusPanel")->height() > 100);
            tapNamed("plusEntry_send_image");
            QTRY_VERIFY(item("sheetRow_Album"));
            tapNamed("sheetRow_Album");
            QTRY_VERIFY_WITH_TIMEOUT(StandinControl::imOutbox("10001").size() > before, 10000);

            // The sender's side.
            const QJsonObject sent = StandinControl::imOutbox("10001").last().toObject().value("message").toObject();
            const QJsonObject image = sent.value("image").toObject();
            QCOMPARE(image.value("width").toInt(), p.w);
            QCOMPARE(image.value("height").toInt(), p.h);
            const QString url = image.value("url").toString();
            // One's own message may hold either the address from the service or the path of the
            // local file, so either identifies it. The sender check keeps it apart from the
            // received copy, which has the same address.
            const auto isOwn = [&](const TNV2MessagModel &m) {
                return m.sender.value_or(QString()) == "10001"
                       && (m.mediaUrl.value_or(QString()) == url || m.content.value_or(QString()) == p.path);
            };
            QTRY_VERIFY_WITH_TIMEOUT(rowOf(isOwn) >= 0, 10000);
            const int own = rowOf(isOwn);
            const QSizeF box = ChatCellRules::mediaBox(p.w, p.h);
            // The drawn sizes are compared with this rule's result, so the rule itself is checked
            // first: 300 by 450 must give a ratio of about 0.667, and 400 by 250 must give 1.6.
            QCOMPARE(box.width() / box.height(), double(p.w) / p.h);
            QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("media_%1").arg(own)), 5000);
            QTRY_COMPARE(drawn(own), box * unit);

            // The receiver's side: the same picture as the service hands it on.
            QVERIFY(!StandinControl::imInject("10002", QString(), QString(),
                                             {{"groupID", general}, {"elemType", 3}, {"image", image}}).isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(rowOf([&](const TNV2MessagModel &m) {
                                         return m.sender.value_or(QString()) == "10002" && m.mediaUrl.value_or(QString()) == url; }) >= 0, 10000);
            const int theirs = rowOf([&](const TNV2MessagModel &m) {
                return m.sender.value_or(QString()) == "10002" && m.mediaUrl.value_or(QString()) == url; });
            QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("media_%1").arg(theirs)), 5000);
            // The received picture is held to the same box as the sent one, so a rule that treated
            // the two sides differently would fail here.
            QTRY_COMPARE(drawn(theirs), box * unit);
        }
        QTest::qWait(300);
        shot("pictures");
        escape();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->currentRoute(), QString("/root-tabbar"), 5000);
    }
};

QTEST_MAIN(TestTopicChatRoad)
#include "tst_topic_chat_road.moc"
