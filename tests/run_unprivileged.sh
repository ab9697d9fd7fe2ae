#!/bin/sh
# Runs a test program as an ordinary user (nobody), from a copy that user can
# reach wherever the build folder lies: permissions bind ordinary users only.
set -u
bin="$1"
shift
dir="$(mktemp -d /tmp/rpc-unprivileged.XXXXXX)"
chmod 755 "$dir"
cp "$bin" "$dir/"
name="$(basename "$bin")"
chmod 755 "$dir/$name"
cd /tmp
setpriv --reuid=65534 --regid=65534 --clear-groups "$dir/$name" "$@"
rc=$?
rm -rf "$dir"
exit $rc
