#pragma once
// The transfer-order file of a batch, for the bank: made by the server, either by the
// bank's writer as a background job (then downloaded from the server's output folder) or
// as the text of the reply (then written here in the bank's code page). The batch's flag
// goes "y" when writing starts and "f" once the file is there.

#include <QString>

class QWidget;

struct TTransferFileRequest
{
    int headId = 0;
    // The batch's flag: a written batch ("f") is left alone.
    QString flag;
    // The statement date as its edit shows it; the writer's file is named by it.
    QString dateText;
    QString folder, extension, technicalSign;
    int formatId = 0;
};

// The server writer of an export format; empty for the formats written from the reply.
QString TransferFileWriterOf(int formatId);
// The writer's file name: the date text without its points, the extension after a point.
QString TransferFileNameOfDate(const QString &dateText, const QString &extension);
// True when the file was made and the batch marked written.
bool WriteTransferOrderFile(QWidget *owner, const TTransferFileRequest &request);
