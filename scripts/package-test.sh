#!/usr/bin/env bash
# Builds the three packages with scripts/package.sh and checks them:
# - metadata: desktop entry, AppStream metainfo, changelog and metainfo release
#   agree with the project version;
# - .deb: lintian with no error and no warning, installed with dpkg, the
#   installed program starts on a virtual screen, removed again;
# - Windows: the exe's version resource is the project version and its two icon
#   groups share one set of images; the zip holds exactly the exe, README.txt
#   and LICENSE.txt; the MSI installs under wine in a private prefix (files,
#   Start-menu shortcut starting in the user's Documents, plans registered to
#   open with the program, uninstall entry), the installed program shows its
#   window, installing it again or a rebuild of the same version leaves one
#   uninstall entry, and uninstalling removes all of it.
# The Windows packages take the cross build in build-windows/ (scripts/windows.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
"$root/scripts/install-deps.sh" windows package
version="$(sed -n 's/^project(rpc-calculator VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
fail() { echo "package-test: $*" >&2; exit 1; }
step() { echo "== $*"; }
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

step "metadata of version $version"
metainfo=app/res/io.github.rpc_calculator.metainfo.xml
desktop-file-validate app/res/rpc-calculator.desktop
appstreamcli validate --no-net "$metainfo"
head -n 1 packaging/debian/changelog | grep -q "^rpc-calculator ($version-1) " ||
  fail "the newest entry of packaging/debian/changelog is not $version-1"
