#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

// Confirmations, warnings, content frames and one-line prompts. Titles, texts and button labels
// may be translation keys or texts: the dialog translates them, so no caller shows a raw key.
// Only one dialog is on screen at a time: a request made while one is open is dropped and its callbacks never run. The window's
// dialog host draws the open dialog from these properties; buttons do not close the dialog by
// themselves: a callback that should end it goes back (Navigator.back()).
class TNDialog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isShowing READ isShowing NOTIFY isShowingChanged)
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(int kind READ kind NOTIFY changed)
    Q_PROPERTY(int serial READ serial NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY changed)
    Q_PROPERTY(QString cancelTitle READ cancelTitle NOTIFY changed)
    Q_PROPERTY(bool barrierDismissible READ barrierDismissible NOTIFY changed)
    Q_PROPERTY(QString contentUrl READ contentUrl NOTIFY changed)
    Q_PROPERTY(QVariantMap contentProperties READ contentProperties NOTIFY changed)
    Q_PROPERTY(int maxBytes READ maxBytes NOTIFY changed)
public:
    enum Kind { None = 0, Confirm = 1, Frame = 2, TextField = 3 };
    Q_ENUM(Kind)
    using Callback = std::function<void()>;

    static TNDialog *instance();
    static TNDialog *create(QQmlEngine *, QJSEngine *);

    // Answers whether the dialog was shown.
    static bool defaultDialogConfirm(bool barrierDismissible, const QString &cancelTitle, const QString &confirmTitle,
                                     const QString &content, Callback onConfirm, const QString &title,
                                     Callback onCancel = {});
    // A frame around a QML view of the caller (its URL and initial properties). overAllPages keeps
    // it above pages opened later instead of belonging to the current page.
    static bool defaultDialogWithout(bool barrierDismissible, const QString &contentUrl,
                                     const QVariantMap &properties = {}, bool overAllPages = false);
    // A one-line prompt; maxBytes < 0 means no byte limit.
    static bool defaultTextFieldDialogConfirm(const QString &cancelTitle, const QString &confirmTitle, int maxBytes,
                                              std::function<void(const QString &)> onConfirm,
                                              const QString &title = QStringLiteral("input_custom_identity"));

    // The same from QML, with JavaScript callbacks.
    Q_INVOKABLE bool showConfirm(const QVariantMap &options, const QJSValue &onConfirm = {},
                                 const QJSValue &onCancel = {});
    Q_INVOKABLE bool showContent(bool barrierDismissible, const QString &contentUrl,
                                 const QVariantMap &properties = {});
    Q_INVOKABLE bool showTextPrompt(const QString &cancelTitle, const QString &confirmTitle, int maxBytes,
                                    const QJSValue &onConfirm);

    // What the dialog host reports.
    Q_INVOKABLE void confirmTapped();
    Q_INVOKABLE void cancelTapped();
    Q_INVOKABLE void textConfirmed(const QString &text);
    Q_INVOKABLE void barrierTapped();
    Q_INVOKABLE void backPressed();
    // Closes the open dialog (the route completes); no callback runs.
    Q_INVOKABLE void close();

    bool isShowing() const { return m_kind != None; }
    bool visible() const;
    int kind() const { return m_kind; }
    int serial() const { return m_serial; }
    QString title() const { return m_title; }
    QString content() const { return m_content; }
    QString confirmTitle() const { return m_confirmTitle; }
    QString cancelTitle() const { return m_cancelTitle; }
    bool barrierDismissible() const { return m_barrierDismissible; }
    QString contentUrl() const { return m_contentUrl; }
    QVariantMap contentProperties() const { return m_contentProperties; }
    int maxBytes() const { return m_maxBytes; }

signals:
    void isShowingChanged();
    void changed();

private:
    explicit TNDialog(QObject *parent = nullptr);
    bool begin(Kind kind, bool overAllPages);
    void finish();
    static Callback wrap(const QJSValue &fn);

    int m_kind = None;
    int m_serial = 0;
    int m_overlayId = 0;
    QString m_title;
    QString m_content;
    QString m_confirmTitle;
    QString m_cancelTitle;
    bool m_barrierDismissible = true;
    QString m_contentUrl;
    QVariantMap m_contentProperties;
    int m_maxBytes = -1;
    Callback m_onConfirm;
    Callback m_onCancel;
    std::function<void(const QString &)> m_onText;
};
