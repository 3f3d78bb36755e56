#!/usr/bin/env python3
"""Writes the design data of the twelve locations: assets/locations/location_<k>.json, their
prestige tables: assets/prestige.json, and their achievements: assets/achievements.json.

Each line's 500 balance rows are not written out: the asset keeps the few numbers of a generator
that the game's loader expands (see src/core/DesignDataLoader.h). This script owns those numbers.

  python3 tools/gen_locations.py            write the assets
  python3 tools/gen_locations.py --report   also print the pacing a steady player would see
  python3 tools/gen_locations.py --check    fail when the written assets differ from the script, or
                                            when the balance breaks what a good game needs of it

The pacing model is a player who is always there with managers seated: every line worker walks its
whole round without taps (the walks and rides of the location scene), and the player buys whatever
brings the next line closest, keeping the lift and the shop just strong enough to carry the goods.
Real players come and go, so real times are longer; tools/playtest.py plays the real game.

--check also asks, for all twelve locations: line 1 within the starting soft cash; blocked lines
exactly 6, 11, 16, 21 and 26; line 2 within minutes and each of the next within a few; each stretch
of lines between two blocks slower than the one before, and no rush of lines when a block opens;
the whole column in half a day to two weeks; a lift and a shop that keep up with the lines, at no
more than half the upgrade spending; each location richer than the one before. And of prestige and
the map: each prestige dearer than the one before; after it the player holds its price again in at
most four fifths of the time it took, and reaches the next prestige sooner than by staying; the
closing row out of reach; the second location affordable after about a day of play in the first.
"""
import argparse
import json
import math
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "assets", "locations")
PRESTIGE_FILE = os.path.join(ROOT, "assets", "prestige.json")

LEVELS = 500
LINES = 30
BLOCKED = {6: (15 * 60, 20), 11: (60 * 60, 40), 16: (2 * 3600, 80), 21: (4 * 3600, 150), 26: (8 * 3600, 300)}
LINE_CAPACITY_BOOSTS = [10, 25, 100, 200, 300, 400, 500]  # LineBoost levels with CAPACITY
LINE_WORKER_BOOSTS = [10, 50, 200, 400]  # LineBoost levels with WORKERS
LIFT_BOOSTS = [10, 40, 80, 100] + list(range(200, 2001, 100)) + [2400]
TOWER_WORKERS = [20, 100, 500, 900, 1300, 1700]

# Timings of the location scene (src/scenes/LocationScene.cpp lays it out), for the pacing model.
BASE_WORK_TIME = 3.0       # settings.json baseWorkTime: one full load's work, loading or buying step
# Line worker w (0-based) walks rest -> work -> drop -> rest; the spots move left with w.
WORKER_REST_X, WORKER_WORK_X, WORKER_DROP_X = 4.8, 2.2, -1.4
WORKER_REST_DX, WORKER_WORK_DX, WORKER_DROP_DX = -0.45, -0.5, 0.12
LIFT_FIRST_STOP = 2.4      # from the lift's rest spot up to line 1's stop
LINE_SPACING = 3.0         # between two lines' stops (the floor height)
CUSTOMER_WALK = 4.2        # from the street corner to the counter
TAP_DELAY = 1.0            # a tapping player's reaction, per cycle

LOCATIONS = [
    ("Green Valley", "Carrots Potatoes Apples Corn Tomatoes Strawberries Pumpkins Honey Milk Eggs Cheese Butter "
     "Bread Jam Juice Cider Pickles Sauce Soup Cereal Cookies Pies Cakes Chocolate Candy Ice_Cream Yogurt "
     "Truffles Saffron Golden_Apples"),
    ("Riverside Mill", "Cotton Wool Yarn Thread Linen Canvas Rope Socks Scarves Hats Gloves T-Shirts Jeans "
     "Sweaters Jackets Dresses Suits Coats Boots Sneakers Bags Backpacks Curtains Carpets Quilts Silk Velvet "
     "Cashmere Tuxedos Wedding_Gowns"),
    ("Timber Ridge", "Logs Planks Pellets Pencils Spoons Bowls Crates Barrels Stools Chairs Tables Shelves "
     "Doors Windows Beds Wardrobes Desks Cabinets Canoes Boats Violins Guitars Pianos Sculptures Cabins "
     "Treehouses Carousels Organs Yachts Thrones"),
    ("Copper Canyon", "Ore Wire Nails Screws Bolts Pipes Pots Kettles Buckets Hammers Wrenches Locks Keys Bells "
     "Lamps Bicycles Engines Motors Scooters Motorbikes Cars Tractors Trucks Trains Cranes Ships Jets "
     "Rockets Space_Probes Starliners"),
    ("Sunny Coast", "Salt Seaweed Shells Sardines Shrimp Mussels Crabs Tuna Salmon Lobster Sushi Sunscreen "
     "Towels Flip-Flops Surfboards Kayaks Sails Nets Buoys Pearls Diving_Suits Jet_Skis Speedboats Catamarans "
     "Lighthouses Submarines Ferries Cruise_Ships Aquariums Sea_Palaces"),
    ("Desert Oasis", "Dates Spices Clay Bricks Tiles Pottery Glass Bottles Lanterns Rugs Perfume Incense "
     "Mirrors Lenses Telescopes Tents Saddles Jewels Gold_Rings Solar_Cells Solar_Panels Batteries Water_Pumps "
     "Wells Fountains Statues Domes Crowns Palaces Mirages"),
    ("Snow Peak", "Ice Snow_Cones Cocoa Mittens Earmuffs Sleds Skis Snowboards Skates Parkas Fur_Boots "
     "Blankets Heaters Stoves Fireplaces Ice_Sculptures Snowmobiles Sleighs Chalets Cable_Cars Ski_Lifts "
     "Ice_Rinks Icebreakers Igloos Glaciers Auroras Ice_Hotels Snow_Castles Yetis Frost_Crowns"),
    ("Harbor City", "Newspapers Books Magazines Postcards Posters Maps Radios Clocks Watches Cameras Phones "
     "Headphones Speakers TVs Computers Laptops Tablets Consoles Printers Drones Robots Servers Satellites "
     "Data_Centers Supercomputers Smart_Homes Monorails Skyscrapers Stadiums Bridges"),
    ("Tropic Island", "Coconuts Bananas Pineapples Mangoes Papayas Cocoa_Beans Coffee Vanilla Sugar_Cane "
     "Smoothies Fruit_Salad Hammocks Tiki_Torches Ukuleles Drums Bamboo_Huts Rafts Canoes Seaplanes "
     "Beach_Bars Resorts Water_Parks Treasure_Maps Treasure_Chests Pirate_Ships Volcano_Tours Coral_Reefs "
     "Private_Islands Sky_Villas Paradise_Keys"),
    ("Volcano Ridge", "Basalt Pumice Sulfur Obsidian Lava_Lamps Bath_Salts Steam Gems Rubies Emeralds "
     "Sapphires Diamonds Forges Anvils Swords Shields Armor Furnaces Boilers Turbines Generators Power_Plants "
     "Magma_Drills Geysers Fire_Opals Dragon_Eggs Phoenix_Feathers Lava_Golems Fire_Crowns Sun_Stones"),
    ("Skyline Metro", "Coffee_Cups Burgers Pizza Hot_Dogs Sneakers Smartphones E-Scooters E-Bikes Smart_Watches "
     "VR_Headsets Holograms AI_Chips Smart_Cars Delivery_Drones Androids Flying_Taxis Maglev_Trains "
     "Vertical_Farms Arcologies Quantum_Chips Fusion_Cells Neural_Links Cloud_Cities Weather_Machines "
     "Space_Elevators Orbital_Rings Dyson_Panels Time_Crystals Nano_Forges Mega_Cities"),
    ("Moon Base", "Moon_Dust Helium-3 Oxygen Space_Food Space_Suits Helmets Rovers Antennas Solar_Sails "
     "Habitats Greenhouses Telescopes Satellites Landers Rockets Space_Stations Star_Maps Plasma_Cells "
     "Ion_Drives Fusion_Cores Warp_Coils Starships Star_Gates Terraformers Ring_Worlds Nebula_Gas "
     "Dark_Matter Star_Forges Galaxy_Maps Cosmic_Crowns"),
]
POSTFIXES = ["", "_1", "_2", "_3", "_4", "_5", "_6", "_7", "_8", "_9", "_10", "_11"]

