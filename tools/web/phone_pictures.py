#!/usr/bin/python3
"""Makes the baked pictures of an asset folder, in place, as small as a phone
needs them, so the browser build loads less.

The UI pictures are drawn for the 1080-pixel-wide reference screen, which is a
phone's own width: they keep their size. A tile face shows at about a seventh
of the screen's width at the opening zoom (about 155 px on such a phone) and a
tray tile in a 160-unit slot, so both are cut to 160 px. Aspect ratios are
kept, so layouts that fit a picture to its box look the same. Then every
picture gets a palette of at most 256 colours (pngquant, with dithering) where
that keeps it close to the original; the others stay as they are.

    tools/web/phone_pictures.py ASSET_DIR [JOBS]
"""
import multiprocessing
import os
import pathlib
import subprocess
import sys

from PIL import Image

# Folder (relative to the asset folder) -> longest side in pixels.
PHONE_SIZES = {
    'Cells/Material': 160,
    'Sprite': 160,
}
# pngquant's quality range: below the floor a picture keeps its full colours.
QUALITY = '80-98'


def longest_side(root, path):
    for folder, longest in PHONE_SIZES.items():
        if (root / folder) in path.parents:
            return longest
    return None


def shrink(path, longest):
    with Image.open(path) as picture:
        picture.load()
    if max(picture.size) <= longest:
        return
    scale = longest / max(picture.size)
    size = tuple(max(1, round(side * scale)) for side in picture.size)
    # Pillow scales RGBA premultiplied, so transparent edges keep their colour.
    picture.resize(size, Image.LANCZOS).save(path)


def quantize(path):
    # Exit status 98/99: no gain or not close enough; the picture stays as it is.
    result = subprocess.run(['pngquant', '--quality=' + QUALITY, '--speed', '4', '--skip-if-larger', '--force',
                             '--output', str(path), str(path)], capture_output=True,
                            env=dict(os.environ, OMP_NUM_THREADS='1'))  # the pool is the parallelism
    if result.returncode not in (0, 98, 99):
        raise RuntimeError('pngquant failed on %s: %s' % (path, result.stderr.decode(errors='replace')))


def prepare(job):
    path, longest = job
    if longest:
        shrink(path, longest)
    quantize(path)


def main(asset_dir, jobs):
    root = pathlib.Path(asset_dir)
    work = [(path, longest_side(root, path)) for path in sorted(root.rglob('*.png'))]
    with multiprocessing.Pool(jobs) as pool:
        pool.map(prepare, work, chunksize=8)


if __name__ == '__main__':
    if len(sys.argv) not in (2, 3):
        sys.exit('usage: phone_pictures.py ASSET_DIR [JOBS]')
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 6)
