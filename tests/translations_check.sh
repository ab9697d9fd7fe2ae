#!/usr/bin/env bash
# The translations as shipped:
# - every catalogue passes msgfmt --check and translates every message;
# - the desktop entry and the AppStream metadata built from them validate and carry
#   each language's name and summary;
# - the report file is the same bytes whatever the language.
#   translations_check.sh SOURCE_DIR BUILD_APP_DIR RPC_DRIVE WORK_DIR
set -euo pipefail
src="$1" app="$2" drive="$3" work="$4"
fail() { echo "translations: $*" >&2; exit 1; }
langs=$(grep -v '^#' "$src/po/LINGUAS" | xargs)
for lang in $langs; do
  po="$src/po/$lang.po"
  stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1) || fail "$lang.po: $stats"
  case "$stats" in
    *fuzzy* | *untranslated*) fail "$lang.po is not complete: $stats" ;;
  esac
done
desktop-file-validate "$app/rpc-calculator.desktop"
appstreamcli validate --no-net "$app/io.github.rpc_calculator.metainfo.xml"
for lang in $langs; do
  for key in Name Comment; do
    grep -q "^$key\[$lang\]=" "$app/rpc-calculator.desktop" || fail "the desktop entry has no $key[$lang]"
  done
  grep -q "<summary xml:lang=\"$lang\">" "$app/io.github.rpc_calculator.metainfo.xml" ||
    fail "the AppStream metadata has no summary in $lang"
done
# The report: asked for by the typed code, in English and in each language.
script='click 2504
type 1041 -7391
click 2300'
rm -rf "$work" && mkdir -p "$work/en"
(cd "$work/en" && printf '%s\n' "$script" | "$drive" > /dev/null)
[ -s "$work/en/"* ] || fail "no report file in English"
for lang in $langs; do
  mkdir -p "$work/$lang"
  (cd "$work/$lang" && printf '%s\n' "$script" | "$drive" --lang "$lang" > /dev/null)
  diff -r "$work/en" "$work/$lang" > /dev/null || fail "the report differs in $lang"
done
echo "translations: $langs checked"
