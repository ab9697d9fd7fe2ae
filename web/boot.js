// Starts compiling the program as soon as the page starts coming, while the browser
// reads and lays out the dialog's controls: rpc.js (deferred, page.js) then only
// instantiates it. Off the page's own thread, so the page paints as fast as without.
'use strict';
window.rpcProgram = (() => {
  // Asked with the page's version, as its other files are (sw.js).
  const version = document.querySelector('meta[name="rpc-version"]').content;
  const request = () => fetch(`rpc.wasm?v=${version}`, { credentials: 'same-origin' });
  const compiled = 'compileStreaming' in WebAssembly
    ? WebAssembly.compileStreaming(request())
    : Promise.reject(new Error('no streaming compile'));
  // A server that sends the program without its media type: compiled from its bytes.
  return compiled.catch(() => request().then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));
})();
