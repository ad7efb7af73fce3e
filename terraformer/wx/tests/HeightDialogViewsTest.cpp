/*
 * Opens the height, filter, slider and about dialogs through WxDialogPort and works their controls
 * as a user would. A callback given to ExpectDialog runs while the dialog is modal, and the id it
 * returns ends the dialog. Once the open call is back, the tests read the shared terraformer state
 * and the recorded messages to see what OK stored and that Cancel stored nothing. The fixture
 * resets that state around each test, because the dialogs work on it directly and it outlives
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "editor/wx/tests/support/DialogTestHelpers.h"
#include "engine/tests/TempFolder.h"
#include "terraformer/shell/TerraformerState.h"
#include "terraformer/tests/support/RecordingPort.h"
#include "terraformer/util/TerraText.h"
#include "terraformer/wx/AboutDialog.h"
#include "terraformer/wx/AdjustHeightDialog.h"
#include "terraformer/wx/ApplyFilterDialog.h"
#include "terraformer/wx/SliderDialog.h"
#include "terraformer/wx/WxDialogPort.h"
#include "terraformer/wx/tests/DialogInput.h"

namespace terraformer {
namespace {

using namespace dialoginput;

// Gives each test a flat 32 by 32 terrain at height 30, so a changed height stands out at any
// point. The reference members are bound before the constructor body resets the state, so they
// rely on the reset refilling the same object.
class HeightDialogViewsTest : public ::testing::Test {
protected:
    HeightDialogViewsTest() {
        resetTerraformerState();
        newTerrain(terrain);
        // The size is set before the heights: the loop below must run over the final set of
        // points.
        resizeTerrain(terrain, 32, 32);
        for (Vector3& point : terrain.points) {
            point.y = 30.0f;
        }
    }
    ~HeightDialogViewsTest() override {
        resetTerraformerState();
        // The about test points the program folder at its own temporary folder; clearing it keeps
        // that path from reaching later tests.
        setProgramFolder("");
    }

    TerrainModel& terrain = terraformerState().terrain;
    HeightFilterSettings& settings = terraformerState().filterSettings;
    // Never handed to the dialogs by a test, yet the warnings they raise are read back from here.
    RecordingPort port;
    WxDialogPort dialogs;
};

TEST_F(HeightDialogViewsTest, ApplyFilterTakesAPresetAndTheRepeatsAndFiltersOnOk) {
    bool ok = false;
    wxTEST_DIALOG(ok = dialogs.openApplyFilterDialog(), ExpectDialog<ApplyFilterDialog>([](ApplyFilterDialog* d) {
                      EXPECT_EQ(d->GetTitle(), "Apply Filter...");
                      // Field 1051 is the centre of the matrix, stored as matrix[4] on OK.
                      EXPECT_EQ(textOf(*d, 1051), "2.0") << "the remembered centre";
                      EXPECT_EQ(textOf(*d, kFilterDivisorField), "6.0");
                      EXPECT_TRUE(checkedOf(*d, kFilterAutoCalculateBox));
                      click(*d, kFilterFirstPresetButton + 3);  // Raise Features
                      EXPECT_EQ(textOf(*d, 1051), "4.0");
                      EXPECT_EQ(textOf(*d, 1048), "0.0");
                      EXPECT_EQ(textOf(*d, kFilterDivisorField), "3.0");
                      // The preset brings its own divisor of 3 for a centre weight of 4. That
                      // quotient above one is what raises the ground, so the automatic divisor has
                      // to be off.
                      EXPECT_FALSE(checkedOf(*d, kFilterAutoCalculateBox));
                      slide(*d, kFilterRepeatsSlider, 2);
                      EXPECT_EQ(labelOf(*d, kFilterRepeatsLabel), "2");
                      return d->applyOk();
                  }));
    EXPECT_TRUE(ok);
    // Twice x 4/3 everywhere: the preset reads no neighbours.
    EXPECT_NEAR(terrain.points[0].y, 30.0f * 16.0f / 9.0f, 1e-3f);
    // Each pass multiplies by 4/3: 30 becomes 40, then 53.33. The first point and one from the
    // middle of the list agree because no neighbour takes part.
    EXPECT_NEAR(terrain.points[terrain.points.size() / 2].y, 30.0f * 16.0f / 9.0f, 1e-3f);
    EXPECT_EQ(settings.repeats, 2);
    EXPECT_EQ(settings.matrix[4], 4.0f);
    EXPECT_EQ(settings.divisor, 3.0f);
    // Two repeats are still one undo step.
    EXPECT_EQ(terrain.undoSnapshots.size(), 1u);
}

TEST_F(HeightDialogViewsTest, ApplyFilterCancelAndAZeroDivisorChangeNothing) {
    // A copy, not a reference, so it keeps the values from before the dialog.
    const HeightFilterSettings before = settings;
    // Starts as true so that the false expected below must come from the dialog.
    bool ok = true;
    wxTEST_DIALOG(ok = dialogs.openApplyFilterDialog(), ExpectDialog<ApplyFilterDialog>([](ApplyFilterDialog* d) {
                      // The field ids are consecutive, so counting from first to last zeroes the
                      // whole matrix and with it the sum.
                      for (int id = kFilterMatrixFirstField; id <= kFilterMatrixLastField; ++id) {
                          type(*d, id, "0");
                      }
                      type(*d, 1051, "abc");  // no number reads 0
                      // Zero instead of a button id means OK was refused. The same run can then go
                      // on to Cancel.
                      EXPECT_EQ(d->applyOk(), 0) << "a zero sum keeps the dialog open";
                      // Changed only in the dialog: after Cancel the stored setting must still be
                      // false.
                      check(*d, kFilterMarkedOnlyBox, true);
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(ok);
    // Asserted, since the lines below index the first message.
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, "The Divisor can not be equal to Zero!");
    EXPECT_EQ(port.messages[0].title, "Warning!");
    EXPECT_EQ(terrain.points[7].y, 30.0f);
    EXPECT_TRUE(terrain.undoSnapshots.empty());
    EXPECT_EQ(settings.matrix, before.matrix);
    EXPECT_FALSE(settings.filterMarkedOnly);
}

TEST_F(HeightDialogViewsTest, AdjustHeightSetsTheTypedExactHeightOnOkOnly) {
    bool ok = true;
    wxTEST_DIALOG(ok = dialogs.openAdjustHeightDialog(), ExpectDialog<AdjustHeightDialog>([](AdjustHeightDialog* d) {
                      type(*d, kAdjustmentField, "5");
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(terrain.points[3].y, 30.0f);
    EXPECT_TRUE(terrain.undoSnapshots.empty());

    wxTEST_DIALOG(ok = dialogs.openAdjustHeightDialog(), ExpectDialog<AdjustHeightDialog>([](AdjustHeightDialog* d) {
                      EXPECT_EQ(d->GetTitle(), "Adjust Height...");
                      // The dialog opens on raising by 10 again: the 5 typed before Cancel was not
                      // remembered.
                      EXPECT_TRUE(wxDynamicCast(d->FindWindow(kRaiseLandRadio), wxRadioButton)->GetValue());
                      EXPECT_EQ(textOf(*d, kAdjustmentField), "10.0");
                      auto* exact = wxDynamicCast(d->FindWindow(kExactHeightRadio), wxRadioButton);
                      exact->SetValue(true);
                      // wxRadioButton::SetValue sends no event, so the choice is announced by
                      // hand; otherwise the dialog's handler would not hear of it.
                      wxCommandEvent chosen(wxEVT_RADIOBUTTON, kExactHeightRadio);
                      chosen.SetEventObject(exact);
                      d->ProcessWindowEvent(chosen);
                      type(*d, kAdjustmentField, "200");
                      check(*d, kAdjustMarkedOnlyBox, false);
                      return d->applyOk();
                  }));
    EXPECT_TRUE(ok);
    // 200 was typed, and 150 is the limit it is cut to.
    EXPECT_EQ(terrain.points[3].y, 150.0f) << "kept to the highest height";
    EXPECT_EQ(terrain.undoSnapshots.size(), 1u);
}

TEST_F(HeightDialogViewsTest, TheSliderDialogsSetTheirSettingOnlyOnOk) {
    // Pointers to members let one loop body open either dialog and read the setting that belongs
    // to it.
    struct Case {
        bool (WxDialogPort::*open)();
        int TerrainToolSettings::*setting;
        const char* title;
        int moved;
        // What is stored after moving to the other number: 25 is cut to 20, while 7 is in range
        // and stays.
        int kept;
        const char* label;
    };
    const Case cases[] = {
        {&WxDialogPort::openMarkerAreaDialog, &TerrainToolSettings::markerSize, "Marker Area...", 25, 20, "20"},
        {&WxDialogPort::openSmoothStrengthDialog, &TerrainToolSettings::autoSmoothStrength, "Auto Smooth Strength...",
         7, 7, "7"},
    };
    for (const Case& c : cases) {
        int& setting = terraformerState().toolSettings.*c.setting;
        // Differs from both kept values, so an unchanged setting and a stored one cannot be
        // confused.
        setting = 3;
        bool ok = true;
        wxTEST_DIALOG(ok = (dialogs.*c.open)(), ExpectDialog<SliderDialog>([&](SliderDialog* d) {
                          EXPECT_EQ(d->GetTitle(), c.title);
                          EXPECT_EQ(labelOf(*d, d->model().setup().labelId), "3");
                          slide(*d, d->model().setup().sliderId, c.moved);
                          return wxID_CANCEL;
                      }));
        EXPECT_FALSE(ok);
        EXPECT_EQ(setting, 3) << c.title;
        wxTEST_DIALOG(ok = (dialogs.*c.open)(), ExpectDialog<SliderDialog>([&](SliderDialog* d) {
                          // Calls the dialog's own method instead of the slide helper; the label
                          // must already show the cut value before OK.
                          d->moveSlider(c.moved);
                          EXPECT_EQ(labelOf(*d, d->model().setup().labelId), c.label);
                          return wxID_OK;
                      }));
        EXPECT_TRUE(ok);
        EXPECT_EQ(setting, c.kept) << c.title;
    }
}

TEST_F(HeightDialogViewsTest, TheAboutBoxShowsTheNameAndThePictureWhenItIsThere) {
    // Starts without a picture, which makes the first opening the missing file case.
    TempFolder folder("terraformer_about");
    setProgramFolder(folder.path.string());
    wxTEST_DIALOG(dialogs.openAboutDialog(), ExpectDialog<AboutDialog>([](AboutDialog* d) {
                      EXPECT_EQ(d->GetTitle(), "About Tarvelon Terraformer");
                      EXPECT_FALSE(d->hasPicture()) << "no picture file: none shown";
                      return wxID_OK;
                  }));
    std::filesystem::create_directories(folder.path / "data" / "terraformer");
    // Saving a PNG needs its handler, which may be registered already. wxImage takes ownership of
    // the one added here.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    ASSERT_TRUE(wxImage(40, 20).SaveFile(folder.file("data/terraformer/about.png"), wxBITMAP_TYPE_PNG));
    // The same port opens the box again and now finds the picture, so the file is looked for at
    // each opening.
    wxTEST_DIALOG(dialogs.openAboutDialog(), ExpectDialog<AboutDialog>([](AboutDialog* d) {
                      EXPECT_TRUE(d->hasPicture());
                      bool named = false;
                      // The name is searched for in the labels of the direct children, so it may
                      // stand in any of them.
                      for (wxWindow* child : d->GetChildren()) {
                          named = named || child->GetLabel().Contains("Tarvelon Terraformer");
                      }
                      EXPECT_TRUE(named);
                      return wxID_OK;
                  }));
}

} // namespace
} // namespace terraformer
