// Runs drawing code in GL feedback mode and hands back what reached the
// rasteriser: primitives with window-space vertices, colours and texture
// coordinates, so tests can check exactly what was sent.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace feedback {

struct Vertex {
    float x = 0, y = 0, z = 0;
    float colour[4] = {0, 0, 0, 0};
    float tex[4] = {0, 0, 0, 1};
};

struct Primitive {
    GLenum token = 0;  // GL_POLYGON_TOKEN, GL_LINE_TOKEN (resets folded in), GL_POINT_TOKEN
    std::vector<Vertex> vertices;
};

// A draw that overflows the buffer fails the calling test: an overflow hands
// back nothing, which would read as "nothing drawn". A large draw passes a
// larger buffer (in floats).
inline std::vector<Primitive> capture(const std::function<void()>& draw,
                                      size_t bufferFloats = 1 << 16) {
    std::vector<GLfloat> buffer(bufferFloats);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    if (used < 0) ADD_FAILURE() << "feedback buffer of " << buffer.size() << " floats overflowed";
    std::vector<Primitive> out;
    size_t i = 0;
    auto vertex = [&]() {
        Vertex v;
        v.x = buffer[i++];
        v.y = buffer[i++];
        v.z = buffer[i++];
        for (float& c : v.colour) c = buffer[i++];
        for (float& t : v.tex) t = buffer[i++];
        return v;
    };
    while (used > 0 && i < static_cast<size_t>(used)) {
        const GLenum token = static_cast<GLenum>(buffer[i++]);
        Primitive p;
        p.token = token;
        int count = 0;
        if (token == GL_POLYGON_TOKEN) {
            count = static_cast<int>(buffer[i++]);
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            p.token = GL_LINE_TOKEN;
            count = 2;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
            continue;
        } else {
            count = 1;
        }
        for (int k = 0; k < count; ++k) p.vertices.push_back(vertex());
        out.push_back(p);
    }
    return out;
}

// The distinct vertices of all primitives of one kind; a polygon the driver
// split into triangles gives back its corners once each.
inline std::vector<Vertex> corners(const std::vector<Primitive>& primitives, GLenum token) {
    std::vector<Vertex> out;
    for (const Primitive& p : primitives) {
        if (p.token != token) continue;
        for (const Vertex& v : p.vertices) {
            bool seen = false;
            for (const Vertex& o : out)
                if (std::fabs(o.x - v.x) < 1e-3f && std::fabs(o.y - v.y) < 1e-3f) seen = true;
            if (!seen) out.push_back(v);
        }
    }
    return out;
}

}  // namespace feedback
