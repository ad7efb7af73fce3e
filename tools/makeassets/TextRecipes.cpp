// The folder skeleton and the text files: German language texts, the default environment
// template and the tree settings. Numbers are written as literal text, never through the
// locale.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "simulator/app/EnvironmentDefaults.h"
#include "tools/makeassets/RecipeGroups.h"

namespace makeassets {

namespace {

using KeyValue = std::pair<const char*, const char*>;

// German texts for the simulator's language keys (UTF-8 here, written as Latin-1).
const KeyValue kGermanTexts[] = {
    {"sim.gui.quitbutton.caption", "beenden"},
    {"sim.gui.ridebutton.caption", "fahren"},
    {"sim.gui.envbutton.caption", "Umgebung"},
    {"sim.gui.infobutton.caption", "Info"},
    {"sim.gui.trackbutton.caption", "Strecke"},
    {"sim.gui.setupbutton.caption", "Einstellungen"},
    {"sim.gui.resolutionbutton.caption", "Auflösung"},
    {"sim.gui.modebutton.caption", "Modus"},
    {"sim.gui.colordepthbutton.caption", "Farbtiefe"},
    {"sim.gui.advancedbutton.caption", "erweitert"},
    {"sim.gui.unitsbutton.caption", "Einheiten"},
    {"sim.gui.shadowlevelbutton.caption", "Schattenstufe"},
    {"sim.gui.detaillevelbutton.caption", "LOD-Umschaltabstand"},
    {"sim.gui.texturefilterbutton.caption", "Texturfilter"},
    {"sim.gui.texturedepthbutton.caption", "Texturtiefe"},
    {"sim.gui.texturelevelbutton.caption", "Texturdetailstufe"},
    {"sim.gui.dynshadowqualitybutton.caption", "dynamische Schatten"},
    {"sim.gui.ditheringbutton.caption", "Dithering"},
    {"sim.gui.verticalsyncbutton.caption", "vertikale Synchronisation"},
    {"sim.gui.vertexenginebutton.caption", "Vertex-Engine"},
    {"sim.gui.reflectmodebutton.caption", "Spiegelung"},
    {"sim.gui.scenerybutton.caption", "Landschaft"},
    {"sim.gui.controlsbutton.caption", "Steuerung"},
    {"sim.gui.graphicsbutton.caption", "Grafik"},
    {"sim.gui.othersbutton.caption", "Sonstiges"},
    {"sim.gui.soundbutton.caption", "Ton"},
    {"sim.gui.invertymouse.caption", "Y-Achse der Maus umkehren"},
    {"sim.gui.no3dhwarning.caption", "Warnung: Keine 3D-Hardwarebeschleunigung gefunden!"},
    {"sim.gui.optimizesupportsbutton.caption", "Holzstützen optimieren"},
    {"sim.gui.fsaabutton.caption", "Vollbild-Kantenglättung"},
    {"sim.gui.watermodebutton.caption", "Wasser"},
    {"sim.gui.lightmodelbutton.caption", "Beleuchtungsmodell"},
    {"sim.gui.soundvolume.caption", "Lautstärke der Effekte"},
    {"sim.gui.info.driver.caption", "OpenGL-Treiber..."},
    {"sim.gui.controls.pressnew.caption", "Neue Taste/Maustaste drücken...(ESC bricht ab, RÜCKTASTE löscht)"},
    {"sim.gui.controls.cannotchange.caption", "Dieser Befehl kann nicht geändert werden!"},
    {"sim.gui.motionblurqualitybutton.caption", "Qualität der Bewegungsunschärfe"},
    {"sim.gui.texlevel0label.caption", "hoch"},
    {"sim.gui.texlevel1label.caption", "mittel"},
    {"sim.gui.texlevel2label.caption", "niedrig"},
    {"sim.gui.dynshadowmode0.caption", "aus"},
    {"sim.gui.dynshadowmode1.caption", "einfach"},
    {"sim.gui.dynshadowmode2.caption", "hoch"},
    {"sim.gui.watermodesimple.caption", "einfach"},
    {"sim.gui.watermodecomplex.caption", "aufwendig"},
    {"sim.gui.realisticlightmodel.caption", "realistisch"},
    {"sim.gui.simplelightmodel.caption", "einfach"},
    {"sim.gui.bestlightmodel.caption", "beste"},
    {"sim.gui.windowmodelabel.caption", "Fenster"},
    {"sim.gui.fullscreenmodelabel.caption", "Vollbild"},
    {"sim.gui.trilinearlabel.caption", "trilinear"},
    {"sim.gui.bilinearlabel.caption", "bilinear"},
    {"sim.gui.usunitslabel.caption", "imperial"},
    {"sim.gui.metricunitslabel.caption", "metrisch"},
    {"sim.gui.detaillevel1label.caption", "sehr nah"},
    {"sim.gui.detaillevel2label.caption", "nah"},
    {"sim.gui.detaillevel3label.caption", "normal"},
    {"sim.gui.detaillevel4label.caption", "weit"},
    {"sim.gui.detaillevel5label.caption", "sehr weit"},
    {"sim.gui.shadowlevel1label.caption", "aus"},
    {"sim.gui.shadowlevel2label.caption", "normal"},
    {"sim.gui.shadowlevel3label.caption", "scharf"},
    {"sim.gui.shadowlevel4label.caption", "sehr scharf"},
    {"sim.gui.reflectmode0.caption", "aus"},
    {"sim.gui.reflectmode1.caption", "Himmel"},
    {"sim.gui.reflectmode2.caption", "Himmel, Bahn und Gelände"},
    {"sim.gui.reflectmode3.caption", "alles"},
    {"sim.gui.motionblurqualitylabel0.caption", "niedrig"},
    {"sim.gui.motionblurqualitylabel1.caption", "mittel"},
    {"sim.gui.motionblurqualitylabel2.caption", "hoch"},
    {"sim.gui.motionblurqualitylabel3.caption", "sehr hoch"},
    {"sim.gui.fsaa.quality.caption", "Qualität"},
    {"sim.gui.common.cancel", "abbrechen"},
    {"sim.gui.common.ok", "ok"},
    {"sim.gui.common.on", "an"},
    {"sim.gui.common.off", "aus"},
    {"sim.gui.common.default", "Standard"},
    {"sim.gui.common.min", "min"},
    {"sim.gui.common.max", "max"},
    {"sim.gui.common.or", "oder"},
    {"sim.gui.env.defaultname.caption", "<Tarvelon Standard (sonniger Tag)>"},
    {"sim.gui.env.tracksdefault.caption", "<Umgebung der Strecke>"},
    {"sim.gui.info.info1.caption", "Tarvelon Simulator"},
    {"sim.gui.info.info2.caption", "Achterbahnen entwerfen und in Echtzeit fahren"},
    {"sim.gui.info.info3.caption", "Programm: das Tarvelon-Entwicklerteam"},
    {"sim.gui.info.info4.caption", "Grafik und Klänge: prozedural erzeugt"},
    {"sim.gui.info.info5.caption", "Schrift: DejaVu Sans"},
    {"sim.gui.info.info6.caption", "Strecken: mit dem Tarvelon Editor gebaut"},
    {"sim.gui.info.info7.caption", "Danke fürs Mitfahren!"},
    {"sim.gui.info.info8.caption", "F1 zeigt die Fahrtdaten"},
    {"sim.cmd.exit.caption", "beenden/Hilfe schließen"},
    {"sim.cmd.help.caption", "Hilfeseiten ein/aus"},
    {"sim.cmd.flyview.caption", "Flugansicht"},
    {"sim.cmd.onboardview.caption", "Mitfahr-/Vorbeiflug-/Verfolgeransicht"},
    {"sim.cmd.changetrain.caption", "Zug wechseln"},
    {"sim.cmd.changecar.caption", "Wagen wechseln"},
    {"sim.cmd.changeseat.caption", "Sitz wechseln"},
    {"sim.cmd.togglestat.caption", "Statistik ein/aus"},
    {"sim.cmd.toggledynshadow.caption", "Fahrzeugschatten ein/aus"},
    {"sim.cmd.toggleclouds.caption", "Wolken ein/aus"},
    {"sim.cmd.toggleflares.caption", "Sonnenreflexe ein/aus"},
    {"sim.cmd.toggleshocks.caption", "Stöße ein/aus"},
    {"sim.cmd.changefov.caption", "Blickwinkel ändern"},
    {"sim.cmd.pause.caption", "Pause"},
    {"sim.cmd.increasespeed.caption", "Simulation schneller"},
    {"sim.cmd.decreasespeed.caption", "Simulation langsamer"},
    {"sim.cmd.flyforward.caption", "vorwärts fliegen (Außen-/Vorbeiflugansicht)"},
    {"sim.cmd.flybackward.caption", "rückwärts fliegen (Außen-/Vorbeiflugansicht)"},
    {"sim.cmd.flyleft.caption", "nach links fliegen (Außen-/Vorbeiflugansicht)"},
    {"sim.cmd.flyright.caption", "nach rechts fliegen (Außen-/Vorbeiflugansicht)"},
    {"sim.cmd.flyup.caption", "nach oben fliegen (Außen-/Vorbeiflugansicht)"},
    {"sim.cmd.flydown.caption", "nach unten fliegen (Außen-/Vorbeiflugansicht)"},
    {"sim.cmd.flyfaster.caption", "schneller fliegen"},
    {"sim.cmd.flyslower.caption", "langsamer fliegen"},
    {"sim.cmd.reset.caption", "Simulation zurücksetzen"},
    {"sim.cmd.delinkmouse.caption", "Maus freigeben"},
    {"sim.cmd.toggleharness.caption", "Bügel öffnen/schließen (manuell)"},
    {"sim.cmd.togglegates.caption", "Tore öffnen/schließen (manuell)"},
    {"sim.cmd.changedispatchmode.caption", "Abfertigungsart wechseln"},
    {"sim.cmd.estop.caption", "Nothalt (manuell)"},
    {"sim.cmd.dispatch.caption", "Zug abfertigen (manuell)"},
    {"sim.cmd.screenshot.caption", "Bildschirmfoto"},
    {"sim.cmd.motionblur.caption", "Bewegungsunschärfe ein/aus"},
    {"sim.gui.pressforhelpa.caption", "Drücke"},
    {"sim.gui.pressforhelpb.caption", "für Hilfe"},
    {"sim.gui.helpscreen.caption", "Hilfeseite"},
    {"sim.gui.timescale.caption", "Zeitraffer"},
    {"sim.gui.loading.setenv", "Umgebung wird eingestellt"},
    {"sim.gui.loading.createlights", "Lichter werden erzeugt"},
    {"sim.gui.loading.createscene", "Szene wird erzeugt"},
    {"sim.gui.loading.trackinitd", "Streckendatei bereit"},
    {"sim.gui.loading.trackfile", "Streckendatei wird geladen"},
    {"sim.gui.loading.createtrack", "Strecke wird erzeugt"},
    {"sim.gui.loading.createenv", "Umgebung wird erzeugt"},
    {"sim.gui.loading.createsupp", "Stützen werden erzeugt"},
    {"sim.gui.loading.createscenery", "Landschaft wird erzeugt"},
    {"sim.gui.loading.sceneobjs", "Szenenobjekte werden geladen"},
    {"sim.gui.loading.vehicles", "Fahrzeuge werden geladen"},
    {"sim.gui.loading.processtree", "Baum wird verarbeitet"},
    {"sim.gui.loading.createshadows", "Schatten werden erzeugt"},
    {"sim.gui.loading.calcshadows", "Schatten werden berechnet"},
    {"sim.gui.loading.initopengl", "OpenGL-Zustände werden eingerichtet"},
    {"sim.gui.loading.startsim", "Simulation wird gestartet"},
    {"sim.gui.error.switchtomanual", "zuerst auf manuelle Abfertigung umschalten"},
    {"sim.gui.msg.reset", "Zurückgesetzt"},
    {"sim.gui.msg.flyview", "Flugansicht"},
    {"sim.gui.msg.onboardview", "Mitfahransicht"},
    {"sim.gui.msg.targetview", "Zielansicht"},
    {"sim.gui.msg.trackingview", "Verfolgungsansicht"},
    {"sim.gui.msg.flybyview", "Vorbeiflugansicht"},
    {"sim.gui.mgs.pursuitview", "Verfolger-Vorbeiflugansicht"},
    {"sim.gui.error.cannotdispatchharness", "Abfertigung nicht möglich, Bügel noch offen!"},
    {"sim.gui.error.cannotdispatchgates", "Abfertigung nicht möglich, Tore noch offen!"},
    {"sim.gui.error.cannotdispatchblock", "Abfertigung nicht möglich, nächster Block besetzt!"},
    {"sim.gui.msg.staton", "Statistik an"},
    {"sim.gui.msg.statoff", "Statistik aus"},
    {"sim.gui.msg.dynshadon", "Fahrzeugschatten an"},
    {"sim.gui.msg.dynshadoff", "Fahrzeugschatten aus"},
    {"sim.gui.msg.skyon", "Himmel an"},
    {"sim.gui.msg.skyoff", "Himmel aus"},
    {"sim.gui.msg.flareson", "Sonnenreflexe an"},
    {"sim.gui.msg.flaresoff", "Sonnenreflexe aus"},
    {"sim.gui.msg.shockson", "Stöße an"},
    {"sim.gui.msg.shocksoff", "Stöße aus"},
    {"sim.gui.msg.fovchanged", "Blickwinkel geändert"},
    {"sim.gui.msg.autodispatch", "Automatische Abfertigung"},
    {"sim.gui.msg.manualdispatch", "Manuelle Abfertigung"},
    {"sim.gui.msg.estopoff", "Nothalt aufgehoben"},
    {"sim.gui.msg.estopon", "Nothalt ausgelöst"},
    {"sim.gui.error.crash", "UNFALL"},
    {"sim.gui.error.crashmet", "Zwei Züge sind auf {section} zusammengestoßen (Segment {segment})."},
    {"sim.gui.error.crashend", "Ein Zug ist über das offene Streckenende hinausgefahren (Segment {segment})."},
    {"sim.gui.error.crashstopped", "Die Simulation wurde angehalten."},
    {"sim.gui.error.crashspeed", "Die Geschwindigkeit eines Zuges lief auf {section} aus dem Ruder (Segment {segment})."},
    {"sim.gui.error.crashfastbrake",
     "Der Zug kam mit {speed}; diese {length} lange Blockbremse hält Züge bis {limit}: verlängern, ihre "
     "Verzögerung erhöhen oder weniger Züge fahren."},
    {"sim.gui.error.crashfaststation",
     "Der Zug kam mit {speed}; dieser {length} lange Bahnsteig hält Züge bis {limit}: den Bahnsteig verlängern, "
     "die Verzögerung seiner Bremsen erhöhen oder weniger Züge fahren."},
    {"sim.gui.error.crashfastlift",
     "Der Zug kam mit {speed}; dieser {length} lange Lift hält Züge bis {limit} vor seinem Ende: Züge langsamer "
     "einfahren lassen, seine Verzögerung erhöhen oder weniger Züge fahren."},
    {"sim.gui.error.crashtoomany",
     "Zu viele Züge für die Blöcke: ein Zug fand keinen freien Block zum Warten. Eine Blockbremse einbauen oder "
     "weniger Züge fahren."},
    {"sim.gui.error.crashrolledback",
     "Der vordere Zug rollte in den hinteren zurück: er kam über das Folgende nicht hinweg. Ihm dort mehr "
     "Geschwindigkeit geben oder weniger Züge fahren."},
    {"sim.gui.error.crashoutofrange",
     "Ein Wert dieses Abschnitts liegt außerhalb des Bereichs: seine Geschwindigkeiten, Beschleunigungen und "
     "Verzögerungen im Editor prüfen."},
    {"sim.gui.error.crashrestart", "{keys} drücken, um die Fahrt neu zu starten."},
    {"sim.gui.error.crashnokey", "Zum Neustart die Strecke im Menü erneut fahren."},
    {"sim.gui.section.track", "der Strecke"},
    {"sim.gui.section.station", "der Station"},
    {"sim.gui.section.lift", "dem Lift"},
    {"sim.gui.section.transport", "dem Transportabschnitt"},
    {"sim.gui.section.brake", "der Bremse"},
    {"sim.gui.section.blockbrake", "der Blockbremse"},
    {"sim.gui.msg.screenshotsaved", "Bildschirmfoto gespeichert"},
    {"sim.gui.msg.screenshotfailed", "Bildschirmfoto fehlgeschlagen"},
    {"sim.gui.msg.pauseon", "Pause an"},
    {"sim.gui.msg.pauseoff", "Pause aus"},
    {"sim.gui.msg.motionbluron", "Bewegungsunschärfe an"},
    {"sim.gui.msg.motionbluroff", "Bewegungsunschärfe aus"},
    {"sim.gui.msg.motionblurauto", "Automatische Bewegungsunschärfe"},
    {"vx3d.keycode.ctrl", "STRG"},
    {"vx3d.keycode.alt", "ALT"},
    {"vx3d.keycode.shift", "UMSCHALT"},
    {"vx3d.keycode.esc", "ESC"},
    {"vx3d.keycode.enter", "EINGABE"},
    {"vx3d.keycode.up", "PFEIL HOCH"},
    {"vx3d.keycode.down", "PFEIL RUNTER"},
    {"vx3d.keycode.left", "PFEIL LINKS"},
    {"vx3d.keycode.right", "PFEIL RECHTS"},
    {"vx3d.keycode.pageup", "BILD HOCH"},
    {"vx3d.keycode.pagedown", "BILD RUNTER"},
    {"vx3d.keycode.tab", "TAB"},
    {"vx3d.keycode.space", "LEERTASTE"},
    {"vx3d.keycode.backspace", "RÜCKTASTE"},
    {"vx3d.keycode.num0", "ZEHNERBLOCK 0"},
    {"vx3d.keycode.num1", "ZEHNERBLOCK 1"},
    {"vx3d.keycode.num2", "ZEHNERBLOCK 2"},
    {"vx3d.keycode.num3", "ZEHNERBLOCK 3"},
    {"vx3d.keycode.num4", "ZEHNERBLOCK 4"},
    {"vx3d.keycode.num5", "ZEHNERBLOCK 5"},
    {"vx3d.keycode.num6", "ZEHNERBLOCK 6"},
    {"vx3d.keycode.num7", "ZEHNERBLOCK 7"},
    {"vx3d.keycode.num8", "ZEHNERBLOCK 8"},
    {"vx3d.keycode.num9", "ZEHNERBLOCK 9"},
    {"vx3d.keycode.numperiod", "ZEHNERBLOCK ,"},
    {"vx3d.keycode.numplus", "ZEHNERBLOCK +"},
    {"vx3d.keycode.numminus", "ZEHNERBLOCK -"},
    {"vx3d.keycode.nummul", "ZEHNERBLOCK *"},
    {"vx3d.keycode.numdiv", "ZEHNERBLOCK /"},
    {"vx3d.keycode.home", "POS1"},
    {"vx3d.keycode.end", "ENDE"},
    {"vx3d.keycode.capslock", "FESTSTELLTASTE"},
    {"vx3d.keycode.delete", "ENTF"},
    {"vx3d.keycode.numlock", "NUM"},
    {"vx3d.keycode.insert", "EINFG"},
    {"vx3d.keycode.numequal", "ZEHNERBLOCK ="},
    {"vx3d.buttons.rightmouse", "Rechte Maustaste"},
    {"vx3d.buttons.leftmouse", "Linke Maustaste"},
    {"vx3d.buttons.middlemouse", "Mittlere Maustaste"},
};

// The tree types of the scene: texture and size of each.
const KeyValue kTreeSettings[] = {
    {"sim.tree1.texture.path", "data/tree1.tex"}, {"sim.tree1.sizex", "8.0"}, {"sim.tree1.sizey", "11.0"},
    {"sim.tree2.texture.path", "data/tree0.tex"}, {"sim.tree2.sizex", "8.0"}, {"sim.tree2.sizey", "11.0"},
    {"sim.tree3.texture.path", "data/tree2.tex"}, {"sim.tree3.sizex", "8.0"}, {"sim.tree3.sizey", "11.0"},
    {"sim.tree4.texture.path", "data/tree3.tex"}, {"sim.tree4.sizex", "8.0"}, {"sim.tree4.sizey", "14.0"},
    {"sim.tree5.texture.path", "data/tree4.tex"}, {"sim.tree5.sizex", "10.0"}, {"sim.tree5.sizey", "12.0"},
    {"sim.tree6.texture.path", "data/tree5.tex"}, {"sim.tree6.sizex", "5.0"}, {"sim.tree6.sizey", "6.0"},
    {"sim.tree7.texture.path", "data/tree6.tex"}, {"sim.tree7.sizex", "4.0"}, {"sim.tree7.sizey", "8.0"},
    {"sim.tree8.texture.path", "data/tree7.tex"}, {"sim.tree8.sizex", "8.0"}, {"sim.tree8.sizey", "12.0"},
    {"sim.tree9.texture.path", "data/tree8.tex"}, {"sim.tree9.sizex", "6.0"}, {"sim.tree9.sizey", "7.0"},
    {"sim.tree10.texture.path", "data/tree9.tex"}, {"sim.tree10.sizex", "4.0"}, {"sim.tree10.sizey", "8.0"},
};

// UTF-8 to Latin-1; a character beyond Latin-1 is a fault of the table.
std::string toLatin1(const std::string& text) {
    // Collects the converted text. Each character of the input becomes one byte here, so the
    // result is never longer than the input: "Stöße" is seven bytes in UTF-8 and comes out as
    // five.
    std::string out;
    // An index is used instead of a range loop because a two-byte character moves the position on
    // by one more inside the body.
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast matters where plain char is signed. There the lead byte 0xC3 would read as -61,
        // count as smaller than 0x80 and go out unchanged, and the German file would hold UTF-8
        // pairs instead of Latin-1 letters.
        const auto c = static_cast<unsigned char>(text[i]);
        // Bytes below 0x80 are ASCII and mean the same in both encodings. Keys, equals signs, line
        // ends and placeholders such as {section} therefore pass through untouched.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
            // The lead bytes 0xC2 and 0xC3 cover U+0080 to U+00FF, which is the upper half of
            // Latin-1. The increment takes the second byte here so that the loop doesn't meet it
            // again as a character of its own. The condition above has already made sure that a
            // second byte exists. Its form isn't checked, so the input has to be well-formed
            // UTF-8.
            const auto next = static_cast<unsigned char>(text[++i]);
            // The low two bits of the lead byte become the top two bits of the result, and the
            // second byte supplies the other six. For "ö", stored as C3 B6, this gives 3 << 6 =
            // 0xC0 and B6 & 3F = 0x36, together 0xF6. With the lead byte C2 the upper part is
            // 0x80, so C2 A0 becomes 0xA0.
            out.push_back(static_cast<char>(((c & 0x03u) << 6) | (next & 0x3Fu)));
        } else {
            // Reached by any other lead byte, by a stray continuation byte and by a C2 or C3 that
            // ends the text. Typographic characters land here too: the single-character ellipsis
            // starts with E2, so the German texts have to spell it as three dots, and the same
            // goes for long dashes and curly quotes. Throwing stops the recipe, where a substitute
            // character would slip into the file unnoticed.
            throw std::runtime_error("a text holds a character outside Latin-1");
        }
    }
    return out;
}

