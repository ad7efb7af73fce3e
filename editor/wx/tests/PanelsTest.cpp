/*
 * Drives the vertex and support tube panels through real wx windows and checks what they show,
 * enable and report back. A test builds an AcceleratedFrame, gives it panels as children, feeds
 * them records through update, then acts as the user with simulated input or hand-made events.
 * What the panels apply comes back through the recording callbacks into file-wide vectors, which
 * the tests compare with expected lists. The frame owns its panels, so destroying it removes them
 * too. The last test goes through the port and the panel getters instead of holding the panels
 * itself.
 */
#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cmath>
#include <string>
#include <vector>

#include "editor/base/EditorContext.h"
#include "editor/scene/SceneHooks.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/wx/WxUserInterfacePort.h"
#include "editor/wx/frame/WxCommandIds.h"
#include "editor/wx/panels/EditorPanels.h"
#include "editor/wx/panels/SupportTubePanel.h"
#include "editor/wx/panels/VertexPanel.h"
#include "editor/wx/tests/support/WxTestHelpers.h"

namespace {

// The part numbers given to the apply callback, in call order. These vectors outlive a test, so
// one that compares whole lists clears them first.
std::vector<int> applied;
std::vector<int> appliedRolls;  // whole degrees
// The record holds the roll in radians as a float, so it is divided by the radians in one degree
// and rounded. A plain cast could turn an 11 that comes back as 10.9999 into 10.
void recordApply(const VertexPanelRecord& record, int part) {
    applied.push_back(part);
    appliedRolls.push_back(static_cast<int>(std::lround(record.roll / 0.017453292)));
}
std::vector<int> appliedRotations;  // whole degrees
// Notes a rotation only when the call says it changes one, so calls about other properties leave
// the list alone. The angle arrives in radians, as the roll does.
void recordModify(bool, int32_t, bool changeRotation, float rotation, bool, bool, uint32_t) {
    if (changeRotation) {
        appliedRotations.push_back(static_cast<int>(std::lround(rotation / 0.017453292f)));
    }
}
void ignore(EditorContext&) {}
// Only the first action records. The others do nothing, so a test that sees entries in applied
// knows they came through that one slot.
const VertexPanelActions kRecording{recordApply, ignore, ignore, ignore, ignore, ignore, ignore, ignore, ignore};

// A main frame with the editor's letter and digit accelerators (T: top view, 1: the 1x1
// brush) that records every command it receives, and an edit of its own.
struct AcceleratedFrame {
    AcceleratedFrame() : frame(new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(400, 300))) {
        auto* menu = new wxMenu;
        menu->Append(wxIdOf(kCmdViewTop), "&Top\tT");
        menu->Append(wxIdOf(kCmdTerraformBrush1x1), "Terraform 1x1\t1");
        auto* bar = new wxMenuBar;
        bar->Append(menu, "&View");
        frame->SetMenuBar(bar);
        // The same two keys as in the menu labels, set as an explicit table on the frame, so a key
        // that reaches the frame becomes a menu command.
        wxAcceleratorEntry entries[2];
        entries[0].Set(wxACCEL_NORMAL, 'T', wxIdOf(kCmdViewTop));
        entries[1].Set(wxACCEL_NORMAL, '1', wxIdOf(kCmdTerraformBrush1x1));
        frame->SetAcceleratorTable(wxAcceleratorTable(2, entries));
        // commandIdOf turns the window system's id back into the editor's command, the reverse of
        // wxIdOf above, so tests can compare with the kCmd constants directly.
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back(commandIdOf(event.GetId())); });
        ownEdit = new wxTextCtrl(frame, wxID_ANY, "", wxPoint(10, 10), wxSize(200, -1));
        frame->Show();
    }
    ~AcceleratedFrame() {
        // Destroy only queues a top-level window for deletion; the short pump lets the event loop
        // really delete it, with its child panels, before the next test starts.
        frame->Destroy();
        pumpEvents(std::chrono::milliseconds(20));
    }
    // Not owned by a smart pointer: the destructor calls Destroy on whatever this points to, so it
    // must point to a live frame when the test ends.
    wxFrame* frame;
    wxTextCtrl* ownEdit;
    std::vector<int> commands;
};

