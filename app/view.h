// The board window: CSumrekaiView, the one view of the main frame. It owns everything the game
// draws and most of what it keeps: the palette, the off-screen pictures, the record list and the
// status lines, the 10 ms timer; it is also where the game's parts meet. The class's member
// functions live in files by concern, in app/, book/ and link/; each group below names its file.
#pragma once
#include <QCursor>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_map.h"
#include "app/core/board_canvas.h"
#include "app/core/drag_zone.h"
#include "app/core/game_modes.h"
#include "app/core/record.h"
#include "app/picture.h"
#include "platform/blit.h"

class QFont;
class QLabel;
struct CPrintInfo;
namespace plat {
class PageDevice;
}
class CMainFrame;
class CRecordListBox;
class CSumrekaiDoc;

// The bitmap description used by every blit of the view: header size 40, one plane, 8 bits a
// pixel, no compression; the width and height are set before each blit (created as 32 x 48);
// the colour table equals the palette.
struct ViewBitmapInfoT {
    uint32_t headerSize = 40;
    int32_t width = 32;
    int32_t height = 48;
    uint16_t planes = 1;
    uint16_t bitCount = 8;
    uint32_t compression = 0;
    plat::Palette256 colors{};
};

class CSumrekaiView : public QWidget {
public:
    explicit CSumrekaiView(CSumrekaiDoc* doc, QWidget* parent = nullptr);
    ~CSumrekaiView() override;

    // --- Creation, destruction and painting (view_create.cpp, view_paint.cpp) ---
    // Builds everything in order; 0, or -1 when creation fails (what was made stays for OnDestroy).
    int OnCreate();
    // Frees everything in order; runs once, from the frame's close or the destructor.
    void OnDestroy();
    // The view never scrolls: its scroll position is always (0, 0).
    void OnInitialUpdate() {}
    // Copies the screen picture's part of the clip rectangle to the window.
    void OnDraw(QPainter& painter, const QRect& clip);
    // Marks a picture rectangle for repainting (no erasing); null does nothing.
    void InvalidateBoardRect(const BoardRect* r);
    void SetDragLimits(int left, int top, int right, int bottom);
    // 0 greys the frame's close box, 1 enables it; the frame ignores close requests while 0.
    void EnableCloseBox(int enable);
    // The menu's state now: the side-to-move submenu, and the toolbar without waiting for idle.
    void RefreshMenus();
    // Asks the frame to close once the message loop handles it (the stop runs as usual).
    void PostCloseToFrame();

    CMainFrame* Frame() const;
    CSumrekaiDoc* Document() const { return doc_; }
    const CommandMap& MessageMap() const { return messageMap_; }
    bool Destroyed() const { return destroyed_; }
    int TimerId() const { return timerId_; }

    // --- Timer (clocks.cpp) ---
    void OnTimer(int id);
    // Ends a drag without a move (a byoyomi that runs out during it): the cursor shown again, the
    // capture released, the hand picture taken away, a lifted piece put back where it came from
    // and redrawn at once; DragActive 0. Nothing while no drag runs.
    void CancelDrag();
    // Both clock texts back to "00:00:00" (a running clock goes on from there), and redrawn.
    void ResetClocks();

    // --- Record and notation (view_record.cpp, over app/core/record.h) ---
    // Records a move just made on CurrentPos while SideToMove names its mover; 0 when the record
    // is full after it (the 999th move) or was full already (nothing changes), else 1.
    int AppendRecordMove(const Move* m);
    // Empties the record, the record list, the clocks and the comment.
    void ClearRecord();
    // Takes the last made move back (slid back when `animate` is 1); 0 when there is none.
    int UndoRecordMove(int animate);
    // Makes the next recorded move again (animated when `animate` is 1); 0 at the end.
    int RedoRecordMove(int animate);
    void RedoAllMoves();
    void UndoAllMoves();
    // The notation of record entry MoveNumber into the 15-byte `out`, listed and selected.
    void AppendMoveNotation(char* out);
    // What the record's navigation draws on: the record list, the panels, the board.
    RecordScreen& RecordScreenOfView();

