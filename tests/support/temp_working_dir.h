// Runs a test in a fresh working folder laid out like the repository root:
// "data/" with "Data" beside it as a link, every entry of the real data tree
// linked in except the configuration, so a test can write its own settings
// and captures without touching the repository.
#pragma once

#include <string>

namespace testsupport {

class TempWorkingDir {
public:
    TempWorkingDir();
    ~TempWorkingDir();
    TempWorkingDir(const TempWorkingDir&) = delete;
    TempWorkingDir& operator=(const TempWorkingDir&) = delete;

    const std::string& path() const { return path_; }
    // Writes a file (path relative to the folder) with the given bytes.
    void writeFile(const std::string& relative, const std::string& bytes) const;
    // The whole file, or an empty string with exists = false.
    std::string readFile(const std::string& relative, bool* exists = nullptr) const;
    bool fileExists(const std::string& relative) const;

private:
    std::string path_;
    std::string previous_;
};

}  // namespace testsupport
