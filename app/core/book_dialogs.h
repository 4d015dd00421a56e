// What the book dialogs choose, without a window: the ten slots as the command hands them over
// (a kind and a display name each), the combo lines made from them, and the rules that keep a
// choice consistent with the slots' kinds. The Qt dialogs show these models.
//
// Slot kinds here: -1 unregistered, 0 a sente book, 1 a gote book. Texts are Shift-JIS.
#pragma once
#include <array>
#include <string>
#include <string_view>

inline constexpr int kBookDialogSlots = 10;
inline constexpr int kSlotUnregistered = -1, kSlotSenteBook = 0, kSlotGoteBook = 1;

// "お  ま  か  せ": the select dialog's first line, the program chooses the book.
inline constexpr char kBookAutoChoiceLine[] = "\x82\xa8  \x82\xdc  \x82\xa9  \x82\xb9";

class BookSlotTable {
public:
    // Slot n's kind, and its display name when the kind is not -1; other numbers are ignored.
    void SetSlot(std::string_view displayName, int n, int kind);
    // -1 for a slot never set or a number outside 0 to 9.
    int Kind(int n) const;
    // The combo line of slot n: "%d:%s" with the display name, or "%d: 未  登  録".
    std::string Line(int n) const;

private:
    std::array<int, kBookDialogSlots> kinds_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::string, kBookDialogSlots> names_{};
};

// The book choice per side: line 0 "お  ま  か  せ" (choice -1), line i + 1 slot i.
class BookSelectModel {
public:
    BookSlotTable slots;
    void SetSelection(int sente, int gote);
    // The combo lines, "お  ま  か  せ" first.
    std::string Line(int line) const;
    static constexpr int kLines = kBookDialogSlots + 1;
    // The line a choice shows; -1 (no line) for a choice outside -1 to 9.
    static int LineOf(int choice);
    // A selection change of the side's combo to `line`: line 0 or a book of the side becomes the
    // choice; anything else is refused. Returns the line the combo shows afterwards.
    int SelectSente(int line);
    int SelectGote(int line);

    int senteChoice = -1;
    int goteChoice = -1;

private:
    int Select(int line, int kind, int* choice);
};

// The slot to delete, to register into or to edit. Deleting takes only a registered slot and
// opens on the first one (no choice when there is none); registering and editing take any slot
// and open on slot 0, and the command decides whether the slot fits.
class BookSlotPickModel {
public:
    explicit BookSlotPickModel(bool registeredOnly) : registeredOnly_(registeredOnly) {}
    BookSlotTable slots;
    void Init();
    // The line shown: the choice's, -1 (none) while nothing is chosen.
    int ShownLine() const { return choice; }
    // A selection change to `line`: a slot that may be chosen becomes the choice, any other line
    // is refused. Returns the line shown afterwards.
    int Select(int line);

    int choice = -1;

private:
    bool registeredOnly_;
};
