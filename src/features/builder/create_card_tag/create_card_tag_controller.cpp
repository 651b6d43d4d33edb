/*
 * Holds the tag list in memory from opening to saving. It starts from the route's
 * "current_card_tags", a text from the input page passes through addTyped, and each change is made
 * on a copy handed to setTags. The finished list travels back as the route result of
 * backWithParams.
 */
#include "features/builder/create_card_tag/create_card_tag_controller.h"

#include "features/builder/common/builder_records.h"
#include "features/builder/common/builder_support.h"
#include "framework/navigator.h"
#include "framework/route_results.h"

CreateCardTagController::CreateCardTagController(QObject *parent)
    : FrameworkController(parent)
{
}

void CreateCardTagController::onInit()
{
    const QVariant given = RouteArguments::value(this, QStringLiteral("current_card_tags"));
    // The exact type is checked too, because a plain string also converts to a QStringList and
    // would become a single tag.
    if (given.canConvert<QStringList>() && (given.typeId() == QMetaType::QStringList || given.typeId() == QMetaType::QVariantList))
        setTags(given.toStringList());
}

void CreateCardTagController::addNewCatogory()
{
    if (!canAdd())
        return;
    UniversalConfig config;
    config.limit = tagBytes;
    config.byteLimit = tagBytes;
    config.hintText = BuilderSupport::tr(QStringLiteral("enterAtag"));
    config.text = QStringLiteral("");
    BuilderSupport::openForResult(QStringLiteral("/universal-input-page"),
                                  QVariantMap{{QStringLiteral("UniversalConfig"), config.toVariant()}}, this,
                                  [this](const QVariant &result) {
                                      // A result of another type is dropped without a toast.
                                      if (result.typeId() == QMetaType::QString)
                                          addTyped(result.toString());
                                  });
}

void CreateCardTagController::addTyped(const QString &text)
{
    QString tag = text;
    tag.remove(QLatin1Char('\n'));
    // Trimming serves the test only: " a " is stored with its spaces, while a text of spaces and
    // line breaks is refused.
    if (tag.trimmed().isEmpty()) {
        BuilderSupport::toastKeys({QStringLiteral("emptyTitleError")});
        return;
    }
    if (!canAdd())
        return;
    QStringList next = m_tags;
    next.append(tag);
    setTags(next);
}

void CreateCardTagController::deleteItem(int index)
{
    if (index < 0 || index >= m_tags.size())
        return;
    QStringList next = m_tags;
    next.removeAt(index);
    setTags(next);
}

void CreateCardTagController::backWithParams()
{
    Navigator::instance()->back(QVariant(m_tags));
}
