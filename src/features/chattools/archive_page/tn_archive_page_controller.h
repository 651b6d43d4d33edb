#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"
#include "models/archive_records.h"

// The save slots of the open AI chat, in three modes: "read" (a row opens the confirm page that
// loads it), "edite" (a row is chosen, the delete bar deletes it) and "overWrite" (a row is the
// slot the chat's state replaces, after a confirmation).
class TnArchivePageController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList archiveItems READ archiveItems NOTIFY archiveItemsChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString selectedSaveID READ selectedSaveID WRITE setSelectedSaveID NOTIFY selectedSaveIDChanged)
    Q_PROPERTY(QString listType READ listType WRITE setListType NOTIFY listTypeChanged)
    Q_PROPERTY(bool hasBarAction READ hasBarAction CONSTANT)
    TN_PROPERTY(int, selectedIndex, setSelectedIndex, 0)
    TN_PROPERTY(QString, selectedSaveID, setSelectedSaveID, QString())
    TN_PROPERTY(QString, listType, setListType, QStringLiteral("read"))

public:
    explicit TnArchivePageController(QObject *parent = nullptr);

    // Rows as the view shows them: {"id", "index", "note", "dateLast", "name"}.
    QVariantList archiveItems() const;
    const QList<ArchiveItem> &items() const { return m_items; }
    bool isOfficial() const { return m_isOfficial; }
    bool isBot() const { return m_isBot; }
    int kindCode() const;
    // The overwrite mode has no app-bar action (decided when the page opens).
    bool hasBarAction() const { return m_hasBarAction; }

    Q_INVOKABLE void getUserSetting();
    Q_INVOKABLE void deleteSave();
    Q_INVOKABLE void overWrite(const QString &botID, const QString &note, const QString &targetID, const QString &skin);
    // The app-bar action: into edit mode and back to read mode.
    Q_INVOKABLE void toggleEdit();
    // A tap on the row at `row` (0-based), by mode.
    Q_INVOKABLE void tapRow(int row);

signals:
    void archiveItemsChanged();
    void selectedIndexChanged();
    void selectedSaveIDChanged();
    void listTypeChanged();

protected:
    void onInit() override;

private:
    QString arg(const char *key) const;
    void clearSelection();

    QList<ArchiveItem> m_items;
    bool m_isOfficial = false;
    bool m_isBot = false;
    bool m_hasBarAction = true;
    bool m_busy = false;
};
