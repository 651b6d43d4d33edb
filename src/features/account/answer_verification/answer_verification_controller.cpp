/*
 * Runs a multiple-choice quiz whose answers are kept as one option number per question, counted
 * from 0. The constructor builds the translated questions, and onInit then restores saved answers.
 * Each choice updates the list, rechecks the whole quiz against the answer key and saves at once,
 * so a half-done quiz survives closing the page. The static checks work on a plain list or on the
 * store, which lets other code ask for the result without a controller.
 */
#include "features/account/answer_verification/answer_verification_controller.h"

#include <QVariantMap>

#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "framework/navigator.h"
#include "services/link/ui_port.h"

namespace {
// Pads to two digits for the translation keys: 3 gives "03", 10 stays "10".
QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
}

AnswerVerificationPageController::AnswerVerificationPageController(QObject *parent)
    : FrameworkController(parent)
{
    for (int i = 0; i < questionCount; ++i)
        m_answers.append(notAnswered);
    for (int q = 1; q <= questionCount; ++q) {
        const QString n = two(q);
        QVariantList answers;
        QVariantList tips;
        // Questions 1 to 6 have three options, later ones two. The later ones share the option
        // texts of number 07 but have their own tips: question 8 uses "answer_07_a" with
        // "answer_08_a_tip".
        const QStringList letters = q <= 6 ? QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
                                           : QStringList{QStringLiteral("a"), QStringLiteral("b")};
        for (const QString &letter : letters) {
            answers.append(LanguageConfig::translate(QStringLiteral("answer_%1_%2").arg(q <= 6 ? n : QStringLiteral("07"), letter)));
            tips.append(LanguageConfig::translate(QStringLiteral("answer_%1_%2_tip").arg(n, letter)));
        }
        m_questions.append(QVariantMap{
            {QStringLiteral("question"), LanguageConfig::translate(QStringLiteral("question_") + n)},
            {QStringLiteral("subQuestion"), LanguageConfig::translate(QStringLiteral("question_%1_sub").arg(n))},
            {QStringLiteral("answers"), answers},
            {QStringLiteral("answerTips"), tips},
        });
    }
}

const QList<int> &AnswerVerificationPageController::answerKey()
{
    // Indexed from 0 by question, with 0 for a, 1 for b and 2 for c: the first entry, 2, makes c
    // right for question 1. There must be an entry for each of the questionCount questions,
    // because isRight reads it with at().
    static const QList<int> key = {2, 1, 2, 1, 2, 2, 0, 1, 0, 0};
    return key;
}

bool AnswerVerificationPageController::isRight(int question, int answer)
{
    if (question < 0 || question >= questionCount)
        return false;
    // The third question has two right answers: a is accepted here and c through the key.
    if (question == 2 && answer == 0)
        return true;
    return answer == answerKey().at(question);
}

bool AnswerVerificationPageController::allRight(const QList<int> &answers)
{
    // A list of the wrong length fails as a whole, so a store that is empty or cut short does not
    // pass.
    if (answers.size() != questionCount)
        return false;
    for (int q = 0; q < questionCount; ++q) {
        if (!isRight(q, answers.at(q)))
            return false;
    }
    return true;
}

bool AnswerVerificationPageController::storedAnswersPass()
{
    QList<int> answers;
    for (const QString &entry : SharedPreferencesTool::getStringList(storeKey)) {
        bool ok = false;
        const int value = entry.toInt(&ok);
        // Unreadable text keeps its place as an unanswered entry; dropping it would shift the
        // later answers onto the wrong questions.
        answers.append(ok ? value : notAnswered);
    }
    return allRight(answers);
}

void AnswerVerificationPageController::onInit()
{
    const QStringList stored = SharedPreferencesTool::getStringList(storeKey);
    if (stored.isEmpty())
        return;
    QList<int> answers;
    // Fills exactly one entry per question: missing ones become unanswered and surplus ones are
    // ignored. Stored "1", "x", "5" gives option 1 and then two unanswered, as "x" is no number
    // and 5 is above 2.
    for (int i = 0; i < questionCount; ++i) {
        bool ok = false;
        const int value = i < stored.size() ? stored.at(i).toInt(&ok) : notAnswered;
        answers.append(ok && value >= 0 && value <= 2 ? value : notAnswered);
    }
    m_answers = answers;
    emit answersChanged();
}

