#!/usr/bin/env python3
"""The calculator as a Linux screen reader sees it, over AT-SPI.

Run inside a virtual display and a private D-Bus session:
    xvfb-run -a dbus-run-session -- python3 atspi_check.py PATH/TO/rpc-calculator
Starts the real program with Qt's accessibility bridge on, walks its tree, checks
names, roles and values, presses CALCULATE through the action interface and reads
the results back. Every wait is bounded; exit status 0 when all checks pass.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi

# name, role, value before CALCULATE, value after (None: not read)
EXPECTED = [
    ("CH# 1 Resolution", "combo box", "1920x1080", "1920x1080"),
    ("CH# 8 Audio", "combo box", "ON", "ON"),
    ("ALL Camera Type", "combo box", "TI | HISI", "TI | HISI"),
    ("HDD Size list", "combo box", "2 TB", "2 TB"),
    ("8CH", "radio button", None, None),
    ("HDD Size typed", "radio button", None, None),
    ("CH# 1 Enable", "check box", None, None),
    ("HDD Size typed in GB", "text", "500", "500"),
    ("CH# 1 Data/Hour(Mbyte)", "text", "", "2754.18"),
    ("CH# 1 Data/Day(Gbyte)", "text", "", "66.10"),
    ("Total Data/Hour(Mbyte)", "text", "", "22033.44"),
    ("Total Data/Day(Gbyte)", "text", "", "528.80"),
    ("HDD Size used", "text", "", "2 TB"),
    ("HDD Full record time(Hour)", "text", "", "90.77 Hour"),
    ("HDD Full record time(Day)", "text", "", " 3.78 Day"),
    ("CH# 1", "label", None, None),
    ("HDD Size", "panel", None, None),
]
INTERACTIVE = {"combo box", "check box", "radio button", "push button", "text", "entry"}
LIST_NAME = re.compile(
    r"^(CH# ([1-9]|1[0-6])|ALL) (Camera Type|Resolution|Quality|Frame rate|Audio)$|^HDD Size list$")
WAIT_SECONDS = 20

failures = []


checks = 0


def check(ok, what):
    global checks
    checks += 1
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def wait_for(predicate, what):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        try:
            value = predicate()
            if value:
                return value
        except Exception:  # the tree is still being built
            pass
        time.sleep(0.2)
    sys.exit(f"atspi_check: gave up waiting for {what}")


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "rpc-calculator" and app.childCount > 0:
            return app
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def value_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def controls(window):
    """The showing nodes by name, and every showing interactive node or output."""
    shown = []
    for node in walk(window):
        if node.getState().contains(pyatspi.STATE_SHOWING):
            shown.append(node)
    return shown


def press(node, wanted):
    """Runs the first of the wanted actions the node offers."""
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    for name in wanted:
        if name in names:
            action.doAction(names.index(name))
            return
    check(False, f"{node.name!r} offers none of {wanted}: {names}")


def check_planner(app, focused):
    """Ctrl+D opens the disk planner, whose disks read as a table with column headers."""
    focused.queryComponent().grabFocus()
    pyatspi.Registry.generateKeyboardEvent(37, None, pyatspi.KEY_PRESS)  # Control_L
    pyatspi.Registry.generateKeyboardEvent(40, None, pyatspi.KEY_PRESSRELEASE)  # d
    pyatspi.Registry.generateKeyboardEvent(37, None, pyatspi.KEY_RELEASE)
    planner = wait_for(lambda: next(
        (w for w in app if w is not None and w.name == "Disk planner"), None), "the planner window")
    table = wait_for(lambda: next((n for n in walk(planner) if n.getRoleName() == "table"), None),
                     "the planner's table")
    check(table.name == "Disks", f"the planner's table is named {table.name!r}")
    grid = table.queryTable()
    headers = [grid.getColumnDescription(c) for c in range(grid.nColumns)]
    check(headers == ["HDD Size", "Hours", "Days", "Days against the target",
                      "Disks for the target", "Usable (TB)", "Notes"],
          f"the table's column headers: {headers}")
    # The list's seven sizes, and the typed size while the dialog takes it.
    check(grid.nRows in (7, 8), f"the table has {grid.nRows} rows, not 7 or 8")
    if grid.nRows > 0:
        cells = [grid.getAccessibleAt(0, c) for c in range(grid.nColumns)]
        texts = [c.name or value_of(c) for c in cells]
        # The bar's cell speaks the days it draws against the target.
        check(texts[0] == "500 GB" and texts[3] == f"{texts[2]} of 30 days"
              and re.fullmatch(r"\d+ \u00d7 500 GB(, over 1 bay)?", texts[4]) is not None,
              f"the first row reads {texts}")
    named = {n.name: n for n in walk(planner)}
    target = named.get("Retention target (days)")
    check(target is not None and value_of(target) == "30", "the target field reads 30")
    bays = named.get("Disk bays")
    check(bays is not None and value_of(bays) == "1", "the bays field reads 1")


def main():
    program = sys.argv[1]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               QT_QPA_PLATFORM="xcb")
    # The registry must run before the program starts: a program that finds no
    # registry when its bridge starts is never listed.
    wait_for(lambda: pyatspi.Registry.getDesktop(0).childCount is not None, "the registry")
    proc = subprocess.Popen([program], env=env)
    try:
        app = wait_for(find_app, "the program on the accessibility bus")
        window = app[0]
        check(window.getRoleName() in ("dialog", "frame"),
              f"window role is {window.getRoleName()!r}")
        wait_for(lambda: any(n.name == "CALCULATE" for n in controls(window)), "the controls")

        nodes = controls(window)
        print(f"atspi_check: {len(nodes)} showing nodes under the {window.getRoleName()}")
        by_name = {}
        for node in nodes:
            role = node.getRoleName()
            if role not in INTERACTIVE:
                continue
            check(node.name != "", f"a showing {role} without a name")
            check(node.name not in by_name,
                  f"{node.name!r} names both a {role} and a {by_name.get(node.name)}")
            by_name[node.name] = role
            if role == "combo box":
                check(LIST_NAME.match(node.name) is not None,
                      f"list name {node.name!r} lacks its row and column")
        lists = [n for n in nodes if n.getRoleName() == "combo box"]
        check(len(lists) == 46, f"{len(lists)} showing lists, not 46")
        radios = sorted(n.name for n in nodes if n.getRoleName() == "radio button")
        check(radios == sorted(["4CH", "8CH", "16CH", "HDD Size from the list", "HDD Size typed"]),
              f"radios: {radios}")

        named = {n.name: n for n in nodes}
        for name, role, before, _ in EXPECTED:
            node = named.get(name)
            check(node is not None, f"no showing control named {name!r}")
            if node is None:
                continue
            check(node.getRoleName() == role, f"{name!r} is a {node.getRoleName()}, not a {role}")
            if before is not None:
                check(value_of(node) == before, f"{name!r} reads {value_of(node)!r}, not {before!r}")
        check(named["8CH"].getState().contains(pyatspi.STATE_CHECKED), "8CH is not checked")
        check(named["HDD Size used"].getState().contains(pyatspi.STATE_READ_ONLY)
              or not named["HDD Size used"].getState().contains(pyatspi.STATE_EDITABLE),
              "the outputs are editable")

        button = named["CALCULATE"]
        action = button.queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        check("press" in names, f"CALCULATE has no press action: {names}")
        action.doAction(names.index("press"))
        last = EXPECTED[-3]
        wait_for(lambda: value_of(named[last[0]]) == last[3], "the results of CALCULATE")
        for name, _, _, after in EXPECTED:
            if after is not None and name in named:
                check(value_of(named[name]) == after,
                      f"after CALCULATE {name!r} reads {value_of(named[name])!r}, not {after!r}")

        # What assistive technology does is a user's action: the model follows it,
        # and CALCULATE counts what the widgets show.
        press(named["CH# 2 Enable"], ("toggle", "press"))
        wait_for(lambda: not named["CH# 2 Enable"].getState().contains(pyatspi.STATE_CHECKED),
                 "CH# 2 unticked")
        disks = named["HDD Size list"]
        entries = [disks[i] for i in range(disks.childCount)]
        check([e.name for e in entries] == ["500 GB", "1 TB", "2 TB", "4 TB", "6 TB", "8 TB", "10 TB"],
              f"disk list entries: {[e.name for e in entries]}")
        selected = [e.name for e in entries if e.getState().contains(pyatspi.STATE_SELECTED)]
        check(selected == ["2 TB"], f"selected disk entries: {selected}")
        press(entries[3], ("press",))
        wait_for(lambda: value_of(disks) == "4 TB", "the picked disk size")
        press(named["HDD Size typed"], ("press",))
        typed = named["HDD Size typed in GB"]
        wait_for(lambda: typed.getState().contains(pyatspi.STATE_ENABLED), "the typed size enabled")
        typed.queryEditableText().setTextContents("750")
        check(value_of(typed) == "750", f"typed size reads {value_of(typed)!r}")
        press(button, ("press",))
        wait_for(lambda: value_of(named["Total Data/Hour(Mbyte)"]) == "19279.26",
                 "CALCULATE without CH# 2")
        check(value_of(named["HDD Size used"]) == "750 GB",
              f"HDD Size used reads {value_of(named['HDD Size used'])!r}, not '750 GB'")
        check_planner(app, button)
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
    print(f"atspi_check: {checks} checks, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
