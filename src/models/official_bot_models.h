#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "models/tn_json.h"

// The expressions an official character's stage knows: the emotion and the dress that a reply's
// "state" names ("{happy}{dressed}").
namespace OfficialBotLooks {
const QStringList &emotions();
const QStringList &dresses();
// Emotion and dress of a "state" when both are known names; none otherwise.
std::optional<std::pair<QString, QString>> knownExpression(const QString &state);
}

// One official character of "get_AI_Single_List".
struct OfficialBot {
    QVariant ID;
    QVariant Bot_ID;
    QString name;
    QString bg;
    QString cover;
    QString avatar;
    QString tokensAll; // null when absent
    bool isNew = false;
    bool isCollaborative = false;
    static std::optional<OfficialBot> fromJson(const TNJson &json, QString *error = nullptr);
};

struct OfficialBotShowListResponse {
    QList<OfficialBot> list;
    static std::optional<OfficialBotShowListResponse> fromJson(const TNJson &json, QString *error = nullptr);
};

// Experience of one official character.
struct BotRank {
    qint64 botId = 0;
    qint64 exp = 0;
    static std::optional<BotRank> fromJson(const TNJson &json, QString *error = nullptr);
};

struct BotRankResponse {
    QList<BotRank> list;
    static std::optional<BotRankResponse> fromJson(const TNJson &json, QString *error = nullptr);
};

// Stored display state of one official character in one storyline.
struct OfficialBotState {
    qint64 botId = 0;
    qint64 index = 0;
    QString emotion;
    QString dress;
    static std::optional<OfficialBotState> fromJson(const TNJson &json, QString *error = nullptr);
    TNJson toJson() const;
    static QString storeKey(qint64 botId, qint64 index);
};
