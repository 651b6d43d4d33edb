"""The messaging side of the stand-in: a WebSocket server on its own loopback port.

JSON text frames. A request {"id": n, "op": name, "args": {...}} gets one answer
{"id": n, "code": 0 or an error code, "desc": text, "data": value}; events are pushed as
{"event": name, "data": {...}}. Its state lives in the store's collection "im", beside the API
side's collections, and persists with them. See README.md for the operations and events."""

import asyncio
import json
import threading
import time

import websockets

from .im_ai import AiAccount
from .im_chats import ChatOps
# The groups' and messages' parts read INVALID, MSG_SENT, MSG_REVOKED, Refusal and the readers from
# here too.
from .im_common import (AI_ACCOUNT, BAD_FRAME, INVALID, MSG_REVOKED, MSG_SENT, NOT_FOUND,  # noqa: F401
                        NOT_LOGGED_IN, OK, STATUS_OFFLINE, STATUS_ONLINE, UNKNOWN_OP, Refusal, _id_list,
                        _text_arg)
from .im_friends import FriendOps
from .im_groups import GroupOps
from .im_messages import MessageOps

MAX_FRAME = 1024 * 1024


class Connection:
    def __init__(self, ws):
        self.ws = ws
        self.user_id = None
        self.queue = asyncio.Queue()


class ImServer(ChatOps, FriendOps, AiAccount, GroupOps, MessageOps):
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
