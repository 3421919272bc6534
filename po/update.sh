#!/bin/sh
# Gathers the game's texts into po/tripile.pot and merges them into the
# catalogues, so a new text shows up there untranslated and a text that left
# the sources shows up as obsolete (#~). Run it after changing a text; then
# translate what is new and drop what is obsolete.
#
#   sh po/update.sh           update po/tripile.pot and the catalogues
#   sh po/update.sh --check   change nothing; fail unless every text of the
#                             sources is translated (not fuzzy) in every
#                             catalogue, no catalogue keeps a text the sources
#                             lost, and the files are sound (msgfmt --check)
set -e
cd "$(dirname "$0")/.."
catalogues="po/zh_CN.po po/zh_TW.po"
pot=po/tripile.pot
if [ "$1" = --check ]; then
  pot=$(mktemp)
  trap 'rm -f "$pot" "$pot.po"' EXIT
fi
# The keywords of src/menus/game_texts.h and the baker's texts::Text(language, ...).
find src tools/bake -name '*.cpp' -o -name '*.h' | grep -v '^src/texts/' | LC_ALL=C sort |
  xgettext --language=C++ --from-code=UTF-8 --keyword --keyword=Tr --keyword=TrC:1c,2 --keyword=N_ --keyword=Text:2 \
    --add-comments=TRANSLATORS: --package-name=tripile --sort-by-file --add-location=file --no-wrap \
    --files-from=- --output="$pot"
if [ "$1" = --check ]; then
  status=0
  for catalogue in $catalogues; do
    msgfmt --check --output-file=/dev/null "$catalogue" || status=1
    msgcmp "$catalogue" "$pot" || status=1
    msgmerge --quiet --no-fuzzy-matching --output-file="$pot.po" "$catalogue" "$pot"
    if grep -q '^#~' "$pot.po"; then
      echo "$catalogue: texts the sources no longer have (run sh po/update.sh and drop the #~ entries):" >&2
      grep '^#~ msgid' "$pot.po" >&2
      status=1
    fi
  done
  exit $status
fi
for catalogue in $catalogues; do
  msgmerge --quiet --update --backup=none --no-wrap --no-fuzzy-matching --add-location=file "$catalogue" "$pot"
done
# A date in the files would change them on every run.
sed -i '/^"POT-Creation-Date: /d' "$pot" $catalogues
