/*
 * Restores and confirms a tab's filter, builds list requests, and shapes search history, storyline
 * lists and chat starts. It keeps no state of its own: callers pass values in and store what comes
 * back. A filter usually begins in restoreFilter, which also yields the sheet's selections;
 * confirmFilter writes edited selections back into it, and toJsonText gives the text that
 * restoreFilter can read again. The request builders start from a session command and lay the
 * filter's members over it, so the order of their set and addTo calls decides which value is sent.
 */
#include "features/discovery/common/discovery_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "foundation/tntodo.h"
#include "models/app_constants.h"
#include "foundation/tn_json.h"

namespace Discovery {

namespace {
// Takes the text of "index" from each option map, leaving out those in `except`; an option without
// that member contributes an empty text.
QStringList indexes(const QVariantList &options, const QStringList &except = {})
{
    QStringList out;
    for (const QVariant &option : options) {
        const QString index = option.toMap().value(QStringLiteral("index")).toString();
        if (!except.contains(index))
            out << index;
    }
    return out;
}

// A stored list of codes: the text form of each scalar element; none when it is no list.
std::optional<QStringList> codeList(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
        return std::nullopt;
    QStringList out;
    for (const QVariant &v : value.toList()) {
        // Null, list and map elements are skipped rather than failing the whole list, so ["1",
        // null, ["3"]] yields just one code.
        if (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QVariantMap || v.isNull())
            continue;
        out << TNJsonUtil::textForm(TNJsonUtil::fromVariant(v));
    }
    return out;
}

// Gives the codes the same variant type as the empty QVariantList defaults, because comparing
// filters compares variants, and their types count.
QVariant listValue(const QStringList &list)
{
    return QVariant(QVariantList(list.cbegin(), list.cend()));
}

std::optional<qint64> wholeNumberOf(const QString &text)
{
    return TNJsonUtil::wholeNumber(text);
}

TNCommand base(const QString &type, bool withLanguage)
{
    TNCommand command = TNCommand::session(type);
    // Removed for requests whose filter supplies the language itself; a filter without that member
    // then sends none, instead of falling back on the session's.
    if (!withLanguage)
        command.remove(QStringLiteral("language"));
    return command;
}
}

QVariant getTypeValue(ListKind kind)
{
    // The enumerators' numbers go out on the wire, so they must not be renumbered. HotRank gives
    // the text "2", while Random gives the number 4.
    const int n = int(kind);
    if (kind == ListKind::HotRank || kind == ListKind::RecentRank)
        return QString::number(n);
    return n;
}

// ---- the tab filter

void SquareFilter::set(const QString &name, const QVariant &value)
{
    // Replacing in place matters beyond the sending order: operator== compares members by
    // position, so a filter that is changed and changed back equals its earlier self.
    for (auto &member : m_members) {
        if (member.first == name) {
            member.second = value;
            return;
        }
    }
    m_members.append({name, value});
}

QVariant SquareFilter::value(const QString &name) const
{
    for (const auto &member : m_members) {
        if (member.first == name)
            return member.second;
    }
    // An unknown name gives an invalid variant, which squareListRequest tests for. Only contains()
    // can tell it from a member that was stored with an invalid value.
    return {};
}

bool SquareFilter::contains(const QString &name) const
{
    return std::any_of(m_members.cbegin(), m_members.cend(), [&name](const auto &m) { return m.first == name; });
}

QStringList SquareFilter::names() const
{
    QStringList out;
    for (const auto &member : m_members)
        out << member.first;
    return out;
}

void SquareFilter::addTo(TNCommand &command) const
{
    for (const auto &member : m_members)
        command.set(member.first, member.second);
}

QString SquareFilter::toJsonText() const
{
    TNJson object = TNJson::object();
    for (const auto &member : m_members)
        object[TNJsonUtil::toStd(member.first)] = TNJsonUtil::fromVariant(member.second);
    return TNJsonUtil::toText(object);
}

std::optional<SquareFilter> SquareFilter::fromJsonText(const QString &text)
{
    // The text "{}" gives an empty filter, not none; restoreFilter treats both as nothing stored.
    const auto json = TNJsonUtil::parse(text);
    if (!json || !json->is_object())
        return std::nullopt;
    SquareFilter out;
    for (auto it = json->begin(); it != json->end(); ++it)
        out.set(TNJsonUtil::fromStd(it.key()), TNJsonUtil::toVariant(it.value()));
    return out;
}

QString filterStoreKey(const QString &userId, const QString &tabKey)
{
    // User "42" on the roles tab gives "loacalFilterDataKey-42-ai_actor". The text is a storage
    // key, so changing its prefix would leave filters saved under it unfound.
    return QStringLiteral("loacalFilterDataKey-%1-%2").arg(userId.isEmpty() ? QStringLiteral("null") : userId, tabKey);
}

QStringList replyLanguageCodes()
{
    return TNAppConfig::replyLanguageCodes();
}

TabFilter restoreFilter(const QString &tabKey, const QString &storedText, const QString &interfaceLanguage)
{
    const bool roles = tabKey == rolesTab;
    TabFilter out;
    SquareFilter &f = out.filter;
    FilterSelections &s = out.selections;
    // These defaults also fix the member order. They are set before the stored text is read, so a
    // stored filter lacking one of them still ends up with it.
    f.set(QStringLiteral("gender"), listValue({QStringLiteral("1"), QStringLiteral("2")}));
    f.set(QStringLiteral("classify"), QVariantList());
    f.set(QStringLiteral("classify1"), QVariantList());
    f.set(QStringLiteral("classify2"), QVariantList());
    f.set(QStringLiteral("language"), interfaceLanguage);

    const std::optional<SquareFilter> stored = storedText.isEmpty() ? std::nullopt : SquareFilter::fromJsonText(storedText);
    if (stored && !stored->names().isEmpty()) {
        // Stored members overwrite the defaults where they stand; names unknown to the defaults,
        // such as "openTime", are appended after them.
        for (const QString &name : stored->names())
            f.set(name, stored->value(name));
        const QVariant openTime = stored->value(QStringLiteral("openTime"));
        // Only an integer is taken over as the selection. For a text or a fraction the selection
        // stays 0, while the filter keeps the stored value.
        if (openTime.typeId() == QMetaType::LongLong || openTime.typeId() == QMetaType::Int)
            s.openTimeValue = openTime.toLongLong();
        // A member that is missing or not a list becomes an empty selection here, not a default
        // one.
        const auto list = [&stored](const char *name) { return codeList(stored->value(QLatin1String(name))).value_or(QStringList()); };
        // The same selection lists stand for different members on each tab: "classify2" is the
        // body type for roles but the theme for scenes. This mapping must mirror the one in
        // confirmFilter, or a confirmed filter would come back under the wrong headings.
        if (roles) {
            s.genderOrBackgroundList = list("gender");
            s.raceOrThemeList = list("classify");
            s.bodyTypeList = list("classify2");
        } else {
            s.genderOrBackgroundList = list("classify1");
            s.raceOrThemeList = list("classify2");
            s.sceneGenderCodes = list("gender");
        }
        // The stored reply language stays; the sheet marks it.
        const QVariant language = stored->value(QStringLiteral("language"));
        // The loop above has already copied the stored language into the filter, so a code that is
        // unknown or not text has to be overwritten again with the interface language.
        const int index = replyLanguageCodes().indexOf(language.toString());
        if (language.typeId() == QMetaType::QString && index >= 0)
            s.languageIndex = index;
        else
            f.set(QStringLiteral("language"), interfaceLanguage);
        return out;
    }
    if (roles) {
        s.genderOrBackgroundList = {QStringLiteral("1"), QStringLiteral("2")};
        // By default every class is selected except those with index "10" and "14". The filter
        // gets the same list as the sheet, so both start in agreement.
        s.raceOrThemeList = indexes(TNTODO::classifyMapList(), {QStringLiteral("10"), QStringLiteral("14")});
        f.set(QStringLiteral("classify"), listValue(s.raceOrThemeList));
    } else {
        s.genderOrBackgroundList = indexes(TNTODO::sceneBackClassifyMapList());
        s.raceOrThemeList = indexes(TNTODO::sceneThemeClassifyMapList());
        f.set(QStringLiteral("classify1"), listValue(s.genderOrBackgroundList));
        f.set(QStringLiteral("classify2"), listValue(s.raceOrThemeList));
    }
    const int index = replyLanguageCodes().indexOf(interfaceLanguage);
    // An interface language outside the code list marks entry 1 in the sheet, while the filter
    // keeps the language as given until the sheet is confirmed.
    s.languageIndex = index < 0 ? 1 : index;
    return out;
}

SquareFilter confirmFilter(const QString &tabKey, SquareFilter f, const FilterSelections &s)
{
    const QStringList codes = replyLanguageCodes();
    // The clamp brings a stray index to the nearest end: with five codes, -1 picks the first and 9
    // the last. The code list must not be empty, since the upper bound would then fall below the
    // lower.
    f.set(QStringLiteral("language"), codes.value(std::clamp(s.languageIndex, 0, int(codes.size()) - 1)));
    if (tabKey == rolesTab) {
        f.set(QStringLiteral("gender"), listValue(s.genderOrBackgroundList));
        f.set(QStringLiteral("classify"), listValue(s.raceOrThemeList));
        // The defaults hold no "openTime", so the first confirmation appends it after "language";
        // later ones replace it there.
        f.set(QStringLiteral("openTime"), s.openTimeValue);
        f.set(QStringLiteral("classify2"), listValue(s.bodyTypeList));
    } else {
        f.set(QStringLiteral("classify1"), listValue(s.genderOrBackgroundList));
        f.set(QStringLiteral("classify2"), listValue(s.raceOrThemeList));
        f.set(QStringLiteral("gender"), listValue(s.sceneGenderCodes));
    }
    return f;
}

// ---- requests

TNCommand squareListRequest(const QString &tabKey, bool newest, qint64 pages, const SquareFilter &filter)
{
    const QVariant kind = getTypeValue(newest ? ListKind::Newest : ListKind::Random);
    if (tabKey == rolesTab) {
        TNCommand c = base(customList, false);
        c.set(QStringLiteral("getType"), kind).set(QStringLiteral("search"), QString())
            .set(QStringLiteral("startNum"), pages * pageSize);
        // Added last, so a filter member with the name of one set above wins. The start is counted
        // in items: 3 loaded pages give 3 x 20 = 60.
        filter.addTo(c);
        return c;
    }
    // Scenes take just the language and three lists from the filter; other members, such as
    // "openTime", are not passed on. A list the filter lacks is sent as an empty one.
    TNCommand c = base(multiList, true);
    c.set(QStringLiteral("language"), filter.value(QStringLiteral("language")));
    c.set(QStringLiteral("getType"), kind);
    for (const char *name : {"classify1", "classify2", "gender"})
        c.set(QLatin1String(name), filter.value(QLatin1String(name)).isValid() ? filter.value(QLatin1String(name)) : QVariantList());
    c.set(QStringLiteral("search"), QString()).set(QStringLiteral("startNum"), pages * pageSize);
    return c;
}

TNCommand rankListRequest(const QString &botType, const QString &getType, qint64 pages, const SquareFilter &filter)
{
    // The caller's `getType` text goes out unchanged, and the whole filter is added for scenes as
    // well, unlike in squareListRequest.
    TNCommand c = base(botType == QLatin1String("bot") ? customList : multiList, false);
    c.set(QStringLiteral("getType"), getType).set(QStringLiteral("search"), QString())
        .set(QStringLiteral("startNum"), pages * pageSize);
    filter.addTo(c);
    return c;
}

TNCommand searchRequest(const QString &superTag, int mode, const QString &text, qint64 startNum,
                        const std::optional<SquareFilter> &stored)
{
    TNCommand c = base(superTag == rolesTab ? customList : multiList, true);
    c.set(QStringLiteral("getType"), getTypeValue(ListKind::Search));
    // This is an item offset, not a page count as in the list requests above, so the caller
    // multiplies by its own page size.
    c.set(QStringLiteral("startNum"), startNum);
    c.set(QStringLiteral("searchType"), mode);
    if (mode == 2)
        c.set(QStringLiteral("search"), listValue(searchTags(text)));
    else
        c.set(QStringLiteral("search"), text);
    // The session's language stays unless the stored filter has one, which then replaces it. The
    // filter comes last and would also replace the search members if it held their names.
    if (stored)
        stored->addTo(c);
    return c;
}

TNCommand characterStorylinesRequest(const QString &botID, bool viewerIsAuthor)
{
    TNCommand c = base(customList, true);
    c.set(QStringLiteral("getType"),
          getTypeValue(viewerIsAuthor ? ListKind::StorylinesForAuthor : ListKind::StorylinesForViewer));
    c.set(QStringLiteral("gender"), QVariantList()).set(QStringLiteral("classify"), QVariantList());
    // The character's ID travels as the search text, and the start is fixed at 0, so this request
    // asks only for the beginning of the list.
    c.set(QStringLiteral("search"), botID).set(QStringLiteral("startNum"), 0);
    return c;
}

// ---- search

QStringList searchTags(const QString &text)
{
    QStringList out;
    // Only the blank character separates: "a  b c d e f" gives a, b, c, d, e, while a tab stays
    // inside its piece.
    for (const QString &piece : text.split(QLatin1Char(' '))) {
        if (piece.isEmpty())
            continue;
        out << piece;
        if (out.size() == 5)
            break;
    }
    return out;
}

QVariantList addHistoryEntry(const QVariantList &history, const QString &content, const QString &superTag, int mode)
{
    QVariantList out = history;
    if (content.trimmed().isEmpty())
        return out;
    for (int i = 0; i < out.size(); ++i) {
        // The match is exact, so "abc" and "abc " are two entries. A repeated search keeps the
        // entry's old tab and mode, ignoring those passed in; the length does not change, so no
        // trimming is needed.
        if (out.at(i).toMap().value(QStringLiteral("content")).toString() == content) {
            QVariantMap entry = out.takeAt(i).toMap();
            entry.insert(QStringLiteral("showDelete"), QStringLiteral("0"));
            out.prepend(entry);
            return out;
        }
    }
    out.prepend(QVariantMap{{QStringLiteral("content"), content},
                            {QStringLiteral("superTag"), superTag},
                            {QStringLiteral("searchType"), mode},
                            {QStringLiteral("showDelete"), QStringLiteral("0")}});
    // The newest entry is in front, so the oldest falls off the back: a 21st entry pushes out the
    // last one.
    while (out.size() > historyLimit)
        out.removeLast();
    return out;
}

QStringList historyToStored(const QVariantList &history)
{
    QStringList out;
    for (const QVariant &entry : history) {
        QVariantMap map = entry.toMap();
        // "showDelete" is left out of the stored text; historyFromStored sets it to "0" again on
        // reading.
        map.remove(QStringLiteral("showDelete"));
        out << QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
    }
    return out;
}

QVariantList historyFromStored(const QStringList &stored)
{
    QVariantList out;
    QStringList seen;
    for (const QString &text : stored) {
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
        if (!doc.isObject())
            continue;
        QVariantMap entry = doc.object().toVariantMap();
        const QVariant content = entry.value(QStringLiteral("content"));
        // The stored list is newest first, so of two entries with the same content the newer one
        // is kept. Dropped entries do not count towards the limit.
        if (content.typeId() != QMetaType::QString || content.toString().trimmed().isEmpty()
            || seen.contains(content.toString()))
            continue;
        seen << content.toString();
        entry.insert(QStringLiteral("showDelete"), QStringLiteral("0"));
        out << entry;
        if (out.size() == historyLimit)
            break;
    }
    return out;
}

// ---- storylines

QList<BotData> sortStorylines(QList<BotData> list)
{
    // Storylines with (Order, Index) of (5, 2), (7, 9), (5, 1) come out as (7, 9), (5, 1), (5, 2).
    // The sort must be stable for entries that tie on both to keep their places.
    std::stable_sort(list.begin(), list.end(), [](const BotData &a, const BotData &b) {
        const auto ao = wholeNumberOf(a.order), bo = wholeNumberOf(b.order);
        if (ao.has_value() != bo.has_value())
            return ao.has_value();
        if (ao && *ao != *bo)
            return *ao > *bo;
        const auto ai = wholeNumberOf(a.index), bi = wholeNumberOf(b.index);
        if (ai.has_value() != bi.has_value())
            return ai.has_value();
        // Here both indexes are numbers or neither is; the test guards the dereference, and false
        // for two missing ones makes them equal.
        return ai && *ai < *bi;
    });
    return list;
}

QList<QList<BotData>> groupByTag(QList<BotData> list, const QString &defaultName)
{
    QStringList names;
    // `names` and `groups` run in parallel: a group's position is its name's position. The default
    // group may stay empty, so a list holding only partition "B" gives two groups, the first
    // without entries.
    QList<QList<BotData>> groups;
    if (!list.isEmpty()) {
        names << defaultName;
        groups.append(QList<BotData>());
    }
    for (BotData &entry : list) {
        // Written into this function's own copy, so callers can read the partition name from any
        // returned entry.
        if (entry.sort.isEmpty())
            entry.sort = defaultName;
        int at = names.indexOf(entry.sort);
        if (at < 0) {
            names << entry.sort;
            groups.append(QList<BotData>());
            at = int(names.size()) - 1;
        }
        groups[at].append(entry);
    }
    return groups;
}

QString latestActiveDate(const QList<BotData> &list)
{
    QString latest;
    for (const BotData &entry : list) {
        // Dates are compared as text, which follows time only if they share one format with
        // leading zeros. The null test on `latest` lets the first date in.
        if (!entry.dateActive.isNull() && (latest.isNull() || entry.dateActive > latest))
            latest = entry.dateActive;
    }
    return latest;
}

QString dateWithoutTime(const QString &date)
{
    // A text of 19 characters keeps its first 11, so a blank before the time of day stays at the
    // end.
    return date.size() <= 8 ? date : date.left(date.size() - 8);
}

// ---- starting a chat

ChatStart chatStart(const QString &botID, const QString &index, const QString &avatar, const QString &name,
                    bool peerChatOpen, const QString &openAiChatId)
{
    ChatStart out;
    out.route = QStringLiteral("/tn-chat-c2-c-user");
    out.arguments = {{QStringLiteral("id"), botID},
                     {QStringLiteral("type"), QStringLiteral("bot")},
                     {QStringLiteral("avatar"), avatar},
                     {QStringLiteral("showName"), name},
                     {QStringLiteral("lastMsgID"), QString()}};
    // Prepared for every step, including reuse of an open chat; it is only returned here, and
    // sending it is the caller's part.
    out.setStoryline = TNCommand::session(QStringLiteral("set_AI_Chat_Storyline"));
    out.setStoryline.set(QStringLiteral("editType"), 2).set(QStringLiteral("botID"), botID)
        .set(QStringLiteral("indexID"), index);
    // Tested first, so an open peer chat decides the step even if this character's AI chat is open
    // too. The wait is then 500 ms, against 1000 ms for leaving another character's chat; the
    // other steps keep 0.
    if (peerChatOpen) {
        out.step = ChatStartStep::BackToRootThenOpen;
        out.delayMs = 500;
    } else if (!openAiChatId.isEmpty() && openAiChatId == botID) {
        out.step = ChatStartStep::ReuseOpenChat;
    } else if (!openAiChatId.isEmpty()) {
        out.step = ChatStartStep::BackToRootThenOpen;
        out.delayMs = 1000;
    }
    return out;
}

} // namespace Discovery

QString Discovery::rankHeaderPicture(const QString &getType, const QString &botType)
{
    const bool scenes = botType == QLatin1String("scene"), roles = botType == QLatin1String("bot");
    // The roles' hot picture is the fallback for any unlisted pair: type "3" with "scene" gives
    // sceneRecently, but type "3" with an unknown bot type stays at botHotRank.
    QString name = QStringLiteral("botHotRank");
    if (getType == QLatin1String("3") && (roles || scenes))
        name = roles ? QStringLiteral("botRecently") : QStringLiteral("sceneRecently");
    else if (getType == QLatin1String("2") && scenes)
        name = QStringLiteral("sceneHotRank");
    return QStringLiteral("qrc:/assets/images/%1.svg").arg(name);
}

double Discovery::collapseFraction(double offset, double distance)
{
    // Written as negated comparisons so that NaN also gives 0, and a zero distance never reaches
    // the division. An offset of 30 over 120 gives 0.25; 150 over 120 is capped at 1.
    if (!(distance > 0) || !(offset > 0))
        return 0;
    return std::min(1.0, offset / distance);
}
