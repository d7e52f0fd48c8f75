// Where a terrain picture shows sky and where land: the horizon must lie in
// the band the camera puts it in.
#pragma once

#include <gtest/gtest.h>

#include "support/gl_test_context.h"

namespace terraintest {

// Rows 0 .. skyRowsEnd - 1 hold nothing but sky, rows landRowsBegin to the
// last none of it, and the land's pixels number between the two.
template <typename IsSky>
void expectSkyAboveLand(const testsupport::Picture& picture, int skyRowsEnd, int landRowsBegin,
                        IsSky isSky) {
    int land = 0;
    int skyRowsWithLand = 0;
    int landRowsWithSky = 0;
    for (int y = 0; y < picture.height; ++y) {
        bool anyLand = false;
        bool anySky = false;
        for (int x = 0; x < picture.width; ++x) {
            const bool sky = isSky(picture.at(x, y));
            anySky = anySky || sky;
            anyLand = anyLand || !sky;
            if (!sky) ++land;
        }
        if (y < skyRowsEnd && anyLand) ++skyRowsWithLand;
        if (y >= landRowsBegin && anySky) ++landRowsWithSky;
    }
    EXPECT_EQ(skyRowsWithLand, 0);
    EXPECT_EQ(landRowsWithSky, 0);
    EXPECT_GE(land, (picture.height - landRowsBegin) * picture.width);
    EXPECT_LE(land, (picture.height - skyRowsEnd) * picture.width);
}

}  // namespace terraintest
