#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>
#include <type_traits>

// Typed accessors of single display settings and the list of exported chat transcripts
// ("chat_history_list", a JSON list of records in the order they were added).
//
// A stored list that is not a JSON list of objects reads as empty, and the operations that change
// the list refuse to overwrite it (they answer false), so a damaged value is never lost silently.
class SharedPrefs
{
public:
    static inline const char *chatHistoryKey = "chat_history_list";

    // The stored records; none when the stored text is damaged. Absent reads as an empty list.
    static std::optional<QList<QJsonObject>> chatHistoryObjects();
    // The records converted by Record::fromJson (empty when damaged).
    template <typename Record>
    static QList<Record> getChatHistories()
    {
        QList<Record> records;
        for (const QJsonObject &object : chatHistoryObjects().value_or(QList<QJsonObject>()))
            records.append(Record::fromJson(object));
        return records;
    }
    static bool saveChatHistory(const QList<QJsonObject> &records);
    template <typename Record, typename = std::enable_if_t<!std::is_same_v<Record, QJsonObject>>>
    static bool saveChatHistory(const QList<Record> &records)
    {
        QList<QJsonObject> objects;
        for (const Record &record : records)
            objects.append(record.toJson());
        return saveChatHistory(objects);
    }
    // Appends one record at the end.
    static bool addChatHistory(const QJsonObject &record);
    // Removes every record whose "modelID" equals `modelID`.
    static bool deleteChatHistory(const QString &modelID);
    static bool clearAllHistories();

    static bool loadBubbleBlur();
    static bool saveBubbleBlur(bool value);
    static bool getEasterEggState();
    static bool saveEasterEggState(bool value);
    // Reads "time_show" into the app-wide setting; saving stores it, then sets the setting.
    static bool loadTimeShow();
    static bool saveTimeShow(bool value);
    static double getScaleFactor();
    static bool saveScaleFactor(double value);
    static double getMaxEffect();
    static bool saveMaxEffect(double value);
};
