#pragma once
// Reader of the element position file: white-space-separated tokens taken two at
// a time as x y in centimetres, in any line layout.

#include <QString>

// Replaces WizardState::Elem by the file's elements, one row (x / 100, y / -100)
// in metres per pair of numbers. A pair of two non-numbers (a heading, the empty
// reads after trailing white space) is skipped; a pair with exactly one number
// makes the file invalid. Returns true when the file opened, is valid and holds
// at least one element. Shows no message: the caller does.
bool build_list_of_elem(QString name);

// Whether a token counts as a number of the file: QString::toDouble accepts it
// and the value is finite.
bool isElementNumber(const QString &token, double *value);
