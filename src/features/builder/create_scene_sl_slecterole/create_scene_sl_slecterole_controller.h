#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// Picks a role for a scene storyline from the user's own roles: first the role, then one of its
// storylines; the page closes with that storyline's record (a `StorylineDetailInfoModel`) as its
// result. A back while a role's storylines are shown returns to the roles.
class CreateSceneSlSlecteroleController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList roles READ roles NOTIFY rolesChanged)
    Q_PROPERTY(QVariantList storylines READ storylines NOTIFY storylinesChanged)
    Q_PROPERTY(QString chosenRoleName READ chosenRoleName NOTIFY storylinesChanged)
    Q_PROPERTY(bool choosingStoryline READ choosingStoryline NOTIFY storylinesChanged)
public:
    explicit CreateSceneSlSlecteroleController(QObject *parent = nullptr);

    QVariantList roles() const { return m_roles; }
    QVariantList storylines() const { return m_storylines; }
    QString chosenRoleName() const { return m_roleName; }
    bool choosingStoryline() const { return !m_roleID.isEmpty(); }

    Q_INVOKABLE void chooseRole(int position);
    Q_INVOKABLE void chooseStoryline(int position);
    Q_INVOKABLE bool systemBack();

signals:
    void rolesChanged();
    void storylinesChanged();

protected:
    void onInit() override;

private:
    QVariantList m_roles;
    QVariantList m_storylines;
    QString m_roleID;
    QString m_roleName;
    bool m_busy = false;
};
