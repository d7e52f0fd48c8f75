/*
 * Places, hit-tests and draws a textured button in window pixels. mouseDown arms it and mouseUp
 * sets clicked only when the release lands inside the rectangle. The clicked flag stays set until
 * the caller calls clearClick. draw picks the pressed, hover or normal image from the flags that
 * the mouse calls and the caller leave behind.
 */
#include "shell/button.h"

void Button::place(int32_t l, int32_t t, int32_t r, int32_t b, GLuint hover, GLuint normal) {
    left = l;
    top = t;
    right = r;
    bottom = b;
    hoverImage = hover;
    normalImage = normal;
}

bool Button::contains(int32_t x, int32_t y) const {
    return x >= left && x < right && y >= top && y <= bottom;
}

void Button::mouseDown(int32_t, int32_t) {
    // A press anywhere arms the button; the release decides the click.
    if (enabled) pressed = 1;
}

void Button::mouseUp(int32_t x, int32_t y) {
    if (!enabled) return;
    if (contains(x, y)) clicked = 1;
    pressed = 0;
}

void Button::draw(int32_t mouseX, int32_t mouseY) {
    if (!enabled) return;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    hovered = contains(mouseX, mouseY) ? 1 : 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    // A set pressed image wins while the button is held. Otherwise hover or selected keeps the
    // hover image, and only a button neither hovered nor selected shows the normal one.
    GLuint image = hoverImage;
    if (pressed && pressedImage != 0)
        image = pressedImage;
    else if (!hovered && !selected)
        image = normalImage;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, image);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Texture coordinate t is 0 along the bottom edge and 1 along the top.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(left, bottom);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(right, bottom);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(right, top);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(left, top);
    glEnd();
    glPopAttrib();
}
