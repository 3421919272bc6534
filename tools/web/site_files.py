#!/usr/bin/python3
"""Finishes the browser build's site folder: the app icons and the web app
manifest, the service worker with this build's version and file list, the
byte sizes the page's progress bar counts, and a brotli and a gzip copy of
every file that compresses, for a server to send to browsers that take them.

The version is a digest of every file the service worker keeps, so a new
build is a new version, and the worker fetches and checks the whole set
before it takes over (never a mix of two builds).

    tools/web/site_files.py SITE_DIR SERVICE_WORKER_TEMPLATE
"""
import gzip
import hashlib
import json
import pathlib
import sys

import brotli
from PIL import Image

BACKGROUND = (13, 36, 51, 255)  # the page's own colour, #0d2433
# Sent compressed where the browser takes it; pictures are compressed already.
COMPRESSED = ('.js', '.wasm', '.data', '.json', '.html', '.webmanifest')


def make_icons(site):
    icon = Image.open(site / 'tripile-icon.png').convert('RGBA')
    for size in (192, 512):
        icon.resize((size, size), Image.LANCZOS).save(site / f'tripile-icon-{size}.png')
    # A maskable icon keeps its picture inside the middle 80 %, on a full background.
    mask = Image.new('RGBA', (512, 512), BACKGROUND)
    inner = icon.resize((410, 410), Image.LANCZOS)
    mask.alpha_composite(inner, (51, 51))
    mask.save(site / 'tripile-icon-maskable.png')


def write_manifest(site):
    manifest = {
        'name': 'Tripile',
        'short_name': 'Tripile',
        'description': 'A 3D tile-matching puzzle: take three equal faces into the tray.',
        'start_url': './index.html',
        'scope': './',
        'display': 'standalone',
        'orientation': 'portrait',
        'background_color': '#0d2433',
        'theme_color': '#0d2433',
        'icons': [
            {'src': 'tripile-icon-192.png', 'sizes': '192x192', 'type': 'image/png', 'purpose': 'any'},
            {'src': 'tripile-icon-512.png', 'sizes': '512x512', 'type': 'image/png', 'purpose': 'any'},
            {'src': 'tripile-icon-maskable.png', 'sizes': '512x512', 'type': 'image/png', 'purpose': 'maskable'},
        ],
    }
    (site / 'tripile.webmanifest').write_text(json.dumps(manifest, indent=2) + '\n')


def write_service_worker(site, template):
    kept = sorted(p.name for p in site.iterdir()
                  if p.is_file() and p.name != 'sw.js' and not p.name.endswith(('.br', '.gz')))
    digest = hashlib.sha256()
    for name in kept:
        digest.update(name.encode() + b'\0' + (site / name).read_bytes())
    files = {name: (site / name).stat().st_size for name in kept}
    text = pathlib.Path(template).read_text()
    text = text.replace('__VERSION__', digest.hexdigest()[:16]).replace('__FILES__', json.dumps(files, indent=2))
    (site / 'sw.js').write_text(text)


def write_sizes(site):
    sizes = {name: (site / name).stat().st_size for name in ('tripile.wasm', 'tripile.data', 'tripile-more.data')}
    (site / 'tripile-files.json').write_text(json.dumps(sizes) + '\n')


def precompress(site):
    for path in sorted(site.iterdir()):
        if path.is_file() and (path.suffix in COMPRESSED or path.name == 'sw.js'):
            data = path.read_bytes()
            (path.parent / (path.name + '.br')).write_bytes(brotli.compress(data, quality=11))
            (path.parent / (path.name + '.gz')).write_bytes(gzip.compress(data, compresslevel=9, mtime=0))


def main(site_dir, template):
    site = pathlib.Path(site_dir)
    for stale in list(site.glob('*.br')) + list(site.glob('*.gz')):
        stale.unlink()
    make_icons(site)
    write_manifest(site)
    write_sizes(site)
    write_service_worker(site, template)
    precompress(site)


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
