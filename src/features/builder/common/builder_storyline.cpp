/*
 * Filters typed order text and opens the pages on which a storyline's partition and texts are
 * entered. Each page is opened through BuilderSupport::openForResult with a callback that passes
 * on text results only, and editDetail builds a configuration from a table row before handing over
 * to editText.
 */
#include "features/builder/common/builder_storyline.h"

#include <QVariantMap>

#include "features/builder/common/builder_records.h"
#include "features/builder/common/builder_support.h"
#include "features/builder/common/detail_tables.h"

QString BuilderStoryline::orderDigits(const QString &text, int maxChars)
{
    QString digits;
    for (const QChar c : text) {
        // Only ASCII digits count, and those past maxChars are dropped: "1a2b3" with a limit of 2
        // gives "12". Leading zeros are kept.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits.size() < maxChars)
            digits.append(c);
    }
    return digits;
}

void BuilderStoryline::choosePartition(QObject *context, std::function<void(const QString &)> chosen)
{
    BuilderSupport::openForResult(QStringLiteral("/story-line-subregion"), QVariantMap(), context,
                                  [chosen = std::move(chosen)](const QVariant &result) {
                                      // A result of another type, such as an invalid QVariant,
                                      // does not reach the caller. An empty string does.
                                      if (result.typeId() == QMetaType::QString)
                                          chosen(result.toString());
                                  });
}

void BuilderStoryline::editText(QObject *context, const UniversalConfig &config, std::function<void(const QString &)> done)
{
    BuilderSupport::openForResult(QStringLiteral("/universal-input-page"),
                                  QVariantMap{{QStringLiteral("UniversalConfig"), config.toVariant()}}, context,
                                  [done = std::move(done)](const QVariant &result) {
                                      if (result.typeId() == QMetaType::QString)
                                          done(result.toString());
                                  });
}

void BuilderStoryline::editDetail(QObject *context, const QList<BuilderDetailRow> &table, const QString &key,
                                  const QString &current, std::function<void(const QString &)> done)
{
    const BuilderDetailRow *row = BuilderDetails::find(table, key);
    // For an unknown key no page opens and done is never called.
    if (!row)
        return;
    UniversalConfig config;
    config.limit = row->limit;
    // The row's limit also caps the UTF-8 bytes, so a limit of 300 holds 100 three-byte
    // characters.
    config.byteLimit = row->limit;
    config.title = row->title();
    config.text = current;
    editText(context, config, std::move(done));
}
