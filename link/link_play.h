// The game's link steps: what leaving and entering the game mode, the view's destruction and the
// game's other places do for link play. InstallLinkPlay sets them into the application; the
// program calls it once at start.
#pragma once

class CommandMap;
class CSumrekaiView;

void InstallLinkPlay();

// The link settings and chat commands with their update handlers, into the view's map.
void AddLinkCommands(CSumrekaiView& view, CommandMap& map);

// The receiver's step of the view's timer: reads waiting bytes; a finished chat text is shown in
// the chat window, which is opened first when it does not exist.
void LinkTimerStep(CSumrekaiView& view);

// Tells the partner that the game is over ("%CHUDAN" and LF), closes the port and the chat
// window; nothing while the port is closed.
void EndLinkSession();
