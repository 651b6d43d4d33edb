/*
 * Turns the mall's JSON answers into records, and the records into maps for QML. The parsers for
 * categories and orders give no result when "list" is not an array, but merely skip single entries
 * that are not objects. Amounts stay as text and become numbers only for arithmetic or for
 * shortened display.
 */
#include "features/me/common/mall_records.h"

#include <QJsonArray>

#include "foundation/tn_json.h"

namespace MallRecords {
namespace {
// A field with no scalar text form becomes an empty string, so callers cannot tell it from a field
// that was sent empty. purchase calls scalarTextForm directly where that difference matters.
QString textOf(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return TNJsonUtil::scalarTextForm(v).value_or(QString());
}

// Text that is not a whole number counts as 0, so the sums in assetsAfter can go on without a
// check.
qint64 balanceOf(const QString &text)
{
    return TNJsonUtil::wholeNumber(text).value_or(0);
}
}

QVariantMap Product::toVariant() const
{
    return {{QStringLiteral("url"), urls}, {QStringLiteral("picture"), picture()},
            {QStringLiteral("title"), title}, {QStringLiteral("cost"), cost},
            {QStringLiteral("discount"), discount}, {QStringLiteral("stock"), stock},
            {QStringLiteral("intro"), intro}, {QStringLiteral("index"), index}};
}

// The product page uses its own key names: "imgList" and "storage" here are "url" and "stock" in
// toVariant. A new field has to be added to both maps.
QVariantMap Product::pageArguments() const
{
    return {{QStringLiteral("imgList"), urls}, {QStringLiteral("title"), title},
            {QStringLiteral("cost"), cost}, {QStringLiteral("storage"), stock},
            {QStringLiteral("intro"), intro}, {QStringLiteral("index"), index},
            {QStringLiteral("discount"), discount}};
}

QStringList Category::preview() const
{
    QStringList pictures;
    for (const Product &p : products) {
        // Takes one picture from each of the first four products; a category of six shows four,
        // one of two shows two.
        if (pictures.size() == 4)
            break;
        pictures.append(p.picture());
    }
    return pictures;
}

QVariantMap Category::toVariant() const
{
    QVariantList list;
    for (const Product &p : products)
        list.append(p.toVariant());
    return {{QStringLiteral("type"), name}, {QStringLiteral("count"), int(products.size())},
            {QStringLiteral("preview"), preview()}, {QStringLiteral("list"), list}};
}

std::optional<QList<Category>> categories(const QJsonObject &answer)
{
    const QJsonValue list = answer.value(QStringLiteral("list"));
    // No result means an unusable answer, whereas an empty array gives an empty list, so a caller
    // can tell a failure from an empty mall.
    if (!list.isArray())
        return std::nullopt;
    QList<Category> result;
    for (const QJsonValue &entry : list.toArray()) {
        if (!entry.isObject())
            continue;
        const QJsonObject o = entry.toObject();
        Category category;
        category.name = textOf(o, "type");
        // toArray() gives an empty array for a missing or different value, so such a category is
        // still added, with a count of 0.
        for (const QJsonValue &item : o.value(QStringLiteral("list")).toArray()) {
            if (!item.isObject())
                continue;
            const QJsonObject p = item.toObject();
            Product product;
            product.index = textOf(p, "index");
            if (product.index.isEmpty())
                continue; // nothing could buy it
            const QJsonValue urls = p.value(QStringLiteral("url"));
            // The service may send several addresses as an array or one as a plain string; both
            // end up in urls. Array items that are not strings are left out.
            if (urls.isArray()) {
                for (const QJsonValue &u : urls.toArray())
                    if (u.isString())
                        product.urls.append(u.toString());
            } else if (urls.isString()) {
                product.urls.append(urls.toString());
            }
            product.title = textOf(p, "title");
            product.cost = textOf(p, "cost");
            product.discount = textOf(p, "discount");
            product.stock = textOf(p, "stock");
            product.intro = textOf(p, "intro");
            category.products.append(product);
        }
        result.append(category);
    }
    return result;
}

std::optional<Purchase> purchase(const QJsonObject &answer)
{
    const auto orderID = TNJsonUtil::scalarTextForm(answer.value(QStringLiteral("orderID")));
    const auto type = TNJsonUtil::scalarTextForm(answer.value(QStringLiteral("type")));
    // An order ID and a type are required for a purchase to count as read. The product text is
    // optional and falls back to empty.
    if (!orderID || !type)
        return std::nullopt;
    return Purchase{*orderID, *type, textOf(answer, "product")};
}

// Works out the balances after a purchase on its own copy of the assets and returns that copy. For
// a points purchase, the product text is the amount credited: 30 free credits and a product of
// "100" give "130". The price is always taken from coin_creator, which stops at 0: 500 less 120
// leaves "380", and 100 less 120 leaves "0".
TNUserAssertsModel assetsAfter(TNUserAssertsModel assets, const Purchase &bought, const QString &price)
{
    if (bought.isPoints())
        assets.credit_free = QString::number(balanceOf(assets.credit_free) + balanceOf(bought.product));
    assets.coin_creator = QString::number(qMax<qint64>(0, balanceOf(assets.coin_creator) - balanceOf(price)));
    return assets;
}

QVariantMap Order::toVariant() const
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("orderID"), orderID},
            {QStringLiteral("url"), url}, {QStringLiteral("cost"), cost},
            {QStringLiteral("discount"), discount}, {QStringLiteral("content"), content},
            {QStringLiteral("date"), date}, {QStringLiteral("type"), type}};
}

