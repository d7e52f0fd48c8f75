/*
 * Turns the Land into ground colours. groundAt decides a single point: sea, lake, or land coloured
 * by height, slope and the paint hints (town, then farmland, then forest), then lit by the relief
 * light. paintTile calls it once per pixel of a block, adds river cover from the pieces listed for
 * that block, and writes rows south first. groundColour gives the same result without rivers.
 * keepForestApart runs last on every pixel, so forest pixels fall inside kForestColours and no
 * other pixel does.
 */
#include "terrain/tile_paint.h"

#include <algorithm>
#include <cmath>

#include "kit/noise.h"
#include "kit/raster.h"

namespace datagen {

namespace {

// 256 / 32 = 8 pixels per grid cell.
constexpr int kPixelsPerCell = kTileSize / 32;

struct Rgb {
    float r, g, b;  // 0..255
};

Rgb blend(const Rgb& a, const Rgb& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb times(const Rgb& a, float k) { return {a.r * k, a.g * k, a.b * k}; }

// Bilinear weights of one point of the grid, shared by every field read there.
struct Sampler {
    size_t i00, i10, i01, i11;
    float wx, wy;
    Sampler(float column, float row) {
        // The point is clamped to the grid, then the lower corner is capped at 1022 so the +1
        // neighbours stay in range; at column 1023, c0 is 1022 and wx is 1.
        const float c = std::clamp(column, 0.0f, kLandSize - 1.0f), r = std::clamp(row, 0.0f, kLandSize - 1.0f);
        const int c0 = std::min(static_cast<int>(c), kLandSize - 2), r0 = std::min(static_cast<int>(r), kLandSize - 2);
        wx = c - c0;
        wy = r - r0;
        i00 = Land::index(c0, r0);
        i10 = i00 + 1;
        i01 = i00 + kLandSize;
        i11 = i01 + 1;
    }
    template <typename T>
    float operator()(const std::vector<T>& f) const {
        const float top = f[i00] + (static_cast<float>(f[i10]) - f[i00]) * wx;
        const float bottom = f[i01] + (static_cast<float>(f[i11]) - f[i01]) * wx;
        return top + (bottom - top) * wy;
    }
};

// Linear between depth stops in metres, e.g. depth 7.5 lies halfway from 3 to 12 and gives (56,
// 133, 155). Land or zero depth takes the first stop, and anything from 800 m down takes the last.
Rgb seaColour(float depth) {
    struct Stop {
        float depth;
        Rgb colour;
    };
    static const Stop stops[] = {{0, {96, 170, 158}},  {3, {70, 150, 160}},  {12, {42, 116, 150}},
                                 {40, {28, 86, 134}},  {150, {19, 60, 110}}, {800, {12, 40, 86}}};
    if (depth <= 0) return stops[0].colour;
    for (size_t i = 1; i < sizeof stops / sizeof stops[0]; ++i)
        if (depth < stops[i].depth)
            return blend(stops[i - 1].colour, stops[i].colour,
                         (depth - stops[i - 1].depth) / (stops[i].depth - stops[i - 1].depth));
    return stops[5].colour;
}

// The patchwork of fields: districts of 6 km, each ploughed at its own angle,
// fields of about 900 x 520 m in staggered rows, hedges between them.
Rgb fieldColour(float x, float y) {
    static const Rgb crops[] = {{122, 150, 72},  {108, 138, 66},  {178, 166, 108}, {160, 150, 104},
                                {132, 114, 86},  {144, 140, 94},  {116, 144, 78},  {150, 156, 88}};
    static const float angles[8][2] = {{1, 0},          {0.978f, 0.208f}, {0.906f, 0.423f}, {0.788f, 0.616f},
                                       {0.616f, 0.788f}, {0.423f, 0.906f}, {0.208f, 0.978f}, {0, 1}};
    // 6 km districts; floor keeps negative coordinates in the right district. y grows southwards
    // here.
    const int dx = static_cast<int>(std::floor(x / 6000.0f)), dy = static_cast<int>(std::floor(y / 6000.0f));
    // A hash of the district picks one of eight plough directions, unit vectors stepping from
    // along x to along y.
    const float* a = angles[static_cast<int>(hashUnit(dx, dy, 101) * 8)];
    // v counts field rows 520 m apart across the plough direction. u runs along it in 900 m
    // fields, shifted by a hash of the row so neighbouring rows are staggered.
    const float v = (-x * a[1] + y * a[0]) / 520.0f;
    const float fv = std::floor(v);
    const float u = (x * a[0] + y * a[1]) / 900.0f + hashUnit(static_cast<int>(fv), dx * 7 + dy, 102);
    const float fu = std::floor(u);
    const uint32_t district = static_cast<uint32_t>(dx * 31 + dy * 17);
    // Crop colour from a hash of the field's u and v indexes, seeded per district.
    Rgb colour = crops[static_cast<int>(hashUnit(static_cast<int>(fu), static_cast<int>(fv), 103 + district) * 8)];
    // toEdge is the distance in metres to the nearest field border. Within 35 m the colour moves
    // towards hedge green, half way at the border, e.g. 17.5 m gives 0.25.
    const float toEdge = std::min(std::min(u - fu, 1.0f - (u - fu)) * 900.0f, std::min(v - fv, 1.0f - (v - fv)) * 520.0f);
    if (toEdge < 35.0f) colour = blend(colour, {92, 112, 66}, 0.5f * (1.0f - toEdge / 35.0f));
    return colour;
}

// Streets and roofs in blocks of 180 m.
Rgb townColour(float x, float y) {
    // 180 m blocks; the first 16 % of each block in x or y, 28.8 m, is street.
    const float bx = x / 180.0f, by = y / 180.0f;
    const float fx = bx - std::floor(bx), fy = by - std::floor(by);
    if (fx < 0.16f || fy < 0.16f) return {178, 172, 162};
    const float roof = hashUnit(static_cast<int>(std::floor(bx)), static_cast<int>(std::floor(by)), 111);
    return blend({118, 112, 108}, {172, 150, 132}, roof);
}

struct Ground {
    Rgb colour;
    bool forest = false;
    bool water = false;
};

Ground groundAt(const Land& land, float column, float row) {
    const Sampler s(column, row);
    // Noise runs on pixels of the whole map, so it carries on across tiles.
    const float px = column * kPixelsPerCell, py = row * kPixelsPerCell;
    const float x = column * static_cast<float>(kLandCellX), y = row * static_cast<float>(kLandCellY);
    // grain changes from pixel to pixel; fine and broad are smooth noises at 3 and 23 pixel
    // scales.
    const float grain = hashUnit(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)), 91) - 0.5f;
    const float fine = valueNoise(px / 3.0f, py / 3.0f, 92) - 0.5f;
    const float broad = valueNoise(px / 23.0f, py / 23.0f, 94) - 0.5f;
    const float elevation = s(land.elevation);
    // shore noise moves the coastline by up to about 5 m of design elevation, so the coast is not
    // a grid line.
    const float shore = (valueNoise(px / 5.0f, py / 5.0f, 93) - 0.5f) * 6.0f + broad * 4.0f;

