// Textures loaded from TGA files into OpenGL texture objects, one at a time
// or as a library of up to 88 slots read from a texture list file. Other
// code binds the textureName of a slot as a two-dimensional texture.
// Loading needs a current GL context.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

struct TextureImage {
    // RGB or RGBA, rows in file order; kept after upload only when the loader
    // was asked to (terrain tiles, whose colours the tree generator reads).
    std::vector<uint8_t> pixels;
    uint32_t bitsPerPixel = 0;    // 24 or 32
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t textureName = 0;  // 0 while nothing is loaded

    // Deletes the texture object and the pixel copy.
    void release();
};

constexpr int kTextureSlots = 88;

struct TextureLibrary {
    TextureImage images[kTextureSlots];
    std::string listPath;  // the list last loaded
    int count = 0;         // slots in use, filled from 0 upwards

    TextureLibrary() = default;
    // Worlds are loaded again and again: their textures go with the library.
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // Loads every texture the list names into the next free slots, in the
    // order of its lines; an entry that does not load takes no slot, and
    // entries beyond the last slot are ignored. False (after a message box
    // "<path> Not exist") only when the list cannot be opened. Pictures that
    // are drawn much smaller than they are (terrain detail) ask for mipmaps.
    bool load(const char* listPath, bool mipmaps = false);
};

struct DecodedImage;

// Makes a texture object of a picture in memory (linear filters, mipmaps
// when asked); 0 when the context would not take it. The caller's texture
// binding and unpack alignment are left as they were.
GLuint makeTexture(const DecodedImage& image, GLint wrap, bool mipmaps);

// Loads an uncompressed 24 or 32-bit TGA file and makes a texture object of
// it (wrap in S and T as given, linear filters, no mipmaps, the file's own
// size). False, with image untouched, for a file that is missing, truncated,
// of another kind, larger than the context's texture size or too big for
// memory.
bool loadTga(TextureImage& image, const char* path, GLint wrap = GL_REPEAT);

// As loadTga, for a path as a texture list names it: a path ending in 'e'
// is a scrambled file and is unscrambled in memory.
bool loadTexture(TextureImage& image, const char* path);

// As loadTexture, with every smaller level down to 1 x 1, minified
// bilinearly within the nearest level: for textures mostly seen from afar
// (terrain tiles), which then neither shimmer nor read the whole picture for
// a distant pixel. keepPixels keeps the picture's bytes in image.pixels.
bool loadMipmappedTexture(TextureImage& image, const char* path, bool keepPixels);
