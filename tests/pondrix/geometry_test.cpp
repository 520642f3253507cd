/*
 * Tests that check how elements are placed on a spherical bowl. Each element's z and orientation
 * come from its x, y and the curvature radius. Points outside the aperture or past the radius are
 * refused. Elements can be removed by ID, and a focus sets the elements' phase shifts. Each test
 * builds a fresh bowl with the shared helper, adds elements by ID and x, y, then checks the
 * Elements vector.
 */
#include "ovik/array.h"
#include "ovik/input.h"
#include "ovik_records.h"
#include "pondrix_support.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace ovik;

namespace {

// Only the aperture and the curvature radius vary between tests; the element radius is 0.003 and
// the frequency is 1e6.
Array bowl(double aperture = 0.2, double R = 0.12) { return pondrix_test::bowlArray(aperture, R, 0.003, 1e6); }

} // namespace

TEST(Geometry, ElementsStandOnTheBowl) {
    Array a = bowl();
    a.AddElement(7, 0.06, 0.08);
    ASSERT_EQ(a.Elements.size(), 1u);
    const Element &e = a.Elements[0];
    EXPECT_EQ(e.ID, 7);
    // With x 0.06 and y 0.08 the radial distance is 0.1, so z = R - sqrt(R² - r²) = 0.12 -
    // sqrt(0.0144 - 0.01) ≈ 0.12 - 0.0663 = 0.0537.
    EXPECT_NEAR(e.Center.Z, 0.12 - std::sqrt(0.12 * 0.12 - 0.1 * 0.1), 1e-15);
    EXPECT_NEAR(e.Center.Z, 0.0537, 1e-4);
    // SinPhi is x / r and CosPhi is y / r, so phi is measured from the y axis: 0.06 / 0.1 and 0.08
    // / 0.1.
    EXPECT_DOUBLE_EQ(e.SinPhi, 0.6);
    EXPECT_DOUBLE_EQ(e.CosPhi, 0.8);
    // The element faces the centre of curvature.
    EXPECT_NEAR(e.SinGamma, 0.1 / 0.12, 1e-12);
    EXPECT_NEAR(e.CosGamma, (0.12 - e.Center.Z) / 0.12, 1e-12);

    testing::internal::CaptureStdout();
    // Here r = sqrt(0.0049 + 0.0064) ≈ 0.106, beyond the aperture circle of radius 0.1. The
    // element is reported and not added.
    a.AddElement(8, 0.07, 0.08);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Wrong coordinates of element 8\n");
    EXPECT_EQ(a.Elements.size(), 1u);
}

TEST(Geometry, ApertureAndRadiusChecks) {
    Array a = bowl(0.3, 0.12);
    // An aperture of 0.3 reaches r = 0.15, so 0.13 fits the aperture but has no point on a sphere
    // of radius 0.12; at exactly 0.12 the element sits at z = R.
    a.AddElement(0, 0.13, 0); // within the aperture, beyond R
    a.AddElement(1, 0.12, 0); // on the sphere's rim: accepted
    a.AddElement(2, NAN, 0);
    ASSERT_EQ(a.Elements.size(), 1u);
    EXPECT_EQ(a.Elements[0].ID, 1);
    EXPECT_DOUBLE_EQ(a.Elements[0].Center.Z, 0.12);
    Array b = bowl(0.2, 0.12);
    // The aperture is a diameter, so r = 0.1 with aperture 0.2 lies on its edge and is accepted.
    b.AddElement(0, 0.1, 0); // exactly on the aperture circle
    EXPECT_EQ(b.Elements.size(), 1u);
}

TEST(Geometry, ElementOrientationOnTheAxes) {
    Array a = bowl();
    a.AddElement(0, 0, 0);
    a.AddElement(1, 0.05, 0);
    a.AddElement(2, 0, 0.05);
    const auto &e = a.Elements;
    EXPECT_EQ(e[0].CosPhi, 1);
    EXPECT_EQ(e[0].SinPhi, 0);
    EXPECT_EQ(e[0].CosGamma, 1);
    EXPECT_EQ(e[0].SinGamma, 0);
    EXPECT_EQ(e[0].Center.Z, 0);
    EXPECT_EQ(e[1].SinPhi, 1);
    EXPECT_EQ(e[1].CosPhi, 0);
    EXPECT_EQ(e[2].CosPhi, 1);
    EXPECT_EQ(e[2].SinPhi, 0);
}

TEST(Geometry, TurnOffRemovesTheFirstMatchOnly) {
    pondrix_test::TempDir dir;
    // ID 2 is listed twice but only one element has it. The first line removes that element and
    // the second finds nothing, leaving 4 of 5.
    pondrix_test::writeFile(dir.file("off.txt"), "2\r\n2");
    Array a = bowl();
    for (int id = 0; id < 5; ++id) a.AddElement(id, 0.01 * id, 0);
    testing::internal::CaptureStdout();
    a.RemoveElementsByIDs(dir.file("off.txt"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Elements have been deleted. Now there are 4 elements\n");
    std::vector<int32_t> ids;
    for (const auto &e : a.Elements) ids.push_back(e.ID);
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 1, 3, 4}));
    // An ID that no element has leaves the array unchanged.
    a.RemoveElementByID(42);
    EXPECT_EQ(a.Elements.size(), 4u);
}

TEST(Geometry, FocusAtTheCentreOfCurvature) {
    Array a = bowl();
    for (int id = 0; id < 5; ++id) a.AddElement(id, 0.02 * id, -0.01 * id);
    // Every element lies on the sphere of radius 0.12 around (0, 0, 0.12), so each distance to
    // this focus, and so each PhaseShift, is 0.12.
    a.SetFocus(0, 0, 0.12);
    for (const auto &e : a.Elements) EXPECT_NEAR(e.PhaseShift, 0.12, 1e-15);
}
