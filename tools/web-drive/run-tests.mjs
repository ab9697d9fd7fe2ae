#!/usr/bin/env node
// The web page's tests, in one headless Chromium: every scenario file through
// web-drive, checked by the scenario checker of the other faces (RunScenario.cmake:
// exact output, driver messages, exit status, report bytes); the accessibility
// rules of axe-core with a message shown, at start, after CALCULATE, with the command
// menu open and with the disk planner open; a plan's link round trip and plans dropped
// on the page; the printed page as a PDF; the menu and the planner's keys;
// every scenario again on a phone's touch screen; the page on phones (controls large
// enough to tap, nothing sideways) and where it is wide (each control at its template
// place); the dialog written into the page before its program runs; the accessibility tree in both layouts; its content security policy; the
// page opened again offline, after a new build and from a server that never answers.
//   run-tests.mjs [--page DIR] [--scenarios DIR] [--work DIR] [NAME-FILTER]
// NAME-FILTER: only the tests whose name contains it (a scenario is scenario.NAME, on
// the phone scenario_390x844.NAME).
import { spawn } from 'node:child_process';
import { appendFileSync, cpSync, mkdirSync, readdirSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { connectBrowser, launchBrowserServer, openPage } from './lib/browser.mjs';
import { readControls } from './lib/page-driver.mjs';
import { serve } from './lib/server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const require = createRequire(import.meta.url);

// Rules the dialog's fixed layout cannot meet, with the reason: none so far.
const AXE_EXCEPTIONS = new Map();

function options() {
  const o = { page: join(root, 'build-web/site'), scenarios: join(root, 'tests/scenarios'),
    work: join(root, 'build-web/scenario-work'), filter: '' };
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--page') o.page = resolve(args[++i]);
    else if (args[i] === '--scenarios') o.scenarios = resolve(args[++i]);
    else if (args[i] === '--work') o.work = resolve(args[++i]);
    else o.filter = args[i];
  }
  return o;
}

function scenarioFiles(dir) {
  const found = [];
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) found.push(...scenarioFiles(path));
    else if (entry.name.endsWith('.rpc')) found.push(path);
  }
  return found.sort();
}

// One scenario run as ctest runs it, with web-drive as the driver: in the desktop
// window, or on a phone's touch screen of the given size.
function scenarioName(script, o, viewport) {
  const name = relative(o.scenarios, script).slice(0, -'.rpc'.length).replaceAll('/', '.');
  return `${viewport ? `scenario_${viewport}` : 'scenario'}.${name}`;
}

// A script that copies, reads the clipboard or presses Ctrl+C.
function usesClipboard(script) {
  return /^(copy|clipboard|link)\b|ctrl\+c/im.test(readFileSync(script, 'utf8'));
}

function checkScenario(script, o, env, viewport) {
  const name = scenarioName(script, o, viewport);
  const args = [`-DDRIVE=${join(here, 'web-drive.mjs')}`, '-DLAUNCHER=node', `-DSCENARIO=${script}`,
    '-DMODE=web', `-DWORKDIR=${join(o.work, name)}`, '-P', join(root, 'tests/RunScenario.cmake')];
  const driverEnv = viewport ? { ...env, WEB_DRIVE_VIEWPORT: viewport } : env;
  return new Promise((done) => {
    const cmake = spawn('cmake', args, { env: driverEnv, stdio: ['ignore', 'pipe', 'pipe'] });
    let said = '';
    cmake.stdout.on('data', (chunk) => { said += chunk; });
    cmake.stderr.on('data', (chunk) => { said += chunk; });
    cmake.on('close', (rc) => done({ name, problems: rc === 0 ? [] : [said.trim()] }));
  });
}

// axe-core goes in through the driver's own channel: the page's policy refuses a
// script element it did not load itself.
const AXE_SOURCE = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

async function axeViolations(page) {
  await page.evaluate(AXE_SOURCE);
  const result = await page.evaluate(() => window.axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
  }));
  return result.violations.filter((v) => !AXE_EXCEPTIONS.has(v.id)).map((v) =>
    `${v.id} (${v.impact}): ${v.help}; ${v.nodes.length} node(s), e.g. ${v.nodes[0].target.join(' ')}`);
}

async function checkAccessibility(context, url, layout) {
  // A damaged link: the page opens with its message shown.
  const page = await openPage(context, `${url}#plan=AAAA`);
  const problems = [];
  if ((await page.locator('[role="alert"]').textContent()) === '') problems.push('no message for a damaged link');
  problems.push(...(await axeViolations(page)).map((v) => `with a message shown: ${v}`));
  await page.locator('#note-close').click();
  problems.push(...(await axeViolations(page)).map((v) => `at start: ${v}`));
  await page.locator('#dialog [data-id="2300"]').click();
  problems.push(...(await axeViolations(page)).map((v) => `after CALCULATE: ${v}`));
  await page.locator('#commands').click();
  problems.push(...(await axeViolations(page)).map((v) => `with the command menu open: ${v}`));
  await page.keyboard.press('Escape');
  await page.keyboard.press('Control+d');
  await page.waitForSelector('.dk-window:not([hidden])');
  problems.push(...(await axeViolations(page)).map((v) => `with the disk planner open: ${v}`));
  await page.close();
  return { name: `axe.wcag21aa.${layout}`, problems };
}

// A program with its input, in a folder: its exit status and what it printed.
function runProgram(command, args, { cwd, env, input = '' }) {
  return new Promise((done) => {
    const program = spawn(command, args, { cwd, env });
    let out = '';
    let err = '';
    program.stdout.on('data', (chunk) => { out += chunk; });
    program.stderr.on('data', (chunk) => { err += chunk; });
    program.on('close', (rc) => done({ rc, out, err }));
    // A program that ends before it has read its input reports through its status and
    // what it printed; the broken pipe is not the runner's to die of.
    program.stdin.on('error', () => {});
    program.stdin.end(input);
  });
}

// web-drive with a script on the page at url, in its own work folder.
function webDrive(script, url, folder, env) {
  mkdirSync(folder, { recursive: true });
  return runProgram('node', [join(here, 'web-drive.mjs'), '--url', url], { cwd: folder, env, input: script });
}

// The printed page from the menu's Print item, as a PDF reader sees it: the check the
// desktop window's page passes (one page, fonts embedded, every text in order), on A4
// for the browser in German and on Letter for one in American English.
async function checkPrint(o, url, env) {
  const problems = [];
  const folder = join(o.work, 'print');
  const check = await runProgram('python3', [join(root, 'tests/print/print_check.py'), 'node', folder,
    join(here, 'web-drive.mjs'), '--url', url], { cwd: root, env });
  if (check.rc !== 0) problems.push((check.out + check.err).trim());
  const paper = async (pdf) => (await runProgram('pdfinfo', [pdf], { cwd: folder, env })).out
    .match(/^Page size:\s*(.*)$/m)?.[1] ?? 'no page';
  const a4 = await paper(join(folder, 'page.pdf'));
  if (!a4.includes('(A4)')) problems.push(`the German browser's page is ${a4}, not A4`);
  const us = join(o.work, 'print-letter');
  const printed = await webDrive('print letter.pdf\n', url, us, { ...env, WEB_DRIVE_LOCALE: 'en-US' });
  if (printed.rc !== 0) problems.push(`web-drive exit status ${printed.rc}: ${printed.err.trim()}`);
  const letter = await paper(join(us, 'letter.pdf'));
  if (!letter.includes('(letter)')) problems.push(`the American browser's page is ${letter}, not Letter`);
  return { name: 'print.pdf', problems };
}

