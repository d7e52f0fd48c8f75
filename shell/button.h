// A textured on-screen button in window pixels, shared by the options
// screen and the flight's exit button.
#pragma once

#include <GL/gl.h>

#include <cstdint>

struct Button {
    GLuint hoverImage = 0;
    GLuint normalImage = 0;
    GLuint pressedImage = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    uint8_t selected = 0;
    uint8_t hovered = 0;
    uint8_t clicked = 0;
    uint8_t pressed = 0;
    uint8_t enabled = 0;

    void place(int32_t l, int32_t t, int32_t r, int32_t b, GLuint hover, GLuint normal);
    void enable() { enabled = 1; }
    void disable() { enabled = 0; }
    bool isEnabled() const { return enabled != 0; }
    // The bottom edge is inside, the right edge is not.
    bool contains(int32_t x, int32_t y) const;
    void mouseDown(int32_t x, int32_t y);
    void mouseUp(int32_t x, int32_t y);
    // Draws in the current projection (window pixels, y downwards).
    void draw(int32_t mouseX, int32_t mouseY);
    bool wasClicked() const { return clicked != 0; }
    void clearClick() { clicked = 0; }
};
