/*
 * Exposes the settings rows to QML as properties with change signals, and their actions as
 * invokable methods. Methods that ask the service or messaging return at once, and their answers
 * show up later as property changes. Actions that need a yes are split in two: QML can call the
 * one that asks, while the one that acts stays out of its reach.
 */
#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The settings home: privacy, system and account rows; the add-friend policy and online status
// from messaging, the reply language from the service, the cache size from the disk.
class SettingsController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(int addFriendType READ addFriendType WRITE setAddFriendType NOTIFY addFriendTypeChanged)
    Q_PROPERTY(bool addFriendLoaded READ addFriendLoaded WRITE setAddFriendLoaded NOTIFY addFriendLoadedChanged)
    Q_PROPERTY(QString currentLanguageName READ currentLanguageName WRITE setCurrentLanguageName NOTIFY currentLanguageNameChanged)
    Q_PROPERTY(QString currentThemeName READ currentThemeName WRITE setCurrentThemeName NOTIFY currentThemeNameChanged)
    Q_PROPERTY(qint64 cacheSize READ cacheSize WRITE setCacheSize NOTIFY cacheSizeChanged)
    Q_PROPERTY(QString cacheText READ cacheText NOTIFY cacheSizeChanged)
    Q_PROPERTY(int onlineStatusIndex READ onlineStatusIndex WRITE setOnlineStatusIndex NOTIFY onlineStatusIndexChanged)
    Q_PROPERTY(QString addFriendKey READ addFriendKey NOTIFY addFriendTypeChanged)
    TN_PROPERTY(int, addFriendType, setAddFriendType, 0)
    TN_PROPERTY(bool, addFriendLoaded, setAddFriendLoaded, false)
    TN_PROPERTY(QString, currentLanguageName, setCurrentLanguageName, QString())
    TN_PROPERTY(QString, currentThemeName, setCurrentThemeName, QString())
    TN_PROPERTY(qint64, cacheSize, setCacheSize, 0)
    TN_PROPERTY(int, onlineStatusIndex, setOnlineStatusIndex, 0)
public:
    explicit SettingsController(QObject *parent = nullptr);

    // Formatted from cacheSize on each read; it shares that property's signal, so the text and the
    // number change together.
    QString cacheText() const;
    // A translation key for addFriendType. Before the policy has loaded it is the key for 0, so
    // addFriendLoaded tells whether it can be relied on.
    QString addFriendKey() const;

    Q_INVOKABLE void getTypeIndex();
    // Sets onlineStatusIndex to 0 when the status cannot be read.
    Q_INVOKABLE void getSelfIMStatus();
    Q_INVOKABLE void setSelfIMStatus(const QString &status);
    Q_INVOKABLE void getCurrentThemeConfig();
    Q_INVOKABLE void toSettingReplyLanguge();
    Q_INVOKABLE void toSettingTheme();
    // Opens the policy page only after the policy has loaded; until then it shows a toast and
    // requests it again.
    Q_INVOKABLE void toSetAddFrindType();
    Q_INVOKABLE void open(const QString &route, const QVariantMap &arguments = {});
    Q_INVOKABLE void clearCacheTip();
    Q_INVOKABLE void toggleEasterEgg();
    Q_INVOKABLE void toggleBubbleBlur();
    Q_INVOKABLE void showImStatusSheet();
    Q_INVOKABLE void logOutTip();
    // Not invokable, so QML gets here through the question in logOutTip; C++ callers log out
    // without being asked.
    void logOut();

signals:
    void addFriendTypeChanged();
    void addFriendLoadedChanged();
    void currentLanguageNameChanged();
    void currentThemeNameChanged();
    void cacheSizeChanged();
    void onlineStatusIndexChanged();

protected:
    void onInit() override;

private:
    void _getCurrentL();
    void _calculateCacheSize();
    // Deletes without asking; clearCacheTip is the way in.
    void clearCache();
};
