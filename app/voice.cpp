#include "app/voice.h"

#include "app/app.h"
#include "app/framework.h"
#include "app/resource_ids.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/ticks.h"

std::unique_ptr<std::vector<uint8_t>> VoiceBuffer;
uint32_t VoiceEndTick = 0;

void FreeVoiceBuffer() {
    VoiceBuffer.reset();
}

void PlayVoice(int code) {
    CSumrekaiApp* app = TheApp();
    if (!app || !app->Sound) return;
    plat::StopSound();
    FreeVoiceBuffer();
    auto clip = plat::LoadResource(kResWave, res::VoiceResource(code));
    if (!clip) return;
    VoiceBuffer = std::make_unique<std::vector<uint8_t>>(clip->begin(), clip->end());
    bool played = plat::PlaySound(VoiceBuffer->data(), VoiceBuffer->size());
    VoiceEndTick = plat::TickCount() + static_cast<uint32_t>(VoiceBuffer->size() / 11);
    if (!played) {
        AppMessageBox("音声を鳴らせません。");
        app->Sound = 0;
    }
}
