// The page side of the dialog kit's web view: one native HTML control per
// template control, placed in dialog units, brought into the model's state one
// change batch at a time, and user input handed back to the model. The page
// holds no state of its own: the control model decides every check mark,
// selection and text, and this view only mirrors it. The page links it into
// its program's loader (--pre-js).

(function (global) {
  // Control kinds in the kit's order (dk::ControlKind).
  const KINDS = ['button', 'check', 'radio', 'combo', 'edit', 'static', 'group'];
  const STYLE = {
    hidden: 1, group: 2, tabStop: 4, readOnly: 8, center: 16, right: 32, vCenter: 64,
    border: 128, autoHScroll: 256, vScroll: 512, exRight: 1024,
  };
  const COMBO_BOX_HEIGHT_DU = 12; // a drop-down list's closed box
  const EDIT_TEXT_LIMIT = 32767;  // UTF-16 units a user can type into an edit
  const VK_RETURN = 13;
  const VK_ESCAPE = 27;
  // Base units of an 8-point sans font at 96 DPI, as the desktop windows use.
  const BASE_X = 6;
  const BASE_Y = 13;
  const px = (du, base, div) => Math.trunc((du * base) / div);
  const X = (du) => px(du, BASE_X, 4);
  const Y = (du) => px(du, BASE_Y, 8);

  function sameEntries(options, items) {
    if (options.length !== items.length) return false;
    for (let k = 0; k < items.length; ++k) {
      if (options[k].textContent !== items[k]) return false;
    }
    return true;
  }

  class DkView {
    // root: the element that becomes the dialog; hooks: {caption(text), ended(), download(name, bytes)}.
    constructor(root, hooks) {
      this.root = root;
      this.hooks = hooks || {};
      this.module = null;
      this.handle = 0;
      this.controls = []; // by creation order: {t, kind, box, input}
      this.byId = new Map();
    }

    // --- from the model ---

    build(handle, json) {
      const tmpl = JSON.parse(json);
      this.handle = handle;
      this.root.style.width = `${X(tmpl.w)}px`;
      this.root.style.height = `${Y(tmpl.h)}px`;
      this.root.style.fontSize = `${(tmpl.points * 96) / 72}px`;
      const fragment = document.createDocumentFragment();
      for (const t of tmpl.controls) {
        const control = this.create(t);
        this.controls.push(control);
        if (t.id !== -1) this.byId.set(t.id, control);
        fragment.appendChild(control.box);
      }
      // The controls join the page once they hold their first state: filling
      // lists that are not yet in the document costs no style or layout work.
      this.detached = fragment;
      // A radio group with a tab stop is one stop, entered at its checked button: the
      // browser does that for buttons that share a name and are all tabbable.
      for (const control of this.controls) {
        if (control.kind !== 'radio' || !(control.t.style & STYLE.tabStop)) continue;
        for (const other of this.controls) {
          if (other.kind === 'radio' && other.t.group === control.t.group) other.input.tabIndex = 0;
        }
      }
      this.listen();
    }

    create(t) {
      const kind = KINDS[t.kind];
      const has = (flag) => (t.style & flag) !== 0;
      const h = kind === 'combo' ? Math.min(t.h, COMBO_BOX_HEIGHT_DU) : t.h;
      let box;
      let input;
      switch (kind) {
        case 'button':
          box = input = document.createElement('button');
          box.type = 'button';
          break;
        case 'check':
        case 'radio': {
          box = document.createElement('label');
          input = document.createElement('input');
          input.type = kind === 'check' ? 'checkbox' : 'radio';
          if (kind === 'radio') input.name = `group${t.group}`;
          box.append(input, document.createElement('span'));
          break;
        }
        case 'combo':
          box = input = document.createElement('select');
          break;
        case 'edit':
          box = input = document.createElement('input');
          input.type = 'text';
          input.readOnly = has(STYLE.readOnly);
          input.maxLength = EDIT_TEXT_LIMIT;
          input.spellcheck = false;
          input.autocomplete = 'off';
          break;
        case 'group':
          box = document.createElement('fieldset');
          box.appendChild(document.createElement('legend'));
          break;
        default:
          box = document.createElement('div');
      }
      box.className = `dk dk-${kind}`;
      if (has(STYLE.center)) box.classList.add('dk-center');
      if (has(STYLE.right) || has(STYLE.exRight)) box.classList.add('dk-right');
      if (has(STYLE.vCenter)) box.classList.add('dk-vcenter');
      if (has(STYLE.border)) box.classList.add('dk-border');
      const s = box.style;
      s.left = `${X(t.x)}px`;
      s.top = `${Y(t.y)}px`;
      s.width = `${X(t.x + t.w) - X(t.x)}px`;
      s.height = `${Y(t.y + h) - Y(t.y)}px`;
      if (t.id !== -1) box.dataset.id = t.id;
      if (input) {
        // Tab reaches the template's tab stops only, in creation order (the DOM order).
        if (!has(STYLE.tabStop)) input.tabIndex = -1;
        if (t.name) input.setAttribute('aria-label', t.name);
      }
      return { t, kind, box, input };
    }

    apply(json) {
      const batch = JSON.parse(json);
      for (const c of batch.controls) this.sync(this.controls[c.i], c);
      if (this.detached) {
        this.root.appendChild(this.detached);
        this.detached = null;
      }
      if (batch.caption !== undefined && this.hooks.caption) this.hooks.caption(batch.caption);
      if (batch.focus !== undefined) {
        const control = this.byId.get(batch.focus);
        if (control && control.input) control.input.focus({ preventScroll: true });
      }
    }

    sync(control, c) {
      const { kind, box, input } = control;
      if (c.v !== undefined) box.hidden = !c.v;
      if (c.e !== undefined) {
        if (input) input.disabled = !c.e;
        else if (kind === 'group') box.disabled = !c.e;
        else if (c.e) box.removeAttribute('aria-disabled');
        else box.setAttribute('aria-disabled', 'true');
      }
      if (c.c !== undefined && input) {
        input.checked = c.c === 1;
        input.indeterminate = c.c === 2;
      }
      // A list refilled with the entries it has already keeps its option elements.
      if (c.items !== undefined && !sameEntries(input.options, c.items)) {
        input.replaceChildren(...c.items.map((text) => new Option(text)));
      }
      if (c.s !== undefined && input.selectedIndex !== c.s) input.selectedIndex = c.s;
      if (c.t !== undefined) {
        switch (kind) {
          case 'edit':
            if (input.value !== c.t) input.value = c.t;
            break;
          case 'check':
          case 'radio':
            box.lastChild.textContent = c.t;
            break;
          case 'group':
            box.firstChild.textContent = c.t;
            break;
          default:
            box.textContent = c.t;
        }
      }
    }

    ended() {
      this.root.hidden = true;
      if (this.hooks.ended) this.hooks.ended();
    }

    download(name, bytes) {
      if (this.hooks.download) this.hooks.download(name, bytes);
    }

    // --- to the model ---

    call(name, ...args) {
      return this.module[`_dk_web_${name}`](this.handle, ...args);
    }

    text(name) {
      return this.module.UTF8ToString(this.call(name));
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
      const box = target.closest && target.closest('.dk');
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
            this.call('pick', control.t.id, option.index);
          }
          return;
        }
        // The click on a check box's label reaches its box as a second click.
        if (event.target !== control.input) return;
        if (control.kind === 'button' || control.kind === 'check' || control.kind === 'radio') {
          this.call('click', control.t.id);
        }
      });
      root.addEventListener('change', (event) => {
        const control = this.controlOf(event.target);
        if (!control || control.kind !== 'combo') return;
        this.call('pick', control.t.id, control.input.selectedIndex);
        // A click on the entry that follows its change event is the same pick.
        control.changed = true;
        setTimeout(() => { control.changed = false; });
      });
      root.addEventListener('input', (event) => {
        const control = this.controlOf(event.target);
        if (control && control.kind === 'edit') this.type(control.t.id, control.input.value);
      });
      root.addEventListener('keydown', (event) => this.onKey(event));
      document.addEventListener('copy', (event) => {
        const focus = document.activeElement;
        if (focus instanceof HTMLInputElement && focus.type === 'text' && !focus.readOnly) return;
        const text = this.text('clipboard');
        if (!text) return;
        event.clipboardData.setData('text/plain', text);
        event.preventDefault();
      });
    }

    onKey(event) {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      if (event.key === 'Enter' || event.key === 'Escape') {
        // The dialog's key filter decides; the browser never activates anything for them.
        const picker = event.target instanceof HTMLSelectElement && event.key === 'Escape';
        if (!picker) event.preventDefault();
        this.call('key', event.key === 'Enter' ? VK_RETURN : VK_ESCAPE);
        return;
      }
      const control = this.controlOf(event.target);
      if (!control || control.kind !== 'radio') return;
      const step = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1 }[event.key];
      if (step === undefined) return;
      // Arrows move through the radio group and check the button they reach, skipping
      // hidden and disabled ones, as the Windows dialog manager does.
      event.preventDefault();
      const group = this.controls.filter(
        (c) => c.kind === 'radio' && c.t.group === control.t.group);
      const at = group.indexOf(control);
      for (let k = 1; k < group.length; ++k) {
        const next = group[(at + step * k + group.length * k) % group.length];
        if (next.box.hidden || next.input.disabled) continue;
        next.input.focus();
        this.call('click', next.t.id);
        return;
      }
    }
  }

  global.DkView = DkView;
})(typeof window !== 'undefined' ? window : globalThis);
