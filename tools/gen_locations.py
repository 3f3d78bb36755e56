#!/usr/bin/env python3
"""Writes the design data of the twelve locations: assets/locations/location_<k>.json.

Each line's 500 balance rows are not written out: the asset keeps the few numbers of a generator
that the game's loader expands (see src/core/DesignDataLoader.h). This script owns those numbers.

  python3 tools/gen_locations.py            write the assets
  python3 tools/gen_locations.py --report   also print the pacing a steady player would see
  python3 tools/gen_locations.py --check    fail when the written assets differ from the script

The pacing report simulates a player who is always there with managers seated: every line worker
cycles without taps, and the player buys whatever upgrade pays for itself fastest (keeping the lift
and the shop just strong enough to carry the goods). Real players come and go, so real times are
longer; the report is for comparing changes, not a promise.
"""
import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "assets", "locations")

LEVELS = 500
LINES = 30
BLOCKED = {6: (15 * 60, 20), 11: (60 * 60, 40), 16: (2 * 3600, 80), 21: (4 * 3600, 150), 26: (8 * 3600, 300)}
LINE_CAPACITY_BOOSTS = [10, 25, 100, 200, 300, 400, 500]  # LineBoost levels with CAPACITY
LINE_WORKER_BOOSTS = [10, 50, 200, 400]  # LineBoost levels with WORKERS
LIFT_BOOSTS = [10, 40, 80, 100] + list(range(200, 2001, 100)) + [2400]
TOWER_WORKERS = [20, 100, 500, 900, 1300, 1700]

# Simulation assumptions (the scene's layout decides the real walks).
BASE_WORK_TIME = 3.0       # settings.json baseWorkTime
LINE_WALK_TIME = 3.0       # three walks of a line worker per cycle
LINE_SPACING = 2.5         # scene units between two lines, for the lift's ride
CUSTOMER_WALK_TIME = 3.0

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
# Location k is about 1000^k times richer than location 0 (WEALTH), and its lines grow a little
# faster. Line n of a location starts LINE_STEP^(n-1) times richer than line 1.
WEALTH = 1000.0
LINE_STEP = 6.0            # income of line n+1 / income of line n at level 1
PRICE_STEP = 9.0
PRICE_STEP_EASING = 2.0   # the step falls by this much from line 3 to line 30
COST_TO_INCOME = 4.0       # first upgrade of a line costs this many of its level-1 loads
INCOME_GROWTH = 1.06       # income per load, per level (plus ADD_SHARE of level 1 each level)
ADD_SHARE = 0.35
COST_GROWTH = 1.10         # price of the next level, per level
CAPACITY_BOOST = 2.0       # extra income factor at the LineBoost capacity levels


def location_numbers(k):
    scale = WEALTH ** k
    return {
        "income1": 2.0 * scale,
        "price1": 10.0 * scale,
        "line_step": LINE_STEP + 0.15 * k,
        "price_step": PRICE_STEP + 0.15 * k,
        "income_growth": INCOME_GROWTH + 0.001 * k,
        "cost_growth": COST_GROWTH,
    }


def line_generator(k, n):
    p = location_numbers(k)
    income1 = p["income1"] * p["line_step"] ** (n - 1)
    # Later lines grow a touch slower per level: their worth is in the jump to the next line.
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
    price = p["price1"] * 3.0
    for m in range(3, n + 1):
        price *= p["price_step"] - PRICE_STEP_EASING * (m - 3) / (LINES - 3)
    return sig(price)


def sig(value, digits=4):
    """Rounds to a few significant digits so the assets read well."""
    return float("%.*g" % (digits, value))


def location_costs(k):
    """A location is bought with the cash of the two before it (one cost for location 1)."""
    if k == 0:
        return []
    costs = [{"price": sig(line_price(k - 1, 16) * 2.0), "costSoftPostfix": POSTFIXES[k - 1],
              "priceCashIcon": "cash_%d" % (k - 1)}]
    if k >= 2:
        costs.append({"price": sig(line_price(k - 2, 21)), "costSoftPostfix": POSTFIXES[k - 2],
                      "priceCashIcon": "cash_%d" % (k - 2)})
    return costs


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


def tower_capacity(base, level):
    return base * (1.30000001192092896 ** (level - 1))


def tower_price(base, level):
    w = min(10.0, max(1.0, 0.5 + 0.5 * sum(1 for b in TOWER_WORKERS if b <= level)))
    f = (level % 800) / 800.0 + 0.1
    return tower_capacity(base, level) * f * w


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


