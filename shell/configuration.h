// The two settings, screen resolution and sound volume, and the display
// modes the machine supports, kept in "Data/config.cfg".
#pragma once

#include <cstdint>

#include "shell/resolution.h"

extern int32_t resolutionIndex;
extern uint8_t supportedModes[kResolutionCount];
extern int32_t savedVolume;
extern int32_t volume;
extern int32_t pendingResolutionIndex;

extern const char* const kConfigurationPath;

void readConfiguration();
// An index of -1 writes the largest supported mode as the current one.
void writeConfiguration(int index, int volumeValue);
void probeDisplayModes();
