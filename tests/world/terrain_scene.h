// A terrain built in the test: the grid filled from a height function,
// blocks prepared, tiles given by hand (nothing streams: the tile interval
// is too long for any load or release), on a real GL context.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "render/render_context.h"
#include "support/feedback.h"
#include "support/gl_test_context.h"
#include "world/terrain.h"

namespace terrain_test {

// The grid's x and y in metres of column c and row r.
inline int32_t gridX(int c) { return static_cast<int32_t>(std::trunc(c * 535.8779296875)); }
inline int32_t gridY(int r) { return static_cast<int32_t>(std::trunc(-(r * 970.8173828125))); }

// The block's rectangle centre: 15.5 cells in from its first vertex.
inline Vector3 blockCentre(int cb, int rb) {
    return Vector3{static_cast<float>((32 * cb + 15.5) * 535.8779296875),
                   static_cast<float>(-(32 * rb + 15.5) * 970.8173828125), 0.0f};
}

struct GridPoint {
    int column = 0;
    int row = 0;
    float z = 0.0f;
};

// An orthographic view straight down on a rectangle of the map (metres),
// with window depth mapping z = +10000 .. -10000, so that every vertex the
// feedback hands back can be turned into its grid point.
struct TopDownView {
    float left = 0, right = 0, bottom = 0, top = 0;
    int width = 0, height = 0;

    void apply() const {
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(left, right, bottom, top, -10000.0, 10000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    float worldX(const feedback::Vertex& v) const { return left + v.x / width * (right - left); }
    float worldY(const feedback::Vertex& v) const { return bottom + v.y / height * (top - bottom); }
    float worldZ(const feedback::Vertex& v) const { return 10000.0f * (1.0f - 2.0f * v.z); }
    GridPoint gridPoint(const feedback::Vertex& v) const {
        return {static_cast<int>(std::lround(worldX(v) / 535.8779296875)),
                static_cast<int>(std::lround(-worldY(v) / 970.8173828125)), worldZ(v)};
    }
};

// The view over block (cb, rb) with a margin of 1000 m.
inline TopDownView viewOverBlock(int cb, int rb, int width, int height) {
    const int c1 = std::min(32 * cb + 32, 1023);
    const int r1 = std::min(32 * rb + 32, 1023);
    return {static_cast<float>(gridX(32 * cb) - 1000),
            static_cast<float>(gridX(c1) + 1000),
            static_cast<float>(gridY(r1) - 1000),
            static_cast<float>(gridY(32 * rb) + 1000),
            width,
            height};
}

inline void fillGrid(Terrain& t, const std::function<int32_t(int c, int r)>& heightOf) {
    t.vertices.resize(static_cast<size_t>(kGridSize) * kGridSize);
    for (int r = 0; r < kGridSize; ++r)
        for (int c = 0; c < kGridSize; ++c)
            t.vertices[c + r * kGridSize] = TerrainVertex{gridX(c), gridY(r), heightOf(c, r)};
}

struct TerrainScene {
    testsupport::GlTestContext gl;  // first: everything below needs the context
    RenderContext rc;
    Vector3 eye;
    std::unique_ptr<Terrain> terrain = std::make_unique<Terrain>();

    explicit TerrainScene(const std::function<int32_t(int c, int r)>& heightOf, int width = 256,
                          int height = 256)
        : gl(width, height) {
        Terrain& t = *terrain;
        fillGrid(t, heightOf);
        t.cameraPosition = &eye;
        t.renderContext = &rc;
        t.multitexture = rc.hasMultitexture() ? 1 : 0;
        // No tile comes or goes by itself.
        t.tileInterval = 1.0e30f;
        t.prepareBlocks();
    }

    // A tile of one colour with nearest filtering, resident at (cb, rb).
    void giveTile(int cb, int rb, unsigned char r, unsigned char g, unsigned char b) {
        const unsigned char texels[3] = {r, g, b};
        auto library = std::make_unique<TextureLibrary>();
        library->images[0].textureName = testsupport::makeTestTexture(1, 1, GL_RGB, texels);
        library->images[0].width = library->images[0].height = 1;
        library->count = 1;
        terrain->tileTextures[cb][rb] = std::move(library);
        terrain->tileLoaded[cb][rb] = 1;
    }

    // Two texels across: left grey 128, right white.
    void giveDetailTexture() {
        const unsigned char texels[6] = {128, 128, 128, 255, 255, 255};
        terrain->tileList.images[1].textureName =
            testsupport::makeTestTexture(2, 1, GL_RGB, texels);
        terrain->tileList.count = 2;
    }

    // Planes that pass everything, so that only the eye decides.
    void cullNothing() {
        for (auto& plane : rc.frustum) {
            plane[0] = 0.0f;
            plane[1] = 0.0f;
            plane[2] = 1.0f;
            plane[3] = 1.0e7f;
        }
    }
};

// The grid points of every polygon vertex, in the order sent.
inline std::vector<GridPoint> gridPointsOf(const std::vector<feedback::Primitive>& primitives,
                                           const TopDownView& view, GLenum token) {
    std::vector<GridPoint> out;
    for (const feedback::Primitive& p : primitives)
        if (p.token == token)
            for (const feedback::Vertex& v : p.vertices) out.push_back(view.gridPoint(v));
    return out;
}

}  // namespace terrain_test
