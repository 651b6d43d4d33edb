#pragma once

#include <QtQml/qqmlregistration.h>

#include "features/builder/common/builder_pager.h"
#include "framework/tn_base_getx_controller.h"
#include "models/bot_records.h"

// Picks a role whose storyline is reused: one of the user's own roles (then one of its
// storylines on the storyline picker) or a role of one of the user's scenes. The road ends as the
// page that opened it asked ("from_page_name"): from the role list or a chat's storyline page a
// new storyline of "from_page_name_botid" opens in the storyline editor; every other opener
// receives, as this page's result, the chosen storyline's record (a `StorylineDetailInfoModel`)
// for an own role, or a `SelectRoleConfig` for a role of one of the user's scenes.

// The picker's result when a scene role was chosen: its record as the service keeps it.
struct SelectRoleConfig {
    bool isPicked = false;
    StorylineDetailInfoModel detailInfo;
};
Q_DECLARE_METATYPE(SelectRoleConfig)

class CreateSceneSlSlecteroleController : public TNBaseGetXController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(BuilderPager *ownRoles READ ownRoles CONSTANT)
    Q_PROPERTY(BuilderPager *sceneRoles READ sceneRoles CONSTANT)
public:
    explicit CreateSceneSlSlecteroleController(QObject *parent = nullptr);

    BuilderPager *ownRoles() const { return m_ownRoles; }
    BuilderPager *sceneRoles() const { return m_sceneRoles; }

    // "clickLoadMore" under either list.
    Q_INVOKABLE void getList() { m_ownRoles->loadMore(); }
    Q_INVOKABLE void getSeneRoles() { m_sceneRoles->loadMore(); }
    // An own role: its storylines on the storyline picker.
    Q_INVOKABLE void getCommonRoleDetail(int index);
    // A scene role: its record, then the end of the road.
    Q_INVOKABLE void getSeceneRoleDetail(int index);

    // Ends the road with the chosen storyline's record.
    void finish(const StorylineDetailInfoModel &record);

protected:
    void onInit() override;

private:
    // The road ends in the storyline editor (opened from the role list or a chat's storylines).
    bool endsInEditor() const;
    void settleState();
    BuilderPager *m_ownRoles = nullptr;
    BuilderPager *m_sceneRoles = nullptr;
    bool m_busy = false;
};
