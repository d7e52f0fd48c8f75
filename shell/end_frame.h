// How every screen ends its frame.
#pragma once

// Writes a screen capture asked for since the last frame from this finished
// frame, then swaps it to the main window. After the swap the back buffer
// is undefined, so nothing may read it there.
void endFrame();
