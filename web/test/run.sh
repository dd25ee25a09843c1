#!/usr/bin/env bash
# The web version's checks, after `make web` and the desktop build: the bot's seeded sim in node
# against the desktop's, ball for ball, then the game in Debian's headless chromium (installed
# here if missing) driven by puppeteer-core from npm. Prints "N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/../.."
SUDO=""
[ "$(id -u)" = 0 ] || SUDO=sudo
if ! command -v chromium >/dev/null; then
  $SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q chromium
fi
(cd web/test && npm install --no-audit --no-fund --loglevel=error)

# The same summary from node and from the desktop (the speed figures aside).
strip() { sed -E 's/"(wall_seconds|realtime_factor)":[0-9.e+-]+,?//g'; }
sim_passed=0
sim_failed=0
for skill in good random; do
  d1="$(mktemp -d)"
  native="$(build/default/crease sim --mode quick --matches 5 --seed 5 --skill $skill --json --data-dir "$d1" | tail -1 | strip)"
  web="$(node build/web/crease.js sim --mode quick --matches 5 --seed 5 --skill $skill --json --data-dir /tmp/sim 2>/dev/null | tail -1 | strip)"
  rm -rf "$d1"
  if [ -n "$native" ] && [ "$native" = "$web" ]; then
    echo "ok   node sim ($skill) matches the desktop's"
    sim_passed=$((sim_passed + 1))
  else
    echo "FAIL node sim ($skill) differs from the desktop's:"; echo "  desktop: $native"; echo "  node:    $web"
    sim_failed=$((sim_failed + 1))
  fi
done

set +e
out="$(node web/test/browser-test.js build/web build/default/crease 2>&1)"
rc=$?
set -e
echo "$out" | sed '$d'
passed="$(echo "$out" | tail -1 | sed -E 's/^([0-9]+) passed, ([0-9]+) failed$/\1/')"
failed="$(echo "$out" | tail -1 | sed -E 's/^([0-9]+) passed, ([0-9]+) failed$/\2/')"
case "$passed$failed" in *[!0-9]*|"") passed=0; failed=1 ;; esac
passed=$((passed + sim_passed))
failed=$((failed + sim_failed))
echo "web: $passed passed, $failed failed"
[ "$failed" = 0 ] && [ $rc = 0 ]
