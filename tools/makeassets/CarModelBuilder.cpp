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
#include "model/train/Train.h"

namespace makeassets {

using vx3d::Vector3;

namespace {

constexpr uint32_t kWheelTurnTime = 65536;

Vector3 faceNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 n;
    vx3d::crossProduct(Vector3::difference(b, a), Vector3::difference(c, a), n);
    n.normalizeOr(Vector3(0.0f, 1.0f, 0.0f));
    return n;
}

// Nose length of a front car: the part ahead of the first row.
float noseLength(const CarDimensions& dims) {
    const float length = dims.bodyMax.z - dims.bodyMin.z;
    return dims.kind == CarPartKind::FrontCar ? std::min(0.6f, 0.25f * length) : 0.0f;
}

void addCarBody(const CarDimensions& dims, CarMeshPart& body, CarMeshPart& panels) {
    const Vector3& lo = dims.bodyMin;
    const Vector3& hi = dims.bodyMax;
    const float wall = 0.06f;
    body.addBox(lo, Vector3(hi.x, lo.y + wall, hi.z));                               // floor
    body.addBox(Vector3(lo.x, lo.y, hi.z - wall), Vector3(hi.x, hi.y + 0.1f, hi.z));  // rear wall
    body.addBox(Vector3(lo.x, lo.y, lo.z), Vector3(hi.x, hi.y, lo.z + wall));          // front wall
    const float nose = noseLength(dims);
    if (nose > 0.0f) {
        // A closed nose, lower than the sides, ahead of the first row.
        body.addBox(Vector3(lo.x + wall, lo.y, lo.z), Vector3(hi.x - wall, 0.5f * (lo.y + hi.y) + 0.1f, lo.z + nose));
    }
    panels.addBox(Vector3(lo.x, lo.y, lo.z), Vector3(lo.x + wall, hi.y, hi.z));  // left side
    panels.addBox(Vector3(hi.x - wall, lo.y, lo.z), Vector3(hi.x, hi.y, hi.z));  // right side
}

// A restraint around its hinge behind the rider's head: an arm down over each shoulder, clear
// of the eyes, and a bar across the chest.
void addHarness(CarMeshPart& harness, const Vector3& pivot, float seatTop) {
    const float x = pivot.x;
    const float zFront = pivot.z - 0.36f;
    for (float side : {-1.0f, 1.0f}) {
        const float inner = x + side * 0.13f;
        const float outer = x + side * 0.18f;
        harness.addBox(Vector3(std::min(inner, outer), seatTop + 0.2f, zFront),
                       Vector3(std::max(inner, outer), pivot.y, pivot.z));
    }
    harness.addBox(Vector3(x - 0.18f, seatTop + 0.2f, zFront - 0.06f), Vector3(x + 0.18f, seatTop + 0.32f, zFront));
}

void addSeatsAndRiders(const CarDimensions& dims, CarModel& model, CarMeshPart& seats) {
    const Vector3& lo = dims.bodyMin;
    const Vector3& hi = dims.bodyMax;
    const float first = lo.z + noseLength(dims) + 0.1f;
    const float pitch = (hi.z - 0.1f - first) / static_cast<float>(dims.rows);
    const float seatTop = std::clamp(dims.heartHeight - 0.4f, lo.y + 0.1f, std::max(lo.y + 0.1f, hi.y - 0.1f));
    const float seatWidth = (hi.x - lo.x - 0.12f) / static_cast<float>(dims.seatsPerRow);
    const float half = std::min(0.24f, 0.45f * seatWidth);
    for (int row = 0; row < dims.rows; ++row) {
        const float back = first + pitch * static_cast<float>(row + 1) - 0.04f;
        for (int s = 0; s < dims.seatsPerRow; ++s) {
            const float x = lo.x + 0.06f + seatWidth * (static_cast<float>(s) + 0.5f);
            seats.addBox(Vector3(x - half, lo.y + 0.06f, back - std::min(0.45f, pitch - 0.1f)),
                         Vector3(x + half, seatTop, back));
            seats.addBox(Vector3(x - half, seatTop, back - 0.08f), Vector3(x + half, seatTop + 0.6f, back));
            model.heads.emplace_back(x, seatTop + 0.75f, back - 0.2f);
            CarMeshPart harness;
            harness.role = CarPartRole::Harness;
            harness.pivot = Vector3(x, seatTop + 0.62f, back - 0.1f);
            addHarness(harness, harness.pivot, seatTop);
            model.marks.push_back({"HARNESS", harness.pivot, model.harnessAngle});
            model.parts.push_back(std::move(harness));
        }
    }
    for (const Vector3& head : model.heads) {
        model.marks.push_back({"HEAD", head, 1.0f});
    }
}

void addBogie(const CarDimensions& dims, CarModel& model) {
    const float r = dims.wheelRadius;
    const float hw = 0.5f * (dims.gearMax.x - dims.gearMin.x);
    const float mainY = r + 0.02f;
    const float upR = 0.6f * r;
    const float upY = -(upR + 0.02f);
    const float width = std::min(0.08f, 0.25f * hw);
    CarMeshPart frame;
    frame.role = CarPartRole::Gear;
    frame.addBox(Vector3(-hw, mainY - 0.03f, -0.03f), Vector3(hw, mainY + 0.03f, 0.03f));  // axle beam
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * (hw + width);
        const float x1 = side * (hw + width + 0.04f);
        frame.addBox(Vector3(std::min(x0, x1), upY - 0.03f, -r - 0.03f), Vector3(std::max(x0, x1), mainY + 0.05f, r + 0.03f));
    }
    const float postTop = std::max(mainY + 0.06f, dims.gearMax.y + 0.1f);
    frame.addBox(Vector3(-0.06f, mainY, -0.06f), Vector3(0.06f, postTop, 0.06f));
    model.parts.push_back(std::move(frame));
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * hw;
        const float x1 = side * (hw + width);
        CarMeshPart wheel;
        wheel.role = CarPartRole::MainWheel;
        wheel.pivot = Vector3(0.5f * (x0 + x1), mainY, 0.0f);
        wheel.addWheel(wheel.pivot, r, std::min(x0, x1), std::max(x0, x1), 16);
        model.marks.push_back({"MAINWHEEL", wheel.pivot, r});
        model.parts.push_back(std::move(wheel));
        CarMeshPart upstop;
        upstop.role = CarPartRole::UpstopWheel;
        upstop.pivot = Vector3(0.5f * (x0 + x1), upY, 0.0f);
        upstop.addWheel(upstop.pivot, upR, std::min(x0, x1), std::max(x0, x1), 12);
        model.marks.push_back({"UPWHEEL", upstop.pivot, upR});
        model.parts.push_back(std::move(upstop));
    }
}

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
    node->setPositionKeyCount(1);
    node->positionKeys[0].x = position.x;
    node->positionKeys[0].y = position.y;
    node->positionKeys[0].z = position.z;
    scene.addMeshNode(node);
    node->release();
    return node;
}

