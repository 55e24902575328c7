"""Prints the benchmark figures as one table. Usage: table.py TICK_JSON PROBES_TXT"""
import json
import sys

ticks = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    name, _, size = b["name"].partition("/")
    ticks[(name, int(size))] = (b["cpu_time"], int(b.get("chars", 0)))  # microseconds
probes = dict(line.rstrip("\n").split(None, 1) for line in open(sys.argv[2]) if line.strip())
probe = lambda k: float(probes[k]) if k in probes else float("nan")

row = "%-52s %12s %12s %9s %9s"
print(row % ("measure", "ours", "reference", "ref/ours", "goal"))
print("-" * 98)
sizes = ["one line", "two lines", "10,000-char model", "1,000,000-char model"]
for i, size in enumerate(sizes):
    ref = ticks[("TickReference", i)][0]
    for kind, state in (("TickIdle", "idle"), ("TickChanged", "changed")):
        ours, chars = ticks[(kind, i)]
        goal = ">= 20x" if (i, kind) == (1, "TickIdle") else ("< 10 ms" if i == 3 else "")
        print(row % ("tick %s, %s (%d chars)" % (state, size, chars), "%.2f us" % ours,
                     "%.1f us" % ref, "%.1fx" % (ref / ours), goal))
for i, size in enumerate(sizes):
    ours, ref = ticks[("BreakOurs", i)][0], ticks[("BreakReference", i)][0]
    print(row % ("line break alone, " + size, "%.2f us" % ours, "%.1f us" % ref, "%.1fx" % (ref / ours), ""))
print("-" * 98)
print(row % ("", "dialog", "bare/empty", "ratio", ""))
# Each round runs the dialog and the bare window side by side; the ratio is the median of the
# rounds' ratios, which a busy machine disturbs less than the ratio of medians.
rounds = probes.get("idle_rounds", "").split()
dialogs = [float(x) for x in rounds[1:rounds.index("bare")]] if "bare" in rounds else []
bares = [float(x) for x in rounds[rounds.index("bare") + 1:]] if "bare" in rounds else []
ratios = sorted(d / b for d, b in zip(dialogs, bares))
d, b = probe("idle_dialog_core_fraction"), probe("idle_bare_core_fraction")
print(row % ("idle CPU over 10 s (share of one core)", "%.3f%%" % (100 * d), "%.3f%%" % (100 * b),
             "%.2fx" % ratios[len(ratios) // 2] if ratios else "n/a", "<= 1.5x"))
d, b = probe("paint_dialog_ms"), probe("paint_bare_ms")
print(row % ("ShowMyDialog call to first paint", "%.1f ms" % d, "%.1f ms" % b, "%.2fx" % (d / b), "<= 1.3x"))
l = probe("paint_label_ms")
print(row % ("  the same beside a window with one label in its font", "%.1f ms" % d, "%.1f ms" % l, "%.2fx" % (d / l), ""))
for chars in ("150", "10000", "1000000"):
    print(row % ("key to strip repainted, %s-char model" % chars,
                 "%.1f ms" % probe("type_%s_key_to_strip_ms_median" % chars), "", "", ""))
if "kemrun_peak_rss_kb" in probes:
    print(row % ("peak RSS, Kemrun with the dialog open", "%.1f MB" % (probe("kemrun_peak_rss_kb") / 1024), "", "", ""))
print(row % ("peak RSS, probe host with the dialog open", "%.1f MB" % (probe("idle_dialog_peak_rss_kb") / 1024), "", "", ""))
print("idle CPU per round (share of one core): %s" % ", ".join(
    "dialog %.3f%% / bare %.3f%%" % (100 * d, 100 * b) for d, b in zip(dialogs, bares)))
