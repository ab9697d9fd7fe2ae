// The page side of the dialog kit's web view: one native HTML control per template
// control (the page's own, written in by the build, or the markup the program writes,
// Markup.h), kept in the model's state one change batch at a time, and user input
// handed back to the model. It holds no state and decides
// no rule: the kit decides every text, check mark, selection and focus, what keys and
// the wheel do and which commands the menu offers. Linked into the loader (--pre-js).

(function (global) {
  const [NATIVE, SHOW_MENU] = [1, 2]; // what dk_web_key answers
  const make = (tag, properties) => Object.assign(document.createElement(tag), properties);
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
    // note: {text, close}, where the program's messages show (text is an alert).
    constructor(root, hooks, menu, note) {
      this.root = root;
      this.hooks = hooks || {};
      this.menu = menu;
      this.note = note;
      // The file input the Open command opens; nothing of it shows.
      this.fileInput = make('input', { type: 'file', hidden: true, tabIndex: -1 });
      // The printed page; only the print style sheet shows it.
      this.printSheet = make('div', { className: 'dk-print' });
      this.dropped = null; // a file dropped on the page, while its command runs
      this.reading = Promise.resolve(); // the last file read, for drivers to wait on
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
      this.menu.button.hidden = this.text('commands') === '[]';
      this.listen();
      // The program answers from here on.
      this.root.dataset.live = '';
    }

    // A control's elements: its box (data-i, data-id), the input that takes the user's
    // input and the element that shows its text (but for an edit's).
    adopt(box) {
      const id = box.dataset.id === undefined ? -1 : Number(box.dataset.id);
      const control = (kind, input, label) => ({ id, kind, box, input, label });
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
      if (c.e !== undefined) {
        const target = input || (kind === 'group' ? box : null);
        if (target && target.disabled !== !c.e) target.disabled = !c.e;
        else if (!target && box.ariaDisabled !== (c.e ? null : 'true')) box.ariaDisabled = c.e ? null : 'true';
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

    ended() {
      this.root.hidden = true;
      this.closeMenu(false);
      if (this.hooks.ended) this.hooks.ended();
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

    // Draws the page the program laid out (millimetres, texts at their anchors and
    // baselines) as an SVG sheet of the page's size, text as text, and prints it.
    printPage(json) {
      const page = JSON.parse(json);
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
      if (!this.printSheet.isConnected) document.body.append(this.printSheet);
      this.printSheet.replaceChildren(sheet);
      // The paper is the page's own size.
      for (const styles of document.styleSheets) {
        for (const rule of styles.cssRules) {
          if (rule instanceof CSSPageRule) rule.style.setProperty('size', `${page.w}mm ${page.h}mm`);
        }
      }
      window.print();
    }

    // The part of the page's address after "#", at start and when it changes.
    openLink(hash) {
      if (hash.length > 1) this.callText('open_link', hash.slice(1));
    }

    // --- to the model ---

    call(name, ...args) {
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
      if (!box || box.dataset.id === undefined) return null;
      return this.byId.get(Number(box.dataset.id));
    }

    listen() {
      const root = this.root;
      root.addEventListener('click', (event) => {
        const control = this.controlOf(event.target);
        if (!control) return;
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
      document.addEventListener('keydown', (event) => this.onKey(event));
      const { button, list } = this.menu;
      // The button leaves the focus where the kit has it, as a window's menu icon does.
      button.addEventListener('mousedown', (event) => event.preventDefault());
      button.addEventListener('click', () => (list.hidden ? this.openMenu(0) : this.closeMenu(true)));
      list.addEventListener('click', (event) => this.activate(event.target.closest('[role="menuitem"]')));
      list.addEventListener('focusout', (event) => list.contains(event.relatedTarget) || this.closeMenu(false));
      // The key that opened this menu must not open the browser's too.
      list.addEventListener('contextmenu', (event) => event.preventDefault());

      const input = this.fileInput;
      // Once printed, the browser's own printing prints the page as it shows again.
      window.addEventListener('afterprint', () => this.printSheet.replaceChildren());
      input.addEventListener('change', () => {
        if (input.files.length === 1) this.readFile(input.files[0]);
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
        if (files.length !== 1) return;
        this.dropped = files[0];
        this.callText('drop', files[0].name);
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
      // The program's further windows on the page and its message note (data-window)
      // take their own keys.
      if (event.target instanceof Element && event.target.closest('[data-window]')) return;
      if (event.target === this.menu.button || this.menu.list.contains(event.target)) return this.menuKey(event);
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
      if (outcome === SHOW_MENU) this.openMenu(0);
    }

    // Tab (backward: Shift+Tab) into the dialog from the page around it: the kit's first
    // (last) tab stop, wherever it stands on the page.
    tabInto(backward) {
      this.call('tab_into', backward ? 1 : 0);
    }

    // --- the command menu: the kit's command table, opened from its button or a key ---

    openMenu(first) {
      const { button, list } = this.menu;
      list.replaceChildren(...JSON.parse(this.text('commands')).map((command) => {
        const item = make('div', { role: 'menuitem', ariaDisabled: String(!command.enabled), tabIndex: -1 });
        item.dataset.command = command.id;
        item.append(command.label, make('kbd', { textContent: command.shortcut }));
        return item;
      }));
      this.menuReturn = document.activeElement;
      list.hidden = false;
      button.ariaExpanded = 'true';
      if (list.children.length > 0) [...list.children].at(first).focus();
    }

    closeMenu(refocus) {
      const { button, list } = this.menu;
      if (list.hidden) return;
      list.hidden = true;
      button.ariaExpanded = 'false';
      if (refocus && this.menuReturn) this.menuReturn.focus();
    }

    activate(item) {
      if (!item || item.getAttribute('aria-disabled') === 'true') return;
      this.closeMenu(true);
      this.call('command', Number(item.dataset.command));
    }

    menuKey(event) {
      const items = [...this.menu.list.children];
      const at = this.menu.list.hidden ? -1 : items.indexOf(document.activeElement);
      const step = (to) => (at < 0 ? this.openMenu(to) : items.at(to % items.length).focus());
      const to = { ArrowDown: at + 1, ArrowUp: at < 0 ? -1 : at - 1, Home: 0, End: -1 }[event.key];
      if (to !== undefined) step(to);
      else if ((event.key === 'Enter' || event.key === ' ') && at < 0) this.openMenu(0);
      else if (event.key === 'Enter' || event.key === ' ') this.activate(items[at]);
      else if ((event.key === 'Escape' || event.key === 'Tab') && at >= 0) this.closeMenu(true);
      // From the button into the dialog: the kit's first tab stop, not the page's first control.
      else if (event.key === 'Tab' && !event.shiftKey && !event.ctrlKey && !event.altKey) this.tabInto(false);
      else return; // Shift+Tab and Escape on the button with the menu closed stay the browser's
      event.preventDefault();
    }
  }

  global.DkView = DkView;
})(typeof window !== 'undefined' ? window : globalThis);
