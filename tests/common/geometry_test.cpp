/*
 * Checks the angle, distance and vector helpers in screen coordinates with y growing downwards,
 * including how the vector methods treat null arguments.
 */
#include "common/geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, AngleAndDistance) {
  // An offset of 3 by 4 gives 5.
  EXPECT_DOUBLE_EQ(GetDistance(1, 2, 4, 6), 5.0);
  struct Case {
    double x2, y2, angle;
  };
  // y grows downwards, so +y is 90 degrees (clockwise on screen).
  for (const Case& c : {Case{1, 0, 0}, Case{0, 1, 90}, Case{-1, 0, 180}, Case{0, -1, 270}, Case{1, -1e-18, 0}}) {
    // In the last case y is just below zero, yet its angle must still come out near 0 and stay
    // under 360.
    const double a = GetAngle(0, 0, c.x2, c.y2);
    EXPECT_NEAR(a, c.angle, 1e-9) << c.x2 << "," << c.y2;
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 360.0);
  }
}

TEST(Geometry, AngleDifferenceIsSignedClockwise) {
  struct Case {
    double a1, a2, signedResult;
  };
  for (const Case& c : {Case{0, 90, 90}, Case{90, 0, -90}, Case{350, 10, 20}, Case{10, 350, -20},
                        Case{0, 180, 180}, Case{720, 45, 45}}) {
    // The result is the signed shortest turn, so 350 to 10 is +20 through 0, and 720 counts as 0;
    // a third argument of 1 gives the magnitude.
    EXPECT_NEAR(AngleDifference(c.a1, c.a2, 0), c.signedResult, 1e-9) << c.a1 << " -> " << c.a2;
    EXPECT_NEAR(AngleDifference(c.a1, c.a2, 1), std::abs(c.signedResult), 1e-9);
  }
}

TEST(Geometry, VectorOperations) {
  TMyVector v;
  v.SetXYZ(1, 0, 0).RotateAroundZ(90);
  EXPECT_NEAR(v.X, 0, 1e-12);
  EXPECT_NEAR(v.Y, 1, 1e-12);

  // A null argument leaves the vector alone.
  v.SetXYZ(1, 2, 3).Add(nullptr).Sub(nullptr).CrossPV(nullptr);
  EXPECT_EQ(v.GetDotPV(nullptr), 0.0);
  EXPECT_EQ(v.GetY(), 2.0);

  TMyVector x, y;
  x.SetXYZ(1, 0, 0);
  y.SetXYZ(0, 1, 0);
  x.CrossPV(&y);
  EXPECT_EQ(x.GetZ(), 1.0);

  TMyVector axis;
  axis.SetXYZ(0, 0, 1);
  TMyVector p;
  p.SetXYZ(1, 0, 0).RotateAroundV(axis, 90);
  EXPECT_NEAR(p.X, 0, 1e-12);
  EXPECT_NEAR(p.Y, 1, 1e-12);

  p.SetXYZ(3, 4, 0).Normalize();
  EXPECT_NEAR(p.GetLength(), 1.0, 1e-12);

  // Copy2Vec gives a separate vector, so changing the copy leaves p as it was.
  auto copy = p.Copy2Vec();
  copy->SetX(9);
  EXPECT_NE(p.X, 9.0);

  TMyVector u, w;
  u.SetXYZ(1, 0, 0);
  w.SetXYZ(0, 1, 0);
  EXPECT_GT(CrossZ(u, w), 0.0);  // +y lies clockwise of +x on screen
}
