#pragma once

#include <QObject>
#include <QString>

#include "framework/tn_property.h"

// Where the chat's pictures sit, kept per chat in the preferences: the storyline background's
// offset and scale for each storyline ("bot_25_3" -> {"x", "y", "scale"} as text), and the user's
// own picture of the character with its offset and scale ("bot_25_x_offset", ...).
class AiChatPlacementStore : public QObject
{
    Q_OBJECT
    TN_PROPERTY(QString, bgX, setBgX, QStringLiteral("0"))
    TN_PROPERTY(QString, bgY, setBgY, QStringLiteral("0"))
    TN_PROPERTY(QString, bgScale, setBgScale, QStringLiteral("1"))
    TN_PROPERTY(double, localImageX, setLocalImageX, 0)
    TN_PROPERTY(double, localImageY, setLocalImageY, 0)
    TN_PROPERTY(double, localImageScale, setLocalImageScale, 1)

public:
    explicit AiChatPlacementStore(QObject *parent = nullptr);

    void setChat(const QString &chatType, const QString &id, const QString &chatKey);

    bool hasLocalImage() const { return !m_localImagePath.isEmpty(); }
    QString localImagePath() const { return m_localImagePath; }
    // Looks for the user's own picture of this chat.
    void checkLocalImage();
    // A custom picture of a character changed: looked at again when it is this chat's.
    void onBotImageChanged(const QString &chatType, const QString &botID);

    void loadPositionAndScale();
    void savePositionAndScale();
    // The background placement of a storyline; a stored placement that does not read keeps what
    // is shown.
    void loadBgSettings(const QString &storyLineIndex);
    void saveBgSettings(const QString &storyLineIndex);

signals:
    void bgXChanged();
    void bgYChanged();
    void bgScaleChanged();
    void localImageXChanged();
    void localImageYChanged();
    void localImageScaleChanged();
    void hasLocalImageChanged();

private:
    QString key(const QString &suffix) const { return m_chatKey + suffix; }

    QString m_chatType;
    QString m_id;
    QString m_chatKey;
    QString m_localImagePath;
};
