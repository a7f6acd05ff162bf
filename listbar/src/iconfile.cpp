/*
 * Reads pictures out of icon files and animated cursors. An animated cursor is walked as RIFF
 * chunks with chunkAt and nextChunk, and each frame's bytes are read as an in-memory icon file by
 * readFrame, which picks a picture through readIconFile and scales it with fittedToSize. chunkAt
 * leaves the file positioned at a chunk's data, and the reading loops rely on that.
 */
#include "iconfile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <optional>

namespace PathwellControls {

namespace {

// A chunk header is a 4-byte id followed by a 32-bit little-endian data size.
constexpr qint64 kChunkHeaderSize = 8;

struct Chunk {
    QByteArray id;
    qint64 dataStart = 0;
    qint64 size = 0;
};

// The chunk at the offset, provided that its header and data lie before the end.
std::optional<Chunk> chunkAt(QFile &file, qint64 offset, qint64 end) {
    if (offset < 0 || end - offset < kChunkHeaderSize || !file.seek(offset))
        return std::nullopt;
    const QByteArray header = file.read(kChunkHeaderSize);
    if (header.size() != kChunkHeaderSize)
        return std::nullopt;
    Chunk chunk{header.left(4), offset + kChunkHeaderSize,
                qFromLittleEndian<quint32>(header.constData() + 4)};
    if (chunk.size > end - chunk.dataStart)
        return std::nullopt;
    return chunk;
}

// Chunks start on even offsets.
qint64 nextChunk(const Chunk &chunk) {
    // Odd sizes add a pad byte: data at 12 with size 5 gives the next chunk at 18.
    return chunk.dataStart + chunk.size + (chunk.size & 1);
}

QImage readFrame(const QByteArray &iconFile, QSize size) {
    QBuffer buffer;
    buffer.setData(iconFile);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    const QImage image = readIconFile(reader, size);
    return image.isNull() ? image : fittedToSize(image, size);
}

} // namespace

QImage readIconFile(QImageReader &reader, QSize wanted) {
    QImage best;
    // When imageCount() gives no positive count, one read is still tried at the current image.
    const int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        if (image.isNull())
            continue;
        if (image.size() == wanted)
            return image;
        // Ties keep the earlier picture, since only a strictly larger area replaces it.
        if (best.isNull() || image.width() * image.height() > best.width() * best.height())
            best = image;
    }
    return best;
}

QImage fittedToSize(const QImage &image, QSize size) {
    // Converted first so that even an image of the right size comes back premultiplied.
    const QImage converted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (converted.size() == size)
        return converted;
    return converted.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QList<QImage> readAnimatedCursorFrames(const QString &fileName, QSize size, qsizetype maxFrames) {
    QList<QImage> frames;
    QFile file(fileName);
    if (maxFrames <= 0 || !file.open(QIODevice::ReadOnly))
        return frames;
    const auto riff = chunkAt(file, 0, file.size());
    // chunkAt leaves the file at the RIFF data, so read(4) takes the form type.
    if (!riff || riff->id != "RIFF" || riff->size < 4 || file.read(4) != "ACON")
        return frames;

    const qint64 end = riff->dataStart + riff->size;
    for (auto chunk = chunkAt(file, riff->dataStart + 4, end); chunk;
         chunk = chunkAt(file, nextChunk(*chunk), end)) {
        // Other chunks are skipped; the first "fram" list ends the read, whatever it holds.
        if (chunk->id != "LIST" || chunk->size < 4 || file.read(4) != "fram")
            continue;
        const qint64 listEnd = chunk->dataStart + chunk->size;
        for (auto frame = chunkAt(file, chunk->dataStart + 4, listEnd);
             frame && frame->id == "icon"; frame = chunkAt(file, nextChunk(*frame), listEnd)) {
            // The read starts at the frame data, where chunkAt left the file.
            const QImage image = readFrame(file.read(frame->size), size);
            if (image.isNull())
                return frames;
            frames.append(image);
            if (frames.size() >= maxFrames)
                return frames;
        }
        return frames;
    }
    return frames;
}

} // namespace PathwellControls
