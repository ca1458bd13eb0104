// The program's one way to sound the system beep, with a hook that tests use to count beeps.
#pragma once

#include <functional>

using BeepHook = std::function<void()>;

// Sounds the system's default beep (QApplication::beep()). While a hook is
// set, the hook is called instead and no sound is made: a test that counts
// beeps stays silent also on a real display.
void SystemBeep();

// Sets the hook that SystemBeep calls in place of the sound; an empty hook
// (nullptr or {}) brings the sound back. For tests only; the program never
// sets one.
void SetBeepHook(BeepHook hook);
