// Drives the calculator page as a user does: mouse clicks on the controls (taps on
// a phone's touch screen), a list entry picked from the opened list, a list view's row
// clicked, text typed into an edit, keys pressed, the command menu, files picked in the
// page's file chooser and downloads kept, the printed page as a PDF, a link opened in a
// new tab; every state is read back from the page's DOM and the real clipboard. The
// controls are the dialog's and those of the windows it opens beside it (panels of the
// page), by identifier. rpc-drive's script runner (built for Node) asks for each of
// these with one request {op, ...}, through call().
import { accessSync, constants, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { openPage } from './browser.mjs';

// Reads control id from the DOM (of the dialog, or of a window beside it), or (no id)
// every control of the dialog in creation order (runs in the page).
export function readControls(id) {
  const read = (box) => {
    const s = { id: box.dataset.id === undefined ? -1 : Number(box.dataset.id), kind: 'static', visible: !box.hidden, enabled: true, text: '', checked: 0, sel: -1,
      items: [] };
    if (box.classList.contains('dk-list')) {
      // A list view: its headings, and its rows as their cells say them (a bar's cell
      // as its meter speaks it).
      const table = box.querySelector('table');
      const rows = [...table.tBodies[0].rows];
      s.kind = 'list';
      s.enabled = table.getAttribute('aria-disabled') !== 'true';
      s.sel = rows.findIndex((row) => row.getAttribute('aria-selected') === 'true');
      s.columns = [...table.tHead.rows[0].cells].map((cell) => cell.textContent);
      s.rows = rows.map((row) => [...row.cells].map((cell) => {
        const meter = cell.querySelector('meter');
        return meter ? meter.getAttribute('aria-label') : cell.textContent;
      }));
    } else if (box instanceof HTMLSelectElement) {
      s.kind = 'combo';
      s.enabled = !box.disabled;
      s.sel = box.selectedIndex;
      s.items = [...box.options].map((o) => o.textContent);
      s.text = s.sel >= 0 ? s.items[s.sel] : '';
    } else if (box instanceof HTMLButtonElement) {
      s.kind = 'button';
      s.enabled = !box.disabled;
      s.text = box.textContent;
    } else if (box instanceof HTMLInputElement) {
      s.kind = 'edit';
      s.enabled = !box.disabled;
      s.text = box.value;
    } else if (box instanceof HTMLLabelElement) {
      const input = box.querySelector('input');
      s.kind = input.type === 'checkbox' ? 'check' : 'radio';
      s.enabled = !input.disabled;
      s.text = box.textContent;
      s.checked = input.indeterminate ? 2 : input.checked ? 1 : 0;
    } else if (box instanceof HTMLFieldSetElement) {
      s.kind = 'group';
      s.enabled = !box.disabled;
      s.text = box.querySelector('legend').textContent;
    } else {
      s.enabled = box.getAttribute('aria-disabled') !== 'true';
      s.text = box.textContent;
    }
    return s;
  };
  const boxes = id === undefined ? [...document.querySelectorAll('#dialog [data-i]')]
    : [document.querySelector(`.dk-dialog [data-id="${id}"]`)];
  return boxes.map(read);
}

// Whether control id takes an action meant for the given kinds, in the order the
// kit checks it: kind, visibility, enabling (and the entry's or row's index after the
// kind).
function reachable({ id, kinds, index }) {
  const box = document.querySelector(`.dk-dialog [data-id="${id}"]`);
  const list = box.classList.contains('dk-list');
  const input = box.matches('label') ? box.querySelector('input') : list ? box.querySelector('table') : box;
  const kind = list ? 'list'
    : box instanceof HTMLSelectElement ? 'combo'
      : box instanceof HTMLButtonElement ? 'button'
        : box instanceof HTMLInputElement ? 'edit'
          : box instanceof HTMLLabelElement ? (input.type === 'checkbox' ? 'check' : 'radio')
            : 'other';
  if (!kinds.includes(kind)) return 'wrongKind';
  const count = list ? input.tBodies[0].rows.length : kind === 'combo' ? box.options.length : 0;
  if (index !== undefined && (index < 0 || index >= count)) return 'badIndex';
  if (box.hidden) return 'hidden';
  if (list ? input.getAttribute('aria-disabled') === 'true' : input.disabled) return 'disabled';
  if (kind === 'edit' && input.readOnly) return 'wrongKind';
  return 'done';
}

export class PageDriver {
  // touch: the page is on a touch screen, where the user taps instead of clicking.
  constructor(page, { touch = false } = {}) {
    this.touch = touch;
    this.saves = []; // downloads being written
    // The file the user picks when the page asks for one (the file chooser, a
    // download's place, the printer's PDF); null: downloads keep their own name in the
    // current folder and a file chooser is cancelled.
    this.answer = null;
    this.unreadable = null; // {path, reason}: the answer a file chooser could not take
    this.attach(page);
  }

  attach(page) {
    this.page = page;
    page.on('download', (download) => {
      const path = this.answer || join(process.cwd(), download.suggestedFilename());
      this.answer = null;
      this.saves.push(download.saveAs(path));
    });
  }

  // Every download the page started is written.
  async settle() {
    // A download started by the last action is still on its way.
    const pending = await this.page.evaluate(() => document.querySelector('a[download]') !== null)
      .catch(() => false);
    await this.page.waitForTimeout(this.saves.length > 0 || pending ? 200 : 0);
    await Promise.all(this.saves);
  }

  // One request of the script runner; a failure of the driver itself is an answer too.
  async call({ op, ...request }) {
    try {
      return (await this[op](request)) ?? null;
    } catch (e) {
      return { error: `${op}: ${e.message.split('\n')[0]}` };
    }
  }

  // A click with the mouse, or a tap.
  async press(locator) {
    await (this.touch ? locator.tap() : locator.click());
  }

  // Control id's element, in the dialog or a window beside it (the dialog's first).
  box(id) {
    return this.page.locator(`.dk-dialog [data-id="${id}"]`).first();
  }

  async identifiers() {
    return this.page.evaluate(() => [...document.querySelectorAll('#dialog [data-id]')]
      .map((box) => Number(box.dataset.id)).sort((a, b) => a - b));
  }

  async exists({ id }) {
    return (await this.page.locator(`.dk-dialog [data-id="${id}"]`).count()) > 0;
  }

  async state({ id }) {
    const [state] = await this.page.evaluate(readControls, id);
    return state;
  }

  async dialog() {
    return this.page.evaluate(() => {
      const members = JSON.parse(window.rpcPage.view.text('dialog_state'));
      return {
        caption: document.querySelector('title').textContent,
        open: !document.getElementById('frame').hidden,
        values: members,
        // As the page draws the figures (the total per hour stands for them all).
        figuresCurrent: !document.querySelector('.dk-dialog [data-id="2100"] input, .dk-dialog input[data-id="2100"]')
          ?.classList.contains('dk-dimmed'),
      };
    });
  }

  async click({ id }) {
    const r = await this.page.evaluate(reachable, { id, kinds: ['button', 'check', 'radio'] });
    if (r === 'done') await this.press(this.box(id));
    return r;
  }

  async select({ id, index }) {
    const r = await this.page.evaluate(reachable, { id, kinds: ['combo', 'list'], index });
    if (r !== 'done') return r;
    // A list view's row is clicked.
    if (await this.box(id).evaluate((box) => box.classList.contains('dk-list'))) {
      await this.press(this.box(id).locator('tbody tr').nth(index));
      return r;
    }
    // Open the list and click the entry.
    await this.press(this.box(id));
    await this.press(this.box(id).locator('option').nth(index));
    return r;
  }

  async type({ id, text }) {
    const r = await this.page.evaluate(reachable, { id, kinds: ['edit'] });
    if (r !== 'done') return r;
    const keyboard = this.page.keyboard;
    await this.press(this.box(id));
    await keyboard.press('ControlOrMeta+A');
    await keyboard.press('Delete');
    // The text arrives whole, as from an input method or a paste.
    if (text !== '') await keyboard.insertText(text);
    return r;
  }

  async key({ key }) {
    await this.page.keyboard.press(key);
  }

  // The mouse wheel over the control's middle, notches towards a list's end: one wheel
  // event a notch, of 100 pixels, as Chromium reports a mouse's notch.
  async wheel({ id, notches }) {
    const box = await this.box(id).boundingBox();
    if (box === null) return;
    await this.page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    for (let n = 0; n < Math.abs(notches); n += 1) {
      await this.page.mouse.wheel(0, notches > 0 ? 100 : -100);
      await this.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
    }
  }

  async chars({ text }) {
    // Where the focus is, as the user types: each character its own key press.
    const editable = await this.page.evaluate(() => {
      const input = document.activeElement;
      return input instanceof HTMLInputElement && input.matches('.dk-dialog .dk-edit') && !input.readOnly;
    });
    if (!editable) return 'wrongKind';
    await this.page.keyboard.type(text);
    return 'done';
  }

  // The command menu while it is open: its items as the page shows them, and the one
  // with the focus (the highlighted one).
  async menu() {
    return this.page.evaluate(() => {
      const list = document.getElementById('command-menu');
      if (list === null || list.hidden) return null;
      const items = [...list.querySelectorAll('[role="menuitem"]')];
      return {
        items: items.map((item) => ({
          label: item.firstChild.textContent,
          shortcut: item.querySelector('kbd')?.textContent || '',
          enabled: item.ariaDisabled !== 'true',
        })),
        highlighted: items.indexOf(document.activeElement),
      };
    });
  }

  // The menu's groups as the page shows them (the desktop's menu bar): opened from its
  // button, read, closed again.
  async menuBar() {
    const button = this.page.locator('#commands');
    if (!(await button.isVisible())) return [];
    await this.press(button);
    const groups = await this.page.evaluate(() =>
      [...document.querySelectorAll('#command-menu [role="group"]')].map((group) => ({
        title: group.querySelector('.dk-menu-heading')?.textContent || '',
        items: [...group.querySelectorAll('[role="menuitem"]')].map((item) => item.firstChild.textContent),
      })));
    await this.page.keyboard.press('Escape');
    await this.settle();
    return groups;
  }

  // The paper the pages are laid out for from now: US Letter or A4.
  async paper({ letter }) {
    await this.page.evaluate((l) => window.rpcPage.view.call('set_paper', l ? 1 : 0), letter);
  }

  // The question closing asked while it waits for its answer ('' none), and the answer.
  async closeQuestion() {
    return this.page.evaluate(() => window.rpcPage.view.text('close_question'));
  }

  async answerClose({ answer }) {
    await this.page.evaluate((n) => window.rpcPage.view.call('answer_close', n), answer);
    await this.settle();
  }

  async close() {
    // The page has no close command of its own (closing a page is the browser's
    // business): end the dialog as its close box would.
    await this.page.evaluate(() => window.rpcPage.view.call('close'));
  }

  // A command from the menu as the user picks it: false (the menu closed again) where
  // it has no such item or the item is disabled. What it starts is awaited: a
  // download written, a file read, a page printed (to the answer's PDF, as Chromium
  // prints it with the page's print style sheet, the browser's print dialog left out).
  async command({ command }) {
    const button = this.page.locator('#commands');
    if (!(await button.isVisible())) return false;
    await this.page.evaluate(() => {
      window.printed = false;
      window.print = () => { window.printed = true; };
    });
    await this.press(button);
    const item = this.page.locator(`#command-menu [data-command="${command}"]`);
    if ((await item.count()) !== 1 || (await item.getAttribute('aria-disabled')) === 'true') {
      await this.page.keyboard.press('Escape');
      return false;
    }
    // The command has run once the menu says so; where it asked for a file, the
    // browser's file chooser is answered.
    const counts = () => this.page.evaluate(() => {
      const { view } = window.rpcPage;
      return { run: view.commandsRun, asked: view.asked };
    });
    const before = await counts();
    const chooser = this.page.waitForEvent('filechooser', { timeout: 30000 });
    await this.press(item);
    await this.page.waitForFunction((n) => window.rpcPage.view.commandsRun > n, before.run);
    if ((await counts()).asked > before.asked) {
      // The chooser takes the answer as a file dialog would: only a file that can be
      // read; without one the user cancels it (no files).
      const opened = await chooser;
      const { answer, answerName } = this;
      this.answer = null;
      const reason = answer === null ? 'cancelled' : this.readable({ path: answer });
      if (answer !== null && reason !== '') this.unreadable = { path: answerName, reason };
      await opened.setFiles(reason === '' ? answer : []);
    } else {
      chooser.catch(() => null);
    }
    await this.page.evaluate(async () => {
      await new Promise((done) => setTimeout(done));
      await window.rpcPage.view.reading;
    });
    await this.settle();
    if (await this.page.evaluate(() => window.printed)) {
      const path = this.answer || join(process.cwd(), 'print.pdf');
      this.answer = null;
      await this.page.pdf({ path, preferCSSPageSize: true, printBackground: true });
    }
    return true;
  }

  async answerFile({ path }) {
    this.answer = path === null ? null : resolve(path);
    this.answerName = path; // as the user named it, for messages
  }

  // The messages shown since the last call: the page's note, dismissed as a user reads
  // it, and a file the chooser could not take, as {path, reason}.
  async messages() {
    const shown = [];
    const close = this.page.locator('#note-close');
    if (await close.isVisible()) {
      shown.push(await this.page.locator('#note-text').textContent());
      await this.press(close);
    }
    const unreadable = this.unreadable;
    this.unreadable = null;
    return { shown, unreadable };
  }

  // Why a file could not be picked, in the kit's English words (the runner translates
  // them); "" when it can.
  readable({ path }) {
    try {
      const stat = statSync(resolve(path));
      if (stat.isDirectory()) return 'a folder';
      if (!stat.isFile()) return 'not a regular file';
      accessSync(resolve(path), constants.R_OK);
      return '';
    } catch (error) {
      if (error.code === 'ENOENT' || error.code === 'ENOTDIR') return 'no such file';
      if (error.code === 'EACCES' || error.code === 'EPERM') return 'permission denied';
      return 'system error';
    }
  }

  // The message the page shows, "" for none.
  async message() {
    return this.page.locator('#note-text').textContent();
  }

  // The page opened at the link in a new tab instead of this one.
  async openLink({ url }) {
    const old = this.page;
    await this.settle();
    this.attach(await openPage(old.context(), url));
    await old.close();
    return this.message();
  }

  async clipboard() {
    return (await this.page.evaluate(() => navigator.clipboard.readText())).replaceAll('\r\n', '\n');
  }
}
