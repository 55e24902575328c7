#pragma once

// What screen readers are told of the window where Qt's own accounts of its widgets fall short.

#include "core/Form.h"

#include <QAccessible>

class QObject;
class QString;

// The accessible interface of one of the window's controls, or null where Qt's own serves:
// the window is a frame, where screen readers look for a status bar; a panel a pane; a picture
// a push button and a web link a link, each pressed as it is clicked; an edit with up and down
// arrows a spin button, whose value is the arrows' position; the caption of a row of check
// boxes a group that holds them; a strip a status bar that tells the description it shows; an
// announcement a notification.
QAccessibleInterface *accessibleControl(const QString &className, QObject *object);

// What a screen reader is told a label of that kind is.
QAccessible::Role accessibleRole(kemdial::Kind kind);

// Waits, a few seconds at most, until Qt's bridge to screen readers is on the accessibility bus,
// where accessibility is on and it is not there yet. It joins the bus only once the bus's
// address comes back, after the event loop has run: a window shown and activated before that
// is never announced, and the screen reader hears neither it nor its focus.
void waitForAccessibilityBridge();
