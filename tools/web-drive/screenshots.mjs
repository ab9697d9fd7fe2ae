#!/usr/bin/env node
// Takes the pictures of the web page in docs/: the dialog as designed in a desktop
// window (web-page.png), and on a phone upright (web-phone.png) and on its side
// (web-phone-landscape.png), each after CALCULATE; in a window wide enough, with the
// disk planner beside it at a target of 7 days (web-planner.png); in a laptop's
// browser of 1366x657 after CALCULATE (web-1366x657.png); on a phone scrolled to the
// foot of the page with a refused link's message (web-phone-message.png); and with the
// comparison beside the dialog after the table was kept and 16CH clicked
// (web-comparison.png); the Cameras window beside it with a camera on motion and one on
// a schedule kept 90 days (web-cameras.png); the dialog and the planner in German (web-page-de.png,
// web-planner-de.png).
//   screenshots.mjs [--page DIR] [--out DIR]
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, openPage } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const pageDir = resolve(option('--page', join(here, '../../build-web/site')));
const out = resolve(option('--out', join(here, '../../docs')));

const PICTURES = [ // file, phone viewport (none: the desktop window), the window beside
  // (true: the planner; 'compare': the comparison), the window's size, a link
  ['web-page.png', null, false],
  ['web-phone.png', '390x844', false],
  ['web-phone-landscape.png', '844x390', false],
  ['web-planner.png', null, true],
  ['web-1366x657.png', null, false, { width: 1366, height: 657 }],
  ['web-phone-message.png', '390x844', false, null, '#plan=AAAA'],
  ['web-comparison.png', null, 'compare', { width: 1500, height: 950 }],
  ['web-cameras.png', null, 'cameras', { width: 1500, height: 950 }],
  // In German, as a browser asked for it shows the page.
  ['web-page-de.png', null, false, null, '?lang=de'],
  ['web-planner-de.png', null, true, null, '?lang=de'],
];

const { server, url } = await serve(pageDir);
try {
  for (const [file, viewport, planner, window, link] of PICTURES) {
    const browser = await launchBrowser({ serviceWorkers: 'block', locale: 'en-US', viewport });
    try {
      const page = await openPage(browser.context, url + (link || ''));
      if (planner === true) await page.setViewportSize({ width: 1360, height: 900 });
      if (window) await page.setViewportSize(window);
      const calculate = page.locator('#dialog [data-id="2300"]');
      await (viewport ? calculate.tap() : calculate.click());
      if (planner === 'cameras') {
        await page.keyboard.press('Control+m');
        const panel = page.locator('.dk-dialog');
        await panel.locator('[data-id="5041"]').selectOption({ index: 1 });
        await panel.locator('[data-id="5061"]').fill('30');
        await panel.locator('[data-id="5021"]').fill('Yard');
        await panel.locator('[data-id="5042"]').selectOption({ index: 2 });
        await panel.locator('[data-id="5102"]').fill('90');
        await panel.locator('[data-id="5022"]').fill('Loading bay');
      } else if (planner === 'compare') {
        await page.keyboard.press('Control+k');
        await page.locator('#dialog [data-id="2502"]').click();
        await page.locator('#dialog [data-id="1202"]').selectOption({ index: 2 });
      } else if (planner) {
        await page.keyboard.press('Control+d');
        await page.locator('.dk-dialog [data-id="3005"]').click();
        await page.keyboard.press('ControlOrMeta+A');
        await page.keyboard.type('7');
      }
      await page.evaluate((foot) => {
        document.activeElement.blur();
        window.scrollTo(0, foot ? document.documentElement.scrollHeight : 0);
      }, Boolean(link && link.startsWith('#')));
      const path = join(out, file);
      if (viewport || window) await page.screenshot({ path });
      else if (planner) await page.screenshot({ path });
      else await page.locator('#frame').screenshot({ path });
      process.stdout.write(`${path}\n`);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}
