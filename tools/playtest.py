#!/usr/bin/env python3
"""Plays one location of the game through the headless program's driver, as a busy player would.

  python3 tools/playtest.py                       45 minutes of location 0 from a new save
  python3 tools/playtest.py --location 3 --minutes 30 --json out.json

The player starts from a saved record (tutorial done, 20 soft cash), taps idle workers, the lift
and the waiting customers (a few taps a second at most, the busiest stages first), buys the next
line as soon as it can, spends spare cash on the upgrades that bring the next line closest (a line
level, or the lift and the shop when they cannot keep up), unlocks blocked lines, hires managers
from the stack as they arrive and seats them (lift and shop first, then the richest lines), and
starts their skills. Every purchase goes through the game's own buttons and panels.

It logs each line bought, every minute's income, and which stage holds the factory back: goods
piling up in the silos mean the lift is too slow, goods piling up at the lift base mean the shop is.
It also reports what looks wrong: a price that differs from the design data, a purchase the game
refused, a worker or the lift stuck in one state, a customer who stands at the counter after a tap.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_locations as gen  # noqa: E402  (the balance model and the scene's timings)

ROOT = gen.ROOT
DEFAULT_EXE = os.path.join(ROOT, "build", "balance", "corvanta_headless")
SCENE_NAMES = ["MainScene"] + ["Level_%d" % k for k in range(1, 12)]
# Boost levels of each stage's table (any kind): crossing one pays hard cash, 2 a line level, 10 a
# lift or shop level.
LINE_BOOST_LEVELS = sorted(set(gen.LINE_CAPACITY_BOOSTS + gen.LINE_WORKER_BOOSTS + [50]))
LIFT_BOOST_LEVELS = gen.LIFT_BOOSTS
TOWER_BOOST_LEVELS = sorted(set(gen.TOWER_WORKERS + [50, 200, 300, 400, 600, 700, 800, 1000, 1100, 1200, 1400, 1500,
                                                     1600, 1800, 1900, 2000, 2400]))


class DriverError(Exception):
    pass


class Game:
    """The headless program under the driver: one request, one reply."""

    def __init__(self, exe, data_dir, seed, frame, assets=None):
        self.frame = frame
        env = dict(os.environ)
        if assets:
            env["CORVANTA_ASSET_DIR"] = assets
        self.proc = subprocess.Popen([exe, "--data-dir", data_dir, "--seed", str(seed), "--frame", repr(frame)],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     text=True, encoding="utf-8", bufsize=1, env=env)
        self.stderr = []
        threading.Thread(target=lambda: self.stderr.extend(self.proc.stderr), daemon=True).start()
        self.messages = 0
        self.time = 0.0  # game seconds since the location opened

    def send(self, command, **fields):
        self.messages += 1
        fields["commandName"] = command
        fields["messageId"] = self.messages
        self.proc.stdin.write(json.dumps(fields) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise DriverError("the game ended (exit code %s) on %s; log:\n%s"
                              % (self.proc.wait(), command, "".join(self.stderr[-20:])))
        reply = json.loads(line)
        if "error" in reply:
            raise DriverError("%s %s: %s" % (command, json.dumps(fields), reply["error"]))
        return reply.get("data")

    def advance(self, seconds):
        self.send("advanceTime", seconds=seconds, frame=self.frame)
        self.time += seconds

    def prop(self, path, component, prop=None):
        fields = {"path": path, "component": component}
        if prop is not None:
            fields["property"] = prop
        return self.send("getProperty", **fields)

    def find(self, path):
        return self.send("findObjects", path=path)

    def tap(self, path=None, object_id=None):
        data = self.send("tapElement", **({"id": object_id} if object_id is not None else {"path": path}))
        return bool(data.get("reached"))

    def quit(self):
        try:
            self.send("appEvent", event="quit")
        except DriverError:
            pass
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        return self.proc.wait(timeout=30)


def encode_save(record, date="01/01/2024 11:00:00"):
    """The local save file: date, pair count (32-bit little-endian), then key/value texts, each
    with a 7-bit variable-length byte count."""
    def text(value):
        data = value.encode("utf-8")
        n, prefix = len(data), bytearray()
        while True:
            byte = n & 0x7F
            n >>= 7
            prefix.append(byte | (0x80 if n else 0))
            if not n:
                return bytes(prefix) + data
    out = text(date) + len(record).to_bytes(4, "little")
    for key, value in record.items():
        out += text(key) + text(value)
    return out


class Model:
    """What the player knows of the balance: the design data as the game expands it, and the
    timings of the scene (walks, rides, work steps)."""

    def __init__(self, location, assets):
        with open(os.path.join(assets, "locations", "location_%d.json" % location), encoding="utf-8") as f:
            asset = json.load(f)
        self.asset = asset
        self.lines = asset["lines"]
        self.income = [gen.expand(l["lineStats"]["income"], gen.LEVELS) for l in self.lines]
        self.cost = [gen.expand(l["lineStats"]["cost"], gen.LEVELS) for l in self.lines]
        self.lift_base = asset["lift"]["baseCapacityAmount"]
        self.lift_speed = asset["lift"]["baseMoveSpeed"]
        self.shop_base = asset["shop"]["baseCapacityAmount"]
        self.shop_speed = asset["shop"]["baseMoveSpeed"]
        self.line_speed = asset["lineDefaults"]["baseMoveSpeed"]
        self.boosts = {}
        for name in ("cost", "speed", "work", "capacity"):
            with open(os.path.join(assets, "managers", name + ".json"), encoding="utf-8") as f:
                kind = json.load(f)
            self.boosts[kind["type"]] = (kind["baseBoost"], kind["boostLevelModifiers"])

    def boost(self, skill, level):
        """The skill's factor at a manager level (the base plus the first `level` modifiers)."""
        base, modifiers = self.boosts[skill]
        return base + sum(modifiers[:max(0, level)])

    def line_price(self, n):
        return self.lines[n - 1]["linePrice"]

    def upgrade_price(self, stage, level):
        """Price of reaching `level`."""
        if stage == "lift":
            return gen.lift_price(self.lift_base, level)
        if stage == "shop":
            return gen.tower_price(self.shop_base, level)
        return self.cost[stage - 1][min(max(level - 1, 1), gen.LEVELS - 1)]

    def line_rate(self, n, level, managed):
        if level <= 0:
            return 0.0
        return gen.line_rate(self.income[n - 1][level - 1], level, self.line_speed, tapped=not managed)

    def lift_rate(self, level, top_line):
        return gen.lift_rate(gen.lift_capacity(self.lift_base, level), level, self.lift_speed, max(1, top_line))

    def shop_rate(self, level, managed):
        return gen.shop_rate(gen.tower_capacity(self.shop_base, level), self.shop_speed, tapped=not managed)


