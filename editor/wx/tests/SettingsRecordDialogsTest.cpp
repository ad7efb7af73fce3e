/*
 * Drives the track info, preferences and statistics dialogs as a user would and compares the
 * settings records before and after. Each dialog is a view over a model, and the model is built on
 * a record that takes the values when OK is accepted. One test paints the statistics graph into a
 * bitmap and looks for the profile where the layout places it, and the last opens the dialogs
 * modally through the wx port. The chosen unit system is shared by the whole process, so tests
 * that depend on units select metric first.
 */
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/testing.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/base/EditorOptions.h"
#include "editor/base/UnitSystem.h"
#include "editor/dialogs/PreferencesSheetModel.h"
#include "editor/dialogs/StatisticsDialogModel.h"
#include "editor/dialogs/TrackInfoDialogModel.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "wxui/WxText.h"
#include "editor/wx/WxUserInterfacePort.h"
#include "editor/wx/dialogs/CPreferencesDialog.h"
#include "editor/wx/dialogs/CStatWindow.h"
#include "editor/wx/dialogs/CStatisticsDialog.h"
#include "editor/wx/dialogs/CTrackInfoDialog.h"
#include "editor/wx/tests/support/DialogTestHelpers.h"
#include "editor/wx/tests/support/ShownWindow.h"
#include "editor/wx/tests/support/WxTestHelpers.h"
#include "model/document/AuthorLock.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/section/TrackSection.h"