// A plan in a link: made on one page and opened on a fresh one, it brings the same
// inputs, figures and site (the link made there again is the same), also with its "="
// escaped; a damaged link (one character too many among them) shows its message and
// leaves the dialog as it starts.
async function checkLink(o, url, env) {
  const problems = [];
  const folder = join(o.work, 'link');
  const run = async (script) => {
    const r = await webDrive(script, url, folder, env);
    if (r.rc !== 0) problems.push(`web-drive exit status ${r.rc}: ${r.err.trim()}`);
    return r.out.trimEnd().split('\n');
  };
  const made = await run('click 2502\nselect 1018 3\nselect 1104 2\nclick 2405\nclick 2504\n'
    + 'type 1041 750\ntarget 45\nsite Hall B, north\nclick 2300\ndump\nplanner\nlink\n');
  const link = JSON.parse(made.at(-1) || '{}').link || '';
  if (!link.startsWith(`${url}#plan=`)) return { name: 'link.round_trip', problems: [...problems, `link: ${link}`] };
  const opened = await run(`open ${link}\ndump\nplanner\nlink\n`);
  if (opened[0] !== JSON.stringify({ opened: link })) problems.push(`opening the link: ${opened[0]}`);
  const differs = opened.slice(1).findIndex((line, i) => line !== made[i]);
  if (opened.length !== made.length + 1 || differs >= 0) {
    problems.push(`the opened link differs: ${opened[differs + 1]}, made: ${made[differs]}`);
  }
  // A link whose "=" a chat program escaped opens the same plan.
  const escapedLink = link.replace('#plan=', '#plan%3D');
  const escaped = await run(`open ${escapedLink}\ndump\nplanner\n`);
  if (escaped.slice(1).join('\n') !== made.slice(0, -1).join('\n')) {
    problems.push(`the link with "%3D" opens something else: ${escaped[0]}`);
  }
  const start = await run('dump\n');
  // Damaged links, a character too many among them, show their message and change nothing.
  for (const damagedLink of [`${url}#plan=AAAA`, `${link}A`, `${link}g`, `${url}#plan%3`]) {
    const damaged = await run(`open ${damagedLink}\ndump\n`);
    if (damaged[0] !== '{"error":"link: the plan in it is damaged"}') {
      problems.push(`a damaged link (${damagedLink.slice(-8)}): ${damaged[0]}`);
    }
    if (damaged.slice(1).join('\n') !== start.join('\n')) problems.push('a damaged link changes the dialog');
  }
  return { name: 'link.round_trip', problems };
}

// A link larger than a plan file may be: the page opens at once with its message, as
// the desktop refuses such a file.
async function checkLargeLink(context, url) {
  const problems = [];
  const page = await openPage(context, `${url}#plan=${'A'.repeat(1500000)}`);
  const message = await page.locator('[role="alert"]').textContent();
  if (!(message || '').includes('link: the plan in it is larger than 1 MiB')) problems.push(`a 1.5 MB link: ${message}`);
  await page.close();
  return { name: 'link.size', problems };
}

// Plans dropped on the page: a saved plan opens, a file larger than a plan shows the
// message, a file that is not a plan is left alone.
async function checkDrop(context, url, o) {
  const problems = [];
  const page = await openPage(context, url);
  await page.locator('#dialog [data-id="2502"]').click();
  await page.locator('#dialog [data-id="2300"]').click();
  const hours = await page.locator('#dialog [data-id="2201"]').inputValue();
  const saving = page.waitForEvent('download');
  await page.keyboard.press('Control+s');
  const saved = join(o.work, 'drop.rpcplan');
  mkdirSync(o.work, { recursive: true });
  await (await saving).saveAs(saved);
  const plan = readFileSync(saved, 'utf8');
  await page.close();
  const fresh = await openPage(context, url);
  const drop = (name, text) => fresh.evaluate(async ([n, t]) => {
    const data = new DataTransfer();
    data.items.add(new File([t], n));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    await window.rpcPage.view.reading;
    return document.getElementById('note-text').textContent;
  }, [name, text]);
  const result = () => fresh.locator('#dialog [data-id="2201"]').inputValue();
  const large = await drop('big.rpcplan', ' '.repeat((1 << 20) + 1));
  if (large !== 'big.rpcplan: not a plan file (larger than 1 MiB)') problems.push(`a large file: "${large}"`);
  await fresh.locator('#note-close').click();
  if ((await drop('site.txt', plan)) !== '' || (await result()) !== '') problems.push('a .txt file is opened');
  if ((await drop('site.rpcplan', plan)) !== '' || (await result()) !== hours) {
    problems.push(`the dropped plan gives "${await result()}", saved with "${hours}"`);
  }
  await fresh.close();
  return { name: 'plans.drop', problems };
}

