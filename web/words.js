// Runs before the page's first paint: the written-in dialog takes the texts of the
// language the program will show (the browser's languages, or ?lang=), chosen as the
// program chooses it (dk::MatchLanguage); English needs nothing. The build writes in
// the texts that differ in each language, by the control's data-i. Once the program
// starts, it owns every text.
'use strict';
(() => {
  const WORDS = @DIALOG_WORDS@;
  const asked = new URLSearchParams(location.search).get('lang');
  const wanted = (asked !== null ? asked : (navigator.languages || [navigator.language || '']).join(':'))
    .split(':').filter((w) => w !== '');
  const offered = Object.keys(WORDS);
  const find = (code) => offered.find((o) => o.toLowerCase() === code.toLowerCase());
  const choose = () => {
    for (let k = 0; k < wanted.length; k += 1) {
      const locale = wanted[k].split(/[.@]/)[0];
      if (locale === '' || locale === 'C' || locale === 'POSIX') continue;
      const code = locale.replace(/-/g, '_');
      if (code.toLowerCase() === 'en' || code.startsWith('en_')) return null;
      const found = find(code) || find(code.split('_')[0]);
      if (found) return found;
    }
    return null;
  };
  const language = choose();
  if (language === null) return;
  const dialog = document.getElementById('dialog');
  const texts = WORDS[language];
  const indices = Object.keys(texts);
  for (let k = 0; k < indices.length; k += 1) {
    const box = dialog.querySelector(`[data-i="${indices[k]}"]`);
    if (!box) continue;
    const words = texts[indices[k]];
    if (words.t !== undefined) {
      // Where the control shows its text, as the page's view finds it.
      const shown = box.localName === 'label' ? box.querySelector('span')
        : box.localName === 'fieldset' ? box.querySelector('legend') : box;
      if (box.localName !== 'select' && box.localName !== 'input' && shown) shown.textContent = words.t;
    }
    if (words.o !== undefined && box.localName === 'select') {
      for (let i = 0; i < words.o.length && i < box.options.length; i += 1) box.options[i].text = words.o[i];
    }
  }
  document.documentElement.lang = language.replace('_', '-');
})();
