"""The stand-in's persistent store: one JSON file in the state folder, seeded from seed/.

Every seed file seed/<name>.json becomes the collection store[<name>]; pictures under
seed/files/ are copied to the state folder's files/ and served as /files/<name>.
Passwords never stay in the clear: a seed "password" becomes a salted hash when loaded.

Writing the whole store costs time that grows with it (about 0.1 s at 10,000 messages), so
`save()` only marks it changed: a writer thread writes it at most every WRITE_DELAY seconds, and
`close()` (a clean stop) writes what is still pending. A command that fails goes back to the
state marked by `begin()` in memory (`rollback()`), not to the file."""

import copy
import glob
import hashlib
import hmac
import json
import os
import pickle
import shutil
import threading
import time

WRITE_DELAY = 0.25
SEED_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "seed")
# Content for trying the client by hand (friends, requests, messages); its collections replace
# the seed's. `devservice/run --demo` (and so `scripts/run`) uses it; tests start from the seed.
DEMO_SEED_DIR = os.path.join(os.path.dirname(SEED_DIR), "seed-demo")


def hash_password(password, salt=None):
    salt = salt or os.urandom(8).hex()
    digest = hashlib.pbkdf2_hmac("sha256", password.encode("utf-8"), salt.encode("ascii"), 1000)
    return salt + "$" + digest.hex()


def check_password(password, stored):
    if not isinstance(stored, str) or "$" not in stored:
        return False
    salt = stored.split("$", 1)[0]
    return hmac.compare_digest(hash_password(password, salt), stored)


class Store:
    def __init__(self, state_dir, seed_dir=SEED_DIR, overlay_dir=None):
        self.state_dir = state_dir
        self.seed_dir = seed_dir
        self.overlay_dir = overlay_dir
        self.path = os.path.join(state_dir, "store.json")
        self.files_dir = os.path.join(state_dir, "files")
        self.lock = threading.RLock()
        self.data = {}
        self._mark = None
        self._dirty = False
        self._closed = False
        self._wake = threading.Condition(self.lock)
        os.makedirs(self.files_dir, exist_ok=True)
        if os.path.exists(self.path):
            try:
                with open(self.path, encoding="utf-8") as f:
                    self.data = json.load(f)
            except (OSError, ValueError):
                # A damaged store is kept aside for inspection and the seed takes over.
                os.replace(self.path, self.path + ".damaged")
                self.reset()
            else:
                self._add_missing_collections()
        else:
            self.reset()
        self._writer = threading.Thread(target=self._write_loop, name="standin-store", daemon=True)
        self._writer.start()

    def _seed(self):
        data = {}
        paths = sorted(glob.glob(os.path.join(self.seed_dir, "*.json")))
        if self.overlay_dir:
            paths += sorted(glob.glob(os.path.join(self.overlay_dir, "*.json")))
        for path in paths:
            name = os.path.splitext(os.path.basename(path))[0]
            with open(path, encoding="utf-8") as f:
                data[name] = json.load(f)
        for user in data.get("users", {}).get("list", []):
            if "password" in user:
                user["password_hash"] = hash_password(user.pop("password"))
        return data

    def _add_missing_collections(self):
        """Seed collections that a newer command module brought are added to an old store."""
        seed = self._seed()
        added = False
        for name, value in seed.items():
            if name not in self.data:
                self.data[name] = value
                added = True
        self._copy_seed_files()
        if added:
            self.save()

    def _copy_seed_files(self):
        for path in glob.glob(os.path.join(self.seed_dir, "files", "*")):
            target = os.path.join(self.files_dir, os.path.basename(path))
            if not os.path.exists(target):
                shutil.copyfile(path, target)

    def reset(self):
        with self.lock:
            self.data = self._seed()
            shutil.rmtree(self.files_dir, ignore_errors=True)
            os.makedirs(self.files_dir, exist_ok=True)
            self._copy_seed_files()
            self.save()

    def reload(self):
        """Back to what the file holds (pending changes are dropped)."""
        with self.lock:
            with open(self.path, encoding="utf-8") as f:
                self.data = json.load(f)
            self._dirty = False

    def begin(self):
        """Marks the state that `rollback()` returns to; called before each command. The message
        list only grows during a command, so it is marked by its length instead of being copied."""
        with self.lock:
            im = self.data.get("im")
            messages = im.get("messages") if isinstance(im, dict) else None
            if not isinstance(messages, list):
                self._mark = (pickle.dumps(self.data, 5), None, 0)
                return
            im["messages"] = None
            try:
                self._mark = (pickle.dumps(self.data, 5), messages, len(messages))
            finally:
                im["messages"] = messages

    def rollback(self):
        """Drops what was changed since `begin()`."""
        with self.lock:
            if self._mark is None:
                return self.reload()
            copy_, messages, count = self._mark
            self.data = pickle.loads(copy_)
            if messages is not None:
                del messages[count:]
                self.data["im"]["messages"] = messages

    def save(self):
        """Marks the store changed; the writer thread writes it soon."""
        with self.lock:
            if self._closed:
                return self._write()
            self._dirty = True
            self._wake.notify()

    def flush(self):
        """Writes pending changes now."""
        with self.lock:
            if self._dirty:
                self._write()

    def close(self):
        """A clean stop: pending changes are written and the writer ends."""
        with self.lock:
            self._closed = True
            self._wake.notify()
            if self._dirty:
                self._write()
        if threading.current_thread() is not self._writer:
            self._writer.join(5)

    def _write(self):
        # dumps (not dump): only the text encoder runs in C, several times faster on a large store
        text = json.dumps(self.data, ensure_ascii=False, separators=(",", ":"))
        tmp = self.path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(tmp, self.path)
        self._dirty = False

    def _write_loop(self):
        while True:
            with self.lock:
                while not self._dirty and not self._closed:
                    self._wake.wait()
                if self._closed:
                    return
            time.sleep(WRITE_DELAY)  # the changes of the next moments join this write
            with self.lock:
                if self._dirty and not self._closed:
                    self._write()

    def snapshot(self):
        """A copy for the control side, without password hashes."""
        with self.lock:
            data = copy.deepcopy(self.data)
        for user in data.get("users", {}).get("list", []):
            user.pop("password_hash", None)
            user.pop("tokens", None)
        return data

    def collection(self, name, default=None):
        with self.lock:
            if name not in self.data:
                self.data[name] = {} if default is None else default
            return self.data[name]

    def save_file(self, content, extension):
        name = hashlib.sha256(content).hexdigest()[:24] + "." + extension
        path = os.path.join(self.files_dir, name)
        if not os.path.exists(path):
            tmp = path + ".tmp"
            with open(tmp, "wb") as f:
                f.write(content)
            os.replace(tmp, path)
        return "/files/" + name

    def file_path(self, name):
        """Path of a served file, or None; `name` is one path segment."""
        if not name or "/" in name or "\\" in name or name.startswith("."):
            return None
        path = os.path.join(self.files_dir, name)
        return path if os.path.isfile(path) else None
