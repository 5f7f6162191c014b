#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Dacilo 2.0 in the user's data folder, $XDG_DATA_HOME/Dacilo2 (by default
# ~/.local/share/Dacilo2), or in the class folder that the administrator set for every user
# of the machine (DACILO2_PASTA, or pasta=FOLDER in /etc/dacilo2/dacilo2.conf). The first time the folder is made from the installation data:
# the files are copied into a staging folder beside it, which takes the folder's name only
# once complete, so a user's data is never overwritten and a half folder is never left.
# DACILO2_PROGRAM and DACILO2_INSTALL_DATA name the program and the installation data
# when they do not lie where an installation puts them (a build tree).
set -u

here=$(dirname "$(readlink -f "$0")")
program=${DACILO2_PROGRAM:-$here/../libexec/dacilo2/dacilo2}
install_data=${DACILO2_INSTALL_DATA:-$here/../share/dacilo2}

# What the launcher did to the data folder. Before a command it is said on standard error,
# since what a command writes to standard output is its own (`dacilo2 --turma -`); before
# the window it goes to standard output in the words that set-up scripts look for.
launcher_args=$#
notice() {
    if [ "$launcher_args" -gt 0 ]; then
        echo "$1" >&2
    else
        echo "$2"
    fi
}

fail() {
    echo "dacilo2: $*" >&2
    exit 1
}

installation_files="dac001.dbx dac002.dbx dac003.dbx dac004.dbx dac009.dbx AJUDA.hlp"

# A class folder for every user of the machine: DACILO2_PASTA, or the line pasta=FOLDER of
# the system-wide setting (DACILO2_CONF names another file, for tests).
conf=${DACILO2_CONF:-/etc/dacilo2/dacilo2.conf}
class_dir=${DACILO2_PASTA:-}
if [ -z "$class_dir" ] && [ -r "$conf" ]; then
    class_dir=$(sed -n 's/^[[:space:]]*pasta[[:space:]]*=[[:space:]]*//p' "$conf" | tail -n 1 |
        sed 's/[[:space:]]*$//')
fi

if [ -n "$class_dir" ]; then
    case $class_dir in
    /*) ;;
    *) fail "a pasta da turma deve ser um caminho completo (começando por /): $class_dir" ;;
    esac
    data_dir=${class_dir%/}
    data_home=$(dirname "$data_dir")
    what="a pasta da turma"
    # The pupils of a class share its files: what one creates, the others may rewrite.
    umask 002
    file_mode=664
    [ -d "$data_home" ] ||
        fail "não foi possível alcançar $what $data_dir: $data_home não existe (o compartilhamento está montado?)"
else
    # A relative or empty XDG_DATA_HOME is not to be used (the XDG base directory rules).
    case ${XDG_DATA_HOME:-} in
    /*) data_home=$XDG_DATA_HOME ;;
    *)
        [ -n "${HOME:-}" ] || fail "a variável HOME não está definida; não há onde guardar os dados."
        data_home=$HOME/.local/share
        ;;
    esac
    data_dir=$data_home/Dacilo2
    what="a pasta de dados"
    file_mode=644
fi

# A start that was killed leaves its staging folder, or a file it was adding, and a program
# killed while it asked the file server for the time its probe file: gone once older than a
# minute, so that a start or a program running on another machine keeps its own.
find "$data_home" -maxdepth 1 -type d -name "$(basename "$data_dir").novo.*" -mmin +1 \
    -exec rm -rf {} + 2>/dev/null
if [ -d "$data_dir" ]; then
    find "$data_dir" -maxdepth 1 -type f \( -name ".*.novo.*" -o -name "dacilo2.relogio.*" \) \
        -mmin +1 -exec rm -f {} + 2>/dev/null
fi

if [ ! -e "$data_dir" ] && [ ! -L "$data_dir" ]; then
    if ! out=$(mkdir -p "$data_home" 2>&1); then
        fail "não foi possível criar $what $data_dir: ${out#mkdir: }"
    fi
    if ! staging=$(mktemp -d "$data_dir.novo.XXXXXX" 2>&1); then
        fail "não foi possível criar $what $data_dir: ${staging#mktemp: }"
    fi
    # shellcheck disable=SC2086 # the list of names is split on purpose
    if ! out=$(cd "$install_data" && cp $installation_files "$staging"/ 2>&1) ||
        ! chmod "$file_mode" "$staging"/* ||
        ! sync "$staging"/* 2>/dev/null; then
        rm -rf "$staging"
        fail "não foi possível copiar os dados da instalação ($install_data) para $data_dir: ${out#cp: }"
    fi
    # A class folder is entered and written by the whole group; the group stays the one
    # of the folder above it when that one is set-group-ID.
    [ "$file_mode" = 664 ] && chmod 2775 "$staging"
    # Another start may have made the folder meanwhile: then its folder is the one used.
    if ! mv -T "$staging" "$data_dir" 2>/dev/null; then
        rm -rf "$staging"
        [ -d "$data_dir" ] || fail "não foi possível criar $what $data_dir."
    else
        notice "dacilo2: $what $data_dir foi criada." "Data directory created: $data_dir"
    fi
else
    [ -d "$data_dir" ] || fail "não foi possível usar $what $data_dir: não é uma pasta."
    # A folder that misses installation files (a copy stopped half way, a file deleted by
    # hand) gets them back; a file that is there is never touched. Each one is copied
    # under a name of its own and linked into place, which fails when another start has
    # put it there meanwhile.
    for f in $installation_files; do
        [ -e "$data_dir/$f" ] || [ -L "$data_dir/$f" ] && continue
        [ -w "$data_dir" ] || fail "não é possível gravar em $what $data_dir: falta $f e não há permissão para criá-lo."
        tmp="$data_dir/.$f.novo.$$"
        if ! out=$(cp "$install_data/$f" "$tmp" 2>&1) || ! chmod "$file_mode" "$tmp"; then
            rm -f "$tmp"
            fail "não foi possível copiar $f da instalação ($install_data) para $data_dir: ${out#cp: }"
        fi
        ln "$tmp" "$data_dir/$f" 2>/dev/null || [ -e "$data_dir/$f" ] || mv "$tmp" "$data_dir/$f"
        rm -f "$tmp"
        notice "dacilo2: $f faltava e foi copiado da instalação para $data_dir." \
            "Added to the data directory: $f"
    done
fi

if [ -n "$class_dir" ]; then
    # A class folder that cannot be written would lose the pupils' results.
    for f in . dac002.dbx dac004.dbx dac009.dbx; do
        [ -w "$data_dir/$f" ] ||
            fail "não é possível gravar em $what $data_dir ($f): peça ao administrador permissão de gravação para o seu grupo."
    done
fi

# File names given to the teacher's commands are taken from where dacilo2 was called,
# not from the data folder the program runs in.
count=$#
previous=
for arg do
    case $previous in
    --importar-licoes | --exportar-licoes | --exportar-resultados) arg=$(realpath -m -- "$arg") ;;
    --turma) [ "$arg" = - ] || arg=$(realpath -m -- "$arg") ;;
    esac
    set -- "$@" "$arg"
    previous=$arg
done
shift "$count"

cd "$data_dir" 2>/dev/null || fail "não foi possível entrar na ${what#a } $data_dir."
exec "$program" "$@"