    // --- Side panels and status lines (view_panels.cpp, over app/core/side_panels.h) ---
    // Both turn glyphs, and in a game the status line of the side to move.
    void DrawTurnIndicator();
    void DrawPlayerTypes();
    // Both last-move areas cleared, then the number and the last move in the mover's half; call
    // while SideToMove names the side that made the last recorded move.
    void DrawLastMovePanel();
    void DrawMoveNumber();
    void DrawLastMove();
    void DrawClocks();
    void DrawClockText(const char* text, int base, int step, int x, int y);
    // Restores the lower left panel, taking the piece box away.
    void ClearLeftPanel();
    // Paints what is marked for repainting at once.
    void UpdateWindow();

    // --- Move animations (view_animation.cpp, over app/core/animation.h) ---
    void SlidePiece(int x0, int y0, int x1, int y1, int code, int cell);
    // ApplyMove of the side to move, animated (record steps).
    void AnimateRedoMove(const Move* m);
    // UndoMove, animated.
    void AnimateUndoMove(const Move* m);
    void AnimatePromotion(int square);
    void DrawTurnPhase(int phase, int square);
    // Carries the piece that the user's dragged move captured into the mover's hand.
    void AnimateCapture(int captured);
    void GlidePiece(int* px, int* py, int x1, int y1, int code);
    // ApplyMove of the side to move, carried by that side's hand picture (the computer's and the
    // link partner's moves).
    void AnimateMove(const Move* m);

    // --- Whole-board redraws, flipping and set-ups (view_setups.cpp) ---
    void RedrawAllCells();
    void FlipBoard();
    void SetupEvenGame();
    void SetupMateProblem();

    // --- Modes (view_modes.cpp, over app/core/modes.h) ---
    // The only changer of GameMode.
    void SetMode(GameModeValue mode);

    // --- Game start and turn loop (game_flow.cpp) ---
    // The players command: checks the position, asks who plays, starts the game and runs its
    // first turns.
    void OnGamePlayers();
    // The king and record questions before a game; 1 go on, 0 stop.
    int PrepareStartPosition();
    // Plays every turn that is not a person's (the computer's, the link partner's), each with
    // its side's clock running, until a person is to move or the game ends.
    void RunTurns();
    void OnGameTakeback();
    // Takes back the last two plies, the person's and the opponent's.
    void TakeBack();
    // The side to move has lost: the clock stops, the result is spoken and shown.
    void AnnounceResult();
    // "棋譜の記録限界です。"
    void ShowRecordFull();
    void OnUpdateGamePlayers(CCmdUI& ui);
    void OnUpdateGameTakeback(CCmdUI& ui);

    // --- Computer move choice (computer_move.cpp, over app/core/move_choice.h) ---
    // The computer's answer for the side to move, in CpuMove: from 0 no move, 0xFF interrupted.
    CpuMoveResult* GetComputerMove();

    // --- Game and board commands that act at once (commands.cpp) ---
    void OnGameResign();
    void OnGameInterrupt();
    // The voice and the two byoyomi switches: on when off, else off.
    void OnOptionSound();
    void OnByoyomiSente();
    void OnByoyomiGote();
    void OnReplay();
    void OnTurnSente();
    void OnTurnGote();
    // After the record's question: sente to move and board editing, the pieces where they are.
    void OnBoardEdit();
    // The wait cursor while the computer is to move in a game (true: handled), else the
    // default cursor.
    bool OnSetCursor();

    // --- Teaching (teach.cpp) ---
    // Takes the computer's last move back so that the user shows it a better one (mode 3).
    void OnGameTeach();
    // The user's move in mode 3, made on the board and held in InputMove: learned by the book
    // when it differs from the taken-back move, recorded and announced; the game goes on.
    void EnterTeachMove();

    // --- Solving the mate problem (tsume_solve.cpp) ---
    // Solves the mate problem on the board with sente attacking; the line found is written into
    // the record for replay.
    void OnTsumeSolve();

