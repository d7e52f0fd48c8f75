#include "media/texture_library.h"

#include <GL/gl.h>

#include <cstdio>

#include "media/image_files.h"
#include "media/texture_list.h"
#include "media/tga_file.h"
#include "platform/platform.h"

namespace {

// Makes the texture object; 0 when the context would not take the image.
// The caller's texture binding and unpack alignment are left as they were.
GLuint uploadTexture(const DecodedImage& image, GLint wrap) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Rows of odd-width RGB images are not 4-byte aligned.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum format = image.bitsPerPixel == 32 ? GL_RGBA : GL_RGB;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), static_cast<GLsizei>(image.width),
                 static_cast<GLsizei>(image.height), 0, format, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glPopClientAttrib();
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    if (width != static_cast<GLint>(image.width)) {
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}

bool loadImageFile(TextureImage& image, const char* path, bool scrambled, GLint wrap) {
    if (path == nullptr) return false;
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    DecodedImage decoded;
    bool read = readTgaFile(file, scrambled, maxSide > 0 ? static_cast<uint32_t>(maxSide) : 0,
                            decoded);
    std::fclose(file);
    if (!read) return false;
    GLuint name = uploadTexture(decoded, wrap);
    if (name == 0) return false;

    image.release();
    image.pixels = std::move(decoded.pixels);
    image.bitsPerPixel = decoded.bitsPerPixel;
    image.width = decoded.width;
    image.height = decoded.height;
    image.textureName = name;
    return true;
}

}  // namespace

void TextureImage::release() {
    if (textureName != 0) {
        GLuint name = textureName;
        glDeleteTextures(1, &name);
    }
    *this = TextureImage();
}

TextureLibrary::~TextureLibrary() {
    for (int i = 0; i < count; ++i) images[i].release();
}

bool TextureLibrary::load(const char* path) {
    listPath = path != nullptr ? path : "";
    std::FILE* file = std::fopen(listPath.c_str(), "r");
    if (file == nullptr) {
        std::string text = listPath + " Not exist";
        platform::messageBox(nullptr, text.c_str(), nullptr);
        return false;
    }
    std::vector<std::string> paths = readTextureList(file);
    std::fclose(file);
    for (const std::string& entry : paths) {
        if (count >= kTextureSlots) break;
        if (loadTexture(images[count], entry.c_str())) ++count;
    }
    return true;
}

bool loadTga(TextureImage& image, const char* path, GLint wrap) {
    return loadImageFile(image, path, false, wrap);
}

bool loadTexture(TextureImage& image, const char* path) {
    return loadImageFile(image, path, isScrambledTexturePath(path), GL_REPEAT);
}
