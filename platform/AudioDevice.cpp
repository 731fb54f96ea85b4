#include "platform/AudioDevice.h"

#include <SDL.h>

namespace Platform {

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice);
    SDL_AudioSpec wanted{};
    wanted.freq = int(kRate);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = device.get();
    SDL_AudioSpec obtained{};
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

AudioDevice::~AudioDevice()
{
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::Callback(void* self, uint8_t* stream, int length)
{
    static_cast<AudioDevice*>(self)->mixer_.Mix(reinterpret_cast<int16_t*>(stream), length / 4);
}

}  // namespace Platform
