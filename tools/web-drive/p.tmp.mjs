import { launchBrowser, openPage } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';
const { server, url } = await serve('/work/wt-web/build-web/web');
const b = await launchBrowser();
const page = await openPage(b.context, url);
const focus = () => page.evaluate(() => { const a = document.activeElement; const box = a.closest('[data-id]'); return box ? box.dataset.id : a.tagName; });
const seq = [await focus()];
for (let i = 0; i < 12; ++i) { await page.keyboard.press('Shift+Tab'); seq.push(await focus()); }
console.log(seq.join(' '));
await b.close(); server.close();