# ---- balance parameters ------------------------------------------------------------------------
# Location k is about 1000^k times richer than location 0 (WEALTH). Line n of a location starts
# LINE_STEP^(n-1) times richer than line 1 and costs roughly PRICE_STEP^(n-2) times line 2.
#
# Pacing (tools/playtest.py plays it; --report prints this model's view): line 2 in under a
# minute, then a few minutes a line up to line 5, the 15-minute wait of line 6, some 5-10 minutes
# a line up to line 10, and from there each line takes longer than the one before. What slows the
# game down is that a level costs COST_GROWTH more than the one before while a load grows by far
# less, so each line's upgrades pay back ever later and new lines carry the growth.
WEALTH = 1000.0
LINE_STEP = 6.0            # income of line n+1 / income of line n at level 1
LINE_STEP_PER_LOCATION = 0.15
PRICE_STEP = 9.0           # price of line n+1 / price of line n; above LINE_STEP, so lines slow down
PRICE_STEP_PER_LOCATION = 0.25  # a little more than LINE_STEP's: later locations take a little longer
PRICE_STEP_EASING = 2.0    # the step falls by this much from line 3 to line 30
SECOND_LINE_PRICE = 2.0    # line 2 costs this many line 1s: the first purchase comes quickly
COST_TO_INCOME = 3.0       # first upgrade of a line costs this many of its level-1 loads
INCOME_GROWTH = 1.02       # income per load, per level (plus ADD_SHARE of level 1 each level)
ADD_SHARE = 0.35
COST_GROWTH = 1.15         # price of the next level, per level
CAPACITY_BOOST = 2.0       # extra income factor at the LineBoost capacity levels
# While a blocked line's timer runs the player keeps upgrading, so the lines after it cost more by
# these factors; without them the next lines would all be bought the moment the block opens.
BLOCK_PREMIUM = {6: 9.0, 11: 1.7, 26: 1.1}


def location_numbers(k):
    scale = WEALTH ** k
    return {
        "income1": 2.0 * scale,
        "price1": 10.0 * scale,
        "line_step": LINE_STEP + LINE_STEP_PER_LOCATION * k,
        "price_step": PRICE_STEP + PRICE_STEP_PER_LOCATION * k,
        "income_growth": INCOME_GROWTH + 0.001 * k,
        "cost_growth": COST_GROWTH,
    }


def line_generator(k, n):
    p = location_numbers(k)
    income1 = p["income1"] * p["line_step"] ** (n - 1)
    # Later lines' levels cost a touch more each: their worth is in the jump to the next line.
    cost_growth = p["cost_growth"] + 0.0008 * (n - 1)
    return {
        "levels": LEVELS,
        "cost": {"first": sig(income1 * COST_TO_INCOME / cost_growth), "growth": round(cost_growth, 6)},
        "income": {
            "first": sig(income1),
            "growth": round(p["income_growth"], 6),
            "add": sig(income1 * ADD_SHARE),
            "boosts": {str(level): CAPACITY_BOOST for level in LINE_CAPACITY_BOOSTS},
        },
    }


def line_price(k, n):
    p = location_numbers(k)
    if n == 1:
        return p["price1"]
    # The step between line prices eases off along the column, so late lines stay within reach
    # while their upgrades grow dearer.
    price = p["price1"] * SECOND_LINE_PRICE
    for m in range(3, n + 1):
        price *= p["price_step"] - PRICE_STEP_EASING * (m - 3) / (LINES - 3)
    for b, factor in BLOCK_PREMIUM.items():
        if n > b:
            price *= factor
    return sig(price)


def sig(value, digits=4):
    """Rounds to a few significant digits so the assets read well."""
    return float("%.*g" % (digits, value))


# ---- prestige and the map's prices ------------------------------------------------------------
# Prestige p multiplies every capacity of the location by PRESTIGE_MULTIPLIERS[p]. Its price is what
# the steady player holds after PRESTIGE_HOURS[p - 1] hours of play at the level before (the model's
# buying power): so each prestige asks for a day or so of play, a little more each time, and its
# multiplier is large enough that the player is back where they stood well before that time has
# passed again, and reaches the next prestige sooner than by staying (--check holds both). The last
# row closes the table: its price is never reached, so the panel's maximum and the button agree.
PRESTIGE_MULTIPLIERS = [1, 4, 15, 50, 200, 800, 3000, 10000, 40000]
PRESTIGE_HOURS = [16, 20, 24, 28, 32, 36, 40, 44]
CLOSING_PRICE = 1e300
# The map: location k + 1 costs what a day of steady play in location k brings (one cost, for
# location 1, the second location), and from location 2 on also what half a day brings in location
# k - 1, which the player left a day before.
LOCATION_HOURS = 24
SECOND_COST_HOURS = 12
ECONOMY_HORIZON = 3 * 86400


