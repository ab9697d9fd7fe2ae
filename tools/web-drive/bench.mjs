#!/usr/bin/env node
// Measures the web page (a benchmark, not a test): the gzip transfer size of its
// files; the time from navigation to the dialog shown with all its controls,
// against a static page holding the same controls without WebAssembly, in one
// run side by side; a "16CH" click until the DOM is up to date, without and with the
// disk planner open.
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

async function shownAt(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('dialog-shown').length > 0);
  const at = await page.evaluate(() => performance.getEntriesByName('dialog-shown')[0].startTime);
  await page.close();
  return at;
}

async function main() {
  const size = transferSize();
  process.stdout.write(`page files (bytes, gzip -9 bytes):\n${size.rows.join('\n')}\n`);
  process.stdout.write(`transfer size: ${(size.gz / 1024).toFixed(1)} KiB gzip (${(size.raw / 1024).toFixed(1)} KiB raw)\n`);

  // The static page: the dialog's DOM at start, saved with the same style sheet.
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
    // The copied controls carry their places as style attributes, which the page's
    // policy (index.html's, sent by the server) would refuse.
    rmSync(join(staticDir, 'index.html'));
    writeFileSync(join(staticDir, 'static.html'), `<!doctype html><html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>static</title>
<link rel="stylesheet" href="page.css"></head><body>${body}
<script src="static.js"></script></body></html>`);
    // A script of its own, as the page's policy allows no inline script.
    writeFileSync(join(staticDir, 'static.js'), "void document.body.offsetHeight; performance.mark('dialog-shown');\n");
    const statics = await serve(staticDir);
    const wasm = [];
    const plain = [];
    // Warm both once, then alternate so that both see the same machine load.
    await shownAt(browser.context, url);
    await shownAt(browser.context, `${statics.url}static.html`);
    for (let i = 0; i < runs; ++i) {
      wasm.push(await shownAt(browser.context, url));
      plain.push(await shownAt(browser.context, `${statics.url}static.html`));
    }
    statics.server.close();
    const w = median(wasm);
    const p = median(plain);
    process.stdout.write(`navigation to dialog shown (${count} controls, median of ${runs}): `
      + `page ${w.toFixed(1)} ms, static page ${p.toFixed(1)} ms, ratio ${(w / p).toFixed(2)}\n`);

    // "16CH" from "8CH": the click's handler, the model, the batch and the DOM
    // brought up to date (style and layout included).
    const clickPage = await openPage(browser.context, url);
    const clicks = () => clickPage.evaluate((n) => {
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
    const times = await clicks();
    // The same with the disk planner open, which follows every change.
    await clickPage.keyboard.press('Control+d');
    await clickPage.waitForSelector('#planner:not([hidden])');
    const following = await clicks();
    await clickPage.close();
    for (const [what, t] of [['', times], [' with the disk planner open', following]]) {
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
