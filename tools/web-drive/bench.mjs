#!/usr/bin/env node
// Measures the web page (a benchmark, not a test): the gzip transfer size of its
// files; against the same page saved as static HTML (its controls at start, its style
// sheets, no program), in one run side by side: the first contentful paint, when the
// program has taken the dialog over, and whether a click on "16CH" at 1.5 times the
// static page's load time acts; a "16CH" click until the DOM is up to date, without
// and with the disk planner open, and with the comparison and the cameras beside it.
//   bench.mjs [--page DIR] [--runs N] [--no-service-worker]
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync, cpSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launchBrowser, openPage } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const pageDir = resolve(option('--page', join(here, '../../build-web/site')));
const runs = Number(option('--runs', 20));
// When a click must act, in static page load times.
const CLICK_AT = 1.5;
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

function pageFiles(dir) {
  const files = [];
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) files.push(...pageFiles(path));
    else files.push(path);
  }
  return files;
}

function transferSize() {
  let raw = 0;
  let gz = 0;
  const rows = [];
  for (const file of pageFiles(pageDir)) {
    const bytes = readFileSync(file);
    const packed = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gz += packed;
    rows.push(`  ${relative(pageDir, file).padEnd(24)} ${String(bytes.length).padStart(8)} ${String(packed).padStart(8)}`);
  }
  return { raw, gz, rows };
}

// One load of a page: its first contentful paint, its load event's end and, on the
// calculator's page, when its program had taken over the dialog (all from navigation).
async function load(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0
    && performance.getEntriesByType('navigation')[0].loadEventEnd > 0);
  const at = await page.evaluate(() => ({
    paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
    load: performance.getEntriesByType('navigation')[0].loadEventEnd,
    shown: performance.getEntriesByName('dialog-shown')[0]?.startTime,
  }));
  await page.close();
  return at;
}

// One click on "16CH" sent at a time from navigation, as a user's: whether it acted,
// that is, the dialog took it. A click before the program has taken the dialog over
// takes no effect.
async function clickAt(context, url, point, at) {
  const page = await context.newPage();
  await page.goto(url, { waitUntil: 'commit' });
  // The page's navigation on this machine's clock: the click is sent at its time, and
  // the browser handles it as soon as the page lets it.
  const origin = await page.evaluate(() => performance.timeOrigin);
  await new Promise((resolve) => { setTimeout(resolve, Math.max(0, origin + at - Date.now())); });
  const clicked = Date.now() - origin;
  await page.mouse.click(point.x, point.y);
  await page.waitForSelector('html[data-ready="true"]');
  const channels = await page.evaluate(() => Object.fromEntries(JSON.parse(window.rpcPage.view.text('dialog_state'))).m_nChannelCount);
  await page.close();
  return { acted: channels === 16, clicked };
}

