#!/usr/bin/python3
"""Benchmarks of the stand-in service's messaging side, on loopback.

1. The store after N messages (default 10,000): size of store.json, time to start the stand-in
   on it against the time to start on the bare seed, and the cost of one whole store write.
2. Round trip of a text between two signed-in clients: from the sender's sendMessage to the
   receiver's recvNewMessage, median and 99th percentile, on the bare seed and on the store of
   N messages; the reference is a plain WebSocket echo on loopback measured in the same run.

Usage: bench/bench_standin.py [--messages N] [--round-trips M]"""

import argparse
import asyncio
import json
import os
import shutil
import statistics
import sys
import tempfile
import time

import websockets

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "devservice"))

from standin import main  # noqa: E402
from standin.settings import Settings  # noqa: E402


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100.0 * (len(ordered) - 1))))]


class Client:
    def __init__(self, ws):
        self.ws = ws
        self.next_id = 0
        self.waiting = {}
        self.messages = asyncio.Queue()
        self.reader = asyncio.ensure_future(self._read())

    async def _read(self):
        async for text in self.ws:
            frame = json.loads(text)
            if "id" in frame and frame["id"] in self.waiting:
                self.waiting.pop(frame["id"]).set_result(frame)
            elif frame.get("event") == "recvNewMessage":
                self.messages.put_nowait((time.perf_counter(), frame["data"]))

    def send(self, op, **args):
        self.next_id += 1
        future = asyncio.get_running_loop().create_future()
        self.waiting[self.next_id] = future
        return self.ws.send(json.dumps({"id": self.next_id, "op": op, "args": args})), future

    async def call(self, op, **args):
        sent, future = self.send(op, **args)
        await sent
        frame = await future
        if frame["code"] != 0:
            raise RuntimeError("%s: %s %s" % (op, frame["code"], frame["desc"]))
        return frame["data"]


def sign_in_data(running, user_id):
    return running.service.usersigs.issue(user_id)


async def connect(running, user_id):
    ws = await websockets.connect("ws://127.0.0.1:%d" % running.ports["im"], max_size=None, close_timeout=0.5)
    client = Client(ws)
    await client.call("login", userID=user_id, userSig=sign_in_data(running, user_id))
    return client


async def fill(running, count, window=200):
    """Sends `count` texts from the demo user to Mira, `window` requests in flight at a time."""
    demo = await connect(running, "10001")
    done = 0
    while done < count:
        batch = min(window, count - done)
        futures = []
        for i in range(batch):
            sent, future = demo.send("sendMessage", receiver="10002",
                                     text="bench message %d: the quick brown fox jumps over the lazy dog" % (done + i))
            await sent
            futures.append(future)
        for frame in await asyncio.gather(*futures):
            if frame["code"] != 0:
                raise RuntimeError("send refused: %s" % frame)
        done += batch
    await demo.ws.close()


async def round_trips(running, count):
    demo, mira = await connect(running, "10001"), await connect(running, "10002")
    times = []
    for i in range(count):
        start = time.perf_counter()
        await demo.call("sendMessage", receiver="10002", text="ping %d" % i)
        while True:
            arrived, message = await mira.messages.get()
            if message["text"] == "ping %d" % i:
                break
        times.append((arrived - start) * 1000.0)
    await demo.ws.close()
    await mira.ws.close()
    return times


async def echo_round_trips(count):
    async def echo(ws, path=None):
        async for text in ws:
            await ws.send(text)
    server = await websockets.serve(echo, "127.0.0.1", 0)
    port = server.sockets[0].getsockname()[1]
    times = []
    async with websockets.connect("ws://127.0.0.1:%d" % port) as ws:
        for i in range(count):
            start = time.perf_counter()
            await ws.send(json.dumps({"id": i, "op": "sendMessage", "args": {"receiver": "10002", "text": "ping"}}))
            await ws.recv()
            times.append((time.perf_counter() - start) * 1000.0)
    server.close()
    await server.wait_closed()
    return times


def timed_start(settings, state):
    start = time.perf_counter()
    running = main.start(settings, state)
    return running, (time.perf_counter() - start) * 1000.0


def report_trips(name, times, reference):
    median, p99 = statistics.median(times), percentile(times, 99)
    print("%-34s median %7.3f ms  p99 %7.3f ms  (%.1fx / %.1fx the echo)" % (
        name, median, p99, median / statistics.median(reference), p99 / percentile(reference, 99)))


def main_(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--messages", type=int, default=10000)
    parser.add_argument("--round-trips", type=int, default=1000)
    args = parser.parse_args(argv)
    settings = Settings.load(None)
    state = tempfile.mkdtemp(prefix="bench-standin-")
    try:
        echo = asyncio.run(echo_round_trips(args.round_trips))
        print("%-34s median %7.3f ms  p99 %7.3f ms" % ("reference: WebSocket echo", statistics.median(echo),
                                                        percentile(echo, 99)))
        running, seed_start = timed_start(settings, state)
        try:
            report_trips("text round trip, seed store", asyncio.run(round_trips(running, args.round_trips)), echo)
            started = time.perf_counter()
            asyncio.run(fill(running, args.messages))
            fill_s = time.perf_counter() - started
            print("%-34s %d messages in %.2f s (%.0f per second)" % ("filling", args.messages, fill_s,
                                                                  args.messages / fill_s))
            report_trips("text round trip, %d messages" % args.messages,
                         asyncio.run(round_trips(running, args.round_trips)), echo)
            store = running.service.store
            with store.lock:
                started = time.perf_counter()
                store._write()
                write_ms = (time.perf_counter() - started) * 1000.0
                started = time.perf_counter()
                with open(os.path.join(state, "indented.json"), "w", encoding="utf-8") as f:
                    f.write(json.dumps(store.data, ensure_ascii=False, indent=1))
                indented_ms = (time.perf_counter() - started) * 1000.0
                started = time.perf_counter()
                store.begin()
                mark_ms = (time.perf_counter() - started) * 1000.0
            os.remove(os.path.join(state, "indented.json"))
        finally:
            running.stop()
        size = os.path.getsize(os.path.join(state, "store.json"))
        running, full_start = timed_start(settings, state)
        running.stop()
        print("%-34s %.2f MB" % ("store.json after %d messages" % args.messages, size / 1e6))
        print("%-34s %.1f ms (seed store: %.1f ms, %.1fx)" % ("start on it", full_start, seed_start,
                                                               full_start / seed_start))
        print("%-34s %.1f ms (indented, as once after every operation: %.1f ms, %.1fx)" % (
            "one whole store write", write_ms, indented_ms, indented_ms / write_ms))
        print("%-34s %.2f ms" % ("rollback mark per operation", mark_ms))
    finally:
        shutil.rmtree(state, ignore_errors=True)


if __name__ == "__main__":
    main_()
