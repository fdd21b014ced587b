// Used-vehicle documents on the reference server: WRITE_PRINT_HIST_UCAR records a print
// of a used-vehicle deal's template with the deal, its equipment lines, the site, the
// vehicle and the three parties (buyer, finance company, seller) as they stand, and
// the print-history calls read the deal and the equipment back; the site, vehicle and
// party snapshots are read by the template area's calls. The demo templates of the
// used-vehicle group are written into the file store when they are missing.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "dotprint.h"
#include "filestore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qiro::server {

namespace {

// The deal's field names as the documents ask for them.
const char *const kDealNames =
    "OwnOrderNumber ConditionSurveyingUsr PurchaseUsr SalesmanUsr StornoUsr LastModificationUsr CurrentUser Memo "
    "ContractMemo FinancedMemo PurchaseContractNumber FinancedContractNumber ContractNumber SalesType PRINT_BIZSZAM "
    "ConditionSurveyingDate PurchaseDate ContractDate ConsignContractReviewDate ExpectedRelease ReleaseDate StornoDate "
    "LastModificationDate CurrentDate FinancedPriceBR FinancedCommissionPriceBR DepositPriceBR PurchasePriceBR "
    "ConsignFixPriceBR PlannedPriceMinimalBR PlannedPriceBR ContractPriceBR DiscountPriceDealerBR "
    "ConsignCommissionPercentage DiscountPercentageDealer";

// The list drives both directions: writePrintHistUcar fills the snapshot with these names and
// readDeal asks for them again. A new field needs its name in kDealNames and a column in
// kDealSource whose alias is the same name in lower case, as PRINT_BIZSZAM has print_bizszam. The
// pieces of the literal must keep their trailing spaces, or the names on either side of a break
// run together.
QStringList dealNames()
{
    return QString::fromLatin1(kDealNames).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The deal as it stands, columns named as the lower-case field names.
const QString kDealSource = QStringLiteral(
    "select o.own_order_number ownordernumber, "
    "(select nvl(displayname, username) from users where user_id = d.condition_surveying_usr_id) conditionsurveyingusr, "
    "(select nvl(displayname, username) from users where user_id = o.purchase_usr_id) purchaseusr, "
    "(select nvl(displayname, username) from users where user_id = d.salesman_usr_id) salesmanusr, "
    "(select nvl(displayname, username) from users where user_id = d.storno_usr_id) stornousr, "
    "(select nvl(displayname, username) from users where user_id = d.last_modification_usr_id) lastmodificationusr, "
    ":cur currentuser, d.memo memo, d.contract_memo contractmemo, d.financed_memo financedmemo, "
    "o.purchase_contract_number purchasecontractnumber, d.financed_contract_number financedcontractnumber, "
    "nvl(:contract, d.contract_number) contractnumber, d.sales_type salestype, d.voucher_number print_bizszam, "
    "d.condition_surveying_date conditionsurveyingdate, o.purchase_date purchasedate, d.contract_date contractdate, "
    "o.consign_contract_review_date consigncontractreviewdate, d.expected_release expectedrelease, "
    "d.release_date releasedate, d.storno_date stornodate, d.last_modification_date lastmodificationdate, "
    "sysdate currentdate, d.financed_price_br financedpricebr, d.financed_commission_price_br financedcommissionpricebr, "
    "d.deposit_price_br depositpricebr, o.purchase_price_br purchasepricebr, o.consign_fix_price_br consignfixpricebr, "
    "o.planned_price_minimal_br plannedpriceminimalbr, o.planned_price_br plannedpricebr, "
    "d.contract_price_br contractpricebr, d.discount_price_dealer_br discountpricedealerbr, "
    "o.consign_commission_percentage consigncommissionpercentage, d.discount_percentage_dealer discountpercentagedealer "
    "from vehicle_order o left join ucar_deal d on d.basic_data_id = o.basic_data_id where o.vehicle_order_id = :id");

// The vehicle of a deal by its car's guid.
const QString kVehicleSource = QStringLiteral(
    "select b.brand brand, c.modell model, o.model_year model_year, c.felszereltseg type, c.kivitel design, "
    "c.motor_type motor_type, c.colour color, c.lic_plate_num license_plate_number, c.vin_number vin, "
    "c.motor_serial motor_serial_number, c.product_date product_date, c.vehicle_licence_number vehicle_licence_number, "
    "c.vehicle_registration_card_num vehicle_registration_card_num, c.car_valid vehicle_licence_validity_date, "
    "c.first_install_date first_install_date, c.engine_cylinder_capacity engine_cylinder_capacity, "
    "c.engine_power_kw engine_power_kw, c.engine_power_ps engine_power_ps, c.number_of_owners number_of_owners, "
    "c.odometer_reading odometer_reading, c.car_guid guid "
    "from car c left join ncar_brand b on b.brand_id = c.brand_id "
    "left join vehicle_order o on o.car_guid = c.car_guid and nvl(o.new_used_flag, ' ') <> 'new' "
    "where c.car_guid = :i and c.deleted is null");

// WRITE_PRINT_HIST_UCAR: a document of a used-vehicle deal printed. A deal that does
// not exist gets no entry (-1).
QJsonObject writePrintHistUcar(Database &db, const ProcedureCall &call)
{
    // The nvl lets orders without a new_used_flag count as used; a bare comparison with null would
    // be null and drop them.
    const QJsonObject order = firstRow(db,
                                       QStringLiteral("select vehicle_order_id, car_guid, site_id, customer_id, "
                                                      "basic_data_id from vehicle_order where basic_data_id = :b "
                                                      "and nvl(new_used_flag, ' ') <> 'new'"),
                                       {{"b", integer(call.value("pBASIC_DATA_ID"))}});
    // An id of zero or less is refused even if a row should carry it. The return stands before
    // dotNextHistId and the inserts, so a refused call leaves no trace in the history.
    if (order.isEmpty() || integer(call.value("pBASIC_DATA_ID")) <= 0)
        return {{QStringLiteral("pPRINT_HIST_ID"), -1}};
    const qint64 basicDataId = integer(order.value(QStringLiteral("basic_data_id")));
    const QString contract = text(call.value("pCONTRACT_NUMBER"));
    // This one id ties together the history row, the deal snapshot, the equipment copy and the
    // site, vehicle and party snapshots, so it has to be drawn before them.
    const qint64 id = dotNextHistId(db);
    const QString user = dotUserName(db, call.userId);
    // The row records which template was printed, when and by whom. An empty contract number is
    // stored as null, not as an empty text.
    execute(db,
            QStringLiteral("insert into ucar_print_hist (print_hist_id, basic_data_id, contract_number, dot_guid, "
                           "dot_name, dot_code, print_date, print_usr_name) values (:i, :b, :c, :g, :n, :k, sysdate, :u)"),
            {{"i", id},
             {"b", basicDataId},
             {"c", contract.isEmpty() ? QJsonValue() : QJsonValue(contract)},
             {"g", call.value("pDOT_GUID")},
             {"n", call.value("pDOT_NAME")},
             {"k", call.value("pDOT_CODE")},
             {"u", user}});
    // The null for an empty contract number matters here too: nvl in kDealSource then falls back
    // to the number on the deal, while a number given by the caller wins. The key is the order's
    // vehicle_order_id, not the basic data id. As ucar_deal is left joined, an order without a
    // deal row still gives its own fields, with the deal's columns null.
    const QJsonObject live = firstRow(db, kDealSource,
                                      {{"cur", user},
                                       {"contract", contract.isEmpty() ? QJsonValue() : QJsonValue(contract)},
                                       {"id", order.value(QStringLiteral("vehicle_order_id"))}});
    // Brings back the mixed-case names the documents use: OwnOrderNumber takes its value from the
    // column ownordernumber.
    QJsonObject deal;
    for (const QString &name : dealNames())
        deal.insert(name, live.value(name.toLower()));
    // Role 0 and kind "ucar" are the key under which readDeal looks for this snapshot, so the two
    // places must change together.
    dotStoreSnapshot(db, id, 0, QStringLiteral("ucar"), deal);
    // The lines are copied, not referred to, so a later change of the vehicle's equipment leaves
    // this print as it was. The line_no goes along because the reading method sorts by it.
    execute(db,
            QStringLiteral("insert into ucar_print_hist_equipment (print_hist_id, line_no, extra_string) "
                           "select :i, line_no, extra_string from ucar_equipment where basic_data_id = :b"),
            {{"i", id}, {"b", basicDataId}});
    // The buyer and the finance company stand on the deal, whereas the seller is the customer_id
    // of the order read above. Without a deal row this object is empty and neither of the two has
    // an id.
    const QJsonObject parties = firstRow(
        db, QStringLiteral("select buyer_cus_id, finance_cus_id from ucar_deal where basic_data_id = :b"), {{"b", basicDataId}});
    const qint64 site = integer(order.value(QStringLiteral("site_id")));
    // A print needs a site even when the order names none: site_id 3 is used as it is, while null
    // or 0 is replaced by the result of self_site().
    dotSnapshot(db, id, 2, QStringLiteral("site"), dotSiteSource(),
                site > 0 ? site : integer(firstRow(db, QStringLiteral("select self_site() s from dual")).value(QStringLiteral("s"))));
    // The site and the vehicle share role 2 and are told apart by their kind. The vehicle is
    // looked up by guid, so its key stays a text while the other sources take an integer.
    dotSnapshot(db, id, 2, QStringLiteral("vehicle"), kVehicleSource, order.value(QStringLiteral("car_guid")));
    // The three parties share the kind "customer", so the role number alone separates them: 5 is
    // the buyer, 7 the finance company and 9 the seller. Whoever reads the snapshots depends on
    // these numbers.
    dotSnapshot(db, id, 5, QStringLiteral("customer"), dotCustomerSource(), integer(parties.value(QStringLiteral("buyer_cus_id"))));
    dotSnapshot(db, id, 7, QStringLiteral("customer"), dotCustomerSource(), integer(parties.value(QStringLiteral("finance_cus_id"))));
    dotSnapshot(db, id, 9, QStringLiteral("customer"), dotCustomerSource(), integer(order.value(QStringLiteral("customer_id"))));
    return {{QStringLiteral("pPRINT_HIST_ID"), id}};
}

// Reads the deal from the stored snapshot and not from the live tables, so a reprint shows the
// values of the day of printing. The last argument tells dotSnapshotRow whether a snapshot was
// found, since the data object alone cannot: it is empty both for an unknown history id and for a
// stored text that does not parse as a JSON object.
QJsonObject readDeal(Database &db, qint64 histId)
{
    const QJsonObject stored = firstRow(
        db, QStringLiteral("select data from dot_print_snapshot where print_hist_id = :h and role = 0 and kind = 'ucar'"),
        {{"h", histId}});
    const QJsonObject data = QJsonDocument::fromJson(text(stored.value(QStringLiteral("data"))).toUtf8()).object();
    return dotSnapshotRow(db, data, dealNames(), !stored.isEmpty());
}

// Each QStringList is one document, each entry one piece of its text, and names in braces are
// placeholders. Many of them are field names from kDealNames, so renaming a field there means
// changing these texts as well. Others, such as {EquipmentsMergedList} or
// {PlannedPriceBR_LONGFORMAT}, are not in that list and have to be supplied elsewhere. The seller,
// company and vehicle texts are built once and reused.
void seedUcarTemplates(FileStore &files)
{
    const QString seller = QStringLiteral("Eladó (megbízó): {Ucar_SellerName}, {UcarEladoIrszam} {UcarEladoVaros}, "
                                          "{UcarEladoUtca}, adószám: {UcarEladoAdoszam}");
    const QString company = QStringLiteral("{UcarSCegnev}, {UcarSCegIrszam} {UcarSCegVaros}, {UcarSCegUtca}, adószám: "
                                           "{UcarSCegAdoszam}, nyitva: {UcarSCegNyitva}");
    const QString vehicle = QStringLiteral("Jármű: {UcarGyartmany} {UcarModell} ({UcarGyartaseve}), rendszám: "
                                           "{UcarRendszam}, alvázszám: {UcarAlvazszam}, km óra állás: {UcarFutottKm} "
                                           "({UcarAzazFutottKm} km)");
    // The consignment contract. The dealer's text follows the label for the consignee, and the
    // equipment stands in one sentence through {EquipmentsMergedList}.
    const QStringList consignation{
        QStringLiteral("BIZOMÁNYOSI SZERZŐDÉS – {PurchaseContractNumber}"), QStringLiteral("Bizományos: ") + company,
        seller, vehicle,
        QStringLiteral("Tervezett eladási ár: {PlannedPriceBR} Ft, azaz {PlannedPriceBR_LONGFORMAT} forint; minimál "
                       "ár: {PlannedPriceMinimalBR} Ft."),
        QStringLiteral("Bizományosi jutalék: {ConsignCommissionPercentage} %, fix költség: {ConsignFixPriceBR} Ft. "
                       "A szerződés felülvizsgálata: {ConsignContractReviewDate}."),
        QStringLiteral("Felszereltség: {EquipmentsMergedList}"),
        QStringLiteral("Kelt: {UcarSCegVaros}, {CurrentDate} – Ügyintéző: {CurrentUser}")};
    // The ending of a consignment repeats the contract's parties and vehicle and quotes the same
    // {PurchaseContractNumber}, so both documents refer to one contract.
    const QStringList storno{QStringLiteral("BIZOMÁNYOSI SZERZŐDÉS MEGSZÜNTETÉSE – {PurchaseContractNumber}"),
                             QStringLiteral("Bizományos: ") + company, seller, vehicle,
                             QStringLiteral("A felek a bizományosi szerződést közös megegyezéssel megszüntetik."),
                             QStringLiteral("Kelt: {UcarSCegVaros}, {CurrentDate} – Ügyintéző: {CurrentUser}")};
    // The record of taking the vehicle in: the dealer receives and the seller hands over. Here
    // {EquipmentsList} is an entry of its own below its label, unlike the merged list in the
    // consignment contract.
    const QStringList acceptance{
        QStringLiteral("ÁTVÉTELI JEGYZŐKÖNYV – {OwnOrderNumber}"), QStringLiteral("Átvevő: ") + company,
        QStringLiteral("Átadó: {Ucar_SellerName}, {UcarEladoIrszam} {UcarEladoVaros}, {UcarEladoUtca}"), vehicle,
        QStringLiteral("Állapotfelmérés: {ConditionSurveyingDate}, felmérő: {ConditionSurveyingUsr}"),
        QStringLiteral("Felszereltség:"), QStringLiteral("{EquipmentsList}"), QStringLiteral("Megjegyzés: {Memo}"),
        QStringLiteral("Kelt: {UcarSCegVaros}, {CurrentDate} – Ügyintéző: {CurrentUser}")};
    // The mirror image of the acceptance record: the dealer hands over and the customer receives,
    // so the {UcarVevo...} placeholders replace the {UcarElado...} ones.
    const QStringList release{QStringLiteral("ÁTADÁSI JEGYZŐKÖNYV – {OwnOrderNumber}"), QStringLiteral("Átadó: ") + company,
                             QStringLiteral("Átvevő: {Ucar_CustomerName}, {UcarVevoIrszam} {UcarVevoVaros}, {UcarVevoUtca}"),
                             vehicle, QStringLiteral("Átadás napja: {ReleaseDate}"),
                             QStringLiteral("Kelt: {UcarSCegVaros}, {CurrentDate} – Értékesítő: {SalesmanUsr}")};
    // Here the dealer is the buyer, so the price is {PurchasePriceBR}; the contract below has the
    // dealer as seller and uses {ContractPriceBR}.
    const QStringList sale{
        QStringLiteral("ADÁSVÉTELI SZERZŐDÉS – használt gépjármű"), QStringLiteral("Vevő (a kereskedő): ") + company,
        seller, vehicle,
        QStringLiteral("Vételár: {PurchasePriceBR} Ft, azaz {PurchasePriceBR_LONGFORMAT} forint."),
        QStringLiteral("Kelt: {UcarSCegVaros}, {CurrentDate} – Ügyintéző: {CurrentUser}")};
    // This one is dated with {ContractDate}, not with {CurrentDate} as the others are, so a later
    // print still carries the day of the contract.
    const QStringList contract{
        QStringLiteral("ADÁSVÉTELI SZERZŐDÉS – {ContractNumber}"), QStringLiteral("Eladó (a kereskedő): ") + company,
        QStringLiteral("Vevő: {Ucar_CustomerName}, {UcarVevoIrszam} {UcarVevoVaros}, {UcarVevoUtca}"), vehicle,
        QStringLiteral("Vételár: {ContractPriceBR} Ft, azaz {ContractPriceBR_LONGFORMAT} forint."),
        QStringLiteral("Átadás várható napja: {ExpectedRelease}"),
        QStringLiteral("Kelt: {UcarSCegVaros}, {ContractDate} – Értékesítő: {SalesmanUsr}")};
    // A copy of the sale text, so the insertion leaves the plain version untouched. The sale has
    // six entries, 0 to 5, with the price at 4 and the closing date line at 5; inserting at 5 puts
    // the margin-tax sentence between them. An entry added to the sale before its last one moves
    // this index.
    QStringList saleMargin = sale;
    saleMargin.insert(5, QStringLiteral("Az ügylet a használt cikkekre vonatkozó különbözeti adózás alá esik."));
    // The table holds pointers to the local lists, which are valid only until this function
    // returns. The ids are fixed, so every start names the same seven templates.
    dotSeedTextTemplates(files, {{"95C0A1B2C3D4E5F60718293A4B5C6D01", &consignation},
                                 {"95C0A1B2C3D4E5F60718293A4B5C6D02", &storno},
                                 {"95C0A1B2C3D4E5F60718293A4B5C6D03", &acceptance},
                                 {"95C0A1B2C3D4E5F60718293A4B5C6D04", &release},
                                 {"95C0A1B2C3D4E5F60718293A4B5C6D05", &sale},
                                 {"95C0A1B2C3D4E5F60718293A4B5C6D06", &saleMargin},
                                 {"95C0A1B2C3D4E5F60718293A4B5C6D07", &contract}});
}

// The write side is a database procedure and the two read sides are server methods; what joins
// them is the pPRINT_HIST_ID that the procedure returns and the methods take as first argument.
// Seeding comes last and runs at each setup.
void setupUcarDocuments(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("WRITE_PRINT_HIST_UCAR"),
                         anyUser(AnyUser::WorkingRows, "the history and snapshot of the caller's print"),
                         &writePrintHistUcar);
    server.registerMethod(QStringLiteral("PrintTemplateInterface.get_template_print_history_ucar"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(readDeal(db, integer(p.at(0)))); });
    // The quoted alias keeps the key in upper case for the client. Sorting by line_no restores the
    // order the equipment had on the vehicle, which the table itself does not promise.
    server.registerMethod(QStringLiteral("PrintTemplateInterface.get_template_print_history_ucar_equipments"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select extra_string \"EXTRA_STRING\" from ucar_print_hist_equipment "
                                                 "where print_hist_id = :h order by line_no"),
                                  bindList({{"h", integer(p.at(0))}})));
                          });
    seedUcarTemplates(server.files());
}

} // namespace

// The setup function is private to this source file; this object, built during static
// initialisation, is what makes it known under the area's name.
const AreaRegistration ucarDocumentsArea("vehicles.ucar_documents", &setupUcarDocuments);

} // namespace qiro::server
