"""Prints the benchmark figures as one table. Usage: table.py TICK_JSON PROBES_TXT

Every ratio is the median of the rounds' own ratios (each round runs both sides of a row on the
same machine at nearly the same moment), with the rounds' range beside it; the ours and
reference columns are the medians of each side. A goal holds ("met") when the median does."""
import collections
import json
import math
import operator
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

row = "%-72s %11s %11s %24s %9s %4s"
OPS = {"<=": operator.le, "<": operator.lt, ">=": operator.ge, ">": operator.gt}


def rounds_of(ours, reference, f):
    """f(ours, reference) for each round both sides measured, sorted."""
    return sorted(f(o, r) for o, r in zip(ours, reference) if not (math.isnan(o) or math.isnan(r)) and r)


def spread(values, digits=2, unit="x"):
    if not values:
        return "n/a"
    number = lambda v: "%.0f" % v if abs(v) >= 100 else "%.*f" % (digits, v)  # fits the column
    return "%s%s (%s-%s)" % (number(statistics.median(values)), unit, number(values[0]), number(values[-1]))


def measured(values):
    return [v for v in values if not math.isnan(v)]


def print_row(title, ours, reference, ratio, goal=None, judged=None):
    """goal: (operator, limit, text); judged: the median the goal is held against."""
    met = ""
    if goal and judged is not None:
        met = "yes" if OPS[goal[0]](judged, goal[1]) else "no"
    print(row % (title, ours, reference, ratio, goal[2] if goal else "", met))


def us(v):
    return "%.2f us" % v if v < 10 else "%.0f us" % v if v < 1000 else "%.1f ms" % (v / 1000)


def ms(values, digits=1):
    values = measured(values)
    return "%.*f ms" % (digits, statistics.median(values)) if values else "n/a"


def pair(title, ours_key, ref_key, goal=None, fmt=ms):
    """ours / reference, round by round."""
    ours, ref = probes.get(ours_key, []), probes.get(ref_key, [])
    if not ours and not ref:
        return
    ratios = rounds_of(ours, ref, operator.truediv)
    print_row(title, fmt(ours), fmt(ref), spread(ratios), goal, statistics.median(ratios) if ratios else None)


def single(title, key, goal=None, fmt=ms):
    values = measured(probes.get(key, []))
    if not values:
        print_row(title, "n/a", "", "", goal)
        return
    values.sort()
    spread_ = "range %s-%s" % (fmt(values[:1]), fmt(values[-1:])) if len(values) > 1 else ""
    print_row(title, fmt(values), "", spread_, goal, statistics.median(values))


def count(values):
    values = measured(values)
    return "%.0f" % statistics.median(values) if values else "n/a"


def kb_as_mb(values):
    values = measured(values)
    return "%.1f MB" % (statistics.median(values) / 1024) if values else "n/a"


print(row % ("measure", "ours", "reference", "ratio (rounds)", "goal", "met"))
print("-" * 137)
print("tick and line break, off-screen: the ratio is reference / ours, how many times faster")
sizes = ["one line", "two lines", "10,000-char model", "1,000,000-char model"]
for i, size in enumerate(sizes):
    for kind, changed, state in (("TickIdle", 0, "idle"), ("TickChanged", 1, "right after a change")):
        ours, ref = ticks["%s/%d" % (kind, i)], ticks["TickReference/%d/%d" % (i, changed)]
        keys = sorted(set(ours) & set(ref))
        ratios = sorted(ref[k] / ours[k] for k in keys)
        title = "tick %s, %s (%d chars)" % (state, size, chars["%s/%d" % (kind, i)])
        if (i, kind) == (1, "TickIdle"):
            goal, judged = (">=", 20, ">= 20x"), statistics.median(ratios)
        elif i == 3:
            goal, judged = ("<", 10000, "< 10 ms"), statistics.median(ours.values())
        else:
            goal = judged = None
        print_row(title, us(statistics.median(ours.values())), us(statistics.median(ref.values())),
                  spread(ratios), goal, judged)
for i, size in enumerate(sizes):
    ours, ref = ticks["BreakOurs/%d" % i], ticks["BreakReference/%d" % i]
    ratios = sorted(ref[k] / ours[k] for k in sorted(set(ours) & set(ref)))
    print_row("line break alone, " + size, us(statistics.median(ours.values())),
              us(statistics.median(ref.values())), spread(ratios), (">=", 1.0, ">= 1.0x"), statistics.median(ratios))

print("-" * 137)
print("the window's start, on a fresh Xvfb display with openbox, fresh processes: ratio ours / reference;")
print("the reference is a window of the dialog's size with one label in its font, created in the same process")
for env, where in (("bus", "with a session bus"), ("nobus", "no session bus")):
    pair("first call: ShowMyDialog to first paint, " + where, "dialog_%s_first_paint_ms" % env,
         "label_%s_first_paint_ms" % env, ("<=", 1.1, "<= 1.1x"))
    pair("later call: ShowMyDialog to first paint, " + where, "dialog_later_%s_first_paint_ms" % env,
         "label_later_%s_first_paint_ms" % env, ("<=", 1.25, "<= 1.25x"))
for env, where in (("bus", "with a session bus"), ("nobus", "no session bus")):
    for call, later in (("first", ""), ("later", "_later")):
        ready = probes.get("dialog%s_%s_ready_ms" % (later, env), [])
        painted = probes.get("dialog%s_%s_first_paint_ms" % (later, env), [])
        after = rounds_of(ready, painted, operator.sub)
        print_row("%s call: ready after first paint, %s" % (call, where), ms(after), "", spread(after, 1, " ms"),
                  ("<=", 50, "<= 50 ms"), statistics.median(after) if after else None)
