// datagen <output-root>: writes the generated part of the data tree.
#include <cstdio>

#include "datagen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: datagen <data folder>\n");
        return 2;
    }
    if (!datagen::generateDataTree(argv[1])) {
        std::fprintf(stderr, "datagen: generation failed\n");
        return 1;
    }
    return 0;
}
