#pragma once

#include "PageCanvas.h"

#include <QByteArray>
#include <QPageLayout>
#include <QRawFont>
#include <memory>
#include <vector>

namespace report {

// A PDF file of report pages, built in memory and written in one step. It
// draws what a report page holds: filled rectangles, straight lines, clips and
// text. Text is placed glyph by glyph where the layout put it, in embedded
// TrueType subsets that extract and search as the characters they show.
class PdfFile {
public:
    // Pages of `page`'s size and orientation, drawn in dots of `dotsPerInch`
    // from the top left of the page's paint rect.
    PdfFile(const QPageLayout &page, int dotsPerInch);
    ~PdfFile();
    PdfFile(const PdfFile &) = delete;
    PdfFile &operator=(const PdfFile &) = delete;

    // Starts a new page; the canvas draws on it until the next page starts.
    PageCanvas &newPage();
    // Writes the file; an existing file is replaced only by a complete new one.
    // False when the file can not be written.
    bool save(const QString &path, const QString &title);

private:
    class Canvas;
    struct Face;

    int newObject();
    void beginObject(int object);
    void writeStream(int object, const QByteArray &data, const QByteArray &entries = {});
    void endPage();
    Face &faceOf(const QRawFont &font);
    // Writes a face's font objects; returns the number of the one pages use.
    int writeFont(const Face &face);

    QRectF mediaBox_;   // in points
    QByteArray matrix_; // from dots below the paint rect's top left to PDF points
    QByteArray file_;
    std::vector<qsizetype> offsets_; // by object number; 0 is the free list's head
    std::vector<int> pages_;         // the page objects
    std::unique_ptr<Canvas> canvas_;
    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<std::pair<QRawFont, Face *>> recentFonts_; // one entry per font size seen
    int catalog_;
    int pageTree_;
    int resources_;
    bool outOfMemory_ = false; // a stream could not be compressed
};

} // namespace report
