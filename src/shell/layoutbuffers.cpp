/*
 * Loads a picture or a rich text of a print layout while the buffer is being constructed. Both
 * constructors ask the server's file store for the file first and return at once when it is
 * missing, so content passed in by the caller is ignored then. After that the passed content wins
 * over a download, which goes through a temporary folder. A rich text that was downloaded also
 * gets its size from the database.
 */
#include "shell/layoutbuffers.h"

#include "base/exception.h"
#include "framework/filehelpers.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The server file downloaded into a folder of its own (under the name's file-name
// part) and read whole.
QByteArray layoutBufferDownload(TZRpcClientDBSession *session, const QString &serverName, const QString &name)
{
    QTemporaryDir dir;
    const QString plain = PlainFileName(name);
    if (!dir.isValid() || plain.isEmpty())
        throw Exception(QStringLiteral("No temporary folder for %1").arg(serverName));
    const QString local = dir.filePath(plain);
    session->GetCopy()->ReadFromServer(serverName, local);
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot read %1").arg(local));
    // The whole file is read before the return because the temporary folder, declared first and so
    // destroyed last, removes the file when this function ends.
    return file.readAll();
}

} // namespace

Tpicture_buffer::Tpicture_buffer(TZRpcClientDBSession *session, const QString &name, const QString &data)
{
    const QString serverName = QStringLiteral("bmp/") + name;
    if (!session || name.isEmpty() || !session->GetCopy()->ExistsOnServer(serverName))
        return;
    this->name = name;
    QByteArray bytes;
    const char *format = "BMP";
    if (!data.isEmpty()) {
        // Strict decoding: the default mode skips characters outside the alphabet and would hand a
        // damaged picture on without notice.
        const auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            throw Exception(QStringLiteral("Invalid Base64 data of picture %1").arg(name));
        bytes = *decoded;
    } else {
        bytes = layoutBufferDownload(session, serverName, name);
        if (name.contains(QLatin1String("jpg"), Qt::CaseInsensitive))
            format = nullptr; // the kind follows the data, as it follows the extension
    }
    picture.loadFromData(bytes, format);
}

TReachText_buffer::TReachText_buffer(TZRpcClientDBSession *session, const QString &name, int height, int width,
                                     const QString &text)
{
    const QString serverName = QStringLiteral("rtf/") + name;
    if (!session || name.isEmpty() || !session->GetCopy()->ExistsOnServer(serverName))
        return;
    this->name = name;
    if (!text.isEmpty()) {
        stream = text.toUtf8();
        this->width = width;
        this->height = height;
        return;
    }
    stream = layoutBufferDownload(session, serverName, name);
    TZRpcClientDBQuery q;
    q.SetSession(session);
    q.SetSql({QStringLiteral("select Width, Height from rtf_files where name = :pname")});
    qiro::Param *p = q.ParamByName(QStringLiteral("pname"));
    p->dataType = ftString;
    p->value = name;
    q.Open();
    // With no row for the name both sizes stay 0; the height and width arguments count only
    // together with a text.
    if (!q.IsEmpty()) {
        this->width = q.FieldByName(QStringLiteral("Width"))->AsInteger();
        this->height = q.FieldByName(QStringLiteral("Height"))->AsInteger();
    }
    q.Close();
}
