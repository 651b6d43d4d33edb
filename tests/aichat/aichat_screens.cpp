// Draws the chat page of a character and of a scene with replies, and the open bottom panel,
// into PNG files: aichat_screens <folder>.
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "aichat_link_script.h"
#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/test_support.h"

// References the plugin class so that a statically linked QML module stays in the program; the
// page loaded from qrc:/Talvenor depends on it. Keep it at global scope, outside the namespace.
Q_IMPORT_QML_PLUGIN(TalvenorPlugin)

namespace {
// Builds one history row in the shape the service returns, with ts in seconds. Only scene rows
// name a speaker: "12" is matched to Quill and "11" to Wren by the profile answer in main.
QJsonObject entry(const char *role, const QString &id, const QString &content, qint64 ts, const QString &speaker = {})
{
    QJsonObject e{{"role", role}, {"MsgID", id}, {"content", content}, {"timestamp", ts}};
    if (!speaker.isEmpty())
        e.insert("ID", speaker);
    return e;
}

// One window for every picture, shown before any chat opens: a window shown later would make the
// application active again, and a chat that sees the application resume checks the messaging
// sign-in, which this helper never makes, and closes. The second picture then used a deleted
// controller.
void shoot(QQmlEngine &engine, QQuickWindow &window, TnChat2BotController *c, const QString &file, bool panel)
{
    QQmlComponent component(&engine, QUrl("qrc:/Talvenor/AiChat/chat_page/TnChat2BotPageView.qml"));
    // Passing the controller as an initial property makes it available when the page's bindings
    // are first evaluated.
    QObject *page = component.createWithInitialProperties({{"controller", QVariant::fromValue(c)}});
    if (!page) {
        // A page that fails to load costs one picture: the error is printed and the run goes on.
        qWarning() << component.errorString();
        return;
    }
    auto *item = qobject_cast<QQuickItem *>(page);
    // The visual parent puts the item into the window but does not own it, hence the explicit
    // delete at the end.
    item->setParentItem(window.contentItem());
    item->setSize({390, 844});
    if (panel)
        c->toggleBottomPanel();
    // Waiting runs the event loop, so layout and animations can finish before the window is
    // grabbed.
    QTest::qWait(900);
    window.grabWindow().save(file);
    // The controller outlives this page, so a panel left open would carry over into the next
    // picture taken with it.
    if (panel)
        c->hideBottomPannelView();
    // Empties the window for the next page and drops the bindings to the controller before the
    // caller navigates back.
    delete page;
}
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestSupport::initialise();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("aichat-screens");
    QDir().mkpath(folder);

    LinkDouble link;
    QJsonArray history;
    // Captures history by reference: assigning a new list before opening a chat changes what the
    // next history request returns.
    link.fallback = [&history](const QVariantMap &b) {
        const QString type = b.value("type").toString();
        if (type == "get_AI_Chat_Storyline")
            return LinkDouble::ok({{"index", 1}, {"bg", ""}, {"name", "Harbour Lights"}});
        if (type == "get_AI_Chat_History")
            return LinkDouble::ok({{"list", history}});
        if (type == "get_User_AI_Setting")
            return LinkDouble::ok({{"info", QJsonObject{{"Model", 1}, {"Model_List", QJsonArray{QJsonObject{{"ID", 1}, {"Info", QJsonObject{{"shortname", "Lark"}}}}}}}}});
        if (type == "get_AI_Custom_Info")
            return LinkDouble::ok({{"info", QJsonObject{{"Desc", "A lighthouse keeper who waits for a ship."}}}});
        // Botlist is a string holding a JSON array, not an array; its IDs 11 and 12 are the keys
        // of the profile answer below.
        if (type == "get_AI_Multi_Info")
            return LinkDouble::ok({{"info", QJsonObject{{"Multi_ID", "7"}, {"Botlist", "[11,12]"}, {"Desc", "Three strangers, one ferry."}}}});
        if (type == "get_AI_Multi_Profile")
            return LinkDouble::ok({{"info", QJsonObject{{"11", QJsonObject{{"Bot_ID", "11"}, {"Name", "Wren"}}},
                                                               {"12", QJsonObject{{"Bot_ID", "12"}, {"Name", "Quill"}}}}}});
        return LinkDouble::fail(500, "not here");
    };
    link.realUi = true;
    // The link double has to be in place before the sign-in and the first page, so that their
    // requests reach the script above.
    link.install();
    // The sender is the ID signed in on the next line, so an echoed text counts as the user's own.
    AiChatLinkScript::echoSends(link, "123");
    AiChatLinkScript::signIn("123", "token-abc", "Ann");
    QQmlEngine engine;
    engine.addImportPath("qrc:/");
    QQuickWindow window;
    window.resize(390, 844);
    window.show();
    QTest::qWait(100);
    Navigator::instance()->pushPage("/base", QString(), nullptr);
    // Starts 4000 seconds back so that every scripted stamp stays in the past; the latest, t +
    // 3000, is still 1000 seconds ago.
    const qint64 t = QDateTime::currentSecsSinceEpoch() - 4000;

    history = {entry("user", "u1", "Is the lamp lit tonight?", t),
               entry("bot", "b1", "*Always.* The sea keeps its promises **badly**, so I keep mine well.\n\n- oil\n- wick\n- patience", t + 30)};
    Navigator::instance()->toNamed("/tn-chat-c2-c-user", QVariantMap{{"id", "10025"}, {"type", "bot"}, {"avatar", ""}, {"showName", "Wren"}});
    auto *c = Registry::instance().find<TnChat2BotController>();
    QTest::qWait(100);
    c->setFieldText("Tell me about the ship.");
    c->sendMsg();
    // Lets the echo of the sent text arrive before the scripted reply.
    QTest::qWait(50);
    AiChatLinkScript::reply(link, {{"botID", "10025"}, {"contentType", 1}, {"AI_MsgID", "b2"}, {"AI_MsgTime", t + 3000},
                              {"content", "It had **red sails** and a name nobody could read:\n\n> *The Patient One*"}});
    shoot(engine, window, c, folder + "/character-chat.png", false);
    shoot(engine, window, c, folder + "/bottom-panel.png", true);
    // Closes the character chat first; the history for the scene is then set before its page asks
    // for it.
    Navigator::instance()->back();

    history = {entry("bot", "s1", "The ferry leaves the quay.", t, "12"), entry("bot", "s2", "Mind the rail, it is *slippery*.", t + 10, "11"),
               entry("user", "s3", "Thanks. Where are you both headed?", t + 50)};
    Navigator::instance()->toNamed("/tn-chat-c2-c-user", QVariantMap{{"id", "7"}, {"type", "scene"}, {"avatar", ""}, {"showName", "The Night Ferry"}});
    // Looked up again because the earlier pointer belonged to the chat just closed.
    c = Registry::instance().find<TnChat2BotController>();
    QTest::qWait(100);
    // In a scene botID names the scene, and charID says which character speaks, here 12 for Quill.
    AiChatLinkScript::reply(link, {{"botID", "7"}, {"charID", "12"}, {"contentType", 1}, {"AI_MsgID", "s4"}, {"AI_MsgTime", t + 80},
                              {"content", "Wherever the **last chapter** ends."}});
    shoot(engine, window, c, folder + "/scene-chat.png", false);
    Navigator::instance()->back();
    return 0;
}
