"""One-to-one messages and the conversation list of the messaging side, mixed into the server.

A one-to-one message is stored in im["messages"] with its sender and receiver; each user's view of
a conversation (unread count, pinned, hidden) lives in im["conversations"][user][conversation ID]."""

import random
import time

from .im_common import (AI_ACCOUNT, BLOCKED_BY_PEER, INVALID, MSG_REVOKED, MSG_SENT, NO_PERMISSION, NOT_FOUND,
                        Refusal, _c2c, _text_arg)
from .im_groups import GROUP_PREFIX
from .im_messages import message_element


class ChatOps:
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
