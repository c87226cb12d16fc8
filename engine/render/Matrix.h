#pragma once
#include <cmath>

namespace engine::render {

struct Point {
    float x = 0;
    float y = 0;
};

// An axis-aligned rectangle; used for regions, bounds and clips.
struct Rectangle {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    Rectangle intersection(const Rectangle& o) const;
    Rectangle united(const Rectangle& o) const;
};

// A 2D affine transform: (x', y') = (a x + c y + tx, b x + d y + ty). The y axis points
// down, so a positive rotation turns clockwise on screen.
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    // `this` applied after `inner`.
    Matrix operator*(const Matrix& inner) const;
    Point apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Matrix inverted() const;
    // The box around a transformed rectangle.
    Rectangle applyToRect(const Rectangle& r) const;
    float determinant() const { return a * d - b * c; }
    // True when the columns are orthogonal: scale and rotation only, no skew.
    bool hasNoSkew() const { return std::fabs(a * c + b * d) <= 1e-4f * (std::fabs(a * a + b * b) + std::fabs(c * c + d * d)); }
};

}
