/*
 * Fetches the storylines of the role given in "sl_sl_botInfo", sorts them, splits them into
 * partitions and shows either the whole list or one partition. The order matters: sorting comes
 * before grouping, so each group inherits the sorted order, and grouping fills in empty partition
 * names before the rows are turned into maps for the page. A tap looks up its row in the list
 * currently shown, fetches the full record and closes the page with it.
 */
#include "features/builder/create_scene_sl_selecte_sl/create_scene_sl_selecte_sl_controller.h"

#include <algorithm>

#include "features/builder/common/builder_records.h"
#include "features/builder/common/builder_support.h"
#include "framework/navigator.h"
#include "framework/route_results.h"
#include "network/tn_respones.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"

namespace {
// Reads a number kept as text: " 12 " gives 12, while an empty text, "1.5" or a value too large
// for 64 bits gives 0. Sorting can then compare any row.
qint64 whole(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}
}

CreateSceneSlSelecteSlController::CreateSceneSlSelecteSlController(QObject *parent)
    : FrameworkController(parent)
{
}

void CreateSceneSlSelecteSlController::onInit()
{
    FrameworkController::onInit();
    m_botInfo = RouteArguments::value(this, QStringLiteral("sl_sl_botInfo")).toMap();
    getData();
}

QList<BotData> CreateSceneSlSelecteSlController::sorted(QList<BotData> rows)
{
    // Rows given as order/index "2"/"5", ""/"1" and "2"/"3" come out as "2"/"3", "2"/"5", ""/"1",
    // since an empty order counts as 0. The stable sort leaves rows equal in both numbers in the
    // order they came.
    std::stable_sort(rows.begin(), rows.end(), [](const BotData &a, const BotData &b) {
        const qint64 orderA = whole(a.order), orderB = whole(b.order);
        if (orderA != orderB)
            return orderA > orderB;
        return whole(a.index) < whole(b.index);
    });
    return rows;
}

// Groups follow the first appearance of their names, after the default one. With the default name
// "D", rows sorted under "", "A" and "" give D with the first and third row, then A with the
// second. The caller's rows are changed: an empty sort is overwritten with the default name. The
// default group may stay empty.
QList<QList<BotData>> CreateSceneSlSelecteSlController::groupByTag(QList<BotData> &storylines, const QString &defaultName)
{
    QList<QList<BotData>> groups;
    QStringList names;
    if (!storylines.isEmpty()) {
        names << defaultName;
        groups << QList<BotData>();
    }
    for (BotData &row : storylines) {
        if (row.sort.isEmpty())
            row.sort = defaultName;
        qsizetype at = names.indexOf(row.sort);
        if (at < 0) {
            names << row.sort;
            groups << QList<BotData>();
            at = names.size() - 1;
        }
        groups[at].append(row);
    }
    return groups;
}

QStringList CreateSceneSlSelecteSlController::categoryNames() const
{
    QStringList names;
    // Only the default group can be empty, as any other is created together with its first row. An
    // empty group has no row to read a name from, so the translated default is used.
    for (const QList<BotData> &group : m_categoryList)
        names << (group.isEmpty() ? BuilderSupport::tr(QStringLiteral("defaultPartition")) : group.first().sort);
    return names;
}

QVariantList CreateSceneSlSelecteSlController::toList(const QList<BotData> &rows)
{
    QVariantList list;
    for (const BotData &row : rows)
        list << row.toMap();
    return list;
}

void CreateSceneSlSelecteSlController::getData()
{
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Custom_List"));
    command.set(QStringLiteral("getType"), 9)
        .set(QStringLiteral("gender"), QVariantList())
        .set(QStringLiteral("classify"), QVariantList())
        .set(QStringLiteral("search"), m_botInfo.value(QStringLiteral("Bot_ID")).toString())
        .set(QStringLiteral("startNum"), 0);
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post(command, this, [this, close](const TNRespones<> &answer) {
        // A failed refresh leaves the earlier lists in place. The refreshed signal is sent on this
        // path as well, so whoever waits for it learns that the load has ended.
        if (!answer.isSuccess) {
            UiPort::instance()->requestErrorTip(close, answer.error);
            emit refreshed();
            return;
        }
        // A missing or unreadable answer becomes an empty list, and the page then shows no
        // storylines.
        const auto read = TNBotStoryLineItemData::fromJson(answer.orderedJson ? *answer.orderedJson : TNJson::object());
        m_storyLineList = sorted(read ? read->list : QList<BotData>());
        m_categoryList = groupByTag(m_storyLineList, BuilderSupport::tr(QStringLiteral("defaultPartition")));
        close();
        emit categoryListChanged();
        setShowList(toList(m_storyLineList));
        emit refreshed();
    });
}

void CreateSceneSlSelecteSlController::cantoryItemClick(int index)
{
    if (index == selectedIndex() || index < 0 || index >= m_categoryList.size())
        return;
    setSelectedIndex(index);
    setShowList(toList(m_categoryList.at(index)));
}

void CreateSceneSlSelecteSlController::applyRoleCard(StorylineDetailInfoModel &record, const QVariantMap &role)
{
    // The avatar is replaced in every case, the gender only when the role has one. Name and
    // introduction work the other way round: the storyline's own text wins, and one made only of
    // spaces counts as empty.
    record.avatar = BuilderLinks::rewrite(role.value(QStringLiteral("Avator")).toString());
    const QString gender = role.value(QStringLiteral("Gender")).toString();
    if (!gender.isEmpty())
        record.gender = gender;
    if (record.name.trimmed().isEmpty())
        record.name = role.value(QStringLiteral("Name")).toString();
    if (record.desc.trimmed().isEmpty())
        record.desc = role.value(QStringLiteral("Desc")).toString();
}

void CreateSceneSlSelecteSlController::itemClick(int index)
{
    // The index refers to showList, which may be a single partition, and not to m_storyLineList.
    // While a fetch is running further taps are ignored, so the page cannot be closed twice.
    if (m_busy || index < 0 || index >= showList().size())
        return;
    // The service needs the storyline's own index, not the tapped position: the first row of a
    // partition may well be storyline 7.
    const QString storyIndex = showList().at(index).toMap().value(QStringLiteral("index")).toString();
    const bool fromChat = RouteArguments::value(this, QStringLiteral("from_page_name")).toString() == QLatin1String("/chat-storyline-page");
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Custom_Info"));
    command.set(QStringLiteral("getType"), 2)
        .set(QStringLiteral("getID"), m_botInfo.value(QStringLiteral("Bot_ID")).toString())
        .set(QStringLiteral("getIndex"), storyIndex);
    m_busy = true;
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post(command, this, [this, close, fromChat](const TNRespones<> &answer) {
        m_busy = false;
        if (!answer.isSuccess) {
            UiPort::instance()->requestErrorTip(close, answer.error);
            return;
        }
        close();
        const auto read = TNStoryLineTotalModel::fromJson(answer.orderedJson ? *answer.orderedJson : TNJson::object());
        // Without a readable record there is nothing to hand back, so the page stays open.
        if (!read)
            return;
        StorylineDetailInfoModel record = read->info;
        if (!fromChat)
            applyRoleCard(record, m_botInfo);
        Navigator::instance()->back(QVariant::fromValue(record));
    });
}
