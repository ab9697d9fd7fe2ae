import { launchBrowser, openPage } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';
const { server, url } = await serve('/work/wt-web/build-web/web');
const b = await launchBrowser();
const page = await openPage(b.context, url);
console.log(await page.evaluate(() => {
  const v = window.rpcPage.view; let all = []; const oa = v.apply.bind(v); v.apply = (j) => { all.push(j); oa(j); };
  const box = (id) => document.querySelector(`#dialog [data-id="${id}"] input`);
  box(2501).click(); all = []; box(2502).click(); const last = all[0];
  const b = JSON.parse(last);
  const kinds = {}; for (const c of b.controls) { const k = Object.keys(c).filter(x => x !== 'i').join(','); kinds[k] = (kinds[k]||0)+1; }
  return last.length + ' ' + b.controls.length + ' ' + JSON.stringify(kinds);
}));
await b.close(); server.close();
