#!/usr/bin/env node
// web-drive: runs a script of user actions on the calculator web page in
// headless Chromium and prints what rpc-drive prints for it. The report file
// the page offers as a download lands in the current directory.
//   web-drive [--page DIR] < script
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, openPage } from './lib/browser.mjs';
import { PageDriver } from './lib/page-driver.mjs';
import { runScript } from './lib/script.mjs';
import { serve } from './lib/server.mjs';

const here = dirname(fileURLToPath(import.meta.url));

// Runs one script on a fresh page; downloads are written into workdir.
export async function runOnPage(context, url, script, workdir) {
  const page = await openPage(context, url);
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin });
  const saves = [];
  page.on('download', (download) => {
    saves.push(download.path().then((path) => {
      writeFileSync(join(workdir, download.suggestedFilename()), readFileSync(path));
    }));
  });
  let out = '';
  let err = '';
  const rc = await runScript(script, { write: (s) => { out += s; } },
    { write: (s) => { err += s; } }, new PageDriver(page));
  // A download started by the last action is still on its way.
  await page.waitForTimeout(saves.length > 0 || (await pendingDownload(page)) ? 200 : 0);
  await Promise.all(saves);
  await page.close();
  return { rc, out, err };
}

async function pendingDownload(page) {
  return page.evaluate(() => document.querySelector('a[download]') !== null).catch(() => false);
}

async function main() {
  const args = process.argv.slice(2);
  let pageDir = resolve(here, '../../build-web/web');
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--page' && i + 1 < args.length) {
      pageDir = resolve(args[++i]);
    } else if (args[i] === '--help' || args[i] === '-h') {
      process.stdout.write('usage: web-drive [--page DIR] < script\n'
        + 'Runs the calculator web page in headless Chromium with a script of user actions.\n');
      return 0;
    } else {
      process.stderr.write(`web-drive: unknown option '${args[i]}'\n`);
      return 2;
    }
  }
  const script = readFileSync(0);
  const { server, url } = await serve(pageDir);
  const browser = await launchBrowser();
  try {
    const { rc, out, err } = await runOnPage(browser.context, url, script, process.cwd());
    process.stdout.write(out);
    process.stderr.write(err);
    return rc;
  } finally {
    await browser.close();
    server.close();
  }
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main().then((rc) => { process.exitCode = rc; }, (e) => {
    process.stderr.write(`web-drive: ${e.stack || e}\n`);
    process.exitCode = 1;
  });
}
