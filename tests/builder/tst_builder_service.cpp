#include "tst_builder_service.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QtTest>

#include "app/service_wiring.h"
#include "features/builder/creat_roles/creat_roles_controller.h"
#include "features/builder/create_card_tag/create_card_tag_controller.h"
#include "features/builder/create_story_line/create_story_line_controller.h"
#include "features/builder/create_storyline_aibook_item/create_storyline_aibook_item_controller.h"
#include "features/builder/story_line_subregion/story_line_subregion_controller.h"
#include "features/builder/universal_input_page/universal_input_page_controller.h"
#include "foundation/language.h"
#include "foundation/shared_preferences.h"
#include "framework/navigator.h"
#include "network/app_config.h"
#include "framework/registry.h"
#include "services/notification_center.h"
#include "services/session/database_service.h"
#include "services/session/user_service.h"
#include "support/standin_control.h"
#include "support/test_support.h"
#include "ui/tn_dialog.h"
#include "ui/tn_toast.h"

namespace {
// Hears the named notifications the editors post.
class Probe : public TNBaseGetXController
{
public:
    // Name and data of each notification in order of arrival, so a test can check both how many
    // came and what they carried.
    QList<QPair<QString, QVariant>> heard;
    void performAsyncOperation(const QString &name, const QVariant &data) override { heard.append({name, data}); }
};

// Encodes a plain 32 by 32 picture in memory. The tests call it again with the same colour to get
// the expected bytes, so it has to give equal output for equal input.
QByteArray png(QColor colour)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Expected messages go through the same lookup as the interface, so the comparisons don't depend
// on the wording of one language.
QString text(const QString &key)
{
    return LanguageConfig::translate(key);
}

Navigator *nav()
{
    return Navigator::instance();
}

// The template argument must be the controller that the route puts in the registry. The lookup
// follows the navigation directly, so the page has to register its controller while it opens, not
// later from the event loop.
template <typename C>
C *openPage(const QString &route, const QVariantMap &arguments)
{
    nav()->toNamed(route, arguments);
    return Registry::instance().find<C>();
}

// With nothing logged for the type this gives an empty object. Its fields then read as 0, empty or
// undefined, so a missing request shows up as a failed comparison and not as a crash.
QJsonObject lastRequest(const QString &type)
{
    const QJsonArray log = StandinControl::requests(type);
    return log.isEmpty() ? QJsonObject() : log.last().toObject().value("request").toObject();
}

// Reads the store afresh on each call. The result is a snapshot, so it has to be called again
// after a commit to see the change.
QJsonObject characters()
{
    return StandinControl::store().value("aichat").toObject().value("characters").toObject();
}

// Fills a role card that passes every check.
void fillCard(CreatRolesController *card, const QString &name)
{
    // The picture is the first thing a commit asks for. Its colour matters too: later tests
    // compare the sent and restored avatar with the same dark cyan PNG.
    card->setPickedAvatar(png(Qt::darkCyan));
    card->setName(name);
    card->pickerConfirmed(0, 8); // the ninth race option, index 12
    card->pickerConfirmed(1, 1); // body type 2
    card->setIntro(QStringLiteral("A sailor who waits by the sea"));
    card->setTags({QStringLiteral("sea"), QStringLiteral("cat")});
}

// Sets the details without which stepTwocommit refuses to go on. The character name is the fixed
// "Mira", which a test later finds as AI_name in the stored storyline; the rest get traceable
// values such as "text of age".
void fillRequiredDetails(CreateStoryLineController *story)
{
    const QStringList keys{"charactername", "age", "gendercontent", "race", "prologue", "intro", "background", "worldview"};
    for (const QString &key : keys)
        story->setDetailValue(key, key == "charactername" ? QStringLiteral("Mira") : QStringLiteral("text of ") + key);
}

// Gives the first step its picture, name and intro, so that nextStepClicked can move on to the
// detail page.
void fillStoryBasics(CreateStoryLineController *story)
{
    story->setPickedBgImage(png(Qt::darkBlue));
    story->setName(QStringLiteral("Harbour"));
    story->setIntro(QStringLiteral("At the harbour"));
}
}

