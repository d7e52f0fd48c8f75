// Windows bitmaps through SDL's reader.
#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl_state.h"

namespace platform {

BitmapError loadBitmapRgb(const char* path, std::vector<uint8_t>& pixels, int& width,
                          int& height) {
    std::FILE* probe = std::fopen(path, "rb");
    if (probe == nullptr) return BitmapError::CannotOpen;
    std::fclose(probe);

    SDL_Surface* loaded = SDL_LoadBMP(path);
    if (loaded == nullptr) return BitmapError::UnknownFormat;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) return BitmapError::OutOfMemory;

    // SDL already holds the converted image, so a copy of the same size fits too.
    const size_t rowBytes = static_cast<size_t>(rgb->w) * 3;
    pixels.assign(rowBytes * static_cast<size_t>(rgb->h), 0);
    SDL_LockSurface(rgb);
    const auto* source = static_cast<const uint8_t*>(rgb->pixels);
    // SDL holds rows top first; OpenGL wants the bottom row first.
    for (int row = 0; row < rgb->h; ++row)
        std::memcpy(&pixels[static_cast<size_t>(rgb->h - 1 - row) * rowBytes],
                    source + static_cast<size_t>(row) * rgb->pitch, rowBytes);
    SDL_UnlockSurface(rgb);
    width = rgb->w;
    height = rgb->h;
    SDL_FreeSurface(rgb);
    return BitmapError::None;
}

}  // namespace platform
