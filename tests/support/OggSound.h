#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/WavFormat.h"

namespace testing_support {

// Decodes a whole Ogg Vorbis file to 16-bit samples, interleaved by channel
// (libvorbisfile): what a player hears of the shipped music. False, with
// `error` set, when the file is not one.
bool DecodeOgg(const std::string& path, engine::WavFormat& format, std::vector<std::int16_t>& samples,
               std::string& error);

// Writes mono samples as an Ogg Vorbis file the way the sound tool does; the
// test fails if it cannot.
void WriteOgg(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples);

}  // namespace testing_support
