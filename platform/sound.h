// Playing a WAVE image from memory, asynchronously: a new clip cuts off the one playing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // False, with *error set, when the image is not a WAVE the layer can play or no audio device
    // can be opened. Never blocks for the clip's length.
    virtual bool Play(const uint8_t* wave, size_t size, std::string* error) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
};

bool PlaySound(const uint8_t* wave, size_t size, std::string* error = nullptr);
void StopSound();
bool SoundPlaying();

// Replaces the backend (null restores SDL's); returns the previous one (null for SDL's).
SoundBackend* SetSoundBackend(SoundBackend* backend);

// Test backend: keeps every image it was given; a clip "plays" until the test ends it or for
// `playMs` ticks of the tick count when that is not zero.
class RecordingSound : public SoundBackend {
public:
    bool Play(const uint8_t* wave, size_t size, std::string* error) override;
    void Stop() override { playing_ = false; }
    bool IsPlaying() override;

    void Finish() { playing_ = false; }
    void FailNext(std::string why) { fail_ = std::move(why); }

    uint32_t playMs = 0;
    std::vector<std::vector<uint8_t>> played;

private:
    bool playing_ = false;
    uint32_t started_ = 0;
    std::string fail_;
};

}  // namespace plat
