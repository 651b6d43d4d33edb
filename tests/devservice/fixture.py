#!/usr/bin/python3
"""Starts and stops the shared stand-in service for ctest.

    fixture.py start STATE_DIR SETTINGS_FILE CONTROL_FILE [SETTINGS_INI]
    fixture.py stop STATE_DIR

`start` launches devservice/run in the background with a fresh state folder, waits until both
API lines and the control side answer, and returns; the service stops by itself when the
process that ran ctest ends, so an interrupted run leaves nothing behind. `stop` ends it."""

import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import time
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUN = os.path.join(ROOT, "devservice", "run")


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().split(")")[-1].split()[0] != "Z"
    except OSError:
        return True


def read_pid(state):
    try:
        with open(os.path.join(state, "service.pid")) as f:
            return int(f.read().strip())
    except (OSError, ValueError):
        return None


def stop(state):
    pid = read_pid(state)
    if pid is None or not alive(pid):
        return 0
    try:
        cmdline = open("/proc/%d/cmdline" % pid, "rb").read().decode(errors="replace")
    except OSError:
        cmdline = ""
    if "devservice" not in cmdline:
        return 0  # the pid file is stale and the number now belongs to another process
    os.kill(pid, signal.SIGTERM)
    for _ in range(100):
        if not alive(pid):
            return 0
        time.sleep(0.05)
    os.kill(pid, signal.SIGKILL)
    return 0


def answers(host_port):
    """True when an HTTP server answers on host:port."""
    host, port = host_port.rsplit(":", 1)
    try:
        with socket.create_connection((host, int(port)), timeout=2) as s:
            s.sendall(b"GET /health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
            return s.recv(12).startswith(b"HTTP/1.")
    except OSError:
        return False


def start(state, settings_file, control_file, settings_ini=None):
    stop(state)
    shutil.rmtree(state, ignore_errors=True)
    os.makedirs(state)
    command = [RUN, "--state", state, "--ports-file", settings_file, "--control-file", control_file,
               "--pid-file", os.path.join(state, "service.pid"), "--exit-with", str(os.getppid())]
    if settings_ini:
        command += ["--settings", settings_ini]
    log = open(os.path.join(state, "service.log"), "wb")
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                               start_new_session=True)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if process.poll() is not None:
            log.close()
            sys.stderr.write(open(os.path.join(state, "service.log")).read())
            print("the stand-in service ended at start", file=sys.stderr)
            return 1
        if os.path.exists(settings_file) and os.path.exists(control_file):
            lines = {}
            for line in open(settings_file, encoding="utf-8"):
                if line.startswith("api_line_"):
                    key, value = line.strip().split("=", 1)
                    lines[key] = value
            control = open(control_file).read().strip()
            if len(lines) == 2 and all(answers(v) for v in lines.values()):
                with urllib.request.urlopen(control + "/health", timeout=5) as r:
                    if json.load(r).get("ok"):
                        print("stand-in service ready: %s, control %s" % (lines, control))
                        return 0
        time.sleep(0.1)
    process.terminate()
    print("the stand-in service did not answer within 30 s", file=sys.stderr)
    return 1


if __name__ == "__main__":
    if len(sys.argv) >= 4 and sys.argv[1] == "start":
        sys.exit(start(*sys.argv[2:6]))
    if len(sys.argv) == 3 and sys.argv[1] == "stop":
        sys.exit(stop(sys.argv[2]))
    print(__doc__, file=sys.stderr)
    sys.exit(2)
