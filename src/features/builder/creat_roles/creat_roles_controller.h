#pragma once

#include <QByteArray>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "features/builder/common/builder_records.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The role card editor: avatar, background, gender, name, race, body type, introduction and
// tags. Creates a role (then goes on to its first storyline), continues a draft, starts from a
// copy, or changes an existing role.
class CreatRolesController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool isEditMode READ isEditMode NOTIFY modeChanged)
    Q_PROPERTY(bool formReady READ formReady NOTIFY formReadyChanged)
    Q_PROPERTY(int gender READ gender WRITE setGender NOTIFY genderChanged)
    Q_PROPERTY(int classifyIndex READ classifyIndex WRITE setClassifyIndex NOTIFY classifyIndexChanged)
    Q_PROPERTY(int bodyTypeIndex READ bodyTypeIndex WRITE setBodyTypeIndex NOTIFY bodyTypeIndexChanged)
    Q_PROPERTY(QString classifyName READ classifyName NOTIFY classifyIndexChanged)
    Q_PROPERTY(QString bodyTypeName READ bodyTypeName NOTIFY bodyTypeIndexChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl WRITE setAvatarUrl NOTIFY avatarUrlChanged)
    Q_PROPERTY(QString bgImageUrl READ bgImageUrl WRITE setBgImageUrl NOTIFY bgImageUrlChanged)
    Q_PROPERTY(bool isPickedAvatar READ isPickedAvatar NOTIFY pickedAvatarChanged)
    Q_PROPERTY(QUrl pickedAvatarShown READ pickedAvatarShown NOTIFY pickedAvatarChanged)
    Q_PROPERTY(bool isPickedBgImage READ isPickedBgImage NOTIFY pickedBgImageChanged)
    Q_PROPERTY(QUrl pickedBgImageShown READ pickedBgImageShown NOTIFY pickedBgImageChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString intro READ intro WRITE setIntro NOTIFY introChanged)
    Q_PROPERTY(QStringList tags READ tags WRITE setTags NOTIFY tagsChanged)
    Q_PROPERTY(QString tagsText READ tagsText NOTIFY tagsChanged)
    Q_PROPERTY(int nameLimit READ nameLimit CONSTANT)
    Q_PROPERTY(int introLimit READ introLimit CONSTANT)
    TN_PROPERTY(int, gender, setGender, 2)
    TN_PROPERTY(int, classifyIndex, setClassifyIndex, 999)
    TN_PROPERTY(int, bodyTypeIndex, setBodyTypeIndex, 999)
    TN_PROPERTY(QString, avatarUrl, setAvatarUrl, {})
    TN_PROPERTY(QString, bgImageUrl, setBgImageUrl, {})
    TN_PROPERTY(QString, name, setName, {})
    TN_PROPERTY(QString, intro, setIntro, {})
    TN_PROPERTY(QStringList, tags, setTags, {})
public:
    static constexpr int nameBytes = 100;
    static constexpr int introBytes = 15000;
    static constexpr int none = 999;

    explicit CreatRolesController(QObject *parent = nullptr);
    int nameLimit() const { return nameBytes; }
    QString tagsText() const { return m_tags.join(QLatin1Char(',')); }
    int introLimit() const { return introBytes; }

    const CreateRoleConfig &createRoleConfig() const { return m_config; }
    const BuildRoleCardModel &roleCardModel() const { return m_model; }
    bool isEditMode() const { return m_config.type == CreateStoryLineType::edit; }
    // In edit mode the form takes input only once the role has loaded.
    bool formReady() const { return !isEditMode() || m_loaded; }
    QString classifyName() const;
    QString bodyTypeName() const;
    bool isPickedAvatar() const { return m_isPickedAvatar; }
    bool isPickedBgImage() const { return m_isPickedBgImage; }
    QUrl pickedAvatarShown() const { return m_pickedAvatarShown; }
    QUrl pickedBgImageShown() const { return m_pickedBgShown; }
    std::optional<QByteArray> pickedAvatar() const { return m_pickedAvatar; }

    // The option names of a picker (0 race, 1 body type), translated now, and the position of
    // the current choice (-1 for none).
    Q_INVOKABLE QStringList pickerItems(int kind) const;
    Q_INVOKABLE int pickerSelected(int kind) const;
    // A confirmed picker position.
    Q_INVOKABLE void pickerConfirmed(int kind, int position);

    // Pictures picked and cropped on this device.
    Q_INVOKABLE void selectAvata();
    Q_INVOKABLE void selectBgImage();
    void setPickedAvatar(const std::optional<QByteArray> &bytes);
    void setPickedBgImage(const std::optional<QByteArray> &bytes);

    Q_INVOKABLE void toAddTags();
    Q_INVOKABLE void commit();
    Q_INVOKABLE void saveToDraftbox();

    // The form copied from the model.
    void resetRoleValues();

signals:
    void modeChanged();
    void formReadyChanged();
    void genderChanged();
    void classifyIndexChanged();
    void bodyTypeIndexChanged();
    void avatarUrlChanged();
    void bgImageUrlChanged();
    void pickedAvatarChanged();
    void pickedBgImageChanged();
    void nameChanged();
    void introChanged();
    void tagsChanged();

protected:
    void onInit() override;

private:
    void getInfo();
    void formIntoModel();
    // The picture values a commit sends; none when a picked flag has no bytes.
    bool imageHandler();
    void send();
    void committed(const QString &newId);

    CreateRoleConfig m_config;
    BuildRoleCardModel m_model;
    bool m_loaded = false;
    QString m_loadError;
    bool m_isPickedAvatar = false;
    std::optional<QByteArray> m_pickedAvatar;
    QUrl m_pickedAvatarShown;
    bool m_isPickedBgImage = false;
    std::optional<QByteArray> m_pickedBgImage;
    QUrl m_pickedBgShown;
    bool m_committing = false;
};
