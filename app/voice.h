// The game's voice: recorded clips (WAVE resource code + 101, 8-bit mono 11025 Hz) played
// asynchronously from memory, and sentences composed from several clips (app/core/
// voice_compose.h); all of it switched off by the application's "Sound" option.
//
// A sentence is ComposeVoice(69), then clips and silences, then ComposeVoice(68). Only one sound
// plays at a time; starting a new sentence first waits for the one playing to end.
#pragma once
#include <cstdint>
#include <functional>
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

// Nothing at all while "Sound" is off. 69 starts a new sentence (waiting first for the sound
// in VoiceBuffer to end), 68 plays the sentence (a refusal as for PlayVoice), any other code
// appends that clip's samples (nothing when there is no sentence or no such clip).
void ComposeVoice(int code);
// Appends `units` of 10 ms of silence (more than 100 count as 100; 0 is the shortest pause).
void AppendVoiceSilence(int units);
// Appends the file and the rank of a square.
void SpeakSquare(int square);
// Appends the words of the last recorded move's notation after its destination.
void SpeakMoveSuffix();
// Composes and plays the sentence of the last recorded move (call after AppendRecordMove has
// turned SideToMove): who moved, the square, 同 for a recapture, the piece and its words. The
// clock stands meanwhile. While the view is being destroyed nothing is played.
void AnnounceMove();
// Returns when the sound in VoiceBuffer has ended by VoiceEndTick, pumping meanwhile without
// the right-button stop.
void WaitForVoiceEnd();

// The wait's pump; tests that drive the tick count set it in place of PumpMessages(0).
extern std::function<void()> VoicePumpHook;
