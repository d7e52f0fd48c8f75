/*
 * Builds the three small pictures besides the tiles: a grey grain that tiles without a seam, made
 * by summing value noise whose lattice wraps at the picture's edge; a conifer in RGBA,
 * supersampled from a shape function that gives coverage and colour; and the land's overview map,
 * which samples groundColour from the tile painter at cell centres. Each function returns a fresh
 * byte vector with the bottom row first and keeps no state, so the output depends only on the
 * fixed seeds and the land passed in.
 */
#include "terrain/terrain_art.h"

#include <algorithm>
#include <cmath>

#include "kit/noise.h"
#include "kit/raster.h"
#include "terrain/tile_paint.h"

namespace datagen {

namespace {

// Value noise on a lattice that wraps every period cells.
float periodicNoise(float x, float y, int period, uint32_t seed) {
    // floor, not truncation, so negative coordinates still pick the lattice cell below; the
    // fractions are smoothstepped so the blend has no crease at cell borders.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float tx = smoothstep(0.0f, 1.0f, x - ix), ty = smoothstep(0.0f, 1.0f, y - iy);
    auto at = [&](int cx, int cy) {
        // The double modulo keeps the lattice index in 0..period-1 even for negatives, e.g. cx =
        // -1, period 8 gives (-1 + 8) % 8 = 7, so the noise repeats exactly every period cells.
        return hashUnit(((cx % period) + period) % period, ((cy % period) + period) % period, seed);
    };
    // Bilinear blend of the four corner values, first along x, then the two rows along y.
    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

// Rounds to nearest and clamps into 0..255; the bounds are long because lround returns long.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

std::vector<uint8_t> detailTexture() {
    const int n = kDetailSize;
    std::vector<uint8_t> rgb(static_cast<size_t>(n) * n * 3);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float v = 0.0f, total = 0.0f, amplitude = 1.0f;
            // Four octaves with periods 8, 16, 32 and 64. scale = period / n maps the n pixels
            // onto exactly period lattice cells, so every octave wraps at the picture's edge.
            // Amplitudes 1, 0.7, 0.49 and 0.343 sum to about 2.53.
            for (int period = 8; period <= 64; period *= 2) {
                const float scale = static_cast<float>(period) / n;
                v += amplitude * periodicNoise(x * scale, y * scale, period, 201u + static_cast<uint32_t>(period));
                total += amplitude;
                amplitude *= 0.7f;
            }
            // Dividing by the summed amplitudes brings the octave sum back to the range of a
            // single octave.
            v /= total;
            const float grain = hashUnit(x, y, 202) - 0.5f;
            // Mid grey 230 when v = 0.5 and there is no grain; v moves it by up to ±35 and the
            // per-pixel grain by up to ±7, e.g. v = 0.2 with no grain gives 209.
            const uint8_t grey = toByte(230.0f + (v - 0.5f) * 70.0f + grain * 14.0f);
            uint8_t* p = &rgb[(static_cast<size_t>(y) * n + x) * 3];
            p[0] = p[1] = p[2] = grey;
        }
    return rgb;
}

namespace {

// The conifer in units of its height: x across (the quad spans -1/3..1/3),
// y up from the foot. Returns coverage 1 or 0 and the colour there.
bool treeAt(float x, float y, float rgb[3]) {
    // The trunk is tested first, as a thin band |x| < 0.028 below 20 % of the height, so it shows
    // through the bottom of the crown, which starts at 0.1. Bark noise scales the brown by 0.8 to
    // 1.2.
    if (std::fabs(x) < 0.028f && y < 0.2f) {
        const float bark = 0.8f + 0.4f * valueNoise(x * 400.0f, y * 90.0f, 211);
        rgb[0] = 92 * bark;
        rgb[1] = 64 * bark;
        rgb[2] = 42 * bark;
        return true;
    }
    // The crown spans heights 0.1 to 0.985; t runs from 0 at its foot to 1 at its tip.
    if (y < 0.1f || y > 0.985f) return false;
    const float t = (y - 0.1f) / 0.885f;
    const float tiers = 7.0f;
    // phase runs 0..1 inside each of the seven tiers and is 0 at a tier's lower edge.
    const float phase = t * tiers - std::floor(t * tiers);
    // The crown's outline narrows from about 0.322 at its foot to 0.012 at the tip.
    const float envelope = 0.31f * std::pow(1.0f - t, 0.95f) + 0.012f;
    // Branch tiers droop: each is widest at its lower edge.
    const float side = x < 0 ? 0.0f : 37.0f;
    // side gives the left and right outlines different noise rows, so the two flanks are ragged
    // independently.
    const float ragged = 0.82f + 0.3f * valueNoise(y * 70.0f, side, 212);
    // A tier is full width at phase 0 and 55 % at its top, which makes the droop. E.g. t = 0,
    // phase 0, ragged 0.97 gives half about 0.31, inside the quad's 1/3.
    const float half = envelope * (0.55f + 0.45f * (1.0f - phase)) * ragged;
    if (std::fabs(x) > half) return false;
    // Lit from the upper left, darker under each tier and on the right.
    const float across = x / std::max(half, 1e-3f);
    const float needles = valueNoise(x * 260.0f, y * 260.0f, 213) - 0.5f;
    // across runs from -1 at the left edge to +1 at the right, so the right side loses up to 0.28
    // more light; phase brightens each tier towards its top.
    const float light = 0.95f - 0.28f * across + 0.25f * phase - 0.15f + needles * 0.35f;
    rgb[0] = 52 * light;
    rgb[1] = 84 * light;
    rgb[2] = 48 * light;
    return true;
}

}  // namespace

std::vector<uint8_t> treePicture() {
    // k = 4 gives 16 subsamples per pixel for the coverage.
    const int w = kTreeWidth, h = kTreeHeight, k = 4;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row)  // from the bottom
        for (int col = 0; col < w; ++col) {
            float sum[3] = {0, 0, 0};
            int covered = 0;
            for (int sy = 0; sy < k; ++sy)
                for (int sx = 0; sx < k; ++sx) {
                    // u and v are the subsample's position in 0..1 across the picture, with v
                    // counted from the bottom row.
                    const float u = (col + (sx + 0.5f) / k) / w, v = (row + (sy + 0.5f) / k) / h;
                    float c[3];
                    // (u - 0.5) * 2/3 maps the picture's width onto -1/3..1/3 of the tree's
                    // height, the units treeAt works in.
                    if (treeAt((u - 0.5f) * (2.0f / 3.0f), v, c)) {
                        for (int m = 0; m < 3; ++m) sum[m] += c[m];
                        ++covered;
                    }
                }
            uint8_t* p = &rgba[(static_cast<size_t>(row) * w + col) * 4];
            const float foliage[3] = {40, 64, 40};
            // Colour is the mean of the covered subsamples only. Alpha is the covered share, e.g.
            // 12 of 16 gives 191.
            for (int m = 0; m < 3; ++m) p[m] = toByte(covered > 0 ? sum[m] / covered : foliage[m]);
            p[3] = toByte(255.0f * covered / (k * k));
        }
    return rgba;
}

std::vector<uint8_t> overviewPicture(const Land& land) {
    const int n = kOverviewSize;
    // step = 1024 / 256 = 4 grid cells per overview pixel; each pixel samples the centre of its 4
    // x 4 cells.
    const float step = static_cast<float>(kLandSize) / n;
    std::vector<uint8_t> rgb(static_cast<size_t>(n) * n * 3);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            groundColour(land, (i + 0.5f) * step, (j + 0.5f) * step, &rgb[(static_cast<size_t>(n - 1 - j) * n + i) * 3]);
    return rgb;
}

}  // namespace datagen
