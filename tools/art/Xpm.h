// Writes a cairo image surface as an XPM 3 file.
#pragma once
#include <cairo.h>
#include <string>

namespace art {

// Pixels whose alpha is below one half become the colour None unless `opaque`
// is set; then every pixel is written with its colour (alpha ignored).
// Returns false (with a message on stderr) when the file cannot be written.
bool WriteXpm(cairo_surface_t *surface, const std::string &path, bool opaque);

}  // namespace art
