// A set of loaded models looked up by the start of their file name: the
// airport's buildings name their model so ("data/airport/tower" finds
// "data/airport/tower.obj").
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "scene/model.h"

constexpr std::size_t kMaxListedMeshes = 16;

struct MeshList {
    std::vector<std::unique_ptr<Model>> models;

    // Loads the model file and keeps it; a file that does not load (reported
    // by Model::load) or a full list keeps nothing and gives false.
    bool load(const char* path);
    // The first model whose path begins with name, or null.
    Model* find(const char* name) const;
};
