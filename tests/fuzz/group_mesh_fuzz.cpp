// Any bytes as a grouped model file: every triangle names vertices that
// exist, the tables keep their limits and no NaN reaches a normal. The file
// is read through a path, the way the program reads it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_input_file.h"
#include "scene/group_mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInputFile input(data, size, "group_mesh_fuzz");
    const char* path = input.pathOrNull();
    if (path == nullptr) return 0;
    GroupMesh mesh;
    if (!mesh.load(path, 1.13187f)) {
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
