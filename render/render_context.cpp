/*
 * Wraps fixed-function OpenGL state for the renderer: the projection, a view frustum for culling,
 * fog, blending, lights, multitexture detail texturing and 2D overlays. setSize stores the window
 * size and reads the driver's strings and point and line limits, so it needs a current context;
 * setPerspective and beginOverlay use the stored size. updateFrustum must run after the projection
 * and modelview are set and before the visibility tests, which read the six planes it stores. The
 * constructor looks up the multitexture entry points, and the texture coordinate and detail calls
 * fall back to one unit without them.
 */
#include "render/render_context.h"

#include <cmath>
#include <cstring>

#include "math/matrix4.h"
#include "platform/platform.h"

// Matches whole space-separated tokens only. Given "GL_ARB_multitexture GL_EXT_fog", the token
// "GL_ARB_multi" fails because its length differs from any token in the list. A null list, a null
// token and an empty token all give false.
bool hasExtensionToken(const char* list, const char* token) {
    if (list == nullptr || token == nullptr || *token == '\0') return false;
    const size_t tokenLength = std::strlen(token);
    const char* p = list;
    while (*p != '\0') {
        while (*p == ' ') ++p;
        const char* end = p;
        while (*end != '\0' && *end != ' ') ++end;
        if (static_cast<size_t>(end - p) == tokenLength && std::strncmp(p, token, tokenLength) == 0)
            return true;
        p = end;
    }
    return false;
}