// Clicks into the edit and types the text as the keyboard does.
void clickAndType(wxTextCtrl& edit, const char* text) {
    // A failed ASSERT here returns from this helper only; the calling test goes on and fails at
    // its own checks.
    ASSERT_TRUE(pumpUntil([&] { return edit.IsShownOnScreen(); }));
    pumpEvents(std::chrono::milliseconds(100));
    wxUIActionSimulator user;
    const wxRect rect = edit.GetScreenRect();
    // Five pixels in from the left edge and half way down, so the click lands inside the edit
    // whatever its size.
    user.MouseMove(rect.GetLeft() + 5, rect.GetTop() + rect.GetHeight() / 2);
    pumpEvents(std::chrono::milliseconds(20));
    user.MouseClick();
    pumpEvents(std::chrono::milliseconds(50));
    // Sets the focus directly as well, so the keys go to this edit even if the click alone did not
    // move it.
    edit.SetFocus();
    pumpEvents(std::chrono::milliseconds(50));
    user.Text(text);
    pumpEvents(std::chrono::milliseconds(150));
}

// The user clicks the spin button's arrow that takes it to position.
void spinTo(wxSpinButton& spin, int position) {
    // The event is built by hand and handled at once, so the panel's handler has run when this
    // returns. No native click takes place; the handler learns the new position from the event.
    wxSpinEvent event(wxEVT_SPIN, spin.GetId());
    event.SetEventObject(&spin);
    event.SetPosition(position);
    spin.GetEventHandler()->ProcessEvent(event);
}

VertexPanelRecord someVertex() {
    // Zeroes every field first, so the roll is 0 and only what is set below differs. The 5.0 in
    // position[2] is what edit 1214 shows as "5.00".
    VertexPanelRecord record{};
    record.relativeRollAllowed = 1;
    record.position[2] = 5.0f;
    return record;
}

TEST(Panels, KeysTypedIntoAPanelNeverReachTheFramesAccelerators) {
    AcceleratedFrame main;
    // The frame's own edit shows that the accelerators do take these keys.
    clickAndType(*main.ownEdit, "t1");
    pumpUntil([&] { return main.commands.size() >= 2; });  // a loaded display delivers late
    EXPECT_EQ(main.commands, (std::vector<int>{kCmdViewTop, kCmdTerraformBrush1x1})) << "typed into the frame itself";

    // Drops the two commands of the first half, so anything found later came from typing into the
    // panel.
    main.commands.clear();
    auto* panel = new VertexPanel(main.frame, kRecording);
    EXPECT_TRUE(panel->IsTopLevel());
    EXPECT_EQ(panel->GetParent(), main.frame);
    const VertexPanelRecord record = someVertex();
    panel->update(&record);
    panel->SetPosition(wxPoint(450, 0));
    panel->showAndActivate();
    auto* edit = dynamic_cast<wxTextCtrl*>(panel->FindWindow(1214));
    ASSERT_NE(edit, nullptr) << "control ids are window ids";
    EXPECT_EQ(edit->GetValue(), "5.00");
    // ChangeValue sends no text event, unlike SetValue, so preparing the edit cannot itself cause
    // an apply.
    edit->ChangeValue("");
    clickAndType(*edit, "t1");
    pumpUntil([&] { return edit->GetValue() == "t1"; });
    EXPECT_EQ(edit->GetValue(), "t1");
    EXPECT_TRUE(main.commands.empty()) << "no view and no brush changed";
    // "t1" is not a number: the edit keeps the text, but no value is applied.
    EXPECT_TRUE(applied.empty());
}

TEST(Panels, TheViewsShowTheModelsAndForwardTheUsersActions) {
    AcceleratedFrame main;
    applied.clear();
    auto* panel = new VertexPanel(main.frame, kRecording);
    // A null record means no vertex is selected: the edit falls back to "0" and the controls are
    // disabled.
    panel->update(nullptr);
    auto* roll = dynamic_cast<wxTextCtrl*>(panel->FindWindow(1229));
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->GetValue(), "0");
    EXPECT_FALSE(roll->IsEnabled());
    EXPECT_FALSE(panel->FindWindow(1314)->IsEnabled());

    const VertexPanelRecord record = someVertex();
    panel->update(&record);
    EXPECT_TRUE(roll->IsEnabled());
    roll->SetValue("300");  // as typed: a text change event
    // Exactly one entry: filling the panel by update applied nothing, and the changed roll text
    // applied part 0 once.
    EXPECT_EQ(applied, std::vector<int>{0});
    // The press is sent straight to the button's handler, so the simulated mouse is not needed. It
    // adds part 2 behind the 0 already there.
    wxCommandEvent press(wxEVT_BUTTON, 1315);
    press.SetEventObject(panel->FindWindow(1315));
    panel->FindWindow(1315)->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(applied, (std::vector<int>{0, 2}));

    auto* tubes = new SupportTubePanel(main.frame, [](bool, int32_t, bool, float, bool, bool, uint32_t) {
        applied.push_back(-1);
    });
    BeamSelectionInfo info{};
    info.beamSelected = 1;
    info.beamKind = 4;
    info.severalSelected = 1;
    tubes->update(&info);
    EXPECT_TRUE(tubes->FindWindow(1288)->IsEnabled());
    EXPECT_TRUE(tubes->FindWindow(1342)->IsEnabled()) << "the warning";
    // rotationApplicable was left at 0, so the rotation edit stays disabled although a beam is
    // selected.
    EXPECT_FALSE(tubes->FindWindow(1295)->IsEnabled());
}