shown = [v for k, vs in probes.items() if "_page_shown_on_click" in k for v in vs if not math.isnan(v)]
print("a click on the motherboard picture at ready showed its page in %d of %d calls" % (sum(shown), len(shown)))

print("-" * 137)
print("exec to first paint, seen from outside (xwatch: the first Damage after which the window is not one colour),")
print("the session bus up; ratio: the other program / kemprint, round by round, so above 1 is Kemdial ahead")
peers = (("zenity --forms", "zenity"), ("yad --form", "yad"), ("tkinter form", "tk"),
         ("QUiLoader showing the form file", "ui_form"))
for wm, where in (("wm", "with openbox"), ("nowm", "no window manager")):
    for title, name in peers:
        ratios = rounds_of(probes.get("%s_%s_first_paint_ms" % (name, wm), []),
                           probes.get("kemprint_%s_first_paint_ms" % wm, []), operator.truediv)
        print_row("ahead of %s, %s" % (title, where), ms(probes.get("kemprint_%s_first_paint_ms" % wm, [])),
                  ms(probes.get("%s_%s_first_paint_ms" % (name, wm), [])), spread(ratios), (">", 1.0, "> 1.0x"),
                  statistics.median(ratios) if ratios else None)
    ratios = rounds_of(probes.get("label_window_%s_first_paint_ms" % wm, []),
                       probes.get("kemprint_%s_first_paint_ms" % wm, []), operator.truediv)
    print_row("beside the one-label program (bench/label_window), " + where,
              ms(probes.get("kemprint_%s_first_paint_ms" % wm, [])),
              ms(probes.get("label_window_%s_first_paint_ms" % wm, [])), spread(ratios))
print("each program on its own, exec to: map; first paint seen by xwatch; first paint in Qt's own terms (the paint")
print("hook, in the Qt programs); xwatch - hook, round by round")
programs = (("kemprint", "kemprint"), ("Kemrun", "kemrun"), ("one-label program", "label_window"),
            ("QUiLoader", "ui_form"), ("tkinter", "tk"), ("yad", "yad"), ("zenity", "zenity"))
for wm, where in (("wm", "with openbox"), ("nowm", "no window manager")):
    for title, name in programs:
        key = "%s_%s_" % (name, wm)
        hook = measured(probes.get(key + "hook_paint_ms", []))
        behind = rounds_of(probes.get(key + "first_paint_ms", []), hook and probes[key + "hook_paint_ms"],
                           operator.sub)
        print(row % ("%s, %s: map %s, first paint" % (title, where, ms(probes.get(key + "map_ms", []))),
                     ms(probes.get(key + "first_paint_ms", [])), ms(hook) if hook else "",
                     spread(behind, 1, " ms") if behind else "", "", ""))
    pair("Kemrun: exec to entry window painted (xwatch), " + where, "kemrun_%s_first_paint_ms" % wm,
         "label_window_%s_first_paint_ms" % wm, ("<=", 1.15, "<= 1.15x"))
    pair("Kemrun: peak resident memory then, " + where, "kemrun_%s_peak_rss_kb" % wm,
         "label_window_%s_peak_rss_kb" % wm, fmt=kb_as_mb)

print("-" * 137)
print("idle over 10 s, 2 s after the first paint (and the click), with openbox, the programs side by side, each on its")
print("own display; counted over the process's threads: wakeups (voluntary context switches), CPU (schedstat)")
pair("idle on a page, first field focused: wakeups, beside a QLineEdit", "page_idle_wakeups",
     "lineedit_idle_wakeups", ("<=", 1.2, "<= 1.2x"), fmt=count)
pair("idle on a page, first field focused: CPU, beside a QLineEdit", "page_idle_cpu_ms",
     "lineedit_idle_cpu_ms", ("<=", 1.2, "<= 1.2x"), fmt=lambda v: ms(v, 2))
single("idle on the chooser: wakeups", "chooser_idle_wakeups", ("<=", 5, "<= 5"), fmt=count)
single("idle on the chooser: CPU", "chooser_idle_cpu_ms", fmt=lambda v: ms(v, 2))
for title, name in peers:
    print_row("%s as it opens: wakeups, CPU" % title, count(probes.get(name + "_idle_wakeups", [])),
              ms(probes.get(name + "_idle_cpu_ms", []), 2), "", None)
# The Windows build under wine: its start beside the one-label Win32 window, and the same
# wakeups, reported with no goal.
pair("under wine: kemprint.exe to first paint, beside a one-label Win32 window",
     "wine_kemprint_first_paint_ms", "wine_label_window_first_paint_ms", ("<=", 1.25, "<= 1.25x"))
for page, key in (("on a page", "wine_page_idle_wakeups"), ("on the chooser", "wine_chooser_idle_wakeups")):
    values = probes.get(key, [])
    print_row("under wine, idle %s: wakeups" % page, count(values) if values else "n/a", "", "", ("", 0, "none"))

print("-" * 137)
for chars_ in ("150", "10000", "1000000"):
    single("key to strip repainted, %s-char model" % chars_, "type_%s_key_to_strip_ms_median" % chars_)
single("peak RSS, Kemrun with the dialog open (motherboard page)", "kemrun_open_peak_rss_kb", fmt=kb_as_mb)
single("peak RSS, kemprint after 10 s idle on the motherboard page", "page_idle_peak_rss_kb", fmt=kb_as_mb)
