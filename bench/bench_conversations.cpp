// The chats tab's list at 5,000 conversations (half with people, half with characters), driven
// through its controller over a scripted service link, beside floors measured in the same run:
//
// - reload: the controller reads both sources, merges them and shows the rows (with the two tab
//   filters attached), each time with one new message from a person; the floor sorts 5,000 rows
//   and resets a plain list model once.
// - reload to the next frame: the same, with the chats tab's own list of AI conversations shown in
//   a window; the floor resets the plain model under a list of one line of text per row.
// - live update: one message from the person at the bottom of the list, which moves that row to
//   the top; the floor changes one row of a plain list model and moves it to the top.
//
//   cmake --build build --target bench_conversations && build/bench/bench_conversations

#include <QAbstractListModel>
#include <QGuiApplication>
#include <QJsonArray>
#include <QTextStream>
#include <algorithm>

#include "bench_timing.h"
#include "bench_window.h"
#include "features/conversations/chat_list/chat_list_page_controller.h"
#include "foundation/tn_clock.h"
#include "framework/registry.h"
#include "services/session/user_service.h"
#include "support/link_double.h"
#include "support/test_support.h"

namespace {
constexpr int kPeople = 2500;
constexpr int kCharacters = 2500;

// A list model with nothing but the rows: what any list view needs at the least.
class PlainModel : public QAbstractListModel
{
public:
    QList<ConversationData> rows;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(rows.at(index.row()).showName) : QVariant();
    }
    void reset(QList<ConversationData> fresh)
    {
        std::stable_sort(fresh.begin(), fresh.end(), [](const ConversationData &a, const ConversationData &b) {
            return a.isPinned != b.isPinned ? a.isPinned : a.lastMsgTime > b.lastMsgTime;
        });
        beginResetModel();
        rows = std::move(fresh);
        endResetModel();
    }
    void changeAndMoveLastToTop(qint64 time)
    {
        const int last = int(rows.size()) - 1;
        rows[last].lastMsgTime = time;
        emit dataChanged(index(last), index(last));
        beginMoveRows({}, last, last, {}, 0);
        rows.move(last, 0);
        endMoveRows();
    }
};

V2TimConversation person(int i)
{
    V2TimConversation c;
    const QString id = QString::number(100000 + i);
    c.conversationID = QStringLiteral("c2c_") + id;
    c.type = V2TIM_C2C;
    c.userID = id;
    c.showName = QStringLiteral("Person ") + id;
    V2TimMessage last;
    last.elemType = V2TIM_ELEM_TYPE_TEXT;
    last.textElem = V2TimTextElem{QStringLiteral("see you at eight, then")};
    last.timestamp = 1700000000 + i * 7;
    c.lastMessage = last;
    return c;
}

QJsonObject characterList()
{
    QJsonArray custom;
    for (int i = 0; i < kCharacters; ++i) {
        custom.append(QJsonObject{{QStringLiteral("Bot_ID"), QString::number(10001 + i)},
                                  {QStringLiteral("History"), QStringLiteral("*smiles* That is **exactly** what I hoped you would say.")},
                                  {QStringLiteral("Date_Last"), 1700028000 + i * 5},
                                  {QStringLiteral("Name"), QStringLiteral("Character %1").arg(i)},
                                  {QStringLiteral("Avator"), QStringLiteral("https://x/%1.png").arg(i)}});
    }
    return QJsonObject{{QStringLiteral("code"), 200},
                       {QStringLiteral("list"), QJsonObject{{QStringLiteral("Chat_Official"), QJsonArray()},
                                                            {QStringLiteral("Chat_Custom"), custom},
                                                            {QStringLiteral("Scene_Official"), QJsonArray()},
                                                            {QStringLiteral("Scene_Custom"), QJsonArray()}}}};
}

const char *kTabList = R"(
import QtQuick
import Talvenor.Conversations
ConversationListView {
    required property ChatListPageController chats
    controller: chats
    model: chats.roleList
}
)";

const char *kPlainList = R"(
import QtQuick
ListView {
    id: list
    required property QtObject rows
    model: rows
    delegate: Text {
        required property string display
        width: list.width
        height: 76
        text: display
    }
}
)";

