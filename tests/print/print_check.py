#!/usr/bin/env python3
"""The printed page as a PDF reader sees it.

    print_check.py RPC-DRIVE WORKDIR [DRIVER-ARGUMENT...]
Runs the driver (by default RPC-DRIVE --gui: the real window, offscreen; the web page
with e.g. node web-drive.mjs --url URL) with sixteen rows, a site name and a
planner target, prints the page to a PDF through the Print command, and checks with
pdftotext, pdffonts and pdfinfo: one page, fonts embedded, and in reading order the
caption, the site, every line of the copied estimate with its cells, and every disk
of the planner with its figures. Exit status 0 when all checks pass.
"""
import json
import os
import subprocess
import sys

SCRIPT = """click 2502
select 1018 5
click 2403
click 2504
type 1041 750
site Lagerhalle Süd, Tor 3
target 7
print page.pdf
copy
planner
"""


def main():
    drive, work = sys.argv[1], sys.argv[2]
    command = [drive] + (sys.argv[3:] or ["--gui"])
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    run = subprocess.run(command, input=SCRIPT.encode(), cwd=work, env=env, capture_output=True)
    if run.returncode != 0:
        print(run.stderr.decode(), end="")
        print(f"print_check: the driver ended with status {run.returncode}")
        return 1
    out = run.stdout.decode().splitlines()
    lines = [json.loads(line) for line in out]
    assert lines[0] == {"printed": "page.pdf"}, lines[0]
    copied, planner = lines[1]["clipboard"], lines[2]["planner"]
    pdf = os.path.join(work, "page.pdf")
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                          check=True).stdout.decode()
    failures = []

    def expect_in_order(items, what):
        at = 0
        for item in items:
            found = text.find(item, at)
            if found < 0:
                failures.append(f"{what}: {item!r} missing or out of order")
                return
            at = found + len(item)

    copy_lines = [l for l in copied.split("\n") if l]
    # The caption, the site, then the copied table cell by cell in its order.
    cells = [copy_lines[0], "Lagerhalle Süd, Tor 3"]
    for line in copy_lines[1:]:
        cells += [c for c in line.split("\t") if c]
    expect_in_order(cells, "estimate")
    disks = []
    for d in planner["disks"]:
        disks += [d["size"], d["hours"], d["days"]]
    expect_in_order([planner["mbit_per_s"], str(planner["target_days"]), planner["target_tb"]]
                    + disks, "planner")
    expect_in_order(["The predicted date", "The number of days recorded"], "notes")
    if "reaches 7 days" not in text or "smallest to reach 7 days" not in text:
        failures.append("the planner's marks are not on the page")

    info = subprocess.run(["pdfinfo", pdf], capture_output=True, check=True).stdout.decode()
    if "Pages:           1" not in info:
        failures.append("not one page: " + info)
    fonts = subprocess.run(["pdffonts", pdf], capture_output=True, check=True).stdout.decode()
    rows = fonts.strip().split("\n")[2:]
    if not rows or any(r.split()[-5] != "yes" for r in rows):
        failures.append("fonts not embedded:\n" + fonts)
    for f in failures:
        print("FAIL:", f)
    print(f"print_check: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
