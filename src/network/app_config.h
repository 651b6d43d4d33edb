#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// The build-time settings: API lines, signing identity, keys, IDs and addresses that connect the
// client to the service. They come from the settings file compiled in at qrc:/config/settings.ini.
// A development build also reads the override file named by the environment variable
// TALVENOR_SETTINGS (same keys; its values replace the built-in ones). A release build never reads
// an override and speaks https only.
//
// Keys: api_scheme, api_line_a, api_line_b, initial_api_line ("a", "b" or one of the two lines),
// cloud_function_host, signing_secret_id, signing_secret_key, cloud_account_number, payload_key,
// local_string_key, platform, client_version, im_url, im_upload_url, im_app_id, admin_ids,
// customer_service_account,
// ai_account, announcement_topic_ids, official_community_ids, maker_site, email_domains.
// Lists are comma-separated. Section headers are allowed and carry no meaning.
//
// An API line is a host name, optionally with a port ("127.0.0.1:18081"). The scheme is https;
// a development build may name "api_scheme=http", which is honoured only for loopback lines.
// The messaging address "im_url" is wss; ws is honoured only in development builds and only for a
// loopback host (the same rule for "im_upload_url": https, or http to this machine).
class AppConfig
{
public:
    // The process-wide settings, read at first use.
    static const AppConfig &instance();
    // Reads the settings again (the built-in file and, in development builds, the override).
    static void reload();

    // Builds settings from INI texts; `allowOverride` false ignores `overrideText` and `release`
    // forces https. Used by reload() and by tests.
    static AppConfig fromIni(const QByteArray &builtIn, const QByteArray &overrideText, bool release);

    bool isRelease() const { return m_release; }
    // Empty when the settings are usable; otherwise what is wrong (never a secret value).
    QString problem() const { return m_problem; }

    QString value(const QString &key) const { return m_values.value(key); }

    QString apiLineA() const { return value(QStringLiteral("api_line_a")); }
    QString apiLineB() const { return value(QStringLiteral("api_line_b")); }
    QStringList apiLines() const { return {apiLineA(), apiLineB()}; }
    QString initialApiLine() const;
    // "https", or "http" for a loopback line when the development settings ask for it.
    QString schemeFor(const QString &line) const;
    // The address a command is posted to: scheme, "://", the line, "/".
    QString urlFor(const QString &line) const;

    QString cloudFunctionHost() const { return value(QStringLiteral("cloud_function_host")); }
    QString signingSecretId() const { return value(QStringLiteral("signing_secret_id")); }
    QString signingSecretKey() const { return value(QStringLiteral("signing_secret_key")); }
    QString cloudAccountNumber() const { return value(QStringLiteral("cloud_account_number")); }
    QByteArray payloadKey() const { return value(QStringLiteral("payload_key")).toUtf8(); }
    QByteArray localStringKey() const { return value(QStringLiteral("local_string_key")).toUtf8(); }
    QString platform() const { return value(QStringLiteral("platform")); }
    QString clientVersion() const { return value(QStringLiteral("client_version")); }
    qint64 imAppId() const { return value(QStringLiteral("im_app_id")).toLongLong(); }
    QStringList adminIds() const { return list(QStringLiteral("admin_ids")); }
    QString customerServiceAccount() const { return value(QStringLiteral("customer_service_account")); }
    QString aiAccount() const { return value(QStringLiteral("ai_account")); }
    QStringList announcementTopicIds() const { return list(QStringLiteral("announcement_topic_ids")); }
    QStringList officialCommunityIds() const { return list(QStringLiteral("official_community_ids")); }
    QString makerSite() const { return value(QStringLiteral("maker_site")); }
    QStringList emailDomains() const { return list(QStringLiteral("email_domains")); }

    QStringList list(const QString &key) const;

    // True for "localhost", 127.x.x.x and ::1, with or without a port.
    static bool isLoopbackLine(const QString &line);
    // The host part of a line ("[::1]:80" -> "::1", "a.example:443" -> "a.example").
    static QString hostOfLine(const QString &line);

private:
    static QHash<QString, QString> parseIni(const QByteArray &text);
    void validate();

    QHash<QString, QString> m_values;
    bool m_release = false;
    QString m_problem;
};

// The API line that commands are posted to. Starts at the initial line of the settings; the
// session's sign-in fallback moves it to the other line. Every post reads it afresh.
namespace ApiLine {
QString current();
void setCurrent(const QString &line);
// The line that is not current.
QString other();
// Back to the initial line of the settings (tests, reload).
void reset();
}
