#!/usr/bin/env python3
"""Developer aid: checks the hand-written master texts in assets/master/.

The texts are parsed the way the game reads them: rows split on line breaks
("\\r" or "\\n"), empty rows dropped, "@" and "＠" turned into line breaks,
cells split on "," with empty cells dropped.  Then the shape and the content
rules every table must keep are checked.  Exit status 0 when all is well.

Usage: python3 tools/check_master.py [master directory]
"""
import os
import re
import sys

GENRES = ("住居", "施設", "土地")
CELLS = {
    "bukkenMasta": 11,
    "charactorMasta": 18,
    "masscomMasta": 3,
    "shopMasta": 9,
    "officeMasta": 7,
}
INT_RE = re.compile(r"^-?[0-9]+$")
REAL_RE = re.compile(r"^-?[0-9]+\.[0-9]+$")


class Checker:
    def __init__(self):
        self.errors = []

    def err(self, table, row, msg):
        self.errors.append(f"{table} row {row}: {msg}")

    # --- parsing -----------------------------------------------------------
    @staticmethod
    def split_rows(text):
        rows = re.split(r"\r\n|\r|\n", text)
        return [r for r in rows if r != ""]

    def parse(self, path, table):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if text.startswith("\ufeff"):
            self.err(table, 0, "file starts with a byte order mark")
        out = []
        for n, raw in enumerate(self.split_rows(text), 1):
            # Checks on the raw cells (before empty cells are dropped).
            raw_cells = raw.split(",")
            for c, cell in enumerate(raw_cells):
                if cell == "":
                    self.err(table, n, f"empty cell at column {c}")
                elif cell != cell.strip(" \t\u3000"):
                    self.err(table, n, f"cell {c} has leading or trailing space: {cell!r}")
            row = raw.replace("@", "\r").replace("＠", "\r")
            cells = [c for c in row.split(",") if c != ""] if "," in row else [row]
            out.append((n, raw, cells))
        return out

    def count(self, table, rows):
        want = CELLS[table]
        ok = []
        for n, raw, cells in rows:
            if len(cells) != want:
                self.err(table, n, f"{len(cells)} cells, expected {want}")
            else:
                ok.append((n, raw, cells))
        return ok

    def int_cell(self, table, n, cells, i, lo=None, hi=None):
        v = cells[i]
        if not INT_RE.match(v):
            self.err(table, n, f"cell {i} is not an integer: {v!r}")
            return None
        x = int(v)
        if (lo is not None and x < lo) or (hi is not None and x > hi):
            self.err(table, n, f"cell {i} = {x} outside {lo}..{hi}")
        return x

    # --- tables ------------------------------------------------------------
    def bukken(self, rows, area_names):
        t = "bukkenMasta"
        seen = set()
        per_area = {}
        for n, raw, c in self.count(t, rows):
            area = self.int_cell(t, n, c, 0, 1, 8)
            rar = self.int_cell(t, n, c, 2, 1, 6)
            buy = self.int_cell(t, n, c, 4, 1, 2**31 - 1)
            sell = self.int_cell(t, n, c, 5, 1, 2**31 // 3)
            idx = self.int_cell(t, n, c, 6, 1, 10)
            self.int_cell(t, n, c, 8, 1, 99)
            if c[9] not in GENRES:
                self.err(t, n, f"genre {c[9]!r} is not one of {GENRES}")
            self.area_name(t, n, area, c[1], area_names)
            if area is None or idx is None:
                continue
            if (area, idx) in seen:
                self.err(t, n, f"duplicate property (area {area}, index {idx})")
            seen.add((area, idx))
            per_area.setdefault(area, []).append((n, idx, rar, c[9], sell, buy))
        for area in range(1, 9):
            lst = per_area.get(area, [])
            if [x[1] for x in lst] != list(range(1, 11)):
                self.err(t, 0, f"area {area}: indexes in table order are "
                               f"{[x[1] for x in lst]}, expected 1..10")
            if {x[3] for x in lst} != set(GENRES):
                self.err(t, 0, f"area {area}: not every genre is present")
            for n, idx, rar, _, _, _ in lst:
                if rar is None:
                    continue
                if idx <= 5 and not 1 <= rar <= 3:
                    self.err(t, n, f"low-rank property with rarity {rar}")
                if idx > 5 and not 4 <= rar <= 6:
                    self.err(t, n, f"high-rank property with rarity {rar}")
            rars = [x[2] for x in lst if x[2] is not None]
            if rars != sorted(rars):
                self.err(t, 0, f"area {area}: rarity does not rise with the index")

    def charactor(self, rows, area_names):
        t = "charactorMasta"
        ids = set()
        skins = {}
        per_area = {}
        for n, raw, c in self.count(t, rows):
            did = self.int_cell(t, n, c, 0, 1)
            area = self.int_cell(t, n, c, 1, 1, 8)
            skin = self.int_cell(t, n, c, 3, 1, 29)
            age = self.int_cell(t, n, c, 6, 1, 120)
            self.area_name(t, n, area, c[2], area_names)
            if area is not None:
                per_area[area] = per_area.get(area, 0) + 1
            if did is not None:
                if did in ids:
                    self.err(t, n, f"duplicate customer number {did}")
                ids.add(did)
            if skin is not None and area is not None:
                if skin in skins.setdefault(area, set()):
                    self.err(t, n, f"skin {skin} used twice in area {area}")
                skins[area].add(skin)
                sex = "男" if skin % 2 == 1 else "女"
                if c[5] != sex:
                    self.err(t, n, f"skin {skin} is {sex}, row says {c[5]!r}")
                if age is not None:
                    lo, hi = (20, 29) if skin <= 10 else (30, 49) if skin <= 20 else (50, 120)
                    if not lo <= age <= hi:
                        self.err(t, n, f"skin {skin} wants age {lo}..{hi}, row says {age}")
            for i in (11, 12, 13):
                for key in ("BBBB", "MMMM"):
                    if c[i].count(key) != 1:
                        self.err(t, n, f"claim cell {i} has {key} {c[i].count(key)} times")
            for i in range(8, 17):
                if i not in (11, 12, 13) and ("BBBB" in c[i] or "MMMM" in c[i]):
                    self.err(t, n, f"cell {i} holds a claim key")
            if not REAL_RE.match(c[17]):
                self.err(t, n, f"correction factor {c[17]!r} is not a decimal number")
            elif not 0.5 <= float(c[17]) <= 1.5:
                self.err(t, n, f"correction factor {c[17]} far from 1.0")
        for area in range(1, 9):
            k = per_area.get(area, 0)
            if k < 10:
                self.err(t, 0, f"area {area} has {k} customers, at least 10 needed")

    def masscom(self, rows):
        t = "masscomMasta"
        if not rows:
            self.err(t, 0, "no row")
            return
        n, raw, c = rows[0]
        if len(c) != 3:
            self.err(t, n, f"{len(c)} cells, expected 3")

    def shop(self, rows, area_names):
        t = "shopMasta"
        ok = self.count(t, rows)
        if [self.int_cell(t, n, c, 0) for n, _, c in ok] != list(range(1, 9)):
            self.err(t, 0, "rows are not areas 1..8 in order")
        for n, raw, c in ok:
            area = int(c[0]) if INT_RE.match(c[0]) else None
            self.int_cell(t, n, c, 2, 1, 8)
            self.area_name(t, n, area, c[1], area_names)
            for i in (6, 7):
                for key in ("AAAA", "SSSS", "NNNN"):
                    if c[i].count(key) > 1:
                        self.err(t, n, f"story cell {i} has {key} {c[i].count(key)} times")
            for i in (3, 4, 5, 8):
                if re.search("AAAA|SSSS|NNNN", c[i]):
                    self.err(t, n, f"cell {i} holds a story key that is never filled")

    def office(self, rows, area_names):
        t = "officeMasta"
        ok = self.count(t, rows)
        if [self.int_cell(t, n, c, 0) for n, _, c in ok] != list(range(1, 9)):
            self.err(t, 0, "rows are not offices 1..8 in order")
        steps = []
        for n, raw, c in ok:
            area = int(c[0]) if INT_RE.match(c[0]) else None
            self.int_cell(t, n, c, 2, 1, 8)
            steps.append(self.int_cell(t, n, c, 3, 0))
            self.int_cell(t, n, c, 6, 0, 2**31 - 1)
            self.area_name(t, n, area, c[1], area_names)
        if steps and steps[0] != 0:
            self.err(t, 1, "office 1 must be open from debt step 0")
        if None not in steps and steps != sorted(steps):
            self.err(t, 0, "unlock steps do not rise with the office number")

    def area_name(self, table, n, area, name, area_names):
        if area is None:
            return
        known = area_names.setdefault(area, (name, table, n))
        if known[0] != name:
            self.err(table, n, f"area {area} is named {name!r} here but "
                               f"{known[0]!r} in {known[1]} row {known[2]}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    d = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "master")
    ck = Checker()
    names = {}
    tables = {}
    for t in CELLS:
        p = os.path.join(d, t + ".txt")
        if not os.path.exists(p):
            ck.err(t, 0, f"missing file {p}")
            continue
        tables[t] = ck.parse(p, t)
    # The shop table names the areas first; every other table must agree.
    if "shopMasta" in tables:
        ck.shop(tables["shopMasta"], names)
    if "officeMasta" in tables:
        ck.office(tables["officeMasta"], names)
    if "bukkenMasta" in tables:
        ck.bukken(tables["bukkenMasta"], names)
    if "charactorMasta" in tables:
        ck.charactor(tables["charactorMasta"], names)
    if "masscomMasta" in tables:
        ck.masscom(tables["masscomMasta"])
    for e in ck.errors:
        print(e)
    print(f"{len(ck.errors)} problem(s) in {len(tables)} table(s)")
    return 1 if ck.errors else 0


if __name__ == "__main__":
    sys.exit(main())