    Ground g;
    // Sea wherever the shifted elevation is at or below 0. The depth for colour uses only half the
    // shift and never goes below 0.
    if (elevation + shore <= 0.0f) {
        g.water = true;
        g.colour = times(seaColour(std::max(0.0f, -elevation - shore * 0.5f)), 1.0f + 0.05f * fine + 0.03f * grain);
        return g;
    }
    const float lake = s(land.lake);
    // The interpolated lake flag crosses 0.5 at the shore; fine noise frays the edge, and the
    // colour deepens between 0.5 and 0.9.
    if (lake + fine * 0.4f > 0.5f) {
        g.water = true;
        g.colour = times(blend({64, 108, 112}, {34, 72, 96}, smoothstep(0.5f, 0.9f, lake)), 1.0f + 0.04f * fine);
        return g;
    }

    const float z = s(land.heights);
    // The gradient of the bilinear height in metres per metre. slopeX averages the two x
    // differences weighted by wy; slopeY does the same along rows.
    const float slopeX = ((land.heights[s.i10] - land.heights[s.i00]) * (1 - s.wy) +
                          (land.heights[s.i11] - land.heights[s.i01]) * s.wy) / static_cast<float>(kLandCellX);
    const float slopeY = ((land.heights[s.i01] - land.heights[s.i00]) * (1 - s.wx) +
                          (land.heights[s.i11] - land.heights[s.i10]) * s.wx) / static_cast<float>(kLandCellY);
    const float slope = std::hypot(slopeX, slopeY);
    // Relief finer than the grid: a fractal surface lit from the north-west,
    // rugged in the mountains and faint on the plains.
    const float bump = fbm(px / 14.0f, py / 14.0f, 3, 97) - fbm(px / 14.0f - 0.2f, py / 14.0f - 0.2f, 3, 97);
    // rugged runs from 0.2 on low flat ground up to 2.2 on high steep ground.
    const float rugged = 0.2f + smoothstep(200.0f, 1500.0f, z) + smoothstep(0.15f, 0.5f, slope);
    // Held at 0.25 or more so shaded slopes never turn black.
    const float light = std::max(0.25f, s(land.light) + bump * 2.5f * rugged);

