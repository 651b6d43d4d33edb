"""The stand-in's persistent store: one JSON file in the state folder, seeded from seed/.

Every seed file seed/<name>.json becomes the collection store[<name>]; pictures under
seed/files/ are copied to the state folder's files/ and served as /files/<name>.
Passwords never stay in the clear: a seed "password" becomes a salted hash when loaded."""

import copy
import glob
import hashlib
import hmac
import json
import os
import shutil
import threading

SEED_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "seed")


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
    def __init__(self, state_dir, seed_dir=SEED_DIR):
        self.state_dir = state_dir
        self.seed_dir = seed_dir
        self.path = os.path.join(state_dir, "store.json")
        self.files_dir = os.path.join(state_dir, "files")
        self.lock = threading.RLock()
        self.data = {}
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

    def _seed(self):
        data = {}
        for path in sorted(glob.glob(os.path.join(self.seed_dir, "*.json"))):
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
        """Back to the last saved store."""
        with self.lock:
            with open(self.path, encoding="utf-8") as f:
                self.data = json.load(f)

    def save(self):
        with self.lock:
            tmp = self.path + ".tmp"
            with open(tmp, "w", encoding="utf-8") as f:
                json.dump(self.data, f, ensure_ascii=False, indent=1)
            os.replace(tmp, self.path)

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
