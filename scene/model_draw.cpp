/*
 * Draws a model with fixed-function OpenGL. draw sets blending, lighting and culling, builds the
 * modelview from the root's position, the part's offset, its scale and its matrix chain, then
 * hands off either to the slot-0 group mesh or to drawFaces. drawFaces chooses one texture for the
 * call, from the override table or the first "T " texture, and sends each face as a GL polygon,
 * switching blending, sphere-map reflection and coordinate generation face by face. The matrix is
 * pushed and popped, so the caller's modelview is left as it was.
 */
#include <GL/gl.h>

#include "scene/group_mesh.h"
#include "scene/model.h"

namespace {

GLuint nameOf(const uint32_t* reference) { return reference != nullptr ? *reference : 0; }

}  // namespace

bool Model::draw(bool smooth, bool forceBlend, uint8_t textured) {
    if (!visible) return false;
    // The blend function is set before the enabled test, so a visible but disabled model still
    // changes it; a model without alphaBlend blends additively (one, one) on faces that turn
    // GL_BLEND on.
    if (alphaBlend)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFunc(GL_ONE, GL_ONE);
    if (!enabled) return false;

    if (lit)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
    glFrontFace(GL_CCW);
    // drawFaces turns culling back on for each face, but a slot-0 drawer draws with culling off.
    glDisable(GL_CULL_FACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    const Model& top = root();
    // An externallyPlaced root's position is left out, so the modelview already in place decides
    // where the tree is drawn.
    if (!top.externallyPlaced) glTranslatef(top.position.x, top.position.y, top.position.z);
    Vector3 offset = worldOffset();
    glTranslatef(offset.x, offset.y, offset.z);
    glScalef(scale.x, scale.y, scale.z);
    // A standalone model skips its parents and the root's base and uses localMatrix alone.
    Matrix4 chain = standalone ? localMatrix : chainMatrix(false);
    glMultMatrixf(chain.m);

    bool smoothShading = smooth && !flatOnly;
    glShadeModel(smoothShading ? GL_SMOOTH : GL_FLAT);
    if (drawers[0] != nullptr)
        drawers[0]->draw();
    else
        drawFaces(smoothShading, forceBlend, textured);
    glPopMatrix();
    return true;
}

void Model::drawFaces(bool smooth, bool forceBlend, uint8_t textured) const {
    const ModelGeometry& g = sharedGeometry != nullptr ? *sharedGeometry : *this;

    GLuint texture = 0;
    // When overrides are in use but overrideIndex is out of range, texture stays 0 and nothing is
    // bound.
    if (useTextureOverride && overrideIndex >= 0 && overrideIndex < overrideCount)
        texture = nameOf(overrideTextures[overrideIndex]);
    else if (!useTextureOverride && textureCount > 0)
        texture = textures[0].textureName;
    if (texture != 0) glBindTexture(GL_TEXTURE_2D, texture);

    const GLuint reflection = nameOf(reflectionTexture);
    bool reflectionBound = false;
    // More than one entry means at least one generated coordinate beyond the empty slot 0.
    const bool hasGenerated = g.generatedCount() > 1;
    // Starts at 1, skipping the empty face in slot 0.
    for (int f = 1; f < g.faceCount(); ++f) {
        const ModelFace& face = g.faces[f];
        // A model's own "T " texture is bound but only an override texture is shown.
        if (face.generateTexCoords != 0 && textured == 1 && useTextureOverride)
            glEnable(GL_TEXTURE_2D);
        else
            glDisable(GL_TEXTURE_2D);

        bool reflecting = false;
        // draw turned culling off, so each face turns it back on.
        glEnable(GL_CULL_FACE);
        if (face.blended != 0 || forceBlend) {
            glEnable(GL_BLEND);
            if (reflection != 0) {
                // The reflection map is bound once for a run of blended faces; reflectionBound
                // stays true until an opaque face comes.
                if (!reflectionBound) glBindTexture(GL_TEXTURE_2D, reflection);
                reflectionBound = true;
                reflecting = true;
                glEnable(GL_TEXTURE_2D);
                glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
                glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
                glEnable(GL_TEXTURE_GEN_S);
                glEnable(GL_TEXTURE_GEN_T);
                // This blend function stays in force for the later faces of this call and after
                // it, until draw sets it again.
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
        } else {
            glDisable(GL_BLEND);
            glDisable(GL_TEXTURE_GEN_S);
            glDisable(GL_TEXTURE_GEN_T);
            // Opaque faces after a reflecting one get the model's texture back.
            if (reflectionBound && texture != 0) glBindTexture(GL_TEXTURE_2D, texture);
            reflectionBound = false;
        }

        glColor4fv(face.colour);
        // alphaBlend turns blending on even for an opaque face, overriding the choice made above.
        if (alphaBlend) glEnable(GL_BLEND);
        if (!smooth) {
            const Vector3& n = g.faceNormals[f];
            glNormal3f(n.x, n.y, n.z);
        }
        const bool sendTexCoords =
            hasGenerated && face.generateTexCoords != 0 && !forceBlend && !reflecting;
        glBegin(GL_POLYGON);
        for (int c = 0; c < face.cornerCount; ++c) {
            if (sendTexCoords) {
                const TexCoord& uv = g.generatedTexCoords[face.generatedIndex[c]];
                glTexCoord2f(uv.u, uv.v);
            }
            const int v = face.vertexIndex[c];
            if (smooth) {
                const Vector3& n = g.vertexNormals[v];
                glNormal3f(n.x, n.y, n.z);
            }
            glVertex3f(g.vertices[v].x, g.vertices[v].y, g.vertices[v].z);
        }
        glEnd();
    }
    // Coordinate generation is switched off at the end so drawing after this call gets no
    // sphere-mapped coordinates.
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
}
