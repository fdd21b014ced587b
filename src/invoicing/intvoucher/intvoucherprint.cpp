// The print of a written internal voucher: its head, the window's lines, the prefix's copy
// texts, and by its type the new or used vehicle it moves, through the voucher print unit.

#include "invoicing/intvoucher/intvoucherform.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "documents/print/voucherprint.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QVariantMap>

namespace inv = qiro::invoicing;
namespace md = qiro::masterdata;

namespace {

// The vehicle of an own order number (its newest record): make, model, equipment, body,
// engine, engine number, VIN and licence plate.
QVariantMap ivpVehicle(const QString &orderNo)
{
    if (orderNo.trimmed().isEmpty())
        return {};
    return md::RegisterQueryRow(
        QStringLiteral("select (select b.brand from ncar_brand b where b.brand_id = c.brand_id) brand, c.modell, "
                       "c.felszereltseg, c.kivitel, c.motor_type motortype, (select max(x.motor_serial) from car x "
                       "where x.car_guid = o.car_guid and x.deleted is null) motor_serial, c.vin_number, "
                       "c.lic_plate_num, o.basic_data_id, o.vat_type from vehicle_order o, car c where "
                       "o.own_order_number = :porder and "
                       "c.car_guid = o.car_guid and c.car_id = (select max(x.car_id) from car x where x.car_guid = "
                       "o.car_guid and x.deleted is null)"),
        {{QStringLiteral("porder"), orderNo.trimmed()}});
}

void ivpPutVehicle(QHash<QString, QString> &fields, const char *kind, const QVariantMap &car, const QString &orderNo)
{
    const QString k = QString::fromLatin1(kind);
    const auto put = [&](const char *name, const char *column) {
        fields.insert(k + QString::fromLatin1(name), car.value(QString::fromLatin1(column)).toString().trimmed());
    };
    put("_MARKA", "BRAND");
    put("_MODELL", "MODELL");
    put("_FELSZERELTSEG", "FELSZERELTSEG");
    put("_KIVITEL", "KIVITEL");
    put("_MOTORTIPUS", "MOTORTYPE");
    put("_MOTORSZAM", "MOTOR_SERIAL");
    put("_ALVAZSZAM", "VIN_NUMBER");
    put("_RENDSZAM", "LIC_PLATE_NUM");
    fields.insert(k + QStringLiteral("_RENDELESSZAM"), orderNo.trimmed());
}

// The option names of a vehicle's list, one after the other: the new vehicle's option
// prices of a type (q_ugk_data "C", q_ugk_extra "E") or the used vehicle's options
// (q_hgk_extra).
QString ivpOptions(const QString &sql, const QVariant &basicDataId, const QString &type = QString())
{
    if (basicDataId.toInt() <= 0)
        return QString();
    QList<QPair<QString, QVariant>> params{{QStringLiteral("pbasic"), basicDataId}};
    if (!type.isEmpty())
        params.append({QStringLiteral("poptions_type"), type});
    QStringList names;
    for (const QVariantMap &row : md::RegisterQueryRows(sql, params))
        names << row.value(QStringLiteral("OPTIONS_NAME")).toString().trimmed();
    names.removeAll(QString());
    return names.join(QStringLiteral(", "));
}

// The rentals the voucher settles (q_lend_details): the lines under the rental
// settlement's booking title, with the asset, the contract and the hand-over and return,
// of the lends billed with their details asked for.
// The first rental's data by name, all of them as lines of one text.
void ivpPutRentals(QHash<QString, QString> &fields, int voucherId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QList<QVariantMap> rows = md::RegisterQueryRows(
        QStringLiteral("select l.lend_id, c.contract_number, l.cus_approval, l.driver_memo, a.name, a.beszerz_value, "
                       "a.asset_group, a.fa_price_list, l.km_in, l.km_out, l.fuel_in, l.fuel_out, l.in_date, "
                       "l.out_date from internal_voucher_item i, fa_lend l left join fa_contract c on c.contract_id = "
                       "l.contract_id left join fa_asset a on a.fa_asset_id = l.fa_asset_id where i.voucher_id = "
                       ":pvoucher_id and i.arv_id = :pbook and l.lend_id = i.lend_id and l.print_details is not null order by "
                       "i.item_no, l.lend_id"),
        {{QStringLiteral("pvoucher_id"), voucherId > 0 ? QVariant(voucherId) : QVariant()},
         {QStringLiteral("pbook"), dm->GetSysParamInt(QStringLiteral("rent_final_book_id"))}});
    const auto when = [](const QVariant &value, bool time) {
        const QDateTime at = value.toDateTime();
        if (!at.isValid())
            return QString();
        return time ? at.toString(QStringLiteral("HH:mm")) : qiro::ShortDateText(at.date());
    };
    // A fuel level of 0 is not told.
    const auto fuel = [](const QVariant &value) { return value.toInt() == 0 ? QString() : value.toString(); };
    QStringList lines;
    for (int i = 0; i < rows.size(); ++i) {
        const QVariantMap &r = rows.at(i);
        const auto text = [&r](const char *name) { return r.value(QString::fromLatin1(name)).toString().trimmed(); };
        const QString out = (when(r.value(QStringLiteral("OUT_DATE")), false) + u' ' +
                             when(r.value(QStringLiteral("OUT_DATE")), true)).trimmed();
        const QString in = (when(r.value(QStringLiteral("IN_DATE")), false) + u' ' +
                            when(r.value(QStringLiteral("IN_DATE")), true)).trimmed();
        lines << GetLangText(0, QStringLiteral("Szerződés: %1, eszköz: %2, kiadva: %3 (%4 km, üzemanyag: %5), "
                                                "visszavéve: %6 (%7 km, üzemanyag: %8)"))
                     .arg(text("CONTRACT_NUMBER"), text("NAME"), out, text("KM_OUT"), fuel(r.value(QStringLiteral("FUEL_OUT"))),
                          in, text("KM_IN"), fuel(r.value(QStringLiteral("FUEL_IN"))));
        if (i > 0)
            continue;
        const auto put = [&fields](const char *field, const QString &value) {
            fields.insert(QString::fromLatin1(field), value);
        };
        put("BERLES_AZONOSITO", text("LEND_ID"));
        put("BERLES_SZERZODESSZAM", text("CONTRACT_NUMBER"));
        put("BERLES_JOVAHAGYAS", text("CUS_APPROVAL"));
        put("BERLES_SOFOR_MEGJ", text("DRIVER_MEMO"));
        put("BERLES_ESZKOZ", text("NAME"));
        put("BERLES_BESZERZESI_ERTEK", QString::number(r.value(QStringLiteral("BESZERZ_VALUE")).toDouble(), 'f', 2));
        put("BERLES_ESZKOZCSOPORT", text("ASSET_GROUP"));
        put("BERLES_ARLISTA", text("FA_PRICE_LIST"));
        put("BERLES_KM_BE", text("KM_IN"));
        put("BERLES_KM_KI", text("KM_OUT"));
        put("BERLES_UZEMANYAG_BE", fuel(r.value(QStringLiteral("FUEL_IN"))));
        put("BERLES_UZEMANYAG_KI", fuel(r.value(QStringLiteral("FUEL_OUT"))));
        put("BERLES_BE_DATUM", when(r.value(QStringLiteral("IN_DATE")), false));
        put("BERLES_BE_IDO", when(r.value(QStringLiteral("IN_DATE")), true));
        put("BERLES_KI_DATUM", when(r.value(QStringLiteral("OUT_DATE")), false));
        put("BERLES_KI_IDO", when(r.value(QStringLiteral("OUT_DATE")), true));
    }
    fields.insert(QStringLiteral("BERLES_ADATOK"), lines.join(u'\n'));
}

const char *const kIvpNewOptionsSql = "select options_name from ncar_options_price where basic_data_id = :pbasic and "
                                      "options_type = :poptions_type order by options_price_id";
const char *const kIvpUsedOptionsSql = "select options_name from ucar_options where basic_data_id = :pbasic order by "
                                       "options_id";

} // namespace

