#!/usr/bin/env python3
"""A real spreadsheet reads the exported CSV: every figure of an English export under
en-US and of a German export under de-DE is a number, with the value the window shows,
and nothing is read as a formula.

usage: spreadsheet_check.py RPC_DRIVE WORK_DIR
"""
import json
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

# Sixteen channels, one slower, the planner and the comparison open, a site that needs
# quoting.
SCRIPT = """click 2502
select 1018 5
site Hall "B", north; 2
target 7
keep
click 2403
click 2300
export {name}
copy
"""

NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}
LANGUAGES = {  # code: (locale, LibreOffice's language id, separator, decimal sign)
    "en": ("en_US.UTF-8", 1033, ",", "."),
    "de": ("de_DE.UTF-8", 1031, ";", ","),
}


def cells_of(fods):
    """(type, value, text) of every cell, row by row."""
    root = ET.parse(fods).getroot()
    rows = []
    for row in root.iter(f"{{{NS['table']}}}table-row"):
        cells = []
        for cell in row.findall("table:table-cell", NS):
            repeat = int(cell.get(f"{{{NS['table']}}}number-columns-repeated", "1"))
            kind = cell.get(f"{{{NS['office']}}}value-type")
            value = cell.get(f"{{{NS['office']}}}value")
            text = "".join("".join(p.itertext()) for p in cell.findall("text:p", NS))
            cells += [(kind, value, text)] * min(repeat, 64)
        rows.append(cells)
    return rows


def main():
    drive, work = sys.argv[1], sys.argv[2]
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if soffice is None:
        print("spreadsheet_check: soffice is not installed")
        return 1
    os.makedirs(work, exist_ok=True)
    failures = []
    for code, (locale, language, separator, decimal) in LANGUAGES.items():
        name = f"export-{code}.csv"
        env = dict(os.environ, LC_ALL=locale, LANG=locale, HOME=work)
        run = subprocess.run([drive, "--lang", code], input=SCRIPT.format(name=name).encode(),
                             cwd=work, env=env, capture_output=True)
        lines = [json.loads(l) for l in run.stdout.decode().splitlines()]
        if run.returncode != 0 or lines[0] != {"exported": name}:
            failures.append(f"{code}: the export failed: {lines} {run.stderr.decode()}")
            continue
        copied = lines[1]["clipboard"]
        # The Qt window writes the same bytes.
        gui = subprocess.run([drive, "--gui", "--lang", code],
                             input=SCRIPT.format(name="gui-" + name).encode(), cwd=work,
                             env=dict(env, QT_QPA_PLATFORM="offscreen"), capture_output=True)
        with open(os.path.join(work, name), "rb") as a, \
                open(os.path.join(work, "gui-" + name), "rb") as b:
            if gui.returncode != 0 or a.read() != b.read():
                failures.append(f"{code}: the Qt window exports other bytes")
        # Separator, quote, UTF-8, from the first line, standard cells, the language.
        options = f"CSV:{ord(separator)},34,76,1,,{language}"
        subprocess.run([soffice, "--headless", f"--infilter={options}", "--convert-to", "fods",
                        "--outdir", work, os.path.join(work, name)],
                       cwd=work, env=env, capture_output=True, check=True, timeout=300)
        rows = cells_of(os.path.join(work, name[:-4] + ".fods"))
        figure = re.compile(r"^[+-]?\d+(\%s\d+)?$" % decimal)
        numbers = 0
        for r, row in enumerate(rows):
            for kind, value, text in row:
                if figure.match(text):
                    if kind != "float" and kind != "percentage":
                        failures.append(f"{code}: row {r + 1}: {text!r} is read as {kind}")
                    elif abs(float(value) - float(text.replace(decimal, "."))) > 1e-9:
                        failures.append(f"{code}: row {r + 1}: {text!r} is read as {value}")
                    else:
                        numbers += 1
                elif kind not in (None, "string"):
                    failures.append(f"{code}: row {r + 1}: {text!r} is read as {kind}")
        # The copy's cells are the export's: as many figures as the copy holds.
        copied_figures = sum(1 for l in copied.split("\n") for c in l.split("\t")
                             if figure.match(c))
        if numbers != copied_figures or numbers < 100:
            failures.append(f"{code}: {numbers} figures read, the copy holds {copied_figures}")
        # The site with a quote and both separators stays one text cell.
        site = [t for row in rows for k, v, t in row if 'Hall "B", north; 2' in t]
        if not site:
            failures.append(f"{code}: the site is not one text cell")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
