// The wooden-support plug-in in the editor, in process under Xvfb: the editor started as a user
// starts it, its main frame finding the built plugins/Grainwick10.so in the program folder, the
// Supports menu's commands sent to the frame as the menu sends them, the plug-in's settings
// sheet answered through wx's modal-dialog hook by control ids (the plug-in shows its own sheet,
// so the editor's port never sees it).
#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/propdlg.h>

// wx (and its GL canvas) before the engine's GL names.
#include "editor/base/EditorContext.h"
#include "editor/wx/frame/CMainFrame.h"
#include "editor/wx/view/CMainView.h"
#include "engine/tests/support/TestFolders.h"
#include "plugins/woodsupports/wx/tests/support/ModalAnswers.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/base/EditorOptions.h"
#include "editor/commands/VXChangeVertexCommand.h"
#include "editor/document/CMainDoc.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/workers/EditPattern.h"
#include "editor/workers/VertexWorkers.h"
#include "editor/wx/frame/WxCommandIds.h"
#include "editor/wx/tests/support/DrawnFrame.h"
#include "editor/wx/tests/support/EndToEnd.h"
#include "editor/wx/tests/support/WxTestHelpers.h"
#include "engine/files/NormalFile.h"
#include "engine/render/GL.h"
#include "model/file/TarvelonFile.h"
#include "model/services/GlobalServices.h"
#include "model/support/FundamentSCon.h"
#include "model/support/STube.h"
#include "model/track/BezrVertex.h"
#include "simulator/tests/support/SupportsDrawing.h"