void TestBuilderService::initTestCase()
{
    TestSupport::initialise();
    QVERIFY2(StandinControl::available(), "the stand-in service fixture is not running");
    QVERIFY(StandinControl::reset());
    ServiceWiring::connectSession();
    Userservice *session = Userservice::instance();
    session->userLogin("demo@talvenor.test", "talvenor-demo");
    // The last toast is read only after the wait has ended, so a refused login reports its own
    // message as the reason for the failure.
    QTRY_VERIFY2_WITH_TIMEOUT(session->isLogin(), qPrintable(TNToast::instance()->lastText()), 10000);
    // The draft store opens as a later step than the login itself, and init() cleans it before
    // each test, so the run must not go on until it is open.
    QTRY_VERIFY(TNDatabaseService::instance()->isOpen());
}

// Runs before each test. The base page is pushed only when the stack is empty, as cleanup() leaves
// it in place, and emptying the draft store lets the tests count rows from zero.
void TestBuilderService::init()
{
    if (nav()->depth() == 0)
        nav()->pushPage("/base", QString(), nullptr);
    TNDatabaseService::instance()->clean();
}

// Qt Test runs this after each test, also a failed one, so the next starts at the base page. Tests
// also call it midway to drop the open editors. A dialog is closed first so that it doesn't
// outlast its page, and the loop relies on each back() taking one page off the stack.
void TestBuilderService::cleanup()
{
    if (TNDialog::instance()->isShowing())
        TNDialog::instance()->close();
    while (nav()->depth() > 1)
        nav()->back();
}

void TestBuilderService::aRoleFromCardToItsFirstStoryline()
{
    // Taken before the commit because other tests may already have added roles; only the growth by
    // one is checked.
    const int rolesBefore = characters().size();
    auto *card = openPage<CreatRolesController>("/creat-roles", {{"create_role_config", QVariantMap{{"type", "create"}}}});
    QVERIFY(card);
    QCOMPARE(card->gender(), 2);
    QCOMPARE(card->classifyName(), QString("--"));
    // Nothing is filled in yet, and the missing avatar is the check that answers first.
    card->commit();
    QCOMPARE(TNToast::instance()->lastText(), text("please_upload_avatar"));
    // A name of two spaces counts as empty. The message is built from the field's label followed
    // by the "isEmpty" text.
    fillCard(card, "  ");
    card->commit();
    QCOMPARE(TNToast::instance()->lastText(), text("role_card_tag") + text("isEmpty"));
    fillCard(card, "Mira");
    card->commit();
    // The commit is answered asynchronously. The route change is the sign that the role was
    // stored, so the request and the store are read only after it.
    QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/create-story-line"), 10000);

    const QJsonObject sent = lastRequest("create_AI_Custom_Bot");
    // The createType values seen in these tests are 1 for a new role, 2 for a new storyline, 3 for
    // a changed role and 4 for a changed storyline. A new role has no id yet, which is why botID
    // goes as null.
    QCOMPARE(sent.value("createType").toInt(), 1);
    QCOMPARE(sent.value("classify").toString(), QString("12"));
    QCOMPARE(sent.value("classify2").toString(), QString("2"));
    QCOMPARE(sent.value("tag").toArray(), QJsonArray({"sea", "cat"}));
    QVERIFY(sent.value("botID").isNull());
    QCOMPARE(characters().size(), rolesBefore + 1);
    // The id exists only once the commit has been answered; the card takes it into its model, and
    // it is also the key of the role in the store.
    const QString roleId = card->roleCardModel().roleID;
    QVERIFY(characters().contains(roleId));

    // The commit opened this page itself, so the controller is looked up without navigating again.
    auto *story = Registry::instance().find<CreateStoryLineController>();
    QVERIFY(story);
    QVERIFY(story->isShowSkip());
    QCOMPARE(story->config().roleCardModel.roleID, roleId);
    fillStoryBasics(story);
    story->nextStepClicked();
    QCOMPARE(nav()->currentRoute(), QString("/fill-detail-info"));
    // The total stays 0 until something works it out. The refused commit below does so, and 364 is
    // the result while the details are still empty; later checks use that number as their base.
    QCOMPARE(story->totalBytes(), 0);
    story->stepTwocommit();
    QCOMPARE(TNToast::instance()->lastText(), text("requiredFieldEmpty"));
    QCOMPARE(story->totalBytes(), 364);
    fillRequiredDetails(story);
    story->stepTwocommit();
    QCOMPARE(nav()->currentRoute(), QString("/create-story-line-aibook"));
    story->addNewAiBookItem();
    story->setAiBookItem(0, "tide", "high at noon");

    // Registered ahead of the commit, because the notification is posted while the commit
    // completes and would otherwise be missed.
    Probe probe;
    TNNotifacationCenter::instance().addNotifacationCenterObsever(NotificationNames::roleInfoChange, &probe);
    story->stepThreecommit();
    // Back to where the editor came from; no chat opens over it.
    QTRY_COMPARE_WITH_TIMEOUT(nav()->routeStack(), QStringList{"/base"}, 10000);
    TNNotifacationCenter::instance().removeObserver(&probe);
    QCOMPARE(probe.heard.size(), 1);
    // The first storyline of a role gets the index "1", passed as text. The same key is used to
    // find it in the store below.
    QCOMPARE(probe.heard.first().second.toMap(), (QVariantMap{{"roleID", roleId}, {"storyLineID", "1"}}));

    const QJsonObject line = lastRequest("create_AI_Custom_Bot");
    QCOMPARE(line.value("createType").toInt(), 2);
    QCOMPARE(line.value("botID").toString(), roleId);
    // Each book entry travels as an object with one pair, its key being the property name. The
    // stored record holds the same array as JSON text in AI_book.
    QCOMPARE(line.value("book").toArray(), QJsonArray({QJsonObject{{"tide", "high at noon"}}}));
    QCOMPARE(line.value("order").toString(), QString("1"));
    QCOMPARE(line.value("isAll").toInt(), 0);
    // A new storyline has no index to refer to, so the field is null; an edit sends the index here
    // instead.
    QVERIFY(line.value("indexID").isNull());
    const QJsonObject stored = characters().value(roleId).toObject().value("storylines").toObject().value("1").toObject();
    QCOMPARE(stored.value("AI_Info").toObject().value("AI_name").toString(), QString("Mira"));
    QCOMPARE(stored.value("AI_Info").toObject().value("AI_book").toString(), QString(R"([{"tide":"high at noon"}])"));
    // No partition was chosen, so the storyline is filed under the default one.
    QCOMPARE(stored.value("Sort").toString(), text("defaultPartition"));
}

