#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher's seeding rules: the first start makes the data folder from the
# installation data, a later start keeps the user's data and adds the installation files
# that are missing, and a folder that cannot be made gives a clear message and leaves no
# half folder behind. The class folder of a lab: the system-wide setting, and two users of
# one machine sharing it (as root, with the real program and the test worker: $3 $4).
set -u
launcher="$1"
install_data="$2"
real_program="${3:-}"
worker="${4:-}"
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
# What the launcher says goes to standard error: `dacilo2 --turma - | …` gets the table alone.
[ "$out" = "ran in $XDG_DATA_HOME/Dacilo2 with --version" ] || fail "first start: '$out'"
[ "$(cat "$work/err")" = "dacilo2: a pasta de dados $XDG_DATA_HOME/Dacilo2 foi criada." ] ||
  fail "first start said: '$(cat "$work/err")'"
for f in dac001.dbx dac002.dbx dac003.dbx dac004.dbx dac009.dbx AJUDA.hlp; do
  cmp -s "$install_data/$f" "$XDG_DATA_HOME/Dacilo2/$f" || fail "first start: $f not seeded"
done
ls -d "$XDG_DATA_HOME"/Dacilo2.* >/dev/null 2>&1 && fail "a staging folder was left"

# 2. A second start keeps what the user has, and gives back an installation file that
# is missing.
printf 'user data' >"$XDG_DATA_HOME/Dacilo2/dac002.dbx"
rm "$XDG_DATA_HOME/Dacilo2/dac004.dbx"
out=$("$prefix/bin/dacilo2" --version 2>"$work/err")
[ "$out" = "ran in $XDG_DATA_HOME/Dacilo2 with --version" ] || fail "second start: '$out'"
[ "$(cat "$work/err")" = "dacilo2: dac004.dbx faltava e foi copiado da instalação para $XDG_DATA_HOME/Dacilo2." ] ||
  fail "second start said: '$(cat "$work/err")'"
