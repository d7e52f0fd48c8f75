#include "bench_support.h"

#include <GL/gl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "shell/main_window.h"
#include "shell/resolution.h"

namespace fs = std::filesystem;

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
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string enterWorkingFolder(int resolutionIndex) {
    fs::path root = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "flightsim-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    fs::path folder(pattern);
    fs::create_directory(folder / "data");
    fs::create_directory_symlink("data", folder / "Data");
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(root / "data", ignored)) {
        if (entry.path().filename().string().rfind("config.cfg", 0) == 0) continue;
        fs::create_symlink(entry.path(), folder / "data" / entry.path().filename(), ignored);
    }
    const Resolution& r = resolutionFor(resolutionIndex);
    std::ofstream(folder / "data" / "config.cfg")
        << "/S:" << r.text << "\n/V:80\n/C:" << r.text << "\n";
    fs::current_path(folder);
    return folder.string();
}

void leaveWorkingFolder(const std::string& folder, const std::string& previous) {
    std::error_code ignored;
    fs::current_path(previous, ignored);
    fs::remove_all(folder, ignored);
}

double clearAndSwapRate(int width, int height, double seconds) {
    platform::headless::enable(kModes);
    platform::registerWindowClass("ClearAndSwap", plainProc);
    platform::WindowHandle window =
        platform::createWindow("ClearAndSwap", "bench", width, height, true);
    platform::GlContextHandle context = platform::createGlContext(window);
    platform::makeCurrent(window, context);
    long frames = 0;
    double start = nowSeconds();
    double elapsed = 0.0;
    while (elapsed < seconds) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        platform::swapBuffers(window);
        ++frames;
        elapsed = nowSeconds() - start;
    }
    platform::makeCurrent(nullptr, nullptr);
    platform::deleteGlContext(context);
    platform::destroyWindow(window);
    platform::unregisterWindowClass("ClearAndSwap");
    platform::headless::disable();
    return frames / elapsed;
}

void runProgramWith(const std::function<bool(long pass, double seconds)>& script) {
    platform::headless::enable(kModes);
    double start = nowSeconds();
    platform::headless::setIdleHook([&](long pass) {
        if (!script(pass, nowSeconds() - start)) platform::postQuit(0);
    });
    runProgram();
    platform::headless::disable();
}

}  // namespace bench