// The disk planner (the dialog's modeless dialog, a panel of the page) from the keyboard
// and the mouse: Ctrl+D opens it at its first field (the site) under its caption; it
// follows the channel table live; a valid target typed applies at once, one out of range
// changes nothing, and Return, Tab or a click elsewhere shows the target in force again
// (Return not the dialog's CALCULATE); Up and Down step the target; the disk list
// selects a row on a click and steps it with the arrows; the site keeps its first 200
// characters; Escape closes the panel only and gives the focus back, as do its Close
// button and close box.
async function checkPlanner(context, url) {
  const page = await openPage(context, url);
  const problems = [];
  const [SITE, ROWS, TARGET, TARGET_TB, DISKS] = [3000, 3001, 3005, 3006, 3007];
  const control = (id) => page.locator(`.dk-dialog [data-id="${id}"]`);
  const read = (id) => page.evaluate(readControls, id).then(([state]) => state);
  const text = async (id) => (await read(id)).text;
  const focused = () => page.evaluate(() => Number(document.activeElement.closest('[data-id]')?.dataset.id));
  const panel = page.locator('.dk-window');
  await control(1018).focus();
  await page.keyboard.press('Control+d');
  if ((await panel.count()) !== 1 || (await focused()) !== SITE) {
    problems.push(`Ctrl+D: ${await panel.count()} panel(s), the focus on ${await focused()}, not on the site (${SITE})`);
    await page.close();
    return { name: 'planner.keyboard', problems };
  }
  const caption = await panel.locator('h2').textContent();
  if (caption !== 'Disk planner') problems.push(`the panel's caption is "${caption}"`);

  // Live: sixteen channels count at once; the dialog's own outputs wait for CALCULATE.
  const rows = await text(ROWS);
  await control(2502).click();
  if ((await text(ROWS)) === rows || (await control(2201).inputValue()) !== '') {
    problems.push(`16CH: the planner counts ${await text(ROWS)} rows (was ${rows}) or the dialog shows a result`);
  }

  // The target, typed over (pasted: arriving whole): a valid one applies before any
  // Return.
  const field = control(TARGET);
  const retype = async (typed) => {
    await page.keyboard.press('ControlOrMeta+A');
    if (typed !== '') await page.keyboard.insertText(typed);
    else await page.keyboard.press('Delete');
  };
  const atThirty = await text(TARGET_TB);
  await field.click();
  await retype('45');
  const atFortyFive = await text(TARGET_TB);
  if (atFortyFive === atThirty) problems.push('45 typed does not change the capacity the target needs');
  // Out of range, nothing, or not a number: not applied (typed key by key, 3651 would
  // apply 365 on its way); each way of leaving the field or settling it shows 45 again.
  const settle = {
    Return: () => page.keyboard.press('Enter'),
    Tab: () => page.keyboard.press('Tab'),
    'a click on the site': () => control(SITE).click(),
  };
  for (const [typed, way] of [['0', 'Return'], ['3651', 'Tab'], ['', 'a click on the site'], ['x', 'Return']]) {
    await field.click();
    await retype(typed);
    const kept = await text(TARGET_TB);
    await settle[way]();
    const shown = await field.inputValue();
    if (kept !== atFortyFive || shown !== '45') {
      problems.push(`"${typed}" then ${way}: the field shows "${shown}" (not 45), the target needs ${kept} TB (not ${atFortyFive})`);
    }
  }
  if ((await control(2201).inputValue()) !== '') problems.push("Return in the target field runs the dialog's CALCULATE");
  // The up-down's keys.
  await field.click();
  for (const [key, expected] of [['ArrowUp', '46'], ['ArrowDown', '45'], ['ArrowDown', '44']]) {
    await page.keyboard.press(key);
    if ((await field.inputValue()) !== expected) problems.push(`${key} leaves the target at ${await field.inputValue()}, not ${expected}`);
  }

  // The disk list: a click selects a row, Down the next; its bars say their days
  // against the target.
  await control(DISKS).locator('tbody tr').nth(1).click();
  await page.keyboard.press('ArrowDown');
  const list = await read(DISKS);
  if (list.kind !== 'list' || list.sel !== 2 || (await focused()) !== DISKS) {
    problems.push(`a click on row 1 and Down: ${list.kind} with row ${list.sel} selected, the focus on ${await focused()}`);
  }
  if (list.columns?.length !== 7 || list.rows?.length === 0 || !list.rows?.every((row) => / of 44 days$/.test(row[3]))) {
    problems.push(`the disk list reads ${JSON.stringify({ columns: list.columns, row: list.rows?.[0] })}`);
  }

  // The site: its first 200 characters.
  await control(SITE).click();
  await page.keyboard.press('ControlOrMeta+A');
  await page.keyboard.insertText('x'.repeat(205));
  const site = await control(SITE).inputValue();
  if (site.length !== 200) problems.push(`the site keeps ${site.length} characters`);

  await page.keyboard.press('Escape');
  const after = await page.evaluate(() => ({ focus: document.activeElement.dataset.id,
    open: !document.getElementById('frame').hidden, planner: document.querySelector('.dk-window') !== null }));
  if (after.planner || !after.open || after.focus !== '1018') {
    problems.push(`Escape in the planner: ${JSON.stringify(after)}, expected it closed, the dialog open `
      + 'and the focus back on the list');
  }
  // Opened again, it shows the target in force; its Close button and its title bar's
  // close box close it too.
  for (const [way, close] of [['its Close button', () => panel.locator('[data-id="2"]').click()],
    ['its close box', () => panel.locator('.dk-close').click()]]) {
    await page.keyboard.press('Control+d');
    const again = await field.inputValue().catch(() => 'nothing');
    if (again !== '44') problems.push(`opened again, the target shows ${again}`);
    await close();
    if ((await panel.count()) !== 0) problems.push(`${way} leaves the planner open`);
    await control(1018).focus();
  }
  await page.close();
  return { name: 'planner.keyboard', problems };
}

// Runs in the page: what a finger cannot use on it. Every visible control (a check
// box or radio button with its label) at least 44 x 44 px and inside the width, fields
// in text of 16 px or more, no sideways scrolling; each channel's card holds its
// results beside its choices.
function untappable() {
  const problems = [];
  const width = document.documentElement.clientWidth;
  const nameOf = (e) => e.closest('[data-id]')?.dataset.id || e.id || e.getAttribute('aria-label')
    || e.textContent.trim().slice(0, 24);
  for (const control of document.querySelectorAll('input, select, button, textarea, [role="menuitem"]')) {
    if (!control.checkVisibility({ visibilityProperty: true })) continue;
    const target = control.matches('[type="checkbox"], [type="radio"]') ? control.closest('label') : control;
    const r = target.getBoundingClientRect();
    const name = nameOf(control);
    if (r.width < 43.5 || r.height < 43.5) problems.push(`${name} is ${r.width.toFixed(1)} x ${r.height.toFixed(1)} px`);
    if (r.left < 0 || r.right > width + 0.5) problems.push(`${name} spans ${r.left.toFixed(1)}..${r.right.toFixed(1)} px of ${width}`);
    // As drawn: the type's size, by every scaling on the way to the screen (a
    // transform of the field or a box around it, the browser's zoom).
    let font = parseFloat(getComputedStyle(control).fontSize) * (window.visualViewport?.scale ?? 1);
    for (let box = control; box; box = box.parentElement) {
      const transform = getComputedStyle(box).transform;
      if (transform !== 'none') font *= new DOMMatrixReadOnly(transform).a;
    }
    if (control.matches('input, select, textarea') && font < 16) problems.push(`${name} has ${font} px text`);
  }
  if (document.documentElement.scrollWidth > width) {
    problems.push(`the page is ${document.documentElement.scrollWidth} px wide and scrolls sideways`);
  }
  for (const row of document.querySelectorAll('#dialog [role="row"]:has(> [role="rowheader"])')) {
    if (!row.checkVisibility()) continue;
    const card = row.getBoundingClientRect();
    for (const cell of row.children) {
      const r = cell.getBoundingClientRect();
      if (!cell.checkVisibility({ visibilityProperty: true })) continue;
      if (r.top < card.top || r.bottom > card.bottom || r.left < card.left || r.right > card.right) {
        problems.push(`a cell of ${nameOf(row.firstElementChild)} lies outside its card`);
      }
    }
  }
  return problems;
}

