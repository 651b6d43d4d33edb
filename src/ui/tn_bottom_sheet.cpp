/*
 * Keeps the stack of open bottom sheets and publishes it to QML as a list model. Opening a sheet
 * gives its entry an ID, pushes an overlay route for it and appends it as the last row. The model
 * stores nothing itself: it reads and changes the owner's m_sheets, so changes to that list must
 * go through the model to be announced. A sheet ends either when its route calls back or through
 * dismiss(), and both paths meet in finished(). Callbacks stay with the entry and are looked up by
 * sheet ID and name.
 */
#include "ui/tn_bottom_sheet.h"

#include <QJSEngine>

#include "foundation/theme.h"
#include "ui/tn_overlay_routes.h"

namespace {
QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}
const QString sheetsDir = QStringLiteral("qrc:/Talvenor/ui/sheets/");
} // namespace

TNbottomsheet::TNbottomsheet(QObject *parent)
    : QObject(parent)
{
    // Entries do not store whether they are visible; the model asks the routes on each read. A
    // change there must therefore be announced here, or the views would keep the old value.
    connect(TNOverlayRoutes::instance(), &TNOverlayRoutes::visibilityChanged, this, [this] {
        m_model.refreshShown();
        emit sheetsChanged();
    });
}

TNbottomsheet *TNbottomsheet::instance()
{
    static TNbottomsheet *sheets = new TNbottomsheet();
    return sheets;
}

