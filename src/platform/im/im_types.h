/*
 * Holds the plain data that passes between the messaging service and its callers: numbered enums,
 * result codes, value records and sets of callbacks. The records hold their members by value and
 * enforce nothing, so whoever fills one must keep its fields in agreement. ImWire builds many of
 * them from JSON frames, and there a number missing from a frame can leave the default given here
 * in place, so changing a default also changes how such frames read. Enum values are kept in plain
 * int fields, which can therefore hold a number that no enumerator names.
 */
#pragma once

// Records of the instant-messaging layer. A null QString stands for an absent value; an empty,
// non-null one is a value that is present and empty (the callers tell the two apart).

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Element types of a message.
enum V2TimElemType {
    // The default of V2TimMessage::elemType. A frame without an element type keeps it, and
    // ImWire::message then fills no element.
    V2TIM_ELEM_TYPE_NONE = 0,
    V2TIM_ELEM_TYPE_TEXT = 1,
    V2TIM_ELEM_TYPE_CUSTOM = 2,
    V2TIM_ELEM_TYPE_IMAGE = 3,
    V2TIM_ELEM_TYPE_SOUND = 4,
    V2TIM_ELEM_TYPE_VIDEO = 5,
    V2TIM_ELEM_TYPE_FILE = 6,
    V2TIM_ELEM_TYPE_LOCATION = 7,
    V2TIM_ELEM_TYPE_FACE = 8,
    V2TIM_ELEM_TYPE_GROUP_TIPS = 9,
};

// Status of a message.
enum V2TimMessageStatus {
    // No status is 0, so a message without one is held as an empty optional and not as a zero.
    V2TIM_MSG_STATUS_SENDING = 1,
    V2TIM_MSG_STATUS_SEND_SUCC = 2,
    V2TIM_MSG_STATUS_SEND_FAIL = 3,
    V2TIM_MSG_STATUS_HAS_DELETED = 4,
    V2TIM_MSG_STATUS_LOCAL_IMPORTED = 5,
    V2TIM_MSG_STATUS_LOCAL_REVOKED = 6,
};

// Sign-in status.
enum V2TimLoginStatus { V2TIM_STATUS_LOGINED = 1, V2TIM_STATUS_LOGINING = 2, V2TIM_STATUS_LOGOUT = 3 };

// Friendship.
enum V2TimFriendType { V2TIM_FRIEND_TYPE_SINGLE = 1, V2TIM_FRIEND_TYPE_BOTH = 2 };
enum V2TimFriendApplicationType {
    V2TIM_FRIEND_APPLICATION_NULL = 0,
    V2TIM_FRIEND_APPLICATION_COME_IN = 1,
    V2TIM_FRIEND_APPLICATION_SEND_OUT = 2,
    V2TIM_FRIEND_APPLICATION_BOTH = 3,
};
enum V2TimFriendResponseType { V2TIM_FRIEND_ACCEPT_AGREE = 0, V2TIM_FRIEND_ACCEPT_AGREE_AND_ADD = 1 };
// Relation of a friend check: none, only in mine, only in theirs, both.
enum V2TimFriendRelationType {
    // The numbers add up: in mine (1) and in theirs (2) together make 3, both ways.
    V2TIM_FRIEND_RELATION_TYPE_NONE = 0,
    V2TIM_FRIEND_RELATION_TYPE_IN_MY_FRIEND_LIST = 1,
    V2TIM_FRIEND_RELATION_TYPE_IN_OTHER_FRIEND_LIST = 2,
    V2TIM_FRIEND_RELATION_TYPE_BOTH_WAY = 3,
};
// Who may add a user as friend.
enum V2TimFriendAllowType {
    V2TIM_FRIEND_ALLOW_ANY = 0,
    // The default policy of a V2TimUserFullInfo, and so also what a profile frame without
    // "allowType" reads as.
    V2TIM_FRIEND_NEED_CONFIRM = 1,
    V2TIM_FRIEND_DENY_ANY = 2,
};

// Presence.
enum V2TimUserStatusType { V2TIM_USER_STATUS_UNKNOWN = 0, V2TIM_USER_STATUS_ONLINE = 1, V2TIM_USER_STATUS_OFFLINE = 2, V2TIM_USER_STATUS_UNLOGINED = 3 };

