#include "im_settings.h"

#include <QSettings>

namespace {
QVariant setting(const QString &key)
{
    static QSettings settings(QStringLiteral(":/config/settings.ini"), QSettings::IniFormat);
    return settings.value(key);
}

QStringList listSetting(const QString &key)
{
    const QVariant value = setting(key);
    QStringList out;
    const QStringList raw = value.typeId() == QMetaType::QStringList ? value.toStringList()
                                                                     : value.toString().split(QLatin1Char(','));
    for (const QString &item : raw) {
        if (!item.trimmed().isEmpty())
            out.append(item.trimmed());
    }
    return out;
}
}

QString ImSettings::platform()
{
    return setting(QStringLiteral("api/platform")).toString();
}

int ImSettings::imAppID()
{
    return setting(QStringLiteral("im/im_app_id")).toInt();
}

QStringList ImSettings::adminIDs()
{
    return listSetting(QStringLiteral("im/admin_ids"));
}

QStringList ImSettings::announcementTopicIDs()
{
    return listSetting(QStringLiteral("ids/announcement_topic_ids"));
}