QVariantList AnswerVerificationPageController::answersVariant() const
{
    QVariantList list;
    for (int a : m_answers)
        list.append(a);
    return list;
}

void AnswerVerificationPageController::setCurrentIndex(int index)
{
    // Out-of-range requests are clamped, so -3 goes to the first question. The button title is
    // announced as well, because it depends on the index.
    index = qBound(0, index, questionCount - 1);
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
    emit rightButtonTitleChanged();
}

QString AnswerVerificationPageController::rightButtonTitle() const
{
    // Being finished takes priority on every question. On the last question with the quiz
    // unfinished the title is empty.
    if (m_finished)
        return LanguageConfig::translate(QStringLiteral("complete"));
    if (m_currentIndex < questionCount - 1)
        return LanguageConfig::translate(QStringLiteral("next_qes"));
    return {};
}

void AnswerVerificationPageController::selectAnswer(int question, int option)
{
    // The limit is 2 for every question, including those with two options, so tipFor has to cope
    // with a number that has no tip.
    if (question < 0 || question >= questionCount || option < 0 || option > 2)
        return;
    m_answers[question] = option;
    emit answersChanged();
    checkFinishd();
    saveAnswers();
}

QString AnswerVerificationPageController::tipFor(int question) const
{
    if (question < 0 || question >= questionCount || m_answers.at(question) == notAnswered)
        return {};
    const QVariantList tips = m_questions.at(question).toMap().value(QStringLiteral("answerTips")).toList();
    const int a = m_answers.at(question);
    // An answer of 2 on a two-option question lies past the end of the tips and gives an empty
    // text.
    return a < tips.size() ? tips.at(a).toString() : QString();
}

bool AnswerVerificationPageController::answerIsRight(int question) const
{
    // The range is tested first, because m_answers.at() must not be reached with a bad index.
    return question >= 0 && question < questionCount && isRight(question, m_answers.at(question));
}

QStringList AnswerVerificationPageController::tips() const
{
    QStringList out;
    // Unanswered questions add an empty text, so a position in the list is still the question
    // number.
    for (int q = 0; q < questionCount; ++q)
        out.append(tipFor(q));
    return out;
}

QVariantList AnswerVerificationPageController::rightAnswers() const
{
    QVariantList out;
    for (int q = 0; q < questionCount; ++q)
        out.append(answerIsRight(q));
    return out;
}

void AnswerVerificationPageController::setFinished(bool finished)
{
    if (m_finished == finished)
        return;
    m_finished = finished;
    emit isFinishedChanged();
    emit rightButtonTitleChanged();
}

void AnswerVerificationPageController::checkFinishd()
{
    // Recomputed after every choice, so changing a right answer to a wrong one takes the finished
    // state back.
    setFinished(allRight(m_answers));
}

void AnswerVerificationPageController::saveAnswers()
{
    QStringList list;
    // Unanswered questions are written too, which keeps each answer at its question's position
    // when the list is read back.
    for (int a : m_answers)
        list.append(QString::number(a));
    SharedPreferencesTool::putStringList(storeKey, list);
}

void AnswerVerificationPageController::nextOrComplateClick()
{
    // Once finished, the button leaves the page from whichever question is shown. Unfinished, it
    // moves one question on, and on the last one it does nothing.
    if (m_finished) {
        saveAnswers();
        UiPort::instance()->back();
        return;
    }
    if (m_currentIndex < questionCount - 1)
        setCurrentIndex(m_currentIndex + 1);
}

void AnswerVerificationPageController::lastButtonClick()
{
    if (m_currentIndex > 0)
        setCurrentIndex(m_currentIndex - 1);
}

void AnswerVerificationPageController::closeClick()
{
    // Nothing needs saving here, since selectAnswer has already stored every choice.
    UiPort::instance()->back();
}
