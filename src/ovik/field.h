#pragma once
// The one result record: a regular grid of nodes with a complex pressure per node.
// Node (i, j, k) is Value[i + j*Nx + k*Nx*Ny]: each z-plane is one contiguous block.

#include <array>
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

namespace ovik {

struct Array;
struct Medium;
class OutFile;

// Whether n nodes from min in steps of d (d unused below two nodes) are whole
// micrometres within the 32-bit range: no negative count, no number that is not
// finite where it is used.
bool axisOnLattice(int32_t n, double min, double d);

// One row of the side-max table, in its column order: the focus, the side
// maximum's node, the main and the side maximum, the side maximum's distance
// from the scan plane, and side maximum / main maximum.
struct SideMaxRow {
    double focusX, focusY, focusZ;
    double sideX, sideY, sideZ;
    double mainMax, sideMax;
    double distance;
    double ratio;
};

struct Field {
    int32_t Nx = 0, Ny = 0, Nz = 0;
    double MinX = 0, MinY = 0, MinZ = 0; // as read, before quantisation
    double Dx = 0, Dy = 0, Dz = 0;       // as read
    std::vector<double> X, Y, Z;         // quantised node coordinates (whole micrometres)
    std::vector<std::complex<double>> Value;
    int32_t FocusI = 0, FocusJ = 0, FocusK = 0;
    double MainMaxValue = 0;
    int32_t MainMaxI = 0, MainMaxJ = 0, MainMaxK = 0;
    double SideMaxValue = 0;
    int32_t SideMaxI = 0, SideMaxJ = 0, SideMaxK = 0;
    std::string Type; // "volume", "xy", "xz", "yz", "x", "y" or "z"

    size_t index(int i, int j, int k) const {
        return size_t(i) + size_t(j) * size_t(Nx) + size_t(k) * size_t(Nx) * size_t(Ny);
    }

    // Whether PrepareGrid can build this grid: no negative count, every node on
    // the 32-bit micrometre lattice, a node count that fits in memory's index range.
    bool GridIsBuildable() const;
    // Bytes PrepareGrid allocates (the values and the node lists); needs GridIsBuildable().
    uint64_t GridBytes() const;
    // Builds X, Y, Z on the micrometre lattice and zeroes Value; logs the size.
    // Needs GridIsBuildable().
    void PrepareGrid();
    double Abs(int i, int j, int k) const;
    // Largest modulus; also stored in MainMaxValue.
    double MaxValue();
    // Node of the largest modulus; ties go to the node visited last (i, then j, then k).
    std::array<int32_t, 3> IndexesOfMaxValue() const;
    // What the binary files multiply each modulus by when they are normalised:
    // 1 / the largest modulus (1 for a field that is zero everywhere). Stores
    // the largest modulus in MainMaxValue.
    double NormalisingFactor();

    // Field text files (AbsField_XY/XZ/YZ.txt in OutDir): the dispatcher picks the
    // writer of Type; volume and line grids get no text file.
    void PrintAbsFieldTxtLumo();
    void PrintAbsFieldXYtxtLumo(int pointOnZ);
    void PrintAbsFieldXZtxtLumo(int pointOnY);
    void PrintAbsFieldYZtxtLumo(int pointOnX);

    // Side-maximum analysis (field_analyzer.cpp): the node nearest to a point per
    // axis; the focus, main and side maximum of the field and the row they give
    // (AnalyseSideMax), written to the side-max table (may be a missing file) by
    // MainSideMaxRationAndDistanceNEW, which returns side maximum / main maximum.
    std::array<int32_t, 3> findFieldPointByCoord(double x, double y, double z) const;
    SideMaxRow AnalyseSideMax(double x_f, double y_f, double z_f);
    double MainSideMaxRationAndDistanceNEW(OutFile &infoFile, double x_f, double y_f, double z_f);

    // Binary field files AbsField_*.bin in OutDir and the field dump field.gob
    // (output_binary.cpp). normalize divides every modulus by the largest one.
    void PrintAbsFieldBinary(bool normalize);
    void PrintAbsField2DBinary(bool normalize, int pointOnX, int pointOnY, int pointOnZ);
    void PrintAbsFieldXYBinary(bool normalize, int pointOnZ);
    void PrintAbsFieldXZBinary(bool normalize, int pointOnY);
    void PrintAbsFieldYZBinary(bool normalize, int pointOnX);
    void PrintAbsFieldXBinary(bool normalize, int pointOnY, int pointOnZ);
    void PrintAbsFieldYBinary(bool normalize, int pointOnX, int pointOnZ);
    void PrintAbsFieldZBinary(bool normalize, int pointOnX, int pointOnY);
    void DumpField();

    // Focus scans over this grid's nodes (focus_scan.cpp): the pressure at each
    // steered focus, or the side-to-main ratio of the whole field on `field`.
    void AnalytScanFocusForMainMaxes(Array &array, const Medium &medium);
    void AnalytScanFocusForSideMaxes(int procNum, Field &field, Array &array, const Medium &medium);
};

} // namespace ovik
