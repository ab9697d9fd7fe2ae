#!/usr/bin/env python3
"""The printed page as a PDF reader sees it.

    print_check.py [--emf-text READER] RPC-DRIVE WORKDIR [DRIVER-ARGUMENT...]
Runs the driver (by default RPC-DRIVE --gui: the real window, offscreen; the web page
with e.g. node web-drive.mjs --url URL) with sixteen rows, a site name and a
planner target, prints the page to a PDF through the Print command, and checks with
pdftotext, pdffonts and pdfinfo: one page, fonts embedded, and in reading order the
caption, the site, every line of the copied estimate with its cells, and every disk
of the planner with its figures. A second page with a site of 200 wide characters
keeps all of the site, on lines inside the margins. With the comparison open, a
second page holds A, B, each side's answer and the change of every figure; on US
Letter and on A4 (the `paper` line) no word stands over another. Printing to a read-only file, a
pipe, a link or a missing folder keeps the rules and messages of a saved plan (the
desktop windows, which write the file themselves). Exit
status 0 when all checks pass.

With --emf-text the page goes to an enhanced metafile (the Windows window), and
READER (a command line, e.g. "wine win32_probe.exe emf-text") given the file's name
prints the texts it draws, one per line, in order; the same texts are checked. With
its last word "emf-boxes" instead, it prints each text after the box its record
covers, and no two texts of a page overlap, as in the PDFs.
"""
import json
import os
import shlex
import subprocess
import sys

SCRIPT = """click 2502
select 1018 5
click 2403
click 2504
type 1041 750
site Lagerhalle Süd, Tor 3
target 7
print {page}
copy
planner
"""


def out_of_order(text, items, at=0):
    """The first of the items that text does not hold in this order from at, else None."""
    for item in items:
        found = text.find(item, at)
        if found < 0:
            return item
        at = found + len(item)
    return None


def check_pdf(pdf, failures):
    """One page, every font embedded."""
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, check=True).stdout.decode()
    if "Pages:           1" not in info:
        failures.append("not one page: " + info)
    fonts = subprocess.run(["pdffonts", pdf], capture_output=True, check=True).stdout.decode()
    rows = fonts.strip().split("\n")[2:]
    if not rows or any(r.split()[-5] != "yes" for r in rows):
        failures.append("fonts not embedded:\n" + fonts)


# The longest site, of the widest letters: it must stay inside the page's margins.
LONG_SITE = ("WMW@ " * 40)[:199] + "W"
MARGIN_PT = 15 / 25.4 * 72


# A site of 200 characters in a right-to-left script (Hebrew words).
RTL_SITE = ("\u05de\u05d7\u05e1\u05df \u05e6\u05e4\u05d5\u05df " * 30)[:200].rstrip() + "\u05d0"


def word_boxes(pdf):
    """Each page's words with their boxes: (x0, y0, x1, y1, word)."""
    import re
    bbox = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True,
                          check=True).stdout.decode()
    return [[(float(a), float(b), float(c), float(d), w) for a, b, c, d, w in re.findall(
        r'<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>',
        page)] for page in bbox.split("<page ")[1:]]


def emf_boxes(path, work, reader):
    """Each page's texts of the metafile with the boxes their records cover: the reader
    (READER ... emf-text) asked for boxes instead (emf-boxes), each line "L T R B<TAB>text",
    a line "page" before each page's."""
    pages = []
    run = subprocess.run(reader[:-1] + ["emf-boxes", os.path.basename(path)], cwd=work,
                         capture_output=True, check=True).stdout.decode()
    for line in run.replace("\r\n", "\n").splitlines():
        if line == "page":
            pages.append([])
            continue
        box, _, text = line.partition("\t")
        left, top, right, bottom = (float(v) for v in box.split())
        if text.strip() and pages:
            pages[-1].append((left, top, right, bottom, text))
    return pages


