// The terrain draw at 1024 x 768 as the flight sees it (45 degrees, near 5,
// far 3333330, fog from 5000 to 28000 m), from the start position heading
// north and from 8000 m looking 10 degrees down, beside the clear-and-swap
// ceiling. The real terrain folder is used when its height file exists,
// with its textures as loaded and again blending two mipmap levels; a
// synthetic one (rolling hills, 256 x 256 tiles with and without mipmaps,
// and without the detail layer) is drawn either way, so the figures can be
// compared.
//   ./build/bench/terrain_draw_bench [seconds per rate, default 3]
// Run from the repository root after the data tree was generated.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "render/render_context.h"
#include "world/terrain.h"

namespace {

struct Scenario {
    const char* name;
    Vector3 eye;
    float pitch;  // degrees below level
};

const Scenario kScenarios[] = {
    {"start (240000, -635071, 500) north", {240000.0f, -635071.0f, 500.0f}, 0.0f},
    {"8000 m north, 10 degrees down", {240000.0f, -635071.0f, 8000.0f}, 10.0f},
};

struct Rate {
    double framesPerSecond = 0.0;
    double ceiling = 0.0;  // clear-and-swap in the same window, in the same slices of time
    int blocksDrawn = 0;
    int blocksVisited = 0;
};

// Frames per second of one slice of frames, with or without the terrain.
double sliceRate(Terrain* terrain, RenderContext& rc, const bench::BenchWindow& window,
                 const Vector3& eye, float pitchDegrees, double seconds) {
    const double pitch = pitchDegrees * M_PI / 180.0;
    long frames = 0;
    const double start = bench::nowSeconds();
    double elapsed = 0.0;
    while (elapsed < seconds) {
        glClearColor(0.885f, 0.67f, 0.62f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (terrain != nullptr) {
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            gluLookAt(eye.x, eye.y, eye.z, eye.x, eye.y + std::cos(pitch), eye.z - std::sin(pitch),
                      0, 0, 1);
            rc.updateFrustum();
            rc.setFog(0.885f, 0.67f, 0.62f, 1.0f, 5000.0f, 28000.0f);
            terrain->draw(false);
        }
        window.swap();
        ++frames;
        elapsed = bench::nowSeconds() - start;
    }
    return frames / elapsed;
}

// The machine is shared: slices of terrain frames alternate with slices of
// clear-and-swap, and the best of each is kept, so both see the same load.
Rate measure(Terrain& terrain, RenderContext& rc, const bench::BenchWindow& window, Vector3& eye,
             const Scenario& s, double seconds) {
    eye = s.eye;
    Rate rate;
    const int rounds = seconds > 0.5 ? static_cast<int>(seconds / 0.5) : 1;
    for (int i = 0; i < rounds; ++i) {
        rate.ceiling = std::fmax(rate.ceiling, sliceRate(nullptr, rc, window, eye, s.pitch, 0.25));
        rate.framesPerSecond =
            std::fmax(rate.framesPerSecond, sliceRate(&terrain, rc, window, eye, s.pitch, 0.25));
    }
    rate.blocksDrawn = terrain.blocksDrawn;
    rate.blocksVisited = terrain.blocksVisited;
    return rate;
}

// Rolling hills up to about 1400 m, rising from a valley floor at sea level
// around the start position over 20 km.
int32_t syntheticHeight(int c, int r) {
    const double x = c * 535.8779296875 - 240000.0;
    const double y = -(r * 970.8173828125) + 635071.0;
    const double rise = std::fmin(1.0, std::sqrt(x * x + y * y) / 20000.0);
    const double h = 600.0 + 450.0 * std::sin(c * 0.071) * std::cos(r * 0.053) +
                     250.0 * std::sin(c * 0.23 + r * 0.17) + 90.0 * std::cos(c * 0.61 - r * 0.47);
    return static_cast<int32_t>(h < 0.0 ? 0.0 : h * rise);
}

// A 256 x 256 tile of speckled fields in the block's own tint.
GLuint makeSyntheticTile(int cb, int rb, bool mipmaps) {
    const int size = 256;
    std::vector<unsigned char> texels(size * size * 3);
    const unsigned char base[3] = {static_cast<unsigned char>(70 + 12 * (cb % 4)),
                                   static_cast<unsigned char>(110 + 10 * (rb % 3)), 60};
    unsigned seed = 1234567u + 31u * cb + 977u * rb;
    for (int i = 0; i < size * size; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int speckle = static_cast<int>((seed >> 16) % 40) - 20;
        const int field = ((i % size) / 32 + (i / size) / 32) % 2 == 0 ? 15 : -15;
        for (int k = 0; k < 3; ++k) {
            const int v = base[k] + speckle + field;
            texels[i * 3 + k] = static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v));
        }
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, size, size, GL_RGB, GL_UNSIGNED_BYTE,
                          texels.data());
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, size, size, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     texels.data());
    }
    return name;
}

