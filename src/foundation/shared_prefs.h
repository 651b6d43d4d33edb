#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// Typed accessors of single display settings, and the list of exported chat transcripts that older
// versions kept in one value ("chat_history_list", a JSON list of records in the order they were
// added). Transcripts now live in the user's database, which adopts that list once.
class SharedPrefs
{
public:
    static inline const char *chatHistoryKey = "chat_history_list";

    // The stored records; none when the stored text is damaged (so it is left alone). Absent reads
    // as an empty list.
    static std::optional<QList<QJsonObject>> chatHistoryObjects();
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
