#pragma once
// Little-endian binary field files (sizes as 64-bit integers, node records as
// binary64) and the dump of the whole Field record as self-describing CBOR.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "ovik/field.h"
#include "ovik/outdir.h"

namespace ovik {

// Each number in its own write (nothing without a file); a failed write throws OutputError.
void writeSizesBin(OutFile &f, std::initializer_list<int64_t> sizes);
void writeValuesBin(OutFile &f, std::initializer_list<double> values);
// The nine node indices of the focus, the main and the side maximum.
void writeFieldInfoBin(OutFile &f, const Field &field);

// The record as one CBOR map, members in declaration order with their names;
// Value as a list of [real, imaginary] pairs; integers in their shortest head,
// reals as binary32 where that holds them exactly, NaN and infinities as
// binary16. The encoding is handed to `put` in chunks of at most 64 KiB, so it
// needs no memory of the field's size.
void writeFieldCbor(const Field &field, const std::function<void(std::string_view)> &put);
// The same encoding as one block.
std::vector<uint8_t> fieldToCbor(const Field &field);

} // namespace ovik
