// Bitmap fonts: four BMP files of 16 x 16 glyph cells plus one texture of
// the interface library, turned into display lists that draw one glyph and
// move the pen, and printed in a 2D projection with additive blending.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "render/render_context.h"

namespace {

const char* const kFontFiles[4] = {
    "Data/Font/Font.bmp",
    "Data/Font/font_shit.bmp",
    "Data/Font/font_newage.bmp",
    "Data/Font/nebula.bmp",
};

constexpr GLsizei kFontLists = 1024;
constexpr int kStyleLists = 128;
constexpr int kFirstCharacter = 32;
constexpr int kLastCharacter = 127;

// Everything printText changes, so that the caller gets all of it back.
const GLbitfield kTextAttributes = GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT |
                                   GL_LIGHTING_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT |
                                   GL_TRANSFORM_BIT;

void reportBitmapError(platform::BitmapError error, const char* path) {
    std::string text;
    switch (error) {
    case platform::BitmapError::CannotOpen:
        text = std::string("Failed to open DIB file ") + path + ".\n";
        break;
    case platform::BitmapError::UnknownFormat:
        text = "Unknown DIB file format.";
        break;
    case platform::BitmapError::OutOfMemory:
        text = "Out of memory.";
        break;
    case platform::BitmapError::None:
        return;
    }
    platform::messageBox(nullptr, text.c_str(), "Error");
}

// 0 when the file does not load; the loader's complaint has been shown.
GLuint loadFontTexture(const char* path) {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    const platform::BitmapError error = platform::loadBitmapRgb(path, pixels, width, height);
    if (error != platform::BitmapError::None) {
        reportBitmapError(error, path);
        return 0;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The loader packs rows tightly, whatever the width.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

// One list per cell: a 16-unit textured square, then the pen moves on.
void buildGlyphLists(GLuint first, int cells, float advance) {
    const float cell = 1.0f / 16.0f;
    for (int i = 0; i < cells; ++i) {
        const float s = static_cast<float>(i % 16) * cell;
        const float t = 1.0f - static_cast<float>(i / 16) * cell;
        glNewList(first + static_cast<GLuint>(i), GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(s, t - cell);
        glVertex2i(0, 0);
        glTexCoord2f(s + cell, t - cell);
        glVertex2i(16, 0);
        glTexCoord2f(s + cell, t);
        glVertex2i(16, 16);
        glTexCoord2f(s, t);
        glVertex2i(0, 16);
        glEnd();
        glTranslatef(advance, 0.0f, 0.0f);
        glEndList();
    }
}

}  // namespace

RenderContext::~RenderContext() {
    deleteFonts();
    for (GLuint& name : fontTextures) {
        if (name != 0) glDeleteTextures(1, &name);
        name = 0;
    }
}

bool RenderContext::loadFontBitmaps() {
    bool all = true;
    for (int i = 0; i < 4; ++i) {
        if (fontTextures[i] != 0) glDeleteTextures(1, &fontTextures[i]);
        fontTextures[i] = loadFontTexture(kFontFiles[i]);
        all = all && fontTextures[i] != 0;
    }
    return all;
}

void RenderContext::buildFonts(GLuint extraFontTexture) {
    deleteFonts();
    extraFont = extraFontTexture;
    listBase = glGenLists(kFontLists);
    if (listBase == 0) return;
    for (GLuint font = 0; font < 3; ++font) buildGlyphLists(listBase + font * 256, 256, 12.0f);
    buildGlyphLists(listBase + 768, 128, 10.0f);
}

void RenderContext::printText(float x, float y, const char* text, int style, float scaleX,
                              float scaleY) {
    if (text == nullptr || listBase == 0 || style < 0 || style > 6) return;
    const GLuint fonts[7] = {fontTextures[0], fontTextures[0], fontTextures[1], fontTextures[1],
                             fontTextures[2], fontTextures[2], extraFont};
    // A font without a picture would print solid blocks.
    if (fonts[style] == 0) return;

    glPushAttrib(kTextAttributes);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (style == 6)
        setBlendMode(5);
    else
        glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, fonts[style]);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -5.0, 5.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(x, static_cast<float>(height) - y, 4.0f);
    glScalef(scaleX, scaleY, 1.0f);

    // Only 32..127 have glyphs in a style's block; other bytes would call
    // the lists of a neighbouring style, so they are skipped without moving the pen.
    const GLuint block = listBase + static_cast<GLuint>(style * kStyleLists);
    for (const char* p = text; *p != '\0'; ++p) {
        const int c = static_cast<unsigned char>(*p);
        if (c < kFirstCharacter || c > kLastCharacter) continue;
        glCallList(block + static_cast<GLuint>(c - kFirstCharacter));
    }

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

void RenderContext::printScaled(float x, float y, const char* text, int style, float scaleX,
                                float scaleY) {
    const float sx = static_cast<float>(width) / 1024.0f;
    const float sy = static_cast<float>(height) / 768.0f;
    printText(std::trunc(sx * x), std::trunc(sy * y), text, style, sx * scaleX, sy * scaleY);
}

void RenderContext::deleteFonts() {
    if (listBase != 0) glDeleteLists(listBase, kFontLists);
    listBase = 0;
}
