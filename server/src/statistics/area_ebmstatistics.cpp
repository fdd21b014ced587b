// The dealer statistics' server side: the booking-code categories by type letter, the check
// of unfilled parameters and the writers of the category assignments.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"
#include "storedzip.h"

#include <QRegularExpression>

namespace qiro::server {

namespace {

// Each entry pairs the type letter stored in car_bmi_book_category.typ with the name
// verifySettings puts into funclist when that letter has an unlinked category. The code reads the
// entries by position, letter at 0 and name at 1, and their order is the order of the names in the
// answer.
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
    // An unset limit becomes 0, and the query's ":pcount = 0 or" then lets every category of the
    // letter through. A limit of 1 keeps just the categories with no link at all; 3 keeps those
    // with 0, 1 or 2 links.
    const qint64 pcount = isSet(p.at(1)) ? integer(p.at(1)) : 0;
    // The link count is pasted in as text and refers to the alias c, so the query around it has to
    // keep naming car_bmi_book_category as c. The letter and the limit go in as binds.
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
    // Every query handed to this helper selects offenders, so a found row means the setting is
    // incomplete. A new check must be phrased the same way round, as "exists something
    // unassigned".
    auto missing = [&db](const QString &sql, Binds binds = {}) {
        return !firstRow(db, sql, binds).isEmpty();
    };
    // A dealer code counts as covered only by a customer type that is not deleted, so deleting the
    // last such type brings "dealertype" back into the list.
    if (missing(
            QStringLiteral("select 1 x from custype_dealer d where not exists (select 1 from custype c where "
                           "c.dealer_flag = d.code and c.deleted is null)")))
        funclist.append(QStringLiteral("dealertype"));
    // A setting is named once however many of its categories are empty. A letter that has no
    // categories at all yields no row and is therefore not reported.
    for (const QStringList &setting : kBookingSettings)
        if (missing(QStringLiteral("select 1 x from car_bmi_book_category c where c.typ = :typ and %1 = 0")
                        .arg(QLatin1String(kLinkCount)),
                    {{"typ", setting.at(0)}}))
            funclist.append(setting.at(1));
    if (missing(QStringLiteral("select 1 x from art_booking_group_type t where not exists (select 1 from "
                               "art_booking_group g where g.art_booking_group_type = t.code)")))
        funclist.append(QStringLiteral("service_sell"));
    // Categories that are deleted or carry any value in not_need_link are left out, as they may
    // stay without a model.
    if (missing(QStringLiteral("select 1 x from ncar_bmi_model_category m where m.deleted is null and "
                               "m.not_need_link is null and not exists (select 1 from ncar_model n where "
                               "n.bmi_model_category = m.bmi_model_category)")))
        funclist.append(QStringLiteral("new_car_type"));
    // An empty funclist means that none of the checks found a gap.
    return QJsonObject{{QStringLiteral("funclist"), funclist}};
}

// Guards the link writers: it throws -20970 before anything is inserted, so a link never gets
// written through them to a category that does not exist.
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
    // The existence test sits inside the insert itself, so linking the same pair again inserts no
    // row and raises no error. The callers rely on this and do not look for an existing link
    // first.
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
    // The category is checked before the list is even parsed, so a call with both wrong reports
    // the category.
    requireCategory(db, category);
    const QString list = text(call.value("PBOOK_IDS")).trimmed();
    // Accepts digits separated by commas with optional blanks, such as "12, 15,7". An empty list,
    // a trailing comma as in "12,", a sign or any other separator is refused as a whole with
    // -20971, before the first link is written.
    static const QRegularExpression ids(QStringLiteral("^\\d+(\\s*,\\s*\\d+)*$"));
    if (!ids.match(list).hasMatch())
        throw DatabaseError(QStringLiteral("ORA-20971: Hibás jogcím lista: %1").arg(list), -20971);
    // The codes are checked and linked one at a time, so a failure can come after earlier links
    // were made: in "12,99" with 99 unknown, 12 is already linked when the exception is thrown.
    // That is why the whole loop runs inside one savepoint.
    inSavepoint(db, QStringLiteral("bmi_book_link"), [&] {
        for (const QString &id : list.split(u',')) {
            // The pattern bounds the characters but not the length. A number too large for 64 bits
            // converts to 0 and is then looked up like any other id.
            const qint64 book = id.trimmed().toLongLong();
            if (firstRow(db, QStringLiteral("select 1 x from inv_booking_codes where book_id = :b"),
                         {{"b", book}})
                    .isEmpty())
                throw DatabaseError(QStringLiteral("ORA-20972: Ismeretlen jogcím: %1").arg(book), -20972);
            // A code repeated in the list is harmless, because the second pass finds the link and
            // inserts nothing.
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
    // The comparison is exact: only a lower-case "d" deletes, and any other value, an empty one
    // included, goes on to link. The delete returns before the category check, so a leftover link
    // to a category that is gone can still be removed.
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
    // A null category skips the lookup, since it clears the assignment. A category marked deleted
    // is treated as unknown, so a model cannot be newly assigned to it.
    if (!category.isNull() &&
        firstRow(db,
                 QStringLiteral("select 1 x from ncar_bmi_model_category where bmi_model_category = :c and "
                                "deleted is null"),
                 {{"c", category}})
            .isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-20973: Ismeretlen modell kategória: %1").arg(integer(category)), -20973);
    // The same statement sets and clears: with a null bind it empties the column, which makes the
    // model show up again under ncar_modell in verifyAssignedItems.
    execute(db, QStringLiteral("update ncar_model set bmi_model_category = :c where model_id = :m"),
            {{"c", category}, {"m", model}});
    return {};
}

// The rows of a member of the assignment check: the texts of the items.
QJsonObject itemRows(const QList<QJsonObject> &rows)
{
    // Each row becomes an array of one cell, so two items give rowcount 2 and rows [["A"],["B"]],
    // and no items give 0 and []. The queries passed in must alias their single column as item.
    QJsonArray out;
    for (const QJsonObject &r : rows)
        out.append(QJsonArray{r.value(QStringLiteral("item"))});
    return {{QStringLiteral("rowcount"), out.size()}, {QStringLiteral("rows"), out}};
}

// EBMInterface.verify_assigned_items(site, brand, from, to): the brand's models without a
// model category, and per cost kind the booking codes the statistics read that no
// category of the kind's letter holds.
QJsonValue verifyAssignedItems(Database &db, RpcContext &, const QJsonArray &p)
{
    // The brand is the second argument, and 0 takes the models of all brands. It narrows the model
    // list alone; the cost lists below do not depend on it.
    QJsonObject reply{
        {QStringLiteral("ncar_modell"),
         itemRows(select(db,
                         QStringLiteral("select model item from ncar_model where deleted is null and "
                                        "bmi_model_category is null and (:brand = 0 or brand_id = "
                                        ":brand) order by model"),
                         {{"brand", integer(p.at(1))}}))}};
    // The member text does two jobs: it is the key in the reply and the value matched against
    // ebm_cost_code.member. Renaming one here changes both and would empty the list unless the
    // table's rows follow.
    const struct
    {
        const char *member, *letter;
    } kinds[] = {{"ncar_costs", "N"},
                 {"ucar_costs", "U"},
                 {"part_costs", "D"},
                 {"service_costs", "F"},
                 {"body_costs", "G"}};
    // A link counts only when its category has the kind's own letter. A code read for "ncar_costs"
    // that is linked solely to a "U" category is still listed there, and it leaves the list once
    // an "N" category holds it.
    for (const auto &k : kinds)
        reply.insert(
            QLatin1String(k.member),
            itemRows(select(db,
                            QStringLiteral("select i.booking_code || ' ' || i.description item from "
                                           "ebm_cost_code e, inv_booking_codes i where e.member = :m and "
                                           "i.book_id = e.book_id and not exists (select 1 from "
                                           "bmi_book_category_link l, car_bmi_book_category c where "
                                           "l.book_id = e.book_id and c.bmi_car_category = l.bmi_category "
                                           "and c.typ = :typ) order by i.booking_code"),
                            {{"m", QLatin1String(k.member)}, {"typ", QLatin1String(k.letter)}})));
    return reply;
}

// EBMInterface.EBM_stat(site, brand, from, to, full net): the figures of the six
// departments, code by code; the stand-in answers its seeded figures for every period.
QJsonValue ebmStat(Database &db, RpcContext &, const QJsonArray &)
{
    QJsonObject reply;
    for (const QJsonObject &r : select(
             db,
             QStringLiteral("select department, code, member, value from ebm_stat_value order by 1, 2, 3"))) {
        const QString department = r.value(QStringLiteral("department")).toString();
        const QString code = r.value(QStringLiteral("code")).toString();
        // The Qt JSON getters return copies, so the two inner objects are taken out, changed and
        // put back at both levels; without the inserts below, the new value would be lost. A
        // department or code met for the first time reads as an empty object, which starts its
        // branch. The result nests as department, code, member, value.
        QJsonObject dept = reply.value(department).toObject();
        QJsonObject values = dept.value(code).toObject();
        values.insert(r.value(QStringLiteral("member")).toString(), r.value(QStringLiteral("value")));
        dept.insert(code, values);
        reply.insert(department, dept);
    }
    return reply;
}

// The workbook template of the installation's country: eleven empty sheets, XLSX inside
// under the name the program asks for.
QByteArray ebmTemplate()
{
    // The position in this list fixes the sheet's number and its place in the workbook: "Borito"
    // is sheet1.xml and "Modellek" sheet11.xml.
    const QStringList names{
        QStringLiteral("Borito"),     QStringLiteral("Uj_gepkocsi"), QStringLiteral("Hasznalt_gepkocsi"),
        QStringLiteral("Alkatresz"),  QStringLiteral("Szerviz"),     QStringLiteral("Karosszeria"),
        QStringLiteral("Kolcsonzes"), QStringLiteral("Letszam"),     QStringLiteral("Merleg"),
        QStringLiteral("Eredmeny"),   QStringLiteral("Modellek")};
    QByteArray types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    QByteArray sheets, rels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                              "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    QList<QPair<QByteArray, QByteArray>> entries;
    // Counts from 1 because n is the number in the part name, the sheetId and the relationship id
    // alike. For i = 3 the sheet "Hasznalt_gepkocsi" gets rId3, which the relationships resolve to
    // worksheets/sheet3.xml. If the three places disagreed, the workbook would point at a wrong or
    // absent sheet.
    for (int i = 1; i <= names.size(); ++i) {
        const QByteArray n = QByteArray::number(i);
        types +=
            "<Override PartName=\"/xl/worksheets/sheet" + n +
            ".xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        // The name goes into the attribute unescaped, so names in the list must stay free of
        // quotes, ampersands and angle brackets.
        sheets +=
            "<sheet name=\"" + names.at(i - 1).toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                "Target=\"worksheets/sheet" +
                n + ".xml\"/>";
    }
    types += "</Types>";
    rels += "</Relationships>";
    entries.append({"[Content_Types].xml", types});
    // The package's root relationship is how a reader finds the workbook part; its target must
    // match the entry name used for the workbook below.
    entries.append(qMakePair(
        QByteArray("_rels/.rels"),
        QByteArray(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
            "Id=\"rId1\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
            "Target=\"xl/workbook.xml\"/></Relationships>")));
    entries.append(
        {"xl/workbook.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
             sheets + "</sheets></workbook>"});
    entries.append({"xl/_rels/workbook.xml.rels", rels});
    // Writes one part for every name, under the same numbers as the loop above declared. The empty
    // sheetData element is kept because the worksheet format requires it even in a sheet without
    // cells.
    for (int i = 1; i <= names.size(); ++i)
        entries.append(
            {"xl/worksheets/sheet" + QByteArray::number(i) + ".xml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
             "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData/></worksheet>"});
    return storedZip(entries);
}

// EBMInterface.<code>(site, brand, from, to, full net): the source rows of one statistic
// code; the stand-in answers its seeded rows for every period.
QJsonValue ebmDetailRows(Database &db, const QString &code)
{
    // Rows come back in id order, so the seeding order is the display order. A code without rows
    // gives an empty result rather than an error.
    return db.executeQuery(
        QStringLiteral(
            "select filing_prefix, perform_date, netto, elabe, margin, margin_1, cus_name, wkfnumber, "
            "netto1, prodtime, invtime, own_order_number, order_no, tamogatas, bmi_model_category_desc, "
            "model_desc, wnumber, hours, value, remain, create_date, days, inv_id, inv_inout, voucher_id, "
            "only_parts, guid, shipment_id, vhc_type from ebm_detail_row where code = :c order by id"),
        bindList({{"c", code}}));
}

void setupEbmStatistics(AppServer &server)
{
    Database &db = server.database();
    server.registerDbMethod("EBMInterface.get_booking_category_type", anyUser(AnyUser::Lookup), &getBookingCategoryType);
    server.registerDbMethod("EBMInterface.verify_settings", anyUser(AnyUser::Lookup), &verifySettings);
    server.registerDbMethod("EBMInterface.verify_assigned_items", anyUser(AnyUser::Lookup), &verifyAssignedItems);
    server.registerDbMethod("EBMInterface.EBM_stat", anyUser(AnyUser::Lookup, "the EBM statistics of the settings"), &ebmStat);
    server.registerMethod(QStringLiteral("EBMInterface.get_dir_xls"), anyUser(AnyUser::Lookup), [](RpcContext &, const QJsonArray &) {
        return QJsonValue(QStringLiteral("ebm/"));
    });
    // One method per code the details window knows.
    for (const QJsonObject &r :
         select(db, QStringLiteral("select code from ebm_detail_code order by code"))) {
        // The handler outlives this loop pass, so it captures the code by value, while the
        // database, owned by the server, is captured by reference. The codes are read once during
        // setup: a code added to ebm_detail_code afterwards has no method until setup runs again.
        const QString code = r.value(QStringLiteral("code")).toString();
        server.registerMethod(
            QStringLiteral("EBMInterface.") + code, anyUser(AnyUser::Lookup, "the EBM detail rows of a code"),
            [&db, code](RpcContext &, const QJsonArray &) { return ebmDetailRows(db, code); });
    }
    // Both methods only run selects, which is what lets them be served by readers.
    server.serveOnReaders(QStringLiteral("EBMInterface.get_booking_category_type"));
    server.serveOnReaders(QStringLiteral("EBMInterface.verify_settings"));
    db.registerProcedure(QStringLiteral("write_INV_B_CODE_CAR_CATEGORY"), declaredWrites(), &writeInvBCodeCarCategory);
    db.registerProcedure(QStringLiteral("UPDATE_INV_B_CODE_CAR_CATEGORY"), declaredWrites(), &updateInvBCodeCarCategory);
    db.registerProcedure(QStringLiteral("UPDATE_BMI_MODEL_CATEGORY"), declaredWrites(), &updateBmiModelCategory);
    // All three writers need the same right. The names in this list must match the registered
    // procedure names, so a renamed procedure has to be changed in both places.
    const RightNeed editing{{QStringLiteral("bmi_parmeters")}};
    requireRightsFor(db, {{"write_INV_B_CODE_CAR_CATEGORY", editing},
                          {"UPDATE_INV_B_CODE_CAR_CATEGORY", editing},
                          {"UPDATE_BMI_MODEL_CATEGORY", editing}});
    try {
        // Written only when absent, so a template already in the store is kept. The folder is the
        // one get_dir_xls answers, and the two have to change together.
        if (!server.files().exists(QStringLiteral("ebm/ebm_HU.xls")))
            server.files().write(QStringLiteral("ebm"), QStringLiteral("ebm_HU.xls"), ebmTemplate());
    } catch (const std::exception &) {
        // A store that cannot be written leaves the export without its template.
    }
}

// Constructed during static initialisation, this object hands the setup function over by itself;
// no code here calls it directly.
const AreaRegistration ebmStatisticsArea("statistics_ebm", &setupEbmStatistics);

} // namespace

} // namespace qiro::server
