#!/usr/bin/python3
"""Splits the browser build's asset folder in two, so the consent dialog and
the menu come before the whole set: START keeps every file, but those only
play shows (levels, tiles, tray, combo and level end pictures) are stand-ins
there (a picture's first 24 bytes, which hold its size, and empty texts);
MORE keeps those files whole,
packed for the page to fetch once the game runs. The house ads' pictures,
shown from the menu, stay whole in START (named in the ads' sources).

    tools/web/split_assets.py ASSET_DIR SOURCE_DIR START_DIR MORE_DATA MORE_INDEX
"""
import json
import pathlib
import re
import shutil
import sys

# Shown only in play: the levels, the tiles and tray pictures, the combo
# numbers and the level end's words.
DEFERRED = ('LevelTab/', 'Cells/Material/', 'Sprite/', 'BonusScore/', 'UI/text_')
PNG_HEAD = 24  # signature and the header chunk's width and height


def shown_from_menus(source_dir):
    pictures = set()
    for path in pathlib.Path(source_dir, 'ads').rglob('*.cpp'):
        pictures |= {m + '.png' for m in re.findall(r'"(Sprite/[^"]+)"', path.read_text(encoding='utf-8'))}
    return pictures


def main(asset_dir, source_dir, start_dir, more_data, more_index):
    assets = pathlib.Path(asset_dir)
    start = pathlib.Path(start_dir)
    shutil.rmtree(start, ignore_errors=True)
    keep_whole = shown_from_menus(source_dir)
    index = {}
    with open(more_data, 'wb') as packed:
        for path in sorted(p for p in assets.rglob('*') if p.is_file()):
            name = path.relative_to(assets).as_posix()
            target = start / name
            target.parent.mkdir(parents=True, exist_ok=True)
            data = path.read_bytes()
            if not name.startswith(DEFERRED) or name in keep_whole:
                target.write_bytes(data)
                continue
            target.write_bytes(data[:PNG_HEAD] if name.endswith('.png') else b'')
            index[name] = [packed.tell(), len(data)]
            packed.write(data)
    pathlib.Path(more_index).write_text(json.dumps({'files': index}, separators=(',', ':')))


if __name__ == '__main__':
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
