// Every dialog and panel the editor opens fits a 1024 x 768 screen: its best size does, and
// shown at that size every control it shows (OK, Help, the last preset) lies inside it and
// every text field shows its whole text (a texture's path, not "teratextures/Gra").
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editor/dialogs/AboutInfo.h"
#include "editor/dialogs/CoasterSettings.h"
#include "editor/dialogs/InsertElementSettings.h"
#include "editor/dialogs/PreferencesSettings.h"
#include "editor/dialogs/SectionRanges.h"
#include "editor/dialogs/SegmentSettings.h"
#include "editor/dialogs/StatisticsSettings.h"
#include "editor/dialogs/TerrainSettings.h"
#include "editor/dialogs/TrackInfoSettings.h"
#include "editor/wx/WxUserInterfacePort.h"
#include "editor/wx/dialogs/TerrainSettingsDialog.h"
#include "editor/wx/panels/SupportTubePanel.h"
#include "editor/wx/panels/VertexPanel.h"
#include "editor/wx/tests/support/DialogTestHelpers.h"
#include "editor/wx/tests/support/ShownWindow.h"
#include "editor/wx/tests/support/WxTestHelpers.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/document/TrackDocument.h"

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// The width a one-line field needs to show its text whole: the text in the field's font and
// the field's own border and padding; 0 for a multi-line or an empty field.
int widthForWholeText(const wxTextCtrl& edit) {
    if (edit.IsMultiLine() || edit.GetValue().empty()) {
        return 0;
    }
    return edit.GetSizeFromTextSize(edit.GetTextExtent(edit.GetValue()).x).x;
}

// The shown controls of window (notebook pages one after the other) that leave its client
// area, and the shown text fields too narrow for their text.
void findControlsOutsideOrCut(wxTopLevelWindow& top, wxWindow& window, std::vector<std::string>& faults) {
    const wxRect client(wxPoint(0, 0), top.GetClientSize());
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown()) {
            continue;
        }
        const wxRect place(top.ScreenToClient(child->GetScreenPosition()), child->GetSize());
        if (!client.Contains(place)) {
            std::ostringstream text;
            text << "\"" << child->GetLabel().utf8_string() << "\" (id " << child->GetId() << ") at " << place.x
                 << "," << place.y << " " << place.width << "x" << place.height << " outside " << client.width
                 << "x" << client.height;
            faults.push_back(text.str());
        }
        if (const auto* edit = dynamic_cast<const wxTextCtrl*>(child)) {
            if (const int needed = widthForWholeText(*edit); needed > place.width) {
                std::ostringstream text;
                text << "\"" << edit->GetValue().utf8_string() << "\" (id " << edit->GetId() << ") cut: "
                     << place.width << " wide, needs " << needed;
                faults.push_back(text.str());
            }
        }
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(child)) {
            for (size_t page = 0; page < book->GetPageCount(); ++page) {
                book->SetSelection(page);
                pumpEvents(std::chrono::milliseconds(20));
                findControlsOutsideOrCut(top, *book->GetPage(page), faults);
            }
            book->SetSelection(0);
        } else {
            findControlsOutsideOrCut(top, *child, faults);
        }
    }
}

void expectFits(wxTopLevelWindow& window, const std::string& name) {
    const wxSize best = window.GetBestSize();
    EXPECT_LE(best.x, kScreenWidth) << name;
    EXPECT_LE(best.y, kScreenHeight) << name;
    // Measured once the manager has placed it: a window it moves meanwhile gives its children
    // and itself screen positions from before and after the move.
    EXPECT_TRUE(showAndWaitForTheMap(window)) << name;
    std::vector<std::string> faults;
    findControlsOutsideOrCut(window, window, faults);
    for (const std::string& fault : faults) {
        ADD_FAILURE() << name << ": " << fault;
    }
    window.Hide();
}

// The longest texture name the terrain presets offer (the program folder's "teratextures"
// holds the same images).
std::string longestOfferedTexture() {
    std::string longest;
    for (const std::string& name : presetTextureNames()) {
        if (name.size() > longest.size()) {
            longest = name;
        }
    }
    return longest;
}

// Runs a dialog of the real port and measures it instead of answering it.
void expectDialogFits(const std::string& name, const std::function<void()>& open) {
    wxTEST_DIALOG(open(), ExpectDialog<wxDialog>([&](wxDialog* dialog) {
                      expectFits(*dialog, name);
                      return int(wxID_CANCEL);
                  }));
}

