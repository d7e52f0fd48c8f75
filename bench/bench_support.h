// Shared by the benchmarks: a working folder like the repository root, the
// real program run in-process on the headless platform, and the
// clear-and-swap ceiling every frame-rate figure is compared with.
#pragma once

#include <functional>
#include <string>

namespace bench {

// Makes a fresh working folder with "Data" linked to "data" and every entry
// of the repository's data tree linked in, writes the configuration for the
// given resolution index there and enters it. Returns the folder.
std::string enterWorkingFolder(int resolutionIndex);
void leaveWorkingFolder(const std::string& folder, const std::string& previous);

double nowSeconds();

// Frames per second of clearing and swapping a window of the size, on a
// context of its own, over the given time.
double clearAndSwapRate(int width, int height, double seconds);

// Runs the real program; the script gets the idle pass and the seconds since
// the run began, and returns false to end the run.
void runProgramWith(const std::function<bool(long pass, double seconds)>& script);

}  // namespace bench