// The page on a phone, upright and on its side: the dialog with 16 rows and their
// results, the command menu open and the disk planner open, each checked as above.
async function checkPhone(connect, url, viewport) {
  const phone = await connect(viewport);
  const problems = [];
  try {
    const page = await openPage(phone.context, url);
    const check = async (state) => {
      problems.push(...(await page.evaluate(untappable)).map((p) => `${state}: ${p}`));
    };
    await page.locator('#dialog [data-id="2502"]').tap();
    await page.locator('#dialog [data-id="2300"]').tap();
    if ((await page.locator('#dialog [data-id="2201"]').inputValue()) === '') {
      problems.push('CALCULATE tapped gave no result');
    }
    await check('the dialog');
    await page.locator('#commands').tap();
    await check('the command menu');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Control+d');
    await page.waitForSelector('.dk-window:not([hidden])');
    await check('the disk planner');
  } finally {
    await phone.close();
  }
  return { name: `phone.${viewport}`, problems };
}

// Messages where the user looks: on a phone scrolled to the foot of the page, a refused
// link's message is in view and an alert; "Copy link" confirms in a polite status; on
// a touch screen "Share link…" hands the link to the share sheet (copied where that
// fails) and the menu lists no Ctrl shortcuts; the browser's own Print menu prints the
// page the Print command lays out.
async function checkMessages(connect, context, url) {
  const problems = [];
  const phone = await connect('375x667');
  try {
    const page = await openPage(phone.context, `${url}#plan=AAAA`);
    await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
    await page.waitForTimeout(100);
    const note = await page.evaluate(() => {
      const text = document.getElementById('note-text');
      const r = text.getBoundingClientRect();
      return { text: text.textContent, role: text.getAttribute('role'), top: r.top, bottom: r.bottom,
        height: innerHeight, scrolled: scrollY };
    });
    if (note.scrolled === 0) problems.push('phone: the page did not scroll');
    if (note.text !== 'link: the plan in it is damaged' || note.role !== 'alert') {
      problems.push(`phone: the message is ${JSON.stringify(note.text)} (${note.role})`);
    }
    if (note.top < 0 || note.bottom > note.height) {
      problems.push(`phone: the message is out of view (${note.top}..${note.bottom} of ${note.height})`);
    }
    // The share sheet, where the browser has one; once refused, the link is copied.
    await page.evaluate(() => {
      window.shared = [];
      navigator.share = (data) => {
        window.shared.push(data.url);
        return window.shared.length === 1 ? Promise.resolve() : Promise.reject(new DOMException('no', 'NotAllowedError'));
      };
    });
    const share = async () => {
      await page.locator('#commands').tap();
      const items = await page.locator('[role="menuitem"]').allInnerTexts();
      if (items.some((item) => /Ctrl\+/.test(item))) problems.push(`phone: the menu lists shortcuts: ${items.join(' | ')}`);
      await page.locator('[role="menuitem"]', { hasText: 'Share link' }).tap();
    };
    await share();
    await share();
    await page.waitForTimeout(100);
    const shared = await page.evaluate(() => window.shared);
    if (shared.length !== 2 || !shared.every((u) => u.startsWith(`${url}#plan=`))) {
      problems.push(`phone: shared ${JSON.stringify(shared)}`);
    }
    const notice = await page.locator('#notice-text').textContent();
    if (notice !== 'Link copied') problems.push(`phone: a refused share confirms ${JSON.stringify(notice)}`);
    await page.close();
  } finally {
    await phone.close();
  }
  const page = await openPage(context, url);
  await page.locator('#commands').click();
  const items = await page.locator('[role="menuitem"]').allInnerTexts();
  if (items.some((item) => item.startsWith('Share link'))) problems.push('desktop: the menu offers sharing');
  await page.locator('[role="menuitem"]', { hasText: 'Copy link' }).click();
  const confirmed = await page.evaluate(() => {
    const notice = document.getElementById('notice-text');
    const r = notice.getBoundingClientRect();
    return { text: notice.textContent, role: notice.getAttribute('role'), inView: r.top >= 0 && r.bottom <= innerHeight };
  });
  if (confirmed.text !== 'Link copied' || confirmed.role !== 'status' || !confirmed.inView) {
    problems.push(`desktop: Copy link confirms ${JSON.stringify(confirmed)}`);
  }
  // The browser's own Print menu: the same page as the Print command.
  const pdf = await page.pdf({ preferCSSPageSize: true });
  const file = join(tmpdir(), `rpc-browser-print-${process.pid}.pdf`);
  writeFileSync(file, pdf);
  const text = (await runProgram('pdftotext', ['-layout', file, '-'], {})).out;
  rmSync(file, { force: true });
  for (const words of ['Recording estimate', 'Channel: 8CH', 'SSC ON: on', 'For 30 days:', 'Disk planner']) {
    if (!text.includes(words)) problems.push(`the browser's Print menu: ${JSON.stringify(words)} is not on the page`);
  }
  await page.close();
  return { name: 'messages', problems };
}

// Where the page is wide, every control stands at its place in the template (in
// pixels, as the dialog's style sheet gives them), whatever the page's parts are: the
// dialog's, and those of the disk planner's panel.
async function checkDesktopLayout(context, url) {
  const page = await openPage(context, url);
  await page.keyboard.press('Control+d');
  await page.waitForSelector('.dk-window:not([hidden])');
  const moved = await page.evaluate(() => [...window.rpcPage.views.all()].flatMap((view) => {
    const dialog = view.root.getBoundingClientRect();
    return view.controls.filter(({ box }) => {
      const r = box.getBoundingClientRect();
      const at = (name) => parseFloat(getComputedStyle(box).getPropertyValue(name));
      const off = (a, b) => Math.abs(a - b) > 0.01;
      return off(r.left - dialog.left, at('--x')) || off(r.top - dialog.top, at('--y'))
        || off(r.width, at('--w')) || off(r.height, at('--h'));
    }).map(({ id, kind }) => `${id} (${kind})`);
  }));
  const views = await page.evaluate(() => [...window.rpcPage.views.all()].length);
  await page.close();
  const problems = moved.map((c) => `${c} is not at its template place`);
  if (views !== 2) problems.push(`${views} dialog(s) on the page with the planner open`);
  return { name: 'layout.desktop', problems };
}

