#!/usr/bin/env python3
"""Plays a driver script (.jsonl) against the headless program and checks the replies.

Usage: run_script.py HEADLESS_EXE SCRIPT.jsonl [extra program options...]

Each non-blank line of the script is one request object. Lines starting with '#' are comments;
"# args: --scene Demo --seed 3" adds program options. The fresh data folder holds an accepted privacy
policy (prefs.json), so the game runs at once; "# device: fresh" leaves it out, and the script then
answers the agreement itself. Members the runner takes out before sending:

  "expect":      a partial match on the reply: every member given must be there with the same value
                 (objects recursively, lists element by element and of the same length, numbers
                 to a relative 1e-9)
  "expectError": the error type the reply must carry ("objectNotFound", ...)
  "save":        {"name": "data.0.id"} keeps a value of the reply; "${name}" in a later request is
                 replaced by it (a whole-string "${name}" keeps the value's JSON type)

A line that is only {"restart": true} ends the program as closing its input does (it must exit
with 0) and starts it again with the same options and data directory: what a player finds after
closing the game and opening it again.

A reply carrying an error that the line did not expect is a failure. The program gets a fresh
temporary --data-dir unless the script gives one. Exits 0 when every reply matched, 1 otherwise.

World time: "# time-server: Sun, 10 Mar 2024 10:00:00 GMT" starts a small web server on 127.0.0.1
whose answers carry that date field, and points the program's world time at it
(CORVANTA_WORLD_TIME_URL). A line {"timeServer": {...}} is the runner's, not the program's: it
changes the server's answers: "date" (a new field), "advanceSeconds" (the date moves on), "status"
(the answer's status), "omitDate" (true: no date field), "down" (true: the server stops answering
and the connection is refused).
"""

import email.utils
import http.server
import json
import os
import datetime
import queue
import re
import shlex
import subprocess
import sys
import tempfile
import threading

REPLY_TIMEOUT_SECONDS = 60
EXIT_TIMEOUT_SECONDS = 30
PLACEHOLDER = re.compile(r"\$\{([A-Za-z_][A-Za-z0-9_]*)\}")


class ScriptError(Exception):
    pass


def mismatches(expected, actual, where="reply"):
    """The places where `actual` does not contain `expected`, as readable lines."""
    out = []
    if isinstance(expected, dict):
        if not isinstance(actual, dict):
            return [f"{where}: expected an object, got {json.dumps(actual)}"]
        for key, value in expected.items():
            if key not in actual:
                out.append(f"{where}.{key}: missing (expected {json.dumps(value)})")
            else:
                out.extend(mismatches(value, actual[key], f"{where}.{key}"))
        return out
    if isinstance(expected, list):
        if not isinstance(actual, list):
            return [f"{where}: expected a list, got {json.dumps(actual)}"]
        if len(expected) != len(actual):
            out.append(f"{where}: expected {len(expected)} elements, got {len(actual)}")
        for i, (e, a) in enumerate(zip(expected, actual)):
            out.extend(mismatches(e, a, f"{where}[{i}]"))
        return out
    if isinstance(expected, bool) or isinstance(actual, bool) or expected is None or actual is None:
        same = type(expected) is type(actual) and expected == actual
    elif isinstance(expected, (int, float)) and isinstance(actual, (int, float)):
        same = expected == actual or abs(expected - actual) <= 1e-9 * max(abs(expected), abs(actual))
    else:
        same = expected == actual
    if not same:
        out.append(f"{where}: expected {json.dumps(expected)}, got {json.dumps(actual)}")
    return out


def pick(value, dotted):
    for part in dotted.split("."):
        if isinstance(value, list) and re.fullmatch(r"-?\d+", part):
            index = int(part)
            if not -len(value) <= index < len(value):
                raise ScriptError(f"save: '{dotted}' has no element {index}")
            value = value[index]
        elif isinstance(value, dict) and part in value:
            value = value[part]
        else:
            raise ScriptError(f"save: the reply has no '{dotted}'")
    return value


