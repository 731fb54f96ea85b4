#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"

namespace Platform {

// The sound output: SDL's default audio device opened for 16-bit stereo at 44.1 kHz
// (SDL converts if the hardware wants something else), fed from an AudioMixer by
// SDL's audio thread. `Open` answers null with an error text when there is no audio
// device (no sound system, no driver, the device refused), and the game then runs
// silent; what the audio libraries would have written to standard error meanwhile is
// in that text instead. The device plays from the moment it is opened; silence while no voice
// plays.
class AudioDevice {
public:
    static constexpr uint32_t kRate = 44100;

    static std::unique_ptr<AudioDevice> Open(std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioMixer& Mixer() { return mixer_; }

private:
    AudioDevice() : mixer_(kRate) {}
    static std::unique_ptr<AudioDevice> OpenQuietly(std::string& error);
    static void Callback(void* self, uint8_t* stream, int length);

    AudioMixer mixer_;
    uint32_t device_ = 0;
};

}  // namespace Platform