def overlapping(boxes):
    """The first two words whose boxes overlap by more than a hair, else None."""
    for i, a in enumerate(boxes):
        for b in boxes[i + 1:]:
            if min(a[2], b[2]) - max(a[0], b[0]) > 0.5 and min(a[3], b[3]) - max(a[1], b[1]) > 0.5:
                return a[4], b[4]
    return None


def check_no_overlap(command, work, env, failures):
    """A right-to-left site of 200 characters runs over no other text on the page."""
    script = f"site {RTL_SITE}\nprint rtl.pdf\n"
    run = subprocess.run(command, input=script.encode(), cwd=work, env=env, capture_output=True)
    if run.returncode != 0:
        failures.append(f"right-to-left site: the driver ended with status {run.returncode}")
        return
    boxes = [box for page in word_boxes(os.path.join(work, "rtl.pdf")) for box in page]
    letters = sum(1 for b in boxes for ch in b[4] if "\u05d0" <= ch <= "\u05ea")
    if letters != sum(1 for ch in RTL_SITE if ch != " "):
        failures.append(f"right-to-left site: not printed whole ({letters} letters)")
    pair = overlapping(boxes)
    if pair:
        failures.append(f"right-to-left site: {pair[0]!r} and {pair[1]!r} overlap")


def check_long_site(command, work, env, reader, failures):
    """The long site is printed whole, broken into lines that stay inside the margins."""
    page = "long.emf" if reader else "long.pdf"
    script = f"site {LONG_SITE}\nprint {page}\n"
    run = subprocess.run(command, input=script.encode(), cwd=work, env=env, capture_output=True)
    if run.returncode != 0:
        failures.append(f"long site: the driver ended with status {run.returncode}")
        return
    path = os.path.join(work, page)
    if reader:
        text = subprocess.run(reader + [page], cwd=work, capture_output=True,
                              check=True).stdout.decode().replace("\r\n", "\n")
        lines = [l for l in text.split("\n") if "WMW" in l]
        if " ".join(l.strip() for l in lines) != LONG_SITE or len(lines) < 2:
            failures.append(f"long site: not printed whole on several lines: {lines!r}")
        return
    bbox = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True,
                          check=True).stdout.decode()
    import re
    width = float(re.search(r'<page width="([0-9.]+)"', bbox).group(1))
    words = re.findall(r'<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)"[^>]*>([^<]*)</word>',
                       bbox)
    site_words = [w for w in words if "WMW" in w[2] or w[2] == "W"]
    if " ".join(w[2] for w in site_words) != LONG_SITE.replace("@", "@"):
        failures.append("long site: not printed whole: "
                        + " ".join(w[2] for w in site_words)[:120])
    for x_min, x_max, word in words:
        if float(x_min) < MARGIN_PT - 1 or float(x_max) > width - MARGIN_PT + 1:
            failures.append(f"long site: {word!r} runs outside the margins ({x_min}..{x_max})")
            break


def page_text(path, work, reader):
    if reader:
        return subprocess.run(reader + [os.path.basename(path)], cwd=work, capture_output=True,
                              check=True).stdout.decode().replace("\r\n", "\n")
    return subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True,
                          check=True).stdout.decode()


def check_starting_page(command, work, env, reader, failures):
    """The starting dialog's page is the customer's: what it is, the date, the channel
    count and SSC ON, and the answer in one line, before the figures."""
    import datetime
    page = "start.emf" if reader else "start.pdf"
    run = subprocess.run(command, input=f"print {page}\n".encode(), cwd=work, env=env,
                         capture_output=True)
    if run.returncode != 0:
        failures.append(f"starting page: the driver ended with status {run.returncode}")
        return
    text = page_text(os.path.join(work, page), work, reader)
    today = datetime.date.today().isoformat()
    missing = out_of_order(text, [
        "Recording estimate", f"Printed {today}", "Channel: 8CH", "SSC ON: on",
        "For 30 days: no disk of the list fits 1 bay; the target needs 15.86 TB", "Total"])
    if missing is not None:
        failures.append(f"starting page: {missing!r} missing or out of order")
        return
    if "used by CALCULATE" in text:
        failures.append("starting page: the planner's notes speak of CALCULATE")
    if not reader:
        info = subprocess.run(["pdfinfo", os.path.join(work, page)], capture_output=True,
                              check=True).stdout.decode()
        if f"Title:           Recording estimate \u2013 {today}" not in info:
            failures.append("starting page: the PDF's title: " + info)


