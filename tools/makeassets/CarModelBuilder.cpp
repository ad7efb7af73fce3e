/*
 * Builds car, bogie and drawbar models from measurements and turns them into model files. A
 * style's train is built, a car gets its kind from its class, outline and place, and the outlines
 * of car and gear become a CarDimensions. buildCarModel makes from that flat-shaded parts in the
 * car frame, each with a role and, for moving parts, a pivot. buildNewContainerScene maps the
 * roles to materials, meshes, keyed nodes and cameras, and the writers serialise that scene as 3DS
 * or progressive-mesh bytes. Engine objects are reference counted: a creator releases its own
 * reference once the scene or a VX3DRef holds the object.
 */
#include "tools/makeassets/CarModelBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/core/VX3DRef.h"
#include "engine/files/MemoryFile.h"
#include "engine/import/SceneTo3DS.h"
#include "engine/import/Writer3DS.h"
#include "engine/math/MathConstants.h"
#include "engine/render/VX3DProgMeshFile.h"
#include "engine/render/VX3DProgMeshObject.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/DebugLines.h"
#include "model/catalogue/bandm/BAndMCar.h"
#include "model/catalogue/vekoma/VekomaFlyingCar.h"
#include "model/catalogue/woody/WoodyCar.h"
#include "model/train/CouplerGear.h"
#include "model/train/SpinnerBaseCar.h"
#include "model/train/Train.h"
#include "tools/makeassets/DetailLevels.h"

