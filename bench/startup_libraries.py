#!/usr/bin/env python3
"""What each shared library costs the start.

Two measures, both beside the minimal Qt Quick window (bench_startup_reference):

- each library the client links and the minimal window does not, loaded into the minimal window
  before main() (LD_PRELOAD, as linking would load it: its dependencies, relocations and static
  constructors): start to the first frame and resident memory at that frame, medians of the runs,
  less the minimal window's own;
- the client (bench_startup --client) at its first frame: resident memory per mapped file, so the
  libraries and QML plugins loaded at run time (dlopen) show with what they keep.

  bench/startup_libraries.py [build folder, default build-rel] [runs, default 7]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build-rel"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
client = [os.path.join(build, "bench", "bench_startup"), "--client"]
reference = [os.path.join(build, "bench", "bench_startup_reference")]


def environment(extra=None):
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    env.update(extra or {})
    return env


def one(program, extra=None):
    """(ms from start to the first frame, MB resident at it)"""
    with tempfile.TemporaryDirectory() as profile:
        extra = dict(extra or {})
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            os.makedirs(os.path.join(profile, name))
            extra[name] = os.path.join(profile, name)
        started = time.monotonic_ns()
        out = subprocess.run(program, env=environment(extra), capture_output=True, timeout=60).stdout.decode()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 4 and parts[0] == "frame":
            return (int(parts[1]) - started) / 1e6, int(parts[3]) / 1024
    return None


def medians(program, extra=None):
    got = [r for r in (one(program, extra) for _ in range(runs)) if r]
    return statistics.median(r[0] for r in got), statistics.median(r[1] for r in got)


def paired(extra):
    """Median extra ms and MB of the minimal window with `extra`, each run beside a plain one."""
    ms, mb = [], []
    for _ in range(runs):
        plain, loaded = one(reference), one(reference, extra)
        if plain and loaded:
            ms.append(loaded[0] - plain[0])
            mb.append(loaded[1] - plain[1])
    return statistics.median(ms), statistics.median(mb)


def libraries(program):
    out = subprocess.run(["ldd", program[0]], capture_output=True).stdout.decode()
    found = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[1] == "=>":
            found[parts[0]] = parts[2]
    return found


def mapped_at_first_frame(program):
    """Resident kB per mapped file of the program a moment after its first frame."""
    with tempfile.TemporaryDirectory() as profile:
        extra = {"TALVENOR_BENCH_CLOSE_AFTER_MS": "3000"}
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            os.makedirs(os.path.join(profile, name))
            extra[name] = os.path.join(profile, name)
        p = subprocess.Popen(program, env=environment(extra), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        for line in p.stdout:
            if line.startswith(b"frame"):
                break
        per = {}
        name = "[anonymous]"
        with open(f"/proc/{p.pid}/smaps") as smaps:
            for line in smaps:
                parts = line.split()
                if len(parts) >= 5 and "-" in parts[0] and ":" in parts[3]:
                    name = parts[5] if len(parts) >= 6 else "[anonymous]"
                elif parts and parts[0] == "Rss:":
                    per[name] = per.get(name, 0) + int(parts[1])
        p.wait(timeout=30)
    return per


def main():
    base_ms, base_mb = medians(reference)
    print(f"minimal window: {base_ms:.1f} ms to the first frame, {base_mb:.1f} MB (medians of {runs})")
    client_ms, client_mb = medians(client)
    print(f"client: {client_ms:.1f} ms, {client_mb:.1f} MB; ratios {client_ms / base_ms:.2f} and {client_mb / base_mb:.2f}")
    extra = {k: v for k, v in libraries(client).items() if k not in libraries(reference)}
    print(f"\n{len(extra)} libraries the client links beyond the minimal window, each preloaded into it"
          " (with what it needs in turn), extra ms and MB over a plain minimal window started beside each run (medians), by memory:")
    rows = []
    for soname, path in sorted(extra.items()):
        ms, mb = paired({"LD_PRELOAD": path})
        rows.append((mb, ms, soname))
    for mb, ms, soname in sorted(rows, reverse=True):
        print(f"  {soname:32} {ms:+7.1f} ms {mb:+6.1f} MB")
    ms, mb = paired({"LD_PRELOAD": ":".join(extra.values())})
    print(f"  {'all of them together':32} {ms:+7.1f} ms {mb:+6.1f} MB")

    per_client = mapped_at_first_frame(client)
    per_ref = mapped_at_first_frame(reference)
    print("\nresident at the first frame by mapped file, client beside the minimal window (kB, above 300):")
    for name, kb in sorted(per_client.items(), key=lambda kv: -kv[1]):
        ref = per_ref.get(name, 0)
        if kb - ref > 300:
            print(f"  {kb:8d} {ref:8d}  {name}")


if __name__ == "__main__":
    main()
