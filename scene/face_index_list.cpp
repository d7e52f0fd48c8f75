/*
 * Turns the index text of a face line into corners and checks them against counts read so far.
 * parse scans the text once, counting single and double slashes and collecting each run of digits
 * as a number; formOf names the form from those three counts, and the kept numbers are cut into
 * corners of one, two or three indices. indicesWithin reads the form to know which indices to
 * check.
 */
#include "scene/face_index_list.h"

#include <algorithm>
#include <climits>

namespace {

// Numbers saturate at the largest int, beyond any count a file can reach, so
// an index too large for an int stays out of range instead of wrapping onto
// a valid one when narrowed.
constexpr long long kIndexCeiling = INT_MAX;

// Checked in this order: "1/2 3/4 5/6" has 6 numbers and 3 singles, so 6 == 2*3 gives
// VertexTexture; "1/2/3 4/5/6 7/8/9" has 9 numbers and 6 singles, fails that test and meets 6 ==
// 2*(9/3).
FaceForm formOf(int numbers, int singles, int doubles) {
    if (singles == 0 && doubles == 0) return FaceForm::Vertex;
    if (doubles == 0 && numbers == 2 * singles) return FaceForm::VertexTexture;
    if (singles == 0 && numbers == 2 * doubles) return FaceForm::VertexNormal;
    if (doubles == 0 && singles == 2 * (numbers / 3)) return FaceForm::VertexTextureNormal;
    return FaceForm::Invalid;
}

// File indices are 1-based: 0 and negatives fail, as does anything above count.
bool within(int index, int count) { return index >= 1 && index <= count; }

}  // namespace

bool FaceIndexList::parse(const char* text) {
    int numbers[kMaxFaceLineNumbers];
    int numberCount = 0;  // every number on the line, kept or not
    int singles = 0;
    int doubles = 0;
    const char* p = text;
    while (*p != '\0') {
        if (*p == '/') {
            if (p[1] == '/') {
                ++doubles;
                p += 2;
            } else {
                ++singles;
                ++p;
            }
            continue;
        }
        // A minus counts only directly before a digit; a lone one is skipped like any other
        // character.
        bool negative = *p == '-' && p[1] >= '0' && p[1] <= '9';
        if (negative) ++p;
        if (*p < '0' || *p > '9') {
            ++p;
            continue;
        }
        long long value = 0;
        // Clamping at each digit keeps value at most INT_MAX*10+9, so a long run of digits cannot
        // overflow.
        for (; *p >= '0' && *p <= '9'; ++p)
            value = std::min(value * 10 + (*p - '0'), kIndexCeiling);
        // Numbers past the array are still counted, so the form is judged on the whole line.
        if (numberCount < kMaxFaceLineNumbers)
            numbers[numberCount] = static_cast<int>(negative ? -value : value);
        ++numberCount;
    }

    corners.clear();
    form = formOf(numberCount, singles, doubles);
    int perCorner = 1;
    if (form == FaceForm::VertexTexture || form == FaceForm::VertexNormal) perCorner = 2;
    if (form == FaceForm::VertexTextureNormal) perCorner = 3;
    if (form == FaceForm::Invalid) return false;

    int kept = numberCount < kMaxFaceLineNumbers ? numberCount : kMaxFaceLineNumbers;
    // Only whole corners are taken: a 130-number VertexTextureNormal line keeps 128, giving 42
    // corners and dropping the last two numbers.
    for (int i = 0; i + perCorner <= kept; i += perCorner) {
        FaceCorner c;
        c.vertex = numbers[i];
        if (form == FaceForm::VertexTexture) c.texCoord = numbers[i + 1];
        if (form == FaceForm::VertexNormal) c.normal = numbers[i + 1];
        if (form == FaceForm::VertexTextureNormal) {
            c.texCoord = numbers[i + 1];
            c.normal = numbers[i + 2];
        }
        corners.push_back(c);
    }
    return true;
}

bool FaceIndexList::indicesWithin(int vertices, int texCoords, int normals) const {
    bool hasTexture = form == FaceForm::VertexTexture || form == FaceForm::VertexTextureNormal;
    bool hasNormal = form == FaceForm::VertexNormal || form == FaceForm::VertexTextureNormal;
    for (const FaceCorner& c : corners) {
        if (!within(c.vertex, vertices)) return false;
        if (hasTexture && !within(c.texCoord, texCoords)) return false;
        if (hasNormal && !within(c.normal, normals)) return false;
    }
    return true;
}