async function main() {
  const size = transferSize();
  process.stdout.write(`page files (bytes, gzip -9 bytes):\n${size.rows.join('\n')}\n`);
  process.stdout.write(`transfer size: ${(size.gz / 1024).toFixed(1)} KiB gzip (${(size.raw / 1024).toFixed(1)} KiB raw)\n`);

  // The static page: the dialog's DOM at start, saved with the page's head.
  const staticDir = mkdtempSync(join(tmpdir(), 'rpc-static-'));
  const { server, url } = await serve(pageDir);
  const browser = await launchBrowser(
    { serviceWorkers: args.includes('--no-service-worker') ? 'block' : 'allow' });
  try {
    const page = await openPage(browser.context, url);
    const body = await page.evaluate(() => document.getElementById('desk').outerHTML);
    const count = await page.evaluate(() => document.querySelectorAll('#dialog .dk').length);
    await page.close();
    cpSync(pageDir, staticDir, { recursive: true });
    // The page as it stands once started, without its program: the same head but for
    // its scripts.
    const html = readFileSync(join(pageDir, 'index.html'), 'utf8');
    const saved = html.replace(/<script src="[^"]*"[^>]*><\/script>\n?/g, '')
      .replace(/<main id="desk">[\s\S]*<\/main>/, () => body);
    if (saved.includes('rpc.js') || saved.includes('rpc.wasm') || !saved.includes('data-id="2502"')) {
      throw new Error('index.html is not laid out as the static copy expects');
    }
    writeFileSync(join(staticDir, 'static.html'), saved);
    const statics = await serve(staticDir);
    const staticUrl = `${statics.url}static.html`;
    const probe = await openPage(browser.context, url);
    const box = await probe.locator('#dialog [data-id="2502"] input').boundingBox();
    await probe.close();
    const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    const pages = [];
    const plain = [];
    const clicks = [];
    // Warm both once, then alternate so that both see the same machine load. The click
    // comes at 1.5 times the static page's load time so far.
    await load(browser.context, url);
    plain.push(await load(browser.context, staticUrl));
    for (let i = 0; i < runs; ++i) {
      pages.push(await load(browser.context, url));
      plain.push(await load(browser.context, staticUrl));
      clicks.push(await clickAt(browser.context, url, point, CLICK_AT * median(plain.map((x) => x.load))));
    }
    plain.shift();
    statics.server.close();
    const of = (xs, key) => median(xs.map((x) => x[key]));
    const [paint, staticPaint, staticLoad] = [of(pages, 'paint'), of(plain, 'paint'), of(plain, 'load')];
    const row = (what, value, base, baseWhat) => process.stdout.write(`${what.padEnd(44)} ${value.toFixed(1).padStart(7)} ms`
      + `   ${baseWhat} ${base.toFixed(1)} ms, ratio ${(value / base).toFixed(2)}\n`);
    process.stdout.write(`from navigation, ${count} controls, median of ${runs} runs alternating with the static page:\n`);
    row('first contentful paint', paint, staticPaint, 'static page\'s');
    row('program has taken over the dialog', of(pages, 'shown'), staticLoad, 'static page\'s load');
    row('load event', of(pages, 'load'), staticLoad, 'static page\'s');
    const acted = clicks.filter((c) => c.acted).length;
    process.stdout.write(`a click on "16CH" at ${CLICK_AT} times the static page's load `
      + `(${median(clicks.map((c) => c.clicked)).toFixed(1)} ms median): acted in ${acted} of ${clicks.length} runs\n`);

    // "16CH" from "8CH": the click's handler, the model, the batch and the DOM
    // brought up to date (style and layout included).
    const clickPage = await openPage(browser.context, url);
    const clicked = () => clickPage.evaluate((n) => {
      const box = (id) => document.querySelector(`#dialog [data-id="${id}"] input`);
      const out = [];
      for (let i = 0; i < n; ++i) {
        box(2501).click();
        void document.body.offsetHeight;
        const start = performance.now();
        box(2502).click();
        void document.body.offsetHeight;
        out.push(performance.now() - start);
      }
      return out;
    }, Math.max(runs, 50));
    const times = await clicked();
    // The same with the disk planner open, which follows every change.
    await clickPage.keyboard.press('Control+d');
    await clickPage.waitForSelector('.dk-window:not([hidden])');
    const following = await clicked();
    // And with the comparison and the Cameras window beside it too.
    await clickPage.keyboard.press('Control+k');
    await clickPage.keyboard.press('Control+m');
    await clickPage.waitForSelector('[data-id="5163"]');
    const all = await clicked();
    await clickPage.close();
    for (const [what, t] of [['', times], [' with the disk planner open', following],
      [' with the planner, the comparison and the cameras open', all]]) {
      process.stdout.write(`"16CH" click until the DOM is up to date${what}: median ${median(t).toFixed(2)} ms, `
        + `max ${Math.max(...t).toFixed(2)} ms (${t.length} clicks)\n`);
    }
  } finally {
    await browser.close();
    server.close();
    rmSync(staticDir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  process.stderr.write(`bench: ${e.stack || e}\n`);
  process.exitCode = 1;
});
