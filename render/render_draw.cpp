// The drawing helpers of RenderContext: lines and quads in the caller's
// projection, overlay panels, boxes and icons, and eye-facing billboards.
#include <cmath>

#include "render/render_context.h"

namespace {

// Turns the atan2 results in billboard into the degrees glRotatef takes.
const float kDegreesPerRadian = 57.29579162597656f;

// Overlay pieces save every attribute group and draw flat, on top of
// everything, whatever the caller left enabled.
void beginFlat2d() {
    // Every attribute group is pushed, so each caller must end with glPopAttrib, and that single
    // pop also undoes the blend, texture and colour changes the caller makes after this.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
}

// Draws the outline through the corners in the order left-top, left-bottom, right-bottom,
// right-top, in the colour already set.
void rectangleLoop(float left, float top, float right, float bottom) {
    glBegin(GL_LINE_LOOP);
    glVertex2f(left, top);
    glVertex2f(left, bottom);
    glVertex2f(right, bottom);
    glVertex2f(right, top);
    glEnd();
}

// The DepthOff styles turn depth testing off while the quad is drawn. The CallerBlend styles skip
// setBlendMode and draw with whatever blending is already set.
enum BillboardStyle { DepthOff, DepthOffCallerBlend, DepthKept, DepthKeptCallerBlend };

// Draws a w by h textured quad centred on position and facing eye, tinted by (r, g, b, a) and
// glowing white through its emission. Afterwards depth testing and lighting are on and emission is
// black, whatever they were before; culling stays off and 2D texturing stays on.
void billboard(RenderContext& rc, GLuint texture, const Vector3& eye, const Vector3& position,
               float w, float h, float r, float g, float b, float a, float roll, int blendMode,
               BillboardStyle style) {
    static const GLfloat glow[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const GLfloat noGlow[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glDisable(GL_LIGHTING);
    if (style == DepthOff || style == DepthOffCallerBlend) glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glMaterialfv(GL_FRONT, GL_EMISSION, glow);
    // Wraps any index into 0..10, counting negative ones back from the end: -1 gives 10 and 13
    // gives 2.
    if (style == DepthOff || style == DepthKept) rc.setBlendMode((blendMode % 11 + 11) % 11);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, texture);

    const Vector3 d = subtract(eye, position);
    // Elevation is the eye's angle above the position's horizontal plane and azimuth its bearing
    // about z. An eye straight along +x gives azimuth -90, which turns +y onto +x.
    const float elevation =
        static_cast<float>(std::atan2(d.z, std::sqrt(d.x * d.x + d.y * d.y))) * kDegreesPerRadian;
    const float azimuth = -static_cast<float>(std::atan2(d.x, d.y)) * kDegreesPerRadian;
    // The quad is built facing +y around the position; turning +y towards
    // the eye (azimuth, then elevation) makes it face the eye.
    glPushMatrix();
    glTranslatef(position.x, position.y, position.z);
    glRotatef(azimuth, 0.0f, 0.0f, 1.0f);
    glRotatef(elevation, 1.0f, 0.0f, 0.0f);
    // Roll is applied to the vertices first, so it spins the quad about its own normal before the
    // quad is turned to the eye.
    if (roll != 0.0f) glRotatef(roll, 0.0f, 1.0f, 0.0f);
    // The rotations must act about position, so the translate pair moves it to the origin and
    // back.
    glTranslatef(-position.x, -position.y, -position.z);
    const float x = position.x;
    const float y = position.y;
    const float z = position.z;
    const float hw = w * 0.5f;
    const float hh = h * 0.5f;
    glColor4f(r, g, b, a);
    // The corners lie in the plane y = position.y, hw to each side in x and hh in z, so before the
    // rotations the quad faces +y.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x + hw, y, z - hh);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x - hw, y, z - hh);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x - hw, y, z + hh);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x + hw, y, z + hh);
    glEnd();
    glPopMatrix();

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    // Emission is reset so that lit geometry drawn later does not glow.
    glMaterialfv(GL_FRONT, GL_EMISSION, noGlow);
}

}  // namespace

// Lines and quads come back with the caller's enables, lighting and colour.
void RenderContext::drawLine(float r, float g, float b, float a, float x1, float y1, float x2,
                             float y2) {
    // Vertices go through the caller's current matrices with z = 0, in whatever blending the
    // caller left on.
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glColor4f(r, g, b, a);
    glBegin(GL_LINES);
    glVertex2f(x1, y1);
    glVertex2f(x2, y2);
    glEnd();
    glPopAttrib();
}

void RenderContext::drawQuad(float r, float g, float b, float a, const Vector3 corners[4]) {
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glColor4f(r, g, b, a);
    // The corners go out as one polygon in the order given, so they must outline a convex quad.
    glBegin(GL_POLYGON);
    for (int i = 0; i < 4; ++i) glVertex3f(corners[i].x, corners[i].y, corners[i].z);
    glEnd();
    glPopAttrib();
}

// The panel turns by angle degrees about its centre. For example, x0 = 10, x1 = 30, y0 = 50, y1 =
// 70 turns it about (20, 60).
void RenderContext::drawPanel(GLuint texture, float r, float g, float b, float x0, float x1,
                              float y0, float y1, float alpha, bool outline, float angle) {
    beginFlat2d();
    const float cx = (x0 + x1) * 0.5f;
    const float cy = (y0 + y1) * 0.5f;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(cx, cy, 0.0f);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glTranslatef(-cx, -cy, 0.0f);
    setBlendMode(5);
    // GL_MODULATE tints the texture by (r, g, b) and scales its alpha by alpha.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(r, g, b, alpha);
    glBegin(GL_POLYGON);
    // Texture row 0 goes on edge y1 and row 1 on edge y0.
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x0, y1);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x1, y1);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x1, y0);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x0, y0);
    glEnd();
    if (outline) {
        // The outline is opaque and untextured and lies one unit outside the panel on every side.
        // fmin and fmax let the corners be given in either order.
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glColor3f(r, g, b);
        rectangleLoop(std::fmin(x0, x1) - 1.0f, std::fmin(y0, y1) - 1.0f, std::fmax(x0, x1) + 1.0f,
                      std::fmax(y0, y1) + 1.0f);
    }
    // Pops the rotation first, then every attribute that beginFlat2d saved, which includes the
    // blend and texture changes made here.
    glPopMatrix();
    glPopAttrib();
}

