// Any bytes as a grouped model file: every triangle names vertices that
// exist, the tables keep their limits and no NaN reaches a normal. The file
// goes through a temporary path, the way the program reads it.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "scene/group_mesh.h"

namespace {

// One file per fuzzing process, removed when it ends.
struct TempFile {
    std::string path = "/tmp/group_mesh_fuzz_" + std::to_string(getpid()) + ".obj";
    ~TempFile() { std::remove(path.c_str()); }
};

const std::string& tempPath() {
    static const TempFile file;
    return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(tempPath().c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    GroupMesh mesh;
    if (!mesh.load(tempPath().c_str(), 1.13187f)) {
        if (mesh.vertexCount() != 0 || mesh.groupCount() != 0) std::abort();
        return 0;
    }
    if (mesh.groupCount() > kMaxMeshGroups || mesh.pivotCount > kMaxMeshPivots ||
        mesh.pointCount > kMaxMeshPoints)
        std::abort();
    if (mesh.vertexNormals.size() != mesh.vertices.size() || std::isnan(mesh.radius)) std::abort();
    for (const Vector3& n : mesh.vertexNormals)
        if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) std::abort();
    for (const MeshGroup& group : mesh.groups) {
        if (group.name.size() > kMaxGroupName) std::abort();
        if (group.material.blendSource < 0 || group.material.blendSource > 10 ||
            group.material.blendDestination < 0 || group.material.blendDestination > 10)
            std::abort();
        for (const MeshTriangle& t : group.triangles)
            for (uint32_t v : t.vertexIndex)
                if (v >= static_cast<uint32_t>(mesh.vertexCount())) std::abort();
    }
    return 0;
}
