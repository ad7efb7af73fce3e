/*
 * Car models are built from small in-memory scenes while a recording backend captures the GL
 * calls. The tests then compare the model's part lists, centres and radii, or the exact text and
 * order of the recorded calls. Mesh names decide which part and level a mesh is filed under, and
 * light names decide pivots, wheel centres and heads. Display list numbers are not fixed in the
 * tests but read from the built model. Most tests clear the recording after the build, so that
 * only the calls under test are counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RecordingBackend.h"
#include "simulator/scenery/CarModelObject.h"
#include "simulator/tests/support/CarModelScenes.h"

namespace {

using vx3d::Vector3;

// A car model built from the scene under a recording backend; released by the slot.
vx3d::VX3DRef<CarModelObject> buildModel(VX3DScene& scene) {
    vx3d::VX3DRef<CarModelObject> model(new CarModelObject);
    // Gives up the reference the new object starts with, which leaves the returned ref as the only
    // owner. The filing test depends on this: its reset() must destroy the model at once and
    // delete the lists.
    model->release();
    model->build(scene);
    return model;
}

// The display list of the one element of a part's level.
uint32_t listOf(const CarModelObject& model, int part, int level) {
    const auto& list = model.getPartList(part, level);
    // Yields 0 both for an empty level and for one with several elements. GL never gives a list
    // the number 0, so a non-zero result proves exactly one element with a compiled list.
    return list.size() == 1 ? list[0]->displayList : 0;
}

std::vector<uint32_t> calledLists(const vx3d::gl::RecordingBackend& recording) {
    std::vector<uint32_t> lists;
    for (const auto& call : recording.callsNamed("glCallList")) {
        // Argument 0 of glCallList is the list number, and the vector keeps the order of the
        // calls, which the fallback test compares.
        lists.push_back(static_cast<uint32_t>(call.integer(0)));
    }
    return lists;
}

TEST(CarModelObject, MeshNamesChooseThePartAndLevelByTheFirstMatchingPrefix) {
    struct Case {
        const char* name;
        bool found;
        int part;
        int level;
    };
    // A name needs a part prefix at its very start and then a level letter: A, B and C give levels
    // 0, 1 and 2, and whatever follows the letter is ignored. TEXCARC9 is therefore the textured
    // car at level 2, while CAR and HARNESS fail for want of a letter, cara for its case and XCARA
    // for its leading X. TEXTURE and TEXCAR both lead to kTexCar.
    const Case cases[] = {
        {"CARA", true, CarModelObject::kCar, 0},
        {"CARAFRONT01", true, CarModelObject::kCar, 0},
        {"CARC", true, CarModelObject::kCar, 2},
        {"SEATB2", true, CarModelObject::kSeats, 1},
        {"HARNESSC", true, CarModelObject::kHarness, 2},
        {"INSIDEA", true, CarModelObject::kInside, 0},
        {"GEARB", true, CarModelObject::kGear, 1},
        {"TEXTUREA", true, CarModelObject::kTexCar, 0},
        {"TEXCARA", true, CarModelObject::kTexCar, 0},
        {"TEXCARC9", true, CarModelObject::kTexCar, 2},
        {"TEXGEARB", true, CarModelObject::kTexGear, 1},
        {"TEXSEATA", true, CarModelObject::kTexSeats, 0},
        {"TEXHRNSC", true, CarModelObject::kTexHarness, 2},
        {"MNWHEELB", true, CarModelObject::kMainWheels, 1},
        {"USWHEELA", true, CarModelObject::kUpstopWheels, 0},
        {"LFWHEELC", true, CarModelObject::kLeftWheels, 2},
        {"RTWHEELC", true, CarModelObject::kRightWheels, 2},
        {"CAR", false, 0, 0},
        {"cara", false, 0, 0},
        {"XCARA", false, 0, 0},
        {"HARNESS", false, 0, 0},
        {"TEXTURE", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1, which no part or level in the table uses, makes a match that leaves an
        // output unwritten fail the comparison.
        int part = -1;
        int level = -1;
        EXPECT_EQ(CarModelObject::findPart(c.name, part, level), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(part, c.part) << c.name;
            EXPECT_EQ(level, c.level) << c.name;
        }
    }
}

TEST(CarModelObject, BuildFilesEachKnownMeshAndSkipsTheOthers) {
    // Declared before the scene and the model, and so destroyed after them: the calls a model
    // makes when it goes, such as glDeleteLists, still reach this backend.
    vx3d::gl::RecordingBackend recording;
    auto scene = car_scenes::newScene();
    car_scenes::addPart(*scene.get(), "CARABODY");
    car_scenes::addPart(*scene.get(), "TEXCARB");
    car_scenes::addPart(*scene.get(), "RTWHEELC");
    // The box is 100 units wide, so a bounding sphere that took in this unknown mesh would be far
    // off the radius expected below.
    car_scenes::addPart(*scene.get(), "WINDSCREEN", Vector3(-50, -50, -50), Vector3(50, 50, 50));
    auto model = buildModel(*scene.get());

    ASSERT_EQ(model->getElements().size(), 3u) << "the unknown mesh makes no element";
    EXPECT_EQ(recording.count("glNewList"), 3u);
    EXPECT_NE(listOf(*model.get(), CarModelObject::kCar, 0), 0u);
    EXPECT_NE(listOf(*model.get(), CarModelObject::kTexCar, 1), 0u);
    EXPECT_NE(listOf(*model.get(), CarModelObject::kRightWheels, 2), 0u);
    EXPECT_FALSE(model->getPartList(CarModelObject::kCar, 0)[0]->hasTexCoords);
    EXPECT_TRUE(model->getPartList(CarModelObject::kTexCar, 1)[0]->hasTexCoords);
    // Either form of the call will do, since the test asks only that texture coordinates were sent
    // and not how.
    EXPECT_EQ(recording.count("glTexCoord2fv") + recording.count("glTexCoord2f") > 0, true);
    EXPECT_FALSE(model->hasWheelMeshes) << "only a level-A wheel mesh gives a wheel";
    // The sphere holds the three unit parts only.
    EXPECT_EQ(model->getCenter(), Vector3(0.5f, 0.5f, 0.5f));
    // Half the diagonal of the unit cube: the square root of 0.75 is 0.8660254.
    EXPECT_NEAR(model->getRadius(), 0.8660254f, 1e-6);

    // Without the clear, list calls from the build would stay in the recording. Afterwards one
    // deletion is due for each of the three lists compiled above.
    recording.clear();
    model.reset();
    EXPECT_EQ(recording.count("glDeleteLists"), 3u);
}

TEST(CarModelObject, AMissingLevelFallsBackToTheNextFinerOneAndEachListIsDrawnLastFirst) {
    vx3d::gl::RecordingBackend recording;
    auto scene = car_scenes::newScene();
    // Each part is given one level only: the car level 0, the seats level 1 and the gear level 2.
    // The cases below can then tell a fallback from a direct hit.
    car_scenes::addPart(*scene.get(), "CARA1");
    car_scenes::addPart(*scene.get(), "CARA2");
    car_scenes::addPart(*scene.get(), "SEATB");
    car_scenes::addPart(*scene.get(), "GEARC");
    auto model = buildModel(*scene.get());
    const auto& body = model->getPartList(CarModelObject::kCar, 0);
    ASSERT_EQ(body.size(), 2u);
    const uint32_t seatB = listOf(*model.get(), CarModelObject::kSeats, 1);
    const uint32_t gearC = listOf(*model.get(), CarModelObject::kGear, 2);

    struct Case {
        // A pointer to member lets one table drive all the draw methods that take just a level.
        void (CarModelObject::*draw)(int) const;
        int level;
        std::vector<uint32_t> lists;
    };
    // The search goes only from the asked level towards 0. Asking for the car at level 2 passes
    // the empty levels 2 and 1 and ends at level 0, but asking for the gear at level 1 draws
    // nothing, because its only mesh is the coarser level 2. The two car lists come out as body[1]
    // and then body[0].
    const Case cases[] = {
        {&CarModelObject::drawCar, 2, {body[1]->displayList, body[0]->displayList}},
        {&CarModelObject::drawCar, 0, {body[1]->displayList, body[0]->displayList}},
        {&CarModelObject::drawSeats, 2, {seatB}},
        {&CarModelObject::drawSeats, 1, {seatB}},
        {&CarModelObject::drawSeats, 0, {}},
        {&CarModelObject::drawGear, 2, {gearC}},
        {&CarModelObject::drawGear, 1, {}},
        {&CarModelObject::drawInside, 2, {}},
        {&CarModelObject::drawTexCar, 2, {}},
    };
    for (const Case& c : cases) {
        recording.clear();
        (model.get()->*c.draw)(c.level);
        EXPECT_EQ(calledLists(recording), c.lists) << "level " << c.level;
    }
}

TEST(CarModelObject, WheelMeshesOfLevelAGiveCentresAndRadiiFromTheirBoxes) {
    vx3d::gl::RecordingBackend recording;
    auto scene = car_scenes::newScene();
    // Corners are binary fractions, so the centres can be compared exactly. This box runs from 0.5
    // to 0.75 in x, 0 to 0.5 in y and -1 to -0.5 in z, which gives the centre (0.625, 0.25,
    // -0.75).
    car_scenes::addPart(*scene.get(), "MNWHEELA1", Vector3(0.5f, 0.0f, -1.0f), Vector3(0.75f, 0.5f, -0.5f));
    car_scenes::addPart(*scene.get(), "MNWHEELA2", Vector3(-0.75f, 0.125f, -1.0f), Vector3(-0.5f, 0.375f, -0.75f));
    // If this level-B box counted, it would add a third centre and set the main radius to 4.5.
    car_scenes::addPart(*scene.get(), "MNWHEELB", Vector3(0, 0, 0), Vector3(9, 9, 9));
    car_scenes::addPart(*scene.get(), "USWHEELA", Vector3(0, -0.5f, 0), Vector3(0.125f, -0.25f, 0.25f));
    car_scenes::addPart(*scene.get(), "LFWHEELA", Vector3(-0.75f, -0.25f, 0), Vector3(-0.5f, -0.125f, 0.25f));
    car_scenes::addPart(*scene.get(), "RTWHEELA", Vector3(0.375f, -0.25f, 0), Vector3(0.75f, -0.125f, 0.25f));
    auto model = buildModel(*scene.get());

    EXPECT_TRUE(model->hasWheelMeshes);
    ASSERT_EQ(model->mainCentres.size(), 2u) << "level B gives no centre";
    EXPECT_EQ(model->mainCentres[0], Vector3(0.625f, 0.25f, -0.75f));
    EXPECT_EQ(model->mainCentres[1], Vector3(-0.625f, 0.25f, -0.875f));
    // The first wheel is 0.5 high and would give 0.25. The second is 0.25 high and replaces that
    // with 0.125, so the order of the meshes in the scene matters.
    EXPECT_EQ(model->mainRadius, 0.125f) << "half the last main wheel's height";
    EXPECT_EQ(model->upCentres, std::vector<Vector3>{Vector3(0.0625f, -0.375f, 0.125f)});
    EXPECT_EQ(model->upRadius, 0.125f);
    EXPECT_EQ(model->leftCentres, std::vector<Vector3>{Vector3(-0.625f, -0.1875f, 0.125f)});
    EXPECT_EQ(model->rightCentres, std::vector<Vector3>{Vector3(0.5625f, -0.1875f, 0.125f)});
    // Left and right wheels share this one radius. The left box is 0.25 wide and would give 0.125;
    // the right one, added later, is 0.375 wide and leaves 0.1875.
    EXPECT_EQ(model->sideRadius, 0.1875f) << "half the last side wheel's width";
    EXPECT_TRUE(model->heads.empty());
}

TEST(CarModelObject, LightsMarkPivotsWheelCentresAndHeads) {
    vx3d::gl::RecordingBackend recording;
    auto scene = car_scenes::newScene();
    // The last argument is the light's intensity, which the model reads by name: as a radius for
    // wheel lights and as an angle for harness lights. The position becomes the centre or pivot.
    car_scenes::addLight(*scene.get(), "MAINWHEEL1", Vector3(0.5f, 0.2f, -1.0f), 0.3f);
    car_scenes::addLight(*scene.get(), "MAINWHEEL2", Vector3(-0.5f, 0.2f, -1.0f), 0.25f);
    car_scenes::addLight(*scene.get(), "UPWHEEL", Vector3(0.5f, -0.3f, -1.0f), 0.08f);
    car_scenes::addLight(*scene.get(), "LEFTWHEEL", Vector3(-0.6f, -0.1f, -1.0f), 0.1f);
    car_scenes::addLight(*scene.get(), "RIGHWHEEL", Vector3(0.6f, -0.1f, -1.0f), 0.12f);
    car_scenes::addLight(*scene.get(), "HARNESS01", Vector3(0.0f, 0.9f, -0.2f), 40.0f);
    car_scenes::addLight(*scene.get(), "HEAD1", Vector3(-0.3f, 1.1f, 0.1f), 1.0f);
    car_scenes::addLight(*scene.get(), "HEAD2", Vector3(0.3f, 1.1f, 0.1f), 1.0f);
    // This name matches none of the kinds, so the light must add nothing to the lists whose sizes
    // are checked below.
    car_scenes::addLight(*scene.get(), "SPOT", Vector3(0, 5, 0), 3.0f);
    auto model = buildModel(*scene.get());

    // Lights alone supply centres and radii but leave this flag off; it stands for wheel geometry
    // in the scene.
    EXPECT_FALSE(model->hasWheelMeshes);
    EXPECT_EQ(model->mainCentres.size(), 2u);
    EXPECT_FLOAT_EQ(model->mainRadius, 0.25f) << "the last MAINWHEEL light's intensity";
    EXPECT_FLOAT_EQ(model->upRadius, 0.08f);
    // The right wheel's 0.12 comes after the left wheel's 0.1 and overwrites it, as with the mesh
    // boxes.
    EXPECT_FLOAT_EQ(model->sideRadius, 0.12f);
    EXPECT_EQ(model->leftCentres, std::vector<Vector3>{Vector3(-0.6f, -0.1f, -1.0f)});
    EXPECT_EQ(model->rightCentres, std::vector<Vector3>{Vector3(0.6f, -0.1f, -1.0f)});
    EXPECT_EQ(model->harnessPivots, std::vector<Vector3>{Vector3(0.0f, 0.9f, -0.2f)});
    EXPECT_FLOAT_EQ(model->harnessAngle, 40.0f);
    ASSERT_EQ(model->heads.size(), 2u);
    EXPECT_EQ(model->heads[1], vx3d::Matrix4::makeTranslation(0.3f, 1.1f, 0.1f));
}

TEST(CarModelObject, AnEmptyModelKeepsTheSmallestRadiusAndTheDefaultWheels) {
    vx3d::gl::RecordingBackend recording;
    auto scene = car_scenes::newScene();
    car_scenes::addPart(*scene.get(), "NOTAPART");
    auto model = buildModel(*scene.get());
    // With no known mesh the radius stays at this small positive value instead of zero.
    EXPECT_FLOAT_EQ(model->getRadius(), 0.0001f);
    EXPECT_EQ(model->getCenter(), Vector3(0, 0, 0));
    EXPECT_TRUE(model->getElements().empty());
    EXPECT_EQ(model->mainRadius, 1.0f);
    EXPECT_EQ(model->sideRadius, 1.0f);
    EXPECT_EQ(model->upRadius, 1.0f);
    EXPECT_TRUE(model->heads.empty());

    recording.clear();
    for (int level = 0; level < 3; ++level) {
        model->drawCar(level);
        model->drawHarness(level, 10.0f);
        model->drawMainWheels(level, true, 10.0f);
    }
    // Not even a glPushMatrix may appear: without elements, pivots or centres the draw calls leave
    // GL untouched.
    EXPECT_TRUE(recording.calls().empty()) << recording.dump();
}

TEST(CarModelObject, HarnessesSwingAtEveryPivotAndTheTexturedOnesAlwaysTurn) {
    vx3d::gl::RecordingBackend recording;
    auto scene = car_scenes::newScene();
    car_scenes::addPart(*scene.get(), "HARNESSA");
    car_scenes::addPart(*scene.get(), "TEXHRNSA");
    // The intensity of 30 is stored as the harness angle, yet the draw calls below turn by the
    // angle passed to them.
    car_scenes::addLight(*scene.get(), "HARNESS1", Vector3(1, 2, 3), 30.0f);
    car_scenes::addLight(*scene.get(), "HARNESS2", Vector3(-1, 2, 3), 30.0f);
    auto model = buildModel(*scene.get());
    const std::string plain = "glCallList(" + std::to_string(listOf(*model.get(), CarModelObject::kHarness, 0)) + ")";
    const std::string textured = "glCallList(" + std::to_string(listOf(*model.get(), CarModelObject::kTexHarness, 0)) + ")";

    recording.clear();
    // Level 1 has no harness mesh, so the level-A list is drawn, once for each pivot and each time
    // inside its own push and pop. A missing pop would carry the first pivot's translation into
    // the second.
    model->drawHarness(1, 12.5f);
    EXPECT_EQ(recording.texts(), (std::vector<std::string>{
                                     "glPushMatrix()", "glTranslatef(1, 2, 3)", "glRotatef(12.5, 1, 0, 0)", plain,
                                     "glPopMatrix()", "glPushMatrix()", "glTranslatef(-1, 2, 3)",
                                     "glRotatef(12.5, 1, 0, 0)", plain, "glPopMatrix()"}));
    recording.clear();
    // An angle this close to zero counts as closed and skips the rotation, but the list is still
    // drawn at both pivots.
    model->drawHarness(0, 0.0000005f);
    EXPECT_EQ(recording.count("glRotatef"), 0u) << "a closed harness is not turned";
    EXPECT_EQ(recording.count("glCallList"), 2u);
    recording.clear();
    // The textured harness has no such shortcut: an angle of exactly 0 still sends glRotatef.
    model->drawTexHarness(2, 0.0f);
    EXPECT_EQ(recording.texts(), (std::vector<std::string>{
                                     "glPushMatrix()", "glTranslatef(1, 2, 3)", "glRotatef(0, 1, 0, 0)", textured,
                                     "glPopMatrix()", "glPushMatrix()", "glTranslatef(-1, 2, 3)",
                                     "glRotatef(0, 1, 0, 0)", textured, "glPopMatrix()"}));
}

TEST(CarModelObject, TurningWheelsRotateEachElementAboutItsOwnCentre) {
    vx3d::gl::RecordingBackend recording;
    auto scene = car_scenes::newScene();
    // The only main wheel at level A, hence the only main centre: (0.125, 0.25, 0.25). The level-B
    // elements look up their centres here by index, so element 0 turns about this point and not
    // about the middle of its own box.
    car_scenes::addPart(*scene.get(), "MNWHEELA1", Vector3(0, 0, 0), Vector3(0.25f, 0.5f, 0.5f));
    car_scenes::addPart(*scene.get(), "LFWHEELA", Vector3(-1, 0, 0), Vector3(-0.8f, 0.2f, 0.2f));
    car_scenes::addPart(*scene.get(), "MNWHEELB1", Vector3(0, 0, 0), Vector3(1, 1, 1));
    car_scenes::addPart(*scene.get(), "MNWHEELB2", Vector3(0, 0, 0), Vector3(1, 1, 1));
    auto model = buildModel(*scene.get());
    const auto& levelB = model->getPartList(CarModelObject::kMainWheels, 1);
    ASSERT_EQ(levelB.size(), 2u);
    const std::string first = "glCallList(" + std::to_string(levelB[0]->displayList) + ")";
    const std::string second = "glCallList(" + std::to_string(levelB[1]->displayList) + ")";

    recording.clear();
    // Elements run from last to first, so index 1 comes before index 0. It has no matching centre
    // and is drawn unturned, without a push or pop. Index 0 is moved to the origin, turned about x
    // and moved back; GL applies the call nearest the list first, hence the negative translation
    // comes last.
    model->drawMainWheels(1, true, 30.0f);
    EXPECT_EQ(recording.texts(),
              (std::vector<std::string>{second, "glPushMatrix()", "glTranslatef(0.125, 0.25, 0.25)",
                                        "glRotatef(30, 1, 0, 0)", "glTranslatef(-0.125, -0.25, -0.25)", first,
                                        "glPopMatrix()"}))
        << "the second element has no centre of its own";
    recording.clear();
    model->drawMainWheels(1, false, 30.0f);
    EXPECT_EQ(recording.texts(), (std::vector<std::string>{second, first}));
    recording.clear();
    // Side wheels turn about y where main wheels turn about x. Level 2 falls back to the level-A
    // mesh here as well.
    model->drawLeftWheels(2, true, -15.0f);
    EXPECT_EQ(recording.count("glRotatef"), 1u);
    EXPECT_EQ(recording.callsNamed("glRotatef")[0].text(), "glRotatef(-15, 0, 1, 0)");
}

} // namespace
