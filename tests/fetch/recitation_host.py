#!/usr/bin/env python3
"""A host of per-verse recitation files on loopback, laid out as the public
host is (data/<subfolder>/SSSVVV.mp3 and data/recitations.js below ROOT), for
the tests of fetching: throttled, with faults on demand.

FAULTS is a JSON file {"114001.mp3": ["500", "ok", ...]}: the n-th request of
a file gets the n-th fault of its list, later ones the file as it is. It is
read again whenever it changes, and the count starts again. The last fault
of a list ending in "*" holds for every later request. Faults:
  ok              the file (a range of it when asked)
  404, 500, ...   that status, with a short text
  429:N, 503:N    that status with Retry-After: N
  html            a web page with 200
  cut:N           the file's whole length announced, N bytes sent, then closed
  stall:N         N bytes sent, then nothing for an hour
  loop            a redirect that leads round and round
  whole           the whole file with 200, whatever range was asked
Every request is logged to LOG, one JSON object a line:
  {"file": ..., "range": "bytes=N-" or null, "fault": ..., "status": ...,
   "arrived": its place among the requests as they came}
"""
import argparse
import http.server
import json
import os
import re
import threading
import time

args = None
lock = threading.Lock()
counts = {}
faults = {"text": "{}", "table": {}}


def fault_for(name):
    with lock:
        if args.faults:
            try:
                with open(args.faults, encoding="utf-8") as f:
                    text = f.read()
            except FileNotFoundError:
                text = "{}"
            if text != faults["text"]:
                faults["table"] = json.loads(text)
                faults["text"] = text
                counts.clear()
        n = counts.get(name, 0)
        counts[name] = n + 1
        faults["arrived"] = faults.get("arrived", 0) + 1
        planned = faults["table"].get(name, [])
        if planned and planned[-1].endswith("*") and n >= len(planned) - 1:
            return planned[-1][:-1], faults["arrived"]
        return (planned[n] if n < len(planned) else "ok"), faults["arrived"]


def log(entry):
    with lock:
        with open(args.log, "a", encoding="utf-8") as f:
            f.write(json.dumps(entry) + "\n")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *unused):
        pass

    def send_slowly(self, data):
        step = 4096
        for start in range(0, len(data), step):
            self.wfile.write(data[start:start + step])
            self.wfile.flush()
            if args.rate:
                time.sleep(step / args.rate)

    def plain(self, status, text, headers=()):
        body = text.encode()
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.partition("?")[0]
        if path.startswith("/loop/"):
            # Round and round, uncounted and unlogged.
            self.send_response(302)
            self.send_header("Location", "/loop/%d" % (int(path[6:] or 0) + 1))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        name = os.path.basename(path)
        asked = self.headers.get("Range")
        fault, arrived = fault_for(name)
        status = 200
        logged = False
        try:
            local = os.path.realpath(os.path.join(args.root, path.lstrip("/")))
            if not local.startswith(os.path.realpath(args.root) + os.sep) or not os.path.isfile(local):
                status = 404
                self.plain(404, "Not Found")
                return
            if args.delay:
                time.sleep(args.delay / 1000)
            if fault == "loop":
                status = 302
                self.send_response(302)
                self.send_header("Location", "/loop/1")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if re.fullmatch(r"\d{3}(:\d+)?", fault):
                code, _, after = fault.partition(":")
                status = int(code)
                self.plain(status, "Not now", [("Retry-After", after)] if after else [])
                return
            if fault == "html":
                self.send_response(200)
                page = b"<!DOCTYPE html><html><body>Moved</body></html>"
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(page)))
                self.end_headers()
                self.wfile.write(page)
                return
            with open(local, "rb") as f:
                data = f.read()
            start = 0
            match = re.fullmatch(r"bytes=(\d+)-", asked or "")
            if match and fault != "whole":
                start = int(match.group(1))
                if start >= len(data):
                    status = 416
                    self.plain(416, "Range Not Satisfiable",
                               [("Content-Range", "bytes */%d" % len(data))])
                    return
                status = 206
            self.send_response(status)
            self.send_header("Content-Type", "audio/mpeg")
            self.send_header("Accept-Ranges", "bytes")
            if status == 206:
                self.send_header("Content-Range",
                                 "bytes %d-%d/%d" % (start, len(data) - 1, len(data)))
            self.send_header("Content-Length", str(len(data) - start))
            self.end_headers()
            body = data[start:]
            kind, _, count = fault.partition(":")
            if kind in ("cut", "stall"):
                self.send_slowly(body[:int(count)])
                if kind == "stall":
                    log({"file": name, "range": asked, "fault": fault, "status": status,
                     "arrived": arrived})
                    logged = True
                    time.sleep(3600)
                self.close_connection = True
                return
            self.send_slowly(body)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True
        finally:
            if not logged:
                log({"file": name, "range": asked, "fault": fault, "status": status,
                     "arrived": arrived})


def main():
    global args
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", required=True)
    parser.add_argument("--faults")
    parser.add_argument("--log", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--rate", type=float, default=0, help="bytes a second per connection")
    parser.add_argument("--delay", type=float, default=0, help="ms before each answer")
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    with open(args.port_file + ".new", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(args.port_file + ".new", args.port_file)
    # A test that ended without stopping its host (a crash) takes it along.
    parent = os.getppid()

    def watch_parent():
        while os.getppid() == parent:
            time.sleep(0.5)
        os._exit(0)

    threading.Thread(target=watch_parent, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
