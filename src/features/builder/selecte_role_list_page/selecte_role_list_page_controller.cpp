/*
 * Lists roles to pick from and, on a tap, shows a sheet with two ways to create a storyline for
 * the chosen role. The tapped role's ID is carried through the sheet's actions into either the
 * storyline editor or the role picker. Nothing is created here; both ways only open another route
 * with the ID in its arguments.
 */
#include "features/builder/selecte_role_list_page/selecte_role_list_page_controller.h"

#include <QPointer>

#include "features/builder/common/builder_creations.h"
#include "features/builder/common/builder_records.h"
#include "services/link/ui_port.h"
#include "ui/tn_bottom_sheet.h"

namespace {
const QString kSheet = QStringLiteral("qrc:/Talvenor/Builder/selecte_role_list_page/CreateStorylineBottomSheet.qml");
}

SelecteRoleListPageController::SelecteRoleListPageController(QObject *parent)
    : CreationsListController(BuilderPager::Kind::Roles, parent)
{
}

void SelecteRoleListPageController::onInit()
{
    CreationsListController::onInit();
    // Set after the base onInit so that this value is the one that remains, whatever the base does
    // with the flag.
    m_isSelf = true; // the publish state is shown
}

TNCommand SelecteRoleListPageController::request(qint64 startNum) const
{
    return BuilderCreations::roleList(6, QString(), startNum);
}

void SelecteRoleListPageController::itemClick(int index)
{
    if (index < 0 || index >= pager()->rows()->count())
        return;
    // Read at the time of the tap and copied into both actions, so a list that changes while the
    // sheet is open cannot switch the role.
    const QString roleID = pager()->rows()->at(index).value(QStringLiteral("Bot_ID")).toString();
    const int sheet = TNbottomsheet::showBottomSheetCustomWidget(kSheet, {}, std::nullopt, 6, 0.5);
    // The sheet may outlive this page, so each action checks that the controller still exists
    // before calling it.
    QPointer<SelecteRoleListPageController> self(this);
    // Actions are attached through the number returned when the sheet was shown, so showing has to
    // come first. The keys are the names under which the actions are registered for the sheet.
    TNbottomsheet::setActions(sheet, {{QStringLiteral("addFromExisting"),
                                       [self, roleID] {
                                           if (self)
                                               self->toSelectedRoles(roleID);
                                       }},
                                      {QStringLiteral("createNew"), [self, roleID] {
                                           if (self)
                                               self->toCreateNewSl(roleID);
                                       }}});
}

void SelecteRoleListPageController::toCreateNewSl(const QString &roleID)
{
    CreateStoryLineConfig config;
    config.type = CreateStoryLineType::create;
    config.storyIndex = QStringLiteral("");
    // Only the role's ID is supplied here to build the card model.
    config.roleCardModel = BuildRoleCardModel::withRoleID(roleID);
    config.isShowSkip = false;
    UiPort::instance()->openRoute(QStringLiteral("/create-story-line"),
                                  QVariantMap{{QStringLiteral("create_storyLine_config"), QVariant::fromValue(config)}});
}

void SelecteRoleListPageController::toSelectedRoles(const QString &roleID)
{
    UiPort::instance()->openRoute(QStringLiteral("/create-scene-sl-slecterole"),
                                  QVariantMap{{QStringLiteral("from_page_name"), QStringLiteral("/selecte-role-list-page")},
                                              {QStringLiteral("from_page_name_botid"), roleID}});
}
