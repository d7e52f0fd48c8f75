// Loading the complete carrier fighter (pilot, seat, every part of both
// model dialects and their textures), and the frame rate of drawing it close
// up at 1024 x 768, beside the clear-and-swap ceiling.
//   ./build/bench/fighter_bench [seconds per rate, default 3]
// Run from the repository root after the data tree was generated.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>

#include "bench_support.h"
#include "scene/model.h"
#include "shell/aircraft_loading.h"

namespace {

void drawAircraft() {
    for (Model* part : fighterParts) part->draw(true, false, 1);
    for (Model* part : pilotParts[0]) part->draw(true, false, 1);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    const double ceiling = bench::clearAndSwapRate(1024, 768, seconds);

    auto folder = bench::enterWorkingFolder(2);
    bench::BenchWindow window(1024, 768);
    const int loads = 5;
    double loadTotal = 0.0;
    for (int i = 0; i < loads; ++i) {
        const double start = bench::nowSeconds();
        loadAircraft();
        loadTotal += bench::nowSeconds() - start;
        if (i + 1 < loads) unloadAircraft();
    }

    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 1024.0 / 768.0, 1.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat sun[4] = {-0.4f, 0.5f, 0.8f, 0.0f};
    const GLfloat sky[4] = {0.35f, 0.35f, 0.4f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sky);
    long frames = 0;
    const double start = bench::nowSeconds();
    double elapsed = 0.0;
    while (elapsed < seconds) {
        glClearColor(0.4f, 0.55f, 0.75f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        // Close up: the aircraft fills the picture from ahead and above on the left.
        gluLookAt(-11.0, 14.0, 5.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
        glLightfv(GL_LIGHT0, GL_POSITION, sun);
        drawAircraft();
        window.swap();
        ++frames;
        elapsed = bench::nowSeconds() - start;
    }
    unloadAircraft();

    std::printf("carrier fighter load (all parts, textures): %.1f ms (mean of %d)\n",
                1000.0 * loadTotal / loads, loads);
    std::printf("carrier fighter close up at 1024x768:       %.0f frames/s\n", frames / elapsed);
    std::printf("clear-and-swap ceiling 1024x768:            %.0f frames/s\n", ceiling);
    return 0;
}
