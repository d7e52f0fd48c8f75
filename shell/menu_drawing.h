// Drawing pieces the menu screens and the loading screen share. All take
// window pixels or canvas units as named and draw in the 2D window
// projection (RenderContext::beginOverlay).
#pragma once

#include <GL/gl.h>

// The slide-in of the menu screens: -width, rising to 0 a quarter of a
// second after the screen was entered.
float slideOffset();

// An image over the canvas box (x0, y0) to (x1, y1), white at alpha.
void drawCanvasImage(GLuint texture, float x0, float y0, float x1, float y1, float alpha);
// An image over the window pixels (x0, y0) to (x1, y1), white at alpha.
void drawWindowImage(GLuint texture, float x0, float y0, float x1, float y1, float alpha);
// The translucent band (interface image 13) across the screen, shifted by
// offset pixels.
void drawBand(float offset, float alpha);
// The mouse pointer (interface image 65) centred on the last mouse position.
void drawPointer();
