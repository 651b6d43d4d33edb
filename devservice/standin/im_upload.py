"""Pictures and videos of the messaging side: uploaded over HTTP on their own loopback port,
stored by content in the state folder (files/im/<sha256>.<ext>) and served back by address.

POST /im/upload with the headers X-Im-User and X-Im-Sig (a messaging user signature, checked as
at the messaging sign-in), Content-Type image/png, image/jpeg or video/mp4 and the raw bytes as
the body. GET /files/im/<name> serves a stored file (with byte ranges, for video players)."""

import hashlib
import json
import os
import re
import struct
import threading

from .server import QuietServer, _Base

AI_ACCOUNT = "@RBT#AI"

MAX_UPLOAD = 20 * 1024 * 1024
CODE_OK, CODE_TOO_LARGE, CODE_BAD_CONTENT = 0, 6013, 6017
CODE_SIG_INVALID = 70003
KINDS = {"image/png": "png", "image/jpeg": "jpg", "video/mp4": "mp4"}
CONTENT_TYPES = {ext: kind for kind, ext in KINDS.items()}
STORED_NAME = re.compile(r"^[0-9a-f]{64}\.(png|jpg|mp4)$")
CHUNK = 256 * 1024


class BadContent(Exception):
    pass


def png_size(data):
    if len(data) < 24 or not data.startswith(b"\x89PNG\r\n\x1a\n") or data[12:16] != b"IHDR":
        raise BadContent("not a PNG picture")
    width, height = struct.unpack(">II", data[16:24])
    return width, height


def jpeg_size(data):
    """Width and height from the first frame header (SOF0 to SOF15 but DHT, JPG and DAC)."""
    if not data.startswith(b"\xff\xd8\xff"):
        raise BadContent("not a JPEG picture")
    i = 2
    while i + 4 <= len(data):
        if data[i] != 0xFF:
            raise BadContent("broken JPEG marker")
        marker = data[i + 1]
        if marker == 0xFF:  # fill byte
            i += 1
            continue
        if marker in (0xD8, 0x01) or 0xD0 <= marker <= 0xD7:  # markers without a length
            i += 2
            continue
        length = struct.unpack(">H", data[i + 2:i + 4])[0]
        if length < 2:
            raise BadContent("broken JPEG segment")
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            if i + 9 > len(data):
                break
            height, width = struct.unpack(">HH", data[i + 5:i + 9])
            return width, height
        if marker in (0xD9, 0xDA):  # end of picture or start of scan before any frame header
            break
        i += 2 + length
    raise BadContent("JPEG without a frame header")


def check_mp4(data):
    # An MP4 file starts with its "ftyp" box: a 32-bit size, then the type.
    if len(data) < 12 or data[4:8] != b"ftyp" or struct.unpack(">I", data[:4])[0] < 8:
        raise BadContent("not an MP4 video")
    return 0, 0


CHECKS = {"png": png_size, "jpg": jpeg_size, "mp4": check_mp4}