void TestBuilderService::aSecondCommitChangesTheRoleItMade()
{
    auto *card = openPage<CreatRolesController>("/creat-roles", {{"create_role_config", QVariantMap{{"type", "create"}}}});
    fillCard(card, "Ash");
    card->commit();
    QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/create-story-line"), 10000);
    const QString roleId = card->roleCardModel().roleID;
    const int roles = characters().size();
    // Leaves the storyline page and uncovers the card, whose controller is still alive. Having
    // received an id, it now treats further commits as changes.
    nav()->back();
    QVERIFY(card->isEditMode());
    card->setName("Ash Grey");
    card->commit();
    // Changing a role ends with a toast and stays on the page, unlike the first commit, so the
    // toast is what to wait for.
    QTRY_COMPARE_WITH_TIMEOUT(TNToast::instance()->lastText(), text("saveSuccess"), 10000);
    const QJsonObject sent = lastRequest("create_AI_Custom_Bot");
    QCOMPARE(sent.value("createType").toInt(), 3);
    QCOMPARE(sent.value("botID").toString(), roleId);
    // The picture picked before the first commit goes again as its bytes.
    QCOMPARE(sent.value("avatar").toString(), QString::fromLatin1(png(Qt::darkCyan).toBase64()));
    // An unchanged count shows that the second commit altered the existing role and did not add
    // another.
    QCOMPARE(characters().size(), roles);
    QCOMPARE(characters().value(roleId).toObject().value("Name").toString(), QString("Ash Grey"));
}

