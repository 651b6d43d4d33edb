"""The stand-in's request checks, request log, answer form and fault injection."""

import base64
import contextlib
import http.client
import io
import json
import os
import socket
import time
import unittest

from standin_client import Instance, wire
from standin import handlers


class ServiceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.s = Instance()
        cls.key = cls.s.settings.payload_key

    @classmethod
    def tearDownClass(cls):
        cls.s.close()

    def setUp(self):
        self.s.control("/reset", {})

    def version_request(self):
        return {"type": "get_Version", "language": "en"}

    def test_signed_request_is_answered_and_logged_as_sent(self):
        for line in ("a", "b"):
            with self.subTest(line=line):
                answer = self.s.post(self.version_request(), line)
                self.assertEqual(answer.status, 200)
                self.assertEqual(answer.decoded(self.key)["code"], 200)
        log = self.s.control("/requests")["requests"]
        self.assertEqual([e["line"] for e in log], ["a", "b"])
        self.assertTrue(all(e["verified"] for e in log))
        self.assertEqual(log[0]["body"], '{"type":"get_Version","language":"en"}')
        self.assertEqual(log[0]["type"], "get_Version")
        self.assertEqual(self.s.control("/requests?line=b")["requests"][0]["line"], "b")
        self.s.control("/requests/clear", {})
        self.assertEqual(self.s.control("/requests")["requests"], [])

    def test_log_keeps_large_bodies_of_recent_requests_only(self):
        session = self.s.login()
        picture = base64.b64encode(b"\x89PNG\r\n\x1a\n" + os.urandom(300 * 1024)).decode("ascii")
        self.s.command("edit_User_Self_Profile", session, avatar=picture, bg_profile="", gender=1,
                       name="n", signature="s")
        upload = self.s.control("/requests?type=edit_User_Self_Profile")["requests"][0]
        self.assertEqual(upload["request"]["avatar"], picture)
        self.assertIn('"avatar":"%s"' % picture, upload["body"])
        for _ in range(10):
            self.s.post(self.version_request())
        upload = self.s.control("/requests?type=edit_User_Self_Profile")["requests"][0]
        self.assertLess(len(upload["body"]), 4096)
        self.assertLess(len(upload["request"]["avatar"]), 4096)

    def test_answer_carries_one_leading_character(self):
        self.s.control("/prefix", {"char": "中"})
        body = self.s.post(self.version_request()).body.decode("utf-8")
        self.assertTrue(body.startswith("中"))
        self.assertEqual(wire.decode_answer(self.key, body)["code"], 200)
        self.assertEqual(self.s.control("/prefix", {"char": "ab"})["status"], 400)

    def test_one_changed_header_or_body_byte_is_refused(self):
        body, headers = self.s.signed({"type": "get_Version", "language": "en"})
        flipped = body[:7] + ("A" if body[7] != "A" else "B") + body[8:]
        uin = str(int(headers["X-Scf-Cam-Uin"]) + 1)
        cases = [
            ("body byte", flipped, {}, "signature"),
            ("timestamp", body, {"X-Scf-Cam-Timestamp": str(int(headers["X-Scf-Cam-Timestamp"]) - 1)},
             "signature"),
            ("account number", body, {"X-Scf-Cam-Uin": uin}, "header"),
            ("content type", body, {"Content-Type": "text/plain"}, "header"),
            ("signature", body, {"Authorization": headers["Authorization"][:-1]
                                 + ("0" if headers["Authorization"][-1] != "0" else "1")}, "signature"),
            ("no authorization", body, {"Authorization": None}, "header"),
        ]
        for name, sent_body, change, reason in cases:
            with self.subTest(name):
                sent = dict(headers)
                for key, value in change.items():
                    if value is None:
                        sent.pop(key)
                    else:
                        sent[key] = value
                answer = self.s.raw_post("a", sent_body.encode("ascii"), sent)
                self.assertEqual(answer.status, 403)
                self.assertEqual(answer.headers.get("X-Standin-Refused"), reason)
                self.assertEqual(json.loads(answer.body)["reason"], reason)
        log = self.s.control("/requests")["requests"]
        self.assertEqual(len(log), len(cases))
        self.assertFalse(any(e["verified"] for e in log))

    def test_stale_timestamp_is_refused(self):
        body, headers = self.s.signed(self.version_request(), now=time.time() - 3600)
        answer = self.s.raw_post("a", body.encode("ascii"), headers)
        self.assertEqual((answer.status, answer.headers.get("X-Standin-Refused")), (401, "timestamp"))

    def test_body_that_is_not_the_cipher_is_refused(self):
        for body in ("not base64 at all", wire.encrypt_text(b"WrongKeyWrongKey", '{"type":"get_Version"}')):
            with self.subTest(body=body):
                headers = wire.sign_request(self.s.settings, body, time.time())
                answer = self.s.raw_post("a", body.encode("ascii"), headers)
                self.assertEqual(answer.status, 400)

    def test_common_members_are_checked(self):
        platform = self.s.settings.platform
        login = {"type": "login", "username": "demo@talvenor.test", "userpass": "talvenor-demo",
                 "method": "email", "version": "1.0.0", "language": "en", "platform": platform}
        cases = [
            ("unknown command", {"type": "no_such_command", "language": "en"}, 1001),
            ("type not text", {"type": 5, "language": "en"}, 1002),
            ("language ja", {"type": "get_Version", "language": "ja"}, 1002),
            ("language missing", {"type": "get_Version"}, 1002),
            ("platform as a number", dict(login, platform=int(platform) if platform.isdigit() else 0), 1002),
            ("platform missing", {k: v for k, v in login.items() if k != "platform"}, 1002),
            ("version missing", {k: v for k, v in login.items() if k != "version"}, 1002),
            ("no session", {"type": "get_User_Info", "language": "en", "platform": platform}, 4),
            ("unknown token", {"type": "get_User_Info", "ID": "10001", "verify": "0" * 32,
                               "language": "en", "platform": platform}, 4),
            ("ID as a number", {"type": "get_User_Info", "ID": 10001, "verify": "0" * 32,
                                "language": "en", "platform": platform}, 4),
            ("language null is allowed", {"type": "get_Version", "language": None}, 200),
        ]
        for name, request, code in cases:
            with self.subTest(name):
                self.assertEqual(self.s.call(request)["code"], code)
        for text in ("[1,2]", '"login"', "{broken"):
            with self.subTest(text):
                body = wire.encrypt_text(self.key, text)
                answer = self.s.raw_post("a", body.encode("ascii"), wire.sign_request(self.s.settings, body, time.time()))
                self.assertEqual(answer.decoded(self.key)["code"], 1002)

    def test_a_failing_handler_answers_500_and_changes_nothing(self):
        @handlers.command("test_Broken_Command")
        def broken(ctx, req):
            ctx.user["name"] = "half-written"
            raise KeyError("boom")

        try:
            session = self.s.login()
            with contextlib.redirect_stderr(io.StringIO()):
                self.assertEqual(self.s.command("test_Broken_Command", session)["code"], 500)
            self.assertEqual(self.s.command("get_User_Self_Profile", session)["name"], "Demo Traveller")
        finally:
            del handlers.COMMANDS["test_Broken_Command"]

    def test_control_side_can_open_a_session(self):
        session = self.s.control("/session", {"email": "mira@talvenor.test"})
        self.assertEqual(session["ID"], "10002")
        self.assertEqual(self.s.command("get_User_Info", session)["code"], 200)
        self.assertEqual(self.s.control("/session", {"ID": "1"})["status"], 404)

    def test_answers_are_in_the_language_asked_for(self):
        errors = {lang: self.s.call({"type": "get_User_Info", "language": lang, "platform": self.s.settings.platform})
                  ["error"] for lang in ("zh", "en", "jp")}
        self.assertEqual(len(set(errors.values())), 3)


class FaultTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.s = Instance()
        cls.key = cls.s.settings.payload_key

    @classmethod
    def tearDownClass(cls):
        cls.s.close()

    def setUp(self):
        self.s.control("/reset", {})

    def inject(self, **request_fault):
        fault = self.s.control("/faults", request_fault)
        self.assertNotIn("error", fault)
        return fault

    def version(self, line="a"):
        return self.s.post({"type": "get_Version", "language": "en"}, line)

    def test_each_fault_kind(self):
        def decoded(answer):
            self.assertEqual(answer.status, 200)
            return answer.decoded(self.key)

        def undecodable(answer):
            self.assertEqual(answer.status, 200)
            with self.assertRaises(Exception):
                answer.decoded(self.key)

        cases = [
            ({"kind": "status500"}, lambda a: self.assertEqual(a.status, 500)),
            ({"kind": "status204"}, lambda a: self.assertEqual((a.status, a.body), (204, b""))),
            ({"kind": "status", "status": 503}, lambda a: self.assertEqual(a.status, 503)),
            ({"kind": "empty"}, lambda a: self.assertEqual((a.status, a.body), (200, b""))),
            ({"kind": "one_char"}, lambda a: self.assertEqual((a.status, len(a.body.decode())), (200, 1))),
            ({"kind": "bad_base64"}, undecodable),
            ({"kind": "wrong_key"}, undecodable),
            ({"kind": "json_string"}, lambda a: self.assertIsInstance(decoded(a), str)),
            ({"kind": "json_array"}, lambda a: self.assertIsInstance(decoded(a), list)),
            ({"kind": "json_number"}, lambda a: self.assertEqual(decoded(a), 200)),
            ({"kind": "code_text"}, lambda a: self.assertEqual(decoded(a)["code"], "200")),
            ({"kind": "code4"}, lambda a: self.assertEqual(
                (decoded(a)["code"], decoded(a)["error"]), (4, "Your session has expired, please sign in again"))),
            ({"kind": "answer", "body": {"error": "no code"}},
             lambda a: self.assertEqual(decoded(a), {"error": "no code"})),
            ({"kind": "stall", "seconds": 0.5}, lambda a: self.assertEqual(decoded(a)["code"], 200)),
            ({"kind": "raw", "text": "plain"}, lambda a: self.assertEqual((a.status, a.body), (200, b"plain"))),
            ({"kind": "not_text"}, lambda a: self.assertRaises(UnicodeDecodeError, a.body.decode, "utf-8")),
            ({"kind": "bad_utf8"}, lambda a: self.assertEqual(decoded(a)["error"], "bad \ufffd\ufffd byte")),
        ]
        for request_fault, check in cases:
            with self.subTest(request_fault["kind"]):
                self.inject(count=1, **request_fault)
                started = time.monotonic()
                check(self.version())
                if request_fault["kind"] == "stall":
                    self.assertGreaterEqual(time.monotonic() - started, 0.5)
                # a fault with a count is spent
                self.assertEqual(self.version().decoded(self.key)["code"], 200)
        self.assertEqual([e["fault"] for e in self.s.control("/requests")["requests"][::2]],
                         [request_fault["kind"] for request_fault, _ in cases])

    def test_reset_connection(self):
        self.inject(kind="reset", type="get_Version")
        with self.assertRaises((ConnectionError, OSError)):
            self.version()
        self.s.control("/faults/clear", {})
        self.assertEqual(self.version().status, 200)

    def test_stall_holds_the_answer_until_the_client_gives_up(self):
        self.inject(kind="stall", seconds=30)
        with self.assertRaises(socket.timeout):
            self.s.post({"type": "get_Version", "language": "en"}, timeout=0.5)
        self.s.control("/faults/clear", {})
        self.assertEqual(self.version().status, 200)

    def test_trickle_sends_the_answer_a_byte_at_a_time(self):
        self.inject(kind="trickle", interval=0.01, type="get_Version", count=1)
        started = time.monotonic()
        answer = self.version()
        self.assertEqual(answer.decoded(self.key)["code"], 200)
        self.assertGreaterEqual(time.monotonic() - started, 0.01 * len(answer.body))
        # Clearing the faults sends the rest at once.
        self.inject(kind="trickle", interval=5, type="get_Version")
        conn = http.client.HTTPConnection("127.0.0.1", self.s.ports["a"], timeout=10)
        body, headers = self.s.signed({"type": "get_Version", "language": "en"})
        conn.request("POST", "/", body=body.encode("ascii"), headers=headers)
        response = conn.getresponse()
        self.assertEqual(response.status, 200)
        self.s.control("/faults/clear", {})
        self.assertEqual(wire.decode_answer(self.key, response.read().decode("utf-8"))["code"], 200)
        conn.close()

    def test_downloads_take_only_their_own_faults(self):
        def get(name):
            conn = http.client.HTTPConnection("127.0.0.1", self.s.ports["a"], timeout=10)
            try:
                conn.request("GET", "/files/" + name)
                response = conn.getresponse()
                return response.status, response.read()
            finally:
                conn.close()
        whole = get("avatar_demo.png")
        self.assertEqual(whole[0], 200)
        self.inject(kind="status500")  # a command's fault leaves downloads alone
        self.assertEqual(get("avatar_demo.png"), whole)
        self.s.control("/faults/clear", {})
        self.inject(kind="status500", type="/files/avatar_mira.png")
        self.assertEqual(get("avatar_demo.png"), whole)
        self.assertEqual(get("avatar_mira.png")[0], 500)
        self.s.control("/faults/clear", {})
        self.inject(kind="trickle", interval=0.001, type="/files/", count=1)
        self.assertEqual(get("avatar_demo.png"), whole)
        self.assertEqual(self.s.control("/faults", {"kind": "empty", "type": "/files/"})["status"], 400)

    def test_faults_target_a_line_and_a_command(self):
        self.inject(kind="status500", line="b", type="get_Version")
        self.assertEqual(self.version("a").status, 200)
        self.assertEqual(self.version("b").status, 500)
        self.assertEqual(self.version("b").status, 500)  # without a count it stays
        other = self.s.post({"type": "login", "language": "en"}, "b")
        self.assertEqual(other.status, 200)
        self.assertEqual(len(self.s.control("/faults")["faults"]), 1)
        self.s.control("/faults/clear", {})
        self.assertEqual(self.version("b").status, 200)

    def test_faulted_command_changes_nothing(self):
        session = self.s.login()
        self.inject(kind="status500", type="edit_User_AI_Profile")
        self.s.post({"type": "edit_User_AI_Profile", "ID": session["ID"], "verify": session["verify"],
                     "gender": 0, "name": "x", "intro": "y", "language": "en",
                     "platform": self.s.settings.platform})
        self.assertNotEqual(self.s.command("get_User_AI_Profile", session)["name"], "x")

    def test_bad_fault_specs_are_refused(self):
        for request_fault in ({"kind": "melt"}, {"kind": "status"}, {"kind": "empty", "line": "c"},
                     {"kind": "empty", "count": 0}, {"kind": "answer"}, {"kind": "status", "status": 101},
                     {"kind": "raw"}, {"kind": "trickle", "interval": 0}):
            with self.subTest(request_fault=request_fault):
                self.assertEqual(self.s.control("/faults", request_fault)["status"], 400)


if __name__ == "__main__":
    unittest.main()
