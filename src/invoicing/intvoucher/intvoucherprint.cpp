// The print of a written internal voucher: its head, the window's lines, the prefix's copy
// texts, and by its type the new or used vehicle it moves, through the voucher print unit.

#include "invoicing/intvoucher/intvoucherform.h"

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
                       "c.felszereltseg, c.kivitel, c.motor_type motortype, c.motor_serial, c.vin_number, "
                       "c.lic_plate_num from vehicle_order o, car c where o.own_order_number = :porder and "
                       "c.car_guid = o.car_guid and c.car_id = (select max(x.car_id) from car x where x.car_guid = "
                       "o.car_guid and x.deleted is null)"),
        {{QStringLiteral("porder"), orderNo.trimmed()}});
}

void ivpPutVehicle(tvheadrec &h, const char *kind, const QVariantMap &car, const QString &orderNo)
{
    const QString k = QString::fromLatin1(kind);
    const auto put = [&](const char *name, const char *column) {
        h.extraFields.insert(k + QString::fromLatin1(name), car.value(QString::fromLatin1(column)).toString().trimmed());
    };
    put("_MARKA", "BRAND");
    put("_MODELL", "MODELL");
    put("_FELSZERELTSEG", "FELSZERELTSEG");
    put("_KIVITEL", "KIVITEL");
    put("_MOTORTIPUS", "MOTORTYPE");
    put("_MOTORSZAM", "MOTOR_SERIAL");
    put("_ALVAZSZAM", "VIN_NUMBER");
    put("_RENDSZAM", "LIC_PLATE_NUM");
    h.extraFields.insert(k + QStringLiteral("_RENDELESSZAM"), orderNo.trimmed());
}

} // namespace

bool Tint_voucher_frm::PrintVoucherNow(bool afterWrite)
{
    if (m_voucherId <= 0)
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
    // The vehicle data by the voucher's type: the order number of the window's current line.
    const QString orderNo = rowValue("OWN_ORDER_NUMBER").toString().trimmed().isEmpty()
                                ? t("own_order_number")
                                : rowValue("OWN_ORDER_NUMBER").toString();
    // Both kinds are named on every print; the kind the type does not print stays empty.
    const QVariantMap vehicle = rules.printsNewVehicle || rules.printsUsedVehicle ? ivpVehicle(orderNo) : QVariantMap();
    ivpPutVehicle(h, "UGK", rules.printsNewVehicle ? vehicle : QVariantMap(), rules.printsNewVehicle ? orderNo : QString());
    ivpPutVehicle(h, "HGK", rules.printsUsedVehicle ? vehicle : QVariantMap(), rules.printsUsedVehicle ? orderNo : QString());
    // With vehicle data the other site stands where the cost centre would.
    if (rules.printsNewVehicle || rules.printsUsedVehicle)
        h.costCentre = t("cus_name");
    h.extraFields.insert(QStringLiteral("LISTAAR_FELTUNTETVE"),
                         !chk_vt_2->isHidden() && chk_vt_2->isChecked() ? QStringLiteral("X") : QString());

    TDataSource *copyTexts = Tbase_datas_modul::Instance() ? Tbase_datas_modul::Instance()->GetCopyTextDS(h.prefix) : nullptr;
    const bool hidePrices = dm->GetSysParamFlag(QStringLiteral("Not_print_price_intvoucher"));
    const int position = q_mem->RecNo();
    const bool printed = PrintVoucher(h, q_mem.get(), copyTexts ? copyTexts->DataSet() : nullptr, m_voucherId, 5,
                                      m_itemTotal, 0, !lb_storno_caption->isHidden(), true, afterWrite, QString(), 1, 0,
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
    PrintVoucherNow(false);
}
