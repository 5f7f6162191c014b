#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Dacilo 2.0 in the user's data folder, $XDG_DATA_HOME/Dacilo2 (by default
# ~/.local/share/Dacilo2). The first time the folder is made from the installation data:
# the files are copied into a staging folder beside it, which takes the folder's name only
# once complete, so a user's data is never overwritten and a half folder is never left.
# DACILO2_PROGRAM and DACILO2_INSTALL_DATA name the program and the installation data
# when they do not lie where an installation puts them (a build tree).
set -u

here=$(dirname "$(readlink -f "$0")")
program=${DACILO2_PROGRAM:-$here/../libexec/dacilo2/dacilo2}
install_data=${DACILO2_INSTALL_DATA:-$here/../share/dacilo2}

fail() {
    echo "dacilo2: $*" >&2
    exit 1
}

# A relative or empty XDG_DATA_HOME is not to be used (the XDG base directory rules).
case ${XDG_DATA_HOME:-} in
/*) data_home=$XDG_DATA_HOME ;;
*)
    [ -n "${HOME:-}" ] || fail "a variável HOME não está definida; não há onde guardar os dados."
    data_home=$HOME/.local/share
    ;;
esac
data_dir=$data_home/Dacilo2

if [ ! -e "$data_dir" ] && [ ! -L "$data_dir" ]; then
    if ! out=$(mkdir -p "$data_home" 2>&1); then
        fail "não foi possível criar a pasta de dados $data_dir: ${out#mkdir: }"
    fi
    if ! staging=$(mktemp -d "$data_dir.novo.XXXXXX" 2>&1); then
        fail "não foi possível criar a pasta de dados $data_dir: ${staging#mktemp: }"
    fi
    if ! out=$(cp "$install_data"/dac001.dbx "$install_data"/dac002.dbx \
        "$install_data"/dac003.dbx "$install_data"/dac004.dbx "$install_data"/dac009.dbx \
        "$install_data"/AJUDA.hlp "$staging"/ 2>&1) ||
        ! chmod 644 "$staging"/* ||
        ! sync "$staging"/* 2>/dev/null; then
        rm -rf "$staging"
        fail "não foi possível copiar os dados da instalação ($install_data) para $data_dir: ${out#cp: }"
    fi
    # Another start may have made the folder meanwhile: then its folder is the one used.
    if ! mv -T "$staging" "$data_dir" 2>/dev/null; then
        rm -rf "$staging"
        [ -d "$data_dir" ] || fail "não foi possível criar a pasta de dados $data_dir."
    else
        echo "Data directory created: $data_dir"
    fi
fi

# File names given to the teacher's commands are taken from where dacilo2 was called,
# not from the data folder the program runs in.
count=$#
previous=
for arg do
    case $previous in
    --importar-licoes | --exportar-licoes | --exportar-resultados) arg=$(realpath -m -- "$arg") ;;
    esac
    set -- "$@" "$arg"
    previous=$arg
done
shift "$count"

cd "$data_dir" 2>/dev/null || fail "não foi possível entrar na pasta de dados $data_dir."
exec "$program" "$@"