def location_asset(k):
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
        "flowerSprite": "lift_car",
    }
    del lift["workersAbilityTitle"]
    shop = {
        "controllerName": "Shop",
        "baseMoveSpeed": 2.0,
        "baseCapacityAmount": sig(10.0 * scale),
        **stage_titles(),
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
            "costs": location_costs(k),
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

def simulate(k, horizon=14 * 86400):
    asset = location_asset(k)
    lines = asset["lines"]
    incomes = [expand(l["lineStats"]["income"], LEVELS) for l in lines]
    costs = [expand(l["lineStats"]["cost"], LEVELS) for l in lines]
    lift_base = asset["lift"]["baseCapacityAmount"]
    shop_base = asset["shop"]["baseCapacityAmount"]
    levels = [0] * LINES
    if k > 0:
        levels[0] = 1
    lift_level = shop_level = 1
    cash = 20.0 if k == 0 else 0.0
    t = 0.0
    reached = {}
    if k > 0:
        reached[1] = 0.0
    spent_support = 0.0
    block_ready = {}

    def line_rate(i, level):
        if level <= 0:
            return 0.0
        return line_workers(level) * incomes[i][level - 1] / (BASE_WORK_TIME + LINE_WALK_TIME)

    def bought():
        return sum(1 for lv in levels if lv > 0)

    def support_cost(rate):
        """Cash to bring the lift and the shop up to `rate` (and the levels it takes)."""
        nonlocal lift_level, shop_level
        n = max(1, bought())
        cost = 0.0
        ll, sl = lift_level, shop_level
        while True:
            speed = ll * 0.015 + asset["lift"]["baseMoveSpeed"]
            trip = 2 * BASE_WORK_TIME + 2 * n * LINE_SPACING / speed
            if lift_capacity(lift_base, ll) / trip >= rate or ll >= 1500:
                break
            ll += 1
            cost += lift_capacity(lift_base, ll) * 0.07999999821186066
        while tower_capacity(shop_base, sl) / (BASE_WORK_TIME + CUSTOMER_WALK_TIME) < rate and sl < 1500:
            sl += 1
            cost += tower_price(shop_base, sl)
        return cost, ll, sl

    rate = sum(line_rate(i, levels[i]) for i in range(LINES))
    while t < horizon and len(reached) < LINES:
        options = []
        nxt = bought()
        if nxt < LINES:
            n = nxt + 1
            price = lines[nxt]["linePrice"]
            if n in BLOCKED and nxt not in block_ready:
                options.append(("unlock", nxt, price, 1e-30))
            elif n not in BLOCKED or block_ready.get(nxt, 0) <= t:
                options.append(("buy", nxt, price, line_rate(nxt, 1)))
        for i in range(LINES):
            lv = levels[i]
            if 0 < lv < LEVELS:
                gain = line_rate(i, lv + 1) - line_rate(i, lv)
                options.append(("up", i, costs[i][lv], gain))
        best = None
        for kind, i, price, gain in options:
            extra, _, _ = support_cost(rate + gain) if kind != "unlock" else (0.0, 0, 0)
            total = price + extra
            if kind == "unlock":
                score = total / max(rate, 1e-30) * 0.5  # start waits early
            else:
                score = total / max(gain, 1e-300)
            # Waiting for cash counts too: prefer what pays back soonest from now.
            wait = max(0.0, total - cash) / max(rate, 1e-300)
            score += wait
            if best is None or score < best[0]:
                best = (score, kind, i, price, total)
        if best is None:
            if block_ready:
                t = max(t, min(v for v in block_ready.values() if v > t) if any(v > t for v in block_ready.values()) else t + 60)
                continue
            break
        _, kind, i, price, total = best
        if total > cash:
            if rate <= 0:
                break
            t += (total - cash) / rate
            cash = total
        cash -= total
        if kind == "unlock":
            block_ready[i] = t + BLOCKED[i + 1][0]
            continue
        extra, ll, sl = support_cost(rate + (line_rate(i, levels[i] + 1) - line_rate(i, levels[i])))
        spent_support += extra
        lift_level, shop_level = ll, sl
        if kind == "buy":
            levels[i] = 1
            reached[i + 1] = t
        else:
            levels[i] += 1
        rate = sum(line_rate(j, levels[j]) for j in range(LINES))
    return reached, levels, lift_level, shop_level, rate


def fmt_time(seconds):
    if seconds < 3600:
        return "%dm%02ds" % (seconds // 60, seconds % 60)
    if seconds < 86400:
        return "%dh%02dm" % (seconds // 3600, (seconds % 3600) // 60)
    return "%dd%02dh" % (seconds // 86400, (seconds % 86400) // 3600)


def report(locations):
    for k in locations:
        reached, levels, ll, sl, rate = simulate(k)
        marks = [2, 3, 5, 6, 8, 10, 11, 15, 16, 20, 21, 25, 26, 30]
        print("location %2d %-15s " % (k, LOCATIONS[k][0]) +
              " ".join("L%d=%s" % (n, fmt_time(reached[n]) if n in reached else "-") for n in marks))
        print("    lift %d, shop %d, income %.3g/s, line levels %s" % (ll, sl, rate, levels[:max(1, len(reached))]))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--report", action="store_true")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--only", type=int, action="append")
    args = parser.parse_args()
    stale = []
    for k in range(len(LOCATIONS)):
        path = os.path.join(OUT_DIR, "location_%d.json" % k)
        text = render(location_asset(k))
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
            continue
        os.makedirs(OUT_DIR, exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    if args.report:
        report(args.only if args.only else range(len(LOCATIONS)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
