/*
 * Maps a screen state to its frame and input handlers through a fixed table.
 */
#include "shell/screen_table.h"

#include "shell/credits_screen.h"
#include "shell/flight_frame.h"
#include "shell/flight_input.h"
#include "shell/main_menu.h"
#include "shell/options_screen.h"
#include "shell/screen_state.h"

namespace {

// Loading has no entry, so its state finds no handlers.
const Screen kScreens[] = {
    {MainMenu, mainMenuFrame, mainMenuInput},
    {Flight, flightFrame, flightInput},
    {Options, optionsFrame, optionsInput},
    {Credits, creditsFrame, creditsInput},
};

}  // namespace

// Linear search returning the first entry whose state matches.
const Screen* screenFor(int32_t state) {
    for (const Screen& screen : kScreens)
        if (screen.state == state) return &screen;
    return nullptr;
}
