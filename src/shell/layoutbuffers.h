#pragma once
// Named pictures and rich texts of the voucher print layouts, as the lookup data
// module keeps them for the session. A buffer takes its name only when the server's
// file store holds the file ("bmp/" or "rtf/" followed by the name); otherwise it
// stays empty, with an empty name.

#include <QByteArray>
#include <QImage>
#include <QString>

class TZRpcClientDBSession;

class Tpicture_buffer
{
public:
    // With data (Base64 text) the picture is decoded from it; without, the file is
    // downloaded from the store and loaded (JPEG when the name holds "jpg", else a
    // bitmap). Errors of the store, the download or the decoder pass as exceptions.
    Tpicture_buffer(TZRpcClientDBSession *session, const QString &name, const QString &data = QString());

    QString name;
    QImage picture;
};

class TReachText_buffer
{
public:
    // With a text the stream holds it and the given size stands; without, the file is
    // downloaded and its size read from the table of rich-text files.
    TReachText_buffer(TZRpcClientDBSession *session, const QString &name, int height, int width,
                      const QString &text = QString());

    QString name;
    QByteArray stream;
    int width = 0;
    int height = 0;
};
