"""Faults that the control side injects into the answers of one line and command."""

import threading

KINDS = {
    "status": "answer with the HTTP status given in \"status\" (e.g. 500 or 204), no body",
    "status500": "HTTP status 500",
    "status204": "HTTP status 204, no body",
    "reset": "reset the connection without an answer",
    "stall": "hold the answer for \"seconds\" (default 60), then answer normally",
    "empty": "status 200 with an empty body",
    "one_char": "status 200 with a body of one character",
    "bad_base64": "status 200, a prefix character and text that is not base64",
    "wrong_key": "the normal answer encrypted under another key",
    "json_string": "an answer that decrypts to a JSON string",
    "json_array": "an answer that decrypts to a JSON array",
    "json_number": "an answer that decrypts to a JSON number",
    "code_text": "the normal answer with \"code\" written as text",
    "code4": "an answer with code 4 (lost session)",
    "answer": "the JSON value given in \"body\", encrypted as an answer",
    "raw": "status 200 with the text given in \"text\" as the whole body (no prefix, no cipher)",
    "not_text": "status 200 with a body that is not UTF-8 text",
    "bad_utf8": "an answer that decrypts to {\"code\":200,...} with a malformed UTF-8 sequence in \"error\"",
    "nested": "an answer with code 200 whose member \"a\" nests arrays \"depth\" levels deep (default 5000)",
    "huge_declared": "status 200 declaring a body of 256 MB, sending the start of it, then holding the line",
    "large": "the normal answer with a member \"padding\" of \"bytes\" characters (default 1000000)",
    "trickle": "the normal answer (or file) sent one byte every \"interval\" seconds (default 0.5)",
}

# Faults that need the command's own answer; the others replace the command entirely.
NEEDS_ANSWER = ("stall", "wrong_key", "code_text", "large", "trickle")
# Faults that a picture download (GET /files/..., type "/files/" or "/files/<name>") can take.
FILE_KINDS = ("status500", "status", "reset", "stall", "trickle")


class FaultError(Exception):
    pass


class Faults:
    def __init__(self):
        self.lock = threading.Lock()
        self.items = []
        self.next_id = 1
        self.cleared = threading.Event()

    def add(self, request_fault):
        kind = request_fault.get("kind")
        if kind not in KINDS:
            raise FaultError("unknown fault kind %r; known: %s" % (kind, ", ".join(sorted(KINDS))))
        line = request_fault.get("line", "*")
        if line not in ("a", "b", "*"):
            raise FaultError("line must be \"a\", \"b\" or \"*\"")
        command = request_fault.get("type", "*")
        if not isinstance(command, str) or not command:
            raise FaultError("type must be a command name or \"*\"")
        count = request_fault.get("count")
        if count is not None and (not isinstance(count, int) or isinstance(count, bool) or count < 1):
            raise FaultError("count must be a positive whole number")
        if kind == "status":
            status = request_fault.get("status")
            if not isinstance(status, int) or isinstance(status, bool) or not 200 <= status <= 599:
                raise FaultError("status must be an HTTP status")
        if kind == "answer" and "body" not in request_fault:
            raise FaultError("an answer fault needs \"body\"")
        if kind == "raw" and not isinstance(request_fault.get("text"), str):
            raise FaultError("a raw fault needs \"text\"")
        seconds = request_fault.get("seconds", 60)
        if not isinstance(seconds, (int, float)) or isinstance(seconds, bool) or not 0 <= seconds <= 600:
            raise FaultError("seconds must be between 0 and 600")
        for name, default in (("depth", 5000), ("bytes", 1000000)):
            value = request_fault.get(name, default)
            if not isinstance(value, int) or isinstance(value, bool) or not 1 <= value <= 50000000:
                raise FaultError("%s must be a whole number from 1 to 50000000" % name)
        interval = request_fault.get("interval", 0.5)
        if not isinstance(interval, (int, float)) or isinstance(interval, bool) or not 0.001 <= interval <= 10:
            raise FaultError("interval must be between 0.001 and 10 seconds")
        if command.startswith("/files/") and kind not in FILE_KINDS:
            raise FaultError("a download takes only the kinds " + ", ".join(FILE_KINDS))
        with self.lock:
            fault = {"id": self.next_id, "kind": kind, "line": line, "type": command, "count": count,
                     "seconds": seconds, "status": request_fault.get("status"), "body": request_fault.get("body"),
                     "text": request_fault.get("text"), "depth": request_fault.get("depth", 5000),
                     "bytes": request_fault.get("bytes", 1000000), "interval": interval}
            self.next_id += 1
            self.items.append(fault)
            self.cleared.clear()
            return dict(fault)

    def take(self, line, command):
        """The first fault matching a request, counting it down; None when none matches. A
        download's command is "/files/<name>"; it matches only faults named "/files/" or itself."""
        with self.lock:
            for fault in self.items:
                if command.startswith("/files/"):
                    matches = fault["type"] in ("/files/", command)
                else:
                    matches = fault["type"] in ("*", command)
                if fault["line"] in ("*", line) and matches:
                    if fault["count"] is not None:
                        fault["count"] -= 1
                        if fault["count"] == 0:
                            self.items.remove(fault)
                    return dict(fault)
        return None

    def list(self):
        with self.lock:
            return [dict(f) for f in self.items]

    def clear(self):
        with self.lock:
            self.items = []
            self.cleared.set()
