/*
 * Angle helpers in degrees, plus a 3D vector changed in place. GetAngle folds atan2 into [0, 360).
 * AngleDifference gets the signed turn from the cross and dot products of two unit headings, so it
 * needs no wrap-around cases. Every TMyVector method that changes the vector goes through SetXYZ
 * and returns *this for chaining.
 */
#include "common/geometry.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
}  // namespace

double Atan2Deg(double y, double x) { return std::atan2(y, x) / kDegToRad; }

double GetDistance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

double GetAngle(double x1, double y1, double x2, double y2) {
  double a = Atan2Deg(y2 - y1, x2 - x1);
  // atan2 gives -180..180, so a direction of -90 becomes 270.
  if (a < 0) a += 360.0;
  // -0.0 and tiny negatives rounding up to 360 must stay inside [0, 360).
  if (a >= 360.0) a -= 360.0;
  return a;
}

double AngleDifference(double a1, double a2, int absolute) {
  const TMyVector u{CosDeg(a1), SinDeg(a1), 0};
  const TMyVector w{CosDeg(a2), SinDeg(a2), 0};
  // Example: a1 = 350 and a2 = 10 give u ≈ (0.985, -0.174) and w ≈ (0.985, 0.174). CrossZ ≈ 0.342
  // and dot ≈ 0.940, so the result is +20, a clockwise turn, rather than -340.
  const double d = Atan2Deg(CrossZ(u, w), u.GetDotPV(&w));
  return absolute != 0 ? std::fabs(d) : d;
}

double CrossZ(const TMyVector& u, const TMyVector& w) { return u.X * w.Y - u.Y * w.X; }

std::shared_ptr<TMyVector> TMyVector::Create(double x, double y, double z) {
  auto v = std::make_shared<TMyVector>();
  v->SetXYZ(x, y, z);
  return v;
}

TMyVector& TMyVector::SetXYZ(double x, double y, double z) {
  X = x;
  Y = y;
  Z = z;
  return *this;
}

TMyVector& TMyVector::Set(const TMyVector& v) { return SetXYZ(v.X, v.Y, v.Z); }

TMyVector& TMyVector::Add(const TMyVector* v) {
  if (v) SetXYZ(X + v->X, Y + v->Y, Z + v->Z);
  return *this;
}

TMyVector& TMyVector::Sub(const TMyVector* v) {
  if (v) SetXYZ(X - v->X, Y - v->Y, Z - v->Z);
  return *this;
}

TMyVector& TMyVector::SubXYZ(double x, double y, double z) { return SetXYZ(X - x, Y - y, Z - z); }

double TMyVector::GetDotPV(const TMyVector* v) const { return v ? X * v->X + Y * v->Y + Z * v->Z : 0.0; }

TMyVector& TMyVector::CrossPV(const TMyVector* v) {
  // All three components are worked out from the old values before SetXYZ writes them, so the
  // in-place cross product never reads a half-updated field.
  if (v) SetXYZ(Y * v->Z - Z * v->Y, Z * v->X - X * v->Z, X * v->Y - Y * v->X);
  return *this;
}

TMyVector& TMyVector::Mul(double f) { return SetXYZ(X * f, Y * f, Z * f); }
TMyVector& TMyVector::Div(double f) { return Mul(1.0 / f); }
TMyVector& TMyVector::Normalize() { return Mul(1.0 / GetLength()); }

TMyVector& TMyVector::RotateAroundX(double a) {
  const double c = CosDeg(a), s = SinDeg(a);
  return SetXYZ(X, Y * c - Z * s, Y * s + Z * c);
}

TMyVector& TMyVector::RotateAroundY(double a) {
  const double c = CosDeg(a), s = SinDeg(a);
  return SetXYZ(X * c + Z * s, Y, -X * s + Z * c);
}

TMyVector& TMyVector::RotateAroundZ(double a) {
  const double c = CosDeg(a), s = SinDeg(a);
  return SetXYZ(X * c - Y * s, X * s + Y * c, Z);
}

TMyVector& TMyVector::RotateAroundV(const TMyVector& v, double a) {
  // The axis must have unit length for this to be a pure rotation. Example: (1,0,0) turned by 90
  // about (0,0,1) gives c = 0, s = 1, t = 1 and the result (0,1,0).
  const double c = CosDeg(a), s = SinDeg(a), t = 1.0 - c;
  const double x = v.X, y = v.Y, z = v.Z;
  return SetXYZ((t * x * x + c) * X + (t * x * y - s * z) * Y + (t * x * z + s * y) * Z,
                (t * x * y + s * z) * X + (t * y * y + c) * Y + (t * y * z - s * x) * Z,
                (t * x * z - s * y) * X + (t * y * z + s * x) * Y + (t * z * z + c) * Z);
}

// The copy is a new shared vector, so later in-place changes to one leave the other alone.
std::shared_ptr<TMyVector> TMyVector::Copy2Vec() const { return Create(X, Y, Z); }

double TMyVector::GetLength() const { return std::sqrt(GetLengthSqr()); }
double TMyVector::GetLengthSqr() const { return X * X + Y * Y + Z * Z; }

TMyVector& TMyVector::SetX(double d) {
  X = d;
  return *this;
}

TMyVector& TMyVector::SetY(double d) {
  Y = d;
  return *this;
}

TMyVector& TMyVector::SetZ(double d) {
  Z = d;
  return *this;
}
