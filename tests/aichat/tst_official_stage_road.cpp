// The official character's chat in the real window against the stand-in service, driven with
// mouse and keys: the figure loads and fades in, a reply changes its emotion, and the easter eggs
// of characters 26 (phrase, then a press on the figure), 28 and 25 (the fake error screen) run to
// their ends and leave the chat usable. The easter eggs' waits are shortened a hundredfold.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QInputMethodEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "app/startup.h"
#include "features/account/quick_login/quick_login_controller.h"
#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "features/aichat/stage/official_figure.h"
#include "features/aichat/stage/official_stage.h"
#include "features/aichat/stage/tn_official_easter_egg.h"
#include "foundation/tntodo.h"
#include "platform/im/im_manager.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "services/session/user_service.h"
#include "support/road_setup.h"
#include "support/road_window.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_toast.h"

class TestOfficialStageRoad : public QObject, protected RoadWindow
{
    Q_OBJECT
    QQuickWindow *m_window = nullptr;

    // The texts sent to the AI account since the outbox was cleared.
    static QStringList requests()
    {
        QStringList out;
        for (const QJsonValue &entry : StandinControl::imOutbox(QStringLiteral("10001"))) {
            const QJsonObject e = entry.toObject();
            if (e.value("receiver").toString() != QLatin1String("@RBT#AI"))
                continue;
            const QString text = e.value("message").toObject().value("text").toString();
            out << QJsonDocument::fromJson(text.toUtf8()).object().value("content").toString();
        }
        return out;
    }

    TnChat2BotController *m_chat = nullptr;
    // The open chat's stage (the one its page shows).
    TNofficialRBTState *stage() const { return m_chat ? m_chat->officialStage() : nullptr; }

    // Opens an official character's chat and waits for its figure to stand.
    void openOfficial(const QString &id, const QString &name)
    {
        while (Navigator::instance()->depth() > 1)
            Navigator::instance()->back();
        Navigator::instance()->toNamed("/tn-chat-c2-c-user",
                                       QVariantMap{{"id", id}, {"type", "bot"}, {"avatar", ""}, {"showName", name}, {"lastMsgID", ""}});
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy(), 5000);
        m_chat = Registry::instance().find<TnChat2BotController>();
        QVERIFY(m_chat);
        QCOMPARE(m_chat->viewModel()->id(), id);
        QTRY_VERIFY(stage() && stage() == item("officialStage"));
        QTRY_VERIFY_WITH_TIMEOUT(stage() && stage()->isLoaded(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(stage()->opacity(), 1.0, 5000);
    }

    void send(const QString &text)
    {
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 128;
        if (ascii) {
            typeInto("chatInput", text);
        } else {
            // Text beyond the keyboard's letters comes as an input method commits it.
            typeInto("chatInput", QString());
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(m_window->focusObject(), &commit);
        }
        key(Qt::Key_Return, Qt::ControlModifier);
    }

    // The chat of an official character continues in storyline `index` (as a storyline switch
    // on the service leaves it).
    static bool chooseStoryline(const QString &botID, int index)
    {
        QJsonObject aichat = StandinControl::store().value("aichat").toObject();
        QJsonObject choices = aichat.value("choices").toObject();
        QJsonObject mine = choices.value("10001").toObject();
        mine.insert("1_" + botID, index);
        choices.insert("10001", mine);
        aichat.insert("choices", choices);
        return StandinControl::setStore("aichat", aichat);
    }

    // Drags the history sheet down by its strip, uncovering the figure.
    void uncoverFigure(TnChat2BotController *chat)
    {
        waitStill("historyDragStrip");
        QQuickItem *strip = item("historyDragStrip");
        QPoint at = strip->mapToScene(QPointF(strip->width() / 2, strip->height() / 2)).toPoint();
        QTest::mousePress(m_window, Qt::LeftButton, {}, at);
        const int bottom = m_window->height() - 120;
        while (at.y() < bottom) {
            at.ry() += 20;
            QTest::mouseMove(m_window, at, 10);
        }
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, at, 10);
        QTRY_VERIFY(chat->topDistance() > m_window->height() / 2);
        waitStill("historyDragStrip");
    }

    // The figure's pixels around a point of the stage: something is drawn there.
    bool drawnAt(QPointF stagePoint)
    {
        const QImage shot = m_window->grabWindow();
        const QPointF p = stage()->mapToScene(stagePoint) * shot.devicePixelRatio();
        const QColor c = shot.pixelColor(p.toPoint());
        // The figure's skin, hair and clothes are light or saturated; the page is dark.
        return c.lightness() > 90;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(RoadSetup::standinAtTheSeed());
        TnOfficialEasterEgg::setTimeScale(0.01);
        TnOfficialEasterEgg::setTapArmed(false);
        GlobalConfig::init();
        openClientWindow(this);
        m_window = window();

        signInThroughTheWindow();
        QTRY_COMPARE_WITH_TIMEOUT(V2TIMManager::instance()->getLoginUser(), QString("10001"), 10000);
        QVERIFY(StandinControl::imAi({{"delay_ms", 0}}));
        TNTODO::instance()->saveEasterEggSwitch(true);
    }
    void cleanupTestCase() { TnOfficialEasterEgg::setTimeScale(1); }

