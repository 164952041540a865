// The files a script asks for: the window's picture and the last frame's draw log; and, for the
// tests that compare the two drawing paths, a hash of the picture after every frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace script {

// Opens an output for writing as the game opens its inputs: a regular file or a new one, never
// blocking on a FIFO or touching a device; null otherwise. Emptied only once it is known to be
// a regular file.
std::FILE* OpenOutput(const std::string& path);

// A 24-bit bottom-up BMP of 0x00RRGGBB pixels given top row first; false if not written.
bool WriteBmp24(const std::string& path, int width, int height, const std::uint32_t* pixels);
// One line per entry, each ended by a newline; false if not written.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines);

// A 64-bit hash of a picture's pixels; pictures that differ in any pixel hash apart, short of a
// vanishingly unlikely collision.
std::uint64_t HashPixels(int width, int height, const std::uint32_t* pixels);
// When the environment names a file in KOBANZA_FRAME_HASHES, one line per presented frame goes
// there: the tick's number (frames slept through count too), the script line that asked for it,
// and the picture's hash.
void NoteFrameHash(std::uint32_t frame, int line, int width, int height,
                   const std::uint32_t* pixels);
void WriteFrameHashes();

}  // namespace script
