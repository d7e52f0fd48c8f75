/*
 * Owns up to kMaxListedMeshes models loaded by path and finds one by a prefix of its stored path.
 */
#include "scene/mesh_list.h"

#include <cstring>

bool MeshList::load(const char* path) {
    if (path == nullptr || models.size() >= kMaxListedMeshes) return false;
    auto model = std::make_unique<Model>();
    if (!model->load(path)) return false;
    models.push_back(std::move(model));
    return true;
}

Model* MeshList::find(const char* name) const {
    if (name == nullptr) return nullptr;
    const std::size_t length = std::strlen(name);
    for (const auto& model : models)
        if (model->path.compare(0, length, name) == 0) return model.get();
    return nullptr;
}