// With no beam selected no kind shows checked; the warning is red only with several selected.
TEST(Panels, TheSupportPanelChecksNoKindWithoutABeamAndWarnsInRedOnlyForSeveral) {
    AcceleratedFrame main;
    auto* tubes = new SupportTubePanel(main.frame, recordModify);
    // Counts checked buttons over all ten ids, 1282 to 1291, so a second checked kind would show
    // as 2 and not go unnoticed.
    const auto checkedKinds = [tubes] {
        int checked = 0;
        for (int id = 1282; id <= 1291; ++id) {
            checked += dynamic_cast<wxRadioButton*>(tubes->FindWindow(id))->GetValue() ? 1 : 0;
        }
        return checked;
    };
    wxWindow* warning = tubes->FindWindow(1342);
    tubes->update(nullptr);
    EXPECT_EQ(checkedKinds(), 0);
    EXPECT_NE(warning->GetForegroundColour(), *wxRED);

    BeamSelectionInfo info{};
    info.beamSelected = 1;
    info.beamKind = 4;
    info.colourApplicable = 1;
    tubes->update(&info);
    // Kind 4 is shown by button 1288; the count of 1 below shows that it is the only one checked.
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(tubes->FindWindow(1288))->GetValue());
    EXPECT_EQ(checkedKinds(), 1);
    EXPECT_NE(warning->GetForegroundColour(), *wxRED) << "one support selected";
    info.severalSelected = 1;
    tubes->update(&info);
    EXPECT_EQ(warning->GetForegroundColour(), *wxRED);
    // Going back to no selection must undo both the checked kind and the red colour, not just
    // leave the last state standing.
    tubes->update(nullptr);
    EXPECT_EQ(checkedKinds(), 0) << "the selection went";
    EXPECT_NE(warning->GetForegroundColour(), *wxRED);
}

TEST(Panels, NumberEditsDropOtherCharacters) {
    AcceleratedFrame main;
    auto* vertex = new VertexPanel(main.frame, kRecording);
    auto* tubes = new SupportTubePanel(main.frame, recordModify);
    const VertexPanelRecord record = someVertex();
    vertex->update(&record);
    BeamSelectionInfo info{};
    info.beamSelected = 1;
    info.rotationApplicable = 1;
    tubes->update(&info);
    // Each row types text into one edit and names what must remain. The rules differ by edit: 1229
    // takes whole numbers, so "1.5" loses its dot and becomes "15", while 1212 keeps the dot and
    // drops the x. Signs survive: "a-4b" leaves "-4" and "+1e2" leaves "+12".
    const struct {
        wxWindow* panel;
        int id;
        const char* typed;
        const char* shown;
    } cases[] = {
        {vertex, 1212, "1.5x", "1.5"},  {vertex, 1213, "-2,5 m", "-2,5"}, {vertex, 1214, "t1", "t1"},
        {vertex, 1220, "4a", "4a"},     {vertex, 1229, "1.5", "15"},      {vertex, 1229, "a-4b", "-4"},
        {tubes, 1295, "9x0", "90"},     {tubes, 1295, "+1e2", "+12"},
    };
    for (const auto& c : cases) {
        auto* edit = dynamic_cast<wxTextCtrl*>(c.panel->FindWindow(c.id));
        ASSERT_NE(edit, nullptr) << c.id;
        // Several rows use the same edit, so the text left by the row before is replaced first.
        edit->ChangeValue("");
        typeInto(*edit, c.typed);
        EXPECT_EQ(edit->GetValue(), c.shown) << c.id << " typed " << c.typed;
    }
}

