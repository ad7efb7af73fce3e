/*
 * Computes texture coordinates for one triangle at a time from a surface layer's projection mode.
 * computeImageMapUVs fetches the corner points, turns cubic mode into one planar mode by the
 * triangle's normal, optionally moves the points into the layer's frame, and then hands over to
 * the planar, angular or UV-map routine. Angular results pass through fixAngleSeam before they
 * become coordinates. A UVMapLookup can be built once for a map name and polygon list and reused
 * for all its triangles.
 */
#include "engine/import/ImageMapUVsLWO2.h"

#include <cmath>
#include <optional>

namespace vx3d {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kInverseTwoPi = 0.15915494309189535;

// True when x lies at least half a turn below y.
bool split(double x, double y) { return x < y && y - x >= kPi; }

// Adds whole turns to x, at least one, until it reaches y. Angles scaled by a huge wrap count
// jump by a product, where single turns would no longer change x.
void raise(double& x, double y) {
    // An infinite y would make x infinite as well; leaving both alone confines the bad value to
    // its own corner.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if ((y - x) / kTwoPi > 64.0) {
        x += std::ceil((y - x) / kTwoPi) * kTwoPi;
        return;
    }
    do x += kTwoPi;
    while (x < y);
}

// The linear coordinate along one axis: (p - c) / s + 0.5.
float linear(double p, double c, double s) { return static_cast<float>((p - c) / s + 0.5); }

// p holds a point only when valid is set, so the projections test valid before reading it.
struct Corner {
    bool valid = false;
    Vector3 p;
};

void planar(int mode, const SurfaceMaterialRecord& r, int layer, const Vector3& o, const Corner (&c)[3],
            TexCoord out[3]) {
    // The two axes other than the projection axis give u and v, and the layer's centre lands on
    // 0.5: position 3 with centre 1 and size 4 gives 2 / 4 + 0.5 = 1.
    const Vector3& s = r.size[layer];
    for (int i = 0; i < 3; ++i) {
        if (!c[i].valid) continue;
        const Vector3& p = c[i].p;
        switch (mode) {
        case kTextureModePlanarX: out[i] = {linear(p.z, o.z, s.z), linear(p.y, o.y, s.y)}; break;
        case kTextureModePlanarY: out[i] = {linear(p.x, o.x, s.x), linear(p.z, o.z, s.z)}; break;
        default: out[i] = {linear(p.x, o.x, s.x), linear(p.y, o.y, s.y)}; break;
        }
    }
}

// Angle about the axis of the mode (before the wrap factor); for the spherical modes the
// second angle too.
double firstAngle(int mode, const Vector3& p) {
    // The quarter turn sets where the coordinate starts: for cylinder Y a point on +z gets angle
    // 0, and one on +x gets -pi/2, which is u = -0.25 at one wrap.
    switch (mode) {
    case kTextureModeCylinderX:
    case kTextureModeSphereX: return std::atan2(double(p.y), double(p.z)) + kHalfPi;
    case kTextureModeCylinderY:
    case kTextureModeSphereZ: return std::atan2(double(p.z), double(p.x)) - kHalfPi;
    default: return std::atan2(-double(p.y), double(p.x)) - kHalfPi;  // cylinder Z, sphere Y
    }
}

// This is an angle round the full circle, not a latitude limited to half a turn, so it needs the
// seam fix as well.
double secondAngle(int mode, const Vector3& p) {
    if (mode == kTextureModeSphereX) return std::atan2(double(p.z), double(p.x)) - kHalfPi;
    return std::atan2(double(p.z), double(p.y)) - kHalfPi;  // sphere Y and Z
}

