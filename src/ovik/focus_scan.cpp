#include "ovik/focus_scan.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <new>

#include "ovik/analytic_calc.h"
#include "ovik/far_field_store.h"
#include "ovik/field_analyzer.h"
#include "ovik/field_guard.h"
#include "ovik/input.h"
#include "ovik/log.h"
#include "ovik/messages.h"
#include "ovik/parallel.h"
#include "ovik/textform.h"

namespace ovik {

namespace {

// Share of the work done, truncated; 64-bit so that no grid size can overflow it.
int percentOf(int64_t done, int64_t total) {
    return static_cast<int>(done * 100 / total);
}

// The side-max analysis of a computed field steered to (x, y, z), the node
// `focusNode` of the scan's or the series' focus grid: its row goes to the
// table only once each of its numbers is known to be finite. Returns the ratio.
double addSideMaxRow(Field &field, OutFile &table, const std::array<int, 3> &focusNode, double x, double y, double z,
                     const Array &array, const Medium &medium) {
    const SideMaxRow row = field.AnalyseSideMax(x, y, z);
    RequireFiniteSideMaxRow(row, focusNode, array, medium);
    AddSideMaxInfo(table, row);
    return row.ratio;
}

} // namespace

void Field::AnalytScanFocusForMainMaxes(Array &array, const Medium &medium) {
    report(msg::kScanMainStart);
    if (Value.empty()) return; // no node: no row of the grid is walked
    for (int k = 0; k < Nz; ++k)
        for (int j = 0; j < Ny; ++j)
            for (int i = 0; i < Nx; ++i) {
                array.SetFocus(X[i], Y[j], Z[k]);
                Value[index(i, j, k)] = AnalytCalcElementsField(array, medium.SpeedOfSound, Point{X[i], Y[j], Z[k]});
            }
}

void Field::AnalytScanFocusForSideMaxes(int procNum, Field &field, Array &array, const Medium &medium) {
    scanFocusForSideMaxes(*this, procNum, field, array, medium, kFarFieldStoreBudget);
}

void scanFocusForSideMaxes(Field &focusGrid, int procNum, Field &field, Array &array, const Medium &medium,
                           std::size_t storeBudget) {
    report(msg::kScanSideStart);
    OutFile table = CreateTxtForSideMaxInfo();

    const int64_t total = int64_t(focusGrid.Nx) * focusGrid.Ny * focusGrid.Nz;
    const auto startTime = std::chrono::steady_clock::now();

    // The element far fields of the field grid are the same for every focus:
    // evaluate them during the first field and only re-steer them afterwards.
    std::unique_ptr<ElementFarFields> store;
    if (total > 0 && ElementFarFields::bytesNeeded(field, array) <= storeBudget) {
        try {
            store = std::make_unique<ElementFarFields>(field, array, medium.SpeedOfSound);
        } catch (const std::bad_alloc &) {
            store.reset(); // not enough memory after all: sum directly
        }
    }
    bool stored = false;

    for (int k = 0; k < focusGrid.Nz && total > 0; ++k)
        for (int j = 0; j < focusGrid.Ny; ++j)
            for (int i = 0; i < focusGrid.Nx; ++i) {
                const double x = focusGrid.X[i], y = focusGrid.Y[j], z = focusGrid.Z[k];
                array.SetFocus(x, y, z);
                if (store) {
                    store->setSteering(array);
                    ElementFarFields &fields = *store;
                    const bool fill = !stored;
                    CalcFieldByRows(field, procNum, true, [&fields, &field, fill](int64_t first, int64_t count) {
                        if (fill)
                            fields.fillRows(first, count);
                        fields.sumRows(first, count, field.Value.data() + std::size_t(first) * std::size_t(field.Nx));
                    });
                    stored = true;
                } else {
                    AnalytCalcPressureField(field, procNum, array, medium, true);
                }
                RequireFiniteField(field, array, medium, FieldFocus::point(x, y, z));
                // A field zero everywhere (an element radius whose square is 0)
                // has no main maximum to compare with: its ratio is 0 / 0, and a
                // map that is not finite is no result, as in every mode.
                focusGrid.Value[focusGrid.index(i, j, k)] = addSideMaxRow(field, table, {i, j, k}, x, y, z, array, medium);
                PrintStatus(percentOf(int64_t(focusGrid.index(i, j, k)), total), startTime);
            }

    table.close();
    reportTook(msg::kScanSideEnd, startTime);
}

std::vector<SeriesStep> seriesSteps(const std::string &mode, const Field &seriesGrid) {
    std::vector<SeriesStep> steps;
    const int ny = seriesGrid.Ny, nz = seriesGrid.Nz;
    if (mode == "multY") {
        for (int j = 0; j < ny; ++j)
            steps.push_back({j + 1, j, 0, percentOf(j, ny)});
    } else if (mode == "multZ") {
        for (int k = 0; k < nz; ++k)
            steps.push_back({k + 1, 0, k, percentOf(k, nz)});
    } else if (mode == "multYZ") {
        const int64_t nodes = int64_t(seriesGrid.Nx) * ny * nz;
        if (nodes <= 0)
            return steps;
        int number = 1;
        auto visit = [&](int j, int k) {
            steps.push_back({number++, j, k, percentOf(int64_t(k) * ny + j, nodes)});
        };
        for (int k = 0; k < nz; k += 2) {
            for (int j = 0; j < ny; ++j)
                visit(j, k);
            if (k + 1 < nz)
                for (int j = ny - 1; j >= 0; --j)
                    visit(j, k + 1);
        }
    }
    return steps;
}

void RequireSeriesSteps(const std::string &mode, const Field &seriesGrid, const std::string &file) {
    if (!seriesSteps(mode, seriesGrid).empty()) return;
    const std::initializer_list<std::string> items = {mode, std::to_string(seriesGrid.Nx), std::to_string(seriesGrid.Ny),
                                                      std::to_string(seriesGrid.Nz)};
    throw InputError(fill(msg::kFileRefused.en, {msg::kWrongGrid.en, file, fill(msg::kNoSeriesStep.en, items)}),
                     fill(msg::kFileRefused.ru, {msg::kWrongGrid.ru, file, fill(msg::kNoSeriesStep.ru, items)}));
}

OutFile RunFocusSeries(const std::string &mode, Field &calcField, const Field &seriesGrid, int procNum,
                       Array &array, const Medium &medium) {
    const std::string outDir = OutDir;
    OutFile infoFile = CreateTxtForSideMaxInfo();
    const auto startTime = std::chrono::steady_clock::now();
    for (const SeriesStep &step : seriesSteps(mode, seriesGrid)) {
        const double x = seriesGrid.MinX;
        const double y = mode == "multZ" ? seriesGrid.MinY : seriesGrid.Y[step.j];
        const double z = mode == "multY" ? seriesGrid.MinZ : seriesGrid.Z[step.k];
        AddDirToOutDir(outDir, step.number);
        array.SetFocus(x, y, z);
        AnalytCalcPressureField(calcField, procNum, array, medium, true);
        RequireFiniteField(calcField, array, medium, FieldFocus::point(x, y, z));
        addSideMaxRow(calcField, infoFile, {0, step.j, step.k}, x, y, z, array, medium);
        calcField.PrintAbsFieldBinary(false);
        PrintStatus(step.percent, startTime);
    }
    return infoFile;
}

} // namespace ovik
