// connectclient.eCOC_import(path, user): takes an uploaded certificate of conformity from
// the file store's "tmp/" folder; the reference server checks that it is XML naming a VIN,
// records it and answers with a line of text.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "serverclock.h"
#include "servererror.h"

#include <QJsonArray>
#include <QXmlStreamReader>

namespace qiro::server {

namespace {

void setupEcocImport(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("connectclient.eCOC_import"), anyRightOf({"ncar_func_edit"}), [&db, &server](RpcContext &ctx,
                                                                                    const QJsonArray &p) {
        const QString path = text(p.at(0));
        // Only a plain name in the upload folder: nothing outside "tmp/" is read.
        const QString name = path.startsWith(QLatin1String("tmp/")) ? path.mid(4) : QString();
        if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(QLatin1String("..")))
            throw ServerError(QStringLiteral("Hibás fájl útvonal: %1").arg(path), -20001);
        const QByteArray content = server.files().read(QStringLiteral("tmp/") + name);
        QXmlStreamReader xml(content);
        QString vin;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.name().compare(QLatin1String("VIN"), Qt::CaseInsensitive) == 0)
                vin = xml.readElementText().trimmed();
        }
        if (xml.hasError())
            return QJsonValue(QStringLiteral("ERROR %1: %2").arg(name, xml.errorString()));
        if (vin.isEmpty())
            return QJsonValue(QStringLiteral("ERROR %1: nincs alvázszám").arg(name));
        execute(db,
                QStringLiteral("insert into ecoc_import_log (log_id, file_name, vin, user_id, import_date) "
                               "values (:i, :f, :v, :u, :d)"),
                {{"i", nextKey(db, "ecoc_import_log", "log_id")},
                 {"f", name},
                 {"v", vin},
                 {"u", ctx.session.userId},
                 {"d", ServerNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
        return QJsonValue(QStringLiteral("OK %1 (%2)").arg(name, vin));
    });
}

const AreaRegistration ecocImportArea("ecocimport", &setupEcocImport);

} // namespace

} // namespace qiro::server
