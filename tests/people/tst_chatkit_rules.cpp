// The message cell's rules of the chats with people as case tables: folding by user-perceived
// characters, time lines, the retract window and the menu, badges from member records, the media
// box, the revoked and group notices, where a jump search resumes, and the row data of the list.
#include <QJsonDocument>
#include <QTemporaryFile>
#include <QtTest>

#include "features/chatkit/chat_cell_rules.h"
#include "features/chatkit/chat_message_list.h"
#include "features/chatkit/community_chat_state.h"
#include "features/people/video_play/video_play_controller.h"
#include "foundation/language.h"
#include "foundation/tn_clock.h"
#include "support/test_support.h"

using namespace ChatCellRules;

// Checks the chat cell rules, the group chat state, the video address rule and the message list by
// calling them directly and comparing results, with no view on screen. Qt Test runs the private
// slots as tests and pairs a slot with the slot of the same name ending in _data, whose rows it
// feeds in through QFETCH, so the column names and types must match on both sides. The pure rules
// come first as tables. The later tests build records as shared pointers, put them in a
// ChatMessageList and read the rows back, so a test that edits a record must tell the list with a
// refresh call before it looks again. Tests share no data members; their lists and records are
// locals.
class TestChatkitRules : public QObject
{
    Q_OBJECT
    QString t(const char *key) const { return LanguageConfig::translate(QString::fromLatin1(key)); }

private slots:
    // Qt Test calls this once before the first test and before the data slots, so the set-up is
    // done when the tables below translate their expected texts.
    void initTestCase() { TestSupport::initialise(); }

