// The carrier fighter's parts, each a Mesh in metres in the model files'
// axes with its pivots ("CG") and points ("EP"); fighter_files.cpp scales
// them for the load scale and writes them.
#pragma once

#include <string>

#include "aircraft/fighter_layout.h"
#include "kit/model_writer.h"

namespace datagen::fighter {

// Paint and lighting of one group of faces.
struct Finish {
    int r = 150, g = 150, b = 150;
    float alpha = 1.0f;
    float specular = 0.25f;
    float shininess = 25.0f;
};
MeshMaterial finish(const std::string& name, const Finish& f, const TexGen& texGen = {});
// Faces painted with a picture region: a light colour the picture modulates.
MeshMaterial skin(const std::string& name, const Projection& projection);
// Clear glass blended over what lies behind it.
MeshMaterial glass(const std::string& name);

// Camouflaged skin of the body: each face takes the plan, belly or side
// picture its normal points to.
loft::Paint skinPaint(Mesh& mesh);

void addPivot(Mesh& mesh, const V3& world);
void addPoint(Mesh& mesh, const V3& world);

// Grouped pieces (fighter_body.cpp).
Mesh fuselage();
Mesh mainWing();
Mesh frontCanopy();
Mesh rearCanopy();

// Moving surfaces, nozzles, hook and brake (fighter_surfaces.cpp); side +1 right, -1 left.
Mesh trailingEdgeFlap(double side);
Mesh aileron(double side);
Mesh leadingEdgeFlap(double side);
Mesh stabilator(double side);
Mesh rudder(double side);
Mesh nozzle(double side);
Mesh hook();
Mesh airBrake();

// Landing gear (fighter_gear.cpp).
Mesh noseGearUp();
Mesh noseGearDown();  // about the upper leg's pivot 1, where the program hangs it
Mesh mainGearUp(double side);
Mesh mainGearDown(double side);

// Cockpit (fighter_cockpit.cpp).
Mesh cockpitShell();
Mesh cockpitSide(double side);
Mesh stickBase();
Mesh stick();
Mesh cockpitOverlay();

}  // namespace datagen::fighter