void TestBuilderService::editingAStorylineChangesThatStoryline()
{
    // The seeded role of the demo user gets a storyline, which is then edited.
    auto *card = openPage<CreatRolesController>("/creat-roles", {{"create_role_config", QVariantMap{{"type", "create"}}}});
    fillCard(card, "Bram");
    card->commit();
    QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/create-story-line"), 10000);
    const QString roleId = card->roleCardModel().roleID;
    auto *story = Registry::instance().find<CreateStoryLineController>();
    fillStoryBasics(story);
    story->nextStepClicked();
    fillRequiredDetails(story);
    // "home" is not among the required details. Setting it lets the edit below prove that optional
    // ones are stored and loaded too.
    story->setDetailValue("home", "a cabin");
    story->stepTwocommit();
    story->stepThreecommit();
    QTRY_COMPARE_WITH_TIMEOUT(nav()->routeStack(), QStringList{"/base"}, 10000);
    cleanup();

    auto *edit = openPage<CreateStoryLineController>(
        "/create-story-line",
        {{"create_storyLine_config", QVariantMap{{"type", "edit"}, {"roleID", roleId}, {"storyIndex", "1"}, {"fromPageName", "/root-tabbar"}}}});
    QVERIFY(edit->isEditMode());
    // An edit opens empty and fetches its values from the service, so the form isn't ready
    // straight after opening. Reading fields before the wait below would see them unfilled.
    QVERIFY(!edit->formReady());
    QTRY_VERIFY_WITH_TIMEOUT(edit->formReady(), 10000);
    QCOMPARE(edit->name(), QString("Harbour"));
    QCOMPARE(edit->detailInfoMap().at("home").get<std::string>(), std::string("a cabin"));
    // The loaded details count towards the total, so it must be above the 364 of an empty form
    // without any commit having been tried.
    QVERIFY(edit->totalBytes() > 364);
    edit->setName("Harbour at night");
    edit->nextStepClicked();
    edit->stepTwocommit();
    edit->stepThreecommit();
    QTRY_COMPARE_WITH_TIMEOUT(nav()->depth(), 1, 10000);
    const QJsonObject sent = lastRequest("create_AI_Custom_Bot");
    QCOMPARE(sent.value("createType").toInt(), 4);
    QCOMPARE(sent.value("indexID").toString(), QString("1"));
    const QJsonObject lines = characters().value(roleId).toObject().value("storylines").toObject();
    // Still one storyline under the same index, so the edit replaced it and did not append a
    // second.
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.value("1").toObject().value("Name").toString(), QString("Harbour at night"));
}

void TestBuilderService::aFailedLoadSendsNothing()
{
    // Set before the page opens, because opening is what starts the load. The error text in the
    // answer is what the toast shows.
    QVERIFY(StandinControl::fault("answer", "get_AI_Custom_Info", "*",
                                  QJsonObject{{"body", QJsonObject{{"code", 1002}, {"error", "Load failed"}}}}));
    // Empties the log so that the counts below cover this test alone, and so that earlier commits
    // can't be mistaken for one sent here.
    StandinControl::clearRequests();
    auto *card = openPage<CreatRolesController>("/creat-roles", {{"create_role_config", QVariantMap{{"type", "edit"}, {"roleID", "10025"}}}});
    QTRY_VERIFY_WITH_TIMEOUT(!StandinControl::requests("get_AI_Custom_Info").isEmpty(), 10000);
    QTRY_COMPARE(TNToast::instance()->lastText(), QString("Load failed"));
    const QString loadError = TNToast::instance()->lastText();
    QVERIFY(!card->formReady());
    // With the form not ready, commit() returns without a message of its own, so the toast still
    // holds the load error.
    card->commit();
    QCOMPARE(TNToast::instance()->lastText(), loadError);
    cleanup();
    auto *story = openPage<CreateStoryLineController>(
        "/create-story-line", {{"create_storyLine_config", QVariantMap{{"type", "edit"}, {"roleID", "10025"}, {"storyIndex", "1"}}}});
    // Two loads in total: the first from the card, the second from this storyline page.
    QTRY_VERIFY_WITH_TIMEOUT(StandinControl::requests("get_AI_Custom_Info").size() == 2, 10000);
    QTRY_VERIFY(!TNToast::instance()->lastText().isEmpty());
    story->stepThreecommit();
    // Removed so that the loads of later tests get ordinary answers.
    StandinControl::clearFaults();
    QVERIFY(StandinControl::requests("create_AI_Custom_Bot").isEmpty());
}