TNbottomsheet *TNbottomsheet::create(QQmlEngine *, QJSEngine *)
{
    // The QML engine would otherwise take ownership of the singleton and could delete the object
    // C++ callers still use.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

int TNbottomsheet::open(Sheet sheet)
{
    // IDs start at 1 and are not reused, so the initial 0 of an entry does not name an open sheet.
    sheet.id = m_nextId++;
    const int id = sheet.id;
    // The callback holds the ID, not the row, because rows shift: with sheets 4, 5 and 6 open,
    // closing 4 moves 6 from row 2 to row 1. The route is pushed before the append so that the new
    // row already has its overlay ID when views read it.
    sheet.overlayId = TNOverlayRoutes::instance()->push([this, id] { finished(id); });
    m_model.append(sheet);
    emit sheetsChanged();
    return id;
}

int TNbottomsheet::showBottomSheet(const QString &contentUrl, const QVariantMap &properties,
                                   std::optional<QColor> barrierColor, double opacity)
{
    Sheet sheet;
    sheet.url = contentUrl;
    sheet.properties = properties;
    sheet.custom = false;
    sheet.defaultBarrier = !barrierColor.has_value();
    // 0x8A is 138 of 255, so the default barrier is black at about 54 %.
    sheet.barrierColor = barrierColor.value_or(QColor(0, 0, 0, 0x8A));
    sheet.opacity = opacity;
    sheet.heightShare = plainHeightShare;
    return instance()->open(sheet);
}

int TNbottomsheet::showBottomSheetCustomWidget(const QString &contentUrl, const QVariantMap &properties,
                                               std::optional<QColor> barrierColor, double blur, double opacity)
{
    Sheet sheet;
    sheet.url = contentUrl;
    sheet.properties = properties;
    sheet.custom = true;
    // The palette is read once, at opening; a sheet already open keeps its barrier colour when the
    // theme changes.
    sheet.barrierColor = barrierColor.value_or(withAlpha(ThemManger::instance()->theme().black, 0.5));
    sheet.blur = blur;
    sheet.opacity = opacity;
    sheet.heightShare = customHeightShare;
    return instance()->open(sheet);
}

void TNbottomsheet::setActions(int sheetId, QHash<QString, Action> actions)
{
    // Replaces the sheet's whole action table; an ID that is no longer open changes nothing. At
    // most one entry can match, so moving the table inside the loop happens once.
    for (Sheet &sheet : instance()->m_sheets) {
        if (sheet.id == sheetId)
            sheet.actions = std::move(actions);
    }
}

int TNbottomsheet::showReward(const QString &giftID)
{
    return showBottomSheetCustomWidget(sheetsDir + QStringLiteral("TNBottomSheetReward.qml"),
                                       {{QStringLiteral("giftID"), giftID}},
                                       withAlpha(ThemManger::instance()->theme().black, 0.5), 6, 0.5);
}

int TNbottomsheet::showCreateRBT()
{
    return showBottomSheetCustomWidget(sheetsDir + QStringLiteral("TNBottomSheetCreateRBT.qml"), {},
                                       withAlpha(ThemManger::instance()->theme().black, 0.5), 6, 0.5);
}

int TNbottomsheet::showSceneStorylineMenu(Action onEditRoles, Action onEditStoryline)
{
    const int id = showBottomSheetCustomWidget(sheetsDir + QStringLiteral("TNBottomSheetSceneSLType.qml"), {},
                                               withAlpha(ThemManger::instance()->theme().black, 0.5), 6, 0.5);
    // The actions can only be attached now, because the ID exists only after opening. The sheet's
    // content must use these exact names.
    setActions(id, {{QStringLiteral("editRoles"), std::move(onEditRoles)},
                    {QStringLiteral("editStoryline"), std::move(onEditStoryline)}});
    return id;
}

int TNbottomsheet::showCreateSceneRole(Action onSelectRole, Action onCreateRole)
{
    const int id = showBottomSheetCustomWidget(sheetsDir + QStringLiteral("TNBottomSheetCreateScene.qml"), {},
                                               withAlpha(ThemManger::instance()->theme().black, 0.5), 6, 0.5);
    setActions(id, {{QStringLiteral("selectRole"), std::move(onSelectRole)},
                    {QStringLiteral("createRole"), std::move(onCreateRole)}});
    return id;
}

int TNbottomsheet::showAdvice()
{
    return showBottomSheetCustomWidget(sheetsDir + QStringLiteral("TNBottomSheetAdvice.qml"), {}, std::nullopt, 6,
                                       0.4);
}

int TNbottomsheet::openCreateRoleStepTwo()
{
    return showBottomSheetCustomWidget(sheetsDir + QStringLiteral("CreateRoleSteptwo.qml"), {},
                                       withAlpha(ThemManger::instance()->theme().black, 0.5), 6, 0.5);
}

QVariantMap TNbottomsheet::createModeConfig()
{
    // A new item: the mode alone, every other member of the editors' records left empty.
    return QVariantMap{{QStringLiteral("type"), QStringLiteral("create")}};
}

int TNbottomsheet::show(const QString &contentUrl, const QVariantMap &properties, const QVariantMap &options)
{
    std::optional<QColor> barrier;
    // An absent key must stay an empty optional: reading it anyway would give an invalid colour
    // that counts as chosen and suppresses the default.
    if (options.contains(QStringLiteral("barrierColor")))
        barrier = options.value(QStringLiteral("barrierColor")).value<QColor>();
    const double opacity = options.value(QStringLiteral("opacity"), 0.8).toDouble();
    int id = 0;
    // Sheets from QML are custom unless told otherwise; with "custom" false, a given "blur" is
    // ignored.
    if (options.value(QStringLiteral("custom"), true).toBool())
        id = showBottomSheetCustomWidget(contentUrl, properties, barrier,
                                         options.value(QStringLiteral("blur"), 6).toDouble(), opacity);
    else
        id = showBottomSheet(contentUrl, properties, barrier, opacity);
    // JavaScript callbacks handed in the options become the sheet's actions.
    const QVariantMap actions = options.value(QStringLiteral("actions")).toMap();
    QHash<QString, Action> hash;
    // Values that are not functions are dropped, so their names later behave like unknown actions.
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        QJSValue fn = it.value().value<QJSValue>();
        if (fn.isCallable())
            hash.insert(it.key(), [fn]() mutable { fn.call(); });
    }
    if (!hash.isEmpty())
        setActions(id, hash);
    return id;
}

void TNbottomsheet::finished(int sheetId)
{
    // A second call for the same ID finds no entry and does nothing, which lets the route callback
    // and dismiss() both end here. The loop must stop after the removal, since the row numbers
    // have changed.
    for (qsizetype i = 0; i < m_sheets.size(); ++i) {
        if (m_sheets.at(i).id == sheetId) {
            m_model.removed(int(i));
            emit sheetsChanged();
            return;
        }
    }
}

void TNbottomsheet::dismiss(int sheetId)
{
    for (const Sheet &sheet : std::as_const(m_sheets)) {
        if (sheet.id == sheetId) {
            // Copied because finished() destroys the entry that the reference points to. The entry
            // goes first, so a callback from the route's removal finds nothing left to remove.
            const int overlayId = sheet.overlayId;
            finished(sheetId);
            TNOverlayRoutes::instance()->remove(overlayId);
            return;
        }
    }
}