// The median milliseconds from a change to the next frame of a window showing `qml` made with
// `property` set to `model`, over `runs` changes.
template <typename Change>
double toNextFrame(QQmlEngine &engine, const char *qml, const char *property, QObject *model, Change change, int runs)
{
    BenchWindow shown(engine, qml, {{QLatin1String(property), QVariant::fromValue(model)}});
    if (!shown.item)
        return 0;
    QList<double> times;
    for (int i = 0; i < runs; ++i)
        times.append(shown.toNextFrame(change));
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

QString ratio(double value, double floor)
{
    return QString::number(value / floor, 'f', 2);
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    TestSupport::initialise();

    LinkDouble link;
    link.install();
    TNUserProfileModel profile;
    profile.ID = QStringLiteral("1001");
    profile.verify = QStringLiteral("tok");
    Userservice::instance()->saveUserProfileInfo(profile);
    Userservice::instance()->saveUserAssertsInfo(TNUserAssertsModel());

    QList<V2TimConversation> people;
    for (int i = 0; i < kPeople; ++i)
        people.append(person(i));
    link.conversations = people;
    // The answer is decoded once, as it would arrive from the service: decoding the wire is the
    // cipher benchmark's measure, not this one's.
    const TNRespones<> characters = LinkDouble::ok(characterList());
    link.answers.insert(QStringLiteral("get_AI_Chat_List"), [characters](const QVariantMap &) { return characters; });
    link.answers.insert(QStringLiteral("edit_User_AI_Top"), [](const QVariantMap &) {
        return LinkDouble::ok(QJsonObject{{QStringLiteral("code"), 200}, {QStringLiteral("list"), QJsonObject()}});
    });

    qint64 now = 1000000;
    TNClock::setNowSource([&now] { return now; });
    auto *controller = new ChatListPageController();
    controller->start();
    // Each reload brings the rows back with one new message: that person's row comes to the top.
    int bumped = 0;
    qint64 newest = 1750000000;
    auto reload = [&] {
        V2TimConversation &c = (*link.conversations)[bumped++ % kPeople];
        c.lastMessage->timestamp = ++newest;
        bool done = false;
        controller->getConversationList([&done] { done = true; });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        link.sent.clear();
    };

    // The rows as they come out of a reload, for the floor.
    reload();
    const QList<ConversationData> rows = controller->rows();
    if (rows.size() != kPeople + kCharacters) {
        out << "unexpected row count " << rows.size() << "\n";
        return 1;
    }
    QList<ConversationData> shuffled = rows;
    std::reverse(shuffled.begin(), shuffled.end());

    const double reloadMs = benchMsPerRun(reload, 2000);
    PlainModel plain;
    const double reloadFloorMs = benchMsPerRun([&] { plain.reset(shuffled); }, 2000);

    // The same reload, each to the next frame of a window showing the list.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    const double frameMs = toNextFrame(engine, kTabList, "chats", controller, reload, 60);
    const double frameFloorMs = toNextFrame(engine, kPlainList, "rows", &plain, [&] { plain.reset(shuffled); }, 60);

    // Live updates: each from the person whose row is lowest, newer than every row.
    now += 5000; // past the hold after a reload
    qint64 time = 1800000000;
    int resets = 0;
    int updates = 0;
    QObject::connect(controller->conversationList(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    auto liveUpdate = [&] {
        QString lowest;
        for (qsizetype i = controller->rows().size() - 1; i >= 0 && lowest.isEmpty(); --i)
            if (controller->rows().at(i).type == QLatin1String("user"))
                lowest = controller->rows().at(i).botID;
        ImIncomingMessage m;
        m.elemType = 1;
        m.text = QStringLiteral("on my way");
        m.sender = lowest;
        m.timestamp = ++time;
        controller->imRecivedMessage(m);
        ++updates;
    };
    const double updateMs = benchMsPerRun(liveUpdate, 2000);
    const double resetsPerUpdate = double(resets) / double(updates);
    plain.reset(shuffled);
    const double updateFloorMs = benchMsPerRun([&] { plain.changeAndMoveLastToTop(++time); }, 1000);

    out << "5,000 conversations             client ms   floor ms   ratio\n";
    out << "reload (sources to rows shown)" << QString::number(reloadMs, 'f', 2).rightJustified(12)
        << QString::number(reloadFloorMs, 'f', 2).rightJustified(11) << ratio(reloadMs, reloadFloorMs).rightJustified(8) << "\n";
    out << "reload to the next frame      " << QString::number(frameMs, 'f', 2).rightJustified(12)
        << QString::number(frameFloorMs, 'f', 2).rightJustified(11) << ratio(frameMs, frameFloorMs).rightJustified(8) << "\n";
    out << "one live update (row to top)  " << QString::number(updateMs, 'f', 3).rightJustified(12)
        << QString::number(updateFloorMs, 'f', 3).rightJustified(11) << ratio(updateMs, updateFloorMs).rightJustified(8) << "\n";
    out << "model resets per live update: " << resetsPerUpdate << "\n";

    controller->close();
    delete controller;
    TNClock::reset();
    return 0;
}
