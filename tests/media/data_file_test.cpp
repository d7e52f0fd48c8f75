// Every loader of the data tree given a path that names something other
// than a regular file: a folder, a FIFO that no one writes, and a link to a
// device that reads zeros without end. Each must refuse it at once. The
// load runs in a child process, so a loader that would block or read
// forever fails its case after a timeout instead of hanging the suite.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "flight/aero_curve.h"
#include "media/data_file.h"
#include "media/texture_library.h"
#include "platform/platform.h"
#include "scene/group_mesh.h"
#include "scene/model.h"
#include "support/temp_working_dir.h"
#include "world/terrain.h"
#include "world/terrain_block.h"

namespace {

namespace fs = std::filesystem;

// Returned when the child outlives its deadline; -1 cannot be confused with an exit status of 0 to
// 255 or with 128 plus a signal number.
constexpr int kTimedOut = -1;

// The child's exit code: 0 when the loader refused as expected.
int inChild(const std::function<bool()>& refused) {
    // The child works on its own copy of the process, so a loader stuck on the FIFO or reading
    // /dev/zero can be killed without harm to the suite. Every check, message boxes included, runs
    // inside the child because that is where they are recorded.
    const pid_t pid = fork();
    // _exit ends the child at once, skipping the exit handlers and static destructors it inherited
    // from the test process; only the exit code reports back.
    if (pid == 0) _exit(refused() ? 0 : 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG polls without blocking, so the loop can test the ten-second deadline every 10
        // ms.
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    // Reaps the killed child so that it does not linger as a zombie.
    waitpid(pid, nullptr, 0);
    return kTimedOut;
}

bool boxSays(const std::string& text) {
    // Scans every message box the headless platform has recorded and requires an exact match of
    // the text.
    for (const auto& box : platform::headless::messageBoxes())
        if (box.text == text) return true;
    return false;
}

enum class Kind { Folder, Fifo, Device };

// Makes path name a thing of the kind.
bool makeSpecial(const std::string& path, Kind kind) {
    std::error_code error;
    // Parent folders such as special/ or land/ come first; the error is ignored because the step
    // below fails anyway when they are missing.
    fs::create_directories(fs::path(path).parent_path(), error);
    switch (kind) {
    case Kind::Folder:
        // create_directory returns false if the folder already exists, which is why the test
        // removes each path before making it.
        return fs::create_directory(path, error);
    case Kind::Fifo:
        // Nothing opens the write end, so a plain open for reading would block; the timeout covers
        // that case.
        return mkfifo(path.c_str(), 0600) == 0;
    case Kind::Device:
        // Reading /dev/zero never reaches the end of the file.
        fs::create_symlink("/dev/zero", path, error);
        return !error;
    }
    return false;
}

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::enable({{640, 480, 24, 60}});
        // The test process never runs a loader itself, so this list stays empty and every child
        // starts from it, seeing only the boxes its own loader raised.
        platform::headless::clearMessageBoxes();
    }
    void TearDown() override { platform::headless::disable(); }
    testsupport::TempWorkingDir dir;
};

TEST_F(DataFileTest, OnlyRegularFilesOpen) {
    dir.writeFile("plain.txt", "a line\n");
    std::FILE* plain = openDataFile("plain.txt");
    ASSERT_NE(plain, nullptr);
    char line[16] = {};
    EXPECT_NE(std::fgets(line, sizeof line, plain), nullptr);
    EXPECT_STREQ(line, "a line\n");
    std::fclose(plain);
    EXPECT_EQ(openDataFile("missing.txt"), nullptr);
    // A null path must give null as well.
    EXPECT_EQ(openDataFile(nullptr), nullptr);
}

TEST_F(DataFileTest, EveryLoaderRefusesWhatIsNotARegularFile) {
    struct Loader {
        const char* name;
        const char* path;  // the path made special
        std::function<bool()> refused;
    };
    const Loader loaders[] = {
        {"model", "special/part.obj",
         [] {
             Model model;
             // Besides returning false, the model must stay unloaded and must report the path with
             // the same message as for a missing file.
             return !model.load("special/part.obj") && !model.loaded &&
                    boxSays("special/part.obj Not exist");
         }},
        {"grouped mesh", "special/mesh.obj",
         [] {
             GroupMesh mesh;
             // A refused mesh may still report one vertex, but no more.
             return !mesh.load("special/mesh.obj", 1.0f) && mesh.vertexCount() <= 1;
         }},
        {"curve", "special/lift.cuv",
         [] {
             AeroCurve curve;
             return !curve.load("special/lift.cuv") && !curve.isLoaded();
         }},
        {"texture list", "special/list.ini",
         [] {
             TextureLibrary list;
             return !list.load("special/list.ini") && list.count == 0 &&
                    boxSays("special/list.ini Not exist");
         }},
        {"picture of a texture list", "special/picture.tga",
         [] {
             // Only the picture is special here; the list itself is a regular file, so load
             // succeeds, and the refusal shows as no texture added.
             std::FILE* f = std::fopen("names.ini", "w");
             std::fputs("T special/picture.tga\n", f);
             std::fclose(f);
             TextureLibrary list;
             return list.load("names.ini") && list.count == 0;
         }},
        {"terrain height file", "land/hight.raw",
         [] {
             Terrain land;
             // Given the land/ folder, the terrain reads land/hight.raw, and the refusal shows
             // only as the message box.
             land.load(nullptr, nullptr, "land/", 0.0025f, 0.0024f);
             return boxSays("Can't find the height data file *.raw!");
         }},
        {"tree file", "special/trees.tre",
         [] {
             TerrainBlock block;
             return !block.readTrees("special/trees.tre");
         }},
    };
    // All seven loaders meet each of the three kinds, 21 cases in all, each in a child of its own.
    for (Kind kind : {Kind::Folder, Kind::Fifo, Kind::Device}) {
        for (const Loader& loader : loaders) {
            SCOPED_TRACE(std::string(loader.name) + (kind == Kind::Folder ? " / folder"
                                                     : kind == Kind::Fifo ? " / FIFO"
                                                                          : " / device"));
            std::error_code ignored;
            // Removing the path before and after keeps what an earlier or failed case left from
            // stopping makeSpecial; the ASSERT ends the test, because a loader result means
            // nothing if the path was never made.
            fs::remove_all(loader.path, ignored);
            ASSERT_TRUE(makeSpecial(loader.path, kind));
            EXPECT_EQ(inChild(loader.refused), 0);
            fs::remove_all(loader.path, ignored);
        }
    }
}

}  // namespace
