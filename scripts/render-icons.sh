#!/usr/bin/env bash
# Renders the program's icon (resources/linux/cloudclient.svg) to the PNG sizes the
# package and the windows use. The PNGs are kept in the tree; run this after the
# drawing changes. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
svg=$root/resources/linux/cloudclient.svg
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$root/resources/icons/cloudclient-$size.png"
done