void angular(int mode, const SurfaceMaterialRecord& r, int layer, const Vector3& o, const Corner (&c)[3],
             TexCoord out[3]) {
    // Relies on the sphere modes being numbered after the cylinder modes.
    const bool spherical = mode >= kTextureModeSphereX;
    const Vector3& s = r.size[layer];
    // An invalid corner stays at angle 0 but still takes part in the seam fix, and its pair is
    // written; planar leaves such a pair alone.
    double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
    float along[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (!c[i].valid) continue;
        const Vector3& p = c[i].p;
        // The wrap factor goes in before the seam fix, so each whole turn added there shifts the
        // final coordinate by exactly 1, one repeat of the texture.
        a[i] = firstAngle(mode, p) * r.wrapWidth[layer];
        if (spherical) b[i] = secondAngle(mode, p) * r.wrapHeight[layer];
        else if (mode == kTextureModeCylinderX) along[i] = linear(p.x, o.x, s.x);
        else if (mode == kTextureModeCylinderY) along[i] = linear(p.y, o.y, s.y);
        else along[i] = linear(p.z, o.z, s.z);
    }
    fixAngleSeam(a[0], a[1], a[2]);
    if (spherical) fixAngleSeam(b[0], b[1], b[2]);
    for (int i = 0; i < 3; ++i) {
        out[i].u = static_cast<float>(a[i] * kInverseTwoPi);
        out[i].v = spherical ? static_cast<float>(b[i] * kInverseTwoPi) : along[i];
    }
}

void uvMap(const UVMapLookup& lookup, int32_t polygonIndex, const int32_t corners[3], int32_t pointCount,
           TexCoord out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = {};
    // Without a per-point map the result is zero, even if a per-polygon map of that name exists.
    if (!lookup.vertexMap) return;
    const auto& values = lookup.vertexMap->values;
    for (int i = 0; i < 3; ++i) {
        int32_t point = corners[i];
        if (point < 0 || point >= pointCount || static_cast<size_t>(point) >= values.size()) {
            out[i] = {};
            continue;
        }
        // One point without a value drops the per-point values of the whole triangle; per-polygon
        // entries below can still fill the corners.
        if (!values[point].set) {
            for (int k = 0; k < 3; ++k) out[k] = {};
            break;
        }
        out[i] = {values[point].u, values[point].v};
    }
    auto it = lookup.entriesByPolygon.find(polygonIndex);
    if (it == lookup.entriesByPolygon.end()) return;
    int replaced = 0;
    // Per-polygon entries override the per-point values. They run in file order, so a later entry
    // for the same point overwrites an earlier one until three replacements have been made.
    for (const PolygonUV_LWO2* e : it->second) {
        for (int i = 0; i < 3; ++i) {
            if (e->pointIndex != corners[i]) continue;
            out[i] = {e->u, e->v};
            ++replaced;
            break;
        }
        if (replaced >= 3) break;
    }
}

// The editor's rule: planar and cylinder-Z positions through the layer's rotation about its
// centre, the x and y cylinders centred, spheres as stored. Answers the centre the projection
// then subtracts (zero once the positions are centred).
Vector3 applyLayerRotation(int mode, const SurfaceMaterialRecord& r, int layer, Corner (&c)[3]) {
    const Vector3& centre = r.centre[layer];
    const bool rotated = (mode >= kTextureModePlanarX && mode <= kTextureModePlanarZ) || mode == kTextureModeCylinderZ;
    const bool centred = mode == kTextureModeCylinderX || mode == kTextureModeCylinderY;
    // Spheres, and modes that are not projections, keep their points and get the stored centre
    // back.
    if (!rotated && !centred) return centre;
    Matrix4 m;
    if (rotated) {
        makeTextureRotationMatrix(r.rotation[layer], m);
        m.translate(-centre.x, -centre.y, -centre.z);
    } else {
        m = Matrix4::makeTranslation(-centre.x, -centre.y, -centre.z);
    }
    for (Corner& corner : c) {
        if (corner.valid) corner.p = m.transformPoint(corner.p);
    }
    // The centre is already taken out of the points; returning it would subtract it twice.
    return Vector3(0.0f, 0.0f, 0.0f);
}

} // namespace

