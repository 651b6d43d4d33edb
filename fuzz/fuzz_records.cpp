// Every record converter of the service's answers, the builder's stored forms, the chats list,
// the notices, the messaging frames and the upload service's answer, fed the same JSON value.
#include "fuzz_support.h"

#include "features/builder/common/builder_records.h"
#include "features/conversations/data/announce_model.h"
#include "features/conversations/data/conversation_model.h"
#include "features/me/common/me_records.h"
#include "features/people/common/people_rules.h"
#include "models/archive_records.h"
#include "models/bot_records.h"
#include "models/chat_records.h"
#include "models/discovery_records.h"
#include "models/official_bot_models.h"
#include "models/regist_result_model.h"
#include "models/scene_records.h"
#include "models/session_records.h"
#include "foundation/tn_json.h"
#include "platform/im/im_upload.h"
#include "platform/im/im_wire.h"
#include "services/tn_update_util.h"

namespace {
// Feeds one parsed JSON value to many record readers and drops what they return. The two templates
// unfold a list of types into one fromJson call each, for readers with and without an error text.
// The entry point parses the input once, runs the readers that take the parsed value, then turns
// it into a Qt JSON object for those that take that, and for the stored forms made from its
// variant map. The upload reader alone gets the raw bytes.
template <typename... Records>
void readAll(const TNJson &json)
{
    // One error text serves the whole list: the comma fold calls the readers from left to right,
    // so a later one may be handed a string that an earlier one has filled.
    QString error;
    ((void)Records::fromJson(json, &error), ...);
}

// For types whose fromJson is called with the value alone. A type in the wrong list fails to
// compile if its fromJson does not accept those arguments.
template <typename... Records>
void readAllPlain(const TNJson &json)
{
    ((void)Records::fromJson(json), ...);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto bytes = FuzzSupport::input(data, size, 256 * 1024);
    if (!bytes)
        return 0;
    const QByteArray &input = *bytes;
    const auto json = TNJsonUtil::parse(input);
    // Input that does not parse ends here, so the upload reader below also sees only bytes that
    // passed this parser.
    if (!json)
        return 0;
    // To cover another record type, add it to this list; readAll<A, B> becomes A::fromJson
    // followed by B::fromJson, both on the same value.
    readAll<HistoryLog, ArchiveItem, TNBotDetailInfo, TNBotDEtailTotalModel, StorylineAIInfo, StorylineDetailInfoModel,
            TNStoryLineTotalModel, ChatItem, BotChatHistoryData, TNModeData, ChatHistoryExportModel, TNCustomListNewest,
            TNSceneListData, TNBotStoryLineItemData, OfficialBot, OfficialBotShowListResponse, BotRank, StoryItem,
            CharacterInfo, OfficialCharacterModel, BotRankResponse, OfficialBotState, RegistedResultModel, AIInfo,
            StoryLineInfo, SceneStorylineInfo, TNUserProfileModel, TNUserAssertsModel, TNUserSettingModel, UserProfile,
            OtherUserProfileResponse>(*json);
    readAll<SceneDetailInfo, RelationItem>(*json);
    (void)TNModeData::fromInfoOf(*json);
    // The item readers of the storyline, scene and role lists, and their stored maps read back.
    (void)BotData::fromJson(*json).toMap();
    (void)TNSceneItem::fromJson(*json).rowMap();
    (void)tn_custom_list_newest::fromMap(tn_custom_list_newest::fromJson(*json).toMap()).toJson();
    // This reader can return nothing, so the trip through the stored map is made only when there
    // is a record to store.
    if (const auto relation = RelationItem::fromJson(*json))
        (void)RelationItem::fromMap(relation->toMap());
    readAllPlain<BuildRoleCardModel, CreateStoryLineData, BuildSceneCardModel, CreateSceneSLData, CreateScenesRoleModel>(
        *json);
    (void)MeRecords::otherProfiles(*json);
    (void)TNJsonUtil::toVariant(*json);
    (void)TNJsonUtil::toText(*json);

    // A value that is not an object turns into an empty one here. The input [1] therefore still
    // runs each reader below, with every key absent, which tests their handling of missing fields.
    const QJsonObject object = TNJsonUtil::toQJson(*json).toObject();
    (void)MeRecords::publicCreations(object, false);
    (void)MeRecords::publicCreations(object, true);
    (void)MeRecords::otherProfile(object, QStringLiteral("10001"));
    (void)MeRecords::blockedAuthors(object);
    (void)ChatBot::fromJson(object);
    (void)ChatList::fromJson(object);
    (void)ChatListData::fromJson(object);
    (void)SystemNoticeItem::fromJson(object);
    (void)RewardNoticeItem::fromJson(object);
    (void)SystemNoticeTotalModel::fromJson(object);
    (void)RewardNoticeTotalModel::fromJson(object);
    (void)TNVersionModel::fromJson(object);
    (void)HistoryLog::fromVariant(object.toVariantMap());
    (void)TNFriendApplication::fromVariant(object.toVariantMap());

    // The upload service's answer and what the client reads from its data.
    const ImUpload::Answer uploaded = ImUpload::readAnswer(input, 200, false, QString());
    (void)ImWire::text(uploaded.data, "url");
    (void)ImWire::number(uploaded.data, "width");
    (void)ImWire::number(uploaded.data, "height");
    (void)ImWire::number(uploaded.data, "size");

    // The messaging frames' records.
    (void)ImWire::message(object);
    (void)ImWire::messages(object.value(QStringLiteral("list")));
    (void)ImWire::userInfo(object);
    (void)ImWire::userStatus(object);
    (void)ImWire::conversation(object);
    (void)ImWire::friendInfo(object);
    (void)ImWire::application(object);
    (void)ImWire::operationResult(object);
    (void)ImWire::checkResult(object);
    (void)ImWire::groupInfo(object);
    (void)ImWire::memberFull(object);
    (void)ImWire::member(object);
    (void)ImWire::memberChange(object);
    (void)ImWire::groupChange(object);
    (void)ImWire::topicInfo(object);
    (void)ImWire::textMap(object.value(QStringLiteral("map")));
    // Zero lets libFuzzer keep the input in its corpus if it reached new code.
    return 0;
}
