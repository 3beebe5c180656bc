#!/usr/bin/env python3
"""scripts/web-serve on a tiny page: the .gz sibling with its headers to a browser that takes
gzip, the plain file otherwise, and nothing from outside the folder."""

import gzip
import http.client
import importlib.machinery
import importlib.util
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

SERVE = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "web-serve"


def load_serve():
    loader = importlib.machinery.SourceFileLoader("web_serve", str(SERVE))
    found = importlib.util.spec_from_loader("web_serve", loader)
    module = importlib.util.module_from_spec(found)
    loader.exec_module(module)
    return module


web_serve = load_serve()

WASM = b"\0asm\1\0\0\0" + bytes(range(256)) * 64
DATA = b"level data " * 5000


class AcceptEncodingTest(unittest.TestCase):
    def test_table(self):
        # (Accept-Encoding, gzip allowed)
        cases = [
            ("gzip, deflate, br", True),
            ("br;q=1.0, gzip;q=0.8", True),
            ("GZIP", True),
            ("x-gzip", True),
            ("*", True),
            ("gzip;q=0", False),
            ("gzip;q=0.0, *;q=1", False),
            ("*;q=0", False),
            ("identity", False),
            ("deflate, br", False),
            ("", False),
            (None, False),
        ]
        for header, allowed in cases:
            with self.subTest(header=header):
                self.assertEqual(web_serve.accepts_gzip(header), allowed)


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        base = pathlib.Path(cls.tmp.name)
        cls.site = base / "site"
        cls.site.mkdir()
        (base / "secret.txt").write_text("the secret beside the page")
        (cls.site / "index.html").write_text("<!doctype html><p>page</p>")
        (cls.site / "game.wasm").write_bytes(WASM)
        (cls.site / "game.data").write_bytes(DATA)
        (cls.site / "stale.js").write_text("const fresh = 1;")
        (cls.site / "picture.png").write_bytes(b"\x89PNG....")
        os.symlink(base / "secret.txt", cls.site / "out.txt")
        os.symlink(base / "secret.txt", cls.site / "leak.txt")
        (cls.site / "leak.txt.gz").symlink_to(base / "secret.txt")
        cls.written = web_serve.compress_folder(str(cls.site))
        # A .gz older than its file is not sent: the file changed after the compression.
        (cls.site / "stale.js.gz").write_bytes(gzip.compress(b"const old = 0;"))
        os.utime(cls.site / "stale.js.gz", (1, 1))
        env = dict(os.environ, MORVELINTA_WEB_SERVE_QUIET="1")
        cls.server = subprocess.Popen([sys.executable, str(SERVE), str(cls.site), "--port", "0"],
                                      stdout=subprocess.PIPE, text=True, env=env)
        url = cls.server.stdout.readline().strip()
        assert url.startswith("http://127.0.0.1:"), url
        cls.port = int(url.rstrip("/").rsplit(":", 1)[1])

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(timeout=10)
        cls.server.stdout.close()
        cls.tmp.cleanup()

    def get(self, path, encoding=None, method="GET"):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        headers = {"Accept-Encoding": encoding} if encoding is not None else {}
        conn.putrequest(method, path, skip_accept_encoding=True)
        for k, v in headers.items():
            conn.putheader(k, v)
        conn.endheaders()
        response = conn.getresponse()
        body = response.read()
        conn.close()
        return response, body

    def test_compress_writes_siblings_once(self):
        self.assertEqual(self.written, 4)  # index.html, game.wasm, game.data, stale.js
        self.assertFalse((self.site / "picture.png.gz").exists())
        self.assertFalse((self.site / "out.txt.gz").exists())
        self.assertEqual(gzip.decompress((self.site / "game.data.gz").read_bytes()), DATA)
        self.assertEqual(web_serve.compress_folder(str(self.site)), 1)  # only the stale one again
        os.utime(self.site / "stale.js.gz", (1, 1))

    def test_gzip_when_asked(self):
        response, body = self.get("/game.wasm", "gzip, deflate, br")
        self.assertEqual(response.status, 200)
        self.assertEqual(response.getheader("Content-Encoding"), "gzip")
        self.assertEqual(response.getheader("Content-Type"), "application/wasm")
        self.assertEqual(int(response.getheader("Content-Length")), len(body))
        self.assertLess(len(body), len(WASM))
        self.assertEqual(gzip.decompress(body), WASM)
        self.assertIn("Accept-Encoding", response.getheader("Vary"))

    def test_plain_otherwise(self):
        for encoding in (None, "identity", "gzip;q=0", "br"):
            with self.subTest(encoding=encoding):
                response, body = self.get("/game.data", encoding)
                self.assertEqual(response.status, 200)
                self.assertIsNone(response.getheader("Content-Encoding"))
                self.assertEqual(response.getheader("Content-Type"), "application/octet-stream")
                self.assertEqual(int(response.getheader("Content-Length")), len(DATA))
                self.assertEqual(body, DATA)

    def test_head_gives_the_headers_only(self):
        response, body = self.get("/game.data", "gzip", method="HEAD")
        self.assertEqual(response.status, 200)
        self.assertEqual(response.getheader("Content-Encoding"), "gzip")
        self.assertEqual(int(response.getheader("Content-Length")),
                         (self.site / "game.data.gz").stat().st_size)
        self.assertEqual(body, b"")

    def test_stale_gz_is_not_sent(self):
        response, body = self.get("/stale.js", "gzip")
        self.assertIsNone(response.getheader("Content-Encoding"))
        self.assertEqual(body, b"const fresh = 1;")
        self.assertEqual(response.getheader("Content-Type"), "text/javascript; charset=utf-8")

    def test_folder_gives_its_index(self):
        response, body = self.get("/?v=1", "gzip")
        self.assertEqual(response.status, 200)
        self.assertEqual(response.getheader("Content-Type"), "text/html; charset=utf-8")
        self.assertEqual(gzip.decompress(body), b"<!doctype html><p>page</p>")

    def test_nothing_outside_the_folder(self):
        # (path, status)
        cases = [
            ("/../secret.txt", 403),
            ("/%2e%2e/secret.txt", 403),
            ("/a/%2E%2E/%2e%2e/secret.txt", 403),
            ("/..%2fsecret.txt", 403),
            ("/..%5csecret.txt", 403),
            ("/out.txt", 404),  # a symlink out of the folder
            ("/missing.js", 404),
        ]
        for path, status in cases:
            for encoding in (None, "gzip"):
                with self.subTest(path=path, encoding=encoding):
                    response, body = self.get(path, encoding)
                    self.assertEqual(response.status, status)
                    self.assertNotIn(b"the secret", body)

    def test_symlinked_gz_out_is_not_sent(self):
        # leak.txt and its .gz both point outside: neither is served.
        response, body = self.get("/leak.txt", "gzip")
        self.assertEqual(response.status, 404)
        self.assertNotIn(b"the secret", body)


if __name__ == "__main__":
    unittest.main()
