// The wooden-support plug-in in the editor, in process under Xvfb: the built
// plugins/Grainwick10.so loaded by the editor's plug-in host from the program folder, its
// settings sheet answered through wx's modal-dialog hook by control ids (the plug-in shows its
// own sheet, so the editor's port never sees it), the demo track edited through the workers.
#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/msgdlg.h>
#include <wx/propdlg.h>

// wx (and its GL canvas) before the engine's GL names.
#include "editor/wx/controls/CMyMainFrameWnd.h"
#include "editor/wx/view/CMainView.h"
#include "plugins/woodsupports/wx/tests/support/ModalAnswers.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/commands/VXChangeVertexCommand.h"
#include "editor/commands/VXClearAutoSupports.h"
#include "editor/document/CMainDoc.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/EditorOptions.h"
#include "editor/shell/PlugInCommands.h"
#include "editor/shell/PlugInMenus.h"
#include "editor/shell/ViewGLWorkers.h"
#include "editor/workers/AutoSupportTool.h"
#include "editor/workers/EditPattern.h"
#include "editor/workers/EditWorkers.h"
#include "editor/wx/tests/support/EditorRun.h"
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

using editor_run::editorApp;
using editor_run::ProgramFolder;
using woodsupports::testing::controlOn;
using woodsupports::testing::ModalAnswers;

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

std::ostream& operator<<(std::ostream& out, const SupportCounts& c) {
    return out << c.tubes << " tubes, " << c.catwalks << " catwalks, " << c.fundaments << " fundaments, "
               << c.freeNodes << " free nodes";
}

SupportCounts countSupports(TrackDocument& document, bool generated) {
    const auto owned = [generated](int32_t owner) { return (owner < 0) == generated; };
    SupportCounts counts;
    for (int i = 0; i < document.tubes.getCount(); ++i) {
        counts.tubes += owned(document.tubes.get(i)->flags);
    }
    for (int i = 0; i < document.catwalks.getCount(); ++i) {
        counts.catwalks += owned(document.catwalks.get(i)->flags);
    }
    for (int i = 0; i < document.getFundamentCount(); ++i) {
        counts.fundaments += owned(document.getFundament(i)->flags);
    }
    for (int i = 0; i < document.freeNodes.getCount(); ++i) {
        counts.freeNodes += owned(document.freeNodes.get(i)->flags);
    }
    return counts;
}

// The document's tubes counted by kind (0-9).
std::array<int, 10> tubesByKind(const TrackDocument& document) {
    std::array<int, 10> counts{};
    for (int i = 0; i < document.getTubeCount(); ++i) {
        const int32_t type = document.getTube(i)->type;
        if (type >= 0 && type < 10) {
            ++counts[size_t(type)];
        }
    }
    return counts;
}

// The highest preview point within radius of (x, z) across the track; -1 when none.
float highestPreviewPointNear(const TrackDocument& document, float x, float z, float radius) {
    float highest = -1.0f;
    for (const vx3d::Vector3& p : document.autoSupportPoints) {
        if ((p.x - x) * (p.x - x) + (p.z - z) * (p.z - z) <= radius * radius) {
            highest = std::max(highest, p.y);
        }
    }
    return highest;
}

class AutoSupportsInTheEditor : public ::testing::Test {
protected:
    void SetUp() override {
        editor_run::storeShowTip(false);
        editor_run::storeEditorOption("ShowInfoAfterLoad", false);  // the demo has a description
        const std::string track = folder.file("tracks/Tarvelon Demo.vxtrack");
        ASSERT_TRUE(editorApp().InitInstance({folder.program(), track}));
        view = editorApp().getMainFrame()->getView();
        ASSERT_TRUE(pumpUntil([&] { return view->getFrameCount() > 0; }));
        scene = getScene();
        // The main frame's plug-in discovery, until the frame makes it itself.
        if (scene->getPlugIns().empty()) {
            const std::filesystem::path program = std::filesystem::path(folder.program()).parent_path();
            scene->installPlugIns(program.string(), (program / "plugins").string());
        }
        ASSERT_NE(scene->getCurrentAutoSupportPlugIn(), nullptr);
        ASSERT_EQ(scene->getCurrentAutoSupportPlugIn()->getName(), "Grain Wick v.1.0.3");
    }
    void TearDown() override { closeEditor(); }

