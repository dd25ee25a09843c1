#!/bin/sh
# Plays one demo script headless as its own header line says (the "#   crease ..." line), with a
# fresh data folder and its screenshots written into a scratch folder instead of /tmp/crease-demo,
# and fails when the game does: a press that finds no button, a screenshot not taken, a save
# that did not reach the disk all end the run with exit code 1.
#   run-demo.sh CREASE_BINARY DEMO_SCRIPT
set -eu
crease=$1
demo=$2
work=$(mktemp -d /tmp/crease-demo-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
# The arguments the header gives, without its own data folder and script.
args=$(sed -n 's/^#[[:space:]]*crease[[:space:]]//p' "$demo" | head -n 1 |
       sed -e 's/--data-dir [^ ]*//' -e 's/--script [^ ]*//')
[ -n "$args" ] || { echo "$demo: no '#   crease ...' line to say how it is run"; exit 1; }
sed "s#/tmp/crease-demo/#$work/shots/#g" "$demo" > "$work/script.txt"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# shellcheck disable=SC2086  # the header's arguments are words
if ! "$crease" $args --data-dir "$work/data" --script "$work/script.txt" > "$work/log.txt" 2>&1; then
  grep -E "^\[error\]" "$work/log.txt" | head -n 20
  echo "$demo did not run cleanly (log above)"
  exit 1
fi
echo "$demo ran cleanly ($(grep -c '^\[info\] Screenshot' "$work/log.txt") screenshots)"
