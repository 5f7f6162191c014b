#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher's seeding rules: the first start makes the data folder from the
# installation data, a later start keeps the user's data, and a folder that cannot be
# made gives a clear message and leaves no half folder behind.
set -u
launcher="$1"
install_data="$2"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# An installed layout around a stand-in program that tells where it runs and with what.
prefix="$work/prefix"
mkdir -p "$prefix/bin" "$prefix/libexec/dacilo2" "$prefix/share/dacilo2"
cp "$launcher" "$prefix/bin/dacilo2"
cp "$install_data"/* "$prefix/share/dacilo2/"
cat >"$prefix/libexec/dacilo2/dacilo2" <<'PROGRAM'
#!/bin/sh
echo "ran in $(pwd) with $*"
PROGRAM
chmod +x "$prefix/bin/dacilo2" "$prefix/libexec/dacilo2/dacilo2"

# 1. The first start seeds $XDG_DATA_HOME/Dacilo2 and runs the program there.
export XDG_DATA_HOME="$work/data"
out=$(HOME="$work/home" "$prefix/bin/dacilo2" --version 2>"$work/err")
[ "$out" = "Data directory created: $XDG_DATA_HOME/Dacilo2
ran in $XDG_DATA_HOME/Dacilo2 with --version" ] || fail "first start: '$out'"
for f in dac001.dbx dac002.dbx dac003.dbx dac004.dbx dac009.dbx AJUDA.hlp; do
  cmp -s "$install_data/$f" "$XDG_DATA_HOME/Dacilo2/$f" || fail "first start: $f not seeded"
done
ls -d "$XDG_DATA_HOME"/Dacilo2.* >/dev/null 2>&1 && fail "a staging folder was left"

# 2. A second start keeps what the user has.
printf 'user data' >"$XDG_DATA_HOME/Dacilo2/dac002.dbx"
rm "$XDG_DATA_HOME/Dacilo2/dac004.dbx"
out=$("$prefix/bin/dacilo2" 2>/dev/null)
[ "$out" = "ran in $XDG_DATA_HOME/Dacilo2 with " ] || fail "second start: '$out'"
[ "$(cat "$XDG_DATA_HOME/Dacilo2/dac002.dbx")" = "user data" ] || fail "second start overwrote dac002.dbx"
[ -e "$XDG_DATA_HOME/Dacilo2/dac004.dbx" ] && fail "second start brought back a removed file"

# The file names of the teacher's commands are taken from where the launcher was called;
# other arguments pass as they are.
mkdir -p "$work/cwd"
out=$(cd "$work/cwd" && "$prefix/bin/dacilo2" --exportar-licoes "minhas lições.txt" -x 2>/dev/null)
[ "$out" = "ran in $XDG_DATA_HOME/Dacilo2 with --exportar-licoes $work/cwd/minhas lições.txt -x" ] ||
  fail "command file name: '$out'"

# 3. Without XDG_DATA_HOME the folder lies under ~/.local/share.
out=$(env -u XDG_DATA_HOME HOME="$work/home" "$prefix/bin/dacilo2" 2>/dev/null | tail -n 1)
[ "$out" = "ran in $work/home/.local/share/Dacilo2 with " ] || fail "default folder: '$out'"

# 4. A data home that cannot be made (a file stands in its way; this also holds for root).
printf 'x' >"$work/plainfile"
if XDG_DATA_HOME="$work/plainfile/sub" "$prefix/bin/dacilo2" >"$work/out" 2>"$work/err"; then
  fail "an impossible data folder started the program"
fi
[ -s "$work/out" ] && fail "the program ran without its data folder"
grep -q "não foi possível criar a pasta de dados $work/plainfile/sub/Dacilo2" "$work/err" ||
  fail "no clear message: $(cat "$work/err")"

# 5. An unwritable data home (only meaningful for a user other than root).
if [ "$(id -u)" -ne 0 ]; then
  mkdir -p "$work/locked" && chmod 555 "$work/locked"
  XDG_DATA_HOME="$work/locked" "$prefix/bin/dacilo2" >/dev/null 2>"$work/err" &&
    fail "an unwritable data home started the program"
  grep -q "não foi possível criar a pasta de dados" "$work/err" || fail "no clear message (read-only)"
  [ -z "$(ls -A "$work/locked")" ] || fail "something was left in an unwritable data home"
fi

# 6. A copy that fails half way leaves no half folder: the next start can seed again.
mv "$prefix/share/dacilo2/dac009.dbx" "$work/dac009.saved"
ln -s "$work/missing" "$prefix/share/dacilo2/dac009.dbx"
export XDG_DATA_HOME="$work/data2"
"$prefix/bin/dacilo2" >"$work/out" 2>"$work/err" && fail "a failed copy started the program"
grep -q "não foi possível copiar os dados da instalação" "$work/err" || fail "no clear copy message: $(cat "$work/err")"
[ -z "$(ls -A "$XDG_DATA_HOME")" ] || fail "a failed copy left: $(ls -A "$XDG_DATA_HOME")"
rm "$prefix/share/dacilo2/dac009.dbx"
mv "$work/dac009.saved" "$prefix/share/dacilo2/dac009.dbx"
out=$("$prefix/bin/dacilo2" 2>/dev/null | tail -n 1)
[ "$out" = "ran in $XDG_DATA_HOME/Dacilo2 with " ] || fail "start after a failed copy: '$out'"

[ "$failures" -eq 0 ] && echo "launcher: all seeding rules hold"
exit "$failures"