void TestBuilderService::draftsOfEachKindReopenAndCommit()
{
    TNDatabaseService *store = TNDatabaseService::instance();
    auto *card = openPage<CreatRolesController>("/creat-roles", {{"create_role_config", QVariantMap{{"type", "create"}}}});
    fillCard(card, "Drafted");
    card->saveToDraftbox();
    QCOMPARE(TNToast::instance()->lastText(), text("saveSuccess"));
    // The first save gave the card a draft id, so this second one overwrites the same row: one row
    // remains, and its id equals the one in the card's config.
    card->setName("Drafted twice");
    card->saveToDraftbox();
    QList<DraftsBoxDataBaseModel> rows = store->getAllDatas();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(*card->createRoleConfig().draftID, *rows.first().id);
    // Role drafts and storyline drafts share one table; type 0 marks a role and type 1, further
    // down, a storyline.
    QCOMPARE(rows.first().type, 0);
    cleanup();

    // Reopened from its row: the picked avatar comes back from the stored bytes.
    const DraftsBoxDataBaseModel cardRow = rows.first();
    const TNJson draft = *TNJsonUtil::parse(cardRow.modelJson);
    auto *again = openPage<CreatRolesController>(
        "/creat-roles", {{"create_role_config", QVariantMap{{"type", "draftboxEdit"}, {"draftID", *cardRow.id},
                                                             {"roleCardModel", TNJsonUtil::toVariant(draft)}}}});
    QCOMPARE(again->name(), QString("Drafted twice"));
    QVERIFY(again->isPickedAvatar());
    QCOMPARE(*again->pickedAvatar(), png(Qt::darkCyan));
    QCOMPARE(again->bodyTypeIndex(), 2);
    again->setName("Drafted thrice");
    // The draftID handed over in the arguments ties the reopened card to its row. Without it this
    // save would add a second row.
    again->saveToDraftbox();
    QCOMPARE(store->getAllDatas().size(), 1);
    again->commit();
    QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/create-story-line"), 10000);
    // A draft has no role behind it yet, so committing it creates one, with type 1 and not 3.
    QCOMPARE(lastRequest("create_AI_Custom_Bot").value("createType").toInt(), 1);

    // A storyline draft, saved from the world-book page, reopened and committed.
    auto *story = Registry::instance().find<CreateStoryLineController>();
    fillStoryBasics(story);
    story->nextStepClicked();
    fillRequiredDetails(story);
    // Both modes keep their values; table mode is on when the draft is saved.
    story->switchMode();
    story->setFreeText("free words");
    story->switchMode();
    story->stepTwocommit();
    QCOMPARE(nav()->currentRoute(), QString("/create-story-line-aibook"));
    story->addNewAiBookItem();
    story->saveToDraftbox();
    rows = store->getAllDatas();
    // Committing the role left its draft row in place, so the storyline draft is the second row.
    // It is also the first in the list, which puts the latest save on top.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.first().type, 1);
    const QString roleId = story->config().roleCardModel.roleID;
    cleanup();

    // The config is handed over as a typed value here, where other tests pass a map of strings;
    // the editor takes both forms.
    CreateStoryLineConfig config;
    config.type = CreateStoryLineType::draftboxEdit;
    config.roleCardModel = BuildRoleCardModel::withRoleID(roleId);
    config.storyLineData = CreateStoryLineData::fromJson(*TNJsonUtil::parse(rows.first().modelJson));
    config.draftID = rows.first().id;
    auto *reopened = openPage<CreateStoryLineController>("/create-story-line",
                                                         {{"create_storyLine_config", QVariant::fromValue(config)}});
    QCOMPARE(reopened->name(), QString("Harbour"));
    QVERIFY(reopened->isPickedBgImage());
    // The free text comes back although the draft was saved in table mode, as switching modes
    // keeps the values of both.
    QCOMPARE(reopened->highModelText(), QString("free words"));
    QCOMPARE(reopened->aiBooks().size(), 1);
    QVERIFY(!reopened->isHighModel());
    QVERIFY(reopened->totalBytes() > 364);
    reopened->nextStepClicked();
    reopened->stepTwocommit();
    reopened->stepThreecommit();
    QTRY_COMPARE_WITH_TIMEOUT(nav()->depth(), 1, 10000);
    const QJsonObject sent = lastRequest("create_AI_Custom_Bot");
    QCOMPARE(sent.value("createType").toInt(), 2);
    // The entry added before saving was never filled in. It is neither dropped nor refused, but
    // goes out as a pair of empty texts.
    QCOMPARE(sent.value("book").toArray(), QJsonArray({QJsonObject{{"", ""}}}));
    QCOMPARE(characters().value(roleId).toObject().value("storylines").toObject().size(), 1);
}

