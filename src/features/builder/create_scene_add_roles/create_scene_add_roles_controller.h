#pragma once

#include <QHash>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "features/builder/common/builder_records.h"
#include "features/builder/common/scene_queries.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The roles of one scene storyline: at most eight, added (a new role or a copy of an existing
// one), edited, moved and removed here, then committed as the storyline's whole role list.
struct SelectRoleConfig;

class CreateSceneAddRolesController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool isIntroExpanded READ isIntroExpanded WRITE setIsIntroExpanded NOTIFY isIntroExpandedChanged)
    Q_PROPERTY(double scrollProgress READ scrollProgress NOTIFY scrollProgressChanged)
    Q_PROPERTY(QString storyName READ storyName NOTIFY storyLineInfoChanged)
    Q_PROPERTY(QString storyDesc READ storyDesc NOTIFY storyLineInfoChanged)
    Q_PROPERTY(QString storyBg READ storyBg NOTIFY storyLineInfoChanged)
    Q_PROPERTY(QString sceneID READ sceneID NOTIFY storyLineInfoChanged)
    Q_PROPERTY(QVariantList roleRows READ roleRows NOTIFY roleListChanged)
    Q_PROPERTY(int roleCount READ roleCount NOTIFY roleListChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY roleListChanged)
    TN_PROPERTY(bool, isIntroExpanded, setIsIntroExpanded, false)
public:
    explicit CreateSceneAddRolesController(QObject *parent = nullptr);

    double scrollProgress() const { return m_scrollProgress; }
    // The header's share scrolled away: offset / 250, within 0..1.
    Q_INVOKABLE void scrolled(double offset);
    QString storyName() const { return m_line.name; }
    QString storyDesc() const { return m_line.desc; }
    QString storyBg() const { return m_line.bg; }
    QString sceneID() const { return m_line.multiID; }
    // Each role as the page shows it: "name", "avatar" (a link or a picked picture's address),
    // "up", "down".
    QVariantList roleRows() const;
    int roleCount() const { return int(m_roles.size()); }
    bool canAdd() const { return SceneRoles::canAdd(roleCount()); }
    const QList<CreateScenesRoleModel> &roleList() const { return m_roles; }
    const CreateSceneSubRoleConfig &config() const { return m_config; }
    // The storyline and every one of its roles loaded.
    bool loadedWhole() const { return m_loaded && m_rolesWhole; }

    Q_INVOKABLE void moveRole(int position, int by);
    Q_INVOKABLE void removeRole(int position);
    // The add cell: the sheet with its two ways.
    Q_INVOKABLE void showAddRoleSheet();
    Q_INVOKABLE void toCreateRoles();
    Q_INVOKABLE void toSelecteRoleCallBack();
    // A role taken from a storyline of one of the user's own roles.
    void addRoleFromRolesStoryLine(const StorylineDetailInfoModel &record);
    // A role of one of the user's scenes, chosen on the picker's scene-role tab.
    void addSceneRoleCopy(const SelectRoleConfig &picked);
    Q_INVOKABLE void roleItemClick(int position);
    // A role handed back by the role editor: appended (create) or put in the place of the role
    // that was opened (edit).
    void changeRoleData(const CreateScenesRoleModel &role, CreateStoryLineType type);
    Q_INVOKABLE void commit();

signals:
    void isIntroExpandedChanged();
    void scrollProgressChanged();
    void storyLineInfoChanged();
    void roleListChanged();

protected:
    void onInit() override;

private:
    void getSceneDetail();
    void openEditor(const CreateSceneSubRoleConfig &config);
    // A picked avatar written once for display, by its bytes.
    QString shownPicture(const QByteArray &bytes) const;

    CreateSceneSubRoleConfig m_config;
    StoryLineInfo m_line;
    bool m_loaded = false;
    bool m_rolesWhole = false;
    QList<CreateScenesRoleModel> m_roles;
    int m_editIndex = -1;
    double m_scrollProgress = 0;
    bool m_committing = false;
    mutable QHash<QByteArray, QString> m_shownPictures;
};
