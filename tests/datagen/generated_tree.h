// The data tree the test run generates once, before the suites that read it
// (a CTest fixture), so no test process pays for generating it again.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// The tree's folder, or empty when the run did not make one (a suite run
// outside CTest must set FLIGHTSIM_TEST_DATA to a generated tree).
inline std::string generatedTreeRoot() {
    const char* root = std::getenv("FLIGHTSIM_TEST_DATA");
    if (root == nullptr || !std::filesystem::is_directory(root)) return "";
    return root;
}