void TNbottomsheet::runAction(int sheetId, const QString &action)
{
    // The action is copied out and run after the loop, since it may open or close sheets and so
    // change the list. An unknown sheet or name leaves it empty and nothing runs.
    Action run;
    for (const Sheet &sheet : std::as_const(m_sheets)) {
        if (sheet.id == sheetId)
            run = sheet.actions.value(action);
    }
    if (run)
        run();
}

void TNbottomsheet::closeAndRun(int sheetId, const QString &action)
{
    // Fetched before dismiss(), which destroys the entry together with its actions. The sheet
    // closes even when no action has this name.
    Action run;
    for (const Sheet &sheet : std::as_const(m_sheets)) {
        if (sheet.id == sheetId)
            run = sheet.actions.value(action);
    }
    dismiss(sheetId);
    if (run)
        run();
}

bool TNbottomsheet::isOpen(int sheetId) const
{
    for (const Sheet &sheet : m_sheets) {
        if (sheet.id == sheetId)
            return true;
    }
    return false;
}

QVariantMap TNbottomsheet::sheetAt(int row) const
{
    QVariantMap map;
    const QHash<int, QByteArray> roles = m_model.roleNames();
    // A row out of range gives an invalid index, so the map still has each role name but with
    // empty values.
    const QModelIndex index = m_model.index(row);
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        map.insert(QString::fromLatin1(it.value()), m_model.data(index, it.key()));
    return map;
}

// Only stores the pointer: the owner is still under construction when it builds this member.
TNSheetListModel::TNSheetListModel(TNbottomsheet *owner)
    : m_owner(owner)
{
}

int TNSheetListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, being a row, has no children.
    return parent.isValid() ? 0 : int(m_owner->m_sheets.size());
}

QVariant TNSheetListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_owner->m_sheets.size())
        return {};
    const TNSheetEntry &sheet = m_owner->m_sheets.at(index.row());
    switch (role) {
    case SheetIdRole: return sheet.id;
    case UrlRole: return sheet.url;
    case PropertiesRole: {
        // The ID is added to a copy at read time and replaces a caller's property of the same
        // name; the content needs it to dismiss its sheet or run actions.
        QVariantMap properties = sheet.properties;
        properties.insert(QStringLiteral("sheetId"), sheet.id);
        return properties;
    }
    case CustomRole: return sheet.custom;
    case BarrierColorRole: return sheet.barrierColor;
    case OpacityRole: return sheet.opacity;
    case BlurRole: return sheet.blur;
    case HeightShareRole: return sheet.heightShare;
    case ShownRole: return TNOverlayRoutes::instance()->isVisible(sheet.overlayId);
    default: return {};
    }
}

QHash<int, QByteArray> TNSheetListModel::roleNames() const
{
    // The opacity goes out as "sheetOpacity", apart from the "opacity" that QML items already
    // have.
    return {{SheetIdRole, "sheetId"}, {UrlRole, "url"}, {PropertiesRole, "properties"}, {CustomRole, "custom"},
            {BarrierColorRole, "barrierColor"}, {OpacityRole, "sheetOpacity"}, {BlurRole, "blur"},
            {HeightShareRole, "heightShare"}, {ShownRole, "shown"}};
}

void TNSheetListModel::append(const TNSheetEntry &sheet)
{
    // The new row equals the old size: with two sheets open it is row 2, the topmost. The list may
    // change only between the begin and end calls, or attached views lose step with it.
    const int row = int(m_owner->m_sheets.size());
    beginInsertRows({}, row, row);
    m_owner->m_sheets.append(sheet);
    endInsertRows();
}

void TNSheetListModel::removed(int row)
{
    // The row must exist; finished() passes one it has just found.
    beginRemoveRows({}, row, row);
    m_owner->m_sheets.removeAt(row);
    endRemoveRows();
}

void TNSheetListModel::refreshShown()
{
    // With no sheets there is no first or last index to report. Naming only the shown role spares
    // views from rereading the rest.
    if (!m_owner->m_sheets.isEmpty())
        emit dataChanged(index(0), index(int(m_owner->m_sheets.size()) - 1), {ShownRole});
}