# Before the window (no command) the launcher says it on standard output, as it always has.
rm "$XDG_DATA_HOME/Dacilo2/dac004.dbx"
out=$("$prefix/bin/dacilo2" 2>"$work/err")
[ "$out" = "Added to the data directory: dac004.dbx
ran in $XDG_DATA_HOME/Dacilo2 with " ] || fail "window start: '$out'"
[ -s "$work/err" ] && fail "window start said on standard error: '$(cat "$work/err")'"
[ "$(cat "$XDG_DATA_HOME/Dacilo2/dac002.dbx")" = "user data" ] || fail "second start overwrote dac002.dbx"
cmp -s "$install_data/dac004.dbx" "$XDG_DATA_HOME/Dacilo2/dac004.dbx" || fail "dac004.dbx not added back"

# A half-made folder (a copy stopped half way by an older version) is completed without
# touching what it has; staging left by a killed start goes once it is old, a start
# running meanwhile keeps its own.
half="$work/half"
mkdir -p "$half/Dacilo2" "$half/Dacilo2.novo.killed" "$half/Dacilo2.novo.running"
printf 'lessons of the teacher' >"$half/Dacilo2/dac001.dbx"
printf 'students' >"$half/Dacilo2/dac002.dbx"
touch "$half/Dacilo2.novo.killed/dac001.dbx" "$half/Dacilo2/.dac003.dbx.novo.1234" \
  "$half/Dacilo2/dacilo2.relogio.lab01.4321"
touch -d '10 minutes ago' "$half/Dacilo2.novo.killed" "$half/Dacilo2/.dac003.dbx.novo.1234" \
  "$half/Dacilo2/dacilo2.relogio.lab01.4321"
out=$(XDG_DATA_HOME="$half" "$prefix/bin/dacilo2" 2>&1 | tail -n 1)
[ "$out" = "ran in $half/Dacilo2 with " ] || fail "half folder: '$out'"
[ "$(cat "$half/Dacilo2/dac001.dbx")$(cat "$half/Dacilo2/dac002.dbx")" = "lessons of the teacherstudents" ] ||
  fail "a half folder's own files were touched"
for f in dac003.dbx dac004.dbx dac009.dbx AJUDA.hlp; do
  cmp -s "$install_data/$f" "$half/Dacilo2/$f" || fail "half folder: $f not added"
done
[ "$(ls -A "$half" | tr '\n' ' ')" = "Dacilo2 Dacilo2.novo.running " ] || fail "staging: $(ls -A "$half")"
[ -z "$(find "$half/Dacilo2" -name '*novo*' -o -name 'dacilo2.relogio.*')" ] || fail "a killed copy's file was left: $(ls -A "$half/Dacilo2")"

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

# 7. The class folder: DACILO2_PASTA, else pasta= in the system-wide setting, before the
# personal folder; seeded on first use, the group may write what is in it.
mkdir -p "$work/srv"
printf '# the lab of 5A\n pasta = %s/srv/turma-5a \n' "$work" >"$work/dacilo2.conf"
export DACILO2_CONF="$work/dacilo2.conf"
out=$("$prefix/bin/dacilo2" --versao 2>&1)
[ "$out" = "dacilo2: a pasta da turma $work/srv/turma-5a foi criada.
ran in $work/srv/turma-5a with --versao" ] || fail "class folder from the setting: '$out'"
[ "$(stat -c %a "$work/srv/turma-5a" "$work/srv/turma-5a/dac004.dbx" | tr '\n' ' ')" = "2775 664 " ] ||
  fail "class folder modes: $(stat -c %a "$work/srv/turma-5a" "$work/srv/turma-5a/dac004.dbx")"
out=$(DACILO2_PASTA="$work/srv/outra" "$prefix/bin/dacilo2" 2>/dev/null | tail -n 1)
[ "$out" = "ran in $work/srv/outra with " ] || fail "DACILO2_PASTA before the setting: '$out'"

# A class folder that cannot be reached (the share is not mounted) or written, or that is
# not a full path, is named in a clear message and the program does not run.
for case in "$work/nao-montado/turma|não foi possível alcançar a pasta da turma $work/nao-montado/turma: $work/nao-montado não existe" \
  "turma-5a|a pasta da turma deve ser um caminho completo" \
  "$work/plainfile|não foi possível usar a pasta da turma $work/plainfile: não é uma pasta"; do
  folder=${case%%|*}
  message=${case#*|}
  if DACILO2_PASTA="$folder" "$prefix/bin/dacilo2" >"$work/out" 2>"$work/err"; then
    fail "class folder $folder: the program ran"
  fi
  [ -s "$work/out" ] && fail "class folder $folder: the program ran"
  grep -qF "$message" "$work/err" || fail "class folder $folder: $(cat "$work/err")"
done
unset DACILO2_CONF

# 8. Two users of one machine on the class folder, with the real program: the teacher
# enrols, the pupil (another account of the class's group) ends a lesson, and the teacher
# finds his result. Needs root to switch users, and the programs.
if [ "$(id -u)" -ne 0 ] || [ -z "$real_program" ] || ! command -v setpriv >/dev/null; then
  echo "two users on the class folder: not run (needs root, setpriv and the programs)"
else
  chmod 755 "$work"
  # The other accounts run copies of the programs: the build tree may lie in a folder that
  # only its owner may enter (a clone under /root).
  install -m 755 "$real_program" "$prefix/libexec/dacilo2/dacilo2.real"
  install -m 755 "$worker" "$prefix/libexec/dacilo2/fault_worker"
  real_program="$prefix/libexec/dacilo2/dacilo2.real"
  worker="$prefix/libexec/dacilo2/fault_worker"
  lab="$work/lab"
  mkdir -p "$lab/srv" "$lab/prof" "$lab/aluno"
  chgrp 61000 "$lab/srv" && chmod 2775 "$lab/srv"
  chown 61001 "$lab/prof"
  chown 61002 "$lab/aluno"
  printf 'pasta=%s/srv/turma-5a\n' "$lab" >"$lab/dacilo2.conf"
  as() { # as UID HOME PROGRAM ARGS...
    uid=$1 home=$2 program=$3
    shift 3
    (cd "$home" && setpriv --reuid="$uid" --regid=61000 --clear-groups \
      env HOME="$home" DACILO2_CONF="$lab/dacilo2.conf" DACILO2_PROGRAM="$program" \
      QT_QPA_PLATFORM=offscreen "$prefix/bin/dacilo2" "$@")
  }
  as 61001 "$lab/prof" "$worker" enrol . "JOANA SILVA" >/dev/null 2>"$work/err" ||
    fail "the teacher could not enrol: $(cat "$work/err")"
  as 61002 "$lab/aluno" "$worker" result . "JOANA SILVA" 3 >/dev/null 2>"$work/err" ||
    fail "the pupil's lesson end was not saved: $(cat "$work/err")"
  as 61001 "$lab/prof" "$real_program" --turma turma.csv >/dev/null 2>"$work/err" ||
    fail "the teacher's class view failed: $(cat "$work/err")"
  grep -q "^JOANA SILVA,INICIANTE,1,1,1,120.0,100.0,1/2/24" "$lab/prof/turma.csv" 2>/dev/null ||
    fail "the pupil's result did not reach the teacher's class view: $(cat "$lab/prof/turma.csv" 2>&1)"
  [ "$(stat -c %a "$lab/srv/turma-5a/dac002.dbx")" = 664 ] ||
    fail "the students' file is no longer the group's: $(stat -c %a "$lab/srv/turma-5a/dac002.dbx")"
  [ -e "$lab/prof/.local/share/Dacilo2" ] && fail "a personal folder was made beside the class folder"
fi

[ "$failures" -eq 0 ] && echo "launcher: all seeding rules hold"
exit "$failures"
