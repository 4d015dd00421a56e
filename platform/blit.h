// Showing the game's own pictures: 8-bit buffers stored bottom-up (the last row first) with a
// 256-entry palette, blitted rectangle by rectangle onto a widget.
#pragma once
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QWidget>
#include <array>
#include <cstdint>

class QPainter;

namespace plat {

using Palette256 = std::array<QRgb, 256>;

struct IndexedPicture {
    const uint8_t* bits = nullptr;  // row 0 in memory is the bottom row of the picture
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes per stored row
};

// The rectangle `src` of the picture (top-left coordinates), clipped to it, as a top-down image.
QImage IndexedToImage(const IndexedPicture& pic, const Palette256& palette, QRect src);

// Draws `src` of the picture at `dst` (the rectangle's top-left on the painter).
void BlitIndexed8(QPainter& painter, QPoint dst, const IndexedPicture& pic,
                  const Palette256& palette, QRect src);

// Makes a widget that paints every pixel of its area itself: its background is never erased
// before a paint, so a blit of a changed rectangle does not flicker.
void MakeOpaque(QWidget* widget);

// Deferred: the rectangle is painted on the next paint event. Immediate: painted before return.
inline void InvalidateRect(QWidget* widget, QRect r) {
    widget->update(r);
}
inline void RepaintRect(QWidget* widget, QRect r) {
    widget->repaint(r);
}

}  // namespace plat
