#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/framework_controller.h"

// The ten-question creator quiz that gates publishing a character. Answers are kept under
// "AnswerVerificationKey" on every tick; "complete" shows once every answer is right.
class AnswerVerificationPageController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList answers READ answersVariant NOTIFY answersChanged)
    Q_PROPERTY(bool isFinished READ isFinished NOTIFY isFinishedChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QVariantList questions READ questions CONSTANT)
    Q_PROPERTY(QString rightButtonTitle READ rightButtonTitle NOTIFY rightButtonTitleChanged)
    // Per question: the tip of the chosen option ("" while unanswered) and whether it is right.
    Q_PROPERTY(QStringList tips READ tips NOTIFY answersChanged)
    Q_PROPERTY(QVariantList rightAnswers READ rightAnswers NOTIFY answersChanged)
public:
    static constexpr int notAnswered = 999;
    static constexpr int questionCount = 10;
    static inline const QString storeKey = QStringLiteral("AnswerVerificationKey");

    explicit AnswerVerificationPageController(QObject *parent = nullptr);

    static const QList<int> &answerKey();
    static bool isRight(int question, int answer);
    static bool allRight(const QList<int> &answers);
    // The publishing gate: passes only when the stored answers are all right.
    static bool storedAnswersPass();

    QList<int> answers() const { return m_answers; }
    QVariantList answersVariant() const;
    bool isFinished() const { return m_finished; }
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    QVariantList questions() const { return m_questions; }
    QString rightButtonTitle() const;

    Q_INVOKABLE void selectAnswer(int question, int option);
    Q_INVOKABLE QString tipFor(int question) const;
    Q_INVOKABLE bool answerIsRight(int question) const;
    QStringList tips() const;
    QVariantList rightAnswers() const;
    void checkFinishd();
    void saveAnswers();
    Q_INVOKABLE void nextOrComplateClick();
    Q_INVOKABLE void lastButtonClick();
    // The close control of the header: leaves without changing anything.
    Q_INVOKABLE void closeClick();

signals:
    void answersChanged();
    void isFinishedChanged();
    void currentIndexChanged();
    void rightButtonTitleChanged();

protected:
    void onInit() override;

private:
    void setFinished(bool finished);
    QList<int> m_answers;
    bool m_finished = false;
    int m_currentIndex = 0;
    QVariantList m_questions;
};