void Tint_voucher_frm::init_print_items(int voucherId, int voucherType)
{
    m_printItems.clear();
    if (voucherId <= 0)
        return;
    const inv::TIntVoucherTypeRules rules = inv::IntVoucherTypeRules(voucherType);
    // The vehicle of the order number of the window's current line (the voucher's first
    // line's when the current one has none).
    const QString orderNo = rowValue("OWN_ORDER_NUMBER").toString().trimmed().isEmpty()
                                ? writtenHead().value(QStringLiteral("OWN_ORDER_NUMBER")).toString().trimmed()
                                : rowValue("OWN_ORDER_NUMBER").toString();
    // Both kinds are named on every print; the kind the type does not print stays empty.
    const QVariantMap vehicle = rules.printsNewVehicle || rules.printsUsedVehicle ? ivpVehicle(orderNo) : QVariantMap();
    ivpPutVehicle(m_printItems, "UGK", rules.printsNewVehicle ? vehicle : QVariantMap(),
                  rules.printsNewVehicle ? orderNo : QString());
    ivpPutVehicle(m_printItems, "HGK", rules.printsUsedVehicle ? vehicle : QVariantMap(),
                  rules.printsUsedVehicle ? orderNo : QString());
    // The vehicles' option lists: the new vehicle's colour and extras, the used one's
    // options and VAT kind.
    const QVariant basic = vehicle.value(QStringLiteral("BASIC_DATA_ID"));
    m_printItems.insert(QStringLiteral("UGK_SZIN"), rules.printsNewVehicle ? ivpOptions(QString::fromLatin1(kIvpNewOptionsSql), basic, QStringLiteral("C")) : QString());
    m_printItems.insert(QStringLiteral("UGK_EXTRAK"), rules.printsNewVehicle ? ivpOptions(QString::fromLatin1(kIvpNewOptionsSql), basic, QStringLiteral("E")) : QString());
    m_printItems.insert(QStringLiteral("HGK_EXTRAK"), rules.printsUsedVehicle ? ivpOptions(QString::fromLatin1(kIvpUsedOptionsSql), basic) : QString());
    m_printItems.insert(QStringLiteral("HGK_AFA_TIPUS"), rules.printsUsedVehicle ? vehicle.value(QStringLiteral("VAT_TYPE")).toString() : QString());
    if (rules.printsRental)
        ivpPutRentals(m_printItems, voucherId);
}

