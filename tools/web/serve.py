#!/usr/bin/python3
"""Serves the browser build's site folder as a real host should: each file in
its brotli or gzip copy (made by tools/web/site_files.py) to a browser that
takes it, with the right types, and with "Cache-Control: no-cache", so the
browser asks again each time and a file not changed costs only a 304. The
service worker keeps the game for offline play.

    tools/web/serve.py SITE_DIR [--port N] [--quiet]

With --port 0 a free port is taken; the port is the first line printed. With
--count, GET /served-bytes answers how many bytes of files have been sent
(the browser test's first-visit figure, service worker included).
"""
import argparse
import functools
import http.server
import os
import threading

TYPES = {
    '.wasm': 'application/wasm',
    '.js': 'text/javascript',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.data': 'application/octet-stream',
}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    quiet = False
    counting = False
    served = 0
    lock = threading.Lock()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1]) or super().guess_type(path)

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('Vary', 'Accept-Encoding')
        super().end_headers()

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def do_GET(self):
        if self.counting and self.path == '/served-bytes':
            body = str(SiteHandler.served).encode()
            self.send_response(200)
            self.send_header('Content-Type', 'text/plain')
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    # The compressed copy where the browser takes it; the file's own type and date.
    def send_head(self):
        path = self.translate_path(self.path)
        accepted = self.headers.get('Accept-Encoding', '')
        for encoding, suffix in (('br', '.br'), ('gzip', '.gz')):
            if encoding in accepted and os.path.isfile(path + suffix) and os.path.isfile(path):
                return self.send_encoded(path, path + suffix, encoding)
        return super().send_head()

    def send_encoded(self, path, encoded, encoding):
        stat = os.stat(path)
        if self.headers.get('If-Modified-Since') == self.date_time_string(int(stat.st_mtime)):
            self.send_response(304)
            self.end_headers()
            return None
        handle = open(encoded, 'rb')
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(os.fstat(handle.fileno()).st_size))
        self.send_header('Last-Modified', self.date_time_string(int(stat.st_mtime)))
        self.end_headers()
        return handle

    def copyfile(self, source, outputfile):
        before = source.tell()
        super().copyfile(source, outputfile)
        with SiteHandler.lock:
            SiteHandler.served += source.tell() - before


def main():
    parser = argparse.ArgumentParser(description='Serves the browser build compressed.')
    parser.add_argument('site')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--bind', default='127.0.0.1')
    parser.add_argument('--quiet', action='store_true')
    parser.add_argument('--count', action='store_true')
    options = parser.parse_args()
    SiteHandler.quiet = options.quiet
    SiteHandler.counting = options.count
    handler = functools.partial(SiteHandler, directory=options.site)
    server = http.server.ThreadingHTTPServer((options.bind, options.port), handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == '__main__':
    main()
