/*
 * Holds the table of offered screen sizes and its bounds-checked lookup.
 */
#include "shell/resolution.h"

const Resolution kResolutions[kResolutionCount] = {
    {640, 480, "640x480"},
    {800, 600, "800x600"},
    {1024, 768, "1024x768"},
    {1152, 864, "1152x864"},
    {1280, 1024, "1280x1024"},
};

const Resolution& resolutionFor(int index) {
    // Example: -1 or 5 returns 640 x 480.
    if (index < 0 || index >= kResolutionCount) return kResolutions[0];
    return kResolutions[index];
}
