#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "editor/scene/SceneHooks.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/wx/WxUserInterfacePort.h"
#include "editor/wx/frame/WxCommandIds.h"
#include "editor/wx/panels/EditorPanels.h"
#include "editor/wx/panels/SupportTubePanel.h"
#include "editor/wx/panels/VertexPanel.h"
#include "editor/wx/tests/support/WxTestHelpers.h"

namespace {

std::vector<int> applied;
void recordApply(const VertexPanelRecord&, int part) { applied.push_back(part); }
void ignore() {}
const VertexPanelActions kRecording{recordApply, ignore, ignore, ignore, ignore, ignore, ignore, ignore, ignore};

// A main frame with the editor's letter and digit accelerators (T: top view, 1: the 1x1
// brush) that records every command it receives, and an edit of its own.
struct AcceleratedFrame {
    AcceleratedFrame() : frame(new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(400, 300))) {
        auto* menu = new wxMenu;
        menu->Append(wxIdOf(40043), "&Top\tT");
        menu->Append(wxIdOf(40252), "Terraform 1x1\t1");
        auto* bar = new wxMenuBar;
        bar->Append(menu, "&View");
        frame->SetMenuBar(bar);
        wxAcceleratorEntry entries[2];
        entries[0].Set(wxACCEL_NORMAL, 'T', wxIdOf(40043));
        entries[1].Set(wxACCEL_NORMAL, '1', wxIdOf(40252));
        frame->SetAcceleratorTable(wxAcceleratorTable(2, entries));
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back(commandIdOf(event.GetId())); });
        ownEdit = new wxTextCtrl(frame, wxID_ANY, "", wxPoint(10, 10), wxSize(200, -1));
        frame->Show();
    }
    ~AcceleratedFrame() {
        frame->Destroy();
        pumpEvents(std::chrono::milliseconds(20));
    }
    wxFrame* frame;
    wxTextCtrl* ownEdit;
    std::vector<int> commands;
};

// Clicks into the edit and types the text as the keyboard does.
void clickAndType(wxTextCtrl& edit, const char* text) {
    ASSERT_TRUE(pumpUntil([&] { return edit.IsShownOnScreen(); }));
    pumpEvents(std::chrono::milliseconds(100));
    wxUIActionSimulator user;
    const wxRect rect = edit.GetScreenRect();
    user.MouseMove(rect.GetLeft() + 5, rect.GetTop() + rect.GetHeight() / 2);
    pumpEvents(std::chrono::milliseconds(20));
    user.MouseClick();
    pumpEvents(std::chrono::milliseconds(50));
    edit.SetFocus();
    pumpEvents(std::chrono::milliseconds(50));
    user.Text(text);
    pumpEvents(std::chrono::milliseconds(150));
}

VertexPanelRecord someVertex() {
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
    EXPECT_EQ(main.commands, (std::vector<int>{40043, 40252})) << "typed into the frame itself";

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
    edit->ChangeValue("");
    clickAndType(*edit, "t1");
    pumpUntil([&] { return edit->GetValue() == "t1"; });
    EXPECT_EQ(edit->GetValue(), "t1");
    EXPECT_TRUE(main.commands.empty()) << "no view and no brush changed";
    EXPECT_TRUE(applied.empty());
}

TEST(Panels, TheViewsShowTheModelsAndForwardTheUsersActions) {
    AcceleratedFrame main;
    applied.clear();
    auto* panel = new VertexPanel(main.frame, kRecording);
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
    EXPECT_EQ(applied, std::vector<int>{0});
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
    EXPECT_FALSE(tubes->FindWindow(1295)->IsEnabled());
}

TEST(Panels, ThePortReachesThePanelsTheFrameMade) {
    AcceleratedFrame main;
    WxUserInterfacePort port;
    port.showVertexPanel();  // before the panels exist: nothing
    EXPECT_FALSE(port.isSupportTubePanelVisible());
    createEditorPanels(main.frame);
    ASSERT_NE(getVertexPanel(), nullptr);
    ASSERT_NE(getSupportTubePanel(), nullptr);
    EXPECT_FALSE(getVertexPanel()->IsShown());
    port.showSupportTubePanel();
    EXPECT_TRUE(port.isSupportTubePanelVisible());
    const VertexPanelRecord record = someVertex();
    port.updateVertexPanel(&record);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(getVertexPanel()->FindWindow(1214))->GetValue(), "5.00");
    getSupportTubePanel()->Close();
    EXPECT_FALSE(port.isSupportTubePanelVisible()) << "closing hides";
    EXPECT_NE(getSupportTubePanel(), nullptr);
    main.frame->Destroy();
    pumpEvents(std::chrono::milliseconds(20));
    main.frame = new wxFrame(nullptr, wxID_ANY, "spare");
    EXPECT_EQ(getVertexPanel(), nullptr) << "gone with the frame";
    EXPECT_EQ(getSupportTubePanel(), nullptr);
    port.updateVertexPanel(nullptr);
    for (SceneHook hook : {SceneHook::kSegmentSettings, SceneHook::kVertexPanel, SceneHook::kSupportTubePanel}) {
        setSceneHook(hook, nullptr);
    }
}

} // namespace
