// Text over the flight's picture: the frame rate always, and in debug mode
// the values a developer tunes the flight model, terrain and sky by.
#pragma once

void drawDebugOverlay();
