"""Checks the shared stand-in that the ctest fixture started: both lines of the settings
override answer a signed sign-in, the messaging side takes the signature that sign-in issued,
and the control side is where the control file says."""

import asyncio
import configparser
import json
import os
import time
import unittest
import urllib.request

import websockets

from standin_client import DEMO_EMAIL, DEMO_PASSWORD, settings, wire


class FixtureCheck(unittest.TestCase):
    def test_both_lines_and_the_control_side(self):
        override = configparser.ConfigParser(interpolation=None)
        self.assertTrue(override.read(os.environ["TALVENOR_SETTINGS"]))
        self.assertEqual(override["api"]["api_scheme"], "http")
        control = open(os.environ["TALVENOR_DEVSERVICE_CONTROL_FILE"]).read().strip()
        s = settings()
        for line in ("api_line_a", "api_line_b"):
            with self.subTest(line):
                host = override["api"][line]
                self.assertTrue(host.startswith("127.0.0.1:"))
                body = wire.encrypt_text(s.payload_key, wire.compact_json({
                    "type": "login", "username": DEMO_EMAIL, "userpass": DEMO_PASSWORD, "method": "email",
                    "language": "en", "version": "1.0.0", "platform": s.platform}))
                request = urllib.request.Request("http://%s/" % host, body.encode("ascii"),
                                                 wire.sign_request(s, body, time.time()))
                with urllib.request.urlopen(request, timeout=10) as r:
                    answer = wire.decode_answer(s.payload_key, r.read().decode())
                    self.assertEqual(answer["code"], 200)
        im_url = override["im"]["im_url"]
        self.assertTrue(im_url.startswith("ws://127.0.0.1:"))

        async def sign_in():
            async with websockets.connect(im_url, close_timeout=0.5) as ws:
                await ws.send(json.dumps({"id": 1, "op": "login",
                                          "args": {"userID": answer["ID"], "userSig": answer["secretkey"]}}))
                while True:
                    frame = json.loads(await asyncio.wait_for(ws.recv(), 10))
                    if frame.get("id") == 1:
                        return frame["code"]
        self.assertEqual(asyncio.run(sign_in()), 0)
        with urllib.request.urlopen(control + "/health", timeout=10) as r:
            health = json.load(r)
            self.assertTrue(health["ok"])
            self.assertEqual(health["im"], im_url)


if __name__ == "__main__":
    unittest.main()
