#pragma once

#include <QByteArray>
#include <QHash>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "features/builder/common/builder_records.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The role editor of a scene storyline, shared by its two pages: avatar, gender, name and
// introduction ("/create-scene-subroles"), then the 22 detail rows
// ("/create_scene_roles_fill-info"). It works on a copy of the role and hands the finished role
// back as the page's result; nothing is sent from here.
class CreatSceneSubRolesController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool isEditMode READ isEditMode CONSTANT)
    Q_PROPERTY(int gender READ gender WRITE setGender NOTIFY genderChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY avatarUrlChanged)
    Q_PROPERTY(bool hasPickedAvatar READ hasPickedAvatar NOTIFY pickedAvatarChanged)
    Q_PROPERTY(QUrl pickedAvatarShown READ pickedAvatarShown NOTIFY pickedAvatarChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString intro READ intro WRITE setIntro NOTIFY introChanged)
    Q_PROPERTY(int shownRowCount READ shownRowCount NOTIFY shownRowCountChanged)
    Q_PROPERTY(int rowCount READ rowCount CONSTANT)
    Q_PROPERTY(QVariantList detailRows READ detailRows NOTIFY detailRowsChanged)
    Q_PROPERTY(int nameLimit READ nameLimit CONSTANT)
    Q_PROPERTY(int introLimit READ introLimit CONSTANT)
    TN_PROPERTY(int, gender, setGender, 2)
    TN_PROPERTY(QString, avatarUrl, setAvatarUrl, {})
    TN_PROPERTY(QString, name, setName, {})
    TN_PROPERTY(QString, intro, setIntro, {})
    TN_PROPERTY(int, shownRowCount, setShownRowCount, 5)
public:
    static constexpr int nameBytes = 100;
    static constexpr int introBytes = 15000;

    explicit CreatSceneSubRolesController(QObject *parent = nullptr);

    bool isEditMode() const { return m_config.type == CreateStoryLineType::edit; }
    bool hasPickedAvatar() const { return m_hasPickedAvatar; }
    QUrl pickedAvatarShown() const { return m_pickedShown; }
    int rowCount() const;
    int nameLimit() const { return nameBytes; }
    int introLimit() const { return introBytes; }
    QVariantList detailRows() const;
    const CreateScenesRoleModel &roleModel() const { return m_role; }
    QString detailValue(const QString &key) const { return m_details.value(key); }

    Q_INVOKABLE void selectAvata();
    void setPickedAvatar(const std::optional<QByteArray> &bytes);
    // The first page's confirm: checks, then the detail page.
    Q_INVOKABLE void commit();
    Q_INVOKABLE void toEditContent(const QString &key);
    void setDetailValue(const QString &key, const QString &value);
    Q_INVOKABLE void openOrClose();
    // The detail page's confirm: the finished role goes back to the roles page.
    Q_INVOKABLE void nextStepCommit();

    static QString detailPageUrl();

signals:
    void genderChanged();
    void avatarUrlChanged();
    void pickedAvatarChanged();
    void nameChanged();
    void introChanged();
    void shownRowCountChanged();
    void detailRowsChanged();

protected:
    void onInit() override;

private:
    void resetRoleValues();

    CreateSceneSubRoleConfig m_config;
    CreateScenesRoleModel m_role;
    QHash<QString, QString> m_details;
    bool m_hasPickedAvatar = false;
    std::optional<QByteArray> m_pickedAvatar;
    QUrl m_pickedShown;
};
