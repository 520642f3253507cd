#pragma once
// Plot data text file: the numbers behind a result plot, as the user saves them.

#include "files/grid.h"

#include <QString>

// Writes z (coordinates in cm, values as plotted) under `name`, replacing any file
// of that name: six labelled header lines with the first and last coordinate and
// the step of both axes, two lines that explain the columns, then one line per
// node, i outer and j inner. Numbers in fixed notation with six decimals, lines
// ended by CR LF. Returns false when the file could not be written completely;
// an existing file of that name is then left as it was.
bool write_z(QString name, VDOUB3 z);
