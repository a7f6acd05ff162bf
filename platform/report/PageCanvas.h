#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;
class QTextLayout;

namespace report {

// What a report page is drawn with, in dots from the top left of the page's
// paint rect. Save and restore bracket a translation and a clip.
class PageCanvas {
public:
    virtual ~PageCanvas() = default;
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void translate(qreal dx, qreal dy) = 0;
    virtual void clip(const QRectF &rect) = 0;
    virtual void fill(const QRectF &rect, const QColor &colour) = 0;
    virtual void drawLine(QPointF from, QPointF to, const QColor &colour, qreal width) = 0;
    virtual void drawText(const QTextLayout &text, QPointF at, const QColor &colour) = 0;
};

// A page canvas over a painter: the screen preview and printers.
class PainterCanvas final : public PageCanvas {
public:
    explicit PainterCanvas(QPainter &painter);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas &) = delete;
    PainterCanvas &operator=(const PainterCanvas &) = delete;

    void save() override;
    void restore() override;
    void translate(qreal dx, qreal dy) override;
    void clip(const QRectF &rect) override;
    void fill(const QRectF &rect, const QColor &colour) override;
    void drawLine(QPointF from, QPointF to, const QColor &colour, qreal width) override;
    void drawText(const QTextLayout &text, QPointF at, const QColor &colour) override;

private:
    QPainter &painter_;
};

} // namespace report
