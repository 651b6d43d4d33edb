/*
 * Holds the draft of one chat's persona between loading and saving. The config says which chat and
 * storyline the draft belongs to and travels as a route argument; the controller fills the draft
 * from the service, lets QML change it through limited setters, and sends it back on commit. The
 * view reads loaded and loadFailed to tell waiting, ready and failed apart.
 */
#pragma once

#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "framework/tn_base_getx_controller.h"
#include "models/session_records.h"

// The route argument of the per-chat persona page ("edit_chat_supplement_settings_config").
struct EditChatSupplementSettingsConfig {
    QString botID;
    // Sent beside botID in both the load and the save, so both address the same persona.
    QString indexID;
    QString type; // "bot", "scene" or "user"
    QString name; // the storyline's name, carried
    bool isOfficial = false;

    static EditChatSupplementSettingsConfig fromVariant(const QVariant &value);
    QVariantMap toVariant() const;
    // Worked out from type and isOfficial on each call, so it follows any change to either.
    int kindCode() const;
};

// The user's persona for one chat and storyline (name, gender, description), which takes the
// default persona's place in that chat.
class EditChatSupplementSettingsController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString intro READ intro NOTIFY introChanged)
    Q_PROPERTY(int introByteLength READ introByteLength NOTIFY introChanged)
    Q_PROPERTY(int gender READ gender WRITE setGender NOTIFY genderChanged)
    Q_PROPERTY(QStringList genderList READ genderList CONSTANT)
    Q_PROPERTY(bool isOfficial READ isOfficial CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadStateChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadStateChanged)

public:
    explicit EditChatSupplementSettingsController(QObject *parent = nullptr);

    const EditChatSupplementSettingsConfig &config() const { return m_config; }
    QString name() const { return m_name; }
    QString intro() const { return m_intro; }
    int introByteLength() const;
    int gender() const { return m_gender; }
    void setGender(int gender);
    QStringList genderList() const;
    bool isOfficial() const { return m_config.isOfficial; }
    // False until the first successful load, and editCommit refuses to save while it is.
    bool loaded() const { return m_loaded; }
    bool loadFailed() const { return m_loadFailed; }

    Q_INVOKABLE bool setName(const QString &text);
    Q_INVOKABLE bool setIntro(const QString &text);
    Q_INVOKABLE void initModels();
    Q_INVOKABLE void editCommit();
    Q_INVOKABLE void editClear();

signals:
    void nameChanged();
    void introChanged();
    void genderChanged();
    void loadStateChanged();

protected:
    void onInit() override;

private:
    EditChatSupplementSettingsConfig m_config;
    QString m_name;
    QString m_intro;
    // 2 is the position of "other" in genderList and the value editClear goes back to.
    int m_gender = 2;
    bool m_loaded = false;
    // Both load flags are false while the first load runs; a failure sets this one, and a later
    // success clears it.
    bool m_loadFailed = false;
    bool m_busy = false;
    // The record as it was loaded; edits change m_name, m_intro and m_gender and leave this as it
    // is.
    std::optional<TNUserSettingModel> m_userSettingModel;
};
