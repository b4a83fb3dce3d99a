#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

"""Serves the rate fixtures on 127.0.0.1 for the rate tests, with the ways a
server goes wrong. Prints its port, then serves until standard input closes.

The first path segment picks the answer; the file name after it is the
bank's (eurofxref-daily.xml, eurofxref-hist-90d.xml, eurofxref-hist.xml):
  /good/      the good daily file, and the history beside it
  /older/     another good daily file, of an earlier day
  /file/NAME/ the fixture NAME.xml, whatever file is asked for
  /status/N/  HTTP status N
  /empty/     status 200 and no body
  /loop/      a redirect to itself
  /big/       2 MiB, announced by Content-Length
  /bigstream/ 2 MiB with no length announced
  /stall/     headers, then silence for a minute
Given a second argument, a file, it is also a proxy: a request for a full
URL ("GET http://...") is written to that file, line by line, and answered
with the older daily file, so a test tells a proxied update from a direct one.
"""
import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

FIXTURES = sys.argv[1]
PROXY_LOG = sys.argv[2] if len(sys.argv) > 2 else None
BIG = 2 * 1024 * 1024


def fixture(name):
    with open(os.path.join(FIXTURES, name), "rb") as f:
        return f.read()


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_body(self, body, status=200):
        self.send_response(status)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if PROXY_LOG and self.path.startswith("http://"):
            with open(PROXY_LOG, "a") as log:
                log.write(self.requestline + "\n")
            self.send_body(fixture("older-daily.xml"))
            return
        parts = self.path.strip("/").split("/")
        kind, file = parts[0], parts[-1]
        if kind == "good":
            self.send_body(fixture("good-daily.xml" if file == "eurofxref-daily.xml" else "history.xml"))
        elif kind == "older":
            self.send_body(fixture("older-daily.xml"))
        elif kind == "file":
            self.send_body(fixture(parts[1] + ".xml"))
        elif kind == "status":
            self.send_body(b"<html>no</html>", int(parts[1]))
        elif kind == "empty":
            self.send_body(b"")
        elif kind == "loop":
            self.send_response(302)
            self.send_header("Location", self.path)
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif kind == "big":
            self.send_body(b" " * BIG)
        elif kind == "bigstream":
            self.close_connection = True
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            for _ in range(BIG // 65536):
                self.wfile.write(b" " * 65536)
        elif kind == "stall":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.flush()
            time.sleep(60)
        else:
            self.send_body(b"", 404)


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()  # the test closes it when done, or ends
    os._exit(0)


if __name__ == "__main__":
    main()
