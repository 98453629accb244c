#pragma once
// Plane geometry in the game's angle measure: degrees, 0 along +x, 90 along
// +y (clockwise on the screen, since y grows downwards).
#include <cmath>
#include <memory>
#include <numbers>

double GetDistance(double x1, double y1, double x2, double y2);
// Direction from (x1, y1) to (x2, y2); 0 <= result < 360.
double GetAngle(double x1, double y1, double x2, double y2);
// Signed turn from heading a1 to heading a2 in -180..180, positive when a2 lies
// clockwise of a1; its absolute value when absolute is not 0.
double AngleDifference(double a1, double a2, int absolute);

// Sine, cosine and arc tangent in degrees. The first two are inline so that
// the compiler works out both of one angle in a single call, as most callers
// want both.
inline double SinDeg(double degrees) { return std::sin(degrees * (std::numbers::pi / 180.0)); }
inline double CosDeg(double degrees) { return std::cos(degrees * (std::numbers::pi / 180.0)); }
double Atan2Deg(double y, double x);

// A 3D vector; the computer pilots use it for heading arithmetic. Methods that
// return TMyVector& change this vector in place.
class TMyVector {
public:
  double X = 0, Y = 0, Z = 0;

  static std::shared_ptr<TMyVector> Create(double x, double y, double z);

  TMyVector& SetXYZ(double x, double y, double z);
  TMyVector& Set(const TMyVector& v);
  // The operations taking a pointer do nothing with a null vector.
  TMyVector& Add(const TMyVector* v);
  TMyVector& Sub(const TMyVector* v);
  TMyVector& SubXYZ(double x, double y, double z);
  double GetDotPV(const TMyVector* v) const;  // 0 for a null vector
  TMyVector& CrossPV(const TMyVector* v);     // this = this x v
  TMyVector& Mul(double f);
  TMyVector& Div(double f);
  TMyVector& Normalize();
  TMyVector& RotateAroundX(double a);
  TMyVector& RotateAroundY(double a);
  TMyVector& RotateAroundZ(double a);
  // Rotation by a degrees about the unit axis v.
  TMyVector& RotateAroundV(const TMyVector& v, double a);
  std::shared_ptr<TMyVector> Copy2Vec() const;
  double GetX() const { return X; }
  double GetY() const { return Y; }
  double GetZ() const { return Z; }
  double GetLength() const;
  double GetLengthSqr() const;
  TMyVector& SetX(double d);
  TMyVector& SetY(double d);
  TMyVector& SetZ(double d);
};

// The z component of u x w: positive when w lies clockwise of u on the screen.
double CrossZ(const TMyVector& u, const TMyVector& w);
