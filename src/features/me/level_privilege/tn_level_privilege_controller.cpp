/*
 * Builds the level page's data from the session's profile and assets. The privilege names are
 * translated once on construction, while state() computes the level, the progress and the greyed
 * flags anew on each read. Names and flags are joined by position, so both follow the order of one
 * key table.
 */
#include "features/me/level_privilege/tn_level_privilege_controller.h"

#include "features/me/common/me_rules.h"
#include "foundation/language.h"
#include "foundation/tn_exp.h"
#include "services/session/user_service.h"

// The order carries meaning: privileges() picks the thresholds by index, and state() pairs each
// flag with the translated text at the same index.
static const char *const privilegeKeys[] = {"memorySummaryItem", "createCharacterItem", "additionalSettingsItem",
                                            "createScenarioItem", "playerProfileItem", "archiveItem",
                                            "publishCharacterItem", "publishScenarioItem"};

TnLevelPrivilegeController::TnLevelPrivilegeController(QObject *parent)
    : TNBaseGetXController(parent)
{
    for (const char *key : privilegeKeys)
        m_privilegeItems.append(LanguageConfig::translate(QLatin1String(key)));
}

QList<QPair<QString, bool>> TnLevelPrivilegeController::privileges(qint64 exp)
{
    QList<QPair<QString, bool>> out;
    // The first five are never greyed, the sixth needs 1000 experience and the last two 3000. At
    // 1500, "archiveItem" is open while "publishCharacterItem" and "publishScenarioItem" are
    // greyed. The bound 8 must match the length of privilegeKeys.
    for (int i = 0; i < 8; ++i) {
        bool greyed = false;
        if (i == 5)
            greyed = exp < 1000;
        else if (i >= 6)
            greyed = exp < 3000;
        out.append({QLatin1String(privilegeKeys[i]), greyed});
    }
    return out;
}

QVariantMap TnLevelPrivilegeController::state() const
{
    Userservice *session = Userservice::instance();
    const auto &profile = session->userProfileModel();
    const auto &assets = session->userAssertsModel();
    // Missing assets and an empty text both show as "0". The text itself goes to the view
    // unchanged, while the levels below use the number that expOf reads from it.
    const QString expText = assets && !assets->exp.isEmpty() ? assets->exp : QStringLiteral("0");
    const qint64 exp = MeRules::expOf(expText);
    const MeRules::LevelBlock block = MeRules::levelBlock(exp);
    QVariantList items;
    const auto flags = privileges(exp);
    for (int i = 0; i < flags.size(); ++i)
        items.append(QVariantMap{{QStringLiteral("text"), m_privilegeItems.value(i)},
                                 {QStringLiteral("greyed"), flags[i].second}});
    // Without a profile the name, avatar and ID are empty strings, so the map has the same keys
    // either way.
    return QVariantMap{{QStringLiteral("name"), profile ? profile->name : QString()},
                       {QStringLiteral("avatar"), profile ? profile->avatar : QString()},
                       {QStringLiteral("id"), profile ? profile->ID : QString()},
                       {QStringLiteral("expText"), expText},
                       {QStringLiteral("level"), block.level},
                       {QStringLiteral("nextLevel"), block.nextLevel},
                       {QStringLiteral("stillNeeded"), block.stillNeeded},
                       {QStringLiteral("threshold"), block.threshold},
                       {QStringLiteral("progress"), block.progress},
                       {QStringLiteral("maxArchive"), TnExp::getMaxArchive(exp)},
                       {QStringLiteral("privileges"), items}};
}
