/*
 * Makes test tones and packs 16-bit samples into complete WAV or Ogg Vorbis files held in memory.
 * Samples are interleaved, so the channel count given to an encoder must equal the number of
 * frequencies the tone was made from. Both encoders append bytes to a string and leave writing it
 * to the caller.
 */
#include "tools/sample-data/AudioEncoders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vorbis/vorbisenc.h>

namespace SampleData {
namespace {

// Lowest byte first: 0x1234 in 2 bytes gives 34 12. Higher bytes are dropped, and more than 4
// would shift past the value's width.
void PutLE(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char(value >> (8 * i)));
}

void AppendPage(std::string& out, const ogg_page& page)
{
    // The page only points into the stream's own memory, so its bytes are copied before the next
    // libogg call can reuse them.
    out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}

}  // namespace

std::vector<int16_t> SineTone(double seconds, int rate, const std::vector<double>& hertzPerChannel, double amplitude)
{
    const double kTau = 6.283185307179586;
    size_t frames = size_t(seconds * rate);
    size_t channels = hertzPerChannel.size();
    std::vector<int16_t> samples(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        // Amplitude 1 peaks at 32767; anything above it would no longer fit 16 bits.
        for (size_t c = 0; c < channels; ++c)
            samples[i * channels + c] =
                int16_t(std::lround(32767.0 * amplitude * std::sin(kTau * hertzPerChannel[c] * double(i) / rate)));
    }
    return samples;
}

std::string EncodeWav(const std::vector<int16_t>& samples, int channels, int rate, int bits)
{
    uint32_t bytesPerSample = uint32_t(bits / 8);
    uint32_t dataSize = uint32_t(samples.size()) * bytesPerSample;
    std::string out = "RIFF";
    // The size excludes the 8 bytes before it: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data header make 36. A hundred 16-bit samples give 200 data bytes and 236 here.
    PutLE(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);
    PutLE(out, uint32_t(channels), 2);
    PutLE(out, uint32_t(rate), 4);
    PutLE(out, uint32_t(rate) * uint32_t(channels) * bytesPerSample, 4);
    PutLE(out, uint32_t(channels) * bytesPerSample, 2);
    PutLE(out, uint32_t(bits), 2);
    out += "data";
    PutLE(out, dataSize, 4);
    for (int16_t sample : samples) {
        // Eight-bit WAV is unsigned with silence at 128: -32768 becomes 0 and 32767 becomes 255.
        if (bits == 8)
            out.push_back(char(uint8_t((sample >> 8) + 128)));
        else
            PutLE(out, uint16_t(sample), 2);
    }
    return out;
}

bool EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate, float quality, std::string& out)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        std::fprintf(stderr, "sample-data: the Vorbis encoder refused %d channels at %d Hz\n", channels, rate);
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "Sample tone");
    vorbis_comment_add_tag(&comment, "ENCODER", "sample-data");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    out.clear();
    // Flushing forces the headers out on their own pages, since Vorbis audio must begin on a fresh
    // page.
    while (ogg_stream_flush(&stream, &page) != 0)
        AppendPage(out, page);

    const size_t kChunkFrames = 4096;
    size_t frames = samples.size() / size_t(channels);
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        size_t chunk = std::min(kChunkFrames, frames - done);
        // Writing zero frames tells the encoder that the input is over. With 10000 frames the
        // chunks are 4096, 4096, 1808 and then 0.
        if (chunk == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(chunk));
            for (size_t i = 0; i < chunk; ++i) {
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = float(samples[(done + i) * size_t(channels) + size_t(c)]) / 32768.0f;
            }
            vorbis_analysis_wrote(&dsp, int(chunk));
            done += chunk;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(out, page);
                    // The last page, not the last sample, ends the outer loop, so packets still
                    // held by the encoder are written.
                    if (ogg_page_eos(&page))
                        ended = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

}  // namespace SampleData
