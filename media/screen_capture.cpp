// Screen captures: the finished frame's colour buffer written to the first
// free numbered BMP or TGA file in the working folder.
#include <cstdio>
#include <vector>

#include "media/image_files.h"
#include "render/render_context.h"

namespace {

constexpr int kLastCaptureNumber = 999999;

// The first name of the series that does not open for reading; false when
// all million are taken.
bool firstFreeName(const char* format, char (&name)[32]) {
    for (int n = 0; n <= kLastCaptureNumber; ++n) {
        std::snprintf(name, sizeof name, format, n);
        std::FILE* existing = std::fopen(name, "rb");
        if (existing == nullptr) return true;
        std::fclose(existing);
    }
    return false;
}

}  // namespace

void RenderContext::capture(bool asBmp) {
    captureRequested = true;
    captureAsBmp = asBmp;
}

bool RenderContext::writeRequestedCapture() {
    if (!captureRequested) return false;
    captureRequested = false;
    const bool asBmp = captureAsBmp;
    if (width <= 0 || height <= 0) return false;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3,
                                      0);
    // The finished frame, not yet swapped, in tightly packed rows for any
    // width; the BMP writer pads them in the file.
    glPushAttrib(GL_PIXEL_MODE_BIT);
    glReadBuffer(GL_BACK);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPopClientAttrib();
    glPopAttrib();

    char name[32];
    if (!firstFreeName(asBmp ? "capture_%06d.bmp" : "capture_%06d.tga", name)) return false;
    if (asBmp) return writeBmp24(name, width, height, pixels.data());
    return writeTga(name, width, height, 24, pixels.data());
}

void RenderContext::readPixel(int x, int y, unsigned char out[3]) {
    // OpenGL leaves pixels outside the window undefined; those read as black.
    out[0] = out[1] = out[2] = 0;
    const int row = height - y;
    if (x < 0 || x >= width || row < 0 || row >= height) return;
    glReadPixels(x, row, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, out);
}
