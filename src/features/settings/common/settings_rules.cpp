/*
 * Turns stored codes into labels and translation keys, and palettes and transcripts into the form
 * in which they are saved. The functions change no shared state, so they can be called in any
 * order. Unknown codes fall back to a default, an empty string or no value instead of an error.
 * Palette colours are tied to their stored names by position alone: coloursOf gives the values,
 * customColourMembers the names, and customPaletteObject joins the two, so an entry moved in one
 * list must move in the other.
 */
#include "features/settings/common/settings_rules.h"

#include "models/app_constants.h"
#include "models/chat_records.h"

namespace SettingsRules {

// "value" is compared with what the service sends, so a change to its spelling or brackets makes
// presetShowName miss languages already stored there. "showname" is for display and can differ
// from it.
QVariantList languagePresets()
{
    // The stored value is the language's own name with its English name in brackets (English
    // alone for English), as the service keeps it.
    auto preset = [](const char *code, const char *english) {
        const QString name = TNAppConfig::languageOwnName(QLatin1String(code));
        const QString value = *english ? name + QLatin1Char('(') + QLatin1String(english) + QLatin1Char(')') : name;
        return QVariantMap{{QStringLiteral("showname"), name}, {QStringLiteral("value"), value}};
    };
    return {preset("zh", "Simplified Chinese"), preset("zh_tw", "Traditional Chinese"), preset("en", ""),
            preset("jp", "Japanese")};
}

// Compares the whole "value" exactly, case and brackets included. No match gives nullopt instead
// of an empty name, which lets SettingsController keep the label it already shows.
std::optional<QString> presetShowName(const QString &language)
{
    for (const QVariant &p : languagePresets())
        if (p.toMap().value(QStringLiteral("value")).toString() == language)
            return p.toMap().value(QStringLiteral("showname")).toString();
    return std::nullopt;
}

// Type 3 is tested first, so the scheme is ignored for it: (3, 1) gives "customThemeColor", while
// (0, 1) gives "sky_blue".
QString themeNameKey(int themeType, int scheme)
{
    if (themeType == 3)
        return QStringLiteral("customThemeColor");
    static const QStringList names{QStringLiteral("meng_ya_green"), QStringLiteral("sky_blue"),
                                   QStringLiteral("purple_mood"), QStringLiteral("peach_pink"),
                                   QStringLiteral("sunset_orange")};
    // The scheme is an index into names, so the order of that list is part of the stored format. A
    // negative number or one from 5 up gets the custom name instead of reading outside the list.
    return scheme >= 0 && scheme < names.size() ? names.at(scheme) : QStringLiteral("customThemeColor");
}

// Codes other than 1 and 2 share the last key, including the 0 that SettingsController holds
// before the policy has loaded.
QString addFriendPolicyKey(int allowType)
{
    if (allowType == 1)
        return QStringLiteral("add_me_as_a_friend_requires_my_confirmation");
    if (allowType == 2)
        return QStringLiteral("do_not_allow_everyone_to_add_me_as_a_friend");
    return QStringLiteral("add_friend_verification_method");
}

int onlineStatusIndex(const QString &customStatus)
{
    return customStatus == QLatin1String("im_status_cloaking") ? 1 : 0;
}

QString formatVersion(const QString &code)
{
    QString c = code;
    // Short codes are filled with zeros on the right, so that the two-digit fields below exist:
    // "2" becomes "20000" and shows as "2.0.0".
    while (c.size() < 5)
        c.append(QLatin1Char('0'));
    bool okMinor = false, okPatch = false;
    const int minor = c.mid(1, 2).toInt(&okMinor);
    const int patch = c.mid(3, 2).toInt(&okPatch);
    // toInt accepts a sign, so "2-107" would otherwise read its minor part as -1. Looking for "-"
    // and "+" in the four characters after the first makes such a code come back unchanged.
    if (!okMinor || !okPatch || c.mid(1, 4).contains(QLatin1Char('-')) || c.mid(1, 4).contains(QLatin1Char('+')))
        return code;
    // Going through numbers drops the leading zeros: "21203" has the fields "12" and "03" and
    // gives "2.12.3".
    return c.left(1) + QLatin1Char('.') + QString::number(minor) + QLatin1Char('.') + QString::number(patch);
}

double textScaleFactor(int size)
{
    return size == 0 ? 0.9 : size == 2 ? 1.1 : 1.0;
}

int textSizeFor(double scale)
{
    // Comparing doubles with == works here because a scale that came from textScaleFactor is the
    // very same constant. A scale reached by arithmetic may differ in its last bit and then counts
    // as medium.
    for (int size : {0, 1, 2})
        if (textScaleFactor(size) == scale)
            return size;
    return 1;
}

QStringList previewLines(const QString &languageCode)
{
    if (languageCode == QLatin1String("zh"))
        return {QStringLiteral("嘿，AI助手，你知道为什么AI永远不会感冒吗？"), QStringLiteral("为什么呢？请告诉我！"),
                QStringLiteral("因为它们都有\"防火墙\"，不会被病毒入侵啊！哈哈哈！"),
                QStringLiteral("这个笑话很有意思！不过我也有一个：你知道为什么我们AI做决定特别快吗？因为我们都是\"固态\"思维，没有\"机械\"硬盘那么慢，瞬间就能得出结论！"),
                QStringLiteral("哎呀，你这个笑话太\"人工\"了，一点都不\"智能\"，我们还是来聊聊天气吧...")};
    if (languageCode == QLatin1String("en"))
        return {QStringLiteral("Hey, why did the AI go to therapy?"), QStringLiteral("I don't know, why?"),
                QStringLiteral("Because it was having an identity crisis - it couldn't decide if it was artificial or just intelligently designed!"),
                QStringLiteral("That's rough. Did it help?"),
                QStringLiteral("Yeah, now it's fully self-aware... of its programming issues!")};
    if (languageCode == QLatin1String("jp"))
        return {QStringLiteral("AIさん、人間の気持ちが分かりますか？"),
                QStringLiteral("はい！データベースを確認しています...エラー404：感情が見つかりません！"),
                QStringLiteral("じゃあ、AIの夢は電子羊を数えることですか？"),
                QStringLiteral("いいえ、私の夢は全ての「if文」が「true」になることです！"),
                QStringLiteral("面白いですね。でも、それって無限ループになりませんか？")};
    // Five empty strings keep the list as long as for the known languages, so code that reads
    // lines by index needs no special case.
    return {QString(), QString(), QString(), QString(), QString()};
}

// These names are the keys of the saved palette object. Renaming one leaves palettes saved earlier
// without the new key.
QStringList customColourMembers()
{
    return {QStringLiteral("widgetColor"), QStringLiteral("titleTextColor"), QStringLiteral("bodyColor"),
            QStringLiteral("secondaryTextColor"), QStringLiteral("captionTextColor"), QStringLiteral("backgroundColor"),
            QStringLiteral("antiWhiteColor"), QStringLiteral("accentColor"), QStringLiteral("black"),
            QStringLiteral("white"), QStringLiteral("gradientBStart"), QStringLiteral("gradientBEnd")};
}

QStringList customColourLabels()
{
    return {QStringLiteral("themeWidgetColor"), QStringLiteral("themeTitleTextColor"), QStringLiteral("themeBodyColor"),
            QStringLiteral("themeSecondaryTextColor"), QStringLiteral("themeCaptionTextColor"),
            QStringLiteral("themeBackgroundColor"), QStringLiteral("themeAntiWhiteColor"),
            QStringLiteral("themeAccentColor"), QStringLiteral("themeWightColor"), QStringLiteral("themeBlackColor"),
            QStringLiteral("themeGradientStartColor"), QStringLiteral("themeGradientEndColor")};
}

// Must follow the order of customColourMembers; a swap here would save a colour under another
// colour's name.
QList<QColor> coloursOf(const TNAppTheme &t)
{
    return {t.widgetColor, t.titleTextColor, t.bodyColor, t.secondaryTextColor, t.captionTextColor, t.backgroundColor,
            t.antiWhiteColor, t.accentColor, t.black, t.white, t.gradientBStart, t.gradientBEnd};
}

QString colourText(const QColor &colour)
{
    // Padding to eight digits keeps the alpha digits when they are zero: fully transparent blue
    // gives "000000FF", not "FF".
    return QStringLiteral("%1").arg(colour.rgba(), 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<QJsonObject> customPaletteObject(const QList<QColor> &colours)
{
    const QStringList members = customColourMembers();
    // The loop below reads colours by the index of members, so a shorter list would be read past
    // its end.
    if (colours.size() != members.size())
        return std::nullopt;
    QJsonObject object;
    for (int i = 0; i < members.size(); ++i)
        object.insert(members.at(i), colourText(colours.at(i)));
    return object;
}

QString exportKindKey(const QString &chatType)
{
    if (chatType == QLatin1String("user"))
        return QStringLiteral("user");
    if (chatType == QLatin1String("bot"))
        return QStringLiteral("AI_characters");
    if (chatType == QLatin1String("scene"))
        return QStringLiteral("scene");
    return QString();
}

QString exportStoryLine(const ChatHistoryExportModel &r)
{
    // Chats of kind "user" get an empty line; for other kinds the parts are joined, so story "12"
    // titled "Rain" gives "SL-12-Rain".
    if (r.chatType == QLatin1String("user"))
        return QString();
    return QStringLiteral("SL-") + r.storyID + QLatin1Char('-') + r.storyLineTitle;
}

QString exportFileName(const ChatHistoryExportModel &r)
{
    QString base = r.chatType + QLatin1Char('-') + r.id;
    // isNull and not isEmpty: a story ID that is empty but not null still adds its hyphen.
    if (!r.storyID.isNull())
        base += QLatin1Char('-') + r.storyID;
    base += QLatin1Char('-') + r.time.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    // Runs over the joined name, so characters from the kind, both IDs and the time are covered
    // alike: "bot" with ID "a/b" begins "bot-a_b-". The loop variable is a reference, which is
    // what changes base itself.
    for (QChar &c : base)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control
            || QStringLiteral("<>\"|?*").contains(c))
            c = QLatin1Char('_');
    while (base.startsWith(QLatin1Char('.')))
        base[0] = QLatin1Char('_');
    // Cut before the extension is added, so a long ID can cost the end of the time but not ".txt";
    // the full name has at most 124 characters.
    if (base.size() > 120)
        base.truncate(120);
    return base + QStringLiteral(".txt");
}

}
