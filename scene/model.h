// One solid object: a model file's geometry (model_geometry.h), how it is
// drawn, and its place in a tree of parts that turn about their pivots.
//
// Parts hang from a root. Each part keeps four pivoted rotations (local,
// extra, pitch, yaw) and a rotation-only twin of each; the root adds its
// placement (base). A vertex of a part goes through its own four matrices,
// then those of each ancestor up to the root, then the root's base, and is
// drawn at the root's position plus the offsets of the part and its
// ancestors. World copies of axes, pivots, points, directions and corners
// are kept current by every rotate operation for other code to read.
#pragma once

#include <array>
#include <cstdint>

#include "math/matrix4.h"
#include "math/vector3.h"
#include "media/texture_library.h"
#include "scene/model_geometry.h"

struct GroupMesh;

constexpr int kMaxModelTextures = 5;
constexpr int kMaxChildren = 25;
constexpr int kMaxDirections = 20;
constexpr int kMaxOverrideTextures = 20;
constexpr int kMaxDrawers = 10;

struct Model : ModelGeometry {
    // ---- file and textures
    TextureImage textures[kMaxModelTextures];  // from "T " lines; slot 0 is drawn
    int textureCount = 0;
    bool hasTextures = false;
    bool loaded = false;
    float presetScale = 1.0f;  // scale of the next load when the file has no "SC"

    // ---- drawing
    bool visible = true;
    bool enabled = true;
    bool alphaBlend = false;
    bool lit = true;
    bool flatOnly = false;
    Vector3 scale{1.0f, 1.0f, 1.0f};
    bool standalone = false;  // drawn with localMatrix alone; rotations refused
    const Model* sharedGeometry = nullptr;
    bool useTextureOverride = false;
    int overrideIndex = 0;
    std::array<const uint32_t*, kMaxOverrideTextures> overrideTextures{};  // texture names
    int overrideCount = 0;
    const uint32_t* reflectionTexture = nullptr;  // sphere map of blended faces
    bool externallyPlaced = false;                // on a root: its position is not applied by draw
    std::array<GroupMesh*, kMaxDrawers> drawers{};  // slot 0 draws instead of the faces

    // ---- hierarchy
    Model* parent = nullptr;
    std::array<Model*, kMaxChildren> children{};
    int childCount = 0;
    bool attached = false;
    int currentPivot = 0;
    Vector3 position;
    Vector3 velocity;
    const Vector3* offsetSource = nullptr;
    Vector3 rollAxis{0.0f, 1.0f, 0.0f};
    Vector3 yawAxis{0.0f, 0.0f, 1.0f};
    Vector3 pitchAxis{1.0f, 0.0f, 0.0f};
    // The direction of thrust, the fourth world axis; swivelling nozzles turn it.
    Vector3 thrustAxis{0.0f, 1.0f, 0.0f};
    Matrix4 localMatrix, localRotation;
    Matrix4 yawMatrix, yawRotation;
    Matrix4 pitchMatrix, pitchRotation;
    Matrix4 extraMatrix, extraRotation;
    Matrix4 baseMatrix, baseRotation;
    std::array<Vector3, kMaxModelPivots> worldPivots{};
    std::array<Vector3, kMaxModelPoints> worldPoints{};
    std::array<Vector3, kMaxDirections> directions{};
    std::array<Vector3, kMaxDirections> worldDirections{};
    int directionCount = 0;
    // Roll, yaw, pitch and thrust axes in world space, unit length.
    std::array<Vector3, 4> worldAxes{};
    std::array<Vector3, 4> corners{};
    std::array<Vector3, 4> worldCorners{};

    // Sets the defaults and the rendering state the models are drawn in:
    // blend function (source alpha, one minus source alpha), front faces
    // counter-clockwise, culling on, blending off.
    Model();
    // Leaves its tree (the parent forgets it, the children lose their
    // parent) and deletes the textures of "T " lines, whose context must be
    // current.
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // ---- file (model.cpp)
    // Reads a model file, loads its textures (clamped) and resets the
    // matrices. A file that does not open shows "<path> Not exist" and
    // returns false, leaving the model empty.
    bool load(const char* path);
    void setPresetScale(float factor) { presetScale = factor; }
    // Makes mesh the drawer of slot 0..9. Slot 0 also gives the model the
    // mesh's pivots, points and radius, pivot 0 and fresh matrices, and
    // marks it loaded.
    bool attachMesh(GroupMesh& mesh, int slot);
    // Draws source's faces with this model's matrices and flags.
    void shareGeometry(const Model& source);
    // Appends a texture name to the override table (at most 20); false for a
    // null reference or a full table.
    bool addTexture(const uint32_t* textureName);
    void selectTexture(int index);

    // ---- drawing (model_draw.cpp)
    // smooth: per-vertex normals and smooth shading; forceBlend: every face
    // blended; textured 1: faces with generated coordinates may be textured.
    // True when something was drawn.
    bool draw(bool smooth, bool forceBlend, uint8_t textured);

    // ---- hierarchy (part_hierarchy.cpp)
    // Hangs child here, out of any other parent's table. False, with nothing
    // changed, for a full table or a child that is this model or one of its
    // ancestors.
    bool attach(Model& child);
    // Leaves the parent's chain but keeps its world place; the model stays
    // in the parent's table, not attached, until it is attached elsewhere.
    void detach();
    void setPosition(float x, float y, float z);
    // Shows or hides this part and every part attached below it.
    void showTree(bool shown);
    void setOffsetSource(const Vector3* source) { offsetSource = source; }
    Vector3 worldOffset() const;
    bool rotateRoll(float angle);
    bool rotateYaw(float angle);
    bool rotatePitch(float angle);
    bool rotateSecond(float angle);
    bool rotateThird(float angle);
    // rotateRoll, rotateYaw and rotatePitch by the three angles, then
    // orthonormalize, with one refresh of the tree for all of it: the flight
    // model turns the aircraft so on every step.
    bool turnSquared(float roll, float yaw, float pitch);
    void resetMatrices();
    // Squares up the rotation part of localMatrix and its twin, which many
    // small turns leave slightly skewed: the roll axis keeps its direction,
    // the yaw axis is made square to it, the pitch axis completes the set.
    void orthonormalize();
    void bakeRotation(float angle);
    // Makes pivot index the one the rotations turn about; an index outside
    // the pivot list leaves the current pivot.
    void selectPivot(int index);
    bool addDirection(const Vector3& direction);
    void setCorners(float w, float h);
    float heading() const;
    float pitch() const;
    float bank() const;

    // The product of the chain of matrices from this part up to its root's
    // placement (rotation twins when rotationOnly); what draw multiplies in.
    Matrix4 chainMatrix(bool rotationOnly) const;
    // The root of this part's tree: the first ancestor that is not attached.
    const Model& root() const;

private:
    // Takes this model out of its parent's table; it keeps its own children.
    void leaveParent();
    // Leaves the tree both ways: out of the parent's table, and the children
    // lose their parent.
    void unlink();
    bool turn(Matrix4& matrix, Matrix4& rotation, const Vector3& axis, float angle);
    void turnWithoutRefresh(Matrix4& matrix, Matrix4& rotation, const Vector3& axis, float angle);
    void refreshWorldCopies();
    void refreshWorldCopies(const Matrix4& w, const Matrix4& wRot);
    void refreshTree();
    // w, wRot: this part's chain and its rotation twin.
    void refreshTree(const Matrix4& w, const Matrix4& wRot);
    void drawFaces(bool smooth, bool forceBlend, uint8_t textured) const;
};
