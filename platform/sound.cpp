/*
 * Plays a WAVE image by converting it whole to the audio device's own format and queueing the
 * result, so the call returns while SDL plays. The free functions forward to the installed
 * backend, or to one shared SDL object when none is installed. That object opens its device on the
 * first image that parses, and tells from the queue and an end tick together whether a clip still
 * sounds. The recording backend parses images the same way but only stores them.
 */
#include "platform/sound.h"

#include <SDL.h>

#include <cstring>

#include "platform/ticks.h"
#include "platform/wave_image.h"

namespace plat {
namespace {

// The most memory one clip may take once converted to the device's format.
constexpr uint64_t kMaxConvertedBytes = 64u << 20;

class SdlSound : public SoundBackend {
public:
    ~SdlSound() override {
        // The device has to be closed before the audio subsystem under it shuts down.
        if (device_) SDL_CloseAudioDevice(device_);
        if (inited_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Play(const uint8_t* wave, size_t size, std::string* error) override {
        WaveInfo info;
        if (!ParseWave(wave, size, &info)) {
            if (error) *error = "not a PCM WAVE image";
            return false;
        }
        if (!Open(error)) return false;
        if (info.dataSize == 0) {
            Stop();  // nothing to play, but the clip before it is cut off all the same
            return true;
        }
        SDL_AudioCVT cvt;
        SDL_AudioFormat from = info.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
        if (SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(info.channels), info.rate,
                              have_.format, have_.channels, have_.freq) < 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        // A clip whose stated rate is far below the device's would grow by that ratio.
        const uint64_t converted = uint64_t(info.dataSize) * uint64_t(cvt.len_mult);
        // The limit itself passes: with a len_mult of 8, a clip of 8,388,608 bytes is accepted and
        // one byte more is refused.
        if (converted > kMaxConvertedBytes) {
            if (error) *error = "the clip is too long to play";
            return false;
        }
        std::vector<uint8_t> buf(static_cast<size_t>(converted));
        // SDL converts in place, so the source bytes go at the front of a buffer that has room for
        // the conversion to grow.
        std::memcpy(buf.data(), info.data, info.dataSize);
        cvt.buf = buf.data();
        cvt.len = static_cast<int>(info.dataSize);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        // The old clip is dropped only after parsing and conversion have succeeded, so a clip
        // refused there leaves it playing.
        SDL_ClearQueuedAudio(device_);
        // SDL copies the queued bytes, so buf may go away on return. len_cvt is filled in only by
        // a conversion; without one the source length holds.
        if (SDL_QueueAudio(device_, buf.data(),
                           static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len)) < 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        endTick_ = TickCount() + static_cast<uint32_t>(WaveLengthMs(info));
        return true;
    }

    void Stop() override {
        if (device_) SDL_ClearQueuedAudio(device_);
        // An end tick equal to now already counts as reached, so IsPlaying turns false at once.
        endTick_ = TickCount();
    }

    bool IsPlaying() override {
        if (!device_) return false;
        // The queue empties when the device has taken the last samples; the clip still sounds
        // until its length has passed.
        return SDL_GetQueuedAudioSize(device_) > 0 || !TickReached(TickCount(), endTick_);
    }

private:
    bool Open(std::string* error) {
        if (device_) return true;
        if (!inited_) {
            // SDL would otherwise take SIGINT and SIGTERM for an event queue nobody reads, and
            // the program could no longer be stopped.
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                if (error) *error = SDL_GetError();
                return false;
            }
            inited_ = true;
        }
        SDL_AudioSpec want{};
        want.freq = 11025;
        want.format = AUDIO_U8;
        want.channels = 1;
        want.samples = 512;
        // SDL may choose another format than the one asked for; have_ receives the real one, which
        // Play converts to.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have_, SDL_AUDIO_ALLOW_ANY_CHANGE);
        if (!device_) {
            if (error) *error = SDL_GetError();
            return false;
        }
        return true;
    }

    bool inited_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec have_{};
    uint32_t endTick_ = 0;
};

SdlSound& Sdl() {
    static SdlSound sdl;
    return sdl;
}
SoundBackend* g_backend = nullptr;

SoundBackend& Backend() {
    return g_backend ? *g_backend : Sdl();
}

}  // namespace

bool PlaySound(const uint8_t* wave, size_t size, std::string* error) {
    return Backend().Play(wave, size, error);
}
void StopSound() {
    Backend().Stop();
}
bool SoundPlaying() {
    return Backend().IsPlaying();
}

// The pointer is only borrowed: the caller keeps the backend alive while it is installed.
SoundBackend* SetSoundBackend(SoundBackend* backend) {
    SoundBackend* old = g_backend;
    g_backend = backend;
    return old;
}

bool RecordingSound::Play(const uint8_t* wave, size_t size, std::string* error) {
    // A FailNext message serves one call, and that call leaves the recorded clips and the playing
    // state as they were.
    if (!fail_.empty()) {
        if (error) *error = fail_;
        fail_.clear();
        return false;
    }
    WaveInfo info;
    if (!ParseWave(wave, size, &info)) {
        if (error) *error = "not a PCM WAVE image";
        return false;
    }
    played.emplace_back(wave, wave + size);
    playing_ = true;
    started_ = TickCount();
    return true;
}

bool RecordingSound::IsPlaying() {
    // The end is noticed only when asked: started at tick 100 with playMs 50, the clip is over
    // from tick 150.
    if (playing_ && playMs && TickReached(TickCount(), started_ + playMs)) playing_ = false;
    return playing_;
}

}  // namespace plat
