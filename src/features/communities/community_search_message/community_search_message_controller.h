#pragma once

// Finds the messages of one topic by a keyword in the messaging client's local store (started by
// submitting the field, not while typing) and takes the user back into the topic chat at the
// chosen message.

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "services/tn_message_manager.h"

class CommunitySearchMessageController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QVariantList results READ results NOTIFY resultsChanged)
public:
    // One stretch of a result's text: the keyword or the text between two of its occurrences.
    struct Run {
        QString text;
        bool hit = false;
        bool operator==(const Run &) const = default;
    };

    explicit CommunitySearchMessageController(QObject *parent = nullptr);

    // The messaging client to search with (tests: a second person's); the program's by default.
    void setMessaging(TNMessageManager *manager) { m_manager = manager; }

    QString groupID() const { return m_groupID; }
    QString text() const { return m_text; }
    // Every change of the text hides the results until the next search.
    void setText(const QString &text);

    // Submitting the field: searches for the text as it stands unless it is empty.
    Q_INVOKABLE void searchMessage();
    Q_INVOKABLE void onSubmitted();
    Q_INVOKABLE void onEditingComplete();
    // Back into the topic chat, at the result of that row.
    Q_INVOKABLE void historyMsgClick(int index);

    // The rows as shown: sender, picture, time and the text in runs around the keyword.
    QVariantList results() const;
    const QList<V2TimMessage> &resultMessages() const { return m_results; }

    // The text of a result split around every exact (case-sensitive) occurrence of the keyword;
    // a blank keyword gives the whole text as one run.
    static QList<Run> highlightRuns(const QString &text, const QString &keyword);
    // The searchable text of a message: its text, or the typed text of a reply.
    static QString messageText(const V2TimMessage &message);

signals:
    void textChanged();
    void resultsChanged();
    // A search has been answered (tests wait on it).
    void searched();

protected:
    void onInit() override;
    void onClose() override;

private:
    void searchHistoryMsg(const QString &keyword);

    QPointer<TNMessageManager> m_manager;
    QString m_groupID;
    QString m_text;
    QString m_keyword;
    QList<V2TimMessage> m_results;
};
