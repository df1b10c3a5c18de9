"""Lighthouse's mobile audit of the page as tools/web/serve sends it; prints figures, never
passes or fails.

Usage: lighthouse.py PAGE_FOLDER [RUNS]

Lighthouse (bench/web/lighthouse/, from the npm registry) drives Debian's Chromium with its
mobile preset: a phone's screen, a slow 4G network and a CPU slowed down four times, all
simulated. Each run starts with a fresh profile. Printed: each category's score and the
performance metrics of every run, then their medians, against the targets (performance at least
90, total blocking time at most 300 ms, accessibility at least 95).
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
LIGHTHOUSE = os.path.join(HERE, "lighthouse", "node_modules", ".bin", "lighthouse")
SERVE = os.path.join(HERE, "..", "..", "tools", "web", "serve")
CHROMIUM = os.environ.get("TOBIRANDO_CHROMIUM", "/usr/bin/chromium")
CATEGORIES = ("performance", "accessibility", "best-practices", "seo")
METRICS = [
    ("first-contentful-paint", "FCP", "ms"),
    ("largest-contentful-paint", "LCP", "ms"),
    ("speed-index", "SI", "ms"),
    ("total-blocking-time", "TBT", "ms"),
    ("interactive", "TTI", "ms"),
    ("cumulative-layout-shift", "CLS", ""),
]


def audit(url, folder):
    report = os.path.join(folder, "report.json")
    subprocess.run([
        LIGHTHOUSE, url, "--quiet", "--output=json", "--output-path=" + report,
        "--only-categories=" + ",".join(CATEGORIES),
        "--chrome-flags=--headless=new --no-sandbox --use-angle=swiftshader "
        "--enable-unsafe-swiftshader --disable-background-networking --mute-audio"],
        check=True, env=dict(os.environ, CHROME_PATH=CHROMIUM), timeout=300)
    with open(report) as f:
        return json.load(f)


def main():
    folder = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    if not os.access(LIGHTHOUSE, os.X_OK):
        print("lighthouse: not installed in %s (bench/web/run installs it)" % LIGHTHOUSE)
        return 1
    server = subprocess.Popen([sys.executable, SERVE, folder, "--port", "0"],
                              stdout=subprocess.PIPE, text=True)
    try:
        url = server.stdout.readline().strip()
        print("Lighthouse (mobile preset) on %s, %d runs" % (url, runs))
        scores = {name: [] for name in CATEGORIES}
        metrics = {key: [] for key, _, _ in METRICS}
        failed = {}
        for run in range(runs):
            with tempfile.TemporaryDirectory(prefix="tobirando-lighthouse-") as scratch:
                report = audit(url, scratch)
            line = []
            for name in CATEGORIES:
                score = report["categories"][name]["score"]
                scores[name].append(None if score is None else round(score * 100))
                line.append("%s %s" % (name, scores[name][-1]))
            for key, short, unit in METRICS:
                value = report["audits"][key].get("numericValue")
                metrics[key].append(value)
                line.append("%s %s" % (short, "-" if value is None else
                                       ("%.0f ms" % value if unit else "%.3f" % value)))
            for key, result in report["audits"].items():
                if result.get("scoreDisplayMode") in ("binary", "metricSavings") and \
                        result.get("score") is not None and result["score"] < 1 and \
                        key not in dict((k, 0) for k, _, _ in METRICS):
                    failed[key] = result.get("title", key)
            print("   run %d: %s" % (run + 1, ", ".join(line)))

        def median(values):
            values = [v for v in values if v is not None]
            return statistics.median(values) if values else None

        print("   median: " + ", ".join("%s %s" % (name, median(scores[name]))
                                        for name in CATEGORIES))
        print("   median: " + ", ".join(
            "%s %s" % (short, "-" if median(metrics[key]) is None else
                       ("%.0f ms" % median(metrics[key]) if unit else
                        "%.3f" % median(metrics[key])))
            for key, short, unit in METRICS))
        print("   targets: performance >= 90, TBT <= 300 ms, accessibility >= 95")
        for key in sorted(failed):
            print("   not passed in some run: %s (%s)" % (key, failed[key]))
    finally:
        server.terminate()
        server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
