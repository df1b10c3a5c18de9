#!/usr/bin/env python3
"""Serves the tree's docs/ on a local port, writes the metadata with its home page, bug tracker
and screenshots there, and validates it with appstreamcli (pedantic) and appstream-util, both
with the network, so each screenshot is fetched and judged. Fails on any error or warning."""
import argparse
import functools
import http.server
import os
import shutil
import subprocess
import sys
import threading


def main():
    parser = argparse.ArgumentParser()
    for name in ("cmake", "source", "script", "app-id", "docs", "msgfmt", "po-dir", "out"):
        parser.add_argument("--" + name, required=True)
    a = parser.parse_args()

    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=a.docs)
    handler.log_message = lambda *args: None
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d" % server.server_address[1]

    shutil.rmtree(a.out, ignore_errors=True)
    os.makedirs(a.out)
    # appstream-util knows metadata only by its file name.
    metainfo = os.path.join(a.out, a.app_id + ".metainfo.xml")
    subprocess.run([a.cmake, "-DSOURCE=" + a.source, "-DOUTPUT=" + metainfo,
                    "-DTOBIRANDO_APP_ID=" + a.app_id, "-DTOBIRANDO_HOMEPAGE=%s/" % base,
                    "-DTOBIRANDO_BUG_TRACKER=%s/screens/README.md" % base,
                    "-DTOBIRANDO_SCREENSHOTS_URL=%s/screens/" % base,
                    "-DSCREENS_DIR=" + os.path.join(a.docs, "screens"),
                    "-DTOBIRANDO_UPDATE_CONTACT=maintainer@tobirando.example.org",
                    "-DMSGFMT=" + a.msgfmt, "-DPO_DIR=" + a.po_dir, "-P", a.script], check=True)
    failed = False
    for command in (["appstreamcli", "validate", "--pedantic", metainfo],
                    ["appstream-util", "validate", metainfo]):
        run = subprocess.run(command, capture_output=True, text=True)
        said = run.stdout + run.stderr
        bad = run.returncode != 0 or any(line.startswith(("E:", "W:")) for line in said.splitlines())
        print("%s: %s\n%s" % (" ".join(command[:2]), "FAILED" if bad else "ok", said))
        failed |= bad
    server.shutdown()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