namespace {

using editor_e2e::EditorSession;
using woodsupports::testing::controlOn;
using woodsupports::testing::ModalAnswers;

// The sheet's page that holds the build mode buttons and the Clear Previous Structure box;
// runSheet checks that the sheet opens on it.
constexpr size_t kGlobalPage = 0;

// Support pieces of the document: those made from auto-support data (negative owner id) or
// the track's own (0 or more).
struct SupportCounts {
    int tubes = 0;
    int catwalks = 0;
    int fundaments = 0;
    int freeNodes = 0;
    bool operator==(const SupportCounts&) const = default;
    int total() const { return tubes + catwalks + fundaments + freeNodes; }
};

// Lets GoogleTest print the four counts when a comparison fails. It has to stay in the namespace
// of SupportCounts to be found by argument lookup.
std::ostream& operator<<(std::ostream& out, const SupportCounts& c) {
    return out << c.tubes << " tubes, " << c.catwalks << " catwalks, " << c.fundaments << " fundaments, "
               << c.freeNodes << " free nodes";
}

// Counts one of the two groups. A piece belongs to exactly one of them, so the calls with true and
// with false together cover all four lists once.
SupportCounts countSupports(TrackDocument& document, bool generated) {
    // The sign test is compared with the wanted group: owner -3 counts when generated is true,
    // owner 0 when it is false.
    const auto owned = [generated](int32_t owner) { return (owner < 0) == generated; };
    SupportCounts counts;
    for (int i = 0; i < document.supports().tubes().getCount(); ++i) {
        // The bool adds 1 or 0.
        counts.tubes += owned(document.supports().tubes().get(i)->flags);
    }
    for (int i = 0; i < document.supports().catwalks().getCount(); ++i) {
        counts.catwalks += owned(document.supports().catwalks().get(i)->flags);
    }
    for (int i = 0; i < document.supports().getFundamentCount(); ++i) {
        counts.fundaments += owned(document.supports().getFundament(i)->flags);
    }
    for (int i = 0; i < document.supports().freeNodes().getCount(); ++i) {
        counts.freeNodes += owned(document.supports().freeNodes().get(i)->flags);
    }
    return counts;
}

// The document's tubes counted by kind (0-9).
std::array<int, 10> tubesByKind(const TrackDocument& document) {
    std::array<int, 10> counts{};
    for (int i = 0; i < document.supports().getTubeCount(); ++i) {
        const int32_t type = document.supports().getTube(i)->type;
        // A kind outside 0 to 9 is left out, which also keeps the index inside the array.
        if (type >= 0 && type < 10) {
            ++counts[size_t(type)];
        }
    }
    return counts;
}

// The highest preview point within radius of (x, z) across the track; -1 when none.
float highestPreviewPointNear(const TrackDocument& document, float x, float z, float radius) {
    // The start value doubles as the answer for no point, so a point lower than -1 cannot be told
    // from none; the caller asks for a height above 0.
    float highest = -1.0f;
    for (const vx3d::Vector3& p : document.supports().getAutoSupports().getPoints()) {
        // Compares squared distances on the ground plane and ignores height. With radius 2, a
        // point 1 off in both x and z gives 2 <= 4 and counts.
        if ((p.x - x) * (p.x - x) + (p.z - z) * (p.z - z) <= radius * radius) {
            highest = std::max(highest, p.y);
        }
    }
    return highest;
}

// Runs each test in a freshly started editor with the demo track open and the wooden-support
// plug-in as the current generator. Commands go through the session, dialogs are answered by
// handlers queued beforehand, and results are read from the document, the scene or the drawn
// pixels.
class AutoSupportsInTheEditor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.start({session.file("tracks/Tarvelon Demo.vxtrack")}));
        view = session.frame().getView();
        // Runs the event loop until the view has painted once, since the tests count pixels of its
        // frames.
        ASSERT_TRUE(pumpUntil([&] { return view->getFrameCount() > 0; }));
        scene = getScene();
        // Must be a fatal check, because the next line uses the pointer. The log is printed to
        // show what happened to the plug-in at start.
        ASSERT_NE(scene->getPlugInRegistry().getCurrentAutoSupportPlugIn(), nullptr) << session.readLog();
        ASSERT_EQ(scene->getPlugInRegistry().getCurrentAutoSupportPlugIn()->getName(), "Grain Wick v.1.0.3");
    }
    void TearDown() override { closeEditor(); }

    // Works once only: a test may close the editor in its body, and TearDown then returns at once.
    // The frame is gone afterwards, so the stored view must not be used any more.
    void closeEditor() {
        if (closed) {
            return;
        }
        closed = true;
        // The edits are the test's: closing asks nothing.
        clearDocumentModified();
        EXPECT_EQ(session.exit(), 0);
        EXPECT_EQ(CMainFrame::get(), nullptr);
    }

    // Asks the scene on each call instead of keeping a pointer, so it gives the document the scene
    // holds at that moment.
    TrackDocument& document() { return *scene->getDocument(); }

    // Auto Supports from the Supports menu: the tool's sheet, which the user changes as act says
    // and leaves with OK.
    void runSheet(const std::function<void(wxDialog&)>& act) {
        // The answer has to be queued before the command is sent, because the sheet is modal and
        // the command comes back only after it is closed.
        answers.expect([act](wxDialog& sheet) {
            // Nothing is selected: the sheet opens on its global page.
            EXPECT_EQ(dynamic_cast<wxPropertySheetDialog&>(sheet).GetBookCtrl()->GetSelection(), 0);
            act(sheet);
            return int(wxID_OK);
        });
        session.sendCommand(kCmdAutoSupports);
        // Checks that the command showed exactly one dialog. Tests that queue answers themselves
        // do not raise sheetsShown, so runSheet cannot follow them in the same test without
        // adjusting it.
        EXPECT_EQ(answers.shown(), ++sheetsShown);
    }
    // Picks a build mode by its radio button: in these tests 1001 is Disabled, 1002 shows the
    // preview and 1004 generates the final supports. The check box 1011 decides whether earlier
    // generated supports are replaced or kept.
    void chooseBuildMode(int id, bool clearPrevious = true) {
        runSheet([id, clearPrevious](wxDialog& sheet) {
            controlOn<wxRadioButton>(sheet, kGlobalPage, id).SetValue(true);
            controlOn<wxCheckBox>(sheet, kGlobalPage, 1011).SetValue(clearPrevious);
        });
    }
    // The top view's pixels in the preview's colour.
    int previewPixels() {
        // The count is meant for the top view, so a test that has switched views fails here and
        // not with a puzzling number.
        EXPECT_EQ(scene->getCurrentView(), scene->getView(VXScene::kTopView));
        const std::vector<uint8_t> rgb = drawnFrame(*view);
        const EditorColour colour = editorOptions().autoSupportLineColour;
        int count = 0;
        // The bytes come as red, green, blue triples; the i + 2 bound keeps an incomplete last
        // triple from being read.
        for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
            // Each channel may differ by up to 12, so a red of 200 accepts 188 to 212. All three
            // must match for the pixel to add 1.
            count += std::abs(rgb[i] - colour.red) <= 12 && std::abs(rgb[i + 1] - colour.green) <= 12 &&
                     std::abs(rgb[i + 2] - colour.blue) <= 12;
        }
        return count;
    }
    // The frame's menu item of the command, its state as the menu shows it when opened.
    wxMenuItem& menuItem(int32_t command) {
        wxMenuBar& bar = *session.frame().GetMenuBar();
        // Runs the menu's update handlers, which normally happens when the user opens it; without
        // this the check mark and enabled state could be out of date.
        bar.UpdateMenus();
        wxMenuItem* item = bar.FindItem(wxIdOf(command));
        if (item == nullptr) {
            ADD_FAILURE() << "no menu item " << command;
            // The function returns a reference and has nothing to refer to here, so it throws.
            // ADD_FAILURE alone would let the test go on.
            throw std::runtime_error("missing menu item");
        }
        return *item;
    }

    ModalAnswers answers;  // registered before the editor starts: no dialog goes unseen
    // Declared after answers, so it is destroyed first and the dialog hook outlives the editor.
    EditorSession session{"autosupports"};
    // How many sheets runSheet has answered so far, compared with the total the hook has seen.
    int sheetsShown = 0;
    bool closed = false;
    VXScene* scene = nullptr;
    CMainView* view = nullptr;
};

