#pragma once
// One parameterised builder for every style's cars and bogies. A car is sized from what the
// catalogue knows of it (the outline its car and gear classes draw, the heart line and the
// gears' attachment height) and comes out as named parts and marks in the car's own frame
// (x right, y up, -z forward; metres). The writers turn that into the two containers' model
// files: progressive meshes with HEAD cameras, animated HARNESS nodes and turning WHEEL nodes
// for the newer container, and part meshes with HARNESS, MAINWHEEL and HEAD lights for the
// older one.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "model/catalogue/DebugLines.h"

class Car;
class CoasterStyle;
class Gear;
class Train;
class VX3DMaterial;
class VX3DMesh;
class VX3DScene;

namespace makeassets {

// A carrier holds a spinning seat unit: a body without seats of its own. A nose piece rides
// ahead of the first seat car (a cone, a fairing, a lead truck); a link is a car object without
// an outline of its own (a coupler, an end piece, a trailer, a wheel set): neither seats riders.
enum class CarPartKind { FrontCar, MiddleCar, RearCar, Carrier, NosePiece, Link, Bogie, Coupler };

// The family a style's cars are shaped after.
enum class CarShape { Coaster, Trailered, Turntable, Bobsled, MineTrain };

// What holds a rider in: an over-the-shoulder harness (inverting styles) or a lap bar.
enum class RestraintKind { Harness, LapBar };

// The dimensions a car model is built to.
struct CarDimensions {
    CarPartKind kind = CarPartKind::MiddleCar;
    // The body's box in the car frame.
    vx3d::Vector3 bodyMin{-0.6f, 0.2f, -1.8f};
    vx3d::Vector3 bodyMax{0.6f, 0.7f, 0.0f};
    bool hanging = false;       // the body hangs below the rail (inverted styles)
    float heartHeight = 0.78f;  // riders' heart line in the car frame
    int rows = 2;               // seat rows, front to back
    int seatsPerRow = 2;
    RestraintKind restraint = RestraintKind::Harness;
    CarShape shape = CarShape::Coaster;
    bool locomotive = false;  // a mine train's engine: a boiler and a stack ahead of the seats
    // The riders' seat frame turns the head cameras by this much about x (radians); the cameras
    // are turned back by it, so the riders look ahead over the nose.
    float seatPitch = 0.0f;
    // Bogies: the wheel assembly's box in the gear frame and the main wheel radius.
    vx3d::Vector3 gearMin{-0.6f, -0.2f, -0.2f};
    vx3d::Vector3 gearMax{0.6f, 0.2f, 0.2f};
    float wheelRadius = 0.12f;
};

// A rider's eyes above the heart line, and how far below the eyes every part of the car in
// front of them stays, so the rider looks over the nose and the sides.
inline constexpr float kEyesAboveHeart = 0.35f;
inline constexpr float kClearBelowEyes = 0.3f;

// One cross-section of a lofted shape: a rounded rectangle across x at z.
struct LoftSection {
    float z = 0.0f;
    float halfWidth = 0.5f;
    float bottom = 0.0f;
    float top = 0.5f;
    float centreX = 0.0f;
};

// How a style seats its riders in each car: rows of seats, front to back, and the restraint.
struct SeatLayout {
    int styleId;
    int rows;
    int seatsPerRow;
    RestraintKind restraint;
};
// The layout of a style the generator knows, else null (the car's size decides).
const SeatLayout* seatLayoutOf(int styleId);
// The shape family of a style's cars.
CarShape carShapeOf(int styleId);

// Whether riders sit in the car: a car drawing no outline and the nose pieces ahead of the
// first seat car carry none.
bool carriesRiders(const Car& car);
// Whether a gear only couples two cars (no wheels of its own): its model is a drawbar.
bool isCoupler(const Gear& gear);
// The kind of car index of the train: carriers, nose pieces and links by their class and
// outline; of the seat cars the first is the front car (unless a nose piece leads it), the
// last the rear car.
CarPartKind kindOfCar(const Train& train, int index);

// The box around every line end of an outline; false when there are none or the box is
// thinner than 0.1 across or along.
bool boundsOf(const DebugLines& lines, vx3d::Vector3& low, vx3d::Vector3& high);

// The dims of car carIndex of a train of carCount cars (kind from its place) or of a bogie,
// sized from the style's own train: the car's and gear's outlines, the style's heart line and
// the gears' attachment point. A style whose train gives no outline keeps the defaults.
CarDimensions carDimensionsFor(const CoasterStyle& style, CarPartKind kind);
// The dims of car carIndex of the style's train of carCount cars, sized from that very car.
CarDimensions carDimensionsOfCar(const CoasterStyle& style, int carCount, int carIndex);

// What a part is for; the writers choose mesh, node and material names by it.
enum class CarPartRole { Body, TexturedBody, Seats, Harness, Gear, MainWheel, UpstopWheel };

// One mesh of a car: flat-shaded triangles with texture coordinates, positions in the car
// frame. Harness and wheel parts also carry their pivot (the harness's hinge, the wheel's
// centre): they turn about the x axis through it.
struct CarMeshPart {
    CarPartRole role = CarPartRole::Body;
    vx3d::Vector3 pivot;
    std::vector<vx3d::Vector3> positions;
    std::vector<vx3d::Vector3> normals;
    std::vector<std::array<float, 2>> texCoords;
    std::vector<std::array<uint32_t, 3>> triangles;

