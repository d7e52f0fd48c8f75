// Flying north over the real land at 500 m with tiles streaming, at
// 1024 x 768 as the flight sees it (45 degrees, near 5, far 3333330, fog from
// 5000 to 28000 m, level view): the worst frame is one that reads a tile
// (TGA read, mipmaps, upload) and draws. The flight starts 20 km south of
// the northern edge of the start's row block (y -621320) and covers 40 km:
// after 12.9 km the southern reach leaves row block 22 (eight tiles go, one
// per 0.45 s), at 20 km the eye crosses into row block 19, and after 27.1 km
// the northern reach enters row block 17 (eight tiles come, one per 0.45 s).
// The tile clock is the real clock: every frame the platform clock is set to
// the seconds since the flight began, so the 0.45 s interval is honoured in
// real time. The eye moves 300 m/s times the speed-up per second of real
// time; the speed-up only shortens the run, a tile still comes at most
// every 0.45 s.
//   ./build/bench/terrain_stream_bench [speed-up, default 10]
// Run from the repository root after the data tree was generated.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "platform/platform.h"
#include "render/render_context.h"
#include "world/terrain.h"

namespace {

constexpr float kSpeed = 300.0f;           // m/s
constexpr float kStartY = -641320.0f;      // m, 20 km south of the row block edge at -621320
constexpr float kFlightLength = 40000.0f;  // m
constexpr double kCeilingSeconds = 1.0;

struct Frame {
    double ms = 0.0;
    bool loadedTile = false;
    bool releasedTile = false;
};

struct Figures {
    int count = 0;
    double median = 0.0;
    double p99 = 0.0;
    double worst = 0.0;
};

Figures figuresOf(std::vector<double> ms) {
    Figures f;
    f.count = static_cast<int>(ms.size());
    if (ms.empty()) return f;
    std::sort(ms.begin(), ms.end());
    f.median = ms[ms.size() / 2];
    f.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    f.worst = ms.back();
    return f;
}

void print(const char* name, const Figures& f) {
    std::printf("  %-34s %6d frames  median %6.2f ms  99%% %6.2f ms  worst %6.2f ms\n", name,
                f.count, f.median, f.p99, f.worst);
}

// Frame times of clearing and swapping alone, in the same window.
std::vector<double> clearAndSwapFrames(const bench::BenchWindow& window, double seconds) {
    std::vector<double> ms;
    const double start = bench::nowSeconds();
    double last = start;
    while (last - start < seconds) {
        glClearColor(0.885f, 0.67f, 0.62f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window.swap();
        const double now = bench::nowSeconds();
        ms.push_back(1000.0 * (now - last));
        last = now;
    }
    return ms;
}

// One frame of the flight: clear, the terrain seen level towards the north, swap.
void drawFrame(Terrain& terrain, RenderContext& rc, const bench::BenchWindow& window,
               const Vector3& eye) {
    glClearColor(0.885f, 0.67f, 0.62f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, eye.x, eye.y + 1.0f, eye.z, 0, 0, 1);
    rc.updateFrustum();
    rc.setFog(0.885f, 0.67f, 0.62f, 1.0f, 5000.0f, 28000.0f);
    terrain.draw(false);
    window.swap();
}

int residentTiles(const Terrain& terrain) {
    int n = 0;
    for (int c = 0; c < kBlocksPerSide; ++c)
        for (int r = 0; r < kBlocksPerSide; ++r) n += terrain.tileLoaded[c][r] != 0 ? 1 : 0;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    double speedUp = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (!(speedUp > 0.0)) speedUp = 10.0;

    auto folder = bench::enterWorkingFolder(2);
    if (!folder->fileExists("data/tkorea/hight.raw")) {
        std::printf("no data/tkorea/hight.raw: generate the data tree first\n");
        return 0;
    }
    bench::BenchWindow window(1024, 768);
    RenderContext rc;
    rc.setSize(1024, 768);
    rc.setPerspective(5.0f, 3333330.0f);
    glViewport(0, 0, 1024, 768);

    Vector3 eye{240000.0f, kStartY, 500.0f};
    platform::headless::setClock(0);
    auto terrain = std::make_unique<Terrain>();
    if (!terrain->load(&eye, &rc, "data/tkorea/", 0.0025f, 0.0024f) || !terrain->loadAround(eye)) {
        std::printf("data/tkorea/ did not load\n");
        return 1;
    }
    const int residentAtStart = residentTiles(*terrain);

    // The first frame builds the rasteriser's shaders for the terrain's
    // state: a one-off of the flight's start, timed apart. The clock stands,
    // so no tile comes or goes here.
    double before = bench::nowSeconds();
    drawFrame(*terrain, rc, window, eye);
    const double firstFrameMs = 1000.0 * (bench::nowSeconds() - before);
    for (int i = 0; i < 20; ++i) drawFrame(*terrain, rc, window, eye);

    std::vector<double> ceiling = clearAndSwapFrames(window, kCeilingSeconds);

    std::vector<Frame> frames;
    const double start = bench::nowSeconds();
    double last = start;
    double frameSeconds = 0.0;
    while (eye.y < kStartY + kFlightLength) {
        eye.y += static_cast<float>(kSpeed * speedUp * frameSeconds);
        platform::headless::setClock(static_cast<uint32_t>(1000.0 * (last - start)));
        const float loadTime = terrain->lastTileLoadTime;
        const float releaseTime = terrain->lastTileReleaseTime;

        drawFrame(*terrain, rc, window, eye);

        const double now = bench::nowSeconds();
        Frame frame;
        frame.ms = 1000.0 * (now - last);
        frame.loadedTile = terrain->lastTileLoadTime != loadTime;
        frame.releasedTile = terrain->lastTileReleaseTime != releaseTime;
        frames.push_back(frame);
        frameSeconds = now - last;
        last = now;
    }
    const double flightSeconds = last - start;

    std::vector<double> ceilingAfter = clearAndSwapFrames(window, kCeilingSeconds);
    ceiling.insert(ceiling.end(), ceilingAfter.begin(), ceilingAfter.end());

    std::vector<double> all, loading, releasing, plain;
    for (const Frame& f : frames) {
        all.push_back(f.ms);
        if (f.loadedTile) loading.push_back(f.ms);
        if (f.releasedTile) releasing.push_back(f.ms);
        if (!f.loadedTile && !f.releasedTile) plain.push_back(f.ms);
    }
    std::printf("terrain streaming at 500 m, 1024x768: %.0f m/s (300 m/s x %.1f) for %.0f km in "
                "%.1f s; %d tiles resident at the start, %d at the end\n",
                kSpeed * speedUp, speedUp, kFlightLength / 1000.0f, flightSeconds,
                residentAtStart, residentTiles(*terrain));
    std::printf("  first frame, before the flight:    %.2f ms\n", firstFrameMs);
    print("every frame", figuresOf(all));
    print("frames that loaded a tile", figuresOf(loading));
    print("frames that released a tile", figuresOf(releasing));
    print("frames that did neither", figuresOf(plain));
    print("clear-and-swap (before and after)", figuresOf(ceiling));
    // On a shared machine a frame may also lose the processor to another
    // program: how many went over the goal, and what those frames did.
    int over = 0;
    int overLoading = 0;
    for (const Frame& f : frames) {
        if (f.ms < 20.0) continue;
        ++over;
        if (f.loadedTile) ++overLoading;
    }
    const Figures worst = figuresOf(all);
    std::printf("worst frame %.2f ms: %s the 20 ms goal; %d frames of %zu over it, %d of them "
                "loading a tile\n",
                worst.worst, worst.worst < 20.0 ? "within" : "over", over, frames.size(),
                overLoading);
    return 0;
}