// Groups.
enum V2TimGroupMemberRole {
    // The numbers rise with the rank: 200 is below 300, 300 below 400, and 0 lies below them all.
    // Code that compares roles by size depends on this order.
    V2TIM_GROUP_MEMBER_UNDEFINED = 0,
    V2TIM_GROUP_MEMBER_ROLE_MEMBER = 200,
    V2TIM_GROUP_MEMBER_ROLE_ADMIN = 300,
    V2TIM_GROUP_MEMBER_ROLE_OWNER = 400,
};
// Owner, admin and common are separate bits (1, 2, 4), but ALL is 0. A bit test can therefore not
// detect ALL; it has to be compared on its own.
enum V2TimGroupMemberFilter {
    V2TIM_GROUP_MEMBER_FILTER_ALL = 0,
    V2TIM_GROUP_MEMBER_FILTER_OWNER = 1,
    V2TIM_GROUP_MEMBER_FILTER_ADMIN = 2,
    V2TIM_GROUP_MEMBER_FILTER_COMMON = 4,
};
enum V2TimReceiveMessageOpt { V2TIM_RECEIVE_MESSAGE = 0, V2TIM_NOT_RECEIVE_MESSAGE = 1, V2TIM_RECEIVE_NOT_NOTIFY_MESSAGE = 2 };
// There is no 0 here, which is why V2TimConversation::type starts as V2TIM_C2C and not as zero.
enum V2TimConversationType { V2TIM_C2C = 1, V2TIM_GROUP = 2 };
enum V2TimGroupChangeInfoType {
    V2TIM_GROUP_INFO_CHANGE_TYPE_NAME = 1,
    V2TIM_GROUP_INFO_CHANGE_TYPE_INTRODUCTION = 2,
    V2TIM_GROUP_INFO_CHANGE_TYPE_NOTIFICATION = 3,
    V2TIM_GROUP_INFO_CHANGE_TYPE_FACE = 4,
    V2TIM_GROUP_INFO_CHANGE_TYPE_OWNER = 5,
    V2TIM_GROUP_INFO_CHANGE_TYPE_CUSTOM = 6,
    // The numbering skips 7, so this value has to be written out; counting on from the line above
    // would give the wrong number.
    V2TIM_GROUP_INFO_CHANGE_TYPE_SHUT_UP_ALL = 8,
};
// Group tips.
enum V2TimGroupTipsType {
    V2TIM_GROUP_TIPS_TYPE_JOIN = 1,
    V2TIM_GROUP_TIPS_TYPE_INVITE = 2,
    V2TIM_GROUP_TIPS_TYPE_QUIT = 3,
    V2TIM_GROUP_TIPS_TYPE_KICKED = 4,
    V2TIM_GROUP_TIPS_TYPE_SET_ADMIN = 5,
    V2TIM_GROUP_TIPS_TYPE_CANCEL_ADMIN = 6,
    V2TIM_GROUP_TIPS_TYPE_GROUP_INFO_CHANGE = 7,
    V2TIM_GROUP_TIPS_TYPE_MEMBER_INFO_CHANGE = 8,
};

// Result codes of the layer besides 0.
namespace ImCode {
constexpr int ok = 0;
// ImUpload::upload also reports this for a missing address, an unreadable file and a file type it
// does not send.
constexpr int invalidParameters = 6017;
constexpr int notLoggedIn = 6014;
constexpr int sdkNotInitialised = 6013;
constexpr int timeout = 6012;       // no answer in time
constexpr int disconnected = 6015;  // no connection to the messaging service
constexpr int badFrame = 6018;
constexpr int notFound = 6010;
constexpr int noPermission = 10007;
constexpr int notMember = 10010;
constexpr int memberMuted = 10017;
constexpr int userSigExpired = 70001;
constexpr int userSigInvalid = 70003;
constexpr int blockedByPeer = 20007;
constexpr int friendPending = 30539;
constexpr int friendRefused = 30516;
}

struct V2TimCallback {
    int code = 0;
    QString desc;
};

// Nothing ties code to data: a default-made result has code 0 and no data. Test data before
// reading it, whatever the code says.
template <typename T>
struct V2TimValueCallback {
    int code = 0;
    QString desc;
    std::optional<T> data;
};

