#pragma once

#include "framework/route.h"
#include "framework/tn_base_getx_controller.h"

// An official character's relations: its avatar in the middle, up to six related characters at
// fixed places around it, a line to the selected one and a panel that names and describes it.
class RolesRelationsController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route's binding")
    Q_PROPERTY(QString selfName READ selfName NOTIFY relationsChanged)
    Q_PROPERTY(QString selfAvatar READ selfAvatar NOTIFY relationsChanged)
    Q_PROPERTY(QVariantList relations READ relations NOTIFY relationsChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE select NOTIFY selectedIndexChanged)
    Q_PROPERTY(QVariantMap selected READ selected NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString selectedLabel READ selectedLabel NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString selectedDesc READ selectedDesc NOTIFY selectedIndexChanged)
public:
    explicit RolesRelationsController(QObject *parent = nullptr);
    QString selfName() const { return m_selfName; }
    QString selfAvatar() const { return m_selfAvatar; }
    // The shown relations (at most six): {ID, label, desc, avatar, name}.
    QVariantList relations() const { return m_relations; }
    int selectedIndex() const { return m_index; }
    QVariantMap selected() const { return m_relations.value(m_index).toMap(); }
    QString selectedLabel() const { return selected().value(QStringLiteral("label")).toString(); }
    QString selectedName() const { return selected().value(QStringLiteral("name")).toString(); }
    QString selectedDesc() const { return selected().value(QStringLiteral("desc")).toString(); }
    void select(int index);
    // The top-left corners of the six avatar places in a figure `width` wide.
    Q_INVOKABLE QVariantList places(double width, double unit) const;

signals:
    void relationsChanged();
    void selectedIndexChanged();

protected:
    void onInit() override;

private:
    QString m_selfName;
    QString m_selfAvatar;
    QVariantList m_relations;
    int m_index = 0;
};

RouteBinding rolesRelationsBinding();