UVMapLookup::UVMapLookup(const Model_LWO2& model, const std::string& name, const PolygonList_LWO2& list) {
    vertexMap = model.findVertexMap(name, list.pointList);
    polygonMap = model.findPolygonVertexMap(name, &list);
    if (!vertexMap || !polygonMap) return;
    // The index holds pointers into the model's own entries, so the model must outlive the lookup
    // and its entries must not move.
    for (const PolygonUV_LWO2& e : polygonMap->entries) entriesByPolygon[e.polygonIndex].push_back(&e);
}

void computeImageMapUVs(const SurfaceMaterialRecord& record, int layer, const PolygonList_LWO2& list,
                        int32_t polygonIndex, const int32_t corners[3], TexCoord out[3], const UVMapLookup* lookup) {
    const PointList_LWO2* points = list.pointList;
    // A missing point list counts as empty, which makes every corner invalid.
    const int32_t pointCount = points ? points->getCount() : 0;
    Corner c[3];
    for (int i = 0; i < 3; ++i) {
        c[i].valid = corners[i] >= 0 && corners[i] < pointCount;
        if (c[i].valid) c[i].p = points->points[static_cast<size_t>(corners[i])];
    }
    int mode = record.layerMode[layer];
    if (mode == kTextureModeCubic) {
        // The normal needs all three corners; without them out keeps what the caller put there.
        if (!c[0].valid || !c[1].valid || !c[2].valid) return;
        Vector3 n;
        crossProduct(Vector3::difference(c[1].p, c[0].p), Vector3::difference(c[2].p, c[0].p), n);
        // A triangle without area falls back to the x axis and so to planar X.
        n.normalizeOr(Vector3(1.0f, 0.0f, 0.0f));
        float x = std::fabs(n.x), y = std::fabs(n.y), z = std::fabs(n.z);
        // Ties go to x first, then to y: a normal of (0, 0.7, 0.7) selects planar Y.
        if (x >= y && x >= z) mode = kTextureModePlanarX;
        else mode = z > y ? kTextureModePlanarZ : kTextureModePlanarY;
    }
    // Comes after the cubic choice, so the side is picked from the stored points and the rotation
    // then sees a planar mode.
    const Vector3 centre =
        useTextureLayerRotation() ? applyLayerRotation(mode, record, layer, c) : record.centre[layer];
    switch (mode) {
    case kTextureModePlanarX:
    case kTextureModePlanarY:
    case kTextureModePlanarZ: planar(mode, record, layer, centre, c, out); break;
    case kTextureModeCylinderX:
    case kTextureModeCylinderY:
    case kTextureModeCylinderZ:
    case kTextureModeSphereX:
    case kTextureModeSphereY:
    case kTextureModeSphereZ: angular(mode, record, layer, centre, c, out); break;
    case kTextureModeUVMap: {
        if (lookup) {
            uvMap(*lookup, polygonIndex, corners, pointCount, out);
        } else {
            // Indexes the whole per-polygon map for a single triangle, so callers with many
            // triangles should pass a lookup. The record's model must be set on this path.
            UVMapLookup own(*record.model, record.uvMapName[layer], list);
            uvMap(own, polygonIndex, corners, pointCount, out);
        }
        break;
    }
    default:
        for (int i = 0; i < 3; ++i) out[i] = {};
        break;
    }
}

void fixAngleSeam(double& a1, double& a2, double& a3) {
    // All six ordered pairs, each with the remaining angle. The order matters, because only the
    // first split pair is handled. For (-3, 3, -2.9) the first pair raises -3 to 3.283, then the
    // third angle is raised to 3.383, leaving all three close together.
    double* const pairs[6][3] = {{&a1, &a2, &a3}, {&a1, &a3, &a2}, {&a2, &a3, &a1},
                                 {&a2, &a1, &a3}, {&a3, &a1, &a2}, {&a3, &a2, &a1}};
    for (const auto& pair : pairs) {
        double& x = *pair[0];
        double& larger = *pair[1];
        double& third = *pair[2];
        if (!split(x, larger)) continue;
        raise(x, larger);
        // The third angle is compared with the pair's larger angle, not with the one just raised.
        if (split(larger, third)) raise(larger, third);
        else if (split(third, larger)) raise(third, larger);
        return;
    }
}

} // namespace vx3d

