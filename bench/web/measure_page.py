#!/usr/bin/env python3
"""Measures the calculator's web page in headless Chromium (through
WebDriver, the page served from this machine's loopback, as its tests do):

    measure_page.py PAGE [--before PAGE] [--runs N] [--batches N] [--count N] [--cli JS] --native PROGRAM

1. What a browser transfers: the page, its script and its WebAssembly, as
   they are, with gzip -9 and with brotli -q 11 (when brotli is installed).
2. Start-up, as the median of N runs, the calculator's and a floor page's
   interleaved, each a fresh navigation, times from the navigation's start
   (performance.now() in the page):
   - cold: a new Chromium with a new, empty profile for each run (no HTTP
     cache, no compiled code kept);
   - warm: one Chromium that has loaded both pages before; the server marks
     every file "no-cache", so each run revalidates its files (answered 304)
     and Chromium reuses what it keeps of them;
   and for each:
   - dialog shown: the program has shown its dialog (its "hidden" removed);
   - dialog painted: the first frame that paints the dialog's caption and
     every button's caption (Element Timing's renderTime, the latest of
     them), and, beside it, the page's first contentful paint;
   - result written: "5+4*(6-2)/4" put in the input line and Enter sent (as a
     key event on the input line) as soon as the dialog is shown and the
     program waits for its first message, until the result line holds "9";
   - result painted: the start of the next frame after that (its
     requestAnimationFrame);
   - floors, from the same server: a page with a line of text and nothing
     else, and a hand-written calculator of about 1 KB (one text field, one
     "=" button, some 20 lines of plain JavaScript working left to right
     with brackets; bench/web/hand_calculator.html), each its text's first
     paint (Element Timing); the calculator's dialog painted as a multiple
     of each.
   With --before, another build of the page (its folder served beside the
   first) is started in the same runs, interleaved with the others, and
   its figures and ratios are given beside the page's.
   The page's whole folder is served as the page's own server serves it
   (scripts/serve_page.py): its service worker and manifest too, so that
   the warm runs start from the worker's cache as a user's do.
3. "=" on 149-character lines through the page's real path: Enter key events
   for the input line, queued all at once, go through the page's message
   queue, the program's loop and window procedure, the engine and the
   writing of the result line; the time from queuing the first to the last
   result written, divided by their count, median of the batches after a
   first (reported apart: the browser is still optimising the code). The same
   lines through qorcalc-cli under node and natively, for comparison: the
   time of many lines less that of one, per line, median of five."""

import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import page_driver  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

# The 149-character lines of the engine's benchmark (bench/engine_bench.cpp):
# mixed work, and a sum of 75 one-digit numbers.
EXPRESSION = "(123.456/7.89+15%)*2.5-" * 6 + "1" * 11
SUM = "1" + "+7" * 74
assert len(EXPRESSION) == 149 and len(SUM) == 149

PAGE_NAME = "page/qorcalc.html"
HAND_CALCULATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "hand_calculator.html")

FLOOR = '<!doctype html><html lang="en"><head><meta charset="utf-8"><title>floor</title></head>' \
        '<body><p class="floor">0</p></body></html>\n'

