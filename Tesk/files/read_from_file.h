#pragma once
// Readers of the calculator's field files. They need no widget and keep nothing:
// each call opens its file, reads it once from the start and returns by value.

#include "files/grid.h"

#include <QString>

// What a reader learnt about its file besides the numbers it returns.
struct FieldFileCheck {
    bool opened = false;       // the file could be opened for reading
    bool matched = false;      // its contents agree with the node counts asked for
    bool sizesMatched = false; // a binary file: its two stored sizes are those counts
};

// Field text file (AbsField_XY.txt, AbsField_YZ.txt) as a plane result of
// i_size x j_size nodes: 7 header numbers are skipped, then node triples follow.
// A name whose 6th and 5th characters from the end are "XY" is read x outer,
// y inner; any other name is read in the axial order (z fastest, the file's first
// number into [1]). What cannot be read counts as 0. `check->matched` is true when
// the file holds exactly 7 + 3 * i_size * j_size numbers.
VDOUB3 read_from_file(QString name, int i_size, int j_size, FieldFileCheck *check = nullptr);
