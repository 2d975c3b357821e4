#!/usr/bin/env python3
"""tools/area-graph.py [OUT.svg]: draws the areas of src/ and the includes
between them as an SVG (default docs/areas.svg).

An area is a folder of src/; an arrow from A to B means a file of A includes
a header of B ("B/..."). Areas stand in rows: each one above every area it
uses. The colour says which library the area's sources go to, read from its
CMakeLists.txt: the QtCore-only core library, the user-interface library, or
both (a core area whose interface part is left out of core-only builds)."""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
OUT = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "docs" / "areas.svg"

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+)/', re.M)

areas = sorted(p.name for p in SRC.iterdir() if p.is_dir())
uses = {}
for area in areas:
    found = set()
    for f in (SRC / area).iterdir():
        if f.suffix in (".cpp", ".h"):
            found.update(INCLUDE.findall(f.read_text(encoding="utf-8", errors="replace")))
    uses[area] = sorted(found & set(areas) - {area})


def kind(area):
    text = (SRC / area / "CMakeLists.txt").read_text() if (SRC / area / "CMakeLists.txt").exists() else ""
    core = "velomo_core" in text
    ui = "velomo_ui" in text
    if area == "app":
        return "app"
    if core and ui:
        return "both"
    return "core" if core else "ui"


kinds = {a: kind(a) for a in areas}

# Row of an area: one more than the highest row among the areas it uses.
row = {}


def place(area, seen=()):
    if area in row:
        return row[area]
    if area in seen:  # a cycle: keep it on the row of its first member
        return 0
    row[area] = r = max((place(u, seen + (area,)) + 1 for u in uses[area]), default=0)
    return r


for a in areas:
    place(a)

rows = {}
for a in areas:
    rows.setdefault(row[a], []).append(a)
depth = max(rows) + 1

# Arrows a longer path already implies are left out (transitive reduction
# over the downward arrows); an arrow back up or along a row is a cycle.
down = {a: [u for u in uses[a] if row[u] < row[a]] for a in areas}


def reaches(start, goal, skip_first):
    stack = [w for w in down[start] if w != skip_first]
    seen = set()
    while stack:
        w = stack.pop()
        if w == goal:
            return True
        if w not in seen:
            seen.add(w)
            stack.extend(down[w])
    return False


shown = {a: [u for u in down[a] if not reaches(a, u, u)] for a in areas}
cycles = {a: [u for u in uses[a] if row[u] >= row[a]] for a in areas}

BOX_W, BOX_H, GAP_X, GAP_Y, MARGIN = 130, 34, 30, 62, 20
widest = max(len(v) for v in rows.values())
width = MARGIN * 2 + widest * BOX_W + (widest - 1) * GAP_X
legend_h = 110
height = MARGIN * 2 + depth * BOX_H + (depth - 1) * GAP_Y + legend_h

# Within a row, order the areas by the mean position of what they use, so
# that arrows cross less; the bottom row stays in name order.
pos = {}
for r in range(depth):
    names = rows[r]
    if r > 0:
        def mean_x(a):
            below = [pos[u][0] for u in uses[a] if u in pos]
            return sum(below) / len(below) if below else width / 2
        names.sort(key=lambda a: (mean_x(a), a))
    total = len(names) * BOX_W + (len(names) - 1) * GAP_X
    x0 = (width - total) / 2
    y = MARGIN + (depth - 1 - r) * (BOX_H + GAP_Y)
    for i, a in enumerate(names):
        pos[a] = (x0 + i * (BOX_W + GAP_X) + BOX_W / 2, y)

FILL = {"core": "#d9f0d3", "both": "#fff2c2", "ui": "#d6e6f5", "app": "#f4d6e6"}
STROKE = {"core": "#3a7d2c", "both": "#a07b00", "ui": "#2b5f91", "app": "#93386a"}

out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
       f'viewBox="0 0 {width} {height}" font-family="Helvetica, Arial, sans-serif" font-size="13">',
       '<defs><marker id="arrow" viewBox="0 0 10 10" refX="10" refY="5" markerWidth="7" markerHeight="7" '
       'orient="auto-start-reverse"><path d="M 0 0 L 10 5 L 0 10 z" fill="#666"/></marker></defs>',
       f'<rect width="{width}" height="{height}" fill="white"/>']
for a in areas:
    x, y = pos[a]
    for u in shown[a]:
        ux, uy = pos[u]
        out.append(f'<line x1="{x:.1f}" y1="{y + BOX_H:.1f}" x2="{ux:.1f}" y2="{uy:.1f}" '
                   'stroke="#888" stroke-width="1.2" marker-end="url(#arrow)"/>')
    for u in cycles[a]:
        ux, uy = pos[u]
        out.append(f'<path d="M {x:.1f} {y:.1f} C {x:.1f} {y - 40:.1f} {ux:.1f} {uy - 40:.1f} {ux:.1f} {uy:.1f}" '
                       'fill="none" stroke="#c44" stroke-width="1.2" stroke-dasharray="4 3" marker-end="url(#arrow)"/>')
for a in areas:
    x, y = pos[a]
    k = kinds[a]
    out.append(f'<rect x="{x - BOX_W / 2:.1f}" y="{y:.1f}" width="{BOX_W}" height="{BOX_H}" rx="6" '
               f'fill="{FILL[k]}" stroke="{STROKE[k]}" stroke-width="1.5"/>')
    out.append(f'<text x="{x:.1f}" y="{y + BOX_H / 2 + 5:.1f}" text-anchor="middle">{a}</text>')
legend = [("core", "core library (QtCore only)"), ("both", "core, with an interface part"),
          ("ui", "interface library"), ("app", "application")]
ly = height - legend_h + 10
for i, (k, text) in enumerate(legend):
    lx = MARGIN + (i % 2) * (width // 2)
    y = ly + (i // 2) * 22
    out.append(f'<rect x="{lx}" y="{y}" width="18" height="14" rx="3" fill="{FILL[k]}" stroke="{STROKE[k]}"/>')
    out.append(f'<text x="{lx + 24}" y="{y + 12}">{text}</text>')
notes = ["An arrow from A to B: A includes headers of B (arrows a longer path implies are left out;",
         "a dashed red one closes a cycle). Made by tools/area-graph.py from the includes under src/."]
for i, note in enumerate(notes):
    out.append(f'<text x="{MARGIN}" y="{ly + 62 + i * 17}" fill="#555" font-size="12">{note}</text>')
out.append('</svg>')
OUT.write_text("\n".join(out) + "\n")
print(f"wrote {OUT}")
