/*
 * Checks the pictures, cursors, picture list, scaling, toolbar docking and about dialog of the
 * editor with pixels made in memory, so no image file is read here. Pixel buffers are passed with
 * their byte count, and the tests look at both accepted sizes and refused ones. Tests that need a
 * window make a plain frame and destroy it at their end.
 */
#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/testing.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/wx/controls/CMyBitmap.h"
#include "editor/wx/controls/DockBars.h"
#include "editor/wx/dialogs/AboutDialog.h"
#include "editor/wx/resources/EditorPictures.h"
#include "editor/wx/tests/support/WxTestHelpers.h"

namespace {

std::vector<uint8_t> redPixels(int width, int height) {
    // Four bytes a pixel. The cast comes first so that the whole product is worked out in size_t
    // and not in int.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // Red and alpha are set to full; green and blue keep the 0 from the constructor.
        rgba[i] = 255;
        rgba[i + 3] = 255;
    }
    return rgba;
}

TEST(EditorPictures, EveryPictureAndCursorIsDrawnInCode) {
    for (int id : {156, 157, 169, 223}) {
        EXPECT_TRUE(makeEditorPicture(id).IsOk()) << id;
    }
    // An unknown id gives a bitmap that is not OK, which callers can test for.
    EXPECT_FALSE(makeEditorPicture(1).IsOk());
    for (int kind = 1; kind <= 31; ++kind) {
        EXPECT_TRUE(makeToolCursor(kind).IsOk()) << kind;
    }
    EXPECT_STREQ(toolCursorTag(3), "T");
    EXPECT_STREQ(toolCursorTag(30), "Ter");
    EXPECT_STREQ(toolCursorTag(31), "");
}

TEST(CoasterStyleList, EntriesOwnTheirPicturesAndRefuseTooFewPixels) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "styles");
    auto* list = new CCoasterStyleOwnerDrawListBox(frame, wxID_ANY, wxSize(170, 300));
    const std::vector<uint8_t> pixels = redPixels(120, 90);
    EXPECT_EQ(list->addPicture(pixels.data(), pixels.size(), 120, 90), 0);
    // 120 x 91 x 4 needs 43680 bytes, but the buffer holds 120 x 90 x 4 = 43200.
    EXPECT_EQ(list->addPicture(pixels.data(), pixels.size(), 120, 91), wxNOT_FOUND);  // one row short
    EXPECT_EQ(list->addPicture(pixels.data(), pixels.size(), 0, 90), wxNOT_FOUND);
    // Needs only 21600 bytes, so a buffer larger than necessary is accepted. The index is 1
    // because the two refused calls added no entry.
    EXPECT_EQ(list->addPicture(pixels.data(), pixels.size(), 60, 90), 1);
    EXPECT_EQ(list->GetItemCount(), 2u);
    EXPECT_EQ(list->getPicture(1)->get().GetWidth(), 60);
    list->removeEntry(0);
    EXPECT_EQ(list->GetItemCount(), 1u);
    // Removing entry 0 moves the later one down, and its picture moves with it.
    EXPECT_EQ(list->getPicture(0)->get().GetWidth(), 60);
    frame->Destroy();
}

TEST(BitmapScaled, ThePicturesSizeIsTheDestinations) {
    const std::vector<uint8_t> pixels = redPixels(64, 32);
    CMyBitmap picture;
    ASSERT_TRUE(drawBitmapScaled(picture, nullptr, pixels.data(), pixels.size(), 64, 32, 100, 50));
    EXPECT_EQ(picture.get().GetWidth(), 100);
    EXPECT_EQ(picture.get().GetHeight(), 50);
    const wxImage image = picture.get().ConvertToImage();
    // The middle of the 100 x 50 result, away from the edges, where scaling an all-red source must
    // still give full red.
    EXPECT_EQ(image.GetRed(50, 25), 255);
    EXPECT_FALSE(drawBitmapScaled(picture, nullptr, pixels.data(), pixels.size(), 64, 32, 0, 50));
}

TEST(DockBars, ABarGoesRightAfterTheReferenceOnItsSide) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bars", wxDefaultPosition, wxSize(600, 400));
    {
        wxAuiManager manager(frame);
        auto* centre = new wxPanel(frame);
        auto* reference = new wxPanel(frame);
        auto* bar = new wxPanel(frame);
        manager.AddPane(centre, wxAuiPaneInfo().CenterPane());
        manager.AddPane(reference, wxAuiPaneInfo().ToolbarPane().Bottom().Row(1).Position(2));
        // The bar starts on another side and row than the reference, so the checks below pass only
        // if the call really moves it.
        manager.AddPane(bar, wxAuiPaneInfo().ToolbarPane().Top().Row(0).Position(0));
        EXPECT_TRUE(dockControlBarLeftOf(manager, bar, reference));
        const wxAuiPaneInfo& placed = manager.GetPane(bar);
        EXPECT_EQ(placed.dock_direction, wxAUI_DOCK_BOTTOM);
        EXPECT_EQ(placed.dock_row, manager.GetPane(reference).dock_row);
        // The position is greater than the reference's, so on this bottom row the bar comes after
        // it.
        EXPECT_GT(placed.dock_pos, manager.GetPane(reference).dock_pos);
        EXPECT_FALSE(dockControlBarLeftOf(manager, bar, frame));  // not a pane
        // The manager hooks into the frame's events, so it must let go, and leave scope, before
        // the frame is destroyed.
        manager.UnInit();
    }
    frame->Destroy();
    pumpEvents(std::chrono::milliseconds(10));
}

TEST(AboutDialog, ShowsTheVersionAndTheGLStringsOrUnknown) {
    CInfoDialog dialog(nullptr, AboutInfo{"Tarvelon Editor 1.71", "Mesa", "", "4.5"});
    EXPECT_EQ(dialog.getFieldText(1139), "Tarvelon Editor 1.71");
    EXPECT_EQ(dialog.getFieldText(1054), "Mesa");
    EXPECT_EQ(dialog.getFieldText(1055), "unknown");
    EXPECT_EQ(dialog.getFieldText(1056), "4.5");
    // A modal dialog would wait for a user; the macro answers it with OK and fails the test if no
    // such dialog is shown.
    wxTEST_DIALOG(showAboutDialog(nullptr, AboutInfo{}), wxExpectDismissableModal<CInfoDialog>(wxID_OK));
}

} // namespace
