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
  const VK_TAB = 9;
  const VK_RETURN = 13;
  const VK_ESCAPE = 27;
  const VIRTUAL_KEYS = {
    Tab: VK_TAB, Enter: VK_RETURN, Escape: VK_ESCAPE, ' ': 32,
    ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
  };
  const isOpen = (select) => {
    try {
      return select.matches(':open');
    } catch {
      return false; // a browser without the pseudo-class opens lists of its own
    }
  };
  // Base units of an 8-point sans font at 96 DPI, as the desktop windows use.
  const BASE_X = 6;
  const BASE_Y = 13;
  const px = (du, base, div) => Math.trunc((du * base) / div);
  const X = (du) => px(du, BASE_X, 4);
  const Y = (du) => px(du, BASE_Y, 8);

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
      // The model reports a list's entries only when they differ from before.
      if (c.items !== undefined) {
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
      document.addEventListener('keydown', (event) => this.onKey(event));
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
      if (event.altKey || event.ctrlKey || event.metaKey || event.isComposing) return;
      const vk = VIRTUAL_KEYS[event.key];
      if (vk === undefined) return;
      // Shifted arrows and Space stay with the control (an edit's selection).
      if (event.shiftKey && vk !== VK_TAB && vk !== VK_RETURN && vk !== VK_ESCAPE) return;
      const control = this.controlOf(event.target);
      // An opened list's entries belong to its own keys until it closes.
      if (control && control.kind === 'combo' && isOpen(control.input)) return;
      // The kit decides, as the Windows dialog manager would: Tab through the tab
      // stops (a radio group is one), arrows among radios and through a closed list,
      // Space presses the focused button; Return and Escape go to the key filter.
      const taken = this.call('key', vk, event.shiftKey ? 1 : 0, control ? control.t.id : -1);
      if (taken) event.preventDefault();
    }
  }

  global.DkView = DkView;
})(typeof window !== 'undefined' ? window : globalThis);
