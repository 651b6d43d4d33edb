/*
 * Holds the editable persona and its load state for a QML form. Gender can be written as a
 * property, while name and intro are read-only properties that change through setName and
 * setIntro, because those two must be able to refuse a text.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "models/session_records.h"

// The persona that the AI sees: name, gender and introduction, loaded from and saved to the
// service. Saving is possible only after a load has succeeded.
class EditSettingsController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(int gender READ gender WRITE setGender NOTIFY genderChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString intro READ intro NOTIFY introChanged)
    Q_PROPERTY(int introBytes READ introBytes NOTIFY introChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadStateChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadStateChanged)
    Q_PROPERTY(QStringList genderNames READ genderNames CONSTANT)
public:
    static constexpr int nameMaxBytes = 300;
    static constexpr int introMaxBytes = 4000;

    explicit EditSettingsController(QObject *parent = nullptr);

    int gender() const { return m_gender; }
    void setGender(int gender);
    QString name() const { return m_name; }
    QString intro() const { return m_intro; }
    // Counts UTF-8 bytes, not characters, to compare with introMaxBytes: "é" counts as 2.
    int introBytes() const { return int(m_intro.toUtf8().size()); }
    bool loaded() const { return m_loaded; }
    bool loadFailed() const { return m_loadFailed; }
    QStringList genderNames() const;

    // Returns false and keeps the old name when the text is over nameMaxBytes; setIntro does the
    // same with its own limit.
    Q_INVOKABLE bool setName(const QString &text);
    Q_INVOKABLE bool setIntro(const QString &text);
    Q_INVOKABLE void load();
    Q_INVOKABLE void editCommit();
    Q_INVOKABLE void editClear();

signals:
    void genderChanged();
    void nameChanged();
    void introChanged();
    // Covers both loaded and loadFailed.
    void loadStateChanged();

protected:
    void onInit() override;

private:
    // 2 is also the fallback for a gender from the service that cannot be used.
    int m_gender = 2;
    QString m_name;
    QString m_intro;
    bool m_loaded = false;
    bool m_loadFailed = false;
    bool m_busy = false;
    std::optional<TNUserSettingModel> m_model;
};