    // The limit lies at 100 characters as a reader counts them, not at 100 code units: 60 emoji
    // take 120 units and still show whole. The closed text is the first 100 characters, so 100
    // letters stay as they are and 101 lose one.
    void folding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("neverFold");
        QTest::addColumn<bool>("folds");
        QTest::addColumn<QString>("closed");
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two code units
        const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
        QTest::newRow("100 letters whole") << QString(100, 'a') << false << false << QString(100, 'a');
        QTest::newRow("101 letters fold") << QString(101, 'a') << false << true << QString(100, 'a');
        QTest::newRow("60 emoji are 60 characters") << emoji.repeated(60) << false << false << emoji.repeated(60);
        QTest::newRow("101 emoji fold whole") << emoji.repeated(101) << false << true << emoji.repeated(100);
        // 99 letters and two families make 101 characters, so the text folds. The 100th character
        // is the first family, which must survive in one piece; a cut by code units would split
        // it.
        QTest::newRow("joined family never cut") << QString(99, 'a') + family + family << false << true << QString(99, 'a') + family;
        QTest::newRow("announcement never folds") << QString(5000, 'x') << true << false << QString(5000, 'x');
    }
    void folding()
    {
        QFETCH(QString, text);
        QFETCH(bool, neverFold);
        QFETCH(bool, folds);
        QFETCH(QString, closed);
        // The name is qualified because QFETCH has just declared a local bool called folds, which
        // hides the function.
        QCOMPARE(ChatCellRules::folds(text, neverFold), folds);
        // The closed text is compared only for rows that fold. In the other rows that column just
        // repeats the whole text and is not checked.
        if (folds)
            QCOMPARE(firstGraphemes(text), closed);
    }

    // One gap drives two separate limits. A message counts as expired somewhere between 119 and
    // 121 seconds, and the table leaves the exact edge open. The time line has a sharp edge:
    // 900000 ms gives none and 900001 ms gives one.
    void timeLinesAndRetractWindow_data()
    {
        QTest::addColumn<qint64>("gap");
        QTest::addColumn<bool>("timeLine");
        QTest::addColumn<bool>("expired");
        QTest::newRow("119 s") << qint64(119000) << false << false;
        QTest::newRow("121 s") << qint64(121000) << false << true;
        QTest::newRow("15 min exactly") << qint64(900000) << false << true;
        QTest::newRow("15 min and 1 ms") << qint64(900001) << true << true;
    }
    void timeLinesAndRetractWindow()
    {
        QFETCH(qint64, gap);
        QFETCH(bool, timeLine);
        QFETCH(bool, expired);
        const qint64 base = 1765990000000;
        // The older time goes first here, while isExpired below takes the later time first.
        // Swapping either pair would turn the gap negative.
        QCOMPARE(showsTimeLine(base, base + gap), timeLine);
        // With no older message to measure from there is no time line, however large the gap.
        QCOMPARE(showsTimeLine(std::nullopt, base + gap), false);
        QCOMPARE(isExpired(base + gap, base), expired);
    }

    // The expected lists hold the menu's entry numbers in display order, and QCOMPARE checks the
    // order too. Entry 2 is there for one's own message while it is fresh and for a manager even
    // when the message is old. Entry 3 comes with the picture and not with the video. The last
    // entry is 4 in a person chat and 5 in a group.
    void menu_data()
    {
        QTest::addColumn<bool>("isSelf");
        QTest::addColumn<bool>("expired");
        QTest::addColumn<bool>("manager");
        QTest::addColumn<int>("itemType");
        QTest::addColumn<bool>("community");
        QTest::addColumn<QList<int>>("items");
        QTest::newRow("own fresh text") << true << false << false << 1 << false << QList<int>{1, 2, 4};
        QTest::newRow("own old text") << true << true << false << 1 << false << QList<int>{1, 4};
        QTest::newRow("manager, other's old picture") << false << true << true << 3 << true << QList<int>{1, 2, 3, 5};
        QTest::newRow("other's reply in a person chat") << false << false << false << 2 << false << QList<int>{1, 4};
        QTest::newRow("other's video in a group") << false << false << false << 5 << true << QList<int>{1, 5};
    }
    void menu()
    {
        QFETCH(bool, isSelf);
        QFETCH(bool, expired);
        QFETCH(bool, manager);
        QFETCH(int, itemType);
        QFETCH(bool, community);
        QFETCH(QList<int>, items);
        QCOMPARE(menuItems(isSelf, expired, manager, itemType, community), items);
    }

    // Badges show only what the service vouches for: the member record's role and identity, and
    // the level of the user's own assets. A role, identity or level the sender wrote is never one.
    void badges_data()
    {
        QTest::addColumn<QVariant>("role");
        QTest::addColumn<QString>("identity");
        QTest::addColumn<QVariant>("vouchedLevel");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("shownIdentity");
        QTest::addColumn<QString>("level");
        // Role 400 gives type 2, role 300 type 1, and role 200 or no role type 0. The numbers are
        // compared after a cast to int, so changing the values of the badge enum breaks these
        // rows.
        QTest::newRow("owner by member record") << QVariant(400) << "" << QVariant(7) << 2 << "" << "7";
        // The blanks around the identity are trimmed off before it is shown.
        QTest::newRow("admin by member record") << QVariant(300) << " Keeper " << QVariant() << 1 << "Keeper" << "";
        QTest::newRow("no member record") << QVariant() << "" << QVariant() << 0 << "" << "";
        QTest::newRow("plain member, no level known") << QVariant(200) << "" << QVariant() << 0 << "" << "";
        // A level outside the accepted range gives an empty text rather than the nearest valid
        // level; zero in the next row counts as outside too.
        QTest::newRow("level out of range") << QVariant(200) << "" << QVariant(99) << 0 << "" << "";
        QTest::newRow("level zero") << QVariant(200) << "" << QVariant(0) << 0 << "" << "";
    }
    void badges()
    {
        QFETCH(QVariant, role);
        QFETCH(QString, identity);
        QFETCH(QVariant, vouchedLevel);
        QFETCH(int, type);
        QFETCH(QString, shownIdentity);
        QFETCH(QString, level);
        // An invalid QVariant in the table stands for a missing value and becomes nullopt, which
        // keeps "no role" apart from role 0. The call is qualified because this test slot has the
        // same name as the function.
        const Badges b = ChatCellRules::badges(role.isValid() ? std::optional<int>(role.toInt()) : std::nullopt, identity,
                                               vouchedLevel.isValid() ? std::optional<int>(vouchedLevel.toInt()) : std::nullopt);
        QCOMPARE(int(b.type), type);
        QCOMPARE(b.identity, shownIdentity);
        QCOMPARE(b.level, level);
    }

    // The picture is scaled by one factor to fit 160 by 240 and is never enlarged. For 1080x2400
    // the factors are 160/1080, about 0.148, and 240/2400, which is 0.1; the smaller one wins and
    // gives 108x240. For 320x200 the width decides with 0.5, giving 160x100.
    void mediaBox_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QSizeF>("box");
        QTest::newRow("landscape 320x200") << 320 << 200 << QSizeF(160, 100);
        QTest::newRow("portrait 600x900") << 600 << 900 << QSizeF(160, 240);
        QTest::newRow("tall portrait 1080x2400") << 1080 << 2400 << QSizeF(108, 240);
        QTest::newRow("small at its size") << 120 << 80 << QSizeF(120, 80);
        // The size already fits, so the width stays 80, but the height of 20 is raised to 36. Here
        // the box gives up the picture's proportions.
        QTest::newRow("sliver held at the least side") << 80 << 20 << QSizeF(80, 36);
        QTest::newRow("unknown size") << 0 << 0 << QSizeF(160, 90);
        // One missing side is enough to fall back to the 160x90 box; the known width of 300 is not
        // used.
        QTest::newRow("unknown height") << 300 << 0 << QSizeF(160, 90);
    }
    void mediaBox()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QSizeF, box);
        QCOMPARE(ChatCellRules::mediaBox(w, h), box);
    }

    // The steps change one record in turn, so each check builds on the state left by the one
    // before it.
    void notices()
    {
        TNV2MessagModel r;
        r.status = 6;
        r.nickName = "Mira";
        // Without revoker details the notice names nobody, although the record has a nickname.
        QCOMPARE(revokedNotice(r, "10001"), t("message_revoked"));
        r.revokerInfo = V2TimUserFullInfo{};
        r.revokerInfo->userID = "10001";
        // The second argument is the user's own ID. A revoker with that ID is shown as "you", and
        // this revoker has no nickname to fall back on.
        QCOMPARE(revokedNotice(r, "10001"), t("you") + t("message_revoked"));
        r.revokerInfo->userID = "10009";
        r.revokerInfo->nickName = "Admin Ada";
        QCOMPARE(revokedNotice(r, "10001"), "Admin Ada" + t("message_revoked"));
        r.revokerInfo->nickName.clear();
        // A revoker without a nickname is replaced by the nickname in the message record itself,
        // so the notice still starts with a name.
        QCOMPARE(revokedNotice(r, "10001"), "Mira" + t("message_revoked"));

        QCOMPARE(groupTipsText(R"({"nickName":"Kenji"})", R"({"muteTime":600})"), "Kenji " + t("be_muted"));
        QCOMPARE(groupTipsText(R"({"nickName":"Kenji"})", R"({"muteTime":0})"), "Kenji " + t("lift_the_mute"));
        // A missing muteTime is read like 0 and means the mute was lifted.
        QCOMPARE(groupTipsText(R"({"nickName":"Kenji"})", R"({})"), "Kenji " + t("lift_the_mute"));
        // When the member JSON cannot be parsed there is no name to show, and the whole text is
        // empty instead of a notice without a subject.
        QCOMPARE(groupTipsText("broken", R"({"muteTime":0})"), QString());
    }

    // The larger of the two numbers is the answer in these rows. A start of 10 with 15 records
    // loaded resumes at 15, because records 10 to 14 were searched already; a start of 50 in a
    // list of 45 stays at 50 and does not move back.
    void jumpResume_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("previousLength");
        QTest::addColumn<int>("resume");
        // The search goes on at the first record it has not seen, whatever the page size.
        QTest::newRow("first page of 15") << 0 << 15 << 15;
        QTest::newRow("at-me from 10 with 15 loaded") << 10 << 15 << 15;
        QTest::newRow("after a page of 30") << 15 << 45 << 45;
        QTest::newRow("start beyond the list") << 50 << 45 << 50;
    }
    void jumpResume()
    {
        QFETCH(int, start);
        QFETCH(int, previousLength);
        QFETCH(int, resume);
        QCOMPARE(jumpResumeStart(start, previousLength), resume);
    }

    // The item type is looked at before the content: a picture with a path or a reply with text
    // still gets its label, and only the text row shows its content. Text without content gets the
    // general label.
    void previews_data()
    {
        QTest::addColumn<int>("itemType");
        QTest::addColumn<QVariant>("content");
        QTest::addColumn<QString>("preview");
        QTest::newRow("picture") << 3 << QVariant("/tmp/a.png") << LanguageConfig::translate("preview_image");
        QTest::newRow("video") << 5 << QVariant("cover") << LanguageConfig::translate("preview_video");
        QTest::newRow("reply") << 2 << QVariant("hi") << LanguageConfig::translate("preview_custom_message");
        QTest::newRow("text") << 1 << QVariant("hello") << "hello";
        QTest::newRow("nothing") << 1 << QVariant() << LanguageConfig::translate("preview_message");
    }
    void previews()
    {
        QFETCH(int, itemType);
        QFETCH(QVariant, content);
        QFETCH(QString, preview);
        TNV2MessagModel r;
        r.itemType = itemType;
        // An invalid variant leaves the content unset, which is a different state from an empty
        // string.
        if (content.isValid())
            r.content = content.toString();
        QCOMPARE(conversationPreview(r), preview);
    }

    // The group chat state without a messaging client: pending messages, mention tokens, the jump
    // lists and the report's context.
    void chatState()
    {
        ChatMessageList list;
        CommunityChatConfig config;
        config.topicID = "@TGS#_g";
        config.topicName = "Ferry club";
        config.atMeMsgIDs = QStringList{"m3", "m12", "m15"};
        // The view model works on the list it is given by pointer, so the list is declared first
        // and outlives it. Messages the test appends to the list directly are taken into account
        // when checkAtMeList is called.
        CommunityChatPageViewModel vm(config, &list, nullptr, nullptr);
        auto make = [](int i) {
            auto r = std::make_shared<TNV2MessagModel>();
            r->msgID = QString("m%1").arg(i);
            r->sender = QString("1000%1").arg(i % 3 + 2);
            r->nickName = i % 2 ? "Mira" : "Kenji";
            r->content = QString("line %1").arg(i);
            // A higher number means an older message, so appending m0, m1, m2 and so on keeps the
            // list newest first, with m0 at position 0.
            r->time = 1765990000000 - qint64(i) * 1000;
            r->itemType = 1;
            r->status = 2;
            return r;
        };
        // Nine loaded messages: no jumps yet; with ten, those not among the newest ten.
        QList<TNV2MessagModelPtr> page;
        for (int i = 0; i < 9; ++i)
            page.append(make(i));
        list.append(page);
        vm.checkAtMeList();
        // m3 is loaded by now and is one of the mentions, yet nothing is offered while fewer than
        // ten messages are there.
        QVERIFY(vm.atMeMsgIDs().isEmpty());
        QList<TNV2MessagModelPtr> more;
        for (int i = 9; i < 30; ++i)
            more.append(make(i));
        list.append(more);
        vm.checkAtMeList();
        // m3 stands at position 3, among the newest ten, so it needs no jump. m12 and m15 stand
        // further back and are kept.
        QCOMPARE(vm.atMeMsgIDs(), (QStringList{"m12", "m15"}));

        // Scrolled up: new messages wait in the bubble and merge in order of arrival.
        vm.setScrolledUp(true);
        vm.receive(make(100));
        vm.receive(make(101));
        QCOMPARE(vm.pendingCount(), 2);
        QCOMPARE(list.count(), 30);
        // Scrolling back down is what empties the bubble into the list. By their times m100 and
        // m101 are older than m0, yet they land in front of it, with the last arrival first: the
        // merge does not sort by time.
        vm.setScrolledUp(false);
        QCOMPARE(vm.pendingCount(), 0);
        QCOMPARE(list.at(0)->msgID.value_or(QString()), QString("m101"));
        QCOMPARE(list.at(1)->msgID.value_or(QString()), QString("m100"));

        // Mentions: a token deleted from the text drops out, its target stays.
        QVERIFY(vm.addAtTarget(list.at(2)));  // "@Kenji"
        QVERIFY(vm.addAtTarget(list.at(3)));  // "@Mira"
        // The result tells whether the token is new, not whether the target was taken. m1 comes
        // from user 10003 and m3 from user 10002, both named Mira, so the second one adds no token
        // but is still kept as a target.
        QVERIFY(!vm.addAtTarget(list.at(5))); // "@Mira" again
        vm.textEditingHandle(" @Kenji  @Mira hi");
        QCOMPARE(vm.atNames(), (QStringList{"@Kenji", "@Mira"}));
        vm.textEditingHandle(" @Mira hi");
        QCOMPARE(vm.atNames(), QStringList{"@Mira"});
        QCOMPARE(vm.atTargets().size(), 3);
        // A target is mentioned when its token is still in the text. One "@Mira" therefore stands
        // for both users of that name, 10003 and 10002, in the order they were added, while the
        // target added as Kenji is left out.
        QCOMPARE(vm.mentionUserIDs(), (QStringList{list.at(3)->sender.value_or(QString()), list.at(5)->sender.value_or(QString())}));

        // The report of position 10 of 32 lists positions 16 down to 6.
        const QString report = vm.reportText(10);
        QVERIFY(report.contains("话题名称: Ferry club"));
        QVERIFY(report.contains("消息ID: " + list.at(16)->msgID.value_or(QString())));
        QVERIFY(report.contains("消息ID: " + list.at(6)->msgID.value_or(QString())));
        // The blank after the ID makes this look for the whole ID. It relies on the format writing
        // that blank; the exact comparison of an empty record below holds it in place, as
        // otherwise these two checks would pass without proving anything.
        QVERIFY(!report.contains("消息ID: " + list.at(5)->msgID.value_or(QString()) + " "));
        QVERIFY(!report.contains("消息ID: " + list.at(17)->msgID.value_or(QString()) + " "));
        // Unset fields are written as "null" and not left out, so a record has the same lines
        // whatever it holds. The blanks and the empty line at the end are part of the format.
        QCOMPARE(CommunityChatPageViewModel::messageFormat(TNV2MessagModel{}),
                 QString("消息ID: null \n日期: null \n昵称: null \n消息内容: null  \n媒体文件链接: null\n\n"));
    }

    // The video player's address: network addresses only under the media rule; a local file only
    // for the user's own message not sent yet, whatever a peer's record names.
    void videoSources()
    {
        QTemporaryFile clip;
        // A QTemporaryFile has a name and exists on disk only once it is open. It is removed when
        // the test ends.
        QVERIFY(clip.open());
        // These results must be the same with and without leave to play local files: that leave
        // opens no further network address. Plain http passes for the loopback address but not for
        // another host.
        for (bool local : {false, true}) {
            QCOMPARE(VideoPlayController::playableSource("https://cdn.test/v.mp4", local), QUrl("https://cdn.test/v.mp4"));
            QCOMPARE(VideoPlayController::playableSource("http://127.0.0.1:8080/v.mp4", local), QUrl("http://127.0.0.1:8080/v.mp4"));
            QCOMPARE(VideoPlayController::playableSource("http://cdn.test/v.mp4", local), QUrl());
            // The path contains "http", so a search for that word in the address would let it
            // through. The scheme is what has to decide.
            QCOMPARE(VideoPlayController::playableSource("ftp://x/http.mp4", local), QUrl());
            QCOMPARE(VideoPlayController::playableSource("smb://host/share/v.mp4", local), QUrl());
            // Even with local files allowed, a path with no file behind it gives an empty address.
            QCOMPARE(VideoPlayController::playableSource("/no/such/file.mp4", local), QUrl());
            QCOMPARE(VideoPlayController::playableSource("", local), QUrl());
        }
        QCOMPARE(VideoPlayController::playableSource(clip.fileName(), true), QUrl::fromLocalFile(clip.fileName()));
        // A local file may be named by a plain path or by a file URL, and both lead to the same
        // address. The same two forms are refused further down when local is false.
        QCOMPARE(VideoPlayController::playableSource(QUrl::fromLocalFile(clip.fileName()).toString(), true),
                 QUrl::fromLocalFile(clip.fileName()));
        // A peer's "video" naming a file of this machine plays nothing.
        QCOMPARE(VideoPlayController::playableSource(clip.fileName(), false), QUrl());
        QCOMPARE(VideoPlayController::playableSource(QUrl::fromLocalFile(clip.fileName()).toString(), false), QUrl());
    }

    // Adding to the list by steps: "live x" (a live message), "page x y" (an older history
    // page), "own x" (one's own message going out, no ID yet) and "sent x" (its ID and state),
    // "recall x", "drop x", "ask" (the quotes to look up now). A token "x>y" is a reply x quoting
    // y. Each step brings new records, as a message arriving twice comes in two copies.
    void listAdding_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("order");   // message IDs, newest first; "(x)" unsent
        QTest::addColumn<QString>("quotes");  // each reply's preview, in row order
        QTest::addColumn<QStringList>("asked");
        // This text stands in for a quote as long as its target is not usable: not loaded yet,
        // recalled or dropped.
        const QString gone = LanguageConfig::translate("original_message_unavailable");
        QTest::newRow("live and pages keep newest first")
            << QStringList{"page c d", "live b", "live a", "page e f"} << "a b c d e f" << "" << QStringList{};
        // The list ends at a b c d although b and c come again in a page, c twice within one page,
        // and a comes live a second time. The first copy keeps its place.
        QTest::newRow("twice: live then in history, in one page, live again")
            << QStringList{"live b", "live a", "page b c c", "live a", "page c d"} << "a b c d" << "" << QStringList{};
        QTest::newRow("quote of a loaded message")
            << QStringList{"page q>a a", "ask"} << "q a" << "q:text a" << QStringList{};
        // The first "ask" hands out z, as it is not loaded. The next page brings z, so the quote
        // fills in and the second "ask" hands out nothing.
        QTest::newRow("quote found when its target arrives later")
            << QStringList{"page q>z a", "ask", "page b z", "ask"} << "q a b z" << "q:text z" << QStringList{"z"};
        QTest::newRow("quote of a recalled message")
            << QStringList{"page q>a a", "recall a"} << "q a" << "q:" + gone << QStringList{};
        // The first "ask" yields nothing because a is loaded. Dropping it makes the quote open
        // again, so the second one yields a.
        QTest::newRow("quote of a dropped message is asked again")
            << QStringList{"page q>a a", "ask", "drop a", "ask"} << "q" << "q:" + gone << QStringList{"a"};
        QTest::newRow("one target, two replies, asked once")
            << QStringList{"live p>z", "live q>z", "ask", "ask"} << "q p" << "q:" + gone + " p:" + gone << QStringList{"z"};
        // "sent" gives the waiting record its ID. The copies of m that then come live and in a
        // page are recognised by that ID and dropped, so m stays in one row.
        QTest::newRow("own message sent: found by its ID, its live copy dropped")
            << QStringList{"page a", "own m", "sent m", "live m", "page m"} << "m a" << "" << QStringList{};
        QTest::newRow("own message still going out")
            << QStringList{"page a", "own m", "live b"} << "b (m) a" << "" << QStringList{};
        QTest::newRow("reply to one's own message once it is sent")
            << QStringList{"own m", "sent m", "live q>m", "ask"} << "q m" << "q:text m" << QStringList{};
    }
    void listAdding()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, order);
        QFETCH(QString, quotes);
        QFETCH(QStringList, asked);
        ChatMessageList list;
        list.setContext(ChatMessageList::Kind::c2c, "10001", false);
        qint64 clock = 1765990000000;
        // The clock is captured by reference, so a record gets the time its step has reached. Page
        // records take the current time too, not an older one, so the expected orders come from
        // adding at the front or the end and not from sorting by time.
        auto make = [&clock](const QString &token) {
            const QString id = token.section('>', 0, 0);
            auto r = std::make_shared<TNV2MessagModel>();
            r->msgID = id;
            r->sender = "10002";
            r->nickName = "Mira";
            r->time = clock;
            r->status = 2;
            r->itemType = 1;
            r->content = "text " + id;
            if (token.contains('>')) {
                TNV2MessagModel quoted;
                quoted.msgID = token.section('>', 1);
                // The reply carries its own copy of the quoted text, but no expected preview
                // contains it. A preview comes from the loaded record or is the unavailable text,
                // so a sender cannot put words into another person's message.
                quoted.content = "the sender's own copy";
                r->itemType = 2;
                r->replyMsg = QString::fromUtf8(QJsonDocument(quoted.toJson()).toJson(QJsonDocument::Compact));
            }
            return r;
        };
        QHash<QString, TNV2MessagModelPtr> own;
        // The answers of all "ask" steps are collected here, so a target handed out twice would
        // show up twice and fail the comparison.
        QStringList taken;
        for (const QString &step : steps) {
            const QStringList words = step.split(' ');
            const QString op = words.first();
            if (op == "live") {
                clock += 1000;
                list.prepend(make(words.at(1)));
            } else if (op == "page") {
                QList<TNV2MessagModelPtr> page;
                for (const QString &token : words.mid(1))
                    page.append(make(token));
                list.append(page);
            } else if (op == "own") {
                clock += 1000;
                auto r = make(words.at(1));
                // Until it is sent the message is known by its local ID alone. The sender is set
                // to the ID given to setContext, which makes it the user's own.
                r->msgID.reset();
                r->localID = words.at(1);
                r->sender = "10001";
                r->status = V2TIM_MSG_STATUS_SENDING;
                // The map keeps the same shared record as the list. "sent" later edits that
                // object, as a row cannot yet be found by message ID.
                own.insert(words.at(1), r);
                list.prepend(r);
                QCOMPARE(list.rowData(list.indexOf(r)).value("sending").toBool(), true);
            } else if (op == "sent") {
                const TNV2MessagModelPtr r = own.value(words.at(1));
                r->msgID = words.at(1);
                r->status = V2TIM_MSG_STATUS_SEND_SUCC;
                // The record was changed behind the list's back, so this call is needed for the
                // list to learn the new ID and state. The checks after it read both back.
                list.refreshRecord(r);
                QCOMPARE(list.indexOf(words.at(1)), list.indexOf(r));
                QCOMPARE(list.rowData(list.indexOf(r)).value("sending").toBool(), false);
            } else if (op == "recall") {
                const TNV2MessagModelPtr r = list.at(list.indexOf(words.at(1)));
                r->status = 6;
                // Refreshing the recalled record must also reach the replies that quote it, whose
                // previews are compared at the end.
                list.refreshRecord(r);
                QCOMPARE(list.rowData(list.indexOf(r)).value("cellKind").toString(), QString("notice"));
            } else if (op == "drop") {
                const QString id = words.at(1);
                // A record still going out has no ID and compares as an empty text, so it is never
                // dropped by this step.
                list.removeIf([id](const TNV2MessagModel &r) { return r.msgID.value_or(QString()) == id; });
            } else if (op == "ask") {
                taken += list.takeQuotesToLookUp();
            }
        }
        QStringList shown, previews;
        for (int row = 0; row < list.count(); ++row) {
            const TNV2MessagModelPtr r = list.at(row);
            shown.append(r->msgID ? *r->msgID : "(" + r->localID + ")");
            // Every row is found where it stands, by record and by ID.
            QCOMPARE(list.indexOf(r), row);
            if (r->msgID)
                QCOMPARE(list.indexOf(*r->msgID), row);
            const QVariantMap data = list.rowData(row);
            if (data.value("hasQuote").toBool())
                previews.append(*r->msgID + ":" + data.value("quotePreview").toString());
        }
        QCOMPARE(shown.join(' '), order);
        QCOMPARE(previews.join(' '), quotes);
        QCOMPARE(taken, asked);
    }

    // The list's rows: time lines only in the person chat, other people's media only over the
    // picture rule, badges from member records, and a cell value for every role.
    void listRows()
    {
        ChatMessageList list;
        list.setContext(ChatMessageList::Kind::c2c, "10001", false);
        auto make = [](const QString &id, const QString &sender, qint64 ms, int type) {
            auto r = std::make_shared<TNV2MessagModel>();
            r->msgID = id;
            r->sender = sender;
            r->time = ms;
            r->itemType = type;
            r->status = 2;
            return r;
        };
        auto older = make("a", "10002", 1765990000000, 1);
        older->content = "old";
        auto picture = make("b", "10002", 1765990000000 + 900001, 3);
        picture->mediaUrl = "http://example.com/x.png"; // plain http to another machine
        picture->imageWidth = 320;
        picture->imageHeight = 200;
        auto mine = make("c", "10001", 1765990000000 + 900002, 3);
        mine->content = "/tmp/mine.png";
        mine->mediaUrl = "[Pic]";
        mine->status = V2TIM_MSG_STATUS_SENDING; // still going out: its own file shows
        // Newest first again: row 0 is mine, row 1 the picture, row 2 the older text. The picture
        // is 900001 ms after the text, just past the limit, so row 1 has a time line. Mine follows
        // 1 ms later and has none.
        list.append({mine, picture, older});
        QCOMPARE(list.rowData(1).value("showTimeLine").toBool(), true);
        QCOMPARE(list.rowData(0).value("showTimeLine").toBool(), false);
        // The address is refused but the row still has its box, here 320x200 halved to 160x100, so
        // the layout keeps its space.
        QCOMPARE(list.rowData(1).value("mediaSource").toString(), QString());
        QCOMPARE(list.rowData(1).value("mediaHeight").toDouble(), 100.0);
        QCOMPARE(list.rowData(0).value("mediaSource").toString(), QString("/tmp/mine.png"));
        QCOMPARE(list.rowData(0).value("isSelf").toBool(), true);
        // Once sent (or in a record from history), the user's own message shows no local file.
        mine->status = V2TIM_MSG_STATUS_SEND_SUCC;
        list.refreshRecord(mine);
        // The content still holds the local path and the media address is no network address, so
        // nothing is left to show once the status has changed.
        QCOMPARE(list.rowData(0).value("mediaSource").toString(), QString());
        mine->status = V2TIM_MSG_STATUS_SENDING;
        list.refreshRecord(mine);
        // Every role reads the row; the views see the whole row and its text by name.
        for (int row = 0; row < list.count(); ++row) {
            // The loop counts through the role values, so they must follow one another without
            // gaps, and a new role belongs between the first and the last one named here. An empty
            // string still counts as valid; a role without an answer does not.
            for (int role = ChatMessageList::MsgIdRole; role <= ChatMessageList::RowRole; ++role)
                QVERIFY2(list.data(list.index(row), role).isValid(), qPrintable(QString::number(role)));
        }
        QCOMPARE(QSet<QByteArray>(list.roleNames().cbegin(), list.roleNames().cend()), (QSet<QByteArray>{"row", "text"}));

        // Changing the context keeps the loaded records. The same rows are read again, now under
        // the group rules.
        list.setContext(ChatMessageList::Kind::group, "10001", false);
        // The sender's own claims: role 400 would give type 2 if it came from a member record, but
        // the row must stay at type 0 with no identity or level.
        older->msgCustomInfo = R"({"role":"400","identity":"Staff","level":"10"})";
        list.setSelfLevel(4);
        list.refreshAll();
        QCOMPARE(list.rowData(2).value("userType").toInt(), 0);
        QCOMPARE(list.rowData(2).value("identity").toString(), QString());
        QCOMPARE(list.rowData(2).value("level").toString(), QString()); // claimed, not vouched for
        QCOMPARE(list.rowData(0).value("level").toString(), QString("4")); // the user's own, from the assets
        QCOMPARE(list.rowData(2).value("showTimeLine").toBool(), false);
        // A member record that arrives after the messages updates the rows of that sender, with no
        // refresh call by the test. Role 300 gives type 1, and the claimed "Staff" does not show
        // beside "Keeper".
        list.setMember("10002", ChatMemberInfo{300, "Keeper"});
        QCOMPARE(list.rowData(2).value("userType").toInt(), 1);
        QCOMPARE(list.rowData(2).value("identity").toString(), QString("Keeper"));
    }
};

// This supplies main, which creates the application object and runs the slots. The class is
// declared in a source file, so its generated moc code has to be included at the end, after the
// full declaration.
QTEST_MAIN(TestChatkitRules)
#include "tst_chatkit_rules.moc"
