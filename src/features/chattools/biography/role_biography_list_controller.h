#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"
#include "models/official_bot_models.h"

// The biography chapters of one official character: marks the chapter the chat follows, shows
// which are still locked by the character's level, and opens an unlocked one.
class RoleBiographyListController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString skin READ skin NOTIFY skinChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY storiesChanged)
    Q_PROPERTY(QVariantList stories READ stories NOTIFY storiesChanged)
    TN_PROPERTY(QString, skin, setSkin, QString())

public:
    explicit RoleBiographyListController(QObject *parent = nullptr);

    QString botID() const { return m_botID; }
    bool loaded() const { return m_characterInfo.has_value(); }
    // One map per chapter: name, desc, index, limit, locked (worked out when the list arrives).
    QVariantList stories() const { return m_stories; }

    Q_INVOKABLE void getProfile();
    Q_INVOKABLE void openStory(int row);

signals:
    void skinChanged();
    void storiesChanged();

protected:
    void onInit() override;

private:
    QString m_botID;
    std::optional<CharacterInfo> m_characterInfo;
    QVariantList m_stories;
};
