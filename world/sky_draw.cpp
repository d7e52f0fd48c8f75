// Drawing the sky: the dome around the eye, then the moon, the sun and the
// stars as billboards on a sphere of 300 m around the eye.
#include <GL/gl.h>

#include <cmath>

#include "render/render_context.h"
#include "world/sky.h"

namespace {

constexpr double kDegreesPerRadian = 57.29578778;
constexpr int kSunSlot = 1;
constexpr int kStarSlot = 3;
constexpr int kAdditive = 0;     // blend mode: light added to the sky
constexpr int kAlphaBlend = 5;   // blend mode: source alpha over the sky
constexpr float kStarsBelow = -4.0f;  // sun elevation in degrees under which stars show

GLuint textureOf(const TextureLibrary& library, int slot) {
    if (slot < 0 || slot >= library.count) return 0;
    return library.images[slot].textureName;
}

}  // namespace

bool Sky::drawDome() {
    if (!hasView) return false;
    glPushMatrix();
    glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glFrontFace(GL_CCW);
    glTranslatef(cameraPosition->x, cameraPosition->y, cameraPosition->z);
    auto vertex = [this](int a, int e) {
        const DomeVertex& v = dome[a][e];
        glColor4f(v.colour.x, v.colour.y, v.colour.z, 1.0f);
        glVertex3f(v.position.x, v.position.y, v.position.z);
    };
    glBegin(GL_TRIANGLES);
    for (int a = 0; a < kDomeColumns; ++a) {
        const int next = (a + 1) % kDomeColumns;
        for (int e = 0; e < kDomeRows - 1; ++e) {
            vertex(a, e);
            vertex(next, e);
            vertex(next, e + 1);
            // The top band meets at the zenith: one triangle per column.
            if (e < kDomeRows - 2) {
                vertex(a, e);
                vertex(next, e + 1);
                vertex(a, e + 1);
            }
        }
    }
    glEnd();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glPopMatrix();
    glEnable(GL_FOG);
    return true;
}

// The roll that turns the moon picture's lit limb (right for a waxing moon,
// left for a waning one) toward the sun: the angle, in the billboard's own
// plane as the viewer sees it, of the great circle from the moon to the sun.
// The billboard's axes are built as the billboard call builds them, so a
// moon at the zenith or a sun behind it still gives a defined angle.
float Sky::moonRoll() const {
    Vector3 m = moonPosition();
    Vector3 s = sunPosition();
    normalize(m);
    normalize(s);
    const Vector3 toSun = subtract(s, scale(m, dot(s, m)));
    const float elevation = static_cast<float>(
        std::atan2(-m.z, std::sqrt(static_cast<double>(m.x) * m.x + static_cast<double>(m.y) * m.y)) *
        kDegreesPerRadian);
    const float azimuth = static_cast<float>(-std::atan2(-m.x, -m.y) * kDegreesPerRadian);
    const Vector3 up = rotateVectorAboutZ(rotateVectorAboutX(Vector3(0.0f, 0.0f, 1.0f), elevation), azimuth);
    const Vector3 right =
        rotateVectorAboutZ(rotateVectorAboutX(Vector3(-1.0f, 0.0f, 0.0f), elevation), azimuth);
    const double towardSun = std::atan2(dot(toSun, up), dot(toSun, right)) * kDegreesPerRadian;
    return static_cast<float>(lunarAge() < 15.0 ? towardSun : towardSun - 180.0);
}

bool Sky::drawMoon() {
    if (!hasView) return false;
    const Vector3 m = moonPosition();
    if (m.z < 0.0f || sunElevation() > 0.0) return false;
    renderContext->drawBillboardRolled(textureOf(textures, moonSlot), *cameraPosition,
                                       add(*cameraPosition, m), 15.0f, 15.0f, 1.0f, 1.0f, 1.0f,
                                       1.0f, moonRoll(), kAlphaBlend);
    return true;
}

bool Sky::drawSun() {
    if (!hasView) return false;
    const Vector3 p = sunPosition();
    const Vector3 world = add(*cameraPosition, p);
    if (p.z < 0.0f || !renderContext->pointVisible(world)) return false;
    renderContext->drawBillboard(textureOf(textures, kSunSlot), *cameraPosition, world, 25.0f,
                                 25.0f, 0.8f, 0.5f, 0.5f, 0.92f, kAdditive);
    return true;
}

bool Sky::drawStars() {
    if (!hasView || sunElevation() > kStarsBelow) return false;
    const Vector3 eye = *cameraPosition;
    const GLuint texture = textureOf(textures, kStarSlot);
    bool drawn = false;
    for (int i = 0; i < starCount && i < kMaxStars; ++i) {
        const StarRecord& star = stars[i];
        const Vector3 world = add(transformPoint(celestialFrame, star.position), eye);
        if (!(world.z > eye.z) || !renderContext->pointVisible(world)) continue;
        renderContext->drawBillboard(texture, eye, world, star.size, star.size, star.red,
                                     star.green, star.blue, 1.0f, kAdditive);
        drawn = true;
    }
    return drawn;
}
