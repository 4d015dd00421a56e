// The view's side of the wire: its own moves and chat lines out, the partner's move line in.
#include "app/game_state.h"
#include "app/view.h"
#include "link/core/link_texts.h"
#include "link/core/wire_codec.h"
#include "link/link_state.h"
#include "link/serial_port.h"
#include "rules/position.h"

void CSumrekaiView::SendMoveToRemote(const Move* m) {
    const bool senteToMove = SideToMove == kSenteToMove;
    if ((senteToMove ? SentePlayer : GotePlayer) != PLAYER_LINK) return;
    const MoveLine line = EncodeMoveLine(*m, /*senteMoved=*/!senteToMove);
    WriteCommBlock(line.data(), line.size());
}

int CSumrekaiView::ParseRemoteMove(Move* m) {
    return DecodeMoveLine(LinkLine, CurrentPos, SideToMove, m);
}

int CSumrekaiView::OnChatText(const std::string& sjisText) {
    // A 0 byte, CR or LF would end the text early at the partner, who would read the rest as
    // messages: they do not go out.
    std::string text = WithoutChatBreaks(sjisText);
    text.push_back('\0');
    WriteCommBlock("&", 1);
    WriteCommBlock(text.data(), text.size());
    return 0;
}
