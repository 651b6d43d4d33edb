"""Messages as elements, and the message and profile operations beside sending.

A stored message carries one element: elemType 1 text {text}, 2 custom {custom: {data, desc,
extension}}, 3 image {image: {url, width, height, size}}, 5 video {video: {url, type, size,
duration, snapshotUrl, snapshotWidth, snapshotHeight}}, 9 group tips {tips: {...}} (made by the
stand-in only), plus atUserList. See README.md ("Messaging side")."""

NOT_FOUND = 6010
INVALID = 6017
GROUP_PREFIX = "group_"
TOPIC_MARK = "@TOPIC#_"

ELEM_TEXT, ELEM_CUSTOM, ELEM_IMAGE, ELEM_VIDEO, ELEM_TIPS = 1, 2, 3, 5, 9
TIPS_MEMBER_INFO_CHANGE = 8
RECEIVE_OPTS = (0, 1, 2)
PROFILE_FIELDS = ("nickName", "faceUrl", "selfSignature")
MAX_TEXT = 12000


def _refusal(desc):
    from .im import Refusal
    return Refusal(INVALID, desc)


def _is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def _text(value, name, limit=MAX_TEXT):
    if not isinstance(value, str) or len(value) > limit:
        raise _refusal("%s must be text of at most %d characters" % (name, limit))
    return value


def _media_url(value, name):
    """An uploaded file's address: http(s), no spaces or control characters."""
    if not isinstance(value, str) or not value.startswith(("http://", "https://")) or len(value) > 2048 \
            or any(c.isspace() or ord(c) < 32 for c in value):
        raise _refusal("%s must be the address of an uploaded file" % name)
    return value


def message_element(args, allow_tips=False):
    """The element members of a message from send arguments; refuses a bad or missing element."""
    elem_type = args.get("elemType", ELEM_TEXT)
    if not _is_int(elem_type):
        raise _refusal("elemType must be a whole number")
    element = {"elemType": elem_type}
    if elem_type == ELEM_TEXT:
        element["text"] = _text(args.get("text"), "text")
    elif elem_type == ELEM_CUSTOM:
        custom = args.get("custom")
        if not isinstance(custom, dict):
            raise _refusal("a custom message needs custom {data, desc, extension}")
        element["custom"] = {k: _text(custom.get(k, ""), "custom." + k) for k in ("data", "desc", "extension")}
    elif elem_type == ELEM_IMAGE:
        image = args.get("image")
        if not isinstance(image, dict):
            raise _refusal("an image message needs image {url, width, height, size}")
        numbers = {k: image.get(k, 0) for k in ("width", "height", "size")}
        if not all(_is_int(v) and v >= 0 for v in numbers.values()):
            raise _refusal("image width, height and size must be whole numbers")
        element["image"] = dict(numbers, url=_media_url(image.get("url"), "image.url"))
    elif elem_type == ELEM_VIDEO:
        video = args.get("video")
        if not isinstance(video, dict):
            raise _refusal("a video message needs video {url, type, size, duration, ...}")
        numbers = {k: video.get(k, 0) for k in ("size", "duration", "snapshotWidth", "snapshotHeight")}
        if not all(_is_int(v) and v >= 0 for v in numbers.values()):
            raise _refusal("video sizes and duration must be whole numbers")
        snapshot = video.get("snapshotUrl", "")
        element["video"] = dict(numbers, url=_media_url(video.get("url"), "video.url"),
                                type=_text(video.get("type", ""), "video.type", 16),
                                snapshotUrl=_media_url(snapshot, "video.snapshotUrl") if snapshot else "")
    elif elem_type == ELEM_TIPS and allow_tips:
        tips = args.get("tips")
        if not isinstance(tips, dict):
            raise _refusal("a tips message needs tips")
        element["tips"] = tips
    else:
        raise _refusal("unknown elemType %d" % elem_type)
    at = args.get("atUserList", [])
    if not isinstance(at, list) or not all(isinstance(u, str) and u for u in at) or len(at) > 100:
        raise _refusal("atUserList must be a list of user IDs")
    element["atUserList"] = at
    element["cloudCustomData"] = _text(args.get("cloudCustomData", ""), "cloudCustomData")
    return element


def searchable_text(message):
    if message.get("elemType") == ELEM_TEXT:
        return message.get("text", "")
    if message.get("elemType") == ELEM_CUSTOM:
        return message.get("custom", {}).get("data", "")
    return ""


