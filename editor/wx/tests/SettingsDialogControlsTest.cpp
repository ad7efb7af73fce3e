// The settings dialogs' spin buttons, the coaster styles' picture list and the "Browse"
// buttons, which reach the file choosers through the wx port.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/spinbutt.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/dialogs/DialogModel.h"
#include "editor/dialogs/SectionRanges.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "wxui/WxText.h"
#include "editor/wx/WxUserInterfacePort.h"
#include "editor/wx/controls/CMyBitmap.h"
#include "editor/wx/dialogs/CSettingsDialog.h"
#include "editor/wx/dialogs/CStationSegmentSettingsDialog.h"
#include "editor/wx/dialogs/CTransportSegmentSettingsDialog.h"
#include "editor/wx/dialogs/ModelControls.h"
#include "editor/wx/dialogs/TerrainSettingsDialog.h"
#include "editor/wx/tests/support/DialogTestHelpers.h"
#include "editor/wx/tests/support/SectionFixtures.h"
#include "editor/wx/tests/support/WxTestHelpers.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/CoasterStyleFactory.h"

namespace {

// What a click on a spin arrow sends once the spin has moved to position.
void spinTo(wxSpinButton* spin, int position) {
    // The event carries the position by itself and the spin's own value is not set here.
    // ProcessEvent runs the handlers before it returns, so a caller can check the edit on its next
    // line.
    wxSpinEvent event(wxEVT_SPIN, spin->GetId());
    event.SetPosition(position);
    event.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(event);
}

// One spin with its edit, both given as model control ids that also serve as window ids in
// FindWindow. An enabled case must supply checkStored, because calling an empty std::function
// throws; a disabled one passes nullptr and never reaches the call.
struct SpinCase {
    const char* name;
    // Builds the dialog on fresh records and shows the page with the spin.
    std::function<std::unique_ptr<wxDialog>()> open;
    int edit;
    int spin;
    int minimum;
    int maximum;
    bool enabled;
    // Checks the record after OK with the spin at position 7.
    std::function<void()> checkStored;
};

// Runs each case through one sequence: open the dialog, compare the spin's range and state, then,
// if enabled, type 12, type 5000, spin to 7 and press OK. 7 differs from both typed numbers, so
// finding it in the record shows that the spin's value was the one stored.
TEST(SettingsDialogSpins, ASpinWritesItsEditAndFollowsTypedNumbersWithinTheModelsRange) {
    RecordingUserInterface port;
    using Transport = TransportSegmentSettingsDialogModel;
    using Station = StationSegmentSettingsDialogModel;
    using Sheet = CoasterSettingsSheetModel;
    TrackSegmentSettings track;
    TransportSectionSettings transport;
    setSectionRanges(transport);
    // With shuttle set the passes spin is expected enabled; noShuttle below gets its ranges only
    // and the same spin is expected disabled.
    transport.shuttle = 1;
    transport.speed = transport.speedLimit = 10.0f;
    transport.acceleration = transport.deceleration = 9.81665f;
    TransportSectionSettings noShuttle;
    setSectionRanges(noShuttle);
    StationSectionSettings station = stationWithWaits();
    CoasterSettings coaster;
    coaster.trainCount = 2;
    // Declared outside the loop because the dialogs hold a reference to the model: each open()
    // puts a new one here, and it has to outlive the dialog built on it.
    std::unique_ptr<DialogModel> model;
    const SpinCase cases[] = {
        {"transport passes, shuttle",
         [&] {
             // The model is new for the case, but it works on the test's own transport record,
             // which is where checkStored looks for the 7 after OK.
             model = std::make_unique<Transport>(track, transport);
             return std::make_unique<CTransportSegmentSettingsDialog>(nullptr, static_cast<Transport&>(*model));
         },
         Transport::kPasses, Transport::kPassesSpin, 0, 255, true,
         [&] { EXPECT_EQ(transport.speedingUpPasses, 7); }},
        {"transport passes, no shuttle",
         [&] {
             model = std::make_unique<Transport>(track, noShuttle);
             return std::make_unique<CTransportSegmentSettingsDialog>(nullptr, static_cast<Transport&>(*model));
         },
         Transport::kPasses, Transport::kPassesSpin, 0, 255, false, nullptr},
        {"station wait average",
         [&] {
             // The expected limits of this case are read from station while the array is built,
             // before a dialog has stored anything. They must enclose both 7 and 12 for the steps
             // in the loop to hold.
             model = std::make_unique<Station>(track, station);
             return std::make_unique<CStationSegmentSettingsDialog>(nullptr, static_cast<Station&>(*model));
         },
         Station::kWaitAverage, Station::kWaitAverageSpin, static_cast<int>(station.waitTimeLowerBound),
         static_cast<int>(station.waitTimeUpperBound), true, [&] { EXPECT_EQ(station.waitTimeAverage, 7.0f); }},
        {"station passes, no shuttle",
         [&] {
             model = std::make_unique<Station>(track, station);
             return std::make_unique<CStationSegmentSettingsDialog>(nullptr, static_cast<Station&>(*model));
         },
         Station::kPasses, Station::kPassesSpin, 0, 255, false, nullptr},
        {"trains",
         [&] {
             model = std::make_unique<Sheet>(coaster);
             auto sheet = std::make_unique<CSettingsDialog>(nullptr, static_cast<Sheet&>(*model));
             sheet->openPage(Sheet::kTrainsPage);
             // The lambda yields a unique_ptr to CSettingsDialog, which std::function converts to
             // the wxDialog owner that open promises.
             return sheet;
         },
         Sheet::kTrainCount, Sheet::kTrainCountSpin, 1, CoasterSettings::kMaxTrains, true,
         [&] { EXPECT_EQ(coaster.trainCount, 7); }},
        {"cars per train without a style",
         [&] {
             // The coaster record is shared with the case before, so it already holds the 7 trains
             // stored there when this sheet opens.
             model = std::make_unique<Sheet>(coaster);
             auto sheet = std::make_unique<CSettingsDialog>(nullptr, static_cast<Sheet&>(*model));
             sheet->openPage(Sheet::kTrainsPage);
             return sheet;
         },
         Sheet::kCarsPerTrain, Sheet::kCarsPerTrainSpin, 1, CoasterSettings::kMaxTrains, false, nullptr},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<wxDialog> dialog = c.open();
        // Shown modeless, so control comes back to the test, which then plays the user itself.
        dialog->Show();
        pumpEvents();
        auto* spin = wxDynamicCast(dialog->FindWindow(c.spin), wxSpinButton);
        // A failed ASSERT leaves the whole test, so the remaining cases do not run. The dialog is
        // still destroyed before the model, being the inner local.
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->GetMin(), c.minimum);
        EXPECT_EQ(spin->GetMax(), c.maximum);
        EXPECT_EQ(spin->IsEnabled(), c.enabled);
        if (c.enabled) {
            // A typed number moves the spin; a number beyond its range leaves it at the end.
            editOf(dialog.get(), c.edit)->SetValue("12");
            EXPECT_EQ(spin->GetValue(), 12);
            // For the passes case 5000 ends at 255. The edit's text is not checked here, only the
            // spin's value.
            editOf(dialog.get(), c.edit)->SetValue("5000");
            EXPECT_EQ(spin->GetValue(), c.maximum);
            // The edit held 5000 until now, so reading 7 from it proves that the spin event wrote
            // it.
            spinTo(spin, 7);
            EXPECT_EQ(fromWx(editOf(dialog.get(), c.edit)->GetValue()), "7");
            click(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
            // The return code shows that OK was accepted; the record is looked at only after that.
            // On failure the port's dump tells what the program asked meanwhile.
            EXPECT_EQ(dialog->GetReturnCode(), wxID_OK) << port.dump();
            c.checkStored();
        }
        // The dialog goes first, as it still refers to the model.
        dialog.reset();
        model.reset();
    }
}

// A model with a list of three entries, the second selected.
class ListModel : public DialogModel {
public:
    // Also the window id under which the test finds the list box.
    static constexpr int kList = 10;
    ListModel() {
        control(kList).entries = {"red", "green", "blue"};
        control(kList).selection = 1;
    }

protected:
    // There is no record behind this model; the test reads the selection straight from the
    // control.
    void store() override {}
};

// Fills 120 x 90 = 10800 pixels with three bytes each, 32400 bytes in all, and marks the picture
// as loaded.
PreviewImage solidPicture(uint8_t red, uint8_t green, uint8_t blue) {
    PreviewImage picture;
    picture.width = 120;
    picture.height = 90;
    for (int i = 0; i < picture.width * picture.height; ++i) {
        picture.rgb.insert(picture.rgb.end(), {red, green, blue});
    }
    picture.loaded = true;
    return picture;
}

// Compares channel by channel with a tolerance below 40: for an expected 255, 216 passes and 215
// does not. Pure red, green and blue lie 255 apart, so they cannot be confused. The point must lie
// inside the image.
bool near(const wxImage& image, int x, int y, int red, int green, int blue) {
    return std::abs(image.GetRed(x, y) - red) < 40 && std::abs(image.GetGreen(x, y) - green) < 40 &&
           std::abs(image.GetBlue(x, y) - blue) < 40;
}

TEST(PictureList, EachEntryShowsItsOwnPictureAndAClickSelectsInTheModel) {
    ListModel model;
    // On the heap because wxWidgets deletes a frame itself after Destroy(). It is never shown; the
    // entries are painted into a bitmap instead.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "pictures", wxDefaultPosition, wxSize(300, 400));
    auto* panel = new wxPanel(frame);
    ModelControls controls(panel, model, {{ControlEntry::kPictureList, ListModel::kList, ""}});
    // The colour depends on the entry's index alone: 0 red, 1 green, others blue. A picture given
    // to the wrong entry therefore shows as a wrong colour.
    controls.setPictureSource([](int, int index) {
        return index == 0 ? solidPicture(255, 0, 0) : index == 1 ? solidPicture(0, 255, 0) : solidPicture(0, 0, 255);
    });
    controls.refresh();
    auto* list = wxDynamicCast(frame->FindWindow(ListModel::kList), CCoasterStyleOwnerDrawListBox);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemCount(), 3u);
    EXPECT_EQ(list->GetSelection(), 1);
    // Entries 0 and 1 drawn as the list paints them, one under the other: the pictures lie 15
    // pixels in from their entry's corner, an entry 120 pixels high.
    constexpr int kHeight = CCoasterStyleOwnerDrawListBox::kEntryHeight;
    wxBitmap canvas(CCoasterStyleOwnerDrawListBox::kEntryWidth, 2 * kHeight, 24);
    {
        // The inner block ends the DC's life before the bitmap is converted, since a bitmap should
        // not be read while it is still selected into a DC.
        wxMemoryDC dc(canvas);
        for (size_t i = 0; i < 2; ++i) {
            list->drawEntry(dc, wxRect(0, static_cast<int>(i) * kHeight, canvas.GetWidth(), kHeight), i);
        }
    }
    const wxImage shot = canvas.ConvertToImage();
    // The middle of a 120 x 90 picture inside the 15 pixel margin: x = 75, y = 60. For entry 1 the
    // y moves down by one entry, 120 + 60 = 180.
    constexpr int kCentreX = 15 + 60;
    constexpr int kCentreY = 15 + 45;
    EXPECT_TRUE(near(shot, kCentreX, kCentreY, 255, 0, 0)) << "entry 0 is not red";
    EXPECT_TRUE(near(shot, kCentreX, kHeight + kCentreY, 0, 255, 0)) << "entry 1 is not green";
    EXPECT_FALSE(near(shot, 5, 5, 255, 0, 0)) << "the picture covers its entry's margin";

