#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>
#include <QtEndian>

// Picture files written for the image list tests.
namespace imagefiles {

inline QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

inline QByteArray iconBytes(QColor colour, QSize size = {32, 32}) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    solid(size, colour).save(&buffer, "ICO");
    return buffer.data();
}

// A RIFF chunk: its four-letter id, its size and its data, padded to an even length.
inline QByteArray chunk(const char *id, const QByteArray &data) {
    QByteArray bytes(id, 4);
    char size[4];
    qToLittleEndian<quint32>(static_cast<quint32>(data.size()), size);
    bytes.append(size, 4).append(data);
    if (data.size() % 2)
        bytes.append('\0');
    return bytes;
}

// An animated cursor whose frames are the given icon files.
inline QByteArray animatedCursor(const QList<QByteArray> &frames) {
    QByteArray header(36, '\0');
    qToLittleEndian<quint32>(36, header.data());
    qToLittleEndian<quint32>(static_cast<quint32>(frames.size()), header.data() + 4);
    qToLittleEndian<quint32>(static_cast<quint32>(frames.size()), header.data() + 8);
    qToLittleEndian<quint32>(1, header.data() + 32); // the frames are icon files
    QByteArray frameList("fram");
    for (const QByteArray &frame : frames)
        frameList += chunk("icon", frame);
    return chunk("RIFF", "ACON" + chunk("anih", header) + chunk("LIST", frameList));
}

inline bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace imagefiles