def location_costs(k, economy):
    """A location is bought with the cash of the two before it (one cost for location 1)."""
    if k == 0:
        return []
    costs = [{"price": economy[k - 1]["day"], "costSoftPostfix": POSTFIXES[k - 1],
              "priceCashIcon": "cash_%d" % (k - 1)}]
    if k >= 2:
        costs.append({"price": economy[k - 2]["half_day"], "costSoftPostfix": POSTFIXES[k - 2],
                      "priceCashIcon": "cash_%d" % (k - 2)})
    return costs


def prestige_rows(k, economy):
    rows = [{"prestigeMultiplier": PRESTIGE_MULTIPLIERS[0], "prestigePrice": 0.0}]
    for p in range(1, len(PRESTIGE_MULTIPLIERS)):
        rows.append({"prestigeMultiplier": PRESTIGE_MULTIPLIERS[p], "prestigePrice": economy[k]["prestige_prices"][p - 1]})
    rows.append({"prestigeMultiplier": PRESTIGE_MULTIPLIERS[-1], "prestigePrice": CLOSING_PRICE})
    return rows


def _trace(task):
    k, m = task
    return simulate(k, horizon=ECONOMY_HORIZON, mult=m, trace=True)["steps"]


def economy_traces(locations):
    """The steady player's trace of every location at every prestige level, {(k, p): steps}."""
    tasks = [(k, m) for k in locations for m in PRESTIGE_MULTIPLIERS]
    try:
        import multiprocessing
        with multiprocessing.Pool(min(len(tasks), os.cpu_count() or 1)) as pool:
            traces = pool.map(_trace, tasks)
    except (ImportError, OSError):
        traces = [_trace(t) for t in tasks]
    return {(k, PRESTIGE_MULTIPLIERS.index(m)): steps for (k, m), steps in zip(tasks, traces)}


def economy_of(traces, k):
    """Prices that follow from the traces of location k."""
    prices = [sig(buying_power(traces[(k, p - 1)], PRESTIGE_HOURS[p - 1] * 3600.0))
              for p in range(1, len(PRESTIGE_MULTIPLIERS))]
    return {"prestige_prices": prices,
            "day": sig(buying_power(traces[(k, 0)], LOCATION_HOURS * 3600.0)),
            "half_day": sig(buying_power(traces[(k, 0)], SECOND_COST_HOURS * 3600.0))}


def compute_economy():
    traces = economy_traces(range(len(LOCATIONS)))
    return traces, {k: economy_of(traces, k) for k in range(len(LOCATIONS))}


# ---- expansion, the same rules as the loader ---------------------------------------------------

def expand(series, levels):
    values = []
    v = series["first"]
    boosts = {int(k): f for k, f in series.get("boosts", {}).items()}
    for level in range(1, levels + 1):
        if level > 1:
            v = v * series["growth"] + series.get("add", 0.0)
            v *= boosts.get(level, 1.0)
        values.append(v)
    return values


def line_workers(level):
    return 1 + sum(1 for b in LINE_WORKER_BOOSTS if b <= level)


_LIFT_TABLES = {}


def lift_capacity(base, level):
    table = _LIFT_TABLES.get(base)
    if table is None:
        table = [0.0, base]
        a = base
        for k in range(2, 1501):
            if k in LIFT_BOOSTS:
                a *= 1.5
            a = a + a * 0.30000001192092896
            table.append(a)
        _LIFT_TABLES[base] = table
    return table[level]


_TOWER_TABLES = {}


def tower_capacity(base, level):
    table = _TOWER_TABLES.get(base)
    if table is None:
        table = [0.0, base]
        a = base
        for _ in range(2, 1501):
            a = a + a * 0.30000001192092896
            table.append(a)
        _TOWER_TABLES[base] = table
    return table[level]


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


_TOWER_FACTORS = []


def tower_price(base, level):
    """Price of reaching `level`; the game computes both factors in single precision."""
    if not _TOWER_FACTORS:
        for lv in range(0, 1501):
            w = f32(min(10.0, max(1.0, f32(0.5 + f32(0.5 * sum(1 for b in TOWER_WORKERS if b <= lv))))))
            f = f32(f32(f32(lv % 800) / f32(800.0)) + f32(0.1))
            _TOWER_FACTORS.append(f * w)
    return tower_capacity(base, level) * _TOWER_FACTORS[level]


def lift_price(base, level):
    """Price of reaching `level`: the capacity there x 0.08 (in single precision)."""
    return lift_capacity(base, level) * 0.07999999821186066


# ---- the scene's timings -------------------------------------------------------------------------

def worker_cycle(w, speed, tapped):
    """Seconds of one load of line worker w. A seated manager's worker walks the whole round; a
    tapping player sends it back to work from the silo, so it skips the walk to its rest spot."""
    rest = WORKER_REST_X + WORKER_REST_DX * w
    work = WORKER_WORK_X + WORKER_WORK_DX * w
    drop = WORKER_DROP_X + WORKER_DROP_DX * w
    if tapped:
        return BASE_WORK_TIME + 2 * (work - drop) / speed + TAP_DELAY
    return BASE_WORK_TIME + ((rest - work) + (work - drop) + (rest - drop)) / speed


def line_rate(load, level, speed, tapped=False):
    """Goods a second of a line whose workers each carry `load`."""
    return sum(load / worker_cycle(w, speed, tapped) for w in range(line_workers(level)))


def lift_rate(capacity, level, base_speed, top_line, tapped=False):
    """Goods a second the lift carries at most: a full load from lines up to `top_line`."""
    speed = level * 0.015 + base_speed
    ride = 2 * (LIFT_FIRST_STOP + LINE_SPACING * (top_line - 1)) / speed
    return capacity / (ride + 2 * BASE_WORK_TIME + (TAP_DELAY if tapped else 0.0))


def shop_rate(capacity, speed, tapped=False):
    """Goods a second the customers buy at most: the next one walks in as one finishes."""
    return capacity / (CUSTOMER_WALK / speed + BASE_WORK_TIME + (TAP_DELAY if tapped else 0.0))


def short(value):
    """A number as the game's counters show it, near enough: 12.3K, 4.56M, 7.8e+21."""
    a = abs(value)
    if a < 1e3:
        return "%.3g" % value
    for exp, suffix in ((12, "T"), (9, "B"), (6, "M"), (3, "K")):
        if a >= 10 ** exp and a < 10 ** (exp + 3):
            return "%.3g%s" % (value / 10 ** exp, suffix)
    return "%.3g" % value


# ---- assets --------------------------------------------------------------------------------------