    // Corners counter-clockwise seen from outside; each face gets vertices of its own.
    void addTriangle(const vx3d::Vector3& a, const vx3d::Vector3& b, const vx3d::Vector3& c,
                     const std::array<float, 2>& ta, const std::array<float, 2>& tb, const std::array<float, 2>& tc);
    void addQuad(const vx3d::Vector3& a, const vx3d::Vector3& b, const vx3d::Vector3& c, const vx3d::Vector3& d);
    // An axis-aligned box; every face mapped onto the whole texture.
    void addBox(const vx3d::Vector3& low, const vx3d::Vector3& high);
    // A closed cylinder about the x axis through centre, from x0 to x1; the ends map onto the
    // texture's inscribed circle (a wheel face), the tread onto a strip.
    void addWheel(const vx3d::Vector3& centre, float radius, float x0, float x1, int sides);
    // A closed cylinder about the y axis through centre, from y0 to y1 (a guide wheel).
    void addUprightWheel(const vx3d::Vector3& centre, float radius, float y0, float y1, int sides);
    // A closed shell through the sections (z increasing), each a rectangle with rounded
    // corners, capped at both ends: noses and fairings.
    void addLoft(const std::vector<LoftSection>& sections);
};

// A marked point of the model: the older container reads these as lights.
struct CarMark {
    std::string name;  // "HARNESS", "MAINWHEEL", "UPWHEEL" or "HEAD" (numbered by the writer)
    vx3d::Vector3 position;
    float intensity = 1.0f;  // harness angle in degrees, wheel radius, 1 for heads
};

struct CarModel {
    std::vector<CarMeshPart> parts;
    std::vector<CarMark> marks;
    // The riders' eye points, front row first, left to right; each looks along -z.
    std::vector<vx3d::Vector3> heads;
    float harnessAngle = 70.0f;  // how far the restraints open, degrees about x
    float headPitch = 0.0f;      // the head cameras' turn about x (radians; positive looks up)
};

CarModel buildCarModel(const CarDimensions& dims);

// Length of the nose ahead of the first row: front cars and nose pieces, and every bobsled.
float noseLength(const CarDimensions& dims);

// The car's shell, seats, restraints and heads (CarShapes.cpp); the bogie's frame and wheels.
void addCarShapes(const CarDimensions& dims, CarModel& model);
void addBogieShapes(const CarDimensions& dims, CarModel& model);

// A mesh of the part in the material, positions relative to origin; the caller holds the one
// reference.
VX3DMesh* makeCarMesh(const CarMeshPart& part, VX3DMaterial* material, const vx3d::Vector3& origin,
                      const std::string& name);

// The newer container's scene: static meshes in the colour-scheme materials CAR, TEXCAR, SEAT
// and GEAR; one "HARNESSnn" mesh node per restraint with the open-and-close animation over
// kRestraintAnimationLength; one "WHEELnn" mesh node per wheel in the material WHEEL with one
// turn as its rotation keys; one "HEADnn" camera per seat. One reference for the caller.
VX3DScene* buildNewContainerScene(const CarModel& model);
// That scene as progressive-mesh file bytes.
std::string writeCarProgMesh(const CarModel& model);
// Any scene of named meshes and mesh nodes as progressive-mesh file bytes (no collapses);
// what names the model in the errors thrown.
std::string writeSceneProgMesh(VX3DScene& scene, const std::string& what);
// A model without moving parts (a coupler) as 3DS file bytes, in the same materials.
std::string writeCar3DS(const CarModel& model);

// Closed at 0 and at the end, open at the half.
constexpr uint32_t kRestraintAnimationLength = 2000;

} // namespace makeassets
