#!/usr/bin/env bash
# Sets up and builds Dacilo 2.0, seeds the data directory on first use and starts the
# program with that directory as its current directory. A user's data is never
# overwritten: the installation files are copied only into a directory that does not
# exist yet.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export DACILO_CMAKE_ARGS="${DACILO_CMAKE_ARGS:--DDACILO_BUILD_TESTS=OFF -DDACILO_BUILD_BENCH=OFF}"
"$root/scripts/setup.sh"
build_dir="${DACILO_BUILD_DIR:-$root/build}"

data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/Dacilo2"
if [ ! -e "$data_dir" ]; then
  mkdir -p "$(dirname "$data_dir")"
  staging="$(mktemp -d "$data_dir.new.XXXXXX")"
  cp "$build_dir"/installdata/* "$staging"/
  chmod 644 "$staging"/*
  mv "$staging" "$data_dir"
  echo "Data directory created: $data_dir"
fi

# File names given to the teacher's commands are taken from where run.sh was called.
args=()
previous=""
for arg in "$@"; do
  case "$previous" in
    --importar-licoes | --exportar-licoes | --exportar-resultados) args+=("$(realpath -m -- "$arg")") ;;
    *) args+=("$arg") ;;
  esac
  previous="$arg"
done

cd "$data_dir"
exec "$build_dir/dacilo2" ${args[@]+"${args[@]}"}
