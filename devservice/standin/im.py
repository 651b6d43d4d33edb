"""The messaging side of the stand-in: a WebSocket server on its own loopback port.

JSON text frames. A request {"id": n, "op": name, "args": {...}} gets one answer
{"id": n, "code": 0 or an error code, "desc": text, "data": value}; events are pushed as
{"event": name, "data": {...}}. Its state lives in the store's collection "im", beside the API
side's collections, and persists with them. See README.md for the operations and events."""

import asyncio
import json
import random
import threading
import time

import websockets

from .handlers import Context
from .im_groups import GroupOps, GROUP_PREFIX
from .im_messages import MessageOps, message_element

MAX_FRAME = 1024 * 1024
AI_ACCOUNT = "@RBT#AI"
AI_COMMANDS = ("/reset", "/resetnow", "/resetstart", "/openChatting", "/regenerate")
AI_RESETS = ("/reset", "/resetnow", "/resetstart")
EMOTIONS = ("normal", "happy", "sad", "angry", "scared", "disdainful", "shy")

OK = 0
NOT_FOUND = 6010
SDK_NOT_READY = 6013
NOT_LOGGED_IN = 6014
INVALID = 6017
BAD_FRAME = 6018
UNKNOWN_OP = 6019
BLOCKED_BY_PEER = 20007
IN_PEER_BLOCK_LIST = 30515
FRIEND_PENDING = 30539
NO_PERMISSION = 10007

STATUS_ONLINE, STATUS_OFFLINE = 1, 2
MSG_SENT, MSG_REVOKED = 2, 6
APP_COME_IN, APP_SEND_OUT = 1, 2
FRIEND_SINGLE, FRIEND_BOTH = 1, 2


class Refusal(Exception):
    def __init__(self, code, desc):
        super().__init__(desc)
        self.code = code
        self.desc = desc


def _c2c(peer):
    return "c2c_" + peer


def _id_list(args, member="userIDList"):
    value = args.get(member)
    if not isinstance(value, list) or not all(isinstance(v, str) and v for v in value):
        raise Refusal(INVALID, "%s must be a list of user IDs" % member)
    return value


def _text_arg(args, member, required=True, default=""):
    value = args.get(member, None if required else default)
    if not isinstance(value, str):
        raise Refusal(INVALID, "%s must be text" % member)
    return value


class Connection:
    def __init__(self, ws):
        self.ws = ws
        self.user_id = None
        self.queue = asyncio.Queue()


