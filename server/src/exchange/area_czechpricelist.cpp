// The Czech new-vehicle price list: CZEPL_INSERT_COVER stores the cover row of a transfer,
// CZEPL_IMPORT finalises the staged rows. The reference server checks the staged list as the
// finalisation would (types with option items and colours, option prices a number or "S")
// and marks the cover finalised; it builds no type catalogue of its own.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace qiro::server {

namespace {

QJsonObject czeplInsertCover(Database &db, const ProcedureCall &call)
{
    const qint64 id = nextKey(db, "czepl_cover", "cover_id");
    execute(db,
            QStringLiteral("insert into czepl_cover (cover_id, model, model_year, margin_base, margin_var, with_vat, "
                           "motor_sab, wers_catalog, user_id, created) values (:i, :m, :y, :mb, :mv, :v, :s, :w, :u, :d)"),
            {{"i", id},
             {"m", text(call.value("pModel"))},
             {"y", text(call.value("pModel_year"))},
             {"mb", decimalNumber(call.value("pMargin_base"))},
             {"mv", decimalNumber(call.value("pMargin_var"))},
             {"v", text(call.value("pWith_vat")) == QLatin1String("y") ? QStringLiteral("y") : QStringLiteral("n")},
             {"s", text(call.value("pMotor_sab"))},
             {"w", text(call.value("pWERS_CATALOG"))},
             {"u", call.userId},
             {"d", ServerNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    return QJsonObject{{QStringLiteral("pCover_id"), id}};
}

QJsonObject czeplResult(int code, const QString &text)
{
    return QJsonObject{{QStringLiteral("pret_error"), code}, {QStringLiteral("pret_str"), text}};
}

QJsonObject czeplImport(Database &db, const ProcedureCall &call)
{
    const qint64 cover = integer(call.value("pCover_id"));
    const QJsonObject head =
        firstRow(db, QStringLiteral("select model, finalised from czepl_cover where cover_id = :c"), {{"c", cover}});
    if (head.isEmpty())
        return czeplResult(-500, QString::number(cover));
    const QString model = text(head.value(QStringLiteral("model")));
    if (integer(firstRow(db, QStringLiteral("select count(*) n from czepl_entity where cover_id = :c"), {{"c", cover}})
                    .value(QStringLiteral("n"))) == 0)
        return czeplResult(-400, model);
    static const QRegularExpression price(QStringLiteral("^\\s*(S|-?\\d+([.,]\\d+)?)\\s*$"));
    for (const QJsonObject &f :
         select(db, QStringLiteral("select code, price from czepl_feature where cover_id = :c order by rowid"), {{"c", cover}}))
        if (!price.match(text(f.value(QStringLiteral("price")))).hasMatch())
            return czeplResult(-100, text(f.value(QStringLiteral("code"))));
    if (integer(firstRow(db, QStringLiteral("select count(*) n from czepl_color where cover_id = :c"), {{"c", cover}})
                    .value(QStringLiteral("n"))) == 0)
        return czeplResult(-401, model);
    execute(db, QStringLiteral("update czepl_cover set finalised = :d where cover_id = :c"),
            {{"d", ServerNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}, {"c", cover}});
    return czeplResult(1, QString());
}

void setupCzechPriceList(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("CZEPL_INSERT_COVER"), declaredWrites(), &czeplInsertCover);
    db.registerProcedure(QStringLiteral("CZEPL_IMPORT"), declaredWrites(), &czeplImport);
    // The import opens from the new-vehicle type catalogue's menu row, for its right.
    const RightNeed catalogue{{QStringLiteral("ncar_func_options_edit")}};
    requireRightsFor(db, {{"CZEPL_INSERT_COVER", catalogue}, {"CZEPL_IMPORT", catalogue}});
}

const AreaRegistration czechPriceListArea("czechpricelist", &setupCzechPriceList);

} // namespace

} // namespace qiro::server
