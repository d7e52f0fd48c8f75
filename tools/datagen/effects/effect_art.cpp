// The flare's three pictures and the canopy's sky box.
//
// Flare pictures are added to the screen, so each is light on black and
// falls to black before its edges: a soft glow around the sun, a thin ring
// with a little colour fringe and a soft spot. The sky box is drawn faintly
// over the cockpit from inside: each face is painted from the sky seen in
// the direction of its pixel, so the five faces meet without seams.
#include <cmath>

#include "datagen.h"
#include "kit/noise.h"
#include "kit/output.h"
#include "kit/raster.h"

namespace datagen {

namespace {

constexpr int kGlowSize = 128;
constexpr int kSpriteSize = 64;
constexpr int kFaceSize = 128;

// 0 at the picture's centre, 1 at the middle of its edges.
float radiusAt(float x, float y, int size) {
    const float half = size * 0.5f;
    return std::hypot(x - half, y - half) / half;
}

// 1 inside, falling smoothly to 0 at radius 1, so no edge of the square shows.
float edgeFade(float r) { return 1.0f - smoothstep(0.75f, 1.0f, r); }

float gauss(float x, float width) { return std::exp(-(x * x) / (width * width)); }

Canvas glowPicture() {
    Canvas c(kGlowSize, kGlowSize);
    c.fill([](float x, float y) {
        const float r = radiusAt(x, y, kGlowSize);
        const float angle = std::atan2(y - kGlowSize * 0.5f, x - kGlowSize * 0.5f);
        // Six faint rays, as a camera's aperture throws them.
        const float rays = std::pow(std::fabs(std::cos(3.0f * angle)), 24.0f) * 0.12f *
                           std::exp(-r / 0.3f);
        const float core = 0.9f * gauss(r, 0.07f);
        // A warm halo, and a faint bloom reaching most of the way out.
        const float halo = 0.35f * gauss(r, 0.22f) + 0.18f * (1.0f - r) * (1.0f - r);
        const float k = edgeFade(r);
        const float white = (core + rays) * k;
        const float warm = halo * k;
        return Color{clamp01(white + warm), clamp01(white + warm * 0.93f),
                     clamp01(white + warm * 0.80f), 1.0f};
    });
    return c;
}

Canvas ringPicture() {
    Canvas c(kSpriteSize, kSpriteSize);
    c.fill([](float x, float y) {
        const float r = radiusAt(x, y, kSpriteSize);
        const float k = edgeFade(r);
        // Red a little outside, blue a little inside: a lens's colour fringe.
        const float inner = 0.05f * (1.0f - smoothstep(0.70f, 0.78f, r));
        return Color{clamp01((0.9f * gauss(r - 0.80f, 0.06f) + inner) * k),
                     clamp01((0.9f * gauss(r - 0.77f, 0.06f) + inner) * k),
                     clamp01((0.9f * gauss(r - 0.74f, 0.06f) + inner) * k), 1.0f};
    });
    return c;
}

Canvas spotPicture() {
    Canvas c(kSpriteSize, kSpriteSize);
    c.fill([](float x, float y) {
        const float r = radiusAt(x, y, kSpriteSize);
        const float v = (1.0f - smoothstep(0.45f, 0.95f, r)) * (0.7f + 0.3f * (1.0f - r * r));
        return Color{v, v, v, 1.0f};
    });
    return c;
}

struct Direction {
    float x, y, z;
};

Direction normalised(float x, float y, float z) {
    const float n = std::sqrt(x * x + y * y + z * z);
    return {x / n, y / n, z / n};
}

// The glare of a sun ahead and to the right, 30 degrees up.
const Direction kGlare = normalised(0.45f, 0.75f, 0.58f);

// What the canopy mirrors in direction d (x right, y ahead, z up): a sky
// brightening towards the top with a few clouds and the sun's glare, and
// below the horizon the dull grey of the cockpit's sills.
Color skyAt(const Direction& d) {
    const Color below = rgb(52, 56, 62);
    const Color horizon = rgb(150, 162, 176);
    const Color zenith = rgb(212, 226, 242);
    Color c = d.z < 0.0f ? mix(horizon, below, smoothstep(0.0f, 0.6f, -d.z))
                         : mix(horizon, zenith, std::sqrt(d.z));
    // Clouds on a flat layer overhead, thinning out towards the horizon.
    const float spread = 1.0f / (std::fabs(d.z) + 0.3f);
    const float cloud = fbm(d.x * spread * 2.2f + 7.0f, d.y * spread * 2.2f + 3.0f, 4, 0x5C1Du);
    const float cover = smoothstep(0.52f, 0.72f, cloud) * smoothstep(0.0f, 0.25f, d.z);
    c = mix(c, rgb(240, 242, 246), 0.55f * cover);
    const float facing = d.x * kGlare.x + d.y * kGlare.y + d.z * kGlare.z;
    const float glare = 0.55f * std::exp((facing - 1.0f) * 20.0f) + 0.18f * std::exp((facing - 1.0f) * 3.0f);
    return Color{clamp01(c.r + glare), clamp01(c.g + glare * 0.95f), clamp01(c.b + glare * 0.82f), 1.0f};
}

// The box's faces as the program draws them, in units of its half-size:
// the corners that take texture coordinates (0, 1), (0, 0), (1, 0), (1, 1).
struct BoxFace {
    const char* file;
    float corners[4][3];
};

const BoxFace kBoxFaces[5] = {
    {"vdx/ref/front.tga", {{-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, 1, 1}}},
    {"vdx/ref/back.tga", {{1, -1, 1}, {1, -1, -1}, {-1, -1, -1}, {-1, -1, 1}}},
    {"vdx/ref/left.tga", {{-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}}},
    {"vdx/ref/right.tga", {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}}},
    {"vdx/ref/top.tga", {{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}}},
};

Canvas facePicture(const BoxFace& face) {
    Canvas c(kFaceSize, kFaceSize);
    c.fill([&face](float x, float y) {
        // Texture t runs up the picture: the file's first row is t = 0.
        const float u = x / kFaceSize;
        const float t = 1.0f - y / kFaceSize;
        const float* origin = face.corners[1];
        float p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = origin[k] + u * (face.corners[2][k] - origin[k]) +
                   t * (face.corners[0][k] - origin[k]);
        return skyAt(normalised(p[0], p[1], p[2]));
    });
    return c;
}

}  // namespace

bool writeLensPictures(OutputTree& out) {
    return out.writeTga("tgalib/lens_glow.tga", glowPicture(), 3, false) &&
           out.writeTga("tgalib/lens_ring.tga", ringPicture(), 3, false) &&
           out.writeTga("tgalib/lens_spot.tga", spotPicture(), 3, false) &&
           out.writeText("tgalib/lens.ini", OutputTree::listLine("tgalib/lens_glow.tga") +
                                                OutputTree::listLine("tgalib/lens_ring.tga") +
                                                OutputTree::listLine("tgalib/lens_spot.tga"));
}

bool writeCanopyReflection(OutputTree& out) {
    std::string list;
    for (const BoxFace& face : kBoxFaces) {
        if (!out.writeTga(face.file, facePicture(face), 3)) return false;
        list += OutputTree::listLine(face.file);
    }
    return out.writeText("vdx/ref/vdxref.ini", list);
}

}  // namespace datagen
