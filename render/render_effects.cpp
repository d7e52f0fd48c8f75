// Screen effects of RenderContext: the lens flare added over the finished
// picture and the faint sky box reflected on the canopy.
#include <cmath>

#include "render/render_context.h"

namespace {

// projectToScreen uses this to turn half the field of view into radians for std::tan.
constexpr double kRadiansPerDegree = 0.01745329;

// Values of along above 1 put an element past the centre, on the side away from the sun.
struct FlareElement {
    float along;  // from the sun (0) through the window's centre (1)
    float size;   // canvas units from the centre to each side
    int texture;  // 0 glow, 1 ring, 2 spot
    float r, g, b;
};

// Element 0 takes the caller's glow colour.
constexpr FlareElement kFlare[8] = {
    {0.0f, 450.0f, 0, 1.0f, 1.0f, 1.0f},   {0.55f, 10.0f, 1, 0.8f, 0.5f, 0.6f},
    {0.57f, 4.0f, 2, 0.7f, 1.0f, 1.0f},    {0.78f, 20.0f, 1, 0.9f, 0.9f, 0.2f},
    {1.52f, 29.0f, 1, 0.7f, 0.7f, 0.4f},   {1.75f, 5.0f, 2, 0.93f, 0.82f, 0.73f},
    {1.76f, 42.0f, 1, 0.5f, 0.5f, 0.7f},   {1.89f, 3.0f, 2, 0.7f, 0.7f, 0.4f},
};

// Each face lists four corners, which pair in order with kReflectionTexCoords.
struct ReflectionFace {
    float corners[4][3];  // in units of the box's half-size
};

// Front (+y), back, left (-x), right and top; each seen upright from inside.
constexpr ReflectionFace kReflectionFaces[5] = {
    {{{-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, 1, 1}}},
    {{{1, -1, 1}, {1, -1, -1}, {-1, -1, -1}, {-1, -1, 1}}},
    {{{-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}}},
    {{{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}}},
    {{{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}}},
};

// Kept off the edges, where the texture would wrap to its other side.
constexpr float kReflectionTexCoords[4][2] = {
    {0.001f, 0.999f}, {0.001f, 0.001f}, {0.999f, 0.001f}, {0.999f, 0.999f}};

// Every face is drawn at this alpha and blended by source alpha over the picture.
constexpr float kReflectionAlpha = 0.17f;

}  // namespace

// Repeats the projection from the field of view instead of reading the projection matrix, using f
// = (height / 2) / tan(fovY / 2). At 800 x 600 and 45 degrees f is about 724, so the eye-space
// point (1, 0, -10) lands near x 472, y 300.
bool RenderContext::projectToScreen(const Vector3& p, float& x, float& y) const {
    if (width <= 0 || height <= 0) return false;
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const double ex = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const double ey = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const double ez = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    // The eye looks along -z: anything else has no place on the screen.
    if (!(ez < 0.0)) return false;
    const double aspect = static_cast<double>(height) / width;
    const double f = width * 0.5 / std::tan(fovY * 0.5 * kRadiansPerDegree) * aspect;
    const float sx = static_cast<float>(-ex * f / ez + width * 0.5);
    // Dividing by the negative ez flips the sign, so a point higher in eye space comes out with a
    // smaller y, counted from the top.
    const float sy = static_cast<float>(f * ey / ez + height * 0.5);
    if (!std::isfinite(sx) || !std::isfinite(sy)) return false;
    x = sx;
    y = sy;
    return true;
}

void RenderContext::drawSprite(GLuint texture, float cx, float cy, float r, float g, float b,
                               float a, float size) {
    // Canvas units are scaled by the window's share of 1024 x 768 on each axis. At 800 x 600 a
    // size of 10 gives 7.8125 to each side in both x and y.
    const float hx = static_cast<float>(width) / 1024.0f * size;
    const float hy = static_cast<float>(height) / 768.0f * size;
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(r, g, b, a);
    // The strip order (-,-), (-,+), (+,-), (+,+) makes two triangles that cover the square.
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(cx - hx, cy - hy);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(cx - hx, cy + hy);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(cx + hx, cy - hy);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(cx + hx, cy + hy);
    glEnd();
}

bool RenderContext::drawLensFlare(const Vector3& sunPosition, const Vector3& glowColour,
                                  GLuint glowTexture, GLuint ringTexture, GLuint spotTexture) {
    if (glowTexture == 0 || ringTexture == 0 || spotTexture == 0) return false;
    // pointVisible tests the planes last stored by updateFrustum, so those must be current for
    // this frame.
    if (!pointVisible(sunPosition)) return false;
    float sx = 0.0f;
    float sy = 0.0f;
    if (!projectToScreen(sunPosition, sx, sy)) return false;
    // The halves are whole pixels. At 800 x 600 the half-diagonal is 500, so a sun 250 pixels from
    // the centre draws at alpha 0.5 and one at a corner or beyond draws at 0.
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    const float maxDistance =
        static_cast<float>(std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight));
    if (!(maxDistance > 0.0f)) return false;
    const float cx = static_cast<float>(width) * 0.5f;
    const float cy = static_cast<float>(height) * 0.5f;
    const float d = static_cast<float>(std::hypot(sx - cx, sy - cy));
    const float alpha = std::fmax(0.0f, 1.0f - d / maxDistance);
    const GLuint textures[3] = {glowTexture, ringTexture, spotTexture};

    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    // Source alpha times the sprite is added to the picture, so the flare can only brighten it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    beginOverlay();
    // Each element sits at sun + along * (centre - sun). With the sun at (600, 300) and the centre
    // at (400, 300), along 1.52 puts it at x = 296.
    for (int i = 0; i < 8; ++i) {
        const FlareElement& e = kFlare[i];
        const float r = i == 0 ? glowColour.x : e.r;
        const float g = i == 0 ? glowColour.y : e.g;
        const float b = i == 0 ? glowColour.z : e.b;
        drawSprite(textures[e.texture], sx + e.along * (cx - sx), sy + e.along * (cy - sy), r, g,
                   b, alpha, e.size);
    }
    endOverlay();
    glPopAttrib();
    return true;
}

bool RenderContext::drawCanopyReflection(float size, const GLuint textures[5], float firstAngle,
                                         float secondAngle) {
    for (int i = 0; i < 5; ++i)
        if (textures[i] == 0) return false;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    // With depth testing off, the five faces simply blend over the picture in drawing order.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glColor4f(1.0f, 1.0f, 1.0f, kReflectionAlpha);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Starting from the identity keeps the box centred on the eye, so it only turns. The look-at
    // maps +y to the view direction with +z up, matching the world's axes.
    glLoadIdentity();
    gluLookAt(0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0);
    // The vertices get these rotations in reverse order: the heading about z first, then the pitch
    // about x.
    glRotatef(-secondAngle, 1.0f, 0.0f, 0.0f);
    glRotatef(-firstAngle, 0.0f, 0.0f, 1.0f);
    for (int f = 0; f < 5; ++f) {
        glBindTexture(GL_TEXTURE_2D, textures[f]);
        // Filtering at a face's edge must not reach round to its far side,
        // which shows as a line along every edge of the box.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBegin(GL_QUADS);
        for (int k = 0; k < 4; ++k) {
            const float* c = kReflectionFaces[f].corners[k];
            glTexCoord2f(kReflectionTexCoords[k][0], kReflectionTexCoords[k][1]);
            glVertex3f(c[0] * size, c[1] * size, c[2] * size);
        }
        glEnd();
    }
    glPopMatrix();
    glPopAttrib();
    return true;
}
