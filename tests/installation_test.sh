#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts on a machine: the launcher on the PATH, the program, the
# installation data, the menu entry, the icons, the AppStream data and the manual page;
# the extras module beside the program; the menu entry and the AppStream data pass their
# validators.
set -u
build_dir="$1"
dest="$(mktemp -d)"
trap 'rm -rf "$dest"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

DESTDIR="$dest" cmake --install "$build_dir" --prefix /usr >/dev/null || { echo "FAIL: install"; exit 1; }
root="$dest/usr"
for f in bin/dacilo2 libexec/dacilo2/dacilo2; do
  [ -x "$root/$f" ] || fail "$f is not an installed program"
done
# The charts and the printing: a module beside the program, which alone maps Qt Charts and
# Qt Print Support.
module="$root/libexec/dacilo2/libdacilo_extras.so"
[ -f "$module" ] || fail "libexec/dacilo2/libdacilo_extras.so is not installed"
if command -v readelf >/dev/null; then
  readelf -d "$module" | grep -q 'libQt6Charts' || fail "the extras module needs no Qt Charts"
  readelf -d "$root/libexec/dacilo2/dacilo2" | grep -qE 'libQt6(Charts|PrintSupport)' &&
    fail "the program itself links Qt Charts or Qt Print Support"
fi
# The voice: a module beside the program, which alone maps eSpeak NG and Qt Multimedia.
voice="$root/libexec/dacilo2/libdacilo_voice.so"
[ -f "$voice" ] || fail "libexec/dacilo2/libdacilo_voice.so is not installed"
if command -v readelf >/dev/null; then
  readelf -d "$voice" | grep -q 'libespeak-ng' || fail "the voice module needs no eSpeak NG"
  readelf -d "$root/libexec/dacilo2/dacilo2" | grep -qE 'libespeak-ng|libQt6Multimedia' &&
    fail "the program itself links eSpeak NG or Qt Multimedia"
fi
for f in dac001.dbx dac002.dbx dac003.dbx dac004.dbx dac009.dbx AJUDA.hlp; do
  cmp -s "$build_dir/installdata/$f" "$root/share/dacilo2/$f" || fail "share/dacilo2/$f"
done
for size in 16 22 24 32 48 64 128 256; do
  [ -s "$root/share/icons/hicolor/${size}x${size}/apps/dacilo2.png" ] || fail "icon $size"
done
[ -s "$root/share/icons/hicolor/scalable/apps/dacilo2.svg" ] || fail "scalable icon"
gzip -t "$root/share/man/man1/dacilo2.1.gz" || fail "manual page"
desktop="$root/share/applications/io.github.dacilo.Dacilo2.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Exec=dacilo2' "$desktop" && grep -qx 'Icon=dacilo2' "$desktop" &&
  grep -qx 'Categories=Education;' "$desktop" || fail "menu entry fields"
appstreamcli validate --no-net "$root/share/metainfo/io.github.dacilo.Dacilo2.metainfo.xml" >"$dest/as.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$dest/as.log")"
# Nor a warning or a note: each says something the software centres will miss. AppStream
# before 1.0 (Debian 12) does not know the developer tag yet, which 1.0 asks for.
notes=$(grep -E '^[EWI]: ' "$dest/as.log" | grep -v -E '^I: [^ ]+ unknown-tag developer$')
[ -z "$notes" ] || fail "appstreamcli validate: $notes"
grep -qx '  <project_license>GPL-3.0-or-later</project_license>' \
  "$root/share/metainfo/io.github.dacilo.Dacilo2.metainfo.xml" || fail "AppStream project_license"

# The licence in Debian's machine-readable form, and the teachers' guide beside it.
copyright="$root/share/doc/dacilo2/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not in the machine-readable format"
grep -qx 'License: GPL-3.0-or-later' "$copyright" && ! grep -q 'proprietary' "$copyright" ||
  fail "copyright does not give GPL-3.0-or-later"
grep -q '^Files: .*packaging/icons/\*\.png' "$copyright" || fail "copyright says nothing of the pictures"
guide="$root/share/doc/dacilo2/guia-do-professor.md"
for heading in '## O arquivo de lições' '## Os resultados em CSV' '## Uma pasta para a turma'; do
  grep -qx "$heading" "$guide" || fail "teachers' guide: no '$heading'"
done
# What the manual page and the help send the reader to is installed.
man_text=$(gzip -dc "$root/share/man/man1/dacilo2.1.gz")
grep -q 'README' <<<"$man_text" && fail "the manual page sends the reader to the README, which is not installed"
grep -q 'guia\\-do\\-professor.md' <<<"$man_text" || fail "the manual page does not name the teachers' guide"
# Every option that --help lists has its entry in the manual page, and so has every file
# of its own that the program keeps in the data folder.
help_text=$(cd "$dest" && "$root/libexec/dacilo2/dacilo2" --help 2>&1)
for option in $(grep -oE '^  --[a-z-]+' <<<"$help_text"); do
  grep -q "^\.B[IR]* $(sed 's/-/\\\\-/g' <<<"$option")" <<<"$man_text" ||
    fail "the manual page has no entry for $option"
done
for file in dacteclas.dbx dacilo2.senha dac001.bak; do
  grep -q "$file" <<<"$man_text" || fail "the manual page says nothing of $file"
done

[ "$failures" -eq 0 ] && echo "installation: every file in place and valid"
exit "$failures"
