/*
 * Builds a small faceted fighter from flat 3D panels and projects them to 2D for a given pose. The
 * panels are the fuselage plan, the side profile and, on each side, a wing, a tip rail, a
 * tailplane and a canted fin. jetPanels sorts the projected panels far to near for painting in
 * order. jetSilhouette keeps only their outlines, and jetPoint projects single points through the
 * same Projector. jetPlanformOutlines gives flat plan-view outlines built from the same body
 * table, plus a canopy ellipse. Model axes are x forward, y right, z up.
 */
#include "interface/jet_shape.h"

#include <algorithm>
#include <cmath>

#include "kit/shapes.h"

namespace datagen {

namespace {

struct P3 {
    float x, y, z;
};

using Panel3 = std::vector<P3>;

constexpr float kDeg = 3.14159265f / 180.0f;

// Right half of the fuselage with its leading-edge extension, nose to tail.
const float kBodyHalf[][2] = {
    {9.8f, 0.0f},   {9.0f, 0.22f},  {7.8f, 0.45f},  {6.4f, 0.62f}, {5.0f, 0.80f},
    {4.0f, 1.05f},  {2.9f, 1.55f},  {1.6f, 2.20f},  {-4.2f, 1.80f}, {-6.2f, 1.55f},
    {-7.3f, 1.20f}, {-7.9f, 1.10f}, {-7.9f, 0.35f}, {-7.3f, 0.20f}, {-7.3f, 0.0f},
};

// Side profile in the plane of symmetry (x, z).
const float kProfile[][2] = {
    {9.8f, 0.0f},   {8.6f, 0.32f},  {6.6f, 0.62f},  {5.6f, 0.78f},  {4.6f, 1.30f},
    {3.6f, 1.42f},  {2.2f, 1.05f},  {-1.0f, 0.88f}, {-6.5f, 0.70f}, {-7.9f, 0.55f},
    {-7.9f, -0.40f}, {-4.0f, -0.78f}, {2.0f, -0.85f}, {5.0f, -0.62f}, {8.0f, -0.28f},
};

// The body runs down the right side and back up the mirrored left side. Points with y = 0 are
// skipped on the way back, so the nose tip and the tail centre appear only once: 15 + 13 = 28
// corners.
std::vector<Panel3> modelPanels() {
    std::vector<Panel3> panels;
    Panel3 body;
    for (const auto& p : kBodyHalf) body.push_back({p[0], p[1], 0.05f});
    for (int i = static_cast<int>(std::size(kBodyHalf)) - 1; i >= 0; --i)
        if (kBodyHalf[i][1] != 0.0f) body.push_back({kBodyHalf[i][0], -kBodyHalf[i][1], 0.05f});
    panels.push_back(body);

    Panel3 profile;
    for (const auto& p : kProfile) profile.push_back({p[0], 0.0f, p[1]});
    panels.push_back(profile);

    // Each side adds four panels, so there are ten panels in all.
    for (float side : {1.0f, -1.0f}) {
        // Wing with its tip rail, tailplane, and a fin canted outwards.
        panels.push_back({{1.6f, 2.0f * side, 0}, {-2.6f, 6.6f * side, -0.1f}, {-3.8f, 6.6f * side, -0.1f},
                          {-4.0f, 1.9f * side, 0}});
        panels.push_back({{-0.6f, 6.55f * side, -0.1f}, {-4.0f, 6.55f * side, -0.1f}, {-4.0f, 6.85f * side, -0.1f},
                          {-1.0f, 6.85f * side, -0.1f}});
        panels.push_back({{-5.2f, 1.5f * side, -0.1f}, {-7.3f, 4.3f * side, -0.2f}, {-8.3f, 4.3f * side, -0.2f},
                          {-8.0f, 1.4f * side, -0.1f}});
        const float cant = 20.0f * kDeg;
        // h climbs a line tilted 20 degrees outwards from a root at y = 1.45, z = 0.5; at h = 3.4
        // the tip sits about 1.16 further out and 3.19 higher.
        auto fin = [&](float x, float h) {
            return P3{x, (1.45f + h * std::sin(cant)) * side, 0.5f + h * std::cos(cant)};
        };
        panels.push_back({fin(-3.3f, 0), fin(-6.0f, 3.4f), fin(-7.3f, 3.4f), fin(-7.0f, 0)});
    }
    return panels;
}

struct Projector {
    JetPose pose;

    explicit Projector(const JetPose& p) : pose(p) {}