std::optional<QList<Order>> orders(const QJsonObject &answer)
{
    const QJsonValue list = answer.value(QStringLiteral("list"));
    if (!list.isArray())
        return std::nullopt;
    QList<Order> result;
    for (const QJsonValue &entry : list.toArray()) {
        if (!entry.isObject())
            continue;
        const QJsonObject o = entry.toObject();
        // An order with missing fields is kept with empty texts, unlike a product without an
        // index, which is dropped.
        result.append(Order{textOf(o, "name"), textOf(o, "orderID"), textOf(o, "url"), textOf(o, "cost"),
                            textOf(o, "discount"), textOf(o, "content"), textOf(o, "date"), textOf(o, "type")});
    }
    return result;
}

QVariantMap RankEntry::toVariant() const
{
    // The score is optional, so one that could not be read shows as "--" and is not mistaken for a
    // real 0.
    return {{QStringLiteral("name"), name}, {QStringLiteral("avatar"), avatar},
            {QStringLiteral("score"), score ? formatTokens(*score) : QStringLiteral("--")}};
}

Ranking ranking(const QJsonObject &answer)
{
    Ranking result;
    // This parser has no failure result: a missing or malformed "list" becomes an empty object,
    // and both rankings then come out empty.
    const QJsonObject list = answer.value(QStringLiteral("list")).toObject();
    auto read = [&list](const char *key) {
        QList<RankEntry> entries;
        for (const QJsonValue &entry : list.value(QLatin1String(key)).toArray()) {
            if (!entry.isObject())
                continue;
            const QJsonObject o = entry.toObject();
            entries.append(RankEntry{textOf(o, "Name"), textOf(o, "Avator"),
                                     TNJsonUtil::wholeNumber(o.value(QStringLiteral("Score")))});
        }
        return entries;
    };
    result.hottest = read("Hottest");
    result.trending = read("Trending");
    return result;
}

// Numbers below 10000 are written in full; above that they get one decimal and a suffix. 9999
// stays "9999", 10000 becomes "10.0k", 12345 becomes "12.3k" and 2500000 becomes "2.5m".
QString formatTokens(qint64 score)
{
    if (score < 10000)
        return QString::number(score);
    if (score < 1000000)
        return QString::number(double(score) / 1000.0, 'f', 1) + QLatin1Char('k');
    if (score < 1000000000)
        return QString::number(double(score) / 1000000.0, 'f', 1) + QLatin1Char('m');
    return QString::number(double(score) / 1000000000.0, 'f', 1) + QLatin1Char('b');
}

QString formatTokens(const QString &score)
{
    const auto n = TNJsonUtil::wholeNumber(score);
    if (!n)
        return QStringLiteral("--");
    // A small number keeps the text it came with, apart from outer spaces. From 10000 on the
    // numeric overload takes over, so "12345" gives "12.3k".
    return *n < 10000 ? score.trimmed() : formatTokens(*n);
}

QString creatorBalance(const std::optional<TNUserAssertsModel> &assets)
{
    // Missing assets and an empty amount both read as "0"; other text is passed on as it is,
    // without a check that it is a number.
    if (!assets || assets->coin_creator.isEmpty())
        return QStringLiteral("0");
    return assets->coin_creator;
}
}
