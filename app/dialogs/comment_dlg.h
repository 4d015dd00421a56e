// The record's comment dialog (template 116, "棋譜のコメント"): one multi-line edit for the
// comment that a record file keeps, and OK. The comment is Shift-JIS with CR LF line breaks and
// at most kCommentMaxBytes bytes; the edit takes no more. Esc and the close box leave without
// taking the text.
#pragma once
#include <QDialog>
#include <string>
#include <string_view>

class QPlainTextEdit;

inline constexpr int kCommentMaxBytes = 80;

class CCommentDlg : public QDialog {
public:
    static constexpr int kTemplateId = 116;
    static constexpr int kEditId = 132;

    explicit CCommentDlg(QWidget* parent);

    // 1 when closed with OK (the edited text is in Comment), 2 when cancelled.
    int DoModal();
    // From Comment into the edit (false), or back from the edit (true): false then, after a
    // message, when the text has characters that Shift-JIS cannot encode; the dialog stays.
    bool DoDataExchange(bool saveAndValidate);
    // The base initialisation, then centred over the parent.
    void OnInitDialog();

    QPlainTextEdit* Edit() const { return edit_; }

    // The comment, Shift-JIS with CR LF line breaks.
    std::string Comment;

protected:
    void accept() override;

private:
    // Keeps the edit within kCommentMaxBytes: of what was just typed or pasted, only as much as
    // fits stays.
    void LimitText(int position, int removed, int added);

    QPlainTextEdit* edit_ = nullptr;
    QString shownText_;  // the text as DoDataExchange put it in the edit
    bool limiting_ = false;
};

// The comment as the edit shows it (UTF-8, line feeds), and back: false when some character has
// no Shift-JIS form; the result is cut to kCommentMaxBytes on a character boundary.
std::string CommentToUtf8(std::string_view sjis);
bool CommentFromUtf8(std::string_view utf8, std::string* sjis);

// Shows the comment dialog over `parent` for RecordComment and takes the text over when it is
// closed with OK. True when the comment changed.
bool EditRecordComment(QWidget* parent);
