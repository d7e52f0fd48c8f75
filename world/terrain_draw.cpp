// Drawing the terrain: the blocks within reach of the eye whose tiles are
// resident, culled per block, as horizontal triangle strips at a grid step
// chosen by distance and altitude, near blocks with the detail texture.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "math/vector3.h"
#include "render/render_context.h"
#include "world/terrain.h"

namespace {

constexpr float kNearDistance = 35000.0f;    // m: closer blocks get the detail texture
constexpr float kFineDistance = 48000.0f;    // m: closer blocks use every grid vertex
constexpr float kMediumDistance = 58000.0f;  // m: closer blocks use every second vertex
constexpr float kHighAltitude = 6096.0f;     // m: above it every block uses step 8
constexpr float kFarClearance = 500.0f;      // m: far blocks whose top comes this close are skipped
constexpr int kDefaultStep = 4;
constexpr float kDetailRepeat = 64.0f;  // detail texture repeats across a block, twice per cell

// The table level of a grid step, or -1 for a step the table does not hold.
int levelOfStep(int step) {
    for (int level = 0; level < kDetailLevels; ++level)
        if (step == 1 << level) return level;
    return -1;
}

enum class Texturing { plain, detailed };

// The grid step for the block's distance and the eye's altitude, or 0 when
// the block is far and its top reaches near the eye's height.
int stepForEye(const TerrainBlock& block, const Vector3& eye) {
    if (eye.z > kHighAltitude) return 8;
    const float d = static_cast<float>(length(subtract(block.center, eye)));
    if (d > kMediumDistance && block.maxHeight + kFarClearance > eye.z) return 0;
    return d < kFineDistance ? 1 : (d < kMediumDistance ? 2 : 8);
}

// Draws the block at its step; false when it is culled or not drawn.
bool drawBlock(TerrainBlock& block, Texturing texturing, GLuint tile, GLuint detail,
               int defaultStep, float insetU, float insetV, const Vector3& tint, bool showBounds) {
    glColor3f(tint.x, tint.y, tint.z);
    glDisable(GL_LIGHTING);
    block.insetU = insetU;
    block.insetV = insetV;
    RenderContext* rc = block.renderContext;
    if (block.texCoords == nullptr || rc == nullptr || block.vertices == nullptr) return false;
    if (!rc->sphereVisible(block.center, block.radius)) return false;
    if (!rc->pointsVisible(&block.box[0], 4) && !rc->pointsVisible(&block.box[4], 4) &&
        !rc->pointsVisible(&block.box[1], 4))
        return false;

    const int step =
        block.cameraPosition != nullptr ? stepForEye(block, *block.cameraPosition) : defaultStep;
    if (step == 0) return false;
    const int level = levelOfStep(step);
    if (level < 0) return false;

    if (texturing == Texturing::plain) {
        if (tile != 0) {
            glBindTexture(GL_TEXTURE_2D, tile);
            glEnable(GL_TEXTURE_2D);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
    } else {
        if (tile != 0 && detail != 0)
            rc->beginDetailTexturing(tile, detail, 0.99f);
        else
            glDisable(GL_TEXTURE_2D);
        rc->setTextureScale(kDetailRepeat, kDetailRepeat);
    }

    const float* table = block.texCoords + static_cast<size_t>(level) * kTexCoordPairsPerLevel * 2;
    const int c0 = block.firstColumn;
    const int r0 = block.firstRow;
    int c1 = c0 + kBlockCells;
    int r1 = r0 + kBlockCells;
    // The grid ends at 1023: the last blocks draw one step fewer, and the
    // last column skips the pair of the column it does not draw.
    const bool lastColumn = c1 == kGridSize;
    if (lastColumn) c1 = kGridSize - step;
    if (r1 == kGridSize) r1 = kGridSize - step;
    const TerrainVertex* grid = block.vertices;
    int k = 0;
    for (int r = r0; r < r1; r += step) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int c = c0; c <= c1; c += step) {
            const TerrainVertex& upper = grid[c + r * kGridSize];
            const TerrainVertex& lower = grid[c + (r + step) * kGridSize];
            const float* pair = table + 2 * k;
            if (texturing == Texturing::plain) {
                glTexCoord2f(pair[0], pair[1]);
                glVertex3i(upper.x, upper.y, upper.z);
                glTexCoord2f(pair[2], pair[3]);
                glVertex3i(lower.x, lower.y, lower.z);
            } else {
                rc->texCoord0(pair[0], pair[1]);
                rc->texCoord1(pair[0], pair[1]);
                glVertex3i(upper.x, upper.y, upper.z);
                rc->texCoord0(pair[2], pair[3]);
                rc->texCoord1(pair[2], pair[3]);
                glVertex3i(lower.x, lower.y, lower.z);
            }
            k += 2;
        }
        glEnd();
        if (lastColumn) k += 2;
    }

