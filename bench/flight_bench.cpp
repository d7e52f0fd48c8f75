// The real program's loop from the main menu's F to 30 s of simulated flight
// at 1024 x 768 on the headless platform: the time from F to the first
// flight frame, then the frame times of a scripted flight (unpaused,
// throttle up, a turn, a view change every five seconds) beside the
// clear-and-swap ceiling of the same run, and the resident memory, also
// over ten fly-and-leave cycles. A second argument leaves one part of the
// world out of the timed flight (sky, clouds or airport), to weigh it.
//   ./build/bench/flight_bench [simulated seconds, default 30] [sky|clouds|airport]
// Run from the repository root after the data tree was generated.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/platform.h"
#include "scene/camera.h"
#include "shell/main_loop.h"
#include "shell/flight_state.h"
#include "shell/main_window.h"
#include "shell/world_loading.h"

namespace {

void send(uint32_t type, uintptr_t key) {
    platform::headless::inject(platform::Message{mainWindow, type, key, 1});
}
void press(uintptr_t key) {
    send(platform::MsgKeyDown, key);
    send(platform::MsgKeyUp, key);
}

// Resident and peak resident memory of this process, MB.
double statusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::string(field).size()) / 1024.0;
    return 0.0;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5))];
}

// One part of the world taken out of the drawing for the timed flight and
// given back before the flight is left, so unloading deletes it as usual.
struct LeftOut {
    std::string name;
    CloudLayer* clouds = nullptr;
    Airport* airport = nullptr;

    void takeOut() {
        if (name == "sky") skyEnabled = 0;
        if (name == "clouds") std::swap(clouds, ::clouds);
        if (name == "airport") std::swap(airport, ::airport);
    }
    void giveBack() {
        if (name == "sky") skyEnabled = 1;
        if (name == "clouds") std::swap(clouds, ::clouds);
        if (name == "airport") std::swap(airport, ::airport);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const double simulated = argc > 1 ? std::atof(argv[1]) : 30.0;
    LeftOut leftOut{argc > 2 ? argv[2] : ""};
    const double ceiling = bench::clearAndSwapRate(1024, 768, 2.0);
    // What a bare GL window costs on this driver (llvmpipe and its compiler
    // stay resident): the floor under every figure of memory below.
    const double floor = statusMegabytes("VmRSS:");
    auto folder = bench::enterWorkingFolder(2);  // 1024 x 768

    const uint32_t frameMs = 16;
    uint32_t clock = 1000;
    double loadStart = 0.0, loadTime = -1.0, frameStart = 0.0, flightStart = -1.0;
    std::vector<double> frameTimes;
    std::map<int, std::vector<double>> frameTimesByView;  // camera mode -> s
    double residentAfterFirst = 0.0, residentAfterLast = 0.0;
    int cycles = 0;
    const int kCycles = 10;
    platform::headless::setClock(clock);
    bench::runProgramWith([&](long, double seconds) {
        clock += frameMs;
        platform::headless::setClock(clock);
        if (screenState == MainMenu) {
            if (cycles == kCycles) return false;
            // One more flight: F, and the time until its first frame.
            loadStart = seconds;
            flightStart = -1.0;
            press('F');
            return true;
        }
        if (screenState != Flight) return true;
        if (flightStart < 0.0) {
            flightStart = seconds;
            if (cycles == 0) {
                loadTime = seconds - loadStart;
                leftOut.takeOut();
            }
            press('P');
            frameStart = seconds;
            return true;
        }
        if (cycles == 0) {
            frameTimes.push_back(seconds - frameStart);
            if (camera != nullptr) frameTimesByView[camera->mode].push_back(seconds - frameStart);
            frameStart = seconds;
            const long frame = static_cast<long>(frameTimes.size());
            // Throttle up for two seconds, a right turn, a view every five seconds.
            if (frame < 120) send(platform::MsgKeyDown, platform::vk::Add);
            if (frame == 120) send(platform::MsgKeyUp, platform::vk::Add);
            if (frame == 400) send(platform::MsgKeyDown, platform::vk::Right);
            if (frame == 430) send(platform::MsgKeyUp, platform::vk::Right);
            // F3 orbit, F4 fly-by, F2 virtual cockpit, F1 HUD view.
            static const uintptr_t kViews[] = {platform::vk::F1 + 2, platform::vk::F1 + 3,
                                               platform::vk::F1 + 1, platform::vk::F1};
            if (frame % 300 == 0) press(kViews[(frame / 300) % 4]);
            if (frame * frameMs / 1000.0 < simulated) return true;
        }
        if (cycles == 0) leftOut.giveBack();
        // Leave the flight: Ctrl+Q.
        send(platform::MsgKeyDown, platform::vk::Control);
        press('Q');
        send(platform::MsgKeyUp, platform::vk::Control);
        ++cycles;
        if (cycles == 1) residentAfterFirst = statusMegabytes("VmRSS:");
        if (cycles == kCycles) residentAfterLast = statusMegabytes("VmRSS:");
        return true;
    });
    folder.reset();

    const double median = percentile(frameTimes, 0.5);
    if (!leftOut.name.empty()) std::printf("left out of the timed flight:       %s\n", leftOut.name.c_str());
    std::printf("F to the first flight frame:        %.0f ms (goal under 1000)\n", 1000.0 * loadTime);
    std::printf("flight frames over %.0f s simulated:  %zu\n", simulated, frameTimes.size());
    std::printf("frame time median / 99th percentile: %.2f / %.2f ms\n", 1000.0 * median,
                1000.0 * percentile(frameTimes, 0.99));
    std::printf("frames per second at the median:     %.0f\n", median > 0.0 ? 1.0 / median : 0.0);
    static const char* const kViewNames[] = {"head-up display", "fly-by", "orbit", "", "cockpit",
                                             "cockpit", "free"};
    for (const auto& [mode, times] : frameTimesByView)
        std::printf("  median in view %d (%s): %.2f ms over %zu frames\n", mode,
                    mode >= 0 && mode <= 6 ? kViewNames[mode] : "", 1000.0 * percentile(times, 0.5),
                    times.size());
    std::printf("clear-and-swap ceiling 1024x768:     %.0f frames/s (goal: median at least a tenth)\n",
                ceiling);
    std::printf("peak resident memory:                %.1f MB (goal under 150)\n",
                statusMegabytes("VmHWM:"));
    std::printf("resident after the clear-and-swap window alone: %.1f MB\n", floor);
    std::printf("resident after 1 and %d flights:     %.1f MB, %.1f MB (%+.1f %%; goal under 5 %%)\n",
                kCycles, residentAfterFirst, residentAfterLast,
                residentAfterFirst > 0.0 ? 100.0 * (residentAfterLast / residentAfterFirst - 1.0) : 0.0);
    return 0;
}