// A null text here means the field is not known, and toJson writes it as JSON null.
// ImWire::userInfo fills neither gender nor customInfo, so after reading a frame they hold their
// defaults.
struct V2TimUserFullInfo {
    QString userID;
    QString nickName;
    QString faceUrl;
    QString selfSignature;
    int gender = 0;
    int allowType = V2TIM_FRIEND_NEED_CONFIRM;
    // setSelfInfo sends allowType only when this is set (a profile edit leaves the policy alone).
    bool changesAllowType = false;
    QMap<QString, QString> customInfo;
    QJsonObject toJson() const;
};

struct V2TimUserStatus {
    QString userID;
    // Empty when no status was given, which is different from V2TIM_USER_STATUS_UNKNOWN (0).
    std::optional<int> statusType;
    QString customStatus;
};

struct V2TimTextElem {
    QString text;
};
struct V2TimCustomElem {
    QString data;
    QString desc;
    QString extension;
};
struct V2TimImage {
    // For a picture read from a frame this is a copy of url, so two pictures with the same address
    // have the same uuid.
    QString uuid;
    int type = 0; // 0 original, 1 thumbnail, 2 large
    int size = 0;
    int width = 0;
    int height = 0;
    QString url;
    QString localUrl;
};
struct V2TimImageElem {
    QString path;
    // Absent and empty lists are different states of the record, but ImWire::elementArgs treats
    // them alike and sends no picture for either.
    std::optional<QList<V2TimImage>> imageList;
};
struct V2TimVideoElem {
    QString videoPath;
    // For a video read from a frame this is a copy of videoUrl.
    QString UUID;
    int videoSize = 0;
    QString videoType;
    int duration = 0;
    QString snapshotPath;
    int snapshotWidth = 0;
    int snapshotHeight = 0;
    QString videoUrl;
    QString snapshotUrl;
    QString localVideoUrl;
    QString localSnapshotUrl;
};
// ImWire::member fills these fields by position. They are all texts, so reordering them would
// still compile and put values in the wrong fields.
struct V2TimGroupMemberInfo {
    QString userID;
    QString nickName;
    QString nameCard;
    QString faceUrl;
    QJsonObject toJson() const;
};
struct V2TimGroupMemberChangeInfo {
    QString userID;
    qint64 muteTime = 0; // seconds; 0: not muted
    QJsonObject toJson() const;
};
// ImWire::groupChange fills this by position as well, with value before key. Keep the order, or
// change both places together.
struct V2TimGroupChangeInfo {
    int type = 0;
    QString value;
    QString key;
    bool boolValue = false;
};
struct V2TimGroupTipsElem {
    // Copied from the message that carries the tips; it is not read from the tips object itself.
    QString groupID;
    int type = 0;
    std::optional<V2TimGroupMemberInfo> opMember;
    QList<V2TimGroupMemberInfo> memberList;
    QList<V2TimGroupChangeInfo> groupChangeInfoList;
    QList<V2TimGroupMemberChangeInfo> memberChangeInfoList;
    int memberCount = 0;
};

struct V2TimOfflinePushInfo {
    QString title;
    QString desc;
    bool disablePush = false;
};

// One message, received or about to be sent. elemType names the kind and the optional elements
// hold the content, but nothing keeps the two in step. Readers should test the optional they need,
// because some types, such as sound or file, come out of ImWire::message with no element at all.
struct V2TimMessage {
    QString msgID;       // given by the cloud when sent
    QString id;          // the creation ID
    std::optional<qint64> timestamp; // seconds
    QString sender;      // absent until sent
    QString nickName;
    QString friendRemark;
    QString nameCard;
    QString faceUrl;
    QString groupID;
    QString userID;      // the peer of a one-to-one message
    // Empty when the frame gave no status; see V2TimMessageStatus for the numbers.
    std::optional<int> status;
    int elemType = V2TIM_ELEM_TYPE_NONE;
    std::optional<V2TimTextElem> textElem;
    std::optional<V2TimCustomElem> customElem;
    std::optional<V2TimImageElem> imageElem;
    std::optional<V2TimVideoElem> videoElem;
    std::optional<V2TimGroupTipsElem> groupTipsElem;
    // Travels under the key "atUserList", and is left out of an outgoing message when the list is
    // empty.
    QStringList groupAtUserList;
    QString cloudCustomData;
    // Neither read from a frame by ImWire::message nor written by elementArgs, unlike
    // cloudCustomData, which is read.
    QString localCustomData;
    bool isSelf = false;
    bool isRead = false;
    qint64 seq = 0;
    QString messageFromWeb; // the web-message instance, needed to revoke
    std::optional<V2TimUserFullInfo> revokerInfo;
};

