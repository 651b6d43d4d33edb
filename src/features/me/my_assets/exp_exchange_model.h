#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The state and rules of the experience exchange sheet: one official character's level block,
// the amount input and the exchange itself (points into that character's experience).
class ExpExchangeModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString botId READ botId WRITE setBotId NOTIFY botIdChanged)
    Q_PROPERTY(QString amountText READ amountText NOTIFY amountTextChanged)
    Q_PROPERTY(double exp READ expValue NOTIFY expChanged)
    Q_PROPERTY(int level READ level NOTIFY expChanged)
    Q_PROPERTY(QString nextLevel READ nextLevel NOTIFY expChanged)
    Q_PROPERTY(QString stillNeeded READ stillNeeded NOTIFY expChanged)
    Q_PROPERTY(QString threshold READ threshold NOTIFY expChanged)
    Q_PROPERTY(double progress READ progress NOTIFY expChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    explicit ExpExchangeModel(QObject *parent = nullptr);

    QString botId() const { return m_botId; }
    // Sets the character and takes its experience from the shared records.
    void setBotId(const QString &id);
    QString amountText() const { return m_amount; }
    qint64 exp() const { return m_exp; }
    double expValue() const { return double(m_exp); }
    int level() const;
    QString nextLevel() const;
    QString stillNeeded() const;
    QString threshold() const;
    double progress() const;
    bool busy() const { return m_busy; }

    // Keeps the digits of the edit, at most ten; returns the text the field keeps.
    Q_INVOKABLE QString editAmount(const QString &text);
    // Sends the exchange; on success updates the records, clears the input and refreshes assets.
    Q_INVOKABLE void expExchange();

signals:
    void botIdChanged();
    void amountTextChanged();
    void expChanged();
    void busyChanged();
    // The input must show this text (after a filter refused or a success cleared it).
    void amountReset(const QString &text);

private:
    void setBusy(bool busy);
    QString m_botId;
    QString m_amount;
    qint64 m_exp = 0;
    bool m_busy = false;
};
