/*
 * Runs the easter egg sequences as chains of one-shot timers that set animations on the figure's
 * tracks. phraseCheck() picks a sequence from a sent text; each step plays something and books the
 * next through after(), play() breaks the chain when an animation is missing, and finish() tells
 * the controller that it is over. The press sequence can start only after the one for character 26
 * has armed it. The fake error screen keeps its own timing and reports back through its finished
 * signal.
 */
#include "features/aichat/stage/tn_official_easter_egg.h"

#include <QTimer>
#include <cmath>

#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "features/aichat/stage/official_stage.h"
#include "features/aichat/stage/stage_rules.h"
#include "features/aichat/stage/tn_fake_error.h"
#include "foundation/tn_logger.h"
#include "foundation/tntodo.h"
#include "services/session/official_bot_service.h"

namespace {
// Shared by all instances, so an armed press outlives the page on which the phrase was sent.
bool s_tapArmed = false;
double s_timeScale = 1;
}

bool TnOfficialEasterEgg::tapArmed() { return s_tapArmed; }
void TnOfficialEasterEgg::setTapArmed(bool armed) { s_tapArmed = armed; }
// Zero or a negative scale falls back to 1, so waits never become negative.
void TnOfficialEasterEgg::setTimeScale(double scale) { s_timeScale = scale > 0 ? scale : 1; }
int TnOfficialEasterEgg::scaled(int ms) { return int(std::lround(ms * s_timeScale)); }

TnOfficialEasterEgg::TnOfficialEasterEgg(TnChat2BotController *controller)
    : QObject(controller), m_controller(controller)
{
}

TnOfficialEasterEgg::~TnOfficialEasterEgg() = default;

bool TnOfficialEasterEgg::phraseCheck(const QString &text)
{
    // Every false here lets the text go on as an ordinary message.
    if (!m_controller || !TNTODO::instance()->easterEggSwitch())
        return false;
    const TnChat2BotViewModel *vm = m_controller->viewModel();
    if (!vm || !vm->isOfficial() || vm->storyLineIndex() != QLatin1String("1"))
        return false;
    switch (StageRules::eggFor(vm->id(), text)) {
    case StageRules::EasterEgg::none:
        return false;
    case StageRules::EasterEgg::fakeError:
        showFakeError();
        return true;
    case StageRules::EasterEgg::phrase26:
        showEasterEgg26();
        return true;
    case StageRules::EasterEgg::phrase28:
        showEasterEgg28();
        return true;
    }
    return false;
}

// Fetches the stage afresh for each phrase. Callers leave on false before they set the playing
// flag, so there is nothing to undo.
bool TnOfficialEasterEgg::initController()
{
    m_stage = m_controller ? m_controller->officialStage() : nullptr;
    return m_stage && m_stage->isLoaded();
}

// The timer is a child of this object and also listed, so it ends with the object or earlier
// through stop().
void TnOfficialEasterEgg::after(int ms, std::function<void()> step)
{
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    m_timers.append(timer);
    connect(timer, &QTimer::timeout, this, [this, timer, step] {
        // Taken off the list before the step runs, since the step may itself book a timer or clear
        // the list. The timer is still emitting its signal, hence deleteLater() and not delete.
        m_timers.removeOne(timer);
        timer->deleteLater();
        step();
    });
    timer->start(scaled(ms));
}

// Deletes the timers at once, so no booked step can still fire. A timer whose step is running has
// already left the list and is not deleted under its own signal.
void TnOfficialEasterEgg::stop()
{
    for (QObject *timer : std::as_const(m_timers))
        delete timer;
    m_timers.clear();
    if (m_fakeError) {
        delete m_fakeError;
        m_fakeError = nullptr;
        emit fakeErrorChanged();
    }
}

void TnOfficialEasterEgg::finish()
{
    for (QObject *timer : std::as_const(m_timers))
        timer->deleteLater();
    m_timers.clear();
    if (m_controller)
        m_controller->setIsPlayingEasterEgg(false);
}

// On false finish() has already run, so the caller just returns and must not book further steps.
bool TnOfficialEasterEgg::play(int track, const QString &name, bool loop)
{
    if (m_stage && m_stage->setTrack(track, name, loop))
        return true;
    Log::d(QStringLiteral("easter egg: the figure has no animation ") + name);
    finish();
    return false;
}

