/*
 * Keeps one constant row per style and hands out pointers into that table, either by id or as a
 * whole. Ids have gaps (15 is followed by 18, 20 by 34), so an id is not a row index. Rows are
 * filled by position: a field added to or moved in StyleRecord must change in every row too, and
 * swapping two neighbouring bools would still compile. The id is the key, since class names repeat
 * (34 and 35) and track type id 0 appears with two class names (0 and 49). The byte F6 in two
 * display names is an o with umlaut in Latin-1, not UTF-8.
 */
#include "model/catalogue/StyleTable.h"

#include <iterator>

namespace {

// Sorted by id. Columns: id, class, base class, track type id, track type class, default cars,
// display name, heart line, camera shake, minimum file version, station, wooden, car count
// changeable, comment key, lock key, unlock key, preview image, editor only.
const StyleRecord kStyles[] = {
    {0, "SchwarzkopfClassicStyle", "SchwarzkopfStyle", 0, "SchwarzkopfClassicTrackType", 6, "Classic Steel Looping", 1.1f, 1.0f, 0x01060000u, StationKind::Steel, false, true, "", nullptr, nullptr, "update16/schwarzkopf/editor/schwarzkopfLS.jpg", false},
    {1, "VekomaSitdownStyle", "SteelCoasterStyle", 1, "VekomaMK1200TrackType", 7, "Corkscrew Coaster", 0.8f, 1.5f, 0x01050000u, StationKind::Steel, false, true, "", nullptr, nullptr, "update15/editor/corkscrew.jpg", false},
    {2, "VekomaSLCStyle", "SteelCoasterStyle", 2, "VekomaMK1200InvertedTrackType", 10, "Inverted Coaster (2-Seat)", -0.9f, 1.7f, 0x01050000u, StationKind::Steel, false, true, "", nullptr, nullptr, "update15/editor/inverted2seat.jpg", false},
    {3, "BAndMSitdownStyle", "SteelCoasterStyle", 3, "BAndMTrackType", 8, "Twisted Steel Coaster", 1.1f, 0.8f, 0x01060000u, StationKind::Steel, false, true, "", nullptr, nullptr, "update16/bandm/editor/16sitdown.jpg", false},
    {4, "BAndMInvStyle", "BAndMSitdownStyle", 4, "BAndMInvTrackType", 8, "Inverted Coaster (4-Seat)", -1.1f, 0.6f, 0x01060000u, StationKind::Steel, false, true, "", nullptr, nullptr, "update16/bandm/editor/16inverted.jpg", false},
    {5, "IntaminHyperStyle", "SteelCoasterStyle", 5, "IntaminTrackType", 7, "Hyper Coaster", 0.9f, 0.7f, 0x01050000u, StationKind::Steel, false, true, "", nullptr, nullptr, "update15/editor/hyper.jpg", false},
    {6, "BAndMFloorlessStyle", "BAndMSitdownStyle", 3, "BAndMTrackType", 8, "Floorless Twisted Steel Coaster", 1.3f, 0.8f, 0x01060000u, StationKind::Steel, false, true, "", nullptr, nullptr, "update16/bandm/editor/16floorless.jpg", false},
    {7, "BAndMStandupStyle", "BAndMSitdownStyle", 3, "BAndMTrackType", 8, "Stand-Up Twisted Steel Coaster", 1.6f, 0.8f, 0x01060000u, StationKind::Steel, false, true, "", nullptr, nullptr, "update16/bandm/editor/16standup.jpg", false},
    {8, "BAndMHyperStyle", "BAndMSitdownStyle", 3, "BAndMTrackType", 9, "Hyper Coaster (4-Seat)", 1.1f, 0.8f, 0x01060000u, StationKind::Steel, false, true, "", nullptr, nullptr, "update16/bandm/editor/16bmhyper.jpg", false},
    {9, "WoodyGCIStyle", "WoodenCoasterStyle", 7, "WoodyTrackType", 10, "Wooden Coaster (Trailered 2-Seat)", 1.0f, 2.0f, 0x01000000u, StationKind::Wooden, true, true, "", nullptr, nullptr, "update15/editor/wood1bench.jpg", false},
    {10, "WoodyPTC2Style", "WoodyGCIStyle", 7, "WoodyTrackType", 5, "Wooden Coaster (Classic 4-Seat)", 1.0f, 2.0f, 0x01000000u, StationKind::Wooden, true, true, "", nullptr, nullptr, "update15/editor/wood4seat.jpg", false},
    {11, "WoodyPTC3Style", "WoodyPTC2Style", 7, "WoodyTrackType", 4, "Wooden Coaster (Classic 6-Seat)", 1.0f, 2.0f, 0x01000000u, StationKind::Wooden, true, true, "", nullptr, nullptr, "update15/editor/wood6seat.jpg", false},
    {12, "WoodyMorganStyle", "WoodyGCIStyle", 7, "WoodyTrackType", 5, "Wooden Coaster (Trailered 4-Seat)", 1.0f, 2.0f, 0x01000000u, StationKind::Wooden, true, true, "", nullptr, nullptr, "update15/editor/wood2bench.jpg", false},
    {13, "PremierStyle", "SchwarzkopfStyle", 8, "PremierTrackType", 6, "LIM Launched Coaster", 1.1f, 1.0f, 0x01050000u, StationKind::Steel, false, true, "", nullptr, nullptr, "update15/editor/limlaunched.jpg", false},
    {14, "VekomaFace2FaceStyle", "VekomaSLCStyle", 2, "VekomaMK1200InvertedTrackType", 7, "Inverted Face-to-Face Coaster", -0.9f, 1.6f, 0x01050000u, StationKind::Steel, false, true, "", nullptr, nullptr, "update15/editor/face2face.jpg", false},
    {15, "IntaminInvertedStyle", "SteelCoasterStyle", 6, "IntaminInvertedTrackType", 7, "Inverted Impulse Coaster", -1.16f, 0.7f, 0x01050000u, StationKind::Steel, false, true, "", nullptr, nullptr, "update15/editor/impulse.jpg", false},
    {18, "VekomaFlyingStyle", "VekomaSitdownStyle", 1, "VekomaFlyerMK1200TrackType", 7, "Vekoma Flying Dutchman", 0.8f, 1.5f, 0x01050000u, StationKind::Steel, false, true, "tarvelon.styles.motorbike.comment", "edit.gui.lockseats.text", "edit.gui.unlockseats.text", "update16/vek_flyer/vekflyedit.jpg", false},
    {20, "MaurerSpinningCoasterStyle", "SteelCoasterStyle", 15, "MaurerSpinningCoasterTrack", 1, "Maurer S\xF6hne Spinning Coaster", 1.15f, 1.0f, 0x01050000u, StationKind::Steel, false, true, "tarvelon.styles.maurerspinning.comment", "edit.gui.lockspinning.text", "edit.gui.unlockspinning.text", "update16/maurer_spinner/maurerspinner.jpg", false},
    {34, "VekomaMineTrainCoasterStyle", "WoodenCoasterStyle", 19, "VekomaMineTrainTrackType", 5, "Vekoma Minetrain Coaster", 1.2f, 1.0f, 0x01060000u, StationKind::Wooden, false, true, "tarvelon.styles.motorbike.comment", nullptr, nullptr, "update17/vekminetrain/minetrainedit_wo_loco.jpg", true},
    {35, "VekomaMineTrainCoasterStyle", "WoodenCoasterStyle", 19, "VekomaMineTrainTrackType", 5, "Vekoma Minetrain Coaster with locomotive", 1.2f, 1.0f, 0x01060000u, StationKind::Wooden, false, true, "tarvelon.styles.motorbike.comment", nullptr, nullptr, "update17/vekminetrain/minetrainedit.jpg", true},
    {36, "Gerstlauer95DropStyle", "BAndMSitdownStyle", 9, "Gerstlauer1200TrackType", 1, "Gerstlauer Euro-Fighter", 1.1f, 0.8f, 0x01050000u, StationKind::Steel, false, false, "tarvelon.styles.95drop.comment", nullptr, nullptr, "update16/editor/eurofighter.jpg", false},
    {38, "VekomaMotorbikeStyle", "SteelCoasterStyle", 11, "VekomaMK900TrackType", 4, "Vekoma Motorbike Coaster", 1.1f, 1.0f, 0x01050000u, StationKind::Steel, false, true, "tarvelon.styles.motorbike.comment", nullptr, nullptr, "update15/editor/motorbike.jpg", false},
    {39, "GerstlauerBobsledStyle", "SchwarzkopfStyle", 10, "Gerstlauer800TrackType", 1, "Gerstlauer Bobsled Coaster", 1.0f, 1.0f, 0x01050000u, StationKind::Steel, false, true, "tarvelon.styles.bobsled.comment", nullptr, nullptr, "update16/editor/gerstbobsled.jpg", false},
    {41, "GerstlauerSpinnerStyle", "SchwarzkopfStyle", 10, "Gerstlauer800TrackType", 1, "Gerstlauer Spinning Coaster", 1.0f, 1.0f, 0x01050000u, StationKind::Steel, false, true, "tarvelon.styles.spinner.comment", "edit.gui.lockspinning.text", "edit.gui.unlockspinning.text", "update16/editor/gerstspinner.jpg", false},
    {47, "Gerstlauer95Drop2Style", "Gerstlauer95DropStyle", 9, "Gerstlauer1200TrackType", 1, "Gerstlauer Euro-Fighter 2", 1.1f, 0.8f, 0x01050000u, StationKind::Steel, false, false, "tarvelon.styles.95drop.comment", nullptr, nullptr, "update16/gerst_95drop2/95drop2_editor.jpg", false},
    {49, "SchwarzkopfStyle", "SteelCoasterStyle", 0, "SchwarzkopfTrackType", 6, "Steel Looping Coaster (Modern)", 1.1f, 1.0f, 0x01060000u, StationKind::Steel, false, true, "", nullptr, nullptr, "update16/schwarzkopf/editor/ol_loop.jpg", false},
    {50, "MaurerXCarCoasterStyle", "SteelCoasterStyle", 16, "MaurerXCarCoasterTrack", 2, "Maurer S\xF6hne X-Car Coaster", 1.3f, 1.0f, 0x01060000u, StationKind::Steel, false, true, "tarvelon.styles.maurerspinning.comment", nullptr, nullptr, "update17/xcar/xcar_editor.jpg", true},
};

} // namespace

