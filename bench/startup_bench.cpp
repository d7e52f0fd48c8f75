// Start-up to the first drawn main-menu frame, and the main menu's frame
// rate beside the clear-and-swap ceiling, at 1024 x 768.
//   ./build/bench/startup_bench [seconds per rate, default 3]
// Run from the repository root (it reads the data tree there).
#include <cstdio>
#include <cstdlib>

#include "bench_support.h"

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;

    double ceiling = bench::clearAndSwapRate(1024, 768, seconds);

    const int runs = 6;
    double coldStart = 0.0;
    double startupTotal = 0.0;
    double menuRate = 0.0;
    for (int run = 0; run < runs; ++run) {
        auto folder = bench::enterWorkingFolder(2);
        double firstFrame = 0.0;
        long firstPass = 0;
        double rateStart = 0.0;
        bool measureRate = run == runs - 1;
        bench::runProgramWith([&](long pass, double t) {
            // Pass 1 comes after the first frame has been drawn and swapped.
            if (pass == 1) {
                firstFrame = t;
                firstPass = pass;
                rateStart = t;
                return measureRate;
            }
            if (measureRate && t - rateStart >= seconds) {
                menuRate = (pass - firstPass) / (t - rateStart);
                return false;
            }
            return pass < 1 || measureRate;
        });
        folder.reset();
        // The first run also starts the display connection.
        if (run == 0) coldStart = firstFrame;
        else startupTotal += firstFrame;
    }
    std::printf("start-up to first main-menu frame: %.1f ms cold, %.1f ms warm (mean of %d)\n",
                1000.0 * coldStart, 1000.0 * startupTotal / (runs - 1), runs - 1);
    std::printf("main menu at 1024x768:             %.0f frames/s\n", menuRate);
    std::printf("clear-and-swap ceiling 1024x768:   %.0f frames/s\n", ceiling);
    return 0;
}
