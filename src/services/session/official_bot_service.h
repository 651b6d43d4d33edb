#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

#include "models/official_bot_models.h"

// The official characters and their experience values, loaded after every sign-in, and the
// stored display state (emotion and dress) of each character per storyline.
class OfficialBotService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int botCount READ botCount NOTIFY botShowlistChanged)
public:
    explicit OfficialBotService(QObject *parent = nullptr);
    static OfficialBotService *instance();

    static const QStringList &botDress();
    static const QStringList &botEmotion();

    const QList<OfficialBot> &botShowlist() const { return s_botShowlist; }
    const QList<BotRank> &botExp() const { return s_botExp; }
    int botCount() const { return int(s_botShowlist.size()); }
    // The experience of one character: the exp of its single rank entry, else 0.
    qint64 expOf(qint64 botId) const;

    // Replaces the experience records after a local change (an exchange) and tells the observers.
    void setBotExp(const QList<BotRank> &records);

    // Reloads the list; `done` runs when it has finished, successfully or not.
    void getOfficialProfile(QObject *context = nullptr, std::function<void()> done = {});
    void getOfficialExp(QObject *context = nullptr, std::function<void()> done = {});

    static std::optional<OfficialBotState> getBotState(qint64 botId, qint64 index);
    static bool saveBotState(const OfficialBotState &state);

signals:
    void botShowlistChanged();
    void botExpChanged();

private:
    static inline QList<OfficialBot> s_botShowlist;
    static inline QList<BotRank> s_botExp;
};
