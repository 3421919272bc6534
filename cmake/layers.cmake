# The layers of the game's sources, low to high: the folders under src/, each of
# which may include its own headers and those of the layers before it, never
# those after it (docs/architecture.md). The tools, tests and benchmarks stand
# above them all; nothing under src/ includes them.
set(TRIPILE_LAYERS engine texts levels state board effects widgets menus play ads scenes replay app)
set(TRIPILE_TOP_FOLDERS tools tests bench)