def check_comparison(command, work, env, reader, failures):
    """With the comparison open, a second page shows A, B and the change of every figure
    as the comparison's window shows them."""
    page = "compare.emf" if reader else "compare.pdf"
    script = f"site Hall B\nkeep\nclick 2502\nselect 1202 2\nprint {page}\ncompare\n"
    run = subprocess.run(command, input=script.encode(), cwd=work, env=env, capture_output=True)
    if run.returncode != 0:
        failures.append(f"comparison: the driver ended with status {run.returncode}")
        return
    lines = [json.loads(line) for line in run.stdout.decode().splitlines()]
    compare = lines[1]["compare"]
    path = os.path.join(work, page)
    text = page_text(path, work, reader)
    if not reader:
        info = subprocess.run(["pdfinfo", path], capture_output=True, check=True).stdout.decode()
        if "Pages:           2" not in info:
            failures.append("comparison: not on a second page: " + info)
        if "Title:           Recording estimate \u2013 Hall B \u2013 " not in info:
            failures.append("comparison: the document's title: " + info)
    at = text.find("Comparison")
    if at < 0:
        failures.append("comparison: no comparison on the page")
        return
    items = ["A is the setup kept for Hall B", str(compare["target_days"])]
    for key in ("mb_per_hour", "gb_per_day", "mbit_per_s", "target_tb"):
        items += [compare["a"][key], compare["b"][key], compare["change"][key]]
    for ch in compare["channels"]:
        items += [f"CH# {ch['channel']}", ch["a"] or "not counted", ch["b"]]
        if ch["change"]:
            items.append(ch["change"])
    for d in compare["disks"]:
        items += [d["size"], d["a_days"], d["b_days"], d["change"]]
    missing = out_of_order(text, items, at)
    if missing is not None:
        failures.append(f"comparison: {missing!r} missing or out of order")


def check_any_paper(command, work, env, reader, failures):
    """Sixteen channels, the planner with two bays and the comparison open, on US Letter
    and on A4 as the `paper` line chooses: who prepared it and the customer under the
    heading, each side's answer on the comparison's page, the paper asked for, and no
    word over another on any page."""
    for paper in ("letter", "a4"):
        page = f"any-{paper}." + ("emf" if reader else "pdf")
        script = (f"paper {paper}\nsite Hall B\nprepared Ana Ruiz\ncustomer Logística Sur\n"
                  f"keep\nclick 2502\nbays 2\nselect 1202 2\nprint {page}\n")
        run = subprocess.run(command, input=script.encode(), cwd=work, env=env,
                             capture_output=True)
        if run.returncode != 0:
            failures.append(f"{paper}: the driver ended with status {run.returncode}")
            continue
        path = os.path.join(work, page)
        text = page_text(path, work, reader)
        for answer in ("A: For 30 days: 2 \u00d7 8 TB", "B: For 30 days: no disk of the list"):
            if answer not in text:
                failures.append(f"{paper}: the comparison's answer {answer!r} is not on the page")
        # Under the heading: the site, who prepared the page and for whom, then the settings.
        missing = out_of_order(text, ("Recording estimate", "Hall B", "Prepared by: Ana Ruiz",
                                      "Customer: Logística Sur", "Channel: 16CH"))
        if missing is not None:
            failures.append(f"{paper}: {missing!r} missing or out of order under the heading")
        if not reader:
            info = subprocess.run(["pdfinfo", path], capture_output=True,
                                  check=True).stdout.decode()
            if ("(letter)" if paper == "letter" else "(A4)") not in info:
                failures.append(f"{paper}: not printed on its paper: " + info)
        pages = emf_boxes(path, work, reader) if reader else word_boxes(path)
        for n, boxes in enumerate(pages, 1):
            pair = overlapping(boxes)
            if pair:
                failures.append(f"{paper}, page {n}: {pair[0]!r} and {pair[1]!r} overlap")