bool Tint_voucher_frm::printinvoice(int voucherId, bool flag)
{
    if (voucherId <= 0 || voucherId != m_voucherId)
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap head = writtenHead();
    if (head.isEmpty())
        return false;
    const auto v = [&head](const char *name) { return head.value(QString::fromLatin1(name).toUpper()); };
    const auto t = [&v](const char *name) { return v(name).toString().trimmed(); };
    const inv::TIntVoucherTypeRules rules = inv::IntVoucherTypeRules(v("internal_voucher_type_id").toInt());

    tvheadrec h;
    h.printLanguage = v("inv_lang_id").toInt();
    h.layoutId = v("biz_formatum").toInt();
    h.defaultFormatId = v("default_format_id").toInt();
    h.voucherFormatId = v("voucher_format_id").toInt();
    h.prefixGroup = v("prefix_group_id").toInt();
    h.prefix = t("prefix_id");
    h.year = v("prefix_year").toInt();
    h.serial = v("prefix_serial").toInt();
    h.proforma = !t("proforma").isEmpty();
    h.voucherNumber = h.proforma ? QStringLiteral("PROFORMA") : t("voucher_number");
    h.direction = v("in_out").toInt();
    h.singleCopy = 0;
    h.voucherDate = QDateTime(inv::ReplyDate(v("cre_date")), QTime(0, 0));
    h.customerZip = t("cus_postcode");
    h.customerStreet = t("cus_address");
    h.customerName = t("cus_name");
    h.customerCity = t("cus_city");
    h.issuedBy = t("cus_link_name");
    h.contactPersonNumber = t("cus_link_person_number");
    const TOwnSiteData &own = dm->OwnSiteData();
    h.ownTaxNumber = own.tax_number;
    h.bankAccount = own.default_bank_account_number;
    h.supplierZip = t("site_postcode");
    h.supplierName = t("site_name");
    h.supplierCity = t("site_cyty");
    h.supplierStreet = t("site_address");
    h.memo = t("memo");
    h.workOrderPrefix = t("wkf_prefix");
    h.workOrderYear = v("wkf_year").toInt();
    h.workOrderSerial = v("wkf_serial").toInt();
    h.invoiceNumber = t("st_orig_inv_number");
    h.costCentre = t("costcover");
    h.prefixText = t("prefix_szoveg");
    h.internalVoucherType = v("internal_voucher_type_id").toInt();
    h.customerCode = t("cus_ksh_ico");
    h.exciseGoods = v("excise_voucher").toInt() > 0;
    h.extraFields.insert(QStringLiteral("UGYINTEZO"), t("advisor_name"));
    h.extraFields.insert(QStringLiteral("SAJAT_KOLTSEGHELY"), t("own_costcover"));
    h.extraFields.insert(QStringLiteral("MUNKALAP_UGYFEL_MEGJ"), t("cus_memo"));
    h.extraFields.insert(QStringLiteral("STORNOZOTT_BIZONYLAT"), t("st_orig_inv_number"));
    h.extraFields.insert(QStringLiteral("ALVAZSZAM"), t("vin_number"));
    h.extraFields.insert(QStringLiteral("RENDSZAM"), t("lic_plate_num"));
    h.extraFields.insert(QStringLiteral("MOTORSZAM"), t("motor_serial"));
    h.extraFields.insert(QStringLiteral("GK_TIPUS"), t("cartype_desc"));
    h.extraFields.insert(QStringLiteral("KM_ALLAS"), t("car_km"));
    h.extraFields.insert(QStringLiteral("ELSO_FORGALOMBA_HELYEZES"),
                         inv::ReplyDate(v("first_install_date")).isValid()
                             ? qiro::ShortDateText(inv::ReplyDate(v("first_install_date")))
                             : QString());
    h.extraFields.insert(QStringLiteral("MUNKALAP_AZONOSITO"), v("wkf_id").toInt() > 0 ? t("wkf_id") : QString());
    h.extraFields.insert(QStringLiteral("STORNOZOTT_AZONOSITO"), v("vou_std_id").toInt() > 0 ? t("vou_std_id") : QString());
    h.extraFields.insert(QStringLiteral("SAJAT_EU_ADOSZAM"), own.eu_tax_number);
    h.extraFields.insert(QStringLiteral("TELEPHELY_JOVEDEKI_SZAM"), t("site_excise_number"));
    const auto amount = [&h](const char *name, double value) {
        h.extraFields.insert(QString::fromLatin1(name), QString::number(value, 'f', 2));
    };
    const double parts = v("inv_parts_netto").toDouble(), labour = v("inv_lab_netto").toDouble(),
                 other = v("inv_other_netto").toDouble();
    const double partsGross = v("inv_parts_brutto").toDouble(), labourGross = v("inv_lab_brutto").toDouble(),
                 otherGross = v("inv_other_brutto").toDouble();
    amount("ALKATRESZ_NETTO", parts);
    amount("MUNKADIJ_NETTO", labour);
    amount("EGYEB_NETTO", other);
    amount("ALKATRESZ_BRUTTO", partsGross);
    amount("MUNKADIJ_BRUTTO", labourGross);
    amount("EGYEB_BRUTTO", otherGross);
    amount("ALKATRESZ_AFA", partsGross - parts);
    amount("MUNKADIJ_AFA", labourGross - labour);
    amount("EGYEB_AFA", otherGross - other);
    amount("MUNKAORA", v("inv_lab_hours").toDouble());
    // The vehicle and rental data that init_print_items read.
    for (auto it = m_printItems.cbegin(); it != m_printItems.cend(); ++it)
        h.extraFields.insert(it.key(), it.value());
    m_printItems.clear();
    // With vehicle data the other site stands where the cost centre would.
    if (rules.printsNewVehicle || rules.printsUsedVehicle)
        h.costCentre = t("cus_name");
    h.extraFields.insert(QStringLiteral("LISTAAR_FELTUNTETVE"),
                         !chk_vt_2->isHidden() && chk_vt_2->isChecked() ? QStringLiteral("X") : QString());

    TDataSource *copyTexts = Tbase_datas_modul::Instance() ? Tbase_datas_modul::Instance()->GetCopyTextDS(h.prefix) : nullptr;
    const bool hidePrices = dm->GetSysParamFlag(QStringLiteral("Not_print_price_intvoucher"));
    const int position = q_mem->RecNo();
    const bool printed = PrintVoucher(h, q_mem.get(), copyTexts ? copyTexts->DataSet() : nullptr, m_voucherId, 5,
                                      m_itemTotal, 0, !lb_storno_caption->isHidden(), true, flag, QString(), 1, 0,
                                      hidePrices);
    if (position > 0 && position <= q_mem->RecordCount())
        q_mem->SetRecNo(position);
    m_printed = m_printed || printed;
    if (printed && isVisible())
        readHead(writtenHead());
    return printed;
}

void Tint_voucher_frm::b_printClick()
{
    if (m_voucherId <= 0)
        return;
    init_print_items(m_voucherId, writtenHead().value(QStringLiteral("INTERNAL_VOUCHER_TYPE_ID")).toInt());
    printinvoice(m_voucherId, false);
}

bool Tint_voucher_frm::print_after_write(int voucherId)
{
    if (voucherId <= 0)
        return false;
    init_print_items(voucherId, writtenHead().value(QStringLiteral("INTERNAL_VOUCHER_TYPE_ID")).toInt());
    return printinvoice(voucherId, ZCheckBox1->isChecked());
}
