/*
 * Translates between the service's JSON frames and the records of im_types.h, in both directions.
 * For records with many flat fields, readMembers fills a default record from a table of keys and
 * member pointers; the calling function then adds nested records, lists and values derived from
 * other fields. A missing or mistyped value raises no error: it becomes a null text, false, an
 * empty list or a fallback number. elementArgs and topicArgs build the outgoing objects and leave
 * out absent elements or texts. No state is kept between calls.
 */
#include "im_wire.h"

#include <type_traits>
#include <variant>

namespace ImWire {

// A whole number is taken as its decimal digits, so 12 and "12" both read as "12". A missing key,
// a JSON null or a value of another kind gives a null QString, the mark of an absent text.
QString text(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toInteger());
    return QString();
}

// With a fallback of 1, a missing key, the string "5" and the number 2.5 all give 1, while the
// number 5 gives 5.
qint64 number(const QJsonObject &o, const char *key, qint64 fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // A number outside the 64-bit range, or with a fraction, reads as the fallback.
    return v.isDouble() ? v.toInteger(fallback) : fallback;
}

// Just a JSON true counts; 1, "true" and a missing key read as false.
static bool flag(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toBool(false);
}

namespace {
// One member of a record with its key in the frame, read by the rules above: a text, a number
// (one that is missing or mistyped keeps the record's own default), a flag, a number that may be
// absent, a list of texts or a map of texts.
template <class Record>
struct Member {
    // Only the pointer is kept, so the text must outlive the table; the tables below use string
    // literals.
    const char *key;
    // The kind of pointer held here selects the reading rule in readMembers. A field of a new type
    // needs an alternative here and a branch there.
    std::variant<QString Record::*, int Record::*, qint64 Record::*, bool Record::*, std::optional<int> Record::*,
                 std::optional<qint64> Record::*, QStringList Record::*, QMap<QString, QString> Record::*>
        member;
};

// Reads a fresh record's members from a frame's object; records list theirs once, below.
template <class Record>
Record readMembers(const QJsonObject &o, std::initializer_list<Member<Record>> members)
{
    Record r;
    for (const Member<Record> &m : members) {
        // The lambda is compiled once for each alternative of the variant; the constexpr tests
        // drop the branches that would not compile for that type.
        std::visit([&](auto member) {
            using Value = std::remove_reference_t<decltype(r.*member)>;
            // Still holds the struct's default at this point, and the number branch passes it as
            // the fallback: a profile without "allowType" keeps 1. A flag has no such fallback, so
            // a missing one is set to false.
            Value &value = r.*member;
            // Used by the list, map and optional branches. An optional is assigned only when this
            // is a JSON number, so a missing one stays empty.
            const QJsonValue v = o.value(QLatin1String(m.key));
            if constexpr (std::is_same_v<Value, QString>)
                value = text(o, m.key);
            else if constexpr (std::is_same_v<Value, bool>)
                value = flag(o, m.key);
            else if constexpr (std::is_same_v<Value, int> || std::is_same_v<Value, qint64>)
                value = Value(number(o, m.key, value));
            else if constexpr (std::is_same_v<Value, QStringList>)
                value = textList(v);
            else if constexpr (std::is_same_v<Value, QMap<QString, QString>>)
                value = textMap(v);
            else if (v.isDouble())
                value = typename Value::value_type(number(o, m.key));
        }, m.member);
    }
    return r;
}
}

// A value that is not an array gives an empty list. Entries that are not strings are dropped, not
// converted: ["a", 1, "b"] gives two texts, and "b" moves up to index 1.
QStringList textList(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &v : value.toArray()) {
        if (v.isString())
            out.append(v.toString());
    }
    return out;
}

// A null text is written as an empty JSON string, not as JSON null.
QJsonArray toArray(const QStringList &list)
{
    QJsonArray out;
    for (const QString &s : list)
        out.append(s);
    return out;
}

