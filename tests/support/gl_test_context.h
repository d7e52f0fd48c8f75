// A real OpenGL context for tests: a window of the headless platform on the
// test display (Xvfb under ./test.sh), current for the whole test.
#pragma once

#include <vector>

#include "platform/platform.h"

namespace testsupport {

// The five resolutions the program knows, the first one being the desktop.
std::vector<platform::DisplayMode> allModes();

// An RGB picture read from the current context, bottom row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // The pixel at (x, y) counted from the top-left corner, as a person sees it.
    const unsigned char* at(int x, int y) const {
        return &rgb[(static_cast<size_t>(height - 1 - y) * width + x) * 3];
    }
};

// A texture of tightly packed RGB or RGBA texels (format GL_RGB or GL_RGBA,
// bottom row first) with nearest filtering, so each texel shows exactly.
unsigned int makeTestTexture(int width, int height, unsigned int format,
                             const unsigned char* texels);

// Reads the front buffer (the frame last swapped to the window) or the back
// buffer (what was drawn since).
Picture readPicture(int width, int height, bool front);
// Writes the picture as build/screenshots/NAME.ppm, for a person to look at.
void saveScreenshot(const Picture& picture, const char* name);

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
    // Writes the back buffer as build/screenshots/NAME.ppm, for a person to look at.
    void saveScreenshot(const char* name) const;

private:
    platform::WindowHandle window_ = nullptr;
    platform::GlContextHandle context_ = nullptr;
    int width_;
    int height_;
};

}  // namespace testsupport
