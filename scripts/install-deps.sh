#!/usr/bin/env bash
# Installs the Debian packages listed in packages-debian.txt that are missing.
#   install-deps.sh            the packages of the Linux program and its tests
#   install-deps.sh windows    those and the ones of the Windows program
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
want_windows=0
if [ "${1:-}" = "windows" ]; then want_windows=1; fi
wanted=()
while read -r line; do
  line="${line%%#*}"
  line="$(echo "$line" | xargs)"
  [ -z "$line" ] && continue
  if [[ "$line" == windows:* ]]; then
    [ "$want_windows" -eq 1 ] || continue
    line="$(echo "${line#windows:}" | xargs)"
  fi
  wanted+=("$line")
done < "$here/packages-debian.txt"
missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
