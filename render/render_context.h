// The one rendering context: window size and projection, the view frustum
// for culling, fog, lights, a fixed table of blend modes, the ARB
// multitexture extension, and the small 2D and billboard drawing helpers
// the rest of the program shares. Create it once a GL context is current.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <string>

#include "math/vector3.h"

// True when the space-separated list holds token as a whole word; a null
// list holds nothing.
bool hasExtensionToken(const char* list, const char* token);

// The blend factor of an index of the program's factor table: 0 zero, 1 one,
// 2 source colour, 3 one minus source colour, 4 source alpha, 5 one minus
// source alpha, 6 destination alpha, 7 one minus destination alpha,
// 8 destination colour, 9 one minus destination colour, 10 source alpha
// saturate. Indices outside are clamped to 0..10.
GLenum blendFactorOfIndex(int index);

struct RenderContext {
    int maxTextureUnits = 0;
    int width = 800;
    int height = 600;
    float fovY = 45.0f;
    float nearPlane = 1.5f;
    float farPlane = 330000.0f;
    // Right, left, bottom, top, far, near; each (a, b, c, d) with a unit normal.
    float frustum[6][4] = {};
    std::string glVendor;
    std::string glRenderer;
    std::string glVersion;
    std::string glExtensions;
    float pointSizeRange[2] = {0.0f, 0.0f};
    float pointSizeStep = 0.0f;
    float lineWidthRange[2] = {0.0f, 0.0f};
    float lineWidthStep = 0.0f;
    PFNGLMULTITEXCOORD2FARBPROC multiTexCoord2f = nullptr;
    PFNGLACTIVETEXTUREARBPROC activeTexture = nullptr;
    PFNGLCLIENTACTIVETEXTUREARBPROC clientActiveTexture = nullptr;
    // The four font bitmaps (0 = not loaded), the fifth font's texture (owned
    // by its texture library; 0 = none) and the first of the 1024 glyph lists.
    GLuint fontTextures[4] = {0, 0, 0, 0};
    GLuint extraFont = 0;
    GLuint listBase = 0;

    RenderContext();
    // Deletes the glyph lists and the font textures; the context that made
    // them must still be current.
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    void setSize(int w, int h);
    void setPerspective(float nearDistance, float farDistance);
    void setFieldOfView(float degrees);

    void updateFrustum();
    bool pointVisible(const Vector3& p) const;
    bool sphereVisible(const Vector3& p, float radius) const;
    bool pointsVisible(const Vector3* points, int n) const;

    void setFog(float r, float g, float b, float a, float start, float end);
    void fogOn();
    void fogOff();

    void setBlendMode(int n);
    // Indices outside 0..10 leave the factors as they are; blending is on either way.
    void setBlendFactors(int source, int destination);

    void enableLight(int i);
    void lightingOn();
    void lightingOff();
    void setShading(bool smooth);
    void setupLight(int i, float x, float y, float z, float w, float r, float g, float b, bool spot,
                    float cutoff);

    // Reads the strings stored by setSize, or the live ones before setSize ran.
    bool hasMultitexture() const;
    bool setupMultitexture();
    void beginDetailTexturing(GLuint base, GLuint detail, float scale);
    void texCoord0(float u, float v);
    void texCoord1(float u, float v);
    void endDetailTexturing();
    void setTextureScale(float su, float sv);

    void drawLine(float r, float g, float b, float a, float x1, float y1, float x2, float y2);
    void drawQuad(float r, float g, float b, float a, const Vector3 corners[4]);
    // Panel, box and icon take overlay coordinates (y downwards): draw them
    // between beginOverlay or beginOverlayBox and endOverlay.
    void drawPanel(GLuint texture, float r, float g, float b, float x0, float x1, float y0,
                   float y1, float alpha, bool outline, float angle);
    void drawBox(float r, float g, float b, float x0, float x1, float y0, float y1, float alpha);
    void drawIcon(float cx, float cy, GLuint texture, float half);