# Runs in each page before its own scripts: records when the dialog is shown
# and painted, answers the first line as early as the page takes it, and
# notes each write of the result line.
OBSERVER = r"""
(() => {
  const f = window.qorcalcFigures = {resultWrites: 0};
  const nextFrame = (key) => requestAnimationFrame(() => { f[key] = performance.now(); });
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) if (e.name === 'first-contentful-paint') f.contentfulPaint = e.startTime;
  }).observe({type: 'paint', buffered: true});
  const wanted = new Set();
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) {
      wanted.delete(e.identifier);
      f.painted = Math.max(f.painted || 0, e.renderTime || e.loadTime);
      f.paintStarted = Math.max(f.paintStarted || 0, e.paintTime || 0);
      if (wanted.size === 0) {
        f.textPainted = f.painted;
        f.textPaintStarted = f.paintStarted;
      }
    }
  }).observe({type: 'element', buffered: true});
  const timed = (element) => {
    if (element.hasAttribute('elementtiming')) return;
    const name = 'text' + wanted.size;
    wanted.add(name);
    element.setAttribute('elementtiming', name);
  };
  const write = HTMLInputElement.prototype.setRangeText;
  HTMLInputElement.prototype.setRangeText = function () {
    const answer = write.apply(this, arguments);
    if (this.getAttribute('aria-label') === 'Result') {
      f.resultWrites++;
      f.lastWrite = performance.now();
      f.lastValue = this.value;
      if (f.resultWritten === undefined && this.value === '9') {
        f.resultWritten = f.lastWrite;
        nextFrame('resultPainted');
      }
    }
    return answer;
  };
  new MutationObserver((records) => {
    for (const r of records) {
      for (const node of r.addedNodes) {
        if (node.nodeType !== 1) continue;
        if (node.matches('.floor')) timed(node);
        for (const e of node.querySelectorAll('.caption, .client > button')) timed(e);
        if (node.matches('.client > button')) timed(node);
      }
      const dialog = document.querySelector('.dialog');
      if (f.shown === undefined && dialog !== null && !dialog.hidden) {
        f.shown = performance.now();
        const line = dialog.querySelector(".client > [aria-label='Input line']");
        line.value = '5+4*(6-2)/4';
        line.dispatchEvent(new Event('input', {bubbles: true}));
        line.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', code: 'Enter', bubbles: true, cancelable: true}));
      }
    }
  }).observe(document, {childList: true, subtree: true, attributes: true, attributeFilter: ['hidden']});
})();
"""

# Queues arguments[1] Enter keys for the input line holding arguments[0] and
# calls back with the milliseconds from queuing the first to the last result
# written, and the result line then.
BATCH = r"""
const done = arguments[arguments.length - 1];
const text = arguments[0], count = arguments[1], f = window.qorcalcFigures;
const line = document.querySelector(".client > [aria-label='Input line']");
line.value = text;
const before = f.resultWrites;
const start = performance.now();
for (let i = 0; i < count; ++i)
  line.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', code: 'Enter', bubbles: true, cancelable: true}));
const check = () => {
  if (f.resultWrites - before >= count) done([f.lastWrite - start, f.resultWrites - before, f.lastValue]);
  else setTimeout(check, 0);
};
check();
"""


class CachedHandler(page_driver.PageHandler):
    """Every file marked to be revalidated before each use, and the pages
    isolated from other origins, which gives them the finer clock."""

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()


def sizes(page):
    folder, stem = os.path.dirname(page), os.path.splitext(os.path.basename(page))[0]
    files = [os.path.join(folder, stem + suffix) for suffix in (".html", ".js", ".wasm")]
    has_brotli = shutil.which("brotli") is not None
    rows = []
    for path in files:
        data = open(path, "rb").read()
        squeezed = len(gzip.compress(data, 9, mtime=0))
        brotli = len(subprocess.run(["brotli", "-c", "-q", "11", path], check=True, capture_output=True).stdout) \
            if has_brotli else None
        rows.append((os.path.basename(path), len(data), squeezed, brotli))
    total = ("all three", sum(r[1] for r in rows), sum(r[2] for r in rows),
             sum(r[3] for r in rows) if has_brotli else None)
    print("Transferred size (bytes):   as is      gzip -9    brotli -q 11")
    for name, plain, squeezed, brotli in rows + [total]:
        print(f"  {name:<22} {plain:>10} {squeezed:>10} {brotli if brotli is not None else 'no brotli':>12}")
    if not has_brotli:
        print("  (brotli is not installed: scripts/setup.sh installs it)")


