/*
 * Offers QML the selected reply language and, apart from it, the language typed by hand. Both
 * choosing methods end in the private choose(), which needs the settings record to be loaded and
 * otherwise fetches it again instead of sending. The selected language changes before the service
 * has confirmed it, so watchers may see it change back.
 */
#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"
#include "models/chat_records.h"

// The reply language of the AI characters: four presets or a typed language, sent at once.
class SettingReplyLanguageController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString selectedLanguage READ selectedLanguage WRITE setSelectedLanguage NOTIFY selectedLanguageChanged)
    Q_PROPERTY(QString otherLanguage READ otherLanguage WRITE setOtherLanguage NOTIFY otherLanguageChanged)
    Q_PROPERTY(bool loaded READ loaded WRITE setLoaded NOTIFY loadedChanged)
    Q_PROPERTY(QVariantList languagePresets READ languagePresets CONSTANT)
    TN_PROPERTY(QString, selectedLanguage, setSelectedLanguage, QString())
    TN_PROPERTY(QString, otherLanguage, setOtherLanguage, QString())
    TN_PROPERTY(bool, loaded, setLoaded, false)
public:
    explicit SettingReplyLanguageController(QObject *parent = nullptr);
    QVariantList languagePresets() const;
    Q_INVOKABLE void getreplyLanuage();
    Q_INVOKABLE void choosePreset(const QString &value);
    Q_INVOKABLE void chooseOther(const QString &text);
    // Every way of leaving hands the result back.
    Q_INVOKABLE bool systemBack();
    QVariantMap result() const;
signals:
    void selectedLanguageChanged();
    void otherLanguageChanged();
    void loadedChanged();
protected:
    void onInit() override;
private:
    // Common last step of choosePreset() and chooseOther(). They set the typed text first, and
    // this one sends.
    void choose(const QString &language);
    // Read from the route arguments and returned unchanged in result().
    QString m_id;
    // The last record the service delivered or accepted.
    TNModeData m_modeData;
};
