#pragma once

// What screen readers are told of the window where Qt's own accounts of its widgets fall short.

#include "core/Form.h"

#include <QAccessible>

class QObject;
class QString;

// The accessible interface of one of the window's controls, or null where Qt's own serves:
// the window is a dialog; a picture a push button and a web link a link, each pressed as it is
// clicked; an edit with up and down arrows a spin button, whose value is the arrows' position;
// a check box is labelled by the caption of its row as well as by its own; a strip tells the
// description it shows.
QAccessibleInterface *accessibleControl(const QString &className, QObject *object);

// What a screen reader is told a label of that kind is.
QAccessible::Role accessibleRole(kemdial::Kind kind);
