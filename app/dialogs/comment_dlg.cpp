/*
 * Moves the record's comment between the RecordComment buffer and a modal editor, converting
 * between Shift-JIS with CR LF and the edit's Unicode text with plain line feeds.
 * EditRecordComment copies the buffer into a dialog, DoModal fills the edit and runs it, accept
 * converts the text back, and only a changed comment reaches the buffer again. While the user
 * types, LimitText trims every insertion to the byte limit, and CommentFromUtf8 applies the same
 * limit once more on the way out.
 */
#include "app/dialogs/comment_dlg.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstring>

#include "app/core/record.h"
#include "app/dialogs/center_over_parent.h"
#include "app/dialogs/dialog_units.h"
#include "app/framework.h"
#include "platform/text_sjis.h"

static_assert(kCommentMaxBytes + 1 == kRecordCommentBytes);

namespace {

// The template in dialog units.
constexpr int kWidth = 179, kHeight = 66;
constexpr int kEditX = 7, kEditY = 10, kEditW = 165, kEditH = 30;
constexpr int kOkX = 122, kOkY = 46, kOkW = 50, kOkH = 14;

// Line feeds as the comment keeps them, CR LF.
std::string WithCrLf(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Expects bare line feeds, as toPlainText gives them; a CR already in the text would come
        // out doubled.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Shift-JIS bytes of an edit text: a line feed counts two (CR LF), a character with no Shift-JIS
// form one (it is refused when the dialog is closed).
int SjisBytes(const QString& text) {
    std::string sjis;
    plat::Utf8ToSjis(WithCrLf(text.toStdString()), &sjis);
    return static_cast<int>(sjis.size());
}

}  // namespace

std::string CommentToUtf8(std::string_view sjis) {
    std::string text = plat::SjisToUtf8(sjis);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // CR LF, and a lone CR or LF, are one line break.
        if (text[i] == '\r') {
            out += '\n';
            // Steps over the LF of a pair so that it adds no second break: "a\r\nb\rc" becomes
            // "a\nb\nc".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool CommentFromUtf8(std::string_view utf8, std::string* sjis) {
    std::string bytes;
    // On failure *sjis is left as it was, because the work is done in a local string.
    if (!plat::Utf8ToSjis(WithCrLf(utf8), &bytes)) return false;
    // With 79 single-byte characters followed by CR LF, the 80-byte prefix ends on the CR; the
    // step below then drops it and keeps 79.
    size_t keep = plat::SjisPrefixLength(bytes, kCommentMaxBytes);
    // A line break is not cut in two.
    if (keep > 0 && keep < bytes.size() && bytes[keep - 1] == '\r' && bytes[keep] == '\n') --keep;
    bytes.resize(keep);
    *sjis = std::move(bytes);
    return true;
}

CCommentDlg::CCommentDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("CommentDialog"));
    setWindowTitle(QStringLiteral("棋譜のコメント"));
    setFixedSize(DialogSize(kWidth, kHeight));

    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName(QStringLiteral("CommentEdit"));
    edit_->setGeometry(DialogRect(kEditX, kEditY, kEditW, kEditH));
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setTabChangesFocus(true);
    // The signal arrives after the text has changed, so LimitText takes the excess out again
    // rather than blocking it. The connection also covers the setPlainText call in DoDataExchange.
    connect(edit_->document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) { LimitText(position, removed, added); });

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setGeometry(DialogRect(kOkX, kOkY, kOkW, kOkH));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CCommentDlg::accept);
}

int CCommentDlg::DoModal() {
    OnInitDialog();
    // Esc and the close box do not pass through accept, so Comment keeps its old bytes when 2 is
    // returned.
    return exec() == QDialog::Accepted ? 1 : 2;
}

void CCommentDlg::OnInitDialog() {
    DoDataExchange(false);
    CenterOverParent(this);
    edit_->setFocus();
}

bool CCommentDlg::DoDataExchange(bool saveAndValidate) {
    if (!saveAndValidate) {
        edit_->setPlainText(QString::fromStdString(CommentToUtf8(Comment)));
        // Read back from the edit, not taken from Comment, so that the later comparison sees
        // exactly what the edit held after any trimming.
        shownText_ = edit_->toPlainText();
        return true;
    }
    const QString text = edit_->toPlainText();
    // Untouched, the comment keeps its bytes, also those that show as replacement marks.
    if (text == shownText_) return true;
    std::string sjis;
    if (!CommentFromUtf8(text.toStdString(), &sjis)) {
        AppMessageBox("Shift-JISで表せない文字があります。");
        edit_->setFocus();
        return false;
    }
    // Replaced only after the whole text was converted; a refused text leaves the old comment in
    // place.
    Comment = std::move(sjis);
    return true;
}

void CCommentDlg::accept() {
    // Returning without the base call keeps the dialog open, with the text still there to correct.
    if (!DoDataExchange(true)) return;
    QDialog::accept();
}

// The budget for an insertion is the limit less the bytes before and after it. With 70 bytes
// before and 6 after, 4 remain: of three pasted two-byte characters the first two stay and the
// third is removed. Text outside the insertion is never cut.
void CCommentDlg::LimitText(int position, int /*removed*/, int added) {
    if (limiting_) return;
    const QString text = edit_->toPlainText();
    // Qt can report a range that reaches past the plain text, for example by counting the final
    // paragraph separator, so both values are clamped before slicing.
    position = std::clamp(position, 0, static_cast<int>(text.size()));
    added = std::clamp(added, 0, static_cast<int>(text.size()) - position);
    const QString inserted = text.mid(position, added);
    const int budget =
        kCommentMaxBytes - SjisBytes(text.left(position)) - SjisBytes(text.mid(position + added));
    if (SjisBytes(inserted) <= budget) return;
    // Keep whole characters of what was inserted while they fit.
    int keep = 0, used = 0;
    while (keep < inserted.size()) {
        // A surrogate pair is measured and kept as one unit; cutting between its halves would
        // leave an invalid character.
        const int width = inserted[keep].isHighSurrogate() && keep + 1 < inserted.size() ? 2 : 1;
        const int bytes = SjisBytes(inserted.mid(keep, width));
        if (used + bytes > budget) break;
        used += bytes;
        keep += width;
    }
    // Removing text fires contentsChange again; the flag makes that nested call return at once.
    limiting_ = true;
    QTextCursor cursor(edit_->document());
    cursor.setPosition(position + keep);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    edit_->setTextCursor(cursor);
    limiting_ = false;
}

bool EditRecordComment(QWidget* parent) {
    CCommentDlg dlg(parent);
    // The length is bounded because the buffer may hold 80 bytes of text with no zero among them.
    dlg.Comment.assign(RecordComment, strnlen(RecordComment, kCommentMaxBytes));
    if (dlg.DoModal() != 1) return false;
    const std::string_view old(RecordComment, strnlen(RecordComment, kCommentMaxBytes));
    if (dlg.Comment == old) return false;
    // The whole buffer is cleared first, so a shorter comment leaves no tail of the longer one
    // behind it.
    std::memset(RecordComment, 0, sizeof RecordComment);
    std::memcpy(RecordComment, dlg.Comment.data(),
                std::min(dlg.Comment.size(), static_cast<size_t>(kCommentMaxBytes)));
    return true;
}