// How many pixels each text of the dialog, the disk planner and the comparison needs
// beyond its control, as the browser lays the page out: by the control's place
// (window, kind, identifier and index, the same in every language).
async function overflows(context, url) {
  const page = await openPage(context, url);
  // The disk planner and the comparison (of the table as it stands) beside the dialog.
  // B of sixteen channels, so that the comparison's rows say what only B counts.
  await page.keyboard.press('Control+d');
  await page.keyboard.press('Control+k');
  await page.waitForFunction(() => [...window.rpcPage.views.all()].length === 3);
  await page.locator('#dialog [data-id="2502"]').click();
  const found = await page.evaluate(async () => {
    const measure = document.createElement('canvas').getContext('2d');
    const over = {};
    // A text on one line, in the element's font.
    const width = (element, text) => {
      measure.font = getComputedStyle(element).font;
      return measure.measureText(text).width;
    };
    const px = (element, property) => parseFloat(getComputedStyle(element)[property]) || 0;
    [...window.rpcPage.views.all()].forEach((view, window) => view.controls.forEach(({ id, kind, box, input, label }, index) => {
      const place = `${window}: ${kind} ${id} #${index}`;
      const note = (need, room) => { over[place] = Math.max(0, Math.ceil(need - room)); };
      const text = kind === 'combo' || kind === 'edit' || kind === 'list' ? '' : (label || box).textContent;
      if (kind === 'static') {
        if (text.trim() === '') return;
        if (getComputedStyle(box).whiteSpace === 'nowrap') note(width(box, text), box.clientWidth);
        else over[place] = Math.max(0, box.scrollWidth - box.clientWidth, box.scrollHeight - box.clientHeight);
      } else if (kind === 'button') {
        // A button's text stays on one line, as on the desktop.
        if (text !== '') note(width(box, text), box.clientWidth - px(box, 'paddingLeft') - px(box, 'paddingRight'));
      } else if (kind === 'check' || kind === 'radio') {
        if (text !== '') note(width(label, text), box.getBoundingClientRect().right - label.getBoundingClientRect().left);
      } else if (kind === 'group') {
        // The title stands between the frame's corners.
        if (text !== '') {
          note(width(label, text) + px(label, 'paddingLeft') + px(label, 'paddingRight'),
            box.getBoundingClientRect().right - label.getBoundingClientRect().left - 2 * px(label, 'marginLeft'));
        }
      } else if (kind === 'combo') {
        const room = input.clientWidth - px(input, 'paddingLeft') - 13;
        note(Math.max(0, ...[...input.options].map((o) => width(input, o.text))), room);
      } else if (kind === 'list') {
        // Each column's heading, and each cell of each row.
        const cellOver = (cell) => Math.max(0, Math.ceil(width(cell, cell.textContent)
          - (cell.clientWidth - px(cell, 'paddingLeft') - px(cell, 'paddingRight'))));
        box.querySelectorAll('th[scope="col"]').forEach((heading, column) => {
          over[`${place} column ${column}`] = cellOver(heading);
        });
        box.querySelectorAll('tbody tr').forEach((row, r) => row.querySelectorAll('td, th').forEach((cell, column) => {
          over[`${place} row ${r} cell ${column}`] = cellOver(cell);
        }));
      }
    }));
    const manifest = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
    const words = [document.querySelector('#update > span').textContent, document.getElementById('update-reload').textContent,
      document.querySelector('meta[name="description"]').content, document.getElementById('commands').title];
    return { over, lang: document.documentElement.lang, manifest, words };
  });
  await page.close();
  return found;
}

// Every language's texts in their controls on the page: a translation is never wider
// than its control where the English fits, and never wider than the English where the
// English itself does not. The page takes its language from the address, else from the
// browser (which prefers German here), and links the manifest of its language.
async function checkTextsFit(context, address) {
  const problems = [];
  const english = await overflows(context, `${address}?lang=en`);
  const places = Object.keys(english.over).length;
  if (places < 40) problems.push(`only ${places} texts measured in English`);
  if (english.lang !== 'en') problems.push(`?lang=en gives a page in "${english.lang}"`);
  for (const code of ['de', 'fr', 'es', 'it', 'pl', 'pt_BR']) {
    const other = await overflows(context, `${address}?lang=${code}`);
    if (other.lang !== code.replace('_', '-')) problems.push(`?lang=${code} gives a page in "${other.lang}"`);
    // The page's own words: the update notice, the description, the menu button.
    other.words.forEach((word, k) => {
      if (word === english.words[k]) problems.push(`${code}: the page's own words hold "${word}"`);
    });
    // The app's name where it is added to a home screen.
    const { manifest } = other;
    if (manifest.lang !== other.lang || manifest.name === english.manifest.name
      || manifest.short_name === english.manifest.short_name || manifest.start_url !== english.manifest.start_url) {
      problems.push(`${code}: the page links the manifest ${JSON.stringify(manifest)}`);
    }
    if (Object.keys(other.over).length !== places) {
      problems.push(`${code}: ${Object.keys(other.over).length} texts measured, ${places} in English`);
    }
    for (const place of Object.keys(other.over)) {
      const allowed = english.over[place] || 0;
      if (other.over[place] > allowed) {
        problems.push(`${code}: the text of ${place} needs ${other.over[place] - allowed} px more than its control has`);
      }
    }
  }
  const chosen = await overflows(context, address);
  if (chosen.lang !== 'de') problems.push(`a browser preferring German gets a page in "${chosen.lang}"`);
  return { name: 'texts_fit', problems };
}

