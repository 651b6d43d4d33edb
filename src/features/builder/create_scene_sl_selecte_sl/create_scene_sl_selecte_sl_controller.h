#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/framework_controller.h"
#include "framework/tn_property.h"
#include "models/bot_records.h"
#include "models/discovery_records.h"

// The storylines of one of the user's own roles ("sl_sl_botInfo"), grouped by partition; a tap
// fetches the storyline's whole record and closes the page with it as the result. From every
// page but a chat's storyline page the role's list avatar and gender stand in the record, and
// an empty name or introduction takes the role's.
class CreateSceneSlSelecteSlController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QStringList categoryNames READ categoryNames NOTIFY categoryListChanged)
    Q_PROPERTY(QVariantList showList READ showList NOTIFY showListChanged)
    Q_PROPERTY(QString roleName READ roleName CONSTANT)
    TN_PROPERTY(int, selectedIndex, setSelectedIndex, 0)
    TN_PROPERTY(QVariantList, showList, setShowList, {})
public:
    explicit CreateSceneSlSelecteSlController(QObject *parent = nullptr);

    QStringList categoryNames() const;
    QString roleName() const { return m_botInfo.value(QStringLiteral("Name")).toString(); }

    // First load and pull-down refresh: every storyline shown again, the marked chip kept.
    Q_INVOKABLE void getData();
    Q_INVOKABLE void cantoryItemClick(int index);
    Q_INVOKABLE void itemClick(int index);

    // Higher "Order" first, then lower "Index"; grouped by "Sort" (empty: the default
    // partition, always the first group while any storyline exists).
    static QList<BotData> sorted(QList<BotData> rows);
    static QList<QList<BotData>> groupByTag(QList<BotData> &storylines, const QString &defaultName);
    // The role's list values over a storyline record.
    static void applyRoleCard(StorylineDetailInfoModel &record, const QVariantMap &role);

signals:
    void selectedIndexChanged();
    void categoryListChanged();
    void showListChanged();
    void refreshed();

protected:
    void onInit() override;

private:
    static QVariantList toList(const QList<BotData> &rows);
    QVariantMap m_botInfo;
    QList<BotData> m_storyLineList;
    QList<QList<BotData>> m_categoryList;
    bool m_busy = false;
};