    void drawBillboard(GLuint texture, const Vector3& eye, const Vector3& position, float w,
                       float h, float r, float g, float b, float a, int blendMode);
    // Turned by roll degrees in its own plane; depth testing stays on.
    void drawBillboardRolled(GLuint texture, const Vector3& eye, const Vector3& position, float w,
                             float h, float r, float g, float b, float a, float roll,
                             int blendMode);
    // As drawBillboardRolled, blending with whatever function the caller set.
    void drawBillboardRolledKeepBlend(GLuint texture, const Vector3& eye, const Vector3& position,
                                      float w, float h, float r, float g, float b, float a,
                                      float roll);
    // As drawBillboard, blended with factors of the factor table
    // (blendFactorOfIndex; indices outside 0..10 keep the caller's function)
    // and only where the textured alpha exceeds alphaThreshold. Alpha
    // testing is off afterwards.
    void drawBillboardFactors(GLuint texture, const Vector3& eye, const Vector3& position, float w,
                              float h, float r, float g, float b, float a, float alphaThreshold,
                              int sourceFactor, int destinationFactor);

    void beginOverlay();
    void beginOverlayBox(float left, float top, float right, float bottom);
    void endOverlay();

    // Screen effects (render/render_effects.cpp).
    // Window position (x to the right, y downwards, in pixels) of the world
    // point p under the current modelview matrix and the field of view.
    // False for a point at or behind the eye, a window without area, or a
    // position that does not come out finite.
    bool projectToScreen(const Vector3& p, float& x, float& y) const;
    // One textured square centred on (cx, cy) in overlay coordinates, size
    // canvas units from its centre to each side, in the blending already set.
    void drawSprite(GLuint texture, float cx, float cy, float r, float g, float b, float a,
                    float size);
    // Eight sprites added to the picture on the line from the sun through the
    // window's centre, the fainter the farther the sun lies from the centre.
    // False, with nothing drawn, unless the sun lies in the view volume and
    // all three textures are there.
    bool drawLensFlare(const Vector3& sunPosition, const Vector3& glowColour, GLuint glowTexture,
                       GLuint ringTexture, GLuint spotTexture);
    // A faint box of five pictures (front, back, left, right, top) around the
    // eye, turned against the head's look angles (degrees, heading to the left
    // and pitch up), so the canopy seems to reflect the sky. False, with
    // nothing drawn, when a picture is missing.
    bool drawCanopyReflection(float size, const GLuint textures[5], float firstAngle,
                              float secondAngle);

    // Fonts and text (media/bitmap_font.cpp). Loads "Data/Font/*.bmp" into
    // fontTextures; a bitmap that does not load is reported in a message box
    // and leaves its font without a texture. True when all four loaded.
    bool loadFontBitmaps();
    // Makes the 1024 glyph lists; extraFont is the fifth font's texture.
    void buildFonts(GLuint extraFont);
    // Prints text in the current colour, added to the screen, the glyphs
    // standing on window row y (counted from the top) from column x on;
    // scale 1 gives 16-pixel glyphs. Styles 0 to 6 pick a font block;
    // characters outside 32..127 are skipped. Styles without lists or
    // without a loaded font draw nothing. All GL state comes back as it was.
    void printText(float x, float y, const char* text, int style, float scaleX, float scaleY);
    // printText with position and scales on the 1024 x 768 canvas.
    void printScaled(float x, float y, const char* text, int style, float scaleX, float scaleY);
    void deleteFonts();

    // Screen capture (media/screen_capture.cpp). The back buffer is undefined
    // once swapped, so a capture is asked for between frames and taken from
    // the next frame just before its swap. capture asks for the first free
    // "capture_%06d.bmp" (or ".tga") in the working folder.
    bool captureRequested = false;
    bool captureAsBmp = true;
    void capture(bool asBmp);
    // Writes the asked-for capture from the finished frame in the back buffer
    // and clears the request. False, with nothing written, when none was
    // asked for or no file could be made.
    bool writeRequestedCapture();
    // The RGB bytes of the pixel at window row height - y; black outside the window.
    void readPixel(int x, int y, unsigned char out[3]);
};
