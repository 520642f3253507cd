#pragma once
// Small records shared by Pondrix's unit tests: a bowl without elements, water,
// a grid of equal steps, and a fixture that sends the writers' files to a
// temporary folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "ovik/array.h"
#include "ovik/field.h"
#include "ovik/outdir.h"

namespace pondrix_test {

// A bowl of the given aperture and curvature radius with pistons of radius a at
// frequency f, and no elements yet.
inline ovik::Array bowlArray(double aperture, double R, double a, double f) {
    ovik::Array arr;
    arr.Aperture = aperture;
    arr.CurvatureRadius = R;
    arr.ElementRadius = a;
    arr.Frequency = f;
    return arr;
}

inline ovik::Medium waterMedium() {
    ovik::Medium m;
    m.Name = "water";
    m.Density = 1000;
    m.SpeedOfSound = 1500;
    return m;
}

// A grid of the given type with the same step on every axis, nodes prepared.
inline ovik::Field stepGrid(const std::string &type, int nx, int ny, int nz, double minX, double minY, double minZ,
                            double step) {
    ovik::Field f;
    f.Type = type;
    f.Nx = nx;
    f.Ny = ny;
    f.Nz = nz;
    f.MinX = minX;
    f.MinY = minY;
    f.MinZ = minZ;
    f.Dx = f.Dy = f.Dz = step;
    f.PrepareGrid();
    return f;
}

// A temporary output folder made current for the test's writers.
class OutDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pondrix_out_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        m_dir = tmpl;
        m_oldOutDir = ovik::OutDir;
        ovik::OutDir = m_dir.string();
    }
    void TearDown() override {
        ovik::OutDir = m_oldOutDir;
        std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path m_dir;
    std::string m_oldOutDir;
};

} // namespace pondrix_test
