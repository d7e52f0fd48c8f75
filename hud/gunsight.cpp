#include <cmath>
#include <cstdio>

#include "flight/gun_system.h"
#include "hud/hud.h"
#include "scene/model.h"

// The gunsight: where the gun's predicted round will be at each range mark,
// joined into a line from the nearest mark out, a ring with a centre dot on
// the mark at the target's range, a box on the target and its range in
// kilometres. Marks beyond the sight's reach, or not yet reached by any
// prediction, are left out.
void Hud::drawGunsight() {
    if (gun == nullptr) return;
    std::vector<HudLine> lines;
    bool havePrevious = false;
    float px = 0.0f, py = 0.0f;
    const int count = gun->rangeMarkCount;
    const float reach = sightRangeKm * 1000.0f;
    for (int i = 0; i < count && i < kMaxRangeMarks; ++i) {
        const float range = gun->rangeMarks[i];
        if (!(range > 0.0f) || range > reach || gun->histories[i].count == 0) continue;
        float sx, sy;
        if (!project(gun->sightPoints[i], sx, sy)) continue;
        sx -= shiftX;
        sy -= shiftY;
        const bool targetMark = i == count - 1;
        drawCircle(sx, sy, xs(targetMark ? pipperRadius : markRadius), lines);
        if (targetMark) lines.push_back({sx - xs(1.0f), sy, sx + xs(1.0f), sy});
        if (havePrevious) lines.push_back({px, py, sx, sy});
        havePrevious = true;
        px = sx;
        py = sy;
    }
    if (target != nullptr) {
        float tx, ty;
        if (project(target->position, tx, ty)) {
            tx -= shiftX;
            ty -= shiftY;
            const float bx = xs(targetBox), by = ys(targetBox);
            lines.push_back({tx - bx, ty - by, tx + bx, ty - by});
            lines.push_back({tx + bx, ty - by, tx + bx, ty + by});
            lines.push_back({tx + bx, ty + by, tx - bx, ty + by});
            lines.push_back({tx - bx, ty + by, tx - bx, ty - by});
            // The range tick: a short stroke under the box.
            lines.push_back({tx - xs(tickLength), ty + by + ys(2.0f), tx + xs(tickLength), ty + by + ys(2.0f)});
        }
    }
    drawLines(lines);
    if (count > 0 && count <= kMaxRangeMarks) {
        const float range = gun->rangeMarks[count - 1];
        if (range > 0.0f && range <= reach) {
            char text[24];
            std::snprintf(text, sizeof text, "%3.1f", static_cast<double>(range) * 0.001);
            // Text stands on the whole window, outside the symbols' frame.
            int x, y;
            canvasPoint(sightReadoutX, sightReadoutY, x, y);
            printText(static_cast<float>(x) + shiftX, static_cast<float>(y) + shiftY, text, xs(0.7f), ys(0.7f));
        }
    }
}
