"""Pictures and videos of the messaging side: upload with a user signature, type checked by
content, size cap, served back by address with its type, kept across a restart; and the store:
a clean stop right after a change keeps it, a failing operation drops only its own changes."""

import http.client
import json
import os
import shutil
import struct
import tempfile
import unittest
import urllib.parse
import zlib

from standin_client import Instance, settings
from standin import main, im_upload


def png(width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\x00" + b"\x00\x00\x00" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def jpeg(width, height):
    app0 = b"\xff\xe0" + struct.pack(">H", 16) + b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
    sof = b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, height, width, 1) + b"\x01\x11\x00"
    return b"\xff\xd8" + app0 + sof + b"\xff\xda\x00\x02" + b"\x00" * 32 + b"\xff\xd9"


MP4 = struct.pack(">I", 24) + b"ftypisom" + b"\x00\x00\x02\x00isomiso2" + b"\x00" * 64


class UploadTest(unittest.TestCase):
    def setUp(self):
        self.instance = Instance()
        self.addCleanup(self.instance.close)
        self.demo = self.instance.login()

    def post(self, body, kind, user=None, sig=None, headers=None):
        url = urllib.parse.urlsplit(self.instance.control("/health")["im_upload"])
        conn = http.client.HTTPConnection(url.hostname, url.port, timeout=10)
        try:
            sent = {"Content-Type": kind, "X-Im-User": user or self.demo["ID"],
                    "X-Im-Sig": self.demo["secretkey"] if sig is None else sig}
            sent.update(headers or {})
            conn.request("POST", url.path, body=body, headers=sent)
            r = conn.getresponse()
            return r.status, json.loads(r.read())
        finally:
            conn.close()

    def get(self, url, headers=None):
        parts = urllib.parse.urlsplit(url)
        conn = http.client.HTTPConnection(parts.hostname, parts.port, timeout=10)
        try:
            conn.request("GET", parts.path, headers=headers or {})
            r = conn.getresponse()
            return r.status, r.getheader("Content-Type"), r.getheader("Content-Range"), r.read()
        finally:
            conn.close()

    def test_announced_in_the_settings_override_and_health(self):
        upload = self.instance.control("/health")["im_upload"]
        self.assertEqual(upload, "http://127.0.0.1:%d/im/upload" % self.instance.ports["im_upload"])
        self.assertIn("im_upload_url=" + upload + "\n", main.ports_ini(self.instance.ports))

    def test_pictures_and_videos_stored_by_content_and_served_back(self):
        for body, kind, size in [(png(3, 2), "image/png", (3, 2)), (jpeg(640, 480), "image/jpeg", (640, 480)),
                                 (MP4, "video/mp4", (0, 0))]:
            with self.subTest(kind):
                status, answer = self.post(body, kind)
                self.assertEqual((status, answer["code"]), (200, 0), answer)
                data = answer["data"]
                self.assertEqual((data["width"], data["height"], data["size"]), size + (len(body),))
                self.assertRegex(data["url"], r"^http://127\.0\.0\.1:\d+/files/im/[0-9a-f]{64}\.(png|jpg|mp4)$")
                self.assertEqual(self.get(data["url"])[:2], (200, kind))
                self.assertEqual(self.get(data["url"])[3], body)
                # the same bytes again: the same address, one file
                self.assertEqual(self.post(body, kind)[1]["data"]["url"], data["url"])
        self.assertEqual(len(os.listdir(os.path.join(self.instance.state, "files", "im"))), 3)
        url = self.post(MP4, "video/mp4")[1]["data"]["url"]
        self.assertEqual(self.get(url, {"Range": "bytes=4-11"})[1:], ("video/mp4", "bytes 4-11/%d" % len(MP4),
                                                                       b"ftypisom"))
        self.assertEqual(self.get(url, {"Range": "bytes=%d-" % (len(MP4) + 5)})[0], 416)
        for bad in ("/files/im/../store.json", "/files/im/" + "a" * 64 + ".png", "/files/im/x.png"):
            self.assertEqual(self.get(url.split("/files/")[0] + bad)[0], 404, bad)

    def test_refusals(self):
        mira = self.instance.login("mira@talvenor.test", "mira-demo")
        expired = self.instance.running.service.usersigs.issue("10001", lifetime=-1)
        cases = [
            ("no signature", dict(sig=""), 401, 70003),
            ("another user's signature", dict(sig=mira["secretkey"]), 401, 70003),
            ("forged", dict(sig=self.demo["secretkey"][:-2] + "00"), 401, 70003),
            ("unknown user", dict(user="99999"), 401, 70003),
            ("the AI account", dict(user="@RBT#AI"), 401, 70003),
            ("expired", dict(sig=expired), 401, 70001),
            ("type not accepted", dict(kind="image/gif"), 415, 6017),
            ("PNG named JPEG", dict(kind="image/jpeg"), 400, 6017),
            ("text named video", dict(body=b"hello world, not a video"), 400, 6017),
            ("empty", dict(body=b""), 400, 6017),
            ("too large", dict(headers={"Content-Length": str(im_upload.MAX_UPLOAD + 1)}, body=b""), 413, 6013),
        ]
        for name, case, status, code in cases:
            with self.subTest(name):
                kind = case.get("kind", "video/mp4" if "body" in case else "image/png")
                got_status, answer = self.post(case.get("body", png(1, 1)), kind, case.get("user"), case.get("sig"),
                                               case.get("headers"))
                self.assertEqual((got_status, answer["code"]), (status, code), answer)
                self.assertIsNone(answer["data"])
        self.instance.control("/im/expire", {"user": "10001"})
        self.assertEqual(self.post(png(1, 1), "image/png")[1]["code"], 70001)
        self.assertFalse(os.path.exists(os.path.join(self.instance.state, "files", "im")))

    def test_jpeg_dimensions_and_broken_pictures(self):
        cases = [(jpeg(17, 9), (17, 9)), (b"\xff\xd8\xff\xd9", None), (b"\xff\xd8\xff\xe0\x00", None),
                 (b"\xff\xd8" + b"\xff\xe0\x00\x01", None), (png(1, 1)[:20], None)]
        for data, size in cases:
            with self.subTest(data[:8]):
                check = im_upload.png_size if data.startswith(b"\x89PNG") else im_upload.jpeg_size
                if size is None:
                    with self.assertRaises((im_upload.BadContent, struct.error)):
                        check(data)
                else:
                    self.assertEqual(check(data), size)


