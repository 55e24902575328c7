"""The motherboard page again, in the programs users pick instead of Kemdial, each from the JSON
that `dialog_probe form-fields` writes (every caption and field of the page, in creation order).

Usage: peer_forms.py tk FORM.json      shows the page as a tkinter form, each widget where the
                                       dialog has it
       peer_forms.py yad FORM.json     prints the arguments of a `yad --form` with the same
       peer_forms.py zenity FORM.json  fields (or of `zenity --forms`), NUL-separated, so that
                                       the bench runs the program itself from exec on

zenity's forms have no check boxes: each check box is a combo box of "нет" and "да" there."""
import json
import sys

# The width of a spin's arrows, which lie right of its edit as the dialog's do.
ARROWS = 16


def captioned(fields):
    """The fields in the order a form lists them (row by row, left to right), each with its
    caption: its own text for a check box or button, else the label that ends just left of it
    on its row, or failing that the one that starts just right of it ("звук. каналов")."""
    labels = [f for f in fields if f["kind"] == "label"]
    out = []
    for f in sorted((f for f in fields if f["kind"] != "label"), key=lambda f: (f["y"] // 8, f["x"])):
        caption = f.get("text", "")
        if f["kind"] not in ("check", "button"):
            row = [l for l in labels if abs(l["y"] - f["y"]) <= 4]
            left = [l for l in row if 0 <= f["x"] - (l["x"] + l["width"]) <= 40]
            end = f["x"] + f["width"] + (ARROWS if f["kind"] == "spin" else 0)
            right = [l for l in row if 0 <= l["x"] - end <= 20]
            near = left or right
            caption = near[0]["text"] if near else f["name"]
        out.append((caption, f))
    return out


def yad_args(form):
    args = ["yad", "--form", "--title=" + form["title"], "--columns=2"]
    values = []
    button = "OK"
    for caption, f in captioned(form["fields"]):
        if f["kind"] == "combo":
            args.append("--field=%s:CBE" % caption)
            values.append("!".join([f["text"]] + f["items"]))
        elif f["kind"] == "check":
            args.append("--field=%s:CHK" % caption)
            values.append("TRUE" if f["checked"] else "FALSE")
        elif f["kind"] == "spin":
            args.append("--field=%s:NUM" % caption)
            values.append("%d!%d..%d!1" % (f["position"], f["minimum"], f["maximum"]))
        elif f["kind"] == "edit":
            args.append("--field=%s" % caption)
            values.append(f["text"])
        elif f["kind"] == "button":
            button = f["text"]
    return args + ["--button=%s:0" % button] + values


def zenity_args(form):
    args = ["zenity", "--forms", "--title=" + form["title"], "--text=" + form["title"]]
    for caption, f in captioned(form["fields"]):
        if f["kind"] == "combo":
            args += ["--add-combo=" + caption, "--combo-values=" + "|".join(f["items"])]
        elif f["kind"] == "check":
            args += ["--add-combo=" + caption, "--combo-values=" + ("да|нет" if f["checked"] else "нет|да")]
        elif f["kind"] in ("spin", "edit"):
            args.append("--add-entry=" + caption)
        elif f["kind"] == "button":
            args.append("--ok-label=" + f["text"])
    return args


def show_tk(form):
    import tkinter
    from tkinter import ttk

    root = tkinter.Tk()
    root.title(form["title"])
    root.geometry("%dx%d" % (form["width"], form["height"]))
    root.resizable(False, False)
    for f in form["fields"]:
        font = ("DejaVu Sans Condensed", -f["font_px"], "bold" if f["bold"] else "normal")
        if f["kind"] == "label":
            widget = tkinter.Label(root, text=f["text"], font=font, anchor="nw")
        elif f["kind"] == "combo":
            widget = ttk.Combobox(root, values=f["items"], font=font)
            widget.set(f["text"])
        elif f["kind"] == "check":
            widget = tkinter.Checkbutton(root, text=f["text"], font=font, anchor="w")
            if f["checked"]:
                widget.select()
        elif f["kind"] == "spin":
            widget = tkinter.Spinbox(root, from_=f["minimum"], to=f["maximum"], font=font)
            widget.delete(0, "end")
            widget.insert(0, f["text"])
        elif f["kind"] == "edit":
            widget = tkinter.Entry(root, font=font)
            widget.insert(0, f["text"])
        else:
            widget = tkinter.Button(root, text=f["text"], font=font, command=root.destroy)
        width = f["width"] + (ARROWS if f["kind"] == "spin" else 0)
        widget.place(x=f["x"], y=f["y"], width=width, height=f["height"])
    root.mainloop()


if __name__ == "__main__":
    kind, path = sys.argv[1], sys.argv[2]
    form = json.load(open(path, encoding="utf-8"))
    if kind == "tk":
        show_tk(form)
    else:
        args = yad_args(form) if kind == "yad" else zenity_args(form)
        sys.stdout.write("\0".join(args) + "\0")