void setRotationKey(VX3DNode::RotationKey& key, uint32_t time, float angle) {
    key.time = time;
    key.angle = angle;
    key.axis = Vector3(1.0f, 0.0f, 0.0f);
    key.quaternion.setAxisAngle(angle, key.axis);
}

std::string numbered(const char* prefix, int number) {
    const std::string digits = std::to_string(number);
    return prefix + std::string(digits.size() < 2 ? 2 - digits.size() : 0, '0') + digits;
}

} // namespace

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
    return high.x - low.x > 0.1f && high.z - low.z > 0.1f;
}

void CarMeshPart::addTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const std::array<float, 2>& ta,
                              const std::array<float, 2>& tb, const std::array<float, 2>& tc) {
    const Vector3 n = faceNormal(a, b, c);
    const auto first = static_cast<uint32_t>(positions.size());
    positions.insert(positions.end(), {a, b, c});
    normals.insert(normals.end(), {n, n, n});
    texCoords.insert(texCoords.end(), {ta, tb, tc});
    triangles.push_back({first, first + 1, first + 2});
}

void CarMeshPart::addQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    addTriangle(a, b, c, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f});
    addTriangle(a, c, d, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f});
}

void CarMeshPart::addBox(const Vector3& low, const Vector3& high) {
    const float x0 = low.x, y0 = low.y, z0 = low.z, x1 = high.x, y1 = high.y, z1 = high.z;
    const Vector3 p[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                          {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    addQuad(p[4], p[5], p[6], p[7]);  // +z
    addQuad(p[1], p[0], p[3], p[2]);  // -z
    addQuad(p[5], p[1], p[2], p[6]);  // +x
    addQuad(p[0], p[4], p[7], p[3]);  // -x
    addQuad(p[7], p[6], p[2], p[3]);  // +y
    addQuad(p[0], p[1], p[5], p[4]);  // -y
}

void CarMeshPart::addWheel(const Vector3& centre, float radius, float x0, float x1, int sides) {
    auto rim = [&](int i, float x) {
        const double a = vx3d::kTwoPi * i / sides;
        return Vector3(x, centre.y + radius * static_cast<float>(std::cos(a)),
                       centre.z + radius * static_cast<float>(std::sin(a)));
    };
    auto faceUv = [&](int i) -> std::array<float, 2> {
        const double a = vx3d::kTwoPi * i / sides;
        return {0.5f + 0.5f * static_cast<float>(std::cos(a)), 0.5f + 0.5f * static_cast<float>(std::sin(a))};
    };
    const Vector3 c0(x0, centre.y, centre.z);
    const Vector3 c1(x1, centre.y, centre.z);
    for (int i = 0; i < sides; ++i) {
        const int j = i + 1;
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

CarDimensions carDimensionsFor(const CoasterStyle& style, CarPartKind kind) {
    CarDimensions dims;
    dims.kind = kind;
    std::unique_ptr<Train> train(style.buildTrain(0, 3, false));
    if (!train || train->getCarCount() < 1 || train->getGearCount() < 1) {
        return dims;
    }
    const int cars = train->getCarCount();
    const int index = kind == CarPartKind::FrontCar || kind == CarPartKind::Carrier ? 0 : kind == CarPartKind::RearCar ? cars - 1 : std::min(1, cars - 1);
    const Gear& gear = *train->getGear(0);
    DebugLines carLines;
    train->getCar(index)->drawDebug(carLines);
    Vector3 low, high;
    if (boundsOf(carLines, low, high)) {
        dims.bodyMin = low;
        dims.bodyMax = high;
    }
    DebugLines gearLines;
    gear.drawDebug(gearLines);
    if (boundsOf(gearLines, low, high)) {
        dims.gearMin = low;
        dims.gearMax = high;
        dims.wheelRadius = std::clamp(0.3f * (high.y - low.y), 0.06f, 0.3f);
    }
    const float heartline = style.getHeartlineHeight();
    dims.hanging = heartline < 0.0f;
    dims.heartHeight = heartline - gear.attachPoint.y;
    const float length = dims.bodyMax.z - dims.bodyMin.z - noseLength(dims);
    const float width = dims.bodyMax.x - dims.bodyMin.x;
    dims.rows = std::clamp(static_cast<int>(std::lround(length / 0.9f)), 1, 4);
    dims.seatsPerRow = std::clamp(static_cast<int>(std::lround(width / 0.55f)), 1, 4);
    return dims;
}

CarModel buildCarModel(const CarDimensions& dims) {
    CarModel model;
    if (dims.kind == CarPartKind::Coupler) {
        // A drawbar between two cars at the height they hang from.
        CarMeshPart bar;
        bar.role = CarPartRole::Gear;
        const float y = 0.5f * (dims.gearMin.y + dims.gearMax.y);
        bar.addBox(Vector3(-0.05f, y - 0.04f, -0.45f), Vector3(0.05f, y + 0.04f, 0.45f));
        bar.addBox(Vector3(-0.08f, y - 0.08f, -0.08f), Vector3(0.08f, y + 0.08f, 0.08f));
        model.parts.push_back(std::move(bar));
        return model;
    }
    if (dims.kind == CarPartKind::Bogie) {
        addBogie(dims, model);
        return model;
    }
    CarMeshPart body;
    body.role = CarPartRole::Body;
    CarMeshPart panels;
    panels.role = CarPartRole::TexturedBody;
    addCarBody(dims, body, panels);
    model.parts.push_back(std::move(body));
    model.parts.push_back(std::move(panels));
    if (dims.kind != CarPartKind::Carrier) {
        CarMeshPart seats;
        seats.role = CarPartRole::Seats;
        addSeatsAndRiders(dims, model, seats);
        model.parts.push_back(std::move(seats));
    }
    return model;
}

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
            VX3DMesh* mesh = makeCarMesh(part, material, Vector3(), numbered("PART", ++statics));
            scene->addMesh(mesh);
            addMeshNode(*scene, mesh, Vector3(), mesh->getName());
            mesh->release();
            break;
        }
        case CarPartRole::Harness: {
            if (harnessMesh == nullptr) {
                harnessMesh = makeCarMesh(part, harness, part.pivot, "HARNESS");
                scene->addMesh(harnessMesh);
                harnessMesh->release();
            }
            VX3DMeshNode* node = addMeshNode(*scene, harnessMesh, part.pivot, numbered("HARNESS", ++harnesses));
            node->setRotationKeyCount(3);
            setRotationKey(node->rotationKeys[0], 0, 0.0f);
            setRotationKey(node->rotationKeys[1], kRestraintAnimationLength / 2, openAngle);
            setRotationKey(node->rotationKeys[2], kRestraintAnimationLength, -openAngle);
            break;
        }
        case CarPartRole::MainWheel:
        case CarPartRole::UpstopWheel: {
            VX3DMesh*& shared = part.role == CarPartRole::MainWheel ? mainWheelMesh : upstopWheelMesh;
            if (shared == nullptr) {
                shared = makeCarMesh(part, wheel, part.pivot,
                                     part.role == CarPartRole::MainWheel ? "WHEELMAIN" : "WHEELUPSTOP");
                scene->addMesh(shared);
                shared->release();
            }
            VX3DMeshNode* node = addMeshNode(*scene, shared, part.pivot, numbered("WHEEL", ++wheels));
            node->setRotationKeyCount(2);
            setRotationKey(node->rotationKeys[0], 0, 0.0f);
            // Up-stop wheels touch the rail from below: they turn the other way.
            const float turn = static_cast<float>(vx3d::kTwoPi);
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
        static_cast<VX3DNode*>(camera)->setName(name);
        camera->placement = vx3d::Matrix4::makeTranslation(head.x, head.y, head.z);
        scene->addCamera(camera);
        camera->release();
    }
    return scene;
}

std::string writeCar3DS(const CarModel& model) {
    vx3d::VX3DRef<VX3DScene> scene(buildNewContainerScene(model));
    scene->release();
    const std::vector<uint8_t> bytes = vx3d::write3DSBytes(*vx3d::sceneTo3DS(*scene.get(), 1.0f));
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
    vx3d::VX3DRef<VX3DScene> scene(&model);
    std::vector<ProgMeshSubObjectSource> subObjects;
    for (VX3DMesh* mesh : scene->meshes) {
        ProgMeshSubObjectSource source;
        source.mesh = mesh;
        ProgMeshGroupSource group;
        group.material = mesh->firstFaceGroup.triangleCount > 0 ? mesh->firstFaceGroup.triangles[0].material : nullptr;
        for (int v = 0; v < mesh->vertexCount; ++v) {
            group.vertices.push_back(v);
        }
        for (int t = 0; t < mesh->firstFaceGroup.triangleCount; ++t) {
            for (uint32_t index : mesh->firstFaceGroup.triangles[t].indices) {
                group.corners.push_back(static_cast<uint16_t>(index));
            }
        }
        if (mesh->vertexCount > 65535) {
            throw std::runtime_error(what + ": mesh " + mesh->getName() + " has too many vertices");
        }
        source.groups.push_back(std::move(group));
        subObjects.push_back(std::move(source));
    }
    ProgMeshDistSetting settings[VX3DProgMeshObject::kSettingCount];
    settings[0] = {0, 0.0f, true};
    vx3d::VX3DRef<VX3DProgMeshObject> object(new VX3DProgMeshObject(1));
    object->release();
    std::string error;
    if (!object->assemble(scene.get(), subObjects, {}, settings, error)) {
        throw std::runtime_error(what + ": " + error);
    }
    vx3d::intern::MemoryFile file;
    if (VX3DProgMeshFile(object.get(), nullptr, nullptr).save(file) != 0) {
        throw std::runtime_error(what + " could not be written");
    }
    return file.getData() ? std::string(reinterpret_cast<const char*>(file.getData()), file.getSize()) : std::string();
}

} // namespace makeassets
