// A picture file as a pixbuf, decoded in the program: reading its pixmap
// back from the X server would wait for the server.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

// The picture of a pixmap resource as three channels without alpha, black
// where the file has no colour: the pixels of its pixmap. NULL when it is
// unknown, unreadable or not of the form the data generator writes.
GdkPixbuf *LoadPixbuf(short id);