    // --- Update handlers (command_updates.cpp, over app/core/command_rules.h) ---
    void OnUpdateHumanTurnCommand(CCmdUI& ui);
    void OnUpdateGameTeach(CCmdUI& ui);
    void OnUpdateBoardSetupCommand(CCmdUI& ui);
    void OnUpdateTurnSente(CCmdUI& ui);
    void OnUpdateTurnGote(CCmdUI& ui);
    void OnUpdateBoardExchange(CCmdUI& ui);
    void OnUpdateBoardFlip(CCmdUI& ui);
    void OnUpdateReplay(CCmdUI& ui);
    void OnUpdateOptionSound(CCmdUI& ui);
    void OnUpdateAppExit(CCmdUI& ui);
    void OnUpdateByoyomiSente(CCmdUI& ui);
    void OnUpdateByoyomiGote(CCmdUI& ui);

    // --- Mouse input and move entry (mouse_input.cpp) ---
    // The mouse as the game takes it, by GameMode; points are picture coordinates.
    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLButtonUp(int x, int y);
    // Idle and game modes: the compact window on or off.
    void OnLButtonDblClk();
    // Board editing turns a piece under the point; otherwise the pop-up menu (popup_menu.cpp).
    void OnRButtonDown(int x, int y);
    // A drag of a piece of the side to move: lifted at the press, carried by the drawn hand,
    // validated at the release. EndDrag gives 1 when a move was made on the board, else 0 (the
    // piece went back).
    void BeginDrag(int x, int y);
    void DragMove(int x, int y);
    int EndDrag(int x, int y);
    // A move that EndDrag made in a game: recorded, sent to a link partner, announced, and the
    // turns that follow played until a person is to move or the game ends; the move that fills
    // the record ends the game instead.
    void EnterGameMove();
    // Ends a drag without a move, before a command runs: a lifted piece goes back where it came
    // from, a piece held in board editing into the piece box; the cursor is shown and the mouse
    // released. Nothing while no drag runs.
    void AbandonDrag();
    // The piece that a drag lifted back where it came from (a hand piece into its hand, a board
    // piece on its square as it stood) and redrawn at once; nothing is lifted afterwards.
    void PutBackLiftedPiece();
    // The mouse captured for a drag with the cursor hidden, and released with it shown.
    void CaptureForDrag();
    void ReleaseDragCapture();

    // --- Board editing (board_edit.cpp, over app/core/edit_pieces.h) ---
    void EditPickUp(int x, int y);
    void EditDragMove(int x, int y);
    void EditDrop(int x, int y);
    // 1 when a board piece under the point was turned into the next of its cycle, else 0.
    int EditCyclePiece(int x, int y);
    // Ends an edit drag at what lies under the release: the held piece put down there.
    void FinishEditDrag(const draw::BoardHit& hit);

    // --- Panel buttons (panel_buttons.cpp) ---
    // 1 when the press hit a button of the panel that acts in this mode and its action is done,
    // 0 when the press is not a panel press.
    int PressPanelButton(int x, int y);

    // --- Position commands (view_position_commands.cpp) ---
    void OnBoardFlip();
    void OnBoardEven();
    void OnTsumeSetup();
    void OnBoardExchange();
    // When the record holds a move, asks "棋譜がなくなります。" (OK, Cancel); false on Cancel.
    // Otherwise the record is emptied and true returned.
    bool AskAndClearRecord();
    // Both hands and the piece box redrawn, after a set-up.
    void RedrawHandsAndBox();

    // --- File commands (view_file_commands.cpp) ---
    // Shows the comment dialog for the record's comment; a changed comment marks the document.
    void OnRecordMemo();
    // 57600 new document: greyed while a game, the busy state or the automatic replay runs.
    void OnUpdateFileNew(CCmdUI& ui);
    // 57601 open and the recent files 57616 to 57619: greyed in the same modes, opening also in
    // the teaching and the book editing; 57606 printer set-up and 57609 print preview: as the
    // new document.
    void OnUpdateFileCommand(CCmdUI& ui);
    // 57603 save, 57604 save as, 32808 comment, 32804 record print: as the new document, when
    // the record holds a move.
    void OnUpdateRecordCommand(CCmdUI& ui);

