import { launchBrowser, openPage } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';
const { server, url } = await serve('/work/wt-web/build-web/web');
const b = await launchBrowser();
for (let i = 0; i < 4; ++i) {
const page = await b.context.newPage();
await page.addInitScript(() => {
  window.__t = {};
  const mark = (n) => { window.__t[n] = performance.now(); };
  document.addEventListener('DOMContentLoaded', () => mark('dcl'));
  Object.defineProperty(window, 'Module', { configurable: true, set(m) { 
    const oi = m.onRuntimeInitialized; m.onRuntimeInitialized = function () { mark('runtime'); return oi.apply(this, arguments); };
    const pr = m.postRun; m.postRun = function () { mark('main-done'); return pr.apply(this, arguments); };
    const v = m.dkView; const ob = v.build.bind(v); v.build = (...a) => { mark('build0'); ob(...a); mark('build1'); };
    const oa = v.apply.bind(v); v.apply = (...a) => { const s = performance.now(); oa(...a); window.__t.apply = (window.__t.apply||0) + performance.now() - s; };
    Object.defineProperty(window, 'Module', { value: m, writable: true, configurable: true }); } });
});
await page.goto(url);
await page.waitForFunction(() => performance.getEntriesByName('dialog-shown').length > 0);
console.log(JSON.stringify(await page.evaluate(() => ({...window.__t, shown: performance.getEntriesByName('dialog-shown')[0].startTime, sw: !!navigator.serviceWorker.controller, res: performance.getEntriesByType('resource').map(r => r.name.split('/').pop() + ':' + Math.round(r.startTime) + '-' + Math.round(r.responseEnd)).join(' ')})), (k, v) => typeof v === 'number' ? Math.round(v) : v));
await page.close();
}
// click profile
const page = await openPage(b.context, url);
console.log(await page.evaluate(() => {
  const v = window.rpcPage.view; let ap = 0; const oa = v.apply.bind(v); v.apply = (j) => { const s = performance.now(); oa(j); ap += performance.now() - s; };
  const box = (id) => document.querySelector(`#dialog [data-id="${id}"] input`);
  let tot = 0, lay = 0; const n = 30;
  for (let i = 0; i < n; ++i) { box(2501).click(); void document.body.offsetHeight; ap = 0; const s = performance.now(); box(2502).click(); const m = performance.now(); void document.body.offsetHeight; const e = performance.now(); tot += m - s; lay += e - m; }
  return `click ${(tot/n).toFixed(2)} (apply ${(ap).toFixed(2)} last) layout ${(lay/n).toFixed(2)}`;
}));
await b.close(); server.close();
