#!/usr/bin/env bash
# Installs the Debian packages listed in packages-debian.txt that are missing.
#   install-deps.sh                 the packages of the Linux program and its tests
#   install-deps.sh GROUP...        those and the ones of each named group
#                                   (lines "GROUP: NAME", e.g. windows)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
groups=" $* "
wanted=()
while read -r line; do
  line="${line%%#*}"
  line="$(echo "$line" | xargs)"
  [ -z "$line" ] && continue
  if [[ "$line" =~ ^([a-z0-9-]+):(.*)$ ]]; then
    [[ "$groups" == *" ${BASH_REMATCH[1]} "* ]] || continue
    line="$(echo "${BASH_REMATCH[2]}" | xargs)"
  fi
  wanted+=("$line")
done < "$here/packages-debian.txt"
missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The tests run once more under a comma-decimal locale: make sure the machine has it.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  "${sudo_cmd[@]}" localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
fi
