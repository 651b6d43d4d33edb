/*
 * Reads and writes typed preferences in one INI file. getInstance() opens the file on first use,
 * the accessors reach it through store(), and writes finish in written(), which reports whether
 * the data reached the disk. Lists and objects are turned into compact JSON text, and encrypted
 * strings pass through the installed cipher before they take the ordinary string path. Changing
 * the path drops the open store, and the next access opens the new file.
 */
#include "foundation/shared_preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

#include "foundation/tntodo.h"
#include "foundation/tn_port.h"
#include "foundation/tn_string_cipher.h"

namespace {
// Empty means that no path was set and storePath() uses the platform's configuration folder.
QString &customPath()
{
    static QString path;
    return path;
}
std::unique_ptr<SharedPreferencesTool> &storage()
{
    static std::unique_ptr<SharedPreferencesTool> instance;
    return instance;
}
}

SharedPreferencesTool::SharedPreferencesTool()
{
    const QString path = storePath();
    // The folder is created before the file is opened; one that already exists is no error.
    QDir().mkpath(QFileInfo(path).absolutePath());
    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QString SharedPreferencesTool::storePath()
{
    if (!customPath().isEmpty())
        return customPath();
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/preferences.ini");
}

void SharedPreferencesTool::setStorePath(const QString &path)
{
    // Pending changes are flushed to the old file before it is closed. References taken earlier
    // from getInstance() or settings() dangle after the reset; the next getInstance() call opens
    // the new path.
    if (storage())
        storage()->m_settings->sync();
    storage().reset();
    customPath() = path;
}

SharedPreferencesTool &SharedPreferencesTool::getInstance()
{
    // Plain new is needed because the constructor is private and std::make_unique cannot reach it.
    if (!storage())
        storage().reset(new SharedPreferencesTool());
    return *storage();
}

static QSettings &store()
{
    return SharedPreferencesTool::getInstance().settings();
}

// Every change is on disk before it is reported as saved: QSettings otherwise keeps it in memory
// until a later sync, and a process that dies meanwhile loses what the user was told was kept.
static bool written()
{
    store().sync();
    return store().status() == QSettings::NoError;
}

QString SharedPreferencesTool::getString(const QString &key, const QString &defValue)
{
    const QVariant value = store().value(key);
    // Only an absent key gives the default; a stored empty text comes back as empty.
    return value.isValid() ? value.toString() : defValue;
}

bool SharedPreferencesTool::putString(const QString &key, const QString &value)
{
    store().setValue(key, value);
    return written();
}

int SharedPreferencesTool::getInt(const QString &key, int defValue)
{
    // The flag stays false for an absent key as well as for text that is no integer, so both give
    // the default, while a stored 0 is returned as 0.
    bool ok = false;
    const int value = store().value(key).toInt(&ok);
    return ok ? value : defValue;
}

bool SharedPreferencesTool::putInt(const QString &key, int value)
{
    store().setValue(key, value);
    return written();
}

double SharedPreferencesTool::getDouble(const QString &key, double defValue)
{
    bool ok = false;
    const double value = store().value(key).toDouble(&ok);
    return ok ? value : defValue;
}

bool SharedPreferencesTool::putDouble(const QString &key, double value)
{
    store().setValue(key, value);
    return written();
}

bool SharedPreferencesTool::getBoolValue(const QString &key, bool defValue)
{
    const QVariant value = store().value(key);
    if (!value.isValid())
        return defValue;
    // The INI file hands values back as text, so the words and digits are compared here: " TRUE "
    // and "1" both read as true. Other text, such as "yes", gives the default and not false.
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return defValue;
}

bool SharedPreferencesTool::putBoolValue(const QString &key, bool value)
{
    store().setValue(key, value);
    return written();
}

QStringList SharedPreferencesTool::getStringList(const QString &key)
{
    const QVariant value = store().value(key);
    if (!value.isValid())
        return {};
    // Lists are kept as JSON text so that an empty list survives the INI format.
    const QJsonDocument doc = QJsonDocument::fromJson(value.toString().toUtf8());
    // Damaged text reads as an empty list, the same as an absent key.
    if (!doc.isArray())
        return {};
    // An item that is not a string becomes an empty string and keeps its place in the list.
    QStringList list;
    for (const auto &item : doc.array())
        list.append(item.toString());
    return list;
}

bool SharedPreferencesTool::putStringList(const QString &key, const QStringList &list)
{
    store().setValue(key, QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact)));
    return written();
}

