"""The entry window as a screen reader reads it through AT-SPI: run by accessibility.sh inside
its own session bus. Starts the plain C host (path in argv[1]) and reads the tree: roles, names,
relations, the rows' groups, actions and the spin buttons' values; then chooses the motherboard page through its
picture's press action, types a character and steps a spin button by the arrow keys (xdotool, as
the operator would) and counts what the bridge announces, opens the site through the link's
action, and presses "Далее" the same way. Then the thread host (argv[2]) calls twice: the
processor page chosen and "Далее" pressed in the first window; the second, built while the
bridge is already at work, must read as the first did."""
import atexit
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

HOST, TWICE = sys.argv[1], [sys.argv[2], "main", "main"]
SITE = "http://kemdial.test/"
OPENED = os.environ["KEMDIAL_OPENED"]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, file=sys.stderr)


def wait_for(what, find, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    sys.exit("accessibility.py: no %s within %d s" % (what, seconds))


hosts = []


def start_host(command):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_NUMERIC="ru_RU.UTF-8",
               KEMDIAL_SITE_URL=SITE)
    env.pop("LC_ALL", None)
    hosts.append(subprocess.Popen(command, stdout=subprocess.PIPE, env=env))
    return hosts[-1]


@atexit.register
def stop_hosts():
    """A host left running by a failed check ends with this script, not with the display."""
    for host in hosts:
        if host.poll() is None:
            host.kill()
            host.wait()


def dialog_of_host(other=None):
    """The host's top-level window (but other), as the desktop lists it."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Kemdial":
            for child in app:
                if child is not None and child.getRoleName() != "unknown" and child != other:
                    return child
    return None


def controls(root):
    """Every accessible below root but the insides of the combo boxes (their lists and edits),
    which a screen reader announces as the combo box itself."""
    found = []
    for child in root:
        if child is None:
            continue
        found.append(child)
        if child.getRoleName() != "combo box":
            found.extend(controls(child))
    return found


def labelled_by(accessible):
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def action_names(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def press(accessible):
    """The accessible's first action, the one a screen reader performs; it must be Press."""
    names = action_names(accessible)
    check(names[:1] == ["Press"], "%s '%s' has the actions %s, not Press first"
          % (accessible.getRoleName(), accessible.name, names))
    if names:
        accessible.queryAction().doAction(0)


def named(everything, role, name):
    return [a for a in everything if a.getRoleName() == role and a.name == name]


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def text_of(accessible):
    accessible.clearCache()
    return accessible.queryText().getText(0, -1)


def value_of(accessible):
    value = accessible.queryValue()
    return value.currentValue, value.minimumValue, value.maximumValue


# What the bridge announces, as a screen reader registered for it hears it.
heard = []
for kind in ("object:property-change:accessible-description", "object:property-change:accessible-value"):
    pyatspi.Registry.registerEventListener(lambda event: heard.append((event.type, event.source)), kind)


