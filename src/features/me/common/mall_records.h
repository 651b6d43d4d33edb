#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "models/session_records.h"

// What the creator centre, the mall, the orders and the rankings read of the service's answers.
namespace MallRecords {

// ---- the catalogue ("get_CoinStore_Creator_List")
struct Product {
    QStringList urls; // picture addresses; the first is the product's picture
    QString title;
    QString cost;     // full price in creator points
    QString discount; // price charged
    QString stock;
    QString intro;
    QString index;    // the product's identifier for the purchase
    QString picture() const { return urls.value(0); }
    QVariantMap toVariant() const;
    // The product page's route arguments.
    QVariantMap pageArguments() const;
};
struct Category {
    QString name; // the service's own display name
    QList<Product> products;
    // The first pictures of the first products, at most four.
    QStringList preview() const;
    QVariantMap toVariant() const;
};
// The categories of an answer in answer order; none when "list" is no array. A category that is
// no object is skipped; a product that is no object or has no identifier is skipped.
std::optional<QList<Category>> categories(const QJsonObject &answer);

// ---- a purchase ("buy_CoinStore_Creator")
struct Purchase {
    QString orderID;
    QString type;    // "1" points product, anything else merchandise
    QString product; // the free points granted, or the redemption code
    bool isPoints() const { return type == QLatin1String("1"); }
};
// None when "orderID" or "type" is missing.
std::optional<Purchase> purchase(const QJsonObject &answer);
// The balances after a purchase at that price: creator points down by the price, and for a
// points product free points up by what was granted. Unreadable balances count as 0; creator
// points never go below 0.
TNUserAssertsModel assetsAfter(TNUserAssertsModel assets, const Purchase &bought, const QString &price);

// ---- orders ("get_CoinStore_Creator_History")
struct Order {
    QString name;
    QString orderID;
    QString url;
    QString cost;
    QString discount;
    QString content;
    QString date;
    QString type;
    QVariantMap toVariant() const;
};
// The orders of a page in answer order; none when "list" is no array. Entries that are no
// object are skipped; members are read as text.
std::optional<QList<Order>> orders(const QJsonObject &answer);

// ---- popularity rankings ("get_AI_Custom_Rank", "get_AI_Multi_Rank")
struct RankEntry {
    QString name;
    QString avatar;
    std::optional<qint64> score;
    QVariantMap toVariant() const;
};
struct Ranking {
    QList<RankEntry> hottest;
    QList<RankEntry> trending;
};
// Both lists; a missing or unreadable "list", "Hottest" or "Trending" gives empty lists.
Ranking ranking(const QJsonObject &answer);
// A score as shown: below 10000 unchanged, then one decimal with k, m or b.
QString formatTokens(qint64 score);
// The same for a score text; a text that is no whole number is shown as "--".
QString formatTokens(const QString &score);

// The creator-points balance as shown: the text unchanged, "0" when there is none.
QString creatorBalance(const std::optional<TNUserAssertsModel> &assets);
}
