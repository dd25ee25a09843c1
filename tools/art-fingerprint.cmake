# Writes the fingerprint of everything that decides what the drawn pictures look like (the
# drawing code, the picture classes it fills, the fonts) as a header, so pictures kept on disk
# by an older build are never taken for this build's. Run by the build whenever one of those
# files changes:
#   cmake -DROOT=<source dir> -DLIST=<file with one path a line, relative to ROOT> -DOUT=<header> -P art-fingerprint.cmake
file(STRINGS "${LIST}" files)
list(SORT files)
set(all "")
foreach(f IN LISTS files)
  file(SHA256 "${ROOT}/${f}" h)
  string(APPEND all "${f} ${h}\n")
endforeach()
string(SHA256 fingerprint "${all}")
string(SUBSTRING "${fingerprint}" 0 32 fingerprint)
file(WRITE "${OUT}.tmp" "// Made by tools/art-fingerprint.cmake; do not edit.\n#pragma once\n#define CREASE_ART_FINGERPRINT \"${fingerprint}\"\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