void TestBuilderService::theInputPageCutsAndAsks()
{
    UniversalConfig config;
    config.limit = 4;
    config.byteLimit = 4;
    // In UTF-8 this is 1 + 3 + 3 = 7 bytes. The 3 characters fit the limit of 4, but the byte
    // limit of 4 cuts after the second, leaving 1 + 3 = 4 bytes and no broken character.
    config.text = QString::fromUtf8("a中文");
    auto *page = openPage<UniversalInputPageController>("/universal-input-page", {{"UniversalConfig", config.toVariant()}});
    QCOMPARE(page->text(), QString::fromUtf8("a中"));
    QCOMPARE(page->byteCount(), 4);
    QCOMPARE(page->limitCount(), 4);
    QCOMPARE(page->hintText(), text("fillContent"));

    // Back on a changed text asks; cancel stays, confirm leaves without a m_result.
    m_result = QString("unset");
    nav()->back();
    // Only the character limit is raised. The byte limit is still 4, which "same" fills exactly,
    // so the text opens uncut and counts as unchanged.
    config.limit = 30;
    config.text = QStringLiteral("same");
    nav()->toNamed("/universal-input-page", QVariantMap{{"UniversalConfig", config.toVariant()}},
                   [this](const QVariant &r) { m_result = r; });
    page = Registry::instance().find<UniversalInputPageController>();
    page->backIconClick(); // unchanged and not blank: leaves at once
    QCOMPARE(nav()->depth(), 1);
    QVERIFY(!m_result.isValid());

    // Three spaces are blank but not empty. Such a text makes the page ask even when nothing was
    // edited, while the fully empty text set below leaves without asking although it is a change.
    config.text = QStringLiteral("   ");
    nav()->toNamed("/universal-input-page", QVariantMap{{"UniversalConfig", config.toVariant()}},
                   [this](const QVariant &r) { m_result = r; });
    page = Registry::instance().find<UniversalInputPageController>();
    page->backIconClick(); // blank: asks
    QVERIFY(TNDialog::instance()->isShowing());
    TNDialog::instance()->cancelTapped();
    QCOMPARE(nav()->depth(), 2);
    page->setText(QString());
    page->backIconClick(); // empty: leaves at once
    QCOMPARE(nav()->depth(), 1);

    nav()->toNamed("/universal-input-page", QVariantMap{{"UniversalConfig", config.toVariant()}},
                   [this](const QVariant &r) { m_result = r; });
    page = Registry::instance().find<UniversalInputPageController>();
    page->setText(QStringLiteral("typed"));
    page->requestLeave();
    TNDialog::instance()->confirmTapped();
    QCOMPARE(nav()->depth(), 1);
    QVERIFY(!m_result.isValid());

    nav()->toNamed("/universal-input-page", QVariantMap{{"UniversalConfig", config.toVariant()}},
                   [this](const QVariant &r) { m_result = r; });
    page = Registry::instance().find<UniversalInputPageController>();
    // Confirming an empty text is a result: the caller gets a valid empty string, which differs
    // from the invalid value that leaving without confirming gives.
    page->setText(QString(""));
    page->confirm();
    QCOMPARE(m_result, QVariant(QString("")));
}

