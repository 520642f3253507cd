#pragma once
// Small records shared by Pondrix's unit tests: those the benchmarks share too
// (ovik_fixtures.h), and a fixture that sends the writers' files to a temporary
// folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "ovik/outdir.h"
#include "ovik_fixtures.h"

namespace pondrix_test {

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
