/*
 * Reads each setting from AppConfig at the time of the call; no copy is kept here.
 */
#include "im_settings.h"

#include "network/app_config.h"

QString ImSettings::platform()
{
    return AppConfig::instance().platform();
}

int ImSettings::imAppID()
{
    return int(AppConfig::instance().imAppId());
}

QStringList ImSettings::announcementTopicIDs()
{
    return AppConfig::instance().announcementTopicIds();
}
