// The choose-background dialog: a notebook of patterns, gradients, pictures
// and random choices with their thumbnails, a preview, OK and Cancel. It is
// modal by its input grab and runs in the main loop: DoChooseBackgroundDialog
// returns while it is still open.
#pragma once

#include <array>
#include <string>

void DoChooseBackgroundDialog();
// The 64 row colours (red, green, blue; 16 bits each) of a gradient
// specification "name top-r top-g top-b bottom-r bottom-g bottom-b" (hex);
// false when it cannot be read.
bool GradientThumbnailRows(const std::string &spec, std::array<std::array<unsigned short, 3>, 64> *rows);
