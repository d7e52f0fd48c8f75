#include "shell/interface_setup.h"

#include <GL/gl.h>

#include "render/render_context.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"

RenderContext* renderContext = nullptr;

void initialiseInterface() {
    delete renderContext;
    renderContext = new RenderContext();
    renderContext->setSize(screenWidth, screenHeight);
    renderContext->setupMultitexture();

    glFrontFace(GL_CCW);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    renderContext->setupLight(0, 100.0f, 0.0f, 100.0f, 0.0f, 0.5f, 0.5f, 0.5f, false, 60.0f);
    renderContext->enableLight(0);
    glEnable(GL_COLOR_MATERIAL);

    renderContext->setPerspective(1.5f, 3000000.0f);
    setScreen(MainMenu);
}

void releaseInterface() {
    delete renderContext;
    renderContext = nullptr;
}
