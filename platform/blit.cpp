/*
 * Cuts a rectangle out of a bottom-up 8-bit picture as a top-down image and paints it, clipping to
 * the picture before a row is read.
 */
#include "platform/blit.h"

#include <QPainter>
#include <cstring>

namespace plat {

QImage IndexedToImage(const IndexedPicture& pic, const Palette256& palette, QRect src) {
    src = src.intersected(QRect(0, 0, pic.width, pic.height));
    if (src.isEmpty() || !pic.bits) return {};
    QImage img(src.width(), src.height(), QImage::Format_Indexed8);
    img.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    for (int y = 0; y < src.height(); ++y) {
        int pictureRow = src.top() + y;
        // In a picture 10 rows high, row 0 from the top is stored row 9.
        const uint8_t* row =
            pic.bits + static_cast<ptrdiff_t>(pic.height - 1 - pictureRow) * pic.stride;
        // Copied row by row, as the order is reversed and QImage pads its scan lines to 4 bytes
        // whatever the picture's stride is.
        std::memcpy(img.scanLine(y), row + src.left(), static_cast<size_t>(src.width()));
    }
    return img;
}

void BlitIndexed8(QPainter& painter, QPoint dst, const IndexedPicture& pic,
                  const Palette256& palette, QRect src) {
    QRect clipped = src.intersected(QRect(0, 0, pic.width, pic.height));
    if (clipped.isEmpty()) return;
    QImage img = IndexedToImage(pic, palette, clipped);
    // A `src` that starts at x = -3 loses 3 columns, so the rest is drawn 3 pixels right of `dst`.
    painter.drawImage(dst + (clipped.topLeft() - src.topLeft()), img);
}

void MakeOpaque(QWidget* widget) {
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setAttribute(Qt::WA_NoSystemBackground);
    widget->setAutoFillBackground(false);
}

}  // namespace plat