    if (texturing == Texturing::detailed) {
        // The scale sits on the detail unit; other drawing expects identity there.
        rc->setTextureScale(1.0f, 1.0f);
        rc->endDetailTexturing();
    }
    if (showBounds) block.drawBounds();
    return true;
}

}  // namespace

bool TerrainBlock::drawPlain(GLuint tileTexture, int defaultStep, float insetU, float insetV,
                             const Vector3& tint, bool showBounds) {
    return drawBlock(*this, Texturing::plain, tileTexture, 0, defaultStep, insetU, insetV, tint,
                     showBounds);
}

bool TerrainBlock::drawDetailed(GLuint tileTexture, GLuint detailTexture, float insetU,
                                float insetV, const Vector3& tint, bool showBounds) {
    // Detail is for near blocks: without an eye they are drawn at full resolution.
    return drawBlock(*this, Texturing::detailed, tileTexture, detailTexture, 1, insetU, insetV,
                     tint, showBounds);
}

void TerrainBlock::drawBounds() const {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < 4; ++i) glVertex3f(box[i].x, box[i].y, box[i].z);
    glEnd();
    glBegin(GL_LINE_LOOP);
    for (int i = 4; i < 8; ++i) glVertex3f(box[i].x, box[i].y, box[i].z);
    glEnd();
    glBegin(GL_LINES);
    for (int i = 0; i < 4; ++i) {
        glVertex3f(box[i].x, box[i].y, box[i].z);
        glVertex3f(box[i + 4].x, box[i + 4].y, box[i + 4].z);
    }
    glEnd();
    glPopAttrib();
}

bool Terrain::draw(bool showBlockBounds) {
    if (enabled == 0) return false;
    if (cameraPosition == nullptr) return false;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glDisable(GL_LIGHTING);
    // The tint colours the tile.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const Vector3 eye = *cameraPosition;
    glPolygonMode(GL_FRONT_AND_BACK, wireframe != 0 ? GL_LINE : GL_FILL);

    const int firstColumn = blockOf(Vector3{eye.x - kTerrainReach, eye.y, eye.z}).column;
    const int lastColumn = blockOf(Vector3{eye.x + kTerrainReach, eye.y, eye.z}).column;
    const int northRow = blockOf(Vector3{eye.x, eye.y + kTerrainReach, eye.z}).row;
    const int southRow = blockOf(Vector3{eye.x, eye.y - kTerrainReach, eye.z}).row;
    const int firstRow = std::min(northRow, southRow);
    const int lastRow = std::max(northRow, southRow);

    blocksDrawn = 0;
    int visited = 0;
    std::memset(blockNeeded, 0, sizeof blockNeeded);
    const GLuint detail = tileList.images[1].textureName;
    // Detail texturing needs a second unit and the picture itself.
    const bool detailAvailable = multitexture != 0 && detail != 0 && renderContext != nullptr &&
                                 renderContext->maxTextureUnits >= 2;
    for (int cb = firstColumn; cb <= lastColumn; ++cb)
        for (int rb = firstRow; rb <= lastRow; ++rb) {
            blockNeeded[cb][rb] = 1;
            requestTile(cb, rb);
            if (tileLoaded[cb][rb] == 0 || tileTextures[cb][rb] == nullptr) continue;
            TerrainBlock& block = blocks[cb][rb];
            const bool near = static_cast<float>(length(subtract(block.center, eye))) < kNearDistance;
            const GLuint tile = tileTextures[cb][rb]->images[0].textureName;
            const bool drawn =
                detailAvailable && near
                    ? block.drawDetailed(tile, detail, insetU, insetV, tint, showBlockBounds)
                    : block.drawPlain(tile, kDefaultStep, insetU, insetV, tint, showBlockBounds);
            if (drawn) {
                ++blocksDrawn;
                // Trees put culling back as they found it for the next block.
                if (treesEnabled != 0) block.drawTrees(treeTextures.images[0].textureName);
            }
            ++visited;
        }
    blocksVisited = visited;
    releaseOneTile();
    // Only the terrain is a wireframe.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    return true;
}