class UploadHandler(_Base):
    service = None

    def answer(self, status, code, desc, data=None):
        body = json.dumps({"code": code, "desc": desc, "data": data})
        self.send_body(status, body, "application/json; charset=utf-8")

    def _check_signature(self):
        user_id = self.headers.get("X-Im-User") or ""
        sig = self.headers.get("X-Im-Sig") or ""
        im = self.service.im
        with self.service.store.lock:
            known = bool(user_id) and im is not None and user_id != AI_ACCOUNT and im._user(user_id) is not None
            not_before = im._im()["sig_not_before"].get(user_id, 0) if known else 0
        if not known:
            return CODE_SIG_INVALID, "no such user"
        return self.service.usersigs.check(user_id, sig, not_before)

    def do_POST(self):
        if self.path.split("?", 1)[0] != "/im/upload":
            self.close_connection = True
            return self.answer(404, CODE_BAD_CONTENT, "unknown path")
        code, desc = self._check_signature()
        if code:
            self.close_connection = True
            return self.answer(401, code, desc)
        length = self.headers.get("Content-Length", "")
        if not length.isdigit():
            self.close_connection = True
            return self.answer(411, CODE_BAD_CONTENT, "Content-Length is needed")
        if int(length) > MAX_UPLOAD:
            self.close_connection = True  # the body is not read
            return self.answer(413, CODE_TOO_LARGE, "a file may hold at most %d bytes" % MAX_UPLOAD)
        data = self.rfile.read(int(length))
        kind = (self.headers.get("Content-Type") or "").split(";", 1)[0].strip().lower()
        ext = KINDS.get(kind)
        if ext is None:
            return self.answer(415, CODE_BAD_CONTENT, "Content-Type must be image/png, image/jpeg or video/mp4")
        if len(data) != int(length) or not data:
            return self.answer(400, CODE_BAD_CONTENT, "the body is empty or cut short")
        try:
            width, height = CHECKS[ext](data)
        except (BadContent, struct.error) as exc:
            return self.answer(400, CODE_BAD_CONTENT, "content does not match %s: %s" % (kind, exc))
        name = self.server.save(data, ext)
        url = "http://127.0.0.1:%d/files/im/%s" % (self.server.server_address[1], name)
        self.answer(200, CODE_OK, "", {"url": url, "size": len(data), "width": width, "height": height})

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        name = path[len("/files/im/"):] if path.startswith("/files/im/") else ""
        full = os.path.join(self.server.folder(), name) if STORED_NAME.match(name) else None
        if not full or not os.path.isfile(full):
            return self.send_body(404, "not found")
        size = os.path.getsize(full)
        start, end, status = 0, size - 1, 200
        wanted = re.match(r"^bytes=(\d*)-(\d*)$", self.headers.get("Range", "").strip())
        if wanted and size and (wanted.group(1) or wanted.group(2)):
            if wanted.group(1):
                start = int(wanted.group(1))
                end = min(int(wanted.group(2)), size - 1) if wanted.group(2) else size - 1
            else:  # the last n bytes
                start = max(0, size - int(wanted.group(2)))
            if start > end or start >= size:
                return self.send_body(416, "", extra={"Content-Range": "bytes */%d" % size})
            status = 206
        self.send_response(status)
        self.send_header("Content-Type", CONTENT_TYPES[name.rsplit(".", 1)[1]])
        self.send_header("Content-Length", str(end - start + 1))
        self.send_header("Accept-Ranges", "bytes")
        if status == 206:
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, end, size))
        self.end_headers()
        with open(full, "rb") as f:
            f.seek(start)
            left = end - start + 1
            while left > 0:
                chunk = f.read(min(CHUNK, left))
                if not chunk:
                    break
                self.wfile.write(chunk)
                left -= len(chunk)


class UploadServer(QuietServer):
    def __init__(self, service, port=0):
        handler = type("UploadHandler", (UploadHandler,), {"service": service})
        super().__init__(("127.0.0.1", port), handler)
        self.service = service
        self.thread = threading.Thread(target=self.serve_forever, name="standin-im-upload", daemon=True)
        self.thread.start()

    @property
    def port(self):
        return self.server_address[1]

    @property
    def url(self):
        return "http://127.0.0.1:%d/im/upload" % self.port

    def folder(self):
        return os.path.join(self.service.store.files_dir, "im")

    def save(self, data, ext):
        """Stores the bytes under their SHA-256 (the same file is kept once); returns the name."""
        name = hashlib.sha256(data).hexdigest() + "." + ext
        folder = self.folder()
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            tmp = "%s.%d.tmp" % (path, threading.get_ident())
            with open(tmp, "wb") as f:
                f.write(data)
            os.replace(tmp, path)
        return name

    def stop(self):
        self.shutdown()
        self.server_close()
