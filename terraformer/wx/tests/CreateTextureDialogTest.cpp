/*
 * Drives the create-texture dialog as a user would and checks what reaches the model, the port and
 * the terrain. Clicks and typing are imitated by events handed straight to the dialog, which
 * handles them before the next line runs. The fixture gives each test reset program state, a new
 * terrain and a temporary program folder. The last test runs the dialog modally and follows a
 * texture from creation through blur and save to the terrain's texture name.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>

#include "editor/wx/tests/support/DialogTestHelpers.h"
#include "engine/platform/PathHelpers.h"
#include "engine/tests/TempFolder.h"
#include "terraformer/shell/TerraformerState.h"
#include "terraformer/tests/support/RecordingPort.h"
#include "terraformer/util/TerraText.h"
#include "terraformer/wx/CreateTextureDialog.h"
#include "terraformer/wx/PreviewPanel.h"

namespace terraformer {
namespace {

class CreateTextureDialogTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so folder.path is ready here. The path cache is
    // cleared last, so no lookup made before the folders existed is used.
    CreateTextureDialogTest() {
        resetTerraformerState();
        newTerrain(terraformerState().terrain);
        setProgramFolder(folder.path.string());
        std::filesystem::create_directories(folder.path / "TeraTextures");
        vx3d::system::clearPathCache();
    }
    // Runs before folder is destroyed; the program state and folder are global and would otherwise
    // carry over into the next test.
    ~CreateTextureDialogTest() override {
        resetTerraformerState();
        setProgramFolder("");
    }

    RecordingPort port;
    TempFolder folder{"terraformer_wx_texture"};
};

TEST_F(CreateTextureDialogTest, FieldsAndBoxesStartCheckedAndABoxGreysItsBand) {
    CreateTextureDialog dialog(nullptr, terraformerState().terrain);
    EXPECT_EQ(dialog.GetTitle(), "Create Texture...");
    EXPECT_EQ(wxDynamicCast(dialog.FindWindow(kGrassShiftField), wxTextCtrl)->GetValue(), "4.0");
    EXPECT_EQ(wxDynamicCast(dialog.FindWindow(kSnowHeightField), wxTextCtrl)->GetValue(), "75.0");
    EXPECT_FALSE(dialog.FindWindow(kSaveTextureButton)->IsEnabled());
    // The preview stands right of the fields, 10 down, at its full size.
    EXPECT_EQ(dialog.previewPanel().GetPosition().y, 10);
    for (const int field : {int(kGrassShiftField), int(kSandHeightField), int(kSnowHeightField)}) {
        EXPECT_GT(dialog.previewPanel().GetPosition().x, dialog.FindWindow(field)->GetRect().GetRight()) << field;
    }
    EXPECT_EQ(dialog.previewPanel().GetSize(), wxSize(512, 512));

    auto* sand = wxDynamicCast(dialog.FindWindow(kSandBox), wxCheckBox);
    ASSERT_TRUE(sand->GetValue());
    // SetValue changes the box without sending an event, so the click event is built by hand, with
    // 0 as its unchecked state.
    sand->SetValue(false);
    wxCommandEvent clicked(wxEVT_CHECKBOX, kSandBox);
    clicked.SetEventObject(sand);
    clicked.SetInt(0);
    dialog.ProcessWindowEvent(clicked);
    EXPECT_FALSE(dialog.FindWindow(kSandHeightField)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(1089)->IsEnabled());
    EXPECT_TRUE(dialog.FindWindow(kSnowHeightField)->IsEnabled());

    // ChangeValue, unlike SetValue, sends no text event; the dialog hears of the new text once,
    // through the event below.
    wxDynamicCast(dialog.FindWindow(kGrassShiftField), wxTextCtrl)->ChangeValue("6.5");
    wxCommandEvent typed(wxEVT_TEXT, kGrassShiftField);
    typed.SetString("6.5");
    dialog.ProcessWindowEvent(typed);
    EXPECT_FLOAT_EQ(dialog.model().settings().grassShift, 6.5f);
}

TEST_F(CreateTextureDialogTest, AClickOnASwatchChoosesItsColour) {
    CreateTextureDialog dialog(nullptr, terraformerState().terrain);
    port.chosenColours = {{200, 10, 20}};
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.m_x = 150;
    click.m_y = 70;
    click.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(click);
    // Stops the test here if no colour was asked for, since the next line reads element 0.
    ASSERT_EQ(port.shownColours.size(), 1u);
    EXPECT_EQ(port.shownColours[0], (RgbColour{66, 90, 54}));
    EXPECT_EQ(dialog.model().colour(kGrassClass), (RgbColour{200, 10, 20}));
}

TEST_F(CreateTextureDialogTest, CreateShowsTheTextureAndSaveInAModalRunAppliesIt) {
    TerrainModel& terrain = terraformerState().terrain;
    port.savePath = (folder.path / "TeraTextures" / "made.tga").string();
    int code = 0;
    wxTEST_DIALOG(code = openCreateTextureDialog(nullptr), ExpectDialog<CreateTextureDialog>([](CreateTextureDialog* dialog) {
                      // A fixed seed, set before createTexture, gives the same texture on every
                      // run.
                      dialog->model().seedSource = [] { return 3u; };
                      dialog->createTexture();
                      EXPECT_EQ(wxDynamicCast(dialog->FindWindow(kTextureProgressBar), wxGauge)->GetValue(), 100);
                      EXPECT_TRUE(dialog->FindWindow(kSaveTextureButton)->IsEnabled());
                      // A flat terrain at 0 is sand all over, shown at the preview's place.
                      const wxImage shown = dialog->previewPanel().shownBitmap().ConvertToImage();
                      EXPECT_EQ(shown.GetWidth(), 512);
                      // The tolerance leaves room for variation within the texture: red may be 153
                      // to 233 and, below, blue 112 to 172.
                      EXPECT_NEAR(shown.GetRed(100, 100), 193, 40);
                      EXPECT_NEAR(shown.GetBlue(100, 100), 142, 30);
                      dialog->blurTexture();
                      // The save's result becomes the modal run's return code, checked as wxID_OK
                      // below.
                      return dialog->saveTexture();
                  }));
    EXPECT_EQ(code, wxID_OK);
    // The terrain keeps the path relative to the program folder, with a backslash, although the
    // port answered with an absolute path.
    EXPECT_EQ(terrain.groundTexture, "TeraTextures\\made.tga");
    EXPECT_TRUE(std::filesystem::exists(port.savePath));
}

} // namespace
} // namespace terraformer
