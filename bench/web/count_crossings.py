#!/usr/bin/env python3
"""Counts the calls between JavaScript and WebAssembly that one shortcut key
causes on the calculator's page in headless Chromium (served from this
machine's loopback, as the page's tests do):

    count_crossings.py PAGE

The page's WebAssembly is instantiated with every import and every export
wrapped in a counter (WebAssembly.instantiate and instantiateStreaming
replaced before the page's scripts run). With "(1000=1)(1075=?)" in the
input line, Alt+R is pressed as a user presses it (Alt down, R down and up,
Alt up) and everything it causes is counted for a second: the page's own
calls and emscripten's runtime (exception trampolines, Asyncify's
bookkeeping, the clock). Prints the totals and each function's count, by
its name in the page's script."""
import os
import re
import sys
import time
from collections import Counter

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait
from page_driver import PageSession, control_by_id

WRAP = r"""
(() => {
  window.crossings = {into: 0, out: 0, log: []};
  window.counting = false;
  const note = (kind, name) => {
    if (!window.counting) return;
    crossings[kind]++;
    crossings.log.push((kind === 'into' ? 'JS->wasm ' : 'wasm->JS ') + name);
  };
  const wrapImports = (imports) => {
    const out = {};
    for (const m in imports) {
      out[m] = {};
      for (const name in imports[m]) {
        const f = imports[m][name];
        out[m][name] = typeof f === 'function' ? function () { note('out', name); return f.apply(this, arguments); } : f;
      }
    }
    return out;
  };
  const wrapInstance = (instance) => {
    const exports = {};
    for (const name in instance.exports) {
      const f = instance.exports[name];
      exports[name] = typeof f === 'function' ? function () { note('into', name); return f.apply(this, arguments); } : f;
    }
    return {exports: exports};
  };
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = function (source, imports) {
    return instantiate.call(this, source, wrapImports(imports)).then((r) =>
        r instanceof WebAssembly.Instance ? wrapInstance(r) : {module: r.module, instance: wrapInstance(r.instance)});
  };
  const streaming = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = function (source, imports) {
    return streaming.call(this, source, wrapImports(imports)).then((r) => ({module: r.module, instance: wrapInstance(r.instance)}));
  };
})();
"""

session = PageSession(sys.argv[1])
try:
    d = session.driver
    d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WRAP})
    session.open_calculator(WebDriverWait(d, 20))
    ActionChains(d).click(control_by_id(d, "1000")).send_keys("(1000=1)(1075=?)").perform()
    time.sleep(1)
    d.execute_script("window.counting = true")
    ActionChains(d).key_down(Keys.ALT).send_keys("r").key_up(Keys.ALT).perform()
    time.sleep(1)
    d.execute_script("window.counting = false")
    c = d.execute_script("return window.crossings")
    print("result line:", control_by_id(d, "1001").get_property("value"))
    print(f"{c['into'] + c['out']} calls: {c['into']} JavaScript to WebAssembly, {c['out']} WebAssembly to JavaScript")
    glue = open(os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])), "qorcalc.js")).read()
    names = {}
    lib = re.search(r"asmLibraryArg=\{(.*?)\}", glue).group(1)
    for short, full in re.findall(r'"(\w+)":(\w+)', lib):
        names["wasm->JS " + short] = "wasm->JS " + full
    for full, short in re.findall(r'(\w+)=Module\["\w+"\]=function\(\)\{return\(\w+=Module\["\w+"\]=Module\["asm"\]\["(\w+)"\]\)', glue):
        names["JS->wasm " + short] = "JS->wasm " + full
    for line, n in Counter(c["log"]).most_common():
        print(f"  {n:3} {names.get(line, line)}")
finally:
    session.close()
