// The functions the C++ views call: each names its view, the handle the page keeps it
// by in Module.dkViews (from dkview.js), whose page side owns the DOM.
mergeInto(LibraryManager.library, {
  dk_web_build: function (view, owner, json, length) {
    Module.dkViews.build(view, owner, UTF8ToString(json, length));
  },
  dk_web_apply: function (view, json, length) {
    Module.dkViews.get(view).apply(UTF8ToString(json, length));
  },
  dk_web_ended: function (view) {
    Module.dkViews.get(view).ended();
  },
  dk_web_show: function (view, focus) {
    Module.dkViews.get(view).show(focus);
  },
  dk_web_dropped: function (view) {
    Module.dkViews.drop(view);
  },
  dk_web_download: function (view, name, nameLength, bytes, length, type, typeLength) {
    Module.dkViews.get(view).hooks.download(UTF8ToString(name, nameLength),
      HEAPU8.slice(bytes, bytes + length), UTF8ToString(type, typeLength));
  },
  dk_web_open_file: function (view, accept, acceptLength, maxBytes, dropped) {
    Module.dkViews.get(view).openFile(UTF8ToString(accept, acceptLength), maxBytes, dropped !== 0);
  },
  dk_web_message: function (view, text, length) {
    Module.dkViews.get(view).showMessage(UTF8ToString(text, length));
  },
  dk_web_copy_link: function (view, fragment, length) {
    Module.dkViews.get(view).copyLink(UTF8ToString(fragment, length));
  },
  dk_web_notice: function (view, text, length) {
    Module.dkViews.get(view).showNotice(UTF8ToString(text, length));
  },
  dk_web_can_share: function (view) {
    return Module.dkViews.get(view).canShare() ? 1 : 0;
  },
  dk_web_share: function (view, fragment, length, copied, copiedLength) {
    Module.dkViews.get(view).shareLink(UTF8ToString(fragment, length), UTF8ToString(copied, copiedLength));
  },
  // The languages the page is asked for: "?lang=CODE", else the browser's, joined by ":".
  dk_web_page_languages: function (buffer, size) {
    const asked = new URLSearchParams(location.search).get('lang');
    const list = asked !== null ? asked : (navigator.languages || [navigator.language || '']).join(':');
    stringToUTF8(list, buffer, size);
  },
  // The page's own words in the program's language.
  dk_web_page_words: function (json, length) {
    window.dkWords = JSON.parse(UTF8ToString(json, length));
  },
  dk_web_language: function (view, buffer, size) {
    stringToUTF8(navigator.language || '', buffer, size);
  },
  dk_web_print: function (view, json, length) {
    Module.dkViews.get(view).printPage(UTF8ToString(json, length));
  },
  dk_web_set_clipboard: function (view, text, length) {
    Module.dkViews.get(view).setClipboard(UTF8ToString(text, length));
  },
});