    void closeEditor() {
        if (closed) {
            return;
        }
        closed = true;
        // The edits are the test's: closing asks nothing.
        clearDocumentModified();
        if (CMyMainFrameWnd* frame = editorApp().getMainFrame()) {
            frame->Close();
        }
        EXPECT_TRUE(pumpUntil([&] { return editorApp().getMainFrame() == nullptr; }));
        EXPECT_EQ(editorApp().ExitInstance(), 0);
    }

    TrackDocument& document() { return *scene->getDocument(); }

    // Opens the tool's sheet, which the user changes as act says and leaves with OK.
    void runSheet(const std::function<void(wxDialog&)>& act) {
        answers.expect([act](wxDialog& sheet) {
            // Nothing is selected: the sheet opens on its global page.
            EXPECT_EQ(dynamic_cast<wxPropertySheetDialog&>(sheet).GetBookCtrl()->GetSelection(), 0);
            act(sheet);
            return int(wxID_OK);
        });
        runAutoSupportTool();
        EXPECT_EQ(answers.shown(), ++sheetsShown);
    }
    void chooseBuildMode(int id, bool clearPrevious = true) {
        runSheet([id, clearPrevious](wxDialog& sheet) {
            controlOn<wxRadioButton>(sheet, kGlobalPage, id).SetValue(true);
            controlOn<wxCheckBox>(sheet, kGlobalPage, 1011).SetValue(clearPrevious);
        });
    }
    // The top view's pixels in the preview's colour: a frame drawn as a paint draws it and
    // read back before it is swapped.
    int previewPixels() {
        EXPECT_EQ(scene->getCurrentView(), scene->getView(VXScene::kTopView));
        if (!view->makeCurrent()) {
            ADD_FAILURE() << "the view's context";
            return 0;
        }
        const int width = view->getClientWidth();
        const int height = view->getClientHeight();
        OnViewDraw();
        glFinish();
        std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        const EditorColour colour = editorOptions().autoSupportLineColour;
        int count = 0;
        for (size_t i = 0; i < rgb.size(); i += 3) {
            count += std::abs(rgb[i] - colour.red) <= 12 && std::abs(rgb[i + 1] - colour.green) <= 12 &&
                     std::abs(rgb[i + 2] - colour.blue) <= 12;
        }
        return count;
    }

    ProgramFolder folder{"autosupports"};
    ModalAnswers answers;
    int sheetsShown = 0;
    bool closed = false;
    VXScene* scene = nullptr;
    CMainView* view = nullptr;
};

