#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"

namespace vx3d {

// A LightWave object (LWO2) in memory: what the scene builders use of the file and nothing
// more. Everything reachable from a Model_LWO2 is owned by it; the plain pointers between its
// parts (a polygon's surface, a list's point list, a map's list) only refer to parts of the
// same model. Points are in the file's own axes (y up, z towards the viewer), unscaled.

struct Surface_LWO2;

// One face polygon. The corner count picks the storage class (makePolyLWO2); corner indices
// refer to the point list of the polygon list that holds the polygon.
class Poly_LWO2 {
public:
    virtual ~Poly_LWO2() = default;
    virtual int32_t getVertexCount() const = 0;
    virtual int32_t getVertexIndex(int corner) const = 0;  // no range check

    Surface_LWO2* surface = nullptr;  // set by a surface tag; null when the file gives none
};

class TriPoly_LWO2 : public Poly_LWO2 {
public:
    explicit TriPoly_LWO2(const int32_t* corners);
    int32_t getVertexCount() const override { return 3; }
    int32_t getVertexIndex(int corner) const override { return indices[corner]; }

    int32_t indices[3];
};

class QuadPoly_LWO2 : public Poly_LWO2 {
public:
    explicit QuadPoly_LWO2(const int32_t* corners);
    int32_t getVertexCount() const override { return 4; }
    int32_t getVertexIndex(int corner) const override { return indices[corner]; }

    int32_t indices[4];
};

// 0, 1, 2 and 5 to 16 corners.
class AnyPoly16_LWO2 : public Poly_LWO2 {
public:
    AnyPoly16_LWO2(const int32_t* corners, int32_t count);
    int32_t getVertexCount() const override { return count; }
    int32_t getVertexIndex(int corner) const override { return indices[corner]; }

    int32_t indices[16] = {};
    int32_t count = 0;
};

// 17 corners and more.
class AnyPoly_LWO2 : public Poly_LWO2 {
public:
    AnyPoly_LWO2(const int32_t* corners, int32_t count);
    int32_t getVertexCount() const override { return count; }
    int32_t getVertexIndex(int corner) const override { return indices[corner]; }

    int32_t count = 0;
    std::unique_ptr<int32_t[]> indices;  // null when count is not positive
};

// The polygon of that many corners in the class its count asks for (count 0 to 1023).
std::unique_ptr<Poly_LWO2> makePolyLWO2(const int32_t* corners, int32_t count);

struct PointList_LWO2 {
    int32_t getCount() const { return static_cast<int32_t>(points.size()); }

    std::vector<Vector3> points;
};

struct PolygonList_LWO2 {
    std::vector<std::unique_ptr<Poly_LWO2>> polygons;
    PointList_LWO2* pointList = nullptr;
};

// A texture block of a surface; type 1 is an image map.
class SurfaceBlock_LWO2 {
public:
    virtual ~SurfaceBlock_LWO2() = default;
    virtual int getType() const = 0;
    // Blocks apply in the order of their ordinal strings, compared as unsigned bytes.
    bool ordinalLess(const SurfaceBlock_LWO2& other) const;

    std::string ordinal;
    float opacity = 1.0f;
    int32_t opacityType = 7;
    bool enabled = true;
};

// Projections of an image map.
enum ProjectionLWO2 : int32_t {
    kProjectionPlanar = 0,
    kProjectionCylindrical = 1,
    kProjectionSpherical = 2,
    kProjectionCubic = 3,
    kProjectionFront = 4,
    kProjectionUV = 5,
};

class IMAPSurfaceBlock_LWO2 : public SurfaceBlock_LWO2 {
public:
    int getType() const override { return 1; }
    const std::string& getUVMapName() const { return uvMapName; }

    int32_t imageIndex = -1;  // clip index, -1 for none
    int32_t projection = kProjectionPlanar;
    std::string uvMapName;
    Vector3 centre{0.0f, 0.0f, 0.0f};
    Vector3 size{1.0f, 1.0f, 1.0f};
    Vector3 rotation{0.0f, 0.0f, 0.0f};  // heading, pitch, bank in radians
    float wrapWidth = 1.0f;   // repetitions around the axis
    float wrapHeight = 1.0f;  // repetitions along the latitude
    uint8_t axis = 0;         // 0 X, 1 Y, 2 Z
};

struct Surface_LWO2 {
    explicit Surface_LWO2(std::string name) : name(std::move(name)) {}

