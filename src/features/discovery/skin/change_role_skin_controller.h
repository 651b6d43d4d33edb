#pragma once

#include "framework/route.h"
#include "framework/tn_base_getx_controller.h"

// The skin page of the character square: five skins of one character in a grid, one selected, and
// the character's lore below them. The page only shows the choice; nothing is sent.
class ChangeRoleSkinController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route's binding")
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QStringList skinNames READ skinNames CONSTANT)
    Q_PROPERTY(QString lore READ lore CONSTANT)
public:
    explicit ChangeRoleSkinController(QObject *parent = nullptr);

    int selectedIndex() const { return m_selectedIndex; }
    // Indexes outside the grid are ignored.
    void setSelectedIndex(int index);
    // The cell labels: the character's name followed by the cell index.
    QStringList skinNames() const;
    QString lore() const;

signals:
    void selectedIndexChanged();

private:
    int m_selectedIndex = 0;
};
