// Starts the calculator on the page: the DOM views (the dialog's, and the panels of
// the windows it opens beside it), the WebAssembly program, a plan in the page's link, the caption as the page title,
// files as downloads, the program's messages above the dialog, the dialog's size (a
// phone's page flows instead: page.css), and the offline cache with its offer to
// reload into a new version. Linked into rpc.js ahead of the program's loader
// (--pre-js), so one script starts everything; Module is the loader's object.

(function () {
  // Where the dialog keeps its layout in a window narrower than it, it is scaled to
  // the width, down to this factor at most; below it the page scrolls sideways too.
  // (This dialog fits where the style sheet keeps its layout, from 760 px on.)
  const MIN_SCALE = 0.5;
  // Where the window is lower than the dialog, it is scaled to the height as well, down
  // to this factor: a laptop's browser (1366x657 inside its bars) then shows CALCULATE
  // and the totals without scrolling, as the desktop window fits its work area; only
  // the notes at the foot may need a scroll. Lower still, the page scrolls.
  const MIN_HEIGHT_SCALE = 0.8;
  // The program, compiling since the page started coming (boot.js): instantiated here.
  if (window.rpcProgram) {
    Module.instantiateWasm = (imports, receive) => {
      window.rpcProgram.then((program) => WebAssembly.instantiate(program, imports)
        .then((instance) => receive(instance, program)))
        .catch((error) => view.showMessage(`The calculator could not start: ${error.message}`));
      return {};
    };
  }
  const frame = document.getElementById('frame');
  const scaler = document.getElementById('scaler');
  const dialog = document.getElementById('dialog');
  const captionText = document.getElementById('caption-text');

  // The style sheet flows the controls down a narrow page (--layout: flow), at their
  // own size, unscaled.
  const flows = () => getComputedStyle(document.documentElement).getPropertyValue('--layout').trim() === 'flow';

  function fit() {
    const width = frame.offsetWidth;
    if (width === 0) return; // the dialog has ended
    const room = document.documentElement.clientWidth - 16;
    const roomHigh = document.documentElement.clientHeight - 16;
    const toHeight = Math.max(MIN_HEIGHT_SCALE, roomHigh / frame.offsetHeight);
    const scale = flows() ? 1 : Math.min(1, toHeight, Math.max(MIN_SCALE, room / width));
    // Scaled, the window keeps its layout box: the scaler holds the room it takes.
    const scaled = scale < 1;
    frame.style.position = scaled ? 'absolute' : '';
    frame.style.transform = scaled ? `scale(${scale})` : '';
    scaler.style.width = scaled ? `${Math.ceil(width * scale)}px` : '';
    scaler.style.height = scaled ? `${Math.ceil(frame.offsetHeight * scale)}px` : '';
  }

  function download(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type: type || 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  const view = new window.DkView(dialog, {
    caption(text) {
      if (document.title !== text) document.title = text;
      if (captionText.textContent !== text) captionText.textContent = text;
    },
    ended() {
      frame.hidden = true;
    },
    download,
  }, { button: document.getElementById('commands'), list: document.getElementById('command-menu') },
  { text: document.getElementById('note-text'), close: document.getElementById('note-close'),
    notice: document.getElementById('notice-text') });
  // The windows the dialog opens beside it (a panel each), beside it or below it on a
  // narrow screen.
  const views = new window.DkViews(view, { desk: document.getElementById('desk'), layout: fit });

  Module.dkViews = views;
  Module.postRun = () => {
    // main has taken the dialog over and handed it to the browser's event loop: the
    // dialog takes the pointer's input.
    document.getElementById('cover').remove();
    // The page's own words in the dialog's language.
    const words = window.dkWords || {};
    if (words.lang) document.documentElement.lang = words.lang;
    // The app's name and description in the same language, for adding it to a home screen.
    if (words.lang && words.lang !== 'en') {
      document.querySelector('link[rel="manifest"]').href = `manifest.${words.lang}.webmanifest`;
    }
    // (Plain loops: the build's minifier mangles a destructuring for-of.)
    const named = [['commands', 'Commands'], ['note-close', 'Dismiss']];
    for (let k = 0; k < named.length; k += 1) {
      const button = document.getElementById(named[k][0]);
      const text = words[named[k][1]] || named[k][1];
      button.setAttribute('aria-label', text);
      button.title = text;
    }
    const said = (english) => words[english] || english;
    document.querySelector('#update > span').textContent = said('A new version is ready:');
    document.getElementById('update-reload').textContent = said('reload');
    document.querySelector('meta[name="description"]')
      .setAttribute('content', said('Recording time calculator for network video recorders'));
    fit(); // lays the page out
    // A link with a plan opens it in the dialog as it starts.
    view.openLink(location.hash);
    document.documentElement.dataset.ready = 'true';
    performance.mark('dialog-shown');
  };
  view.module = Module;
  window.rpcPage = { view, views, fit };
  window.addEventListener('resize', fit);
  // A new link in the address bar of the open page.
  window.addEventListener('hashchange', () => view.openLink(location.hash));

  // The offline cache. sw.js itself never comes from the HTTP cache. When a worker of
  // another version than this page's takes over (a new build was installed while the
  // page was open), the page offers a reload; it looks for one when the user returns.
  if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
    const version = document.querySelector('meta[name="rpc-version"]').content;
    const update = document.getElementById('update');
    document.getElementById('update-reload').addEventListener('click', () => location.reload());
    const workerVersion = (worker) => new Promise((done) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (event) => done(event.data);
      worker.postMessage('version', [channel.port2]);
    });
    navigator.serviceWorker.addEventListener('controllerchange', async () => {
      const worker = navigator.serviceWorker.controller;
      if (worker && (await workerVersion(worker)) !== version) update.hidden = false;
    });
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then((registration) => {
        document.addEventListener('visibilitychange', () => {
          if (document.visibilityState === 'visible') registration.update().catch(() => {});
        });
      }, () => {});
    });
  }
})();
