// The accounting master data's writes: the own company record, kept per site, and the
// accounting sites (their company data kept in the same per-site rows, their names per
// language); each writer needs the edit right its window checks.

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

// K_TELEPHELY_INS / K_TELEPHELY_UPD: the site, its name in the language and its company data.
QJsonObject writeSite(Database &db, const ProcedureCall &call, bool insert)
{
    const QString site = text(call.value("ptelephely")).trimmed();
    if (site.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20311: A telephely azonosítója üres."), -20311);
    const bool exists =
        !select(db, QStringLiteral("select 1 x from k_telephely where telephely = :s"), {{"s", site}})
             .isEmpty();
    if (insert && exists)
        throw DatabaseError(
            QStringLiteral("ORA-00001: unique constraint violated (K_TELEPHELY %1)").arg(site), 1);
    if (!insert && !exists)
        throw DatabaseError(QStringLiteral("ORA-20310: Nincs ilyen telephely: %1").arg(site), -20310);
    const QString status = insert ? QStringLiteral("E") : text(call.value("pstatus"));
    if (status != QLatin1String("E") && status != QLatin1String("N"))
        throw DatabaseError(QStringLiteral("ORA-20312: Hibás státusz: %1").arg(status), -20312);
    if (insert)
        execute(db,
                QStringLiteral(
                    "insert into k_telephely (telephely, nev, status, sajat_ceg, aim_kod) values (:s, :n, "
                    "'E', :o, :a)"),
                {{"s", site},
                 {"n", textOrNull(call, "pnev")},
                 {"o", textOrNull(call, "psajat_ceg")},
                 {"a", textOrNull(call, "paim")}});
    else
        execute(db,
                QStringLiteral(
                    "update k_telephely set nev = :n, status = :st, sajat_ceg = :o, aim_kod = :a where "
                    "telephely = :s"),
                {{"s", site},
                 {"n", textOrNull(call, "pnev")},
                 {"st", status},
                 {"o", textOrNull(call, "psajat_ceg")},
                 {"a", textOrNull(call, "paim")}});
    const qint64 lang = qMax<qint64>(1, integer(call.value("plang")));
    execute(db,
            QStringLiteral(
                "delete from params_name where table_id = 'K_TELEPHELY' and lang_id = :l and record_id = :s"),
            {{"l", lang}, {"s", site}});
    execute(db,
            QStringLiteral(
                "insert into params_name (table_id, lang_id, record_id, description) values ('K_TELEPHELY', "
                ":l, :s, :n)"),
            {{"l", lang}, {"s", site}, {"n", textOrNull(call, "pnev")}});
    execute(db, QStringLiteral("insert or ignore into sajat_cegadatok (telephely) values (:s)"),
            {{"s", site}});
    execute(db,
            QStringLiteral(
                "update sajat_cegadatok set cegnev = :c, varos = :v, irszam = :i, cim = :a, telefon = :t, "
                "adoszam = :d, kshszam = :k, euadoszam = :e, country_iso_kod = :o where telephely = :s"),
            {{"c", textOrNull(call, "pcegnev")},
             {"v", textOrNull(call, "pvaros")},
             {"i", textOrNull(call, "pirszam")},
             {"a", textOrNull(call, "pcim")},
             {"t", textOrNull(call, "ptelefon")},
             {"d", textOrNull(call, "padoszam")},
             {"k", textOrNull(call, "pkshszam")},
             {"e", textOrNull(call, "peuadoszam")},
             {"o", textOrNull(call, "pcountry_iso_kod")},
             {"s", site}});
    return QJsonObject();
}

void setupAccountingMasterData(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("SAJAT_CEGADATOK_UPD"), &saveOwnCompany);
    db.registerProcedure(QStringLiteral("K_TELEPHELY_INS"),
                         [](Database &d, const ProcedureCall &call) { return writeSite(d, call, true); });
    db.registerProcedure(QStringLiteral("K_TELEPHELY_UPD"),
                         [](Database &d, const ProcedureCall &call) { return writeSite(d, call, false); });
    const RightNeed sites{{QStringLiteral("konyvfunc_telephelyek_edit")}};
    requireRightsFor(db, {{"SAJAT_CEGADATOK_UPD", {{QStringLiteral("konyvfunc_sajatcegadatok_edit")}}},
                          {"K_TELEPHELY_INS", sites},
                          {"K_TELEPHELY_UPD", sites}});
}

const AreaRegistration accountingMasterDataArea("accounting_masterdata", &setupAccountingMasterData);

} // namespace

} // namespace qiro::server
