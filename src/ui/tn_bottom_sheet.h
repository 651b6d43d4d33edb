#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QHash>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;
class TNbottomsheet;

// One open sheet.
struct TNSheetEntry {
    int id = 0;
    int overlayId = 0;
    QString url;
    QVariantMap properties;
    bool custom = false;
    QColor barrierColor;
    bool defaultBarrier = false;
    double opacity = 0.8;
    double blur = 6;
    double heightShare = 0.8;
    QHash<QString, std::function<void()>> actions;
};

// The open sheets, bottom first, for the window's sheet host.
class TNSheetListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { SheetIdRole = Qt::UserRole + 1, UrlRole, PropertiesRole, CustomRole, BarrierColorRole,
                OpacityRole, BlurRole, HeightShareRole, ShownRole };
    explicit TNSheetListModel(TNbottomsheet *owner);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void append(const TNSheetEntry &sheet);
    void removed(int row);
    void refreshShown();

private:
    TNbottomsheet *m_owner;
};

// Panels that slide up from the bottom of the window. Each sheet is a QML view (URL and initial
// properties) that the window's sheet host shows in a frame: as wide as the window, at most a
// share of its height (80 % for showBottomSheet, 70 % for showBottomSheetCustomWidget), closed by
// a back, a tap on the barrier or a drag down. The content receives `sheetId`.
class TNbottomsheet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QAbstractListModel *model READ model CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY sheetsChanged)
public:
    static constexpr double plainHeightShare = 0.8;
    static constexpr double customHeightShare = 0.7;
    using Action = std::function<void()>;

    static TNbottomsheet *instance();
    static TNbottomsheet *create(QQmlEngine *, QJSEngine *);

    // The content scrolls inside the frame; an absent barrier colour keeps the default barrier.
    static int showBottomSheet(const QString &contentUrl, const QVariantMap &properties = {},
                               std::optional<QColor> barrierColor = std::nullopt, double opacity = 0.8);
    // The content handles its own scrolling; the barrier defaults to the palette's black at 50 %.
    static int showBottomSheetCustomWidget(const QString &contentUrl, const QVariantMap &properties = {},
                                           std::optional<QColor> barrierColor = std::nullopt, double blur = 6,
                                           double opacity = 0.8);
    // Named actions a C++ opener hands to the sheet's content (runAction / closeAndRun).
    static void setActions(int sheetId, QHash<QString, Action> actions);

    // The shared sheets of several areas.
    static int showReward(const QString &giftID);
    static int showCreateRBT();
    static int showSceneStorylineMenu(Action onEditRoles, Action onEditStoryline);
    // The two ways of adding a role to a scene storyline; the sheet closes before either runs.
    static int showCreateSceneRole(Action onSelectRole, Action onCreateRole);
    static int showAdvice();
    // The second step of the creation menu.
    Q_INVOKABLE int openCreateRoleStepTwo();
    // The configuration a builder page receives to start empty in create mode.
    Q_INVOKABLE static QVariantMap createModeConfig();

    Q_INVOKABLE int show(const QString &contentUrl, const QVariantMap &properties = {},
                         const QVariantMap &options = {});
    Q_INVOKABLE void dismiss(int sheetId);
    // Runs the sheet's action and leaves the sheet open.
    Q_INVOKABLE void runAction(int sheetId, const QString &action);
    // Closes the sheet, then runs its action.
    Q_INVOKABLE void closeAndRun(int sheetId, const QString &action);
    Q_INVOKABLE bool isOpen(int sheetId) const;

    QAbstractListModel *model() { return &m_model; }
    int count() const { return int(m_sheets.size()); }
    // Test view of one open sheet: its role values by name.
    Q_INVOKABLE QVariantMap sheetAt(int row) const;

signals:
    void sheetsChanged();

private:
    friend class TNSheetListModel;
    using Sheet = TNSheetEntry;
    explicit TNbottomsheet(QObject *parent = nullptr);
    int open(Sheet sheet);
    void finished(int sheetId);

    QList<Sheet> m_sheets;
    int m_nextId = 1;
    TNSheetListModel m_model{this};
};
