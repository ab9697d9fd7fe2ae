#!/usr/bin/env bash
# Builds one package and prints its path (the only line on standard output;
# build messages go to standard error):
#   package.sh deb   Debian package: Release build in build-package/ with Debian's
#                    hardening flags, stripped (cpack -G DEB)
#   package.sh zip   portable Windows zip: rpc-calculator.exe, README.txt, LICENSE.txt
#   package.sh msi   Windows installer, built with wixl
#   package.sh screenshot   docs/screenshot.png (the software-centre picture) and
#                    docs/qt-de.png (in German) anew: the real window after
#                    CALCULATE, on a virtual screen
# The Windows packages take the cross build in build-windows/ (scripts/windows.sh),
# building it first when needed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
version="$(sed -n 's/^project(rpc-calculator VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"

windows_build() {
  "$root/scripts/install-deps.sh" windows package >&2
  cmake --preset windows >&2
  cmake --build --preset windows --parallel 2 >&2
}

case "${1:-}" in
  deb)
    "$root/scripts/install-deps.sh" package >&2
    # fortify, stack protector, RELRO and BIND_NOW; the compiler makes PIE by default.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    cmake --preset package \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >&2
    cmake --build --preset package --parallel 2 --target rpc-calculator rpc_gzipped_docs >&2
    rm -f build-package/rpc-calculator_*.deb
    (cd build-package && cpack -G DEB) >&2
    ls "$root"/build-package/rpc-calculator_"$version"-*.deb
    ;;
  zip)
    windows_build
    rm -f build-windows/rpc-calculator-*.zip
    (cd build-windows && cpack -G ZIP) >&2
    ls "$root/build-windows/rpc-calculator-$version-win64.zip"
    ;;
  msi)
    windows_build
    # wixl takes the files' paths relative to the current folder.
    stage=build-windows/msi-stage
    rm -rf "$stage"
    cmake --install build-windows --prefix "$stage" >&2
    msi="$root/build-windows/rpc-calculator-$version-x64.msi"
    wixl -a x64 -D Version="$version" -D SourceDir="$stage" -D IconFile=app/res/icons/rpc.ico \
      -o "$msi" packaging/windows/rpc-calculator.wxs >&2
    echo "$msi"
    ;;
  screenshot)
    "$root/scripts/install-deps.sh" package screenshot >&2
    cmake --preset package >&2
    cmake --build --preset package --parallel 2 --target rpc-drive >&2
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$0" screenshot-on-display >&2
    echo "$root/docs/screenshot.png $root/docs/qt-de.png"
    ;;
  screenshot-on-display)
    # The driver shows the real window and keeps it open while its script is
    # open, so the picture shows the results of CALCULATE: in English for the
    # software centre, and in German.
    for shot in en:screenshot.png de:qt-de.png; do
      work="$(mktemp -d)"
      mkfifo "$work/script"
      build-package/tools/rpc-drive --gui --lang "${shot%%:*}" < "$work/script" > "$work/out" &
      exec 3> "$work/script"
      printf 'click 2300\ndialog\n' >&3
      for _ in $(seq 1 50); do
        caption="$(sed -n 's/^{"caption":"\([^"]*\)".*/\1/p' "$work/out")"
        [ -n "$caption" ] && xwininfo -name "$caption" 2>/dev/null | grep -q IsViewable && break
        sleep 0.2
      done
      xwd -silent -name "$caption" | xwdtopnm 2>/dev/null | pnmtopng -compression 9 \
        > "docs/${shot#*:}"
      printf 'close\n' >&3
      exec 3>&-
      wait
      rm -rf "$work"
    done
    ;;
  *)
    echo "usage: $0 deb|zip|msi|screenshot" >&2
    exit 2
    ;;
esac
