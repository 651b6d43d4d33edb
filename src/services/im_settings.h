#pragma once

// Build-time settings that the instant-messaging services read.

#include <QString>
#include <QStringList>

namespace ImSettings {
QString platform();
int imAppID();
QStringList announcementTopicIDs();
}
