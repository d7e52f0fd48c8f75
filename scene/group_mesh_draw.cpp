/*
 * Draws a GroupMesh in GL immediate mode, one group after another: each group sets its material,
 * blending and texture state, then sends its triangles with a normal, an optional texture
 * coordinate and a position per corner. The state the last group sets stays in force after draw
 * returns.
 */
#include <GL/gl.h>

#include <algorithm>

#include "render/render_context.h"
#include "scene/group_mesh.h"

namespace {

// Because draw makes colour material track ambient and diffuse, the glColor4f at the end replaces
// the ambient and diffuse given here; specular and shininess keep these values.
void applyMaterial(const MeshMaterial& m) {
    glEnable(GL_COLOR_MATERIAL);
    const GLfloat ambient[4] = {m.ambient[0], m.ambient[1], m.ambient[2], 1.0f};
    const GLfloat diffuse[4] = {m.diffuse[0], m.diffuse[1], m.diffuse[2], 0.0f};
    const GLfloat specular[4] = {m.specular[0], m.specular[1], m.specular[2], 1.0f};
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    // GL takes shininess only in 0..128.
    glMaterialf(GL_FRONT, GL_SHININESS, std::min(128.0f, std::max(0.0f, m.shininess)));
    glColor4f(m.colour[0], m.colour[1], m.colour[2], m.alpha);
}

}  // namespace

void GroupMesh::draw() const {
    if (vertexCount() < 3) return;
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    for (const MeshGroup& group : groups) {
        const MeshMaterial& m = group.material;
        applyMaterial(m);
        // Culling is off until the first group and then on for every group, with counter-clockwise
        // faces as front.
        glEnable(GL_CULL_FACE);
        if (m.blend) {
            glEnable(GL_BLEND);
            glBlendFunc(blendFactorOfIndex(m.blendSource), blendFactorOfIndex(m.blendDestination));
        } else {
            glDisable(GL_BLEND);
        }
        // An index outside 0..19 or an unset slot gives no texture, as does a texture name of 0.
        const uint32_t* texture = m.textureIndex >= 0 && m.textureIndex < kMaxMeshTextures
                                      ? textures[m.textureIndex]
                                      : nullptr;
        bool textured = m.textured && texture != nullptr && *texture != 0;
        // An untextured group after a textured one must not keep its texture.
        if (textured) {
            glBindTexture(GL_TEXTURE_2D, *texture);
            glEnable(GL_TEXTURE_2D);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        glBegin(GL_TRIANGLES);
        for (const MeshTriangle& t : group.triangles) {
            for (int i = 0; i < 3; ++i) {
                // Normals share the vertex index; load sizes vertexNormals to the vertex count.
                const Vector3& n = vertexNormals[t.vertexIndex[i]];
                const Vector3& v = vertices[t.vertexIndex[i]];
                glNormal3f(n.x, n.y, n.z);
                if (textured) glTexCoord2f(t.texCoord[i][0], t.texCoord[i][1]);
                glVertex3f(v.x, v.y, v.z);
            }
        }
        glEnd();
    }
}