namespace {

std::string glString(GLenum name) {
    const GLubyte* s = glGetString(name);
    // Gives an empty string when GL returns null.
    return s != nullptr ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

float distanceTo(const float plane[4], const Vector3& p) {
    // Signed distance of p from the plane (a, b, c, d). updateFrustum normalises the planes so
    // that this is a true distance, positive on the inside.
    return plane[0] * p.x + plane[1] * p.y + plane[2] * p.z + plane[3];
}

// Indexed 0 to 10 by setBlendFactors and blendFactorOfIndex.
const GLenum kBlendFactors[11] = {
    GL_ZERO,
    GL_ONE,
    GL_SRC_COLOR,
    GL_ONE_MINUS_SRC_COLOR,
    GL_SRC_ALPHA,
    GL_ONE_MINUS_SRC_ALPHA,
    GL_DST_ALPHA,
    GL_ONE_MINUS_DST_ALPHA,
    GL_DST_COLOR,
    GL_ONE_MINUS_DST_COLOR,
    GL_SRC_ALPHA_SATURATE,
};

// Source and destination factor pairs, indexed 0 to 11 by setBlendMode.
const GLenum kBlendModes[12][2] = {
    {GL_ONE, GL_ONE},
    {GL_ONE_MINUS_SRC_ALPHA, GL_ONE},
    {GL_ZERO, GL_ONE},
    {GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
    {GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA},
    {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
    {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA},
    {GL_ZERO, GL_ONE_MINUS_DST_ALPHA},
    {GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_DST_ALPHA},
    {GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
    {GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
    {GL_DST_COLOR, GL_ZERO},
};

// The texture environment accepts only 1, 2 and 4 as colour scale.
float validRgbScale(float scale) {
    // Snaps down to an allowed scale: 3 gives 2, and any value below 2, including negatives, gives
    // 1.
    if (scale >= 4.0f) return 4.0f;
    if (scale >= 2.0f) return 2.0f;
    return 1.0f;
}

// Saved for the overlay: the depth test, the colour, lighting and the viewport.
const GLbitfield kOverlayAttributes =
    GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_VIEWPORT_BIT;

}  // namespace

RenderContext::RenderContext() { setupMultitexture(); }

void RenderContext::setSize(int w, int h) {
    width = w;
    height = h;
    glVendor = glString(GL_VENDOR);
    glRenderer = glString(GL_RENDERER);
    glVersion = glString(GL_VERSION);
    glExtensions = glString(GL_EXTENSIONS);
    glGetFloatv(GL_POINT_SIZE_RANGE, pointSizeRange);
    glGetFloatv(GL_POINT_SIZE_GRANULARITY, &pointSizeStep);
    glGetFloatv(GL_LINE_WIDTH_RANGE, lineWidthRange);
    glGetFloatv(GL_LINE_WIDTH_GRANULARITY, &lineWidthStep);
}

// The near and far distances are stored so that setFieldOfView can rebuild the projection with
// them. For example, an 800 × 600 window gives an aspect of about 1.333.
void RenderContext::setPerspective(float nearDistance, float farDistance) {
    nearPlane = nearDistance;
    farPlane = farDistance;
    // A window minimised to no height must not give an infinite aspect.
    const double aspect = static_cast<double>(width) / (height > 0 ? height : 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fovY, aspect, nearPlane, farPlane);
    // The modelview matrix is left selected for the caller.
    glMatrixMode(GL_MODELVIEW);
}

void RenderContext::setFieldOfView(float degrees) {
    fovY = degrees;
    setPerspective(nearPlane, farPlane);
}

// Combines the two matrices, then builds each plane as row 3 plus or minus one of rows 0 to 2, in
// the order right, left, bottom, top, far, near. Each plane is divided by the length of its normal
// so that sphereVisible can compare distances with a radius directly. A zero-length plane is left
// as it is.
void RenderContext::updateFrustum() {
    Matrix4 projection;
    Matrix4 modelview;
    Matrix4 clip;
    glGetFloatv(GL_PROJECTION_MATRIX, projection.m);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.m);
    multiply(projection, modelview, clip);
    const float* c = clip.m;
    // Row r of the clip matrix is (c[r], c[4 + r], c[8 + r], c[12 + r]).
    const int rows[6] = {0, 0, 1, 1, 2, 2};
    const float signs[6] = {-1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        float* plane = frustum[i];
        for (int k = 0; k < 4; ++k) plane[k] = c[4 * k + 3] + signs[i] * c[4 * k + rows[i]];
        const float length =
            std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        if (length > 0.0f)
            for (int k = 0; k < 4; ++k) plane[k] /= length;
    }
}

// The tests are written as "not greater" so that a NaN distance fails them.
bool RenderContext::pointVisible(const Vector3& p) const {
    for (const auto& plane : frustum)
        if (!(distanceTo(plane, p) > 0.0f)) return false;
    return true;
}

bool RenderContext::sphereVisible(const Vector3& p, float radius) const {
    for (const auto& plane : frustum)
        if (!(distanceTo(plane, p) > -radius)) return false;
    return true;
}

// Points are culled only when all of them lie on or behind one single plane. A null or empty set
// counts as not visible.
bool RenderContext::pointsVisible(const Vector3* points, int n) const {
    if (points == nullptr || n <= 0) return false;
    for (const auto& plane : frustum) {
        bool allBehind = true;
        for (int i = 0; i < n && allBehind; ++i)
            if (distanceTo(plane, points[i]) > 0.0f) allBehind = false;
        if (allBehind) return false;
    }
    return true;
}

// Enables linear fog between start and end in the given colour.
void RenderContext::setFog(float r, float g, float b, float a, float start, float end) {
    const GLfloat colour[4] = {r, g, b, a};
    glEnable(GL_FOG);
    glFogfv(GL_FOG_COLOR, colour);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_DENSITY, 0.302f);
    glHint(GL_FOG_HINT, GL_NICEST);
    glFogf(GL_FOG_START, start);
    glFogf(GL_FOG_END, end);
}

void RenderContext::fogOn() { glEnable(GL_FOG); }
void RenderContext::fogOff() { glDisable(GL_FOG); }

void RenderContext::setBlendMode(int n) {
    glEnable(GL_BLEND);
    // Blending is enabled even for an index outside 0 to 11; in that case the previous blend
    // function stays.
    if (n >= 0 && n < 12) glBlendFunc(kBlendModes[n][0], kBlendModes[n][1]);
}

GLenum blendFactorOfIndex(int index) {
    // Out-of-range indices are clamped: -3 gives GL_ZERO and 15 gives GL_SRC_ALPHA_SATURATE.
    return kBlendFactors[index < 0 ? 0 : (index > 10 ? 10 : index)];
}

void RenderContext::setBlendFactors(int source, int destination) {
    glEnable(GL_BLEND);
    // Out-of-range factors leave the previous blend function in place, but blending is still
    // enabled.
    if (source < 0 || source > 10 || destination < 0 || destination > 10) return;
    glBlendFunc(blendFactorOfIndex(source), blendFactorOfIndex(destination));
}

void RenderContext::enableLight(int i) {
    // Only lights 0 to 7 are accepted.
    if (i >= 0 && i < 8) glEnable(GL_LIGHT0 + i);
}

void RenderContext::lightingOn() { glEnable(GL_LIGHTING); }
void RenderContext::lightingOff() { glDisable(GL_LIGHTING); }
void RenderContext::setShading(bool smooth) { glShadeModel(smooth ? GL_SMOOTH : GL_FLAT); }

void RenderContext::setupLight(int i, float x, float y, float z, float w, float r, float g, float b,
                               bool spot, float cutoff) {
    // Indices outside 0 to 7 are ignored. GL transforms the position by the modelview matrix
    // current at this call. A spot light points along -z. The attenuation factors are set only
    // when w is exactly 1.
    if (i < 0 || i >= 8) return;
    const GLenum light = GL_LIGHT0 + i;
    const GLfloat position[4] = {x, y, z, w};
    // Both ambient and diffuse take the colour, so faces turned from the
    // light keep some of it instead of falling to the scene's grey ambient.
    const GLfloat colour[4] = {r, g, b, 1.0f};
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glEnable(light);
    glLightfv(light, GL_POSITION, position);
    glLightfv(light, GL_AMBIENT, colour);
    glLightfv(light, GL_DIFFUSE, colour);
    glLightfv(light, GL_SPECULAR, white);
    if (spot) {
        const GLfloat down[3] = {0.0f, 0.0f, -1.0f};
        glLightf(light, GL_SPOT_CUTOFF, cutoff);
        glLightf(light, GL_SPOT_EXPONENT, 0.5f);
        glLightfv(light, GL_SPOT_DIRECTION, down);
    } else {
        // A light that was a spot before is an ordinary one again.
        glLightf(light, GL_SPOT_CUTOFF, 180.0f);
    }
    if (w == 1.0f) {
        glLightf(light, GL_CONSTANT_ATTENUATION, 0.0001f);
        glLightf(light, GL_LINEAR_ATTENUATION, 0.0001f);
        glLightf(light, GL_QUADRATIC_ATTENUATION, 0.0001f);
    }
}

bool RenderContext::hasMultitexture() const {
    // Uses the stored list once setSize has filled it. Otherwise it asks the driver directly, as
    // it must when called from the constructor.
    if (!glExtensions.empty())
        return hasExtensionToken(glExtensions.c_str(), "GL_ARB_multitexture");
    const GLubyte* live = glGetString(GL_EXTENSIONS);
    return hasExtensionToken(reinterpret_cast<const char*>(live), "GL_ARB_multitexture");
}

bool RenderContext::setupMultitexture() {
    // Everything is reset first, so a failure leaves the pointers null and the unit count zero.
    maxTextureUnits = 0;
    multiTexCoord2f = nullptr;
    activeTexture = nullptr;
    clientActiveTexture = nullptr;
    if (!hasMultitexture()) return false;
    auto mt = reinterpret_cast<PFNGLMULTITEXCOORD2FARBPROC>(
        platform::glProcAddress("glMultiTexCoord2fARB"));
    auto at =
        reinterpret_cast<PFNGLACTIVETEXTUREARBPROC>(platform::glProcAddress("glActiveTextureARB"));
    auto cat = reinterpret_cast<PFNGLCLIENTACTIVETEXTUREARBPROC>(
        platform::glProcAddress("glClientActiveTextureARB"));
    // Half a set of entry points is no use: callers test one and call the others.
    if (mt == nullptr || at == nullptr || cat == nullptr) return false;
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    maxTextureUnits = units;
    multiTexCoord2f = mt;
    activeTexture = at;
    clientActiveTexture = cat;
    return true;
}

// Without a second unit the base texture is drawn alone.
void RenderContext::beginDetailTexturing(GLuint base, GLuint detail, float scale) {
    // Without a second unit, only the base texture is bound.
    if (activeTexture == nullptr || maxTextureUnits < 2) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, base);
        return;
    }
    // The base texture goes on unit 0 and the detail texture on unit 1 in combine mode. The scale
    // is truncated and then snapped, so 2.9 gives 2. Unit 1 is left active afterwards.
    activeTexture(GL_TEXTURE0_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, base);
    activeTexture(GL_TEXTURE1_ARB);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
    glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE_ARB, validRgbScale(std::trunc(scale)));
    glBindTexture(GL_TEXTURE_2D, detail);
}

