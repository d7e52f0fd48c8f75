// The start-up initialisation of the interface, run once the window and its
// GL context exist, and again after the window was re-created.
#pragma once

struct RenderContext;

// The program's one rendering context, owned here.
extern RenderContext* renderContext;

void initialiseInterface();
// Frees what initialiseInterface made (at the menu's quit).
void releaseInterface();
