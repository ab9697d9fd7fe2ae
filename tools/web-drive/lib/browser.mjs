// Debian's Chromium, headless: started for one run with a fresh profile folder,
// or started once as a server that several driver processes connect to, each in
// a fresh context of its own; as a desktop window or as a phone.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

const ARGS = [
  '--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run',
];

// viewport: "WxH" for a phone's screen of that size (a touch screen, the page's
// viewport meta element honoured); else a desktop window of 1280x1000.
function contextOptions({ serviceWorkers = 'allow', locale, viewport } = {}) {
  const phone = parseViewport(viewport);
  return {
    acceptDownloads: true,
    serviceWorkers,
    ...(locale ? { locale } : {}),
    ...(phone ? { viewport: phone, hasTouch: true, isMobile: true } : { viewport: { width: 1280, height: 1000 } }),
  };
}

export function parseViewport(text) {
  const size = /^(\d+)x(\d+)$/.exec(text || '');
  return size ? { width: Number(size[1]), height: Number(size[2]) } : null;
}

export async function launchBrowser(options) {
  const profile = mkdtempSync(join(tmpdir(), 'rpc-web-drive-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: ARGS,
    ...contextOptions(options),
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A browser for other processes: they connect to its wsEndpoint().
export function launchBrowserServer() {
  return chromium.launchServer({ executablePath: CHROMIUM, headless: true, args: ARGS });
}

export async function connectBrowser(wsEndpoint, options) {
  const browser = await chromium.connect(wsEndpoint);
  const context = await browser.newContext(contextOptions(options));
  return {
    context,
    async close() {
      await context.close();
      await browser.close(); // disconnects; the server's browser goes on
    },
  };
}

// Opens the page in a new tab and waits until the dialog is shown.
export async function openPage(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]', { timeout: 30000 });
  return page;
}
