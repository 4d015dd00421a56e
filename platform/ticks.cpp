/*
 * Reads the steady clock cut to 32 bits unless a ManualTicks exists; these nest through previous_,
 * so they must be destroyed in reverse order of creation.
 */
#include "platform/ticks.h"

#include <chrono>

namespace plat {
namespace {
ManualTicks* g_manual = nullptr;
}

uint32_t TickCount() {
    if (g_manual) return g_manual->Now();
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(ms);
}

ManualTicks::ManualTicks(uint32_t start) : now_(start), previous_(g_manual) {
    g_manual = this;
}
ManualTicks::~ManualTicks() {
    g_manual = previous_;
}

}  // namespace plat
