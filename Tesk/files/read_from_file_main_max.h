#pragma once
// Reader of the calculator's field binary files (AbsField_XY.bin, AbsField_YZ.bin).

#include "files/read_from_file.h"

// The plane result of i_size x j_size nodes of a field binary file: two 64-bit
// sizes, then (p, q, v) doubles per node. is_prod (an axial YZ file): i runs fastest
// and p goes into [1]; otherwise j runs fastest and p goes into [0]. Items beyond
// the end of the file count as 0. `check->sizesMatched` is true when the stored
// sizes are the counts asked for (in the file's outer-inner order), and
// `check->matched` when besides the length is exactly that of such a file (the
// YZ file with its 72-byte trailer).
VDOUB3 read_from_file_main_max(QString name, int i_size, int j_size, bool is_prod,
                               FieldFileCheck *check = nullptr);
