#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// Small constants that several areas share.

// The option lists of the square's filter, maps of "showname" and "code". The genders' names are
// read from the active language table on each call; the reply languages keep their own names.
namespace TNAppConfig {
QVariantList genderList();        // woman "0", man "1", none "2"
QVariantList replyLanguageList(); // "简体中文" "zh", "English" "en", "日本語" "jp"
QStringList replyLanguageCodes(); // the codes of replyLanguageList, in order
// A language's name in that language, so a user finds it whatever the interface language:
// "zh" 简体中文, "zh_tw" 繁體中文, "en" English, "jp" 日本語; empty for any other code. The one
// place these names are spelled.
QString languageOwnName(const QString &code);
}

// The names of the character square's two tabs; the square tells the newest tab by its name.
namespace AppFunctionNames {
QString squareNewst();
QString squareRandom();
}

namespace TNAppKeys {
// The administrator IDs (a build-time setting).
QStringList adminIDList();
bool isAdmin(const QString &userId);
}

// The gender choices of the profile, persona and builder forms, in this order.
enum class TNGenderType { woman = 0, man = 1, other = 2 };
namespace TNGender {
QList<TNGenderType> values();
int code(TNGenderType type);
QString labelKey(TNGenderType type);  // "woman", "man", "other"
QString text(TNGenderType type);      // "TNGenderType.woman", ...
// Display text of a gender code: 1 "man", 2 "none", anything else "woman".
QString genderStrfromInt(qint64 code);
}

// Chat background pictures kept in "<documents>/bot_images", named
// "<ID>_<chat kind>_<milliseconds>.png".
namespace BotImageStorage {
// The folder; tests may point it elsewhere (empty: the documents folder's "bot_images").
QString folder();
void setFolderForTesting(const QString &path);
// The newest picture saved for an ID and chat kind; none when there is none. Never creates
// the folder. IDs and kinds other than letters, digits, '-' and '_' find nothing.
std::optional<QString> getBotImagePath(const QString &chatType, const QString &id);
// Copies the picture into the folder (created when needed) and returns the new path; none when
// the ID or kind is unfit for a file name or the copy fails.
std::optional<QString> saveBotImage(const QString &id, const QString &chatType, const QString &file);
// Whether a file name is one of this chat's pictures: exactly "<ID>_<kind>_<digits>.png".
bool isBotImageName(const QString &name, const QString &chatType, const QString &id);
// Deletes every picture of this chat except `keep` (a full path, or empty); other chats' files
// are never touched. False when one could not be deleted or the ID or kind is unfit.
bool removeBotImages(const QString &chatType, const QString &id, const QString &keep = {});
}