namespace {

TEST(TrackInfoDialogView, OpensOnTheRecordHidesTheLockBoxAndOkReturnsTheRecord) {
    TrackInfoSettings record;
    // The record holds CR LF line ends and a single-byte ü (FC). The control shows LF alone and
    // the text reads back as UTF-8 (C3 BC), so OK has to turn both back for the final comparison
    // with the copy to hold.
    record.description = "Erste Zeile\r\nF\xFCr alle\r\nDritte";
    record.environmentName = "sunset.env";
    // The lock is set before the copy is taken. OK must hand both lock fields back unchanged even
    // though the password box is hidden.
    setTrackLock("author", "secret", record.lockUserName, record.lockPassword);
    const TrackInfoSettings before = record;
    TrackInfoDialogModel model(record);
    // Stands in for the file chooser: it replaces the name and answers true for a choice made, so
    // Browse runs without opening a second dialog.
    model.chooseEnvironment = [](std::string& name) {
        name = "night.env";
        return true;
    };
    CTrackInfoDialog dialog(nullptr, model);
    dialog.Show();
    pumpEvents();
    wxTextCtrl* description = editOf(&dialog, TrackInfoDialogModel::kDescription);
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(description->IsMultiLine());
    EXPECT_EQ(fromWx(description->GetValue()), "Erste Zeile\nF\xC3\xBCr alle\nDritte");
    EXPECT_FALSE(dialog.FindWindow(TrackInfoDialogModel::kPasswordProtected)->IsShown());
    click(dialog.FindWindow(TrackInfoDialogModel::kBrowse), wxEVT_BUTTON);
    EXPECT_EQ(fromWx(editOf(&dialog, TrackInfoDialogModel::kEnvironment)->GetValue()), "night.env");
    ASSERT_TRUE(dialog.pressOk());
    EXPECT_EQ(record.description, before.description);
    EXPECT_EQ(record.environmentName, "night.env");
    EXPECT_EQ(record.lockUserName, before.lockUserName);
    EXPECT_EQ(record.lockPassword, before.lockPassword);
}

TEST(PreferencesDialogView, TurningPagesShowsTheNewUnitAndOkReturnsTheRecord) {
    RecordingUserInterface port;
    selectUnitSystem(0);
    PreferencesSettings record;
    record.gridHorizontalSpacing = 1.0f;
    record.gridVerticalSpacing = 1.0f;
    record.pickingArea = 5;
    PreferencesSheetModel model(record);
    CPreferencesDialog dialog(nullptr, model);
    dialog.Show();
    pumpEvents();
    EXPECT_EQ(fromWx(editOf(&dialog, PreferencesCommonPage::kInside3DSize)->GetValue()), "40");
    // Only the unit is clicked here; the grid page shows it once turned to. The stored spacing of
    // 1 m then reads as 3.28084 ft.
    click(dialog.FindWindow(PreferencesCommonPage::kImperial), wxEVT_RADIOBUTTON);
    ASSERT_TRUE(dialog.turnTo(PreferencesSheetModel::kGridPage));
    EXPECT_EQ(fromWx(editOf(&dialog, PreferencesGridPage::kHorizontalSpacing)->GetValue()), "3.28084");
    EXPECT_EQ(fromWx(dialog.FindWindow(PreferencesGridPage::kHorizontalUnit)->GetLabel()), "ft");
    EXPECT_EQ(dialog.GetBookCtrl()->GetSelection(), PreferencesSheetModel::kGridPage);
    // 6.56168 / 3.28084 = 2, so the record should end near 2 m.
    editOf(&dialog, PreferencesGridPage::kVerticalSpacing)->SetValue("6.56168");
    // A refused value keeps the page in front, with the message through the port.
    ASSERT_TRUE(dialog.turnTo(PreferencesSheetModel::kSnapPage));
    // The limit is tried from both sides: 51 is refused and holds the page, while 50, typed below,
    // lets OK through.
    editOf(&dialog, PreferencesSnapPage::kPickingArea)->SetValue("51");
    EXPECT_FALSE(dialog.turnTo(PreferencesSheetModel::kCommonPage));
    EXPECT_EQ(dialog.GetBookCtrl()->GetSelection(), PreferencesSheetModel::kSnapPage);
    EXPECT_EQ(port.count("showMessageBox"), 1) << port.dump();
    editOf(&dialog, PreferencesSnapPage::kPickingArea)->SetValue("50");
    ASSERT_TRUE(dialog.pressOk());
    EXPECT_EQ(record.pickingArea, 50);
    // The horizontal spacing was shown in feet but not edited, so it stays at 1. The vertical one
    // went through decimal text and a division, hence the small tolerance.
    EXPECT_FLOAT_EQ(record.gridHorizontalSpacing, 1.0f);
    EXPECT_NEAR(record.gridVerticalSpacing, 2.0f, 1e-5f);
    EXPECT_EQ(editorOptions().unitSystem->getId(), 1);
    // OK left the imperial system (id 1) selected for the whole process. Metric is put back so
    // that later tests do not inherit feet.
    selectUnitSystem(0);
}

// A straight climb of 100 m from 10 m to 70 m with a lift for its first half.
void buildClimb(TrackDocument& document) {
    std::vector<LayoutVertex> layout(3);
    // The vertices lie at (0, 10), (40, 40) and (80, 70), so each piece is 50 m long and (0.8,
    // 0.6) is its unit direction. Handles of a third of that length keep the curve straight and
    // evenly spaced.
    for (int i = 0; i < 3; ++i) {
        layout[static_cast<size_t>(i)].position = vx3d::Vector3(40.0f * i, 10.0f + 30.0f * i, 0.0f);
        layout[static_cast<size_t>(i)].direction = vx3d::Vector3(0.8f, 0.6f, 0.0f);
        layout[static_cast<size_t>(i)].handleIn = layout[static_cast<size_t>(i)].handleOut = 50.0f / 3.0f;
    }
    // A vertex's kind applies to the piece that starts there, so vertex 0 makes the first 50 m the
    // lift.
    layout[0].sectionKind = kSectionLift;
    buildTrackLayout(document, layout, false);
}

TEST(StatisticsDialogView, KeepsItsSmallestSizeTheGraphFollowsAndOkReturnsTheOptions) {
    selectUnitSystem(0);
    TrackDocument document;
    buildClimb(document);
    StatisticsSettings record;
    // The record keeps a pointer to the document, so the document is declared first and outlives
    // the model and dialog.
    record.document = &document;
    StatisticsDialogModel model(record);
    CStatisticsDialog dialog(nullptr, model);
    // Under a window manager the map and its sizes come late: sizes are set once it is mapped.
    ASSERT_TRUE(showAndWaitForTheMap(dialog));
    // Smaller than the allowed minimum on purpose: the dialog must come back at its smallest size,
    // not at 400 by 300.
    dialog.SetSize(400, 300);
    const wxSize smallest(StatisticsDialogModel::kMinWidth, StatisticsDialogModel::kMinHeight);
    // The window system may apply a size later, so events are pumped until it arrives. The
    // comparison after it prints both sizes if it does not.
    EXPECT_TRUE(pumpUntil([&] { return dialog.GetSize() == smallest; }));
    EXPECT_EQ(dialog.GetSize(), smallest);
    dialog.SetSize(700, 560);
    // This one stops the test on failure, since the graph measurements below mean nothing until
    // the new size has taken hold.
    ASSERT_TRUE(pumpUntil([&] { return dialog.GetSize() == wxSize(700, 560); }));
    pumpEvents();
    const wxSize client = dialog.GetClientSize();
    // The graph leaves 10 pixels at the left, right and bottom and 100 at the top, which gives the
    // 20 and 110. A client area of 700 by 530 would hold a graph of 680 by 420.
    EXPECT_EQ(dialog.getGraphWindow()->GetSize(), wxSize(client.GetWidth() - 20, client.GetHeight() - 110));
    EXPECT_EQ(dialog.getGraphWindow()->GetPosition(), wxPoint(10, 100));
    const wxSize graphClient = dialog.getGraphWindow()->GetClientSize();
    // The layout works with the graph window's inner width, not with its outer size.
    EXPECT_EQ(model.getGraph()->getClientWidth(), graphClient.GetWidth());
    EXPECT_EQ(fromWx(dialog.FindWindow(StatisticsDialogModel::kBlockCount)->GetLabel()), "1");
    click(dialog.FindWindow(StatisticsDialogModel::kBlockBorders), wxEVT_CHECKBOX);
    ASSERT_TRUE(dialog.pressOk());
    EXPECT_EQ(record.showBlockBorders, 1);
    EXPECT_EQ(record.showHeightProfile, 1);
}

// True for a pixel of strong blue with red and green each more than 100 below it. White fails,
// since its red equals its blue. Points outside the image answer false, so a caller may probe
// around a point at the edge.
bool isProfileBlue(const wxImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) {
        return false;
    }
    const int red = image.GetRed(x, y);
    const int green = image.GetGreen(x, y);
    const int blue = image.GetBlue(x, y);
    return blue > 200 && red < blue - 100 && green < blue - 100;
}

