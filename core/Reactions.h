#pragma once

// What the window's handlers do, as rules: which control gets which text, colour, checked or
// enabled state. The front end applies what a handler gives it; the page mode and the marker,
// which are the library's own state, the core sets itself.

#include "Form.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kemdial {

struct Effect {
    enum Action {
        Caption,     // the current window's caption becomes text
        ShowPage,    // target is made visible and moved to 0, 0
        SetText,     // target's text becomes text
        Check,       // target is checked (flag) or unchecked
        Enable,      // target is enabled (flag) or disabled
        FontColour,  // target's font colour becomes colour
        OpenSite,    // the shell opens the maker's site
        CloseWindow, // the current window closes
        PageMode,    // (the core's) PageMode becomes bytes
        Result,      // (the core's) ResultText becomes bytes
    };
    Action action = Caption;
    std::string_view target;
    std::u16string_view text;
    bool flag = false;
    Colour colour;
    std::string_view bytes;
};

// Which checked state a rule asks of the box that raised its event.
enum class When { Always, Checked, Unchecked };

struct Rule {
    std::string_view handler;
    When when;
    Effect effect;
};

// Every handler's rules, in the order they take effect.
const std::vector<Rule> &Rules();

// What the handler does, given the checked state of the control that raised the event (a check
// box's state after its change). A check box's click handler runs whenever its checked state
// changes, by the operator or by code, so where a rule checks or unchecks a box that had the
// other state (as isChecked tells), that box's own handler follows at once; a front end must
// not run it again for that change. The core's own state (PageMode, ResultText) is set here,
// and every window's refresh told of it; the effects returned are for the front end, in order.
std::vector<Effect> react(std::string_view handler, bool checked,
                          const std::function<bool(std::string_view)> &isChecked);

// The same with other rules in place of the window's, as a test gives them; the form says which
// handler a box's click runs.
std::vector<Effect> react(const std::vector<Rule> &rules, std::string_view handler, bool checked,
                          const std::function<bool(std::string_view)> &isChecked);

} // namespace kemdial
