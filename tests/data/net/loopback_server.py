#!/usr/bin/env python3
"""Loopback HTTP server for the network tests: prints its port, then serves until killed."""
import http.server
import sys
import time

ONE_MIB = 1 << 20


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send(self, status, body=b"", headers=None, length=True):
        self.send_response(status)
        for k, v in (headers or {}).items():
            self.send_header(k, v)
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path
        if path == "/ok":
            self.send(200, "hello カノメリア".encode())
        elif path.startswith("/echo"):
            self.send(200, path.encode())
        elif path == "/missing":
            self.send(404, b"not here")
        elif path == "/hang":
            time.sleep(3600)
        elif path == "/exact":
            self.send(200, b"x" * ONE_MIB)
        elif path == "/big":
            self.send(200, b"x" * (ONE_MIB + 1))
        elif path == "/big-unsized":
            # No Content-Length: the size is only known while reading.
            self.send(200, b"x" * (ONE_MIB + 1), length=False)
        elif path == "/loop":
            self.send(302, headers={"Location": "/loop"})
        elif path.startswith("/hop/"):
            n = int(path[5:])
            if n == 0:
                self.send(200, b"landed")
            else:
                self.send(302, headers={"Location": "/hop/%d" % (n - 1)})
        elif path == "/to-file":
            self.send(302, headers={"Location": "file:///etc/passwd"})
        else:
            self.send(400, b"unknown path")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
sys.stdout.close()
server.serve_forever()