class ImServer(GroupOps, MessageOps):
    """Runs its own asyncio loop in a thread; operations run under the store lock."""

    def __init__(self, service, port=0):
        self.service = service
        self.store = service.store
        self.connections = set()
        self.loop = asyncio.new_event_loop()
        self.ready = threading.Event()
        self.failure = None
        self._reset_runtime()
        self.thread = threading.Thread(target=self._run, args=(port,), name="standin-im", daemon=True)
        self.thread.start()
        self.ready.wait(10)
        if self.failure:
            raise self.failure

    # ---- runtime (not persisted) ----
    def _reset_runtime(self):
        self.failures = {}      # op -> {"code", "desc", "times"}
        self.calls = {}         # op -> count
        self.outbox = []        # every accepted send
        self.ai_delay = 0.2
        self.ai_script = []     # scripted replies: each a list of texts for one request
        self.ai_malformed = 0   # the next n requests get a malformed reply
        # Replies still due when the store goes back to the seed are dropped, so a reset leaves
        # no late reply of an earlier client in the fresh histories.
        self.ai_generation = getattr(self, "ai_generation", 0) + 1

    def _run(self, port):
        asyncio.set_event_loop(self.loop)
        try:
            self.server = self.loop.run_until_complete(websockets.serve(
                self._serve, "127.0.0.1", port, max_size=MAX_FRAME, ping_interval=None, close_timeout=0.5))
        except OSError as exc:
            self.failure = exc
            self.ready.set()
            return
        self.port = self.server.sockets[0].getsockname()[1]
        self.ready.set()
        self.loop.run_forever()

    @property
    def url(self):
        return "ws://127.0.0.1:%d" % self.port

    def stop(self):
        async def close():
            self.server.close()
            await asyncio.wait_for(self.server.wait_closed(), 3)
        try:
            asyncio.run_coroutine_threadsafe(close(), self.loop).result(5)
        except Exception:
            pass
        self.loop.call_soon_threadsafe(self.loop.stop)
        self.thread.join(5)
        if not self.thread.is_alive():
            self.loop.close()

    def drop_pending_replies(self):
        """Replies of the AI account still due are never sent (called under the store's lock)."""
        self.ai_generation += 1

    def reset(self):
        """After the store went back to the seed: forget the runtime and sign everyone out."""
        self._reset_runtime()
        for conn in list(self.connections):
            self._post(conn, {"event": "kickedOffline", "data": {"reason": "reset"}})
            conn.user_id = None

    # ---- state ----
    def _im(self):
        im = self.store.collection("im", {})
        for name, default in (("messages", []), ("conversations", {}), ("friends", {}),
                              ("applications", {}), ("blacklists", {}), ("sig_not_before", {}),
                              ("custom_status", {}), ("seq", 0)):
            im.setdefault(name, default)
        return im

    def _user(self, user_id):
        if user_id == AI_ACCOUNT:
            return {"ID": AI_ACCOUNT, "name": "AI"}
        for user in self.store.collection("users", {}).get("list", []):
            if user.get("ID") == user_id:
                return user
        return None

    def _profile(self, user_id):
        user = self._user(user_id) or {}
        # a user without a name has none (null), not an empty one
        profile = {"userID": user_id, "nickName": user.get("name"), "faceUrl": user.get("avatar", "")}
        override = self.profile_override(user_id)
        profile.update({k: override[k] for k in ("nickName", "faceUrl") if override.get(k)})
        return profile

    def online(self, user_id):
        return any(c.user_id == user_id for c in list(self.connections))

    def _status(self, user_id):
        return {"userID": user_id, "statusType": STATUS_ONLINE if self.online(user_id) else STATUS_OFFLINE,
                "customStatus": self._im()["custom_status"].get(user_id, "")}

    # ---- pushing ----
    def _post(self, conn, frame):
        """Queues a frame for a connection; callable from any thread."""
        text = json.dumps(frame, ensure_ascii=False)
        if threading.current_thread() is self.thread:
            conn.queue.put_nowait(text)
        else:
            self.loop.call_soon_threadsafe(conn.queue.put_nowait, text)

    def _post_raw(self, conn, text):
        if threading.current_thread() is self.thread:
            conn.queue.put_nowait(text)
        else:
            self.loop.call_soon_threadsafe(conn.queue.put_nowait, text)

    def push(self, user_id, event, data, except_conn=None):
        for conn in list(self.connections):
            if conn.user_id == user_id and conn is not except_conn:
                self._post(conn, {"event": event, "data": data})

    def _presence_changed(self, user_id):
        status = self._status(user_id)
        im = self._im()
        watchers = set(im["friends"].get(user_id, {})) | {o for o, f in im["friends"].items() if user_id in f}
        for watcher in watchers | {user_id}:
            self.push(watcher, "userStatusChanged", {"statusList": [status]})

    # ---- connections ----
    async def _serve(self, ws, path=None):
        conn = Connection(ws)
        self.connections.add(conn)
        writer = asyncio.ensure_future(self._writer(conn))
        try:
            async for frame in ws:
                answer = self._answer(conn, frame)
                if answer is not None:
                    conn.queue.put_nowait(json.dumps(answer, ensure_ascii=False))
        except websockets.ConnectionClosed:
            pass
        finally:
            self.connections.discard(conn)
            writer.cancel()
            if conn.user_id:
                user_id, conn.user_id = conn.user_id, None
                with self.store.lock:
                    if not self.online(user_id):
                        self._presence_changed(user_id)

    async def _writer(self, conn):
        try:
            while True:
                text = await conn.queue.get()
                await conn.ws.send(text)
        except (websockets.ConnectionClosed, asyncio.CancelledError):
            pass

    def _answer(self, conn, frame):
        if not isinstance(frame, str):
            return {"id": None, "code": BAD_FRAME, "desc": "binary frames are not accepted", "data": None}
        try:
            request = json.loads(frame)
        except (ValueError, RecursionError):
            return {"id": None, "code": BAD_FRAME, "desc": "frame is not JSON", "data": None}
        if not isinstance(request, dict):
            return {"id": None, "code": BAD_FRAME, "desc": "frame is not a JSON object", "data": None}
        rid = request.get("id")
        if not isinstance(rid, (int, str)) or isinstance(rid, bool):
            return {"id": None, "code": BAD_FRAME, "desc": "request without an id", "data": None}
        op, args = request.get("op"), request.get("args", {})
        if not isinstance(op, str) or not isinstance(args, dict):
            return {"id": rid, "code": BAD_FRAME, "desc": "op must be text and args an object", "data": None}
        handler = OPS.get(op)
        if handler is None:
            return {"id": rid, "code": UNKNOWN_OP, "desc": "unknown operation: " + op[:64], "data": None}
        self.calls[op] = self.calls.get(op, 0) + 1
        failure = self.failures.get(op)
        if failure:
            if failure["times"] > 0:
                failure["times"] -= 1
                if failure["times"] == 0:
                    del self.failures[op]
            if failure.get("silent"):
                return None  # the caller waits for an answer that never comes
            return {"id": rid, "code": failure["code"], "desc": failure["desc"], "data": None}
        if op != "login" and not conn.user_id:
            return {"id": rid, "code": NOT_LOGGED_IN, "desc": "not signed in", "data": None}
        try:
            with self.store.lock:
                self.store.begin()
                try:
                    data = handler(self, conn, args)
                except Refusal:
                    raise
                except Exception:
                    self.store.rollback()
                    raise
                self.store.save()
        except Refusal as exc:
            return {"id": rid, "code": exc.code, "desc": exc.desc, "data": None}
        except Exception as exc:  # a fault of an operation must not end the server
            import traceback
            traceback.print_exc()
            return {"id": rid, "code": 500, "desc": "stand-in fault: " + type(exc).__name__, "data": None}
        return {"id": rid, "code": OK, "desc": "", "data": data}

    # ---- account ----
    def op_login(self, conn, args):
        user_id = args.get("userID")
        sig = args.get("userSig")
        if not isinstance(user_id, str) or not user_id or not isinstance(sig, str) or not sig:
            raise Refusal(70003, "user ID or signature missing")
        if self._user(user_id) is None or user_id == AI_ACCOUNT:
            raise Refusal(70003, "no such user")
        code, desc = self.service.usersigs.check(user_id, sig, self._im()["sig_not_before"].get(user_id, 0))
        if code:
            raise Refusal(code, desc)
        for other in list(self.connections):
            if other is not conn and other.user_id == user_id:
                self._post(other, {"event": "kickedOffline", "data": {"reason": "signed in elsewhere"}})
                other.user_id = None
        previous, was_online = conn.user_id, self.online(user_id)
        conn.user_id = user_id
        if previous and previous != user_id and not self.online(previous):
            self._presence_changed(previous)
        if not was_online:
            self._presence_changed(user_id)
        return None

    def op_logout(self, conn, args):
        user_id, conn.user_id = conn.user_id, None
        if not self.online(user_id):
            self._presence_changed(user_id)
        return None

    def op_getLoginUser(self, conn, args):
        return conn.user_id

    def op_getLoginStatus(self, conn, args):
        return {"status": 1}

    def op_setSelfStatus(self, conn, args):
        self._im()["custom_status"][conn.user_id] = _text_arg(args, "customStatus")[:256]
        self._presence_changed(conn.user_id)
        return None

    def op_getUserStatus(self, conn, args):
        return [self._status(u) for u in _id_list(args)]

    # ---- messages ----
    def _view(self, stored, viewer):
        message = {k: v for k, v in stored.items() if k != "receiver"}
        message["userID"] = stored["receiver"] if stored["sender"] == viewer else stored["sender"]
        message["isSelf"] = stored["sender"] == viewer
        message.update({"nickName": self._profile(stored["sender"])["nickName"],
                        "faceUrl": self._profile(stored["sender"])["faceUrl"]})
        return message

    def _conv_state(self, user_id, conversation_id):
        return self._im()["conversations"].setdefault(user_id, {}).setdefault(
            conversation_id, {"unread": 0, "pinned": False, "hidden": False})

    def send_c2c(self, sender, receiver, args, origin=None):
        """Stores a one-to-one message and delivers it; returns it as the sender sees it."""
        im = self._im()
        if not isinstance(receiver, str) or not receiver or receiver == sender:
            raise Refusal(INVALID, "receiver missing")
        if self._user(receiver) is None:
            raise Refusal(NOT_FOUND, "no such user")
        if sender in im["blacklists"].get(receiver, []):
            raise Refusal(BLOCKED_BY_PEER, "blocked by the receiver")
        element = message_element(args)
        im["seq"] += 1
        now_ms = int(time.time() * 1000)
        stored = {"msgID": "m-%d-%d-%06d" % (now_ms, im["seq"], random.randrange(1000000)),
                  "seq": im["seq"], "timestamp": now_ms // 1000, "sender": sender, "receiver": receiver,
                  "groupID": "", "status": MSG_SENT}
        stored.update(element)
        im["messages"].append(stored)
        self._conv_state(sender, _c2c(receiver))["hidden"] = False
        state = self._conv_state(receiver, _c2c(sender))
        state["hidden"] = False
        state["unread"] += 1
        self.outbox.append({"sender": sender, "receiver": receiver, "message": dict(stored)})
        self.push(receiver, "recvNewMessage", self._view(stored, receiver))
        self.push(sender, "recvNewMessage", self._view(stored, sender), except_conn=origin)
        for user_id, peer in ((receiver, sender), (sender, receiver)):
            self.push(user_id, "conversationChanged", {"conversationList": [self._conversation(user_id, _c2c(peer))]})
        if receiver == AI_ACCOUNT and element["elemType"] == 1:
            self._ai_request(sender, element["text"])
        return self._view(stored, sender)

    def op_sendMessage(self, conn, args):
        if args.get("groupID"):
            if not isinstance(args["groupID"], str):
                raise Refusal(INVALID, "groupID must be text")
            return self.send_group(conn.user_id, args["groupID"], args, origin=conn)
        return self.send_c2c(conn.user_id, args.get("receiver"), args, origin=conn)

    def _c2c_messages(self, user_id, peer):
        pair, cleared = {user_id, peer}, self.cleared_seq(user_id, _c2c(peer))
        return [m for m in self._im()["messages"]
                if not m.get("groupID") and {m["sender"], m["receiver"]} == pair and m["seq"] > cleared]

    def _last_c2c(self, user_id, peer):
        """The newest message between the two, searched from the end (a conversation row needs
        only this one, and a full scan per row grows with the store)."""
        pair, cleared = {user_id, peer}, self.cleared_seq(user_id, _c2c(peer))
        for m in reversed(self._im()["messages"]):
            if m["seq"] <= cleared:
                return None
            if not m.get("groupID") and {m["sender"], m["receiver"]} == pair:
                return m
        return None

    def op_getHistoryMessageList(self, conn, args):
        count = args.get("count", 15)
        if not isinstance(count, int) or isinstance(count, bool) or not 0 < count <= 100:
            raise Refusal(INVALID, "count must be 1 to 100")
        if args.get("groupID"):
            return self.group_history(conn, _text_arg(args, "groupID"), count, args.get("lastMsgID"))
        peer = _text_arg(args, "userID")
        messages = self._c2c_messages(conn.user_id, peer)
        last = args.get("lastMsgID")
        if last:
            index = next((i for i, m in enumerate(messages) if m["msgID"] == last), None)
            if index is None:
                raise Refusal(NOT_FOUND, "lastMsgID not in this conversation")
            messages = messages[:index]
        page = messages[-count:]
        return [self._view(m, conn.user_id) for m in reversed(page)]  # newest first

    def op_revokeMessage(self, conn, args):
        msg_id = _text_arg(args, "msgID")
        stored = next((m for m in self._im()["messages"] if m["msgID"] == msg_id), None)
        if stored is not None and stored.get("groupID"):
            self.revoke_group(conn, stored)
            return None
        if stored is None or conn.user_id not in (stored["sender"], stored["receiver"]):
            raise Refusal(NOT_FOUND, "no such message")
        if stored["sender"] != conn.user_id:
            raise Refusal(NO_PERMISSION, "only the sender may revoke a message")
        stored["status"] = MSG_REVOKED
        self.push(stored["receiver"], "recvMessageRevoked", {"msgID": msg_id})
        self.push(stored["sender"], "recvMessageRevoked", {"msgID": msg_id}, except_conn=conn)
        return None

    # ---- conversations ----
    def _conversation(self, user_id, conversation_id):
        if conversation_id.startswith(GROUP_PREFIX):
            return self.group_conversation(user_id, conversation_id)
        peer = conversation_id[len("c2c_"):]
        state = self._conv_state(user_id, conversation_id)
        newest = self._last_c2c(user_id, peer)
        last = self._view(newest, user_id) if newest else None
        profile = self._profile(peer)
        return {"conversationID": conversation_id, "type": 1, "userID": peer, "groupID": "",
                "showName": profile["nickName"], "faceUrl": profile["faceUrl"],
                "unreadCount": state["unread"], "isPinned": state["pinned"], "lastMessage": last,
                "orderKey": last["seq"] if last else 0, "recvOpt": self.receive_opt(user_id, peer)}

    def op_getConversationList(self, conn, args):
        states = self._im()["conversations"].get(conn.user_id, {})
        # A topic's chat is no row of the list: its unread count and last message come with the
        # topic (getTopicInfoList, topicInfoChanged).
        rows = [self._conversation(conn.user_id, cid) for cid, s in list(states.items())
                if not s["hidden"] and "@TOPIC#_" not in cid and self.conversation_open(conn.user_id, cid)]
        rows.sort(key=lambda r: (not r["isPinned"], -r["orderKey"]))
        return {"conversationList": rows, "nextSeq": "0", "isFinished": True}

    def _known_conversation(self, conn, args):
        cid = _text_arg(args, "conversationID")
        if not cid.startswith(("c2c_", GROUP_PREFIX)) or cid not in self._im()["conversations"].get(conn.user_id, {}):
            raise Refusal(NOT_FOUND, "no such conversation")
        return cid

    def op_markC2CMessageAsRead(self, conn, args):
        peer = _text_arg(args, "userID")
        cid = _c2c(peer)
        if cid in self._im()["conversations"].get(conn.user_id, {}):
            self._conv_state(conn.user_id, cid)["unread"] = 0
            self.push(conn.user_id, "conversationChanged", {"conversationList": [self._conversation(conn.user_id, cid)]})
        return None

    def op_pinConversation(self, conn, args):
        cid = self._known_conversation(conn, args)
        pinned = args.get("isPinned")
        if not isinstance(pinned, bool):
            raise Refusal(INVALID, "isPinned must be true or false")
        self._conv_state(conn.user_id, cid)["pinned"] = pinned
        self.push(conn.user_id, "conversationChanged", {"conversationList": [self._conversation(conn.user_id, cid)]})
        return None

    def op_deleteConversation(self, conn, args):
        cid = self._known_conversation(conn, args)
        state = self._conv_state(conn.user_id, cid)
        state.update({"hidden": True, "unread": 0, "pinned": False})
        self.push(conn.user_id, "conversationDeleted", {"conversationIDList": [cid]})
        return None

    # ---- friendship ----
    def _friends(self, user_id):
        return self._im()["friends"].setdefault(user_id, {})

    def _friend_info(self, user_id):
        info = self._profile(user_id)
        return {"userID": user_id, "friendRemark": "", "userProfile": info}

    def _applications(self, user_id):
        return self._im()["applications"].setdefault(user_id, [])

    def _drop_application(self, owner, other):
        apps = self._applications(owner)
        kept = [a for a in apps if a["userID"] != other]
        self._im()["applications"][owner] = kept
        return len(kept) != len(apps)

    def op_getFriendList(self, conn, args):
        friends = self._friends(conn.user_id)
        return [self._friend_info(f) for f, _ in sorted(friends.items(), key=lambda kv: kv[1])]

    def op_addFriend(self, conn, args):
        me, target = conn.user_id, _text_arg(args, "userID")
        wording = _text_arg(args, "addWording", required=False)[:256]
        add_type = args.get("addType", FRIEND_BOTH)
        if target == me or self._user(target) is None or target == AI_ACCOUNT:
            raise Refusal(INVALID, "cannot add this user")
        if me in self._im()["blacklists"].get(target, []):
            return {"userID": target, "resultCode": IN_PEER_BLOCK_LIST, "resultInfo": "in the other user's block list"}
        now = int(time.time())
        if me in self._friends(target) or any(a["userID"] == target and a["type"] == APP_COME_IN
                                              for a in self._applications(me)):
            # they already hold me as a friend, or asked me first: friends at once
            self._make_friends(me, target, both=add_type == FRIEND_BOTH or me in self._friends(target))
            return {"userID": target, "resultCode": 0, "resultInfo": ""}
        incoming = {"userID": me, "addWording": wording, "addTime": now, "type": APP_COME_IN,
                    "nickname": self._profile(me)["nickName"], "faceUrl": self._profile(me)["faceUrl"]}
        outgoing = dict(incoming, userID=target, type=APP_SEND_OUT,
                        nickname=self._profile(target)["nickName"], faceUrl=self._profile(target)["faceUrl"])
        self._drop_application(target, me)
        self._drop_application(me, target)
        self._applications(target).insert(0, incoming)
        self._applications(me).insert(0, outgoing)
        self.push(target, "friendApplicationListAdded", {"applicationList": [incoming]})
        self.push(me, "friendApplicationListAdded", {"applicationList": [outgoing]})
        return {"userID": target, "resultCode": FRIEND_PENDING, "resultInfo": "waiting for the other user to accept"}

    def _make_friends(self, a, b, both=True):
        now = int(time.time())
        for owner, other in ((a, b), (b, a)) if both else ((a, b),):
            self._friends(owner).setdefault(other, now)
            self.push(owner, "friendListAdded", {"friendList": [self._friend_info(other)]})
        for owner, other in ((a, b), (b, a)):
            if self._drop_application(owner, other):
                self.push(owner, "friendApplicationListDeleted", {"userIDList": [other]})

    def op_getFriendApplicationList(self, conn, args):
        apps = list(self._applications(conn.user_id))
        return {"applicationList": apps, "unreadCount": sum(1 for a in apps if a["type"] == APP_COME_IN)}

    def _incoming(self, conn, args):
        applicant = _text_arg(args, "userID")
        if not any(a["userID"] == applicant and a["type"] == APP_COME_IN for a in self._applications(conn.user_id)):
            raise Refusal(NOT_FOUND, "no application from this user")
        return applicant

    def op_acceptFriendApplication(self, conn, args):
        applicant = self._incoming(conn, args)
        self._make_friends(applicant, conn.user_id)
        return {"userID": applicant, "resultCode": 0, "resultInfo": ""}

    def op_refuseFriendApplication(self, conn, args):
        applicant = self._incoming(conn, args)
        for owner, other in ((conn.user_id, applicant), (applicant, conn.user_id)):
            if self._drop_application(owner, other):
                self.push(owner, "friendApplicationListDeleted", {"userIDList": [other]})
        return {"userID": applicant, "resultCode": 0, "resultInfo": ""}

    def op_deleteFromFriendList(self, conn, args):
        me, results = conn.user_id, []
        both = args.get("deleteType", FRIEND_BOTH) == FRIEND_BOTH
        for other in _id_list(args):
            if self._friends(me).pop(other, None) is None:
                results.append({"userID": other, "resultCode": NOT_FOUND, "resultInfo": "not a friend"})
                continue
            self.push(me, "friendListDeleted", {"userIDList": [other]})
            if both and self._friends(other).pop(me, None) is not None:
                self.push(other, "friendListDeleted", {"userIDList": [me]})
            results.append({"userID": other, "resultCode": 0, "resultInfo": ""})
        return results

    def op_checkFriend(self, conn, args):
        me, results = conn.user_id, []
        for other in _id_list(args):
            mine, theirs = other in self._friends(me), me in self._friends(other)
            results.append({"userID": other, "resultCode": 0, "resultInfo": "",
                            "resultType": (1 if mine else 0) + (2 if theirs else 0)})
        return results

    def op_addToBlackList(self, conn, args):
        blocked = self._im()["blacklists"].setdefault(conn.user_id, [])
        results = []
        for other in _id_list(args):
            if other != conn.user_id and other not in blocked:
                blocked.append(other)
            results.append({"userID": other, "resultCode": 0 if other != conn.user_id else INVALID, "resultInfo": ""})
        self.push(conn.user_id, "blackListAdded", {"userIDList": _id_list(args)})
        return results

    def op_deleteFromBlackList(self, conn, args):
        blocked = self._im()["blacklists"].setdefault(conn.user_id, [])
        others = _id_list(args)
        self._im()["blacklists"][conn.user_id] = [b for b in blocked if b not in others]
        self.push(conn.user_id, "blackListDeleted", {"userIDList": others})
        return [{"userID": o, "resultCode": 0, "resultInfo": ""} for o in others]

    def op_getBlackList(self, conn, args):
        return [self._friend_info(u) for u in self._im()["blacklists"].get(conn.user_id, [])]

    # ---- the AI account ----
    def _ai_request(self, user_id, text):
        try:
            request = json.loads(text)
        except ValueError:
            return
        if not isinstance(request, dict):
            return
        if self.ai_malformed > 0:
            self.ai_malformed -= 1
            self._ai_later(user_id, request, ["{not json"])
            return
        if self.ai_script:
            self._ai_later(user_id, request, self.ai_script.pop(0))
            return
        kind, bot_id = request.get("AIType"), request.get("botID")
        if kind not in (1, 2, 4) or not isinstance(bot_id, str) or not bot_id.isdigit():
            return  # the AI account stays silent on a request it cannot read
        self._ai_later(user_id, request, None)

    def _ai_later(self, user_id, request, texts):
        generation = self.ai_generation

        def answer():
            with self.store.lock:
                if generation != self.ai_generation:
                    return
                replies = texts if texts is not None else self._ai_replies(user_id, request)
                for reply in replies:
                    try:
                        self.send_c2c(AI_ACCOUNT, user_id, {"elemType": 1, "text": reply})
                    except Refusal:
                        pass
                self.store.save()
        self.loop.call_soon_threadsafe(self.loop.call_later, self.ai_delay, answer)

    def _ai_replies(self, user_id, request):
        """The stand-in AI: a reply for every well-formed request, written into the chat history
        that the API side's history commands read."""
        kind, bot_id = request["AIType"], request["botID"]
        content = request.get("content") if isinstance(request.get("content"), str) else ""
        ctx = Context(self.service, None, 0, {})
        ctx.user = self._user(user_id)
        from commands import aichat
        index = aichat._current_index(ctx, kind, bot_id)
        key = aichat._history_key(kind, bot_id, index)
        histories = aichat._histories(ctx)
        history = histories.setdefault(key, [])
        now = int(time.time())
        content_type, type_detail = 1, None
        if content in AI_RESETS:
            content_type, type_detail = 2, "reset"
            answer = "The memory of this chat has been reset."
            history.clear()
        elif content == "/openChatting":
            answer = "Hello! I'm glad you came. What shall we talk about?"
        elif content == "/regenerate":
            answer = "Let me answer that once more, in other words."
            while history and history[-1].get("role") == "bot":
                history.pop()
        elif not content.strip():
            answer = "*goes on with the story* ...and then the wind turned."
        else:
            answer = "You said: \u201c%s\u201d. **Tell me more.**" % content
            history.append({"role": "user", "ID": user_id, "type": 0,
                            "MsgID": request.get("msgID") if isinstance(request.get("msgID"), str) else "u-%d" % now,
                            "content": content, "timestamp": now})
        speakers = [None]
        if kind == 4:
            listed = [str(b) for b in (request.get("botList") or []) if isinstance(b, (str, int))]
            speakers = listed if listed and content_type == 1 else [bot_id]
        replies = []
        for speaker in speakers:
            reply = {"AIType": kind, "botID": bot_id}
            if speaker is not None:
                reply["charID"] = speaker
            state = ""
            if kind == 1 and content_type == 1:
                state = "{%s}{dressed}" % EMOTIONS[sum(map(ord, content)) % len(EMOTIONS)]
            msg_id = "ai-%d-%06d" % (time.time_ns() // 1000, random.randrange(1000000))
            reply.update({"indexID": index, "usage": 1 + len(content) // 20, "contentType": content_type,
                          "content": answer, "state": state, "AI_MsgID": msg_id, "AI_MsgTime": now})
            if type_detail:
                reply["typeDetail"] = type_detail
            if content_type == 1:
                history.append({"role": "bot", "ID": speaker or bot_id, "type": 0, "MsgID": msg_id,
                                "content": answer, "timestamp": now})
            replies.append(json.dumps(reply, ensure_ascii=False, separators=(",", ":")))
        return replies

    # ---- control side ----
    def control(self, method, path, body):
        """(status, JSON value) for the control side's /im/... paths."""
        try:
            with self.store.lock:
                result = self._control(method, path, body)
                self.store.save()
            return 200, result
        except Refusal as exc:
            return 400, {"error": exc.desc, "code": exc.code}

    def _control(self, method, path, body):
        if method == "GET":
            if path == "/outbox":
                return {"outbox": list(self.outbox)}
            if path == "/calls":
                return {"calls": dict(self.calls)}
            if path == "/online":
                return {"online": sorted({c.user_id for c in self.connections if c.user_id})}
            raise Refusal(NOT_FOUND, "unknown control path")
        if path == "/inject":
            sender, receiver = body.get("from"), body.get("to")
            if self._user(sender or "") is None:
                raise Refusal(NOT_FOUND, "no such sender")
            message = self.inject_element(dict(body, text=body.get("text", "")) if body.get("elemType", 1) == 1 else body)
            if body.get("groupID"):
                return {"message": self.send_group(sender, str(body["groupID"]), message)}
            return {"message": self.send_c2c(sender, receiver, message)}
        if path == "/event":
            if not isinstance(body.get("event"), str) or not isinstance(body.get("user"), str):
                raise Refusal(INVALID, "needs user and event")
            self.push(body["user"], body["event"], body.get("data", {}))
            return {"ok": True}
        if path in ("/kick", "/expire"):
            user_id = body.get("user")
            if not isinstance(user_id, str):
                raise Refusal(INVALID, "needs user")
            if path == "/expire":
                self._im()["sig_not_before"][user_id] = time.time_ns() // 1000
            event = "kickedOffline" if path == "/kick" else "userSigExpired"
            for conn in list(self.connections):
                if conn.user_id == user_id:
                    self._post(conn, {"event": event, "data": {}})
                    conn.user_id = None
            self._presence_changed(user_id)
            return {"ok": True}
        if path == "/fail":
            op, code, times = body.get("op"), body.get("code", 0), body.get("times", 1)
            silent = body.get("silent") is True
            if op not in OPS or not isinstance(code, int) or not isinstance(times, int) or (not code and not silent):
                raise Refusal(INVALID, "needs op (an operation), code (or silent) and times (n, or -1 until cleared)")
            self.failures[op] = {"code": code, "desc": body.get("desc", "failure set by the control side"),
                                 "times": times, "silent": silent}
            return {"ok": True}
        if path == "/drop":
            user_id = body.get("user")
            dropped = [c for c in list(self.connections) if user_id is None or c.user_id == user_id]
            for conn in dropped:
                self.loop.call_soon_threadsafe(conn.ws.transport.abort)
            return {"dropped": len(dropped)}
        if path == "/raw":
            return self.control_raw(body)
        if path == "/fail/clear":
            self.failures.clear()
            return {"ok": True}
        if path == "/ai":
            if "delay_ms" in body:
                self.ai_delay = max(0, int(body["delay_ms"])) / 1000.0
            if "replies" in body:
                self.ai_script.append([str(t) for t in body["replies"]])
            if "malformed" in body:
                self.ai_malformed = int(body["malformed"])
            return {"ok": True}
        if path == "/outbox/clear":
            self.outbox.clear()
            self.calls.clear()
            return {"ok": True}
        raise Refusal(NOT_FOUND, "unknown control path")


OPS = {name[3:]: getattr(ImServer, name) for name in dir(ImServer) if name.startswith("op_")}
