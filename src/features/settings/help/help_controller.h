/*
 * Holds the help page's view state for QML: whether the left view is shown, which categories are
 * open and which topic is chosen. The categories and topics are declared constant, so a page reads
 * them once, while the view state has change signals.
 */
#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The help centre: categories with topics; the chosen topic's title and text.
class HelpPageController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(bool leftViewShown READ leftViewShown WRITE setLeftViewShown NOTIFY leftViewShownChanged)
    Q_PROPERTY(QVariantList expandedCategories READ expandedCategories WRITE setExpandedCategories NOTIFY expandedCategoriesChanged)
    Q_PROPERTY(QString selectedTopic READ selectedTopic WRITE setSelectedTopic NOTIFY selectedTopicChanged)
    Q_PROPERTY(QVariantList helpCategories READ helpCategories CONSTANT)
    Q_PROPERTY(QVariantList helpTopics READ helpTopics CONSTANT)
    TN_PROPERTY(bool, leftViewShown, setLeftViewShown, false)
    TN_PROPERTY(QVariantList, expandedCategories, setExpandedCategories, QVariantList())
    // The topic shown on the right: the chosen one, or the first topic while none is chosen.
    Q_PROPERTY(QString shownTopic READ shownTopic NOTIFY selectedTopicChanged)
    TN_PROPERTY(QString, selectedTopic, setSelectedTopic, QString())
public:
    explicit HelpPageController(QObject *parent = nullptr);
    // The fallback is the first topic of the first category in helpTopics and has to be changed
    // along with it. Clearing selectedTopic brings it back.
    QString shownTopic() const { return m_selectedTopic.isEmpty() ? QStringLiteral("type_of_points") : m_selectedTopic; }
    QVariantList helpCategories() const;
    QVariantList helpTopics() const;
    // Opens a closed category and closes an open one; the others stay as they are, so several can
    // be open together.
    Q_INVOKABLE void toggleCategory(int index);
signals:
    void leftViewShownChanged();
    void expandedCategoriesChanged();
    // Also announces shownTopic, which is worked out from selectedTopic alone.
    void selectedTopicChanged();
protected:
    void onInit() override;
};
