#pragma once

// The one check of an opener against the contract of the route it opens, shared by the contract
// tests: the real navigator records what was opened and what it refused, and a row runs its
// opener, then checks the route, the map against the target's contract, the values the target
// must receive and that the route opens its own screen, not the placeholder.

#include <QMetaType>
#include <QObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <QtTest>
#include <functional>

#include "framework/navigator.h"
#include "framework/route_contract.h"
#include "ui/tn_bottom_sheet.h"
#include "ui/tn_dialog.h"
#include "ui/tn_loading.h"

// The opener of a row; it leaves the opened page on top (or the refusal recorded).
using Opener = std::function<void()>;
Q_DECLARE_METATYPE(Opener)

namespace RouteContractCheck {

inline Navigator *nav()
{
    return Navigator::instance();
}

template <typename C>
C *top()
{
    return qobject_cast<C *>(nav()->controllerOf(nav()->topPageId()));
}

inline bool idle()
{
    return QTest::qWaitFor([] { return !TNLoading::instance()->showing(); }, 10000);
}

// Between rows: the dialog, every sheet and every page above the root close.
inline void closeAll()
{
    if (TNDialog::instance()->isShowing())
        TNDialog::instance()->close();
    while (TNbottomsheet::instance()->count() > 0)
        TNbottomsheet::instance()->dismiss(TNbottomsheet::instance()->sheetAt(0).value("sheetId").toInt());
    while (nav()->depth() > 1)
        nav()->back();
    idle();
}

// A typed record's map form (the builder's configurations); the value itself where it has none.
using MapForm = std::function<QVariant(const QVariant &)>;
// How a value at a path reads for the comparison (a builder mode by its name); its text by default.
using TextForm = std::function<QString(const QString &path, const QVariant &value)>;

// A value inside an argument map by its path ("community_chat_config.topicID"); a number steps
// into a list ("userFriendApplicationList.0.userID").
inline QVariant at(const QVariantMap &arguments, const QString &path, const MapForm &mapForm = {})
{
    QVariant value = arguments;
    for (const QString &part : path.split(QLatin1Char('.'))) {
        if (mapForm)
            value = mapForm(value);
        bool index = false;
        const int row = part.toInt(&index);
        if (index && value.canConvert<QVariantList>() && value.metaType() != QMetaType::fromType<QVariantMap>())
            value = value.toList().value(row);
        else
            value = value.toMap().value(part);
    }
    return value;
}

class Recorder : public QObject
{
public:
    struct Open {
        QString route;
        QVariantMap arguments;
    };
    QList<Open> opens;
    QStringList refusals;
    QSet<QString> routesCovered;
    int openers = 0;
    MapForm mapForm;
    TextForm textForm;

    // Follows the navigator's opens and refusals from now on.
    void listen()
    {
        connect(nav(), &Navigator::pagePushed, this,
                [this](quint64, const QString &, QObject *, const QString &route, const QVariant &arguments) {
                    opens.append({route, arguments.toMap()});
                });
        connect(nav(), &Navigator::openRefused, this,
                [this](const QString &route, const QString &opener, const QStringList &faults) {
                    refusals.append(route + " from " + opener + ": " + faults.join("; "));
                });
    }

    // Runs the opener and holds what it opened to `route`'s contract; `expected` maps a path to
    // the value the target must receive (an invalid value: the key must be absent or null; a regular
    // expression: a text it matches). `shown` maps a property of the opened page's controller to
    // the text it comes to show: the page read what the opener sent.
    void check(const QString &route, const QVariantMap &expected, const Opener &opener, const QVariantMap &shown = {})
    {
        opens.clear();
        refusals.clear();
        opener();
        QVERIFY2(refusals.isEmpty(), qPrintable(refusals.join("\n")));
        QTRY_VERIFY_WITH_TIMEOUT(!opens.isEmpty() && opens.constLast().route == route, 5000);
        const Open open = opens.constLast();
        const RouteEntry *entry = nav()->findRoute(route);
        QVERIFY(entry);
        QVERIFY2(entry->contract.declared, qPrintable(route + " declares no contract"));
        const QStringList faults = entry->contract.check(open.arguments);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QVariant value = at(open.arguments, it.key(), mapForm);
            if (!it.value().isValid()) {
                QVERIFY2(!value.isValid() || value.isNull(), qPrintable(it.key() + " should be absent"));
                continue;
            }
            const QString shown = textForm ? textForm(it.key(), value) : value.toString();
            if (it.value().metaType() == QMetaType::fromType<QRegularExpression>()) {
                const QRegularExpression pattern = it.value().toRegularExpression();
                QVERIFY2(pattern.match(shown).hasMatch(),
                         qPrintable(QStringLiteral("%1: \"%2\", expected to match %3").arg(it.key(), shown, pattern.pattern())));
                continue;
            }
            QVERIFY2(shown == it.value().toString(),
                     qPrintable(QStringLiteral("%1: \"%2\", expected \"%3\"").arg(it.key(), shown, it.value().toString())));
        }
        // The screen it opened is the route's own, not the placeholder: while it is on top, with
        // its controller.
        QVERIFY2(!entry->viewUrl.isEmpty(), qPrintable(route + " opens the placeholder"));
        if (nav()->currentRoute() == route)
            QVERIFY2(nav()->controllerOf(nav()->topPageId()), qPrintable(route + " is on top without its controller"));
        if (!shown.isEmpty()) {
            QCOMPARE(nav()->currentRoute(), route);
            QObject *page = nav()->controllerOf(nav()->topPageId());
            for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
                if (it.value().metaType() == QMetaType::fromType<QRegularExpression>())
                    QTRY_VERIFY2_WITH_TIMEOUT(it.value().toRegularExpression().match(page->property(qPrintable(it.key())).toString()).hasMatch(),
                                              qPrintable(it.key()), 10000);
                else
                    QTRY_COMPARE_WITH_TIMEOUT(page->property(qPrintable(it.key())).toString(), it.value().toString(), 10000);
            }
        }
        routesCovered.insert(route);
        ++openers;
        idle();
    }
};

} // namespace RouteContractCheck
