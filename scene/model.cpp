/*
 * Fills a Model from a model file or a group mesh, or points it at another model's faces, and
 * keeps its table of override texture names. load, attachMesh on slot 0 and shareGeometry each
 * reset the matrices and mark the model loaded. The constructor and destructor make GL calls, so a
 * GL context has to be current for both.
 */
#include "scene/model.h"

#include <GL/gl.h>

#include <string>

#include "platform/platform.h"
#include "scene/group_mesh.h"

Model::Model() {
    resetMatrices();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

Model::~Model() {
    // Unlinking first means neither the parent's table nor the children keep a pointer to this
    // model.
    unlink();
    for (int i = 0; i < textureCount; ++i) textures[i].release();
}

bool Model::load(const char* file) {
    if (!readModelFile(file, presetScale, *this)) {
        // A null path still gets a message, built from an empty name.
        std::string text = std::string(file != nullptr ? file : "") + " Not exist";
        // Told, and left empty: a flight goes on without the object, or goes
        // back to the menu when it cannot do without it.
        platform::messageBox(nullptr, text.c_str(), nullptr);
        return false;
    }
    // A second load releases the first load's textures before the slots are refilled.
    for (int i = 0; i < textureCount; ++i) textures[i].release();
    textureCount = 0;
    // A texture that does not load takes no slot.
    for (const std::string& texture : texturePaths) {
        if (textureCount == kMaxModelTextures) break;
        // Textures are loaded with clamped wrapping; a failed load leaves the slot for the next
        // path, so slots stay packed from 0.
        if (loadTga(textures[textureCount], texture.c_str(), GL_CLAMP)) ++textureCount;
    }
    hasTextures = textureCount > 0;
    resetMatrices();
    loaded = true;
    return true;
}

bool Model::attachMesh(GroupMesh& mesh, int slot) {
    if (slot < 0 || slot >= kMaxDrawers) return false;
    drawers[slot] = &mesh;
    // Slots 1 to 9 are only stored; draw uses slot 0 alone.
    if (slot != 0) return true;
    // Counts are cut to this model's tables, so a mesh with 50 pivots gives 40.
    pivotCount = mesh.pivotCount < kMaxModelPivots ? mesh.pivotCount : kMaxModelPivots;
    for (int i = 0; i < pivotCount; ++i) pivots[i] = loadedPivots[i] = mesh.pivots[i];
    pointCount = mesh.pointCount < kMaxModelPoints ? mesh.pointCount : kMaxModelPoints;
    for (int i = 0; i < pointCount; ++i) points[i] = loadedPoints[i] = mesh.points[i];
    radius = mesh.radius;
    currentPivot = 0;
    // The mesh is this model's geometry, as a shared one is.
    loaded = true;
    resetMatrices();
    return true;
}

void Model::shareGeometry(const Model& source) {
    sharedGeometry = &source;
    radius = source.radius;
    // The pivot and point tables are std::array copies, so this model turns its own copies while
    // drawFaces still reads source's faces through sharedGeometry.
    pivots = source.pivots;
    loadedPivots = source.loadedPivots;
    pivotCount = source.pivotCount;
    points = source.points;
    loadedPoints = source.loadedPoints;
    pointCount = source.pointCount;
    directions = source.directions;
    directionCount = source.directionCount;
    value = source.value;
    // Starts without override textures, so drawFaces binds this model's first "T " texture if it
    // has one.
    useTextureOverride = false;
    loaded = true;
    resetMatrices();
}

bool Model::addTexture(const uint32_t* textureName) {
    if (textureName == nullptr || overrideCount == kMaxOverrideTextures) return false;
    // The pointer is kept, not the name, so drawFaces binds whatever name is at that address when
    // it draws.
    overrideTextures[overrideCount++] = textureName;
    hasTextures = true;
    useTextureOverride = true;
    return true;
}

void Model::selectTexture(int index) {
    // An index outside the table leaves the current choice.
    if (index >= 0 && index < overrideCount) overrideIndex = index;
}
