/*
 * Speaks single clips and whole sentences from one shared buffer, VoiceBuffer. The Speak functions
 * turn a square or a notation into words, Say feeds these to ComposeVoice and AppendVoiceSilence,
 * and both add to the buffer until the play code hands it to the system. VoiceEndTick, set as a
 * sound starts, tells WaitForVoiceEnd how long the buffer must be left alone.
 */
#include "app/voice.h"

#include "app/app.h"
#include "app/core/record.h"
#include "app/core/voice_compose.h"
#include "app/framework.h"
#include "app/resource_ids.h"
#include "app/view.h"
#include "platform/pump.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/ticks.h"
#include "rules/game_globals.h"
#include "rules/position.h"

std::unique_ptr<std::vector<uint8_t>> VoiceBuffer;
uint32_t VoiceEndTick = 0;
std::function<void()> VoicePumpHook;

namespace {

CSumrekaiApp* SoundOnApp() {
    CSumrekaiApp* app = TheApp();
    return app && app->Sound ? app : nullptr;
}

// Plays VoiceBuffer and notes when it will have ended; a refusal says so and turns "Sound" off.
void PlayVoiceBuffer(CSumrekaiApp& app) {
    bool played = plat::PlaySound(VoiceBuffer->data(), VoiceBuffer->size());
    // A buffer of 22000 bytes gives 22000 / 11 = 2000 ms from now.
    VoiceEndTick =
        plat::TickCount() + static_cast<uint32_t>(VoiceBuffer->size() / voice::kBytesPerMs);
    if (!played) {
        AppMessageBox("音声を鳴らせません。");
        app.Sound = 0;
    }
}

// A clip word's value is a clip code, a silence's a count of 10 ms units.
void Say(const std::vector<voice::Word>& words) {
    for (const voice::Word& w : words) {
        if (w.kind == voice::Word::kClip)
            ComposeVoice(w.value);
        else
            AppendVoiceSilence(w.value);
    }
}

}  // namespace

void FreeVoiceBuffer() {
    VoiceBuffer.reset();
}

void PlayVoice(int code) {
    CSumrekaiApp* app = SoundOnApp();
    if (!app) return;
    // The sound plays out of VoiceBuffer's own memory, so it must stop before the buffer goes.
    plat::StopSound();
    FreeVoiceBuffer();
    auto clip = plat::LoadResource(kResWave, res::VoiceResource(code));
    if (!clip) return;
    // Copied, as the sound goes on after clip is gone.
    VoiceBuffer = std::make_unique<std::vector<uint8_t>>(clip->begin(), clip->end());
    PlayVoiceBuffer(*app);
}

void ComposeVoice(int code) {
    CSumrekaiApp* app = SoundOnApp();
    if (!app) return;
    if (code == voice::kNewSentence) {
        // A sentence left unplayed is dropped without a wait if the last sound's end tick has
        // passed.
        if (VoiceBuffer) {
            WaitForVoiceEnd();
            FreeVoiceBuffer();
        }
        VoiceBuffer = std::make_unique<std::vector<uint8_t>>(voice::NewSentenceImage());
        return;
    }
    if (!VoiceBuffer) return;
    if (code == voice::kPlaySentence) {
        PlayVoiceBuffer(*app);
        return;
    }
    auto clip = plat::LoadResource(kResWave, res::VoiceResource(code));
    if (!clip) return;
    voice::AppendClipSamples(*VoiceBuffer, reinterpret_cast<const uint8_t*>(clip->constData()),
                             static_cast<size_t>(clip->size()));
}

void AppendVoiceSilence(int units) {
    if (!SoundOnApp() || !VoiceBuffer) return;
    voice::AppendSilenceSamples(*VoiceBuffer, units);
}

void SpeakSquare(int square) {
    std::vector<voice::Word> words;
    voice::SquareWords(square, words);
    Say(words);
}

void SpeakMoveSuffix() {
    if (!RecordPtr || MoveNumber < 1 || MoveNumber >= kRecordEntries) return;
    std::vector<voice::Word> words;
    voice::MoveSuffixWords(RecordPtr[MoveNumber].notation, kNotationFieldBytes, words);
    Say(words);
}

void AnnounceMove() {
    // Move 1 is the lowest number allowed, since the entry before the move is read too.
    if (!RecordPtr || MoveNumber < 1 || MoveNumber >= kRecordEntries) return;
    ClockHold hold;  // composing is no thinking time
    const int to = RecordPtr[MoveNumber].move.to;
    ComposeVoice(voice::kNewSentence);
    // The turn has passed already: gote to move means that sente made the move.
    ComposeVoice(SideToMove != kSenteToMove ? voice::kClipSenteMoved : voice::kClipGoteMoved);
    AppendVoiceSilence(25);
    SpeakSquare(to);
    // The wait in kNewSentence pumps messages, and the view may have begun to close there.
    if (ViewClosing) return;
    if (to == RecordPtr[MoveNumber - 1].move.to) {
        AppendVoiceSilence(5);
        ComposeVoice(voice::kClipSame);
    }
    SpeakMoveSuffix();
    ComposeVoice(voice::kPlaySentence);
}

void WaitForVoiceEnd() {
    for (;;) {
        // By signed difference, so that the wait ends across the tick count's wrap; an end tick
        // further ahead than the buffer's whole length is stale and is not waited for.
        const int32_t left = static_cast<int32_t>(VoiceEndTick - plat::TickCount());
        // Tested afresh after each pump, which may have freed the buffer. With 22000 bytes, 2000
        // ms left is waited for and 2001 is not.
        if (left <= 0 || !VoiceBuffer ||
            static_cast<size_t>(left) > VoiceBuffer->size() / voice::kBytesPerMs)
            return;
        if (VoicePumpHook)
            VoicePumpHook();
        else
            PumpMessages(0);
    }
}
