#include "support/visible_texts.h"

#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>

#include "foundation/language.h"
#include "foundation/screen_adapter.h"
#include "foundation/shared_preferences.h"

namespace {
// Names and user content of the stand-in's seed that every interface language shows as they are:
// those in Chinese or Japanese, and those that happen to equal a text of one table.
const QSet<QString> &userContent()
{
    static const QSet<QString> texts{
        QStringLiteral("健二"),                 // a user's name
        QStringLiteral("ゆっくり話しましょう。"), // that user's signature
        QStringLiteral("简体中文"), QStringLiteral("繁體中文"), QStringLiteral("日本語"), // language names
        QStringLiteral("简体中文(Simplified Chinese)"), QStringLiteral("繁體中文(Traditional Chinese)"),
        QStringLiteral("日本語(Japanese)"),
        QStringLiteral("丨"), // the separator glyph between two links
        QStringLiteral("Stories"), QStringLiteral("社区公告"), // topic names that match a table's text
        QStringLiteral("Anything goes"), // a community's introduction
        QStringLiteral("Merchandise"), // a product kind as the mall sends it
        QStringLiteral("Me: hello\nAI: 你好")}; // a transcript the settings road test exports
    return texts;
}

const QSet<QString> &tableKeys()
{
    static const QSet<QString> keys = [] {
        QSet<QString> all;
        for (const auto &table : LanguageConfig::allTraslations())
            for (auto it = table.second.cbegin(); it != table.second.cend(); ++it)
                all.insert(it.key());
        return all;
    }();
    return keys;
}

// The texts of the other tables that the current language never shows: an English label in a
// Japanese window, a Simplified Chinese one in a Traditional Chinese window. Built once for each
// language a test runs in.
const QSet<QString> &foreignTexts(const QString &locale)
{
    static QHash<QString, QSet<QString>> byLocale;
    auto found = byLocale.constFind(locale);
    if (found != byLocale.cend())
        return *found;
    QSet<QString> own;
    for (const QString &key : tableKeys())
        own.insert(LanguageConfig::translate(key, locale));
    const QRegularExpression words(QStringLiteral("\\p{L}{2}")); // not a bare number or sign
    QSet<QString> foreign;
    for (const auto &table : LanguageConfig::allTraslations())
        for (auto it = table.second.cbegin(); it != table.second.cend(); ++it)
            if (!own.contains(it.value()) && it.value().contains(words))
                foreign.insert(it.value());
    return *byLocale.insert(locale, foreign);
}

// Han and kana.
const QRegularExpression &hanOrKana()
{
    static const QRegularExpression cjk(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{3400}-\\x{4dbf}\\x{4e00}-\\x{9fff}]"));
    return cjk;
}

// Reviewed content itself, a part of it (a name's initial on an avatar, an elided name), or a
// text that holds no other Chinese or Japanese once that content is taken out (a mention).
bool isUserContent(QString text)
{
    for (const QString &known : userContent()) {
        if (known.contains(text))
            return true;
        text.remove(known);
    }
    return !text.contains(hanOrKana());
}

bool isTextItem(const QQuickItem *item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

// Shown: visible along its parents, not fully transparent and at least partly inside the window.
bool onScreen(const QQuickItem *item, const QQuickWindow *window)
{
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return false;
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (i->opacity() <= 0)
            return false;
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return box.intersects(QRectF(0, 0, window->width(), window->height()));
}
}

QString VisibleTexts::faults(QQuickWindow *window, const QString &where)
{
    if (!window)
        return {};
    const QString locale = LanguageConfig::interfaceLocale();
    const bool english = locale.startsWith(QLatin1String("en"));
    QStringList out;
    QList<QQuickItem *> queue{window->contentItem()};
    while (!queue.isEmpty()) {
        QQuickItem *item = queue.takeFirst();
        queue.append(item->childItems());
        if (!isTextItem(item) || !onScreen(item, window))
            continue;
        const QString text = item->property("text").toString();
        if (text.trimmed().isEmpty())
            continue;
        const QString name = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                           : item->objectName();
        if (tableKeys().contains(text) && LanguageConfig::translate(text) != text)
            out << QStringLiteral("  raw key %1 in %2").arg(text, name);
        else if (english && text.contains(hanOrKana()) && !isUserContent(text.trimmed()))
            out << QStringLiteral("  fixed Chinese or Japanese \"%1\" in %2").arg(text, name);
        else if (!english && (foreignTexts(locale).contains(text) || foreignTexts(locale).contains(text.trimmed()))
                 && !userContent().contains(text.trimmed()))
            out << QStringLiteral("  text of another language \"%1\" in %2").arg(text, name);
    }
    out.removeDuplicates();
    if (out.isEmpty())
        return {};
    return QStringLiteral("%1 (%2):\n%3").arg(where, locale, out.join(QLatin1Char('\n')));
}

QString VisibleTexts::overflows(QQuickWindow *window, const QString &where)
{
    if (!window)
        return {};
    QStringList out;
    QList<QQuickItem *> queue{window->contentItem()};
    while (!queue.isEmpty()) {
        QQuickItem *item = queue.takeFirst();
        queue.append(item->childItems());
        if (!item->inherits("QQuickText") || !onScreen(item, window))
            continue;
        const QString text = item->property("text").toString();
        if (text.trimmed().isEmpty())
            continue;
        // The text's own size against its box, less a pixel of rounding; the height only for
        // text of several lines (one line's height is the font's, taller than its glyphs, and
        // a single sign centred in a small box draws inside it).
        const double over = item->property("contentWidth").toDouble() - item->width();
        const double under = item->property("lineCount").toInt() > 1
                                 ? item->property("contentHeight").toDouble() - item->height()
                                 : 0;
        if (over <= 1 && under <= 1)
            continue;
        const QString name = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                           : item->objectName();
        out << QStringLiteral("  \"%1\" in %2 (%3 x %4) needs %5 x %6")
                   .arg(text.left(40), name)
                   .arg(item->width(), 0, 'f', 0)
                   .arg(item->height(), 0, 'f', 0)
                   .arg(item->property("contentWidth").toDouble(), 0, 'f', 0)
                   .arg(item->property("contentHeight").toDouble(), 0, 'f', 0);
    }
    out.removeDuplicates();
    if (out.isEmpty())
        return {};
    return QStringLiteral("%1 (%2, text scale %3): text larger than its box:\n%4")
        .arg(where, LanguageConfig::interfaceLocale())
        .arg(TNScreenAdapter::instance()->textScale())
        .arg(out.join(QLatin1Char('\n')));
}

void VisibleTexts::applyTestLanguage()
{
    const QString language = qEnvironmentVariable("TALVENOR_TEST_LANGUAGE");
    if (language.isEmpty())
        return;
    SharedPreferencesTool::putString(QStringLiteral("TNLanguageType"), language);
    LanguageConfig::setInterfaceLocale(language);
}
