/*
 * Interprets a table of rules that says what the window's handlers do. A caller passes react a
 * handler's name and the checked state of the control that raised it, and collect walks the table
 * from top to bottom, picking the matching rows. Writes to PageMode and ResultText happen during
 * that walk, while the other effects are gathered for the caller to apply afterwards. Where a row
 * changes a box's state, collect calls itself for that box's click handler, so one call can return
 * the effects of several handlers.
 */
#include "Reactions.h"

#include "Refresh.h"
#include "State.h"

namespace kemdial {

namespace {

constexpr Effect effect(Effect::Action action, std::string_view target = {})
{
    // Fields that no builder sets keep Effect's defaults, so an effect on the window or the core
    // has an empty target.
    Effect e;
    e.action = action;
    e.target = target;
    return e;
}

constexpr Effect caption(std::u16string_view text) { Effect e = effect(Effect::Caption); e.text = text; return e; }
constexpr Effect show(std::string_view page) { return effect(Effect::ShowPage, page); }
constexpr Effect pageMode(std::string_view mode) { Effect e = effect(Effect::PageMode); e.bytes = mode; return e; }
constexpr Effect setText(std::string_view target, std::u16string_view text) { Effect e = effect(Effect::SetText, target); e.text = text; return e; }
constexpr Effect check(std::string_view target) { Effect e = effect(Effect::Check, target); e.flag = true; return e; }
constexpr Effect enable(std::string_view target, bool enabled) { Effect e = effect(Effect::Enable, target); e.flag = enabled; return e; }
constexpr Effect fontColour(std::string_view target, Colour colour) { Effect e = effect(Effect::FontColour, target); e.colour = colour; return e; }
constexpr Effect openSite() { return effect(Effect::OpenSite); }
constexpr Effect closeWindow() { return effect(Effect::CloseWindow); }
constexpr Effect result(std::string_view bytes) { Effect e = effect(Effect::Result); e.bytes = bytes; return e; }

constexpr When always = When::Always, ifChecked = When::Checked, ifUnchecked = When::Unchecked;

} // namespace

const std::vector<Rule> &Rules()
{
    // Built on the first call and shared from then on. The rows hold views of string literals,
    // which last as long as the program, so copies of an effect stay valid too.
    static const std::vector<Rule> rules = {
        {"FormCreate", always, fontColour("Label16", clBlue)},

        // Choosing a page. The two processor captions differ only in which letter "с" is the
        // Latin c (\x63).
        {"Image2Click", always, caption(u"Системная плата")},
        {"Image2Click", always, show("pnlMother")},
        {"Image2Click", always, pageMode("Mother")},
        {"Label2Click", always, caption(u"Системная плата")},
        {"Label2Click", always, show("pnlMother")},
        {"Label2Click", always, pageMode("Mother")},
        {"Label34Click", always, caption(u"Процес\x63ор")},
        {"Label34Click", always, show("pnlCPU")},
        {"Label34Click", always, pageMode("CPU")},
        {"Image4Click", always, caption(u"Проце\x63сор")},
        {"Image4Click", always, show("pnlCPU")},
        {"Image4Click", always, pageMode("CPU")},

        {"Button2Click", always, closeWindow()},
        {"Button1Click", always, result("YYYYYYAAAAAHOOOOOOOOOOOO")},

        // Memory-frequency presets; unchecking leaves the frequency as it is.
        {"ckbDDRClick", ifChecked, setText("edtMGz", u"400")},
        {"ckbDDRIIClick", ifChecked, setText("edtMGz", u"800")},
        {"ckbDDRIIIClick", ifChecked, setText("edtMGz", u"1000")},

        // A RAID box checks and locks its controller's box, and frees it again.
        {"ckbIDERAIDClick", ifChecked, check("ckbIDE")},
        {"ckbIDERAIDClick", ifChecked, enable("ckbIDE", false)},
        {"ckbIDERAIDClick", ifUnchecked, enable("ckbIDE", true)},
        {"ckbSATARAIDClick", ifChecked, check("ckbSATA")},
        {"ckbSATARAIDClick", ifChecked, enable("ckbSATA", false)},
        {"ckbSATARAIDClick", ifUnchecked, enable("ckbSATA", true)},

        // Press colours; the button and the pointer's place are not looked at.
        {"Label2MouseDown", always, fontColour("Label2", clGray)},
        {"Label2MouseUp", always, fontColour("Label2", clWhite)},
        {"Label34MouseDown", always, fontColour("Label34", clGray)},
        {"Label34MouseUp", always, fontColour("Label34", clWhite)},
        // Both links recolour the motherboard page's link, whichever was pressed.
        {"Label16MouseDown", always, fontColour("Label16", clRed)},
        {"Label16MouseUp", always, fontColour("Label16", clPurple)},
        {"Label16Click", always, openSite()},
    };
    return rules;
}

namespace {

// Appends the effects of one handler, nested ones included. For ckbIDERAIDClick with checked true
// and ckbIDE still unchecked, that is the Check, then whatever ckbIDE's click handler gives, then
// the Enable that locks the box.
void collect(const std::vector<Rule> &rules, std::string_view handler, bool checked,
             const std::function<bool(std::string_view)> &isChecked, std::vector<Effect> &effects)
{
    for (const Rule &rule : rules) {
        if (rule.handler != handler || (rule.when == ifChecked && !checked)
            || (rule.when == ifUnchecked && checked))
            continue;
        const Effect &e = rule.effect;
        switch (e.action) {
        case Effect::PageMode:
            PageMode = e.bytes;
            // A window whose timer has stopped would not notice the new page, so the wake has to
            // follow the write.
            Refresh::wakeAll();
            continue;
        case Effect::Result:
            ResultText = e.bytes;
            Refresh::wakeAll();
            continue;
        case Effect::Check: {
            // The answer comes from the caller, and effects gathered so far have not been applied
            // by this code.
            const bool before = isChecked(e.target);
            effects.push_back(e);
            const Control *box = control(e.target);
            // The nested handler gets the state the box is about to have. A box already in that
            // state raises no click, and a target without a control has no handler to run.
            if (box && before != e.flag)
                collect(rules, handlerOf(*box, Event::Click), e.flag, isChecked, effects);
            continue;
        }
        default:
            effects.push_back(e);
        }
    }
}

} // namespace

std::vector<Effect> react(const std::vector<Rule> &rules, std::string_view handler, bool checked,
                          const std::function<bool(std::string_view)> &isChecked)
{
    std::vector<Effect> effects;
    // An empty name selects nothing, even where a given rule has an empty handler too.
    if (!handler.empty())
        collect(rules, handler, checked, isChecked, effects);
    return effects;
}

std::vector<Effect> react(std::string_view handler, bool checked,
                          const std::function<bool(std::string_view)> &isChecked)
{
    return react(Rules(), handler, checked, isChecked);
}

} // namespace kemdial
