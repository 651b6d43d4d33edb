#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "foundation/tn_json.h"

// One chat line kept with a save slot.
struct HistoryLog {
    QString role; // "user" for the user's own lines
    qint64 type = 0;
    QString msgID;
    QString content;
    qint64 timestamp = 0;

    // Every member is required; "type" and "timestamp" may also arrive as decimal text.
    static std::optional<HistoryLog> fromJson(const TNJson &json, QString *error = nullptr);
    // The line as a route argument (the answer's member names).
    QVariantMap toVariant() const;
    static HistoryLog fromVariant(const QVariantMap &map);
};

// One save slot of an AI chat.
struct ArchiveItem {
    QString id;        // "ID", sent back as "target_ID"
    QString index;     // "Index": the storyline the save belongs to
    QString note;      // "Note"
    QString dateLast;  // "Date_Last", shown as it is
    QString name;      // "Name": the storyline's name
    QList<HistoryLog> historyLog; // "History_Log", in answer order

    static std::optional<ArchiveItem> fromJson(const TNJson &json, QString *error = nullptr);
    QVariantMap toVariant() const;
    QVariantList historyVariant() const;
};

// The answer of "get_AI_Chat_Saves". A save that cannot be read makes the whole answer unreadable.
struct TNV2ArchiveResponse {
    qint64 code = 0;
    QList<ArchiveItem> list;

    static std::optional<TNV2ArchiveResponse> fromJson(const TNJson &json, QString *error = nullptr);
};