// The accessibility tree as Chromium hands it to screen readers, in a layout: the
// channel table as a table (a row of column headings, each channel row headed by its
// label, each result named by its row and column), the total report's labels each
// before its figure, the radio buttons in named groups, the parts in reading order.
// Tab still visits the tab stops in the template's order, from the menu button on, and
// Shift+Tab from the disk planner returns to the last.
async function checkAccessibilityTree(context, url, layout) {
  const page = await openPage(context, url);
  const problems = [];
  await page.locator('#dialog [data-id="2300"]').click();
  const cdp = await context.newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const shown = (n) => !n.ignored && !['generic', 'none', 'InlineTextBox', 'LabelText'].includes(n.role?.value);
  // The tree with what only groups for layout left out: {role, name, value, children}.
  const simplify = (n) => {
    const children = (n.childIds || []).map((id) => byId.get(id)).filter(Boolean).flatMap(simplify);
    if (!shown(n)) return children;
    return [{ role: n.role.value, name: n.name?.value ?? '', value: n.value?.value, children }];
  };
  const [top] = simplify(nodes[0]);
  const all = [];
  const flatten = (n, path) => {
    all.push({ ...n, path });
    n.children.forEach((c) => flatten(c, [...path, n]));
  };
  flatten(top, []);
  const text = (n) => (n.role === 'StaticText' ? n.name : n.children.map(text).join(''));
  const find = (role, name) => all.find((n) => n.role === role && (name === undefined || n.name === name));

  // The channel table: headings, then ALL, then the channels in use.
  const COLUMNS = [ // heading, the role of the cell's content, what a row's name adds
    ['Camera Type', 'combobox', 'Camera Type'], ['Resolution', 'combobox', 'Resolution'],
    ['Quality', 'combobox', 'Quality'], ['FPS', 'combobox', 'Frame rate'], ['Audio', 'combobox', 'Audio'],
    ['Data/Hour (Mbyte)', 'cell', 'Data/Hour(Mbyte)'], ['Data/Day (Gbyte)', 'cell', 'Data/Day(Gbyte)'],
  ];
  const table = find('table');
  const rows = table ? table.children.filter((n) => n.role === 'row') : [];
  const inUse = Number(await page.evaluate(() => Object.fromEntries(JSON.parse(window.rpcPage.view.text('dialog_state'))).m_nChannelCount));
  const labels = ['ALL', ...Array.from({ length: inUse }, (_, i) => `CH# ${i + 1}`)];
  if (rows.length !== labels.length + 1) problems.push(`the table has ${rows.length} rows, not ${labels.length + 1}`);
  const headings = (rows[0]?.children || []).filter((n) => n.role === 'columnheader').map((n) => n.name);
  if (headings.join('|') !== COLUMNS.map(([h]) => h).join('|')) problems.push(`column headings: ${headings.join(', ')}`);
  rows.slice(1).forEach((row, r) => {
    const [header, enable, ...cells] = row.children;
    const label = labels[r];
    if (header?.role !== 'rowheader' || header.name !== label) problems.push(`row ${r + 1} is headed "${header?.name}", not ${label}`);
    if (enable?.role !== 'cell' || !enable.children.some((n) => n.role === 'checkbox')) problems.push(`${label}: no cell with its enable box`);
    COLUMNS.forEach(([heading, role, spoken], k) => {
      if (label === 'ALL' && role === 'cell') return; // the ALL row has no results
      const cell = cells[k];
      const named = `${label} ${spoken}`;
      const ok = cell?.role === 'cell' && (role === 'cell' ? cell.name === named && text(cell) !== ''
        : cell.children.some((n) => n.role === role && n.name === named));
      if (!ok) problems.push(`${label} under ${heading}: no cell with ${role} "${named}"`);
      // A card shows the heading above the cell; it is not spoken again.
      if (cell && text(cell).includes(heading)) problems.push(`${label} under ${heading}: the cell repeats its heading`);
    });
  });

  // The total report: each figure named as its label says (the disk's adds "used"), the
  // label just before it.
  const report = find('group', 'Total Report');
  if (!report) problems.push('no group "Total Report"');
  const figures = (report?.children || []).filter((n) => n.role === 'textbox');
  if (figures.length !== 5) problems.push(`the total report has ${figures.length} figures`);
  for (const figure of figures) {
    const before = report.children[report.children.indexOf(figure) - 1];
    const label = before?.role === 'StaticText' ? before.name.replace(/\s*:$/, '') : '';
    if (label === '' || !figure.name.startsWith(label) || !figure.value) problems.push(`figure "${figure.name}" = "${figure.value}" after "${label}"`);
  }

  // Radio buttons only in named groups.
  const groups = new Set();
  for (const radio of all.filter((n) => n.role === 'radio')) {
    const group = radio.path.findLast((n) => n.role === 'radiogroup');
    if (!group || group.name === '') problems.push(`radio "${radio.name}" is in no named group`);
    else groups.add(group.name);
  }
  if ([...groups].join('|') !== 'Channel|HDD Size') problems.push(`radio groups: ${[...groups].join(', ')}`);

  // Reading order, top to bottom.
  const order = [find('radiogroup', 'Channel'), table, find('radiogroup', 'HDD Size'), find('checkbox', 'SSC ON'),
    find('button', 'CALCULATE'), report];
  const at = order.map((n) => all.indexOf(n));
  if (at.some((i, k) => i < 0 || (k > 0 && i < at[k - 1]))) {
    problems.push(`reading order: ${order.map((n) => n ? `${n.role} "${n.name}"` : 'missing').join(' < ')}`);
  }

  // Tab from the menu button: the template's tab stops in creation order, round once.
  await page.locator('#commands').focus();
  const visited = [];
  for (let i = 0; i < 80; ++i) {
    await page.keyboard.press('Tab');
    const id = await page.evaluate(() => document.activeElement.closest('[data-id]')?.dataset.id);
    if (id === undefined || visited.includes(Number(id))) break;
    visited.push(Number(id));
  }
  const created = await page.evaluate(() => window.rpcPage.view.controls.map(({ id }) => id));
  const index = visited.map((id) => created.indexOf(id));
  if (visited.length < 10 || index.some((i, k) => k > 0 && i < index[k - 1])) {
    problems.push(`Tab visits ${visited.join(', ')}: not the template's order`);
  }
  // Shift+Tab from the disk planner's close box (after the dialog on the page): the
  // dialog's last tab stop.
  await page.keyboard.press('Control+d');
  await page.locator('.dk-window .dk-close').focus();
  await page.keyboard.press('Shift+Tab');
  const back = await page.evaluate(() => Number(document.activeElement.closest('[data-id]')?.dataset.id));
  if (back !== visited.at(-1)) problems.push(`Shift+Tab from the disk planner reaches ${back}, not ${visited.at(-1)}`);
  await page.close();
  return { name: `accessibility_tree.${layout}`, problems };
}

// The page's content security policy: stated in its meta element and sent as a header
// by the server, in force (an inline style is refused), and nothing the page does at
// start, on CALCULATE, in the menu, the disk planner or printing runs against it.
async function checkPolicy(context, url, policy) {
  const problems = [];
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.refused = [];
    document.addEventListener('securitypolicyviolation', (event) => {
      window.refused.push(`${event.violatedDirective} ${event.blockedURI || 'inline'} ${event.sourceFile}`);
    });
  });
  const response = await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]', { timeout: 30000 });
  const header = response.headers()['content-security-policy'] || '';
  const meta = await page.evaluate(() =>
    document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content || '');
  if (!policy || meta !== policy) problems.push(`the page's meta element states "${meta}"`);
  if (!header.startsWith(meta)) problems.push(`the server sends "${header}"`);
  for (const directive of ["default-src 'self'", "script-src 'self' 'wasm-unsafe-eval'", "style-src 'self'"]) {
    if (!meta.split(/;\s*/).includes(directive)) problems.push(`the policy lacks ${directive}`);
  }
  await page.locator('#dialog [data-id="2300"]').click();
  await page.locator('#commands').click();
  await page.keyboard.press('Escape');
  await page.evaluate(() => { window.print = () => {}; });
  await page.keyboard.press('Control+p');
  await page.waitForSelector('.dk-print svg', { state: 'attached' });
  await page.keyboard.press('Control+d');
  await page.waitForSelector('.dk-window:not([hidden])');
  const refused = await page.evaluate(() => window.refused.splice(0));
  if (refused.length > 0) problems.push(`the page runs against its policy: ${refused.join('; ')}`);
  const styled = await page.evaluate(() => {
    document.body.insertAdjacentHTML('beforeend', '<b id="inline-probe" style="color: rgb(1, 2, 3)">x</b>');
    return getComputedStyle(document.getElementById('inline-probe')).color;
  });
  if (styled === 'rgb(1, 2, 3)') problems.push('an inline style attribute takes effect');
  await page.close();
  return { name: 'content_security_policy', problems };
}

// A page in a fresh browser context, once its service worker controls it (its files kept).
async function controlledPage(connect, url) {
  const browser = await connect();
  const page = await openPage(browser.context, url);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
  return { browser, page };
}

