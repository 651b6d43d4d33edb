#pragma once

// The member search of a community: a whole user ID, looked up one second after the last edit.

#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"
#include "platform/im/im_types.h"

class CommunityMemberSearchController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString groupId READ groupId CONSTANT)
    // {userID, nickName, faceUrl} per member found.
    Q_PROPERTY(QVariantList results READ results NOTIFY resultsChanged)
    // A lookup is waiting for its second or its answer.
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    TN_PROPERTY(QVariantList, results, setResults, QVariantList())
    TN_PROPERTY(bool, searching, setSearching, false)
public:
    static constexpr int debounceMs = 1000;

    explicit CommunityMemberSearchController(QObject *parent = nullptr);
    QString groupId() const { return m_groupId; }

    // Every change of the search field.
    Q_INVOKABLE void textInputOnchange(const QString &text);
    // Enter in the field: looks the typed ID up at once.
    Q_INVOKABLE void searchNow();
    Q_INVOKABLE void showMember(const QVariantMap &member);
    void suchSuccess(const QList<V2TimGroupMemberFullInfo> &members);

    QTimer *debounceTimer() { return &m_debounce; }

signals:
    void resultsChanged();
    void searchingChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    void lookUp();
    QString m_groupId;
    QString m_text;
    QTimer m_debounce;
};
