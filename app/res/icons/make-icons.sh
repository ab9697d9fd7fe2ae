#!/usr/bin/env bash
# Renders rpc.svg into the PNG sizes and the .ico that the program carries.
# Needs ImageMagick; the results are committed, so builds do not run this.
set -euo pipefail
cd "$(dirname "$0")"
sizes=(256 128 96 72 64 48 32 24 16)
for s in "${sizes[@]}"; do
  convert -background none rpc.svg -resize "${s}x${s}" "PNG32:rpc-$s.png"
done
convert $(for s in "${sizes[@]}"; do printf 'rpc-%s.png ' "$s"; done) rpc.ico