TEST(StatisticsGraphPainting, TheProfileColourLiesWhereTheLayoutPutsTheProfile) {
    selectUnitSystem(0);
    TrackDocument document;
    buildClimb(document);
    StatisticsGraphLayout layout(document);
    layout.setClientSize(300, 150);
    // Scrolling by 40 makes the test notice a painter that ignores the scroll position, which an
    // unscrolled view would hide.
    layout.scrollVertically(GraphScrollAction::Thumb, 40);
    wxBitmap bitmap(300, 150, 24);
    {
        // The inner block ends the memory DC, which releases the bitmap. Its pixels should be read
        // only after that.
        wxMemoryDC dc(bitmap);
        paintStatisticsGraph(dc, layout);
    }
    const wxImage image = bitmap.ConvertToImage();
    const GraphPicture picture = layout.paint();
    const GraphStroke* profile = nullptr;
    // The layout is asked again for the strokes it gave the painter. The pointer looks into the
    // picture, so the picture must stay alive while the pointer is used.
    for (const GraphStroke& stroke : picture.strokes) {
        if (stroke.pen == GraphPen::Profile) {
            profile = &stroke;
        }
    }
    ASSERT_NE(profile, nullptr);
    // A point in the window: about 100 pixels in, moved up by the vertical scroll position.
    const GraphPoint point = profile->points[20];
    // Stroke points are in the coordinates of the whole drawing, so both scroll positions are
    // taken off to get window pixels: a point at height 120 lands on row 80 when scrolled by 40.
    const int x = point.x - layout.getHorizontalBar().position;
    const int y = point.y - layout.getVerticalBar().position;
    ASSERT_TRUE(y > 0 && y < 150) << y;
    bool found = false;
    // Line drawing and rounding can shift the stroke by a pixel, so the 3 by 3 square around the
    // point is searched, stopping at the first match.
    for (int dy = -1; dy <= 1 && !found; ++dy) {
        for (int dx = -1; dx <= 1 && !found; ++dx) {
            found = isProfileBlue(image, x + dx, y + dy);
        }
    }
    EXPECT_TRUE(found) << "no profile colour near " << x << ", " << y;
    // The background stays white away from the drawing.
    EXPECT_EQ(image.GetRed(299, 0), 255);
    EXPECT_EQ(image.GetBlue(299, 0), 255);
}

