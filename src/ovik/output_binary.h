#pragma once
// Little-endian binary field files (sizes as 64-bit integers, node records as
// binary64) and the dump of the whole Field record as self-describing CBOR.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "ovik/field.h"
#include "ovik/outdir.h"

namespace ovik {

// Each number in its own write; write errors are ignored (a missing file too).
void writeSizesBin(OutFile &f, std::initializer_list<int64_t> sizes);
void writeValuesBin(OutFile &f, std::initializer_list<double> values);
// The nine node indices of the focus, the main and the side maximum.
void writeFieldInfoBin(OutFile &f, const Field &field);

// The record as one CBOR map, members in declaration order with their names;
// Value as a list of [real, imaginary] pairs.
std::vector<uint8_t> fieldToCbor(const Field &field);

} // namespace ovik
