#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a Debian package of Dacilo 2.0 the way a school installs it: on a fresh machine of
# its release (a pristine root from a tarball, e.g. one made by debootstrap --variant=minbase),
#   1. `apt-get install ./dacilo2_*.deb` installs it and pulls no -dev package nor compiler;
#   2. a new user, under pt_BR.UTF-8, starts it from its menu entry's Exec line on an X
#      display: the data folder is seeded and the program is still running 15 s later;
#      `dacilo2 --help` names that data folder; the guide and the manual page are there;
#   3. lintian of that release, installed afterwards, says nothing of the package, not even
#      an informational tag (its output is printed).
# Prints one "FAIL ..." line per failure and ends with "package check: PASS" or a FAIL count.
#
# usage: sudo scripts/check_package.sh DEB ROOT_TARBALL
# Needs root, unshare, chroot, tar and Xvfb on this machine, and the network for apt-get.
set -uo pipefail

if [[ ${1:-} == --inner ]]; then
  # In private mount and PID namespaces: what is mounted here ends with them.
  root=$2
  shift 2
  set -e
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs tmpfs "$root/dev/shm"
  mkdir -p "$root/tmp/.X11-unix"
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  set +e
  exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb "$@"
fi

deb=${1:?usage: check_package.sh DEB ROOT_TARBALL}
tarball=${2:?usage: check_package.sh DEB ROOT_TARBALL}
self=$(readlink -f "$0")
[[ $(id -u) == 0 ]] || { echo "check_package.sh: must run as root (chroot)" >&2; exit 2; }
[[ -f $deb && -f $tarball ]] || { echo "check_package.sh: no such file: $deb or $tarball" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "check_package.sh: needs Xvfb" >&2; exit 2; }

work=$(mktemp -d /var/tmp/dacilo2-package-check.XXXXXX)
xvfb_pid=""
cleanup() {
  [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null
  # Nothing stays mounted (the namespaces are gone); the root is removed only if so.
  findmnt -rn -o TARGET | grep -q "^$work/" || rm -rf "$work"
}
trap cleanup EXIT
root=$work/root
mkdir -p "$root"
tar -C "$root" --numeric-owner -xzf "$tarball" || { echo "check_package.sh: could not unpack $tarball" >&2; exit 2; }
mkdir -p "$root/etc/cups" && echo "ServerName /run/cups/cups.sock" >"$root/etc/cups/client.conf"
cp "$deb" "$root/tmp/" || exit 2
deb_in=/tmp/$(basename "$deb")

failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}
inroot() { # inroot CMD...: runs CMD in the root as root
  unshare --mount --pid --fork --kill-child --propagation private -- /bin/bash "$self" --inner "$root" "$@"
}

# The machine's own set-up: a Brazilian locale, as the installer makes it.
inroot /bin/bash -c 'export DEBIAN_FRONTEND=noninteractive; apt-get update -q \
  && apt-get install -y -q --no-install-recommends locales \
  && echo "pt_BR.UTF-8 UTF-8" >>/etc/locale.gen && locale-gen' >"$work/setup.log" 2>&1 ||
  { echo "check_package.sh: could not set up the root, see:"; tail -5 "$work/setup.log"; exit 2; }

# 1. The installation, as the README says it.
inroot dpkg-query -W -f='${Package}\n' | sort >"$work/before"
if ! inroot /bin/bash -c "DEBIAN_FRONTEND=noninteractive apt-get install -y -q $deb_in" >"$work/install.log" 2>&1; then
  fail "install: $(grep -E '^E: ' "$work/install.log" | head -3 | tr '\n' ' ')"
fi
inroot dpkg-query -W -f='${Package}\n' | sort >"$work/after"
added=$(comm -13 "$work/before" "$work/after")
echo "package check: the installation added $(wc -w <<<"$added") packages"
pulled=$(grep -E -e '-dev$' -e '^(gcc|g\+\+|cpp|clang|cmake|make|ninja-build)(-[0-9.]+)?$' -e 'x86-64-linux-gnu$' <<<"$added")
[[ -z $pulled ]] || fail "install pulled build packages: $(tr '\n' ' ' <<<"$pulled")"

# 2. A new user starts it from the menu entry, in Portuguese, on an X display of its own.
inroot useradd -m -s /bin/bash aluna || fail "useradd"
desktop=$root/usr/share/applications/io.github.dacilo.Dacilo2.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop" 2>/dev/null | head -1)
[[ -n $exec_line ]] || fail "the menu entry has no Exec line"
exec 8< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r _ xvfb_pid <&8
read -r -t 30 display_number <&8 || fail "Xvfb did not start"
uid=$(inroot id -u aluna)
session="runuser -u aluna -- env HOME=/home/aluna USER=aluna LOGNAME=aluna SHELL=/bin/bash
  LANG=pt_BR.UTF-8 DISPLAY=:${display_number:-0} XDG_RUNTIME_DIR=/tmp/runtime-aluna"
inroot install -d -m 700 -o "$uid" -g "$uid" /tmp/runtime-aluna
# shellcheck disable=SC2086 # the session's words and the Exec line are split on purpose
inroot $session /bin/sh -c "cd /home/aluna && timeout -s TERM 15 $exec_line; echo \"status \$?\"" \
  >"$work/start.log" 2>&1
status=$(sed -n 's/^status //p' "$work/start.log" | tail -1)
[[ $status == 124 ]] || fail "the program from '$exec_line' ended by itself (status ${status:-?}): $(tail -3 "$work/start.log" | tr '\n' ' ')"
data=/home/aluna/.local/share/Dacilo2
for f in dac001.dbx dac002.dbx dac003.dbx dac004.dbx dac009.dbx AJUDA.hlp; do
  [[ -f $root$data/$f ]] || fail "the data folder $data has no $f"
done
[[ -s $root$data/dac001.dbx ]] || fail "the data folder has no lessons"
errors=$(grep -v -E '^(status [0-9]+|Data directory created: .*|dacilo2: a pasta de dados .* foi criada\.)$' "$work/start.log")
[[ -z $errors ]] || echo "package check: the program said: $errors"
# shellcheck disable=SC2086
help=$(inroot $session /bin/sh -c 'cd /tmp && dacilo2 --help' 2>&1)
grep -qx "  $data" <<<"$help" || fail "dacilo2 --help does not name the data folder $data: $help"
[[ -s $root/usr/share/doc/dacilo2/guia-do-professor.md ]] || fail "no teachers' guide"
[[ -s $root/usr/share/doc/dacilo2/copyright ]] || fail "no copyright file"
[[ -s $root/usr/share/man/man1/dacilo2.1.gz ]] || fail "no manual page"

# 3. Lintian of the same release.
if inroot /bin/bash -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends lintian' \
  >"$work/lintian-install.log" 2>&1; then
  inroot lintian --version
  # As a user (lintian warns against root), with the informational tags as well.
  inroot runuser -u aluna -- env HOME=/home/aluna lintian --display-info "$deb_in" >"$work/lintian.log" 2>&1
  echo "package check: lintian's output ($(wc -l <"$work/lintian.log") lines):"
  sed 's/^/  /' "$work/lintian.log"
  [[ ! -s $work/lintian.log ]] || fail "lintian: $(wc -l <"$work/lintian.log") lines of output"
else
  fail "could not install lintian: $(tail -1 "$work/lintian-install.log")"
fi

if [[ $failures -gt 0 ]]; then
  echo "package check: FAIL ($failures failures)"
  exit 1
fi
echo "package check: PASS"
