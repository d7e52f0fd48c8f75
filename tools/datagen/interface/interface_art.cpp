// The interface texture list: the program addresses these pictures by their
// slot, so the list keeps one line per slot, 0 to 65, with a small neutral
// picture wherever a slot has no use.
#include <map>
#include <string>

#include "datagen.h"
#include "interface/art.h"
#include "interface/fonts.h"
#include "interface/widgets.h"
#include "kit/output.h"

namespace datagen {

namespace {

// The program finds a picture by its line position, so the list needs exactly this many lines, for
// slots 0 to 65.
constexpr int kInterfaceSlots = 66;

// Every picture is written under tgalib/. Dithering is on unless the caller turns it off; the
// tracer and the blank picture turn it off.
bool writePicture(OutputTree& out, const std::string& file, const Canvas& c, int channels, bool dither = true) {
    return out.writeTga("tgalib/" + file, c, channels, dither);
}

// Writes the hover picture and then the plain one. The slot map must use the same derived names,
// e.g. ok_button_hover.tga at 29 and ok_button.tga at 30.
bool writeButtonPair(OutputTree& out, const ButtonSpec& button, const std::string& name) {
    return writePicture(out, name + "_hover.tga", buttonPicture(button, true), 4) &&
           writePicture(out, name + ".tga", buttonPicture(button, false), 4);
}

}  // namespace

bool writeInterfaceLibrary(OutputTree& out) {
    const Color cyan = rgb(70, 190, 255), amber = rgb(255, 160, 50), teal = rgb(90, 225, 200), red = rgb(240, 60, 50);
    // Each file named here must match a picture written below, or the list would name a file that
    // was never written. Any slot missing from the map gets blank.tga.
    const std::map<int, std::string> slots = {
        {0, "font.tga"},
        {7, "prompt_panel.tga"},
        {11, "options_background.tga"},
        {12, "menu_background.tga"},
        {13, "menu_band.tga"},
        {14, "title.tga"},
        {16, "exit_button.tga"},
        {17, "exit_button_hover.tga"},
        {24, "tracer.tga"},
        {29, "ok_button_hover.tga"},
        {30, "ok_button.tga"},
        {31, "cancel_button_hover.tga"},
        {32, "cancel_button.tga"},
        {33, "resolution_button_hover.tga"},
        {34, "resolution_button.tga"},
        {35, "volume_button_hover.tga"},
        {36, "volume_button.tga"},
        {65, "pointer.tga"},
    };
    // The 8 x 8 mid-grey filler that fills every unused slot.
    Canvas blank(8, 8, rgb(128, 128, 128));
    // Sizes follow the on-screen boxes at 1024 x 768: the OK and Cancel
    // buttons are 164 x 59, resolution 100 x 104, volume 59 x 99, exit 100 x 50.
    const bool written =
        writeInterfaceFont(out, "tgalib/font.tga") && writePicture(out, "prompt_panel.tga", promptPanel(512, 128), 4) &&
        writePicture(out, "options_background.tga", optionsBackground(), 3) &&
        writePicture(out, "menu_background.tga", menuBackground(), 3) &&
        writePicture(out, "menu_band.tga", menuBand(1024, 512), 4) &&
        writePicture(out, "title.tga", titlePicture(512, 196), 4) &&
        writeButtonPair(out, {128, 64, "EXIT", ButtonIcon::None, red}, "exit_button") &&
        writePicture(out, "tracer.tga", tracerPicture(32), 4, false) &&
        writeButtonPair(out, {256, 92, "OK", ButtonIcon::None, cyan}, "ok_button") &&
        writeButtonPair(out, {256, 92, "CANCEL", ButtonIcon::None, amber}, "cancel_button") &&
        writeButtonPair(out, {128, 132, "", ButtonIcon::Monitor, teal}, "resolution_button") &&
        writeButtonPair(out, {96, 160, "", ButtonIcon::Speaker, teal}, "volume_button") &&
        writePicture(out, "pointer.tga", pointerPicture(128), 4) && writePicture(out, "blank.tga", blank, 3, false);
    // The list is written only once every picture has been written.
    if (!written) return false;

    std::string list = "# Interface pictures: the n-th T line is slot n.\n";
    // Slot 1 is not in the map, so it gets blank.tga; slot 65 gets pointer.tga.
    for (int slot = 0; slot < kInterfaceSlots; ++slot) {
        const auto it = slots.find(slot);
        list += OutputTree::listLine("tgalib/" + (it == slots.end() ? std::string("blank.tga") : it->second));
    }
    return out.writeText("tgalib/tgalib.ini", list);
}

}  // namespace datagen
