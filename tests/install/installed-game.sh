#!/bin/sh
# The game as a player installs it: `cmake --install` into a fresh prefix, the prefix moved
# somewhere else, and the game started from an unrelated folder on SDL's dummy window and sound,
# with the source tree's assets out of reach. It must find every sound and font beside itself.
#   installed-game.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
tmp=$(mktemp -d /tmp/crease-installed-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "installed game: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" || { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }
# Everything under the prefix is found relative to the program: the tree can move.
mv "$tmp/prefix" "$tmp/moved"
root=$tmp/moved
for f in bin/crease share/crease/fonts/DejaVuSans.ttf share/crease/fonts/DejaVuSans-Bold.ttf \
         share/crease/fonts/LICENSE-DejaVu.txt share/applications/crease.desktop \
         share/icons/hicolor/scalable/apps/crease.svg; do
    [ -f "$root/$f" ] || fail "$f is not installed"
done
[ -x "$root/bin/crease" ] || fail "bin/crease is not a program"
want=$(cd "$source/assets/Sounds" && find . -type f | sort)
got=$(cd "$root/share/crease/Sounds" && find . -type f | sort)
[ "$want" = "$got" ] || fail "the installed sounds are not the game's sounds"
grep -q '^Exec=crease$' "$root/share/applications/crease.desktop" || fail "the desktop entry does not start crease"
grep -q '^Icon=crease$' "$root/share/applications/crease.desktop" || fail "the desktop entry has no icon"

mkdir "$tmp/elsewhere"
cat >"$tmp/elsewhere/run.txt" <<SCRIPT
at 9.0 screenshot $tmp/elsewhere/home.png
at 9.2 quit
SCRIPT
game="cd '$tmp/elsewhere' && env -u CREASE_ASSETS SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    '$root/bin/crease' --data-dir '$tmp/data' --seed 1 --script run.txt"
# Where a user namespace can be had, the source tree's assets are hidden behind an empty folder.
if unshare -rm true 2>/dev/null; then
    hidden=yes
    unshare -rm sh -c "mount -t tmpfs none '$source/assets' && $game" 2>"$tmp/log" || { cat "$tmp/log" >&2; fail "the game failed"; }
else
    hidden=no
    sh -c "$game" 2>"$tmp/log" || { cat "$tmp/log" >&2; fail "the game failed"; }
fi
grep -q "Game files from $root/share/crease" "$tmp/log" || { cat "$tmp/log" >&2; fail "the game did not read its files from beside itself"; }
if grep -E "no clip|cannot read the font|Cannot open font|could not decode|No game files" "$tmp/log" >&2; then
    fail "the game missed some of its files"
fi
grep -q "Audio: mixer open" "$tmp/log" || { cat "$tmp/log" >&2; fail "the sound did not start"; }
[ -s "$tmp/elsewhere/home.png" ] || fail "no screenshot of the home page"
echo "installed game ran from $tmp/elsewhere with its files in $root/share/crease (source assets hidden: $hidden)"
