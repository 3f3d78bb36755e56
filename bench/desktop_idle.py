#!/usr/bin/env python3
"""What the desktop program costs while the player only looks on.

Writes a save of a location with the headless program beside it, starts the window program on
that save (a relaunch) under SDL's off-screen video driver, pinned to a few cores, lets it play for
a minute, then reads from /proc how much CPU it used over the next seconds with nobody touching it,
and its peak resident memory.

  bench/desktop_idle.py build/release/corvanta --location new
  bench/desktop_idle.py build/release/corvanta --location full --cores 8-11 --runs 3

Locations: "new" (a new player: line 1 bought, the next floor for sale, the rest in the clouds),
"full" (thirty lines at level 500, a manager at every stage, the lift and shop at level 500).
Prints one JSON line per run: cpu_percent (of one core, over the quiet span), fps (frames counted by
the game's clock from a few seconds before that span to its end), peak_mb (VmHWM) and rss_mb
(VmRSS) at the end.
Goals: at most 5 % of a core for the new player, 8 % for the full location, 90 MB at the peak.
"""

import argparse
import json
import os
import socket
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")


class Driver:
    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=30)
        self.buf = b""
        self.next_id = 0

    def ask(self, command, **fields):
        self.next_id += 1
        request = {"commandName": command, "messageId": str(self.next_id), **fields}
        self.sock.sendall((json.dumps(request) + "\n").encode())
        while True:
            while b"\n" not in self.buf:
                chunk = self.sock.recv(1 << 20)
                if not chunk:
                    raise RuntimeError("the program closed the driver connection")
                self.buf += chunk
            line, self.buf = self.buf.split(b"\n", 1)
            reply = json.loads(line)
            if reply.get("messageId") == request["messageId"]:
                if "error" in reply:
                    raise RuntimeError(f"{command}: {reply['error']}")
                return reply.get("data")

    def close(self):
        self.sock.close()


def location_record(kind):
    if kind == "new":
        lines = [{"level": 1, "isUnlocked": True}] + [{"level": 0} for _ in range(29)]
        return {"levels": lines}
    manager = "1,01/01/2024 00:00:00,False,1"
    lines = [{"level": 500, "isUnlocked": True, "managerJson": manager} for _ in range(30)]
    return {"levels": lines, "liftLevel": 500, "shopLevel": 500,
            "liftManagerStringJson": manager, "shopManagerStringJson": manager}


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def status_kb(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def wait_for(driver, path, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            if driver.ask("findObject", path=path):
                return
        except RuntimeError:
            pass
        time.sleep(0.2)
    raise RuntimeError(f"{path} did not appear within {seconds} s")


def prepare(args, data_dir):
    """The crafted save, written by the headless program beside the window program."""
    headless = os.path.join(os.path.dirname(os.path.abspath(args.exe)), "corvanta_headless")
    requests = [
        {"commandName": "advanceTime", "seconds": 3},
        {"commandName": "setPlayerData", "values": {"IsTutorialDone3": True, "IsAdsTutorialDone3": True, "IsComixDone": True,
                                                     "Migration_1": True, "LocationLevelJson_0": location_record(args.location)}},
    ]
    lines = "".join(json.dumps(r) + "\n" for r in requests)
    done = subprocess.run([headless, "--data-dir", data_dir], input=lines, capture_output=True, text=True, timeout=120)
    replies = [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]
    if done.returncode != 0 or len(replies) < len(requests) or any("error" in r for r in replies):
        raise RuntimeError(f"the headless program did not write the save: {done.stdout[-500:]}")


def run(args):
    data_dir = tempfile.mkdtemp(prefix="corvanta_idle_")
    # A player past the first start has agreed to the privacy policy (a device preference).
    with open(os.path.join(data_dir, "prefs.json"), "w", encoding="utf-8") as prefs:
        prefs.write('{"PolicyAgreement": 1}\n')
    prepare(args, data_dir)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    command = ["taskset", "-c", args.cores, args.exe, "--data-dir", data_dir, "--driver-port", "0",
               "--window", args.window, "--seed", "1"]
    program = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        port = None
        for line in program.stdout:
            if line.startswith("{") and "listening" in line:
                port = json.loads(line)["listening"]["port"]
                break
        if port is None:
            raise RuntimeError("the program printed no driver port")
        started = time.monotonic()
        driver = Driver(port)
        wait_for(driver, "//Lines/Line1", 30)
        # Back after a while away: the panel of what was earned meanwhile is closed, as a player would.
        time.sleep(3)
        driver.ask("pressKey", key="Escape")
        # A minute of play, as the peak memory is read "after a minute".
        time.sleep(max(0.0, args.settle - (time.monotonic() - started)))
        # A driver request counts as activity: the quiet span starts a few seconds after it.
        frames_before, clock_before = driver.ask("getClock")["frameCount"], time.monotonic()
        time.sleep(3)
        ticks_before, wall_before = cpu_ticks(program.pid), time.monotonic()
        time.sleep(args.seconds)
        ticks_after, wall_after = cpu_ticks(program.pid), time.monotonic()
        frames_after, clock_after = driver.ask("getClock")["frameCount"], time.monotonic()
        span = wall_after - wall_before
        result = {
            "location": args.location,
            "window": args.window,
            "cpu_percent": round(100.0 * (ticks_after - ticks_before) / TICKS / span, 1),
            "fps": round((frames_after - frames_before) / (clock_after - clock_before), 1),
            "peak_mb": round(status_kb(program.pid, "VmHWM") / 1024, 1),
            "rss_mb": round(status_kb(program.pid, "VmRSS") / 1024, 1),
        }
        if args.screenshot:
            import base64
            with open(args.screenshot, "wb") as f:
                f.write(base64.b64decode(driver.ask("getPNGScreenshot")["png"]))
        try:
            driver.ask("appEvent", event="quit")
        except RuntimeError:
            pass
        driver.close()
        program.wait(timeout=20)
        return result
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
        subprocess.run(["rm", "-rf", data_dir], check=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("exe", help="the desktop program (build/release/corvanta)")
    parser.add_argument("--location", choices=["new", "full"], default="full")
    parser.add_argument("--cores", default="0-3", help="cores to pin the program to (taskset -c)")
    parser.add_argument("--window", default="540x960")
    parser.add_argument("--settle", type=float, default=60, help="seconds from the start before measuring")
    parser.add_argument("--seconds", type=float, default=20, help="seconds measured")
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--screenshot", help="also save the last frame as this PNG")
    args = parser.parse_args()
    for _ in range(args.runs):
        print(json.dumps(run(args)), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