def wait_for(driver, keys, seconds=30):
    script = "const f = window.qorcalcFigures; return f && [" + ",".join(f"f.{k}" for k in keys) + "]"
    values = WebDriverWait(driver, seconds).until(
        lambda d: (lambda v: v if v and all(x is not None for x in v) else None)(d.execute_script(script)))
    return dict(zip(keys, values))


CALCULATOR_KEYS = ["shown", "textPainted", "textPaintStarted", "contentfulPaint", "resultWritten", "resultPainted"]
FLOOR_KEYS = ["textPainted", "contentfulPaint"]


def visit(driver, url, keys):
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": OBSERVER})
    driver.get(url)
    return wait_for(driver, keys)


def cold(url, keys):
    profile = tempfile.mkdtemp(prefix="qorcalc-measure-")
    driver = page_driver.chromium(profile=profile)
    try:
        return visit(driver, url, keys)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


FLOORS = ("floor", "hand-written calculator")


def startup(server, warm, runs, before=None):
    pages = {"calculator": (server.url(PAGE_NAME), CALCULATOR_KEYS)}
    if before is not None:
        pages["calculator before"] = (server.url(before), CALCULATOR_KEYS)
    pages.update({"floor": (server.url("floor.html"), FLOOR_KEYS),
                  "hand-written calculator": (server.url("hand_calculator.html"), FLOOR_KEYS)})
    calculators = [page for page in pages if page.startswith("calculator")]
    results = {(cache, page): [] for cache in ("cold", "warm") for page in pages}
    # The warm browser keeps one observer for all its navigations.
    warm.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": OBSERVER})
    for url, keys in pages.values():
        warm.get(url)
        wait_for(warm, keys)
    # The calculator's worker, once it keeps the page's files, serves the
    # warm runs, as it does a user's later visits.
    for folder in ["/page/"] + (["/before/"] if before is not None else []):
        WebDriverWait(warm, 30).until(lambda d: d.execute_script(
            "return navigator.serviceWorker.getRegistration(arguments[0]).then("
            "(r) => r !== undefined && r.active !== null)", folder),
            "the page's worker never became active")
    for _ in range(runs):
        for page, (url, keys) in pages.items():
            results[("cold", page)].append(cold(url, keys))
            warm.get(url)
            results[("warm", page)].append(wait_for(warm, keys))
    # The result is on screen in the dialog's first painted frame when it was
    # written before that frame's rendering began; else from the frame after
    # it (its start, a lower bound).
    for r in [r for page in calculators for cache in ("cold", "warm") for r in results[(cache, page)]]:
        r["inFirstFrame"] = r["resultWritten"] <= r["textPaintStarted"]
        r["resultOnScreen"] = r["textPainted"] if r["inFirstFrame"] else r["resultPainted"]
    labels = {"shown": "dialog shown", "textPainted": "painted",
              "contentfulPaint": "first contentful paint", "resultWritten": "result written",
              "resultOnScreen": "result on screen"}
    print(f"\nStart-up, ms from the navigation's start, median of {runs} (fastest-slowest):")
    for cache in ("cold", "warm"):
        for page, keys in tuple((page, ["shown", "textPainted", "contentfulPaint", "resultWritten",
                                        "resultOnScreen"]) for page in calculators) + \
                tuple((floor, FLOOR_KEYS) for floor in FLOORS):
            row = results[(cache, page)]
            print(f"  {cache}, {page}:")
            for k in keys:
                values = [r[k] for r in row]
                print(f"    {labels[k]:<24} {statistics.median(values):7.1f} ({min(values):.1f}-{max(values):.1f})")
            if page in calculators:
                print(f"    the result in the dialog's first painted frame in "
                      f"{sum(r['inFirstFrame'] for r in row)} of {len(row)} runs")
    # The first paint's ratio, median over median, and the median of the
    # ratios of the runs side by side (each run visits all the pages).
    print("\nThe calculator's dialog painted against each floor's first paint:")
    for cache in ("cold", "warm"):
        for page in calculators:
            painted = [r["textPainted"] for r in results[(cache, page)]]
            for floor in FLOORS:
                theirs = [r["textPainted"] for r in results[(cache, floor)]]
                paired = statistics.median(ours / their for ours, their in zip(painted, theirs))
                print(f"  {cache}, {page}, {floor}: {statistics.median(painted) / statistics.median(theirs):.2f} x "
                      f"({statistics.median(painted) - statistics.median(theirs):+.1f} ms; "
                      f"run by run {paired:.2f} x)")