def substitute(value, saved):
    if isinstance(value, dict):
        return {k: substitute(v, saved) for k, v in value.items()}
    if isinstance(value, list):
        return [substitute(v, saved) for v in value]
    if isinstance(value, str):
        whole = PLACEHOLDER.fullmatch(value)
        if whole:
            name = whole.group(1)
            if name not in saved:
                raise ScriptError(f"'${{{name}}}' was never saved")
            return saved[name]

        def text(match):
            name = match.group(1)
            if name not in saved:
                raise ScriptError(f"'${{{name}}}' was never saved")
            v = saved[name]
            return v if isinstance(v, str) else json.dumps(v)

        return PLACEHOLDER.sub(text, value)
    return value


class TimeServer:
    """Answers every GET with the date field the script sets."""

    def __init__(self, date):
        self.date = email.utils.parsedate_to_datetime(date)
        self.status = 200
        self.omit_date = False
        self.down = False
        self.requests = 0
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                owner.requests += 1
                if owner.down:
                    # A server that is gone: the connection ends without an answer.
                    self.close_connection = True
                    self.connection.shutdown(2)
                    return
                self.send_response_only(owner.status)
                if not owner.omit_date:
                    self.send_header("Date", email.utils.format_datetime(owner.date, usegmt=True))
                self.send_header("Content-Length", "2")
                self.send_header("Connection", "close")
                self.end_headers()
                self.wfile.write(b"ok")

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    @property
    def url(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}/time"

    def change(self, settings):
        if not isinstance(settings, dict):
            raise ScriptError("timeServer: expected an object")
        for key, value in settings.items():
            if key == "date":
                self.date = email.utils.parsedate_to_datetime(value)
            elif key == "advanceSeconds":
                self.date = self.date + datetime.timedelta(seconds=value)
            elif key == "status":
                self.status = int(value)
            elif key == "omitDate":
                self.omit_date = bool(value)
            elif key == "down":
                self.down = bool(value)
            else:
                raise ScriptError(f"timeServer: unknown setting '{key}'")

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def read_script(path):
    args, steps, fresh = [], [], False
    time_server = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, start=1):
            line = raw.strip()
            if not line:
                continue
            if line.startswith("#"):
                directive = line[1:].strip()
                if directive.startswith("args:"):
                    args.extend(shlex.split(directive[len("args:"):]))
                elif directive == "device: fresh":
                    fresh = True
                elif directive.startswith("time-server:"):
                    time_server = directive[len("time-server:"):].strip()
                continue
            try:
                request = json.loads(line)
            except json.JSONDecodeError as e:
                raise ScriptError(f"{path}:{number}: not JSON: {e}")
            if not isinstance(request, dict):
                raise ScriptError(f"{path}:{number}: a request is a JSON object")
            steps.append((number, request))
    return args, steps, fresh, time_server


def start_reader(stream):
    lines = queue.Queue()

    def pump():
        for line in stream:
            lines.put(line)
        lines.put(None)

    threading.Thread(target=pump, daemon=True).start()
    return lines


def run(exe, script, extra_args):
    args, steps, fresh, time_date = read_script(script)
    args = args + list(extra_args)
    env = dict(os.environ)
    time_server = None
    if time_date is not None:
        time_server = TimeServer(time_date)
        env["CORVANTA_WORLD_TIME_URL"] = time_server.url
        env["CORVANTA_WORLD_TIME_FALLBACK_URL"] = time_server.url
    try:
        return play(exe, script, args, steps, env, time_server, fresh)
    finally:
        if time_server is not None:
            time_server.stop()


