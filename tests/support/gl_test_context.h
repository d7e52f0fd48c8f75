// A real OpenGL context for tests: a window of the headless platform on the
// test display (Xvfb under ./test.sh), current for the whole test.
#pragma once

#include <vector>

#include "platform/platform.h"

namespace testsupport {

// The five resolutions the program knows, the first one being the desktop.
std::vector<platform::DisplayMode> allModes();

class GlTestContext {
public:
    GlTestContext(int width = 256, int height = 256);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool ok() const { return context_ != nullptr; }
    platform::WindowHandle window() const { return window_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Reads the back buffer (what was drawn since the last swap), bottom row first, RGB.
    std::vector<unsigned char> readPixels() const;
    // Writes the back buffer to a PNG-viewable PPM next to the build, for a person to look at.
    void saveScreenshot(const char* name) const;

private:
    platform::WindowHandle window_ = nullptr;
    platform::GlContextHandle context_ = nullptr;
    int width_;
    int height_;
};

}  // namespace testsupport