def listen(seconds):
    """Delivers the announcements that arrive within seconds."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def announced(kind, source):
    return sum(1 for t, s in heard if t == kind and s == source)


def keys(*names):
    """Keys pressed on the window, as the operator presses them."""
    subprocess.run(["xdotool", "key", "--delay", "40"] + list(names), check=True)


def activate(title):
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                            stdout=subprocess.PIPE, check=True, text=True).stdout.split()[0]
    subprocess.run(["timeout", "5", "xdotool", "windowactivate", "--sync", window], check=True)


def host_output(host, line=False):
    """What the host printed once it ended, or its next line."""
    if line:
        return host.stdout.readline()
    try:
        out, _ = host.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        host.kill()
        sys.exit("accessibility.py: the host did not end within 10 s after Далее")
    return out


def reading(everything):
    """What a screen reader learns of each control."""
    return sorted((a.getRoleName(), a.name, tuple(action_names(a)), tuple(labelled_by(a))) for a in everything)


# Reading the tree, then the motherboard page chosen through its picture.
host = start_host([HOST])
dialog = wait_for("window of the host", dialog_of_host)
# A frame, where Orca looks for a status bar (in a dialog it does not).
check(dialog.getRoleName() == "frame", "the window is announced as '%s', not as a frame" % dialog.getRoleName())
check(dialog.name == "Квиндра - Копьютеры", "the window is named '%s'" % dialog.name)
everything = controls(dialog)
first = reading(everything)

# Fields are labelled by the captions beside them; an edit also takes its caption as its name.
combos = sorted(n for a in everything if a.getRoleName() == "combo box" for n in labelled_by(a))
check(combos == sorted(["Фирма - производитель", "Модель", "Чипсет", "Сокет",
                        "Линейка", "Модель", "Сокет", "Поставка"]),
      "combo boxes labelled by %s" % combos)

# The edits with arrows are spin buttons: the arrows' position within their range as the value,
# what the edit holds as the text (the digits ungrouped until the page is shown).
spins = {"Часота памяти": (0, 0, 100), "звук. каналов": (2, 0, 100), "Частота": (3000, 1, 16000),
         "Кэш": (1, 1, 8192), "Частота шины": (1333, 400, 16000)}
edits = [a for a in everything if a.getRoleName() == "spin button"]
check(sorted(a.name for a in edits) == sorted(spins), "spin buttons named %s (%s)"
      % ([a.name for a in edits], [a.getRoleName() for a in everything if a.name in spins]))
for edit in edits:
    check(labelled_by(edit) == [edit.name], "spin button '%s' labelled by %s" % (edit.name, labelled_by(edit)))
    check(value_of(edit) == spins.get(edit.name), "spin button '%s': value, minimum, maximum %s, not %s"
          % (edit.name, value_of(edit), spins.get(edit.name)))
    check(text_of(edit) == str(spins[edit.name][0]), "spin button '%s' reads '%s'" % (edit.name, text_of(edit)))

# Each row's caption names a group holding its check boxes, which nothing labels but their own
# captions (a screen reader would say the row's caption in place of the box's name); the RAID
# boxes told apart; no two share a name. Boxes outside a row lie in their page.
rows = {"Память": ["DDR", "DDRII", "DDRIII"], "Контроллеры": ["IDE", "IDE RAID", "SATA", "SATA RAID", "FDD"],
        "Слоты": ["AGP", "PCI-E"], "Сетевая карта": ["LAN", "Wi-Fi"],
        "Доп. контроллеры": ["USB 2.0", "FireWire (1394)", "IrDA"], "Форм - фактор": ["AT", "ATX", "BTX"],
        "Поставка": ["OEM", "RETAIL"], None: ["Инт. звук"]}
boxes = {a.name: a for a in everything if a.getRoleName() == "check box"}
check(sorted(boxes) == sorted(n for names in rows.values() for n in names), "check boxes: %s" % sorted(boxes))
for caption, names in rows.items():
    for name in names:
        if name in boxes:
            box, group = boxes[name], boxes[name].parent
            check(labelled_by(box) == [], "check box '%s' labelled by %s" % (name, labelled_by(box)))
            check((group.getRoleName(), group.name) == ("panel", caption or "Системная плата"),
                  "check box '%s' lies in %s '%s'" % (name, group.getRoleName(), group.name))
            check(group[box.getIndexInParent()] == box, "check box '%s' is not its group's child" % name)
    if caption:
        group = boxes[names[0]].parent
        check([b.name for b in group] == names, "the group '%s' holds %s" % (caption, [b.name for b in group]))
check(action_names(boxes.get("AT"))[:1] == ["Toggle"], "check box AT: actions %s" % action_names(boxes.get("AT")))

# Each spin control's arrows named after their field.
buttons = [a.name for a in everything if a.getRoleName() == "push button"]
for field in spins:
    for arrow in (field + ": больше", field + ": меньше"):
        check(buttons.count(arrow) == 1, "no single button '%s' among %s" % (arrow, buttons))

# The two preview strips are status bars that say they are the description (and tell it, below),
# each with its notification beside it; the panels are panes, the pages named as the chooser
# names them, and no frame but the window.
check(len(named(everything, "status bar", "Описание")) == 2, "preview strips: %s"
      % [(a.getRoleName(), a.name) for a in everything if a.name == "Описание"])
check(len([a for a in everything if a.getRoleName() == "notification"]) == 2, "notifications: %s"
      % [a.getRoleName() for a in everything])
chooser = dialog[1]
panes = [(a.getRoleName(), a.name) for a in [chooser] + [a for a in chooser if a.childCount]]
check(panes == [("panel", ""), ("panel", "Системная плата"), ("panel", "Процессор")], "the panels: %s" % panes)
check(not [a for a in everything if a.getRoleName() == "frame"], "frames inside the window")
# The covered button keeps its caption and says that it leads nowhere.
button1 = named(everything, "push button", "Button1")
check(len(button1) == 1 and button1[0].description.startswith("Проверочная кнопка, дальше не ведёт"),
      "Button1: %s" % [a.description for a in button1])

# The pictures are push buttons carrying their captions; the links are links named by the site.
mother = named(everything, "push button", "Системная плата")
processor = named(everything, "push button", "Процессор")
check(len(mother) == 1 and len(processor) == 1, "pictures: %s" % [(a.getRoleName(), a.name) for a in everything
                                                                   if a.name in ("Системная плата", "Процессор")])
links = [a for a in everything if a.getRoleName() == "link"]
check([a.name for a in links] == ["kemdial.test"] * 2, "links: %s" % [a.name for a in links])
for link in links:
    check(action_names(link)[:1] == ["Press"], "link actions: %s" % action_names(link))


def strip_showing(shown):
    strip = [a for a in named(shown, "status bar", "Описание") if showing(a)]
    check(len(strip) == 1, "%d strips showing" % len(strip))
    return strip[0]


def description_of(strip):
    strip.clearCache()
    return strip.description


def choose(picture, title):
    press(picture)

    def titled():
        dialog.clearCache()
        return dialog.name == title
    wait_for("window titled '%s'" % title, titled, 5)
    shown = controls(dialog)
    strip = strip_showing(shown)
    wait_for("description on the strip", lambda: description_of(strip), 5)
    return shown, strip


def further(shown, host, line=False):
    button = [a for a in named(shown, "push button", "Далее") if showing(a)]
    check(len(button) == 1, "%d Далее buttons showing" % len(button))
    press(button[0])
    return host_output(host, line)


if mother and processor:
    shown, strip = choose(mother[0], "Системная плата")
    activate("Системная плата")
    listen(0.5)  # the bridge learns of the listeners
    heard.clear()

    # A typed character changes the description once: one announcement, in the tick after it,
    # and none from the ticks after that, in which nothing changed.
    before = description_of(strip)
    keys("x")
    listen(1)
    description = description_of(strip)
    check(description != before and description.startswith("x"), "the strip read %r, then %r" % (before, description))
    count = announced("object:property-change:accessible-description", strip)
    check(count == 1, "one typed character, %d description changes announced" % count)
    # The status bar's text is the description; once the operator pauses, the page's
    # notification shows it.
    check(text_of(strip) == description, "the status bar's text is %r" % text_of(strip))
    notification = [a for a in strip.parent if a.getRoleName() == "notification"][0]

    def notified():
        notification.clearCache()
        return showing(notification) and notification.name == description
    wait_for("the notification of %r" % description, notified, 5)

    # Each step of the arrows is announced as the spin button's new value; Down at the minimum
    # changes nothing and is not.
    spin = named(shown, "spin button", "Часота памяти")[0]
    spin.queryComponent().grabFocus()
    keys("Up", "Up", "Down")
    listen(0.5)
    check(value_of(spin)[0] == 1 and text_of(spin) == "1", "after Up Up Down: %s, '%s'" % (value_of(spin), text_of(spin)))
    keys("Down", "Down")
    listen(0.5)
    check(value_of(spin)[0] == 0 and text_of(spin) == "0", "after Down Down: %s, '%s'" % (value_of(spin), text_of(spin)))
    count = announced("object:property-change:accessible-value", spin)
    check(count == 4, "five arrow keys, four steps: %d value changes announced" % count)
    # No memory box is ticked, so the frequency is not in the description, which stayed.
    count = announced("object:property-change:accessible-description", strip)
    check(count == 1 and description_of(strip) == description,
          "after the arrow keys, %d description changes in all; the strip reads %r" % (count, description_of(strip)))

    # The link's action opens the site, as its click does, and leaves the window open.
    link = [a for a in links if showing(a)]
    check(len(link) == 1, "%d links showing" % len(link))
    press(link[0])

    def opened():
        if os.path.exists(OPENED):
            with open(OPENED) as urls:
                return urls.read()
        return ""
    wait_for("URL handed to xdg-open", lambda: opened().endswith("\n"), 5)
    listen(0.5)  # a second URL would be late
    check(opened() == SITE + "\n", "the link opened %r" % opened())
    check(host.poll() is None, "the host ended after the link was pressed")

    description = description_of(strip)
    button = [a for a in named(shown, "push button", "Далее") if showing(a)][0]
    button.clearCache()
    check(button.description == description, "Далее is described as %r" % button.description)
    out = further(shown, host)
    check(description.encode("cp1251") == out, "the strip read %r, the host printed %r" % (description, out))
    check(out == "x FDD\\".encode(), "the motherboard page with 'x' typed gave %r" % out)

    # Again, in a new process, for the processor page: shown, its spin buttons' texts are
    # grouped, their values the same.
    host = start_host(TWICE)
    dialog = wait_for("window of the host", dialog_of_host)
    check(reading(controls(dialog)) == first, "a new process's window reads otherwise")
    picture = named(controls(dialog), "push button", "Процессор")[0]
    shown, strip = choose(picture, "Проце\x63сор")
    spin = named(shown, "spin button", "Частота")[0]
    check(value_of(spin)[0] == 3000 and text_of(spin) == "3\xa0000", "Частота: %s, '%s'" % (value_of(spin), text_of(spin)))
    # The bridge offers a value's Increase and Decrease as actions: a step of the arrows.
    names = action_names(spin)
    check("Increase" in names, "Частота: actions %s" % names)
    if "Increase" in names:
        spin.queryAction().doAction(names.index("Increase"))
        check(value_of(spin)[0] == 3001 and text_of(spin) == "3\xa0001", "Частота increased: %s, '%s'"
              % (value_of(spin), text_of(spin)))
        spin.queryAction().doAction(names.index("Decrease"))
    listen(0.2)  # the tick composes what the arrows wrote
    description = description_of(strip)
    out = further(shown, host, line=True)
    check(b"main: " + description.encode("cp1251") + b"\n" == out, "the strip read %r, the host printed %r" % (description, out))
    check(out == b"main: 3\xa0000Mhz/1Mb/1\xa0333Mhz/\n", "the processor page, Далее at once, gave %r" % out)

    # The process's second window, every control's account made while the bridge was active.
    second = wait_for("second window of the host", lambda: dialog_of_host(dialog))
    check(reading(controls(second)) == first, "the second window reads otherwise: %s"
          % sorted(set(reading(controls(second))) ^ set(first)))
    dialog = second
    shown, strip = choose(named(controls(second), "push button", "Процессор")[0], "Проце\x63сор")
    out = further(shown, host)
    check(out == b"main: 3\xa0000Mhz/1Mb/1\xa0333Mhz/\n", "the second call gave %r" % out)

if failures:
    sys.exit("accessibility.py: %d failed checks" % len(failures))
print("accessibility: roles, names, relations, values, actions, announcements, the site, both pages: ok")