namespace makeassets {

using vx3d::Vector3;

namespace {

// Key time at which a wheel node completes its one turn, counted from the key at 0.
constexpr uint32_t kWheelTurnTime = 65536;
// The mine train whose first car is its engine.
constexpr int kMineTrainWithEngine = 35;

// Normal of the triangle by the right-hand rule, so corners counter-clockwise from outside give an
// outward normal. With a at the origin, b along +x and c along +y it is +z. A triangle without
// area falls back to straight up.
Vector3 faceNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 n;
    vx3d::crossProduct(Vector3::difference(b, a), Vector3::difference(c, a), n);
    n.normalizeOr(Vector3(0.0f, 1.0f, 0.0f));
    return n;
}

// Uses the size test of boundsOf as well: a car that draws only a few lines within 0.1 across or
// along counts as having no outline.
bool hasOutline(const RollThing& car) {
    DebugLines lines;
    car.drawDebug(lines);
    Vector3 low, high;
    return boundsOf(lines, low, high);
}

// The seat cars' layout, shape and size from car index of the train; the heart line and gear
// sizes from the style and the train's first gear.
CarDimensions dimensionsOf(const CoasterStyle& style, const Train& train, int index, CarPartKind kind) {
    CarDimensions dims;
    dims.kind = kind;
    dims.shape = carShapeOf(style.getStyleId());
    // Gear 0 must exist; both callers turn away trains without gears before they come here.
    const Gear& gear = *train.getGear(0);
    DebugLines carLines;
    train.getCar(index)->drawDebug(carLines);
    Vector3 low, high;
    // The corners are read only on true, since boundsOf may have written them before it rejects an
    // outline. On false the default body box stays.
    if (boundsOf(carLines, low, high)) {
        dims.bodyMin = low;
        dims.bodyMax = high;
    }
    DebugLines gearLines;
    gear.drawDebug(gearLines);
    if (boundsOf(gearLines, low, high)) {
        dims.gearMin = low;
        dims.gearMax = high;
        // Three tenths of the gear's height, kept between 0.06 and 0.3: a gear 0.4 high gives
        // 0.12, the same as the defaults.
        dims.wheelRadius = std::clamp(0.3f * (high.y - low.y), 0.06f, 0.3f);
    }
    const float heartline = style.getHeartlineHeight();
    dims.hanging = heartline < 0.0f;
    // The heart line is moved into the car frame by taking off the height at which the gear
    // attaches: 1.1 with an attachment at 0.3 gives 0.8.
    dims.heartHeight = heartline - gear.attachPoint.y;
    // Kind, shape and body box have to be set by now, because the nose length is worked out from
    // dims. Only the length behind the nose is shared out among the rows.
    const float length = dims.bodyMax.z - dims.bodyMin.z - noseLength(dims);
    const float width = dims.bodyMax.x - dims.bodyMin.x;
    // One row per 0.9 of length and one seat per 0.55 of width, rounded, from 1 to 4. A length of
    // 1.8 gives 2 rows; a width of 1.2 gives 2.18, so 2 seats.
    dims.rows = std::clamp(static_cast<int>(std::lround(length / 0.9f)), 1, 4);
    dims.seatsPerRow = std::clamp(static_cast<int>(std::lround(width / 0.55f)), 1, 4);
    // A listed style overrides the measured counts. The table is also the one source of the
    // restraint here: an unlisted style keeps the default harness.
    if (const SeatLayout* layout = seatLayoutOf(style.getStyleId())) {
        dims.rows = layout->rows;
        dims.seatsPerRow = layout->seatsPerRow;
        dims.restraint = layout->restraint;
    }
    dims.locomotive = kind == CarPartKind::FrontCar && style.getStyleId() == kMineTrainWithEngine;
    // A seat frame turned about x only (the flyer's lying riders).
    vx3d::Matrix4 seat;
    // The first matrix element near 1 means the seat's x axis is still the car's, so the turn is
    // about x alone. Elements 5 and 6 are then its cosine and sine: 0 and 1 give a pitch of a
    // quarter turn. Seats turned in other ways keep pitch 0.
    if (train.getCar(index)->getSeatTransform(0, &seat) && seat.m[0] > 0.999f) {
        dims.seatPitch = std::atan2(seat.m[6], seat.m[5]);
    }
    return dims;
}

// The returned pointer is borrowed: after the release the scene's reference keeps the material
// alive, so it must not be used beyond the scene's life.
VX3DMaterial* addMaterial(VX3DScene& scene, const char* name) {
    auto* material = new VX3DMaterial;
    material->setDefaults();
    material->setName(name);
    scene.addMaterial(material);
    material->release();
    return material;
}

// A mesh node of mesh at position, named; the scene keeps it, the pointer is for the keys.
VX3DMeshNode* addMeshNode(VX3DScene& scene, VX3DMesh* mesh, const Vector3& position, const std::string& name) {
    auto* node = new VX3DMeshNode(mesh);
    node->setName(name);
    // A single key holds the node at this place; moving parts get their motion from rotation keys
    // added by the caller.
    node->setPositionKeyCount(1);
    node->positionKeys[0].x = position.x;
    node->positionKeys[0].y = position.y;
    node->positionKeys[0].z = position.z;
    scene.addMeshNode(node);
    node->release();
    return node;
}

// Stores the same turn about x twice, as angle with axis and as quaternion, so the two must be
// changed together. The quaternion of a full turn is the same orientation as no turn; only the
// angle shows that a wheel goes round.
void setRotationKey(VX3DNode::RotationKey& key, uint32_t time, float angle) {
    key.time = time;
    key.angle = angle;
    key.axis = Vector3(1.0f, 0.0f, 0.0f);
    key.quaternion.setAxisAngle(angle, key.axis);
}

// Pads to at least two digits: 3 gives "03", 12 stays "12", 123 stays "123". The size check is
// needed because 2 minus a larger unsigned size would wrap to a huge count of zeros.
std::string numbered(const char* prefix, int number) {
    const std::string digits = std::to_string(number);
    return prefix + std::string(digits.size() < 2 ? 2 - digits.size() : 0, '0') + digits;
}

} // namespace

