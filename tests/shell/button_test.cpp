/*
 * Checks Button's hit area and click logic on a button placed at 100,50 to 200,80: its edges, the
 * press and release pair, and what disable and clearClick do.
 */
#include <gtest/gtest.h>

#include "shell/button.h"

namespace {

// Every case starts from a fresh enabled button with the same rectangle.
Button placed() {
    Button b;
    b.place(100, 50, 200, 80, 1, 2);
    b.enable();
    return b;
}

// Left, top and bottom edges count as inside, while the right edge at x 200 does not.
TEST(Button, EdgesBottomInRightOut) {
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{100, 50, true},  {199, 80, true},  {200, 60, false}, {150, 80, true},
                 {150, 81, false}, {99, 60, false},  {150, 49, false}};
    Button b = placed();
    for (const Case& c : cases) EXPECT_EQ(b.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(Button, ReleaseDecidesTheClick) {
    struct Case {
        int downX, downY, upX, upY;
        bool clicked;
    } cases[] = {
        {10, 10, 150, 60, true},    // pressed outside, released inside
        {150, 60, 10, 10, false},   // pressed inside, released outside
        {150, 60, 150, 80, true},   // released on the bottom edge
        {150, 60, 200, 60, false},  // released on the right edge
    };
    for (const Case& c : cases) {
        Button b = placed();
        b.mouseDown(c.downX, c.downY);
        // Any mouseDown sets pressed, inside the button or not.
        EXPECT_TRUE(b.pressed);
        b.mouseUp(c.upX, c.upY);
        EXPECT_FALSE(b.pressed);
        EXPECT_EQ(b.wasClicked(), c.clicked);
    }
}

TEST(Button, DisabledButtonNeitherPressesNorClicksAndClickStaysUntilCleared) {
    Button b = placed();
    b.disable();
    b.mouseDown(150, 60);
    b.mouseUp(150, 60);
    EXPECT_FALSE(b.pressed);
    EXPECT_FALSE(b.wasClicked());
    b.enable();
    // A release inside counts as a click without a press, and a later release outside does not
    // undo it.
    b.mouseUp(150, 60);
    b.mouseUp(10, 10);
    EXPECT_TRUE(b.wasClicked());
    b.clearClick();
    EXPECT_FALSE(b.wasClicked());
}

}  // namespace
