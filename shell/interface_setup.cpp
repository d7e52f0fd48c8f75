/*
 * Builds the interface on the current GL context. It makes a fresh render context, shows the
 * loading picture while the interface pictures load, sets GL depth and light state, lays out the
 * menu buttons for the screen size, builds the fonts and then switches to the main menu.
 * releaseInterface frees what initialiseInterface made. showLoadingScreen can run between loads
 * and draws whichever of the two libraries exists.
 */
#include "shell/interface_setup.h"

#include "media/texture_library.h"
#include "render/render_context.h"
#include "shell/end_frame.h"
#include "shell/menu_drawing.h"
#include "shell/screen_state.h"
#include "shell/window_state.h"

RenderContext* renderContext = nullptr;
TextureLibrary* interfaceTextures = nullptr;
TextureLibrary* loadingTextures = nullptr;
const char* loadingMessage = nullptr;

Button resolutionButton;
Button volumeButton;
Button okButton;
Button cancelButton;
Button exitButton;

GLuint interfaceImage(int i) {
    // The index is bounds-checked, so a short or missing library gives texture 0 rather than
    // reading past its images.
    if (interfaceTextures == nullptr || i < 0 || i >= interfaceTextures->count) return 0;
    return interfaceTextures->images[i].textureName;
}

namespace {

void placeButtons() {
    const double w = screenWidth;
    const double h = screenHeight;
    // These buttons sit on a 1024x768 grid scaled to the screen; at 1280 wide, x 670 becomes 837
    // after truncation.
    auto canvasX = [w](double x) { return static_cast<int32_t>(w / 1024.0 * x); };
    auto canvasY = [h](double y) { return static_cast<int32_t>(h / 768.0 * y); };
    resolutionButton.place(canvasX(670), canvasY(167), canvasX(770), canvasY(271),
                           interfaceImage(33), interfaceImage(34));
    volumeButton.place(canvasX(691), canvasY(319), canvasX(750), canvasY(418),
                       interfaceImage(35), interfaceImage(36));
    // OK and Cancel are sized by fractions of the screen instead of the grid: at 1024x768 each is
    // 164 wide and 58 high, with its top at 593.
    const int32_t wide = static_cast<int32_t>(w / 3.12 / 2.0);
    const int32_t high = static_cast<int32_t>(h / 13.066);
    const int32_t top = static_cast<int32_t>(h / 1.295);
    const int32_t okLeft = static_cast<int32_t>(w / 1.595);
    const int32_t cancelLeft = static_cast<int32_t>(w / 3.32);
    okButton.place(okLeft, top, okLeft + wide, top + high, interfaceImage(29), interfaceImage(30));
    cancelButton.place(cancelLeft, top, cancelLeft + wide, top + high, interfaceImage(31),
                       interfaceImage(32));
    exitButton.place(canvasX(50), canvasY(650), canvasX(150), canvasY(700), interfaceImage(17),
                     interfaceImage(16));
}

}  // namespace

void initialiseInterface() {
    delete renderContext;
    renderContext = new RenderContext();
    renderContext->loadFontBitmaps();
    renderContext->setSize(screenWidth, screenHeight);
    renderContext->setupMultitexture();

    // The old library is freed before the loading screen shows, so showLoadingScreen skips the
    // band and panel until the new one has loaded.
    delete interfaceTextures;
    interfaceTextures = nullptr;

    loadingTextures = new TextureLibrary();
    loadingTextures->load("data/tgalib/tgalibL.ini");
    showLoadingScreen();

    interfaceTextures = new TextureLibrary();
    interfaceTextures->load("Data/tgalib/tgalib.ini");

    glFrontFace(GL_CCW);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    renderContext->setupLight(0, 100.0f, 0.0f, 100.0f, 0.0f, 0.5f, 0.5f, 0.5f, false, 60.0f);
    renderContext->enableLight(0);
    glEnable(GL_COLOR_MATERIAL);

    placeButtons();

    renderContext->setPerspective(1.5f, 3000000.0f);
    // The font glyphs come from interface image 0, so the fonts can only be built after that
    // library has loaded.
    renderContext->buildFonts(interfaceImage(0));

    // After start-up, showLoadingScreen draws texture 0 as its backdrop until loadingTextures is
    // set again.
    delete loadingTextures;
    loadingTextures = nullptr;
    setScreen(MainMenu);
}

void releaseInterface() {
    delete interfaceTextures;
    interfaceTextures = nullptr;
    delete renderContext;
    renderContext = nullptr;
}

void showLoadingScreen() {
    // Before initialiseInterface has made the context there is nothing to draw with.
    if (renderContext == nullptr) return;
    // Every attribute is pushed and popped, so the loading frame leaves the caller's blend and
    // colour state as it found them.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    renderContext->beginOverlay();
    GLuint picture = 0;
    if (loadingTextures != nullptr && loadingTextures->count > 0)
        picture = loadingTextures->images[0].textureName;
    drawCanvasImage(picture, 0, 0, 1024, 768, 1.0f);
    if (interfaceTextures != nullptr) {
        drawBand(0, 0.81f);
        drawCanvasImage(interfaceImage(14), 117, 146, 488, 288, 1.0f);
        glColor3f(1.0f, 1.0f, 1.0f);
    }
    glColor3ub(145, 185, 220);
    if (loadingMessage != nullptr)
        renderContext->printScaled(100, 550, loadingMessage, 4, 2.0f, 2.0f);
    renderContext->endOverlay();
    glPopAttrib();
    endFrame();
}
