/*
 * Provides the non-modal chat window of a linked game, with one list for the user's lines and one
 * for the partner's. Sent text goes from the edit through OnOK to the own list and the view, and
 * received text enters through OnChatText. The view holds a pointer to the window, which closing
 * and destruction both clear. Both lists keep no more lines than fit, since they cannot be
 * scrolled by hand.
 */
#include "link/chat_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "app/dialogs/dialog_units.h"
#include "app/view.h"
#include "link/core/link_texts.h"
#include "link/dialogs/typed_text.h"

namespace {

// A list holding as many lines as its height takes drops its oldest line first.
void AddChatLine(QListWidget* list, const QString& line) {
    // An empty list has no row to measure, so the font height stands in for it.
    const int row =
        list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height();
    // With room for four lines and four present, one is dropped and the new one makes four again.
    // The test for an empty list ends the loop if the capacity is zero. takeItem() hands over
    // ownership, hence the delete.
    const int capacity = ChatListCapacity(list->viewport()->height(), row);
    while (list->count() >= capacity && list->count() > 0) delete list->takeItem(0);
    list->addItem(line);
    list->scrollToBottom();
}

QListWidget* MakeList(QWidget* parent, int id) {
    auto* list = new QListWidget(parent);
    // The number becomes part of the object name, by which the control can be looked up.
    list->setObjectName(QStringLiteral("Control%1").arg(id));
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setUniformItemSizes(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

}  // namespace

QPoint ChatWindowPlace(const QRect& ownerFrame, const QSize& windowFrame, const QRect& area) {
    int x = ownerFrame.left();
    // QRect's bottom() is the last row inside, so one more gives the first row below the owner.
    int y = ownerFrame.bottom() + 1;
    x = std::min(x, area.right() + 1 - windowFrame.width());
    y = std::min(y, area.bottom() + 1 - windowFrame.height());
    // The lower limits come last, so a window larger than the area keeps its top left corner
    // visible. For example, with an area 800 high from 0 and an owner ending at row 599, y starts
    // at 600; a window 300 high moves it up to 500.
    x = std::max(x, area.left());
    y = std::max(y, area.top());
    return {x, y};
}

CChatDlg::CChatDlg(QWidget* owner, CSumrekaiView* view)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      view_(view) {
    setObjectName(QStringLiteral("ChatWindow"));
    setWindowTitle(QStringLiteral("通信メッセージ"));
    setModal(false);
    setFixedSize(DialogSize(236, 112));

    auto* own = new QLabel(QStringLiteral("あなた"), this);
    own->setGeometry(DialogRect(6, 4, 60, 9));
    m_OwnList = MakeList(this, 152);
    m_OwnList->setGeometry(DialogRect(6, 14, 224, 32));

    m_Input = new QLineEdit(this);
    m_Input->setObjectName(QStringLiteral("Control145"));
    m_Input->setGeometry(DialogRect(6, 50, 184, 12));
    m_Input->setValidator(new LinkTextValidator(LinkTextValidator::Chat, 0, m_Input));
    // Lets eventFilter see when the edit gains focus.
    m_Input->installEventFilter(this);

    auto* send = new QPushButton(QStringLiteral("送信"), this);
    send->setObjectName(QStringLiteral("Control1"));
    send->setGeometry(DialogRect(194, 49, 36, 14));
    send->setDefault(true);
    send->setAutoDefault(true);
    connect(send, &QPushButton::clicked, this, &CChatDlg::OnOK);
    // Enter in the edit reaches the default button.

    auto* partner = new QLabel(QStringLiteral("通信相手"), this);
    partner->setGeometry(DialogRect(6, 66, 60, 9));
    m_PartnerList = MakeList(this, 144);
    m_PartnerList->setGeometry(DialogRect(6, 76, 224, 32));
}

CChatDlg::~CChatDlg() {
    // No part of the game keeps a window that is gone.
    if (view_ && view_->ChatWindow == this) view_->ChatWindow = nullptr;
}

bool CChatDlg::OnInitDialog() {
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    // The owner's screen is preferred, so the window opens on the monitor where the game is.
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const auto place = [&] {
        if (owner && !area.isEmpty())
            move(ChatWindowPlace(owner->frameGeometry(), frameGeometry().size(), area));
    };
    place();
    show();
    // The frame's decorations are known once it is shown.
    place();
    m_Input->setFocus();
    return true;
}

void CChatDlg::OnOK() {
    const std::string line = WithoutChatBreaks(SjisOf(m_Input->text()));
    // Converted back from Shift-JIS, so the list shows the text as the view receives it.
    AddChatLine(m_OwnList, FromSjis(line));
    if (view_) view_->OnChatText(line);
    m_Input->setFocus();
    // The sent line stays selected, and the next typing replaces it.
    m_Input->selectAll();
}

// Deletion is deferred because this may run inside one of the window's own event handlers. The
// destructor compares the pointer again, so a newer window registered in the meantime is left
// alone.
void CChatDlg::OnCancel() {
    // The view lets go at once; the window itself goes when the loop next runs.
    if (view_ && view_->ChatWindow == this) view_->ChatWindow = nullptr;
    hide();
    deleteLater();
}

void CChatDlg::OnSetfocusInput() {
    m_Input->selectAll();
}

int CChatDlg::OnChatText(const std::string& sjisText) {
    // An already active window is not raised again.
    if (!isActiveWindow()) {
        raise();
        activateWindow();
    }
    AddChatLine(m_PartnerList, FromSjis(sjisText));
    return 0;
}

bool CChatDlg::eventFilter(QObject* watched, QEvent* event) {
    // The edit is the timer's context object, so the pending call is dropped if the edit is
    // destroyed first.
    if (watched == m_Input && event->type() == QEvent::FocusIn) {
        // After the edit's own handling of the focus and of the click that brought it, which
        // place the caret.
        QTimer::singleShot(0, m_Input, [this] { OnSetfocusInput(); });
    }
    // The event is passed on, not consumed, so the edit still receives its focus.
    return QDialog::eventFilter(watched, event);
}