def page_equals(driver, url, lines, batches, count):
    driver.get(url)
    wait_for(driver, CALCULATOR_KEYS)
    print(f"\n\"=\" through the page, {count} Enter keys a batch, median of {batches} batches after a first:")
    driver.set_script_timeout(120)
    for name, line, expected in lines:
        times = []
        # A first batch, while the browser still optimises the code, apart.
        for _ in range(batches + 1):
            elapsed, writes, value = driver.execute_async_script(BATCH, line, count)
            if writes != count or value != expected:
                raise SystemExit(f"the page wrote {writes} results, the last {value!r}, not {count} of {expected!r}")
            times.append(elapsed / count * 1000)
        first, times = times[0], times[1:]
        print(f"  {name}: {statistics.median(times):.1f} µs an \"=\" ({min(times):.1f}-{max(times):.1f}), "
              f"the first batch {first:.1f} µs")


def cli_equals(label, command, line, count):
    def timed(lines):
        started = time.perf_counter()
        subprocess.run(command, input=(line + "\n") * lines, text=True, check=True, capture_output=True)
        return time.perf_counter() - started
    per_line = statistics.median((timed(count) - timed(1)) / (count - 1) for _ in range(5))
    print(f"  {label}: {per_line * 1e6:.2f} µs a line ({count} lines less one)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page")
    parser.add_argument("--before", help="another build's page, started in the same runs")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--batches", type=int, default=15)
    parser.add_argument("--count", type=int, default=500, help="Enter keys a batch")
    parser.add_argument("--cli", help="qorcalc-cli.js for node")
    parser.add_argument("--native", required=True, help="the native qorcalc-cli (also gives the expected results)")
    args = parser.parse_args()
    page = os.path.abspath(args.page)
    global PAGE_NAME
    PAGE_NAME = "page/" + os.path.basename(page)

    sizes(page)

    # The page's folder and the floor pages, served together: the page in a
    # folder of its own, the scope of its worker, which the floors are not in.
    folder = tempfile.mkdtemp(prefix="qorcalc-served-")
    shutil.copytree(os.path.dirname(page), os.path.join(folder, "page"))
    before = None
    if args.before:
        shutil.copytree(os.path.dirname(os.path.abspath(args.before)), os.path.join(folder, "before"))
        before = "before/" + os.path.basename(args.before)
    with open(os.path.join(folder, "floor.html"), "w") as out:
        out.write(FLOOR)
    shutil.copy(HAND_CALCULATOR, os.path.join(folder, "hand_calculator.html"))
    lines = []
    for name, line in (("149-character expression", EXPRESSION), ("149-character sum", SUM)):
        expected = subprocess.run([args.native, line], text=True, check=True, capture_output=True).stdout.strip()
        lines.append((name, line, expected))
    server = page_driver.Server(folder, CachedHandler)
    warm = None
    try:
        warm = page_driver.chromium()
        startup(server, warm, args.runs, before)
        page_equals(warm, server.url(PAGE_NAME), lines, args.batches, args.count)
    finally:
        if warm is not None:
            warm.quit()
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)
    print()
    for name, line, _ in lines:
        if args.cli:
            cli_equals(f"qorcalc-cli under node, {name}", ["node", args.cli], line, 20000)
        cli_equals(f"qorcalc-cli native, {name}", [args.native], line, 200000)


if __name__ == "__main__":
    main()