// A new build on a server that sends Last-Modified alone: one reload runs it, and a page
// still open offers "A new version is ready: reload", which runs it too. The new build
// is the page's folder with another version stamped in and a mark in its program.
async function checkUpdate(connect, o) {
  const problems = [];
  const [older, newer] = ['v1', 'v2'].map((name) => join(o.work, 'update', name));
  for (const folder of [older, newer]) {
    rmSync(folder, { recursive: true, force: true });
    cpSync(o.page, folder, { recursive: true });
  }
  const version = pageVersion(older);
  for (const file of ['index.html', 'sw.js']) {
    const path = join(newer, file);
    writeFileSync(path, readFileSync(path, 'utf8').replaceAll(version, `${version}-v2`));
  }
  appendFileSync(join(newer, 'rpc.js'), "\ndocument.documentElement.dataset.build = 'v2';\n");
  const hourAgo = new Date(Date.now() - 3600000);
  const touch = (dir) => readdirSync(dir, { recursive: true }).forEach((f) => utimesSync(join(dir, f), hourAgo, hourAgo));
  touch(older);
  const server = await serve(older, 0, { lastModified: true });
  const build = (page) => page.evaluate(() => document.documentElement.dataset.build || 'v1');
  const opened = [];
  try {
    const reloaded = await controlledPage(connect, server.url);
    const offered = await controlledPage(connect, server.url);
    opened.push(reloaded, offered);
    server.serve(newer);
    await reloaded.page.reload();
    await reloaded.page.waitForSelector('html[data-ready="true"]');
    if ((await build(reloaded.page)) !== 'v2') problems.push('one reload after the new build runs the old one');
    // The open page looks for a new version as when the user comes back to it.
    await offered.page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    const offer = offered.page.locator('#update');
    if (!(await offer.waitFor({ timeout: 15000 }).then(() => true, () => false))) {
      problems.push('the page still open offers no reload');
    } else {
      const said = (await offer.textContent()).replace(/\s+/g, ' ').trim();
      // In the browser's language (German here).
      if (said !== 'Eine neue Version ist bereit: neu laden') problems.push(`the offer says "${said}"`);
      await offered.page.locator('#update-reload').click();
      await offered.page.waitForSelector('html[data-ready="true"]');
      if ((await build(offered.page)) !== 'v2') problems.push('the offered reload runs the old build');
    }
    if (await reloaded.page.locator('#update').isVisible()) problems.push('the reloaded page offers a reload');
  } finally {
    for (const { browser } of opened) await browser.close();
    server.close();
  }
  return { name: 'offline.update', problems };
}

// The version the build stamped into a page's folder.
function pageVersion(folder) {
  return /<meta name="rpc-version" content="([^"]+)">/.exec(readFileSync(join(folder, 'index.html'), 'utf8'))[1];
}

// A server that takes the requests and never answers: the kept page opens within 5 s.
async function checkHangingServer(connect, o) {
  const problems = [];
  const server = await serve(o.page, 0, { lastModified: true });
  let opened = null;
  try {
    opened = await controlledPage(connect, server.url);
    server.serve(null);
    const started = Date.now();
    await opened.page.reload({ waitUntil: 'commit', timeout: 5000 });
    await opened.page.waitForSelector('html[data-ready="true"]', { timeout: Math.max(1, 5000 - (Date.now() - started)) });
    await opened.page.locator('#dialog [data-id="2300"]').click();
    if ((await opened.page.locator('#dialog [data-id="2201"]').inputValue()) === '') {
      problems.push('CALCULATE gave no result on the kept page');
    }
  } catch (e) {
    problems.push(`the kept page does not open within 5 s: ${e.message.split('\n')[0]}`);
  } finally {
    if (opened) await opened.browser.close();
    server.close();
  }
  return { name: 'offline.server_hangs', problems };
}

async function checkOffline(context, url) {
  const page = await openPage(context, url);
  const problems = [];
  try {
    await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), null,
      { timeout: 10000 });
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]', { timeout: 10000 });
    await page.locator('#dialog [data-id="2300"]').click();
    if ((await page.locator('#dialog [data-id="2201"]').inputValue()) === '') {
      problems.push('CALCULATE gave no result offline');
    }
  } catch (e) {
    problems.push(`the page does not open offline: ${e.message.split('\n')[0]}`);
  } finally {
    await context.setOffline(false);
    await page.close();
  }
  return { name: 'offline', problems };
}

// Each control of the dialog as the page shows it: its state as the driver reads it,
// and its box.
async function dialogSnapshot(page) {
  const states = await page.evaluate(readControls);
  const boxes = await page.evaluate(() => [...document.querySelectorAll('#dialog [data-i]')].map((box) => {
    const r = box.getBoundingClientRect();
    return { i: Number(box.dataset.i), box: [r.left, r.top, r.width, r.height].map((v) => Math.round(v * 100) / 100).join(',') };
  }));
  return states.map((state, k) => ({ ...boxes[k], ...state }));
}

// What differs between two snapshots of the dialog, control by control.
function snapshotDifferences(before, after, skip = () => false) {
  const problems = [];
  if (before.length !== after.length) problems.push(`${before.length} controls, then ${after.length}`);
  for (const [k, a] of before.entries()) {
    const b = after[k];
    if (!b) break;
    for (const key of Object.keys(a)) {
      const [was, is] = [JSON.stringify(a[key]), JSON.stringify(b[key])];
      if (was !== is && !skip(a, key)) problems.push(`control ${a.i} (${a.id}) ${key}: ${was} then ${is}`);
    }
  }
  return problems;
}