class MessageOps:
    """Mixed into ImServer: the operations on stored messages and on the user's own profile."""

    # ---- what a user may read ----
    def _readable(self, stored, user_id):
        """Whether the user may read a stored message: a party of a one-to-one message, a member
        of the group or topic; and not cleared from the user's view."""
        if stored.get("groupID"):
            from .im_groups import community_of
            group = self._group(community_of(stored["groupID"]), refusal=False)
            return bool(group and self._member(group, user_id))
        if user_id not in (stored["sender"], stored["receiver"]):
            return False
        peer = stored["receiver"] if stored["sender"] == user_id else stored["sender"]
        return stored["seq"] > self.cleared_seq(user_id, "c2c_" + peer)

    def _viewed(self, stored, user_id):
        return self._group_view(stored, user_id) if stored.get("groupID") else self._view(stored, user_id)

    def cleared_seq(self, user_id, conversation_id):
        state = self._im()["conversations"].get(user_id, {}).get(conversation_id) or {}
        return state.get("clearedSeq", 0)

    def op_findMessages(self, conn, args):
        from .im import _id_list
        wanted = _id_list(args, "msgIDList")
        by_id = {m["msgID"]: m for m in self._im()["messages"] if m["msgID"] in wanted}
        return [self._viewed(by_id[i], conn.user_id) for i in wanted
                if i in by_id and self._readable(by_id[i], conn.user_id)]

    def op_searchMessages(self, conn, args):
        conversation_id = args.get("conversationID", "")
        keywords = args.get("keywordList")
        match_type = args.get("matchType", 0)
        if not isinstance(conversation_id, str) or match_type not in (0, 1) \
                or not isinstance(keywords, list) or not all(isinstance(k, str) for k in keywords):
            raise _refusal("needs conversationID, keywordList (texts) and matchType 0 or 1")
        keywords = [k.lower() for k in keywords if k]
        items = {}
        if keywords:
            for stored in self._im()["messages"]:
                if stored.get("status") == 6 or not self._readable(stored, conn.user_id):
                    continue
                cid = self._conversation_id_of(stored, conn.user_id)
                if conversation_id and cid != conversation_id:
                    continue
                text = searchable_text(stored).lower()
                hits = sum(1 for k in keywords if k in text)
                if hits and (match_type == 0 or hits == len(keywords)):
                    items.setdefault(cid, []).insert(0, self._viewed(stored, conn.user_id))
        result = [{"conversationID": cid, "messageCount": len(found), "messageList": found}
                  for cid, found in items.items()]
        return {"totalCount": sum(i["messageCount"] for i in result), "items": result}

    def _conversation_id_of(self, stored, user_id):
        if stored.get("groupID"):
            return GROUP_PREFIX + stored["groupID"]
        return "c2c_" + (stored["receiver"] if stored["sender"] == user_id else stored["sender"])

    def op_clearC2CHistoryMessage(self, conn, args):
        from .im import _text_arg
        peer = _text_arg(args, "userID")
        if self._user(peer) is None:
            raise self._not_found("no such user")
        cid = "c2c_" + peer
        self._conv_state(conn.user_id, cid)["clearedSeq"] = self._im()["seq"]
        self._conv_state(conn.user_id, cid)["unread"] = 0
        self.push(conn.user_id, "conversationChanged", {"conversationList": [self._conversation(conn.user_id, cid)]})
        return None

    # ---- receive options of one-to-one conversations ----
    def receive_opt(self, user_id, peer):
        return self._im().setdefault("receive_opts", {}).get(user_id, {}).get(peer, 0)

    def op_setC2CReceiveMessageOpt(self, conn, args):
        from .im import _id_list
        users, opt = _id_list(args), args.get("opt")
        if opt not in RECEIVE_OPTS or isinstance(opt, bool):
            raise _refusal("opt must be 0, 1 or 2")
        opts = self._im().setdefault("receive_opts", {}).setdefault(conn.user_id, {})
        for user_id in users:
            opts[user_id] = opt
        return None

    def op_getC2CReceiveMessageOpt(self, conn, args):
        from .im import _id_list
        return [{"userID": u, "opt": self.receive_opt(conn.user_id, u)} for u in _id_list(args)]

    # ---- profiles ----
    def profile_override(self, user_id):
        return self._im().setdefault("profiles", {}).get(user_id, {})

    def op_getUsersInfo(self, conn, args):
        from .im import _id_list
        out = []
        for user_id in _id_list(args):
            if self._user(user_id) is None:
                continue
            profile = self._profile(user_id)
            profile["selfSignature"] = self.profile_override(user_id).get("selfSignature", "")
            profile["allowType"] = self.profile_override(user_id).get("allowType", 1)
            out.append(profile)
        return out

    def op_setSelfInfo(self, conn, args):
        changes = {}
        for field in PROFILE_FIELDS:
            if field in args:
                changes[field] = _text(args[field], field, 2048 if field == "faceUrl" else 500)
        if "faceUrl" in changes and changes["faceUrl"]:
            _media_url(changes["faceUrl"], "faceUrl")
        if "allowType" in args:
            if args["allowType"] not in (0, 1, 2) or isinstance(args["allowType"], bool):
                raise _refusal("allowType must be 0, 1 or 2")
            changes["allowType"] = args["allowType"]
        self._im().setdefault("profiles", {}).setdefault(conn.user_id, {}).update(changes)
        return None

    def _not_found(self, desc):
        from .im import Refusal
        return Refusal(NOT_FOUND, desc)

    # ---- group tips and topic changes ----
    def topic_message_changed(self, group, topic, stored):
        """After a topic message: topicInfoChanged, with the topic's last message and each member's
        unread count, to every member (the sender's count stays as it was)."""
        for m in group["members"]:
            view = dict(topic, lastMessage=self._group_view(stored, m["userID"]),
                        unreadCount=self._unread(m["userID"], topic["topicID"]))
            self.push(m["userID"], "topicInfoChanged", {"groupID": group["info"]["groupID"], "topicInfo": view})

    # ---- control side ----
    def control_raw(self, body):
        """POST /im/raw {"user", "text"}: a raw text frame, as it stands, to the user's connections."""
        user_id, text = body.get("user"), body.get("text")
        if not isinstance(user_id, str) or not isinstance(text, str):
            raise _refusal("needs user and text")
        sent = 0
        for conn in list(self.connections):
            if conn.user_id == user_id:
                self._post_raw(conn, text)
                sent += 1
        return {"sent": sent}

    def inject_element(self, body):
        """The element of a message injected on the control side (a text unless it says otherwise)."""
        return message_element(body, allow_tips=True)