// Follows the preview through its whole life: absent at first, built by mode 1002, rebuilt after a
// track edit, and removed by mode 1001. Both the document's preview data and the view's pixels are
// checked.
TEST_F(AutoSupportsInTheEditor, ThePreviewFollowsTheTrackAndDisabledTakesItAway) {
    EXPECT_NE(session.readLog().find("Plugin Grainwick10.so is valid"), std::string::npos) << session.readLog();
    // The Auto Support Generator menu names the plug-in, checked as the current generator, and
    // choosing it keeps it so.
    for (int pass = 0; pass < 2; ++pass) {
        // Looked up again in each pass, so the second pass sees the menu as the first pass's
        // command left it.
        wxMenuItem& generator = menuItem(kCmdFirstAutoSupportGenerator);
        EXPECT_EQ(generator.GetItemLabelText(), "Grain Wick v.1.0.3");
        EXPECT_TRUE(generator.IsCheckable());
        EXPECT_TRUE(generator.IsChecked()) << pass;
        EXPECT_TRUE(generator.IsEnabled()) << pass;
        session.sendCommand(kCmdFirstAutoSupportGenerator);
    }
    EXPECT_EQ(scene->getPlugInRegistry().getCurrentAutoSupportPlugIn()->getName(), "Grain Wick v.1.0.3");
    // Shows that nothing else in the view has the preview's colour, so pixels counted later come
    // from the preview.
    EXPECT_EQ(previewPixels(), 0) << "the preview colour before any preview";

    chooseBuildMode(1002);
    ASSERT_FALSE(document().supports().getAutoSupports().getBeams().empty());
    EXPECT_FALSE(document().supports().getAutoSupports().getPoints().empty());
    EXPECT_FALSE(document().supports().getAutoSupports().getNodes().empty());
    EXPECT_GT(previewPixels(), 200);

    // The user lifts a vertex by 6 m in the vertex panel; the preview is rebuilt around it.
    const int index = document().spline().getVertexCount() / 2;
    const BezrVertex& vertex = *document().spline().getVertex(index);
    // Measured before the edit, because vertex refers to the document's own vertex, which the
    // command changes.
    const float before = highestPreviewPointNear(document(), vertex.getPosition().x, vertex.getPosition().z, 2.0f);
    ASSERT_GT(before, 0.0f) << "no preview under the vertex";
    // A copy of the vertex's values; raising its y here leaves the track alone until the command
    // runs.
    VertexPanelRecord lifted = vertexPanelRecordOf(vertex);
    lifted.position[1] += 6.0f;
    const VertexPanelChange change = makeVertexPanelChange(vertex, lifted, 1);
    // The edit goes through the same command pattern as other edits. The function only creates the
    // command; the raw pointer is handed over and not deleted here.
    ASSERT_TRUE(runEditPattern(programContext(), [&](TrackDocument& track) -> Command* {
        return new VXChangeVertexCommand(track, index, change.handleMode, change.values);
    }));
    const float after = highestPreviewPointNear(document(), lifted.position[0], lifted.position[2], 2.0f);
    // Asks for more than 4 of the 6 metres, since preview points need not follow the vertex
    // exactly: with 10 before, the highest point must now be above 14.
    EXPECT_GT(after, before + 4.0f);

    chooseBuildMode(1001);
    EXPECT_TRUE(document().supports().getAutoSupports().getBeams().empty());
    EXPECT_TRUE(document().supports().getAutoSupports().getPoints().empty());
    EXPECT_EQ(previewPixels(), 0);
}

