#pragma once

#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "features/builder/common/scene_queries.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"
#include "models/bot_records.h"

// The preview of one scene storyline: its picture and name, the roles that take part with the
// chosen role's introduction, and its description. "start_scene" starts the scene chat on it;
// the owner can edit its roles or the storyline itself.
class SceneStorylinePriveiwController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString desc READ desc CONSTANT)
    Q_PROPERTY(QString bg READ bg CONSTANT)
    Q_PROPERTY(bool previewIsSelf READ previewIsSelf CONSTANT)
    Q_PROPERTY(double scrollProgress READ scrollProgress NOTIFY scrollProgressChanged)
    Q_PROPERTY(QVariantList roleRows READ roleRows NOTIFY roleListChanged)
    Q_PROPERTY(int selectedRoleIndex READ selectedRoleIndex NOTIFY selectedRoleChanged)
    Q_PROPERTY(QString selectedRoleIntro READ selectedRoleIntro NOTIFY selectedRoleChanged)
    Q_PROPERTY(QString activeTimeText READ activeTimeText NOTIFY activeTimeTextChanged)
public:
    explicit SceneStorylinePriveiwController(QObject *parent = nullptr);

    // A member of the storyline item the page was opened with, as text ("" when missing).
    QString item(const char *key) const;
    QString name() const { return item("Name"); }
    QString desc() const { return item("Desc"); }
    QString bg() const { return item("Bg"); }
    bool previewIsSelf() const { return m_previewIsSelf; }
    double scrollProgress() const { return m_scrollProgress; }
    Q_INVOKABLE void scrolled(double offset);
    QVariantList roleRows() const;
    const QList<StorylineDetailInfoModel> &roleList() const { return m_roles; }
    int selectedRoleIndex() const { return m_selectedRoleIndex; }
    QString selectedRoleIntro() const { return m_selectedRoleIntro; }
    // "Date_Active" without its last 8 characters (the time), whole when it is that short.
    QString activeTimeText() const;
    static QString shortActiveTime(const QString &text);

    Q_INVOKABLE void selectRole(int position);
    Q_INVOKABLE void showImagePreview();
    Q_INVOKABLE void showOwnerMenu();
    Q_INVOKABLE void toEditSceneSl();
    Q_INVOKABLE void toEdidSLRoles();
    Q_INVOKABLE void tochat();

signals:
    void scrollProgressChanged();
    void roleListChanged();
    void selectedRoleChanged();
    void activeTimeTextChanged();

protected:
    void onInit() override;
    void onReady() override;

private:
    void getSceneDetail();

    QVariantMap m_item;
    bool m_previewIsSelf = false;
    double m_scrollProgress = 0;
    bool m_loaded = false;
    StoryLineInfo m_line;
    QList<StorylineDetailInfoModel> m_roles;
    int m_selectedRoleIndex = 0;
    QString m_selectedRoleIntro;
    QString m_activeTime;
    bool m_starting = false;
};
