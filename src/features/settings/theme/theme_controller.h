/*
 * Publishes the theme state to QML and takes the user's choices through invokable methods. The
 * state is spread over a type number and two flags that have to agree, so the methods set them
 * together and then tell ThemManger. The colour scheme is a separate choice, held by name.
 */
#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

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
    // Each entry is a map, and its "name" is the value selectedThemeName is set to.
    QVariantList themeList() const;
    // The swatch colours of scheme i (gradient start and end) in the variant the stored type shows.
    Q_INVOKABLE QVariantList swatch(int scheme) const;
    // Takes a position in themeList(), where 0 to 4 are the built-in schemes.
    Q_INVOKABLE void changeThemModel(int index);
    Q_INVOKABLE void changeCustomThemeModel();
    Q_INVOKABLE void themSwitchOnchanged(bool value);
    Q_INVOKABLE void chooseMode(int type);
    // Switches to the custom palette only if the opened page reports that a theme was added.
    Q_INVOKABLE void toAddCustomThemePage();
signals:
    void selectedThemeNameChanged();
    void isFollowSystemChanged();
    void isCustomThemeChanged();
    void themeTypeChanged();
protected:
    void onInit() override;
};