struct V2TimMsgCreateInfoResult {
    QString id;
    std::optional<V2TimMessage> messageInfo;
};

struct V2TimMessageOnlineUrl {
    std::optional<V2TimImageElem> imageElem;
    std::optional<V2TimVideoElem> videoElem;
};

struct V2TimFriendInfo {
    QString userID;
    QString friendRemark;
    // ImWire::friendInfo does not read this, so it is empty in a record that comes straight from a
    // frame.
    QStringList friendGroups;
    std::optional<V2TimUserFullInfo> userProfile;
};

struct V2TimFriendApplication {
    QString userID;
    QString nickname;
    QString faceUrl;
    QString addWording;
    QString addSource;
    qint64 addTime = 0;
    // An application without a type in its frame counts as one that came in.
    int type = V2TIM_FRIEND_APPLICATION_COME_IN;
};

struct V2TimFriendApplicationResult {
    int unreadCount = 0;
    QList<V2TimFriendApplication> friendApplicationList;
};

struct V2TimFriendCheckResult {
    QString userID;
    int resultCode = 0;
    QString resultInfo;
    // Holds a V2TimFriendRelationType. The default means no relation, so check resultCode as well
    // before taking it as an answer.
    int resultType = V2TIM_FRIEND_RELATION_TYPE_NONE;
};

struct V2TimFriendOperationResult {
    QString userID;
    int resultCode = 0;
    QString resultInfo;
};

struct V2TimConversation {
    QString conversationID;
    int type = V2TIM_C2C;
    QString userID;
    QString groupID;
    QString groupType; // "" for one-to-one conversations
    QString showName;
    QString faceUrl;
    int unreadCount = 0;
    std::optional<V2TimMessage> lastMessage;
    bool isPinned = false;
    int recvOpt = V2TIM_RECEIVE_MESSAGE;
    // The frame spells its key "orderKey"; the table in ImWire::conversation maps it to this
    // lower-case name.
    qint64 orderkey = 0;
};

struct V2TimConversationResult {
    QString nextSeq;
    // A default-made result counts as finished, so a loop that asks for pages until this is true
    // stops on it.
    bool isFinished = true;
    QList<V2TimConversation> conversationList;
};

struct V2TimGroupInfo {
    QString groupID;
    QString groupType; // "Work", "Public", "Meeting", "AVChatRoom", "Community"
    QString groupName;
    QString notification;
    QString introduction;
    QString faceUrl;
    bool isAllMuted = false;
    bool isSupportTopic = false;
    QString owner;
    qint64 createTime = 0;
    int memberCount = 0;
    // Falls back to UNDEFINED (0) when the frame has no role, whereas
    // V2TimGroupMemberFullInfo::role falls back to MEMBER (200).
    int role = V2TIM_GROUP_MEMBER_UNDEFINED; // the signed-in user's role
    int recvOpt = V2TIM_RECEIVE_MESSAGE;
    QMap<QString, QString> customInfo;
    // setGroupInfo sends isAllMuted only when this is set, so a change of one text leaves the
    // mute of all members as the service holds it.
    bool changesAllMuted = false;
};

struct V2TimGroupInfoResult {
    int resultCode = 0;
    QString resultMessage;
    std::optional<V2TimGroupInfo> groupInfo;
};

struct V2TimGroupMemberFullInfo {
    QString userID;
    QString nickName;
    QString nameCard;
    QString faceUrl;
    int role = V2TIM_GROUP_MEMBER_ROLE_MEMBER;
    // A point in time, unlike V2TimGroupMemberChangeInfo::muteTime, where 0 is given as not muted.
    // For example, 86400 is the start of 2 January 1970 in UTC.
    qint64 muteUntil = 0; // seconds since 1970
    qint64 joinTime = 0;
    QMap<QString, QString> customInfo;
};

struct V2TimGroupMemberInfoResult {
    // Starts as the text "0", while V2TimConversationResult::nextSeq starts as a null text. A test
    // for an empty text works for only one of the two defaults.
    QString nextSeq = QStringLiteral("0");
    QList<V2TimGroupMemberFullInfo> memberInfoList;
};