def play(exe, script, args, steps, env, time_server, fresh):
    with tempfile.TemporaryDirectory(prefix="corvanta-e2e-") as data_dir:
        if "--data-dir" not in args:
            args = ["--data-dir", data_dir] + args
            if not fresh:
                with open(os.path.join(data_dir, "prefs.json"), "w", encoding="utf-8") as prefs:
                    prefs.write('{"PolicyAgreement": 1}\n')
        command = [exe] + args
        stderr_lines = []
        state = {}

        def start():
            proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                    text=True, encoding="utf-8", errors="replace", bufsize=1, env=env)
            threading.Thread(target=lambda: stderr_lines.extend(proc.stderr), daemon=True).start()
            state["proc"] = proc
            state["replies"] = start_reader(proc.stdout)

        def fail(message):
            print(f"FAIL {script}", file=sys.stderr)
            print(message, file=sys.stderr)
            if stderr_lines:
                print("--- program's standard error (last 20 lines) ---", file=sys.stderr)
                print("".join(stderr_lines[-20:]), end="", file=sys.stderr)
            state["proc"].kill()
            state["proc"].wait()
            return 1

        def stop():
            """Closes the program's input and waits for it; an error text, or None."""
            proc = state["proc"]
            try:
                proc.stdin.close()
            except BrokenPipeError:
                pass  # the script ended the program itself (appEvent quit)
            try:
                code = proc.wait(timeout=EXIT_TIMEOUT_SECONDS)
            except subprocess.TimeoutExpired:
                return f"the program did not end within {EXIT_TIMEOUT_SECONDS}s after its input closed"
            if code != 0:
                return f"the program ended with exit code {code}"
            return None

        start()
        saved = {}

        try:
            for number, request in steps:
                if "timeServer" in request:
                    if time_server is None:
                        raise ScriptError(f"line {number}: timeServer without a '# time-server:' line")
                    time_server.change(request["timeServer"])
                    continue
                if request == {"restart": True}:
                    problem = stop()
                    if problem:
                        return fail(f"line {number}: restart: {problem}")
                    start()
                    continue
                proc, replies = state["proc"], state["replies"]
                expect = request.pop("expect", None)
                expect_error = request.pop("expectError", None)
                save = request.pop("save", {})
                request = substitute(request, saved)
                request.setdefault("messageId", str(number))
                sent = json.dumps(request)
                try:
                    proc.stdin.write(sent + "\n")
                    proc.stdin.flush()
                except BrokenPipeError:
                    return fail(f"line {number}: the program stopped reading (exit code {proc.poll()})\n  sent: {sent}")
                try:
                    line = replies.get(timeout=REPLY_TIMEOUT_SECONDS)
                except queue.Empty:
                    return fail(f"line {number}: no reply within {REPLY_TIMEOUT_SECONDS}s\n  sent: {sent}")
                if line is None:
                    return fail(f"line {number}: the program ended without replying (exit code {proc.wait()})\n"
                                f"  sent: {sent}")
                try:
                    reply = json.loads(line)
                except json.JSONDecodeError:
                    return fail(f"line {number}: the reply is not JSON\n  sent: {sent}\n  got:  {line.rstrip()}")
                problems = []
                if reply.get("messageId") != request["messageId"]:
                    problems.append(f"reply.messageId: expected {json.dumps(request['messageId'])}, "
                                    f"got {json.dumps(reply.get('messageId'))}")
                error = reply.get("error")
                if expect_error is not None:
                    if not isinstance(error, dict):
                        problems.append(f"reply.error.type: expected {json.dumps(expect_error)}, got no error")
                    elif error.get("type") != expect_error:
                        problems.append(f"reply.error.type: expected {json.dumps(expect_error)}, "
                                        f"got {json.dumps(error.get('type'))} ({error.get('message')})")
                elif error is not None and not (isinstance(expect, dict) and "error" in expect):
                    problems.append(f"reply.error: unexpected {json.dumps(error)}")
                if expect is not None:
                    problems.extend(mismatches(expect, reply))
                if problems:
                    return fail(f"line {number}: the reply does not match\n  sent: {sent}\n  got:  {line.rstrip()}\n"
                                + "\n".join("  - " + p for p in problems))
                for name, dotted in save.items():
                    saved[name] = pick(reply, dotted)
            problem = stop()
            if problem:
                return fail(problem)
        except ScriptError as e:
            return fail(str(e))
    print(f"ok {script}: {len(steps)} requests")
    return 0


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    exe, script = argv[1], argv[2]
    if not os.access(exe, os.X_OK):
        print(f"not an executable: {exe}", file=sys.stderr)
        return 2
    try:
        return run(exe, script, argv[3:])
    except ScriptError as e:
        print(f"FAIL {script}\n{e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
