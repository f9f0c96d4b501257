#!/usr/bin/env bash
# Brings translations/*.ts up to date with the sources: new texts are added as unfinished
# (to be translated, e.g. with Qt Linguist), texts gone from the
# sources are dropped, existing translations are kept. Run it after adding or changing
# user-visible texts; the test TranslationsComplete fails until every text is translated.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
cd "$root"
"$lupdate" -silent -locations none -no-obsolete -extensions cpp,h \
  core geodesy formats tiles engine services controls app \
  -ts translations/torvix_*.ts "$@"
