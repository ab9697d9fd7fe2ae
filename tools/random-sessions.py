#!/usr/bin/env python3
"""Writes random sessions of user actions as scenario scripts.

    tools/random-sessions.py [--undo|--cameras|--disks] DIR [SESSIONS] [ACTIONS] [SEED]

Each DIR/session_N.rpc is a seeded random walk over the calculator, its disk
planner and its comparison (clicks, picks, typed sizes, the target, the bays, the
site, the wheel, the table or a plan saved from it kept as A), with the planner and
the comparison read now and then and the whole dialog at the end. The expected
output is the headless run's (the reference), which every face must then print:

    for f in DIR/*.rpc; do build/tools/rpc-drive < "$f" > "${f%.rpc}.out" \\
        2> >(grep -E '^line [0-9]+: ' > "${f%.rpc}.err"); done

(an empty .err is removed). With --undo, each DIR/undo_N.rpc dumps the dialog, runs
its N actions, dumps it, presses Ctrl+Z N times and dumps it (the first dump again),
then Ctrl+Y N times and dumps it (the second again). With --cameras, each
DIR/cameras_N.rpc mixes in the cameras' lines (names, recording, days kept, on any
channel, hidden ones too) and reads the cameras beside the planner and the comparison.
With --disks, each DIR/disks_N.rpc mixes in the planner's layout, spare disks and its
"Use" button, and the check after installation. Only actions that are never malformed are written: a
pick's index is within every list of that kind, whatever the row's camera type,
on rows that are always shown.
"""
import random
import sys

ROWS = 16
ALL_ROW = 16  # the ALL row's controls sit at base + 16


def lists(row):
    """The row's lists with the highest index a pick may use on any camera type."""
    return [(1018 + row, 6), (1000 + row, 1), (1100 + row, 4), (1200 + row, 5), (1300 + row, 1)]


SITES = ["Hall B", "Lager Süd", "北門", "Gate 3, north", "x"]
TYPED = ["750", "0", "12000", " 3000", "-5", "x", "2147483647", "", "4000"]


def action(rnd):
    kind = rnd.choices(["click", "select", "type", "target", "bays", "site", "wheel", "keep"],
                       weights=[30, 40, 6, 6, 8, 3, 7, 3])[0]
    row = rnd.choice(list(range(4)) * 3 + list(range(4, ROWS)) + [ALL_ROW])
    if kind == "click":
        ids = [2500, 2501, 2502, 1063, 1055, 2503, 2504, 2300, 2300, 2400 + min(row, 15)]
        return f"click {rnd.choice(ids)}"
    if kind == "select":
        if rnd.random() < 0.1:
            return f"select 1400 {rnd.randint(0, 6)}"
        # Rows 0 to 3 and the ALL row are shown whatever the channel count; a hidden
        # row's lists may be empty.
        control, highest = rnd.choice(lists(row if row < 4 or row == ALL_ROW else row % 4))
        return f"select {control} {rnd.randint(0, highest)}"
    if kind == "type":
        return f"type 1041 {rnd.choice(TYPED)}".rstrip()
    if kind == "target":
        return f"target {rnd.choice([1, 7, 30, 45, 90, 365, 3650, rnd.randint(1, 3650)])}"
    if kind == "bays":
        return f"bays {rnd.randint(1, 16)}"
    if kind == "site":
        return f"site {rnd.choice(SITES)}"
    if kind == "keep":
        # The table as A, or a plan of it saved and kept from its file.
        return "keep" if rnd.random() < 0.6 else "save kept.rpcplan\nkeep kept.rpcplan"
    control, _ = rnd.choice(lists(row))
    return f"wheel {control} {rnd.choice([-2, -1, 1, 2])}"


NAMES = ["Entrance", "Tor Süd", "北門", "Yard, east", "x" * 40, ""]


