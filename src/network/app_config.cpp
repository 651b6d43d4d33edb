/*
 * Loads the client's settings from a built-in ini resource and tracks which API line is in use.
 * Builds other than release may overlay values from a file named by an environment variable. The
 * first call to instance loads everything through reload, which also sets the current line; the
 * ApiLine functions go through instance first so they work on loaded state. Bad settings do not
 * stop loading: validate gathers them into one problem text, which reload logs.
 */
#include "network/app_config.h"

#include <QFile>
#include <QHostAddress>
#include <QtGlobal>

#include "foundation/tn_logger.h"

namespace {
#ifdef TALVENOR_RELEASE
constexpr bool kRelease = true;
#else
constexpr bool kRelease = false;
#endif

AppConfig &globalConfig()
{
    static AppConfig config;
    return config;
}

bool g_loaded = false;
QString g_currentLine;

QByteArray readFile(const QString &path, bool *ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    // Failure gives empty bytes, so only the flag distinguishes an unreadable file from an empty
    // one.
    return *ok ? f.readAll() : QByteArray();
}
} // namespace

QHash<QString, QString> AppConfig::parseIni(const QByteArray &text)
{
    QHash<QString, QString> values;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        // Section headers are skipped like comments, so keys from all sections share one flat
        // table and a repeated key keeps its last value.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))
            || line.startsWith(QLatin1Char('[')))
            continue;
        // Only the first equals sign splits the line: "a=b=c" gives key "a" and value "b=c". A
        // line with no sign, or with nothing before it, is skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        values.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return values;
}

AppConfig AppConfig::fromIni(const QByteArray &builtIn, const QByteArray &overrideText, bool release)
{
    AppConfig c;
    c.m_release = release;
    c.m_values = parseIni(builtIn);
    if (!release) {
        const auto extra = parseIni(overrideText);
        // Overrides replace single keys and leave the other built-in values in place. Validation
        // runs after this merge, so it judges the values actually in effect.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            c.m_values.insert(it.key(), it.value());
    }
    c.validate();
    return c;
}

void AppConfig::validate()
{
    QStringList problems;
    for (const char *key : {"api_line_a", "api_line_b", "cloud_function_host", "signing_secret_id",
                            "signing_secret_key", "cloud_account_number", "platform"}) {
        if (value(QLatin1String(key)).isEmpty())
            problems << QStringLiteral("%1 is missing").arg(QLatin1String(key));
    }
    if (payloadKey().size() != 16)
        problems << QStringLiteral("payload_key must be 16 bytes");
    if (localStringKey().size() != 16)
        problems << QStringLiteral("local_string_key must be 16 bytes");
    // An empty scheme is accepted because schemeFor then uses https.
    const QString scheme = value(QStringLiteral("api_scheme"));
    if (!scheme.isEmpty() && scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        problems << QStringLiteral("api_scheme must be http or https");
    m_problem = problems.join(QStringLiteral("; "));
}

QString AppConfig::initialApiLine() const
{
    const QString initial = value(QStringLiteral("initial_api_line"));
    // Either the letter b in any case or line B's own text selects line B. Anything else,
    // including a missing setting, selects line A.
    if (initial.compare(QLatin1String("b"), Qt::CaseInsensitive) == 0 || initial == apiLineB())
        return apiLineB();
    return apiLineA();
}

QString AppConfig::schemeFor(const QString &line) const
{
    if (!m_release && value(QStringLiteral("api_scheme")) == QLatin1String("http") && isLoopbackLine(line))
        return QStringLiteral("http");
    return QStringLiteral("https");
}

QString AppConfig::urlFor(const QString &line) const
{
    return schemeFor(line) + QStringLiteral("://") + line + QLatin1Char('/');
}

QStringList AppConfig::list(const QString &key) const
{
    QStringList out;
    const QStringList parts = value(key).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &p : parts) {
        const QString t = p.trimmed();
        // SkipEmptyParts drops only parts of zero length. In "a, ,b" the middle part is a space,
        // which becomes empty after trimming and is dropped here.
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

QString AppConfig::hostOfLine(const QString &line)
{
    if (line.startsWith(QLatin1Char('['))) {
        const qsizetype end = line.indexOf(QLatin1Char(']'));
        // For "[::1]:8080" the bracket closes at index 4, so three characters from index 1 give
        // "::1". Without a closing bracket the host is a null QString.
        return end > 0 ? line.mid(1, end - 1) : QString();
    }
    // A bare IPv6 address has several colons and no port.
    if (line.count(QLatin1Char(':')) > 1)
        return line;
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    return colon < 0 ? line : line.left(colon);
}

bool AppConfig::isLoopbackLine(const QString &line)
{
    const QString host = hostOfLine(line);
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    // setAddress parses literal addresses and does not resolve names, so a host name other than
    // localhost does not count as loopback.
    return address.setAddress(host) && address.isLoopback();
}

const AppConfig &AppConfig::instance()
{
    if (!g_loaded)
        reload();
    return globalConfig();
}

void AppConfig::reload()
{
    bool ok = false;
    // An unreadable resource yields empty text, and validate then reports the required settings
    // that no override supplies.
    const QByteArray builtIn = readFile(QStringLiteral(":/config/settings.ini"), &ok);
    QByteArray overrideText;
    if (!kRelease) {
        const QString path = qEnvironmentVariable("TALVENOR_SETTINGS");
        if (!path.isEmpty()) {
            bool found = false;
            overrideText = readFile(path, &found);
            if (!found)
                Log::d(QStringLiteral("settings override not readable: ") + path);
        }
    }
    globalConfig() = fromIni(builtIn, overrideText, kRelease);
    g_loaded = true;
    // Reloading also discards any line chosen through setCurrent.
    g_currentLine = globalConfig().initialApiLine();
    if (!globalConfig().problem().isEmpty())
        Log::d(QStringLiteral("build-time settings: ") + globalConfig().problem());
}

QString ApiLine::current()
{
    AppConfig::instance();
    return g_currentLine;
}

void ApiLine::setCurrent(const QString &line)
{
    // Loading must come before the assignment; otherwise the first later call to instance would
    // run reload and overwrite the chosen line.
    AppConfig::instance();
    g_currentLine = line;
}

QString ApiLine::other()
{
    const AppConfig &c = AppConfig::instance();
    // A current line that matches neither setting also switches to line A.
    return current() == c.apiLineA() ? c.apiLineB() : c.apiLineA();
}

void ApiLine::reset()
{
    // Returns to the configured starting line without reading the settings again, provided they
    // are already loaded.
    g_currentLine = AppConfig::instance().initialApiLine();
}