// A key is kept even when its value is not a string: {"a": "x", "b": 5} gives "x" for a and a null
// text for b. Numbers are not turned into digits here, as they are in text().
QMap<QString, QString> textMap(const QJsonValue &value)
{
    QMap<QString, QString> out;
    const QJsonObject o = value.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
        out.insert(it.key(), it.value().isString() ? it.value().toString() : QString());
    return out;
}

// The way back from textMap, except that a null value is written as a string; the mark of an
// absent value does not survive the trip.
QJsonObject fromMap(const QMap<QString, QString> &map)
{
    QJsonObject out;
    for (auto it = map.begin(); it != map.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

// Filled by position. The four fields are all texts, so a new order in the struct would compile
// and mix up the names.
V2TimGroupMemberInfo member(const QJsonObject &o)
{
    return V2TimGroupMemberInfo{text(o, "userID"), text(o, "nickName"), text(o, "nameCard"), text(o, "faceUrl")};
}

V2TimGroupMemberChangeInfo memberChange(const QJsonObject &o)
{
    return V2TimGroupMemberChangeInfo{text(o, "userID"), number(o, "muteTime")};
}

// Also by position: type, value, key, boolValue. The struct has value before key, and the compiler
// would not notice a swap of the two.
V2TimGroupChangeInfo groupChange(const QJsonObject &o)
{
    return V2TimGroupChangeInfo{int(number(o, "type")), text(o, "value"), text(o, "key"), flag(o, "boolValue")};
}

// Leaves type at 0 and localUrl null; message() sets the type on its copies.
V2TimImage image(const QJsonObject &o)
{
    using I = V2TimImage;
    I image = readMembers<I>(o, {{"url", &I::url}, {"width", &I::width}, {"height", &I::height}, {"size", &I::size}});
    // No identifier is read from the frame, so the address serves as one.
    image.uuid = image.url;
    return image;
}

// The local paths and local addresses are not read and stay null, and UUID is set from the address
// as for pictures.
static V2TimVideoElem video(const QJsonObject &o)
{
    using V = V2TimVideoElem;
    V video = readMembers<V>(o, {{"url", &V::videoUrl}, {"type", &V::videoType}, {"size", &V::videoSize},
                                 {"duration", &V::duration}, {"snapshotUrl", &V::snapshotUrl},
                                 {"snapshotWidth", &V::snapshotWidth}, {"snapshotHeight", &V::snapshotHeight}});
    video.UUID = video.videoUrl;
    return video;
}

// groupID is handed in because it belongs to the message around the tips, so message() must have
// read its own groupID before this call.
static V2TimGroupTipsElem groupTips(const QJsonObject &t, const QString &groupID)
{
    using T = V2TimGroupTipsElem;
    T tips = readMembers<T>(t, {{"type", &T::type}, {"memberCount", &T::memberCount}});
    tips.groupID = groupID;
    tips.opMember = nested<V2TimGroupMemberInfo>(t, "opMember", member);
    tips.memberList = list<V2TimGroupMemberInfo>(t.value(QLatin1String("memberList")), member);
    tips.groupChangeInfoList = list<V2TimGroupChangeInfo>(t.value(QLatin1String("groupChangeInfoList")), groupChange);
    tips.memberChangeInfoList = list<V2TimGroupMemberChangeInfo>(t.value(QLatin1String("memberChangeInfoList")), memberChange);
    return tips;
}

// Reads the flat fields first, since elemType and groupID steer the rest, then fills at most one
// element. id, friendRemark, localCustomData, messageFromWeb and revokerInfo are not set here; a
// caller that needs them must fill them itself.
V2TimMessage message(const QJsonObject &o)
{
    using M = V2TimMessage;
    M m = readMembers<M>(o, {{"msgID", &M::msgID}, {"timestamp", &M::timestamp}, {"sender", &M::sender},
                             {"nickName", &M::nickName}, {"nameCard", &M::nameCard}, {"faceUrl", &M::faceUrl},
                             {"groupID", &M::groupID}, {"userID", &M::userID}, {"status", &M::status},
                             {"elemType", &M::elemType}, {"cloudCustomData", &M::cloudCustomData},
                             {"isSelf", &M::isSelf}, {"isRead", &M::isRead}, {"seq", &M::seq},
                             {"atUserList", &M::groupAtUserList}});
    // A missing element gives an empty object, so the element is still created, with null texts
    // and default numbers. An image message without "image" thus gets three pictures without an
    // address.
    auto element = [&o](const char *key) { return o.value(QLatin1String(key)).toObject(); };
    switch (m.elemType) {
    case V2TIM_ELEM_TYPE_TEXT:
        // The text lies directly in the message object, while the other elements have an object of
        // their own.
        m.textElem = V2TimTextElem{text(o, "text")};
        break;
    case V2TIM_ELEM_TYPE_CUSTOM: {
        const QJsonObject c = element("custom");
        m.customElem = V2TimCustomElem{text(c, "data"), text(c, "desc"), text(c, "extension")};
        break;
    }
    case V2TIM_ELEM_TYPE_IMAGE: {
        // One picture stands for the original, the thumbnail and the large one.
        V2TimImage one = image(element("image"));
        QList<V2TimImage> list;
        // The three copies differ only in type. Type 0 comes first, and the first entry is the one
        // elementArgs sends.
        for (int type : {0, 1, 2}) {
            one.type = type;
            list.append(one);
        }
        m.imageElem = V2TimImageElem{QString(), list};
        break;
    }
    case V2TIM_ELEM_TYPE_VIDEO:
        m.videoElem = video(element("video"));
        break;
    case V2TIM_ELEM_TYPE_GROUP_TIPS:
        m.groupTipsElem = groupTips(element("tips"), m.groupID);
        break;
    // Sound, file, location and face messages keep their elemType but get no element.
    default:
        break;
    }
    return m;
}

QList<V2TimMessage> messages(const QJsonValue &value)
{
    return list<V2TimMessage>(value, message);
}

// Writes each element that is present, without asking elemType which one belongs, so the caller
// must keep the two in agreement. The keys are those that message() reads. Group tips are not
// written.
QJsonObject elementArgs(const V2TimMessage &m)
{
    QJsonObject args{{QStringLiteral("elemType"), m.elemType}};
    if (m.textElem)
        args.insert(QStringLiteral("text"), m.textElem->text);
    if (m.customElem)
        args.insert(QStringLiteral("custom"), QJsonObject{{QStringLiteral("data"), m.customElem->data},
                                                          {QStringLiteral("desc"), m.customElem->desc},
                                                          {QStringLiteral("extension"), m.customElem->extension}});
    // The order of the tests matters: the list can be reached only through an existing element,
    // and first() must not be called on an empty list.
    if (m.imageElem && m.imageElem->imageList && !m.imageElem->imageList->isEmpty()) {
        // Only this entry is sent, without its type, uuid or local address; message() rebuilds the
        // three variants from it on reading.
        const V2TimImage &i = m.imageElem->imageList->first();
        args.insert(QStringLiteral("image"), QJsonObject{{QStringLiteral("url"), i.url},
                                                         {QStringLiteral("width"), i.width},
                                                         {QStringLiteral("height"), i.height},
                                                         {QStringLiteral("size"), i.size}});
    }
    if (m.videoElem)
        args.insert(QStringLiteral("video"), QJsonObject{{QStringLiteral("url"), m.videoElem->videoUrl},
                                                         {QStringLiteral("type"), m.videoElem->videoType},
                                                         {QStringLiteral("size"), m.videoElem->videoSize},
                                                         {QStringLiteral("duration"), m.videoElem->duration},
                                                         {QStringLiteral("snapshotUrl"), m.videoElem->snapshotUrl},
                                                         {QStringLiteral("snapshotWidth"), m.videoElem->snapshotWidth},
                                                         {QStringLiteral("snapshotHeight"), m.videoElem->snapshotHeight}});
    if (!m.groupAtUserList.isEmpty())
        args.insert(QStringLiteral("atUserList"), toArray(m.groupAtUserList));
    return args;
}

// changesAllowType stays false, so a profile read here does not send its policy again through
// setSelfInfo unless the caller sets the flag.
V2TimUserFullInfo userInfo(const QJsonObject &o)
{
    using U = V2TimUserFullInfo;
    return readMembers<U>(o, {{"userID", &U::userID}, {"nickName", &U::nickName}, {"faceUrl", &U::faceUrl},
                              {"selfSignature", &U::selfSignature}, {"allowType", &U::allowType}});
}

// A missing statusType leaves the optional empty and does not become V2TIM_USER_STATUS_UNKNOWN.
V2TimUserStatus userStatus(const QJsonObject &o)
{
    using S = V2TimUserStatus;
    return readMembers<S>(o, {{"userID", &S::userID}, {"statusType", &S::statusType}, {"customStatus", &S::customStatus}});
}

// Missing numbers keep the struct's defaults: no type reads as V2TIM_C2C, no recvOpt as
// V2TIM_RECEIVE_MESSAGE. Mind the key "orderKey", which differs in case from its field.
V2TimConversation conversation(const QJsonObject &o)
{
    using C = V2TimConversation;
    C c = readMembers<C>(o, {{"conversationID", &C::conversationID}, {"type", &C::type}, {"userID", &C::userID},
                             {"groupID", &C::groupID}, {"groupType", &C::groupType}, {"showName", &C::showName},
                             {"faceUrl", &C::faceUrl}, {"unreadCount", &C::unreadCount}, {"isPinned", &C::isPinned},
                             {"recvOpt", &C::recvOpt}, {"orderKey", &C::orderkey}});
    // Goes through the same message() as any other message, so a change there also affects
    // conversation previews.
    c.lastMessage = nested<V2TimMessage>(o, "lastMessage", message);
    return c;
}

V2TimFriendInfo friendInfo(const QJsonObject &o)
{
    using F = V2TimFriendInfo;
    F f = readMembers<F>(o, {{"userID", &F::userID}, {"friendRemark", &F::friendRemark}});
    f.userProfile = nested<V2TimUserFullInfo>(o, "userProfile", userInfo);
    return f;
}

// The key is "nickname" in lower case, unlike "nickName" in the other records. addSource is not
// read and stays null.
V2TimFriendApplication application(const QJsonObject &o)
{
    using A = V2TimFriendApplication;
    return readMembers<A>(o, {{"userID", &A::userID}, {"nickname", &A::nickname}, {"faceUrl", &A::faceUrl},
                              {"addWording", &A::addWording}, {"addTime", &A::addTime}, {"type", &A::type}});
}

V2TimFriendOperationResult operationResult(const QJsonObject &o)
{
    return V2TimFriendOperationResult{text(o, "userID"), int(number(o, "resultCode")), text(o, "resultInfo")};
}

// By position, in the struct's order. resultType is taken as it comes and is not checked against
// V2TimFriendRelationType.
V2TimFriendCheckResult checkResult(const QJsonObject &o)
{
    return V2TimFriendCheckResult{text(o, "userID"), int(number(o, "resultCode")), text(o, "resultInfo"),
                                  int(number(o, "resultType"))};
}

// changesAllMuted is not read and stays false, so a group passed back to setGroupInfo leaves the
// mute alone unless the caller sets the flag.
V2TimGroupInfo groupInfo(const QJsonObject &o)
{
    using G = V2TimGroupInfo;
    return readMembers<G>(o, {{"groupID", &G::groupID}, {"groupType", &G::groupType}, {"groupName", &G::groupName},
                              {"notification", &G::notification}, {"introduction", &G::introduction},
                              {"faceUrl", &G::faceUrl}, {"isAllMuted", &G::isAllMuted},
                              {"isSupportTopic", &G::isSupportTopic}, {"owner", &G::owner},
                              {"createTime", &G::createTime}, {"memberCount", &G::memberCount}, {"role", &G::role},
                              {"recvOpt", &G::recvOpt}, {"customInfo", &G::customInfo}});
}

// The code and the group are read independently of each other, so groupInfo has to be tested
// before use even when the code is 0.
V2TimGroupInfoResult groupInfoResult(const QJsonObject &o)
{
    return V2TimGroupInfoResult{int(number(o, "resultCode")), text(o, "resultMessage"),
                                nested<V2TimGroupInfo>(o, "groupInfo", groupInfo)};
}

// A member without a role reads as an ordinary member (200), the struct's default.
V2TimGroupMemberFullInfo memberFull(const QJsonObject &o)
{
    using M = V2TimGroupMemberFullInfo;
    return readMembers<M>(o, {{"userID", &M::userID}, {"nickName", &M::nickName}, {"nameCard", &M::nameCard},
                              {"faceUrl", &M::faceUrl}, {"role", &M::role}, {"muteUntil", &M::muteUntil},
                              {"joinTime", &M::joinTime}, {"customInfo", &M::customInfo}});
}

// changesAllMute stays false, so handing this record to topicArgs with an ID leaves isAllMute out
// until the caller sets the flag.
V2TimTopicInfo topicInfo(const QJsonObject &o)
{
    using T = V2TimTopicInfo;
    T t = readMembers<T>(o, {{"topicID", &T::topicID}, {"topicName", &T::topicName},
                             {"topicFaceUrl", &T::topicFaceUrl}, {"introduction", &T::introduction},
                             {"notification", &T::notification}, {"isAllMute", &T::isAllMute},
                             {"customString", &T::customString}, {"recvOpt", &T::recvOpt},
                             {"draftText", &T::draftText}, {"unreadCount", &T::unreadCount}});
    t.lastMessage = nested<V2TimMessage>(o, "lastMessage", message);
    return t;
}

V2TimTopicInfoResult topicInfoResult(const QJsonObject &o)
{
    return V2TimTopicInfoResult{int(number(o, "errorCode")), text(o, "errorMessage"),
                                nested<V2TimTopicInfo>(o, "topicInfo", topicInfo)};
}

// By position, with topicID last. errorMessage and topicID are both texts, so a swap would compile
// unnoticed.
V2TimTopicOperationResult topicOperationResult(const QJsonObject &o)
{
    return V2TimTopicOperationResult{int(number(o, "errorCode")), text(o, "errorMessage"), text(o, "topicID")};
}

// A null text adds no key, while an empty one that is not null is still written. That lets a
// change say "make this empty" as distinct from "not mentioned".
void putText(QJsonObject &o, const char *key, const QString &value)
{
    if (!value.isNull())
        o.insert(QLatin1String(key), value);
}

// With an ID, and only topicName set to "News", the result holds just topicID and topicName.
// Without an ID, the same record gives topicName and isAllMute.
QJsonObject topicArgs(const V2TimTopicInfo &t, bool withID)
{
    QJsonObject o;
    // Inserted without the null test that putText makes, so the caller must have set topicID when
    // asking for it.
    if (withID)
        o.insert(QStringLiteral("topicID"), t.topicID);
    putText(o, "topicName", t.topicName);
    putText(o, "topicFaceUrl", t.topicFaceUrl);
    putText(o, "introduction", t.introduction);
    putText(o, "notification", t.notification);
    putText(o, "customString", t.customString);
    // A change of an existing topic carries the flag only when asked; a new topic always does.
    if (!withID || t.changesAllMute)
        o.insert(QStringLiteral("isAllMute"), t.isAllMute);
    return o;
}

}