// Compares the generated and the track's own supports separately after each step: generate, undo,
// redo, generate again with and without clearing, and clear. The own counts must stay the same
// throughout.
TEST_F(AutoSupportsInTheEditor, GenerateFinalIsOneUndoStepAndLeavesTheTracksOwnSupportsAlone) {
    const SupportCounts own = countSupports(document(), false);
    // Zero on the demo track, and later the expected result after undo and after Clear Auto
    // Supports.
    const SupportCounts none = countSupports(document(), true);
    ASSERT_GT(own.total(), 0) << "the demo track has supports of its own";
    ASSERT_EQ(none.total(), 0);
    const int steps = scene->getStepCount();

    chooseBuildMode(1004);
    // However many pieces were made, the undo list grows by one, so a single undo below must take
    // them all away.
    EXPECT_EQ(scene->getStepCount(), steps + 1);
    EXPECT_EQ(scene->getUndoCaption(), "generate support structure");
    const SupportCounts generated = countSupports(document(), true);
    EXPECT_GT(generated.tubes, 0);
    EXPECT_GT(generated.catwalks, 0);
    EXPECT_GT(generated.fundaments, 0);
    EXPECT_EQ(countSupports(document(), false), own);
    EXPECT_TRUE(document().supports().getAutoSupports().getBeams().empty()) << "the preview is cleared";

    session.sendCommand(kCmdUndo);
    EXPECT_EQ(countSupports(document(), true), none);
    EXPECT_EQ(countSupports(document(), false), own);
    session.sendCommand(kCmdRedo);
    EXPECT_EQ(countSupports(document(), true), generated);

    // Again with Clear Previous Structure: the same count; without: twice as many.
    chooseBuildMode(1004, true);
    EXPECT_EQ(countSupports(document(), true), generated);
    // Without clearing, the second structure is added to the first: 40 tubes would become 80. Only
    // tubes and catwalks are checked for doubling.
    chooseBuildMode(1004, false);
    const SupportCounts doubled = countSupports(document(), true);
    EXPECT_EQ(doubled.tubes, 2 * generated.tubes);
    EXPECT_EQ(doubled.catwalks, 2 * generated.catwalks);
    EXPECT_EQ(countSupports(document(), false), own);

    // Clear Auto Supports removes every generated piece and nothing else.
    session.sendCommand(kCmdClearAutoSupports);
    // Two structures are present at this point, and the one command has to remove both.
    EXPECT_EQ(countSupports(document(), true), none);
    EXPECT_EQ(countSupports(document(), false), own);
}

// The refusal must reach the user as a message, leave the document and the undo list as they were,
// and put the sheet's build mode back.
TEST_F(AutoSupportsInTheEditor, GenerateFinalWhileTheTrackCannotBeEditedSaysSoAndGeneratesNothing) {
    ASSERT_TRUE(scene->setEditable(false, 0));  // as the ride preview does
    const int steps = scene->getStepCount();
    std::string message;
    // Two answers are queued for one command, first for the sheet and then for the message box it
    // leads to. runSheet does not fit, as it expects a single dialog.
    answers.expect([](wxDialog& sheet) {
        controlOn<wxRadioButton>(sheet, kGlobalPage, 1004).SetValue(true);
        return int(wxID_OK);
    });
    answers.expect([&message](wxDialog& box) {
        // If the second dialog is of another type, message stays empty and the comparison below
        // fails.
        if (auto* messageBox = dynamic_cast<wxMessageDialogBase*>(&box)) {
            message = messageBox->GetMessage().utf8_str().data();
        }
        return int(wxID_OK);
    });
    session.sendCommand(kCmdAutoSupports);
    EXPECT_EQ(message, "The track cannot be edited now; no supports were generated.");
    EXPECT_EQ(countSupports(document(), true).total(), 0);
    EXPECT_EQ(scene->getStepCount(), steps);

    bool disabled = false;
    // Opens the sheet a second time only to read the selected mode, and leaves with Cancel so that
    // nothing is applied.
    answers.expect([&disabled](wxDialog& sheet) {
        disabled = controlOn<wxRadioButton>(sheet, kGlobalPage, 1001).GetValue();
        return int(wxID_CANCEL);
    });
    session.sendCommand(kCmdAutoSupports);
    EXPECT_TRUE(disabled) << "the build mode went back to Disabled";
    // Makes the track editable again before TearDown closes the editor.
    EXPECT_TRUE(scene->setEditable(true, 0));
}

