/*
 * Looks up interface texts by key in one table per locale, and turns stored or platform locale
 * texts into a language and country. loadAllLanguages() only registers the packaged tables; the
 * first lookup that needs one reads its file. A key is tried in the exact locale, then in tables
 * of the same language, then in zh_CN, and is returned itself if nothing has it. One mutex covers
 * the tables and the list of those still to be read.
 */
#include "foundation/language.h"

#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>

#include "foundation/tn_logger.h"

namespace {
// A list and not a map, because the order of the tables decides which one wins among those of the
// same language.
QList<QPair<QString, LanguageConfig::Table>> &tables()
{
    static QList<QPair<QString, LanguageConfig::Table>> value;
    return value;
}
// The packaged tables not read yet, by name: each is read when a lookup first needs it. Lookups
// may come from worker threads (error texts of answers decoded there), so the tables and this
// list are only touched under the lock.
QStringList &pendingTables()
{
    static QStringList value;
    return value;
}
QMutex &tablesLock()
{
    static QMutex lock;
    return lock;
}
QString packagedTablePath(const QString &name)
{
    return QStringLiteral(":/assets/json/%1.json").arg(name);
}
// Reads a pending packaged table into its place. Called with the lock held.
void readIfPending(QPair<QString, LanguageConfig::Table> &pair)
{
    // Removing the name both tests and claims the table, so its file is read once. If that fails,
    // the table stays empty and is not tried again until loadAllLanguages() runs; lookups then
    // fall through to the other tables.
    if (!pendingTables().removeOne(pair.first))
        return;
    QString error;
    pair.second = LanguageConfig::loadLanguageFromJson(packagedTablePath(pair.first), &error);
    if (!error.isEmpty())
        Log::d(QStringLiteral("Translation table: %1").arg(error));
}
QString &interfaceLocaleValue()
{
    static QString value = QStringLiteral("zh_CN");
    return value;
}
QPair<QString, QString> &currentLocaleValue()
{
    static QPair<QString, QString> value;
    return value;
}
// Called with the lock held.
const LanguageConfig::Table *tableNamed(const QString &name)
{
    for (auto &pair : tables()) {
        if (pair.first == name) {
            readIfPending(pair);
            return &pair.second;
        }
    }
    // Null means that no table has this name. A registered table whose file could not be read is
    // still returned, empty.
    return nullptr;
}
}

LanguageConfig::LanguageConfig(QObject *parent)
    : QObject(parent)
{
}

LanguageConfig *LanguageConfig::instance()
{
    static LanguageConfig *config = new LanguageConfig();
    return config;
}

LanguageConfig *LanguageConfig::create(QQmlEngine *, QJSEngine *)
{
    // Keeps the QML engine from deleting the instance, which C++ code goes on using.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QStringList LanguageConfig::tableNames()
{
    // The order matters to translate(): zh_TW comes after zh_CN, so zh_HK takes a key that both
    // contain from zh_TW.
    return {QStringLiteral("zh_CN"), QStringLiteral("zh_TW"), QStringLiteral("en_US"), QStringLiteral("ja_JP")};
}

LanguageConfig::Table LanguageConfig::loadLanguageFromJson(const QString &path, QString *error)
{
    // Returned empty when the file cannot be opened or is not a JSON object, with the reason in
    // error if the caller passed one.
    Table table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1").arg(path);
        return table;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("%1 is not a JSON object").arg(path);
        return table;
    }
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Values that are not strings are left out, so their keys count as missing and the lookup
        // goes on to the next table.
        if (it.value().isString())
            table.insert(it.key(), it.value().toString());
    }
    return table;
}

void LanguageConfig::loadAllLanguages()
{
    {
        // The inner block releases the lock before localeChanged is emitted. A slot that calls
        // translate() in the same thread would otherwise wait forever, as this mutex is not
        // recursive.
        QMutexLocker locker(&tablesLock());
        tables().clear();
        // Every packaged name becomes pending again, and the cleared list also drops tables that
        // came from setTable().
        pendingTables() = tableNames();
        for (const QString &name : tableNames())
            tables().append({name, Table()});
    }
    emit instance()->localeChanged();
}

const QList<QPair<QString, LanguageConfig::Table>> &LanguageConfig::allTraslations()
{
    // Reads all pending tables first. The reference outlives the lock, so the caller must not use
    // it while another thread may change the tables.
    QMutexLocker locker(&tablesLock());
    for (auto &pair : tables())
        readIfPending(pair);
    return tables();
}

void LanguageConfig::setTable(const QString &name, const Table &table)
{
    QMutexLocker locker(&tablesLock());
    // Without this, the next lookup would read the packaged file over the table given here.
    pendingTables().removeOne(name);
    for (auto &pair : tables()) {
        if (pair.first == name) {
            pair.second = table;
            return;
        }
    }
    tables().append({name, table});
}

QString LanguageConfig::interfaceLocale()
{
    return interfaceLocaleValue();
}

void LanguageConfig::setInterfaceLocale(const QString &locale)
{
    interfaceLocaleValue() = locale;
    // Raised before the signal, so a slot that reads it sees the new count together with the new
    // locale.
    ++instance()->m_revision;
    emit instance()->localeChanged();
}

QString LanguageConfig::translate(const QString &key)
{
    return translate(key, interfaceLocaleValue());
}