def camera_action(rnd):
    """A line of the Cameras window: on a channel (hidden ones say so) or on ALL."""
    channel = rnd.choice([str(c) for c in range(1, 17)] + ["all", "1", "2", "3"])
    kind = rnd.choice(["name", "record", "record", "retain"])
    if kind == "name":
        channel = channel if channel != "all" else "1"
        return f"name {channel} {rnd.choice(NAMES)}".rstrip()
    if kind == "record":
        mode = rnd.choice(["continuous", "motion", "schedule"])
        if mode == "motion":
            return f"record {channel} motion {rnd.choice([1, 30, 50, 100, rnd.randint(1, 100)])}"
        if mode == "schedule":
            return f"record {channel} schedule {rnd.choice([1, 12, 24, rnd.randint(1, 24)])}"
        return f"record {channel} continuous"
    days = rnd.choice(["target", "target", "7", "90", "3650", str(rnd.randint(1, 3650))])
    return f"retain {channel} {days}"


LAYOUTS = ["single", "raid1", "raid5", "raid6", "raid10"]


def disk_action(rnd):
    """A line of the planner's disks: the layout, the spares, the bays or its answer used."""
    kind = rnd.choice(["layout", "layout", "spares", "bays", "use", "use", "installed",
                       "measured"])
    if kind == "installed":
        return f"installed {rnd.randint(1, 16)}"
    if kind == "measured":
        gb = rnd.choice(["412.5", "0.01", "10000000", f"{rnd.randint(1, 99999)}.{rnd.randint(0, 99):02d}"])
        days = rnd.choice(["3", "0.01", "3650", f"{rnd.randint(1, 60)}.{rnd.randint(0, 9)}"])
        return f"measured {gb} {days}"
    if kind == "layout":
        return f"layout {rnd.choice(LAYOUTS)}"
    if kind == "spares":
        return f"spares {rnd.randint(0, 2)}"
    if kind == "bays":
        return f"bays {rnd.choice([1, 2, 4, 8, 16, rnd.randint(1, 16)])}"
    return "use"


def mixed(rnd, actions, extra, reads, ending):
    """Actions with a share of the extra kind among them, the reads after every eighth,
    then the ending."""
    lines = []
    for step in range(1, actions + 1):
        lines.append(extra(rnd) if rnd.random() < 0.4 else action(rnd))
        if step % 8 == 0:
            lines += reads
    return lines + ending


def main():
    args = sys.argv[1:]
    undo = args[:1] == ["--undo"]
    cameras = args[:1] == ["--cameras"]
    disks = args[:1] == ["--disks"]
    if undo or cameras or disks:
        args = args[1:]
    out = args[0]
    sessions = int(args[1]) if len(args) > 1 else 4
    actions = int(args[2]) if len(args) > 2 else 40
    seed = int(args[3]) if len(args) > 3 else 20261217
    for n in range(1, sessions + 1):
        rnd = random.Random(seed * 1000 + n)
        if undo:
            lines = [f"# Undo over a random session (tools/random-sessions.py --undo, seed {seed},",
                     f"# session {n}): {actions} actions taken back one by one give the first",
                     "# dump again, and as many redone the second."]
            steps = [action(rnd) for _ in range(actions)]
            lines += ["dump"] + steps + ["dump"]
            lines += ["key ctrl+z"] * actions + ["dump"]
            lines += ["key ctrl+y"] * actions + ["dump"]
            name = f"undo_{n}"
        elif cameras:
            lines = [f"# A random session with the cameras (tools/random-sessions.py --cameras, seed {seed},",
                     f"# session {n}): every face prints what the headless run prints."]
            lines += mixed(rnd, actions, camera_action, ["cameras", "planner", "compare"],
                           ["click 2300", "cameras", "planner", "compare", "copy", "dump"])
            name = f"cameras_{n}"
        elif disks:
            lines = [f"# A random session with the disks as installed (tools/random-sessions.py --disks,",
                     f"# seed {seed}, session {n}): every face prints what the headless run prints."]
            lines += mixed(rnd, actions, disk_action, ["planner", "check", "compare", "dialog"],
                           ["click 2300", "planner", "check", "compare", "copy", "dump"])
            name = f"disks_{n}"
        else:
            lines = [f"# A random session (tools/random-sessions.py, seed {seed}, session {n}):",
                     "# every face prints what the headless run prints."]
            for step in range(1, actions + 1):
                lines.append(action(rnd))
                if step % 8 == 0:
                    lines += ["planner", "compare"]
            lines += ["click 2300", "planner", "compare", "dump"]
            name = f"session_{n}"
        with open(f"{out}/{name}.rpc", "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
