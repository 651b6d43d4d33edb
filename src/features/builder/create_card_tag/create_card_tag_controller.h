#pragma once

#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "framework/framework_controller.h"
#include "framework/tn_property.h"

// The tag list of a card: up to 20 tags added one by one (each at most 30 UTF-8 bytes), deleted
// while editing; the whole list goes back to the card when saved.
class CreateCardTagController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QStringList tags READ tags WRITE setTags NOTIFY tagsChanged)
    Q_PROPERTY(bool isEditing READ isEditing WRITE setIsEditing NOTIFY isEditingChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY tagsChanged)
    TN_PROPERTY(QStringList, tags, setTags, {})
    TN_PROPERTY(bool, isEditing, setIsEditing, false)
public:
    static constexpr int maxTagCount = 20;
    static constexpr int tagBytes = 30;

    explicit CreateCardTagController(QObject *parent = nullptr);
    bool canAdd() const { return m_tags.size() < maxTagCount; }

    Q_INVOKABLE void toggleEditing() { setIsEditing(!m_isEditing); }
    Q_INVOKABLE void addNewCatogory();
    // Takes a text typed on the input page: line breaks removed, refused when blank.
    void addTyped(const QString &text);
    Q_INVOKABLE void deleteItem(int index);
    Q_INVOKABLE void backWithParams();

signals:
    void tagsChanged();
    void isEditingChanged();

protected:
    void onInit() override;
};