std::optional<QJsonObject> SharedPreferencesTool::getObject(const QString &key)
{
    // An absent key and a stored empty text both arrive here as "", so neither reaches the parser.
    const QString text = getString(key);
    if (text.isEmpty())
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}

bool SharedPreferencesTool::putObject(const QString &key, const QJsonObject &object)
{
    return putString(key, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

bool SharedPreferencesTool::contains(const QString &key)
{
    return store().contains(key);
}

bool SharedPreferencesTool::remove(const QString &key)
{
    // Removing an absent key changes nothing and still reports the state of the store.
    store().remove(key);
    return written();
}

void SharedPreferencesTool::sync()
{
    store().sync();
}

bool SharedPreferencesTool::getBool()
{
    return getBoolValue(QLatin1String(TNTODO::defaultSortKey), TNTODO::kDefaultSortDefault);
}

bool SharedPreferencesTool::putBool(bool value)
{
    return putBoolValue(QLatin1String(TNTODO::defaultSortKey), value);
}

std::optional<QList<QJsonObject>> SharedPreferencesTool::getObjectList()
{
    // Tells "never stored" (none) from a stored empty list, which getStringList() alone would not
    // distinguish.
    if (!contains(QStringLiteral("searchHistoryKey")))
        return std::nullopt;
    QList<QJsonObject> list;
    for (const QString &text : getStringList(QStringLiteral("searchHistoryKey"))) {
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
        // An entry that does not parse as an object is skipped and the others are kept, so the
        // result can be shorter than the stored list.
        if (doc.isObject())
            list.append(doc.object());
    }
    return list;
}

bool SharedPreferencesTool::putObjectList(const QList<QJsonObject> &list)
{
    // Objects are encoded twice: each becomes a JSON text, and those texts become the items of a
    // JSON list. getObjectList() undoes the two layers in reverse order.
    QStringList texts;
    for (const QJsonObject &object : list)
        texts.append(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    return putStringList(QStringLiteral("searchHistoryKey"), texts);
}

namespace {
// Null until setCipher() is called; the encrypted accessors check for that before each use.
std::shared_ptr<const TNStringCipher> &installedCipher()
{
    static std::shared_ptr<const TNStringCipher> cipher;
    return cipher;
}
} // namespace

void SharedPreferencesTool::setCipher(std::shared_ptr<const TNStringCipher> cipher)
{
    installedCipher() = std::move(cipher);
}

bool SharedPreferencesTool::putSecurityString(const QString &text)
{
    return putSecurityString(QLatin1String(securityStringKey), text);
}

QString SharedPreferencesTool::getSecurityString()
{
    return getSecurityString(QLatin1String(securityStringKey));
}

bool SharedPreferencesTool::putSecurityString(const QString &key, const QString &text)
{
    const TNStringCipher *port = installedCipher().get();
    // Without a cipher the write is refused, so the text is not stored unencrypted instead.
    if (!port) {
        TNPort::missing("preference cipher");
        return false;
    }
    // A failed encryption returns before putString(), which leaves the value stored earlier under
    // this key in place.
    const auto cipher = port->encrypt(text);
    if (!cipher)
        return false;
    return putString(key, *cipher);
}

QString SharedPreferencesTool::getSecurityString(const QString &key)
{
    // A blank value returns before the cipher is looked up, so reading an absent key reports no
    // missing port.
    const QString stored = getString(key).trimmed();
    if (stored.isEmpty())
        return {};
    const TNStringCipher *port = installedCipher().get();
    if (!port) {
        TNPort::missing("preference cipher");
        return {};
    }
    // A failed decryption gives the same "" as an absent value; callers cannot tell the two apart.
    return port->decrypt(stored).value_or(QString());
}
