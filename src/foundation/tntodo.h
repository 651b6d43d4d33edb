#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// App-wide reactive settings that several screens read and a few change, and the fixed option
// lists of the character and scene forms. Writing a setting does not store it: the screen that
// changes one also stores its key (the save* helpers below do both).
//
// Each stored key has exactly one default, used by every reader (the k*Default constants).
class TNTODO : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged)
    Q_PROPERTY(bool easterEggSwitch READ easterEggSwitch WRITE setEasterEggSwitch NOTIFY easterEggSwitchChanged)
    Q_PROPERTY(bool enterToSend READ enterToSend WRITE setEnterToSend NOTIFY enterToSendChanged)
    Q_PROPERTY(bool bubbleBlur READ bubbleBlur WRITE setBubbleBlur NOTIFY bubbleBlurChanged)
    Q_PROPERTY(bool defaultSort READ defaultSort WRITE setDefaultSort NOTIFY defaultSortChanged)
    Q_PROPERTY(bool continueBtnOpen READ continueBtnOpen WRITE setContinueBtnOpen NOTIFY continueBtnOpenChanged)
    Q_PROPERTY(bool timeShow READ timeShow WRITE setTimeShow NOTIFY timeShowChanged)
    Q_PROPERTY(double maxEffect READ maxEffect WRITE setMaxEffect NOTIFY maxEffectChanged)
    Q_PROPERTY(double scaleFactor READ scaleFactor WRITE setScaleFactor NOTIFY scaleFactorChanged)
    Q_PROPERTY(double topdistance READ topdistance WRITE setTopdistance NOTIFY topdistanceChanged)

    Q_PROPERTY(QVariantList roleBodyTypeMapList READ roleBodyTypeMapList CONSTANT)
    Q_PROPERTY(QVariantList classifyMapList READ classifyMapList CONSTANT)
    Q_PROPERTY(QVariantList sceneThemeClassifyMapList READ sceneThemeClassifyMapList CONSTANT)
    Q_PROPERTY(QVariantList sceneBackClassifyMapList READ sceneBackClassifyMapList CONSTANT)
    Q_PROPERTY(QVariantList sceneGenderList READ sceneGenderList CONSTANT)
    Q_PROPERTY(QVariantList sceneCatgoryList READ sceneCatgoryList CONSTANT)
    Q_PROPERTY(QVariantList fillterRolesOpenTimeList READ fillterRolesOpenTimeList CONSTANT)
public:
    // Preference keys and their one default each.
    static inline const char *textScaleKey = "text_scale";
    static inline const char *easterEggKey = "easter_egg_switch";
    static inline const char *enterToSendKey = "enterToSend";
    static inline const char *bubbleBlurKey = "bubble_blur";
    static inline const char *defaultSortKey = "defaultSort";
    static inline const char *continueBtnOpenKey = "continueBtnOpen";
    static inline const char *timeShowKey = "time_show";
    static inline const char *maxEffectKey = "maxEffect";
    static inline const char *scaleFactorKey = "scaleFactor";
    static constexpr double kTextScaleDefault = 1.0;
    static constexpr bool kEasterEggDefault = false;
    static constexpr bool kEnterToSendDefault = false;
    static constexpr bool kBubbleBlurDefault = true;
    static constexpr bool kDefaultSortDefault = true;
    static constexpr bool kContinueBtnOpenDefault = true;
    static constexpr bool kTimeShowDefault = true;
    static constexpr double kMaxEffectDefault = 35;
    static constexpr double kScaleFactorDefault = 25;
    static constexpr double kTopdistanceInitial = 40;

    static TNTODO *instance();

    // What Enter does in a chat's input, given the key's modifiers: Ctrl+Enter always sends,
    // Shift+Enter and Alt+Enter always start a new line, a bare Enter follows "enterToSend".
    Q_INVOKABLE bool returnSends(int modifiers) const;
    static TNTODO *create(QQmlEngine *, QJSEngine *);

    double textScale() const { return m_textScale; }
    void setTextScale(double value);
    bool easterEggSwitch() const { return m_easterEggSwitch; }
    void setEasterEggSwitch(bool value);
    bool enterToSend() const { return m_enterToSend; }
    void setEnterToSend(bool value);
    bool bubbleBlur() const { return m_bubbleBlur; }
    void setBubbleBlur(bool value);
    bool defaultSort() const { return m_defaultSort; }
    void setDefaultSort(bool value);
    bool continueBtnOpen() const { return m_continueBtnOpen; }
    void setContinueBtnOpen(bool value);
    bool timeShow() const { return m_timeShow; }
    void setTimeShow(bool value);
    double maxEffect() const { return m_maxEffect; }
    void setMaxEffect(double value);
    double scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(double value);
    double topdistance() const { return m_topdistance; }
    void setTopdistance(double value);

    // Start-up: "defaultSort", "text_scale" and "easter_egg_switch" from the store.
    void loadStartupSettings();
    // The AI chat opening: "enterToSend", "continueBtnOpen", "bubble_blur", "time_show".
    Q_INVOKABLE void loadChatSettings();
    // The display-settings sheet opening: "maxEffect" and "scaleFactor".
    Q_INVOKABLE void loadEffectSettings();
    // Change and store in one step.
    Q_INVOKABLE void saveTextScale(double value);
    Q_INVOKABLE void saveEasterEggSwitch(bool value);
    Q_INVOKABLE void saveEnterToSend(bool value);
    Q_INVOKABLE void saveBubbleBlur(bool value);
    Q_INVOKABLE void saveDefaultSort(bool value);
    Q_INVOKABLE void saveContinueBtnOpen(bool value);
    Q_INVOKABLE void saveTimeShow(bool value);
    Q_INVOKABLE void saveMaxEffect(double value);
    Q_INVOKABLE void saveScaleFactor(double value);

    // Option lists: maps with "index" and "showname" (and "value" in the open-time list), in
    // display order. The texts come from the active table when a list is first used.
    static QVariantList roleBodyTypeMapList();
    static QVariantList classifyMapList();
    static QVariantList sceneThemeClassifyMapList();
    static QVariantList sceneBackClassifyMapList();
    static QVariantList sceneGenderList();
    static QVariantList sceneCatgoryList();
    static QVariantList fillterRolesOpenTimeList();
    // The same lists built for a given interface locale, uncached.
    enum class OptionList { RoleBodyType, Classify, SceneTheme, SceneBack, SceneGender, SceneCategory, OpenTime };
    static QVariantList buildOptionList(OptionList list, const QString &locale);

    // Back to the values of a fresh run (tests).
    void resetForTesting();

signals:
    void textScaleChanged();
    void easterEggSwitchChanged();
    void enterToSendChanged();
    void bubbleBlurChanged();
    void defaultSortChanged();
    void continueBtnOpenChanged();
    void timeShowChanged();
    void maxEffectChanged();
    void scaleFactorChanged();
    void topdistanceChanged();

private:
    explicit TNTODO(QObject *parent = nullptr);
    double m_textScale = kTextScaleDefault;
    bool m_easterEggSwitch = kEasterEggDefault;
    bool m_enterToSend = kEnterToSendDefault;
    bool m_bubbleBlur = kBubbleBlurDefault;
    bool m_defaultSort = kDefaultSortDefault;
    bool m_continueBtnOpen = kContinueBtnOpenDefault;
    bool m_timeShow = kTimeShowDefault;
    double m_maxEffect = kMaxEffectDefault;
    double m_scaleFactor = kScaleFactorDefault;
    double m_topdistance = kTopdistanceInitial;
};