// Turns a table into the text of a settings file, one "key = value" line for each row in table
// order. Taking the array by reference lets the compiler deduce N, so a table can grow without a
// count to keep in step. It also means that only a real array of KeyValue fits, not a pointer to
// its first row. Keys that occur twice are written twice, as nothing is sorted or merged.
template <size_t N>
std::string keyValueLines(const char* heading, const KeyValue (&rows)[N]) {
    // The heading goes in as it stands. It has to bring its own # marks and end with a line break,
    // or the first row would be joined to the comment line and be lost as a setting.
    std::string out = heading;
    for (const KeyValue& row : rows) {
        // Both halves of a row are C strings that are appended up to their terminating zero, so
        // neither may be null.
        out += row.first;
        out += " = ";
        // The value isn't quoted or escaped. A line break inside it would split the row in two, so
        // long messages are built from adjacent literals, which the compiler joins into one line;
        // the space at the end of each piece keeps the words apart.
        out += row.second;
        // The line end is spelled out as carriage return and line feed, so the text is the same on
        // every platform. It has to reach the disk byte for byte, because a text-mode stream on
        // Windows would add a second carriage return.
        out += "\r\n";
    }
    return out;
}

// Wraps a function that builds a text into a recipe with a single output file. Nothing is built at
// this point: make runs when the recipe's own make is called, so an exception from the conversion
// to Latin-1 appears then and not while the recipes are being listed.
Recipe textRecipe(const std::string& name, std::function<std::string()> make) {
    Recipe recipe;
    // The announced output and the file that is later returned use the same name, so the two can't
    // drift apart.
    recipe.outputs = {name};
    // Both parameters are captured by value because they're gone once this function has returned,
    // while the recipe lives on. The make called inside the lambda is the captured parameter, not
    // recipe.make, so the recipe doesn't call itself. An empty function would be accepted here and
    // throw std::bad_function_call only when the recipe runs.
    recipe.make = [name, make] { return AssetFiles{{name, make()}}; };
    return recipe;
}

} // namespace

