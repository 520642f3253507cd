#pragma once
// Pieces of the field text files: numbers in the "%f" form, lines ended by CR LF.

#include "ovik/outdir.h"

#include <initializer_list>

namespace ovik {

// Each number on its own line.
void writeSizesTxtLumo(OutFile &file, std::initializer_list<double> numbers);
// One node line "v1 v2 v3".
void writeValuesTxt(OutFile &file, double val1, double val2, double val3);

} // namespace ovik
