// Where generated files go: paths relative to the data folder, folders made
// on demand, and the texture-list lines that name the files as the program
// opens them (from the repository root, "data/..." in lower case).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/raster.h"

namespace datagen {

class OutputTree {
public:
    explicit OutputTree(std::string root) : root_(std::move(root)) {}

    const std::string& root() const { return root_; }
    std::string fullPath(const std::string& relative) const;

    // channels 3 or 4; full-colour pictures are dithered.
    bool writeTga(const std::string& relative, const Canvas& canvas, int channels, bool dither = true);
    bool writeTgaBytes(const std::string& relative, int width, int height, int bitsPerPixel,
                       const std::vector<uint8_t>& bytes);
    bool writeBmpBytes(const std::string& relative, int width, int height, const std::vector<uint8_t>& rgb);
    // A TGA passed through the texture loader's scrambling; relative ends in "e".
    bool writeScrambledTga(const std::string& relative, const Canvas& canvas, int channels);
    bool writeText(const std::string& relative, const std::string& text);
    bool writeBytes(const std::string& relative, const std::vector<uint8_t>& bytes);

    // "T data/<relative>" and a line feed.
    static std::string listLine(const std::string& relative);

private:
    bool makeParent(const std::string& full) const;
    std::string root_;
};

}  // namespace datagen