struct V2TimTopicInfo {
    QString topicID;
    QString topicName;
    QString topicFaceUrl;
    QString introduction;
    QString notification;
    bool isAllMute = false;
    QString customString;
    int recvOpt = V2TIM_RECEIVE_MESSAGE;
    // Filled from a topic frame, but not among the fields that topicArgs sends; the same holds for
    // recvOpt and unreadCount.
    QString draftText;
    int unreadCount = 0;
    std::optional<V2TimMessage> lastMessage;
    // setTopicInfo sends isAllMute only when this is set (a new topic always carries it).
    bool changesAllMute = false;
};

struct V2TimTopicInfoResult {
    int errorCode = 0;
    QString errorMessage;
    // May be empty whatever errorCode says, so test it before use.
    std::optional<V2TimTopicInfo> topicInfo;
};

struct V2TimTopicOperationResult {
    int errorCode = 0;
    QString errorMessage;
    QString topicID;
};

struct V2TimMessageSearchParam {
    QString conversationID;
    QStringList keywordList;
    int keywordListMatchType = 0; // 0: any keyword, 1: all
};

struct V2TimMessageSearchResultItem {
    QString conversationID;
    // A number of its own, not derived from messageList; nothing here makes it equal to the list's
    // size.
    int messageCount = 0;
    QList<V2TimMessage> messageList;
};

struct V2TimMessageSearchResult {
    int totalCount = 0;
    QList<V2TimMessageSearchResultItem> messageSearchResultItems;
};

// Listeners: each callback may be left empty.
struct V2TimSDKListener {
    // Calling an empty std::function throws std::bad_function_call, so whoever reports an event
    // has to test the callback first. This holds for the listeners below too.
    std::function<void()> onConnecting;
    std::function<void()> onConnectSuccess;
    std::function<void(int, const QString &)> onConnectFailed;
    std::function<void()> onKickedOffline;
    std::function<void()> onUserSigExpired;
    std::function<void(const V2TimUserFullInfo &)> onSelfInfoUpdated;
    std::function<void(const QList<V2TimUserStatus> &)> onUserStatusChanged;
};

struct V2TimAdvancedMsgListener {
    std::function<void(const V2TimMessage &)> onRecvNewMessage;
    // Gets a single text and no message record, so a handler that needs the message must look it
    // up itself.
    std::function<void(const QString &)> onRecvMessageRevoked;
    std::function<void(const QStringList &)> onRecvC2CReadReceipt;
    std::function<void(const V2TimMessage &)> onRecvMessageModified;
    std::function<void(const QStringList &)> onRecvMessageReadReceipts;
    std::function<void(const V2TimMessage &, int)> onSendMessageProgress;
};

struct V2TimFriendshipListener {
    std::function<void(const QList<V2TimFriendApplication> &)> onFriendApplicationListAdded;
    std::function<void(const QStringList &)> onFriendApplicationListDeleted;
    std::function<void()> onFriendApplicationListRead;
    std::function<void(const QList<V2TimFriendInfo> &)> onFriendListAdded;
    std::function<void(const QStringList &)> onFriendListDeleted;
    std::function<void(const QList<V2TimFriendInfo> &)> onBlackListAdd;
    std::function<void(const QStringList &)> onBlackListDeleted;
    std::function<void(const QList<V2TimFriendInfo> &)> onFriendInfoChanged;
};

struct V2TimGroupListener {
    std::function<void(const QString &, const QMap<QString, QString> &)> onGroupAttributeChanged;
    std::function<void(const QString &, const QList<V2TimGroupChangeInfo> &)> onGroupInfoChanged;
    std::function<void(const QString &, const QList<V2TimGroupMemberChangeInfo> &)> onMemberInfoChanged;
    std::function<void(const QString &, const QList<V2TimGroupMemberInfo> &)> onMemberEnter;
    // Takes one member, while onMemberEnter takes a list: several members leaving need several
    // calls.
    std::function<void(const QString &, const V2TimGroupMemberInfo &)> onMemberLeave;
    std::function<void(const QString &)> onQuitFromGroup;
    std::function<void(const QString &, const QString &)> onTopicCreated;
    std::function<void(const QString &, const QStringList &)> onTopicDeleted;
    std::function<void(const QString &, const V2TimTopicInfo &)> onTopicInfoChanged;
};
