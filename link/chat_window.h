// The chat window "通信メッセージ": a modeless window owned by the main window, with the own lines
// ("あなた"), the line being written and the partner's lines ("通信相手"). It exists only while it
// is shown; the view's ChatWindow points at it meanwhile and is null otherwise.
#pragma once
#include <QDialog>
#include <QPointer>
#include <string>

class QLineEdit;
class QListWidget;
class CSumrekaiView;

class CChatDlg : public QDialog {
public:
    // `owner` is the main window; `view` receives the own lines to send.
    CChatDlg(QWidget* owner, CSumrekaiView* view);
    ~CChatDlg() override;

    // Placed with its top-left corner at the owner's left and bottom edges, moved as far as
    // needed to lie on the screen's available area; then shown.
    bool OnInitDialog();
    // "送信" or Enter: the line to the own list and to the partner; the edit keeps the line,
    // focused and wholly selected, so the next line typed replaces it.
    void OnOK();
    // Esc or the close box: the window goes.
    void OnCancel();
    // The edit got the focus: its whole text selected.
    void OnSetfocusInput();
    // A line from the partner (Shift-JIS), shown as plain text; the window takes the focus unless
    // it has it.
    int OnChatText(const std::string& sjisText);

    QListWidget* m_OwnList = nullptr;      // 152
    QLineEdit* m_Input = nullptr;          // 145
    QListWidget* m_PartnerList = nullptr;  // 144

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override { OnCancel(); }

private:
    QPointer<CSumrekaiView> view_;
};

// Where the window goes: its top-left at (left, bottom) of the owner's frame, moved left and up
// so that its right and bottom edges stay within `area`, and right and down so that its left
// and top edges do too.
QPoint ChatWindowPlace(const QRect& ownerFrame, const QSize& windowFrame, const QRect& area);
