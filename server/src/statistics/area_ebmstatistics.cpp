// The dealer statistics' server side: the booking-code categories by type letter, the check
// of unfilled parameters and the writers of the category assignments.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QRegularExpression>

namespace qiro::server {

namespace {

const QStringList kBookingSettings[] = {
    {QStringLiteral("D"), QStringLiteral("part_cost")},
    {QStringLiteral("F"), QStringLiteral("service_cost")},
    {QStringLiteral("G"), QStringLiteral("service_body_cost")},
    {QStringLiteral("N"), QStringLiteral("new_car_cost")},
    {QStringLiteral("U"), QStringLiteral("used_car_cost")},
    {QStringLiteral("H"), QStringLiteral("rent_cost")},
};

// The category's number of linked codes, as the category lists count.
const char kLinkCount[] =
    "(select count(*) from bmi_book_category_link l where l.bmi_category = c.bmi_car_category)";

// EBMInterface.get_booking_category_type(letter, pcount): the categories of the type
// letter; with pcount only those with fewer linked codes.
QJsonValue getBookingCategoryType(Database &db, RpcContext &, const QJsonArray &p)
{
    const QString letter = text(p.at(0));
    const qint64 pcount = isSet(p.at(1)) ? integer(p.at(1)) : 0;
    return db.executeQuery(
        QStringLiteral("select c.bmi_car_category, c.in_out, c.description, c.code, c.typ "
                       "from car_bmi_book_category c where c.typ = :typ and (:pcount = 0 or %1 "
                       "< :pcount) order by c.description")
            .arg(QLatin1String(kLinkCount)),
        bindList({{"typ", letter}, {"pcount", pcount}}));
}

// EBMInterface.verify_settings: {funclist} names the settings one of whose categories has
// nothing assigned.
QJsonValue verifySettings(Database &db, RpcContext &, const QJsonArray &)
{
    QJsonArray funclist;
    auto missing = [&db](const QString &sql, Binds binds = {}) {
        return !firstRow(db, sql, binds).isEmpty();
    };
    if (missing(
            QStringLiteral("select 1 x from custype_dealer d where not exists (select 1 from custype c where "
                           "c.dealer_flag = d.code and c.deleted is null)")))
        funclist.append(QStringLiteral("dealertype"));
    for (const QStringList &setting : kBookingSettings)
        if (missing(QStringLiteral("select 1 x from car_bmi_book_category c where c.typ = :typ and %1 = 0")
                        .arg(QLatin1String(kLinkCount)),
                    {{"typ", setting.at(0)}}))
            funclist.append(setting.at(1));
    if (missing(QStringLiteral("select 1 x from art_booking_group_type t where not exists (select 1 from "
                               "art_booking_group g where g.art_booking_group_type = t.code)")))
        funclist.append(QStringLiteral("service_sell"));
    if (missing(QStringLiteral("select 1 x from ncar_bmi_model_category m where m.deleted is null and "
                               "m.not_need_link is null and not exists (select 1 from ncar_model n where "
                               "n.bmi_model_category = m.bmi_model_category)")))
        funclist.append(QStringLiteral("new_car_type"));
    return QJsonObject{{QStringLiteral("funclist"), funclist}};
}

void requireCategory(Database &db, qint64 category)
{
    if (firstRow(db, QStringLiteral("select 1 x from car_bmi_book_category where bmi_car_category = :c"),
                 {{"c", category}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20970: Ismeretlen statisztikai kategória: %1").arg(category),
                            -20970);
}

// Links the code to the category; a link that exists stays single.
void linkBookCode(Database &db, qint64 book, qint64 category)
{
    execute(db,
            QStringLiteral(
                "insert into bmi_book_category_link (book_id, bmi_category) select :b, :c where not "
                "exists (select 1 from bmi_book_category_link where book_id = :b and bmi_category = :c)"),
            {{"b", book}, {"c", category}});
}

// write_INV_B_CODE_CAR_CATEGORY(PBOOK_IDS, P_BMI_CAR_CATEGORY): links every code of the
// comma list to the category; a link that exists stays single.
QJsonObject writeInvBCodeCarCategory(Database &db, const ProcedureCall &call)
{
    const qint64 category = integer(call.value("P_BMI_CAR_CATEGORY"));
    requireCategory(db, category);
    const QString list = text(call.value("PBOOK_IDS")).trimmed();
    static const QRegularExpression ids(QStringLiteral("^\\d+(\\s*,\\s*\\d+)*$"));
    if (!ids.match(list).hasMatch())
        throw DatabaseError(QStringLiteral("ORA-20971: Hibás jogcím lista: %1").arg(list), -20971);
    inSavepoint(db, QStringLiteral("bmi_book_link"), [&] {
        for (const QString &id : list.split(u',')) {
            const qint64 book = id.trimmed().toLongLong();
            if (firstRow(db, QStringLiteral("select 1 x from inv_booking_codes where book_id = :b"),
                         {{"b", book}})
                    .isEmpty())
                throw DatabaseError(QStringLiteral("ORA-20972: Ismeretlen jogcím: %1").arg(book), -20972);
            linkBookCode(db, book, category);
        }
    });
    return {};
}

// UPDATE_INV_B_CODE_CAR_CATEGORY(PBOOK_ID, P_BMI_CAR_CATEGORY, PDELETE): with "d" removes
// the code's link to the category, else links it.
QJsonObject updateInvBCodeCarCategory(Database &db, const ProcedureCall &call)
{
    const qint64 book = integer(call.value("PBOOK_ID"));
    const qint64 category = integer(call.value("P_BMI_CAR_CATEGORY"));
    if (text(call.value("PDELETE")) == QLatin1String("d")) {
        execute(db,
                QStringLiteral("delete from bmi_book_category_link where book_id = :b and bmi_category = :c"),
                {{"b", book}, {"c", category}});
        return {};
    }
    requireCategory(db, category);
    linkBookCode(db, book, category);
    return {};
}

// UPDATE_BMI_MODEL_CATEGORY(P_MODEL_ID, P_BMI_MODEL_CATEGORY): the model's category, null
// to clear it.
QJsonObject updateBmiModelCategory(Database &db, const ProcedureCall &call)
{
    const qint64 model = integer(call.value("P_MODEL_ID"));
    const QJsonValue category = keyOrNull(call.value("P_BMI_MODEL_CATEGORY"));
    if (!category.isNull() &&
        firstRow(db,
                 QStringLiteral("select 1 x from ncar_bmi_model_category where bmi_model_category = :c and "
                                "deleted is null"),
                 {{"c", category}})
            .isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-20973: Ismeretlen modell kategória: %1").arg(integer(category)), -20973);
    execute(db, QStringLiteral("update ncar_model set bmi_model_category = :c where model_id = :m"),
            {{"c", category}, {"m", model}});
    return {};
}

void setupEbmStatistics(AppServer &server)
{
    Database &db = server.database();
    server.registerDbMethod("EBMInterface.get_booking_category_type", &getBookingCategoryType);
    server.registerDbMethod("EBMInterface.verify_settings", &verifySettings);
    server.serveOnReaders(QStringLiteral("EBMInterface.get_booking_category_type"));
    server.serveOnReaders(QStringLiteral("EBMInterface.verify_settings"));
    db.registerProcedure(QStringLiteral("write_INV_B_CODE_CAR_CATEGORY"), &writeInvBCodeCarCategory);
    db.registerProcedure(QStringLiteral("UPDATE_INV_B_CODE_CAR_CATEGORY"), &updateInvBCodeCarCategory);
    db.registerProcedure(QStringLiteral("UPDATE_BMI_MODEL_CATEGORY"), &updateBmiModelCategory);
    const RightNeed editing{{QStringLiteral("bmi_parmeters")}};
    requireRightsFor(db, {{"write_INV_B_CODE_CAR_CATEGORY", editing},
                          {"UPDATE_INV_B_CODE_CAR_CATEGORY", editing},
                          {"UPDATE_BMI_MODEL_CATEGORY", editing}});
}

const AreaRegistration ebmStatisticsArea("statistics_ebm", &setupEbmStatistics);

} // namespace

} // namespace qiro::server
