#include "world/cloud_layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "media/image_files.h"
#include "render/render_context.h"

namespace {

constexpr float kHalfSpread = 85000.0f;   // m from the centre to the square's side
constexpr float kMinWidth = 4550.0f;      // m
constexpr float kWidthRange = 6500.0f;    // m
constexpr float kMinHeight = 2550.0f;     // m
constexpr float kHeightRange = 4500.0f;   // m
constexpr float kCloudAlpha = 0.4f;
constexpr float kAlphaThreshold = 0.01f;
constexpr int kPuffSize = 32;             // texels each way

// The plain puff: white fading to nothing (colour and alpha alike) at a
// circle touching the square's sides, like the cloud pictures' rims.
GLuint makePlainPuff() {
    DecodedImage puff;
    puff.width = puff.height = kPuffSize;
    puff.bitsPerPixel = 32;
    puff.pixels.resize(kPuffSize * kPuffSize * 4);
    for (int y = 0; y < kPuffSize; ++y)
        for (int x = 0; x < kPuffSize; ++x) {
            const float dx = (x + 0.5f) / kPuffSize * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / kPuffSize * 2.0f - 1.0f;
            const float t = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            const auto v = static_cast<unsigned char>(255.0f * std::min(1.0f, 1.6f * t));
            for (int k = 0; k < 4; ++k) puff.pixels[(y * kPuffSize + x) * 4 + k] = v;
        }
    return makeTexture(puff, GL_CLAMP, false);
}

// True when every point of the sphere lies deeper than depth (m) before the
// eye, measured from the view volume's near plane as linear fog measures.
bool beyondDepth(const RenderContext& rc, const Vector3& p, float radius, float depth) {
    const float* nearPlane = rc.frustum[5];
    const float distance =
        nearPlane[0] * p.x + nearPlane[1] * p.y + nearPlane[2] * p.z + nearPlane[3];
    return distance - radius > depth;
}

}  // namespace

CloudLayer::~CloudLayer() {
    if (plainPuff != 0) glDeleteTextures(1, &plainPuff);
}

bool CloudLayer::load(RenderContext* context) {
    // The pictures are mostly seen small and far away: mipmaps stop them
    // shimmering and keep the fill cheap.
    const bool listed = textures.load(kCloudListPath, true);
    if (plainPuff == 0 && textures.count < kCloudKinds) plainPuff = makePlainPuff();
    renderContext = context;
    lastCenter = Vector3();
    generated = 0;
    return listed;
}

void CloudLayer::generate(const Vector3& center, float base, float thickness) {
    if (generated != 0) return;
    lastCenter = center;
    cloudBase = base;
    for (Cloud& cloud : clouds) {
        cloud.kind = std::min(static_cast<int32_t>(random.next() * kCloudKinds), kCloudKinds - 1);
        cloud.position.x = 2.0f * (random.next() * kHalfSpread) + center.x - kHalfSpread;
        cloud.position.y = 2.0f * (random.next() * kHalfSpread) + center.y - kHalfSpread;
        cloud.position.z = random.next() * thickness + base;
        cloud.width = random.next() * kWidthRange + kMinWidth;
        cloud.height = random.next() * kHeightRange + kMinHeight;
    }
    generated = 1;
}

GLuint CloudLayer::textureOf(int32_t kind) const {
    if (kind >= 0 && kind < textures.count && kind < kCloudKinds)
        return textures.images[kind].textureName;
    return plainPuff;
}

// The two selectors are a source and a destination index of the blend
// factor table (blendFactorOfIndex), so a developer stepping through them
// sees every pairing. 0 and 1 in the first pick the layer's own blendings:
// (one minus source alpha, one minus source colour), where the picture's
// colour, dark at its rim, lightens what lies behind and its alpha shades
// the thick middle a little; and (destination alpha, one minus source
// colour), a plain screen. 0.01 is the alpha test's threshold: the clear
// rim of every picture is not drawn at all, whatever the blending.
void CloudLayer::draw(const Vector3& eye, float r, float g, float b, int blendA, int blendB) {
    if (renderContext == nullptr || generated == 0) return;
    int source = blendA;
    int destination = blendB;
    if (blendA == 0 || blendA == 1) {
        source = blendA == 0 ? 5 : 6;
        destination = 3;
    }
    // Black fog fades a cloud's colour to nothing, so a far cloud dissolves
    // into whatever lies behind it instead of standing out as a square of
    // fog colour.
    static const GLfloat kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // So a cloud wholly beyond the fog's far distance would change nothing:
    // it is not sent at all, which saves most of the layer's fill.
    GLfloat fogEnd = 0.0f;
    glGetFloatv(GL_FOG_END, &fogEnd);
    const bool fogged = glIsEnabled(GL_FOG) == GL_TRUE;
    glPushAttrib(GL_FOG_BIT);
    glFogfv(GL_FOG_COLOR, kBlack);
    glEnable(GL_BLEND);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(r, g, b, kCloudAlpha);
    for (const Cloud& cloud : clouds) {
        const float radius = std::max(cloud.width, cloud.height);
        if (!renderContext->sphereVisible(cloud.position, radius)) continue;
        if (fogged && beyondDepth(*renderContext, cloud.position, radius, fogEnd)) continue;
        renderContext->drawBillboardFactors(textureOf(cloud.kind), eye, cloud.position,
                                            cloud.width, cloud.height, r, g, b, kCloudAlpha,
                                            kAlphaThreshold, source, destination);
    }
    glPopAttrib();
    glDisable(GL_BLEND);
}

bool cloudsAfterTerrain(const Vector3& eye, const CloudLayer& layer) {
    return layer.baseAltitude() <= eye.z;
}

float clampFogEnd(float fogStart, float fogEnd) { return std::max(fogEnd, fogStart + 100.0f); }