void RenderContext::drawBox(float r, float g, float b, float x0, float x1, float y0, float y1,
                            float alpha) {
    beginFlat2d();
    glDisable(GL_TEXTURE_2D);
    // Destination colour times the box colour: the box tints what lies under it.
    setBlendMode(11);
    glColor4f(r, g, b, alpha);
    glBegin(GL_POLYGON);
    glVertex2f(x0, y1);
    glVertex2f(x1, y1);
    glVertex2f(x1, y0);
    glVertex2f(x0, y0);
    glEnd();
    // The frame is drawn opaque in the box colour, 2 units in from each side edge and 1 unit out
    // past y0 and y1. For example, x0 = 100, x1 = 200 puts its sides at 102 and 198.
    glDisable(GL_BLEND);
    glColor3f(r, g, b);
    rectangleLoop(x0 + 2.0f, y0 - 1.0f, x1 - 2.0f, y1 + 1.0f);
    glPopAttrib();
}

void RenderContext::drawIcon(float cx, float cy, GLuint texture, float half) {
    beginFlat2d();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL_REPLACE takes colour and alpha from the texture alone, so the white colour below does not
    // tint it. The icon spans half to each side of (cx, cy).
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    setBlendMode(5);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(cx - half, cy + half);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(cx + half, cy + half);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(cx + half, cy - half);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(cx - half, cy - half);
    glEnd();
    glPopAttrib();
}

// Billboards leave depth testing and lighting on for the 3D scene that follows.
void RenderContext::drawBillboard(GLuint texture, const Vector3& eye, const Vector3& position,
                                  float w, float h, float r, float g, float b, float a,
                                  int blendMode) {
    // DepthOff draws the quad over whatever is already in the picture, even nearer geometry.
    billboard(*this, texture, eye, position, w, h, r, g, b, a, 0.0f, blendMode, DepthOff);
}

void RenderContext::drawBillboardRolled(GLuint texture, const Vector3& eye, const Vector3& position,
                                        float w, float h, float r, float g, float b, float a,
                                        float roll, int blendMode) {
    // DepthKept leaves depth testing as the caller had it while the quad is drawn.
    billboard(*this, texture, eye, position, w, h, r, g, b, a, roll, blendMode, DepthKept);
}

void RenderContext::drawBillboardRolledKeepBlend(GLuint texture, const Vector3& eye,
                                                 const Vector3& position, float w, float h, float r,
                                                 float g, float b, float a, float roll) {
    // The blend index 0 is only a placeholder, because this style never reads it.
    billboard(*this, texture, eye, position, w, h, r, g, b, a, roll, 0, DepthKeptCallerBlend);
}

void RenderContext::drawBillboardFactors(GLuint texture, const Vector3& eye,
                                         const Vector3& position, float w, float h, float r,
                                         float g, float b, float a, float alphaThreshold,
                                         int sourceFactor, int destinationFactor) {
    setBlendFactors(sourceFactor, destinationFactor);
    // The alpha test is set after the factors and before the draw. billboard does not touch it, so
    // it applies to the quad.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, alphaThreshold);
    billboard(*this, texture, eye, position, w, h, r, g, b, a, 0.0f, 0, DepthOffCallerBlend);
    glDisable(GL_ALPHA_TEST);
}
