// The accounting master data's writes: the own company record, kept per site; the
// writer needs the edit right of the own company data.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <cmath>

namespace qiro::server {

namespace {

QJsonValue textOrNull(const ProcedureCall &call, const char *name)
{
    const QString value = text(call.value(name));
    return value.isEmpty() ? QJsonValue() : QJsonValue(value);
}

QJsonObject saveOwnCompany(Database &db, const ProcedureCall &call)
{
    const QString site = text(call.value("pTelephely")).trimmed();
    if (select(db, QStringLiteral("select 1 x from k_telephely where telephely = :s"), {{"s", site}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20310: Nincs ilyen telephely: %1").arg(site), -20310);
    const QJsonValue port = call.value("psmtp_port");
    const QJsonValue roundedPort = port.isNull() || port.isUndefined()
                                       ? QJsonValue()
                                       : QJsonValue(qint64(std::llround(decimalNumber(port))));
    execute(db, QStringLiteral("insert or ignore into sajat_cegadatok (telephely) values (:s)"),
            {{"s", site}});
    execute(db,
            QStringLiteral(
                "update sajat_cegadatok set cegnev = :n, varos = :v, cim = :c, irszam = :i, telefon = :t, "
                "adoszam = :a, kshszam = :k, euadoszam = :e, country_iso_kod = :o, smtp_server = :ss, "
                "smtp_port = :sp where telephely = :s"),
            {{"n", textOrNull(call, "pCegnev")},
             {"v", textOrNull(call, "PVaros")},
             {"c", textOrNull(call, "pCim")},
             {"i", textOrNull(call, "pIrszam")},
             {"t", textOrNull(call, "pTelefon")},
             {"a", textOrNull(call, "pAdoszam")},
             {"k", textOrNull(call, "pKSHszam")},
             {"e", textOrNull(call, "pEUAdoszam")},
             {"o", textOrNull(call, "pcountry_iso_kod")},
             {"ss", textOrNull(call, "psmtp_server")},
             {"sp", roundedPort},
             {"s", site}});
    return QJsonObject();
}

void setupAccountingMasterData(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("SAJAT_CEGADATOK_UPD"), &saveOwnCompany);
    requireRightsFor(db, {{"SAJAT_CEGADATOK_UPD", {{QStringLiteral("konyvfunc_sajatcegadatok_edit")}}}});
}

const AreaRegistration accountingMasterDataArea("accounting_masterdata", &setupAccountingMasterData);

} // namespace

} // namespace qiro::server
