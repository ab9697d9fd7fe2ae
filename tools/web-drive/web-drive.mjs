#!/usr/bin/env node
// web-drive: runs a script of user actions on the calculator web page in
// headless Chromium and prints what rpc-drive prints for it. The script is read
// by rpc-drive's own runner, built for Node (build-web/tools/rpc-web-drive.js),
// which asks the page driver to act and to read. The report file the page
// offers as a download lands in the current directory.
//   web-drive [--page DIR | --url URL] [--runner FILE] [--viewport WxH] < script
// --viewport: the page on a phone's touch screen of that size (taps instead of
// clicks). WEB_DRIVE_BROWSER: the address of a running browser server to use instead
// of starting Chromium; WEB_DRIVE_LOCALE: the language the browser prefers;
// WEB_DRIVE_VIEWPORT: --viewport's size where the option is not given.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { connectBrowser, launchBrowser, openPage, parseViewport } from './lib/browser.mjs';
import { PageDriver } from './lib/page-driver.mjs';
import { serve } from './lib/server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);

// Runs the script (bytes) with the runner module on the page; returns what it printed.
async function runScript(runnerFile, driver, script, lang) {
  const printed = {};
  const runner = await require(runnerFile)({
    // Node's fetch cannot read the program from a file: hand it over.
    wasmBinary: readFileSync(runnerFile.replace(/\.js$/, '.wasm')),
    page: {
      call: (request) => driver.call(request),
      output: (out, err) => Object.assign(printed, { out, err }),
    },
  });
  const bytes = runner._malloc(script.length);
  runner.HEAPU8.set(script, bytes);
  const rc = await runner.ccall('rpc_web_drive_run', 'number', ['number', 'number', 'string'],
    [bytes, script.length, lang], { async: true });
  runner._free(bytes);
  return { rc, ...printed };
}

async function main() {
  const args = process.argv.slice(2);
  let pageDir = resolve(here, '../../build-web/site');
  let runnerFile = resolve(here, '../../build-web/tools/rpc-web-drive.js');
  let pageUrl = null; // the page served elsewhere, instead of serving DIR here
  let viewport = process.env.WEB_DRIVE_VIEWPORT || null;
  // Scripts read the same in every browser: English unless a language is asked for.
  let lang = 'en';
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--lang' && i + 1 < args.length) {
      lang = args[++i];
      continue;
    }
    if (args[i] === '--page' && i + 1 < args.length) {
      pageDir = resolve(args[++i]);
    } else if (args[i] === '--runner' && i + 1 < args.length) {
      runnerFile = resolve(args[++i]);
    } else if (args[i] === '--url' && i + 1 < args.length) {
      pageUrl = args[++i];
    } else if (args[i] === '--viewport' && i + 1 < args.length && parseViewport(args[i + 1])) {
      viewport = args[++i];
    } else if (args[i] === '--help' || args[i] === '-h') {
      process.stdout.write('usage: web-drive [--page DIR | --url URL] [--runner FILE] [--viewport WxH] [--lang CODE] < script\n'
        + 'Runs the calculator web page in headless Chromium with a script of user actions;\n'
        + 'with --viewport on a phone\'s touch screen of that size.\n');
      return 0;
    } else {
      process.stderr.write(`web-drive: unknown option '${args[i]}'\n`);
      return 2;
    }
  }
  const script = readFileSync(0);
  const served = pageUrl ? { server: null, url: pageUrl } : await serve(pageDir);
  const server = served.server;
  const address = new URL(served.url);
  if (!address.searchParams.has('lang')) address.searchParams.set('lang', lang);
  const url = address.href;
  const options = { locale: process.env.WEB_DRIVE_LOCALE, viewport };
  const browser = process.env.WEB_DRIVE_BROWSER
    ? await connectBrowser(process.env.WEB_DRIVE_BROWSER, options) : await launchBrowser(options);
  try {
    const { context } = browser;
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin });
    const driver = new PageDriver(await openPage(context, url), { touch: Boolean(viewport) });
    const { rc, out, err } = await runScript(runnerFile, driver, script, address.searchParams.get('lang'));
    await driver.settle();
    process.stdout.write(out);
    process.stderr.write(err);
    return rc;
  } finally {
    await browser.close();
    if (server) server.close();
  }
}

main().then((rc) => { process.exitCode = rc; }, (e) => {
  process.stderr.write(`web-drive: ${e.stack || e}\n`);
  process.exitCode = 1;
});
