// Pictures decoded ahead: while start-up waits for the X server, a worker
// thread reads and decodes the large XPM files that the first table is about
// to draw. Only the worker decodes the files handed to it, and it touches no
// toolkit state; the readers of XpmReader.h take a picture when they draw it,
// waiting for it when it is not ready yet, and send it from the main thread.
#pragma once

#include <memory>

#include "platform/XpmReader.h"

// Hands the file to the worker, which starts with the first file. A file
// already waiting, and every file once FinishDecodingAhead has run, is left
// to be read as usual.
void DecodeAhead(const char *path);

// The pixels of a file handed to the worker, once it has decoded them; each
// is taken once. Null for a file not handed over (or already taken) and for
// one that the worker could not decode: the caller then reads the file
// itself, with the usual results.
std::unique_ptr<DecodedXpm> TakeDecodedAhead(const char *path);

// The same for the file of a pixmap resource.
void DecodePictureAhead(short id);
// Drops the picture of a pixmap resource that was decoded in case it was needed.
void DropPictureAhead(short id);

// Start-up's pictures are drawn: drops what nobody took and ends the worker.
void FinishDecodingAhead();
