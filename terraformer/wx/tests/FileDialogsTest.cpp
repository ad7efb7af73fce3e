/*
 * Checks the file and colour dialogs that WxDialogPort opens, and how a preview image is drawn.
 * Each dialog runs under wxTEST_DIALOG, where a lambda inspects the toolkit's dialog, may choose
 * something and returns the code the modal run ends with. The test then looks at the returned bool
 * and at the path or colour passed in, which must change only on OK. The drawing test paints into
 * a bitmap in memory and reads its pixels back.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/utils.h>

#include "editor/wx/tests/support/DialogTestHelpers.h"
#include "engine/tests/TempFolder.h"
#include "terraformer/tests/support/RecordingPort.h"
#include "terraformer/wx/PreviewPanel.h"
#include "terraformer/wx/WxDialogPort.h"

namespace terraformer {
namespace {

const char* const kTrackFilter = "Tarvelon Tracks (*.vxtrack)|*.vxtrack";

class FileDialogsTest : public ::testing::Test {
protected:
    // Receives the overwrite question, while the tests call the file and colour dialogs on the
    // port below.
    RecordingPort messages;
    WxDialogPort dialogs;
    TempFolder folder{"terraformer_file_dialogs"};
    // Taken before a dialog runs, to show later that choosing a file in another folder left the
    // process's working folder alone.
    const std::filesystem::path workingFolder = std::filesystem::current_path();
};

TEST_F(FileDialogsTest, TheOpenDialogStartsAtThePathAndAnswersTheChosenFileOnlyOnOk) {
    std::string path = folder.file("park.vxtrack");
    // Starts as true so that the false expected after Cancel can only come from the call.
    bool ok = true;
    wxTEST_DIALOG(ok = dialogs.showOpenFileDialog(path, "Open Track File...", kTrackFilter, "vxtrack", "/elsewhere"),
                  ExpectDialog<wxFileDialog>([&](wxFileDialog* d) {
                      EXPECT_EQ(d->GetMessage(), "Open Track File...");
                      EXPECT_EQ(d->GetWildcard(), kTrackFilter);
                      // The path's own folder wins over the initial folder passed in,
                      // "/elsewhere".
                      EXPECT_EQ(d->GetDirectory(), folder.path.string());
                      EXPECT_EQ(d->GetFilename(), "park.vxtrack");
                      EXPECT_TRUE(d->HasFlag(wxFD_OPEN) && d->HasFlag(wxFD_FILE_MUST_EXIST));
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(path, folder.file("park.vxtrack"));

    // A bare name starts in the initial folder.
    std::ofstream(folder.file("chosen.vxtera")) << "x";
    // With no name to start from, the dialog has only the initial folder to open in.
    std::string name;
    wxTEST_DIALOG(ok = dialogs.showOpenFileDialog(name, "Import Terrain File...", "T|*.vxtera", "vxtera",
                                                  folder.path.string()),
                  ExpectDialog<wxFileDialog>([&](wxFileDialog* d) {
                      EXPECT_EQ(d->GetDirectory(), folder.path.string());
                      chooseFile(d, folder.file("chosen.vxtera"));
                      return wxID_OK;
                  }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(name, folder.file("chosen.vxtera"));
    EXPECT_EQ(std::filesystem::current_path(), workingFolder);
}

TEST_F(FileDialogsTest, TheSaveDialogAsksBeforeOverwritingAndAddsTheExtension) {
    // The stream is a temporary, closed at the end of this statement, so the file is on disk
    // before the dialog runs.
    std::ofstream(folder.file("old.vxtrack")) << "x";
    std::string path = folder.file("new.vxtrack");
    bool ok = false;
    // "old" exists only as "old.vxtrack": asked (No by the recording port), the dialog comes
    // again, and the second answer without an extension is taken with one.
    wxTEST_DIALOG(ok = dialogs.showSaveFileDialog(path, "Save Track As...", kTrackFilter, "vxtrack", ""),
                  ExpectDialog<wxFileDialog>([&](wxFileDialog* d) {
                      EXPECT_TRUE(d->HasFlag(wxFD_SAVE) && d->HasFlag(wxFD_OVERWRITE_PROMPT));
                      EXPECT_EQ(d->GetFilename(), "new.vxtrack");
                      chooseFile(d, folder.file("old"));
                      return wxID_OK;
                  }),
                  ExpectDialog<wxFileDialog>([&](wxFileDialog* d) {
                      // The second dialog starts from the refused name with its extension added,
                      // not from the "new.vxtrack" of the first call.
                      EXPECT_EQ(d->GetFilename(), "old.vxtrack");
                      chooseFile(d, folder.file("fresh"));
                      return wxID_OK;
                  }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(path, folder.file("fresh.vxtrack"));
    // One message for two choices: "old.vxtrack" exists and is asked about, "fresh.vxtrack" does
    // not and is taken at once.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, folder.file("old.vxtrack") + " already exists.\nDo you want to replace it?");

    wxTEST_DIALOG(ok = dialogs.showSaveFileDialog(path, "Save Track As...", kTrackFilter, "vxtrack", ""),
                  ExpectDialog<wxFileDialog>([](wxFileDialog*) { return wxID_CANCEL; }));
    EXPECT_FALSE(ok);
    // Cancel leaves the path from the earlier save in place.
    EXPECT_EQ(path, folder.file("fresh.vxtrack"));
}

TEST_F(FileDialogsTest, TheColourDialogOpensFullOnTheColourWithGreyCustomColours) {
    RgbColour colour{10, 20, 30};
    bool ok = true;
    wxTEST_DIALOG(ok = dialogs.chooseColour(colour), ExpectDialog<wxColourDialog>([](wxColourDialog* d) {
                      wxColourData& data = d->GetColourData();
                      EXPECT_TRUE(data.GetChooseFull());
                      EXPECT_EQ(data.GetColour(), wxColour(10, 20, 30));
                      // The 16 custom colours climb in steps of 16, from black at 0 to (240, 240,
                      // 240) at 15.
                      for (int i = 0; i < 16; ++i) {
                          EXPECT_EQ(data.GetCustomColour(i), wxColour(i * 16, i * 16, i * 16)) << i;
                      }
                      // Changes the dialog's colour and then cancels, to show that the caller's
                      // colour is not overwritten.
                      data.SetColour(wxColour(200, 100, 50));
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(colour, (RgbColour{10, 20, 30}));

    // OK answers the colour the dialog holds (the toolkit reads it from its chooser).
    wxTEST_DIALOG(ok = dialogs.chooseColour(colour),
                  ExpectDialog<wxColourDialog>([](wxColourDialog*) { return wxID_OK; }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(colour, (RgbColour{10, 20, 30}));
}

// An 8 x 8 image of four 4 x 4 blocks: red and green in its first stored rows, blue and white
// in the last.
TerraImage fourBlocks() {
    TerraImage image;
    image.width = 8;
    image.height = 8;
    image.bytesPerPixel = 3;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const bool right = column >= 4;
            // Row 1, column 5 is green, for example, and row 6, column 2 is blue. Rows are
            // appended in order, so row 0 is the first stored.
            const std::array<uint8_t, 3> rgb = row < 4 ? (right ? std::array<uint8_t, 3>{0, 255, 0}
                                                                : std::array<uint8_t, 3>{255, 0, 0})
                                                       : (right ? std::array<uint8_t, 3>{255, 255, 255}
                                                                : std::array<uint8_t, 3>{0, 0, 255});
            image.pixels.insert(image.pixels.end(), rgb.begin(), rgb.end());
        }
    }
    // Comes after the loops, when the size and all 8 x 8 x 3 = 192 bytes are in place.
    createPreviewBitmap(image);
    return image;
}

using Rgb = std::array<int, 3>;

// Channels are widened to int so that a failed comparison prints numbers instead of characters.
Rgb pixel(const wxImage& image, int x, int y) { return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}; }

TEST(DrawPreview, StretchesTheBitmapIntoTheRectangleBottomRowFirst) {
    const TerraImage image = fourBlocks();
    wxBitmap target(64, 64, 24);
    {
        // The inner scope ends the DC's life and so releases the bitmap, which must not stay
        // selected while it is converted to an image.
        wxMemoryDC dc(target);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        // 8 x 8 becomes 32 x 32, so each block covers 16 x 16 pixels, with the seams 16 pixels in
        // from the left and top. The rectangle spans x 8 to 39 and y 16 to 47.
        drawPreview(dc, image, 8, 16, 32, 32);
    }
    const wxImage shown = target.ConvertToImage();
    // The first stored row is the bitmap's bottom row.
    EXPECT_EQ(pixel(shown, 8 + 6, 16 + 26), (Rgb{255, 0, 0}));
    // Offsets 6 and 26 lie well inside the blocks, clear of the blending around the seam at 16.
    EXPECT_EQ(pixel(shown, 8 + 26, 16 + 26), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixel(shown, 8 + 6, 16 + 6), (Rgb{0, 0, 255}));
    EXPECT_EQ(pixel(shown, 8 + 26, 16 + 6), (Rgb{255, 255, 255}));
    // Smooth: between red and green the colours blend.
    const Rgb middle = pixel(shown, 8 + 16, 16 + 28);
    // Offset 16 is on the seam itself; a stretch without smoothing would give pure red or pure
    // green and fail one of these two checks.
    EXPECT_GT(middle[0], 30);
    EXPECT_GT(middle[1], 30);
    // Nothing outside the rectangle.
    for (const wxPoint outside : {wxPoint(7, 30), wxPoint(40, 30), wxPoint(20, 15), wxPoint(20, 48)}) {
        // Each point is the first pixel beyond one edge: x 7 and 40 at the sides, y 15 and 48
        // above and below. Black is the cleared background.
        EXPECT_EQ(pixel(shown, outside.x, outside.y), (Rgb{0, 0, 0})) << outside.x << ", " << outside.y;
    }
}

} // namespace
} // namespace terraformer