    // Entry 2 was not selected before, so the model's selection can become 2 only through the
    // click.
    click(list, wxEVT_LISTBOX, 2);
    EXPECT_EQ(model.getControl(ListModel::kList).selection, 2);
    frame->Destroy();
    pumpEvents();
}

TEST(CoasterStyleListView, OneEntryPerStyleAtTheChosenStyleAndAClickShowsTheStyle) {
    RecordingUserInterface port;
    std::vector<std::unique_ptr<CoasterStyle>> styles;
    CoasterSettings record;
    // Ids for which the factory returns null are skipped, so a list index is a position in styles
    // and not a style id. The record keeps raw pointers; styles owns the objects and is declared
    // first, so it is destroyed last.
    for (unsigned id = 0; id < 100; ++id) {
        if (auto style = createCoasterStyle(id, false)) {
            record.styles.push_back(style.get());
            styles.push_back(std::move(style));
        }
    }
    // The click further down picks index 2, which needs three styles.
    ASSERT_GE(styles.size(), 3u);
    record.styleIndex = 1;
    record.currentStyleIndex = 1;
    CoasterSettingsSheetModel model(record);
    CSettingsDialog sheet(nullptr, model);
    sheet.Show();
    pumpEvents();
    auto* list = wxDynamicCast(sheet.FindWindow(CoasterSettingsSheetModel::kStyleList), CCoasterStyleOwnerDrawListBox);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemCount(), styles.size());
    EXPECT_EQ(list->GetSelection(), 1);
    for (size_t i = 0; i < styles.size(); ++i) {
        ASSERT_NE(list->getPicture(i), nullptr) << i;
        // The style's preview (white when it cannot be read) at the previews' size.
        EXPECT_EQ(list->getPicture(i)->get().GetSize(), wxSize(120, 90)) << i;
    }
    click(list, wxEVT_LISTBOX, 2);
    // An ampersand in a label marks a shortcut letter, so the label holds the style's name with
    // its ampersands escaped, and the expected text is escaped the same way.
    EXPECT_EQ(fromWx(sheet.FindWindow(CoasterSettingsSheetModel::kStyleName)->GetLabel()),
              CoasterSettingsSheetModel::escapeAmpersands(styles[2]->getDisplayName()));
    ASSERT_TRUE(sheet.pressOk());
    EXPECT_EQ(record.currentStyleIndex, 2u);
}

