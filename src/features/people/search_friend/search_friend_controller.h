#pragma once

#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// Finds one user by the exact ID typed, 1 s after the last key; a newer search drops the answer
// of an older one.
class SearchFriendController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QVariantList results READ results NOTIFY resultsChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    TN_PROPERTY(QVariantList, results, setResults, QVariantList())
    TN_PROPERTY(bool, searching, setSearching, false)
public:
    explicit SearchFriendController(QObject *parent = nullptr);

    Q_INVOKABLE void textInputOnchange(const QString &text);
    Q_INVOKABLE void toCommitApply(int index);
    // Runs the pending search at once (the timer's work; tests call it instead of waiting).
    Q_INVOKABLE void searchNow();
    QTimer *debounceTimer() { return &m_debounce; }

signals:
    void resultsChanged();
    void searchingChanged();

protected:
    void onClose() override;

private:
    void search(const QString &text, int serial);
    QTimer m_debounce;
    QString m_text;
    int m_serial = 0;
};
