#pragma once

#include <QtQml/qqmlregistration.h>

#include "features/builder/common/builder_pager.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// The drafts box ("/drafts-box"): every draft kept on this device, newest first, reopened in its
// editor with a tap, deleted one by one or all at once. When the store cannot be read the page
// says so (never an empty list as if there were no drafts) and offers the failure's text.
class DraftsBoxController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(BuilderRows *rows READ rows CONSTANT)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(bool readFailed READ readFailed NOTIFY readFailedChanged)
    TN_PROPERTY(QString, errorText, setErrorText, QString())
    TN_PROPERTY(bool, readFailed, setReadFailed, false)
public:
    explicit DraftsBoxController(QObject *parent = nullptr);
    BuilderRows *rows() const { return m_rows; }

    // Reads every draft again (also called by the editors after each save).
    Q_INVOKABLE void onRefresh();
    // Opens the draft at `index` in its editor; a row of an unknown kind does nothing.
    Q_INVOKABLE void itemClick(int index);
    // Takes the row off the list at once, then deletes it from the store.
    Q_INVOKABLE void deleteItem(int index);
    // Asks, then deletes every draft and reads the list again.
    Q_INVOKABLE void clearDatabaser();
    Q_INVOKABLE void toViewLog();

    void performAsyncOperation(const QString &name, const QVariant &data) override;

    // The cell of one stored row: "id", "type", "titleKey", "time" ("MM-dd HH:mm", local),
    // "name", "intro", "picture" (a file address of picked bytes, or ""), and for a role
    // storyline "storyline" true and "roleID".
    static QVariantMap cellOf(qint64 id, qint64 type, const QString &modelJson, qint64 createTime);

signals:
    void errorTextChanged();
    void readFailedChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    BuilderRows *m_rows = nullptr;
    bool m_failedNow = false;
};