void TnOfficialEasterEgg::showEasterEgg26()
{
    if (!initController())
        return;
    m_controller->setIsPlayingEasterEgg(true);
    // A press during the new introduction must not count, even if an earlier run had armed it.
    s_tapArmed = false;
    if (!play(1, QStringLiteral("easterEgg_idle_IN"), false))
        return;
    // Counted from the phrase: the idle loop and the entrance start at 1 s, and at 28 s the
    // entrance gives way to its loop and the press is armed. The chat is released then, while the
    // figure keeps looping until it is pressed.
    after(1000, [this] {
        if (!play(1, QStringLiteral("easterEgg_idle"), true) || !play(3, QStringLiteral("easterEgg_IN1"), false))
            return;
        after(27000, [this] {
            if (!play(3, QStringLiteral("easterEgg_IN1_idle"), true))
                return;
            s_tapArmed = true;
            finish();
        });
    });
}

void TnOfficialEasterEgg::showEasterEgg28()
{
    if (!initController())
        return;
    m_controller->setIsPlayingEasterEgg(true);
    // What track 1 plays now, or "normal", comes back afterwards.
    const Skeleton::Animation *remembered = m_stage->currentTrackAnimation(1);
    if (!remembered)
        remembered = m_stage->findAnimation(QStringLiteral("normal"));
    // Both animations are looked up before anything changes, so the figure never starts one
    // without having another to return to.
    const Skeleton::Animation *caidan = m_stage->findAnimation(QStringLiteral("caidan"));
    if (!caidan || !remembered || !m_stage->setTrack(1, caidan, false)) {
        finish();
        return;
    }
    // The name is kept rather than the pointer, and the animation is looked up again when the wait
    // is over.
    const QString back = remembered->name;
    // The whole animation is seen before the figure goes back.
    after(int(std::ceil(caidan->duration * 1000)), [this, back] {
        if (play(1, back, true))
            finish();
    });
}

void TnOfficialEasterEgg::stagePress(TNofficialRBTState *stage, QPointF local)
{
    if (!m_controller || !stage || m_controller->isPlayingEasterEgg() || stage->botID() != QLatin1String("26")
        || stage->indexID() != QLatin1String("1") || !s_tapArmed || !stage->isLoaded())
        return;
    // The item position goes in first, because the test below reads the touch point back in
    // skeleton coordinates. A miss leaves the press armed, so the user can try again.
    stage->setTouchPointForPress(local);
    const auto bone = stage->boneWorldPosition(QStringLiteral("click_point"));
    if (!bone || !StageRules::pressHits(*stage->touchPoint(), *bone))
        return;
    m_stage = stage;
    // Disarmed at once: one arming gives one sequence.
    s_tapArmed = false;
    m_controller->setIsPlayingEasterEgg(true);
    if (!play(3, QStringLiteral("easterEgg_IN2"), false))
        return;
    const auto stored = OfficialBotService::getBotState(26, 1);
    const QString restore = stored && !stored->emotion.isEmpty() ? stored->emotion : QStringLiteral("normal");
    const QString finale = StageRules::pressFinale(m_controller->userId());
    // Counted from the press: the finale at 63 s, the exit at 72 s, the idle exit on track 1 at 99
    // s and the stored emotion at 100 s. Without a finale it all ends at 63 s and the exits are
    // skipped.
    after(63000, [this, finale, restore] {
        if (finale.isEmpty()) {
            finish();
            return;
        }
        if (!play(3, finale, false))
            return;
        after(9000, [this, restore] {
            if (!play(3, QStringLiteral("easterEgg_OUT"), false))
                return;
            after(27000, [this, restore] {
                if (!play(1, QStringLiteral("easterEgg_idle_OUT"), false))
                    return;
                after(1000, [this, restore] {
                    // Looping, so the figure does not stop on the emotion's last frame.
                    if (play(1, restore, true))
                        finish();
                });
            });
        });
    });
}

void TnOfficialEasterEgg::showFakeError()
{
    if (m_fakeError)
        return;
    m_stage = m_controller->officialStage();
    // The screen drives the figure while it types; the chat waits for it.
    m_controller->setShowChatHistory(false);
    m_controller->setIsPlayingEasterEgg(true);
    // A figure that is not loaded is passed as null; the screen then types its text without
    // animating anything.
    m_fakeError = new TNfakeError(m_stage && m_stage->isLoaded() ? m_stage.data() : nullptr, this);
    connect(m_fakeError, &TNfakeError::finished, this, &TnOfficialEasterEgg::closeFakeError);
    // Announced before start(), which already inserts the first row, so a view can attach to an
    // empty list.
    emit fakeErrorChanged();
    m_fakeError->start();
}

void TnOfficialEasterEgg::closeFakeError()
{
    if (!m_fakeError)
        return;
    // Called from the screen's own finished signal, so the object must survive until that call has
    // returned.
    m_fakeError->deleteLater();
    m_fakeError = nullptr;
    emit fakeErrorChanged();
    if (m_controller) {
        m_controller->setShowChatHistory(true);
        m_controller->setIsPlayingEasterEgg(false);
    }
}