QString LanguageConfig::translate(const QString &key, const QString &locale)
{
    // Held for the whole lookup, because the table pointers below are valid only while the list
    // does not change. The text is copied out before the lock is released.
    QMutexLocker locker(&tablesLock());
    if (const Table *table = tableNamed(locale)) {
        const auto it = table->constFind(key);
        if (it != table->constEnd())
            return *it;
    }
    // The part before the underscore: "en_GB" has no packaged table, but its "en" matches en_US.
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    const Table *sameLanguage = nullptr;
    for (auto &pair : tables()) {
        if (pair.first.section(QLatin1Char('_'), 0, 0) != language)
            continue;
        readIfPending(pair);
        if (pair.second.contains(key))
            sameLanguage = &pair.second; // the later loaded table wins
    }
    if (sameLanguage)
        return sameLanguage->value(key);
    // The last resort for every locale.
    if (const Table *fallback = tableNamed(QStringLiteral("zh_CN"))) {
        const auto it = fallback->constFind(key);
        if (it != fallback->constEnd())
            return *it;
    }
    return key;
}

QString LanguageConfig::tf(const QString &key, const QVariantList &args) const
{
    QString text = translate(key);
    for (const QVariant &arg : args) {
        // Fills the leftmost "%s" each time: "%s of %s" with 3 and 10 gives "3 of 10". Surplus
        // arguments are ignored, and surplus placeholders stay in the text.
        const int at = text.indexOf(QLatin1String("%s"));
        if (at < 0)
            break;
        text.replace(at, 2, arg.toString());
    }
    return text;
}

QStringList LanguageUtil::languageList()
{
    return {QStringLiteral("zh"), QStringLiteral("en"), QStringLiteral("ja")};
}

QString LanguageUtil::platformLocaleText()
{
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        return QStringLiteral("C");
    QStringList parts = locale.name().split(QLatin1Char('_'));
    // QLocale::name() drops the script; put it back when the locale has one.
    const QString bcp = locale.bcp47Name();
    const QStringList bcpParts = bcp.split(QLatin1Char('-'));
    // A second part of four letters is the script. With "zh_TW" and "zh-Hant-TW" the result is
    // "zh_Hant_TW". The check for two parts avoids inserting a script where the name is not a
    // plain language and country.
    if (bcpParts.size() >= 2 && bcpParts.at(1).size() == 4 && parts.size() == 2)
        parts.insert(1, bcpParts.at(1));
    return parts.join(QLatin1Char('_'));
}

QStringList LanguageUtil::getLocalLanguage(const QString &stored, const QString &platformLocale)
{
    // Locale texts may come as "en_US", "en-US", "zh_Hant_TW" or "en_US.UTF-8".
    QString text = stored.trimmed().isEmpty() ? platformLocale.trimmed() : stored.trimmed();
    // Cuts off an encoding or modifier, so "en_US.UTF-8" becomes "en_US".
    text = text.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    text.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QStringList parts = text.split(QLatin1Char('_'), Qt::SkipEmptyParts);

    const QString language = parts.value(0).toLower();
    QString script;
    QString country;
    // A part of four characters is taken as the script, and the first other part as the country.
    // "zh_Hant_HK" gives "hant" and "HK"; further parts are ignored.
    for (int i = 1; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part.size() == 4)
            script = part.toLower();
        else if (country.isEmpty())
            country = part.toUpper();
    }

    QStringList result;
    if (language == QLatin1String("zh")) {
        static const QStringList traditionalRegions = {QStringLiteral("TW"), QStringLiteral("HK"), QStringLiteral("MO")};
        // A written script outranks the region: "zh_Hans_HK" reads as CN, while "zh_HK" reads as
        // TW. Plain "zh" reads as CN.
        const bool traditional = script == QLatin1String("hant") || (script.isEmpty() && traditionalRegions.contains(country));
        result = traditional ? QStringList{QStringLiteral("zh"), QStringLiteral("TW")} : QStringList{QStringLiteral("zh"), QStringLiteral("CN")};
    } else if (language == QLatin1String("ja")) {
        result = {QStringLiteral("ja"), QStringLiteral("JP")};
    } else if (language == QLatin1String("en") && !country.isEmpty() && script.isEmpty()) {
        // English keeps its own country, so "en_GB" gives en and GB. Without a country, or with a
        // script, it becomes en and US.
        result = {QStringLiteral("en"), country};
    } else {
        // Every other language, "C", "POSIX" and unreadable texts read English.
        result = {QStringLiteral("en"), QStringLiteral("US")};
    }
    // Also records the result as the current locale. Japanese is recorded as "jp" while the
    // returned list says "ja", so code that compares languageCode() has to expect "jp".
    setCurrentLocale(result.at(0) == QLatin1String("ja") ? QStringLiteral("jp") : result.at(0), result.at(1));
    return result;
}

QPair<QString, QString> LanguageUtil::currentLocale()
{
    return currentLocaleValue();
}

QString LanguageUtil::languageCode()
{
    const QString code = currentLocaleValue().first;
    // Reads "zh" until a locale has been recorded.
    return code.isEmpty() ? QStringLiteral("zh") : code;
}

void LanguageUtil::setCurrentLocale(const QString &language, const QString &country)
{
    currentLocaleValue() = {language, country};
}