// The settings dialogs are opened on the real wx port, while the choosers behind their Browse
// buttons end in the recording one, which answers with the paths set here and counts the calls.
TEST(SettingsDialogBrowse, TheBrowseButtonsRunTheFileChoosersThroughThePort) {
    RecordingUserInterface recording;
    recording.dialogAnswer = true;
    // Picked with b first, yet the edit must read "a.tga ; b.png": folders dropped and a ahead of
    // b.
    recording.dialogPaths = {"/p/cartextures/b.png", "/p/cartextures/a.tga"};
    recording.dialogPath = "/elsewhere/ground.jpg";
    WxUserInterfacePort port;

    CoasterSettings coaster;
    coaster.trainCount = 1;
    bool answered = false;
    // The ExpectDialog callback runs in place of the modal loop, and the id it returns becomes the
    // dialog's result. If pressOk() refuses, the result is cancel and answered is false.
    wxTEST_DIALOG(answered = port.showCoasterSettingsDialog(coaster),
                  ExpectDialog<CSettingsDialog>([](CSettingsDialog* d) {
                      d->openPage(CoasterSettingsSheetModel::kTrainsPage);
                      click(d->FindWindow(CoasterSettingsSheetModel::kBrowse), wxEVT_BUTTON);
                      EXPECT_EQ(fromWx(editOf(d, CoasterSettingsSheetModel::kCarTextures)->GetValue()),
                                "a.tga ; b.png");
                      return d->pressOk() ? wxID_OK : wxID_CANCEL;
                  }));
    EXPECT_TRUE(answered);
    EXPECT_EQ(coaster.trains[0].carTextures, "a.tga ; b.png");
    EXPECT_EQ(recording.count("showFileOpenMultipleDialog"), 1) << recording.dump();

    TerrainSettings terrain;
    terrain.setDefaultPreset();
    terrain.detailMode = TerrainSettings::kNormalDetail;
    // The preset must name a texture, or the empty name expected at the end would prove nothing
    // about the Browse button.
    ASSERT_FALSE(terrain.groundTexture.empty());
    wxTEST_DIALOG(answered = port.showTerrainSettingsDialog(terrain),
                  ExpectDialog<TerrainSettingsDialog>([](TerrainSettingsDialog* d) {
                      click(d->FindWindow(TerrainSettingsDialogModel::kGroundBrowse), wxEVT_BUTTON);
                      return d->pressOk() ? wxID_OK : wxID_CANCEL;
                  }));
    EXPECT_TRUE(answered);
    // Without a started engine there is no program folder, so the chosen file lies outside it
    // and is taken as an empty name.
    EXPECT_EQ(terrain.groundTexture, "");
    EXPECT_EQ(recording.count("showFileOpenDialog"), 1) << recording.dump();
}

} // namespace