TEST_F(AutoSupportsInTheEditor, ThePreviewFollowsTheTrackAndDisabledTakesItAway) {
    EXPECT_NE(folder.readLog().find("Plugin Grainwick10.so is valid"), std::string::npos) << folder.readLog();
    // The Auto Support Generator menu names the plug-in, checked as the current generator.
    const PlugInMenus menus = buildPlugInMenus(*scene);
    ASSERT_FALSE(menus.autoSupportItems.empty());
    EXPECT_EQ(menus.autoSupportItems[0].id, 40235);
    EXPECT_EQ(menus.autoSupportItems[0].label, "Grain Wick v.1.0.3");
    EXPECT_TRUE(menus.autoSupportItems[0].checked);
    EXPECT_TRUE(isAutoSupportItemChecked(40235));
    EXPECT_EQ(previewPixels(), 0) << "the preview colour before any preview";

    chooseBuildMode(1002);
    ASSERT_FALSE(document().autoSupportBeams.empty());
    EXPECT_FALSE(document().autoSupportPoints.empty());
    EXPECT_FALSE(document().autoSupportNodes.empty());
    EXPECT_GT(previewPixels(), 200);

    // The user lifts a vertex by 6 m; the preview is rebuilt around it.
    const int index = document().getVertexCount() / 2;
    const BezrVertex& vertex = *document().getVertex(index);
    const vx3d::Vector3 lift(0.0f, 6.0f, 0.0f);
    const float before = highestPreviewPointNear(document(), vertex.position.x, vertex.position.z, 2.0f);
    ASSERT_GT(before, 0.0f) << "no preview under the vertex";
    VXChangeVertexCommand::VertexValues values;
    values.controlPoint1 = vx3d::Vector3::sum(vertex.controlPoint1, lift);
    values.position = vx3d::Vector3::sum(vertex.position, lift);
    values.controlPoint2 = vx3d::Vector3::sum(vertex.controlPoint2, lift);
    values.continuousRoll = vertex.continuousRoll;
    values.relativeRoll = vertex.relativeRoll;
    values.lockHandles = vertex.lockHandles;
    values.roll = vertex.roll;
    ASSERT_TRUE(runEditPattern(
        [&](TrackDocument& track) -> Command* { return new VXChangeVertexCommand(track, index, 0, values); }));
    const float after = highestPreviewPointNear(document(), values.position.x, values.position.z, 2.0f);
    EXPECT_GT(after, before + 4.0f);

    chooseBuildMode(1001);
    EXPECT_TRUE(document().autoSupportBeams.empty());
    EXPECT_TRUE(document().autoSupportPoints.empty());
    EXPECT_EQ(previewPixels(), 0);
}

TEST_F(AutoSupportsInTheEditor, GenerateFinalIsOneUndoStepAndLeavesTheTracksOwnSupportsAlone) {
    const SupportCounts own = countSupports(document(), false);
    const SupportCounts none = countSupports(document(), true);
    ASSERT_GT(own.total(), 0) << "the demo track has supports of its own";
    ASSERT_EQ(none.total(), 0);
    const int steps = scene->getStepCount();

    chooseBuildMode(1004);
    EXPECT_EQ(scene->getStepCount(), steps + 1);
    EXPECT_EQ(scene->getUndoCaption(), "generate support structure");
    const SupportCounts generated = countSupports(document(), true);
    EXPECT_GT(generated.tubes, 0);
    EXPECT_GT(generated.catwalks, 0);
    EXPECT_GT(generated.fundaments, 0);
    EXPECT_EQ(countSupports(document(), false), own);
    EXPECT_TRUE(document().autoSupportBeams.empty()) << "the preview is cleared";

    OnEditUndo();
    EXPECT_EQ(countSupports(document(), true), none);
    EXPECT_EQ(countSupports(document(), false), own);
    OnEditRedo();
    EXPECT_EQ(countSupports(document(), true), generated);

    // Again with Clear Previous Structure: the same count; without: twice as many.
    chooseBuildMode(1004, true);
    EXPECT_EQ(countSupports(document(), true), generated);
    chooseBuildMode(1004, false);
    const SupportCounts doubled = countSupports(document(), true);
    EXPECT_EQ(doubled.tubes, 2 * generated.tubes);
    EXPECT_EQ(doubled.catwalks, 2 * generated.catwalks);
    EXPECT_EQ(countSupports(document(), false), own);

    // Clear Auto Supports removes every generated piece and nothing else.
    ASSERT_TRUE(runEditPattern([](TrackDocument& track) -> Command* {
        return new VXClearAutoSupports(track, getLocalizedText("edit.cmd.clearautosupports"));
    }));
    EXPECT_EQ(countSupports(document(), true), none);
    EXPECT_EQ(countSupports(document(), false), own);
}

