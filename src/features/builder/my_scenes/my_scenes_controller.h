#pragma once

#include "features/builder/common/creations_list_controller.h"
#include "framework/route_results.h"

// The scenes of one user ("/my-scenes") under the owner's header. In the mode "normal" a tap
// opens the scene's detail page; in "addStoryline" it starts a new storyline of the scene.
class MyScenesController : public CreationsListController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString ownerID READ ownerID CONSTANT)
    Q_PROPERTY(QString otherID READ otherID CONSTANT)
    Q_PROPERTY(bool addStoryline READ addStoryline CONSTANT)
    Q_PROPERTY(QString authorName READ authorName NOTIFY authorChanged)
    Q_PROPERTY(QString authorBg READ authorBg NOTIFY authorChanged)
public:
    explicit MyScenesController(QObject *parent = nullptr);
    // The signed-in user's ID on the own list, else "otherID".
    QString ownerID() const;
    QString otherID() const { return RouteArguments::value(this, QStringLiteral("otherID")).toString(); }
    bool addStoryline() const;
    QString authorName() const { return m_authorName; }
    QString authorBg() const { return m_authorBg; }

    Q_INVOKABLE void getAuthor();
    Q_INVOKABLE void itemClick(int index) override;
    Q_INVOKABLE void copyOtherId() { copyText(otherID()); }

signals:
    void authorChanged();

protected:
    void onInit() override;
    TNCommand request(qint64 startNum) const override;
    bool keepStateOnFailure() const override { return true; }

private:
    QString m_authorName;
    QString m_authorBg;
};
