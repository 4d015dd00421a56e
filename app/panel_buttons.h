// The fast runs of the replay panel pump between steps with PumpMessages mode 0; tests that drive
// the tick count set this hook in its place.
#pragma once
#include <functional>

extern std::function<void()> ReplayPumpHook;
