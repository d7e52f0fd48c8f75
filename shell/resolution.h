// The five screen sizes the program offers, by the index stored in the
// configuration file.
#pragma once

constexpr int kResolutionCount = 5;

struct Resolution {
    int width;
    int height;
    const char* text;  // as written in the configuration file
};

extern const Resolution kResolutions[kResolutionCount];

// The size of an index; any index outside the table gives 640 x 480.
const Resolution& resolutionFor(int index);
