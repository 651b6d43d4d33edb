#pragma once

#include <QJsonObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

class TNStringCipher;

// The key-value preference store behind QSettings. The store opens on first use, so no write is
// ever lost for being early. Lists and objects are stored as JSON text.
class SharedPreferencesTool
{
public:
    static SharedPreferencesTool &getInstance();
    // Points the store at another file (tests); closes the current one.
    static void setStorePath(const QString &path);
    static QString storePath();

    static QString getString(const QString &key, const QString &defValue = QString());
    static bool putString(const QString &key, const QString &value);
    static int getInt(const QString &key, int defValue);
    static bool putInt(const QString &key, int value);
    static double getDouble(const QString &key, double defValue);
    static bool putDouble(const QString &key, double value);
    static bool getBoolValue(const QString &key, bool defValue);
    static bool putBoolValue(const QString &key, bool value);
    static QStringList getStringList(const QString &key);
    static bool putStringList(const QString &key, const QStringList &list);
    // The stored text decoded as a JSON object; none when absent, "" or not an object.
    static std::optional<QJsonObject> getObject(const QString &key);
    static bool putObject(const QString &key, const QJsonObject &object);
    static bool contains(const QString &key);
    static bool remove(const QString &key);
    static void sync();

    // "defaultSort" (true when absent, the one default of that key).
    static bool getBool();
    static bool putBool(bool value);
    // "searchHistoryKey": a list of JSON objects; none when absent.
    static std::optional<QList<QJsonObject>> getObjectList();
    static bool putObjectList(const QList<QJsonObject> &list);

    // The one encrypted text ("xxx_xxx_xxx", the saved sign-in password), under the local-string
    // cipher. Writing answers false and stores nothing when the text cannot be encrypted;
    // reading gives "" when the value is absent, blank or cannot be decrypted.
    // The cipher is a required port: the app installs it before the store is read.
    static void setCipher(std::shared_ptr<const TNStringCipher> cipher);
    static bool putSecurityString(const QString &text);
    static QString getSecurityString();
    // The same under another key (the kept sign-in e-mail).
    static bool putSecurityString(const QString &key, const QString &text);
    static QString getSecurityString(const QString &key);
    static inline const char *securityStringKey = "xxx_xxx_xxx";

    QSettings &settings() { return *m_settings; }

private:
    SharedPreferencesTool();
    std::unique_ptr<QSettings> m_settings;
};
