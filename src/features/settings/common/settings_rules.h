#pragma once

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

#include "foundation/theme.h"

struct ChatHistoryExportModel;

// The pure rules of the settings pages: names and labels for stored codes, version texts, text
// sizes, the custom palette's stored form and the names of exported files.
namespace SettingsRules {
// The four reply-language presets, maps {"showname", "value"} in display order.
QVariantList languagePresets();
// The "showname" of the preset whose "value" is `language`; none when no preset matches.
std::optional<QString> presetShowName(const QString &language);

// Translation key of the palette's name for the stored theme type and colour scheme.
QString themeNameKey(int themeType, int scheme);
// The add-friend policy row's text key.
QString addFriendPolicyKey(int allowType);
// 1 for the hidden status "im_status_cloaking", 0 for any other custom status.
int onlineStatusIndex(const QString &customStatus);

// A version code as shown: "20107" gives "2.1.7". A code with a non-digit after the first
// character shows as it stands.
QString formatVersion(const QString &code);

// Text sizes: 0 small (0.9), 1 medium (1.0), 2 large (1.1).
double textScaleFactor(int size);
// The size whose factor equals the scale exactly; medium for any other scale.
int textSizeFor(double scale);
// The five preview lines for an interface language code ("zh", "en", "jp"); empty lines for others.
QStringList previewLines(const QString &languageCode);

// The custom palette's twelve colours in editor order, and their stored member names.
QStringList customColourMembers();
QStringList customColourLabels();
QList<QColor> coloursOf(const TNAppTheme &theme);
// "AARRGGBB", upper case.
QString colourText(const QColor &colour);
// The stored object of twelve colours (editor order), no "themeData"; none unless exactly twelve.
std::optional<QJsonObject> customPaletteObject(const QList<QColor> &colours);

// The card lines of an exported transcript.
QString exportKindKey(const QString &chatType);
QString exportStoryLine(const ChatHistoryExportModel &record);
// The suggested file name: kind-id[-storyID]-yyyy-MM-dd_HH-mm-ss.txt, made safe: path and control
// characters become "_", no leading dot, at most 120 characters before ".txt".
QString exportFileName(const ChatHistoryExportModel &record);
}