def check_commissioning(command, work, env, reader, failures):
    """With a measurement entered, the check after installation is a page of its own with
    the measured and estimated figures, the days, the verdict and lines to sign; on A4
    and on US Letter, no word over another."""
    # The desktop faces take the paper from the locale, the web page from the browser's.
    letter = {"LC_ALL": "en_US.UTF-8", "WEB_DRIVE_LOCALE": "en-US"}
    for paper, extra in (("a4", {}), ("letter", letter)):
        page = f"check-{paper}." + ("emf" if reader else "pdf")
        script = f"bays 2\ninstalled 2\nmeasured 412.5 3\nprint {page}\ncheck\n"
        run = subprocess.run(command, input=script.encode(), cwd=work, env=dict(env, **extra),
                             capture_output=True)
        if run.returncode != 0:
            failures.append(f"commissioning ({paper}): the driver ended with status {run.returncode}")
            continue
        check = json.loads(run.stdout.decode().splitlines()[1])["check"]
        path = os.path.join(work, page)
        text = page_text(path, work, reader)
        at = text.find("Check after installation")
        if at < 0:
            failures.append(f"commissioning ({paper}): no check on the page")
            continue
        items = [check["measured_gb_per_day"], check["estimated_gb_per_day"],
                 check["difference_percent"], check["forecast_days"],
                 "Short of 30 days by 0.91 days", "Installed by", "Checked by", "Date"]
        missing = out_of_order(text, items, at)
        if missing is not None:
            failures.append(f"commissioning ({paper}): {missing!r} missing or out of order")
        if not reader:
            info = subprocess.run(["pdfinfo", path], capture_output=True,
                                  check=True).stdout.decode()
            size = "(letter)" if paper == "letter" else "(A4)"
            if "Pages:           2" not in info or size not in info:
                failures.append(f"commissioning ({paper}): not a second page of its paper: "
                                + info)
        for boxes in emf_boxes(path, work, reader) if reader else word_boxes(path):
            pair = overlapping(boxes)
            if pair:
                failures.append(f"commissioning ({paper}): {pair[0]!r} and {pair[1]!r} overlap")


def check_file_rules(command, work, env, reader, failures):
    """A page printed to a file keeps the rules of a saved plan: a read-only file stays
    as it is, a pipe is refused at once, a link is written through, and what went wrong
    is said in the user's language with the path shown safely."""
    ext = ".emf" if reader else ".pdf"

    def run(script, extra=()):
        done = subprocess.run(command + list(extra), input=script.encode(), cwd=work, env=env,
                              capture_output=True, timeout=120)
        return [json.loads(line) for line in done.stdout.decode().splitlines()]

    locked = os.path.join(work, "locked" + ext)
    if os.path.exists(locked):
        os.chmod(locked, 0o644)
    with open(locked, "w") as f:
        f.write("kept")
    os.chmod(locked, 0o444)
    got = run(f"print locked{ext}\n")
    if got != [{"error": f"locked{ext}: cannot be written (the file is read-only)"}]:
        failures.append(f"file rules: a read-only file: {got!r}")
    with open(locked) as f:
        if f.read() != "kept":
            failures.append("file rules: a read-only file was overwritten")
    os.chmod(locked, 0o644)
    # In German, a direction control in the name shown as its code.
    odd = f"nirgends/a\u202eb{ext}"
    got = run(f"print {odd}\n", ["--lang", "de"])
    want = f"nirgends/a\\u202Eb{ext}: kann nicht geschrieben werden (Datei nicht gefunden)"
    if got != [{"error": want}]:
        failures.append(f"file rules: a missing folder in German: {got!r}, not {want!r}")
    if reader:
        return
    pipe = os.path.join(work, "pipe.pdf")
    if not os.path.exists(pipe):
        os.mkfifo(pipe)
    got = run("print pipe.pdf\n")
    if got != [{"error": "pipe.pdf: cannot be written (not a regular file)"}]:
        failures.append(f"file rules: a pipe: {got!r}")
    target, link = os.path.join(work, "linked.pdf"), os.path.join(work, "link.pdf")
    for p in (target, link):
        if os.path.lexists(p):
            os.remove(p)
    with open(target, "w") as f:
        f.write("old")
    os.symlink("linked.pdf", link)
    got = run("print link.pdf\n")
    with open(target, "rb") as f:
        head = f.read(5)
    if got != [{"printed": "link.pdf"}] or not os.path.islink(link) or head != b"%PDF-":
        failures.append(f"file rules: a link: {got!r}, link kept {os.path.islink(link)}, {head!r}")


