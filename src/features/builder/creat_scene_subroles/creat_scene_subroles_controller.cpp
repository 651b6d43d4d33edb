/*
 * Edits one role of a scene storyline across two pages that share this controller. onInit copies
 * the given role into the form and its profile texts into m_details. commit checks the first page,
 * writes it into m_role and opens the detail page, whose rows change m_details alone.
 * nextStepCommit merges the two into a finished role, closes both pages and returns the role as
 * the route's result.
 */
#include "features/builder/creat_scene_subroles/creat_scene_subroles_controller.h"

#include <QPointer>
#include <QTimer>

#include "features/builder/common/builder_storyline.h"
#include "features/builder/common/builder_support.h"
#include "features/builder/common/detail_tables.h"
#include "framework/navigator.h"
#include "framework/route_results.h"
#include "services/link/ui_port.h"
#include "ui/tn_image_util.h"

namespace {
// Replaces a null string, such as the lookup of an unset detail gives, with an empty non-null one.
QString orEmpty(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}
}

CreatSceneSubRolesController::CreatSceneSubRolesController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

QString CreatSceneSubRolesController::detailPageUrl()
{
    return QStringLiteral("qrc:/Talvenor/Builder/creat_scene_subroles/CreateSceneRolesFillInfoView.qml");
}

int CreatSceneSubRolesController::rowCount() const
{
    return int(CreateSceneRoleDetailList().size());
}

void CreatSceneSubRolesController::onInit()
{
    TNBaseGetXController::onInit();
    const QVariant argument = RouteArguments::value(this, QStringLiteral("create_scene_subrole_config"));
    m_config = CreateSceneSubRoleConfig::fromVariant(argument);
    // Without a role to edit the form keeps its property defaults and the details start empty.
    if (isEditMode() && m_config.roleModel) {
        m_role = *m_config.roleModel;
        resetRoleValues();
        m_details = m_role.profile;
    }
}

void CreatSceneSubRolesController::resetRoleValues()
{
    bool ok = false;
    const int gender = m_role.gender.trimmed().toInt(&ok);
    // A role without a gender shows none chosen until one is tapped.
    setGender(ok ? gender : 3);
    setName(orEmpty(m_role.name));
    setIntro(orEmpty(m_role.introduction));
    // For a picked avatar commit stores base64 text in this field, which is no link, so the URL is
    // left empty and the bytes are restored below.
    setAvatarUrl(m_role.isUintAvatar ? QStringLiteral("") : orEmpty(m_role.avatar));
    if (m_role.isUintAvatar)
        setPickedAvatar(m_role.pickedAvatar());
}

void CreatSceneSubRolesController::selectAvata()
{
    BuilderSupport::pickPicture(this, [this](const std::optional<QByteArray> &bytes) { setPickedAvatar(bytes); }, true, 1.0);
}

void CreatSceneSubRolesController::setPickedAvatar(const std::optional<QByteArray> &bytes)
{
    // Set even without bytes, which makes commit ask for an avatar although an old link may exist.
    m_hasPickedAvatar = true;
    m_pickedAvatar = bytes;
    m_pickedShown = bytes ? BuilderSupport::showPicked(*bytes, QStringLiteral("sceneroleavatar")) : QUrl();
    emit pickedAvatarChanged();
}

