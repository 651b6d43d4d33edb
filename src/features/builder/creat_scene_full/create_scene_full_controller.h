/*
 * Holds the state behind the scene card form and offers it to QML as properties. The form's values
 * live in the generated properties, the card as last loaded, committed or saved to a draft in
 * m_model, and the mode with its IDs in m_config. A picked background is kept apart from the link
 * in bgImageUrl and takes precedence over it. Editing is held back by formReady until the existing
 * scene has arrived.
 */
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "features/builder/common/builder_records.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The scene card editor: background, name, introduction, background class, theme and tags.
// Creates a scene (then goes on to its first storyline), continues a draft, or changes a scene.
class CreateSceneFullController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool isEditMode READ isEditMode NOTIFY modeChanged)
    Q_PROPERTY(bool formReady READ formReady NOTIFY formReadyChanged)
    Q_PROPERTY(int backClassifyIndex READ backClassifyIndex WRITE setBackClassifyIndex NOTIFY backClassifyIndexChanged)
    Q_PROPERTY(int themeClassifyIndex READ themeClassifyIndex WRITE setThemeClassifyIndex NOTIFY themeClassifyIndexChanged)
    Q_PROPERTY(QString backClassifyName READ backClassifyName NOTIFY backClassifyIndexChanged)
    Q_PROPERTY(QString themeClassifyName READ themeClassifyName NOTIFY themeClassifyIndexChanged)
    Q_PROPERTY(QString bgImageUrl READ bgImageUrl WRITE setBgImageUrl NOTIFY bgImageUrlChanged)
    Q_PROPERTY(bool isPickedBgImage READ isPickedBgImage NOTIFY pickedBgImageChanged)
    Q_PROPERTY(QUrl pickedBgImageShown READ pickedBgImageShown NOTIFY pickedBgImageChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString intro READ intro WRITE setIntro NOTIFY introChanged)
    Q_PROPERTY(QStringList tags READ tags WRITE setTags NOTIFY tagsChanged)
    Q_PROPERTY(QString tagsText READ tagsText NOTIFY tagsChanged)
    Q_PROPERTY(int textLimit READ textLimit CONSTANT)
    TN_PROPERTY(int, backClassifyIndex, setBackClassifyIndex, 999)
    TN_PROPERTY(int, themeClassifyIndex, setThemeClassifyIndex, 999)
    TN_PROPERTY(QString, bgImageUrl, setBgImageUrl, {})
    TN_PROPERTY(QString, name, setName, {})
    TN_PROPERTY(QString, intro, setIntro, {})
    TN_PROPERTY(QStringList, tags, setTags, {})
public:
    static constexpr int textBytes = 2000;
    // Must stay equal to the defaults of the two index properties above, and above any real list
    // position, since it is compared with them to detect a missing choice.
    static constexpr int none = 999;

    explicit CreateSceneFullController(QObject *parent = nullptr);
    int textLimit() const { return textBytes; }
    // For display only: the tags "a" and "b" give "a,b", while the list itself is what gets sent.
    QString tagsText() const { return m_tags.join(QLatin1Char(',')); }
    // Can change during the page's life: a successful create switches the type to edit, which is
    // why it has a notify signal.
    bool isEditMode() const { return m_config.type == CreateStoryLineType::edit; }
    // A create or a draft is ready at once. An edit waits for its load and stays closed if that
    // fails.
    bool formReady() const { return !isEditMode() || m_loaded; }
    QString backClassifyName() const;
    QString themeClassifyName() const;
    // Tells that a pick was reported, not that it brought bytes.
    bool isPickedBgImage() const { return m_isPickedBgImage; }
    QUrl pickedBgImageShown() const { return m_pickedBgShown; }
    const CreateSceneConfig &createSceneConfig() const { return m_config; }
    // Lags behind the form while the user types; it catches up in commit and saveToDraftbox.
    const BuildSceneCardModel &sceneCardModel() const { return m_model; }

    // The option names of a picker (0 background class, 1 theme) and the current position.
    Q_INVOKABLE QStringList pickerItems(int kind) const;
    Q_INVOKABLE int pickerSelected(int kind) const;
    Q_INVOKABLE void pickerConfirmed(int kind, int position);

    Q_INVOKABLE void selectBgImage();
    // Called both with a fresh pick and with the bytes of a restored draft.
    void setPickedBgImage(const std::optional<QByteArray> &bytes);
    Q_INVOKABLE void toAddTags();
    Q_INVOKABLE void commit();
    Q_INVOKABLE void saveToDraftbox();
    // Overwrites what the form holds with the model's values, so unsaved input is lost.
    void resetSceneValues();

signals:
    void modeChanged();
    void formReadyChanged();
    void backClassifyIndexChanged();
    void themeClassifyIndexChanged();
    void bgImageUrlChanged();
    void pickedBgImageChanged();
    void nameChanged();
    void introChanged();
    void tagsChanged();

protected:
    void onInit() override;

private:
    void getInfo();
    void formIntoModel();
    void send();

    // Rewritten after a successful create with the edit type and the new scene's ID.
    CreateSceneConfig m_config;
    BuildSceneCardModel m_model;
    bool m_loaded = false;
    // Set by a failed load and shown again through the commit check.
    QString m_loadError;
    bool m_isPickedBgImage = false;
    // Can be empty while the flag above is true; commit treats that as a missing picture.
    std::optional<QByteArray> m_pickedBgImage;
    QUrl m_pickedBgShown;
    // Handed to both mayCommit and send, so the check before a commit can see one that is still
    // running.
    bool m_committing = false;
};