    // Ground by height: grass, hill pasture, alpine meadow, rock, snow.
    const float dry = valueNoise(px / 60.0f, py / 60.0f, 95);
    Rgb colour = blend({112, 142, 72}, {146, 150, 92}, dry * 0.8f);
    colour = blend(colour, {124, 132, 84}, smoothstep(300.0f, 900.0f, z));
    colour = blend(colour, {140, 128, 98}, smoothstep(1500.0f, 2100.0f, z + broad * 300.0f));
    const float rocky = std::max(smoothstep(2000.0f, 2500.0f, z + broad * 400.0f),
                                 smoothstep(0.30f, 0.55f, slope + fine * 0.1f) * smoothstep(300.0f, 800.0f, z));
    colour = blend(colour, blend({132, 124, 114}, {104, 98, 92}, dry), rocky);
    bool bare = rocky > 0.5f;

    // The snow line lies near 2700 m, moved by noise. Sunlit ground (light above 1) pushes it up
    // and shade pulls it down. Slopes steeper than 0.7 shed snow.
    const float snowLine = 2700.0f + broad * 700.0f + fine * 120.0f + (light - 1.0f) * 500.0f;
    const float snow = smoothstep(snowLine, snowLine + 150.0f, z) * (1.0f - smoothstep(0.7f, 1.0f, slope));
    if (snow > 0.0f) {
        colour = blend(colour, {238, 241, 247}, snow);
        bare = bare || snow > 0.3f;
    }
    // Over the sea's own samples only sand: nothing grows on a sea floor.
    const bool beach = (elevation + shore < 2.5f + grain * 0.8f && z < 6.0f) || elevation <= 0.0f;
    if (beach) colour = blend({214, 198, 152}, {196, 182, 140}, fine + 0.5f);

