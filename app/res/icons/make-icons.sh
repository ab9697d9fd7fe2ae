#!/usr/bin/env bash
# Renders rpc.svg into the PNG sizes and the .ico that the program carries.
# Needs ImageMagick and icotool (icoutils); the results are committed, so builds
# do not run this. The .ico keeps 16 to 48 pixels as bitmaps, which every
# Windows version reads, and the larger sizes as PNG, which keeps it small.
set -euo pipefail
cd "$(dirname "$0")"
sizes=(256 128 96 72 64 48 32 24 16)
for s in "${sizes[@]}"; do
  convert -background none rpc.svg -resize "${s}x${s}" "PNG32:rpc-$s.png"
done
args=()
for s in "${sizes[@]}"; do
  if [ "$s" -ge 64 ]; then args+=(--raw="rpc-$s.png"); else args+=("rpc-$s.png"); fi
done
icotool -c -b 32 -o rpc.ico "${args[@]}"
