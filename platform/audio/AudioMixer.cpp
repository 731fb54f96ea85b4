#include "platform/audio/AudioMixer.h"

#include "platform/audio/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform {

namespace {

// The ring as a resampler source: frames wrap around to its start.
struct RingSource {
    const WaveFormat& format;
    const uint8_t* ring;
    uint64_t frames;

    void Frame(uint64_t index, int32_t& left, int32_t& right) const
    {
        DecodePcmFrame(format, ring + (index % frames) * format.FrameBytes(), left, right);
    }
};

}  // namespace

int32_t GainFromAttenuation(int32_t hundredths)
{
    if (hundredths >= 0)
        return 65536;
    if (hundredths <= AudioMixer::kSilence)
        return 0;
    return int32_t(std::lround(65536.0 * std::pow(10.0, hundredths / 2000.0)));
}

AudioMixer::AudioMixer(uint32_t rate) : rate_(rate), accumulator_(size_t(kChunkFrames) * 2) {}

AudioMixer::Voice* AudioMixer::Find(int voice)
{
    return voice >= 0 && voice < kVoiceCount && inUse_[voice] ? &voices_[voice] : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(int voice) const
{
    return voice >= 0 && voice < kVoiceCount && inUse_[voice] ? &voices_[voice] : nullptr;
}

int AudioMixer::CreateVoice(std::shared_ptr<const SoundClip> clip)
{
    if (!clip)
        return -1;
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kVoiceCount; ++i) {
        if (!inUse_[i]) {
            inUse_[i] = true;
            voices_[i] = Voice{std::move(clip)};
            return i;
        }
    }
    return -1;
}

void AudioMixer::ReleaseVoice(int voice)
{
    std::shared_ptr<const SoundClip> last;  // freed outside the lock
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        last = std::move(v->clip);
        *v = Voice{};
        inUse_[voice] = false;
    }
}

void AudioMixer::StartVoice(int voice, bool loop)
{
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        v->position = 0;
        v->loop = loop;
        v->playing = true;
    }
}

void AudioMixer::StopVoice(int voice)
{
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice))
        v->playing = false;
}

bool AudioMixer::IsVoicePlaying(int voice) const
{
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v && v->playing;
}

void AudioMixer::SetVoiceAttenuation(int voice, int32_t hundredths)
{
    int32_t gain = GainFromAttenuation(hundredths);
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice))
        v->gain = gain;
}

int AudioMixer::VoicesInUse() const
{
    std::lock_guard lock(mutex_);
    return int(std::count(inUse_.begin(), inUse_.end(), true));
}

bool AudioMixer::OpenStream(const WaveFormat& format, uint32_t ringBytes)
{
    if (!format.IsPlayable() || ringBytes < format.FrameBytes())
        return false;
    auto stream = std::make_unique<Stream>();
    stream->format = format;
    stream->ringFrames = ringBytes / format.FrameBytes();
    stream->ring.assign(size_t(stream->ringFrames * format.FrameBytes()), 0);
    stream->step = Resampler::Step(format.samplesPerSecond, rate_);
    std::unique_ptr<Stream> old;
    std::lock_guard lock(mutex_);
    old = std::move(stream_);
    stream_ = std::move(stream);
    return true;
}

void AudioMixer::CloseStream()
{
    std::unique_ptr<Stream> old;
    std::lock_guard lock(mutex_);
    old = std::move(stream_);
}

void AudioMixer::StartStream()
{
    std::lock_guard lock(mutex_);
    if (stream_)
        stream_->playing = true;
}

void AudioMixer::StopStream()
{
    std::lock_guard lock(mutex_);
    if (stream_)
        stream_->playing = false;
}

bool AudioMixer::StreamPlayPosition(uint32_t& offset) const
{
    std::lock_guard lock(mutex_);
    if (!stream_)
        return false;
    offset = uint32_t((stream_->position >> 32) * stream_->format.FrameBytes());
    return true;
}

bool AudioMixer::WriteStream(uint32_t offset, const uint8_t* data, uint32_t size)
{
    std::lock_guard lock(mutex_);
    if (!stream_ || size > stream_->ring.size())
        return false;
    size_t ringSize = stream_->ring.size();
    size_t at = offset % ringSize;
    size_t first = std::min<size_t>(size, ringSize - at);
    std::memcpy(stream_->ring.data() + at, data, first);
    std::memcpy(stream_->ring.data(), data + first, size - first);
    return true;
}

void AudioMixer::SetStreamAttenuation(int32_t hundredths)
{
    int32_t gain = GainFromAttenuation(hundredths);
    std::lock_guard lock(mutex_);
    if (stream_)
        stream_->gain = gain;
}

uint32_t AudioMixer::StreamRingBytes() const
{
    std::lock_guard lock(mutex_);
    return stream_ ? uint32_t(stream_->ring.size()) : 0;
}

void AudioMixer::MixVoice(Voice& voice, int32_t* into, int frames)
{
    const int16_t* samples = voice.clip->Samples().data();
    size_t total = voice.clip->Frames();
    int32_t gain = voice.gain;
    int done = 0;
    while (done < frames) {
        size_t run = std::min<size_t>(total - voice.position, size_t(frames - done));
        const int16_t* from = samples + voice.position * 2;
        int32_t* to = into + done * 2;
        for (size_t i = 0; i < run * 2; ++i)
            to[i] += (from[i] * gain) >> 16;
        done += int(run);
        voice.position += run;
        if (voice.position >= total) {
            voice.position = 0;
            if (!voice.loop) {
                voice.playing = false;
                return;
            }
        }
    }
}

void AudioMixer::MixStream(int32_t* into, int frames)
{
    Stream& s = *stream_;
    RingSource source{s.format, s.ring.data(), s.ringFrames};
    int32_t gain = s.gain;
    Resampler::Run(source, s.position, s.step, frames, [&](int32_t left, int32_t right) {
        into[0] += (left * gain) >> 16;
        into[1] += (right * gain) >> 16;
        into += 2;
    });
    s.position %= s.ringFrames << 32;
}

void AudioMixer::Mix(int16_t* out, int frames)
{
    std::lock_guard lock(mutex_);
    while (frames > 0) {
        int chunk = std::min(frames, kChunkFrames);
        int32_t* acc = accumulator_.data();
        std::fill(acc, acc + chunk * 2, 0);
        for (int i = 0; i < kVoiceCount; ++i) {
            if (inUse_[i] && voices_[i].playing)
                MixVoice(voices_[i], acc, chunk);
        }
        if (stream_ && stream_->playing)
            MixStream(acc, chunk);
        for (int i = 0; i < chunk * 2; ++i)
            out[i] = int16_t(std::clamp(acc[i], -32768, 32767));
        out += chunk * 2;
        frames -= chunk;
    }
}

}  // namespace Platform
