/*
 * Turns a style id into a new style object owned by the caller. The id is first looked up in the
 * style table, then checked against the running program, and only then passed to the switch that
 * constructs the class. A failure at any of these steps ends in the same place: the default style
 * if the caller asked for a fallback, otherwise null. The services must therefore name the right
 * program before styles are created.
 */
#include "model/catalogue/CoasterStyleFactory.h"

#include <new>

#include "model/catalogue/CatalogueServices.h"
#include "model/catalogue/StyleTable.h"
#include "model/catalogue/bandm/BAndMFloorlessStyle.h"
#include "model/catalogue/bandm/BAndMInvStyle.h"
#include "model/catalogue/bandm/BAndMSitdownStyle.h"
#include "model/catalogue/gerstlauer/Gerstlauer95DropStyle.h"
#include "model/catalogue/gerstlauer/GerstlauerBobsledStyle.h"
#include "model/catalogue/intamin/IntaminHyperStyle.h"
#include "model/catalogue/maurer/MaurerSpinningCoasterStyle.h"
#include "model/catalogue/premier/PremierStyle.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfClassicStyle.h"
#include "model/catalogue/vekoma/VekomaMineTrainCoasterStyle.h"
#include "model/catalogue/vekoma/VekomaSLCStyle.h"
#include "model/catalogue/vekoma/VekomaSitdownStyle.h"
#include "model/catalogue/woody/WoodyGCIStyle.h"

namespace {

// The style of a known id; null for an id without a style.
std::unique_ptr<CoasterStyle> constructStyle(int styleId) {
    // The ids have gaps, and an id without a case gives null even if the table lists it. A new
    // style needs both a table record and a case here.
    switch (styleId) {
    case 0:
        return std::make_unique<SchwarzkopfClassicStyle>();
    case 1:
        return std::make_unique<VekomaSitdownStyle>();
    case 2:
        return std::make_unique<VekomaSLCStyle>();
    case 3:
        return std::make_unique<BAndMSitdownStyle>();
    case 4:
        return std::make_unique<BAndMInvStyle>();
    case 5:
        return std::make_unique<IntaminHyperStyle>();
    case 6:
        return std::make_unique<BAndMFloorlessStyle>();
    case 7:
        return std::make_unique<BAndMStandupStyle>();
    case 8:
        return std::make_unique<BAndMHyperStyle>();
    case 9:
        return std::make_unique<WoodyGCIStyle>();
    case 10:
        return std::make_unique<WoodyPTC2Style>();
    case 11:
        return std::make_unique<WoodyPTC3Style>();
    case 12:
        return std::make_unique<WoodyMorganStyle>();
    case 13:
        return std::make_unique<PremierStyle>();
    case 14:
        return std::make_unique<VekomaFace2FaceStyle>();
    case 15:
        return std::make_unique<IntaminInvertedStyle>();
    case 18:
        return std::make_unique<VekomaFlyingStyle>();
    case 20:
        return std::make_unique<MaurerSpinningCoasterStyle>();
    // One class serves ids 34 and 35, told apart only by the constructor flag.
    case 34:
        return std::make_unique<VekomaMineTrainCoasterStyle>(false);
    case 35:
        return std::make_unique<VekomaMineTrainCoasterStyle>(true);
    case 36:
        return std::make_unique<Gerstlauer95DropStyle>();
    case 38:
        return std::make_unique<VekomaMotorbikeStyle>();
    case 39:
        return std::make_unique<GerstlauerBobsledStyle>();
    case 41:
        return std::make_unique<GerstlauerSpinnerStyle>();
    case 47:
        return std::make_unique<Gerstlauer95Drop2Style>();
    case 49:
        return std::make_unique<SchwarzkopfStyle>();
    case 50:
        return std::make_unique<MaurerXCarCoasterStyle>();
    default:
        return nullptr;
    }
}

} // namespace

std::unique_ptr<CoasterStyle> createCoasterStyle(unsigned styleId, bool fallbackToDefault) {
    const StyleRecord* record = findStyleRecord(styleId);
    // Dropping the record sends an editor-only style down the same path as an unknown id, so in
    // the simulator it yields the default style or null.
    if (record != nullptr && record->editorOnly && isSimulatorProgram()) {
        record = nullptr;
    }
    if (record != nullptr) {
        try {
            // A null from constructStyle is not returned here but falls through to the fallback
            // below.
            if (std::unique_ptr<CoasterStyle> style = constructStyle(record->id)) {
                return style;
            }
        } catch (const std::bad_alloc&) {
            // Treated as an unknown id.
        }
    }
    if (fallbackToDefault) {
        // Passing false limits the recursion to one step. If the default style cannot be made
        // either, the result is null, so callers must test it even when they ask for the fallback.
        // Id 16, for example, has no case: with the fallback it gives the default style, without
        // it null.
        return createCoasterStyle(kDefaultStyleId, false);
    }
    return nullptr;
}