class UploadRestartTest(unittest.TestCase):
    def test_files_survive_a_restart(self):
        state = tempfile.mkdtemp(prefix="standin-upload-")
        self.addCleanup(shutil.rmtree, state, True)
        running = main.start(settings(), state)
        try:
            instance = _Bound(running)
            url = UploadTest.post.__get__(_Poster(instance))(png(2, 2), "image/png")[1]["data"]["url"]
        finally:
            running.stop()
        running = main.start(settings(), state)
        try:
            path = urllib.parse.urlsplit(url).path
            conn = http.client.HTTPConnection("127.0.0.1", running.ports["im_upload"], timeout=10)
            conn.request("GET", path)
            r = conn.getresponse()
            self.assertEqual((r.status, r.read()), (200, png(2, 2)))
            conn.close()
        finally:
            running.stop()


class StoreWriteTest(unittest.TestCase):
    def test_clean_stop_writes_pending_changes_and_a_fault_drops_only_its_own(self):
        state = tempfile.mkdtemp(prefix="standin-store-")
        self.addCleanup(shutil.rmtree, state, True)
        running = main.start(settings(), state)
        try:
            store = running.service.store
            with store.lock:
                store.begin()
                store.collection("im", {}).setdefault("messages", []).append({"msgID": "kept"})
                store.save()
                store.begin()
                store.data["im"]["messages"].append({"msgID": "dropped"})
                store.data["users"]["list"][0]["name"] = "half-written"
                store.rollback()
            self.assertEqual([m["msgID"] for m in store.data["im"]["messages"]][-1:], ["kept"])
            self.assertEqual(store.data["users"]["list"][0]["name"], "Demo Traveller")
            with store.lock:
                store.data["im"]["messages"].append({"msgID": "just before the stop"})
                store.save()
        finally:
            running.stop()
        with open(os.path.join(state, "store.json"), encoding="utf-8") as f:
            saved = json.load(f)
        self.assertEqual([m["msgID"] for m in saved["im"]["messages"]][-2:], ["kept", "just before the stop"])


class _Bound(Instance):
    def __init__(self, running):
        self.settings = settings()
        self.running = running


class _Poster:
    def __init__(self, instance):
        self.instance = instance
        self.demo = instance.login()


if __name__ == "__main__":
    unittest.main()