    // Aircraft axes (x forward, y right, z up) to view axes (x right, y up,
    // z towards the viewer). At heading 0 the aircraft flies to the right
    // with its right wing pointing away from the viewer.
    P3 view(const P3& a) const {
        // Rotates (u, v) in place. The new u is held in nu because the new v still needs the old
        // u.
        auto rotate = [](float& u, float& v, float degrees) {
            const float c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
            const float nu = u * c - v * s;
            v = u * s + v * c;
            u = nu;
        };
        P3 w = a;
        // Bank about x, then pitch about y, then heading about z; changing this order changes the
        // pose.
        rotate(w.y, w.z, -pose.bank);   // right wing down
        rotate(w.z, w.x, -pose.pitch);  // nose up
        rotate(w.x, w.y, pose.heading);
        const float t = pose.viewTilt * kDeg;
        // A tilt of 0 gives a side view, with view y = w.z and view z = -w.y. A tilt of 90 looks
        // straight down, with view y = w.y and view z = w.z.
        return {w.x, w.y * std::sin(t) + w.z * std::cos(t), -w.y * std::cos(t) + w.z * std::sin(t)};
    }

    Vec2 screen(const P3& a) const {
        const P3 v = view(a);
        // A mild perspective as from about 60 m away.
        const float k = 60.0f / (60.0f - v.z);
        // Screen y is subtracted because picture rows run downwards.
        return {pose.centerX + v.x * k * pose.scale, pose.centerY - v.y * k * pose.scale};
    }

    // view only rotates and never translates, so it can carry normals as well as points.
    P3 direction(const P3& a) const { return view(a); }
};

// Newell's method: sums over the edges give a vector perpendicular to the panel, which is then
// normalised.
P3 panelNormal(const Panel3& panel) {
    P3 n{0, 0, 0};
    for (size_t i = 0; i < panel.size(); ++i) {
        const P3& a = panel[i];
        const P3& b = panel[(i + 1) % panel.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    return {n.x / len, n.y / len, n.z / len};
}

}  // namespace

std::vector<JetPanel> jetPanels(const JetPose& pose) {
    const Projector proj(pose);
    std::vector<JetPanel> out;
    for (const Panel3& panel : modelPanels()) {
        JetPanel p;
        float depth = 0;
        for (const P3& v : panel) {
            p.outline.push_back(proj.screen(v));
            // A panel's depth is the mean view z of its corners.
            depth += proj.view(v).z;
        }
        p.outline = positive(p.outline);
        const P3 n = proj.direction(panelNormal(panel));
        // Flat panels are seen from both sides.
        p.facing = std::fabs(n.z);
        p.upness = n.z >= 0 ? n.y : -n.y;
        p.depth = depth / panel.size();
        out.push_back(p);
    }
    // Ascending view z puts the farthest panels first, so painting in this order lets nearer
    // panels cover farther ones.
    std::sort(out.begin(), out.end(), [](const JetPanel& a, const JetPanel& b) { return a.depth < b.depth; });
    return out;
}

Shape jetSilhouette(const JetPose& pose) {
    Shape shape;
    // The contours keep the far-to-near order of jetPanels.
    for (JetPanel& p : jetPanels(pose)) shape.push_back(std::move(p.outline));
    return shape;
}

// Builds a new Projector for each point, with the same projection as jetPanels.
Vec2 jetPoint(const JetPose& pose, float x, float y, float z) { return Projector(pose).screen({x, y, z}); }

// Plan coordinates only (x, y). The body closes as in modelPanels, and the three two-point
// contours per side are single lines.
std::vector<Contour> jetPlanformOutlines() {
    std::vector<Contour> lines;
    Contour body;
    for (const auto& p : kBodyHalf) body.push_back({p[0], p[1]});
    for (int i = static_cast<int>(std::size(kBodyHalf)) - 1; i >= 0; --i)
        if (kBodyHalf[i][1] != 0.0f) body.push_back({kBodyHalf[i][0], -kBodyHalf[i][1]});
    lines.push_back(body);
    for (float side : {1.0f, -1.0f}) {
        lines.push_back({{1.6f, 2.0f * side}, {-2.6f, 6.6f * side}, {-3.8f, 6.6f * side}, {-4.0f, 1.9f * side}});
        lines.push_back({{-5.2f, 1.5f * side}, {-7.3f, 4.3f * side}, {-8.3f, 4.3f * side}, {-8.0f, 1.4f * side}});
        lines.push_back({{-3.3f, 1.45f * side}, {-7.0f, 1.45f * side}});
        lines.push_back({{-0.6f, 6.6f * side}, {-4.0f, 6.6f * side}});
        lines.push_back({{-2.2f, 4.6f * side}, {-3.9f, 4.6f * side}});
    }
    // Canopy.
    Contour canopy;
    // t runs from 0 to 2π inclusive, so the 17th point repeats the first and closes the loop.
    for (int i = 0; i <= 16; ++i) {
        const float t = i / 16.0f * 2 * 3.14159265f;
        canopy.push_back({4.1f + 1.5f * std::cos(t), 0.42f * std::sin(t)});
    }
    lines.push_back(canopy);
    return lines;
}

}  // namespace datagen
