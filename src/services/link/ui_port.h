#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

// A standard confirm dialog.
struct TNConfirm {
    QString title;
    QString content;
    QString cancelText; // "" hides the cancel button
    QString confirmText;
    bool barrierDismissible = false;
};

// What controllers show and where they go: toasts, the one dialog, the loading overlay and the
// routes. The registered port forwards to the window's toast, dialog host, overlay and navigator;
// tests install a recording double in its place.
class UiPort : public QObject
{
    Q_OBJECT
public:
    using Closer = std::function<void()>;
    explicit UiPort(QObject *parent = nullptr);

    // The registered port; the real one is registered when none is.
    static UiPort *instance();

    virtual void toast(const QString &text);
    // Runs `onBefore` (the close handle of a loading overlay, or nothing), then shows the text.
    virtual void requestErrorTip(const Closer &onBefore, const QString &text);

    // Shows the loading overlay and hands back what closes it (once; later calls do nothing).
    // The overlay belongs to the page that opened it (the page being opened, or the top page):
    // when that page's route closes, the overlay closes with it.
    Closer showLoading();
    // Closes the newest overlay shown through this port that is still open.
    void closeLoading();

    // Shows a confirm dialog; false when another dialog is open (nothing shown). The handler gets
    // true for confirm, false for cancel; it ends the dialog by calling the closer.
    virtual bool confirm(const TNConfirm &dialog, std::function<void(bool confirmed, Closer close)> done);
    // Shows a QML view framed as the one open dialog; false when another dialog is open.
    // `closed` runs when it goes, whoever closes it. Hands back its serial (0 when not shown).
    virtual int openFrame(const QString &contentUrl, bool barrierDismissible, std::function<void()> closed);
    // Closes the frame of that serial when it is still the open dialog.
    virtual void closeFrame(int serial);

    virtual void openRoute(const QString &name, const QVariant &arguments = {});
    virtual void back();
    // Asks the root page to show or hide its bottom bar (the app connects it).
    virtual void setBottomBarVisible(bool visible);

signals:
    void bottomBarVisibilityRequested(bool visible);

protected:
    // Opens one overlay and hands back what closes it.
    virtual Closer openLoading();

private:
    struct Overlay {
        Closer close;
        std::shared_ptr<bool> done;
        quint64 pageId = 0;
    };
    void closePageOverlays(quint64 pageId);
    QList<Overlay> m_loading;
};
