#pragma once

#include <QColor>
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
// Colours and weights of rendered Markdown; an invalid colour keeps the renderer's default.
struct TNMarkdownStyle {
    QColor text;        // paragraphs (weight 400) and emphasis (weight 200, italic)
    QColor strong;      // strong (weight 800), headings and table cells (weight 700)
    QColor code;        // inline and block code, in "Menlo"
    QColor codeBackground;
    QColor quoteBackground;
    double maxImageWidth = 0; // pictures wider than this are scaled down (0: no limit)
    QColor link;        // links; invalid: the renderer's default
};

// Rich text of the Markdown. Pictures whose https address is in `loaded` (address -> local file)
// are shown from that file; every other picture is left out. `pictures` receives the https
// addresses of the pictures the text holds.
// The rich text carries no font size or family of its own: the Text item that shows it sets them,
// so it follows the screen adapter and the text scale.
QString toHtml(const QString &markdown, const QHash<QString, QString> &loaded, QStringList *pictures = nullptr,
               const TNMarkdownStyle &style = {});
// The text a reader sees, without the markup: for pop-ups and one-line list previews.
QString toPlainText(const QString &markdown);
// A short label the service sends as HTML (a model's name) as safe rich text: its text and its
// weight, slant, underline and colours are kept; pictures, links, scripts, fonts and sizes are
// dropped (the Text item showing it sets the font), and nothing is ever loaded.
QString htmlLabel(const QString &html);
}

// QML side of MarkDownText and TextWithDynamicStyle: turns `text` into `html`, fetching pictures.
class TNMarkdownDocument : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool aiReply READ aiReply WRITE setAiReply NOTIFY textChanged)
    // The text is an HTML label (`TNMarkdown::htmlLabel`), not Markdown.
    Q_PROPERTY(bool htmlLabel READ htmlLabel WRITE setHtmlLabel NOTIFY textChanged)
    Q_PROPERTY(QString html READ html NOTIFY htmlChanged)
    Q_PROPERTY(QColor textColor MEMBER m_textColor WRITE setTextColor NOTIFY styleChanged)
    Q_PROPERTY(QColor strongColor MEMBER m_strongColor WRITE setStrongColor NOTIFY styleChanged)
    Q_PROPERTY(QColor codeColor MEMBER m_codeColor WRITE setCodeColor NOTIFY styleChanged)
    Q_PROPERTY(QColor codeBackground MEMBER m_codeBackground WRITE setCodeBackground NOTIFY styleChanged)
    Q_PROPERTY(QColor quoteBackground MEMBER m_quoteBackground WRITE setQuoteBackground NOTIFY styleChanged)
    Q_PROPERTY(double maxImageWidth MEMBER m_maxImageWidth WRITE setMaxImageWidth NOTIFY styleChanged)
    Q_PROPERTY(QColor linkColor MEMBER m_linkColor WRITE setLinkColor NOTIFY styleChanged)
public:
    explicit TNMarkdownDocument(QObject *parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString &text);
    bool aiReply() const { return m_aiReply; }
    void setAiReply(bool aiReply);
    bool htmlLabel() const { return m_htmlLabel; }
    void setHtmlLabel(bool htmlLabel);
    QString html() const { return m_html; }
    void setTextColor(const QColor &c) { setStyleMember(m_textColor, c); }
    void setStrongColor(const QColor &c) { setStyleMember(m_strongColor, c); }
    void setCodeColor(const QColor &c) { setStyleMember(m_codeColor, c); }
    void setCodeBackground(const QColor &c) { setStyleMember(m_codeBackground, c); }
    void setQuoteBackground(const QColor &c) { setStyleMember(m_quoteBackground, c); }
    void setMaxImageWidth(double w) { setStyleMember(m_maxImageWidth, w); }
    void setLinkColor(const QColor &c) { setStyleMember(m_linkColor, c); }

signals:
    void textChanged();
    void htmlChanged();
    void styleChanged();

private:
    template <typename T>
    void setStyleMember(T &member, const T &value)
    {
        if (member == value)
            return;
        member = value;
        emit styleChanged();
        render();
    }
    void render();
    QColor m_textColor;
    QColor m_strongColor;
    QColor m_linkColor;
    QColor m_codeColor;
    QColor m_codeBackground;
    QColor m_quoteBackground;
    double m_maxImageWidth = 0;
    QString m_text;
    bool m_aiReply = false;
    bool m_htmlLabel = false;
    QString m_html;
    QHash<QString, QString> m_loaded;
    QSet<QString> m_requested;
};
