/*
 * Shared benchmark helpers. nowSeconds reads a monotonic clock, and enterWorkingFolder writes a
 * configuration naming a resolution. BenchWindow builds a headless window with a current GL
 * context and tears them down in reverse order. clearAndSwapRate times bare frames in such a
 * window. runProgramWith runs the real program on the headless platform and lets a script end it
 * from the idle hook.
 */
#include "bench_support.h"

#include <GL/gl.h>

#include <chrono>
#include <cstdio>

#include "platform/platform.h"
#include "shell/main_window.h"
#include "shell/resolution.h"

namespace bench {

namespace {

const std::vector<platform::DisplayMode> kModes = {
    {1280, 1024, 24, 60}, {1152, 864, 24, 60}, {1024, 768, 24, 60},
    {800, 600, 24, 60},   {640, 480, 24, 60}};

intptr_t plainProc(platform::WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) {
    return platform::defaultWindowProc(w, m, wp, lp);
}

}  // namespace

double nowSeconds() {
    using namespace std::chrono;
    // steady_clock never goes back, so differences of two readings are usable durations.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<testsupport::TempWorkingDir> enterWorkingFolder(int resolutionIndex) {
    auto folder = std::make_unique<testsupport::TempWorkingDir>();
    const Resolution& r = resolutionFor(resolutionIndex);
    // The same resolution text follows both /S: and /C:.
    folder->writeFile("data/config.cfg", std::string("/S:") + r.text + "\n/V:80\n/C:" + r.text +
                                             "\n");
    return folder;
}

struct BenchWindow::Handles {
    platform::WindowHandle window = nullptr;
    platform::GlContextHandle context = nullptr;
};

BenchWindow::BenchWindow(int width, int height) : handles_(new Handles) {
    platform::headless::enable(kModes);
    platform::registerWindowClass("BenchWindow", plainProc);
    handles_->window = platform::createWindow("BenchWindow", "bench", width, height, true);
    handles_->context = platform::createGlContext(handles_->window);
    platform::makeCurrent(handles_->window, handles_->context);
}

BenchWindow::~BenchWindow() {
    // The context is released as current before it is deleted.
    platform::makeCurrent(nullptr, nullptr);
    platform::deleteGlContext(handles_->context);
    platform::destroyWindow(handles_->window);
    platform::unregisterWindowClass("BenchWindow");
    platform::headless::disable();
    delete handles_;
}

void BenchWindow::swap() const { platform::swapBuffers(handles_->window); }

double clearAndSwapRate(int width, int height, double seconds) {
    BenchWindow window(width, height);
    long frames = 0;
    double start = nowSeconds();
    double elapsed = 0.0;
    while (elapsed < seconds) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window.swap();
        ++frames;
        elapsed = nowSeconds() - start;
    }
    // elapsed is read after the last swap, so every counted frame lies inside it: 300 frames over
    // 2.5 s gives 120.
    return frames / elapsed;
}

void runProgramWith(const std::function<bool(long pass, double seconds)>& script) {
    platform::headless::enable(kModes);
    double start = nowSeconds();
    // The hook captures start by reference, which stays alive because runProgram returns before
    // this function does.
    platform::headless::setIdleHook([&](long pass) {
        // A false from the script posts a quit, which ends runProgram.
        if (!script(pass, nowSeconds() - start)) platform::postQuit(0);
    });
    runProgram();
    platform::headless::disable();
}

}  // namespace bench
