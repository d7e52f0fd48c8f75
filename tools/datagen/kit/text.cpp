/*
 * Wraps FreeType to turn strings into vector outlines or hinted bitmaps. A process-wide library is
 * made on first use and each Typeface opens one face; if either fails, most calls return empty
 * results. textShape and textWidth share walkGlyphs, which loads unscaled outlines byte by byte,
 * kerns and advances the pen; textShape then decomposes each outline through callbacks that map
 * font units to canvas points and flatten curves. renderGlyph instead sets a size and transform on
 * the face and copies the rendered coverage.
 */
#include "kit/text.h"

#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace datagen {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

struct Library {
    FT_Library handle = nullptr;
    Library() {
        if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
    }
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
};

FT_Library library() {
    // Function-local static: the library is created on first call and freed at exit; a failed init
    // leaves a null handle that the Typeface constructor checks.
    static Library lib;
    return lib.handle;
}

// Turns font-unit outline points into canvas points while decomposing.
struct OutlineSink {
    Shape* shape;
    float scaleX, scaleY, slant, originX, originY;
    Vec2 last;

    Vec2 map(const FT_Vector* v) const {
        const float fx = static_cast<float>(v->x), fy = static_cast<float>(v->y);
        // Font units have y up and the canvas y down, so y is negated; slant shifts x by slant per
        // unit of height before the horizontal scale.
        return {originX + (fx + slant * fy) * scaleX, originY - fy * scaleY};
    }
    void lineTo(Vec2 p) {
        shape->back().push_back(p);
        last = p;
    }
};

// Each curve becomes this many straight pieces; the last, at t = 1, lands on the curve's end
// point.
constexpr int kCurveSteps = 10;

int moveTo(const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    s->shape->push_back({});
    s->lineTo(s->map(to));
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    s->lineTo(s->map(to));
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    // The curve starts from the last point written, which is why the sink tracks it.
    const Vec2 p0 = s->last, p1 = s->map(control), p2 = s->map(to);
    for (int i = 1; i <= kCurveSteps; ++i) {
        const float t = static_cast<float>(i) / kCurveSteps, u = 1 - t;
        s->lineTo({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
    }
    return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    const Vec2 p0 = s->last, p1 = s->map(c1), p2 = s->map(c2), p3 = s->map(to);
    for (int i = 1; i <= kCurveSteps; ++i) {
        const float t = static_cast<float>(i) / kCurveSteps, u = 1 - t;
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        s->lineTo({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
    return 0;
}

}  // namespace

Typeface::Typeface(const std::string& fileName) : fileName_(fileName) {
    FT_Library lib = library();
    if (!lib) return;
    const std::string path = std::string(kFontFolder) + fileName;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "datagen: cannot open font %s\n", path.c_str());
        return;
    }
    face_ = face;
}

Typeface::~Typeface() {
    if (face_) FT_Done_Face(face_);
}

namespace {

// Loads each glyph of the text in turn (unscaled outlines), kerned, and hands
// it to visit with the pen position it starts at; returns the pen after the
// last glyph.
template <typename Visit>
float walkGlyphs(FT_Face face, const std::string& text, float scale, const TextLayout& layout,
                 float pen, Visit visit) {
    FT_UInt previous = 0;
    // Each byte is looked up as its own character code.
    for (unsigned char ch : text) {
        const FT_UInt index = FT_Get_Char_Index(face, ch);
        if (previous && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            if (FT_Get_Kerning(face, previous, index, FT_KERNING_UNSCALED, &kern) == 0)
                pen += kern.x * scale * layout.stretchX;
        }
        // A glyph that fails to load is skipped without advancing the pen or becoming the kerning
        // predecessor.
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0) continue;
        visit(pen);
        pen += face->glyph->advance.x * scale * layout.stretchX + layout.tracking;
        previous = index;
    }
    return pen;
}

}  // namespace

Shape Typeface::textShape(const std::string& text, float pixelSize, float x, float baseline,
                          const TextLayout& layout) const {
    Shape shape;
    if (!face_) return shape;
    // Outlines are loaded unscaled, in font units, so this converts them: 2048 units per em at
    // size 32 gives 1/64 pixel per unit.
    const float scale = pixelSize / face_->units_per_EM;
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    walkGlyphs(face_, text, scale, layout, x, [&](float pen) {
        OutlineSink sink{&shape, scale * layout.stretchX, scale, layout.slant, pen, baseline, {}};
        FT_Outline_Decompose(&face_->glyph->outline, &funcs, &sink);
    });
    return shape;
}

float Typeface::textWidth(const std::string& text, float pixelSize, const TextLayout& layout) const {
    if (!face_) return 0;
    const float scale = pixelSize / face_->units_per_EM;
    const float width = walkGlyphs(face_, text, scale, layout, 0.0f, [](float) {});
    // walkGlyphs adds tracking after every glyph, so one is taken back for the last; two 12-pixel
    // glyphs with tracking 1 measure 25.
    return text.empty() ? 0 : width - layout.tracking;
}

float Typeface::capHeight(float pixelSize) const {
    // Without a face, or if 'H' cannot load, a fixed share of the size is used; otherwise the top
    // of H's control box in font units is scaled like the outlines.
    if (!face_ || FT_Load_Char(face_, 'H', FT_LOAD_NO_SCALE) != 0) return pixelSize * 0.73f;
    FT_BBox box;
    FT_Outline_Get_CBox(&face_->glyph->outline, &box);
    return box.yMax * pixelSize / face_->units_per_EM;
}

GlyphBitmap Typeface::renderGlyph(char c, int pixelSize, float stretchX, float slant) const {
    GlyphBitmap glyph;
    if (!face_) return glyph;
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
    // FreeType matrices are 16.16 fixed point: x' = stretchX x + slant y, y unchanged.
    FT_Matrix matrix{static_cast<FT_Fixed>(stretchX * 65536.0f), static_cast<FT_Fixed>(slant * 65536.0f), 0, 65536};
    FT_Set_Transform(face_, &matrix, nullptr);
    const bool loaded =
        FT_Load_Char(face_, static_cast<unsigned char>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0;
    // The transform is cleared right after loading so later loads on the shared face are not
    // skewed.
    FT_Set_Transform(face_, nullptr, nullptr);
    if (!loaded) return glyph;
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.left = face_->glyph->bitmap_left;
    glyph.top = face_->glyph->bitmap_top;
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
    // Copied row by row because the bitmap's pitch can exceed its width; coverage is packed with
    // no padding.
    for (int y = 0; y < glyph.rows; ++y)
        for (int x = 0; x < glyph.width; ++x)
            glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = bitmap.buffer[y * bitmap.pitch + x];
    return glyph;
}

Mask textMask(const Typeface& face, const std::string& text, float pixelSize, float x, float baseline,
              int width, int height, const TextLayout& layout) {
    return fillShape(face.textShape(text, pixelSize, x, baseline, layout), width, height);
}

}  // namespace datagen
