/*
 * Checks triangulateLWO2Polygon in two ways: by exact index lists for small and convex polygons,
 * and by geometry for concave ones, which can be cut up correctly in more than one way. outline()
 * turns coordinates into a point list and a polygon over it. expectCoversOnce() then tests the
 * count, turn, place and total area of the triangles, and comb() supplies concave shapes of
 * growing size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/import/TriangulateLWO2.h"

namespace vx3d {
namespace {

struct Outline {
    PointList_LWO2 points;
    std::unique_ptr<Poly_LWO2> polygon;
};

// A polygon through the points in order, in the z = 0 plane.
Outline outline(const std::vector<std::pair<float, float>>& xy) {
    Outline o;
    std::vector<int32_t> corners;
    for (auto [x, y] : xy) {
        corners.push_back(o.points.getCount());
        o.points.points.emplace_back(x, y, 0.0f);
    }
    o.polygon = makePolyLWO2(corners.data(), static_cast<int32_t>(corners.size()));
    return o;
}

// Positive when a, b, c turn counter-clockwise. The sums are done in double so that they can be
// compared to 1e-9.
double signedArea(const Vector3& a, const Vector3& b, const Vector3& c) {
    return 0.5 * ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y));
}

// Counts the edges crossed by a ray towards +x; an odd number means inside. Comparing with > on
// both ends counts a shared corner once and skips level edges, which would divide by zero.
bool insidePolygon(const std::vector<Vector3>& p, double x, double y) {
    bool inside = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    return inside;
}

// n - 2 counter-clockwise triangles inside the polygon whose areas add up to the polygon's:
// together they cover it once.
void expectCoversOnce(const Outline& o, const std::vector<int32_t>& t) {
    const auto& p = o.points.points;
    ASSERT_EQ(t.size(), 3 * (p.size() - 2));
    double polygonArea = 0, sum = 0;
    // j trails i by one, starting at the last corner, so the closing edge is included. The sum is
    // positive only for outlines given counter-clockwise.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        polygonArea += 0.5 * (double(p[j].x) * p[i].y - double(p[i].x) * p[j].y);
    for (size_t i = 0; i < t.size(); i += 3) {
        const Vector3 &a = p[t[i]], &b = p[t[i + 1]], &c = p[t[i + 2]];
        double area = signedArea(a, b, c);
        EXPECT_GT(area, 0) << "triangle " << i / 3;
        sum += area;
        // A triangle lying in a notch can still have the right turn; its centroid gives it away.
        EXPECT_TRUE(insidePolygon(p, (a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0)) << "triangle " << i / 3;
    }
    EXPECT_NEAR(sum, polygonArea, 1e-9);
}

// Teeth one unit wide stand one unit apart on a base of height 1, walked counter-clockwise from
// the origin. The outline has 4 * teeth corners: 16 for 4 teeth, 100 for 25.
std::vector<std::pair<float, float>> comb(int teeth) {
    std::vector<std::pair<float, float>> xy = {{0, 0}, {float(2 * teeth - 1), 0}};
    for (int i = teeth - 1; i >= 0; --i) {
        // The outer sides of the first and last tooth run straight down to the base, so they get
        // no corner at height 1.
        if (i != teeth - 1) xy.emplace_back(float(2 * i + 1), 1.0f);
        xy.emplace_back(float(2 * i + 1), 3.0f);
        xy.emplace_back(float(2 * i), 3.0f);
        if (i != 0) xy.emplace_back(float(2 * i), 1.0f);
    }
    return xy;
}

TEST(TriangulateLWO2, SmallPolygonsAndConvexFans) {
    auto line = outline({{0, 0}, {1, 0}});
    EXPECT_TRUE(triangulateLWO2Polygon(line.points, *line.polygon).empty());
    auto triangle = outline({{0, 0}, {0, 1}, {1, 0}});  // kept as given, whatever its turn
    EXPECT_EQ(triangulateLWO2Polygon(triangle.points, *triangle.polygon), (std::vector<int32_t>{0, 1, 2}));

    std::vector<std::pair<float, float>> ring;
    // The step is 2 * pi / 7.
    for (int i = 0; i < 7; ++i) ring.emplace_back(std::cos(i * 0.8975979f), std::sin(i * 0.8975979f));
    auto heptagon = outline(ring);
    EXPECT_EQ(triangulateLWO2Polygon(heptagon.points, *heptagon.polygon),
              (std::vector<int32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6}));

    auto outside = outline({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The cast relies on four corners giving a QuadPoly_LWO2. The valid indices are 0 to 3.
    static_cast<QuadPoly_LWO2&>(*outside.polygon).indices[2] = 4;  // past the point list
    EXPECT_TRUE(triangulateLWO2Polygon(outside.points, *outside.polygon).empty());
}

TEST(TriangulateLWO2, ConcavePolygonsAreCoveredOnce) {
    const std::vector<std::pair<float, float>> shapes[] = {
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},  // L
        comb(4),
        comb(25),
    };
    for (const auto& shape : shapes) {
        auto o = outline(shape);
        SCOPED_TRACE(shape.size());
        expectCoversOnce(o, triangulateLWO2Polygon(o.points, *o.polygon));
    }
}

} // namespace
} // namespace vx3d
