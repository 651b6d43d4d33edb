#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The four translation tables and the lookup rule.
class LanguageConfig : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Lang)
    QML_SINGLETON
    Q_PROPERTY(QString locale READ localeName NOTIFY localeChanged)
    Q_PROPERTY(int revision READ revision NOTIFY localeChanged)
public:
    using Table = QHash<QString, QString>;

    static LanguageConfig *instance();
    static LanguageConfig *create(QQmlEngine *, QJSEngine *);

    // Table names in loading order.
    static QStringList tableNames();
    // Reads a packaged table; an unreadable table or a non-object gives an empty map.
    static Table loadLanguageFromJson(const QString &path, QString *error = nullptr);
    // Takes the four tables from the packaged assets. Each is read when a lookup first needs it
    // (so a start in English reads the English table, and the Simplified Chinese one only when a
    // key is missing there); allTraslations() reads them all.
    static void loadAllLanguages();
    static const QList<QPair<QString, Table>> &allTraslations();
    static void setTable(const QString &name, const Table &table);

    // The interface locale ("en_GB", "zh_CN", ...). Texts are looked up for it.
    static QString interfaceLocale();
    static void setInterfaceLocale(const QString &locale);

    // Looks a key up: the locale's table, a table of the same language (the later loaded
    // wins), the Simplified Chinese table, else the key itself.
    static QString translate(const QString &key);
    static QString translate(const QString &key, const QString &locale);

    Q_INVOKABLE QString t(const QString &key) const { return translate(key); }
    // Replaces "%s"-style placeholders in order.
    Q_INVOKABLE QString tf(const QString &key, const QVariantList &args) const;
    QString localeName() const { return interfaceLocale(); }
    int revision() const { return m_revision; }

signals:
    void localeChanged();

private:
    explicit LanguageConfig(QObject *parent = nullptr);
    int m_revision = 0;
};

// The language choice and the locale whose code every service command carries.
namespace LanguageUtil {
// The supported language codes, in order.
QStringList languageList();
// Chooses the interface locale from a stored "TNLanguageType" text (empty: the platform locale
// text, such as QLocale::system().name() with the script when present). Returns
// [language, country] and sets the current locale.
QStringList getLocalLanguage(const QString &stored, const QString &platformLocale);
// The platform's locale written as language, script when present and country joined by "_".
QString platformLocaleText();
// The current service locale: language "zh", "en" or "jp" and its country.
QPair<QString, QString> currentLocale();
// The "language" member of service commands.
QString languageCode();
void setCurrentLocale(const QString &language, const QString &country);
}
