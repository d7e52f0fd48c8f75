// Shared by the benchmarks: a working folder like the repository root, the
// real program run in-process on the headless platform, and the
// clear-and-swap ceiling every frame-rate figure is compared with.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "support/temp_working_dir.h"

namespace bench {

// A fresh working folder laid out like the repository root, entered, with
// the configuration for the resolution index; it is left and removed when
// the returned object goes.
std::unique_ptr<testsupport::TempWorkingDir> enterWorkingFolder(int resolutionIndex);

double nowSeconds();

// A window of the headless platform with a current GL context.
class BenchWindow {
public:
    BenchWindow(int width, int height);
    ~BenchWindow();
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;
    void swap() const;

private:
    struct Handles;
    Handles* handles_;
};

// Frames per second of clearing and swapping a window of the size, on a
// context of its own, over the given time.
double clearAndSwapRate(int width, int height, double seconds);

// Runs the real program; the script gets the idle pass and the seconds since
// the run began, and returns false to end the run.
void runProgramWith(const std::function<bool(long pass, double seconds)>& script);

}  // namespace bench
