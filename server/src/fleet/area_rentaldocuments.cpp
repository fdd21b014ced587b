// The documents of a rental contract made from office templates: fa_create_dot keeps the
// contract, its lends (all of them, or the one a lend window prints for) with their items
// and accessories, and the print's site, vehicle, customer, contact and driver as they stand
// now, under one print-history id; the document is filled from that record, so a document
// made again later shows what it showed when it was first printed. The demo templates'
// files are written into the file store when they are missing.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "dotprint.h"
#include "servererror.h"

#include <QJsonObject>
#include <QStringList>

namespace qiro::server {

namespace {

// Copies a contract's data into the fa_dot_ tables and hooks that work up as a procedure, together
// with the texts of its office templates. rdCreateDot first checks the contract and the lend, then
// draws one id and writes the header row, the lends (with the statement from rdLendSelect), their
// items and their accessories, and finally passes the site, vehicle and customer keys to
// dotSnapshot. The lends have to be written before the items, the accessories and the vehicle
// lookup, because those find their lends through fa_dot_lend. Every refusal is thrown as a
// database error carrying the message for the user, and comes before the first insert.
[[noreturn]] void rdRefuse(const QString &text)
{
    // Oracle leaves -20000 to -20999 to errors raised by applications. The number stands both in
    // the text and in the code argument, so the two have to change together.
    throw DatabaseError(QStringLiteral("ORA-20900: ") + text, -20900);
}

// The fee of a lend and its other items (net and tax); the items have no mark of having
// been agreed at signing, so they all count as added after it.
const QString kRdItemsNet =
    QStringLiteral("coalesce((select sum(i.value) from fa_lend_item i where i.lend_id = l.lend_id), 0)");
// Both subselects refer to l.lend_id, so a query that uses them must alias fa_lend as l. A sum
// over no rows is null; the outer coalesce makes it 0, otherwise net plus tax would be null for a
// lend without items.
const QString kRdItemsVat =
    QStringLiteral("coalesce((select sum(i.tax_value) from fa_lend_item i where i.lend_id = l.lend_id), 0)");

// Builds the insert that copies lends into fa_dot_lend. It only returns the text: the caller binds
// :h (print id), :c (contract), :l (lend, 0 for all of them) and :lang (language of the looked-up
// names).
QString rdLendSelect()
{
    // An unset fee or tax counts as 0, so the sum of the two further down is never null because
    // one half is missing.
    const QString fee = QStringLiteral("coalesce(l.disc_price, 0)");
    const QString feeVat = QStringLiteral("coalesce(l.disc_price_vat, 0)");
    // Kilometres driven. The outer brackets matter because the text is pasted into a subtraction
    // below. With km_in still null this alone would give a negative figure (0 - 12000), which is
    // why the columns using it test km_in first.
    const QString run = QStringLiteral("(coalesce(l.km_in, 0) - coalesce(l.km_out, 0))");
    // The allowance for the whole contract: free kilometres per day times contract days. With 100
    // a day for 3 days it is 300; a lend driven from 12000 to 12500 then shows 500 driven and 200
    // over, and one driven only 250 shows -50, as nothing cuts the difference off at 0.
    const QString freeKm = QStringLiteral("(coalesce(l.free_km, 0) * coalesce(l.contract_days, 0))");
    // The insert names no target columns, so these expressions are matched to fa_dot_lend by
    // position alone. Adding, dropping or swapping an entry needs the same change in the table, or
    // later values land in the wrong columns. That is also why some expressions occur more than
    // once and why constant zeros hold their places.
    const QStringList columns{
        QStringLiteral(":h"),
        QStringLiteral("l.lend_id"),
        QStringLiteral("l.start_date"),
        QStringLiteral("l.end_date"),
        QStringLiteral("l.expected_date"),
        // No lend keeps when it was reserved: its start stands for it, as in the register.
        QStringLiteral("l.start_date"),
        QStringLiteral("get_user_name(l.res_usr)"),
        QStringLiteral("paramsname('FA_PRICE_LIST', :lang, l.price_list_id)"),
        QStringLiteral("(select paramsname('FA_PRICE_TYPE', :lang, p.price_type_id) from fa_price_value pv join "
                       "fa_price p on p.price_id = pv.price_id where pv.price_value_id = l.price_value_id)"),
        QStringLiteral("l.price"),
        QStringLiteral("l.free_km"),
        QStringLiteral("l.up_km_price"),
        QStringLiteral("l.penale"),
        QStringLiteral("paramsname('FA_ASSET_GROUP', :lang, l.asset_group_id)"),
        QStringLiteral("paramsname('FA_ASSET_GROUP', :lang, l.real_asset_group_id)"),
        QStringLiteral("a.name"),
        QStringLiteral("a.memo"),
        QStringLiteral("a.advance"),
        QStringLiteral("a.max_damage"),
        QStringLiteral("a.max_damage_percent"),
        QStringLiteral("l.fuel_out"),
        QStringLiteral("l.km_out"),
        QStringLiteral("l.place_out"),
        QStringLiteral("l.out_date"),
        QStringLiteral("get_site_name(l.out_site)"),
        QStringLiteral("get_user_name(l.out_usr_id)"),
        QStringLiteral("l.memo_out"),
        QStringLiteral("l.fuel_in"),
        QStringLiteral("l.km_in"),
        QStringLiteral("l.place_in"),
        QStringLiteral("l.in_date"),
        QStringLiteral("get_site_name(l.in_site)"),
        QStringLiteral("get_user_name(l.in_usr_id)"),
        QStringLiteral("l.memo_in"),
        QStringLiteral("l.fuel_pay_q"),
        QStringLiteral("l.fuel_pay_p"),
        QStringLiteral("case when l.km_in is null then null else %1 end").arg(run),
        freeKm,
        QStringLiteral("case when l.km_in is null then null else %1 - %2 end").arg(run, freeKm),
        QStringLiteral("l.upkm_pay_q"),
        QStringLiteral("l.uptime_pay_q"),
        QStringLiteral("l.contract_days"),
        QStringLiteral("l.tax_rate"),
        QStringLiteral("l.discount"),
        QStringLiteral("l.contract_price"),
        QStringLiteral("l.contract_price_vat"),
        QStringLiteral("coalesce(l.contract_price, 0) + coalesce(l.contract_price_vat, 0)"),
        fee,
        feeVat,
        fee + QStringLiteral(" + ") + feeVat,
        QStringLiteral("0"),
        QStringLiteral("0"),
        QStringLiteral("0"),
        kRdItemsNet,
        kRdItemsVat,
        kRdItemsNet + QStringLiteral(" + ") + kRdItemsVat,
        kRdItemsNet + QStringLiteral(" + ") + kRdItemsVat,
        kRdItemsNet,
        kRdItemsVat,
        fee,
        feeVat,
        fee + QStringLiteral(" + ") + feeVat,
        kRdItemsNet,
        kRdItemsVat,
        kRdItemsNet + QStringLiteral(" + ") + kRdItemsVat,
        QStringLiteral("(select prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) from workform w where w.wkf_id = "
                       "l.wkf_id)"),
        QStringLiteral("cur.iso_code"),
        QStringLiteral("cur.name"),
        QStringLiteral("l.lend_number"),
    };
    // The left joins keep a lend that has no vehicle or currency yet; its columns from those
    // tables are null. The contract condition holds even when one lend is asked for, so a lend of
    // another contract yields no row.
    return QStringLiteral("insert into fa_dot_lend select ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" from fa_lend l left join fa_asset a on a.fa_asset_id = l.fa_asset_id left join currency cur "
                          "on cur.currency_id = l.currency_id where l.contract_id = :c and l.deleted is null and "
                          "(:l = 0 or l.lend_id = :l) order by l.lend_id");
}

// fa_create_dot: a document of the contract (for one lend of it, or for all) printed now.
QJsonObject rdCreateDot(Database &db, const ProcedureCall &call)
{
    // The ids are read once here and used for all the steps below. A lend id of 0 or less means
    // the whole contract.
    const qint64 contractId = integer(call.value("pContract_Id"));
    const qint64 lendId = integer(call.value("pLendId"));
    // Codes are turned into names in the caller's language here, and the header row stores the
    // resulting text. A user, customer or cost cover renamed later therefore leaves the printed
    // record as it was. The aliases are the keys the header insert reads below.
    const QJsonObject contract = firstRow(
        db,
        QStringLiteral("select c.contract_id, c.contract_number, c.cus_id, c.contact_id, c.site_id, c.bid_date, "
                       "c.contract_date, get_user_name(c.contract_usr) contract_user, c.cus_approval, c.driver_memo, "
                       "c.memo, paramsname('FA_BORROW_TYPE', :lang, c.borrow_type_id) borrow_type, "
                       "(select cc.costcover_code || ' ' || coalesce(paramsname('COSTCOVER', :lang, cc.costcover_id), "
                       "cc.name) from costcover cc where cc.costcover_id = c.other_costcover_id) other_costcover, "
                       "(select cu.cus_name from customer cu where cu.cus_id = c.cus_id) cus_name from fa_contract c "
                       "where c.contract_id = :c and c.deleted is null"),
        {{"c", contractId}, {"lang", call.value("pLANGID")}});
    // An unknown contract and a deleted one get the same answer, as the query leaves deleted ones
    // out.
    if (contract.isEmpty())
        rdRefuse(QStringLiteral("Nincs ilyen szerződés"));
    // Without this check a lend of another contract would still get a header row, but no lend,
    // item or accessory rows, because the lend copy filters on the contract as well.
    if (lendId > 0 &&
        firstRow(db, QStringLiteral("select 1 x from fa_lend where lend_id = :l and contract_id = :c and deleted is null"),
                 {{"l", lendId}, {"c", contractId}})
            .isEmpty())
        rdRefuse(QStringLiteral("A kölcsönzés nem ehhez a szerződéshez tartozik"));
    // Drawn only after the checks, so a refused call uses up no id. Each row written below carries
    // it.
    const qint64 id = dotNextHistId(db);
    // The sums cover all undeleted lends of the contract, even when the print is for one lend.
    // Items are summed in a subselect per lend rather than joined: with a join, a lend with a fee
    // of 100 and three items would add 300 to the fee total instead of 100.
    const QJsonObject totals =
        firstRow(db,
                 QStringLiteral("select sum(coalesce(l.disc_price, 0)) fee, sum(coalesce(l.disc_price_vat, 0)) fee_vat, "
                                "sum(%1) items, sum(%2) items_vat from fa_lend l where l.contract_id = :c and "
                                "l.deleted is null")
                     .arg(kRdItemsNet, kRdItemsVat),
                 {{"c", contractId}});
    const auto amount = [&totals](const char *name) { return totals.value(QString::fromLatin1(name)).toDouble(); };
    // Who printed is the caller the server knows, not a name the call brings.
    const QString user = dotUserName(db, call.userId);
    // Some binds fill two columns: :n both contract number columns, :u the printing and the
    // current user, and sysdate both dates. The lend id is stored as null for a whole-contract
    // print, whereas the lend copy below takes 0 for the same case. Gross amounts are added up
    // here, so a fee of 100 with 27 tax is stored as 100, 27 and 127.
    execute(db,
            QStringLiteral(
                "insert into fa_dot_contract (dot_contract_id, contract_id, lend_id, contract_number, contractnumber, cus_name, "
                "dot_guid, dot_name, dot_code, print_date, print_usr_name, contractuser, currentuser, contractdate, "
                "contractborrowtype, currentdate, bidexpirydate, totalcontractedpricene, totalcontractedpricevat, "
                "totalcontractedpricebr, totalaftercontractedpricene, totalaftercontractedpricevat, "
                "totalaftercontractedpricebr, othercostcover, customerapproval, drivermemo, contractmemo) values (:i, "
                ":c, :l, :n, :n, :cus, :g, :d, :k, sysdate, :u, :cu, :u, :cd, :bt, sysdate, :bid, :f, :fv, :fb, :t, :tv, "
                ":tb, :oc, :ap, :dm, :m)"),
            {{"i", id},
             {"c", contractId},
             {"l", lendId > 0 ? QJsonValue(lendId) : QJsonValue()},
             {"n", contract.value(QStringLiteral("contract_number"))},
             {"cus", contract.value(QStringLiteral("cus_name"))},
             {"g", call.value("pDOT_GUID")},
             {"d", call.value("pDOT_NAME")},
             {"k", call.value("pDOT_CODE")},
             {"u", user},
             {"cu", contract.value(QStringLiteral("contract_user"))},
             {"cd", contract.value(QStringLiteral("contract_date"))},
             {"bt", contract.value(QStringLiteral("borrow_type"))},
             {"bid", contract.value(QStringLiteral("bid_date"))},
             {"f", amount("fee")},
             {"fv", amount("fee_vat")},
             {"fb", amount("fee") + amount("fee_vat")},
             {"t", amount("items")},
             {"tv", amount("items_vat")},
             {"tb", amount("items") + amount("items_vat")},
             {"oc", contract.value(QStringLiteral("other_costcover"))},
             {"ap", contract.value(QStringLiteral("cus_approval"))},
             {"dm", contract.value(QStringLiteral("driver_memo"))},
             {"m", contract.value(QStringLiteral("memo"))}});
    // This has to run before the next three statements, which all read the lends of this print
    // back from fa_dot_lend. Here 0 switches the lend filter off.
    execute(db, rdLendSelect(),
            {{"h", id}, {"c", contractId}, {"l", lendId > 0 ? lendId : 0}, {"lang", call.value("pLANGID")}});
    // Joining to the lends just stored under this id limits the items to the printed ones, so the
    // choice between one lend and all is not repeated. Like the lend copy it fills columns by
    // position, and it must follow the table's column order. The gross value treats a missing net
    // or tax as 0.
    execute(db,
            QStringLiteral("insert into fa_dot_items select :h, i.lend_id, paramsname('FA_INVITEM_MAINTANCE', :lang, "
                           "i.invitem_maintance_id), i.description, i.quantity, paramsname('art_unit', :lang, i.unit_id), "
                           "i.discount, i.price, i.value, i.tax_value, coalesce(i.value, 0) + coalesce(i.tax_value, 0), "
                           "get_taxrate(i.tax_id) from fa_lend_item i join fa_dot_lend d on d.lend_id = i.lend_id and "
                           "d.dot_contract_id = :h order by i.lend_item_id"),
            {{"h", id}, {"lang", call.value("pLANGID")}});
    // Accessories belong to the vehicle, not to the lend, so the path goes from the stored lend to
    // its present vehicle. A lend without a vehicle gets no rows, and two lends of the same
    // vehicle each get the full list under their own lend id.
    execute(db,
            QStringLiteral("insert into fa_dot_acc select :h, d.lend_id, paramsname('ACCESSORIES', :lang, x.acc_id) "
                           "from fa_dot_lend d join fa_lend l on l.lend_id = d.lend_id join fa_asset_accesories x on "
                           "x.asset_id = l.fa_asset_id where d.dot_contract_id = :h order by x.acc_id"),
            {{"h", id}, {"lang", call.value("pLANGID")}});
    // The vehicle and the driver of the lend the document is for (the first one when it
    // is for the whole contract).
    const QJsonObject lend = firstRow(
        db,
        QStringLiteral("select a.car_guid, l.driver_id from fa_dot_lend d join fa_lend l on l.lend_id = d.lend_id left "
                       "join fa_asset a on a.fa_asset_id = l.fa_asset_id where d.dot_contract_id = :h order by "
                       "d.lend_id limit 1"),
        {{"h", id}});
    // The number sets the snapshots of one print apart: the three customer ones below share the
    // source and the kind and differ only in it and in the key. The site is the contract's, passed
    // through dotSiteOr first.
    dotSnapshot(db, id, 3, QStringLiteral("site"), dotSiteSource(),
                dotSiteOr(db, integer(contract.value(QStringLiteral("site_id")))));
    // When the contract has no lends the row read above is empty, so the vehicle key here and the
    // driver key below are undefined values.
    dotSnapshot(db, id, 5, QStringLiteral("vehicle"), dotVehicleSource(), lend.value(QStringLiteral("car_guid")));
    dotSnapshot(db, id, 21, QStringLiteral("customer"), dotCustomerSource(), contract.value(QStringLiteral("cus_id")));
    // The contact is read from the customer source too, so contact_id is used as a key of the same
    // sort as cus_id. The driver below is handled the same way.
    dotSnapshot(db, id, 22, QStringLiteral("customer"), dotCustomerSource(), contract.value(QStringLiteral("contact_id")));
    dotSnapshot(db, id, 23, QStringLiteral("customer"), dotCustomerSource(), lend.value(QStringLiteral("driver_id")));
    // The caller gets the print id back under the procedure's own parameter name and can find the
    // stored rows by it.
    return {{QStringLiteral("pDOT_CONTRACT_ID"), id}};
}

// Registers the procedure and seeds the templates. Three texts serve six template ids, each list
// being passed by address to two of them, so a change to one list concerns both of its templates.
void setupRentalDocuments(AppServer &server)
{
    // The handler takes the printing user from call.userId and applies no right check of its own;
    // who may call it is settled by the access argument given here.
    server.database().registerProcedure(QStringLiteral("fa_create_dot"),
                                        anyUser(AnyUser::WorkingRows, "the snapshot of the caller's print"),
                                        &rdCreateDot);
    // Each list entry is one line of text; neighbouring literals inside one QStringLiteral join
    // into a single entry. The names in braces are placeholders and must be kept letter for
    // letter, while the words around them can be changed freely.
    const QStringList contract{
        QStringLiteral("{OwnCompanyName} – BÉRLETI SZERZŐDÉS {ContractNumber}"),
        QStringLiteral("Bérbeadó: {OwnCompanyName}, {OwnCompanyPostCode} {OwnCompanyCity}, {OwnCompanyAddress}"),
        QStringLiteral("Bérlő: {CustomerName}, {CustomerPostCode} {CustomerCity}, {CustomerAddress}"),
        QStringLiteral("Jármű: {AssetName}, rendszám: {CarLicensePlateNumber}, alvázszám: {CarVin}"),
        QStringLiteral("Bérleti idő: {LendStartDate} {LendStartTime} – {LendEndDate} {LendEndTime}, {ContractedQuantify} "
                       "nap, {LendPriceInterval}"),
        QStringLiteral("Bérleti díj: {ContractDiscountPriceNe} + ÁFA {ContractDiscountPriceVat} = "
                       "{ContractDiscountPriceBr} {CurrencyCode}; kaució: {AssetDeposit}"),
        QStringLiteral("Egyéb tételek: {LendItemListDescription}"),
        QStringLiteral("Tartozékok: {LendAccessoriesList}"),
        QStringLiteral("Kelt: {OwnCompanyCity}, {CurrentDate} – {CurrentUser}")};
    // The handover sheet uses the out side of a lend: date, place, kilometre reading, fuel and the
    // user who handed it over. It names the driver beside the customer, as the two can be
    // different people.
    const QStringList release{
        QStringLiteral("KIADÁSI LAP – {LendNumber}"),
        QStringLiteral("Bérlő: {CustomerName}; vezető: {DriverName}"),
        QStringLiteral("Jármű: {AssetName}, rendszám: {CarLicensePlateNumber}"),
        QStringLiteral("Kiadva: {ReleaseDate} {ReleaseTime}, {ReleasePlace}, km: {ReleaseKmState}, üzemanyag: "
                       "{ReleaseFuel}; átadó: {ReleaseUser}"),
        QStringLiteral("Tartozékok: {LendAccessoriesList}"),
        QStringLiteral("Kelt: {OwnCompanyCity}, {CurrentDate}")};
    // The return sheet mirrors the handover one with the in side, and adds the kilometres driven
    // next to the free allowance. The driven figure is stored as null while no return reading
    // exists.
    const QStringList receive{
        QStringLiteral("VISSZAVÉTELI LAP – {LendNumber}"),
        QStringLiteral("Bérlő: {CustomerName}; vezető: {DriverName}"),
        QStringLiteral("Jármű: {AssetName}, rendszám: {CarLicensePlateNumber}"),
        QStringLiteral("Visszavéve: {ReceiveDate} {ReceiveTime}, {ReceivePlace}, km: {ReceiveKmState}, üzemanyag: "
                       "{ReceiveFuel}; átvevő: {ReceiveUser}"),
        QStringLiteral("Megtett km: {ReceiveKMDifference}, szabad km: {AllFreeKM}"),
        QStringLiteral("Kelt: {OwnCompanyCity}, {CurrentDate}")};
    // Each document stands for both office packages.
    dotSeedTextTemplates(server.files(), {{"35D0A1B2C3D4E5F60718293A4B5C6D01", &contract},
                                          {"35D0A1B2C3D4E5F60718293A4B5C6D02", &release},
                                          {"35D0A1B2C3D4E5F60718293A4B5C6D03", &contract},
                                          {"35D0A1B2C3D4E5F60718293A4B5C6D04", &receive},
                                          {"35D0A1B2C3D4E5F60718293A4B5C6D05", &release},
                                          {"35D0A1B2C3D4E5F60718293A4B5C6D06", &receive}});
}

} // namespace

// Only the address of the setup function is handed over while static objects are built. The
// function needs a server, which it receives as its argument when it is called.
const AreaRegistration rentalDocumentsArea("rentaldocuments", &setupRentalDocuments);

} // namespace qiro::server
