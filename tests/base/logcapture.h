#pragma once
// Collects the lines the global logger writes while a test runs: a stream backend
// on a buffer, connected to the logger's channel next to the active backend and
// kept out of the manager's memory trimming.

#include "base/logfiles.h"
#include "base/logger.h"

#include <QBuffer>
#include <QStringList>

class LogCapture
{
public:
    LogCapture() : m_buffer(new QBuffer), m_backend(m_buffer, true)
    {
        m_buffer->open(QIODevice::ReadWrite);
        LoggerManager->RemoveBackend(&m_backend);
        Logger->Channel()->Connect(m_backend.GetHandler());
    }

    TAdvLoggerStreamBackend &backend() { return m_backend; }
    QString text() { return m_backend.GetText(); }
    // The records' lines, split at CR LF (the last, empty piece dropped).
    QStringList lines()
    {
        QStringList result = text().split(QStringLiteral("\r\n"));
        if (!result.isEmpty() && result.last().isEmpty())
            result.removeLast();
        return result;
    }
    // The lines that contain part.
    QStringList linesWith(const QString &part)
    {
        QStringList result;
        for (const QString &line : lines()) {
            if (line.contains(part))
                result.append(line);
        }
        return result;
    }
    // What follows the time stamp: "channel LEVEL: source: message".
    static QString withoutTime(const QString &line) { return line.mid(24); }

private:
    QBuffer *m_buffer;
    TAdvLoggerStreamBackend m_backend;
};
