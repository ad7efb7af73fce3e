/*
 * Does component-wise arithmetic on double-precision vectors. The add, subtract, multiply, divide
 * and normalize methods change the vector in place, while scaled and the operators leave it alone
 * and return a new one.
 */
#include "converter/Vector3d.h"

#include <cmath>

namespace rct2vx {

Vector3d Vector3d::scaled(double factor) const {
    return {x * factor, y * factor, z * factor};
}

void Vector3d::add(const Vector3d& other) {
    x += other.x;
    y += other.y;
    z += other.z;
}

void Vector3d::subtract(const Vector3d& other) {
    x -= other.x;
    y -= other.y;
    z -= other.z;
}

void Vector3d::multiply(double factor) {
    x *= factor;
    y *= factor;
    z *= factor;
}

void Vector3d::divide(double factor) {
    x /= factor;
    y /= factor;
    z /= factor;
}

double Vector3d::length() const {
    return std::sqrt(x * x + y * y + z * z);
}

void Vector3d::normalize() {
    const double l = length();
    // Dividing the zero vector by its length would make each component NaN. Otherwise (3, 0, 4)
    // has length 5 and becomes (0.6, 0, 0.8).
    if (l != 0.0) {
        divide(l);
    }
}

Vector3d Vector3d::operator+(const Vector3d& other) const {
    Vector3d result = *this;
    result.add(other);
    return result;
}

Vector3d Vector3d::operator-(const Vector3d& other) const {
    Vector3d result = *this;
    result.subtract(other);
    return result;
}

Vector3d Vector3d::operator*(double factor) const {
    return scaled(factor);
}

Vector3d Vector3d::operator/(double divisor) const {
    Vector3d result = *this;
    result.divide(divisor);
    return result;
}

} // namespace rct2vx
