#pragma once

namespace rct2vx {

// The converter's double-precision vector: a point or a direction in metres, or a piece's
// displacement in design units before scaling. y is up; the converter's tracks run towards -z
// at heading 0 and towards +x at heading 90.
class Vector3d {
public:
    Vector3d() = default;
    Vector3d(double x, double y, double z) : x(x), y(y), z(z) {}

    Vector3d scaled(double factor) const;
    void add(const Vector3d& other);
    void subtract(const Vector3d& other);
    void multiply(double factor);
    void divide(double factor);

    double length() const;
    // Divides by the length; the zero vector stays zero.
    void normalize();

    Vector3d operator+(const Vector3d& other) const;
    Vector3d operator-(const Vector3d& other) const;
    Vector3d operator*(double factor) const;
    Vector3d operator/(double divisor) const;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

} // namespace rct2vx
