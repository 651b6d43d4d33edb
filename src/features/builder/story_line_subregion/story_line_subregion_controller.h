#pragma once

#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The user's own partition names, kept on this device ("allCatogoryKey"): add, delete, choose
// one and hand it back to the storyline editor.
class StoryLineSubregionController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool isEditing READ isEditing WRITE setIsEditing NOTIFY isEditingChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QStringList catogoryList READ catogoryList NOTIFY catogoryListChanged)
    TN_PROPERTY(bool, isEditing, setIsEditing, false)
    TN_PROPERTY(QStringList, catogoryList, setCatogoryList, {})
public:
    static inline const char *storeKey = "allCatogoryKey";
    static constexpr int nameBytes = 100;

    explicit StoryLineSubregionController(QObject *parent = nullptr);

    int selectedIndex() const { return m_selectedIndex; }
    // A position outside the list chooses nothing; taps choose only while not editing.
    void setSelectedIndex(int index);
    Q_INVOKABLE void choose(int index);
    Q_INVOKABLE void toggleEditing() { setIsEditing(!m_isEditing); }
    Q_INVOKABLE void addNewCatogory();
    void addTyped(const QString &text);
    // Removes a name; the choice stays on the same name (or goes when that name goes).
    Q_INVOKABLE void deleteItem(int index);
    // "save": closes with the chosen name, or with nothing when none is chosen.
    Q_INVOKABLE void backWithParams();
    Q_INVOKABLE void backIconClick();
    // Esc, Alt+Left and the system back key ask the same way the back button does.
    Q_INVOKABLE bool systemBack()
    {
        backIconClick();
        return true;
    }

signals:
    void isEditingChanged();
    void selectedIndexChanged();
    void catogoryListChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    int m_selectedIndex = -1;
};
