/*
 * Backs GlTestContext and the picture helpers. The constructor turns on the headless platform with
 * all five modes, registers a window class whose procedure only defers to the default one, and
 * makes a GL context current on a new window; the destructor undoes these steps in reverse.
 * makeTestTexture uploads texels with tight row packing and nearest filtering, readPicture fills a
 * Picture from the front or back buffer, and saveScreenshot writes a picture as a binary PPM under
 * the build folder.
 */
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
    // If no window can be made, context_ stays null and ok() reports false; the destructor still
    // makes every teardown call.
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

unsigned int makeTestTexture(int width, int height, unsigned int format,
                             const unsigned char* texels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Client pixel-store state is pushed and popped around the upload, so an alignment of 1 holds
    // only for this upload and the caller's unpacking is left as it was.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                 GL_UNSIGNED_BYTE, texels);
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

Picture readPicture(int width, int height, bool front) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<size_t>(width) * height * 3);
    // An alignment of 1 matches the tightly packed rows of width x 3 bytes; under the default of
    // 4, a width of 5 would pad each 15-byte row to 16 and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(front ? GL_FRONT : GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb.data());
    // Reading switches back to the back buffer afterwards, so later reads that do not set a buffer
    // see the frame being drawn.
    glReadBuffer(GL_BACK);
    return picture;
}

void saveScreenshot(const Picture& picture, const char* name) {
    const char* dir = std::getenv("FLIGHTSIM_BUILD_DIR");
    std::string path = std::string(dir != nullptr ? dir : ".") + "/screenshots/";
    std::string command = "mkdir -p '" + path + "'";
    // If the folder cannot be made, the screenshot is skipped without a word.
    if (std::system(command.c_str()) != 0) return;
    path += name;
    path += ".ppm";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fprintf(f, "P6\n%d %d\n255\n", picture.width, picture.height);
    // The picture's rows lie bottom row first, so at(0, row) walks them top to bottom, in the
    // order the PPM format stores them.
    for (int row = 0; row < picture.height; ++row)
        std::fwrite(picture.at(0, row), 1, static_cast<size_t>(picture.width) * 3, f);
    std::fclose(f);
}

std::vector<unsigned char> GlTestContext::readPixels() const {
    return readPicture(width_, height_, false).rgb;
}

void GlTestContext::saveScreenshot(const char* name) const {
    testsupport::saveScreenshot(readPicture(width_, height_, false), name);
}

}  // namespace testsupport
