// PGL graphics files as this program writes and reads them: a header, a
// fixed block of default-state records, one raster record, a run-length-coded
// block per row, and the end marks. Every word is 16 bits, low byte first.
//
// The writer keeps one file open at a time and buffers its output whole; the
// bytes reach the file, in the order they are produced, at PglClose. Use: PglOpen,
// PglBeginRaster, PglWriteRow for each row in order, PglEndRaster, PglClose.
//
// The reader checks the header, the default-state records, the raster
// record, every row block and the end marks, and decodes the raster. It never
// reads past the end of the data: a truncated or malformed file is refused
// with a one-line reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/image.h"

// The largest width and height of an image the program captures: the
// largest device less its last column and row, which are not captured.
constexpr int kPglMaxSide = kMaxDeviceSide - 1;

// The size in bytes of the largest file of an image of width x height
// pixels that the reader accepts: every row coded at its longest, one
// (count, value) pair per packed byte.
std::size_t PglLargestFileBytes(int width, int height);

// PglOpen's error code when the file cannot be created.
constexpr int kPglCannotCreate = 1002;

// Creates the file and writes the header for an image of width x height
// pixels and the default-state records. error is 0 on success or
// kPglCannotCreate, after which every later operation writes nothing to a
// file until the next PglOpen (the bytes are still produced, see
// PglLastFileBytes). The file replaces an existing one as a ReplacementFile
// (see safe_file.h): it is written under a temporary name beside it and
// PglClose puts it in place in one rename, so a symbolic link of that name is
// replaced, never written through, and a named pipe, a directory or a device
// of that name is refused. When a write fails, PglClose removes both the new
// file and the old one.
void PglOpen(const std::string& file_name, int width, int height, int& error);

// Writes the raster record: x, y, width, height, bits per pixel and packing
// (1 for run-length-coded rows). Rows are coded at this width.
void PglBeginRaster(int x, int y, int width, int height, int bits_per_pixel, int packing);

// Packs the first raster-width pixels of the row two to a byte (first pixel
// in the low half, colours reduced to 4 bits), codes the packed bytes as
// (count, value) pairs standing for count + 1 equal bytes, and writes the row
// block: row number, coded length n, the n bytes, n again. A row shorter
// than the raster width is taken as padded with colour 0.
void PglWriteRow(int row, std::span<const std::uint16_t> pixels);

// Writes the end-of-raster word FFFF.
void PglEndRaster();

// Writes the end byte, empties the buffer to the file and closes it.
void PglClose();

// The bytes of the file of the last PglOpen ... PglClose, whether or not the
// file itself could be created or written (so that a capture can be handed
// on without reading it back); empty before the first PglOpen.
const std::string& PglLastFileBytes();

// The coded bytes (count, value pairs) of a row of packed bytes, as
// PglWriteRow writes them between its two length words.
std::string PglCodeRow(std::span<const std::uint8_t> packed);

// Decodes a whole file's bytes. An image wider or taller than kPglMaxSide
// is refused before any memory is taken for it.
bool DecodePgl(std::span<const std::uint8_t> bytes, IndexedImage& image, std::string& error);

// Reads and decodes the file path. Only a regular file is read (a symbolic
// link is not followed, a named pipe is refused without waiting), and one
// larger than PglLargestFileBytes(kPglMaxSide, kPglMaxSide) is refused
// before it is read. error is one line that begins with the path.
bool ReadPglFile(const std::string& path, IndexedImage& image, std::string& error);