DOC = [
    "Design data of one location, written by tools/gen_locations.py (edit the script, not this file).",
    "location: the map entry. costs are paid in the soft cash of earlier locations (costSoftPostfix).",
    "lift, shop: capacity at level 1 is baseCapacityAmount; each level adds 30% (the lift also x1.5 at its boost",
    "  levels); their upgrade prices follow from the capacity. baseMoveSpeed is the speed of the car / customers.",
    "lines: 30 lines, each with lineDefaults filled in. linePrice buys the line (and first unlocks a blocked line:",
    "  lines 6, 11, 16, 21, 26 wait blockTime seconds, skippable for hardBlockPrice).",
    "lineStats: the 500 balance rows, generated. Row k is level k + 1: cost = the price of reaching that level,",
    "  income = goods per load there. Each series: level 1 = first; next = previous x growth + add, times the",
    "  boost factor at the listed levels (the levels where the line also gains capacity in the game's boost table).",
]


def stage_titles():
    return {
        "workersAbilityTitle": "Workers",
        "moveSpeedAbilityTitle": "Walking speed",
        "workSpeedAbilityTitle": "Work speed",
        "capacityAbilityTitle": "Load",
    }


def location_asset(k, economy=None):
    """The asset of location k; its map prices need the economy (compute_economy), without it the
    costs are left empty (the balance model reads only the stages)."""
    name, products = LOCATIONS[k]
    products = [p.replace("_", " ") for p in products.split()]
    assert len(products) == LINES, (name, len(products))
    lines = []
    for n in range(1, LINES + 1):
        line = {
            "controllerName": "Line %d" % n,
            "weedAlias": products[n - 1],
            "linePrice": line_price(k, n),
            "hardLinePrice": 5 * n + 5 * (n // 5) * (n // 5),
            "flowerSprite": "loc%d_product_%d" % (k, n),
            "lineStats": line_generator(k, n),
        }
        if n in BLOCKED:
            line["blockTime"], line["hardBlockPrice"] = BLOCKED[n]
        lines.append(line)
    scale = WEALTH ** k
    lift = {
        "controllerName": "Lift",
        "baseMoveSpeed": 2.5,
        "baseCapacityAmount": sig(12.0 * scale),
        **stage_titles(),
        "moveSpeedAbilityTitle": "Lift speed",
        "workSpeedAbilityTitle": "Loading speed",
        "flowerSprite": "lift_car",
    }
    del lift["workersAbilityTitle"]
    shop = {
        "controllerName": "Shop",
        "baseMoveSpeed": 2.0,
        "baseCapacityAmount": sig(10.0 * scale),
        **stage_titles(),
        "workSpeedAbilityTitle": "Selling speed",
        "capacityAbilityTitle": "Sale size",
        "flowerSprite": "customer",
    }
    del shop["workersAbilityTitle"]
    return {
        "_doc": DOC,
        "location": {
            "locationName": name,
            "locationIndex": k,
            "produceSoftPostfix": POSTFIXES[k],
            "produceCashIcon": "cash_%d" % k,
            "costs": location_costs(k, economy) if economy is not None else [],
        },
        "lift": lift,
        "shop": shop,
        "lineDefaults": {
            "baseMoveSpeed": 2.0,
            "blockTime": 0,
            "hardBlockPrice": 0,
            **stage_titles(),
            "backgroundSprite": "loc%d_line_back" % k,
        },
        "lines": lines,
    }


def render(asset):
    return json.dumps(asset, indent=2, ensure_ascii=False) + "\n"


# ---- pacing simulation -----------------------------------------------------------------------------

def worth_buying(cost, new_rate, cash, rate, goal_price, ready_in):
    """Whether an upgrade that costs `cost` and raises the income to `new_rate` brings the next goal
    (a line's price, payable no sooner than `ready_in` seconds from now) closer, or at least not
    further while a blocked line's timer is what the player waits for."""
    if cost > cash or new_rate <= rate * (1 + 1e-12):
        return False
    if goal_price is None:
        return True
    before = max(ready_in, (goal_price - cash) / rate if rate > 0 else float("inf"))
    after = max(ready_in, (goal_price - cash + cost) / new_rate)
    return after < before * (1 - 1e-9) or (after <= before and ready_in >= before)


def best_option(options, cash, rate, goal_price, ready_in):
    """The worth-buying option (cost, new_rate, ...) that pays for itself soonest, or None."""
    best = None
    for option in options:
        cost, new_rate = option[0], option[1]
        if worth_buying(cost, new_rate, cash, rate, goal_price, ready_in):
            payback = cost / (new_rate - rate)
            if best is None or payback < best[0]:
                best = (payback, option)
    return best[1] if best else None


class Factory:
    """The pacing model of one location: a player who is always there, with a manager on every stage
    (so workers walk their whole round) and who buys as `best_option` says."""

    def __init__(self, k, mult=1.0):
        asset = location_asset(k)
        self.asset = asset
        self.lines = asset["lines"]
        # A prestige multiplier scales every capacity: the lines' loads, and the lift's and the shop's
        # capacity together with their upgrade prices (which follow from the capacity).
        self.incomes = [[v * mult for v in expand(l["lineStats"]["income"], LEVELS)] for l in self.lines]
        self.costs = [expand(l["lineStats"]["cost"], LEVELS) for l in self.lines]
        self.lift_base = asset["lift"]["baseCapacityAmount"] * mult
        self.lift_speed = asset["lift"]["baseMoveSpeed"]
        self.shop_base = asset["shop"]["baseCapacityAmount"] * mult
        self.shop_speed = asset["shop"]["baseMoveSpeed"]
        self.line_speed = asset["lineDefaults"]["baseMoveSpeed"]
        self.levels = [0] * LINES
        self.lift_level = self.shop_level = 1
        self.line_rates = [0.0] * LINES
        self.produce = 0.0
        self.top_line = 1
        # Goods a second of each line at each level (index 0: not bought): a load times the sum
        # of 1 / cycle over the level's workers.
        per_load = [line_rate(1.0, lv, self.line_speed) for lv in range(LEVELS + 1)]
        self.rate_table = [[0.0] + [self.incomes[i][lv - 1] * per_load[lv] for lv in range(1, LEVELS + 1)]
                           for i in range(LINES)]

    def line_rate(self, i, level):
        return self.rate_table[i][level]

    def top(self):
        return self.top_line

    def carry(self, level, top):
        return lift_rate(lift_capacity(self.lift_base, level), level, self.lift_speed, top)

    def sell(self, level):
        return shop_rate(tower_capacity(self.shop_base, level), self.shop_speed)

    def rate(self, produce=None, lift=None, shop=None, top=None):
        produce = self.produce if produce is None else produce
        return min(produce, self.carry(self.lift_level if lift is None else lift, self.top() if top is None else top),
                   self.sell(self.shop_level if shop is None else shop))

    def support(self, produce, top):
        """Lift and shop levels that carry and sell `produce` with a tenth to spare, and their cost."""
        want = produce * 1.1
        cost, ll, sl = 0.0, self.lift_level, self.shop_level
        while ll < 1500 and self.carry(ll, top) < want:
            ll += 1
            cost += lift_price(self.lift_base, ll)
        while sl < 1500 and self.sell(sl) < want:
            sl += 1
            cost += tower_price(self.shop_base, sl)
        return cost, ll, sl

    def set_line(self, i, level):
        self.levels[i] = level
        if level > 0:
            self.top_line = max(self.top_line, i + 1)
        new = self.line_rate(i, level)
        self.produce += new - self.line_rates[i]
        self.line_rates[i] = new

    def options(self):
        """(cost, new rate, what): one level of a bought line with the support it then needs, and
        the support the factory needs now."""
        out = []
        top = self.top()
        carry, sell = self.carry(self.lift_level, top), self.sell(self.shop_level)
        room = min(carry, sell)
        for i in range(LINES):
            lv = self.levels[i]
            if 0 < lv < LEVELS:
                produce = self.produce - self.line_rates[i] + self.rate_table[i][lv + 1]
                if produce * 1.1 <= room:
                    out.append((self.costs[i][lv], min(produce, room), ("line", i, self.lift_level, self.shop_level)))
                    continue
                extra, ll, sl = self.support(produce, top)
                out.append((self.costs[i][lv] + extra, self.rate(produce, ll, sl), ("line", i, ll, sl)))
        extra, ll, sl = self.support(self.produce, top)
        if extra > 0:
            out.append((extra, self.rate(lift=ll, shop=sl), ("support", None, ll, sl)))
            # One level of the lift or the shop at a time, for a factory that makes far more than
            # they carry (after a prestige, the lines' loads grow with the multiplier at once).
            if self.lift_level < 1500:
                out.append((lift_price(self.lift_base, self.lift_level + 1), self.rate(lift=self.lift_level + 1),
                            ("support", None, self.lift_level + 1, self.shop_level)))
            if self.shop_level < 1500:
                out.append((tower_price(self.shop_base, self.shop_level + 1), self.rate(shop=self.shop_level + 1),
                            ("support", None, self.lift_level, self.shop_level + 1)))
        return out

    def buy(self, what):
        kind, i, ll, sl = what
        if kind == "line":
            self.set_line(i, self.levels[i] + 1)
        self.lift_level, self.shop_level = ll, sl


def simulate(k, horizon=14 * 86400, until_line=LINES, mult=1.0, trace=False, milestones=None):
    """Seconds at which each line is bought, from a new location: 20 soft cash in location 0, line 1
    already bought elsewhere (the same start as after a prestige). Also the factory at the end and
    what the lift and shop cost. `mult` is the location's prestige multiplier. With `trace`, the
    player goes on upgrading once the column is complete, and the result lists (time, cash, income)
    at every step: what `buying_power` reads. `milestones` (a Milestones) notes when the factory
    first reaches each of its levels."""
    f = Factory(k, mult)
    cash = 20.0 if k == 0 else 0.0
    t = 0.0
    reached = {}
    if k > 0:
        f.set_line(0, 1)
        reached[1] = 0.0
    unlock_ready = {}
    support_spent = line_spent = 0.0
    steps = []
    while t < horizon:
        rate = f.rate()
        if trace:
            steps.append((t, cash, rate))
        n = sum(1 for lv in f.levels if lv > 0) + 1
        if n > until_line and not (trace and n > LINES):
            break
        if n > LINES:
            price, ready_in, kind = None, 0.0, None
        else:
            price = f.lines[n - 1]["linePrice"]
            blocked = n in BLOCKED
            if blocked and n not in unlock_ready:
                kind, ready_in = "unlock", 0.0
            else:
                kind, ready_in = "buy", max(0.0, unlock_ready.get(n, 0.0) - t)
        if price is not None and cash >= price and ready_in <= 0:
            cash -= price
            if kind == "unlock":
                unlock_ready[n] = t + BLOCKED[n][0]
            else:
                f.set_line(n - 1, 1)
                reached[n] = t
                if milestones is not None:
                    milestones.note(f, t)
            continue
        options = f.options()
        choice = best_option(options, cash, rate, price, ready_in)
        if choice is not None:
            cost, _, what = choice
            cash -= cost
            if what[0] == "line":
                base_cost = f.costs[what[1]][f.levels[what[1]]]
                line_spent += base_cost
                support_spent += cost - base_cost
            else:
                support_spent += cost
            f.buy(what)
            if milestones is not None:
                milestones.note(f, t)
            continue
        # Nothing worth buying yet: wait for the goal, or for the first option that will be.
        if rate <= 0:
            break
        waits = [max(ready_in, (price - cash) / rate)] if price is not None else []
        for cost, new_rate, _ in options:
            if price is None:
                if cost > cash and new_rate > rate:
                    waits.append((cost - cash) / rate)
            elif cash < cost < price and worth_buying(cost, new_rate, cost, rate, price, max(0.0, ready_in - (cost - cash) / rate)):
                waits.append((cost - cash) / rate)
        if not waits:
            break
        dt = max(min(waits), 1e-3)
        t += dt
        cash += rate * dt
    out = {"reached": reached, "levels": list(f.levels), "lift": f.lift_level, "shop": f.shop_level,
           "rate": f.rate(), "support_spent": support_spent, "line_spent": line_spent, "time": t}
    if trace:
        steps.append((t, cash, f.rate()))
        out["steps"] = steps
    return out


def buying_power(steps, at):
    """The most soft cash the steady player can hold `at` seconds in: play as the model does up to
    some moment, then save every coin from there."""
    best = 0.0
    for t, cash, rate in steps:
        if t > at:
            break
        best = max(best, cash + rate * (at - t))
    return best


def time_to_afford(steps, price):
    """The first moment the steady player, saving from the best moment on, holds `price`; None when
    the trace ends first."""
    best = None
    for t, cash, rate in steps:
        if cash >= price:
            when = t
        elif rate > 0:
            when = t + (price - cash) / rate
        else:
            continue
        best = when if best is None else min(best, when)
    return best


def fmt_time(seconds):
    if seconds < 3600:
        return "%dm%02ds" % (seconds // 60, seconds % 60)
    if seconds < 86400:
        return "%dh%02dm" % (seconds // 3600, (seconds % 3600) // 60)
    return "%dd%02dh" % (seconds // 86400, (seconds % 86400) // 3600)


def simulate_all(locations):
    """simulate() of each location, in parallel where the machine allows."""
    locations = list(locations)
    try:
        import multiprocessing
        with multiprocessing.Pool(min(len(locations), os.cpu_count() or 1)) as pool:
            return dict(zip(locations, pool.map(simulate, locations)))
    except (ImportError, OSError):
        return {k: simulate(k) for k in locations}


def segment_gaps(reached, first, last):
    """Seconds between consecutive purchases of lines first .. last."""
    return [reached[n] - reached[n - 1] for n in range(first, last + 1) if n in reached and n - 1 in reached]


# The five-line stretches between two blocked lines, whose purchases must come ever more slowly.
STRETCHES = [(2, 5), (7, 10), (12, 15), (17, 20), (22, 25), (27, 30)]


def check_balance(results):
    """What a good game needs of the design data, for every location; a list of problems."""
    problems = []
    with open(os.path.join(ROOT, "assets", "settings.json"), encoding="utf-8") as f:
        settings = json.load(f)
    first = location_asset(0)["lines"][0]
    if not 0 < first["linePrice"] <= settings["startPlayerSoftCash"]:
        problems.append("location 0: line 1 costs %s, more than the starting soft cash %s"
                        % (first["linePrice"], settings["startPlayerSoftCash"]))
    if set(BLOCKED) != {6, 11, 16, 21, 26}:
        problems.append("the blocked lines are %s, not 6, 11, 16, 21 and 26" % sorted(BLOCKED))
    for k in sorted(results):
        where = "location %d" % k
        asset = location_asset(k)
        lines = asset["lines"]
        defaults = asset["lineDefaults"]
        for n, line in enumerate(lines, start=1):
            block_time = line.get("blockTime", defaults["blockTime"])
            hard = line.get("hardBlockPrice", defaults["hardBlockPrice"])
            if (block_time > 0) != (n in (6, 11, 16, 21, 26)) or (block_time > 0 and hard <= 0):
                problems.append("%s: line %d has blockTime %s, hardBlockPrice %s" % (where, n, block_time, hard))
            if n > 1 and line["linePrice"] <= lines[n - 2]["linePrice"]:
                problems.append("%s: line %d is not dearer than line %d" % (where, n, n - 1))

        r = results[k]
        reached = r["reached"]
        if 30 not in reached:
            problems.append("%s: line 30 is out of reach within %s" % (where, fmt_time(r["time"])))
            continue
        if reached[2] > 3 * 60:
            problems.append("%s: line 2 only after %s" % (where, fmt_time(reached[2])))
        for n, gap in zip(range(3, 6), segment_gaps(reached, 3, 5)):
            if gap > 6 * 60:
                problems.append("%s: line %d takes %s after line %d" % (where, n, fmt_time(gap), n - 1))
        means = [sum(g) / len(g) for g in (segment_gaps(reached, a, b) for a, b in STRETCHES)]
        for (a, b), before, after in zip(STRETCHES[1:], means, means[1:]):
            if after <= before:
                problems.append("%s: lines %d-%d come no slower (%s a line) than the five before (%s)"
                                % (where, a, b, fmt_time(after), fmt_time(before)))
        for b in (6, 11, 16, 21, 26):
            after, before = reached[b + 1] - reached[b], reached[b - 1] - reached[b - 2]
            if after < 0.5 * before:
                problems.append("%s: line %d follows line %d after %s, the line before it took %s"
                                % (where, b + 1, b, fmt_time(after), fmt_time(before)))
        if not 12 * 3600 <= reached[30] <= 14 * 86400:
            problems.append("%s: line 30 after %s (wanted half a day to two weeks of steady play)"
                            % (where, fmt_time(reached[30])))

        # The lift and the shop keep up: in the steady player's factory, and fully upgraded with
        # every line at its last level.
        f = Factory(k)
        for n in range(LINES):
            f.set_line(n, LEVELS)
        if f.carry(1500, LINES) < f.produce or f.sell(1500) < f.produce:
            problems.append("%s: the lift or the shop at level 1500 carries or sells less than 30 lines at %d make"
                            % (where, LEVELS))
        support = r["support_spent"] / (r["support_spent"] + r["line_spent"])
        if support > 0.5:
            problems.append("%s: the lift and the shop take %.0f%% of the upgrade spending" % (where, 100 * support))

        if k > 0:
            before = location_asset(k - 1)
            for n in range(LINES):
                for what, now, then in (("income", lines[n]["lineStats"]["income"]["first"],
                                         before["lines"][n]["lineStats"]["income"]["first"]),
                                        ("price", lines[n]["linePrice"], before["lines"][n]["linePrice"])):
                    if now < 100 * then:
                        problems.append("%s: line %d's %s is not well above location %d's" % (where, n + 1, what, k - 1))
            if k - 1 in results and r["rate"] <= results[k - 1]["rate"]:
                problems.append("%s: earns less with all its lines than location %d" % (where, k - 1))
    return problems


def report(results):
    for k, r in sorted(results.items()):
        reached = r["reached"]
        marks = [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 20, 21, 25, 26, 30]
        print("location %2d %-15s " % (k, LOCATIONS[k][0]) +
              " ".join("L%d=%s" % (n, fmt_time(reached[n]) if n in reached else "-") for n in marks))
        print("    a line every " + ", ".join(
            "%s (L%d-%d)" % (fmt_time(sum(g) / len(g)), a, b)
            for (a, b), g in ((ab, segment_gaps(reached, *ab)) for ab in STRETCHES) if g))
        print("    lift %d, shop %d, income %s/min, support %.0f%% of upgrades, line levels %s"
              % (r["lift"], r["shop"], short(r["rate"] * 60),
                 100 * r["support_spent"] / max(1e-300, r["support_spent"] + r["line_spent"]),
                 r["levels"][:max(1, len(reached))]))


# ---- achievements ------------------------------------------------------------------------------
# Every location has the same fifteen achievements with its own targets. Those the balance decides
# (cash held, lines opened, the levels of a line, of five lines, of the lift and of the shop) are
# read off the steady player's run: grade 1 what the player has in the first minutes (GRADE_TIMES),
# grade 2 after an hour or a few, grade 3 late in the location. Cash targets are the prices of
# lines the player buys by then, so holding them is part of buying those lines. The rest (merges,
# blocks, prestige, booster uses, the cash multiplier) follow the game's fixed rules.
ACHIEVEMENTS_FILE = os.path.join(ROOT, "assets", "achievements.json")
# Seconds of steady play by which each grade of a level target is reached: the best line's, the
# fifth best line's (five lines stand only after some minutes), the lift's and the shop's.
GRADE_TIMES = {"line": [5 * 60, 3600, 40 * 3600], "five": [30 * 60, 4 * 3600, 40 * 3600],
               "lift": [4 * 60, 3 * 3600, 40 * 3600], "shop": [4 * 60, 3 * 3600, 40 * 3600]}
CASH_TARGET_LINES = [3, 12, 25]
LEVEL_STEPS = [5, 10, 15, 20, 25, 30, 40, 50, 60, 75, 100, 125, 150, 175, 200, 250, 300, 350, 400, 450, 500,
               600, 700, 800, 900, 1000, 1200, 1500]
ACHIEVEMENTS_DOC = [
    "Achievements of the twelve locations, written by tools/gen_locations.py (edit the script, not this file).",
    "Each has three grades (targetValues, in order; each asks more than the one before). value is the target,",
    "  count how many times it must be met (lines crossing a level, boosters used); description may show the",
    "  current grade's value as {0} and its count as {1}. saveProgressTag names the stored progress in the",
    "  location's record: never change it for an achievement players may have started.",
    "type: MANAGERS_5 (a merge makes a manager of exactly that level), LINE_BLOCKS (that locked line opened),",
    "  CASH (soft cash held, at least), PRESTIGE, OPEN_LINES (that line bought), UPGRADE_ONE_LINE and",
    "  UPGRADE_5_LINES (a line's level passing the value), BOOSTERS_*_USE_COUNTER (boosters for sale used,",
    "  of boosterType), UPGRADE_LIFT, UPGRADE_SHOP, CASH_INCOME_MULTIPLIER (the cash multiplier, at least).",
]


class Milestones:
    """When the steady player's factory first reaches each level step: its best line, its fifth best
    line, the lift and the shop."""

    def __init__(self):
        self.first = {"line": {}, "five": {}, "lift": {}, "shop": {}}
        self.next = {key: 0 for key in self.first}

    def note(self, f, t):
        levels = sorted(f.levels, reverse=True)
        for key, value in (("line", levels[0]), ("five", levels[4]), ("lift", f.lift_level), ("shop", f.shop_level)):
            i = self.next[key]
            while i < len(LEVEL_STEPS) and value >= LEVEL_STEPS[i]:
                self.first[key][LEVEL_STEPS[i]] = t
                i += 1
            self.next[key] = i

    def step_by(self, key, seconds):
        """The highest level step reached within `seconds`, or None."""
        reached = [step for step, t in self.first[key].items() if t <= seconds]
        return max(reached) if reached else None


def _milestones(k):
    m = Milestones()
    simulate(k, horizon=max(times[-1] for times in GRADE_TIMES.values()) + 3600, trace=True, milestones=m)
    return m


def achievement_milestones(locations):
    locations = list(locations)
    try:
        import multiprocessing
        with multiprocessing.Pool(min(len(locations), os.cpu_count() or 1)) as pool:
            return dict(zip(locations, pool.map(_milestones, locations)))
    except (ImportError, OSError):
        return {k: _milestones(k) for k in locations}


def floor_sig(value, digits=2):
    """Rounds down to a few significant digits: a target never above what the player holds."""
    if value <= 0:
        return value
    exponent = math.floor(math.log10(value)) - (digits - 1)
    scaled = math.floor(value / 10 ** exponent + 1e-9)
    return float("%.*g" % (digits, scaled * 10 ** exponent))


def grades(values, count=1):
    return [{"count": count, "value": v} for v in values]


def uses(counts):
    return [{"count": c} for c in counts]


def achievement_list(k, milestones):
    asset = location_asset(k)
    prices = [floor_sig(asset["lines"][n - 1]["linePrice"]) for n in CASH_TARGET_LINES]
    steps = {key: [milestones.step_by(key, t) for t in times] for key, times in GRADE_TIMES.items()}

    def entry(name, tag, kind, description, icon, targets, booster=None):
        out = {"achievementName": name, "saveProgressTag": tag, "type": kind, "description": description,
               "icon": "achievement/" + icon, "targetValues": targets}
        if booster is not None:
            out["boosterType"] = booster
        return out

    return [
        entry("Master Merger", "merge", "MANAGERS_5", "Merge a manager up to level {0}", "manager", grades([3, 6, 9])),
        entry("Gatebreaker", "blocks", "LINE_BLOCKS", "Open locked line {0}", "padlock", grades([6, 16, 26])),
        entry("Tycoon", "cash", "CASH", "Hold {0} coins at once", "coin", grades(prices)),
        entry("Legacy", "prestige", "PRESTIGE", "Reach prestige level {0}", "prestige", grades([1, 2, 3])),
        entry("Expansion", "lines", "OPEN_LINES", "Open line {0}", "machine", grades([5, 15, 30])),
        entry("Star Line", "line_level", "UPGRADE_ONE_LINE", "Bring a line to level {0}", "upgrade", grades(steps["line"])),
        entry("Strong Five", "five_lines", "UPGRADE_5_LINES", "Bring {1} lines to level {0}", "goods", grades(steps["five"], 5)),
        entry("Booster Fan", "boosters", "BOOSTERS_TOTAL_USE_COUNTER", "Use {1} boosters", "booster", uses([2, 10, 40]), "ANY"),
        entry("Cash Rush", "cash_boosters", "BOOSTERS_CASH_USE_COUNTER", "Use {1} cash boosters", "booster_cash",
              uses([2, 6, 20]), "CASH"),
        entry("Heavy Loads", "capacity_boosters", "BOOSTERS_CAPACITY_USE_COUNTER", "Use {1} capacity boosters",
              "booster_capacity", uses([2, 6, 20]), "CAPACITY"),
        entry("Fast Feet", "speed_boosters", "BOOSTERS_SPEED_USE_COUNTER", "Use {1} speed boosters", "booster_speed",
              uses([2, 6, 20]), "MOVE_SPEED"),
        entry("Busy Hands", "work_boosters", "BOOSTERS_WORK_USE_COUNTER", "Use {1} work speed boosters", "booster_work",
              uses([2, 6, 20]), "WORK_SPEED"),
        entry("Lift Operator", "lift_level", "UPGRADE_LIFT", "Bring the lift to level {0}", "lift", grades(steps["lift"])),
        entry("Shopkeeper", "shop_level", "UPGRADE_SHOP", "Bring the shop to level {0}", "shop", grades(steps["shop"])),
        entry("High Roller", "multiplier", "CASH_INCOME_MULTIPLIER", "Earn x{0} cash from boosters", "coin_gold",
              grades([2, 6, 30])),
    ]


def achievements_asset(milestones):
    return {"_doc": ACHIEVEMENTS_DOC,
            "locations": [{"locationIndex": k, "achievements": achievement_list(k, milestones[k])}
                          for k in range(len(LOCATIONS))]}


def check_achievements(milestones, results):
    """The balance-made targets: each grade reached in its time by the steady player, and rising."""
    problems = []
    for k in sorted(milestones):
        where = "location %d" % k
        for key, times in GRADE_TIMES.items():
            steps = [milestones[k].step_by(key, t) for t in times]
            if None in steps or steps != sorted(set(steps)):
                problems.append("%s: the %s level targets %s do not rise grade by grade" % (where, key, steps))
        if k in results:
            reached = results[k]["reached"]
            first, late = CASH_TARGET_LINES[0], CASH_TARGET_LINES[-1]
            if reached.get(first, float("inf")) > 10 * 60:
                problems.append("%s: the first cash target (line %d's price) takes longer than 10 minutes" % (where, first))
            if reached.get(late, 0) < 12 * 3600:
                problems.append("%s: the last cash target (line %d's price) comes within 12 hours" % (where, late))
    return problems


PRESTIGE_DOC = [
    "Prestige tables of the twelve locations, written by tools/gen_locations.py (edit the script, not this file).",
    "Row p belongs to prestige level p: its prestigeMultiplier multiplies every capacity of the location (lines,",
    "  lift, shop) while the location is at that level, and its prestigePrice (the location's soft cash) buys it.",
    "  Row 0's price is never paid. The last row closes the table: its price is never reached.",
]


def prestige_asset(economy):
    return {"_doc": PRESTIGE_DOC,
            "locations": [{"locationIndex": k, "prestiges": prestige_rows(k, economy)} for k in range(len(LOCATIONS))]}


def check_economy(traces, economy):
    """What a good game needs of the prestige tables and the map's prices; a list of problems."""
    problems = []
    for k in range(len(LOCATIONS)):
        where = "location %d" % k
        prices = economy[k]["prestige_prices"]
        for p in range(1, len(PRESTIGE_MULTIPLIERS)):
            price, hours = prices[p - 1], PRESTIGE_HOURS[p - 1]
            if p > 1 and price <= prices[p - 2]:
                problems.append("%s: prestige %d costs no more than prestige %d" % (where, p, p - 1))
            # Worth it: back where the player stood well before the same time has passed again.
            back = time_to_afford(traces[(k, p)], price)
            if back is None or back > 0.8 * hours * 3600:
                problems.append("%s: after prestige %d the player holds its price again only after %s (it took %dh)"
                                % (where, p, fmt_time(back) if back is not None else "never", hours))
            if p + 1 < len(PRESTIGE_MULTIPLIERS):
                # And the next prestige comes sooner than by staying at the level before.
                stay = time_to_afford(traces[(k, p - 1)], prices[p])
                go = time_to_afford(traces[(k, p)], prices[p])
                if go is None or (stay is not None and go >= stay - hours * 3600):
                    problems.append("%s: prestige %d does not bring prestige %d closer (%s after it, %s by staying)"
                                    % (where, p, p + 1, fmt_time(go) if go is not None else "never",
                                       fmt_time(stay - hours * 3600) if stay is not None else "never"))
        last = traces[(k, len(PRESTIGE_MULTIPLIERS) - 1)]
        if buying_power(last, ECONOMY_HORIZON) * 1e100 > CLOSING_PRICE:
            problems.append("%s: the closing prestige row's price is within reach" % where)
    # The second location takes about a day of play in the first, however the player goes about it
    # (with a first prestige on the way, or without).
    day = location_days(traces, economy)
    if not 20 * 3600 <= day["best"] <= 28 * 3600:
        problems.append("location 1 can be bought after %s of play in location 0 (wanted about a day)"
                        % fmt_time(day["best"]))
    return problems


def location_days(traces, economy):
    """Seconds of steady play in location 0 until location 1 is affordable: without prestige, and
    with the first prestige bought as soon as the player can."""
    price = economy[1 - 1]["day"]
    plain = time_to_afford(traces[(0, 0)], price)
    first = PRESTIGE_HOURS[0] * 3600.0
    after = time_to_afford(traces[(0, 1)], price)
    with_prestige = first + after if after is not None else float("inf")
    return {"plain": plain, "prestige": with_prestige, "best": min(plain, with_prestige)}


def report_economy(traces, economy):
    day = location_days(traces, economy)
    print("location 1 costs %s of location 0's cash: %s of steady play there (%s with the first prestige on the way)"
          % (short(economy[0]["day"]), fmt_time(day["plain"]), fmt_time(day["prestige"])))
    for k in range(len(LOCATIONS)):
        prices = economy[k]["prestige_prices"]
        cells = []
        for p in range(1, len(PRESTIGE_MULTIPLIERS)):
            back = time_to_afford(traces[(k, p)], prices[p - 1])
            cells.append("P%d x%g %s (back in %s)" % (p, PRESTIGE_MULTIPLIERS[p], short(prices[p - 1]),
                                                      fmt_time(back) if back is not None else "-"))
        print("location %2d prestige: %s" % (k, ", ".join(cells)))


def write_or_compare(path, text, check, stale):
    if check:
        try:
            with open(path, encoding="utf-8") as f:
                if f.read() != text:
                    stale.append(path)
        except OSError:
            stale.append(path)
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--report", action="store_true")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--only", type=int, action="append")
    args = parser.parse_args()
    traces, economy = compute_economy()
    milestones = achievement_milestones(range(len(LOCATIONS)))
    stale = []
    for k in range(len(LOCATIONS)):
        write_or_compare(os.path.join(OUT_DIR, "location_%d.json" % k), render(location_asset(k, economy)), args.check, stale)
    write_or_compare(PRESTIGE_FILE, render(prestige_asset(economy)), args.check, stale)
    write_or_compare(ACHIEVEMENTS_FILE, render(achievements_asset(milestones)), args.check, stale)
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    if not (args.check or args.report):
        return 0
    results = simulate_all(args.only if args.only else range(len(LOCATIONS)))
    if args.report:
        report(results)
        report_economy(traces, economy)
    if args.check:
        problems = check_balance(results) + check_economy(traces, economy) + check_achievements(milestones, results)
        for problem in problems:
            print("balance: " + problem, file=sys.stderr)
        return 1 if problems else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