    if (!beach && !bare) {
        // Town wins over farmland and farmland over forest; beach, rock and snow get none of them.
        if (s(land.town) + fine * 0.5f + grain * 0.15f > 0.55f) {
            colour = townColour(x, y);
        } else if (s(land.farmland) + fine * 0.45f > 0.5f) {
            colour = fieldColour(x, y);
        } else if (s(land.forest) + fine * 0.6f + grain * 0.25f > 0.5f) {
            // Canopy: the box's middle, lit by the relief light and speckled by crowns.
            g.forest = true;
            const float crowns = valueNoise(px / 1.3f, py / 1.3f, 96) - 0.5f;
            // The forest colour is built around the middle of the forest box and is not passed
            // through the final light multiply, so it stays near the box; k moves all channels
            // together.
            const float k = (light - 1.0f) * 26.0f + crowns * 12.0f + grain * 4.0f;
            g.colour = {74.0f + k, 94.0f + k, 64.0f + k * 0.8f + dry * 6.0f};
            return g;
        }
    }
    g.colour = times(colour, light * (1.0f + 0.07f * fine + 0.04f * grain));
    return g;
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Forest pixels inside the forest box, every other pixel outside it, moved
// by the least change of one channel.
void keepForestApart(uint8_t rgb[3], bool forest) {
    // Forest pixels are clamped one step inside each bound of the box, so they stay inside it.
    if (forest) {
        for (int k = 0; k < 3; ++k)
            rgb[k] = std::clamp<uint8_t>(rgb[k], kForestColours.low[k] + 1, kForestColours.high[k] - 1);
        return;
    }
    // A non-forest pixel already outside the box is left alone. Inside it, the one channel needing
    // the smallest step is moved just past a bound, skipping bounds at 0 or 255, and ties keep the
    // first channel. E.g. (70, 90, 60) needs steps 11, 11 and 13 down, so red becomes 59.
    if (!kForestColours.contains(rgb)) return;
    int best = 0, bestStep = 1000, bestValue = 0;
    for (int k = 0; k < 3; ++k) {
        const int down = rgb[k] - (kForestColours.low[k] - 1), up = kForestColours.high[k] + 1 - rgb[k];
        if (kForestColours.low[k] > 0 && down < bestStep) {
            best = k;
            bestStep = down;
            bestValue = kForestColours.low[k] - 1;
        }
        if (kForestColours.high[k] < 255 && up < bestStep) {
            best = k;
            bestStep = up;
            bestValue = kForestColours.high[k] + 1;
        }
    }
    rgb[best] = static_cast<uint8_t>(bestValue);
}

}  // namespace

// The same per-pixel path as paintTile, without the river blend.
void groundColour(const Land& land, float column, float row, uint8_t rgb[3]) {
    const Ground g = groundAt(land, column, row);
    rgb[0] = toByte(g.colour.r);
    rgb[1] = toByte(g.colour.g);
    rgb[2] = toByte(g.colour.b);
    keepForestApart(rgb, g.forest);
}

std::vector<uint8_t> paintTile(const Land& land, int columnBlock, int rowBlock) {
    const int n = kTileSize;
    // Pixel (i, j) of the picture, j counted from the top (north), covers the
    // grid from column c0 + i / 8 and row r0 + j / 8; samples at its centre.
    const float c0 = columnBlock * 32.0f, r0 = rowBlock * 32.0f;
    auto columnOf = [&](float i) { return c0 + (i + 0.5f) / kPixelsPerCell; };
    auto rowOf = [&](float j) { return r0 + (j + 0.5f) / kPixelsPerCell; };

    // River cover per pixel, from the pieces that reach this block.
    std::vector<float> river(static_cast<size_t>(n) * n, 0.0f);
    const float cellX = static_cast<float>(kLandCellX), cellY = static_cast<float>(kLandCellY);
    // Only pieces listed for this block, so a tile touches a handful of pieces rather than every
    // river.
    for (uint32_t k : land.riversOfBlock[columnBlock + 32 * rowBlock]) {
        const RiverPiece& p = land.rivers[k];
        // The pixel box around each piece is widened by 120 m beyond its half width, more than the
        // 45 m soft edge.
        const float reach = p.halfWidth + 120.0f;
        const auto pixelX = [&](float x) { return (x / cellX - c0) * kPixelsPerCell - 0.5f; };
        // World y points north and rows run south, so row = -y / cellY; the highest y therefore
        // gives the smallest j.
        const auto pixelY = [&](float y) { return (-y / cellY - r0) * kPixelsPerCell - 0.5f; };
        const int i0 = std::max(0, static_cast<int>(std::floor(pixelX(std::min(p.x0, p.x1) - reach))));
        const int i1 = std::min(n - 1, static_cast<int>(std::ceil(pixelX(std::max(p.x0, p.x1) + reach))));
        const int j0 = std::max(0, static_cast<int>(std::floor(pixelY(std::max(p.y0, p.y1) + reach))));
        const int j1 = std::min(n - 1, static_cast<int>(std::ceil(pixelY(std::min(p.y0, p.y1) - reach))));
        const float dx = p.x1 - p.x0, dy = p.y1 - p.y0;
        // The floor avoids dividing by zero on a zero-length piece; then t is 0 and d is measured
        // from the piece's start point.
        const float length2 = std::max(dx * dx + dy * dy, 1e-3f);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                const float x = columnOf(static_cast<float>(i)) * cellX, y = -rowOf(static_cast<float>(j)) * cellY;
                // Projects the pixel onto the piece and clamps the result to the segment, so the
                // ends are round.
                const float t = std::clamp(((x - p.x0) * dx + (y - p.y0) * dy) / length2, 0.0f, 1.0f);
                const float d = std::hypot(x - p.x0 - t * dx, y - p.y0 - t * dy) - p.halfWidth;
                float& cover = river[static_cast<size_t>(j) * n + i];
                // Cover is 1 from 45 m inside the edge, 0.5 at the edge, and 0 from 45 m outside,
                // e.g. d = 0 gives 0.5. Taking the max keeps the strongest piece where pieces
                // overlap.
                cover = std::max(cover, clamp01(0.5f - d / 90.0f));
            }
    }

    std::vector<uint8_t> rgb(static_cast<size_t>(n) * n * 3);
    for (int j = 0; j < n; ++j) {
        // The file's rows run from the south edge up.
        uint8_t* line = &rgb[static_cast<size_t>(n - 1 - j) * n * 3];
        for (int i = 0; i < n; ++i) {
            Ground g = groundAt(land, columnOf(static_cast<float>(i)), rowOf(static_cast<float>(j)));
            const float cover = river[static_cast<size_t>(j) * n + i];
            // Rivers are not painted over sea or lakes. A pixel stays forest only while its river
            // cover is under 0.3, so river water leaves the forest box.
            if (cover > 0.0f && !g.water) {
                g.colour = blend(g.colour, {50, 90, 106}, cover);
                g.forest = g.forest && cover < 0.3f;
            }
            uint8_t* p = line + i * 3;
            p[0] = toByte(g.colour.r);
            p[1] = toByte(g.colour.g);
            p[2] = toByte(g.colour.b);
            // Applied after rounding, so the bytes written are the ones kept inside or outside the
            // box.
            keepForestApart(p, g.forest);
        }
    }
    return rgb;
}

}  // namespace datagen
