#pragma once

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/framework_controller.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"
#include "models/chat_records.h"
#include "models/replace_model.h"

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
    void choose(const QString &language);
    QString m_id;
    TNModeData m_modeData;
};

// Who may add the user as a friend.
class SettingAddFirendController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(int selectedType READ selectedType WRITE setSelectedType NOTIFY selectedTypeChanged)
    TN_PROPERTY(int, selectedType, setSelectedType, 0)
public:
    explicit SettingAddFirendController(QObject *parent = nullptr);
    Q_INVOKABLE void settype(int value);
    Q_INVOKABLE bool systemBack();
signals:
    void selectedTypeChanged();
protected:
    void onInit() override;
};

// The about page: versions, the update check and the maker's pages.
class SettingAboutController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString currentVersion READ currentVersion WRITE setCurrentVersion NOTIFY currentVersionChanged)
    Q_PROPERTY(QString latestVersion READ latestVersion WRITE setLatestVersion NOTIFY latestVersionChanged)
    TN_PROPERTY(QString, currentVersion, setCurrentVersion, QStringLiteral("2.00.00"))
    TN_PROPERTY(QString, latestVersion, setLatestVersion, QStringLiteral("2.00.00"))
public:
    explicit SettingAboutController(QObject *parent = nullptr);
    Q_INVOKABLE void checkVersion();
    // "site", "agreement" or "privacy".
    Q_INVOKABLE void openPage(const QString &which);
    Q_INVOKABLE void openLineSwitch();
    Q_INVOKABLE void showAdvice();
signals:
    void currentVersionChanged();
    void latestVersionChanged();
protected:
    void onInit() override;
};

// The two service lines; the chosen one is used at once and kept for the next start.
class SettingLinechangeController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(int selectedLine READ selectedLine WRITE setSelectedLine NOTIFY selectedLineChanged)
    TN_PROPERTY(int, selectedLine, setSelectedLine, 0)
public:
    explicit SettingLinechangeController(QObject *parent = nullptr);
    Q_INVOKABLE void chooseLine(int line);
    // At start: the line chosen on this page, when one was.
    static void restoreChosenLine();
signals:
    void selectedLineChanged();
protected:
    void onInit() override;
};

// The help centre: categories with topics; the chosen topic's title and text.
class HelpPageController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool leftViewShown READ leftViewShown WRITE setLeftViewShown NOTIFY leftViewShownChanged)
    Q_PROPERTY(QVariantList expandedCategories READ expandedCategories WRITE setExpandedCategories NOTIFY expandedCategoriesChanged)
    Q_PROPERTY(QString selectedTopic READ selectedTopic WRITE setSelectedTopic NOTIFY selectedTopicChanged)
    Q_PROPERTY(QVariantList helpCategories READ helpCategories CONSTANT)
    Q_PROPERTY(QVariantList helpTopics READ helpTopics CONSTANT)
    TN_PROPERTY(bool, leftViewShown, setLeftViewShown, false)
    TN_PROPERTY(QVariantList, expandedCategories, setExpandedCategories, QVariantList())
    // The topic shown on the right: the chosen one, or the first topic while none is chosen.
    Q_PROPERTY(QString shownTopic READ shownTopic NOTIFY selectedTopicChanged)
    TN_PROPERTY(QString, selectedTopic, setSelectedTopic, QString())
public:
    explicit HelpPageController(QObject *parent = nullptr);
    QString shownTopic() const { return m_selectedTopic.isEmpty() ? QStringLiteral("type_of_points") : m_selectedTopic; }
    QVariantList helpCategories() const;
    QVariantList helpTopics() const;
    Q_INVOKABLE void toggleCategory(int index);
signals:
    void leftViewShownChanged();
    void expandedCategoriesChanged();
    void selectedTopicChanged();
protected:
    void onInit() override;
};

// The replacement words: loaded from the service, edited here, sent whole on "save".
class CustomRelaceWordController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList replaceModels READ replaceModels NOTIFY replaceModelsChanged)
    Q_PROPERTY(bool isEditing READ isEditing WRITE setIsEditing NOTIFY isEditingChanged)
    Q_PROPERTY(bool loaded READ loaded WRITE setLoaded NOTIFY loadedChanged)
    Q_PROPERTY(int maxCount READ maxCount CONSTANT)
    TN_PROPERTY(bool, isEditing, setIsEditing, false)
    TN_PROPERTY(bool, loaded, setLoaded, false)
public:
    explicit CustomRelaceWordController(QObject *parent = nullptr);
    QVariantList replaceModels() const;
    int maxCount() const { return 50; }
    const QList<ReplaceModel> &pairs() const { return m_pairs; }
    Q_INVOKABLE void addNewReplacemodel();
    Q_INVOKABLE void deletItem(int index);
    Q_INVOKABLE void setKey(int index, const QString &text);
    Q_INVOKABLE void setValue(int index, const QString &text);
    Q_INVOKABLE void commit();
    Q_INVOKABLE void _getAllReplaceData();
signals:
    void replaceModelsChanged();
    void isEditingChanged();
    void loadedChanged();
protected:
    void onReady() override;
private:
    QList<ReplaceModel> m_pairs;
    bool m_sending = false;
};

