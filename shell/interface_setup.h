// The start-up initialisation of the interface, run once the window and its
// GL context exist and again after the window was re-created, and the
// loading screen that reports progress while things load.
#pragma once

#include <GL/gl.h>

#include "shell/button.h"

struct RenderContext;
struct TextureLibrary;

// The program's one rendering context, owned here.
extern RenderContext* renderContext;
// The interface pictures of "Data/tgalib/tgalib.ini".
extern TextureLibrary* interfaceTextures;
// The loading picture while something loads.
extern TextureLibrary* loadingTextures;
// The line the loading screen shows.
extern const char* loadingMessage;

extern Button resolutionButton;
extern Button volumeButton;
extern Button okButton;
extern Button cancelButton;
// The flight's exit button.
extern Button exitButton;

void initialiseInterface();
// Frees the interface texture library and the rendering context.
void releaseInterface();
// One frame of the loading screen, swapped to the window.
void showLoadingScreen();

// The texture of interface image i, or 0 (no texture) when the list holds
// fewer images.
GLuint interfaceImage(int i);
