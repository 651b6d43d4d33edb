/*
 * Keeps an editable list of partition names in memory between a load in onInit and a save in
 * onClose. Additions come from a shared input page, and each change replaces the whole list
 * through its setter. The selection is an index into that list, with -1 for none, so deletions
 * have to move it along. Saving closes the page with the chosen name as its result, while the back
 * icon asks for confirmation first.
 */
#include "features/builder/story_line_subregion/story_line_subregion_controller.h"

#include "features/builder/common/builder_dialogs.h"
#include "features/builder/common/builder_records.h"
#include "features/builder/common/builder_support.h"
#include "foundation/shared_preferences.h"
#include "framework/navigator.h"

StoryLineSubregionController::StoryLineSubregionController(QObject *parent)
    : TNBaseGetXController(parent)
{
}

void StoryLineSubregionController::onInit()
{
    TNBaseGetXController::onInit();
    setCatogoryList(m_catogoryList + SharedPreferencesTool::getStringList(QLatin1String(storeKey)));
}

void StoryLineSubregionController::onClose()
{
    // The only place where the list is written to the store; until then additions and deletions
    // exist in memory alone.
    SharedPreferencesTool::putStringList(QLatin1String(storeKey), m_catogoryList);
    TNBaseGetXController::onClose();
}

void StoryLineSubregionController::setSelectedIndex(int index)
{
    // Any position outside the list becomes -1, so with three names 3 and -5 both clear the
    // selection.
    if (index < -1 || index >= m_catogoryList.size())
        index = -1;
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

void StoryLineSubregionController::choose(int index)
{
    if (!m_isEditing)
        setSelectedIndex(index);
}

void StoryLineSubregionController::addNewCatogory()
{
    UniversalConfig config;
    config.limit = 1000;
    config.byteLimit = nameBytes;
    config.hintText = BuilderSupport::tr(QStringLiteral("enterstoryLinePartitionName"));
    config.text = QStringLiteral("");
    BuilderSupport::openForResult(QStringLiteral("/universal-input-page"),
                                  QVariantMap{{QStringLiteral("UniversalConfig"), config.toVariant()}}, this,
                                  [this](const QVariant &result) {
                                      // Only a string result is added; closing the input page with
                                      // anything else changes nothing.
                                      if (result.typeId() == QMetaType::QString)
                                          addTyped(result.toString());
                                  });
}

void StoryLineSubregionController::addTyped(const QString &text)
{
    QString name = text;
    name.remove(QLatin1Char('\n'));
    // Trimming serves the emptiness test alone: line breaks are removed, but outer spaces stay in
    // the stored name. Duplicates are accepted.
    if (name.trimmed().isEmpty()) {
        BuilderSupport::toastKeys({QStringLiteral("emptyTitleError")});
        return;
    }
    setCatogoryList(m_catogoryList + QStringList{name});
}

void StoryLineSubregionController::deleteItem(int index)
{
    if (index < 0 || index >= m_catogoryList.size())
        return;
    QStringList next = m_catogoryList;
    next.removeAt(index);
    // Follows the chosen name to its new place: with 3 chosen, deleting 1 gives 2, deleting 3
    // gives -1 and deleting 4 leaves 3.
    int chosen = m_selectedIndex;
    if (chosen == index)
        chosen = -1;
    else if (chosen > index)
        --chosen;
    // The list goes first because setSelectedIndex checks its argument against the current length.
    setCatogoryList(next);
    setSelectedIndex(chosen);
}

void StoryLineSubregionController::backWithParams()
{
    if (m_selectedIndex < 0 || m_selectedIndex >= m_catogoryList.size()) {
        Navigator::instance()->back();
        return;
    }
    Navigator::instance()->back(m_catogoryList.at(m_selectedIndex));
}

void StoryLineSubregionController::backIconClick()
{
    BuilderSupport::confirmKeys(QStringLiteral("warning"), BuilderSupport::tr(QStringLiteral("no_save_tip")), true, this,
                                [] { Navigator::instance()->back(); });
}