void RenderContext::texCoord0(float u, float v) {
    // Without the multitexture entry point, the ordinary single-unit coordinate is used.
    if (multiTexCoord2f != nullptr)
        multiTexCoord2f(GL_TEXTURE0_ARB, u, v);
    else
        glTexCoord2f(u, v);
}

void RenderContext::texCoord1(float u, float v) {
    // Does nothing without a second unit.
    if (multiTexCoord2f != nullptr && maxTextureUnits >= 2) multiTexCoord2f(GL_TEXTURE1_ARB, u, v);
}

void RenderContext::endDetailTexturing() {
    // Disables texturing on both units and leaves unit 0 active.
    if (activeTexture != nullptr && maxTextureUnits >= 2) {
        activeTexture(GL_TEXTURE1_ARB);
        glDisable(GL_TEXTURE_2D);
        activeTexture(GL_TEXTURE0_ARB);
    }
    glDisable(GL_TEXTURE_2D);
}

void RenderContext::setTextureScale(float su, float sv) {
    // Replaces the texture matrix of the active unit with a scale, then goes back to the modelview
    // matrix.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScalef(su, sv, 1.0f);
    glMatrixMode(GL_MODELVIEW);
}

void RenderContext::beginOverlay() {
    // Covers the whole window, using the size stored by setSize.
    beginOverlayBox(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

void RenderContext::beginOverlayBox(float left, float top, float right, float bottom) {
    // Saves the depth test, colour, lighting and viewport, then sets an orthographic projection
    // with top and bottom swapped, so y grows downward from top. Both matrices are pushed, so each
    // call must be matched by exactly one endOverlay.
    glPushAttrib(kOverlayAttributes);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(left, right, bottom, top, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void RenderContext::endOverlay() {
    // Pops the projection, modelview and attributes that beginOverlayBox pushed, leaving the
    // modelview matrix selected.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
