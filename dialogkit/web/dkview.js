// The page side of the dialog kit's web view: one native HTML control per template
// control (the page's own, written in by the build, or the markup the program writes,
// Markup.h), kept in the model's state one change batch at a time, and user input
// handed back to the model. It holds no state and decides
// no rule: the kit decides every text, check mark, selection and focus, what keys and
// the wheel do and which commands the menu offers. The page's dialog has a view; each
// modeless dialog it shows has one too, in a panel of the page after it (DkViews keeps
// them by the handle the program names them by). Linked into the loader (--pre-js).

(function (global) {
  const [NATIVE, SHOW_MENU] = [1, 2]; // what dk_web_key answers
  const make = (tag, properties) => Object.assign(document.createElement(tag), properties);
  // The page's own words in the user's language, as the program gives them (dkWords).
  const word = (english) => (window.dkWords && window.dkWords[english]) || english;
  const SVG = 'http://www.w3.org/2000/svg';
  const makeSvg = (tag, attributes) => {
    const element = document.createElementNS(SVG, tag);
    for (const name of Object.keys(attributes)) element.setAttribute(name, attributes[name]);
    return element;
  };
  const sameEntries = (select, items) => select.options.length === items.length
    && items.every((text, k) => select.options[k].text === text);
  // A browser without the pseudo-class opens lists of its own.
  const isOpen = (select) => CSS.supports('selector(:open)') && select.matches(':open');

  class DkView {
    // root: the element that becomes the dialog; hooks: {caption(text), ended(),
    // download(name, bytes, type)}; menu: {button, list}, the command menu's elements;
    // note: {text, close, notice}, where the program's messages show (text is an alert)
    // and its confirmations (notice, a polite status).
    // A view of a modeless dialog has no menu of its own: its owner's offers the commands.
    constructor(root, hooks, menu, note) {
      this.root = root;
      this.hooks = hooks || {};
      this.menu = menu;
      this.note = note;
      this.views = null; // the page's views (DkViews)
      this.owner = null; // a modeless dialog's: the view of the dialog that owns it
      this.frame = null; // ... and its panel, with the close box in its title bar
      this.closeBox = null;
      this.dead = false; // the program let go of the view
      // The file input the Open command opens; nothing of it shows.
      this.fileInput = make('input', { type: 'file', hidden: true, tabIndex: -1 });
      // The printed page; only the print style sheet shows it.
      this.printSheet = make('div', { className: 'dk-print' });
      this.dropped = null; // a file dropped on the page, while its command runs
      this.reading = Promise.resolve(); // the last file read, for drivers to wait on
      // For drivers: how many commands the menu has run, and file choosers opened.
      this.commandsRun = 0;
      this.asked = 0;
      this.module = null;
      this.handle = 0;
      this.controls = []; // by creation order: {id, kind, box, input, label}
      this.byId = new Map();
      // Until the program takes the controls over (build), the page's own controls take
      // no input: what they showed would not be the model's. (The first batch brings
      // back the model's state in any case.)
      const early = (event) => {
        if (this.root.dataset.live !== undefined) return;
        event.preventDefault();
        event.stopImmediatePropagation();
      };
      for (const type of ['mousedown', 'click', 'keydown', 'beforeinput', 'wheel', 'drop']) {
        root.addEventListener(type, early, { capture: true, passive: false });
      }
    }

    // --- from the model ---

    // Takes over the dialog's controls: the page's own (written into it by the build)
    // where they carry the markup's signature, else the markup the program writes now.
    build(handle, json) {
      const { markup, count } = JSON.parse(json);
      this.handle = handle;
      if (this.root.dataset.markup !== markup) {
        const { html, css } = JSON.parse(this.text('markup'));
        // The places come as a style sheet of its own: the page's policy allows no inline style.
        const places = new CSSStyleSheet();
        places.replaceSync(css);
        document.adoptedStyleSheets = [...document.adoptedStyleSheets, places];
        this.places = places;
        this.root.innerHTML = html;
        this.root.dataset.markup = markup;
      }
      for (const box of this.root.querySelectorAll('[data-i]')) this.controls[Number(box.dataset.i)] = this.adopt(box);
      if (this.controls.length !== count || this.controls.includes(undefined)) {
        throw new Error(`the dialog's markup holds ${this.controls.length} of its ${count} controls`);
      }
      for (const control of this.controls) {
        if (control.id !== -1) this.byId.set(control.id, control);
      }
      // The cells under a column heading (data-column: its index) show its text too, where
      // the page lays the rows out as cards (data-heading).
      for (const cell of this.root.querySelectorAll('[data-column]')) {
        const heading = this.controls[Number(cell.dataset.column)];
        heading.columnCells = [...(heading.columnCells || []), cell];
      }
      if (!this.owner) this.menu.button.hidden = this.text('commands') === '[]';
      this.listen();
      if (!this.owner) this.listenPage();
      // The program answers from here on.
      this.root.dataset.live = '';
    }

    // A control's elements: its box (data-i, data-id), the input that takes the user's
    // input and the element that shows its text (but for an edit's).
    adopt(box) {
      const id = box.dataset.id === undefined ? -1 : Number(box.dataset.id);
      const control = (kind, input, label) => ({ id, kind, box, input, label });
      // A list view's box scrolls its table, which takes the focus.
      if (box.classList.contains('dk-list')) return control('list', box.querySelector('table'), null);
      switch (box.localName) {
        case 'button': return control('button', box, box);
        case 'select': return control('combo', box, null);
        case 'input': return control('edit', box, null);
        case 'fieldset': return control('group', null, box.querySelector('legend'));
        case 'label': {
          const input = box.querySelector('input');
          return control(input.type === 'radio' ? 'radio' : 'check', input, box.querySelector('span'));
        }
        default: return control('static', null, box);
      }
    }

    apply(json) {
      const batch = JSON.parse(json);
      for (const c of batch.controls) this.sync(this.controls[c.i], c);
      if (batch.caption !== undefined && this.hooks.caption) this.hooks.caption(batch.caption);
      // The kit moved the focus (and chose what an edit has selected).
      const input = batch.focus !== undefined && this.byId.get(batch.focus).input;
      if (input) input.focus();
      if (input && batch.range) {
        const [start, end] = batch.range;
        input.setSelectionRange(Math.min(start, end), Math.max(start, end), start > end ? 'backward' : 'forward');
      }
    }

    // Writes only what differs from the page: the first batch holds every control's
    // whole state, which the page's own controls hold already, and a write of the same
    // value would still cost the browser its style and layout work.
    sync(control, c) {
      const { kind, box, input, label } = control;
      if (c.v !== undefined && box.hidden !== !c.v) box.hidden = !c.v;
      if (kind === 'list') {
        if (c.e !== undefined && input.ariaDisabled !== (c.e ? null : 'true')) input.ariaDisabled = c.e ? null : 'true';
        this.syncList(control, c);
        return;
      }
      if (c.e !== undefined) {
        const target = input || (kind === 'group' ? box : null);
        if (target && target.disabled !== !c.e) target.disabled = !c.e;
        else if (!target && box.ariaDisabled !== (c.e ? null : 'true')) box.ariaDisabled = c.e ? null : 'true';
      }
      if (c.d !== undefined && input) {
        // Out of date: greyed, and described so.
        input.classList.toggle('dk-dimmed', c.d !== '');
        if (c.d !== '') input.setAttribute('aria-description', c.d);
        else input.removeAttribute('aria-description');
      }
      if (c.c !== undefined && input) {
        if (input.checked !== (c.c === 1)) input.checked = c.c === 1;
        if (input.indeterminate !== (c.c === 2)) input.indeterminate = c.c === 2;
      }
      // The model reports a list's entries only when they differ from before, and all
      // of them as the program starts.
      if (c.items !== undefined && !sameEntries(input, c.items)) {
        input.replaceChildren(...c.items.map((text) => new Option(text)));
      }
      if (c.s !== undefined && input.selectedIndex !== c.s) input.selectedIndex = c.s;
      if (c.t !== undefined && label && label.textContent !== c.t) label.textContent = c.t;
      else if (c.t !== undefined && kind === 'edit' && input.value !== c.t) input.value = c.t;
      // A column heading also shows above each of its cells where rows are cards.
      if (c.t !== undefined && control.columnCells) {
        for (const cell of control.columnCells) {
          if (cell.dataset.heading !== c.t) cell.dataset.heading = c.t;
        }
      }
    }

    // A list view's columns (when they differ), rows (only the cells that differ) and
    // selected row.
    syncList(control, c) {
      const table = control.input;
      const body = table.tBodies[0];
      if (c.cols !== undefined && JSON.stringify(c.cols) !== JSON.stringify(control.columns)) {
        control.columns = c.cols;
        table.tHead.rows[0].replaceChildren(...c.cols.map((column) => {
          const heading = make('th', { scope: 'col', className: `dk-align-${column.a}`, textContent: column.h });
          heading.style.setProperty('--w', `${column.w}px`);
          return heading;
        }));
        body.replaceChildren();
      }
      const columns = control.columns || [];
      if (c.rows !== undefined) {
        while (body.rows.length > c.rows.length) body.lastElementChild.remove();
        while (body.rows.length < c.rows.length) body.append(this.listRow(columns));
        c.rows.forEach((row, r) => this.syncRow(body.rows[r], row, columns));
      }
      if (c.s !== undefined) {
        for (const row of body.rows) {
          const selected = row.sectionRowIndex === c.s;
          if ((row.ariaSelected === 'true') === selected) continue;
          row.ariaSelected = selected ? 'true' : null;
          // The selected row stays in sight, as the list scrolls to it.
          if (selected) row.scrollIntoView({ block: 'nearest' });
        }
      }
    }

    // A row's cells: the first heads the row; a bar column's holds a meter with the
    // mark across it, which speaks the cell's text.
    listRow(columns) {
      const row = make('tr');
      columns.forEach((column, k) => {
        const cell = make(k === 0 ? 'th' : 'td', { className: `dk-align-${column.a}` });
        if (k === 0) cell.scope = 'row';
        if (column.bar) {
          const bar = make('span', { className: 'dk-bar' });
          const mark = make('span', { className: 'dk-bar-mark' });
          mark.ariaHidden = 'true';
          bar.append(make('meter', { min: 0 }), mark);
          cell.append(bar);
        }
        row.append(cell);
      });
      return row;
    }

    syncRow(row, data, columns) {
      if (row.classList.contains('dk-strong') !== Boolean(data.st)) row.classList.toggle('dk-strong', Boolean(data.st));
      columns.forEach((column, k) => {
        const cell = row.cells[k];
        const text = data.c[k];
        if (!column.bar) {
          if (cell.textContent !== text) cell.textContent = text;
          return;
        }
        const meter = cell.querySelector('meter');
        const bar = meter.parentElement;
        if (meter.ariaLabel !== text) meter.ariaLabel = text;
        if (meter.max !== data.b.m) meter.max = data.b.m;
        if (meter.value !== data.b.v) meter.value = data.b.v;
        // The mark and the colour as custom properties: the page's policy allows no inline style.
        const mark = `${data.b.k * 100}%`;
        if (bar.style.getPropertyValue('--mark') !== mark) bar.style.setProperty('--mark', mark);
        if (bar.style.getPropertyValue('--bar') !== data.b.c) bar.style.setProperty('--bar', data.b.c);
      });
    }

    ended() {
      if (this.owner) {
        // The panel goes (the program lets go of it next); the focus goes back where it
        // was in the owner's dialog when the panel came.
        this.frame.hidden = true;
        const back = this.returnFocus;
        if (back && back.isConnected && back.checkVisibility()) back.focus();
        this.views.layout();
        return;
      }
      this.root.hidden = true;
      this.closeMenu(false);
      if (this.hooks.ended) this.hooks.ended();
    }

    // A modeless dialog's panel shown, or brought forward, with the focus on control focus.
    show(focus) {
      const active = document.activeElement;
      if (!this.frame.contains(active) && active !== document.body) this.returnFocus = active;
      if (this.frame.hidden) {
        this.frame.hidden = false;
        this.views.layout();
      }
      const control = this.byId.get(focus);
      if (control && control.input) control.input.focus();
      this.frame.scrollIntoView({ block: 'nearest' });
    }

    // The view of the page's dialog, which holds the command menu.
    top() {
      let view = this;
      while (view.owner) view = view.owner;
      return view;
    }

    setClipboard(text) {
      // A copy event the page raises itself carries the text: it works at once within
      // the key press or click that ran the command.
      const put = (event) => { event.clipboardData.setData('text/plain', text); event.preventDefault(); };
      document.addEventListener('copy', put);
      const done = document.execCommand('copy');
      document.removeEventListener('copy', put);
      if (!done && navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
    }

    copyLink(fragment) {
      this.setClipboard(`${location.href.split('#')[0]}#${fragment}`);
    }

    // The system's share sheet, on a touch screen whose browser has one.
    canShare() {
      return typeof navigator.share === 'function' && matchMedia('(pointer: coarse)').matches;
    }

    // The link to the share sheet; where it fails (not cancelled by the user), copied.
    shareLink(fragment, copied) {
      const url = `${location.href.split('#')[0]}#${fragment}`;
      const copy = () => {
        this.setClipboard(url);
        this.showNotice(copied);
      };
      if (!this.canShare()) {
        copy();
        return;
      }
      navigator.share({ title: document.title, url }).catch((error) => {
        if (!error || error.name !== 'AbortError') copy();
      });
    }

    // A confirmation: read out politely, gone by itself after a few seconds.
    showNotice(text) {
      const notice = this.note.notice;
      if (!notice) return;
      clearTimeout(this.noticeTimer);
      notice.textContent = '';
      notice.textContent = text;
      this.noticeTimer = setTimeout(() => { notice.textContent = ''; }, 4000);
    }

    showMessage(text) {
      const { text: shown, close } = this.note;
      if (shown.textContent === '') this.noteReturn = document.activeElement;
      // The alert speaks a new text, also the same one again.
      shown.textContent = '';
      shown.textContent = text;
      close.hidden = false;
    }

    dismissMessage() {
      const { text, close } = this.note;
      const hadFocus = this.note.text.parentElement.contains(document.activeElement);
      text.textContent = '';
      close.hidden = true;
      if (hadFocus && this.noteReturn && this.noteReturn.isConnected) this.noteReturn.focus();
    }

    // The Open command asks for a file: the one just dropped, else the user picks one.
    openFile(accept, maxBytes, dropped) {
      this.fileMax = maxBytes;
      if (dropped) {
        if (this.dropped) this.readFile(this.dropped);
        return;
      }
      // The file input and the print sheet join the page when first used.
      if (!this.fileInput.isConnected) document.body.append(this.fileInput);
      this.asked += 1;
      Object.assign(this.fileInput, { accept, value: '' });
      this.fileInput.click();
    }

    // Hands the file's name and its first bytes to the program (no more than it takes).
    readFile(file) {
      const m = this.module;
      this.reading = file.slice(0, this.fileMax).arrayBuffer().then((buffer) => new Uint8Array(buffer),
        () => null).then((bytes) => {
        const data = m._malloc(Math.max(1, bytes ? bytes.length : 0));
        if (bytes) m.HEAPU8.set(bytes, data);
        this.callText('file', file.name, bytes ? 1 : 0, data, bytes ? bytes.length : 0);
        m._free(data);
      });
      return this.reading;
    }

    // Draws the pages the program laid out (millimetres, texts at their anchors and
    // baselines) as SVG sheets of the pages' size, text as text, and prints them; the
    // document's title names the printed file.
    printPage(json) {
      const doc = JSON.parse(json);
      const sheets = doc.pages.map((page) => {
        const sheet = makeSvg('svg', { width: `${page.w}mm`, height: `${page.h}mm`, viewBox: `0 0 ${page.w} ${page.h}` });
        for (const b of page.boxes) sheet.append(makeSvg('rect', { x: b.x, y: b.y, width: b.w, height: b.h, fill: b.c }));
        for (const r of page.rules) {
          sheet.append(makeSvg('line', { x1: r.x1, y1: r.y1, x2: r.x2, y2: r.y2, stroke: '#000', 'stroke-width': r.w }));
        }
        for (const t of page.texts) {
          const text = makeSvg('text', { x: t.x, y: t.y, 'font-size': t.s, 'text-anchor': t.a });
          if (t.b) text.setAttribute('font-weight', 'bold');
          text.textContent = t.t;
          sheet.append(text);
        }
        return sheet;
      });
      if (sheets.length === 0) return;
      const first = doc.pages[0];
      if (!this.printSheet.isConnected) document.body.append(this.printSheet);
      this.printSheet.replaceChildren(...sheets);
      // The paper is the pages' own size.
      for (const styles of document.styleSheets) {
        for (const rule of styles.cssRules) {
          if (rule instanceof CSSPageRule) rule.style.setProperty('size', `${first.w}mm ${first.h}mm`);
        }
      }
      // The browser names the saved file after the document's title, while it prints.
      if (doc.title) {
        if (this.titleBefore === undefined) this.titleBefore = document.title;
        document.title = doc.title;
      }
      // From the browser's own Print menu, the browser prints already.
      if (!this.browserPrinting) window.print();
    }

    // The part of the page's address after "#", at start and when it changes.
    openLink(hash) {
      if (hash.length > 1) this.callText('open_link', hash.slice(1));
    }

    // --- to the model ---

    call(name, ...args) {
      if (this.dead || !this.handle) return 0;
      return this.module[`_dk_web_${name}`](this.handle, ...args);
    }

    text(name) {
      return this.module.UTF8ToString(this.call(name));
    }

    // A call whose first argument is a text (as UTF-8 and its length), then the rest.
    callText(name, text, ...rest) {
      const m = this.module;
      const length = m.lengthBytesUTF8(text);
      const buffer = m._malloc(length + 1);
      m.stringToUTF8(text, buffer, length + 1);
      const result = this.call(name, buffer, length, ...rest);
      m._free(buffer);
      return result;
    }

    type(id, text) {
      const m = this.module;
      const length = m.lengthBytesUTF8(text);
      const buffer = m._malloc(length + 1);
      m.stringToUTF8(text, buffer, length + 1);
      this.call('type', id, buffer, length);
      m._free(buffer);
    }

    controlOf(target) {
      const box = target && target.closest && target.closest('.dk');
      if (!box || box.dataset.id === undefined || !this.root.contains(box)) return null;
      return this.byId.get(Number(box.dataset.id));
    }

    // The view whose panel holds an element; the page's dialog's for the rest of the page.
    viewAt(target) {
      for (const view of this.views.all()) {
        if (view.frame && target instanceof Node && view.frame.contains(target)) return view;
      }
      return this;
    }

    // What the dialog's controls report.
    listen() {
      const root = this.root;
      root.addEventListener('click', (event) => {
        const control = this.controlOf(event.target);
        if (!control) return;
        if (control.kind === 'list') {
          // A click on a row picks it.
          const row = event.target.closest('tbody tr');
          if (row && control.input.contains(row)) this.call('pick', control.id, row.sectionRowIndex);
          return;
        }
        if (control.kind === 'combo') {
          // A list whose entries are elements (customizable select): picking the entry
          // that is selected already raises no change event, yet it is a pick, as in a
          // Windows list. Any other pick arrives as a change event.
          const option = event.target;
          if (option instanceof HTMLOptionElement && !control.changed &&
              option.index === control.input.selectedIndex) {
            this.call('pick', control.id, option.index);
          }
          return;
        }
        // The click on a check box's label reaches its box as a second click.
        if (event.target === control.input && control.kind !== 'edit') this.call('click', control.id);
      });
      root.addEventListener('change', (event) => {
        const control = this.controlOf(event.target);
        if (!control || control.kind !== 'combo') return;
        this.call('pick', control.id, control.input.selectedIndex);
        // A click on the entry that follows its change event is the same pick.
        control.changed = true;
        setTimeout(() => { control.changed = false; });
      });
      root.addEventListener('input', (event) => {
        const control = this.controlOf(event.target);
        if (control && control.kind === 'edit') this.type(control.id, control.input.value);
      });
      root.addEventListener('wheel', (event) => {
        const control = this.controlOf(event.target);
        if (!control || control.kind !== 'combo' || isOpen(control.input)) return;
        // In 120ths of a notch towards the list's end, as wheelDeltaY counts upwards.
        const delta = event.wheelDeltaY !== undefined ? -event.wheelDeltaY : event.deltaY * 1.2;
        const focus = this.controlOf(document.activeElement);
        if (this.call('wheel', control.id, Math.round(delta), focus ? focus.id : -1)) event.preventDefault();
      }, { passive: false });
      // An edit the real focus leaves, for another control of the dialog or none of them
      // (a click elsewhere on the page): the kit tells the dialog (EN_KILLFOCUS).
      root.addEventListener('focusout', (event) => {
        const control = this.controlOf(event.target);
        if (!control || control.kind !== 'edit' || event.target !== control.input) return;
        const to = this.controlOf(event.relatedTarget);
        this.call('focus_left', control.id, to ? to.id : -1);
      });
      const input = this.fileInput;
      input.addEventListener('change', () => {
        if (input.files.length === 1) this.readFile(input.files[0]);
      });
      // Once printed, the browser's own printing prints the page as it shows again.
      window.addEventListener('afterprint', () => {
        this.printSheet.replaceChildren();
        if (this.titleBefore !== undefined) document.title = this.titleBefore;
        this.titleBefore = undefined;
      });
    }

    // What the page around the dialogs reports: keys (to the dialog they are pressed
    // in), the command menu, files dropped, the message note.
    listenPage() {
      document.addEventListener('keydown', (event) => this.viewAt(event.target).onKey(event));
      // Leaving the page after the plan last opened or saved has changed: the browser
      // asks its own question.
      window.addEventListener('beforeunload', (event) => {
        if (this.call('unsaved') === 0) return;
        event.preventDefault();
        event.returnValue = '';
      });
      // The browser's own Print menu prints the page the Print command lays out.
      window.addEventListener('beforeprint', () => {
        if (this.printSheet.hasChildNodes()) return; // the Print command's own printing
        this.browserPrinting = true;
        try {
          this.call('before_print');
        } finally {
          this.browserPrinting = false;
        }
      });
      const { button, list } = this.menu;
      // The button leaves the focus where the kit has it, as a window's menu icon does.
      button.addEventListener('mousedown', (event) => event.preventDefault());
      button.addEventListener('click', () => (list.hidden ? this.openMenu(0) : this.closeMenu(true)));
      list.addEventListener('click', (event) => this.activate(event.target.closest('[role="menuitem"]')));
      list.addEventListener('focusout', (event) => list.contains(event.relatedTarget) || this.closeMenu(false));
      // The key that opened this menu must not open the browser's too.
      list.addEventListener('contextmenu', (event) => event.preventDefault());
      // A list's cell or heading cut short shows its whole text on hover (a screen reader
      // has the whole text in any case).
      document.addEventListener('mouseover', (event) => {
        const cell = event.target instanceof Element ? event.target.closest('.dk-dialog td, .dk-dialog th') : null;
        if (!cell) return;
        if (cell.scrollWidth > cell.clientWidth) cell.title = cell.textContent;
        else cell.removeAttribute('title');
      });
      // A right click on a dialog opens the command menu where it is clicked; an edit
      // the user types into keeps the browser's own menu (paste, spelling).
      document.addEventListener('contextmenu', (event) => {
        const on = event.target instanceof Element ? event.target : null;
        if (!on || !on.closest('.dk-dialog') || on.closest('input:not([readonly]), textarea')) return;
        event.preventDefault();
        this.openMenu(0, { x: event.clientX, y: event.clientY });
      });

      // A file dragged over the page may be dropped; the program says whether it takes it.
      document.addEventListener('dragover', (event) => {
        if (!event.dataTransfer || !event.dataTransfer.types.includes('Files')) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = 'copy';
      });
      document.addEventListener('drop', (event) => {
        const files = event.dataTransfer ? event.dataTransfer.files : [];
        if (files.length === 0) return;
        event.preventDefault(); // the browser would leave the page for the file
        // The kit decides what a drop opens: every name goes over, one a line; the file
        // it opens is the first.
        this.dropped = files[0];
        this.callText('drop', [...files].map((file) => file.name).join('\n'));
        this.dropped = null;
      });
      this.note.close.addEventListener('click', () => this.dismissMessage());
      this.note.text.parentElement.addEventListener('keydown', (event) => {
        if (event.key !== 'Escape' || event.isComposing) return;
        event.preventDefault();
        this.dismissMessage();
      });
    }

    onKey(event) {
      if (event.isComposing) return;
      // The page's message note (data-window) takes its own keys.
      if (event.target instanceof Element && event.target.closest('[data-window]')) return;
      const top = this.top();
      if (event.target === top.menu.button || top.menu.list.contains(event.target)) return top.menuKey(event);
      if (event.target === this.closeBox && this.closeBoxKey(event)) return;
      const control = this.controlOf(event.target);
      // An opened list's entries belong to its own keys until it closes.
      if (control && control.kind === 'combo' && isOpen(control.input)) return;
      // The key as a Windows virtual-key code (keyCode is that in browsers), with the
      // real focus and an edit's selection, the caret at its end.
      const input = control && control.kind === 'edit' ? control.input : null;
      const ends = input ? [input.selectionStart, input.selectionEnd] : [0, 0];
      if (input && input.selectionDirection === 'backward') ends.reverse();
      const outcome = this.call('key', event.keyCode, event.shiftKey, event.ctrlKey || event.metaKey,
        event.altKey, control ? control.id : -1, ...ends);
      if (outcome !== NATIVE) event.preventDefault();
      if (outcome === SHOW_MENU) top.openMenu(0);
    }

    // The close box of a panel's title bar stands before the dialog's controls: Tab goes
    // to the dialog's first tab stop, Shift+Tab back to the owner's last; Enter and
    // Space press it. Its other keys are the dialog's (Escape, shortcuts).
    closeBoxKey(event) {
      if (event.key === 'Enter' || event.key === ' ') return true;
      if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return false;
      event.preventDefault();
      if (event.shiftKey) this.owner.tabInto(true);
      else this.tabInto(false);
      return true;
    }

    // Tab (backward: Shift+Tab) into the dialog from the page around it: the kit's first
    // (last) tab stop, wherever it stands on the page.
    tabInto(backward) {
      this.call('tab_into', backward ? 1 : 0);
    }

    // --- the command menu: the kit's command table, opened from its button or a key ---

    // The menu's answer to a call (a text of JSON the program keeps until the next).
    menuCall(name, ...args) {
      return JSON.parse(this.module.UTF8ToString(this.call(name, ...args)));
    }

    // at: where a right click opened it (the page's coordinates), else below its button.
    openMenu(first, at) {
      const { button, list } = this.menu;
      const menu = this.menuCall('menu_open', first < 0 ? 1 : 0);
      // The commands in the groups of the desktop's menu bar, each under its heading.
      const groups = [];
      for (const command of menu.items) {
        if (groups.length === 0 || groups.at(-1).title !== command.group) groups.push({ title: command.group, items: [] });
        const item = make('div', { role: 'menuitem', ariaDisabled: String(!command.enabled), tabIndex: -1 });
        item.dataset.command = command.id;
        item.append(command.label, make('kbd', { textContent: command.shortcut }));
        groups.at(-1).items.push(item);
      }
      list.replaceChildren(...groups.map(({ title, items }, n) => {
        const group = make('div', { role: 'group', className: 'dk-menu-group' });
        if (title) {
          const heading = make('div', { className: 'dk-menu-heading', textContent: title, id: `command-group-${n}` });
          heading.setAttribute('role', 'presentation');
          group.setAttribute('aria-labelledby', heading.id);
          group.append(heading);
        }
        group.append(...items);
        return group;
      }));
      this.menuReturn = document.activeElement;
      list.style.left = list.style.top = list.style.right = list.style.position = '';
      list.hidden = false;
      if (at) {
        // Inside the window, as a desktop's menu stays on its screen.
        const { width, height } = list.getBoundingClientRect();
        list.style.position = 'fixed';
        list.style.right = 'auto';
        list.style.left = `${Math.max(0, Math.min(at.x, window.innerWidth - width))}px`;
        list.style.top = `${Math.max(0, Math.min(at.y, window.innerHeight - height))}px`;
      }
      button.ariaExpanded = 'true';
      this.highlight(menu.highlighted);
    }

    menuItems() {
      return [...this.menu.list.querySelectorAll('[role="menuitem"]')];
    }

    highlight(at) {
      const items = this.menuItems();
      if (at >= 0 && at < items.length) items[at].focus();
    }

    closeMenu(refocus) {
      const { button, list } = this.menu;
      if (list.hidden) return;
      this.call('menu_close');
      list.hidden = true;
      button.ariaExpanded = 'false';
      if (refocus && this.menuReturn) this.menuReturn.focus();
    }

    // What the kit made of a key or a click in the menu.
    menuOutcome({ outcome, highlighted, command }) {
      if (outcome === 'moved') {
        this.highlight(highlighted);
      } else if (outcome === 'closed') {
        this.closeMenu(true);
      } else if (outcome === 'chosen') {
        this.closeMenu(true);
        this.call('command', command);
        this.commandsRun += 1;
      }
    }

    activate(item) {
      const index = this.menuItems().indexOf(item);
      if (index >= 0) this.menuOutcome(this.menuCall('menu_click', index));
    }

    // Keys on the menu button and in the open menu. The button opens it (Enter, Space,
    // Down and Home at its first item, Up and End at its last); in the menu the kit
    // decides what each key does, as for a window's menu.
    menuKey(event) {
      if (this.menu.list.hidden) {
        if (['Enter', ' ', 'ArrowDown', 'Home'].includes(event.key)) this.openMenu(0);
        else if (['ArrowUp', 'End'].includes(event.key)) this.openMenu(-1);
        // From the button into the dialog: the kit's first tab stop, not the page's first control.
        else if (event.key === 'Tab' && !event.shiftKey && !event.ctrlKey && !event.altKey) this.tabInto(false);
        else return; // Shift+Tab and Escape on the button with the menu closed stay the browser's
        event.preventDefault();
        return;
      }
      const named = { ArrowDown: 0x28, ArrowUp: 0x26, Home: 0x24, End: 0x23, Enter: 0x0d, ' ': 0x20,
        Escape: 0x1b, Tab: 0x09 }[event.key];
      const letter = event.key.length === 1 ? event.key.toUpperCase().charCodeAt(0) : 0;
      const key = named ?? letter;
      if (key === 0) return; // a modifier alone, or a key the menu has no use for
      const mods = (event.shiftKey ? 1 : 0) | (event.ctrlKey || event.metaKey ? 2 : 0) | (event.altKey ? 4 : 0);
      const result = this.menuCall('menu_key', key, mods);
      if (result.outcome === 'ignored') return;
      this.menuOutcome(result);
      event.preventDefault();
    }
  }

  // The page's views by the handle the program names each by: the page's dialog's, and
  // one per modeless dialog it shows, in a panel after it (beside it where the page is
  // wide, below it on a narrow one).
  class DkViews {
    // top: the view of the page's dialog; desk: the element the panels join, after the
    // dialog; layout(): told when a panel comes or goes.
    constructor(top, { desk, layout }) {
      this.top = top;
      this.desk = desk;
      this.layout = layout || (() => {});
      this.byHandle = new Map();
      top.views = this;
    }

    get(handle) {
      return this.byHandle.get(handle);
    }

    all() {
      return this.byHandle.values();
    }

    build(handle, owner, json) {
      const view = owner ? this.panel(this.get(owner), JSON.parse(json)) : this.top;
      this.byHandle.set(handle, view);
      view.build(handle, json);
    }

    // A panel for a modeless dialog: a title bar with its caption (and close box), and
    // the element its markup goes into.
    panel(owner, { root: id, closeBox }) {
      // A click on the panel's face keeps the focus (and so the keys) in the panel.
      const frame = make('div', { className: 'window dk-window', tabIndex: -1 });
      const bar = make('div', { className: 'title-bar' });
      const heading = make('h2', { id: `${id}-caption` });
      bar.append(heading);
      const root = make('div', { id, className: 'dk-dialog' });
      root.setAttribute('role', 'form');
      root.setAttribute('aria-labelledby', heading.id);
      const view = new DkView(root, {
        caption(text) {
          if (heading.textContent !== text) heading.textContent = text;
        },
        download: this.top.hooks.download,
      }, null, owner.note);
      Object.assign(view, { owner, frame, views: this, module: owner.module });
      if (closeBox) {
        const close = word('Close');
        view.closeBox = make('button', { type: 'button', className: 'dk-close', textContent: '\u00d7', title: close });
        view.closeBox.setAttribute('aria-label', close);
        view.closeBox.addEventListener('click', () => view.call('close'));
        bar.append(view.closeBox);
      }
      frame.append(bar, root);
      // Where the focus goes back to when the panel goes.
      view.returnFocus = document.activeElement;
      this.desk.append(frame);
      this.layout();
      return view;
    }

    // The program let go of a view: its panel and its places go.
    drop(handle) {
      const view = this.get(handle);
      if (!view) return;
      this.byHandle.delete(handle);
      view.dead = true;
      if (view.places) document.adoptedStyleSheets = document.adoptedStyleSheets.filter((sheet) => sheet !== view.places);
      if (view.frame) view.frame.remove();
      this.layout();
    }
  }

  global.DkView = DkView;
  global.DkViews = DkViews;
})(typeof window !== 'undefined' ? window : globalThis);
