"""The API lines and the control side of the stand-in service."""

import base64
import json
import os
import random
import select
import socket
import string
import struct
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from . import handlers, texts, wire
from .faults import Faults, FaultError, KINDS, NEEDS_ANSWER
from .handlers import COMMANDS, CommandError, Context
from .store import SEED_DIR, Store, hash_password
from .usersig import DEFAULT_LIFETIME, UserSigs

PREFIX_CHARACTERS = string.ascii_letters + string.digits + "+/="
MAX_BODY = 64 * 1024 * 1024
LOG_LIMIT = 2000


KEEP_LARGE = 10
LARGE_TEXT = 256 * 1024


def _shrink(value):
    """Cuts long texts (pictures) in older log entries so the log stays small."""
    if isinstance(value, str) and len(value) > LARGE_TEXT:
        return value[:1024] + "...(%d characters dropped)" % (len(value) - 1024)
    if isinstance(value, dict):
        return {k: _shrink(v) for k, v in value.items()}
    if isinstance(value, list):
        return [_shrink(v) for v in value]
    return value


class Service:
    """State shared by both API lines and the control side."""

    def __init__(self, settings, state_dir, time_window=300, seed_dir=None, sig_lifetime=DEFAULT_LIFETIME,
                 overlay_dir=None):
        self.settings = settings
        self.store = Store(state_dir, seed_dir or SEED_DIR, overlay_dir)
        self.time_window = time_window
        self.faults = Faults()
        self.log_lock = threading.Lock()
        self.log = []
        self.log_seq = 0
        self.outbox = []
        self.codes = {}
        self.prefix = None
        self.stopping = threading.Event()
        self.servers = {}
        self.usersigs = UserSigs(state_dir, sig_lifetime)
        self.im = None  # the messaging side, once started
        self.im_upload = None  # its picture and video upload

    # ---- request log ----
    def record(self, entry):
        with self.log_lock:
            self.log_seq += 1
            entry["seq"] = self.log_seq
            entry["time"] = time.time()
            self.log.append(entry)
            del self.log[:-LOG_LIMIT]
            if len(self.log) > KEEP_LARGE:
                self.log[-KEEP_LARGE - 1] = _shrink(self.log[-KEEP_LARGE - 1])
            return entry

    def requests(self, line=None, command=None):
        with self.log_lock:
            items = list(self.log)
        return [e for e in items if (line is None or e["line"] == line)
                and (command is None or e.get("type") == command)]

    def clear_log(self):
        with self.log_lock:
            self.log = []

    def reset(self):
        self.faults.clear()
        self.clear_log()
        with self.store.lock:
            self.outbox.clear()
            self.codes.clear()
            if self.im is not None:
                self.im.drop_pending_replies()
            self.store.reset()
        self.prefix = None
        if self.im is not None:
            self.im.reset()

    def prefix_character(self):
        return self.prefix if self.prefix is not None else random.choice(PREFIX_CHARACTERS)

    # ---- commands ----
    def execute(self, line, port, request):
        """Runs one decrypted command; returns the answer object."""
        ctx = Context(self, line, port, request)
        try:
            cmd = self._check_common(ctx, request)
            with self.store.lock:
                self.store.begin()
                try:
                    if cmd.session:
                        self._check_session(ctx, request)
                    for member, kind in cmd.members.items():
                        if member not in request or not handlers.kind_accepts(kind, request[member]):
                            ctx.invalid(member)
                    answer = cmd.handler(ctx, request)
                except CommandError:
                    raise
                except Exception:
                    self.store.rollback()  # drop what the failed handler changed
                    raise
                self.store.save()
            result = {"code": 200, "error": ""}
            result.update(answer or {})
            return result
        except CommandError as exc:
            answer = {"code": exc.code, "error": exc.error}
            answer.update(exc.extra)
            return answer
        except Exception as exc:  # a fault of a handler must not end the line
            import traceback
            traceback.print_exc()
            return {"code": 500, "error": ctx.text("server_error") + ": " + type(exc).__name__}

    def _check_common(self, ctx, request):
        name = request.get("type")
        if not isinstance(name, str):
            ctx.invalid("type")
        cmd = COMMANDS.get(name)
        if cmd is None:
            ctx.fail(handlers.CODE_UNKNOWN_COMMAND, "unknown_command")
        if "language" not in request or not (request["language"] is None
                                             or request["language"] in handlers.LANGUAGES):
            ctx.invalid("language")
        if cmd.platform and request.get("platform") != self.settings.platform:
            ctx.invalid("platform")
        return cmd

    def _check_session(self, ctx, request):
        user_id, token = request.get("ID"), request.get("verify")
        user = ctx.find_user(user_id=user_id) if isinstance(user_id, str) else None
        if user is None or not isinstance(token, str) or token not in user.get("tokens", []):
            ctx.fail(handlers.CODE_SESSION_INVALID, "session_invalid")
        ctx.user = user


class QuietServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        import sys
        exc = sys.exc_info()[1]
        if isinstance(exc, (ConnectionError, BrokenPipeError, TimeoutError, OSError)):
            return
        super().handle_error(request, client_address)


class _Base(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "TalvenorStandIn/1"
    # Answers go out as soon as they are written (no wait for the peer's delayed acknowledgement).
    disable_nagle_algorithm = True

    def log_message(self, fmt, *args):
        pass

    def send_body(self, status, body, content_type="text/plain; charset=utf-8", extra=None):
        data = body.encode("utf-8") if isinstance(body, str) else body
        self.send_response(status)
        if status not in (204, 304) and not 100 <= status < 200:
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(data)))
        for key, value in (extra or {}).items():
            self.send_header(key, value)
        # The headers and the body in one write, so the answer leaves in one piece.
        self._headers_buffer.append(b"\r\n")
        if status not in (204, 304) and not 100 <= status < 200:
            self._headers_buffer.append(data)
        self.wfile.write(b"".join(self._headers_buffer))
        self._headers_buffer = []

    def read_body(self):
        length = self.headers.get("Content-Length")
        if length is None or not length.isdigit() or int(length) > MAX_BODY:
            return None
        return self.rfile.read(int(length))


class ApiHandler(_Base):
    """One API line: POST / with a signed, encrypted command; GET /files/<name> for pictures."""

    service = None
    line = None

    def do_GET(self):
        if self.path.startswith("/files/"):
            path = self.service.store.file_path(self.path[len("/files/"):].split("?", 1)[0])
            if path:
                with open(path, "rb") as f:
                    data = f.read()
                kinds = {".png": "image/png", ".json": "application/json", ".atlas": "text/plain; charset=utf-8"}
                kind = kinds.get(os.path.splitext(path)[1], "image/jpeg")
                fault = self.service.faults.take(self.line, self.path.split("?", 1)[0])
                if fault is None:
                    return self.send_body(200, data, kind)
                return self.inject(fault, None, (data, kind))
        self.send_body(404, "not found")

    def refuse(self, status, reason, detail, entry):
        entry.update({"verified": False, "refused": reason, "detail": detail})
        self.service.record(entry)
        body = json.dumps({"errorCode": -1, "errorMessage": "request refused: " + reason,
                           "reason": reason, "detail": detail})
        self.send_body(status, body, "application/json; charset=utf-8",
                       {"X-Standin-Refused": reason})

    def do_POST(self):
        service = self.service
        headers = {k.lower(): v for k, v in self.headers.items()}
        entry = {"line": self.line, "path": self.path, "type": None,
                 "headers": {k: headers.get(k) for k in
                             ("authorization", "content-type", "x-scf-cam-timestamp", "x-scf-cam-uin")}}
        raw = self.read_body()
        if raw is None:
            self.close_connection = True
            return self.refuse(411, "length", "missing or oversized Content-Length", entry)
        if self.path != "/":
            return self.refuse(404, "path", "the API answers on / only", entry)
        try:
            body = raw.decode("utf-8")
        except UnicodeDecodeError:
            return self.refuse(400, "body", "body is not UTF-8 text", entry)
        try:
            wire.verify_request(service.settings, headers, body, time.time(), service.time_window)
        except wire.WireError as exc:
            return self.refuse(403 if exc.reason != "timestamp" else 401, exc.reason, str(exc), entry)
        try:
            text = wire.decrypt_body(service.settings.payload_key, body)
        except wire.WireError as exc:
            return self.refuse(400, exc.reason, str(exc), entry)
        entry["verified"] = True
        entry["refused"] = None
        entry["body"] = text
        try:
            request = json.loads(text)
        except ValueError:
            request = None
        entry["request"] = request
        if not isinstance(request, dict):
            answer = {"code": handlers.CODE_INVALID_MEMBER, "error": "the command is not a JSON object"}
            entry["answer"] = answer
            service.record(entry)
            return self.answer(answer)
        self.request_language = request.get("language")
        command = request.get("type") if isinstance(request.get("type"), str) else None
        entry["type"] = command
        fault = service.faults.take(self.line, command or "")
        entry["fault"] = fault["kind"] if fault else None
        answer = None
        if fault is None or fault["kind"] in NEEDS_ANSWER:
            answer = service.execute(self.line, self.server.server_address[1], request)
        entry["answer"] = answer
        service.record(entry)
        if fault is None:
            return self.answer(answer)
        self.inject(fault, answer)

    def answer(self, value, key=None):
        key = key or self.service.settings.payload_key
        self.send_body(200, wire.encode_answer(key, value, self.service.prefix_character()))

    def inject(self, fault, answer, file=None):
        """Answers with a fault; `file` is the (bytes, content type) of a download instead of an
        answer."""
        kind = fault["kind"]
        prefix = self.service.prefix_character()
        if file is not None and kind in ("stall", "trickle"):
            if kind == "trickle":
                return self.trickle(200, file[0], file[1], fault["interval"])
            if self.stall(fault["seconds"]):
                return self.send_body(200, file[0], file[1])
            self.close_connection = True
            return None
        if kind == "trickle":
            body = wire.encode_answer(self.service.settings.payload_key, answer, prefix)
            return self.trickle(200, body, "text/plain; charset=utf-8", fault["interval"])
        if kind == "status":
            return self.send_body(fault["status"], "" if fault["status"] == 204 else "fault")
        if kind == "status500":
            return self.send_body(500, "Internal Server Error")
        if kind == "status204":
            return self.send_body(204, "")
        if kind == "reset":
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.close_connection = True
            try:
                self.connection.close()
            except OSError:
                pass
            return None
        if kind == "stall":
            if self.stall(fault["seconds"]):
                return self.answer(answer)
            self.close_connection = True
            return None
        if kind == "empty":
            return self.send_body(200, "")
        if kind == "one_char":
            return self.send_body(200, prefix)
        if kind == "bad_base64":
            return self.send_body(200, prefix + "this is not base64!")
        if kind == "wrong_key":
            return self.answer(answer, b"WrongKeyWrongKey")
        if kind == "json_string":
            return self.answer("服务器维护中")
        if kind == "json_array":
            return self.answer([{"code": 200}])
        if kind == "json_number":
            return self.answer(200)
        if kind == "code_text":
            changed = dict(answer)
            changed["code"] = str(changed.get("code"))
            return self.answer(changed)
        if kind == "code4":
            language = self.request_language if self.request_language in handlers.LANGUAGES else "en"
            return self.answer({"code": 4, "error": texts.text("session_invalid", language)})
        if kind == "answer":
            return self.answer(fault["body"])
        if kind == "raw":
            return self.send_body(200, fault["text"])
        if kind == "not_text":
            return self.send_body(200, b"\xff\xfe\x00\x81not text\xc3")
        if kind == "bad_utf8":
            plain = b'{"code":200,"error":"bad \xff\xfe byte"}'
            body = base64.b64encode(wire.aes_encrypt(self.service.settings.payload_key, plain))
            return self.send_body(200, prefix.encode("utf-8") + body)
        if kind == "nested":
            depth = fault["depth"]
            plain = '{"code":200,"a":' + "[" * depth + "]" * depth + "}"
            return self.send_body(200, prefix + wire.encrypt_text(self.service.settings.payload_key, plain))
        if kind == "large":
            padded = dict(answer)
            padded["padding"] = "x" * fault["bytes"]
            return self.answer(padded)
        if kind == "huge_declared":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(256 * 1024 * 1024))
            self.end_headers()
            try:
                self.wfile.write((prefix + "A" * 65536).encode("utf-8"))
                self.wfile.flush()
            except OSError:
                pass
            self.stall(fault["seconds"])
            self.close_connection = True
            return None
        raise AssertionError(kind)

    def trickle(self, status, body, content_type, interval):
        """Sends the headers, then the body one byte every `interval` seconds; the rest at once
        when the faults are cleared; stops when the client goes away or we stop."""
        data = body.encode("utf-8") if isinstance(body, str) else body
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        service = self.service
        try:
            for i in range(len(data)):
                if service.stopping.is_set():
                    break
                if service.faults.cleared.is_set():
                    self.wfile.write(data[i:])
                    return None
                time.sleep(interval)
                self.wfile.write(data[i:i + 1])
            else:
                return None
        except OSError:
            pass
        self.close_connection = True
        return None

    def stall(self, seconds):
        """Waits; False when the client went away, the faults were cleared early or we stop."""
        deadline = time.monotonic() + seconds
        service = self.service
        while time.monotonic() < deadline:
            if service.stopping.is_set():
                return False
            if service.faults.cleared.is_set():
                return True
            readable, _, _ = select.select([self.connection], [], [], 0.2)
            if readable:
                try:
                    if not self.connection.recv(1, socket.MSG_PEEK):
                        return False
                except OSError:
                    return False
        return True


