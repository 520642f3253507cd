#pragma once
// The store of element far fields that lets the side-maximum scan compute its
// fields without re-evaluating every piston for every focus position.

#include <complex>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ovik/analytic_kernel.h"
#include "ovik/array.h"
#include "ovik/field.h"

namespace ovik {

// Memory the side-maximum scan may spend on keeping the element far fields of its
// scanning grid (16 bytes per element and node, each item of rows padded to 8
// nodes). Beyond it each focus position computes its field from scratch.
inline constexpr std::size_t kFarFieldStoreBudget = std::size_t(1) << 30; // 1 GiB

// The unsteered far field of every element at every node of one grid. A field for
// one focus is then the sum over the elements of these values times the element's
// steering factor e^(-i k PhaseShift): the focus changes only the factors.
//
// Storage is per item of the field frame (analyticRowsPerItem consecutive rows,
// whose nodes are consecutive in storage order), one contiguous block that only
// the worker of that item touches: the item's nodes in groups of vector lanes,
// whatever the grid's orientation, and for each group the elements one after
// another (lanes of real parts, then of imaginary parts).
class ElementFarFields {
public:
    // Bytes the store needs for this grid and array.
    static std::size_t bytesNeeded(const Field &grid, const Array &array);

    ElementFarFields(const Field &grid, const Array &array, double speedOfSound);

    // Evaluates the far fields of the item that starts at row firstRow (rows in
    // storage order, as the frame hands them out). Each item is filled once, by
    // its worker, before its first sum.
    void fillRows(int64_t firstRow, int64_t rowCount);

    // Steering factors of the array's current focus; call between computations.
    void setSteering(const Array &array);

    // out[i] = sum over the elements of far field * steering factor for the
    // item's nodes i in storage order, elements in array order.
    void sumRows(int64_t firstRow, int64_t rowCount, std::complex<double> *out) const;

    int elementCount() const { return m_elements; }

private:
    const double *itemBlock(int64_t firstRow) const;
    double *itemBlock(int64_t firstRow);

    const Field &m_grid;
    AnalyticTerms m_terms; // geometry only: the phase shifts come with each steering
    int m_elements;
    int64_t m_rowsPerItem;
    std::size_t m_itemSize; // doubles per item block
    // Left uninitialised (each row is filled before it is read) and backed by
    // huge pages where the system offers them: the store is touched once per
    // focus position, and zeroing or faulting it in 4 KiB pages costs as much
    // as several sums.
    struct Release {
        void operator()(double *p) const;
    };
    std::unique_ptr<double[], Release> m_store;
    std::vector<double> m_steerRe, m_steerIm;
};

} // namespace ovik
