#include "features/builder/create_scene_sl_slecterole/create_scene_sl_slecterole_controller.h"

#include <QJsonArray>

#include "framework/navigator.h"
#include "models/bot_records.h"
#include "network/tn_respones.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"

namespace {
QVariantList listOf(const TNRespones<> &r)
{
    return r.json ? r.json->value(QStringLiteral("list")).toArray().toVariantList() : QVariantList();
}
}

CreateSceneSlSlecteroleController::CreateSceneSlSlecteroleController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void CreateSceneSlSlecteroleController::onInit()
{
    TNBaseGetXController::onInit();
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Custom_List"));
    command.set(QStringLiteral("getType"), 6);
    command.set(QStringLiteral("startNum"), 0);
    command.set(QStringLiteral("search"), QStringLiteral(""));
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post(command, this, [this, close](const TNRespones<> &r) {
        if (!r.isSuccess) {
            UiPort::instance()->requestErrorTip(close, r.error);
            setPlaceHoldType(CommonPlaceHoldType::nonetwork);
            return;
        }
        close();
        m_roles = listOf(r);
        setPlaceHoldType(m_roles.isEmpty() ? CommonPlaceHoldType::nothing : CommonPlaceHoldType::normal);
        emit rolesChanged();
    });
}

void CreateSceneSlSlecteroleController::chooseRole(int position)
{
    if (m_busy || position < 0 || position >= m_roles.size())
        return;
    const QVariantMap role = m_roles.at(position).toMap();
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Custom_List"));
    command.set(QStringLiteral("getType"), 9);
    command.set(QStringLiteral("startNum"), 0);
    command.set(QStringLiteral("search"), role.value(QStringLiteral("Bot_ID")).toString());
    m_busy = true;
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post(command, this, [this, close, role](const TNRespones<> &r) {
        m_busy = false;
        if (!r.isSuccess) {
            UiPort::instance()->requestErrorTip(close, r.error);
            return;
        }
        close();
        m_roleID = role.value(QStringLiteral("Bot_ID")).toString();
        m_roleName = role.value(QStringLiteral("Name")).toString();
        m_storylines = listOf(r);
        emit storylinesChanged();
    });
}

void CreateSceneSlSlecteroleController::chooseStoryline(int position)
{
    if (m_busy || position < 0 || position >= m_storylines.size())
        return;
    TNCommand command = TNCommand::session(QStringLiteral("get_AI_Custom_Info"));
    command.set(QStringLiteral("getType"), 2);
    command.set(QStringLiteral("getID"), m_roleID);
    command.set(QStringLiteral("getIndex"), m_storylines.at(position).toMap().value(QStringLiteral("Index")).toString());
    m_busy = true;
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post<TNStoryLineTotalModel>(command, this, [this, close](const TNRespones<TNStoryLineTotalModel> &r) {
        m_busy = false;
        if (!r.isSuccess || !r.data) {
            UiPort::instance()->requestErrorTip(close, r.isSuccess ? Api::unKnowErrowTip() : r.error);
            return;
        }
        close();
        Navigator::instance()->back(QVariant::fromValue(r.data->info));
    });
}

bool CreateSceneSlSlecteroleController::systemBack()
{
    if (m_roleID.isEmpty())
        return false;
    m_roleID.clear();
    m_roleName.clear();
    m_storylines.clear();
    emit storylinesChanged();
    return true;
}