TEST(DialogsFitTheScreen, EverySettingsDialogSheetAndSmallDialog) {
    WxUserInterfacePort port;
    std::vector<std::unique_ptr<CoasterStyle>> styles;
    TrackDocument document;

    TrackSegmentSettings track;
    track.variantNames = {"Normal", "Spine", "", ""};
    expectDialogFits("track segment", [&] { port.showTrackSegmentSettingsDialog(track); });
    TransportSectionSettings transport;
    setSectionRanges(transport);
    expectDialogFits("transport", [&] { port.showTransportSegmentSettingsDialog(track, transport); });
    LiftSectionSettings lift;
    setSectionRanges(lift);
    expectDialogFits("lift", [&] { port.showLiftSegmentSettingsDialog(track, lift); });
    BrakeSectionSettings brake;
    setSectionRanges(brake);
    expectDialogFits("brake", [&] { port.showBrakeSegmentSettingsDialog(track, brake); });
    StationSectionSettings station;
    setSectionRanges(station);
    station.shuttle = 1;
    expectDialogFits("station", [&] { port.showStationSegmentSettingsDialog(track, station); });

    CoasterSettings coaster;
    for (unsigned id = 0; id < 100; ++id) {
        if (auto style = createCoasterStyle(id, false)) {
            coaster.styles.push_back(style.get());
            styles.push_back(std::move(style));
        }
    }
    expectDialogFits("coaster settings", [&] { port.showCoasterSettingsDialog(coaster); });
    TerrainSettings terrain;
    terrain.setDefaultPreset();
    terrain.groundTexture = terrain.detailTexture = terrain.waterTexture = longestOfferedTexture();
    expectDialogFits("terrain settings", [&] { port.showTerrainSettingsDialog(terrain); });
    TrackInfoSettings info;
    expectDialogFits("track info", [&] { port.showTrackInfoDialog(info); });
    PreferencesSettings preferences;
    expectDialogFits("preferences", [&] { port.showPreferencesDialog(preferences); });
    StatisticsSettings statistics;
    statistics.document = &document;
    expectDialogFits("statistics", [&] { port.showStatisticsDialog(statistics); });
    InsertElementSettings element;
    expectDialogFits("insert element", [&] { port.showInsertElementDialog(element); });
    AboutInfo about;
    about.version = "Tarvelon Editor 1.71";
    expectDialogFits("about", [&] { port.showAboutDialog(about); });
    bool showTips = true;
    expectDialogFits("tip of the day", [&] { port.showTipOfTheDay(showTips); });
}

// Texture names longer than the presets' show whole as well: ones stored in the track, and one
// chosen with Browse while the dialog shows. A name no screen shows whole leaves the dialog on
// the screen, with its OK button.
TEST(DialogsFitTheScreen, TheTerrainSettingsShowTextureNamesLongerThanThePresets) {
    const std::string stored = "teratextures/MountainMeadowTerrain.jpg";
    const std::string chosen = "teratextures\\Rivers\\HighMeadowWater.jpg";  // as Browse gives it
    ASSERT_GT(stored.size(), longestOfferedTexture().size());
    ASSERT_GT(chosen.size(), longestOfferedTexture().size());
    TerrainSettings terrain;
    terrain.setDefaultPreset();
    terrain.groundTexture = terrain.detailTexture = terrain.waterTexture = stored;
    WxUserInterfacePort port;
    expectDialogFits("terrain settings of a track", [&] { port.showTerrainSettingsDialog(terrain); });

    TerrainSettings presets;
    presets.setDefaultPreset();
    TerrainSettingsDialogModel model(presets);
    model.chooseTexture = [&](std::string& name) {
        name = chosen;
        return true;
    };
    TerrainSettingsDialog dialog(nullptr, model);
    ASSERT_TRUE(showAndWaitForTheMap(dialog));
    wxWindow* browse = dialog.FindWindow(TerrainSettingsDialogModel::kWaterBrowse);
    wxCommandEvent click(wxEVT_BUTTON, browse->GetId());
    click.SetEventObject(browse);
    browse->GetEventHandler()->ProcessEvent(click);
    pumpEvents(std::chrono::milliseconds(200));
    EXPECT_EQ(model.getText(TerrainSettingsDialogModel::kWaterTexture), chosen);
    expectFits(dialog, "terrain settings after Browse");

    terrain.groundTexture = terrain.waterTexture = "teratextures/" + std::string(300, 'W') + ".jpg";
    wxTEST_DIALOG(port.showTerrainSettingsDialog(terrain), ExpectDialog<wxDialog>([&](wxDialog* shown) {
                      const int screenWidth = wxDisplay(shown).GetClientArea().GetWidth();
                      EXPECT_LE(shown->GetBestSize().x, screenWidth);
                      EXPECT_LE(shown->GetSize().x, screenWidth);
                      return int(wxID_CANCEL);
                  }));
}

TEST(DialogsFitTheScreen, ThePanelsAndTheProgressDialog) {
    WxUserInterfacePort port;
    auto* main = new wxFrame(nullptr, wxID_ANY, "main");
    auto* vertex = new VertexPanel(main);
    vertex->update(nullptr);
    expectFits(*vertex, "vertex panel");
    auto* tubes = new SupportTubePanel(main);
    tubes->update(nullptr);
    expectFits(*tubes, "support panel");
    void* progress = port.openProgressDialog("Building supports", "Progress");
    ASSERT_NE(progress, nullptr);
    expectFits(*static_cast<wxTopLevelWindow*>(static_cast<wxWindow*>(progress)), "progress");
    port.closeProgressDialog(progress);
    main->Destroy();
    pumpEvents();
}

} // namespace
