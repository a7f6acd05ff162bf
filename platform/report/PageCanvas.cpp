/*
 * Implements the page canvas on a QPainter, each call passing straight to the painter.
 */
#include "PageCanvas.h"

#include <QPainter>
#include <QTextLayout>

namespace report {

// Saves the painter's state here and restores it in the destructor, so pen, clip and transform
// changes made while drawing a page don't outlast the canvas.
PainterCanvas::PainterCanvas(QPainter &painter) : painter_(painter) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
}

PainterCanvas::~PainterCanvas() {
    painter_.restore();
}

void PainterCanvas::save() {
    painter_.save();
}

void PainterCanvas::restore() {
    painter_.restore();
}

void PainterCanvas::translate(qreal dx, qreal dy) {
    painter_.translate(dx, dy);
}

void PainterCanvas::clip(const QRectF &rect) {
    painter_.setClipRect(rect);
}

void PainterCanvas::fill(const QRectF &rect, const QColor &colour) {
    painter_.fillRect(rect, colour);
}

void PainterCanvas::drawLine(QPointF from, QPointF to, const QColor &colour, qreal width) {
    painter_.setPen(QPen(colour, width));
    painter_.drawLine(from, to);
}

// The pen sets the colour the layout's text is painted in.
void PainterCanvas::drawText(const QTextLayout &text, QPointF at, const QColor &colour) {
    painter_.setPen(colour);
    text.draw(&painter_, at);
}

} // namespace report