// Saves the track without and with generated supports, loads both files outside the editor, and
// draws them from the same place. The loaded counts check the file; the difference between the two
// drawings checks the simulator.
TEST_F(AutoSupportsInTheEditor, TheGeneratedSupportsAreSavedAndTheSimulatorDrawsThem) {
    const std::string before = session.file("before.vxtrack");
    const std::string after = session.file("after.vxtrack");
    std::string error;
    // Saved before anything is generated, so that the two files differ by the generated supports.
    ASSERT_EQ(document().saveTrack(before, error), 0) << error;
    chooseBuildMode(1004);
    // Counted now, because the editor is closed before the loaded file is compared with these
    // numbers.
    const std::array<int, 10> tubeKinds = tubesByKind(document());
    const int catwalks = document().supports().getCatwalkCount();
    ASSERT_GT(tubeKinds[7] + tubeKinds[8] + tubeKinds[9], 0);
    ASSERT_EQ(document().saveTrack(after, error), 0) << error;
    // The editor is finished here; the rest uses its own hidden GL context and its own documents.
    closeEditor();

    std::string contextError;
    vx3d::system::HiddenGLContext* context = vx3d::testing::GLContextTest::sharedContext(contextError);
    ASSERT_NE(context, nullptr) << contextError;
    // GL calls go to the current context, so this has to come before the drawing.
    context->makeCurrent();
    supports_drawing::DrawingSetUp drawing(test_folders::programFolder());
    ASSERT_TRUE(drawing.mounted);
    installTrackFileFormat();
    installTrackEquipmentBuilders();
    TrackDocument withSupports;
    TrackDocument without;
    // Pairs each path with the document it fills; load gives 0 on success.
    for (const auto& [path, track] : {std::pair{after, &withSupports}, std::pair{before, &without}}) {
        auto file = vx3d::createNormalFile(path);
        ASSERT_EQ(track->load(*file), 0) << path << ": " << track->getLastError();
    }
    EXPECT_EQ(tubesByKind(withSupports), tubeKinds);
    EXPECT_EQ(withSupports.supports().getCatwalkCount(), catwalks);

    // From beside the first generated brace, the bent it belongs to.
    const STube* brace = nullptr;
    // Ends at the first match, because the condition also tests brace. Negative flags mark a
    // generated piece and type 9 is the brace's kind.
    for (int i = 0; i < withSupports.supports().getTubeCount() && brace == nullptr; ++i) {
        const STube* tube = withSupports.supports().getTube(i);
        if (tube->flags < 0 && tube->type == 9) {
            brace = tube;
        }
    }
    ASSERT_NE(brace, nullptr);
    const vx3d::Vector3 a = brace->getNodeA()->getPosition();
    const vx3d::Vector3 b = brace->getNodeB()->getPosition();
    // The camera looks at the brace's middle from 10 to the side in both x and z and 3 higher,
    // about 14.5 away.
    const vx3d::Vector3 target((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, (a.z + b.z) / 2.0f);
    const vx3d::Vector3 eye(target.x + 10.0f, target.y + 3.0f, target.z + 10.0f);
    int drawn[2] = {};
    TrackDocument* tracks[2] = {&withSupports, &without};
    for (int t = 0; t < 2; ++t) {
        // Clears the tracked GL state before each pass, so the second drawing does not depend on
        // what the first one left.
        supports_drawing::GLState::resetState();
        SimObjectContainer* trackScene = nullptr;
        // trackScene is filled in by the call, so there are two objects to release at the end of
        // each pass.
        RenderSupportContainer* supports = supports_drawing::buildSupports(*tracks[t], trackScene);
        drawn[t] = supports_drawing::drawFrame(*supports, eye, target, false);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << t;
        supports->release();
        trackScene->release();
    }
    // Both passes share eye and target, so the difference comes from the generated supports. With
    // 1000 counted without them, at least 1401 are needed with them.
    EXPECT_GT(drawn[0], drawn[1] + 400) << "with the generated supports " << drawn[0] << ", without " << drawn[1];
}

} // namespace
