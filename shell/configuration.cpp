#include "shell/configuration.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "media/line_reader.h"
#include "platform/platform.h"
#include "shell/window_state.h"

int32_t resolutionIndex = 0;
uint8_t supportedModes[kResolutionCount] = {};
int32_t savedVolume = 80;
int32_t volume = 0;
int32_t pendingResolutionIndex = 0;

const char* const kConfigurationPath = "Data/config.cfg";

namespace {

constexpr std::size_t kLineSize = 1000;

// A fresh file records this volume, and it is played from the first start
// on, so that the file, the volume in use and the options screen agree.
constexpr int32_t kFreshVolume = 90;

int modeIndexOf(const char* text) {
    for (int i = 0; i < kResolutionCount; ++i)
        if (std::strcmp(text, kResolutions[i].text) == 0) return i;
    return -1;
}

// False when the text holds no number.
bool parseVolume(const char* text, int32_t& out) {
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (end == text) return false;
    // Numbers beyond 32 bits are as far out of range as any other.
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    out = static_cast<int32_t>(value);
    return true;
}

int largestSupported() {
    for (int i = kResolutionCount - 1; i >= 0; --i)
        if (supportedModes[i]) return i;
    return -1;
}

// The largest mode the display offers, at the fresh volume.
void startFreshFile() {
    probeDisplayModes();
    savedVolume = kFreshVolume;
    volume = kFreshVolume;
    writeConfiguration(-1, kFreshVolume);
}

}  // namespace

void readConfiguration() {
    std::FILE* file = std::fopen(kConfigurationPath, "r");
    if (file == nullptr) {
        platform::messageBox(mainWindow, "해상도 시험 / Resolution Test", nullptr);
        startFreshFile();
        return;
    }
    std::memset(supportedModes, 0, sizeof supportedModes);
    bool sawMode = false;
    bool sawVolume = false;
    char line[kLineSize];
    while (readLine(file, line, sizeof line)) {
        if (line[0] != '/' || line[1] == '\0' || line[2] != ':') continue;
        const char* value = line + 3;
        switch (line[1]) {
        case 'S': {
            int index = modeIndexOf(value);
            if (index >= 0) {
                supportedModes[index] = 1;
                sawMode = true;
            }
            break;
        }
        case 'V':
            if (parseVolume(value, savedVolume) && savedVolume >= 0 && savedVolume <= 100) {
                volume = savedVolume;
                sawVolume = true;
            }
            break;
        case 'C': {
            int index = modeIndexOf(value);
            resolutionIndex = index >= 0 ? index : 0;
            break;
        }
        default:
            break;
        }
    }
    std::fclose(file);
    pendingResolutionIndex = resolutionIndex;
    if (!sawMode && !sawVolume) startFreshFile();
}

void probeDisplayModes() {
    std::memset(supportedModes, 0, sizeof supportedModes);
    for (int i = kResolutionCount - 1; i >= 0; --i)
        if (platform::displayModeAvailable(kResolutions[i].width, kResolutions[i].height))
            supportedModes[i] = 1;
    if (largestSupported() < 0) {
        // A display that reports none of the five sizes still gets one, the
        // largest that fits on its desktop, so that the options screen always
        // has a mode to offer.
        int nearest = 0;
        platform::DisplayMode desktop;
        if (platform::desktopDisplayMode(desktop)) {
            for (int i = kResolutionCount - 1; i > 0; --i) {
                if (kResolutions[i].width <= desktop.width &&
                    kResolutions[i].height <= desktop.height) {
                    nearest = i;
                    break;
                }
            }
        }
        supportedModes[nearest] = 1;
    }
    resolutionIndex = largestSupported();
}

void writeConfiguration(int index, int volumeValue) {
    // Written beside the old file and renamed over it, so that a crash or a
    // full disk never leaves the settings half written.
    std::string temporary = std::string(kConfigurationPath) + ".new";
    std::FILE* file = std::fopen(temporary.c_str(), "w");
    if (file == nullptr) return;
    for (int i = kResolutionCount - 1; i >= 0; --i)
        if (supportedModes[i]) std::fprintf(file, "/S:%s\n", kResolutions[i].text);
    std::fprintf(file, "/V:%d\n", volumeValue);
    int current = index;
    if (index == -1) current = largestSupported();
    if (current >= 0 && current < kResolutionCount)
        std::fprintf(file, "/C:%s\n", kResolutions[current].text);
    bool written = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), kConfigurationPath) != 0)
        std::remove(temporary.c_str());
}
