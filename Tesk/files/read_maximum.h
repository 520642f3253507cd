#pragma once
// The largest field amplitude of a field text file: its seventh header number.

#include "files/read_from_file.h"

// 0 when the file cannot be opened or holds fewer than seven numbers
// (`check->matched` then false).
double read_maximum(QString name, FieldFileCheck *check = nullptr);
