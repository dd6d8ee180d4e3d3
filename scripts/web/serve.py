#!/usr/bin/env python3
"""Serves the browser's page as a static server would: serve.py DIR HOST PORT. A file with a
gzip copy beside it (FILE.gz, made by package.sh) travels compressed to a browser that accepts
gzip, so the first visit downloads the compressed size."""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        packed = path + ".gz"
        if os.path.isfile(path) and os.path.isfile(packed) and "gzip" in self.headers.get("Accept-Encoding", ""):
            f = open(packed, "rb")
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
            self.end_headers()
            return f
        return super().send_head()


def main():
    folder, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer((host, port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
