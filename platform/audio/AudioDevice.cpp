#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <cstdio>
#include <unistd.h>

namespace Platform {
namespace {

// The audio libraries SDL tries in turn write their own complaints about a missing
// sound card straight to standard error, several lines per library. For as long as
// the device opens, standard error goes to a scratch file instead; what the
// libraries wrote is handed back as one line for the caller's log.
class QuietStandardError {
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        scratch_ = std::tmpfile();
        saved_ = scratch_ ? ::dup(STDERR_FILENO) : -1;
        if (saved_ >= 0 && ::dup2(::fileno(scratch_), STDERR_FILENO) < 0) {
            ::close(saved_);
            saved_ = -1;
        }
    }
    ~QuietStandardError() { Restore(); }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

    // Puts standard error back; answers what was written meanwhile, lines joined.
    std::string Restore()
    {
        std::string said;
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
            std::rewind(scratch_);
            char piece[512];
            size_t got = 0;
            while (said.size() < 2048 && (got = std::fread(piece, 1, sizeof piece, scratch_)) > 0)
                said.append(piece, got);
            for (char& c : said)
                if (c == '\n' || c == '\r')
                    c = ' ';
        }
        if (scratch_) {
            std::fclose(scratch_);
            scratch_ = nullptr;
        }
        return said;
    }

private:
    std::FILE* scratch_ = nullptr;
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string& error)
{
    QuietStandardError quiet;
    std::unique_ptr<AudioDevice> device = OpenQuietly(error);
    const std::string said = quiet.Restore();
    if (!device && !said.empty())
        error += " (the audio libraries said: " + said + ")";
    return device;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenQuietly(std::string& error)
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
