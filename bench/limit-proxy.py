#!/usr/bin/env python3
"""Stands between the client and the reference service and answers every picture and
every list at the client's reply limit for its kind.

Usage: limit-proxy.py LISTEN_PORT UPSTREAM_PORT [PICTURE_BYTES LIST_BYTES PICTURE_SIDE]

Pictures become one PNG of PICTURE_SIDE x PICTURE_SIDE pixels padded (with a private
chunk) to PICTURE_BYTES; list replies get their "data" rows repeated until the reply is
just under LIST_BYTES. Every other request and reply passes unchanged. A benchmark tool:
it listens on 127.0.0.1 only.
"""

import http.client
import http.server
import json
import struct
import sys
import zlib

LIST_PATHS = ("/user/data/vpslist", "/user/data/moneylist", "/user/cplxlist", "/user/xllist",
              "/user/ycplist", "/user/ycpjgb", "/user/ycpos", "/user/xfjgb", "/user/VPSIDos",
              "/user/xlmchq")
PICTURE_PATHS = ("/img/", "/user/captcha")


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def picture(side, size):
    row = bytes([0]) + bytes((x * 7 + 40) & 0xFF for x in range(side * 3))
    pixels = zlib.compress(row * side, 9)
    head = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
    tail = chunk(b"IDAT", pixels) + chunk(b"IEND", b"")
    padding = size - len(head) - len(tail) - 12
    if padding < 0:
        raise SystemExit(f"a {side}x{side} picture does not fit in {size} bytes")
    return head + chunk(b"paDd", bytes(padding)) + tail


def inflated_list(body, size):
    try:
        text = body.decode("gbk")
        doc = json.loads(text)
    except (UnicodeDecodeError, ValueError):
        return body
    rows = doc.get("data") if isinstance(doc, dict) else None
    if not isinstance(rows, list) or not rows:
        return body
    one = len(json.dumps(rows[0], ensure_ascii=False, separators=(",", ":")).encode("gbk")) + 1
    base = len(json.dumps(doc, ensure_ascii=False, separators=(",", ":")).encode("gbk"))
    doc["data"] = rows * max(1, (size - base - 64) // one // len(rows))
    doc["count"] = len(doc["data"])
    return json.dumps(doc, ensure_ascii=False, separators=(",", ":")).encode("gbk")


class Proxy(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self.forward()

    def do_POST(self):
        self.forward()

    def log_message(self, *args):
        pass

    def forward(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else None
        upstream = http.client.HTTPConnection("127.0.0.1", self.server.upstream, timeout=30)
        headers = {k: v for k, v in self.headers.items() if k.lower() != "connection"}
        upstream.request(self.command, self.path, body=body, headers=headers)
        reply = upstream.getresponse()
        data = reply.read()
        path = self.path.split("?")[0]
        if reply.status == 200 and path.startswith(PICTURE_PATHS):
            data = self.server.picture
        elif reply.status == 200 and path.startswith(LIST_PATHS):
            data = inflated_list(data, self.server.list_bytes)
        self.send_response(reply.status)
        for name, value in reply.getheaders():
            if name.lower() not in ("content-length", "transfer-encoding", "connection"):
                self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
        upstream.close()


def main():
    listen, upstream = int(sys.argv[1]), int(sys.argv[2])
    picture_bytes = int(sys.argv[3]) if len(sys.argv) > 3 else 2 << 20
    list_bytes = int(sys.argv[4]) if len(sys.argv) > 4 else 256 << 10
    side = int(sys.argv[5]) if len(sys.argv) > 5 else 4096
    server = http.server.ThreadingHTTPServer(("127.0.0.1", listen), Proxy)
    server.upstream = upstream
    server.picture = picture(side, picture_bytes)
    server.list_bytes = list_bytes
    server.serve_forever()


if __name__ == "__main__":
    main()