// The pointer leads into a static table, so it stays valid and must not be freed.
const SeatLayout* seatLayoutOf(int styleId) {
    using R = RestraintKind;
    // Each entry is style id, rows, seats per row, restraint: {3, 1, 4, Harness} is one row of
    // four under harnesses. The ids must stay unique, as the search stops at the first match.
    static const SeatLayout kLayouts[] = {
        {0, 2, 2, R::Harness},  {1, 2, 2, R::Harness},  {2, 1, 2, R::Harness},  {3, 1, 4, R::Harness},
        {4, 1, 4, R::Harness},  {5, 2, 2, R::LapBar},   {6, 1, 4, R::Harness},  {7, 1, 4, R::Harness},
        {8, 2, 2, R::LapBar},   {9, 1, 2, R::LapBar},   {10, 2, 2, R::LapBar},  {11, 3, 2, R::LapBar},
        {12, 2, 2, R::LapBar},  {13, 2, 2, R::Harness}, {14, 2, 2, R::Harness}, {15, 2, 2, R::Harness},
        {18, 1, 4, R::Harness}, {20, 2, 2, R::LapBar},  {34, 3, 2, R::LapBar},  {35, 3, 2, R::LapBar},
        {36, 2, 4, R::LapBar},  {38, 1, 2, R::LapBar},  {39, 2, 2, R::LapBar},  {41, 2, 2, R::LapBar},
        {47, 2, 4, R::LapBar},  {49, 2, 2, R::Harness}, {50, 2, 2, R::LapBar},
    };
    for (const SeatLayout& layout : kLayouts) {
        if (layout.styleId == styleId) {
            return &layout;
        }
    }
    return nullptr;
}

// With no lines the corners are left untouched; with lines they are written even when the result
// is false.
bool boundsOf(const DebugLines& lines, Vector3& low, Vector3& high) {
    if (lines.empty()) {
        return false;
    }
    low = high = lines.front().from;
    for (const DebugLine& line : lines) {
        for (const Vector3& p : {line.from, line.to}) {
            low = Vector3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
            high = Vector3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        }
    }
    // Height is not tested, so an outline drawn flat in one horizontal plane still counts.
    return high.x - low.x > 0.1f && high.z - low.z > 0.1f;
}

// Positions, normals and texture coordinates grow together by three, so one index serves all of
// them; makeCarMesh relies on that. Corners are not shared between triangles, as a shared vertex
// could not hold two face normals.
void CarMeshPart::addTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const std::array<float, 2>& ta,
                              const std::array<float, 2>& tb, const std::array<float, 2>& tc) {
    const Vector3 n = faceNormal(a, b, c);
    // Taken before the insert, so it is the index of a's vertex.
    const auto first = static_cast<uint32_t>(positions.size());
    positions.insert(positions.end(), {a, b, c});
    normals.insert(normals.end(), {n, n, n});
    texCoords.insert(texCoords.end(), {ta, tb, tc});
    triangles.push_back({first, first + 1, first + 2});
}

// Split along the diagonal from a to c. Each half has its own normal, so four corners that are not
// in one plane show a crease there.
void CarMeshPart::addQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    addTriangle(a, b, c, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f});
    addTriangle(a, c, d, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f});
}