def main():
    args = sys.argv[1:]
    reader = None
    if args[:1] == ["--emf-text"]:
        reader, args = shlex.split(args[1]), args[2:]
    drive, work = args[0], args[1]
    command = [drive] + (args[2:] or ["--gui"])
    page = "page.emf" if reader else "page.pdf"
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    script = SCRIPT.format(page=page)
    run = subprocess.run(command, input=script.encode(), cwd=work, env=env, capture_output=True)
    if run.returncode != 0:
        print(run.stderr.decode(), end="")
        print(f"print_check: the driver ended with status {run.returncode}")
        return 1
    out = run.stdout.decode().splitlines()
    lines = [json.loads(line) for line in out]
    assert lines[0] == {"printed": page}, lines[0]
    copied, planner = lines[1]["clipboard"], lines[2]["planner"]
    path = os.path.join(work, page)
    if reader:
        text = subprocess.run(reader + [page], cwd=work, capture_output=True,
                              check=True).stdout.decode().replace("\r\n", "\n")
    else:
        text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True,
                              check=True).stdout.decode()
    failures = []

    def expect_in_order(items, what):
        missing = out_of_order(text, items)
        if missing is not None:
            failures.append(f"{what}: {missing!r} missing or out of order")

    # The estimate's part of the copy (the planner's, open here, follows an empty line).
    copy_lines = [l for l in copied.split("\n\n")[0].split("\n") if l]
    # The caption, the site, then the copied table cell by cell in its order.
    cells = [copy_lines[0], "Lagerhalle Süd, Tor 3"]
    for line in copy_lines[1:]:
        # The copy's rows of the site and SSC ON: the page names both in its heading.
        if line.startswith(("Site\t", "SSC ON\t")):
            continue
        cells += [c for c in line.split("\t") if c]
    expect_in_order(cells, "estimate")
    disks = []
    for d in planner["disks"]:
        disks += [d["size"], d["hours"], d["days"]]
    expect_in_order([planner["mbit_per_s"], str(planner["target_days"]), planner["target_tb"]]
                    + disks, "planner")
    expect_in_order(["The predicted date", "The number of days recorded"], "notes")
    answer = next((l for l in copied.split("\n") if l.startswith("For 7 days: ")), None)
    if answer is None or answer not in text:
        failures.append(f"the planner's answer {answer!r} is not on the page")
    # The notes may go on to a second line in their column.
    if "reaches 7 days" not in text or "smallest" not in text:
        failures.append("the planner's marks are not on the page")

    if not reader:  # a metafile holds one page and names its fonts
        check_pdf(path, failures)
    check_long_site(command, work, env, reader, failures)
    check_starting_page(command, work, env, reader, failures)
    check_comparison(command, work, env, reader, failures)
    check_any_paper(command, work, env, reader, failures)
    check_commissioning(command, work, env, reader, failures)
    if not reader:  # text boxes are a PDF's
        check_no_overlap(command, work, env, failures)
    # The web page prints through the browser; its driver writes the PDF itself.
    if "--gui" in command:
        check_file_rules(command, work, env, reader, failures)
    for f in failures:
        print("FAIL:", f)
    print(f"print_check: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
