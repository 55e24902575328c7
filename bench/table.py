"""Prints the benchmark figures as one table. Usage: table.py TICK_JSON PROBES_TXT

Every ratio is the median of the rounds' own ratios (each round runs both sides of a row on the
same machine at nearly the same moment), with the rounds' range beside it; the ours and
reference columns are the medians of each side."""
import collections
import json
import statistics
import sys

ticks = collections.defaultdict(dict)  # name -> repetition -> microseconds
chars = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type", "iteration") == "iteration":
        ticks[b["name"]][b.get("repetition_index", 0)] = b["cpu_time"]
        chars[b["name"]] = int(b.get("chars", 0))
probes = collections.defaultdict(list)
for line in open(sys.argv[2]):
    if line.strip():
        name, _, value = line.strip().partition(" ")
        try:
            probes[name].append(float(value))
        except ValueError:
            probes[name].append(float("nan"))

row = "%-58s %14s %14s %22s %8s"


def ratio(ours, reference):
    rounds = sorted(o / r for o, r in zip(ours, reference))
    if not rounds:
        return "n/a"
    return "%.2fx (%.2f-%.2f)" % (statistics.median(rounds), rounds[0], rounds[-1])


def us(v):
    return "%.2f us" % v if v < 10 else "%.0f us" % v if v < 1000 else "%.1f ms" % (v / 1000)


print(row % ("measure", "ours", "reference", "ratio (rounds)", "goal"))
print("-" * 120)
print("tick and line break, off-screen: the ratio is reference / ours, how many times faster")
sizes = ["one line", "two lines", "10,000-char model", "1,000,000-char model"]
for i, size in enumerate(sizes):
    for kind, changed, state in (("TickIdle", 0, "idle"), ("TickChanged", 1, "right after a change")):
        ours, ref = ticks["%s/%d" % (kind, i)], ticks["TickReference/%d/%d" % (i, changed)]
        keys = sorted(set(ours) & set(ref))
        goal = ">= 20x" if (i, kind) == (1, "TickIdle") else ("< 10 ms" if i == 3 else "")
        print(row % ("tick %s, %s (%d chars)" % (state, size, chars["%s/%d" % (kind, i)]),
                     us(statistics.median(ours.values())), us(statistics.median(ref.values())),
                     ratio([ref[k] for k in keys], [ours[k] for k in keys]), goal))
for i, size in enumerate(sizes):
    ours, ref = ticks["BreakOurs/%d" % i], ticks["BreakReference/%d" % i]
    keys = sorted(set(ours) & set(ref))
    print(row % ("line break alone, " + size, us(statistics.median(ours.values())),
                 us(statistics.median(ref.values())), ratio([ref[k] for k in keys], [ours[k] for k in keys]),
                 ">= 1.0x"))


def pair(title, ours_key, ref_key, unit, goal, scale=1.0, digits=1):
    for env, where in (("bus", "with a session bus"), ("nobus", "no session bus")):
        ours, ref = probes.get("%s_%s" % (ours_key, env), []), probes.get("%s_%s" % (ref_key, env), [])
        if not ours or not ref:
            continue
        fmt = lambda v: "%.*f %s" % (digits, v * scale, unit)
        print(row % ("%s, %s" % (title, where), fmt(statistics.median(ours)), fmt(statistics.median(ref)),
                     ratio(ours, ref), goal))


print("-" * 120)
print("on a fresh Xvfb display with openbox, fresh processes: the ratio is ours / reference;")
print("the reference is a window of the same size with one label in the dialog's font; for")
print("Kemrun, the smallest program showing that label (bench/label_window.cpp)")
pair("first call: ShowMyDialog to first paint", "dialog_first_paint_ms", "label_first_paint_ms", "ms", "<= 1.25x")
pair("first call: ShowMyDialog to ready", "dialog_ready_ms", "label_first_paint_ms", "ms", "")
pair("later call: to first paint", "dialog_later_first_paint_ms", "label_later_first_paint_ms", "ms", "<= 1.5x")
pair("later call: to ready", "dialog_later_ready_ms", "label_later_first_paint_ms", "ms", "")
pair("Kemrun: exec to entry window painted", "kemrun_exec_to_paint_ms", "label_window_exec_to_paint_ms", "ms", "<= 1.15x")
pair("Kemrun: peak resident memory then", "kemrun_peak_rss_kb", "label_window_peak_rss_kb", "MB", "", 1 / 1024)
print("the reference is a bare window of the same size with an empty 10 ms timer, side by side:")
pair("idle CPU over 10 s", "idle_dialog", "idle_bare", "% core", "<= 1.1x", 100, 2)
shown = [v for k, vs in probes.items() if k.endswith("page_shown_on_click_bus") or
         k.endswith("page_shown_on_click_nobus") for v in vs]
print("a click on the motherboard picture at ready showed its page in %d of %d calls" % (sum(shown), len(shown)))
print("-" * 120)
for chars_ in ("150", "10000", "1000000"):
    print(row % ("key to strip repainted, %s-char model" % chars_,
                 "%.1f ms" % probes["type_%s_key_to_strip_ms_median" % chars_][0], "", "", ""))
print(row % ("peak RSS, Kemrun with the dialog open (motherboard page)",
             "%.1f MB" % (probes["kemrun_open_peak_rss_kb"][0] / 1024), "", "", ""))
print(row % ("peak RSS, probe host with the dialog open",
             "%.1f MB" % (statistics.median(probes["idle_dialog_peak_rss_kb_bus"]) / 1024), "", "", ""))