TEST(SettingsRecordDialogsPort, TheWxPortOpensEachDialogModallyAndOnlyOkWritesTheRecord) {
    RecordingUserInterface recording;
    // The answers the recording port will give to a file dialog: accepted, with this path. The
    // record is later expected to hold just "night.env", so the folder has to be dropped on the
    // way.
    recording.dialogAnswer = true;
    recording.dialogPath = "/somewhere/environments/night.env";
    // This port is called directly to open the dialogs, while the recording one still receives the
    // file chooser call that Browse makes.
    WxUserInterfacePort port;
    selectUnitSystem(0);

    // Track info: "Browse" reaches the environment chooser through the installed port.
    TrackInfoSettings info;
    info.environmentName = "sunset.env";
    bool answered = false;
    // The hook catches ShowModal and runs the lambda in place of a modal loop; what the lambda
    // returns becomes the dialog's result. If pressOk is refused it returns Cancel, so the failure
    // shows up as a false answer.
    wxTEST_DIALOG(answered = port.showTrackInfoDialog(info), ExpectDialog<CTrackInfoDialog>([](CTrackInfoDialog* d) {
                      click(d->FindWindow(TrackInfoDialogModel::kBrowse), wxEVT_BUTTON);
                      return d->pressOk() ? wxID_OK : wxID_CANCEL;
                  }));
    EXPECT_TRUE(answered);
    EXPECT_EQ(info.environmentName, "night.env");
    EXPECT_EQ(recording.count("showFileOpenDialog"), 1) << recording.dump();

    // Preferences: imperial chosen, then Cancel puts metric back and stores nothing.
    PreferencesSettings preferences;
    preferences.pickingArea = 7;
    const PreferencesSettings kept = preferences;
    wxTEST_DIALOG(answered = port.showPreferencesDialog(preferences),
                  ExpectDialog<CPreferencesDialog>([](CPreferencesDialog* d) {
                      click(d->FindWindow(PreferencesCommonPage::kImperial), wxEVT_RADIOBUTTON);
                      // Turning the page carries the imperial choice out of the first page, so
                      // Cancel has something to undo. The 9 is typed afterwards and must be
                      // dropped, leaving the stored 7.
                      d->turnTo(PreferencesSheetModel::kSnapPage);
                      editOf(d, PreferencesSnapPage::kPickingArea)->SetValue("9");
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(answered);
    EXPECT_EQ(editorOptions().unitSystem->getId(), 0);
    EXPECT_EQ(preferences.pickingArea, kept.pickingArea);

    // Statistics: OK returns the boxes.
    TrackDocument document;
    buildClimb(document);
    StatisticsSettings statistics;
    statistics.document = &document;
    // Starts cleared, so the 1 expected at the end can only come from the click followed by OK.
    statistics.showBlockBorders = 0;
    wxTEST_DIALOG(answered = port.showStatisticsDialog(statistics),
                  ExpectDialog<CStatisticsDialog>([](CStatisticsDialog* d) {
                      click(d->FindWindow(StatisticsDialogModel::kBlockBorders), wxEVT_CHECKBOX);
                      return d->pressOk() ? wxID_OK : wxID_CANCEL;
                  }));
    EXPECT_TRUE(answered);
    EXPECT_EQ(statistics.showBlockBorders, 1);
}

} // namespace
