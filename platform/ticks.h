// The tick count: unsigned 32-bit milliseconds from a steady clock, wrapping after about 49 days.
// Compare ticks only by unsigned difference (TickReached, TicksSince); never with < or >.
#pragma once
#include <cstdint>

namespace plat {

uint32_t TickCount();

// True once `now` has reached `due`, across the wrap.
inline bool TickReached(uint32_t now, uint32_t due) {
    return static_cast<int32_t>(now - due) >= 0;
}
inline uint32_t TicksSince(uint32_t then) {
    return TickCount() - then;
}

// Test backend: while one exists, TickCount() reads this clock, which moves only when told.
class ManualTicks {
public:
    explicit ManualTicks(uint32_t start = 0);
    ~ManualTicks();
    ManualTicks(const ManualTicks&) = delete;
    ManualTicks& operator=(const ManualTicks&) = delete;

    void Advance(uint32_t ms) { now_ += ms; }
    void Set(uint32_t now) { now_ = now; }
    uint32_t Now() const { return now_; }

private:
    uint32_t now_;
    ManualTicks* previous_;
};

}  // namespace plat
