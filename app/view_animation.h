// What the view's animations wait with: between frames PumpMessages with mode 0, and inside the
// promotion's turn-over (which pumps nothing) a 1 ms sleep. Tests that drive the tick count set
// these hooks in their place.
#pragma once
#include <functional>

extern std::function<void()> AnimationPumpHook;
extern std::function<void()> AnimationPauseHook;