// Light, dark, follow the system or the custom palette, and the five colour schemes.
class ThemeSettingController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString selectedThemeName READ selectedThemeName WRITE setSelectedThemeName NOTIFY selectedThemeNameChanged)
    Q_PROPERTY(bool isFollowSystem READ isFollowSystem WRITE setIsFollowSystem NOTIFY isFollowSystemChanged)
    Q_PROPERTY(bool isCustomTheme READ isCustomTheme WRITE setIsCustomTheme NOTIFY isCustomThemeChanged)
    Q_PROPERTY(int themeType READ themeType WRITE setThemeType NOTIFY themeTypeChanged)
    Q_PROPERTY(QVariantList themeList READ themeList CONSTANT)
    TN_PROPERTY(QString, selectedThemeName, setSelectedThemeName, QString())
    TN_PROPERTY(bool, isFollowSystem, setIsFollowSystem, true)
    TN_PROPERTY(bool, isCustomTheme, setIsCustomTheme, false)
    TN_PROPERTY(int, themeType, setThemeType, 0)
public:
    explicit ThemeSettingController(QObject *parent = nullptr);
    QVariantList themeList() const;
    // The swatch colours of scheme i (gradient start and end) in the variant the stored type shows.
    Q_INVOKABLE QVariantList swatch(int scheme) const;
    Q_INVOKABLE void changeThemModel(int index);
    Q_INVOKABLE void changeCustomThemeModel();
    Q_INVOKABLE void themSwitchOnchanged(bool value);
    Q_INVOKABLE void chooseMode(int type);
    Q_INVOKABLE void toAddCustomThemePage();
signals:
    void selectedThemeNameChanged();
    void isFollowSystemChanged();
    void isCustomThemeChanged();
    void themeTypeChanged();
protected:
    void onInit() override;
};

// The custom palette editor: twelve colours, stored on "save".
class AddCustomThemeController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList themeColors READ themeColors NOTIFY themeColorsChanged)
    Q_PROPERTY(bool isChanged READ isChanged WRITE setIsChanged NOTIFY isChangedChanged)
    Q_PROPERTY(QStringList colorNames READ colorNames CONSTANT)
    // The row whose picker is open, -1 for none; the back key closes the picker first.
    Q_PROPERTY(int pickerRow READ pickerRow WRITE setPickerRow NOTIFY pickerRowChanged)
    TN_PROPERTY(bool, isChanged, setIsChanged, false)
    TN_PROPERTY(int, pickerRow, setPickerRow, -1)
public:
    explicit AddCustomThemeController(QObject *parent = nullptr);
    QVariantList themeColors() const;
    QStringList colorNames() const;
    QList<QColor> colours() const { return m_colours; }
    Q_INVOKABLE void setColour(int index, const QColor &colour);
    // Reads "AARRGGBB" or "#AARRGGBB"/"#RRGGBB"; false for anything else (nothing changes).
    Q_INVOKABLE bool setColourText(int index, const QString &text);
    Q_INVOKABLE QString colourText(int index) const;
    Q_INVOKABLE void reset();
    Q_INVOKABLE void saveCustomTheme();
    void checkLocalCustomTheme();
    Q_INVOKABLE bool systemBack();
signals:
    void themeColorsChanged();
    void isChangedChanged();
    void pickerRowChanged();
protected:
    void onInit() override;
private:
    QList<QColor> m_colours;
    QList<QColor> m_source;
};

// Text size: 0.9, 1.0 or 1.1 for all text.
class AdjustTextScaleController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(double currentScale READ currentScale WRITE setCurrentScale NOTIFY currentScaleChanged)
    Q_PROPERTY(int selectedSize READ selectedSize WRITE setSelectedSize NOTIFY selectedSizeChanged)
    Q_PROPERTY(QStringList previewLines READ previewLines CONSTANT)
    TN_PROPERTY(double, currentScale, setCurrentScale, 1.0)
    TN_PROPERTY(int, selectedSize, setSelectedSize, 1)
public:
    explicit AdjustTextScaleController(QObject *parent = nullptr);
    QStringList previewLines() const;
    void loadTextScale();
    Q_INVOKABLE void setTextSize(int size);
signals:
    void currentScaleChanged();
    void selectedSizeChanged();
protected:
    void onInit() override;
};

// The exported transcripts, newest first.
class ChatHistoryExportController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList histories READ histories NOTIFY historiesChanged)
    // The record whose delete menu is open, "" for none; the back key closes the menu first.
    Q_PROPERTY(QString menuModelID READ menuModelID WRITE setMenuModelID NOTIFY menuModelIDChanged)
    TN_PROPERTY(QString, menuModelID, setMenuModelID, QString())
public:
    explicit ChatHistoryExportController(QObject *parent = nullptr);
    QVariantList histories() const;
    int count() const { return int(m_records.size()); }
    Q_INVOKABLE void toPreview(int index);
    Q_INVOKABLE void deleteRecord(const QString &modelID);
    Q_INVOKABLE void clearhistory();
    Q_INVOKABLE bool systemBack();
signals:
    void historiesChanged();
    void menuModelIDChanged();
protected:
    void onInit() override;
private:
    QList<ChatHistoryExportModel> m_records;
};

// One transcript: copy it whole or save it as a text file.
class ChatHistoryExportPreviewController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString content READ content CONSTANT)
public:
    explicit ChatHistoryExportPreviewController(QObject *parent = nullptr);
    QString content() const { return m_model.content; }
    Q_INVOKABLE void copyAll();
    // Saves the transcript as a ".txt" file where the user chooses in the save-file dialog, which
    // suggests its file name; a cancelled dialog does nothing.
    Q_INVOKABLE void exportFile();
    // Writes the transcript to `path` as UTF-8, replacing any file there; false (and a toast) when
    // it could not be written.
    bool writeTo(const QString &path);
protected:
    void onInit() override;
private:
    ChatHistoryExportModel m_model;
};