    void theFigureStandsAndChangesWithReplies()
    {
        QVERIFY(chooseStoryline("27", 1));
        openOfficial("27", "Corin");
        if (QTest::currentTestFailed())
            return;
        auto *chat = m_chat;
        QCOMPARE(stage()->currentAnimation(0), QString("breath"));
        QCOMPARE(stage()->currentAnimation(1), QString("normal"));
        QCOMPARE(stage()->currentAnimation(2), QString("dressed"));
        const QPointF head = stage()->skeletonToView(*stage()->boneWorldPosition("click_point"));
        QTRY_VERIFY(drawnAt(head));

        // The stand-in's reply names an emotion by the text's letters: "wave" gives "happy".
        QVERIFY(StandinControl::imClearOutbox());
        send("wave");
        QTRY_COMPARE_WITH_TIMEOUT(stage()->currentAnimation(1), QString("happy"), 10000);
        QCOMPARE(chat->emotion(), QString("happy"));

        // The user's placement moves and scales it.
        const QPointF before = stage()->mapToScene(QPointF(0, 0));
        chat->setBgX("0.1");
        chat->setBgScale("1.5");
        settle();
        QTRY_VERIFY(qAbs(stage()->mapToScene(QPointF(0, 0)).x() - before.x()) > 10);
        chat->editorRestoreDefault();
    }

    void phrasesOutsideStorylineOneGoToTheAi()
    {
        QVERIFY(chooseStoryline("26", 2));
        openOfficial("26", "Bastian");
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(m_chat->viewModel()->storyLineIndex(), QString("2"));
        QVERIFY(StandinControl::imClearOutbox());
        send("tofra");
        QVERIFY(!m_chat->isPlayingEasterEgg());
        QTRY_COMPARE_WITH_TIMEOUT(requests(), QStringList{"tofra"}, 10000);
    }

