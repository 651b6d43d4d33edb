#pragma once

#include <QtQml/qqmlregistration.h>

#include "features/builder/common/builder_pager.h"
#include "framework/tn_base_getx_controller.h"

// The scenes collection ("/scene-collection-page"): the shell of a scene list that has no source
// yet. Refreshing and loading end at once with nothing listed.
class SceneCollectionPageController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(BuilderRows *rows READ rows CONSTANT)
public:
    explicit SceneCollectionPageController(QObject *parent = nullptr);
    BuilderRows *rows() const { return m_rows; }
    Q_INVOKABLE void getData();
    Q_INVOKABLE void getMoreData() { emit finished(false); }
    Q_INVOKABLE void itemClick(int index);

signals:
    void finished(bool firstPage);

private:
    BuilderRows *m_rows = nullptr;
};
