#!/usr/bin/env python3
"""Prints every character the game can draw as text: the characters of the
string literals in its sources (comments left out), of the translations in its
catalogues (the .po files: Simplified and Traditional Chinese), and printable
ASCII for what it composes at run time (scores, level names, numbers). The
browser build cuts its fonts down to these.

    tools/web/game_glyphs.py SOURCE_OR_PO_DIR... > glyphs.txt
"""
import pathlib
import re
import sys

# A comment, a raw string literal, an ordinary string or character literal.
TOKEN = re.compile(
    r'//[^\n]*'
    r'|/\*.*?\*/'
    r'|(?:u8|[uUL])?R"(?P<delim>[^(\s]*)\((?P<raw>.*?)\)(?P=delim)"'
    r'|(?:u8|[uUL])?"(?P<text>(?:[^"\\\n]|\\.)*)"'
    r"|'(?:[^'\\\n]|\\.)*'",
    re.S)

ESCAPE = re.compile(r'\\(x[0-9a-fA-F]{1,2}|u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|[0-7]{1,3}|.)', re.S)
SIMPLE = {'n': '\n', 't': '\t', 'r': '\r', 'a': '\a', 'b': '\b', 'f': '\f', 'v': '\v'}


def unescape(text):
    """The characters of a literal's body; \\x escapes are UTF-8 bytes spelt out."""
    out = bytearray()
    pos = 0
    for m in ESCAPE.finditer(text):
        out += text[pos:m.start()].encode('utf-8')
        e = m.group(1)
        if e[0] == 'x':
            out.append(int(e[1:], 16))
        elif e[0] in 'uU':
            out += chr(int(e[1:], 16)).encode('utf-8')
        elif e[0].isdigit():
            out.append(int(e, 8))
        else:
            out += SIMPLE.get(e, e).encode('utf-8')
        pos = m.end()
    out += text[pos:].encode('utf-8')
    return out.decode('utf-8', errors='ignore')


def literal_characters(source):
    chars = set()
    for m in TOKEN.finditer(source):
        if m.group('raw') is not None:
            chars.update(m.group('raw'))
        elif m.group('text') is not None:
            chars.update(unescape(m.group('text')))
    return chars


def catalogue_characters(text):
    """The characters of a PO file's strings (msgid, msgstr and their continuations), comments left out."""
    chars = set()
    for line in text.splitlines():
        if line.lstrip().startswith('#'):
            continue
        for m in re.finditer(r'"((?:[^"\\]|\\.)*)"', line):
            chars.update(unescape(m.group(1)))
    return chars


def main(folders):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob('*')):
            if path.suffix in ('.cpp', '.h'):
                chars |= literal_characters(path.read_text(encoding='utf-8'))
            elif path.suffix == '.po':
                chars |= catalogue_characters(path.read_text(encoding='utf-8'))
    printable = sorted(c for c in chars if c >= ' ' or c == '\n')
    sys.stdout.write(''.join(c for c in printable if c != '\n') + '\n')


if __name__ == '__main__':
    main(sys.argv[1:] or ['src', 'po'])
