/*
 * Builds OpenGL texture objects from TGA files, one at a time or as a library filled from a
 * texture list. loadImageFile is the shared path: it opens the data file and has readTgaFile check
 * and decode it against GL_MAX_TEXTURE_SIZE. It then lets makeTexture upload it, and only after
 * that moves the result into the TextureImage. makeTexture builds the mipmap chain by repeated
 * halving and puts back the caller's binding and unpack alignment.
 */
#include "media/texture_library.h"

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "media/data_file.h"
#include "media/image_files.h"
#include "media/texture_list.h"
#include "media/tga_file.h"
#include "platform/platform.h"

namespace {

// The next smaller mipmap level: each texel the mean of the two by two texels
// above it, the last row or column repeated where a side is odd.
DecodedImage halved(const DecodedImage& image) {
    DecodedImage smaller;
    // Integer halving, never below 1: 5 x 1 becomes 2 x 1.
    smaller.width = image.width > 1 ? image.width / 2 : 1;
    smaller.height = image.height > 1 ? image.height / 2 : 1;
    smaller.bitsPerPixel = image.bitsPerPixel;
    const std::size_t channels = image.bitsPerPixel / 8;
    smaller.pixels.resize(static_cast<std::size_t>(smaller.width) * smaller.height * channels);
    for (uint32_t y = 0; y < smaller.height; ++y) {
        // The clamps take effect only on a side of 1, where both indices land on its single row or
        // column.
        uint32_t y0 = 2 * y < image.height ? 2 * y : image.height - 1;
        uint32_t y1 = 2 * y + 1 < image.height ? 2 * y + 1 : image.height - 1;
        for (uint32_t x = 0; x < smaller.width; ++x) {
            uint32_t x0 = 2 * x < image.width ? 2 * x : image.width - 1;
            uint32_t x1 = 2 * x + 1 < image.width ? 2 * x + 1 : image.width - 1;
            const uint32_t rows[2] = {y0, y1};
            const uint32_t columns[2] = {x0, x1};
            for (std::size_t k = 0; k < channels; ++k) {
                // Adding 2 before dividing by 4 rounds to nearest: 1, 2, 2 and 2 plus 2 sum to 9,
                // giving 2.
                unsigned sum = 2;  // rounds to nearest
                for (uint32_t row : rows)
                    for (uint32_t column : columns)
                        sum += image.pixels[(static_cast<std::size_t>(row) * image.width + column) *
                                                channels + k];
                smaller.pixels[(static_cast<std::size_t>(y) * smaller.width + x) * channels + k] =
                    static_cast<uint8_t>(sum / 4);
            }
        }
    }
    return smaller;
}

void uploadLevel(const DecodedImage& image, GLint level) {
    GLenum format = image.bitsPerPixel == 32 ? GL_RGBA : GL_RGB;
    glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(format),
                 static_cast<GLsizei>(image.width), static_cast<GLsizei>(image.height), 0, format,
                 GL_UNSIGNED_BYTE, image.pixels.data());
}


bool loadImageFile(TextureImage& image, const char* path, bool scrambled, GLint wrap,
                   bool mipmaps, bool keepPixels) {
    if (path == nullptr) return false;
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    std::FILE* file = openDataFile(path);
    if (file == nullptr) return false;
    DecodedImage decoded;
    // A failed size query leaves maxSide 0, and readTgaFile then refuses every picture, whose
    // sides are never 0.
    bool read = readTgaFile(file, scrambled, maxSide > 0 ? static_cast<uint32_t>(maxSide) : 0,
                            decoded);
    std::fclose(file);
    if (!read) return false;
    GLuint name = makeTexture(decoded, wrap, mipmaps);
    if (name == 0) return false;

    // The old texture goes only once the new one exists, so a failed load leaves image as it was.
    image.release();
    // The driver holds its own copy; ours stays only where it is read.
    if (keepPixels) image.pixels = std::move(decoded.pixels);
    image.bitsPerPixel = decoded.bitsPerPixel;
    image.width = decoded.width;
    image.height = decoded.height;
    image.textureName = name;
    return true;
}

}  // namespace

GLuint makeTexture(const DecodedImage& image, GLint wrap, bool mipmaps) {
    GLint previous = 0;
    // Saved so the caller's binding can be restored once the object is built.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Within the nearest level only: blending two levels costs the software
    // rasteriser about a sixth of the terrain's frame for no visible gain.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Rows of odd-width RGB images are not 4-byte aligned.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    uploadLevel(image, 0);
    if (mipmaps) {
        DecodedImage level = halved(image);
        // Levels follow until 1 x 1 has been uploaded: 8 x 2 gives levels 4 x 1, 2 x 1 and 1 x 1.
        for (GLint n = 1;; ++n) {
            uploadLevel(level, n);
            if (level.width == 1 && level.height == 1) break;
            level = halved(level);
        }
    }
    glPopClientAttrib();
    GLint width = 0;
    // Level 0's width, read back, tells whether the context took the picture; on a mismatch the
    // object is deleted and 0 returned.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    if (width != static_cast<GLint>(image.width)) {
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}

void TextureImage::release() {
    if (textureName != 0) {
        GLuint name = textureName;
        glDeleteTextures(1, &name);
    }
    *this = TextureImage();
}

TextureLibrary::~TextureLibrary() {
    // Only slots below count hold textures to delete.
    for (int i = 0; i < count; ++i) images[i].release();
}

bool TextureLibrary::load(const char* path, bool mipmaps) {
    // The path is kept even when the list cannot be opened.
    listPath = path != nullptr ? path : "";
    std::FILE* file = openDataFile(listPath.c_str());
    if (file == nullptr) {
        std::string text = listPath + " Not exist";
        platform::messageBox(nullptr, text.c_str(), nullptr);
        return false;
    }
    std::vector<std::string> paths = readTextureList(file);
    std::fclose(file);
    for (const std::string& entry : paths) {
        // count is not reset here, so a second load fills the slots after the first load's.
        if (count >= kTextureSlots) break;
        const char* file = entry.c_str();
        // A failed entry leaves its slot untouched and count where it was, so the next entry tries
        // the same slot.
        if (loadImageFile(images[count], file, isScrambledTexturePath(file), GL_REPEAT, mipmaps,
                          false))
            ++count;
    }
    return true;
}

bool loadTga(TextureImage& image, const char* path, GLint wrap) {
    // Plain TGA: never unscrambled, whatever the path ends with.
    return loadImageFile(image, path, false, wrap, false, false);
}

bool loadTexture(TextureImage& image, const char* path) {
    return loadImageFile(image, path, isScrambledTexturePath(path), GL_REPEAT, false, false);
}

bool loadMipmappedTexture(TextureImage& image, const char* path, bool keepPixels) {
    return loadImageFile(image, path, isScrambledTexturePath(path), GL_REPEAT, true, keepPixels);
}
