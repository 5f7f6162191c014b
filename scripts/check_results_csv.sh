#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opens a results CSV the way LibreOffice Calc opens it under the Brazilian locale and
# lists what each cell became (type, value, text), one row of the sheet per line:
#   ./scripts/check_results_csv.sh resultados.csv
# The import options are the ones the README gives teachers: UTF-8, comma, quote, and
# the column "precisao" read as English (USA), whose decimal point it uses. Fails when a
# precision cell does not come out as a number.
set -euo pipefail
command -v soffice >/dev/null || { echo "needs LibreOffice: apt-get install libreoffice-calc-nogui" >&2; exit 2; }
csv="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$csv" "$work/r.csv"
cd "$work"
env -u LC_ALL LANG=pt_BR.UTF-8 soffice "-env:UserInstallation=file://$work/profile" --headless \
  --infilter="CSV:44,34,76,1,5/10" --convert-to fods r.csv >/dev/null 2>&1
# One line per sheet row, one "type value text" per cell, cells parted by "|".
tr -d '\n' < r.fods | sed -E -e 's/>[[:space:]]+</></g' -e 's|<table:table-row[ >]|\n&|g' \
  | sed -E -n -e 's|</table:table-row>.*||' -e 's|<table:table-row[^>]*>||' \
      -e 's|<table:table-cell[^>]*office:value-type="([a-z]+)"( office:(date-)?value="([^"]*)")?[^>]*><text:p>([^<]*)</text:p></table:table-cell>|\1 \4 "\5"\||g' \
      -e 's/\|$//' -e '2,$p' \
  | tee cells.txt
# Row 1 is the header; from row 2 on the fifth cell is the precision.
if awk -F'|' 'NR > 1 && $5 !~ /^float / { bad = 1 } END { exit !bad }' cells.txt; then
  echo "a precision cell was not read as a number" >&2
  exit 1
fi
