#include "interface/fonts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/output.h"
#include "kit/shapes.h"
#include "kit/text.h"

namespace datagen {

namespace {

constexpr int kFirstChar = 33;
constexpr int kLastChar = 126;

struct Extent {
    int top = 0;    // above the baseline
    int depth = 0;  // below it
};

Extent faceExtent(const Typeface& face, int pixelSize, const AtlasFace& style) {
    Extent e;
    for (int c = kFirstChar; c <= kLastChar; ++c) {
        const GlyphBitmap g = face.renderGlyph(static_cast<char>(c), pixelSize, style.stretchX, style.slant);
        if (g.rows == 0) continue;
        e.top = std::max(e.top, g.top);
        e.depth = std::max(e.depth, g.rows - g.top);
    }
    return e;
}

// The glyph narrowed until it fits the pen advance.
GlyphBitmap fittedGlyph(const Typeface& face, char c, int pixelSize, const AtlasFace& style, int room) {
    float stretch = style.stretchX;
    GlyphBitmap g = face.renderGlyph(c, pixelSize, stretch, style.slant);
    for (int attempt = 0; attempt < 8 && g.width > room; ++attempt) {
        stretch *= 0.98f * room / g.width;
        g = face.renderGlyph(c, pixelSize, stretch, style.slant);
    }
    return g;
}

bool fillFace(const AtlasLayout& layout, const AtlasFace& style, int firstCell, Mask& atlas) {
    Typeface face(style.file);
    if (!face.ok()) return false;
    const int height = layout.cellSize - 2 * layout.margin;
    const int room = layout.advance - 2 * layout.margin;
    int pixelSize = layout.cellSize;
    Extent extent = faceExtent(face, pixelSize, style);
    while (pixelSize > 4 && extent.top + extent.depth > height) {
        --pixelSize;
        extent = faceExtent(face, pixelSize, style);
    }
    const int baseline = layout.margin + (height - extent.top - extent.depth) / 2 + extent.top;
    for (int c = kFirstChar; c <= kLastChar; ++c) {
        const GlyphBitmap g = fittedGlyph(face, static_cast<char>(c), pixelSize, style, room);
        if (g.width == 0 || g.width > room) continue;
        const int cell = firstCell + c - 32;
        const int cellX = (cell % 16) * layout.cellSize;
        const int cellY = (cell / 16) * layout.cellSize;
        const int left = std::clamp((layout.advance - g.width) / 2, layout.margin, layout.advance - layout.margin - g.width);
        const int top = std::clamp(baseline - g.top, layout.margin, layout.cellSize - layout.margin - g.rows);
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.width; ++x)
                atlas.ref(cellX + left + x, cellY + top + y) = g.coverage[static_cast<size_t>(y) * g.width + x] / 255.0f;
    }
    return true;
}

struct FontFile {
    const char* path;
    AtlasFace faces[2];
};

// One family per file; the second half is the heavier or lighter cut.
const FontFile kFontFiles[] = {
    {"Font/Font.bmp", {{"DejaVuSans.ttf", 1.0f, 0.0f}, {"DejaVuSans-Bold.ttf", 1.0f, 0.0f}}},
    {"Font/font_shit.bmp", {{"DejaVuSerif.ttf", 1.0f, 0.0f}, {"DejaVuSerif-Bold.ttf", 1.0f, 0.0f}}},
    {"Font/font_newage.bmp", {{"DejaVuSansMono-Bold.ttf", 1.45f, 0.12f}, {"DejaVuSansMono.ttf", 1.45f, 0.12f}}},
    {"Font/nebula.bmp", {{"DejaVuSans.ttf", 0.8f, 0.0f}, {"DejaVuSans-Bold.ttf", 0.8f, 0.0f}}},
};

// The HUD prints its angle of attack after an alpha sign, which the ASCII
// cells lack: the sign takes the place of a character the HUD never prints.
// A loop open to the right whose ends cross into two short tails.
void drawAlphaSign(Mask& atlas, const AtlasLayout& layout, char cellOf) {
    const int cell = cellOf - 32;
    const float x0 = static_cast<float>((cell % 16) * layout.cellSize);
    const float y0 = static_cast<float>((cell / 16) * layout.cellSize);
    // Inside the pen advance, the loop at the height of the small letters.
    const float room = static_cast<float>(layout.advance - 2 * layout.margin);
    const float s = static_cast<float>(layout.cellSize);
    const float r = room * 0.3f;
    const float cx = x0 + layout.margin + 0.5f + r * 1.2f, cy = y0 + s * 0.6f;
    Contour stroke;
    stroke.push_back({cx + r * 1.3f, cy - r});
    for (int i = 0; i <= 20; ++i) {
        const float a = (-25.0f - 310.0f * static_cast<float>(i) / 20.0f) * 3.14159265f / 180.0f;
        stroke.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    stroke.push_back({cx + r * 1.3f, cy + r});
    const Mask sign = strokeMask(atlas.width, atlas.height, stroke, s * 0.085f);
    for (int y = static_cast<int>(y0); y < static_cast<int>(y0 + s); ++y)
        for (int x = static_cast<int>(x0); x < static_cast<int>(x0 + s); ++x) atlas.ref(x, y) = sign.at(x, y);
}

}  // namespace

bool buildGlyphAtlas(const AtlasLayout& layout, const AtlasFace* faces, int faceCount, Mask& atlas) {
    atlas = Mask(layout.cellSize * 16, layout.cellSize * 16);
    for (int i = 0; i < faceCount; ++i)
        if (!fillFace(layout, faces[i], i * 128, atlas)) return false;
    return true;
}

bool writeFontBitmaps(OutputTree& out) {
    // 32-pixel cells: the menus print these fonts twice the nominal size.
    const AtlasLayout layout{32, 24, 2};
    for (const FontFile& file : kFontFiles) {
        Mask atlas;
        if (!buildGlyphAtlas(layout, file.faces, 2, atlas)) return false;
        std::vector<uint8_t> rgb(static_cast<size_t>(atlas.width) * atlas.height * 3);
        for (int y = 0; y < atlas.height; ++y)
            for (int x = 0; x < atlas.width; ++x) {
                const auto v = static_cast<uint8_t>(std::lround(atlas.at(x, y) * 255.0f));
                uint8_t* p = &rgb[(static_cast<size_t>(atlas.height - 1 - y) * atlas.width + x) * 3];
                p[0] = p[1] = p[2] = v;
            }
        if (!out.writeBmpBytes(file.path, atlas.width, atlas.height, rgb)) return false;
    }
    return true;
}

bool writeInterfaceFont(OutputTree& out, const std::string& relative) {
    // 16-pixel cells: the HUD and prompts print it at about its own size.
    const AtlasLayout layout{16, 10, 1};
    const AtlasFace face{"DejaVuSansMono-Bold.ttf", 1.3f, 0.0f};
    Mask atlas;
    if (!buildGlyphAtlas(layout, &face, 1, atlas)) return false;
    drawAlphaSign(atlas, layout, '{');
    // White everywhere so that filtering at glyph edges never darkens the colour.
    std::vector<uint8_t> rgba(static_cast<size_t>(atlas.width) * atlas.height * 4, 255);
    for (int y = 0; y < atlas.height; ++y)
        for (int x = 0; x < atlas.width; ++x)
            rgba[(static_cast<size_t>(atlas.height - 1 - y) * atlas.width + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(atlas.at(x, y) * 255.0f));
    return out.writeTgaBytes(relative, atlas.width, atlas.height, 32, rgba);
}

}  // namespace datagen
