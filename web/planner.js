// The page side of the disk planner: a panel beside the dialog, built from the words
// the program sends when the user first opens it, refilled from the texts of every
// update. It computes and formats nothing: each figure, note and bar length arrives
// as text, and the target and the site the user types go back to the program as typed.
// Linked into the loader (--pre-js).

(function (global) {
  const make = (tag, properties) => Object.assign(document.createElement(tag), properties);

  class PlannerPanel {
    // desk: the panel goes at its end, after the dialog; hooks: {layout()}, told
    // when the panel appears or goes, and {tabBack()}, Shift+Tab from the panel's first
    // control back into the dialog, which stands before it.
    constructor(desk, hooks) {
      this.desk = desk;
      this.hooks = hooks || {};
      this.module = null;
      this.handle = 0;
      this.panel = null;
      this.rows = []; // per disk: {tr, cells, fill, line, bar}
    }

    // --- from the program ---

    open(handle, json) {
      const message = JSON.parse(json);
      this.handle = handle;
      if (message.words) this.build(message.words);
      if (this.panel.hidden) {
        // Where the focus goes back to when the panel closes.
        this.returnFocus = document.activeElement;
        this.panel.hidden = false;
        if (this.hooks.layout) this.hooks.layout();
      }
      this.fill(message);
      this.field.focus();
    }

    update(json) {
      this.fill(JSON.parse(json));
    }

    build(words) {
      const panel = make('section', { id: 'planner', hidden: true });
      panel.dataset.window = 'planner';
      panel.setAttribute('aria-labelledby', 'planner-title');
      const titleBar = make('div', { className: 'title-bar' });
      const close = make('button', { type: 'button', className: 'close', textContent: '\u00d7', title: words.close });
      close.setAttribute('aria-label', words.close);
      titleBar.append(make('h2', { id: 'planner-title', textContent: words.title }), close);

      const figures = make('dl');
      // The site the plan is for, above the figures.
      const siteTerm = make('dt');
      this.site = make('input', { type: 'text', id: 'planner-site', maxLength: words.site.max,
        spellcheck: false, autocomplete: 'off' });
      siteTerm.append(make('label', { htmlFor: this.site.id, textContent: words.site.label }));
      const siteValue = make('dd', { className: 'site' });
      siteValue.append(this.site);
      const sitePair = make('div');
      sitePair.append(siteTerm, siteValue);
      figures.append(sitePair);
      this.values = words.figures.map((figure) => {
        const term = make('dt');
        const value = make('dd');
        value.dataset.key = figure.key;
        let shown = value;
        if (figure.min !== undefined) {
          shown = this.field = make('input', { type: 'number', id: 'planner-target', min: figure.min,
            max: figure.max, step: 1, required: true });
          term.append(make('label', { htmlFor: shown.id, textContent: figure.label }));
          value.append(shown);
        } else {
          term.textContent = figure.label;
        }
        const pair = make('div');
        pair.append(term, value);
        figures.append(pair);
        return shown;
      });

      const table = make('table');
      table.setAttribute('aria-label', words.disks);
      const head = table.createTHead().insertRow();
      head.append(...words.columns.map((text) => make('th', { scope: 'col', textContent: text })));
      this.body = table.createTBody();

      const content = make('div', { className: 'planner-content' });
      content.append(figures, table);
      panel.append(titleBar, content);
      this.desk.append(panel);
      this.panel = panel;

      close.addEventListener('click', () => this.close(true));
      panel.addEventListener('keydown', (event) => {
        if (event.isComposing) return;
        if (event.key === 'Escape') {
          event.preventDefault();
          this.close(true);
        } else if (event.key === 'Tab' && event.shiftKey && event.target === close && this.hooks.tabBack) {
          event.preventDefault();
          this.hooks.tabBack();
        }
      });
      // Enter, leaving the field or its arrows; the program keeps only a valid target.
      this.field.addEventListener('change', () => this.target(this.field.value));
      this.site.addEventListener('input', () => this.send('_rpc_web_planner_site', this.site.value));
    }

    fill(message) {
      if (this.site.value !== message.site) this.site.value = message.site;
      message.values.forEach((text, i) => {
        const shown = this.values[i];
        if (shown === this.field) {
          if (shown.value !== text) shown.value = text;
        } else if (shown.textContent !== text) {
          shown.textContent = text;
        }
      });
      const disks = message.disks;
      while (this.rows.length < disks.length) this.rows.push(this.addRow());
      while (this.rows.length > disks.length) this.rows.pop().tr.remove();
      disks.forEach((disk, i) => {
        const row = this.rows[i];
        disk.cells.forEach((text, k) => {
          if (row.cells[k].textContent !== text) row.cells[k].textContent = text;
        });
        const notes = row.cells[3];
        if (notes.textContent !== disk.notes) {
          notes.textContent = disk.notes;
          row.bar.setAttribute('aria-label', disk.notes); // the bar speaks what it draws
        }
        row.fill.style.width = `${disk.bar}%`;
        row.line.style.left = `${message.target}%`;
        row.bar.classList.toggle('reaches', Boolean(disk.reaches));
        row.tr.classList.toggle('marked', Boolean(disk.marked));
      });
    }

    addRow() {
      const tr = this.body.insertRow();
      const size = make('th', { scope: 'row' });
      const [hours, days, barCell, notes] = [0, 1, 2, 3].map(() => make('td'));
      const bar = make('div', { className: 'bar' });
      bar.setAttribute('role', 'img');
      const fill = make('div', { className: 'fill' });
      const line = make('div', { className: 'line' });
      bar.append(fill, line);
      barCell.append(bar);
      tr.append(size, hours, days, barCell, notes);
      return { tr, cells: [size, hours, days, notes], fill, line, bar };
    }

    // --- to the program ---

    target(text) {
      this.send('_rpc_web_planner_target', text);
    }

    // One of the program's functions that takes a text.
    send(name, text) {
      const m = this.module;
      const length = m.lengthBytesUTF8(text);
      const buffer = m._malloc(length + 1);
      m.stringToUTF8(text, buffer, length + 1);
      m[name](this.handle, buffer, length);
      m._free(buffer);
    }

    close(refocus) {
      if (!this.panel || this.panel.hidden) return;
      this.panel.hidden = true;
      this.module._rpc_web_planner_closed(this.handle);
      if (this.hooks.layout) this.hooks.layout();
      if (refocus && this.returnFocus && this.returnFocus.isConnected) this.returnFocus.focus();
    }
  }

  global.PlannerPanel = PlannerPanel;
})(typeof window !== 'undefined' ? window : globalThis);
