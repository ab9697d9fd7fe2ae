// The functions the C++ view calls: each forwards to the page side of the view
// (Module.dkView, from dkview.js), which owns the DOM.
mergeInto(LibraryManager.library, {
  dk_web_build: function (view, json, length) {
    Module.dkView.build(view, UTF8ToString(json, length));
  },
  dk_web_apply: function (json, length) {
    Module.dkView.apply(UTF8ToString(json, length));
  },
  dk_web_ended: function () {
    Module.dkView.ended();
  },
  dk_web_download: function (name, nameLength, bytes, length, type, typeLength) {
    Module.dkView.hooks.download(UTF8ToString(name, nameLength), HEAPU8.slice(bytes, bytes + length),
      UTF8ToString(type, typeLength));
  },
  dk_web_open_file: function (accept, acceptLength, maxBytes, dropped) {
    Module.dkView.openFile(UTF8ToString(accept, acceptLength), maxBytes, dropped !== 0);
  },
  dk_web_message: function (text, length) {
    Module.dkView.showMessage(UTF8ToString(text, length));
  },
  dk_web_copy_link: function (fragment, length) {
    Module.dkView.copyLink(UTF8ToString(fragment, length));
  },
  dk_web_language: function (buffer, size) {
    stringToUTF8(navigator.language || '', buffer, size);
  },
  dk_web_print: function (json, length) {
    Module.dkView.printPage(UTF8ToString(json, length));
  },
  dk_web_set_clipboard: function (text, length) {
    Module.dkView.setClipboard(UTF8ToString(text, length));
  },
});
