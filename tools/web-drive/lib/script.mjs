// The driver script language, read the way rpc-drive reads it: the same
// commands, the same checks in the same order, the same messages and exit
// statuses, the same JSON lines. The driver does the actions and reads states.

const MAX_LINE_BYTES = 1 << 20;
const INT_MAX = 2147483647n;

class ScriptError extends Error {}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
export function isValidUtf8(bytes) {
  let i = 0;
  while (i < bytes.length) {
    const c = bytes[i];
    let len;
    let cp;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0xc2 && c <= 0xdf) {
      len = 2;
      cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
      len = 3;
      cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > bytes.length) return false;
    for (let k = 1; k < len; ++k) {
      const cc = bytes[i + k];
      if ((cc & 0xc0) !== 0x80) return false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    const overlong = (len === 3 && cp < 0x800) || (len === 4 && cp < 0x10000);
    if (overlong || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += len;
  }
  return true;
}

// Splits off the next word (up to one blank); rest keeps everything after that blank.
function nextWord(state) {
  const blank = state.rest.indexOf(' ');
  const word = blank < 0 ? state.rest : state.rest.slice(0, blank);
  state.rest = blank < 0 ? '' : state.rest.slice(blank + 1);
  return word;
}

function parseNumber(word, what) {
  if (word === '') throw new ScriptError(`missing ${what}`);
  if (!/^[0-9]+$/.test(word)) throw new ScriptError(`${what} is not a number: '${word}'`);
  if (BigInt(word) > INT_MAX) throw new ScriptError(`${what} out of range: ${word}`);
  return Number(word);
}

function expectEnd(state) {
  if (state.rest !== '') {
    throw new ScriptError(`unexpected text after the command: '${state.rest}'`);
  }
}

// Key names of the script and the keys a user presses for them.
export const KEYS = {
  return: 'Enter',
  escape: 'Escape',
  tab: 'Tab',
  'shift+tab': 'Shift+Tab',
  left: 'ArrowLeft',
  right: 'ArrowRight',
  up: 'ArrowUp',
  down: 'ArrowDown',
  space: 'Space',
};

export function controlJson(s) {
  return JSON.stringify({
    id: s.id, kind: s.kind, visible: s.visible, enabled: s.enabled, text: s.text,
    checked: s.checked, sel: s.sel, items: s.items,
  });
}

export function dialogJson(d) {
  return JSON.stringify({
    caption: d.caption, open: d.open, m_nChannelCount: d.channelCount,
    m_nChannelRadio: d.channelRadio, m_bNtsc: d.ntsc, m_bPal: d.pal, m_bSscOn: d.sscOn,
  });
}

// Splits a script into lines as rpc-drive reads them: at each newline byte, the
// last line without one included; a line longer than the limit is marked.
export function splitLines(bytes) {
  const lines = [];
  let start = 0;
  while (start < bytes.length) {
    let end = bytes.indexOf(0x0a, start);
    const last = end < 0;
    if (last) end = bytes.length;
    const length = end - start;
    lines.push({ bytes: bytes.subarray(start, start + Math.min(length, MAX_LINE_BYTES)),
      tooLong: length > MAX_LINE_BYTES });
    start = end + 1;
    if (last) break;
  }
  return lines;
}

class Runner {
  constructor(out, err, driver) {
    this.out = out;
    this.err = err;
    this.driver = driver;
    this.closed = false;
  }

  async parseId(word) {
    const id = parseNumber(word, 'control identifier');
    if (!(await this.driver.exists(id))) throw new ScriptError(`unknown control ${id}`);
    return id;
  }

  report(result, id, lineNo) {
    switch (result) {
      case 'done':
        return;
      case 'wrongKind':
        throw new ScriptError(`control ${id} does not take this action`);
      case 'badIndex':
        throw new ScriptError(`list index out of range for control ${id}`);
      case 'hidden':
      case 'disabled':
        this.err.write(`line ${lineNo}: control ${id} is ${result}; action ignored\n`);
        return;
      default:
        throw new ScriptError(`unknown control ${id}`);
    }
  }

  async execute(line, lineNo) {
    const state = { rest: line };
    const command = nextWord(state);
    const d = this.driver;
    switch (command) {
      case 'click': {
        const id = await this.parseId(nextWord(state));
        expectEnd(state);
        this.report(await d.click(id), id, lineNo);
        break;
      }
      case 'select': {
        const id = await this.parseId(nextWord(state));
        const index = parseNumber(nextWord(state), 'list index');
        expectEnd(state);
        this.report(await d.select(id, index), id, lineNo);
        break;
      }
      case 'type': {
        const id = await this.parseId(nextWord(state));
        this.report(await d.type(id, state.rest), id, lineNo);
        break;
      }
      case 'key': {
        const key = nextWord(state);
        expectEnd(state);
        if (!Object.hasOwn(KEYS, key)) throw new ScriptError(`unknown key '${key}'`);
        await d.key(KEYS[key]);
        break;
      }
      case 'close':
        expectEnd(state);
        await d.close();
        this.closed = true;
        break;
      case 'state': {
        const id = await this.parseId(nextWord(state));
        expectEnd(state);
        this.out.write(`${controlJson(await d.state(id))}\n`);
        break;
      }
      case 'dump':
        expectEnd(state);
        for (const s of await d.dump()) this.out.write(`${controlJson(s)}\n`);
        break;
      case 'dialog':
        expectEnd(state);
        this.out.write(`${dialogJson(await d.dialog())}\n`);
        break;
      case 'copy':
        expectEnd(state);
        this.out.write(`${JSON.stringify({ clipboard: await d.copy() })}\n`);
        break;
      default:
        throw new ScriptError(`unknown command '${command}'`);
    }
  }
}

// Runs a script (bytes) against a driver; returns the exit status: 0 when the
// script ran to its end, 2 on a malformed line.
export async function runScript(bytes, out, err, driver) {
  const runner = new Runner(out, err, driver);
  const decoder = new TextDecoder('utf-8', { ignoreBOM: true });
  let lineNo = 0;
  for (const { bytes: raw, tooLong } of splitLines(bytes)) {
    ++lineNo;
    try {
      if (tooLong) throw new ScriptError(`line longer than ${MAX_LINE_BYTES} bytes`);
      let lineBytes = raw;
      if (lineBytes.length > 0 && lineBytes[lineBytes.length - 1] === 0x0d) {
        lineBytes = lineBytes.subarray(0, lineBytes.length - 1); // scripts with CR LF ends
      }
      const blank = lineBytes.every((b) => b === 0x20 || b === 0x09);
      if (blank || lineBytes[0] === 0x23) continue;
      if (!isValidUtf8(lineBytes)) throw new ScriptError('line is not valid UTF-8');
      if (lineBytes.includes(0)) throw new ScriptError('line holds a NUL byte');
      if (runner.closed) throw new ScriptError("the window is closed; nothing may follow 'close'");
      await runner.execute(decoder.decode(lineBytes), lineNo);
    } catch (e) {
      if (!(e instanceof ScriptError)) throw e;
      err.write(`line ${lineNo}: ${e.message}\n`);
      return 2;
    }
  }
  return 0;
}
