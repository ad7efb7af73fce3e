/*
 * Sorts a model's meshes and lights by name and draws the sorted parts with display lists. onLight
 * and onMesh fill the lists, pivots, wheel centres and radii, which the draw methods only read.
 * Each draw picks a list through chooseList and calls it in place, at the harness pivots or turned
 * about wheel centres. The current GL matrix is restored after each moved element, so turns do not
 * add up.
 */
#include "simulator/scenery/CarModelObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/GL.h"

namespace {

// A row without alternatives holds null there, which beginsWith takes as no match.
struct PartNames {
    const char* names[CarModelObject::kLevelCount];
    const char* alternative[CarModelObject::kLevelCount];  // a second name of the same level
};

// In the order names are tested.
const PartNames kPartNames[CarModelObject::kPartCount] = {
    {{"CARA", "CARB", "CARC"}, {}},
    {{"SEATA", "SEATB", "SEATC"}, {}},
    {{"HARNESSA", "HARNESSB", "HARNESSC"}, {}},
    {{"INSIDEA", "INSIDEB", "INSIDEC"}, {}},
    {{"GEARA", "GEARB", "GEARC"}, {}},
    {{"TEXTUREA", "TEXTUREB", "TEXTUREC"}, {"TEXCARA", "TEXCARB", "TEXCARC"}},
    {{"TEXGEARA", "TEXGEARB", "TEXGEARC"}, {}},
    {{"TEXSEATA", "TEXSEATB", "TEXSEATC"}, {}},
    {{"TEXHRNSA", "TEXHRNSB", "TEXHRNSC"}, {}},
    {{"MNWHEELA", "MNWHEELB", "MNWHEELC"}, {}},
    {{"USWHEELA", "USWHEELB", "USWHEELC"}, {}},
    {{"LFWHEELA", "LFWHEELB", "LFWHEELC"}, {}},
    {{"RTWHEELA", "RTWHEELB", "RTWHEELC"}, {}},
};

bool beginsWith(const std::string& text, const char* prefix) {
    return prefix != nullptr && text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Relies on the order of Part: everything from kTexCar on, the wheels included, is textured. A new
// part must keep to this, with its kPartNames row at the same place.
bool isTextured(int part) { return part >= CarModelObject::kTexCar; }

vx3d::Vector3 boxMiddle(const vx3d::Vector3* box) { return vx3d::Vector3::sum(box[0], box[1]).scaled(0.5f); }

void callLists(const std::vector<const ModelObjectElement*>& list) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        glCallList((*it)->displayList);
    }
}

} // namespace

// Only the beginning of the name counts: TEXCARB2 gives kTexCar at level 1 through the alternative
// name. Without a match, part and level stay unchanged.
bool CarModelObject::findPart(const std::string& meshName, int& part, int& level) {
    for (int p = 0; p < kPartCount; ++p) {
        for (int l = 0; l < kLevelCount; ++l) {
            if (beginsWith(meshName, kPartNames[p].names[l]) || beginsWith(meshName, kPartNames[p].alternative[l])) {
                part = p;
                level = l;
                return true;
            }
        }
    }
    return false;
}

// The lights carry data here: the intensity is an angle for a harness and a radius for a wheel.
// Positions collect, but of the single values the last one wins, and left and right wheels share
// sideRadius.
void CarModelObject::onLight(const std::string& name, const vx3d::Vector3& position, float intensity) {
    if (beginsWith(name, "HARNESS")) {
        harnessPivots.push_back(position);
        harnessAngle = intensity;
    } else if (beginsWith(name, "MAINWHEEL")) {
        mainCentres.push_back(position);
        mainRadius = intensity;
    } else if (beginsWith(name, "UPWHEEL")) {
        upCentres.push_back(position);
        upRadius = intensity;
    } else if (beginsWith(name, "LEFTWHEEL")) {
        leftCentres.push_back(position);
        sideRadius = intensity;
    } else if (beginsWith(name, "RIGHWHEEL")) {
        rightCentres.push_back(position);
        sideRadius = intensity;
    } else if (beginsWith(name, "HEAD")) {
        heads.push_back(vx3d::Matrix4::makeTranslation(position.x, position.y, position.z));
    }
}

