// The interface's small pictures: buttons (drawn opaque, so every pixel of
// the rectangle counts), the prompt panel, the menu band, the pointer and
// the tracer sprite.
#pragma once

#include <string>

#include "kit/raster.h"

namespace datagen {

enum class ButtonIcon { None, Monitor, Speaker };

struct ButtonSpec {
    int width, height;
    std::string label;
    ButtonIcon icon;
    Color accent;
};

Canvas buttonPicture(const ButtonSpec& button, bool hover);
Canvas promptPanel(int width, int height);
Canvas menuBand(int width, int height);
// A gun-sight reticle centred in the square: the pointer's hot spot.
Canvas pointerPicture(int size);
Canvas tracerPicture(int size);

}  // namespace datagen