// Appends one recipe that stands for the whole folder skeleton. Recipes already in the list are
// left alone, so calling this twice would list the folders twice.
void addFolderRecipes(std::vector<Recipe>& recipes) {
    Recipe folders;
    // The trailing slash is what sets a folder apart from a file name in the outputs, so a new
    // entry needs it as well.
    folders.outputs = {"help/",         "data/",        "tracks/",   "cartextures/", "teratextures/",
                       "environments/", "objects/",     "elements/", "plugins/"};
    // No make function is assigned, since a folder has no contents to produce. Code that runs the
    // recipes has to allow for that before it calls make.
    recipes.push_back(folders);
}

// Appends the three text files. The lambdas capture nothing and read tables with static storage,
// so they stay valid however late the recipes run.
void addTextRecipes(std::vector<Recipe>& recipes) {
    // The keys are copied letter for letter, so a lookup only finds a text if it uses exactly the
    // spelling in the table. Placeholders in braces must also survive a change of wording, because
    // they mark where values belong in the sentence.
    recipes.push_back(textRecipe("update16/language.txt", [] {
        // The conversion is applied to the finished text, so it covers heading and rows in one
        // pass, and one unsuitable character anywhere makes the whole file fail. The section names
        // carry their article in the dative so that they fit behind "auf": with "dem Lift" for
        // {section}, the crash message reads "auf dem Lift zusammengestoßen". A new section name
        // needs the same form.
        return toLatin1(keyValueLines("# Deutsche Texte des Tarvelon Simulators (Latin-1)\r\n", kGermanTexts));
    }));
    // This text and the tree settings skip toLatin1, so their bytes go out exactly as the tables
    // hold them.
    recipes.push_back(textRecipe("environments/Default.env", [] {
        // The rows come from the shared defaults header and not from a copy kept here, so the
        // template follows any change to that table. The heading spans two lines, and each needs
        // its own # and line end.
        return keyValueLines("# Tarvelon default environment: every key with the value the ride uses\r\n"
                             "# when no environment sets it. Copy this file and change what you like.\r\n",
                             kEnvironmentDefaults);
    }));
    // The texture number can't be worked out from the key number. The first two are crossed, with
    // sim.tree1 using tree1.tex and sim.tree2 using tree0.tex, and from sim.tree3 on the texture
    // number is one lower than the key, up to sim.tree10 with tree9.tex.
    recipes.push_back(textRecipe("update15/trees/trees.env", [] {
        // Each tree type takes three rows: texture path, sizex and sizey. The first type gives
        // "sim.tree1.texture.path = data/tree1.tex", then "sim.tree1.sizex = 8.0" and
        // "sim.tree1.sizey = 11.0". An umlaut added here would leave as two UTF-8 bytes.
        return keyValueLines("# Tree types of the scenery: texture (its top view adds _TOP) and size in metres\r\n",
                             kTreeSettings);
    }));
}

} // namespace makeassets
