// The game's voice: recorded clips (WAVE resource code + 101, 8-bit mono 11025 Hz) played
// asynchronously from memory, switched off by the application's "Sound" option.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// The WAVE image being composed or played, or null. It stays unchanged while it plays.
extern std::unique_ptr<std::vector<uint8_t>> VoiceBuffer;
// The tick count at which the sound started last will have ended (11 bytes a millisecond).
extern uint32_t VoiceEndTick;

// Plays one clip alone, cutting off what is playing. Nothing when "Sound" is off or the clip does
// not exist; when the system refuses to play, "音声を鳴らせません。" and "Sound" goes off.
void PlayVoice(int code);

// Drops the buffer; whoever calls it has stopped the sound first.
void FreeVoiceBuffer();
