#!/usr/bin/env python3
"""The browser build cuts its fonts to the characters tools/web/game_glyphs.py
lists: every character of every translation must be among them, in both
scripts, or the page would draw it as a box.

    tests/texts/web_glyphs_test.py SOURCE_DIR
"""
import pathlib
import re
import subprocess
import sys

root = pathlib.Path(sys.argv[1])
listed = set(subprocess.run([sys.executable, str(root / 'tools/web/game_glyphs.py'), str(root / 'src'), str(root / 'po')],
                            check=True, capture_output=True, text=True).stdout)
missing = {}
for catalogue in sorted((root / 'po').glob('*.po')):
    for line in catalogue.read_text(encoding='utf-8').splitlines():
        if line.startswith('msgstr') or (line.startswith('"') and not line.startswith('"Content-')):
            for c in re.sub(r'\\.', '', ''.join(re.findall(r'"(.*)"', line))):
                if c not in listed and c >= ' ':
                    missing.setdefault(catalogue.name, set()).add(c)
for name, chars in missing.items():
    print(f'{name}: not among the web fonts\' characters: {"".join(sorted(chars))}')
sys.exit(1 if missing else 0)
