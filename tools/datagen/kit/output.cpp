/*
 * Writes generated files under one root folder. Each writer joins the root and a relative path,
 * creates missing parent folders and writes the file. On failure it prints a message to stderr and
 * returns false. TGA and BMP encoding is handed to the media image functions. writeScrambledTga
 * writes a plain TGA beside its target, reads it back, deletes it, scrambles the bytes and writes
 * them to the target.
 */
#include "kit/output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "media/image_files.h"
#include "media/scrambled_file.h"

namespace datagen {

// Joined with "/" on every platform.
std::string OutputTree::fullPath(const std::string& relative) const { return root_ + "/" + relative; }

bool OutputTree::makeParent(const std::string& full) const {
    std::error_code error;
    // The error_code overload reports failure instead of throwing, and folders that already exist
    // are not an error.
    std::filesystem::create_directories(std::filesystem::path(full).parent_path(), error);
    if (error) {
        std::fprintf(stderr, "datagen: cannot make the folder of %s\n", full.c_str());
        return false;
    }
    return true;
}

bool OutputTree::writeTgaBytes(const std::string& relative, int width, int height, int bitsPerPixel,
                               const std::vector<uint8_t>& bytes) {
    const std::string full = fullPath(relative);
    if (!makeParent(full)) return false;
    if (!::writeTga(full.c_str(), width, height, bitsPerPixel, bytes.data())) {
        std::fprintf(stderr, "datagen: cannot write %s\n", full.c_str());
        return false;
    }
    return true;
}

bool OutputTree::writeTga(const std::string& relative, const Canvas& canvas, int channels, bool dither) {
    // bitsPerPixel is channels times 8, so 24 for RGB and 32 for RGBA.
    return writeTgaBytes(relative, canvas.width, canvas.height, channels * 8, canvas.toBytes(channels, dither));
}

bool OutputTree::writeBmpBytes(const std::string& relative, int width, int height, const std::vector<uint8_t>& rgb) {
    const std::string full = fullPath(relative);
    if (!makeParent(full)) return false;
    if (!::writeBmp24(full.c_str(), width, height, rgb.data())) {
        std::fprintf(stderr, "datagen: cannot write %s\n", full.c_str());
        return false;
    }
    return true;
}

bool OutputTree::writeScrambledTga(const std::string& relative, const Canvas& canvas, int channels) {
    // The plain TGA goes through the one writer first, then is read back,
    // scrambled and replaced by the scrambled copy.
    const std::string plainRelative = relative + ".plain";
    // writeTga has already created the parent folder, so the write to full below needs no
    // makeParent.
    if (!writeTga(plainRelative, canvas, channels)) return false;
    const std::string plain = fullPath(plainRelative);
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(plain, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The plain copy is deleted before scrambling, whatever the final write does.
    std::remove(plain.c_str());
    scrambleBytes(bytes);
    const std::string full = fullPath(relative);
    // Truncation replaces any file already at the target path.
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "datagen: cannot write %s\n", full.c_str());
        return false;
    }
    return true;
}

bool OutputTree::writeText(const std::string& relative, const std::string& text) {
    const std::string full = fullPath(relative);
    if (!makeParent(full)) return false;
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out << text;
    // Checking the stream after writing catches a failed open and a failed write alike.
    if (!out) {
        std::fprintf(stderr, "datagen: cannot write %s\n", full.c_str());
        return false;
    }
    return true;
}

bool OutputTree::writeBytes(const std::string& relative, const std::vector<uint8_t>& bytes) {
    const std::string full = fullPath(relative);
    if (!makeParent(full)) return false;
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "datagen: cannot write %s\n", full.c_str());
        return false;
    }
    return true;
}

// The relative path is used exactly as given: "a/b.tga" becomes "T data/a/b.tga" and a line feed.
std::string OutputTree::listLine(const std::string& relative) { return "T data/" + relative + "\n"; }

}  // namespace datagen