// The grid, the blocks and every tile within reach of the start, with a
// speckled detail texture; nothing streams afterwards.
void buildSyntheticTerrain(Terrain& terrain, bool mipmaps) {
    terrain.vertices.resize(static_cast<size_t>(kGridSize) * kGridSize);
    for (int r = 0; r < kGridSize; ++r)
        for (int c = 0; c < kGridSize; ++c)
            terrain.vertices[c + r * kGridSize] = TerrainVertex{
                static_cast<int32_t>(std::trunc(c * 535.8779296875)),
                static_cast<int32_t>(std::trunc(-(r * 970.8173828125))), syntheticHeight(c, r)};
    terrain.prepareBlocks();
    terrain.tileInterval = 1.0e30f;
    for (int cb = 9; cb <= 18; ++cb)
        for (int rb = 17; rb <= 23; ++rb) {
            auto library = std::make_unique<TextureLibrary>();
            library->images[0].textureName = makeSyntheticTile(cb, rb, mipmaps);
            library->count = 1;
            terrain.tileTextures[cb][rb] = std::move(library);
            terrain.tileLoaded[cb][rb] = 1;
        }
    std::vector<unsigned char> detail(64 * 64 * 3);
    unsigned seed = 42u;
    for (unsigned char& t : detail) {
        seed = seed * 1103515245u + 12345u;
        t = static_cast<unsigned char>(200 + (seed >> 16) % 56);
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    if (mipmaps)
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, 64, 64, GL_RGB, GL_UNSIGNED_BYTE, detail.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 64, 64, 0, GL_RGB, GL_UNSIGNED_BYTE, detail.data());
    terrain.tileList.images[1].textureName = name;
    terrain.tileList.count = 2;
}

// The minifying filter of every resident tile and of the detail texture.
void setMinFilter(const Terrain& terrain, GLint filter) {
    std::vector<GLuint> names{terrain.tileList.images[1].textureName};
    for (int c = 0; c < kBlocksPerSide; ++c)
        for (int r = 0; r < kBlocksPerSide; ++r)
            if (terrain.tileTextures[c][r] != nullptr)
                names.push_back(terrain.tileTextures[c][r]->images[0].textureName);
    for (GLuint name : names) {
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void report(const char* terrainName, const Scenario& s, const Rate& rate) {
    std::printf("%-30s %-36s %5.0f frames/s, ceiling beside it %5.0f (%4.2f), blocks %d of %d\n",
                terrainName, s.name, rate.framesPerSecond, rate.ceiling,
                rate.framesPerSecond / rate.ceiling, rate.blocksDrawn, rate.blocksVisited);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    const double ceiling = bench::clearAndSwapRate(1024, 768, seconds);

    auto folder = bench::enterWorkingFolder(2);
    bench::BenchWindow window(1024, 768);
    RenderContext rc;
    rc.setSize(1024, 768);
    rc.setPerspective(5.0f, 3333330.0f);
    glViewport(0, 0, 1024, 768);
    glEnable(GL_DEPTH_TEST);
    Vector3 eye = kScenarios[0].eye;

    if (folder->fileExists("data/tkorea/hight.raw")) {
        auto terrain = std::make_unique<Terrain>();
        const double start = bench::nowSeconds();
        const bool loaded =
            terrain->load(&eye, &rc, "data/tkorea/", 0.0025f, 0.0024f) && terrain->loadAround(eye);
        const double loadSeconds = bench::nowSeconds() - start;
        if (loaded) {
            std::printf("data/tkorea/ load and first tiles: %.2f s\n", loadSeconds);
            for (const Scenario& s : kScenarios)
                report("data/tkorea/", s, measure(*terrain, rc, window, eye, s, seconds));
            // The same textures blending two mipmap levels, for comparison.
            setMinFilter(*terrain, GL_LINEAR_MIPMAP_LINEAR);
            for (const Scenario& s : kScenarios)
                report("data/tkorea/, trilinear", s, measure(*terrain, rc, window, eye, s, seconds));
            setMinFilter(*terrain, GL_LINEAR_MIPMAP_NEAREST);
        } else {
            std::printf("data/tkorea/ did not load\n");
        }
    } else {
        std::printf("no data/tkorea/hight.raw: synthetic terrain only\n");
    }

    // The detail layer is a second texture over every near pixel: the same
    // terrain without it shows what it costs.
    struct Variant {
        const char* name;
        bool mipmaps;
        bool detail;
    };
    const Variant variants[] = {{"synthetic, mipmapped tiles", true, true},
                                {"synthetic, mipmaps, no detail", true, false},
                                {"synthetic, no mipmaps", false, true}};
    for (const Variant& v : variants) {
        auto terrain = std::make_unique<Terrain>();
        terrain->cameraPosition = &eye;
        terrain->renderContext = &rc;
        terrain->multitexture = v.detail && rc.hasMultitexture() ? 1 : 0;
        buildSyntheticTerrain(*terrain, v.mipmaps);
        for (const Scenario& s : kScenarios)
            report(v.name, s, measure(*terrain, rc, window, eye, s, seconds));
    }
    std::printf("clear-and-swap ceiling 1024x768 (own window, at the start): %.0f frames/s\n",
                ceiling);
    return 0;
}
