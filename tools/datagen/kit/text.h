// Text from the installed DejaVu fonts through FreeType: outlines for
// artwork (filled by the painter, so they scale, stretch and slant freely)
// and hinted coverage bitmaps for the glyph atlases.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/raster.h"

struct FT_FaceRec_;

namespace datagen {

struct TextLayout {
    float stretchX = 1.0f;  // horizontal scale of every glyph
    float tracking = 0.0f;  // extra pixels after each letter
    float slant = 0.0f;     // x shift per pixel of height
};

struct GlyphBitmap {
    int width = 0;
    int rows = 0;
    int left = 0;  // from the pen to the first column
    int top = 0;   // from the baseline up to the first row
    std::vector<uint8_t> coverage;  // rows top first
};

class Typeface {
public:
    // fileName inside the DejaVu font folder, e.g. "DejaVuSans-Bold.ttf".
    explicit Typeface(const std::string& fileName);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    bool ok() const { return face_ != nullptr; }
    const std::string& fileName() const { return fileName_; }

    // Outline of a line of text with its baseline starting at (x, baseline).
    Shape textShape(const std::string& text, float pixelSize, float x, float baseline,
                    const TextLayout& layout = {}) const;
    float textWidth(const std::string& text, float pixelSize, const TextLayout& layout = {}) const;
    // Height of the capital letters above the baseline.
    float capHeight(float pixelSize) const;

    // Hinted anti-aliased bitmap of one character.
    GlyphBitmap renderGlyph(char c, int pixelSize, float stretchX, float slant) const;

private:
    std::string fileName_;
    FT_FaceRec_* face_ = nullptr;
};

// Fills text straight into a mask of the given size.
Mask textMask(const Typeface& face, const std::string& text, float pixelSize, float x, float baseline,
              int width, int height, const TextLayout& layout = {});

}  // namespace datagen