    void character26PhraseThenPress()
    {
        QVERIFY(chooseStoryline("26", 1));
        openOfficial("26", "Bastian");
        if (QTest::currentTestFailed())
            return;
        auto *chat = m_chat;
        const QPointF head = stage()->skeletonToView(*stage()->boneWorldPosition("click_point"));
        // A press before the phrase does nothing.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, stage()->mapToScene(head).toPoint());
        QCOMPARE(stage()->currentAnimation(3), QString());

        QVERIFY(StandinControl::imClearOutbox());
        send("ToFra");
        QVERIFY(chat->isPlayingEasterEgg());
        QCOMPARE(stage()->currentAnimation(1), QString("easterEgg_idle_IN"));
        // The chat cannot be left meanwhile.
        escape();
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));
        QTRY_VERIFY_WITH_TIMEOUT(!chat->isPlayingEasterEgg(), 10000);
        QVERIFY(TnOfficialEasterEgg::tapArmed());
        QCOMPARE(stage()->currentAnimation(3), QString("easterEgg_IN1_idle"));
        QVERIFY(requests().isEmpty());

        // The history sheet is dragged down to uncover the figure, then a press on the head.
        uncoverFigure(chat);
        const QPointF headNow = stage()->mapToScene(stage()->skeletonToView(*stage()->boneWorldPosition("click_point")));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, headNow.toPoint());
        QTRY_COMPARE(stage()->currentAnimation(3), QString("easterEgg_IN2"));
        QVERIFY(chat->isPlayingEasterEgg());
        QVERIFY(!TnOfficialEasterEgg::tapArmed());
        // The demo user's id ends in 1.
        QTRY_COMPARE_WITH_TIMEOUT(stage()->currentAnimation(3), QString("easterEgg_S1"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!chat->isPlayingEasterEgg(), 10000);
        QCOMPARE(stage()->currentAnimation(3), QString("easterEgg_OUT"));
        QCOMPARE(stage()->currentAnimation(1), QString("normal"));

        // A second press does nothing until the phrase is sent again; the chat is usable.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, headNow.toPoint());
        QVERIFY(!chat->isPlayingEasterEgg());
        send("hello again");
        QTRY_COMPARE_WITH_TIMEOUT(requests(), QStringList{"hello again"}, 10000);
    }

    void character28PlaysItsAnimation()
    {
        QVERIFY(chooseStoryline("28", 1));
        openOfficial("28", "Dalia");
        if (QTest::currentTestFailed())
            return;
        auto *chat = m_chat;
        send("wave");
        QTRY_COMPARE_WITH_TIMEOUT(stage()->currentAnimation(1), QString("happy"), 10000);
        QVERIFY(StandinControl::imClearOutbox());
        send(QStringLiteral("云落进了河，河记住云"));
        QVERIFY(chat->isPlayingEasterEgg());
        QCOMPARE(stage()->currentAnimation(1), QString("caidan"));
        QTRY_VERIFY_WITH_TIMEOUT(!chat->isPlayingEasterEgg(), 10000);
        QCOMPARE(stage()->currentAnimation(1), QString("happy"));
        QVERIFY(requests().isEmpty());
    }

    // A figure without the animations an easter egg waits for: the easter egg ends at once and
    // leaves the chat usable.
    void missingAnimationsEndTheEasterEgg()
    {
        QFile json(QStringLiteral(FIGURE_DIR "/figure.json"));
        QFile atlas(QStringLiteral(FIGURE_DIR "/figure.atlas"));
        QVERIFY(json.open(QIODevice::ReadOnly) && atlas.open(QIODevice::ReadOnly));
        QJsonObject skeleton = QJsonDocument::fromJson(json.readAll()).object();
        QJsonObject animations = skeleton.value("animations").toObject();
        animations.remove("caidan");
        animations.remove("easterEgg_IN1");
        skeleton.insert("animations", animations);
        QImage page(QStringLiteral(FIGURE_DIR "/figure.png"));
        const QByteArray atlasText = atlas.readAll();
        const QByteArray skeletonText = QJsonDocument(skeleton).toJson();
        QString error;
        QVERIFY2(OfficialFigureLoader::assemble(atlasText, skeletonText, {page.convertToFormat(QImage::Format_ARGB32_Premultiplied)}, &error),
                 qPrintable(error));

        QVERIFY(chooseStoryline("28", 1));
        openOfficial("28", "Dalia");
        if (QTest::currentTestFailed())
            return;
        stage()->showFigure(OfficialFigureLoader::assemble(atlasText, skeletonText,
                                                           {page.convertToFormat(QImage::Format_ARGB32_Premultiplied)}, nullptr));
        QVERIFY(stage()->isLoaded());
        QVERIFY(StandinControl::imClearOutbox());
        const QString before = stage()->currentAnimation(1);
        send(QStringLiteral("云落进了河，河记住云"));
        QVERIFY(!m_chat->isPlayingEasterEgg());
        QCOMPARE(stage()->currentAnimation(1), before);

        QVERIFY(chooseStoryline("26", 1));
        openOfficial("26", "Bastian");
        if (QTest::currentTestFailed())
            return;
        stage()->showFigure(OfficialFigureLoader::assemble(atlasText, skeletonText,
                                                           {page.convertToFormat(QImage::Format_ARGB32_Premultiplied)}, nullptr));
        // The sequence starts (its first step may already be over when the send returns on a
        // loaded machine, so the start is caught as it happens).
        QVERIFY(!m_chat->isPlayingEasterEgg());
        bool started = false;
        auto watch = connect(m_chat, &TnChat2BotController::isPlayingEasterEggChanged, this,
                             [&] { started = started || m_chat->isPlayingEasterEgg(); });
        send("tofra");
        QTRY_VERIFY(started);
        disconnect(watch);
        // Its second step lacks its animation: the sequence ends there, unarmed.
        QTRY_VERIFY_WITH_TIMEOUT(!m_chat->isPlayingEasterEgg(), 5000);
        QVERIFY(!TnOfficialEasterEgg::tapArmed());
        QVERIFY(requests().isEmpty());
        send("wave");
        QTRY_COMPARE_WITH_TIMEOUT(requests(), QStringList{"wave"}, 10000);
    }

    void character25FakeError()
    {
        openOfficial("25", "Aria");
        if (QTest::currentTestFailed())
            return;
        auto *chat = m_chat;
        send("wave");
        QTRY_COMPARE_WITH_TIMEOUT(stage()->currentAnimation(1), QString("happy"), 10000);
        QVERIFY(StandinControl::imClearOutbox());
        TnOfficialEasterEgg::setTimeScale(0.05);
        QCOMPARE(chat->viewModel()->storyLineIndex(), QString("1"));
        send("MOPIKU");
        QTRY_VERIFY(shown("fakeErrorScreen"));
        QVERIFY(!chat->showChatHistory());
        QCOMPARE(stage()->currentAnimation(0), QString("SPINE_ERROR"));
        QTRY_VERIFY(item("fakeErrorLines") && !texts(item("fakeErrorLines")).isEmpty());
        escape();
        QCOMPARE(Navigator::instance()->currentRoute(), QString("/tn-chat-c2-c-user"));
        QVERIFY(shown("fakeErrorScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(!shown("fakeErrorScreen"), 60000);
        TnOfficialEasterEgg::setTimeScale(0.01);
        QVERIFY(chat->showChatHistory());
        QVERIFY(!chat->isPlayingEasterEgg());
        QCOMPARE(stage()->currentAnimation(0), QString("breath"));
        QCOMPARE(stage()->currentAnimation(1), QString("normal"));
        QCOMPARE(stage()->currentAnimation(2), QString("dressed"));
        QVERIFY(requests().isEmpty());
        // Other characters and other texts go to the AI as they are.
        send("mopiku please");
        QTRY_COMPARE_WITH_TIMEOUT(requests(), QStringList{"mopiku please"}, 10000);
        escape();
        QTRY_COMPARE(Navigator::instance()->currentRoute(), QString("/root-tabbar"));
    }
};

QTEST_MAIN(TestOfficialStageRoad)
#include "tst_official_stage_road.moc"
