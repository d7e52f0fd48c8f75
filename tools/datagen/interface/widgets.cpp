/*
 * Paints the interface's small pictures onto new canvases. Each public function builds a Canvas of
 * the size it is given, lays masks down in order so that later paints cover earlier ones, and
 * returns the canvas by value. buttonPicture builds a framed, bevelled face and then an optional
 * icon and label. It hands the icon to the two local helpers, with a centre and size taken from
 * the face rectangle, and hover changes colours and adds a glow ring. The prompt panel, menu band,
 * pointer reticle and tracer sprite stand alone and share only the kit's mask and colour helpers.
 */
#include "interface/widgets.h"

#include <algorithm>
#include <cmath>

#include "kit/shapes.h"
#include "kit/text.h"

namespace datagen {

namespace {

// Draws a monitor icon around (cx, cy) whose case is size wide and two thirds as tall; hover
// brightens the frame and tints the side arrows with accent.
void drawMonitor(Canvas& c, float cx, float cy, float size, bool hover, Color accent) {
    const int w = c.width, h = c.height;
    const float sw = size, sh = size * 0.66f;
    // y0 puts 62% of the case above cy so that case plus stand come out near centred: with size
    // 100, sh is 66, the case spans cy-40.9 to cy+25.1 and the stand foot reaches cy+44.2.
    const float x0 = cx - sw * 0.5f, y0 = cy - sh * 0.62f, x1 = cx + sw * 0.5f, y1 = y0 + sh;
    const Color frame = hover ? rgb(235, 245, 255) : rgb(170, 185, 205);
    // Stand first, then the case over it.
    Shape stand{positive({{cx - sw * 0.08f, y1 - 2}, {cx + sw * 0.08f, y1 - 2}, {cx + sw * 0.13f, y1 + sh * 0.22f},
                          {cx - sw * 0.13f, y1 + sh * 0.22f}}),
                roundedRectContour(cx - sw * 0.3f, y1 + sh * 0.2f, cx + sw * 0.3f, y1 + sh * 0.29f, sh * 0.04f)};
    // Painted before the case so the case covers the stand's top, which starts 2 pixels above y1
    // to leave no gap.
    c.paint(fillShape(stand, w, h), scaled(frame, 0.8f));
    c.paint(roundedRectMask(w, h, x0, y0, x1, y1, size * 0.06f), frame);
    // The screen shows a small horizon, so the icon reads as "display".
    const float m = size * 0.07f;
    const Mask screen = roundedRectMask(w, h, x0 + m, y0 + m, x1 - m, y1 - m, size * 0.02f);
    const float horizon = y0 + sh * 0.6f;
    // Above the horizon the sky blends from blue at y0 to orange at the horizon; below it the
    // ground darkens towards y1.
    c.paint(screen, [&](float, float y) {
        if (y < horizon) return mix(hover ? rgb(40, 110, 200) : rgb(20, 60, 120), rgb(250, 170, 90), clamp01((y - y0) / (horizon - y0)));
        return mix(rgb(20, 40, 70), rgb(8, 16, 30), clamp01((y - horizon) / (y1 - horizon)));
    });
    // A sun disc of radius 0.09·sh sits on the horizon, 35% across the case, painted after the
    // screen so it shows over it.
    c.paint(ellipseMask(w, h, x0 + sw * 0.35f, horizon - 1, sh * 0.09f, sh * 0.09f), rgb(255, 230, 160));
    // Arrows either side: the button steps through the modes.
    for (float side : {-1.0f, 1.0f}) {
        // side is -1 for the left arrow and +1 for the right; each tip points away from the case
        // and lies just past its half-width of 0.5·size.
        const float ax = cx + side * sw * 0.63f, ay = cy - sh * 0.12f, s = size * 0.09f;
        c.paint(fillShape({positive({{ax + side * s, ay}, {ax - side * s * 0.2f, ay - s}, {ax - side * s * 0.2f, ay + s}})}, w, h),
                hover ? accent : scaled(frame, 0.9f));
    }
}

// Draws a speaker with three sound arcs over a five-bar level meter, all scaled from size; hover
// brightens the body, colours the arcs with accent and shows the meter colours undimmed instead of
// at 60%.
void drawSpeaker(Canvas& c, float cx, float cy, float size, bool hover, Color accent) {
    const int w = c.width, h = c.height;
    const Color body = hover ? rgb(235, 245, 255) : rgb(170, 185, 205);
    const float s = size;
    const float top = cy - s * 0.55f;
    // Speaker with its sound waves above a five-step level meter.
    const float sx = cx - s * 0.22f, sy = top + s * 0.22f;
    Shape speaker{positive({{sx - s * 0.16f, sy - s * 0.09f}, {sx, sy - s * 0.09f}, {sx + s * 0.16f, sy - s * 0.22f},
                            {sx + s * 0.16f, sy + s * 0.22f}, {sx, sy + s * 0.09f}, {sx - s * 0.16f, sy + s * 0.09f}})};
    c.paint(fillShape(speaker, w, h), body);
    for (int i = 0; i < 3; ++i) {
        // Radii grow by 0.11·size from 0.14·size so the waves nest outward; without hover each
        // outer arc is 12% dimmer than the one inside it.
        const float r = s * (0.14f + 0.11f * i);
        const Contour arc = arcPoints(sx + s * 0.2f, sy, r, r, -48, 48, 24);
        c.paint(strokeMask(w, h, arc, s * 0.045f), hover ? accent : scaled(body, 0.95f - 0.12f * i));
    }
    const float meterTop = top + s * 0.62f, barH = s * 0.075f;
    for (int i = 0; i < 5; ++i) {
        // Bar i sits (4 - i) steps below meterTop, so bar 0 is lowest, narrowest and greenest and
        // bar 4 is top, widest and most amber; a step of 1.45 bar heights leaves a 0.45·barH gap.
        const float y = meterTop + (4 - i) * barH * 1.45f;
        const float half = s * (0.08f + 0.045f * i);
        const Color lit = mix(rgb(80, 210, 120), rgb(250, 190, 70), i / 4.0f);
        c.paint(roundedRectMask(w, h, cx - half, y, cx + half, y + barH, barH * 0.3f), hover ? lit : scaled(lit, 0.6f));
    }
}

}  // namespace

// Builds an opaque button picture: frame, bevelled face, gloss, edge lines, accent strip, hover
// glow, then icon and label, each painted over the last.
Canvas buttonPicture(const ButtonSpec& button, bool hover) {
    const int w = button.width, h = button.height;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    Canvas c(w, h, rgb(4, 6, 10));
    // Sizes follow the shorter side, with floors of 2 and 3 pixels for border and bevel. For
    // 200×60, unit is 60, border 2.1 and bevel 3.6, giving a face from 5.7 to 194.3 across and 5.7
    // to 54.3 down.
    const float unit = std::min(fw, fh);
    const float border = std::max(2.0f, unit * 0.035f);
    const float bevel = std::max(3.0f, unit * 0.06f);

    // Metal frame, lit from above.
    c.paint(rectMask(w, h, border, border, fw - border, fh - border), [&](float, float y) {
        // The gradient runs over the whole height; the face painted next covers the middle,
        // leaving a bevel-wide ring of it visible.
        return mix(rgb(150, 165, 185), rgb(40, 48, 62), y / fh);
    });
    // Face: dark steel, tinted with the accent and brighter under the mouse.
    const float fx0 = border + bevel, fy0 = border + bevel, fx1 = fw - border - bevel, fy1 = fh - border - bevel;
    // Hovered, both face colours move towards the accent, the top more strongly.
    const Color faceTop = hover ? mix(rgb(60, 80, 110), button.accent, 0.45f) : rgb(44, 58, 80);
    const Color faceBottom = hover ? mix(rgb(18, 30, 50), button.accent, 0.25f) : rgb(14, 20, 32);
    c.paint(rectMask(w, h, fx0, fy0, fx1, fy1), [&](float, float y) {
        return mix(faceTop, faceBottom, clamp01((y - fy0) / (fy1 - fy0)));
    });
    // Gloss on the upper half of the face.
    c.paint(rectMask(w, h, fx0, fy0, fx1, fy0 + (fy1 - fy0) * 0.48f), [&](float, float y) {
        // Alpha falls from 0.19 at the face top to 0.03 at the gloss's lower edge, so the sheen
        // fades instead of ending in a hard line.
        return Color{1, 1, 1, 0.16f * (1.0f - clamp01((y - fy0) / ((fy1 - fy0) * 0.48f))) + 0.03f};
    });
    // Inner shadow along the top and left, highlight along the bottom.
    c.paint(rectMask(w, h, fx0, fy0, fx1, fy0 + 1.5f), rgb(0, 0, 0), 0.6f);
    c.paint(rectMask(w, h, fx0, fy1 - 1.5f, fx1, fy1), rgb(200, 220, 255), 0.35f);
    // Accent strip at the foot of the face; a glowing frame when hovered.
    c.paint(rectMask(w, h, fx0 + unit * 0.08f, fy1 - unit * 0.075f, fx1 - unit * 0.08f, fy1 - unit * 0.04f), button.accent,
            hover ? 1.0f : 0.55f);
    // The ring is a 2-pixel outline of the face. A blurred copy, clipped back to the face, is
    // added as light so the glow spreads inward only over the bevel and frame, then the sharp ring
    // goes on top in a paler accent.
    if (hover) {
        Mask ring = rectMask(w, h, fx0, fy0, fx1, fy1);
        ring.subtract(rectMask(w, h, fx0 + 2, fy0 + 2, fx1 - 2, fy1 - 2));
        Mask glow = ring;
        glow.blur(unit * 0.08f);
        glow.intersect(rectMask(w, h, fx0, fy0, fx1, fy1));
        c.addLight(glow, button.accent, 0.9f);
        c.paint(ring, mix(button.accent, rgb(255, 255, 255), 0.4f));
    }

    // The icon centre sits a little above the face's middle; the speaker moves down a further
    // 0.05·unit to make room for its meter.
    const float cx = fw * 0.5f, cy = (fy0 + fy1) * 0.5f - unit * 0.02f;
    // Icon size comes from the face width: 62% for the monitor case, 95% for the speaker. A label
    // is drawn over whichever icon is set.
    if (button.icon == ButtonIcon::Monitor) drawMonitor(c, cx, cy, (fx1 - fx0) * 0.62f, hover, button.accent);
    if (button.icon == ButtonIcon::Speaker) drawSpeaker(c, cx, cy + unit * 0.05f, (fx1 - fx0) * 0.95f, hover, button.accent);
    if (!button.label.empty()) {
        const Typeface face("DejaVuSans-Bold.ttf");
        TextLayout layout{1.0f, unit * 0.04f, 0.0f};
        float size = (fy1 - fy0) * 0.5f;
        // The trial size is scaled by the 80%-of-face limit over the measured width, so a label
        // twice as wide as the limit gets half the size; min keeps narrow labels at half the face
        // height.
        size = std::min(size, size * (fx1 - fx0) * 0.8f / face.textWidth(button.label, size, layout));
        // Measured again at the final size so the label can be centred on cx.
        const float tw = face.textWidth(button.label, size, layout);
        // The baseline lies half a cap height below cy so capitals sit centred.
        const float baseline = cy + face.capHeight(size) * 0.5f;
        const Mask label = textMask(face, button.label, size, cx - tw * 0.5f, baseline, w, h, layout);
        // A shadow one pixel right and two down goes first so the label stands off the face.
        c.paint(label.shifted(1, 2), rgb(0, 0, 0), 0.8f);
        c.paint(label, hover ? rgb(255, 255, 255) : rgb(200, 215, 235));
    }
    return c;
}

// The corner radius is a fifth of the height and the inner one 4 less, so the outline between
// outer and inner stays 4 pixels wide around the corners.
Canvas promptPanel(int width, int height) {
    Canvas c(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float r = h * 0.2f;
    const Mask outer = roundedRectMask(width, height, 1, 1, w - 1, h - 1, r);
    const Mask inner = roundedRectMask(width, height, 5, 5, w - 5, h - 5, r - 4);
    c.paint(outer, rgb(70, 84, 104));
    c.paint(inner, [&](float, float y) { return ramp({{0, rgb(246, 248, 252)}, {0.5f, rgb(226, 232, 240)}, {1, rgb(196, 206, 220)}}, y / h); });
    // A soft top sheen and an amber tab at the left end.
    Mask sheen = roundedRectMask(width, height, 8, 7, w - 8, h * 0.42f, r - 6);
    c.paint(sheen, rgb(255, 255, 255), 0.35f);
    Mask tab = roundedRectMask(width, height, 12, h * 0.22f, 20, h * 0.78f, 4);
    c.paint(tab, rgb(240, 150, 40));
    return c;
}

// A translucent band: a tint that darkens to the right, glowing edge lines, a divider at 58.5% of
// the width and corner brackets round the right-hand area.
Canvas menuBand(int width, int height) {
    Canvas c(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Clear behind the title on the left, darker behind the menu lines on the right.
    c.fill([&](float x, float y) {
        const float u = x / w, v = y / h;
        // Alpha is 0.22 left of 42% of the width and rises smoothly to 0.72 by 66%; it gains up to
        // 0.05 at mid-height and 0.04 on every fourth row, so it peaks at 0.81.
        float alpha = 0.22f + 0.5f * smoothstep(0.42f, 0.66f, u);
        alpha += 0.05f * (1.0f - std::fabs(2.0f * v - 1.0f));
        if (static_cast<int>(y) % 4 == 0) alpha += 0.04f;
        return Color{0.01f, 0.03f, 0.08f, alpha};
    });
    // Edge lines with a glow falling inwards.
    const float line = std::max(2.0f, h * 0.006f);
    // Runs once for the top edge (edgeY 0) and once for the bottom (h - line); inward tells the
    // glow which way to fade.
    for (float edgeY : {0.0f, h - line}) {
        const float inward = edgeY == 0 ? 1.0f : -1.0f;
        const Mask glow = rectMask(width, height, 0, edgeY == 0 ? 0 : h - h * 0.08f, w, edgeY == 0 ? h * 0.08f : h);
        c.paint(glow, [&](float, float y) {
            // d is the distance from the edge as a fraction of the 8% glow depth, so alpha falls
            // quadratically from 0.28 at the edge to 0 at the inner end.
            const float d = inward > 0 ? y / (h * 0.08f) : (h - y) / (h * 0.08f);
            return Color{0.30f, 0.55f, 0.85f, 0.28f * (1.0f - d) * (1.0f - d)};
        });
        c.paint(rectMask(width, height, 0, edgeY, w, edgeY + line), [&](float x, float) {
            // A Gaussian bump at 58.5% of the width, where the divider stands, whitens the line
            // there; 0.18 of the width away it is down to about 0.37.
            const float spark = std::exp(-std::pow((x / w - 0.585f) / 0.18f, 2.0f));
            return mix(rgb(110, 160, 220), rgb(235, 245, 255), spark);
        }, 0.95f);
    }
    // Divider between the title and the menu lines.
    const float dx = w * 0.585f;
    c.paint(rectMask(width, height, dx - 1, h * 0.16f, dx + 1, h * 0.84f), [&](float, float y) {
        const float v = y / h;
        // The divider fades in between 16% and 30% of the height and out between 70% and 84%, the
        // same span as its mask, so it has no hard ends.
        return Color{0.55f, 0.75f, 1.0f, 0.45f * smoothstep(0.16f, 0.3f, v) * (1.0f - smoothstep(0.7f, 0.84f, v))};
    });
    // Corner brackets framing the right-hand area.
    const float bx0 = w * 0.6f, bx1 = w * 0.94f, by0 = h * 0.12f, by1 = h * 0.8f, arm = w * 0.03f;
    const float t = std::max(2.0f, h * 0.005f);
    for (float bx : {bx0, bx1})
        for (float by : {by0, by1}) {
            // sx and sy turn each bracket's arms from its corner into the framed area.
            const float sx = bx == bx0 ? 1.0f : -1.0f, sy = by == by0 ? 1.0f : -1.0f;
            // The vertical arm is scaled by half the aspect ratio: on a 1000×100 band the
            // horizontal arm is 30 pixels and the vertical one 150.
            const Contour corner{{bx + sx * arm, by}, {bx, by}, {bx, by + sy * arm * (w / h) * 0.5f}};
            c.paint(strokeMask(width, height, corner, t), rgb(150, 190, 240), 0.7f);
        }
    return c;
}

// Paints a green reticle of a ring, four ticks and a centre dot over a darker, blurred rim.
Canvas pointerPicture(int size) {
    Canvas c(size, size);
    const float s = static_cast<float>(size), m = s * 0.5f;
    const float ringR = s * 0.3f, pen = s * 0.035f;
    Mask sight = strokeMask(size, size, ellipseContour(m, m, ringR, ringR, 96), pen, true);
    for (int i = 0; i < 4; ++i) {
        // For i = 0..3 the comparisons give (1,0), (-1,0), (0,1), (0,-1); each tick runs from 0.14
        // to 0.44 of the size out from the centre, crossing the ring at 0.3.
        const float dx = (i == 0) - (i == 1), dy = (i == 2) - (i == 3);
        sight.unite(strokeMask(size, size, {{m + dx * s * 0.14f, m + dy * s * 0.14f}, {m + dx * s * 0.44f, m + dy * s * 0.44f}}, pen));
    }
    sight.unite(ellipseMask(size, size, m, m, s * 0.03f, s * 0.03f));
    // A dark rim keeps the sight visible on bright sky.
    Mask rim = sight;
    rim.blur(s * 0.025f);
    // Tripling the blurred coverage and clamping gives a thick rim with a solid core: any pixel at
    // a third coverage or more becomes fully covered.
    for (float& v : rim.cover) v = clamp01(v * 3.0f);
    c.paint(rim, rgb(0, 10, 0), 0.75f);
    c.paint(sight, rgb(120, 255, 140));
    return c;
}

Canvas tracerPicture(int size) {
    Canvas c(size, size);
    const float m = size * 0.5f;
    c.fill([&](float x, float y) {
        // d is the distance from the centre in half-sizes. The tight core (falloff 18) whitens the
        // colour, and the wider halo (falloff 4) is faded to zero between d 0.8 and 1, so the
        // corners stay clear. At d 0.5, core is 0.011, halo 0.37 and alpha about 0.32.
        const float d = std::sqrt((x - m) * (x - m) + (y - m) * (y - m)) / m;
        const float core = std::exp(-d * d * 18.0f);
        const float halo = std::exp(-d * d * 4.0f) * (1.0f - smoothstep(0.8f, 1.0f, d));
        const Color col = mix(rgb(255, 170, 60), rgb(255, 255, 220), core);
        return Color{col.r, col.g, col.b, clamp01(core + halo * 0.85f)};
    });
    return c;
}

}  // namespace datagen
