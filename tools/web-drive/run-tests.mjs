#!/usr/bin/env node
// The web page's tests, in one headless Chromium: every scenario file through
// the web driver (exact output, driver messages, exit status, report bytes), the
// accessibility rules of axe-core at start and after CALCULATE, and the page on
// a phone-sized viewport, and the page opened again offline.
//   run-tests.mjs [--page DIR] [--scenarios DIR] [--work DIR] [NAME-FILTER]
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, openPage } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';
import { runOnPage } from './web-drive.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const require = createRequire(import.meta.url);

// Rules the dialog's fixed layout cannot meet, with the reason: none so far.
const AXE_EXCEPTIONS = new Map();

function options() {
  const o = { page: join(root, 'build-web/web'), scenarios: join(root, 'tests/scenarios'),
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

function readIf(path, fallback) {
  return existsSync(path) ? readFileSync(path) : fallback;
}

function firstDifference(expected, actual) {
  const a = expected.split('\n');
  const b = actual.split('\n');
  for (let i = 0; i < Math.max(a.length, b.length); ++i) {
    if (a[i] !== b[i]) return `line ${i + 1}:\n  expected: ${a[i]}\n  actual:   ${b[i]}`;
  }
  return '';
}

async function checkScenario(context, url, script, o) {
  const base = script.slice(0, -'.rpc'.length);
  const name = relative(o.scenarios, base).replaceAll('/', '.');
  const workdir = join(o.work, name);
  rmSync(workdir, { recursive: true, force: true });
  mkdirSync(workdir, { recursive: true });
  const { rc, out, err } = await runOnPage(context, url, readFileSync(script), workdir);
  const problems = [];
  const expectedRc = Number(String(readIf(`${base}.rc`, '0')).trim());
  if (rc !== expectedRc) problems.push(`exit status ${rc}, expected ${expectedRc}`);
  // A script without an output of its own must print what its twin of clicks does.
  const outFile = existsSync(`${base}.out`) ? `${base}.out` : `${base}_clicks.out`;
  const expectedOut = String(readFileSync(outFile));
  if (out !== expectedOut) problems.push(`output differs, ${firstDifference(expectedOut, out)}`);
  const expectedErr = String(readIf(`${base}.err`, ''));
  if (err !== expectedErr) problems.push(`driver messages differ:\n${err}`);
  const report = join(workdir, 'bitrate_table.txt');
  if (existsSync(`${base}.report`)) {
    if (!existsSync(report)) problems.push('bitrate_table.txt was not downloaded');
    else if (!readFileSync(report).equals(readFileSync(`${base}.report`))) {
      problems.push('bitrate_table.txt differs from the report file');
    }
  } else if (existsSync(report)) {
    problems.push('bitrate_table.txt was downloaded, but the scenario expects none');
  }
  return { name: `scenario.${name}`, problems };
}

async function axeViolations(page) {
  await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
  const result = await page.evaluate(() => window.axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
  }));
  return result.violations.filter((v) => !AXE_EXCEPTIONS.has(v.id)).map((v) =>
    `${v.id} (${v.impact}): ${v.help}; ${v.nodes.length} node(s), e.g. ${v.nodes[0].target.join(' ')}`);
}

async function checkAccessibility(context, url) {
  const page = await openPage(context, url);
  const problems = (await axeViolations(page)).map((v) => `at start: ${v}`);
  await page.locator('#dialog [data-id="2300"]').click();
  problems.push(...(await axeViolations(page)).map((v) => `after CALCULATE: ${v}`));
  await page.close();
  return { name: 'axe.wcag21aa', problems };
}

async function checkNarrowViewport(context, url) {
  const page = await context.newPage();
  await page.setViewportSize({ width: 375, height: 667 });
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]');
  const problems = [];
  const frame = await page.locator('#frame').boundingBox();
  const viewport = page.viewportSize();
  if (frame.x < 0 || frame.x + frame.width > viewport.width) {
    problems.push(`dialog spans ${frame.x}..${frame.x + frame.width} px, viewport is ${viewport.width} px`);
  }
  const sideways = await page.evaluate(() => document.documentElement.scrollWidth > innerWidth);
  if (sideways) problems.push('the page scrolls sideways');
  const calculate = page.locator('#dialog [data-id="2300"]');
  await calculate.scrollIntoViewIfNeeded();
  const box = await calculate.boundingBox();
  if (box === null || box.y < 0 || box.y + box.height > viewport.height) {
    problems.push('CALCULATE is not reachable by scrolling');
  } else {
    await calculate.click();
    const hours = await page.locator('#dialog [data-id="2201"]').inputValue();
    if (hours === '') problems.push('CALCULATE clicked on the narrow page gave no result');
  }
  await page.close();
  return { name: 'viewport.375x667', problems };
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

async function main() {
  const o = options();
  const { server, url } = await serve(o.page);
  // A browser that prefers German number formats: the figures must not follow it.
  const browser = await launchBrowser({ locale: 'de-DE' });
  const results = [];
  const record = (result) => {
    results.push(result);
    const ok = result.problems.length === 0;
    process.stdout.write(`${ok ? 'ok  ' : 'FAIL'} ${result.name}\n`);
    for (const p of result.problems) process.stdout.write(`     ${p.replaceAll('\n', '\n     ')}\n`);
  };
  try {
    for (const script of scenarioFiles(o.scenarios)) {
      if (o.filter && !script.includes(o.filter)) continue;
      record(await checkScenario(browser.context, url, script, o));
    }
    if (!o.filter) {
      record(await checkAccessibility(browser.context, url));
      record(await checkNarrowViewport(browser.context, url));
      record(await checkOffline(browser.context, url));
    }
  } finally {
    await browser.close();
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
