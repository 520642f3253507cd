#pragma once
// The store of element far fields that lets the side-maximum scan compute its
// fields without re-evaluating every piston for every focus position.

#include <complex>
#include <cstddef>
#include <memory>
#include <vector>

#include "ovik/analytic_kernel.h"
#include "ovik/array.h"
#include "ovik/field.h"

namespace ovik {

// Memory the side-maximum scan may spend on keeping the element far fields of its
// scanning grid (16 bytes per element and node, rows padded to 8 nodes). Beyond it each focus position
// computes its field from scratch.
inline constexpr std::size_t kFarFieldStoreBudget = std::size_t(1) << 30; // 1 GiB

// The unsteered far field of every element at every node of one grid. A field for
// one focus is then the sum over the elements of these values times the element's
// steering factor e^(-i k PhaseShift): the focus changes only the factors.
//
// Storage is per grid row (j, k), one contiguous block that only the worker of
// plane k touches: the row's nodes in groups of vector lanes, and for each group
// the elements one after another (lanes of real parts, then of imaginary parts).
class ElementFarFields {
public:
    // Bytes the store needs for this grid and array.
    static std::size_t bytesNeeded(const Field &grid, const Array &array);

    ElementFarFields(const Field &grid, const Array &array, double speedOfSound);

    // Evaluates the far fields of row (j, k). Each row is filled once, by the
    // worker of its plane, before its first sum.
    void fillRow(int j, int k);

    // Steering factors of the array's current focus; call between computations.
    void setSteering(const Array &array);

    // out[i] = sum over the elements of far field * steering factor, i = 0 .. Nx-1,
    // elements in array order.
    void sumRow(int j, int k, std::complex<double> *out) const;

    int elementCount() const { return m_elements; }

private:
    const double *rowBlock(int j, int k) const;
    double *rowBlock(int j, int k);

    const Field &m_grid;
    AnalyticTerms m_terms; // geometry only: the phase shifts come with each steering
    int m_elements;
    int m_groups;          // lane groups per row
    std::size_t m_rowSize; // doubles per row block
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
