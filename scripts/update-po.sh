#!/usr/bin/env bash
# Extracts every text the user reads into po/rpc-calculator.pot and merges it into
# each po/CODE.po: the marked strings of the sources (Tr, TrC, TrN, N_, NC_), the
# desktop entry and the AppStream metadata. Run it after changing a marked text.
set -euo pipefail
cd "$(dirname "$0")/.."
pot=po/rpc-calculator.pot
sources=$(git ls-files 'app/*.cpp' 'app/*.h' \
  'dialogkit/*.cpp' 'dialogkit/*.h' 'web/*.cpp' 'tools/*.cpp' | sort)
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=Tr --keyword=TrC:1c,2 \
  --keyword=TrN:1,2 --keyword=N_ --keyword=NC_:1c,2 --add-comments=TRANSLATORS: \
  --package-name=rpc-calculator --msgid-bugs-address= --sort-by-file --no-wrap \
  -o "$pot.tmp" $sources
xgettext --join-existing --from-code=UTF-8 --language=Desktop --no-wrap -o "$pot.tmp" \
  app/res/rpc-calculator.desktop
xgettext --join-existing --from-code=UTF-8 --no-wrap -o "$pot.tmp" \
  app/res/io.github.rpc_calculator.metainfo.xml
# The web app's name, short name and description, from its manifest (a line of C each,
# for the extractor), named after the manifest.
sed -n 's#^  "\(name\|short_name\|description\)": \("[^"]*"\),$#/* TRANSLATORS: the web app\x27s \1 */ N_(\2);#p' \
  web/manifest.webmanifest |
  xgettext --join-existing --from-code=UTF-8 --language=C --keyword= --keyword=N_ \
    --add-comments=TRANSLATORS: --no-wrap -o "$pot.tmp" -
sed -i 's|^#: standard input:[0-9]*$|#: web/manifest.webmanifest|' "$pot.tmp"
# The creation date changes on every run: keep the old file when nothing else did.
if [ -f "$pot" ] && diff -q <(grep -v '^"POT-Creation-Date' "$pot") \
  <(grep -v '^"POT-Creation-Date' "$pot.tmp") >/dev/null; then
  rm "$pot.tmp"
else
  mv "$pot.tmp" "$pot"
fi
for po in po/*.po; do
  msgmerge --quiet --update --backup=none --no-wrap --no-fuzzy-matching "$po" "$pot"
done
