#pragma once

#include <QColor>
#include <QObject>
#include <QJSValue>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

// Text toasts: controllers call showText with a translation key or a text (a key is shown
// translated); the window's toast layer shows them for 2 s, centred
// horizontally, 80 % of the way from the window's centre to its bottom edge. A new toast takes the
// place of the one showing, so what the screen says follows what the user just did. The look is
// the fixed dark blue palette's whatever palette is active: its white on its black at 40 %.
class TNToast : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString lastText READ lastText NOTIFY toastShown)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY toastShown)
    Q_PROPERTY(QColor textColor READ textColor CONSTANT)
    Q_PROPERTY(QColor panelColor READ panelColor CONSTANT)
    Q_PROPERTY(int durationMs READ durationMs CONSTANT)
public:
    static TNToast *instance();
    static TNToast *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static void showText(const QString &text);
    static void showTextTip(const QString &text) { showText(text); }
    // Ends a failed command: runs onBefore (the loading overlay's close handle) first, then shows
    // the text, even an empty one.
    static void requestErrorTipHandler(const std::function<void()> &onBefore, const QString &text);
    Q_INVOKABLE void requestErrorTip(const QJSValue &onBefore, const QString &text);

    QString lastText() const { return m_lastText; }
    int shownCount() const { return m_count; }
    QColor textColor() const;
    QColor panelColor() const;
    static constexpr int kDurationMs = 2000;
    int durationMs() const { return kDurationMs; }

signals:
    void toastShown(const QString &text);

private:
    explicit TNToast(QObject *parent = nullptr);
    QString m_lastText;
    int m_count = 0;
};
