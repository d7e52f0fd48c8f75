// The list the airport finds its building models in: a model is found by
// the start of its path, the first one in load order wins, and what does
// not load is not kept.
#include <gtest/gtest.h>

#include <string>

#include "scene/mesh_list.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"

namespace {

const char* const kTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

TEST(MeshList, FindsTheFirstModelWhosePathBeginsWithTheName) {
    testsupport::TempWorkingDir dir;
    testsupport::GlTestContext gl;
    ASSERT_TRUE(gl.ok());
    dir.writeFile("m/radarbase.obj", kTriangle);
    dir.writeFile("m/radardome.obj", kTriangle);
    MeshList list;
    ASSERT_TRUE(list.load("m/radarbase.obj"));
    ASSERT_TRUE(list.load("m/radardome.obj"));
    EXPECT_FALSE(list.load("m/missing.obj"));
    EXPECT_FALSE(list.load(nullptr));
    ASSERT_EQ(list.models.size(), 2u);

    const struct {
        const char* name;
        const char* found;  // null: none
    } cases[] = {
        {"m/radarbase", "m/radarbase.obj"}, {"m/radardome", "m/radardome.obj"},
        {"m/radar", "m/radarbase.obj"},     {"m/radardome.obj", "m/radardome.obj"},
        {"m/radardome.obj2", nullptr},      {"radar", nullptr},
        {"m/missing", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Model* model = list.find(c.name);
        if (c.found == nullptr) {
            EXPECT_EQ(model, nullptr);
        } else {
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->path, c.found);
        }
    }
    EXPECT_EQ(list.find(nullptr), nullptr);

    // The list holds a fixed number of models.
    while (list.models.size() < kMaxListedMeshes) ASSERT_TRUE(list.load("m/radarbase.obj"));
    EXPECT_FALSE(list.load("m/radardome.obj"));
    EXPECT_EQ(list.models.size(), kMaxListedMeshes);
}

}  // namespace
