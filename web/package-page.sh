#!/usr/bin/env bash
# Puts the page beside the built game in <build folder> and stamps the service worker with the
# checksum of every file it keeps, so each build is its own version for players' browsers.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
OUT="$1"
cp "$HERE"/page/index.html "$HERE"/page/crease-page.js "$HERE"/page/crease-page.css \
   "$HERE"/page/manifest.webmanifest "$OUT"/
cp "$HERE"/../packaging/crease.svg "$OUT"/icon.svg
FILES=(index.html crease-page.js crease-page.css manifest.webmanifest icon.svg crease.js crease.wasm crease.data)
for f in "${FILES[@]}"; do
  [ -f "$OUT/$f" ] || { echo "package-page: $OUT/$f is missing" >&2; exit 1; }
done
VERSION="$(cd "$OUT" && cat "${FILES[@]}" | sha256sum | cut -c1-16)"
LIST="[$(printf "'%s'," "${FILES[@]}" | sed 's/,$//')]"
sed -e "s/@VERSION@/$VERSION/" -e "s/@FILES@/$LIST/" "$HERE"/page/sw.js >"$OUT"/sw.js
echo "$VERSION"
