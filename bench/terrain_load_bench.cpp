// Terrain loading as a flight starts it: Terrain::load, then loadAround at
// the start position, and one tile's load in its parts (file read, upload,
// mipmaps), beside the clear-and-swap ceiling at 1024 x 768.
//   ./build/bench/terrain_load_bench [runs, default 5]
// Run from the repository root. It reads the generated data/tkorea/ when
// it is there; otherwise it times a synthetic folder of the same sizes
// (a 1 MiB height file and 1024 tiles of 256 x 256, 24 bits), made first.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "media/image_files.h"
#include "media/tga_file.h"
#include "render/render_context.h"
#include "world/terrain.h"

namespace {

namespace fs = std::filesystem;

// Writes the synthetic terrain into the working folder, in place of the
// linked data folders it needs.
bool writeSyntheticTerrain(const testsupport::TempWorkingDir& folder) {
    for (const char* linked : {"data/tkorea", "data/tgalib"}) {
        fs::path p = fs::path(folder.path()) / linked;
        if (fs::is_symlink(p)) fs::remove(p);
        fs::create_directories(p);
    }
    std::string heights(static_cast<std::size_t>(kGridSize) * kGridSize, '\0');
    for (int r = 0; r < kGridSize; ++r)
        for (int c = 0; c < kGridSize; ++c)
            heights[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * kGridSize] =
                static_cast<char>((c * 7 + r * 13) % 200);
    folder.writeFile("data/tkorea/hight.raw", heights);

    const int side = 256;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(side) * side * 3);
    for (int cb = 0; cb < kBlocksPerSide; ++cb) {
        for (int rb = 0; rb < kBlocksPerSide; ++rb) {
            for (std::size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = static_cast<uint8_t>((i * 31 + cb * 17 + rb * 5) >> 2);
            char name[64];
            std::snprintf(name, sizeof name, "%s/data/tkorea/t-%03d-%03d.tga",
                          folder.path().c_str(), cb, rb);
            if (!writeTga(name, side, side, 24, pixels.data())) return false;
        }
    }
    std::string detail = folder.path() + "/data/tkorea/detail.tga";
    std::string leaf = folder.path() + "/data/tgalib/leaf.tga";
    if (!writeTga(detail.c_str(), side, side, 24, pixels.data())) return false;
    std::vector<uint8_t> rgba(64 * 64 * 4, 200);
    if (!writeTga(leaf.c_str(), 64, 64, 32, rgba.data())) return false;
    folder.writeFile("data/tkorea/tlist.ini",
                     "T data/tkorea/detail.tga\nT data/tkorea/detail.tga\n");
    folder.writeFile("data/tgalib/tree.ini", "T data/tgalib/leaf.tga\n");
    return true;
}

double median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? 0.0 : ms[ms.size() / 2];
}

// One tile's load in its parts, over the tiles resident around the start:
// the file read alone, read and upload of the picture alone, and read with
// the smaller levels built and uploaded, as the terrain loads its tiles.
void timeTileParts(const Terrain& terrain) {
    std::vector<double> read, plain, mipmapped;
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    for (int c = 0; c < kBlocksPerSide; ++c)
        for (int r = 0; r < kBlocksPerSide; ++r) {
            if (terrain.tileLoaded[c][r] == 0) continue;
            const std::string path = terrain.tileTextures[c][r]->listPath;
            double begin = bench::nowSeconds();
            std::FILE* file = std::fopen(path.c_str(), "rb");
            DecodedImage decoded;
            if (file != nullptr) {
                readTgaFile(file, false, static_cast<uint32_t>(maxSide), decoded);
                std::fclose(file);
            }
            read.push_back(1000.0 * (bench::nowSeconds() - begin));
            TextureImage image;
            begin = bench::nowSeconds();
            loadTga(image, path.c_str());
            glFinish();
            plain.push_back(1000.0 * (bench::nowSeconds() - begin));
            image.release();
            begin = bench::nowSeconds();
            loadMipmappedTexture(image, path.c_str(), true);
            glFinish();
            mipmapped.push_back(1000.0 * (bench::nowSeconds() - begin));
            image.release();
        }
    std::printf("one tile (median of %zu): read %.2f ms, read + upload %.2f ms, read + mipmaps + "
                "upload %.2f ms (worst %.2f ms)\n",
                read.size(), median(read), median(plain), median(mipmapped),
                mipmapped.empty() ? 0.0 : *std::max_element(mipmapped.begin(), mipmapped.end()));
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    if (runs < 1) runs = 1;
    bool real = fs::exists("data/tkorea/hight.raw") && fs::exists("data/tkorea/t-000-000.tga");

    double ceiling = bench::clearAndSwapRate(1024, 768, 2.0);

    auto folder = bench::enterWorkingFolder(2);
    if (!real && !writeSyntheticTerrain(*folder)) {
        std::fprintf(stderr, "could not write the synthetic terrain\n");
        return 1;
    }
    bench::BenchWindow window(1024, 768);
    RenderContext context;
    context.setSize(1024, 768);
    const Vector3 start(240000.0f, -635071.0f, 500.0f);

    double cold = 0.0;
    double warmTotal = 0.0;
    int resident = 0;
    for (int run = 0; run <= runs; ++run) {
        double begin = bench::nowSeconds();
        {
            Terrain terrain;
            terrain.load(&start, &context, "data/tkorea/", 0.0025f, 0.0024f);
            terrain.loadAround(start);
            double elapsed = bench::nowSeconds() - begin;
            if (run == 0) cold = elapsed;
            else warmTotal += elapsed;
            resident = 0;
            for (int c = 0; c < kBlocksPerSide; ++c)
                for (int r = 0; r < kBlocksPerSide; ++r) resident += terrain.tileLoaded[c][r];
        }
    }
    std::printf("terrain (%s): load + loadAround, %d tiles resident\n",
                real ? "data/tkorea" : "synthetic", resident);
    std::printf("  first run:                      %.1f ms\n", 1000.0 * cold);
    std::printf("  later runs:                     %.1f ms (mean of %d)\n",
                1000.0 * warmTotal / runs, runs);
    {
        Terrain terrain;
        terrain.load(&start, &context, "data/tkorea/", 0.0025f, 0.0024f);
        terrain.loadAround(start);
        timeTileParts(terrain);
    }
    std::printf("clear-and-swap ceiling 1024x768:  %.0f frames/s (%.2f ms a frame)\n", ceiling,
                1000.0 / ceiling);
    return 0;
}
