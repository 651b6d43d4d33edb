/*
 * Declares the state behind the memory page: two editable texts, whether the second is shown, and
 * how the load went. QML reads the load state through two flags that share one change signal, so
 * loadStateChanged has to be emitted after either is changed.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The chat's two memories, the summary and the important memory (none for a scene), read from
// the service, rewritten in the long-text editor and saved together.
class EditMemoryPageController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString sumContent READ sumContent WRITE setSumContent NOTIFY sumContentChanged)
    Q_PROPERTY(QString impContent READ impContent WRITE setImpContent NOTIFY impContentChanged)
    Q_PROPERTY(bool showImp READ showImp NOTIFY showImpChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadStateChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadStateChanged)
    TN_PROPERTY(QString, sumContent, setSumContent, QString())
    TN_PROPERTY(QString, impContent, setImpContent, QString())
    TN_PROPERTY(bool, showImp, setShowImp, true)

public:
    explicit EditMemoryPageController(QObject *parent = nullptr);

    int getType() const { return m_getType; }
    QString botID() const { return m_botID; }
    QString indexID() const { return m_indexID; }
    bool loaded() const { return m_loaded; }
    bool loadFailed() const { return m_loadFailed; }

    // Loads the memories (again, after a failure).
    Q_INVOKABLE void getMemory();
    // Sends both texts and closes the page on success; does nothing while a request runs.
    Q_INVOKABLE void setMemory();
    Q_INVOKABLE void toEditSum();
    Q_INVOKABLE void toEditimp();

signals:
    void sumContentChanged();
    void impContentChanged();
    void showImpChanged();
    void loadStateChanged();

protected:
    void onInit() override;
    void onReady() override;

private:
    // Shared by both editors; summary decides which text is opened and which one receives the
    // result.
    void edit(const char *hintKey, bool summary);

    // Stays 2 when the route brings no arguments.
    int m_getType = 2;
    QString m_botID;
    QString m_indexID;
    // Set by the first successful load and not reset afterwards, so it can be true together with
    // m_loadFailed.
    bool m_loaded = false;
    bool m_loadFailed = false;
    // Covers loading and saving alike; each reply must clear it, or later requests would be
    // ignored.
    bool m_busy = false;
};
