#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "WholeFile.h"

namespace synth {
namespace {

void Append(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// The encoder's state, let go of in the reverse order it was made.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  bool analysing = false;
  bool streaming = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (streaming) ogg_stream_clear(&stream);
    if (analysing) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // Hands every block the analysis has ready to the stream, and the pages
  // that fills to `out`.
  void Drain(std::string& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
      }
    }
  }
};

}  // namespace

std::string OggWriter::Bytes(int sampleRate, const std::vector<std::int16_t>& samples, std::string& error) {
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, 1, sampleRate, kQuality) != 0) {
    error = "the Vorbis encoder takes no mono sound at " + std::to_string(sampleRate) + " Hz";
    return {};
  }
  vorbis_comment_add_tag(&e.comment, "ENCODER", "morvelinta synth");
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  e.analysing = true;
  // A fixed stream number, so that a build makes the same bytes each time.
  ogg_stream_init(&e.stream, 1);
  e.streaming = true;

  std::string out;
  ogg_packet id, comments, codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &id);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  ogg_page page;
  // The headers end a page of their own, as players expect.
  while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);

  constexpr std::size_t kChunk = 4096;
  for (std::size_t from = 0; from < samples.size(); from += kChunk) {
    const std::size_t n = std::min(kChunk, samples.size() - from);
    float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) buffer[0][i] = static_cast<float>(samples[from + i]) / 32768.0f;
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
    e.Drain(out);
  }
  vorbis_analysis_wrote(&e.dsp, 0);  // the end of the sound
  e.Drain(out);
  while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);
  return out;
}

bool OggWriter::Write(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples,
                      std::string& error) {
  const std::string bytes = Bytes(sampleRate, samples, error);
  return !bytes.empty() && WholeFile::Write(path, bytes, error);
}

}  // namespace synth