    std::vector<std::unique_ptr<SurfaceBlock_LWO2>> colourBlocks;
    std::vector<std::unique_ptr<SurfaceBlock_LWO2>> bumpBlocks;
    std::string name;
    std::string source;
    float colour[3] = {0.0f, 0.0f, 0.0f};
    float smoothingAngle = -1.0f;  // radians; 0 or below keeps faces flat
    float diffuse = 1.0f;
    float specular = 0.0f;
    float glossiness = 0.4f;
    float transparency = 0.0f;
    float reflection = 0.0f;
    float bump = 1.0f;
    int32_t reflectionImage = 0;  // clip index
    uint16_t reflectionOptions = 0;
    bool doubleSided = false;
};

// An image clip; type 1 is a still image.
class Clip_LWO2 {
public:
    explicit Clip_LWO2(int32_t index) : index(index) {}
    virtual ~Clip_LWO2() = default;
    virtual int getType() const = 0;

    int32_t index;  // the number surfaces and blocks refer to
};

class StilClip_LWO2 : public Clip_LWO2 {
public:
    StilClip_LWO2(int32_t index, std::string fileName) : Clip_LWO2(index), fileName(std::move(fileName)) {}
    int getType() const override { return 1; }
    const std::string& getFileName() const { return fileName; }

    std::string fileName;  // as stored in the file
};

struct UVValue_LWO2 {
    float u = 0.0f, v = 0.0f;
    bool set = false;
};

// Texture coordinates per point of one point list; sized to the list when made.
struct VertexMap_LWO2 {
    std::string name;
    std::vector<UVValue_LWO2> values;
    PointList_LWO2* pointList = nullptr;
};

// Texture coordinates per corner of one polygon list. Indices are stored as read: the builder
// only compares them.
struct PolygonUV_LWO2 {
    int32_t polygonIndex = 0;
    int32_t pointIndex = 0;
    float u = 0.0f, v = 0.0f;
};

struct PolygonVertexMap_LWO2 {
    std::string name;
    std::vector<PolygonUV_LWO2> entries;
    PolygonList_LWO2* polygonList = nullptr;
};

struct Layer_LWO2 {
    PointList_LWO2* addPointList();
    PolygonList_LWO2* addPolygonList(PointList_LWO2* pointList);

    uint16_t number = 0;
    std::string name;
    Vector3 pivot;  // kept as read; no builder uses it
    std::vector<std::unique_ptr<PointList_LWO2>> pointLists;
    std::vector<std::unique_ptr<PolygonList_LWO2>> polygonLists;
};

class Model_LWO2 {
public:
    // The layer of that number (taken modulo 65536), made when missing.
    Layer_LWO2* getLayer(uint32_t number);
    // The layer of that number, or null; never makes one.
    Layer_LWO2* layerAt(uint32_t number) const;
    // The first surface of that name (exact bytes); when none, a new one with the start
    // values if create is set, else null. Surfaces are only ever added here.
    Surface_LWO2* getSurface(const std::string& name, bool create);
    Clip_LWO2* findClip(int32_t index) const;
    VertexMap_LWO2* findVertexMap(const std::string& name, const PointList_LWO2* pointList) const;
    PolygonVertexMap_LWO2* findPolygonVertexMap(const std::string& name,
                                                const PolygonList_LWO2* polygonList) const;
    VertexMap_LWO2* addVertexMap(PointList_LWO2* pointList, const std::string& name);
    PolygonVertexMap_LWO2* addPolygonVertexMap(PolygonList_LWO2* polygonList, const std::string& name);

    int32_t layerCount = 0;
    std::vector<std::unique_ptr<Layer_LWO2>> layers;  // by layer number; gaps are null
    std::vector<std::unique_ptr<Surface_LWO2>> surfaces;
    std::vector<std::unique_ptr<VertexMap_LWO2>> vertexMaps;
    std::vector<std::unique_ptr<PolygonVertexMap_LWO2>> polygonVertexMaps;
    std::vector<std::unique_ptr<Clip_LWO2>> clips;

private:
    // Name to the first surface of that name, so tag look-ups stay constant time in files
    // with many surfaces.
    std::unordered_map<std::string, Surface_LWO2*> surfaceByName;
};

} // namespace vx3d
