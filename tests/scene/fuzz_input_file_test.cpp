// The model fuzz targets hand each input to the loaders as a file; that file
// must hold the bytes and never be left in a folder, whatever ends the run.
#include "fuzz/fuzz_input_file.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace {

std::string readAll(const char* path) {
    std::string bytes;
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return "<no file>";
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) bytes += static_cast<char>(c);
    std::fclose(f);
    return bytes;
}

TEST(FuzzInputFile, holdsTheBytesUnderNoNameInAnyFolder) {
    const std::string inputs[] = {"", std::string("v 1 2 3\n\0\xff f 1 2 3", 17)};
    for (const std::string& bytes : inputs) {
        FuzzInputFile input(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                            "fuzz_input_test");
        ASSERT_NE(input.pathOrNull(), nullptr);
        // Read twice, as the loaders do.
        EXPECT_EQ(readAll(input.pathOrNull()), bytes);
        EXPECT_EQ(readAll(input.pathOrNull()), bytes);

        // What the path leads to has no name a later run could trip over.
        char target[PATH_MAX];
        ssize_t length = readlink(input.pathOrNull(), target, sizeof target - 1);
        ASSERT_GT(length, 0);
        target[length] = '\0';
        struct stat info;
        EXPECT_NE(stat(target, &info), 0) << target << " is a file in a folder";
    }
}

}  // namespace