void TestBuilderService::tagAndPartitionEditors()
{
    // More tags than the page lets a user add are still accepted and shown when passed in.
    // Removing 6 of the 25 leaves 19, which allows one more; the twentieth closes the list again.
    QStringList many;
    for (int i = 0; i < 25; ++i)
        many << QString::number(i);
    m_result = QVariant();
    nav()->toNamed("/create-card-tag", QVariantMap{{"current_card_tags", many}}, [this](const QVariant &r) { m_result = r; });
    auto *tags = Registry::instance().find<CreateCardTagController>();
    QCOMPARE(tags->tags().size(), 25);
    QVERIFY(!tags->canAdd());
    for (int i = 0; i < 6; ++i)
        tags->deleteItem(0);
    QVERIFY(tags->canAdd());
    tags->addTyped(QStringLiteral(" \n "));
    QCOMPARE(TNToast::instance()->lastText(), text("emptyTitleError"));
    // The line break is taken out but the outer spaces stay, which gives " ab ". A text with only
    // spaces and breaks, as above, is refused.
    tags->addTyped(QStringLiteral(" a\nb "));
    QVERIFY(!tags->canAdd());
    tags->backWithParams();
    QCOMPARE(m_result.toStringList().size(), 20);
    QCOMPARE(m_result.toStringList().last(), QString(" ab "));

    // The partition page reads its names from the preferences when it opens, so they have to be
    // stored before the navigation.
    SharedPreferencesTool::putStringList("allCatogoryKey", {"one", "two", "three"});
    m_result = QVariant();
    nav()->toNamed("/story-line-subregion", QVariantMap(), [this](const QVariant &r) { m_result = r; });
    auto *parts = Registry::instance().find<StoryLineSubregionController>();
    QCOMPARE(parts->catogoryList(), (QStringList{"one", "two", "three"}));
    parts->choose(2);
    parts->toggleEditing();
    parts->choose(0); // no choice while editing
    QCOMPARE(parts->selectedIndex(), 2);
    parts->deleteItem(0); // the chosen name moves with the list
    QCOMPARE(parts->selectedIndex(), 1);
    parts->deleteItem(1); // the chosen name itself goes
    QCOMPARE(parts->selectedIndex(), -1);
    // Only "two" is left at this point, so "four" lands at index 1. Choosing works again once
    // editing is switched off, and leaving returns the chosen name, while the changed list is
    // written back to the preferences.
    parts->addTyped("four");
    parts->toggleEditing();
    parts->choose(1);
    parts->backWithParams();
    QCOMPARE(m_result.toString(), QString("four"));
    QCOMPARE(SharedPreferencesTool::getStringList("allCatogoryKey"), (QStringList{"two", "four"}));
}

