"""Prints the benchmark figures as one table. Usage: table.py TICK_JSON PROBES_TXT"""
import json
import sys

ticks = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    name, _, size = b["name"].partition("/")
    ticks[(name, int(size))] = (b["cpu_time"], b.get("chars", 0))  # microseconds
probes = dict(line.split(None, 1) for line in open(sys.argv[2]) if line.strip())
probe = lambda k: float(probes[k]) if k in probes else float("nan")

sizes = ["one line", "two lines", "10,000-char model", "1,000,000-char model"]
print("%-34s %12s %12s %12s %9s" % ("measure", "ours", "reference", "ref/ours", "goal"))
print("-" * 83)
for i, size in enumerate(sizes):
    ref = ticks[("TickReference", i)][0]
    chars = int(ticks[("TickIdle", i)][1])
    for kind, label in (("TickIdle", "idle"), ("TickChanged", "changed")):
        ours = ticks[(kind, i)][0]
        goal = ">= 20" if i == 1 and kind == "TickIdle" else ("< 10 ms" if i == 3 else "")
        print("%-34s %10.2f us %10.1f us %11.1fx %9s" % ("tick, %s, %s (%d ch)" % (label, size, chars)
              if label == "idle" else "tick, %s, %s" % (label, size), ours, ref, ref / ours, goal))
for i, size in enumerate(sizes):
    ours, ref = ticks[("BreakOurs", i)][0], ticks[("BreakReference", i)][0]
    print("%-34s %10.2f us %10.1f us %11.1fx %9s" % ("line break alone, " + size, ours, ref, ref / ours, ""))
print("-" * 83)
d, b = probe("idle_dialog_core_fraction"), probe("idle_bare_core_fraction")
print("%-34s %11.3f%% %11.3f%% %11.2fx %9s" % ("idle CPU, 10 s, dialog vs bare", 100 * d, 100 * b, d / b, "<= 1.5"))
d, b = probe("paint_dialog_ms"), probe("paint_bare_ms")
print("%-34s %10.2f ms %10.2f ms %11.2fx %9s" % ("first paint, dialog vs empty", d, b, d / b, "<= 1.3"))
for chars in ("150", "10000", "1000000"):
    print("%-34s %10.1f ms %13s %12s %9s" % ("key to strip, %s-char model" % chars,
          probe("type_%s_key_to_strip_ms_median" % chars), "", "", ""))
if "kemrun_peak_rss_kb" in probes:
    print("%-34s %10.1f MB" % ("peak RSS, Kemrun, dialog open", probe("kemrun_peak_rss_kb") / 1024))
print("%-34s %10.1f MB" % ("peak RSS, probe host, dialog open", probe("idle_dialog_peak_rss_kb") / 1024))
