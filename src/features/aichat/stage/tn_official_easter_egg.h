#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

class TnChat2BotController;
class TNofficialRBTState;
class TNfakeError;

// The easter eggs of the official characters in storyline "1": a trigger phrase sent to
// character 25 opens the fake error screen, to 26 plays a sequence after which a press on the
// figure starts a longer one, to 28 plays one special animation. One per chat page; its timers
// end with the page. A sequence whose animation the figure lacks ends at once.
class TnOfficialEasterEgg : public QObject
{
    Q_OBJECT
public:
    explicit TnOfficialEasterEgg(TnChat2BotController *controller);
    ~TnOfficialEasterEgg() override;

    // The phrase check, first step of sending: true when the text started (or would have
    // started) an easter egg and must not go to the AI.
    bool phraseCheck(const QString &text);
    // A press on the stage (item coordinates): character 26's press sequence.
    void stagePress(TNofficialRBTState *stage, QPointF local);

    TNfakeError *fakeError() const { return m_fakeError; }
    // The page closes: nothing more runs.
    void stop();

    // Character 26's press may start (for the whole run, not one page).
    static bool tapArmed();
    static void setTapArmed(bool armed);
    // Tests: every wait is multiplied by this (1 in the client).
    static void setTimeScale(double scale);
    static int scaled(int ms);

signals:
    void fakeErrorChanged();

private:
    bool initController();
    void showEasterEgg26();
    void showEasterEgg28();
    void showFakeError();
    void closeFakeError();
    // Plays on the stage; a missing animation ends the running sequence and answers false.
    bool play(int track, const QString &name, bool loop);
    void after(int ms, std::function<void()> step);
    void finish();

    QPointer<TnChat2BotController> m_controller;
    QPointer<TNofficialRBTState> m_stage;
    TNfakeError *m_fakeError = nullptr;
    QList<QObject *> m_timers;
};
