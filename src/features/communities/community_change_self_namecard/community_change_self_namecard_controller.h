#pragma once

#include "features/communities/community_info_edit/community_info_edit_controller.h"

// The signed-in member's own name in one community (50 bytes); "save" sends it and closes the
// page with it once the service has taken it, an empty text clears it.
class CommunityChangeSelfNamecardController : public CommunityTextEditController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    TN_PROPERTY(bool, saving, setSaving, false)
public:
    explicit CommunityChangeSelfNamecardController(QObject *parent = nullptr);

    QString groupId() const { return m_groupId; }
    Q_INVOKABLE void summnit() override;

signals:
    void savingChanged();

protected:
    void onInit() override;

private:
    QString m_groupId;
};
