"""Starts the stand-in: two API lines and the control side, each on its own loopback port."""

import argparse
import importlib
import os
import pkgutil
import signal
import sys
import threading
import time

from . import im, im_upload, server, wire
from .settings import Settings, SettingsError
from .store import DEMO_SEED_DIR


def load_commands():
    """Imports every module of the commands package; each registers its handlers."""
    import commands
    for info in sorted(pkgutil.iter_modules(commands.__path__), key=lambda i: i.name):
        if not info.name.startswith("_"):
            importlib.import_module("commands." + info.name)


def write_atomic(path, text):
    directory = os.path.dirname(os.path.abspath(path))
    os.makedirs(directory, exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def ports_ini(ports):
    return ("; Written by the stand-in service: the client's settings override for this run.\n"
            "[api]\napi_scheme=http\napi_line_a=127.0.0.1:%d\napi_line_b=127.0.0.1:%d\n"
            "[im]\nim_url=ws://127.0.0.1:%d\nim_upload_url=http://127.0.0.1:%d/im/upload\n"
            % (ports["a"], ports["b"], ports["im"], ports["im_upload"]))


class Running:
    """A started stand-in; `stop()` shuts every server down."""

    def __init__(self, service, servers, threads):
        self.service = service
        self.servers = servers
        self.threads = threads

    @property
    def ports(self):
        ports = {name: s.server_address[1] for name, s in self.servers.items()}
        ports["im"] = self.service.im.port
        ports["im_upload"] = self.service.im_upload.port
        return ports

    @property
    def control_url(self):
        return "http://127.0.0.1:%d" % self.servers["control"].server_address[1]

    def stop(self):
        self.service.stopping.set()
        for s in self.servers.values():
            s.shutdown()
            s.server_close()
        self.service.im.stop()
        self.service.im_upload.stop()
        self.service.store.close()  # writes what is still pending


def start(settings, state_dir, port_a=0, port_b=0, control_port=0, time_window=300, seed_dir=None,
          im_port=0, sig_lifetime=None, upload_port=0, demo=False):
    load_commands()
    wire.warm_up(settings)
    service = server.Service(settings, state_dir, time_window, seed_dir,
                             overlay_dir=DEMO_SEED_DIR if demo else None,
                             **({"sig_lifetime": sig_lifetime} if sig_lifetime else {}))
    service.im = im.ImServer(service, im_port)
    service.im_upload = im_upload.UploadServer(service, upload_port)
    servers = {
        "a": server.make_server(service, server.ApiHandler, port_a, line="a"),
        "b": server.make_server(service, server.ApiHandler, port_b, line="b"),
        "control": server.make_server(service, server.ControlHandler, control_port),
    }
    service.servers = {k: v for k, v in servers.items() if k != "control"}
    threads = []
    for name, s in servers.items():
        t = threading.Thread(target=s.serve_forever, name="standin-" + name, daemon=True)
        t.start()
        threads.append(t)
    return Running(service, servers, threads)


def _alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    return True


def main(argv=None):
    parser = argparse.ArgumentParser(prog="devservice/run", description=__doc__)
    parser.add_argument("--state", default=os.path.join(os.getcwd(), ".devservice-state"),
                        help="state folder (store, pictures); created when missing")
    parser.add_argument("--settings", help="build-time settings INI (default config/development.ini)")
    parser.add_argument("--ports-file", help="write the client's settings override INI here")
    parser.add_argument("--control-file", help="write the control side's base URL here")
    parser.add_argument("--pid-file", help="write the process id here")
    parser.add_argument("--port-a", type=int, default=0, help="port of API line A (default: a free one)")
    parser.add_argument("--port-b", type=int, default=0, help="port of API line B (default: a free one)")
    parser.add_argument("--control-port", type=int, default=0, help="port of the control side")
    parser.add_argument("--im-port", type=int, default=0, help="port of the messaging side (WebSocket)")
    parser.add_argument("--upload-port", type=int, default=0,
                        help="port of the messaging side's picture and video upload (HTTP)")
    parser.add_argument("--sig-lifetime", type=int, default=0,
                        help="lifetime of a messaging user signature in seconds (default 7 days)")
    parser.add_argument("--time-window", type=int, default=300,
                        help="accepted distance of a request's timestamp from now, in seconds")
    parser.add_argument("--demo", action="store_true",
                        help="seed with the demo content of seed-demo/ (friends, requests, messages)")
    parser.add_argument("--reset", action="store_true", help="start from the seed, dropping the old store")
    parser.add_argument("--exit-with", type=int, metavar="PID",
                        help="stop when the process PID ends (used by the test fixture)")
    args = parser.parse_args(argv)

    try:
        settings = Settings.load(args.settings)
    except SettingsError as exc:
        print("devservice: " + str(exc), file=sys.stderr)
        return 2
    os.makedirs(args.state, exist_ok=True)
    if args.reset and os.path.exists(os.path.join(args.state, "store.json")):
        os.remove(os.path.join(args.state, "store.json"))
    try:
        running = start(settings, args.state, args.port_a, args.port_b, args.control_port, args.time_window,
                        im_port=args.im_port, upload_port=args.upload_port, demo=args.demo, sig_lifetime=args.sig_lifetime or None)
    except OSError as exc:
        print("devservice: cannot listen: " + str(exc), file=sys.stderr)
        return 2

    done = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: done.set())
    signal.signal(signal.SIGINT, lambda *_: done.set())
    if args.pid_file:
        write_atomic(args.pid_file, "%d\n" % os.getpid())
    if args.control_file:
        write_atomic(args.control_file, running.control_url + "\n")
    if args.ports_file:
        write_atomic(args.ports_file, ports_ini(running.ports))
    ports = running.ports
    print("devservice: line a on 127.0.0.1:%d, line b on 127.0.0.1:%d, messaging at ws://127.0.0.1:%d "
          "(uploads on port %d), control at %s" % (ports["a"], ports["b"], ports["im"], ports["im_upload"],
                                                   running.control_url), flush=True)
    while not done.wait(1.0):
        if args.exit_with and not _alive(args.exit_with):
            break
    running.stop()
    return 0
