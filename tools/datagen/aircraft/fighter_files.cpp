// Writes the carrier fighter: its model files under data/vdx/, the texture
// list data/fighterTex.ini with its pictures, then the ejection seat and the
// pilot.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "aircraft/fighter_parts.h"
#include "aircraft/fighter_textures.h"
#include "aircraft/pilot_model.h"
#include "aircraft/seat_model.h"
#include "datagen.h"
#include "kit/output.h"

namespace datagen {

namespace {

// One model file to write: its path under data/, whether it goes through writeGroupMeshFile or
// writeModelFile, and a builder that returns the mesh in metres. The mesh is built only when the
// write loop reaches that entry.
struct PartFile {
    const char* path;  // under data/
    bool grouped;
    std::function<Mesh()> build;
};

// Writing follows this order, and the first failure stops the rest. The side arguments follow the
// layout's rule of +1 right and -1 left. The lambdas fix that side so each builder takes no
// arguments.
std::vector<PartFile> fighterParts() {
    using namespace fighter;
    return {
        {"vdx/fuselage.obj", true, fuselage},
        {"vdx/mainwing.obj", true, mainWing},
        {"vdx/Rcanopy.obj", true, rearCanopy},
        {"vdx/vr_complex.obj", true, cockpitShell},
        {"vdx/fcanopy.obj", true, frontCanopy},
        {"vdx/hook.obj", false, hook},
        {"vdx/fgearup.obj", false, noseGearUp},
        {"vdx/fgeardn.obj", false, noseGearDown},
        {"vdx/lgearup.obj", false, [] { return mainGearUp(-1); }},
        {"vdx/lgeardn.obj", false, [] { return mainGearDown(-1); }},
        {"vdx/rgearup.obj", false, [] { return mainGearUp(1); }},
        {"vdx/rgeardn.obj", false, [] { return mainGearDown(1); }},
        {"vdx/vr left side.obj", false, [] { return cockpitSide(-1); }},
        {"vdx/vr right side.obj", false, [] { return cockpitSide(1); }},
        {"vdx/Relev.obj", false, [] { return stabilator(1); }},
        {"vdx/Lelev.obj", false, [] { return stabilator(-1); }},
        {"vdx/LRflap.obj", false, [] { return trailingEdgeFlap(-1); }},
        {"vdx/RRflap.obj", false, [] { return trailingEdgeFlap(1); }},
        {"vdx/LFFlap.obj", false, [] { return leadingEdgeFlap(-1); }},
        {"vdx/RFflap.obj", false, [] { return leadingEdgeFlap(1); }},
        {"vdx/vr_cock_sim.obj", false, cockpitOverlay},
        {"vdx/brake.obj", false, airBrake},
        {"vdx/stick.obj", false, stick},
        {"vdx/stickBASE.obj", false, stickBase},
        {"vdx/Lail.obj", false, [] { return aileron(-1); }},
        {"vdx/Rail.obj", false, [] { return aileron(1); }},
        {"vdx/Lrdr.obj", false, [] { return rudder(-1); }},
        {"vdx/Rrdr.obj", false, [] { return rudder(1); }},
        {"vdx/Lnozzle.obj", false, [] { return nozzle(-1); }},
        {"vdx/Rnozzle.obj", false, [] { return nozzle(1); }},
    };
}

// Converts the metre mesh into file form with the scale the program applies when it loads the
// file. The flag then picks the writer, and that writer's success is returned.
bool writePart(OutputTree& out, const std::string& path, bool grouped, const Mesh& metres, double loadScale) {
    const Mesh file = loft::forFile(metres, loadScale);
    return grouped ? writeGroupMeshFile(out, path, file) : writeModelFile(out, path, file);
}

}  // namespace

// Writes every part, then the five pictures, then the texture list, then the seat and the pilot.
// It returns false at the first write that fails, and files already written stay on disk.
bool writeCarrierFighter(OutputTree& out) {
    for (const PartFile& part : fighterParts())
        if (!writePart(out, part.path, part.grouped, part.build(), fighter::kLoadScale)) return false;

    // Slot 0 a plain panel grey, 1 the other aircraft, 2 wing and moving
    // surfaces, 3 body skin, 4 cockpit interior.
    const std::vector<std::pair<std::string, Canvas>> pictures = {
        {"vdx/tex/panel_grey.tga", fighter::panelGreyTexture()},
        {"vdx/tex/aggressor_skin.tga", fighter::aggressorTexture()},
        {"vdx/tex/wing_skin.tga", fighter::wingTexture()},
        {"vdx/tex/body_skin.tga", fighter::bodyTexture()},
        {"vdx/tex/cockpit.tga", fighter::cockpitTexture()},
    };
    // The list gets its header, then one line per picture in vector order. That order sets the
    // slot numbers named in the header and the slot comment, so reordering the pictures renumbers
    // the slots the models use.
    std::string list = "# carrier fighter textures: 0 panel grey, 1 other aircraft, 2 wing and surfaces,\n"
                       "# 3 body, canopy, rudders, nozzles, 4 cockpit interior\n";
    for (const auto& [path, canvas] : pictures) {
        if (!out.writeTga(path, canvas, 3)) return false;
        list += OutputTree::listLine(path);
    }
    // Because && short-circuits, the seat is written only after the list succeeds, and the pilot
    // only after the seat succeeds.
    return out.writeText("fighterTex.ini", list) && writeEjectionSeat(out) && writePilot(out);
}

// The seat uses the fighter's load scale. Its slot 0 reuses the fighter's panel-grey picture under
// a seat path, and its list names the two pictures in slot order.
bool writeEjectionSeat(OutputTree& out) {
    if (!writePart(out, "es/mk14/main.obj", false, seat::seatMesh(), fighter::kLoadScale)) return false;
    if (!out.writeTga("es/mk14/seat_grey.tga", fighter::panelGreyTexture(), 3) ||
        !out.writeTga("es/mk14/seat.tga", fighter::seatTexture(), 3))
        return false;
    return out.writeText("es/ejectionseat.ini", "# ejection seat: 0 plain grey, 1 the seat\n" +
                                                   OutputTree::listLine("es/mk14/seat_grey.tga") +
                                                   OutputTree::listLine("es/mk14/seat.tga"));
}

bool writePilot(OutputTree& out) {
    // Casts each index from 0 to kLimbCount - 1 to a Limb. This relies on the Limb values running
    // contiguously from 0.
    for (int i = 0; i < pilot::kLimbCount; ++i) {
        const pilot::Limb limb = static_cast<pilot::Limb>(i);
        if (!writePart(out, "pilot/" + pilot::limbFile(limb), false, pilot::limbMesh(limb), pilot::kLoadScale))
            return false;
    }
    // The pilot's limbs use pilot::kLoadScale rather than the fighter's. The suit picture is its
    // only slot.
    return out.writeTga("pilot/flight_suit.tga", fighter::flightSuitTexture(), 3) &&
           out.writeText("pilot/pilotTGA.ini", "# pilot: 0 flight suit and helmet\n" +
                                                  OutputTree::listLine("pilot/flight_suit.tga"));
}

}  // namespace datagen