class Player:
    def __init__(self, game, location, args):
        self.g = game
        self.k = location
        self.args = args
        self.m = Model(location, args.assets)
        self.cash_key = "softCash" + gen.POSTFIXES[location]
        self.levels = [0] * gen.LINES
        self.lift_level = 1
        self.shop_level = 1
        self.managed = set()       # "lift", "shop" or a line number
        self.spent = 0.0
        self.events = []
        self.minutes = []
        self.anomalies = []
        self.bought_at = {}
        self.unlock_started = {}
        self.taps = 0
        self.last_states = {}
        self.last_minute_cash = None
        self.last_minute_spent = 0.0
        self.next_skill_check = 0.0
        self.next_manager_check = 0.0
        self.stalls = {}
        self.idle_rounds = {}
        self.notes = {}
        self.reported = set()

    # ---- reading the game --------------------------------------------------------------------

    def hard_cash(self):
        try:
            return int(self.g.send("getPlayerData", key="hardCash"))
        except DriverError as e:
            if "propertyNotFound" not in str(e):
                raise
            return 0

    def cash(self):
        try:
            return float(self.g.send("getPlayerData", key=self.cash_key))
        except DriverError as e:
            if "propertyNotFound" not in str(e):
                raise
            return 0.0  # this location has not earned anything yet

    def read_levels(self):
        for n in range(1, gen.LINES + 1):
            self.levels[n - 1] = self.g.prop("//Lines/Line%d" % n, "LineHolder", "level")
        self.lift_level = self.g.prop("//LiftShaft", "LiftController", "level")
        self.shop_level = self.g.prop("//Shop", "TowerController", "level")

    def bought(self):
        return sum(1 for lv in self.levels if lv > 0)

    def log(self, text, kind="event", **extra):
        entry = {"t": round(self.g.time, 1), "kind": kind, "text": text}
        entry.update(extra)
        (self.anomalies if kind == "anomaly" else self.events).append(entry)
        if not self.args.quiet or kind == "anomaly":
            print("%8s  %s%s" % (clock(self.g.time), "!! " if kind == "anomaly" else "", text), flush=True)

    # ---- the model's view of the factory ------------------------------------------------------

    def rates(self, levels=None, lift=None, shop=None):
        levels = self.levels if levels is None else levels
        lift = self.lift_level if lift is None else lift
        shop = self.shop_level if shop is None else shop
        top = max([n for n in range(1, gen.LINES + 1) if levels[n - 1] > 0] or [1])
        produce = sum(self.m.line_rate(n, levels[n - 1], n in self.managed) for n in range(1, gen.LINES + 1))
        carry = self.m.lift_rate(lift, top)
        sell = self.m.shop_rate(shop, "shop" in self.managed)
        return produce, carry, sell

    def effective(self, levels=None, lift=None, shop=None):
        return min(self.rates(levels, lift, shop))

    def support(self, produce, levels=None):
        """Lift and shop levels (and their cost) that carry and sell `produce` with some room."""
        levels = self.levels if levels is None else levels
        top = max([n for n in range(1, gen.LINES + 1) if levels[n - 1] > 0] or [1])
        want = produce * 1.1
        cost, ll, sl = 0.0, self.lift_level, self.shop_level
        while ll < 1500 and self.m.lift_rate(ll, top) < want:
            ll += 1
            cost += self.m.upgrade_price("lift", ll)
        while sl < 1500 and self.m.shop_rate(sl, "shop" in self.managed) < want:
            sl += 1
            cost += self.m.upgrade_price("shop", sl)
        return cost, ll, sl

    # ---- purchases through the game's buttons -----------------------------------------------

    def wait_panel_closed(self):
        for _ in range(20):
            if not self.g.prop("//UiManager", "UiManager", "anyPanelOpen"):
                return
            self.play(0.1)
        self.log("a panel stays open a second after its close button", "anomaly")

    def upgrade(self, stage, levels_wanted):
        """Buys `levels_wanted` single levels of a stage in its upgrade panel; returns what it paid."""
        path = {"lift": "//LiftShaft/UpgradeButton", "shop": "//Shop/UpgradeButton"}.get(stage, None)
        if path is None:
            path = "//Lines/Line%d/UpgradeButton" % stage
        if not self.g.tap(path):
            self.log("the upgrade button of %s took no tap" % stage_name(stage), "anomaly")
            return 0.0
        ui = self.g.prop("//UiManager", "UiManager")
        if not ui["upgradePanelOpen"]:
            self.log("the upgrade button of %s opened no panel" % stage_name(stage), "anomaly")
            return 0.0
        if ui["step"] != 1:
            self.g.tap("//UpgradePanel/Window/Tabx1")
        paid = 0.0
        seat = self.g.prop(*self.seat_path(stage))
        discount = self.m.boost("Cost", seat["level"]) if seat["skill"] == "Cost" and seat["isWork"] else 1.0
        for _ in range(levels_wanted):
            level = self.stage_level(stage)
            shown = self.g.prop("//UiManager", "UiManager", "currentUpgradePrice")
            expected = self.m.upgrade_price(stage, level + 1) * discount
            if not close(shown, expected):
                self.log("%s level %d costs %s in the panel, %s by the design data"
                         % (stage_name(stage), level + 1, gen.short(shown), gen.short(expected)), "anomaly")
            before = self.cash()
            if shown > before:
                break
            hard_before = self.hard_cash()
            self.g.tap("//UpgradePanel/Window/UpgradeButton")
            after_level = self.read_stage_level(stage)
            after = self.cash()
            prize = hard_prize(stage, level + 1)
            if self.hard_cash() - hard_before != prize:
                self.log("%s level %d paid %d hard cash, %d expected" % (stage_name(stage), level + 1,
                                                                         self.hard_cash() - hard_before, prize), "anomaly")
            if after_level != level + 1:
                self.log("%s refused a level-up costing %s with %s cash" % (stage_name(stage), gen.short(shown),
                                                                             gen.short(before)), "anomaly")
                break
            if not close(before - after, shown, 1e-6):
                self.log("%s level-up showed %s but took %s" % (stage_name(stage), gen.short(shown),
                                                                gen.short(before - after)), "anomaly")
            paid += before - after
            self.set_stage_level(stage, after_level)
        self.g.tap("//UpgradePanel/Window/Close")
        self.wait_panel_closed()
        self.spent += paid
        return paid

    def stage_level(self, stage):
        if stage == "lift":
            return self.lift_level
        if stage == "shop":
            return self.shop_level
        return self.levels[stage - 1]

    def read_stage_level(self, stage):
        if stage == "lift":
            return self.g.prop("//LiftShaft", "LiftController", "level")
        if stage == "shop":
            return self.g.prop("//Shop", "TowerController", "level")
        return self.g.prop("//Lines/Line%d" % stage, "LineHolder", "level")

    def set_stage_level(self, stage, level):
        if stage == "lift":
            self.lift_level = level
        elif stage == "shop":
            self.shop_level = level
        else:
            self.levels[stage - 1] = level

    def buy_support(self, produce):
        _, ll, sl = self.support(produce)
        if ll > self.lift_level:
            self.upgrade("lift", ll - self.lift_level)
        if sl > self.shop_level:
            self.upgrade("shop", sl - self.shop_level)

    def buy_line(self, n):
        holder = "//Lines/Line%d" % n
        price = self.g.prop(holder + "/Seller", "LineSeller", "price")
        if not close(price, self.m.line_price(n)):
            self.log("line %d sells for %s, the design data says %s" % (n, gen.short(price),
                                                                       gen.short(self.m.line_price(n))), "anomaly")
        before = self.cash()
        self.g.tap(holder + "/Seller")
        level = self.g.prop(holder, "LineHolder", "level")
        after = self.cash()
        if level != 1:
            self.log("line %d was not bought (price %s, cash %s)" % (n, gen.short(price), gen.short(before)), "anomaly")
            return False
        self.spent += before - after
        self.levels[n - 1] = 1
        self.bought_at[n] = self.g.time
        p, c, s = self.rates()
        self.log("bought line %d for %s (income %s/min)" % (n, gen.short(price), gen.short(self.income_estimate())),
                 line=n, price=price)
        return True

    def start_unlock(self, n):
        panel = "//Lines/Line%d/BlockPanel" % n
        price = self.g.prop("//Lines/Line%d" % n, "LineHolder", "softPrice")
        before = self.cash()
        if not self.g.prop(panel + "/UnlockByCash", "SceneButton", "interactable"):
            self.log("the unlock button of line %d is not interactable with %s cash for %s"
                     % (n, gen.short(before), gen.short(price)), "anomaly")
            return False
        self.g.tap(panel + "/UnlockByCash")
        holder = self.g.prop("//Lines/Line%d" % n, "LineHolder")
        if not holder["isLineWaiting"]:
            self.log("line %d's unlock did not start" % n, "anomaly")
            return False
        self.spent += before - self.cash()
        self.unlock_started[n] = self.g.time
        self.log("started unlocking line %d for %s: %s to wait" % (n, gen.short(price),
                                                                   clock(holder["secondsLeftToUnlock"])))
        return True

    def skip_wait(self, n):
        """Skips a blocked line's running wait with hard cash, when there is enough of it."""
        holder = "//Lines/Line%d" % n
        price = self.g.prop(holder, "LineHolder", "unlockHardPrice")
        hard = self.hard_cash()
        if hard < price or not self.g.find(holder + "/BlockPanel/UnlockByHard"):
            return False
        self.g.tap(holder + "/BlockPanel/UnlockByHard")
        state = self.g.prop(holder, "LineHolder")
        if not state["isUnlocked"] or self.hard_cash() != hard - price:
            self.log("skipping line %d's wait for %d hard cash (of %d) left it %s" % (n, price, hard, state), "anomaly")
            return False
        self.log("skipped line %d's wait with %d hard cash" % (n, price))
        return True

    # ---- decisions ------------------------------------------------------------------------------

    def income_estimate(self):
        return self.effective() * 60

    def next_line_goal(self):
        """(line, kind, price, ready_at) of the next step along the column, or None at the top."""
        n = self.bought() + 1
        if n > gen.LINES:
            return None
        holder = self.g.prop("//Lines/Line%d" % n, "LineHolder")
        if holder["isLineBlocked"] and not holder["isUnlocked"] and holder["level"] < 2:
            if holder["isLineWaiting"]:
                left = holder["secondsLeftToUnlock"]
                if left <= 0:
                    return (n, "wait", self.m.line_price(n), self.g.time + 1)  # opens at the next check
                return (n, "wait", self.m.line_price(n), self.g.time + left)
            return (n, "unlock", holder["softPrice"], self.g.time)
        return (n, "buy", self.m.line_price(n), self.g.time)

    def candidates(self):
        """Upgrades worth a look: one level of each bought line (with the lift and shop levels it
        then needs), one level of the lift or the shop, and the support the factory needs now."""
        out = []
        produce, _, _ = self.rates()
        for n in range(1, gen.LINES + 1):
            lv = self.levels[n - 1]
            if 0 < lv < gen.LEVELS:
                levels = list(self.levels)
                levels[n - 1] += 1
                new_produce = produce - self.m.line_rate(n, lv, n in self.managed) + \
                    self.m.line_rate(n, lv + 1, n in self.managed)
                extra, ll, sl = self.support(new_produce, levels)
                out.append(("line", n, self.m.upgrade_price(n, lv + 1) + extra, self.effective(levels, ll, sl)))
        if self.lift_level < 1500:
            out.append(("lift", "lift", self.m.upgrade_price("lift", self.lift_level + 1),
                        self.effective(lift=self.lift_level + 1)))
        if self.shop_level < 1500:
            out.append(("shop", "shop", self.m.upgrade_price("shop", self.shop_level + 1),
                        self.effective(shop=self.shop_level + 1)))
        extra, ll, sl = self.support(produce)
        if extra > 0:
            out.append(("support", None, extra, self.effective(lift=ll, shop=sl)))
        return out

    def apply(self, option):
        kind, stage = option
        if kind == "line":
            self.upgrade(stage, 1)
            produce, _, _ = self.rates()
            self.buy_support(produce)
        elif kind == "support":
            self.buy_support(self.rates()[0])
        else:
            self.upgrade(stage, 1)

    def spend(self):
        """Buys the next line when it can; otherwise whatever upgrade brings it closest (the
        generator's pacing model decides the same way)."""
        for _ in range(self.args.max_buys_per_tick):
            cash = self.cash()
            goal = self.next_line_goal()
            if goal is not None and goal[1] in ("buy", "unlock") and cash >= goal[2]:
                n, kind, _, _ = goal
                if not (self.start_unlock(n) if kind == "unlock" else self.buy_line(n)):
                    return
                if kind == "buy":
                    self.buy_support(self.rates()[0])
                continue
            if goal is not None and goal[1] == "wait" and self.args.skip_waits and self.skip_wait(goal[0]):
                continue
            price, ready_in = (goal[2], max(0.0, goal[3] - self.g.time)) if goal is not None else (None, 0.0)
            options = [(cost, new_rate, (kind, stage)) for kind, stage, cost, new_rate in self.candidates()]
            choice = gen.best_option(options, cash, max(self.effective(), 1e-300), price, ready_in)
            if choice is None:
                return
            self.apply(choice[2])

    # ---- taps -------------------------------------------------------------------------------------

    def tap_round(self, budget):
        """One look at the factory: taps what is waiting, busiest stages first, within `budget`.
        Whatever a tap should have set going and did not is reported."""
        taps = 0
        base = self.g.prop("//LiftBase", "LiftBase", "resourcesAmount")
        if "shop" not in self.managed and base > 0:
            waiting = self.g.find("//Customers/*[@state=SHOP_IDLE]")
            if waiting and taps < budget:
                self.g.tap(object_id=waiting[0]["id"])
                taps += 1
                if self.g.prop(waiting[0]["path"], "Customer", "state") == "SHOP_IDLE":
                    self.once("customer", "a customer at the counter did not start buying after a tap "
                                          "(lift base %s)" % gen.short(base))
        if base > 0 and self.bought() > 0:
            # Someone must be on the way, at the counter or buying while there are goods to buy.
            coming = self.g.find("//Customers/*[@active=true]")
            self.stalls["shop"] = 0 if coming else self.stalls.get("shop", 0) + 1
            if self.stalls["shop"] == 5:
                self.once("pool", "no customer comes for 5 s while the lift base holds %s" % gen.short(base))
        if "lift" not in self.managed and self.bought() > 0 and taps < budget:
            lift = self.g.prop("//LiftShaft/Lift", "LiftWorker")
            if lift["state"] in ("IDLE", "MOVE_TO_PUT", "MOVE_TO_START") and not lift["workerTap"]:
                self.g.tap("//LiftShaft/Lift")
                taps += 1
                if lift["state"] == "IDLE" and self.g.prop("//LiftShaft/Lift", "LiftWorker", "state") == "IDLE":
                    self.once("lift", "the lift stays idle after a tap")
        if taps < budget:
            idle = self.g.find("//Lines/*/*[@component=LineWorker][@active=true][@state=IDLE]") + \
                self.g.find("//Lines/*/*[@component=LineWorker][@active=true][@state=MOVE_TO_START]")
            idle = [w for w in idle if line_of(w["path"]) not in self.managed]
            idle.sort(key=lambda w: -self.m.income[line_of(w["path"]) - 1][max(0, self.levels[line_of(w["path"]) - 1] - 1)])
            for worker in idle[:budget - taps]:
                hit = self.g.send("tapElement", id=worker["id"])
                taps += 1
                hit_path = (hit.get("hit") or {}).get("path")
                if hit_path != worker["path"]:
                    # Workers walk through one another: the finger lands on the one in front.
                    self.note("overlap", "a tap on %s lands on %s in front of it" % (worker["path"], hit_path))
                elif self.g.prop(worker["path"], "LineWorker", "state") != "MOVE_TO_WORK":
                    self.once("worker " + worker["path"], "%s did not set off after a tap" % worker["path"])
        self.check_managed_workers()
        self.taps += taps

    def check_managed_workers(self):
        """A seated manager keeps the line's workers going: none stands idle for long."""
        idle = set()
        for worker in self.g.find("//Lines/*/*[@component=LineWorker][@active=true][@state=IDLE]"):
            n = line_of(worker["path"])
            if n in self.managed:
                key = worker["path"]
                idle.add(key)
                self.idle_rounds[key] = self.idle_rounds.get(key, 0) + 1
                if self.idle_rounds[key] == 3:
                    self.once("idle " + key, "%s stands idle for 3 s with a manager on line %d" % (key, n))
        for key in list(self.idle_rounds):
            if key not in idle:
                del self.idle_rounds[key]

    def note(self, key, message):
        """Something a player would notice that is not a fault of the rules; counted, shown once."""
        self.notes[key] = self.notes.get(key, 0) + 1
        if self.notes[key] == 1:
            self.log(message, "note")

    def once(self, key, message):
        if key not in self.reported:
            self.reported.add(key)
            self.log(message, "anomaly")

    # ---- managers ---------------------------------------------------------------------------------

    def seats(self):
        order = ["lift", "shop"] + sorted((n for n in range(1, gen.LINES + 1) if self.levels[n - 1] > 0),
                                          key=lambda n: -self.m.line_rate(n, self.levels[n - 1], True))
        return [s for s in order if s not in self.managed]

    def seat_path(self, stage):
        if stage == "lift":
            return "//LiftShaft/Manager", "BaseManager"
        if stage == "shop":
            return "//Shop/Manager", "TowerManager"
        return "//Lines/Line%d/Line/Manager" % stage, "BaseManager"

    def hire(self):
        stack = self.g.prop("//ManagersController", "ManagersController", "managersStackCount")
        free = self.seats()
        while stack > 0 and free:
            stage = free.pop(0)
            path, component = self.seat_path(stage)
            if not self.g.tap(path):
                self.log("the manager seat of %s took no tap" % stage_name(stage), "anomaly")
                break
            self.g.tap("//ManagerPanel/Window/Hire")
            seated = self.g.prop(path, component, "hasManager")
            self.g.tap("//ManagerPanel/Window/Close")
            self.wait_panel_closed()
            if not seated:
                self.log("hiring onto %s seated nobody" % stage_name(stage), "anomaly")
                break
            self.managed.add(stage)
            skill = self.g.prop(path, component, "skill")
            self.log("seated a %s manager on %s" % (skill, stage_name(stage)))
            stack = self.g.prop("//ManagersController", "ManagersController", "managersStackCount")

    def use_skills(self):
        for stage in list(self.managed):
            path, component = self.seat_path(stage)
            # The button shows at the seat's next once-a-second check after the skill gets ready.
            if self.g.prop(path, component, "skillUseAvailable") and self.g.find(path + "/SkillButton"):
                self.g.tap(path + "/SkillButton")

    # ---- the session ------------------------------------------------------------------------------

    def play(self, seconds):
        self.g.advance(seconds)

    def minute_report(self):
        cash = self.cash()
        earned = cash - self.last_minute_cash + (self.spent - self.last_minute_spent)
        silos = sum(self.g.prop("//Lines/Line%d/Silo" % n, "ResourcesSilo", "resources")
                    for n in range(1, gen.LINES + 1) if self.levels[n - 1] > 0)
        base = self.g.prop("//LiftBase", "LiftBase", "resourcesAmount")
        produce, carry, sell = self.rates()
        limit = min((produce, "lines"), (carry, "lift"), (sell, "shop"))[1]
        stock = "silos %s, lift base %s" % (gen.short(silos), gen.short(base))
        held = ""
        if len(self.minutes) > 0:
            prev = self.minutes[-1]
            if silos > 2 * max(prev["silos"], produce * 20):
                held = " - the lift falls behind"
            elif base > 2 * max(prev["base"], produce * 20):
                held = " - the shop falls behind"
        hard = self.hard_cash()
        entry = {"minute": round(self.g.time / 60), "cash": cash, "hard": hard, "earned": earned, "silos": silos, "base": base,
                 "lines": self.bought(), "lift": self.lift_level, "shop": self.shop_level,
                 "model_per_min": {"lines": produce * 60, "lift": carry * 60, "shop": sell * 60}, "limit": limit}
        self.minutes.append(entry)
        if not self.args.quiet:
            print("%8s  minute %d: earned %s, cash %s, hard %d, %d lines, lift %d, shop %d; model/min lines %s lift %s shop %s "
                  "(%s); %s%s" % (clock(self.g.time), entry["minute"], gen.short(earned), gen.short(cash), hard,
                                  self.bought(), self.lift_level, self.shop_level, gen.short(produce * 60),
                                  gen.short(carry * 60), gen.short(sell * 60), limit, stock, held), flush=True)
        self.last_minute_cash = cash
        self.last_minute_spent = self.spent

    def run(self, minutes):
        self.read_levels()
        self.last_minute_cash = self.cash()
        self.log("location %d (%s): cash %s, %d line(s) bought" % (self.k, self.m.asset["location"]["locationName"],
                                                                  gen.short(self.last_minute_cash), self.bought()))
        for n in range(1, gen.LINES + 1):
            if self.levels[n - 1] > 0:
                self.bought_at[n] = 0.0
        tick = self.args.tick
        budget = max(1, int(round(self.args.taps_per_second * tick)))
        next_minute = 60.0
        end = minutes * 60.0
        while self.g.time < end:
            self.tap_round(budget)
            self.spend()
            if self.args.managers and self.g.time >= self.next_manager_check:
                self.hire()
                self.next_manager_check = self.g.time + 5
            if self.args.managers and self.g.time >= self.next_skill_check:
                self.use_skills()
                self.next_skill_check = self.g.time + 10
            self.play(tick)
            if self.g.time >= next_minute - 1e-9:
                self.minute_report()
                next_minute += 60.0
        self.check_levels()

    def check_levels(self):
        """The game's levels must be what the player bought."""
        mine = (list(self.levels), self.lift_level, self.shop_level)
        self.read_levels()
        if mine != (self.levels, self.lift_level, self.shop_level):
            self.log("the levels in the game differ from the purchases", "anomaly")

    def summary(self):
        def per_minute_at(m):
            for entry in self.minutes:
                if entry["minute"] == m:
                    return entry["earned"]
            return None
        return {
            "location": self.k,
            "minutes": round(self.g.time / 60, 1),
            "lines_bought_at": {str(n): round(t, 1) for n, t in sorted(self.bought_at.items())},
            "unlocks_started_at": {str(n): round(t, 1) for n, t in sorted(self.unlock_started.items())},
            "earned_per_minute": {str(m): per_minute_at(m) for m in (5, 15, 30, 45, 60)},
            "final": {"lines": self.bought(), "line_levels": self.levels[:max(1, self.bought())],
                      "lift": self.lift_level, "shop": self.shop_level, "managers": sorted(map(str, self.managed))},
            "limits": {k: sum(1 for e in self.minutes if e["limit"] == k) for k in ("lines", "lift", "shop")},
            "taps": self.taps,
            "notes": self.notes,
            "anomalies": self.anomalies,
            "minutes_log": self.minutes,
            "events": self.events,
        }