TEST_F(AutoSupportsInTheEditor, GenerateFinalWhileTheTrackCannotBeEditedSaysSoAndGeneratesNothing) {
    ASSERT_TRUE(scene->setEditable(false, 0));  // as the ride preview does
    const int steps = scene->getStepCount();
    std::string message;
    answers.expect([](wxDialog& sheet) {
        controlOn<wxRadioButton>(sheet, kGlobalPage, 1004).SetValue(true);
        return int(wxID_OK);
    });
    answers.expect([&message](wxDialog& box) {
        if (auto* messageBox = dynamic_cast<wxMessageDialogBase*>(&box)) {
            message = messageBox->GetMessage().utf8_str().data();
        }
        return int(wxID_OK);
    });
    runAutoSupportTool();
    EXPECT_EQ(message, "The track cannot be edited now; no supports were generated.");
    EXPECT_EQ(countSupports(document(), true).total(), 0);
    EXPECT_EQ(scene->getStepCount(), steps);

    bool disabled = false;
    answers.expect([&disabled](wxDialog& sheet) {
        disabled = controlOn<wxRadioButton>(sheet, kGlobalPage, 1001).GetValue();
        return int(wxID_CANCEL);
    });
    runAutoSupportTool();
    EXPECT_TRUE(disabled) << "the build mode went back to Disabled";
    EXPECT_TRUE(scene->setEditable(true, 0));
}

TEST_F(AutoSupportsInTheEditor, TheGeneratedSupportsAreSavedAndTheSimulatorDrawsThem) {
    const std::string before = folder.file("before.vxtrack");
    const std::string after = folder.file("after.vxtrack");
    std::string error;
    ASSERT_EQ(document().saveTrack(before, error), 0) << error;
    chooseBuildMode(1004);
    const std::array<int, 10> tubeKinds = tubesByKind(document());
    const int catwalks = document().getCatwalkCount();
    ASSERT_GT(tubeKinds[7] + tubeKinds[8] + tubeKinds[9], 0);
    ASSERT_EQ(document().saveTrack(after, error), 0) << error;
    closeEditor();

    std::string contextError;
    vx3d::system::HiddenGLContext* context = vx3d::testing::GLContextTest::sharedContext(contextError);
    ASSERT_NE(context, nullptr) << contextError;
    context->makeCurrent();
    supports_drawing::DrawingSetUp drawing(TARVELON_PROGRAM_DIR);
    ASSERT_TRUE(drawing.mounted);
    installTrackFileFormat();
    installTrackEquipmentBuilders();
    TrackDocument withSupports;
    TrackDocument without;
    for (const auto& [path, track] : {std::pair{after, &withSupports}, std::pair{before, &without}}) {
        auto file = vx3d::createNormalFile(path);
        ASSERT_EQ(track->load(*file), 0) << path << ": " << track->getLastError();
    }
    EXPECT_EQ(tubesByKind(withSupports), tubeKinds);
    EXPECT_EQ(withSupports.getCatwalkCount(), catwalks);

    // From beside the first generated brace, the bent it belongs to.
    const STube* brace = nullptr;
    for (int i = 0; i < withSupports.getTubeCount() && brace == nullptr; ++i) {
        const STube* tube = withSupports.getTube(i);
        if (tube->flags < 0 && tube->type == 9) {
            brace = tube;
        }
    }
    ASSERT_NE(brace, nullptr);
    const vx3d::Vector3 a = brace->getNodeA()->getPosition();
    const vx3d::Vector3 b = brace->getNodeB()->getPosition();
    const vx3d::Vector3 target((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, (a.z + b.z) / 2.0f);
    const vx3d::Vector3 eye(target.x + 10.0f, target.y + 3.0f, target.z + 10.0f);
    int drawn[2] = {};
    TrackDocument* tracks[2] = {&withSupports, &without};
    for (int t = 0; t < 2; ++t) {
        supports_drawing::GLState::resetState();
        SimObjectContainer* trackScene = nullptr;
        RenderSupportContainer* supports = supports_drawing::buildSupports(*tracks[t], trackScene);
        drawn[t] = supports_drawing::drawFrame(*supports, eye, target, false);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << t;
        supports->release();
        trackScene->release();
    }
    EXPECT_GT(drawn[0], drawn[1] + 400) << "with the generated supports " << drawn[0] << ", without " << drawn[1];
}

} // namespace
