# Writes SITE/tripile-files.json: the byte sizes of the two big downloads, for the page's progress bar.
file(SIZE "${SITE}/tripile.wasm" wasm)
file(SIZE "${SITE}/tripile.data" data)
file(WRITE "${SITE}/tripile-files.json" "{\"tripile.wasm\": ${wasm}, \"tripile.data\": ${data}}\n")
