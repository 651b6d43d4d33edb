#pragma once

#include <QtQml/qqmlregistration.h>

#include "features/builder/common/builder_pager.h"
#include "framework/tn_base_getx_controller.h"
#include "framework/tn_property.h"

// Base of the pages that list a user's roles or scenes page by page: the pager, the page state
// after each load, the header's fade while the list scrolls and the unpublished counter, which
// follows the rows listed so far.
class CreationsListController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a base of page controllers")
    Q_PROPERTY(BuilderPager *pager READ pager CONSTANT)
    Q_PROPERTY(bool isSelf READ isSelf CONSTANT)
    Q_PROPERTY(double scrollProgress READ scrollProgress WRITE setScrollProgress NOTIFY scrollProgressChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY counterTextChanged)
    TN_PROPERTY(double, scrollProgress, setScrollProgress, 0)
    TN_PROPERTY(QString, counterText, setCounterText, QString())
public:
    BuilderPager *pager() const { return m_pager; }
    bool isSelf() const { return m_isSelf; }

    // Pull-down refresh and the next page.
    Q_INVOKABLE void getData() { m_pager->refresh(); }
    Q_INVOKABLE void getMore() { m_pager->loadMore(); }
    // The list scrolled to `offset` logical pixels: the header fades over the first 200.
    Q_INVOKABLE void scrolled(double offset);
    Q_INVOKABLE virtual void itemClick(int index) = 0;

    void performAsyncOperation(const QString &name, const QVariant &data) override;

signals:
    void scrollProgressChanged();
    void counterTextChanged();

protected:
    CreationsListController(BuilderPager::Kind kind, QObject *parent);
    void onInit() override;
    void onReady() override;
    void onClose() override;
    // The request of the page starting at `startNum`.
    virtual TNCommand request(qint64 startNum) const = 0;
    // Whether a failed load leaves the page state as it was (otherwise: normal with rows, else
    // no network).
    virtual bool keepStateOnFailure() const { return false; }
    // Whether the page reloads when a role or scene changed elsewhere.
    virtual bool observesChanges() const { return true; }

    bool m_isSelf = false;

private:
    void loaded(bool ok);
    BuilderPager *m_pager = nullptr;
};
