/*
 * TempWorkingDir makes a unique folder under the system temp directory with mkdtemp and links each
 * entry of the current folder's data tree into its "data" folder, except names starting with
 * config.cfg. It then changes into the folder; the destructor changes back and removes everything.
 * The file helpers resolve paths against the folder, not against the current directory.
 */
#include "temp_working_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace testsupport {

TempWorkingDir::TempWorkingDir() {
    previous_ = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "flightsim-test-XXXXXX").string();
    // A failed mkdtemp ends the process, since nothing after it has a folder to work in.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    fs::create_directory(fs::path(path_) / "data");
    // The "Data" link is relative, so it reaches the sibling "data" whichever spelling a path
    // uses.
    fs::create_directory_symlink("data", fs::path(path_) / "Data");
    fs::path source = fs::path(previous_) / "data";
    std::error_code ignored;
    // A missing source data folder leaves "data" empty instead of throwing; a failure on a single
    // link is ignored in the same way.
    for (const auto& entry : fs::directory_iterator(source, ignored)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("config.cfg", 0) == 0) continue;
        fs::create_symlink(entry.path(), fs::path(path_) / "data" / name, ignored);
    }
    fs::current_path(path_);
}

TempWorkingDir::~TempWorkingDir() {
    std::error_code ignored;
    // The error_code forms keep the destructor from throwing if the old folder is gone or the
    // removal fails.
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

void TempWorkingDir::writeFile(const std::string& relative, const std::string& bytes) const {
    fs::path p = fs::path(path_) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string TempWorkingDir::readFile(const std::string& relative, bool* exists) const {
    std::ifstream in(fs::path(path_) / relative, std::ios::binary);
    if (exists != nullptr) *exists = static_cast<bool>(in);
    if (!in) return std::string();
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempWorkingDir::fileExists(const std::string& relative) const {
    return fs::exists(fs::path(path_) / relative);
}

}  // namespace testsupport
