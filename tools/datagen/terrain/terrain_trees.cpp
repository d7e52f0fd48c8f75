// The tree files: the program's own tree generator run over the land and the
// tiles just written, so the forests in the files are the ones the program
// itself would scatter on them.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "datagen.h"
#include "kit/output.h"
#include "math/random_generator.h"
#include "platform/platform.h"
#include "world/terrain.h"

namespace datagen {

namespace {

const char* const kContextClass = "DATAGEN";

// The tiles load as textures, so the generator needs a GL context of its
// own: a small window that lives for this step only. The platform runs
// headless meanwhile, so a missing list is recorded instead of asking a
// person to press OK.
class ScratchGlContext {
public:
    ScratchGlContext() {
        platform::headless::enable({});
        platform::registerWindowClass(kContextClass, platform::defaultWindowProc);
        window_ = platform::createWindow(kContextClass, "datagen", 64, 64, false);
        context_ = platform::createGlContext(window_);
        ready_ = context_ != nullptr && platform::makeCurrent(window_, context_);
    }
    ~ScratchGlContext() {
        platform::makeCurrent(nullptr, nullptr);
        platform::deleteGlContext(context_);
        platform::destroyWindow(window_);
        platform::unregisterWindowClass(kContextClass);
        platform::headless::disable();
    }
    ScratchGlContext(const ScratchGlContext&) = delete;
    ScratchGlContext& operator=(const ScratchGlContext&) = delete;
    bool ready() const { return ready_; }

private:
    platform::WindowHandle window_ = nullptr;
    platform::GlContextHandle context_ = nullptr;
    bool ready_ = false;
};

}  // namespace

bool writeTerrainTrees(OutputTree& out) {
    namespace fs = std::filesystem;
    const std::string folder = out.fullPath("tkorea/");
    const std::string treeFolder = out.fullPath("tkorea/tree/");
    std::error_code error;
    // Blocks without trees get no file: files of an earlier land must not stay.
    fs::remove_all(treeFolder, error);
    fs::create_directories(treeFolder, error);
    if (error) {
        std::fprintf(stderr, "datagen: cannot make %s\n", treeFolder.c_str());
        return false;
    }

    ScratchGlContext gl;
    if (!gl.ready()) {
        std::fprintf(stderr, "datagen: the tree files need a GL context (a display)\n");
        return false;
    }
    // The terrain is large: it lives on the heap for the step.
    auto terrain = std::make_unique<Terrain>();
    terrain->treesEnabled = 0;  // read no tree files while making them
    if (!terrain->load(nullptr, nullptr, folder.c_str(), 0.0025f, 0.0024f)) return false;
    RandomGenerator random;
    random.reset(1979.0f, 415.0f);
    // What the developer key in the flight asks for: 700 a block, 19 to 45 m, three kinds.
    terrain->generateTrees(700, 19.0f, 45.0f, 3, treeFolder.c_str(), &random);
    terrain->unload();
    return true;
}

}  // namespace datagen