int CarModelObject::onMesh(const std::string& name, ModelObjectElement* element, const vx3d::Vector3* box,
                           const VX3DMesh&) {
    int part = 0;
    int level = 0;
    if (!findPart(name, part, level)) {
        return kSkipMesh;
    }
    // A null element only asks for the mesh's kind: nothing is stored and box is not read.
    if (element == nullptr) {
        return isTextured(part) ? kTexturedMesh : kPlainMesh;
    }
    // kGear (4) at level 1 is slot 4 * 3 + 1 = 13, the same formula as in getPartList.
    parts[static_cast<size_t>(part * kLevelCount + level)].push_back(element);
    // Only level A adds centres. The coarser levels turn about the same ones, so their wheels must
    // come in the same order. Main and upstop wheels turn about x and take half the box height as
    // radius (y from 0.1 to 0.5 gives 0.2); side wheels turn about y and take half the width.
    if (level == 0) {
        const float halfHeight = (box[1].y - box[0].y) * 0.5f;
        const float halfWidth = (box[1].x - box[0].x) * 0.5f;
        switch (part) {
        case kMainWheels:
            mainCentres.push_back(boxMiddle(box));
            mainRadius = halfHeight;
            hasWheelMeshes = true;
            break;
        case kUpstopWheels:
            upCentres.push_back(boxMiddle(box));
            upRadius = halfHeight;
            hasWheelMeshes = true;
            break;
        case kLeftWheels:
            leftCentres.push_back(boxMiddle(box));
            sideRadius = halfWidth;
            hasWheelMeshes = true;
            break;
        case kRightWheels:
            rightCentres.push_back(boxMiddle(box));
            sideRadius = halfWidth;
            hasWheelMeshes = true;
            break;
        default:
            break;
        }
    }
    return isTextured(part) ? kTexturedMesh : kPlainMesh;
}

// The search goes to finer levels only: with A and C filled, level 1 gives A, but with only B
// filled, level 0 gives null and nothing is drawn.
const std::vector<const ModelObjectElement*>* CarModelObject::chooseList(int part, int level) const {
    level = std::clamp(level, 0, kLevelCount - 1);
    for (int l = level; l >= 0; --l) {
        const std::vector<const ModelObjectElement*>& list = getPartList(part, l);
        if (!list.empty()) {
            return &list;
        }
    }
    return nullptr;
}

void CarModelObject::drawPlain(int part, int level) const {
    if (const auto* list = chooseList(part, level)) {
        callLists(*list);
    }
}

void CarModelObject::drawAtPivots(int part, int level, float angle, bool alwaysTurn) const {
    const auto* list = chooseList(part, level);
    if (list == nullptr) {
        return;
    }
    const bool turn = alwaysTurn || std::fabs(angle) > 0.000001f;
    // The list is drawn relative to each pivot, so without pivots nothing appears. GL applies the
    // rotation to the vertices first, then the move, so the harness turns about the pivot.
    for (const vx3d::Vector3& pivot : harnessPivots) {
        glPushMatrix();
        glTranslatef(pivot.x, pivot.y, pivot.z);
        if (turn) {
            glRotatef(angle, 1.0f, 0.0f, 0.0f);
        }
        callLists(*list);
        glPopMatrix();
    }
}

void CarModelObject::drawHarness(int level, float angle) const { drawAtPivots(kHarness, level, angle, false); }

void CarModelObject::drawTexHarness(int level, float angle) const { drawAtPivots(kTexHarness, level, angle, true); }

void CarModelObject::drawWheels(int part, int level, bool turn, float angle, const std::vector<vx3d::Vector3>& centres,
                                bool aboutY) const {
    const auto* list = chooseList(part, level);
    if (list == nullptr) {
        return;
    }
    if (!turn) {
        callLists(*list);
        return;
    }
    // Testing before the decrement ends the loop at 0 without wrapping the unsigned index. i picks
    // both the element and its centre.
    for (size_t i = list->size(); i-- > 0;) {
        const uint32_t displayList = (*list)[i]->displayList;
        if (i >= centres.size()) {
            glCallList(displayList);
            continue;
        }
        const vx3d::Vector3& c = centres[i];
        glPushMatrix();
        // Unlike a harness, a wheel is modelled at its place in the car. Its centre is moved to
        // the origin, turned and moved back, so a centre at (0, 1, 2) stays there at every angle.
        glTranslatef(c.x, c.y, c.z);
        glRotatef(angle, aboutY ? 0.0f : 1.0f, aboutY ? 1.0f : 0.0f, 0.0f);
        glTranslatef(-c.x, -c.y, -c.z);
        glCallList(displayList);
        glPopMatrix();
    }
}

void CarModelObject::drawMainWheels(int level, bool turn, float angle) const {
    drawWheels(kMainWheels, level, turn, angle, mainCentres, false);
}

void CarModelObject::drawUpstopWheels(int level, bool turn, float angle) const {
    drawWheels(kUpstopWheels, level, turn, angle, upCentres, false);
}

void CarModelObject::drawLeftWheels(int level, bool turn, float angle) const {
    drawWheels(kLeftWheels, level, turn, angle, leftCentres, true);
}

void CarModelObject::drawRightWheels(int level, bool turn, float angle) const {
    drawWheels(kRightWheels, level, turn, angle, rightCentres, true);
}
