/*
 * Drives the terrain generator dialog and checks its labels, its model, its preview picture and
 * the terrain it leaves behind. Slider and radio changes are sent as events straight to the
 * dialog; generate and applyOk are called directly in place of button presses. The dialog must
 * generate before its erode and OK buttons are enabled. Each test works on the global program
 * state, which the fixture resets before and after it.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "editor/wx/tests/support/DialogTestHelpers.h"
#include "terraformer/shell/TerraformerState.h"
#include "terraformer/tests/support/RecordingPort.h"
#include "terraformer/wx/GeneratorDialog.h"
#include "terraformer/wx/PreviewPanel.h"

namespace terraformer {
namespace {

// Works for static texts only: for a control of another class the cast gives null.
wxString labelOf(wxWindow& dialog, int id) { return wxDynamicCast(dialog.FindWindow(id), wxStaticText)->GetLabel(); }

// The shown picture's pixel at (x, y).
wxColour shownAt(PreviewPanel& panel, int x, int y) {
    // Converts the whole bitmap on each call, which is fine for one pixel; the loop over the map
    // below converts once and reads from that.
    const wxImage image = panel.shownBitmap().ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

class GeneratorDialogTest : public ::testing::Test {
protected:
    GeneratorDialogTest() {
        resetTerraformerState();
        // Must follow the reset, which would otherwise undo the new terrain.
        newTerrain(terraformerState().terrain);
    }
    ~GeneratorDialogTest() override { resetTerraformerState(); }

    RecordingPort port;
};

TEST_F(GeneratorDialogTest, ControlsStartAsTheTableSaysAndFollowTheUser) {
    GeneratorDialog dialog(nullptr, terraformerState().terrain);
    EXPECT_EQ(dialog.GetTitle(), "Terrain Generator...");
    EXPECT_EQ(labelOf(dialog, kFlatteningLabel), "25%");
    EXPECT_EQ(labelOf(dialog, kCoverageLabel), "50%");
    EXPECT_EQ(labelOf(dialog, kSoftnessLabel), "x10");
    EXPECT_EQ(labelOf(dialog, kBlockSizeLabel), "12 x 12");
    // The block size can be changed only once the block soften method is chosen, as the end of
    // this test does.
    EXPECT_FALSE(dialog.FindWindow(kBlockSizeSlider)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(kErodeMoreButton)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
    EXPECT_EQ(dialog.previewPanel().GetPosition(), wxPoint(223, 5));
    EXPECT_EQ(dialog.previewPanel().GetSize(), wxSize(256, 256));

    auto* slider = wxDynamicCast(dialog.FindWindow(kFlatteningSlider), wxSlider);
    // SetValue moves the knob without an event; the dialog learns of it from the event below.
    slider->SetValue(120);
    wxCommandEvent moved(wxEVT_SLIDER, kFlatteningSlider);
    moved.SetEventObject(slider);
    moved.SetInt(120);
    dialog.ProcessWindowEvent(moved);
    EXPECT_EQ(labelOf(dialog, kFlatteningLabel), "99%");
    // The position reaches the grid unscaled, 120 as 120.0, while the label shows a percentage.
    EXPECT_FLOAT_EQ(dialog.model().grid().low, 120.0f);

    auto* blockSoften = wxDynamicCast(dialog.FindWindow(kBlockSoftenRadio), wxRadioButton);
    blockSoften->SetValue(true);
    wxCommandEvent chosen(wxEVT_RADIOBUTTON, kBlockSoftenRadio);
    chosen.SetEventObject(blockSoften);
    dialog.ProcessWindowEvent(chosen);
    EXPECT_TRUE(dialog.FindWindow(kBlockSizeSlider)->IsEnabled());
    EXPECT_EQ(dialog.model().method(), GeneratorMethod::BlockSoften);
}

TEST_F(GeneratorDialogTest, GenerateFillsTheGaugeAndTheStretchedMapWithRowZeroAtTheTop) {
    GeneratorDialog dialog(nullptr, terraformerState().terrain);
    // Set before generate, so the map and the cells counted below are the same on every run.
    dialog.model().seedSource = [] { return 5u; };
    EXPECT_EQ(shownAt(dialog.previewPanel(), 10, 10), wxColour(0, 0, 0)) << "black before a generation";
    dialog.generate();
    EXPECT_EQ(wxDynamicCast(dialog.FindWindow(kGeneratorProgressBar), wxGauge)->GetValue(), 100);
    EXPECT_TRUE(dialog.FindWindow(kErodeMoreButton)->IsEnabled());
    EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());

    // Each grid value covers 2 x 2 pixels from (2c, 2r).
    const TerrainGenerator& grid = dialog.model().grid();
    const wxImage shown = dialog.previewPanel().shownBitmap().ConvertToImage();
    int landCells = 0;
    // Steps of 7 over a side of 128 visit 0, 7, ... 126, which is 19 rows and 19 columns, 361
    // cells in all.
    for (int row = 0; row < kGeneratorSide; row += 7) {
        for (int column = 0; column < kGeneratorSide; column += 7) {
            // The lower right of the cell's four pixels: column 7 covers x 14 and 15, and 15 is
            // read.
            const int x = 2 * column + 1, y = 2 * row + 1;
            // A value equal to the threshold counts as land, here and in the neighbour check.
            const bool land = grid.at(column, row) >= grid.threshold;
            // The smooth stretch blends a cell with its neighbours: only cells amid their own kind,
            // whose own colour outweighs what leaks in.
            bool amidOwnKind = true;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    // At row or column 0 the neighbour's index is -1, so the neighbours are read
                    // through generatorValueAt instead of grid.at.
                    amidOwnKind = amidOwnKind && (generatorValueAt(grid, column + dc, row + dr) >= grid.threshold) == land;
                }
            }
            if (!amidOwnKind) {
                continue;
            }
            landCells += land ? 1 : 0;
            // Land must be greener than blue and water must not be, with no red in either.
            EXPECT_EQ(shown.GetGreen(x, y) > shown.GetBlue(x, y), land) << column << ", " << row;
            EXPECT_EQ(shown.GetRed(x, y), 0) << column << ", " << row;
        }
    }
    EXPECT_GT(landCells, 10) << "land and water both shown";
    // Of the 361 cells, at least 11 must be water or have a neighbour of the other kind, so a map
    // that is land all over fails.
    EXPECT_LT(landCells, 19 * 19 - 10);
}

TEST_F(GeneratorDialogTest, OkInAModalRunReplacesTheTerrain) {
    TerrainModel& terrain = terraformerState().terrain;
    // A size other than the generator's 128 x 128, so the replacement shows in the terrain's width
    // and depth.
    resizeTerrain(terrain, 64, 64);
    pushUndoSnapshot(terrain);
    // One answer for each applyOk below: the first refuses, the second agrees.
    port.answers = {MessageAnswer::Cancel, MessageAnswer::Yes};
    int code = 0;
    wxTEST_DIALOG(code = openGeneratorDialog(nullptr), ExpectDialog<GeneratorDialog>([](GeneratorDialog* dialog) {
                      dialog->model().seedSource = [] { return 9u; };
                      dialog->generate();
                      EXPECT_EQ(dialog->applyOk(), 0) << "Cancel in the question keeps the dialog";
                      // The second result is not 0 but the code that ends the modal run, wxID_OK.
                      return dialog->applyOk();
                  }));
    EXPECT_EQ(code, wxID_OK);
    EXPECT_EQ(port.messages.size(), 2u);
    EXPECT_EQ(terrain.width, 128);
    EXPECT_EQ(terrain.depth, 128);
}

} // namespace
} // namespace terraformer
