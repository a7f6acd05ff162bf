#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <memory>

// The navigation bar's saved content, a frozen stream.
inline QByteArray navigationStream() {
    QFile file(QStringLiteral(NAVIGATION_BAR_STREAM));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString &fileName, const QByteArray &bytes) {
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs the pathwell-bag tool to its end.
inline std::unique_ptr<QProcess> runPathwellBag(const QStringList &arguments) {
    auto tool = std::make_unique<QProcess>();
    tool->start(QStringLiteral(PATHWELL_BAG), arguments);
    tool->waitForFinished();
    return tool;
}
