"""The entry window as a screen reader reads it through AT-SPI: run by accessibility.sh inside
its own session bus. Starts the plain C host (path in argv[1]) twice, reads the tree, and
chooses a page through a picture's press action each time, then presses "Далее" the same way."""
import os
import subprocess
import sys
import time

import pyatspi

HOST = sys.argv[1]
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


def start_host():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_NUMERIC="ru_RU.UTF-8")
    env.pop("LC_ALL", None)
    return subprocess.Popen([HOST], stdout=subprocess.PIPE, env=env)


def dialog_of_host():
    """The host's top-level window, as the desktop lists it."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Kemdial":
            for child in app:
                if child is not None and child.getRoleName() != "unknown":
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


def actions(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return {}
    return {action.getName(i): i for i in range(action.nActions)}


def press(accessible):
    index = actions(accessible).get("Press")
    check(index is not None, "%s '%s' offers no press action" % (accessible.getRoleName(), accessible.name))
    if index is not None:
        accessible.queryAction().doAction(index)


def named(everything, role, name):
    return [a for a in everything if a.getRoleName() == role and a.name == name]


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def host_output(host):
    try:
        out, _ = host.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        host.kill()
        sys.exit("accessibility.py: the host did not end within 10 s after Далее")
    return out


# Reading the tree, then the motherboard page chosen through its picture.
host = start_host()
dialog = wait_for("window of the host", dialog_of_host)
check(dialog.getRoleName() == "dialog", "the window is announced as '%s', not as a dialog" % dialog.getRoleName())
check(dialog.name == "Квиндра - Копьютеры", "the window is named '%s'" % dialog.name)
everything = controls(dialog)

# Fields are labelled by the captions beside them; an edit also takes its caption as its name.
combos = sorted(n for a in everything if a.getRoleName() == "combo box" for n in labelled_by(a))
check(combos == sorted(["Фирма - производитель", "Модель", "Чипсет", "Сокет",
                        "Линейка", "Модель", "Сокет", "Поставка"]),
      "combo boxes labelled by %s" % combos)
fields = ["Часота памяти", "звук. каналов", "Частота", "Кэш", "Частота шины"]
edits = [a for a in everything if a.getRoleName() == "text"]
check(sorted(a.name for a in edits) == sorted(fields), "edits named %s" % [a.name for a in edits])
for edit in edits:
    check(labelled_by(edit) == [edit.name], "edit '%s' labelled by %s" % (edit.name, labelled_by(edit)))

# The RAID boxes told apart; no two check boxes share a name.
boxes = [a.name for a in everything if a.getRoleName() == "check box"]
for name in ("IDE RAID", "SATA RAID"):
    check(boxes.count(name) == 1, "check boxes: %s" % boxes)
check(len(set(boxes)) == len(boxes) and "" not in boxes, "check boxes: %s" % boxes)

# Each spin control's arrows named after their field.
buttons = [a.name for a in everything if a.getRoleName() == "push button"]
for field in fields:
    for arrow in (field + ": больше", field + ": меньше"):
        check(buttons.count(arrow) == 1, "no single button '%s' among %s" % (arrow, buttons))

# The two preview strips say they are the description (and tell it, below).
check(len(named(everything, "label", "Описание")) == 2, "preview strips: %s"
      % [a.name for a in everything if a.getRoleName() == "label"])

# The pictures carry their captions and can be pressed.
mother = named(everything, "image", "Системная плата")
processor = named(everything, "image", "Процессор")
check(len(mother) == 1 and len(processor) == 1,
      "images: %s" % [a.name for a in everything if a.getRoleName() == "image"])

def choose(picture, title, host):
    press(picture)
    def titled():
        dialog.clearCache()
        return dialog.name == title
    wait_for("window titled '%s'" % title, titled, 5)
    shown = controls(dialog)
    strip = [a for a in named(shown, "label", "Описание") if showing(a)]
    check(len(strip) == 1, "%d strips showing" % len(strip))
    if strip:
        def composed():
            strip[0].clearCache()
            return strip[0].description
        wait_for("description on the strip", composed, 5)
        description = strip[0].description
    further = [a for a in named(shown, "push button", "Далее") if showing(a)]
    check(len(further) == 1, "%d Далее buttons showing" % len(further))
    press(further[0])
    out = host_output(host)
    check(strip and description.encode("cp1251") == out,
          "the strip read %r, the host printed %r" % (strip and description, out))
    return out

if mother and processor:
    out = choose(mother[0], "Системная плата", host)
    check(out == "FDD\\".encode(), "the motherboard page, Далее at once, gave %r" % out)

    # Again, in a new window of a new process, for the processor page.
    host = start_host()
    dialog = wait_for("window of the host", dialog_of_host)
    picture = named(controls(dialog), "image", "Процессор")[0]
    out = choose(picture, "Проце\x63сор", host)
    check(out == b"3\xa0000Mhz/1Mb/1\xa0333Mhz/", "the processor page, Далее at once, gave %r" % out)
else:
    host.kill()
    host.wait()

if failures:
    sys.exit("accessibility.py: %d failed checks" % len(failures))
print("accessibility: names, relations, RAID names, arrows, strips, dialog, press actions: ok")
