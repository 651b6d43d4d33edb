/*
 * Answers small shared lookups (administrator check, gender and language choices, tab names) and
 * manages chat background pictures on disk. Translated texts go through LanguageConfig at the
 * moment of the call, so a result held across a language change goes stale; the languages' own
 * names are fixed. The picture functions keep no index: the file name carries the ID, the chat
 * kind and the save time, and finding or deleting means listing the folder and testing names with
 * isBotImageName.
 */
#include "models/app_constants.h"

#include <QFileInfo>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVariantMap>

#include "foundation/language.h"
#include "foundation/tn_clock.h"
#include "network/app_config.h"

namespace {
QString &folderOverride()
{
    static QString path;
    return path;
}

bool fitForFileName(const QString &part)
{
    // At least one character is needed, so an empty ID or kind is unfit; slashes and dots are
    // refused, so neither part can name another folder.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return safe.match(part).hasMatch();
}
} // namespace

QStringList TNAppKeys::adminIDList()
{
    return AppConfig::instance().adminIds();
}

bool TNAppKeys::isAdmin(const QString &userId)
{
    // The empty ID is turned away first, so a blank entry in the list cannot make a user without
    // an ID an administrator.
    return !userId.isEmpty() && adminIDList().contains(userId);
}

QList<TNGenderType> TNGender::values()
{
    return {TNGenderType::woman, TNGenderType::man, TNGenderType::other};
}

int TNGender::code(TNGenderType type)
{
    return int(type);
}

QString TNGender::labelKey(TNGenderType type)
{
    switch (type) {
    case TNGenderType::woman:
        return QStringLiteral("woman");
    case TNGenderType::man:
        return QStringLiteral("man");
    case TNGenderType::other:
        return QStringLiteral("other");
    }
    return {};
}

QString TNGender::text(TNGenderType type)
{
    return QStringLiteral("TNGenderType.") + labelKey(type);
}

// Code 2 reads "none" here while labelKey names the same value "other"; keep the codes and words
// in step with genderList, which pairs them the same way.
QString TNGender::genderStrfromInt(qint64 code)
{
    if (code == 1)
        return LanguageConfig::translate(QStringLiteral("man"));
    if (code == 2)
        return LanguageConfig::translate(QStringLiteral("none"));
    return LanguageConfig::translate(QStringLiteral("woman"));
}

QString BotImageStorage::folder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/bot_images");
}

void BotImageStorage::setFolderForTesting(const QString &path)
{
    folderOverride() = path;
}

std::optional<QString> BotImageStorage::getBotImagePath(const QString &chatType, const QString &id)
{
    if (!fitForFileName(id) || !fitForFileName(chatType))
        return std::nullopt;
    const QDir dir(folder());
    if (!dir.exists())
        return std::nullopt;
    // The name must begin with "<ID>_<kind>_": a picture of ID 25 is not one of ID 5.
    const QString prefix = id + QLatin1Char('_') + chatType + QLatin1Char('_');
    qint64 newest = -1;
    QString found;
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString &name : names) {
        if (!isBotImageName(name, chatType, id))
            continue;
        // The 4 is the length of ".png": in "25_bot_1700.png" the prefix takes 7 of 15 characters,
        // leaving 15 - 7 - 4 = 4 digits. Comparing numbers, not names, puts 1000 after 999.
        const qint64 ms = name.mid(prefix.size(), name.size() - prefix.size() - 4).toLongLong();
        if (ms > newest) {
            newest = ms;
            found = dir.filePath(name);
        }
    }
    if (found.isEmpty())
        return std::nullopt;
    return found;
}

bool BotImageStorage::isBotImageName(const QString &name, const QString &chatType, const QString &id)
{
    if (!fitForFileName(id) || !fitForFileName(chatType))
        return false;
    const QString prefix = id + QLatin1Char('_') + chatType + QLatin1Char('_');
    if (!name.startsWith(prefix) || !name.endsWith(QLatin1String(".png")))
        return false;
    const QString digits = name.mid(prefix.size(), name.size() - prefix.size() - 4);
    // Eighteen digits fit a qint64, whose largest value has nineteen, so the conversion in
    // getBotImagePath cannot overflow.
    if (digits.isEmpty() || digits.size() > 18)
        return false;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool BotImageStorage::removeBotImages(const QString &chatType, const QString &id, const QString &keep)
{
    if (!fitForFileName(id) || !fitForFileName(chatType))
        return false;
    const QDir dir(folder());
    if (!dir.exists())
        return true;
    // Made absolute because it is compared as text with the paths built below; an empty keep
    // matches none of them, so no picture of the chat is spared.
    const QString kept = keep.isEmpty() ? QString() : QFileInfo(keep).absoluteFilePath();
    bool ok = true;
    for (const QString &name : dir.entryList(QDir::Files)) {
        if (!isBotImageName(name, chatType, id))
            continue;
        const QString path = dir.absoluteFilePath(name);
        if (path == kept)
            continue;
        // A failed deletion is remembered but the loop goes on, so the remaining pictures are
        // still tried.
        if (!QFile::remove(path))
            ok = false;
    }
    return ok;
}

std::optional<QString> BotImageStorage::saveBotImage(const QString &id, const QString &chatType, const QString &file)
{
    if (!fitForFileName(id) || !fitForFileName(chatType))
        return std::nullopt;
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = source.readAll();
    if (!QDir().mkpath(folder()))
        return std::nullopt;
    const QString path = QDir(folder()).filePath(QStringLiteral("%1_%2_%3.png").arg(
        id, chatType, QString::number(TNClock::nowMs())));
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves no half picture for getBotImagePath to find.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return std::nullopt;
    return path;
}

namespace {
QVariantMap option(const QString &name, const char *code)
{
    return QVariantMap{{QStringLiteral("showname"), name}, {QStringLiteral("code"), QLatin1String(code)}};
}
}

QVariantList TNAppConfig::genderList()
{
    return {option(LanguageConfig::translate(QStringLiteral("woman")), "0"),
            option(LanguageConfig::translate(QStringLiteral("man")), "1"),
            option(LanguageConfig::translate(QStringLiteral("none")), "2")};
}

QString TNAppConfig::languageOwnName(const QString &code)
{
    if (code == QLatin1String("zh"))
        return QStringLiteral("简体中文");
    if (code == QLatin1String("zh_tw"))
        return QStringLiteral("繁體中文");
    if (code == QLatin1String("en"))
        return QStringLiteral("English");
    if (code == QLatin1String("jp"))
        return QStringLiteral("日本語");
    return {};
}

QVariantList TNAppConfig::replyLanguageList()
{
    QVariantList list;
    for (const char *code : {"zh", "en", "jp"})
        list.append(option(languageOwnName(QLatin1String(code)), code));
    return list;
}

// Taken from the list itself, so codes and entries cannot drift apart.
QStringList TNAppConfig::replyLanguageCodes()
{
    QStringList codes;
    for (const QVariant &entry : replyLanguageList())
        codes << entry.toMap().value(QStringLiteral("code")).toString();
    return codes;
}

// The tab is recognised by this text, so compare with a fresh call; a language table must give it
// and squareRandom different words.
QString AppFunctionNames::squareNewst()
{
    return LanguageConfig::translate(QStringLiteral("newest"));
}

QString AppFunctionNames::squareRandom()
{
    return LanguageConfig::translate(QStringLiteral("random"));
}