// The dialog the page holds before its program runs (the program kept from loading) is
// the one the program shows once started: every control, its place, state and text,
// the caption; it takes no input yet. A page whose written-in dialog is not the
// program's (another build's) gets the program's own.
async function checkPrerendered(connect, url) {
  const problems = [];
  // Requests the page's service worker makes would pass the routes below.
  const browser = await connect();
  const { context } = browser;
  const started = await openPage(context, url);
  const live = await dialogSnapshot(started);
  const caption = await started.title();
  await started.close();

  // The page's script and its program held back, each until the page has been looked at.
  const early = await context.newPage();
  const holds = {};
  for (const file of ['rpc.js', 'rpc.wasm']) {
    const held = new Promise((resolve) => { holds[file] = resolve; });
    await early.route((address) => address.pathname.endsWith(`/${file}`), async (route) => {
      await held;
      await route.continue().catch(() => {});
    });
  }
  await early.goto(url, { waitUntil: 'commit' });
  await early.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0
    && document.querySelectorAll('#dialog [data-i]').length > 0);
  const before = await dialogSnapshot(early);
  // Lists that show no entry in the program (the rows beyond the count, hidden) show
  // their first before it: HTML has no list without a selected entry.
  problems.push(...snapshotDifferences(before, live,
    (c, key) => (key === 'sel' || key === 'text') && c.kind === 'combo' && !c.visible));
  if ((await early.title()) !== caption) problems.push(`the title before the program is "${await early.title()}"`);
  // Before any script: the pointer. Then with the page's script but not its program:
  // the pointer and the keys.
  const radio = await early.locator('#dialog [data-id="2502"] input').boundingBox();
  const tryInput = async (keys) => {
    await early.mouse.click(radio.x + radio.width / 2, radio.y + radio.height / 2);
    if (keys) {
      await early.locator('#dialog .dk-check:not([hidden]) input').first().focus();
      await early.keyboard.press('Space');
    }
  };
  await tryInput(false);
  problems.push(...snapshotDifferences(before, await dialogSnapshot(early))
    .map((p) => `a click before the page's script changed ${p}`));
  holds['rpc.js']();
  await early.waitForFunction(() => window.rpcPage !== undefined);
  await tryInput(true);
  problems.push(...snapshotDifferences(before, await dialogSnapshot(early))
    .map((p) => `input before the program changed ${p}`));
  holds['rpc.wasm']();
  await early.waitForSelector('html[data-ready="true"]');
  problems.push(...snapshotDifferences(await dialogSnapshot(early), live)
    .map((p) => `once the program ran: ${p}`));
  await early.close();

  const stale = await context.newPage();
  await stale.route(/\/(index\.html)?$/, async (route) => {
    const response = await route.fetch();
    const html = (await response.text()).replace(/data-markup="[^"]*">[\s\S]*?<div id="cover">/,
      'data-markup="another-build"></div>\n<div id="cover">');
    await route.fulfill({ response, body: html });
  });
  await stale.goto(url);
  await stale.waitForSelector('html[data-ready="true"]');
  problems.push(...snapshotDifferences(await dialogSnapshot(stale), live)
    .map((p) => `with another build's dialog: ${p}`));
  await stale.locator('#dialog [data-id="2300"]').click();
  if ((await stale.locator('#dialog [data-id="2201"]').inputValue()) === '') {
    problems.push("with another build's dialog, CALCULATE gave no result");
  }
  await stale.close();

  // In another language the page's first paint is already in it: the dialog before its
  // program reads as the program then shows it.
  const german = url.replace('lang=en', 'lang=de');
  const liveGerman = await openPage(context, german);
  const shown = await dialogSnapshot(liveGerman);
  await liveGerman.close();
  const held = await context.newPage();
  await held.route((address) => /\/rpc\.(js|wasm)$/.test(address.pathname), () => {});
  await held.goto(german, { waitUntil: 'commit' });
  await held.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0
    && document.querySelectorAll('#dialog [data-i]').length > 0);
  problems.push(...snapshotDifferences(await dialogSnapshot(held), shown,
    (c, key) => (key === 'sel' || key === 'text') && c.kind === 'combo' && !c.visible)
    .map((p) => `in German before the program: ${p}`));
  if ((await held.evaluate(() => document.documentElement.lang)) !== 'de') {
    problems.push('in German before the program, the page is not marked German');
  }
  await held.close();
  await browser.close();
  return { name: 'prerendered', problems };
}

async function main() {
  const o = options();
  const { server, url: address, policy } = await serve(o.page);
  // The page in English, as the scripts read it; the browser itself prefers German.
  const url = `${address}?lang=en`;
  // One browser for every run; it prefers German number formats, which the figures
  // must not follow.
  const locale = 'de-DE';
  const browserServer = await launchBrowserServer();
  const env = { ...process.env, WEB_DRIVE_BROWSER: browserServer.wsEndpoint(), WEB_DRIVE_LOCALE: locale };
  const connect = (viewport) => connectBrowser(browserServer.wsEndpoint(), { locale, viewport });
  const browser = await connect();
  // The phone the page's own tests use, upright.
  const PHONE = '390x844';
  const phone = await connect(PHONE);
  const results = [];
  const record = (result) => {
    results.push(result);
    const ok = result.problems.length === 0;
    process.stdout.write(`${ok ? 'ok  ' : 'FAIL'} ${result.name}\n`);
    for (const p of result.problems) process.stdout.write(`     ${p.replaceAll('\n', '\n     ')}\n`);
  };
  try {
    // Every scenario in the desktop window and on the phone, two at a time: one driver
    // waits on the page while the other runs. The browser has one clipboard for all its
    // pages: scenarios that use it take turns.
    let clipboardTurn = Promise.resolve();
    const inTurn = (run) => {
      const result = clipboardTurn.then(run);
      clipboardTurn = result;
      return result;
    };
    const jobs = [undefined, PHONE].flatMap((viewport) => scenarioFiles(o.scenarios)
      .filter((script) => scenarioName(script, o, viewport).includes(o.filter))
      .map((script) => {
        const run = () => checkScenario(script, o, env, viewport);
        return usesClipboard(script) ? () => inTurn(run) : run;
      }));
    const runs = [];
    let next = 0;
    const worker = async () => {
      for (let i = next++; i < jobs.length; i = next++) runs[i] = await jobs[i]();
    };
    await Promise.all([worker(), worker()]);
    runs.forEach(record);
    // The page's other checks, by the name each reports.
    const checks = [
      ['axe.wcag21aa.desktop', () => checkAccessibility(browser.context, url, 'desktop')],
      [`axe.wcag21aa.${PHONE}`, () => checkAccessibility(phone.context, url, PHONE)],
      ['accessibility_tree.desktop', () => checkAccessibilityTree(browser.context, url, 'desktop')],
      [`accessibility_tree.${PHONE}`, () => checkAccessibilityTree(phone.context, url, PHONE)],
      ['layout.desktop', () => checkDesktopLayout(browser.context, url)],
      ['texts_fit', () => checkTextsFit(browser.context, address)],
      ['prerendered', () => checkPrerendered(() => connectBrowser(browserServer.wsEndpoint(),
        { locale, serviceWorkers: 'block' }), url)],
      ...['375x667', PHONE, '667x375', '844x390'].map((size) => [`phone.${size}`, () => checkPhone(connect, url, size)]),
      ['link.round_trip', () => checkLink(o, url, env)],
      ['link.size', () => checkLargeLink(browser.context, url)],
      ['messages', () => checkMessages(connect, browser.context, url)],
      ['print.pdf', () => checkPrint(o, url, env)],
      ['plans.drop', () => checkDrop(browser.context, url, o)],
      ['planner.keyboard', () => checkPlanner(browser.context, url)],
      ['content_security_policy', () => checkPolicy(browser.context, url, policy)],
      ['offline', () => checkOffline(browser.context, url)],
      ['offline.update', () => checkUpdate(connect, o)],
      ['offline.server_hangs', () => checkHangingServer(connect, o)],
    ];
    for (const [name, check] of checks.filter(([name]) => name.includes(o.filter))) {
      record(await check().catch((e) => ({ name, problems: [`the check failed: ${e.message.split('\n')[0]}`] })));
    }
  } finally {
    await phone.close();
    await browser.close();
    await browserServer.close();
    server.close();
  }
  const failed = results.filter((r) => r.problems.length > 0).length;
  process.stdout.write(`${results.length - failed} of ${results.length} web tests passed\n`);
  return failed === 0 ? 0 : 1;
}

main().then((rc) => { process.exitCode = rc; }, (e) => {
  process.stderr.write(`run-tests: ${e.stack || e}\n`);
  process.exitCode = 1;
});