void TestBuilderService::worldBookEntries()
{
    m_result = QVariant();
    nav()->toNamed("/create-storyline-aibook-item", QVariantMap{{"ai_key", "k"}, {"ai_value", "v"}},
                   [this](const QVariant &r) { m_result = r; });
    auto *item = Registry::instance().find<CreateStorylineAibookItemController>();
    // Whether to ask is decided by comparing with the values the page opened with, not by whether
    // an edit took place.
    item->setKeyText("k2");
    item->setKeyText("k");
    item->backIconClick(); // changed and changed back: leaves at once
    QCOMPARE(nav()->depth(), 1);
    QVERIFY(!m_result.isValid());
    nav()->toNamed("/create-storyline-aibook-item", QVariantMap{{"ai_key", "k"}, {"ai_value", "v"}},
                   [this](const QVariant &r) { m_result = r; });
    item = Registry::instance().find<CreateStorylineAibookItemController>();
    item->setValueText("v2");
    item->backIconClick();
    QVERIFY(TNDialog::instance()->isShowing());
    TNDialog::instance()->cancelTapped();
    // Cancelling the question keeps the page and its edits, so the confirm returns both fields,
    // the untouched key included.
    item->confirm();
    QCOMPARE(m_result.toMap(), (QVariantMap{{"ai_key", "k"}, {"ai_value", "v2"}}));

    // Moving, deleting and the byte total of the book.
    auto *story = openPage<CreateStoryLineController>("/create-story-line", {{"create_storyLine_config", QVariantMap{{"type", "create"}}}});
    // A new entry goes to the end of the book, so the one just added is found at size minus one.
    for (const char *key : {"a", "b", "c"}) {
        story->addNewAiBookItem();
        story->setAiBookItem(int(story->aiBooks().size()) - 1, key, "");
    }
    // The target is counted as a gap in the list before the entry is taken out, so 3 means behind
    // the last of three: a, b, c becomes b, c, a. Moving from 2 to 0 then restores a, b, c.
    story->moveAiBook(0, 3);
    QCOMPARE(story->aiBooks().first().key, QString("b"));
    QCOMPARE(story->aiBooks().last().key, QString("a"));
    story->moveAiBook(2, 0);
    QCOMPARE(story->aiBooks().first().key, QString("a"));
    story->deletItem(0);
    // The book adds half the length of its JSON text, rounded down. With b and c left that text
    // has 19 bytes, so the total is 364 + 9 = 373.
    QCOMPARE(story->totalBytes(), 364 + int(QByteArray(R"([{"b":""},{"c":""}])").size()) / 2);
    story->clearAiBooks();
    QVERIFY(story->aiBooks().isEmpty());

    // Importing a storyline's book appends its entries, twice when imported twice.
    const auto record = StorylineDetailInfoModel::fromJson(
        *TNJsonUtil::parse(QByteArray(R"({"AI_Info":{"AI_book":"[{\"x\":\"1\"},{\"y\":\"2\"}]"}})")));
    QVERIFY(record);
    story->importAibookFromRole(*record);
    story->importAibookFromRole(*record);
    QCOMPARE(story->aiBooks().size(), 4);
    // Entries with equal keys aren't merged, so the list reads x, y, x, y and index 2 is the start
    // of the second import.
    QCOMPARE(story->aiBooks().at(2).key, QString("x"));
    // A record without any book is accepted and adds nothing.
    story->importAibookFromRole(*StorylineDetailInfoModel::fromJson(TNJson::object()));
    QCOMPARE(story->aiBooks().size(), 4);
}

void TestBuilderService::anEarlierPictureGoesAsItsBytes()
{
    auto *card = openPage<CreatRolesController>("/creat-roles", {{"create_role_config", QVariantMap{{"type", "create"}}}});
    fillCard(card, "Pike");
    card->commit();
    QTRY_COMPARE_WITH_TIMEOUT(nav()->currentRoute(), QString("/create-story-line"), 10000);
    const QString roleId = card->roleCardModel().roleID;
    cleanup();

    // A storyline started from an earlier one sends that one's picture as bytes when it really
    // downloads as a picture, and its link otherwise.
    const QString base = QStringLiteral("http://") + ApiLine::current() + QStringLiteral("/files/");
    for (const QString &file : {QStringLiteral("avatar_mira.png"), QStringLiteral("missing.png")}) {
        CreateStoryLineConfig config;
        config.roleCardModel = BuildRoleCardModel::withRoleID(roleId);
        CreateStoryLineData data;
        // The picture is given as a link inside the data, not picked by the user, so the editor
        // has to fetch it before it can send bytes.
        data.chatPic = base + file;
        data.name = QStringLiteral("From before");
        data.introduction = QStringLiteral("Started from an earlier storyline");
        config.storyLineData = data;
        auto *story = openPage<CreateStoryLineController>("/create-story-line",
                                                          {{"create_storyLine_config", QVariant::fromValue(config)}});
        story->nextStepClicked();
        fillRequiredDetails(story);
        story->stepTwocommit();
        story->stepThreecommit();
        QTRY_COMPARE_WITH_TIMEOUT(nav()->depth(), 1, 10000);
        const QString sent = lastRequest("create_AI_Custom_Bot").value("chatPic").toString();
        // The fallback sends the link unchanged. In the other case the text is decoded from Base64
        // and checked for the signature that PNG files begin with; the failure message is cut to
        // 40 characters because a whole encoded picture would flood the log.
        if (file == QLatin1String("missing.png"))
            QCOMPARE(sent, base + file);
        else
            QVERIFY2(QByteArray::fromBase64(sent.toLatin1()).startsWith("\x89PNG"), qPrintable(sent.left(40)));
    }
}

void TestBuilderService::oddValuesAreNoChoice()
{
    // A race no option has, a body type 0 and a gender that is no number are no choice.
    auto *card = openPage<CreatRolesController>(
        "/creat-roles", {{"create_role_config", QVariantMap{{"type", "draftboxEdit"},
                                                           {"roleCardModel", QVariantMap{{"classify", "77"}, {"classify2", "0"}, {"gender", "x"}}}}}});
    // 999 is the index that stands for no choice, and the name then shows as "--", just as on a
    // new card. A gender that can't be read as a number becomes 3, not the 2 a new card starts
    // with.
    QCOMPARE(card->classifyIndex(), 999);
    QCOMPARE(card->classifyName(), QString("--"));
    QCOMPARE(card->bodyTypeIndex(), 999);
    QCOMPARE(card->gender(), 3);
    cleanup();
    CreateStoryLineConfig config;
    CreateStoryLineData data;
    data.Gender = QStringLiteral("");
    config.storyLineData = data;
    auto *story = openPage<CreateStoryLineController>("/create-story-line", {{"create_storyLine_config", QVariant::fromValue(config)}});
    QCOMPARE(story->gender(), 3);
}

// Supplies main() with an application object, whose event loop the waiting checks depend on, and
// runs the test slots in the order the class declares them.
QTEST_MAIN(TestBuilderService)