class ControlHandler(_Base):
    """HTTP+JSON control side for tests; see README.md."""

    service = None

    def reply(self, value, status=200):
        self.send_body(status, json.dumps(value, ensure_ascii=False), "application/json; charset=utf-8")

    def query(self):
        from urllib.parse import parse_qs, urlsplit
        parts = urlsplit(self.path)
        return parts.path.rstrip("/") or "/", {k: v[-1] for k, v in parse_qs(parts.query).items()}

    def json_body(self):
        raw = self.read_body()
        if not raw:
            return {}
        return json.loads(raw.decode("utf-8"))

    def im_control(self, method, path, body):
        if self.service.im is None:
            return self.reply({"error": "the messaging side is not running"}, 404)
        status, value = self.service.im.control(method, path[len("/im"):], body)
        return self.reply(value, status)

    def do_GET(self):
        service = self.service
        path, q = self.query()
        if path == "/health":
            return self.reply({"ok": True, "lines": {k: s.server_address[1] for k, s in service.servers.items()},
                               "im": service.im.url if service.im else None,
                               "im_upload": service.im_upload.url if service.im_upload else None})
        if path.startswith("/im/"):
            return self.im_control("GET", path, {})
        if path == "/requests":
            return self.reply({"requests": service.requests(q.get("line"), q.get("type"))})
        if path == "/mail":
            mail = [m for m in list(service.outbox)
                    if "to" not in q or m["to"].lower() == q["to"].lower()]
            if "purpose" in q:
                mail = [m for m in mail if m["purpose"] == q["purpose"]]
            return self.reply({"mail": mail, "last_code": mail[-1]["code"] if mail else None})
        if path == "/faults":
            return self.reply({"faults": service.faults.list(), "kinds": KINDS})
        if path == "/store":
            return self.reply(service.store.snapshot())
        if path == "/commands":
            return self.reply({"commands": sorted(COMMANDS)})
        self.reply({"error": "unknown control path"}, 404)

    def do_POST(self):
        service = self.service
        path, _ = self.query()
        try:
            body = self.json_body()
        except ValueError:
            return self.reply({"error": "body is not JSON"}, 400)
        if path.startswith("/im/"):
            return self.im_control("POST", path, body)
        if path == "/reset":
            service.reset()
            return self.reply({"ok": True})
        if path == "/requests/clear":
            service.clear_log()
            return self.reply({"ok": True})
        if path == "/faults":
            try:
                return self.reply(service.faults.add(body))
            except FaultError as exc:
                return self.reply({"error": str(exc)}, 400)
        if path == "/faults/clear":
            service.faults.clear()
            return self.reply({"ok": True})
        if path == "/session":
            # a fresh session token for a user, so a test can start signed in
            with service.store.lock:
                ctx = Context(service, None, 0, {})
                user = ctx.find_user(user_id=body.get("ID"), email=body.get("email"))
                if user is None:
                    return self.reply({"error": "no such user"}, 404)
                token = ctx.new_token(user)
                service.store.save()
            return self.reply({"ID": user["ID"], "verify": token, "secretkey": ctx.user_sig(user)})
        if path == "/mail/clear":
            service.outbox.clear()
            return self.reply({"ok": True})
        if path == "/prefix":
            char = body.get("char")
            if char is not None and (not isinstance(char, str) or len(char) != 1):
                return self.reply({"error": "char must be one character or null"}, 400)
            service.prefix = char
            return self.reply({"ok": True})
        if path.startswith("/store/"):
            name = path[len("/store/"):]
            if not name or "/" in name or "value" not in body:
                return self.reply({"error": "POST /store/<collection> with {\"value\": ...}"}, 400)
            value = body["value"]
            if name == "users" and isinstance(value, dict):
                for user in value.get("list", []):
                    if isinstance(user, dict) and "password" in user:
                        user["password_hash"] = hash_password(str(user.pop("password")))
            with service.store.lock:
                service.store.data[name] = value
                service.store.save()
            return self.reply({"ok": True})
        self.reply({"error": "unknown control path"}, 404)


def make_server(service, handler_base, port, **attrs):
    handler = type(handler_base.__name__, (handler_base,), dict(service=service, **attrs))
    return QuietServer(("127.0.0.1", port), handler)
