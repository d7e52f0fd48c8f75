// The cloud layer: 300 eye-facing cloud pictures scattered once over a
// 170 x 170 km square around the start, their centres 7500 to 8500 m high,
// and the rule that orders them against the terrain. The flight draws them
// in its linear distance fog, whose colour is the sky's horizon colour.
#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "math/random_generator.h"
#include "math/vector3.h"
#include "media/texture_library.h"

struct RenderContext;

constexpr int kCloudCount = 300;
constexpr int kCloudKinds = 8;
constexpr const char* kCloudListPath = "data/tgalib/cloud.ini";

struct Cloud {
    Vector3 position;    // m, the picture's centre
    float width = 0.0f;  // m
    float height = 0.0f; // m
    int32_t kind = 0;    // 0..7, the picture's slot
};

struct CloudLayer {
    Cloud clouds[kCloudCount];
    RenderContext* renderContext = nullptr;
    Vector3 lastCenter;
    uint8_t generated = 0;
    RandomGenerator random;
    float cloudBase = 0.0f;  // m, given at generation
    TextureLibrary textures;     // slot k is the picture of kind k
    // A plain soft puff made here, for kinds whose picture did not load.
    GLuint plainPuff = 0;

    CloudLayer() = default;
    ~CloudLayer();
    CloudLayer(const CloudLayer&) = delete;
    CloudLayer& operator=(const CloudLayer&) = delete;

    // Loads the pictures (a missing list is reported by the library and
    // leaves every kind plain), keeps the context and forgets any layer.
    // Needs a current GL context. False when the list could not be opened.
    bool load(RenderContext* context);
    // Scatters the layer around center (m) with its lowest centre at
    // baseAltitude and the highest thickness above; only the first call counts.
    void generate(const Vector3& center, float baseAltitude, float thickness);
    float baseAltitude() const { return cloudBase; }
    // Draws the clouds whose bounding sphere meets the view volume and, in
    // fog, reaches nearer than its far distance, tinted with the horizon
    // colour (r, g, b). blendA and blendB are the developer's blend
    // selectors (0..10 each, see cloud_layer.cpp); 0 and 1 in blendA pick
    // the layer's own blendings. Blending is off afterwards, depth test and
    // lighting on, the fog as it was.
    void draw(const Vector3& eye, float r, float g, float b, int blendA, int blendB);
    // The texture a cloud of this kind is drawn with.
    GLuint textureOf(int32_t kind) const;
};

// The terrain and airport come first and the clouds after when the eye is
// at or above the layer's base; otherwise the clouds come first.
bool cloudsAfterTerrain(const Vector3& eye, const CloudLayer& layer);

// Linear fog divides by its depth: the far distance stays at least 100 m
// beyond the near one (both m).
float clampFogEnd(float fogStart, float fogEnd);