    // --- Printing (printing.cpp) ---
    // The print job's prompt: no selection, no page numbers, no print to a file. False when
    // cancelled.
    bool OnPreparePrinting(CPrintInfo* info);
    bool DoPreparePrinting(CPrintInfo* info);
    // Keeps PrintWidth and PrintHeight.
    void OnBeginPrinting(plat::PageDevice& dc, CPrintInfo* info);
    // The board diagram page, scaled to the page from its top left.
    void OnPrint(plat::PageDevice& dc, CPrintInfo* info);
    void OnEndPrinting(plat::PageDevice& dc, CPrintInfo* info);
    // The framework's print job of the diagram's one page; false when the printer failed.
    bool PrintDiagramPages(plat::PageDevice& dc, CPrintInfo* info);
    // 57607 print and 57609 print preview of the diagram; 32804 the record as text.
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnRecordPrint();
    // 57607: as the new document.
    void OnUpdateFilePrint(CCmdUI& ui);

    // --- Opening book (view_book.cpp, over book/) ---
    // Loads "JSK1.DAT" from the working folder into the book area and shows what the load says;
    // when there is no book at all the frame is asked to close. 1 loaded, 0 not.
    int LoadBookFile();
    // Saves the book where it was read from, showing what the save says. 1 saved, 0 not.
    int SaveBookFile(uint32_t flag);

    // --- Book commands and the two book modes (book_commands.cpp) ---
    // The book menu: the book per side, saving, deleting a slot, registering formations into a
    // slot (register mode) and editing a slot's move tree (edit mode).
    void OnBookSelect();
    void OnBookSave();
    void OnBookDelete();
    void OnBookRegister();
    void OnBookEdit();
    void OnUpdateBookCommand(CCmdUI& ui);
    // The edit mode's move in BookInputMove, just made on the board: matched against the record
    // ahead and the tree, and entered into the tree when it is new.
    void EnterBookEditMove();
    // The move of the book's side / of the opponent: 2 replayed from the record or recorded, 7
    // refused and taken back from the board, 9 a new move for the tree (recorded by
    // MatchReplyMove, to be recorded by the caller after MatchBookMove).
    int MatchBookMove(const Move* m);
    int MatchReplyMove(const Move* m);
    // The edit mode's status lines: whose move is asked for, or the book's stored answer.
    void ShowBookEditPrompt();
    // The back and forward buttons of the panel in the two book modes; nothing in other modes.
    void BookStepBack();
    void BookStepForward();
    // Takes a move back on the board only (record and side to move stay).
    void UndoBoardMove(const Move* m);

    // --- Link play (link/wire_format.cpp) ---
    // Sends a move just recorded (SideToMove already names the next side) to the partner, when
    // the side now to move is the partner.
    void SendMoveToRemote(const Move* m);
    // Decodes the complete move line in LinkLine against CurrentPos and SideToMove: 1 with the
    // move in *m, or 0. The line is not emptied.
    int ParseRemoteMove(Move* m);
    // Sends an own chat line (Shift-JIS) to the partner: "&", then the text and a 0 byte; 0.
    int OnChatText(const std::string& sjisText);

    // --- Link commands (link/link_commands.cpp) ---
    // The link settings dialog; OK writes the "COMM" settings and opens the configured port.
    void OnLinkSettings();
    void OnUpdateLinkSettings(CCmdUI& ui);
    // Opens the chat window when it does not exist, else closes it.
    void OnLinkChat();
    // Enabled in the game mode with the port open; checked while the chat window exists.
    void OnUpdateLinkChat(CCmdUI& ui);

