#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "framework/tn_property.h"
#include "features/aichat/chat_page/tn_chat2_bot_controller.h"
#include "models/chat_records.h"

// The mode and model sheet: the user's AI settings (model, reply style and length, novel mode,
// summary, temperature), loaded when the sheet opens and sent back only on confirmation. A sheet
// whose load failed holds no record and never sends one: it offers a reload instead.
class TNBottomSheetModeSwitchState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TnChat2BotController *controller MEMBER m_controller)
    Q_PROPERTY(int sheetId MEMBER m_sheetId)
    Q_PROPERTY(QVariantList models READ models NOTIFY recordChanged)
    Q_PROPERTY(QVariantList replyStyles READ replyStyles CONSTANT)
    Q_PROPERTY(QVariantList replyLengths READ replyLengths CONSTANT)
    Q_PROPERTY(int mode READ mode NOTIFY recordChanged)
    Q_PROPERTY(int length READ length NOTIFY recordChanged)
    Q_PROPERTY(int model READ model NOTIFY recordChanged)
    Q_PROPERTY(bool novel READ novel NOTIFY recordChanged)
    Q_PROPERTY(bool summary READ summary NOTIFY recordChanged)
    Q_PROPERTY(double temperature READ temperature NOTIFY recordChanged)
    Q_PROPERTY(QString temperatureText READ temperatureText NOTIFY recordChanged)
    Q_PROPERTY(QString modelIntro READ modelIntro NOTIFY recordChanged)
    Q_PROPERTY(QString replyStyleDesc READ replyStyleDesc NOTIFY recordChanged)
    Q_PROPERTY(QString replyLengthDesc READ replyLengthDesc NOTIFY recordChanged)
    Q_PROPERTY(QString paidPoints READ paidPoints NOTIFY recordChanged)
    Q_PROPERTY(QString freePoints READ freePoints NOTIFY recordChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged)
    Q_PROPERTY(int selectedModelIndex READ selectedModelIndex NOTIFY selectedModelIndexChanged)
    TN_PROPERTY(bool, loaded, setLoaded, false)
    TN_PROPERTY(bool, loadFailed, setLoadFailed, false)
    TN_PROPERTY(int, selectedModelIndex, setSelectedModelIndex, 0)

public:
    explicit TNBottomSheetModeSwitchState(QObject *parent = nullptr);
    ~TNBottomSheetModeSwitchState() override;

    QVariantList models() const;
    QVariantList replyStyles() const;
    QVariantList replyLengths() const;
    int mode() const { return m_data.Mode ? int(*m_data.Mode) : -1; }
    int length() const { return m_data.Length ? int(*m_data.Length) : -1; }
    int model() const { return m_data.Model ? int(*m_data.Model) : -1; }
    bool novel() const { return m_data.Novel == 1; }
    bool summary() const { return m_data.Summary == 1; }
    double temperature() const;
    QString temperatureText() const;
    QString modelIntro() const;
    QString replyStyleDesc() const;
    QString replyLengthDesc() const;
    QString paidPoints() const;
    QString freePoints() const;
    const TNModeData &record() const { return m_data; }

    // Refreshes the user's points, then loads the settings.
    Q_INVOKABLE void load();
    Q_INVOKABLE void selectModel(int index);
    Q_INVOKABLE void setMode(int replyIndex);
    Q_INVOKABLE void setLength(int replyIndex);
    // The switches report the value they showed.
    Q_INVOKABLE void setNovelFrom(bool showed);
    Q_INVOKABLE void setSummaryFrom(bool showed);
    Q_INVOKABLE void setTemperature(double value);
    // Sends the record; closes the sheet and updates the chat's model label on success.
    Q_INVOKABLE void commit();

signals:
    void recordChanged();
    void loadedChanged();
    void loadFailedChanged();
    void selectedModelIndexChanged();

private:
    void loadSettings();
    void closeOverlay();

    QPointer<TnChat2BotController> m_controller;
    int m_sheetId = 0;
    TNModeData m_data;
    std::function<void()> m_closeLoading;
};

// The supplementary setting of one chat: one free text (at most 4000 UTF-8 bytes) that the
// service adds to the character's settings for this chat and storyline.
class TNBootomSheetCharactorBackEditState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int sheetId MEMBER m_sheetId)
    Q_PROPERTY(QString botID MEMBER m_botID)
    Q_PROPERTY(QString storyLineID MEMBER m_storyLineID)
    Q_PROPERTY(QString type MEMBER m_type)
    Q_PROPERTY(bool isOfficial MEMBER m_isOfficial)
    Q_PROPERTY(int byteLength READ byteLength NOTIFY textChanged)
    Q_PROPERTY(int byteLimit READ byteLimit CONSTANT)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged)
    TN_PROPERTY(QString, text, setText, QString())
    TN_PROPERTY(bool, loaded, setLoaded, false)
    TN_PROPERTY(bool, loadFailed, setLoadFailed, false)

public:
    static constexpr int kByteLimit = 4000;
    explicit TNBootomSheetCharactorBackEditState(QObject *parent = nullptr);
    ~TNBootomSheetCharactorBackEditState() override;

    int byteLength() const { return int(m_text.toUtf8().size()); }
    int byteLimit() const { return kByteLimit; }
    int kindCode() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void clear() { setText(QString()); }
    Q_INVOKABLE void save();

signals:
    void textChanged();
    void loadedChanged();
    void loadFailedChanged();

private:
    void closeOverlay();

    int m_sheetId = 0;
    QString m_botID, m_storyLineID, m_type;
    bool m_isOfficial = false;
    std::function<void()> m_closeLoading;
};
