// The game's link steps: what leaving and entering the game mode, the view's destruction and the
// game's other places do for link play. InstallLinkPlay sets them into the application; the
// program calls it once at start.
#pragma once

void InstallLinkPlay();

// Tells the partner that the game is over ("%CHUDAN" and LF), closes the port and the chat
// window; nothing while the port is closed.
void EndLinkSession();