// low must be the smaller corner on every axis; with one axis swapped the box is mirrored and its
// faces point inwards.
void CarMeshPart::addBox(const Vector3& low, const Vector3& high) {
    const float x0 = low.x, y0 = low.y, z0 = low.z, x1 = high.x, y1 = high.y, z1 = high.z;
    // Corners 0 to 3 lie at the low z and 4 to 7 at the high z, each four counter-clockwise seen
    // from +z. The faces below pick them so that each is counter-clockwise from its own outside.
    const Vector3 p[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                          {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    addQuad(p[4], p[5], p[6], p[7]);  // +z
    addQuad(p[1], p[0], p[3], p[2]);  // -z
    addQuad(p[5], p[1], p[2], p[6]);  // +x
    addQuad(p[0], p[4], p[7], p[3]);  // -x
    addQuad(p[7], p[6], p[2], p[3]);  // +y
    addQuad(p[0], p[1], p[5], p[4]);  // -y
}

// The rim angle runs from +x towards +z, which is clockwise seen from above. The upper end
// therefore takes rim j before rim i, and the lower end the reverse. y0 must be below y1 for the
// faces to point outwards.
void CarMeshPart::addUprightWheel(const Vector3& centre, float radius, float y0, float y1, int sides) {
    auto rim = [&](int i, float y) {
        const double a = vx3d::kTwoPi * i / sides;
        return Vector3(centre.x + radius * static_cast<float>(std::cos(a)), y,
                       centre.z + radius * static_cast<float>(std::sin(a)));
    };
    const Vector3 c0(centre.x, y0, centre.z);
    const Vector3 c1(centre.x, y1, centre.z);
    for (int i = 0; i < sides; ++i) {
        // j reaches sides on the last step, a full turn that lands on the first rim point again
        // and closes the cylinder.
        const int j = i + 1;
        addTriangle(rim(i, y0), rim(i, y1), rim(j, y1), {0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f});
        addTriangle(rim(i, y0), rim(j, y1), rim(j, y0), {0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f});
        addTriangle(c1, rim(j, y1), rim(i, y1), {0.5f, 0.5f}, {1.0f, 0.5f}, {0.5f, 1.0f});
        addTriangle(c0, rim(i, y0), rim(j, y0), {0.5f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f});
    }
}

// Needs at least one section, as the caps read the first and the last. Sections in falling z order
// would turn the side faces inwards.
void CarMeshPart::addLoft(const std::vector<LoftSection>& sections) {
    // Eight points round each section, counter-clockwise seen from +z: the corners cut at 45
    // degrees by two fifths of the smaller half extent.
    auto ring = [](const LoftSection& s) {
        const float halfHeight = 0.5f * (s.top - s.bottom);
        // The smaller half extent bounds the cut, so cut corners never meet: a half width of 0.5
        // and a height of 0.5 give 0.4 times 0.25, or 0.1.
        const float cut = 0.4f * std::min(s.halfWidth, halfHeight);
        const float x0 = s.centreX - s.halfWidth, x1 = s.centreX + s.halfWidth, y0 = s.bottom, y1 = s.top;
        return std::array<Vector3, 8>{Vector3(x0 + cut, y0, s.z), Vector3(x1 - cut, y0, s.z), Vector3(x1, y0 + cut, s.z),
                                      Vector3(x1, y1 - cut, s.z), Vector3(x1 - cut, y1, s.z), Vector3(x0 + cut, y1, s.z),
                                      Vector3(x0, y1 - cut, s.z), Vector3(x0, y0 + cut, s.z)};
    };
    for (size_t k = 0; k + 1 < sections.size(); ++k) {
        const auto a = ring(sections[k]);
        const auto b = ring(sections[k + 1]);
        for (size_t i = 0; i < 8; ++i) {
            const size_t j = (i + 1) % 8;
            // Joins edge i of one ring to the same edge of the next; this works because each ring
            // lists its eight points in the same order.
            addQuad(a[i], a[j], b[j], b[i]);
        }
    }
    for (const bool front : {true, false}) {
        const LoftSection& s = front ? sections.front() : sections.back();
        const auto r = ring(s);
        const Vector3 centre(s.centreX, 0.5f * (s.bottom + s.top), s.z);
        for (size_t i = 0; i < 8; ++i) {
            const size_t j = (i + 1) % 8;
            // The first section's cap is seen from -z, where the ring runs clockwise, so its
            // points are taken in reverse.
            if (front) {
                addTriangle(centre, r[j], r[i], {0.5f, 0.5f}, {1.0f, 0.0f}, {0.0f, 0.0f});
            } else {
                addTriangle(centre, r[i], r[j], {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 0.0f});
            }
        }
    }
}

// The rim angle runs from +y towards +z, counter-clockwise seen from +x, so the x1 end takes i
// before j and the x0 end the reverse. x0 must be below x1, or the faces point inwards.
void CarMeshPart::addWheel(const Vector3& centre, float radius, float x0, float x1, int sides) {
    auto rim = [&](int i, float x) {
        const double a = vx3d::kTwoPi * i / sides;
        return Vector3(x, centre.y + radius * static_cast<float>(std::cos(a)),
                       centre.z + radius * static_cast<float>(std::sin(a)));
    };
    // Puts rim point i on a circle of radius 0.5 about the texture's middle: angle 0 gives (1,
    // 0.5), a quarter turn (0.5, 1).
    auto faceUv = [&](int i) -> std::array<float, 2> {
        const double a = vx3d::kTwoPi * i / sides;
        return {0.5f + 0.5f * static_cast<float>(std::cos(a)), 0.5f + 0.5f * static_cast<float>(std::sin(a))};
    };
    const Vector3 c0(x0, centre.y, centre.z);
    const Vector3 c1(x1, centre.y, centre.z);
    for (int i = 0; i < sides; ++i) {
        const int j = i + 1;
        // u goes once from 0 to 1 round the tread: with 12 sides, side 3 covers 0.25 to 0.333.
        const float u0 = static_cast<float>(i) / sides;
        const float u1 = static_cast<float>(j) / sides;
        // Tread, facing outwards.
        addTriangle(rim(i, x0), rim(j, x0), rim(j, x1), {u0, 0.0f}, {u1, 0.0f}, {u1, 0.02f});
        addTriangle(rim(i, x0), rim(j, x1), rim(i, x1), {u0, 0.0f}, {u1, 0.02f}, {u0, 0.02f});
        // The two faces.
        addTriangle(c1, rim(i, x1), rim(j, x1), {0.5f, 0.5f}, faceUv(i), faceUv(j));
        addTriangle(c0, rim(j, x0), rim(i, x0), {0.5f, 0.5f}, faceUv(j), faceUv(i));
    }
}

CarShape carShapeOf(int styleId) {
    switch (styleId) {
    case 9:
    case 12:
        return CarShape::Trailered;
    case 20:
    case 41:
        return CarShape::Turntable;
    case 39:
        return CarShape::Bobsled;
    case 34:
    case kMineTrainWithEngine:
        return CarShape::MineTrain;
    default:
        return CarShape::Coaster;
    }
}

// The named classes are ruled out before the outline is looked at, since an outline alone would
// make them seat cars. dynamic_cast also catches classes derived from them.
bool carriesRiders(const Car& car) {
    if (dynamic_cast<const BackBalancedSpinnerBaseCar*>(&car) != nullptr ||
        dynamic_cast<const AverageBalancedSpinnerBaseCar*>(&car) != nullptr ||
        dynamic_cast<const BAndMConeCar*>(&car) != nullptr || dynamic_cast<const VekomaFlyingFrontCar*>(&car) != nullptr ||
        dynamic_cast<const WoodyGCIFirstCar*>(&car) != nullptr) {
        return false;
    }
    return hasOutline(car);
}

bool isCoupler(const Gear& gear) {
    return dynamic_cast<const CouplerGear*>(&gear) != nullptr || dynamic_cast<const PremierCouplerGear*>(&gear) != nullptr;
}

// The index must be a valid car of the train. For seat cars the answer depends on the whole train,
// so the same car class can yield different kinds at different places.
CarPartKind kindOfCar(const Train& train, int index) {
    const Car* car = train.getCar(index);
    // Tested first: carriesRiders is false for these classes too, and they would otherwise come
    // out as nose pieces or links.
    if (dynamic_cast<const BackBalancedSpinnerBaseCar*>(car) != nullptr ||
        dynamic_cast<const AverageBalancedSpinnerBaseCar*>(car) != nullptr) {
        return CarPartKind::Carrier;
    }
    if (!carriesRiders(*car)) {
        return hasOutline(*car) ? CarPartKind::NosePiece : CarPartKind::Link;
    }
    // First and last seat car of the train, found over all cars; noseAhead notes a car with an
    // outline but no riders somewhere ahead of index.
    int first = -1;
    int last = -1;
    bool noseAhead = false;
    for (int j = 0; j < train.getCarCount(); ++j) {
        if (carriesRiders(*train.getCar(j))) {
            first = first < 0 ? j : first;
            last = j;
        } else if (j < index && hasOutline(*train.getCar(j))) {
            noseAhead = true;
        }
    }
    // Three seat cars give front, middle, rear. With a nose piece ahead they give middle, middle,
    // rear, so the nose is not modelled twice.
    if (index == first && !noseAhead) {
        return CarPartKind::FrontCar;
    }
    // A lone seat car behind a nose piece is both first and last and comes out as a middle car.
    return index == last && index != first ? CarPartKind::RearCar : CarPartKind::MiddleCar;
}

// The train is built only to be measured and is freed on return; the result is a plain value.
CarDimensions carDimensionsFor(const CoasterStyle& style, CarPartKind kind) {
    std::unique_ptr<Train> train(style.buildTrain(0, 3, false));
    // Without a train, a car or a gear there is nothing to measure: the default sizes go out with
    // the kind that was asked for.
    if (!train || train->getCarCount() < 1 || train->getGearCount() < 1) {
        CarDimensions dims;
        dims.kind = kind;
        return dims;
    }
    // The first car of the kind; a seat car of the style where the train has none of it.
    int index = -1;
    for (int j = 0; j < train->getCarCount() && index < 0; ++j) {
        index = kindOfCar(*train, j) == kind ? j : -1;
    }
    // Bogie and Coupler always come this way, as kindOfCar never returns them; they are measured
    // with the first seat car.
    for (int j = 0; j < train->getCarCount() && index < 0; ++j) {
        index = carriesRiders(*train->getCar(j)) ? j : -1;
    }
    // If the train has no seat car either, car 0 is measured.
    return dimensionsOf(style, *train, std::max(0, index), kind);
}

CarDimensions carDimensionsOfCar(const CoasterStyle& style, int carCount, int carIndex) {
    std::unique_ptr<Train> train(style.buildTrain(0, carCount, false));
    // A bad index gives plain defaults, whose kind is MiddleCar, and no error.
    if (!train || carIndex < 0 || carIndex >= train->getCarCount() || train->getGearCount() < 1) {
        return CarDimensions{};
    }
    return dimensionsOf(style, *train, carIndex, kindOfCar(*train, carIndex));
}

CarModel buildCarModel(const CarDimensions& dims) {
    CarModel model;
    if (dims.kind == CarPartKind::Coupler || dims.kind == CarPartKind::Link) {
        // A drawbar between two cars at the height they hang from.
        CarMeshPart bar;
        // The role decides the material later: a coupler is drawn in GEAR, a link in CAR.
        bar.role = dims.kind == CarPartKind::Coupler ? CarPartRole::Gear : CarPartRole::Body;
        // Middle height of the gear's box; a box from -0.2 to 0.2 puts the bar at 0.
        const float y = 0.5f * (dims.gearMin.y + dims.gearMax.y);
        bar.addBox(Vector3(-0.05f, y - 0.04f, -0.45f), Vector3(0.05f, y + 0.04f, 0.45f));
        bar.addBox(Vector3(-0.08f, y - 0.08f, -0.08f), Vector3(0.08f, y + 0.08f, 0.08f));
        model.parts.push_back(std::move(bar));
        return model;
    }
    if (dims.kind == CarPartKind::Bogie) {
        addBogieShapes(dims, model);
        return model;
    }
    addCarShapes(dims, model);
    // The opposite of the seat's turn, so that the two cancel and the rider looks level.
    model.headPitch = -dims.seatPitch;
    return model;
}

// Vertices are stored relative to origin. With the part's pivot as origin and a node placed at
// that pivot, the part stands where it was built and its rotation keys turn it about the pivot.
VX3DMesh* makeCarMesh(const CarMeshPart& part, VX3DMaterial* material, const Vector3& origin, const std::string& name) {
    auto* mesh = new VX3DMesh;
    mesh->setName(name);
    mesh->setVertexCount(static_cast<int>(part.positions.size()), false);
    for (size_t i = 0; i < part.positions.size(); ++i) {
        VX3DMesh::Vertex& v = mesh->vertices[i];
        v.position = Vector3::difference(part.positions[i], origin);
        v.normal = part.normals[i];
        v.texCoord[0] = part.texCoords[i][0];
        v.texCoord[1] = part.texCoords[i][1];
        v.texCoord2[0] = v.texCoord2[1] = 0.0f;
        v.colour = 0xFFFFFFFFu;
    }
    mesh->firstFaceGroup.setTriangleCount(static_cast<int>(part.triangles.size()), false);
    for (size_t t = 0; t < part.triangles.size(); ++t) {
        VX3DMesh::Triangle& triangle = mesh->firstFaceGroup.triangles[t];
        for (int k = 0; k < 3; ++k) {
            triangle.indices[k] = part.triangles[t][static_cast<size_t>(k)];
        }
        triangle.setMaterial(material);
    }
    return mesh;
}

VX3DScene* buildNewContainerScene(const CarModel& model) {
    auto* scene = new VX3DScene;
    VX3DMaterial* car = addMaterial(*scene, "CAR");
    VX3DMaterial* panels = addMaterial(*scene, "TEXCAR");
    VX3DMaterial* seat = addMaterial(*scene, "SEAT");
    VX3DMaterial* harness = addMaterial(*scene, "HARNESS");
    VX3DMaterial* gear = addMaterial(*scene, "GEAR");
    VX3DMaterial* wheel = addMaterial(*scene, "WHEEL");
    // The model holds degrees, the keys take radians: 70 becomes about 1.222.
    const float openAngle = static_cast<float>(model.harnessAngle * vx3d::kPi / 180.0);
    int harnesses = 0;
    int wheels = 0;
    VX3DMesh* harnessMesh = nullptr;  // the restraints share one mesh, as do wheels of a size
    VX3DMesh* mainWheelMesh = nullptr;
    VX3DMesh* upstopWheelMesh = nullptr;
    int statics = 0;
    for (const CarMeshPart& part : model.parts) {
        switch (part.role) {
        case CarPartRole::Body:
        case CarPartRole::TexturedBody:
        case CarPartRole::Seats:
        case CarPartRole::Gear: {
            VX3DMaterial* material = part.role == CarPartRole::Body           ? car
                                     : part.role == CarPartRole::TexturedBody ? panels
                                     : part.role == CarPartRole::Seats        ? seat
                                                                              : gear;
            // Static parts are already in the car frame, so both the mesh origin and the node stay
            // at zero.
            VX3DMesh* mesh = makeCarMesh(part, material, Vector3(), numbered("PART", ++statics));
            scene->addMesh(mesh);
            addMeshNode(*scene, mesh, Vector3(), mesh->getName());
            mesh->release();
            break;
        }
        case CarPartRole::Harness: {
            // Only the first restraint's triangles are used; later ones add just a node at their
            // pivot. All restraints of a model must therefore have the same shape about their
            // pivots.
            if (harnessMesh == nullptr) {
                harnessMesh = makeCarMesh(part, harness, part.pivot, "HARNESS");
                scene->addMesh(harnessMesh);
                harnessMesh->release();
            }
            VX3DMeshNode* node = addMeshNode(*scene, harnessMesh, part.pivot, numbered("HARNESS", ++harnesses));
            node->setRotationKeyCount(3);
            // Each angle is a step from the key before: 0, then 70 degrees open at 1000, then 70
            // back at 2000, which ends closed.
            setRotationKey(node->rotationKeys[0], 0, 0.0f);
            setRotationKey(node->rotationKeys[1], kRestraintAnimationLength / 2, openAngle);
            setRotationKey(node->rotationKeys[2], kRestraintAnimationLength, -openAngle);
            break;
        }
        case CarPartRole::MainWheel:
        case CarPartRole::UpstopWheel: {
            // A reference to the pointer, so that the mesh made below is kept for the next wheel
            // of this role. Every wheel of one role takes the first one's shape.
            VX3DMesh*& shared = part.role == CarPartRole::MainWheel ? mainWheelMesh : upstopWheelMesh;
            if (shared == nullptr) {
                shared = makeCarMesh(part, wheel, part.pivot,
                                     part.role == CarPartRole::MainWheel ? "WHEELMAIN" : "WHEELUPSTOP");
                scene->addMesh(shared);
                shared->release();
            }
            // Main and up-stop wheels share one counter, so their node names never clash.
            VX3DMeshNode* node = addMeshNode(*scene, shared, part.pivot, numbered("WHEEL", ++wheels));
            node->setRotationKeyCount(2);
            setRotationKey(node->rotationKeys[0], 0, 0.0f);
            // Up-stop wheels touch the rail from below: they turn the other way.
            const float turn = static_cast<float>(vx3d::kTwoPi);
            // A negative turn about x carries the wheel's top towards -z, the way the car faces,
            // as when it rolls on a rail beneath it.
            setRotationKey(node->rotationKeys[1], kWheelTurnTime, part.role == CarPartRole::MainWheel ? -turn : turn);
            break;
        }
        }
    }
    int heads = 0;
    for (const Vector3& head : model.heads) {
        auto* camera = new VX3DCamera;
        const std::string name = numbered("HEAD", ++heads);
        camera->setName(name);
        // The name is set through the camera type and again through its node base, so that both
        // carry it.
        static_cast<VX3DNode*>(camera)->setName(name);
        camera->placement = vx3d::Matrix4::makeTranslation(head.x, head.y, head.z);
        // Column-major rotation about x: forward (0, 0, -1) turns to (0, sin, -cos).
        const float c = std::cos(model.headPitch);
        const float sn = std::sin(model.headPitch);
        // Only the rotation part is overwritten, so the head position set above stays. A pitch of
        // 0 leaves the identity; a quarter turn looks straight up.
        camera->placement.m[5] = c;
        camera->placement.m[6] = sn;
        camera->placement.m[9] = -sn;
        camera->placement.m[10] = c;
        scene->addCamera(camera);
        camera->release();
    }
    return scene;
}

std::string writeCar3DS(const CarModel& model) {
    vx3d::VX3DRef<VX3DScene> scene(buildNewContainerScene(model));
    // Drops the reference from the builder; the VX3DRef holds its own and frees the scene on every
    // way out, including the throw.
    scene->release();
    const std::vector<uint8_t> bytes = vx3d::write3DSBytes(*vx3d::sceneTo3DS(*scene.get(), 1.0f));
    // No bytes means the conversion failed; throwing keeps an empty string from passing as a
    // model.
    if (bytes.empty()) {
        throw std::runtime_error("car model does not fit the 3DS format");
    }
    return std::string(bytes.begin(), bytes.end());
}

std::string writeCarProgMesh(const CarModel& model) {
    vx3d::VX3DRef<VX3DScene> scene(buildNewContainerScene(model));
    scene->release();
    return writeSceneProgMesh(*scene.get(), "car model");
}

std::string writeSceneProgMesh(VX3DScene& model, const std::string& what) {
    // Holds the scene for the length of the call. There is no release to match, because the
    // caller's reference stays the caller's.
    vx3d::VX3DRef<VX3DScene> scene(&model);
    const DetailLevels levels = buildDetailLevels(*scene.get(), what.c_str());
    vx3d::VX3DRef<VX3DProgMeshObject> object(new VX3DProgMeshObject(1));
    object->release();
    std::string error;
    // The scene is joined with the sub-objects, collapses and settings worked out from it, so
    // levels must come from this same scene.
    if (!object->assemble(scene.get(), levels.subObjects, levels.collapses, levels.settings, error)) {
        throw std::runtime_error(what + ": " + error);
    }
    vx3d::intern::MemoryFile file;
    // Any result other than 0 from save is a failure.
    if (VX3DProgMeshFile(object.get(), nullptr, nullptr).save(file) != 0) {
        throw std::runtime_error(what + " could not be written");
    }
    // The bytes are copied out before the memory file goes away. A null buffer becomes an empty
    // string, since a std::string must not be built from a null pointer.
    return file.getData() ? std::string(reinterpret_cast<const char*>(file.getData()), file.getSize()) : std::string();
}

} // namespace makeassets
