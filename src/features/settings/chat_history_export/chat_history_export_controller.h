/*
 * Offers the list of exported transcripts to the page, along with the state of its delete menu.
 * The page sees plain rows, while the full records stay private for the preview.
 */
#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/framework_controller.h"
#include "framework/tn_property.h"
#include "models/chat_records.h"

// The exported transcripts, newest first.
class ChatHistoryExportController : public FrameworkController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList histories READ histories NOTIFY historiesChanged)
    // The record whose delete menu is open, "" for none; the back key closes the menu first.
    Q_PROPERTY(QString menuModelID READ menuModelID WRITE setMenuModelID NOTIFY menuModelIDChanged)
    TN_PROPERTY(QString, menuModelID, setMenuModelID, QString())
public:
    explicit ChatHistoryExportController(QObject *parent = nullptr);
    QVariantList histories() const;
    int count() const { return int(m_records.size()); }
    Q_INVOKABLE void toPreview(int index);
    // Takes the record's `modelID`, unlike `toPreview`, which takes the row's index.
    Q_INVOKABLE void deleteRecord(const QString &modelID);
    Q_INVOKABLE void clearhistory();
    Q_INVOKABLE bool systemBack();
signals:
    void historiesChanged();
    void menuModelIDChanged();
protected:
    void onInit() override;
private:
    // The parsed records behind `histories` and `count`; `historiesChanged` must follow every
    // change to them, or the page keeps old rows.
    QList<ChatHistoryExportModel> m_records;
};