void CreatSceneSubRolesController::commit()
{
    // This check also guarantees that m_pickedAvatar holds bytes wherever the flag is true, which
    // the unchecked dereferences below rely on.
    if ((m_avatarUrl.trimmed().isEmpty() && !m_hasPickedAvatar) || (m_hasPickedAvatar && !m_pickedAvatar))
        return BuilderSupport::toastKeys({QStringLiteral("please_upload_avatar")});
    if (m_name.trimmed().isEmpty())
        return BuilderSupport::toastKeys({QStringLiteral("role_card_tag"), QStringLiteral("isEmpty")});
    if (m_intro.trimmed().isEmpty())
        return BuilderSupport::toastKeys({QStringLiteral("role_card_introduction"), QStringLiteral("isEmpty")});
    m_role.name = m_name;
    m_role.introduction = m_intro;
    m_role.gender = QString::number(m_gender);
    m_role.isUintAvatar = m_hasPickedAvatar;
    if (m_hasPickedAvatar) {
        // The picked picture is stored twice, as a byte list and as base64 text. Without a pick
        // the byte list is cleared, so a role never carries both a link and old bytes.
        m_role.uintImage = BuilderSupport::byteList(*m_pickedAvatar);
        m_role.avatar = QString::fromLatin1(m_pickedAvatar->toBase64());
    } else {
        m_role.uintImage.reset();
        m_role.avatar = BuilderLinks::rewrite(m_avatarUrl);
    }
    // The controller is passed along, so the detail page works on the same m_role and m_details.
    Navigator::instance()->pushPage(QStringLiteral("/create_scene_roles_fill-info"), detailPageUrl(), this);
}

QVariantList CreatSceneSubRolesController::detailRows() const
{
    QVariantList rows;
    const auto &table = CreateSceneRoleDetailList();
    // Bounded by the table as well, so a shown count larger than the table cannot read past its
    // end.
    for (int i = 0; i < qMin(m_shownRowCount, int(table.size())); ++i) {
        QVariantMap row = table.at(i).toDisplay();
        row.insert(QStringLiteral("value"), orEmpty(m_details.value(table.at(i).key)));
        rows.append(row);
    }
    return rows;
}

void CreatSceneSubRolesController::toEditContent(const QString &key)
{
    // The key is captured by value because the callback may run after this call has returned.
    BuilderStoryline::editDetail(this, CreateSceneRoleDetailList(), key, orEmpty(m_details.value(key)),
                                 [this, key](const QString &text) { setDetailValue(key, text); });
}

void CreatSceneSubRolesController::setDetailValue(const QString &key, const QString &value)
{
    m_details.insert(key, value);
    // The rows are computed on demand and hold no state, so QML has to be told to read them again.
    emit detailRowsChanged();
}

void CreatSceneSubRolesController::openOrClose()
{
    // With 5 rows shown this opens the whole table, and the next call goes back to 5. The row list
    // depends on the count, hence the second signal.
    setShownRowCount(m_shownRowCount < rowCount() ? rowCount() : 5);
    emit detailRowsChanged();
}

void CreatSceneSubRolesController::nextStepCommit()
{
    const auto &table = CreateSceneRoleDetailList();
    // The required rows are taken to be the first ones of the table. They are checked in
    // m_details, so folded rows count too, and a text of spaces is treated as empty.
    for (int i = 0; i < BuilderDetails::requiredCount(table); ++i) {
        if (m_details.value(table.at(i).key).trimmed().isEmpty())
            return BuilderSupport::toastKeys({QStringLiteral("requiredFieldEmpty")});
    }
    CreateScenesRoleModel finished = m_role;
    // The detail rows as written; the role's other profile texts (its prologue) stay as they were.
    for (const BuilderDetailRow &row : table) {
        // A row never written leaves the profile entry alone, whereas a row that was cleared is
        // present and overwrites it with the empty text.
        if (m_details.contains(row.key))
            finished.profile.insert(row.key, m_details.value(row.key));
    }
    // The detail page closes first; the editor's own page then closes with the role as its result.
    Navigator *nav = Navigator::instance();
    const QVariant result = QVariant::fromValue(finished);
    // Closing waits for the event loop, so this method has returned before its pages go. The timer
    // is tied to the navigator and the lambda holds its own copy of the result, so neither needs
    // this controller to still exist.
    QTimer::singleShot(0, nav, [nav, result] {
        while (nav->currentRoute() == QLatin1String("/create_scene_roles_fill-info"))
            nav->back();
        // The result is delivered only if the editor's page is now on top; on any other page
        // nothing more is closed.
        if (nav->currentRoute() == QLatin1String("/create-scene-subroles"))
            nav->back(result);
    });
}
