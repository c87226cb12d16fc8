/*
 * Rectangle and affine arithmetic on plain values, with degenerate input giving empty or zero
 * results.
 */
#include "engine/render/Matrix.h"

#include <algorithm>

namespace engine::render {

Rectangle Rectangle::intersection(const Rectangle& o) const
{
    const float l = std::max(x, o.x), t = std::max(y, o.y);
    const float r = std::min(right(), o.right()), btm = std::min(bottom(), o.bottom());
    // Rectangles apart give size 0, not negative: spans 0..10 and 20..30 give l = 20, r = 10,
    // width 0.
    return {l, t, std::max(0.f, r - l), std::max(0.f, btm - t)};
}

Rectangle Rectangle::united(const Rectangle& o) const
{
    const float l = std::min(x, o.x), t = std::min(y, o.y);
    // An empty rectangle still counts by its position, so uniting with a default one stretches the
    // result to the origin.
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
}

Matrix Matrix::operator*(const Matrix& m) const
{
    // Order matters: translation by 5 times scale 2 takes x = 1 to 7, the reverse to 12.
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d,
        a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Matrix Matrix::inverted() const
{
    const float det = determinant();
    // A flattened matrix has no inverse; the zeros send every point to the origin.
    if (det == 0)
        return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rectangle Matrix::applyToRect(const Rectangle& r) const
{
    // All four corners are needed, as rotation or mirroring can make a different one the extreme.
    const Point p[4] = {apply(r.x, r.y), apply(r.right(), r.y), apply(r.x, r.bottom()), apply(r.right(), r.bottom())};
    float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

}
