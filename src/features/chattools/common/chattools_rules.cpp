/*
 * Turns plain values such as a kind text, a stored code or a list of records into the codes, row
 * lists and previews that the page controllers show or send. The functions keep no state of their
 * own beyond one constant list of reasons. The report functions depend on each other: the kind of
 * chat picks the reasons offered, and the position chosen in that list gives both the code sent
 * and whether text is required. Grouping storylines keeps the order it is given, so sorting has to
 * come first if the groups are to be sorted.
 */
#include "features/chattools/common/chattools_rules.h"

#include <algorithm>
#include <optional>

#include "foundation/tn_exp.h"
#include "models/discovery_records.h"
#include "models/official_bot_models.h"

#include <QMetaType>

#include "foundation/tn_text_limit.h"
#include "models/app_constants.h"
#include "models/archive_records.h"

namespace ChatToolsRules {

int kindCode(const QString &type, bool isOfficial)
{
    if (type == QLatin1String("bot"))
        return isOfficial ? 1 : 2;
    return 4;
}

int memoryKindCode(const QString &type, bool isOfficial)
{
    // The official check comes before the kind text, unlike in kindCode: an official "scene" is 1
    // here but 4 there, so the two functions can't stand in for each other.
    if (isOfficial)
        return 1;
    return type == QLatin1String("scene") ? 4 : 2;
}

bool isMessageReport(const QVariant &chatType)
{
    // Switching on the stored type keeps text out: toLongLong would also convert the string "5"
    // and make it a message report.
    switch (chatType.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return chatType.toLongLong() == 5;
    case QMetaType::Double:
        return chatType.toDouble() == 5.0;
    default:
        return false;
    }
}

int reportType(const QVariant &chatType)
{
    if (isMessageReport(chatType))
        return 5;
    if (chatType.typeId() == QMetaType::QString && chatType.toString() == QLatin1String("bot"))
        return 2;
    return 4;
}

QList<Reason> reasons(bool messageReport)
{
    // The order is part of the contract. The choice is a 1-based position in this list, reasonCode
    // derives the code from it and reasonWithoutText points at position 8, so new or moved entries
    // change what is sent. Messages get the first five entries, which keeps a position's meaning
    // the same in both lists.
    static const QList<Reason> all{
        {QStringLiteral("pornographyandobscenity"), QStringLiteral("pornographyandobscenityContent")},
        {QStringLiteral("politicallySensitive"), QStringLiteral("politicallySensitiveContent")},
        {QStringLiteral("violentContent"), QStringLiteral("violentContentDescription")},
        {QStringLiteral("spamAdvertisement"), QStringLiteral("spamAdvertisementDescription")},
        {QStringLiteral("maliciousAttack"), QStringLiteral("maliciousAttackDescription")},
        {QStringLiteral("realPersonImage"), QStringLiteral("realPersonImageDescription")},
        {QStringLiteral("categoryError"), QStringLiteral("categoryErrorDescription")},
        {QStringLiteral("plagiarismInfringement"), QStringLiteral("plagiarismInfringementDescription")},
        {QStringLiteral("emptyShellPromotionalCard"), QStringLiteral("emptyShellPromotionalCardDescription")},
    };
    return messageReport ? all.mid(0, 5) : all;
}

int reasonCode(int selectedReason)
{
    // The third reason, for example, is sent as 4.
    return selectedReason + 1;
}

bool needsText(int selectedReason)
{
    return selectedReason != reasonWithoutText;
}

QString replyLanguageName(const QString &stored)
{
    // Normalising case and separator lets "zh-TW" and "zh_tw" match the same branch. Only this
    // copy is changed; the fallback at the end works on the text as stored.
    const QString code = stored.trimmed().toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
    // The traditional codes must be tested before the general "zh_" prefix, which would match them
    // too and name the wrong script.
    if (code == QLatin1String("zh_tw") || code == QLatin1String("zh_hant") || code == QLatin1String("zh_hk"))
        return TNAppConfig::languageOwnName(QStringLiteral("zh_tw"));
    if (code == QLatin1String("zh") || code.startsWith(QLatin1String("zh_")))
        return TNAppConfig::languageOwnName(QStringLiteral("zh"));
    if (code == QLatin1String("en") || code.startsWith(QLatin1String("en_")))
        return TNAppConfig::languageOwnName(QStringLiteral("en"));
    if (code == QLatin1String("jp") || code == QLatin1String("ja") || code.startsWith(QLatin1String("ja_")))
        return TNAppConfig::languageOwnName(QStringLiteral("jp"));
    // Without a bracket indexOf gives -1, and a bracket at position 0 would leave an empty name;
    // both return the stored text untouched.
    const int bracket = stored.indexOf(QLatin1Char('('));
    return bracket > 0 ? stored.left(bracket).trimmed() : stored;
}

QString reportContent(const QString &text, bool messageReport, const QString &msgContext)
{
    if (!messageReport)
        return text;
    return text + QStringLiteral(" \n\n消息记录 \n") + msgContext;
}

QList<PreviewLine> savePreview(const QList<HistoryLog> &history)
{
    QList<PreviewLine> out;
    // Walks back from the end, so eight lines yield indexes 7 down to 2. The signed index lets an
    // empty history start at -1 and skip the loop.
    for (qsizetype i = history.size() - 1; i >= 0 && out.size() < 6; --i)
        out.append({history.at(i).content, history.at(i).role == QLatin1String("user")});
    return out;
}

QList<PreviewLine> chatPreview(const QList<ChatLine> &newestFirst, const QString &userId)
{
    QList<PreviewLine> out;
    for (const ChatLine &line : newestFirst) {
        if (out.size() >= 4)
            break;
        // With an empty user id no line counts as the user's own; otherwise lines with an empty
        // sender would match it.
        out.append({line.content, !userId.isEmpty() && line.sender == userId});
    }
    return out;
}

QVariantList toVariant(const QList<PreviewLine> &lines)
{
    QVariantList out;
    for (const PreviewLine &l : lines)
        out.append(QVariantMap{{QStringLiteral("content"), l.content}, {QStringLiteral("self"), l.self}});
    return out;
}

int memoryEditorLimit(const QString &text)
{
    // A text of 4500 bytes gets a limit of 4500, one of 100 bytes gets 4000.
    return qMax(memoryMaxBytes, TNTextLimit::utf8Length(text));
}

int genderCode(const QString &text)
{
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    // The range check rejects numbers that parse but are no valid code: " 1 " gives 1, while "3"
    // gives 2, the same as unreadable text.
    return ok && code >= 0 && code <= 2 ? code : 2;
}

// ---- chat settings

QStringList settingRows(const QString &chatType, bool isOfficial, bool isAuthor, bool isPublic)
{
    // Any kind text other than "bot" counts as a scene, an empty one included.
    const bool scene = chatType != QLatin1String("bot");
    QStringList rows{QStringLiteral("profile_card"), QStringLiteral("profile"), QStringLiteral("chat_settings"),
                     QStringLiteral("reply_language")};
    if (isAuthor)
        rows << QStringLiteral("editProfileCard") << QStringLiteral("editStoryline")
             << (scene ? QStringLiteral("public_scene") : QStringLiteral("public_role"));
    rows << QStringLiteral("custom_replace");
    // An official character gets neither this row nor the report row below; an official scene gets
    // this one, and the report row too when it is public.
    if (!isOfficial || scene)
        rows << QStringLiteral("clearChatHistory");
    rows << QStringLiteral("customBackgroundImage");
    if (isOfficial)
        rows << QStringLiteral("backgroundPostprocessing");
    rows << QStringLiteral("clearCustomBackground");
    if (isAuthor)
        rows << QStringLiteral("permanentlyDeleteCharacter");
    if ((!isOfficial || scene) && isPublic)
        rows << QStringLiteral("report_this_character");
    return rows;
}

QStringList personRows()
{
    return {QStringLiteral("profile_card"), QStringLiteral("profile"), QStringLiteral("chat_settings"),
            QStringLiteral("messageDoNotDisturb"), QStringLiteral("deleteMessageHistory"),
            QStringLiteral("add_to_blacklist"), QStringLiteral("delete_friend")};
}

PublishStep publishStep(bool isPublic, bool quizPassed, qint64 nowMs, qint64 lastPublishedMs)
{
    // The order of the checks decides what the user meets first: with the quiz not passed and a
    // recent publication, the quiz wins. The pause ends at exactly 300000 ms, so a gap of 299999
    // still gives Pause and 300000 gives Send.
    if (isPublic)
        return PublishStep::AlreadyPublic;
    if (!quizPassed)
        return PublishStep::Quiz;
    // A stored time in the future (a clock set back) does not lock publishing for ever.
    if (lastPublishedMs <= nowMs && nowMs - lastPublishedMs < publishPauseMs)
        return PublishStep::Pause;
    return PublishStep::Send;
}

QString publicType(const QString &chatType)
{
    return chatType == QLatin1String("bot") ? QStringLiteral("2") : QStringLiteral("4");
}

// ---- storylines

namespace {
// An empty optional keeps "not a number" apart from a real 0, which the sort below relies on.
// Surrounding blanks are accepted; "1.5" is not.
std::optional<qint64> whole(const QString &text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}
}

QList<BotData> sortStorylines(QList<BotData> list)
{
    // The comparator first separates entries with a number from those without and compares values
    // only when both have one, which keeps the ordering consistent as std::stable_sort requires.
    // Orders 9, 10 and "" come out as 10, 9, "". Entries with equal or unreadable Order fall
    // through to Index.
    std::stable_sort(list.begin(), list.end(), [](const BotData &a, const BotData &b) {
        const auto ao = whole(a.order), bo = whole(b.order);
        if (ao.has_value() != bo.has_value())
            return ao.has_value();
        if (ao && *ao != *bo)
            return *ao > *bo;
        const auto ai = whole(a.index), bi = whole(b.index);
        if (ai.has_value() != bi.has_value())
            return ai.has_value();
        // When neither has an Index this is false both ways, so the stable sort leaves the two in
        // their incoming order.
        return ai && *ai < *bi;
    });
    return list;
}

QList<StorylineGroup> storylineGroups(const QList<BotData> &list, const QString &defaultName)
{
    QList<StorylineGroup> groups;
    if (list.isEmpty())
        return groups;
    // This group must be added first: it becomes chip 0, and the search below starts at begin() +
    // 1, which needs at least one element. Partitions "", "A", "B", "A" give the default chip with
    // four storylines, A with two and B with one.
    groups.append({defaultName, list});
    for (const BotData &entry : list) {
        if (entry.sort.isEmpty() || entry.sort == defaultName)
            continue;
        auto it = std::find_if(groups.begin() + 1, groups.end(),
                               [&](const StorylineGroup &g) { return g.label == entry.sort; });
        if (it == groups.end())
            groups.append({entry.sort, {entry}});
        else
            it->lines.append(entry);
    }
    return groups;
}

int clampCategory(int selected, int groupCount)
{
    return selected >= 0 && selected < groupCount ? selected : 0;
}

// ---- official biography

qint64 botExperience(const QList<BotRank> &ranks, const QString &botID)
{
    qint64 exp = 0;
    int found = 0;
    for (const BotRank &rank : ranks) {
        // The id is compared as decimal text, so a botID with blanks or leading zeros finds
        // nothing.
        if (QString::number(rank.botId) == botID) {
            exp = rank.exp;
            ++found;
        }
    }
    return found == 1 ? exp : 0;
}

bool storyUnlocked(qint64 exp, qint64 limit)
{
    // The limit is a level, not an amount of experience, so exp is converted before the
    // comparison.
    return TnExp::getLevel(exp) >= limit;
}

} // namespace ChatToolsRules
