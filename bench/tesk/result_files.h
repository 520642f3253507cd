#pragma once
// The 401 x 401 transverse results the Tesk benchmarks open, written once per
// process into a temporary folder in the calculator's formats, and the
// WizardState a run of them leaves.

#include <QString>

namespace tesk_bench {

constexpr int kNodes = 401;

// AbsField_XY.txt: a focal spot over ripples, 19.5 at its peak.
QString fieldTextFile();
// AbsField_XY.bin of the same nodes with values relative to the peak (0 to 1),
// as a main- or side-maximum estimation leaves them.
QString qualityBinaryFile();

// `wizard` as a finished field run on the text file leaves it, dimensionless
// pressure chosen.
void setFieldRun();
// `wizard` as finished main and side estimations on the binary file leave it,
// the pressure ratio chosen, levels 0.5, 0.7 and 0.9; `side` picks the single result.
void setQualityRuns(bool side);

} // namespace tesk_bench