def hard_prize(stage, level):
    """Hard cash for reaching `level` by one step."""
    if stage == "lift":
        return 10 if level in LIFT_BOOST_LEVELS else 0
    if stage == "shop":
        return 10 if level in TOWER_BOOST_LEVELS else 0
    return 2 if level in LINE_BOOST_LEVELS else 0


def line_of(path):
    part = path.split("/Lines/Line")[1]
    return int(part.split("/")[0])


def stage_name(stage):
    return stage if isinstance(stage, str) else "line %d" % stage


def close(a, b, rel=1e-9):
    return abs(a - b) <= rel * max(abs(a), abs(b), 1e-300)


def clock(seconds):
    seconds = int(seconds)
    return "%d:%02d:%02d" % (seconds // 3600, (seconds // 60) % 60, seconds % 60)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--exe", default=DEFAULT_EXE)
    parser.add_argument("--location", type=int, default=0)
    parser.add_argument("--minutes", type=float, default=45)
    parser.add_argument("--tick", type=float, default=1.0, help="game seconds between two looks at the factory")
    parser.add_argument("--taps-per-second", type=float, default=4.0)
    parser.add_argument("--frame", type=float, default=1 / 30)
    parser.add_argument("--seed", type=int, default=5)
    parser.add_argument("--no-managers", dest="managers", action="store_false")
    parser.add_argument("--skip-waits", action="store_true", help="skip blocked lines' waits with hard cash")
    parser.add_argument("--max-buys-per-tick", type=int, default=40)
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"),
                        help="design data to play (the game reads it too), e.g. an older balance")
    parser.add_argument("--json", help="write the summary here")
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    if not os.access(args.exe, os.X_OK):
        print("no headless program at %s (build it: cmake --build build/balance --target corvanta_headless)"
              % args.exe, file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory(prefix="corvanta-playtest-") as data_dir:
        record = {"IsTutorialDone3": "1", "Migration_1": "1", "softCash": "20"}
        with open(os.path.join(data_dir, "player.data"), "wb") as f:
            f.write(encode_save(record))
        game = Game(args.exe, data_dir, args.seed, args.frame, args.assets)
        try:
            game.send("advanceTime", seconds=3, frame=args.frame)  # the loading scene opens location 0
            if args.location != 0:
                game.send("loadScene", scene=SCENE_NAMES[args.location])
                game.send("advanceTime", seconds=1, frame=args.frame)
            player = Player(game, args.location, args)
            player.run(args.minutes)
        finally:
            code = game.quit()
        summary = player.summary()
        if code != 0:
            summary["anomalies"].append({"t": game.time, "kind": "anomaly", "text": "the game exited with %d" % code})
    print_summary(summary)
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump(summary, f, indent=1)
    return 1 if summary["anomalies"] else 0


def print_summary(s):
    print("\n== location %d, %.0f minutes ==" % (s["location"], s["minutes"]))
    print("lines bought at: " + ", ".join("L%s %s" % (n, clock(t)) for n, t in s["lines_bought_at"].items()))
    if s["unlocks_started_at"]:
        print("unlocks started at: " + ", ".join("L%s %s" % (n, clock(t)) for n, t in s["unlocks_started_at"].items()))
    print("earned per minute: " + ", ".join("min %s: %s" % (m, gen.short(v)) for m, v in s["earned_per_minute"].items()
                                            if v is not None))
    f = s["final"]
    print("final: %d lines, levels %s, lift %d, shop %d, managers on %s" % (f["lines"], f["line_levels"], f["lift"],
                                                                           f["shop"], ", ".join(f["managers"]) or "-"))
    print("minutes limited by: lines %(lines)d, lift %(lift)d, shop %(shop)d" % s["limits"])
    print("taps: %d; anomalies: %d" % (s["taps"], len(s["anomalies"])))
    for key, count in s["notes"].items():
        print("  note: %s, %d times" % (key, count))
    for a in s["anomalies"]:
        print("  %s %s" % (clock(a["t"]), a["text"]))


if __name__ == "__main__":
    sys.exit(main())