TEST(Panels, SpinButtonsStepTheirEditsWithinTheirRanges) {
    AcceleratedFrame main;
    applied.clear();
    appliedRolls.clear();
    appliedRotations.clear();
    auto* vertex = new VertexPanel(main.frame, kRecording);
    auto* tubes = new SupportTubePanel(main.frame, recordModify);
    auto* rollSpin = dynamic_cast<wxSpinButton*>(vertex->FindWindow(1231));
    auto* rotationSpin = dynamic_cast<wxSpinButton*>(tubes->FindWindow(1294));
    ASSERT_NE(rollSpin, nullptr);
    ASSERT_NE(rotationSpin, nullptr);
    EXPECT_EQ(rollSpin->GetMin(), -270);
    EXPECT_EQ(rollSpin->GetMax(), 270);
    EXPECT_EQ(rotationSpin->GetMin(), -180);
    EXPECT_EQ(rotationSpin->GetMax(), 180);

    // Nothing selected: both disabled.
    vertex->update(nullptr);
    tubes->update(nullptr);
    EXPECT_FALSE(rollSpin->IsEnabled());
    EXPECT_FALSE(rotationSpin->IsEnabled());

    // The update puts the shown values on the spins and applies nothing.
    VertexPanelRecord record = someVertex();
    // The vertex record takes its roll in radians, here 10 degrees, while the beam info below
    // takes its rotation in whole degrees. The spins show degrees for both.
    record.roll = 10.0f * 0.017453292f;
    vertex->update(&record);
    BeamSelectionInfo info{};
    info.beamSelected = 1;
    info.rotationApplicable = 1;
    info.rotation = -30;
    tubes->update(&info);
    EXPECT_TRUE(rollSpin->IsEnabled());
    EXPECT_TRUE(rotationSpin->IsEnabled());
    EXPECT_EQ(rollSpin->GetValue(), 10);
    EXPECT_EQ(rotationSpin->GetValue(), -30);
    // Putting values into the edits and spins must not look like user input, or selecting an
    // object would already change it.
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(appliedRotations.empty());

    // A step writes the edit, which applies the new value.
    spinTo(*rollSpin, 11);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(vertex->FindWindow(1229))->GetValue(), "11");
    spinTo(*rotationSpin, -31);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(tubes->FindWindow(1295))->GetValue(), "-31");
    // One step gives one apply, not one for the spin and another for the edit it writes.
    EXPECT_EQ(applied, std::vector<int>{0});
    EXPECT_EQ(appliedRolls, std::vector<int>{11});
    EXPECT_EQ(appliedRotations, std::vector<int>{-31});

    // A typed number follows onto the spin, held inside its range.
    dynamic_cast<wxTextCtrl*>(tubes->FindWindow(1295))->SetValue("300");
    // Only the spin is held at its maximum of 180. The typed 300 is applied as it stands, as the
    // next check shows.
    EXPECT_EQ(rotationSpin->GetValue(), 180);
    EXPECT_EQ(appliedRotations, (std::vector<int>{-31, 300}));
}

TEST(Panels, ThePortReachesThePanelsTheFrameMade) {
    AcceleratedFrame main;
    WxUserInterfacePort port;
    port.showVertexPanel();  // before the panels exist: nothing
    EXPECT_FALSE(port.isSupportTubePanelVisible());
    // From here on the getters return the panels, which belong to the frame and start hidden.
    createEditorPanels(main.frame);
    ASSERT_NE(getVertexPanel(), nullptr);
    ASSERT_NE(getSupportTubePanel(), nullptr);
    EXPECT_FALSE(getVertexPanel()->IsShown());
    port.showSupportTubePanel();
    EXPECT_TRUE(port.isSupportTubePanelVisible());
    const VertexPanelRecord record = someVertex();
    port.updateVertexPanel(&record);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(getVertexPanel()->FindWindow(1214))->GetValue(), "5.00");
    // Closing only hides the panel; the object stays, so the getter still returns it and it can be
    // shown again.
    getSupportTubePanel()->Close();
    EXPECT_FALSE(port.isSupportTubePanelVisible()) << "closing hides";
    EXPECT_NE(getSupportTubePanel(), nullptr);
    main.frame->Destroy();
    pumpEvents(std::chrono::milliseconds(20));
    // The first frame is gone, and the destructor of main still calls Destroy on this pointer, so
    // it gets a live frame to work on.
    main.frame = new wxFrame(nullptr, wxID_ANY, "spare");
    EXPECT_EQ(getVertexPanel(), nullptr) << "gone with the frame";
    EXPECT_EQ(getSupportTubePanel(), nullptr);
    // With no panels left this call must simply return.
    port.updateVertexPanel(nullptr);
    // The hooks sit in the program-wide context and would outlive this test, so they are cleared
    // for the tests after it.
    for (SceneHook hook : {SceneHook::kSegmentSettings, SceneHook::kVertexPanel, SceneHook::kSupportTubePanel}) {
        programContext().setSceneHook(hook, nullptr);
    }
}

} // namespace
