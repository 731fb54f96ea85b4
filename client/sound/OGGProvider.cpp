#include "client/sound/OGGProvider.h"

#include "engine/core/Log.h"
#include "platform/files/Path.h"

#include <algorithm>
#include <string>
#include <vorbis/vorbisfile.h>

namespace {

// Gaps in the data (OV_HOLE) are skipped; this many in a row without a sample end
// the track like any other error.
constexpr int kMaxHolesInARow = 16;
// Enough of a track's notes to tell it by; a file's comments may be long.
constexpr size_t kMaxNoteBytes = 400;

// The stream's comments ("TITLE=...", "ENCODER=...") on one line, control characters
// blanked so that a file cannot write lines of its own into the log.
std::string OggNotes(const vorbis_comment& comments)
{
    std::string notes;
    for (int i = 0; i < comments.comments && notes.size() < kMaxNoteBytes; ++i) {
        if (!comments.user_comments[i])
            continue;
        if (!notes.empty())
            notes += "; ";
        for (const char* c = comments.user_comments[i]; *c && notes.size() < kMaxNoteBytes; ++c)
            notes += static_cast<unsigned char>(*c) < 0x20 ? ' ' : *c;
    }
    return notes;
}

}  // namespace

OGGProvider::OGGProvider() : decoder_(std::make_unique<OggVorbis_File>()) {}

OGGProvider::~OGGProvider()
{
    Close();
}

void OGGProvider::Close()
{
    if (open_)
        ov_clear(decoder_.get());  // closes the file too
    open_ = false;
    bytesLeft_ = 0;
}

bool OGGProvider::Open(const std::string& path)
{
    Close();
    std::FILE* file = std::fopen(Platform::NativePath(path).c_str(), "rb");
    if (!file)
        return false;
    std::fseek(file, 0, SEEK_END);
    long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    if (ov_open(file, decoder_.get(), nullptr, 0) != 0) {
        std::fclose(file);
        return false;
    }
    open_ = true;
    const vorbis_info* info = ov_info(decoder_.get(), -1);
    ogg_int64_t total = ov_pcm_total(decoder_.get(), -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < 1 || total < 0) {
        Close();
        return false;
    }
    channels_ = uint32_t(info->channels);
    rate_ = uint32_t(info->rate);
    fileSize_ = uint32_t(std::max(size, 0L));
    // A track's notes mean nothing to the player, and a track opens at every change
    // of music: they go to the log only.
    if (const vorbis_comment* comments = ov_comment(decoder_.get(), -1)) {
        if (const std::string notes = OggNotes(*comments); !notes.empty())
            Brisk::DebugLine("Ogg track %s: %s", path.c_str(), notes.c_str());
    }
    bytesLeft_ = uint32_t(std::min<ogg_int64_t>(total * channels_ * 2, UINT32_MAX));
    lengthMs_ = uint32_t(total / rate_ * 1000);
    bitstream_ = 0;
    return true;
}

int32_t OGGProvider::Read(uint8_t* buffer, int32_t length)
{
    if (!open_)
        return 0;
    int32_t done = 0;
    int holes = 0;
    while (done < length) {
        long got = ov_read(decoder_.get(), reinterpret_cast<char*>(buffer + done), length - done, 0, 2, 1, &bitstream_);
        if (got == 0) {
            ov_pcm_seek(decoder_.get(), 0);
            bytesLeft_ = 0;
            return 0;
        }
        if (got == OV_HOLE && ++holes < kMaxHolesInARow)
            continue;
        if (got < 0) {
            bytesLeft_ = 0;
            return done;
        }
        holes = 0;
        done += int32_t(got);
        bytesLeft_ -= std::min(bytesLeft_, uint32_t(got));
    }
    return done;
}

uint32_t OGGProvider::GetFormat(Platform::WaveFormat& format) const
{
    format.formatTag = Platform::WaveFormat::kPcm;
    format.channels = uint16_t(channels_);
    format.samplesPerSecond = rate_;
    format.bitsPerSample = 16;
    format.blockAlign = uint16_t(channels_ * 2);
    format.averageBytesPerSecond = format.blockAlign * rate_;
    return format.averageBytesPerSecond;
}
