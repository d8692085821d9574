// zav_montage OUT.png COLUMNS FILE...: lays built pictures side by side on a
// table-green sheet (transparent parts show the green), for docs/.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUT.png COLUMNS FILE...\n", argv[0]);
    return 2;
  }
  int columns = std::max(1, std::atoi(argv[2]));
  std::vector<GdkPixbuf *> pictures;
  for (int i = 3; i < argc; ++i) {
    GError *error = nullptr;
    GdkPixbuf *p = gdk_pixbuf_new_from_file(argv[i], &error);
    if (!p) {
      std::fprintf(stderr, "%s: %s\n", argv[i], error->message);
      return 1;
    }
    pictures.push_back(p);
  }
  const int gap = 8;
  int cellW = 0, cellH = 0;
  for (GdkPixbuf *p : pictures) {
    cellW = std::max(cellW, gdk_pixbuf_get_width(p));
    cellH = std::max(cellH, gdk_pixbuf_get_height(p));
  }
  int rows = (int(pictures.size()) + columns - 1) / columns;
  int cols = std::min(columns, int(pictures.size()));
  GdkPixbuf *sheet = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, cols * (cellW + gap) + gap, rows * (cellH + gap) + gap);
  gdk_pixbuf_fill(sheet, 0x1E6B3AFF);
  for (size_t i = 0; i < pictures.size(); ++i) {
    GdkPixbuf *p = pictures[i];
    int w = gdk_pixbuf_get_width(p), h = gdk_pixbuf_get_height(p);
    int x = gap + int(i % cols) * (cellW + gap), y = gap + int(i / cols) * (cellH + gap);
    gdk_pixbuf_composite(p, sheet, x, y, w, h, x, y, 1, 1, GDK_INTERP_NEAREST, 255);
    g_object_unref(p);
  }
  GError *error = nullptr;
  if (!gdk_pixbuf_save(sheet, argv[1], "png", &error, nullptr)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error->message);
    return 1;
  }
  g_object_unref(sheet);
  return 0;
}
