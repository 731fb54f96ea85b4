/*
 * Feeds a looping stream buffer in the mixer from a decoded source, a piece at a time. Opening a
 * track makes a ring in its format or keeps the present one. Each refill then measures how far the
 * play position is ahead of the write offset and fills that gap with PCM, silence or both. The
 * write offset and the count of silent bytes since the last data carry over between refills. Mixer
 * and provider are borrowed pointers, so both must outlive the stream.
 */
#include "client/sound/StreamSound.h"

#include "client/sound/SoundProvider.h"
#include "engine/core/Clock.h"
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace {

bool SameFormat(const Platform::WaveFormat& a, const Platform::WaveFormat& b)
{
    return a.channels == b.channels && a.samplesPerSecond == b.samplesPerSecond && a.bitsPerSample == b.bitsPerSample;
}

}  // namespace

StreamSound::~StreamSound()
{
    Close();
}

void StreamSound::Close()
{
    if (provider_)
        provider_->Close();
    if (hasRing_)
        mixer_->CloseStream();
    // started_ stays set, so a ring made after a close begins playing at once.
    hasRing_ = false;
}

int32_t StreamSound::AttenuationFor(float volume)
{
    if (volume < 0.00001f)
        return Platform::AudioMixer::kSilence;
    // Volumes above 1 count as 1 and give 0; a volume of 0.5 gives -10000 x 0.25 = -2500.
    float quiet = 1.0f - std::min(volume, 1.0f);
    return int32_t(std::trunc(-10000.0f * quiet * quiet));
}

bool StreamSound::Open(const std::string& path, Platform::AudioMixer* mixer, SoundProvider* provider, float volume)
{
    mixer_ = mixer;
    provider_ = provider;
    volume_ = volume;
    if (!provider_)
        return true;
    if (!mixer_ || !provider_->Open(path))
        return false;
    trackLengthMs_ = provider_->GetLengthMs();
    return MakeRing();
}

bool StreamSound::OpenNext(const std::string& path)
{
    if (!mixer_ || !provider_ || !provider_->Open(path))
        return false;
    trackLengthMs_ = provider_->GetLengthMs();
    // A ring in another format is kept here, because it still holds the last track's tail; Update
    // replaces it later.
    return hasRing_ || MakeRing();
}

bool StreamSound::MakeRing()
{
    Platform::WaveFormat format;
    provider_->GetFormat(format);
    if (!mixer_->OpenStream(format, kRingBytes))
        return false;
    hasRing_ = true;
    ringFormat_ = format;
    writeOffset_ = 0;
    silenceSinceData_ = 0;
    mixer_->SetStreamAttenuation(AttenuationFor(volume_));
    if (started_)
        mixer_->StartStream();
    return true;
}

void StreamSound::Start()
{
    started_ = true;
    startMs_ = Brisk::GetTickMs();
    if (hasRing_)
        mixer_->StartStream();
}

void StreamSound::SetVolume(float volume)
{
    volume_ = volume;
    if (hasRing_)
        mixer_->SetStreamAttenuation(AttenuationFor(volume));
}

uint32_t StreamSound::GetFreeBytes() const
{
    uint32_t play = 0;
    if (!mixer_->StreamPlayPosition(play))
        return 0;
    uint32_t ring = mixer_->StreamRingBytes();
    // Equal offsets count as no free space, so a new ring takes data only once the voice has
    // moved. With play at 1000 and the write offset at 130000, 1000 + 131072 - 130000 = 2072 bytes
    // are free.
    return play >= writeOffset_ ? play - writeOffset_ : play + ring - writeOffset_;
}

bool StreamSound::Update()
{
    if (!hasRing_)
        return false;
    // Reading the request also clears it, so one skip ends one track and not the next as well.
    if (skip_.exchange(false))
        return false;
    if (busy_.exchange(true))
        return false;
    timePlayedMs_ = uint32_t(Brisk::GetTickMs() - startMs_);
    bool result = true;
    Platform::WaveFormat format;
    provider_->GetFormat(format);
    uint32_t free = GetFreeBytes();
    // A track with no bytes left goes to the branch below even if its format differs, so its end
    // is still reported.
    if (!SameFormat(format, ringFormat_) && provider_->GetBytesLeft() > 0) {
        // The next track waits until the last one's data has played out.
        if (silenceSinceData_ >= mixer_->StreamRingBytes())
            MakeRing();
        else
            WriteSilence(free);
    } else if (free > 0) {
        uint32_t left = provider_->GetBytesLeft();
        if (left == 0) {
            WriteSilence(free);
            result = false;
        } else if (left >= free) {
            result = WriteFromProvider(free) > 0;
        } else {
            // The track's tail is topped up with silence and still counts as music; the next
            // refill with free space finds nothing left and reports the end.
            result = WriteFromProvider(left) == left && WriteSilence(free - left) > 0;
        }
    }
    busy_ = false;
    return result;
}

uint32_t StreamSound::WriteFromProvider(uint32_t bytes)
{
    uint32_t written = Write(bytes, true);
    if (written > 0)
        silenceSinceData_ = 0;
    return written;
}

uint32_t StreamSound::WriteSilence(uint32_t bytes)
{
    uint32_t written = Write(bytes, false);
    silenceSinceData_ += written;
    return written;
}

// Fills the range from the write offset, split where it wraps past the ring's end;
// reading stops after a region the provider could not fill.
uint32_t StreamSound::Write(uint32_t bytes, bool fromProvider)
{
    uint32_t ring = mixer_->StreamRingBytes();
    if (ring == 0 || bytes > ring)
        return 0;
    // With the write offset at 130000, 2072 bytes split into 1072 up to the ring's end and 1000
    // from its start.
    uint32_t regions[2] = {std::min(bytes, ring - writeOffset_), 0};
    regions[1] = bytes - regions[0];
    uint32_t total = 0;
    for (uint32_t length : regions) {
        if (length == 0)
            continue;
        scratch_.assign(length, 0);
        uint32_t filled = length;
        // A negative answer becomes 0; cast unclamped, it would turn into a huge length.
        if (fromProvider)
            filled = uint32_t(std::max(provider_->Read(scratch_.data(), int32_t(length)), 0));
        if (filled > 0 && !mixer_->WriteStream(writeOffset_, scratch_.data(), filled))
            return total;
        writeOffset_ = (writeOffset_ + filled) % ring;
        total += filled;
        if (filled < length)
            break;
    }
    return total;
}
