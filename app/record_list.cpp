// The record list's lines and their drawing.
#include "app/record_list.h"

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QScrollBar>

#include "app/app.h"
#include "app/core/record.h"
#include "platform/text_sjis.h"

namespace {

// The list's lines are drawn by the list itself; the delegate only hands the work over.
class RecordLineDelegate : public QAbstractItemDelegate {
public:
    explicit RecordLineDelegate(CRecordListBox* list) : QAbstractItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Selection and focus changes draw nothing of their own: every state draws the line whole.
        list_->DrawItem(*painter, option.rect, index.row());
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(list_->viewport()->width(), list_->MeasureItem());
    }

private:
    CRecordListBox* list_;
};

constexpr int kSjisRole = Qt::UserRole;

}  // namespace

CRecordListBox::CRecordListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new RecordLineDelegate(this));
    setUniformItemSizes(true);  // one fixed height, asked once
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

int CRecordListBox::MeasureItem() const {
    const CSumrekaiApp* app = TheApp();
    if (app && app->FontPoint != 0) return app->FontPoint;
    return QFontMetrics(font()).height();
}

bool CRecordListBox::IsMateLine(int index) {
    return MateShownFrom >= 0 && index >= MateShownFrom && (index - MateShownFrom) % 2 == 0;
}

void CRecordListBox::DrawItem(QPainter& painter, const QRect& rect, int index) const {
    const QListWidgetItem* line = item(index);
    if (!line) return;
    painter.save();
    painter.setFont(font());
    painter.setPen(IsMateLine(index) ? QColor(255, 0, 0) : palette().color(QPalette::Text));
    const QFontMetrics metrics(font());
    painter.drawText(rect.left(), rect.top() + metrics.ascent(), line->text());
    painter.restore();
}

void CRecordListBox::AddLine(std::string_view sjis) {
    auto* line = new QListWidgetItem(QString::fromStdString(plat::SjisToUtf8(sjis)));
    line->setData(kSjisRole, QByteArray(sjis.data(), qsizetype(sjis.size())));
    addItem(line);
    setCurrentRow(count() - 1);
    scrollToItem(line);
}

void CRecordListBox::DeleteLastLine() {
    if (count() == 0) return;
    const int top = TopIndex();
    delete takeItem(count() - 1);
    // One line up from where the list stood, so that a list scrolled to its end keeps showing
    // a full page down to its new last line.
    if (top > 0) verticalScrollBar()->setValue(top - 1);
    setCurrentRow(count() - 1);
}

std::string CRecordListBox::LineText(int index) const {
    const QListWidgetItem* line = item(index);
    if (!line) return {};
    return line->data(kSjisRole).toByteArray().toStdString();
}

int CRecordListBox::TopIndex() const {
    return verticalScrollBar()->value();
}