    // --- Board drawing (draw_primitives.cpp, draw_hands.cpp, board_geometry.cpp) ---
    // The view's pictures as the board canvas draws into them; what it changes is marked for
    // repainting. Valid while the pictures exist.
    draw::BoardCanvas Canvas();
    // Glyphs of the raw sheets (resources 105 to 108), the panels (109 to 111) and the labels.
    void DrawCoordGlyph(int x, int y, int glyph);
    void DrawTurnGlyph(int x, int y, int glyph, int colour, int turned);
    void DrawPlayerGlyph(int x, int y, int glyph, int colour);
    void DrawSmallGlyph(int x, int y, int glyph, int colour, int flags);
    void DrawDigitGlyph(int x, int y, int digit, int colour, int turned);
    void DrawInfoPanel();
    void DrawButtonPanel(int firstRowOnly);
    void DrawPanelButton(int column, int row, int pressed);
    void DrawCoordinates();
    // Piece sprites: over the background, over the screen, centred on a point (the fourth
    // argument is not used), and one phase (0 to 5) of a promotion's turn-over, painted at once.
    void DrawPieceOnBackground(int x, int y, int code);
    void DrawPieceTransparent(int x, int y, int code);
    void DrawPieceAt(int x, int y, int code, int unused);
    void DrawTurningPiece(int square, int phase);
    // Screen rectangles and the 16 x 16 glyphs (code: glyph | kGlyphTurned to turn it).
    void RestoreRect(int16_t left, int16_t top, int16_t right, int16_t bottom);
    void DrawGlyph16(int x, int y, int code);
    void SaveUnder(int left, int top, int right, int bottom);
    void RestoreUnder();
    // The hand picture holding `code` (255: an empty hand), reaching up from the bottom of the
    // window or down from its top.
    void DrawHeldPieceBottom(int x, int y, int code);
    void DrawHeldPieceTop(int x, int y, int code);
    // A board square (21 to 109) or a hand code (0xE0 + kind sente, 0xF0 + kind gote).
    void RedrawCell(int code);
    void DrawHandSlot(int kind, int layout, int count);
    void DrawPieceBoxSlot(int kind);
    void DrawPieceBox();
    // Board geometry: where a square or hand slot is shown, and what lies under a point.
    // SquareToPixel writes nothing (false) for a code that is neither.
    bool SquareToPixel(int code, int* x, int* y);
    void HitTest(int x, int y, draw::BoardHit* hit);

    // --- Members ---
    plat::Palette256 ViewPalette{};
    ViewBitmapInfoT ViewBitmapInfo;
    ViewBitmapInfoT* ViewBitmapInfoPtr = &ViewBitmapInfo;
    std::vector<uint8_t> SpriteBits;      // kSpriteBitsSize: resource 100 as it is
    std::vector<uint8_t> BackgroundBits;  // kBackgroundBitsSize: 4 bits a pixel, bottom-up
    std::vector<uint8_t> ScreenBits;      // kScreenBitsSize: one palette index a pixel, bottom-up
    std::vector<uint8_t> GlyphSheet;      // kGlyphSheetSize
    std::vector<uint8_t> SaveUnderBits;   // kSaveUnderBitsSize
    BoardRect DragLimits{0, 0, 0, 0};
    BoardRect SaveUnderRect{0, 0, 0, 0};
    CRecordListBox* RecordList = nullptr;
    // The chat window while it exists, else null (made only in link play).
    QWidget* ChatWindow = nullptr;
    int PanelIdle = 0;
    int CloseAllowed = 1;
    // The last point at which a game drag's hand was shown; kept between drags.
    DragPoint DragShownPoint{};
    RecordHandleT RecordHandle;  // the record block that RecordPtr points at, for the view's life

    // The screen picture as the platform blits it.
    plat::IndexedPicture ScreenPicture() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // A double click is not also a press.
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void BuildMessageMap();
    // The pictures' blocks as the board canvas sees them (draw_primitives.cpp).
    draw::Pictures PictureBlocks();

    CSumrekaiDoc* doc_;
    CommandMap messageMap_;
    int timerId_ = 0;
    bool destroyed_ = false;
    std::unique_ptr<RecordScreen> recordScreen_;
};

// Globals made by the view's creation.
extern QFont* ListFont;  // the record list's and status lines' font, or null
extern QCursor WaitCursor;
extern QCursor ArrowCursor;
extern QLabel* StatusLabel[3];  // the three status lines
extern QWidget* ViewWindow;     // owner of the computer's interrupt prompt
extern int InputEnabled;        // board input accepted (1) or ignored (0)
extern int ViewClosing;         // 1 while the view is destroyed: announcements play nothing

// Writes the status lines by the text's first character: "0" line 1 and blanks lines 2 and 3,
// "1" to "3" that line alone, anything else no line; the lines are repainted at once.
void ShowStatusText(std::string_view utf8Text);

// Sets the cursor when the mouse pointer is over `window`.
void SetCursorIfOver(const QCursor& cursor, QWidget* window);

// Bits per pixel of the display the view is shown on (4 means a 16-colour display).
int DisplayBitsPerPixel(QWidget* widget);
