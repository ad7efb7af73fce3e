/*
 * Holds the plug-in's wording in two constant tables, one English and one German, and chooses
 * between them from the environment. A caller asks for the current set and gets a reference to one
 * of the tables, so nothing is copied or freed. The choice is worked out anew at each call and no
 * state is kept.
 */
#include "plugins/woodsupports/PlugInTexts.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace woodsupports {

// Filled by position: the entries must follow the field order of PlugInTexts. Nearly all are plain
// strings, so two swapped entries would still compile and show up under the wrong control.
const PlugInTexts kEnglishTexts = {
    "Global",
    "Segment",
    "OK",
    "Cancel",
    "Build Mode",
    {"Disabled", "Preview (Simple quality)", "Preview (Final quality)", "Generate Final"},
    "Clear Previous Structure",
    "Build Style",
    {"Simple - No Wide Structure", "Steeple - 1 Step Slope Structure", "Cathedral - Stair Step Structure",
     "Chapel - Slope Structure"},
    "Global Segment Flag Settings",
    "Local Segment Flag Settings",
    "Individual Settings",
    "Left",
    "Right",
    "Handrails",
    "Catwalks",
    "Wide Supports",
    "Enable Supports",
    "Collision Detection (Only Effects \"Final\" Build Modes)",
    "Collision Detection (Only Effects \"Final\" Build Modes)",
    "The track cannot be edited now; no supports were generated.",
    "The supports of this track took too long to build; none were generated.",
};

// Needs the same order and number of entries as the English table; a missing last entry would
// become a null pointer.
const PlugInTexts kGermanTexts = {
    "Global",
    "Segment",
    "OK",
    "Abbrechen",
    "Modus",
    {"Deaktiviert", "Vorschau (einfache Qualität)", "Vorschau (normale Qualität)", "Generiere"},
    "Lösche vorherige Stützen",
    "Stil",
    {"Einfach - Keine Ausladungen", "Steeple - 1 Schritt Ausladungen", "Cathedral - Stufen Ausladungen",
     "Chapel - Schräge Ausladungen"},
    "Globale Segment Einstellungen",
    "Lokale Segment Einstellungen",
    "Individuelle Einstellungen",
    "Links",
    "Rechts",
    "Geländer",
    "Laufstege",
    "Ausladungen",
    // The global page once read "Sützen aktiviert"; both pages use the segment page's word.
    "Stützen aktiviert",
    "Kollisionserkennung (Nur im \"Generiere\" Modus)",
    "Kollisionserkennung (nur im \"Generiere\" Modus)",
    "Die Strecke kann gerade nicht bearbeitet werden; es wurden keine Stützen erzeugt.",
    "Die Stützen dieser Strecke brauchten zu lange; es wurden keine Stützen erzeugt.",
};

bool isGermanUserLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides alone: with LC_ALL=en_US.UTF-8 and LANG=de_DE.UTF-8
        // the answer is false, and LANG is not read.
        if (value != nullptr && *value != '\0') {
            return std::strncmp(value, "de", 2) == 0;
        }
    }
    return false;
}

const PlugInTexts& plugInTexts() {
    return isGermanUserLocale() ? kGermanTexts : kEnglishTexts;
}

} // namespace woodsupports
