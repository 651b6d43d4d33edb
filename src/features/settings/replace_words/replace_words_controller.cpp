/*
 * Holds a list of key and value word pairs in memory, fetched from the service, edited row by row
 * and written back as one whole. The fetch starts when the screen is ready, and a readable answer
 * fills m_pairs and sets the loaded flag. That flag gates both adding a row and saving. Adding,
 * removing and loading emit replaceModelsChanged, while text edits change the pair silently.
 */
#include "features/settings/replace_words/replace_words_controller.h"

#include "foundation/app_util.h"
#include "foundation/language.h"
#include "framework/navigator.h"
#include "services/link/service_link.h"
#include "services/link/ui_port.h"

CustomRelaceWordController::CustomRelaceWordController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void CustomRelaceWordController::onReady()
{
    _getAllReplaceData();
}

QVariantList CustomRelaceWordController::replaceModels() const
{
    QVariantList out;
    for (const ReplaceModel &m : m_pairs)
        out.append(QVariantMap{{QStringLiteral("key"), m.key}, {QStringLiteral("value"), m.value}});
    return out;
}

void CustomRelaceWordController::_getAllReplaceData()
{
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post(TNCommand::session(QStringLiteral("get_User_AI_Replace")), this,
                                  [this, close](const TNRespones<> &r) {
        close();
        // Stays without a value when the request failed or the answer is not an object, so those
        // cases end in the same error branch as an unreadable list.
        std::optional<QList<ReplaceModel>> list;
        if (r.isSuccess && r.orderedJson && r.orderedJson->is_object()) {
            const auto it = r.orderedJson->find("list");
            // No list at all is an empty list; a list that cannot be read is an error.
            list = it == r.orderedJson->end() || it->is_null() ? std::optional<QList<ReplaceModel>>(QList<ReplaceModel>())
                                                               : ReplaceModel::fromFromToList(*it);
        }
        if (!r.isSuccess || !list) {
            UiPort::instance()->requestErrorTip({}, r.isSuccess ? LanguageConfig::translate(QStringLiteral("request_unknow_error_tip")) : r.error);
            return;
        }
        // The answer replaces the whole list, so a reload drops edits that were not saved. On the
        // error path above the old pairs stay as they were.
        m_pairs = *list;
        emit replaceModelsChanged();
        setLoaded(true);
    });
}

void CustomRelaceWordController::addNewReplacemodel()
{
    // With a limit of 50, a list of 49 takes one more row and a list of 50 ignores the call.
    if (!m_loaded || m_pairs.size() >= maxCount())
        return;
    m_pairs.append({QString(QLatin1String("")), QString(QLatin1String(""))});
    emit replaceModelsChanged();
}

void CustomRelaceWordController::deletItem(int index)
{
    if (index < 0 || index >= m_pairs.size())
        return;
    m_pairs.removeAt(index);
    emit replaceModelsChanged();
}

void CustomRelaceWordController::setKey(int index, const QString &text)
{
    // An index outside the list is ignored. No signal is emitted here, so QML does not re-read
    // replaceModels because of a text edit.
    if (index >= 0 && index < m_pairs.size())
        m_pairs[index].key = text;
}

void CustomRelaceWordController::setValue(int index, const QString &text)
{
    if (index >= 0 && index < m_pairs.size())
        m_pairs[index].value = text;
}

void CustomRelaceWordController::commit()
{
    setIsEditing(false);
    TNAppUtil::keyboardDismiss();
    if (!m_loaded) {
        // Saving over a list that never arrived would erase the stored words.
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("error_occurred_please_retry")));
        _getAllReplaceData();
        return;
    }
    // One pair with an empty key stops the save before anything is sent. An empty value passes.
    for (const ReplaceModel &m : m_pairs)
        if (m.key.isEmpty()) {
            UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("replacedWordCannotBeEmpty")));
            return;
        }
    if (m_sending)
        return;
    // Blocks a second save while one is under way. The callback clears it before looking at the
    // outcome, so a failed save can be tried again.
    m_sending = true;
    TNCommand command = TNCommand::session(QStringLiteral("edit_User_AI_Replace"));
    // An empty list goes out as an explicit null, not as an empty list.
    command.set(QStringLiteral("replaceList"), m_pairs.isEmpty() ? QVariant::fromValue(nullptr)
                                                                  : QVariant(ReplaceModel::toFromToList(m_pairs)));
    UiPort::Closer close = UiPort::instance()->showLoading();
    ServiceLink::instance()->post(command, this, [this, close](const TNRespones<> &r) {
        close();
        m_sending = false;
        if (!r.isSuccess) {
            UiPort::instance()->requestErrorTip({}, r.error);
            return;
        }
        // The screen closes once the service has accepted the list. After a failure it stays open
        // with the edits intact.
        Navigator::instance()->back();
        UiPort::instance()->toast(LanguageConfig::translate(QStringLiteral("replacement_words_saved")));
    });
}
