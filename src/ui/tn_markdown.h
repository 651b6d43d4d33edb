#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Markdown shown as rich text, safely: raw HTML is shown as text, pictures load only over https
// through our own loader (size-capped), and links are opened only through the URL allow-list.
namespace TNMarkdown {
// The repairs of AI replies: "](" split by empty lines is joined again, and a line that ends in
// "|" is joined with the next line unless either line is a table row.
QString repairAiText(const QString &text);
// Keeps single line breaks inside paragraphs (outside code blocks and tables).
QString keepLineBreaks(const QString &text);
// Rich text of the Markdown. Pictures whose https address is in `loaded` (address -> local file)
// are shown from that file; every other picture is left out. `pictures` receives the https
// addresses of the pictures the text holds.
QString toHtml(const QString &markdown, const QHash<QString, QString> &loaded, QStringList *pictures = nullptr);
}

// QML side of MarkDownText and TextWithDynamicStyle: turns `text` into `html`, fetching pictures.
class TNMarkdownDocument : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool aiReply READ aiReply WRITE setAiReply NOTIFY textChanged)
    Q_PROPERTY(QString html READ html NOTIFY htmlChanged)
public:
    explicit TNMarkdownDocument(QObject *parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString &text);
    bool aiReply() const { return m_aiReply; }
    void setAiReply(bool aiReply);
    QString html() const { return m_html; }

signals:
    void textChanged();
    void htmlChanged();

private:
    void render();
    QString m_text;
    bool m_aiReply = false;
    QString m_html;
    QHash<QString, QString> m_loaded;
    QSet<QString> m_requested;
};
