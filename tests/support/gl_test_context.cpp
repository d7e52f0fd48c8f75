#include "gl_test_context.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testsupport {

namespace {

intptr_t ignoreMessages(platform::WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) {
    return platform::defaultWindowProc(w, m, wp, lp);
}

const char kTestClass[] = "GlTestContext";

}  // namespace

std::vector<platform::DisplayMode> allModes() {
    return {{1280, 1024, 24, 60}, {1152, 864, 24, 60}, {1024, 768, 24, 60},
            {800, 600, 24, 60},   {640, 480, 24, 60}};
}

GlTestContext::GlTestContext(int width, int height) : width_(width), height_(height) {
    platform::headless::enable(allModes());
    platform::registerWindowClass(kTestClass, ignoreMessages);
    window_ = platform::createWindow(kTestClass, "test", width, height, false);
    if (window_ == nullptr) return;
    context_ = platform::createGlContext(window_);
    if (context_ != nullptr) platform::makeCurrent(window_, context_);
}

GlTestContext::~GlTestContext() {
    platform::makeCurrent(nullptr, nullptr);
    platform::deleteGlContext(context_);
    platform::destroyWindow(window_);
    platform::unregisterWindowClass(kTestClass);
    platform::headless::disable();
}

std::vector<unsigned char> GlTestContext::readPixels() const {
    std::vector<unsigned char> pixels(static_cast<size_t>(width_) * height_ * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void GlTestContext::saveScreenshot(const char* name) const {
    const char* dir = std::getenv("FLIGHTSIM_BUILD_DIR");
    std::string path = std::string(dir != nullptr ? dir : ".") + "/screenshots/";
    std::string command = "mkdir -p '" + path + "'";
    if (std::system(command.c_str()) != 0) return;
    path += name;
    path += ".ppm";
    std::vector<unsigned char> pixels = readPixels();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fprintf(f, "P6\n%d %d\n255\n", width_, height_);
    for (int row = height_ - 1; row >= 0; --row)
        std::fwrite(&pixels[static_cast<size_t>(row) * width_ * 3], 1,
                    static_cast<size_t>(width_) * 3, f);
    std::fclose(f);
}

}  // namespace testsupport