// The pointer refers to static storage, so callers may keep it for the whole run and must not
// delete it. Rows marked editorOnly are returned like the others: id 34 gives its row with the
// flag set, and a caller that must hide such styles has to test the flag itself.
const StyleRecord* findStyleRecord(unsigned styleId) {
    // A linear scan that does not rely on the sort order. The first match wins, so a second row
    // with the same id could never be found here. Id 18, for example, is found at index 16, after
    // the sixteen rows 0 to 15.
    for (const StyleRecord& record : kStyles) {
        // The cast makes both sides unsigned. A caller's -1 arrives as the largest unsigned value
        // and matches no row, because the ids in the table are small and not negative.
        if (static_cast<unsigned>(record.id) == styleId) {
            // The loop variable is a reference, so this is the address of the table's own row.
            // Looping by value would return a pointer to a local copy that is gone after the
            // return.
            return &record;
        }
    }
    // Reached for ids in a gap, such as 16 or 19, and for ids above the last row's 50. Callers
    // must check for null before reading a field.
    return nullptr;
}

// Overwrites count whatever it held and returns the first row; valid indices run from 0 to count -
// 1. With the present 27 rows the last index is 26, which holds id 50. Rows for the editor only
// are included. A new row has to go in at its sorted place, since callers are promised id order
// and nothing sorts the table at run time.
const StyleRecord* getStyleRecords(int& count) {
    // The size comes from the array's type, so it follows the table when rows are added. This
    // works only while kStyles is an array and not a pointer.
    count = static_cast<int>(std::size(kStyles));
    return kStyles;
}