[ "$(grep -o -m 1 '<release version="[^"]*"' "$metainfo")" = "<release version=\"$version\"" ] ||
  fail "the newest release in $metainfo is not $version"
screenshot="$(sed -n 's|.*<image>.*/main/\(docs/[^<]*\)</image>.*|\1|p' "$metainfo")"
[ -n "$screenshot" ] && [ -s "$screenshot" ] || fail "the metainfo's screenshot is not in the repository"

step "Debian package"
deb="$(./scripts/package.sh deb)"
ls -l "$deb"
# Overrides carry their reason beside them (packaging/debian/lintian-overrides).
lintian -I --pedantic --show-overrides "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1 || fail "lintian reports an error or a warning"
"${sudo_cmd[@]}" dpkg -i "$deb"
for f in /usr/bin/rpc-calculator /usr/share/man/man1/rpc-calculator.1.gz \
         /usr/share/metainfo/io.github.rpc_calculator.metainfo.xml \
         /usr/share/mime/packages/rpc-calculator.xml \
         /usr/share/applications/rpc-calculator.desktop /usr/share/doc/rpc-calculator/copyright; do
  [ -f "$f" ] || fail "$f is not installed"
done
timeout 60 xvfb-run -a /usr/bin/rpc-calculator --exit-after-show ||
  fail "the installed program did not start and close"
[ "$(/usr/bin/rpc-calculator --version)" = "rpc-calculator $version" ] ||
  fail "rpc-calculator --version says '$(/usr/bin/rpc-calculator --version)', not version $version"
/usr/bin/rpc-calculator --help | grep -q -- --exit-after-show || fail "rpc-calculator --help lists no options"
# A plan is known by its name and opens with the calculator.
plan_dir="$(mktemp -d)"
cp tests/robustness/plans/four.rpcplan "$plan_dir/site.rpcplan"
[ "$(xdg-mime query filetype "$plan_dir/site.rpcplan")" = "application/x-rpc-plan+json" ] ||
  fail "a .rpcplan file is $(xdg-mime query filetype "$plan_dir/site.rpcplan")"
[ "$(xdg-mime query default application/x-rpc-plan+json)" = "rpc-calculator.desktop" ] ||
  fail "plans open with '$(xdg-mime query default application/x-rpc-plan+json)'"
timeout 60 xvfb-run -a /usr/bin/rpc-calculator "$plan_dir/site.rpcplan" --exit-after-show ||
  fail "the installed program did not open a plan and close"
rm -rf "$plan_dir"
"${sudo_cmd[@]}" dpkg -r rpc-calculator
[ ! -e /usr/bin/rpc-calculator ] || fail "dpkg -r left /usr/bin/rpc-calculator"

step "Windows program"
zip="$(./scripts/package.sh zip)"
# Two builds of the same version: each MSI gets a product code of its own.
msi="$(./scripts/package.sh msi)"
rebuilt="${msi%.msi}-rebuilt.msi"
cp "$msi" "$rebuilt"
msi="$(./scripts/package.sh msi)"
product_code() { msiinfo export "$1" Property | sed -n 's/^ProductCode\t//p'; }
[ "$(product_code "$msi")" != "$(product_code "$rebuilt")" ] ||
  fail "two builds of the MSI share the product code $(product_code "$msi")"
exe=build-windows/app/rpc-calculator.exe
ls -l "$exe" "$zip" "$msi"
strings_of() { wrestool -x --raw "$@" "$exe" | strings -el; }
for key in FileVersion ProductVersion; do
  value="$(strings_of --type=16 | grep -x -A 1 "$key" | tail -n 1)"
  [ "$value" = "$version" ] || fail "$key of $exe is '$value', not $version"
done
# The fixed part: file and product version as four 16-bit numbers each, after the signature.
fixed="$(wrestool -x --raw --type=16 "$exe" | od -An -v -tx1 | tr -d ' \n' |
  sed -n 's/.*bd04effe00000100\(.\{32\}\).*/\1/p')"
IFS=. read -r major minor patch <<< "$version"
word() { printf '%02x%02x' $(($1 & 255)) $(($1 >> 8)); }
expected="$(word "$minor")$(word "$major")0000$(word "$patch")"
[ "$fixed" = "$expected$expected" ] || fail "the fixed version of $exe is $fixed, not $version"
wrestool -x --raw --type=14 --name=120 "$exe" | cmp -s - <(wrestool -x --raw --type=14 --name=129 "$exe") ||
  fail "icon groups 120 and 129 differ"
images="$(wrestool -l --type=3 "$exe" | wc -l)"
[ "$images" -eq "$(icotool -l app/res/icons/rpc.ico | wc -l)" ] ||
  fail "$exe stores $images icon images, the .ico has $(icotool -l app/res/icons/rpc.ico | wc -l)"
listing="$(unzip -Z1 "$zip" | sort | tr '\n' ' ')"
top="rpc-calculator-$version-win64"
[ "$listing" = "$top/ $top/LICENSE.txt $top/README.txt $top/rpc-calculator.exe " ] ||
  [ "$listing" = "$top/LICENSE.txt $top/README.txt $top/rpc-calculator.exe " ] ||
  fail "the zip holds: $listing"
unzip -p "$zip" "$top/rpc-calculator.exe" | cmp -s - "$exe" || fail "the zip's exe is not the built one"

step "MSI round trip under wine"
export WINEPREFIX="$root/build-windows/wineprefix-msi" WINEDEBUG=-all WINEARCH=win64
# No host menu entries from the shortcut; no Mono or Gecko prompts.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
rm -rf "$WINEPREFIX"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  msi=$1 rebuilt=$2
  fail() { echo "package-test: $*" >&2; wineserver -k || true; exit 1; }
  drive="$WINEPREFIX/drive_c"
  folder="$drive/Program Files/Recording Calculator"
  uninstall="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
  wineboot --init >/dev/null 2>&1
  wine msiexec /i "$msi" /qn || fail "msiexec /i failed"
  for f in rpc-calculator.exe README.txt LICENSE.txt; do
    [ -f "$folder/$f" ] || fail "$f is not installed"
  done
  cmp -s "$folder/rpc-calculator.exe" build-windows/app/rpc-calculator.exe || fail "installed exe differs"
  link="$(find "$drive" -name "Recording Calculator.lnk" | head -n 1)"
  [ -n "$link" ] || fail "no Start-menu shortcut"
  strings -a "$link" | grep -qF "C:\\Program Files\\Recording Calculator\\rpc-calculator.exe" ||
    fail "the shortcut does not start the installed program"
  # The report file lands in the working folder: Documents, which the user can write.
  strings -el "$link" | grep -qixE "C:\\\\users\\\\[^\\\\]+\\\\Documents\\\\?" ||
    fail "the shortcut does not start in Documents: $(strings -el "$link" | tr "\n" " ")"
  icon="$(strings -el "$link" | grep -o "C:\\\\windows\\\\Installer\\\\.*\\.ico" | head -n 1)"
  [ -n "$icon" ] || fail "the shortcut has no icon"
  icon_file="$drive/${icon#C:\\}"
  cmp -s "${icon_file//\\//}" app/res/icons/rpc.ico || fail "the shortcut icon is not the program icon"
  wine reg query "$uninstall" /s 2>/dev/null | grep -q "DisplayName.*Recording Calculator" ||
    fail "no uninstall entry"
  # Plans open with the program.
  value() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d "\r" | sed -n "s/^ *$2 *REG_SZ *//p"; }
  [ "$(wine reg query "HKCR\\.rpcplan" /ve 2>/dev/null | tr -d "\r" |
       sed -n "s/^ *(Default) *REG_SZ *//p")" = RecordingCalculator.Plan ] ||
    fail ".rpcplan is not registered: $(wine reg query "HKCR\\.rpcplan" /s 2>&1 | tr -d "\r")"
  [ "$(value "HKCR\\.rpcplan" "Content Type")" = "application/x-rpc-plan+json" ] ||
    fail "the content type of .rpcplan is \"$(value "HKCR\\.rpcplan" "Content Type")\""
  command="$(wine reg query "HKCR\\RecordingCalculator.Plan\\shell\\open\\command" /ve 2>/dev/null |
    tr -d "\r" | sed -n "s/^ *(Default) *REG_SZ *//p")"
  [ "$command" = "\"C:\\Program Files\\Recording Calculator\\rpc-calculator.exe\" \"%1\"" ] ||
    fail "plans open with: $command"
  # Installed again, and a rebuild of the same version over it: one entry each time.
  entries() { wine reg query "$uninstall" /s 2>/dev/null | grep -c "DisplayName.*Recording Calculator"; }
  wine msiexec /i "$msi" /qn || fail "msiexec /i failed the second time"
  [ "$(entries)" -eq 1 ] || fail "installing the MSI again leaves $(entries) uninstall entries"
  wine msiexec /i "$rebuilt" /qn || fail "msiexec /i of a rebuild of the same version failed"
  [ "$(entries)" -eq 1 ] || fail "a rebuild of the same version leaves $(entries) uninstall entries"
  msi=$rebuilt
  # The Windows program has no start-up probe option: wait until its window is
  # shown, then end it.
  wine "C:\\Program Files\\Recording Calculator\\rpc-calculator.exe" & pid=$!
  shown=""
  for _ in $(seq 1 100); do
    # Top-level windows of the program that have a title.
    for id in $(xwininfo -root -children |
                awk "/\"rpc-calculator.exe\" \"rpc-calculator.exe\"/ && \$2 ~ /^\"/ {print \$1}"); do
      info="$(xwininfo -id "$id" 2>/dev/null)" || continue
      if grep -q "Map State: IsViewable" <<< "$info"; then
        shown="$(sed -n "s/^xwininfo: Window id: //p" <<< "$info")"
      fi
    done
    [ -n "$shown" ] && break
    sleep 0.2
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$shown" ] || fail "the installed program showed no window within 20 s"
  echo "window shown: $shown"
  wine msiexec /x "$msi" /qn || fail "msiexec /x failed"
  [ ! -e "$folder" ] || fail "uninstalling left $folder"
  [ -z "$(find "$drive" -name "Recording Calculator.lnk")" ] || fail "uninstalling left the shortcut"
  [ ! -e "${icon_file//\\//}" ] || fail "uninstalling left the shortcut icon"
  if wine reg query "$uninstall" /s 2>/dev/null | grep -q "Recording Calculator"; then
    fail "uninstalling left the uninstall entry"
  fi
  wineserver -k || true
' bash "$msi" "$rebuilt"
rm -rf "$WINEPREFIX" "$rebuilt"
echo "package-test: all packages pass"
