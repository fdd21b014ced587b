#include "documents/print/invoicevehicles.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "documents/print/bizform.h"
#include "documents/print/invoiceprint.h"
#include "documents/print/printvalues.h"
#include "framework/filehelpers.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QHash>
#include <QPointer>

#include <array>

#include <functional>
#include <memory>

namespace {

const QString ivUgk = QStringLiteral("q_ugk_data");
const QString ivHgk = QStringLiteral("q_hgk_data");

QString ivText(const TInvoicePrintData &d, const QString &set, const char *column, bool trimmed = true)
{
    return d.Text(set, QString::fromLatin1(column), trimmed);
}

// A vehicle's price column as the server writes it (a text with "." as decimal point).
double ivNumberText(const TInvoicePrintData &d, const QString &set, const char *column)
{
    return ivText(d, set, column).toDouble();
}

bool ivCzSk(const TInvoicePrintData &d)
{
    return d.locality == QLatin1String("CZ") || d.locality == QLatin1String("SK");
}

bool ivHasRows(const TInvoicePrintData &d, const QString &set)
{
    TZRpcClientDBDataset *s = d.Set(set);
    return s && s->Active() && !s->IsEmpty();
}

// The vehicle data of a serial number in one of the reply's vehicle documents.
std::unique_ptr<TZRpcClientDBDataset> ivItemVehicle(const TInvoicePrintData &d, const char *document,
                                                    const QString &serial)
{
    const QVariant items = JsonReadVar(d.reply, QString::fromLatin1(document));
    if (!items.isValid() || serial.isEmpty())
        return nullptr;
    const QVariant set = JsonReadVar(items, serial);
    if (!set.isValid() || set.isNull())
        return nullptr;
    auto ds = std::make_unique<TZRpcClientDBDataset>();
    ds->LoadJsonResult(set);
    if (!ds->Active() || ds->IsEmpty())
        return nullptr;
    return ds;
}

QString ivCol(TDataSet *ds, const char *column)
{
    const TField *f = ds ? ds->FindField(QString::fromLatin1(column)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

int ivPerformYear(const TInvoicePrintData &d)
{
    return d.Value(QStringLiteral("q_head"), QStringLiteral("perform_date")).toDate().year() > 0
               ? d.Value(QStringLiteral("q_head"), QStringLiteral("perform_date")).toDate().year()
               : QDate::fromString(d.HeadText(QStringLiteral("perform_date")).left(10), Qt::ISODate).year();
}

// The texts of the "versioned data" item (fetched once per session).
QString ivVersionedText(int dataType, const QDate &at)
{
    Tdata_mod *dm = PrintDataModule();
    if (!dm)
        return QString();
    static QPointer<QObject> session;
    static QHash<int, QVariant> cache;
    if (session != dm->GetAppSession()) {
        session = dm->GetAppSession();
        cache.clear();
    }
    if (!cache.contains(dataType)) {
        QVariant rows;
        try {
            rows = dm->GetAppSession()->Call(QStringLiteral("ClientSupportInterface.get_versioned_data_value"),
                                             {dataType});
        } catch (...) {
            rows = QVariant();
        }
        cache.insert(dataType, rows);
    }
    TZRpcClientDBDataset ds;
    ds.LoadJsonResult(cache.value(dataType));
    if (!ds.Active())
        return QString();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QDate from = QDate::fromString(ivCol(&ds, "valid_from").left(10), Qt::ISODate);
        const QString toText = ivCol(&ds, "valid_to");
        const QDate to = QDate::fromString(toText.left(10), Qt::ISODate);
        if ((!from.isValid() || from <= at) && (toText.isEmpty() || !to.isValid() || at <= to))
            return ivCol(&ds, "data_value");
    }
    return QString();
}

// Copies a vehicle's nine values from the columns named per value (empty: kept).
using IvColumns = std::array<const char *, 9>;
void ivFill(TInvoicePrintData::VehicleRec &v, const IvColumns &columns, const std::function<QString(const char *)> &read)
{
    QString *const members[] = {&v.brand, &v.model, &v.type, &v.design, &v.motorType,
                                &v.colour, &v.motorSerial, &v.vin, &v.licPlate};
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i])
            *members[i] = read(columns[i]);
}

// The columns of the head record's vehicles and of an item's vehicle data.
const IvColumns ivNewHead = {"brand", "model", "type", "design", "motortype", "options_name", "motor_serial", "vin",
                             nullptr};
const IvColumns ivUsedHead = {"brand", "model", "type", "kivitel", "motortype", nullptr, "motor_serial", "vin",
                              "lic_plate_num"};
const IvColumns ivUsedItem = {"brand",  "modell",       "felszereltseg", "kivitel",      "motor_type",
                              nullptr,  "motor_serial", "vin_number",    "lic_plate_num"};

} // namespace

void LoadInvoiceVehicleValues(TInvoicePrintData &d)
{
    d.newVehicle = d.usedVehicle = TInvoicePrintData::VehicleRec();
    ivFill(d.newVehicle, ivNewHead, [&](const char *c) { return ivText(d, ivUgk, c); });
    if (d.newVehicle.model.isEmpty() && ivHasRows(d, ivUgk))
        d.newVehicle.model = QStringLiteral(" ");
    ivFill(d.usedVehicle, ivUsedHead, [&](const char *c) { return ivText(d, ivHgk, c); });
    const QVariant first = d.Value(QStringLiteral("q_head"), QStringLiteral("first_install_date"));
    d.firstInstall = first.isNull() || (d.invoiceType == 8 && PrintSysFlag("first_install_date_not_printed"))
                         ? QVariant()
                         : first;
    // The leasing customer: the new vehicle's when it names one, else the used vehicle's.
    d.leaseCustomer.clear();
    const QString from = ivText(d, ivUgk, "customer_id").toDouble() != 0   ? ivUgk
                         : ivText(d, ivHgk, "customer_id").toDouble() != 0 ? ivHgk
                                                                           : QString();
    for (const char *c : {"cus_name", "cus_postcode", "cus_city", "cus_address", "cus_cessnum", "cus_eu_cessnum",
                          "cus_ksh_ico", "cus_person_number"})
        d.leaseCustomer << (from.isEmpty() ? QString() : ivText(d, from, c));
    d.leaseCustomer << (from.isEmpty() ? QString() : ivText(d, from, "cus_code", false));
    d.extrasText.clear();
    d.lendValues.clear();
    d.printedVehicles.clear();
}

bool TakeItemNewVehicle(TInvoicePrintData &d, const QString &serial)
{
    const auto ds = ivItemVehicle(d, "ugk_items", serial);
    if (!ds)
        return false;
    ivFill(d.newVehicle, ivNewHead, [&](const char *c) { return ivCol(ds.get(), c); });
    d.firstInstall = QVariant();
    return true;
}

bool TakeItemUsedVehicle(TInvoicePrintData &d, const QString &serial)
{
    const auto ds = ivItemVehicle(d, "hgk_items", serial);
    if (!ds)
        return false;
    ivFill(d.usedVehicle, ivUsedItem, [&](const char *c) { return ivCol(ds.get(), c); });
    const TField *f = ds->FindField(QStringLiteral("first_install_date"));
    d.firstInstall = f && !f->IsNull() ? f->Value() : QVariant();
    return true;
}

bool TakeItemRental(TInvoicePrintData &d, QString &contract)
{
    TZRpcClientDBDataset *lend = d.Set(QStringLiteral("q_lend_details"));
    const QString itemId = d.Text(QStringLiteral("q_item"), QStringLiteral("invitem_id"));
    if (!lend || !lend->Active() || lend->IsEmpty() || !d.HasColumn(QStringLiteral("q_item"), QStringLiteral("invitem_id")))
        return false;
    for (lend->First(); !lend->Eof(); lend->Next()) {
        if (ivCol(lend, "invitem_id") != itemId)
            continue;
        d.lendValues.clear();
        for (const char *c : {"contract_number", "cus_approval", "driver_memo", "name", "beszerz_value", "asset_group",
                              "fa_price_list", "km_in", "km_out", "fuel_in", "fuel_out", "out_date", "out_time",
                              "in_date", "in_time"})
            d.lendValues << ivCol(lend, c);
        contract = ivCol(lend, "contract_number");
        return !ivCol(lend, "print_details").isEmpty();
    }
    return false;
}

QStringList PackVehicleExtras(const QStringList &pieces)
{
    QStringList rows;
    QString text;
    const auto close = [&] {
        if (text.endsWith(QLatin1String(", ")))
            text.chop(2);
        rows << text;
    };
    for (const QString &piece : pieces) {
        if (piece.size() + text.size() < 111) {
            text += piece;
        } else {
            close();
            text = piece;
        }
    }
    if (!pieces.isEmpty())
        close();
    return rows;
}

namespace {

void ivAddExtrasRows(Tbiz_form &doc, TInvoicePrintData &d, const QStringList &pieces)
{
    const QStringList rows = PackVehicleExtras(pieces);
    for (int i = 0; i < rows.size(); ++i) {
        d.extrasText = rows.at(i);
        doc.add_row(i == 0 ? QStringLiteral("szla_tet_ugk_extra_1") : QStringLiteral("szla_tet_ugk_extra_2"));
    }
}

QStringList ivExtraNames(const TInvoicePrintData &d, const char *column, bool shorten)
{
    QStringList pieces;
    TZRpcClientDBDataset *extras = d.Set(QStringLiteral("q_gk_extra"));
    if (!extras || !extras->Active())
        return pieces;
    for (extras->First(); !extras->Eof(); extras->Next()) {
        const QString name = ivCol(extras, column);
        pieces << (shorten && name.size() >= 111 ? name.left(106) + QStringLiteral("...,") : name + QStringLiteral(", "));
    }
    return pieces;
}

} // namespace

void AddVehicleOptionLines(Tbiz_form &doc, TInvoicePrintData &d)
{
    d.extrasText.clear();
    const auto details = [&](const char *flag, const char *set, const char *first, const char *next) {
        TZRpcClientDBDataset *ds = d.Set(QString::fromLatin1(set));
        if (!PrintSysFlag(flag) || !ds || !ds->Active() || ds->IsEmpty())
            return;
        for (ds->First(); !ds->Eof(); ds->Next())
            doc.add_row(QString::fromLatin1(ds->RecNo() <= 1 ? first : next));
    };
    details("auto_show_serias_on_print_details", "q_vhc_seria_detail", "szla_tet_ugk_szeria_detail_1",
            "szla_tet_ugk_szeria_detail_2");
    details("auto_show_extars_on_print_details", "q_vhc_extra_detail", "szla_tet_ugk_extra_detail_1",
            "szla_tet_ugk_extra_detail_2");
    if (!PrintSysFlag("auto_show_extars_on_print_details"))
        ivAddExtrasRows(doc, d, ivExtraNames(d, "options_name", true));
}

void AddVehicleExtrasLines(Tbiz_form &doc, TInvoicePrintData &d)
{
    d.extrasText.clear();
    ivAddExtrasRows(doc, d, ivExtraNames(d, "OPTIONS_NAME", false));
}

void SetDataProtectionMarks(TBiz_group &group, Tbiz_form &doc, TInvoicePrintData &d)
{
    if (!doc.has_row(QStringLiteral("inv_footer_cus_pdp_react")) ||
        d.HeadText(QStringLiteral("print_cus_pdp_react_enabled")).isEmpty())
        return;
    d.nonMarketingMark.clear();
    d.marketingMark.clear();
    if (!d.HeadText(QStringLiteral("pdp_statement_exists")).isEmpty()) {
        const auto any = [&](const char *kind) {
            for (const char *channel : {"postal", "email", "phone", "fax", "ziz", "social"})
                if (!d.HeadText(QStringLiteral("pdp_%1_%2").arg(QLatin1String(kind), QLatin1String(channel))).isEmpty())
                    return QStringLiteral("Y");
            return QStringLiteral("N");
        };
        d.nonMarketingMark = any("non_marketing");
        d.marketingMark = any("marketing");
    }
    group.add(QStringLiteral("inv_footer_cus_pdp_react"));
}

bool ResolveInvoiceMoreField(TInvoicePrintData &d, const QString &field, int decimals, QString &value)
{
    const QString H = QStringLiteral("q_head"), I = QStringLiteral("q_item"), V = QStringLiteral("q_vat_sum");
    const auto head = [&](const char *c) { return d.HeadText(QString::fromLatin1(c)); };
    const auto headRaw = [&](const char *c) { return d.Text(H, QString::fromLatin1(c), false); };
    const auto headNum = [&](const char *c) { return d.HeadNumber(QString::fromLatin1(c)); };
    const auto itemIf = [&](const char *c) {
        return d.HasColumn(I, QString::fromLatin1(c)) ? d.Text(I, QString::fromLatin1(c)) : QString();
    };
    const int currDec = int(headNum("curr_decimal"));
    const int taxDec = int(headNum("tax_dec"));
    const auto money = [&](double v) { return PrintMoney(v, currDec, d.formats); };
    const auto vatMoney = [&](double v) { return PrintMoney(v, taxDec, d.formats); };
    const auto labelMoney = [&](double v) { return PrintMoney(v, decimals, d.formats); };
    Tdata_mod *dm = PrintDataModule();
    const bool privatePerson = head("cus_firm_flg").isEmpty();
    const bool shipment = !head("shipment_invoice").isEmpty();
    const auto sum = [&](const char *c) { return shipment ? 0.0 : headNum(c); };
    const QString homeName = dm ? dm->DefaultCurrencyData().currency_iso_code : QString();
    const double eurRate = dm ? dm->GetSysParamFloat(QStringLiteral("EUR_rate")) : 0;
    const bool eurApplies = eurRate != 0 && head("curr_iso_code") == homeName;
    const bool usedVat1 = d.Number(ivHgk, QStringLiteral("VAT_TYPE")) == 1;
    const double sign = d.Number(ivHgk, QStringLiteral("elojel"));
    const auto margin = [&](const char *c) { return ivCzSk(d) ? ivNumberText(d, ivHgk, c) * sign : 0.0; };
    const auto groupLabel = [&](const QString &number) {
        return number.isEmpty() ? QString()
                                : QStringLiteral(", ") + GetLangText(4300299, QStringLiteral("Csop. azon. szám")) +
                                      QStringLiteral(": ");
    };
    const auto exciseLabel = [&](bool number) -> QString {
        if (headNum("excise_voucher") == 0) {
            const QString ksh = head("cus_ksh_ico");
            if (ksh.isEmpty())
                return QString();
            return number ? headRaw("cus_ksh_ico")
                          : GetLangText(2102229, QStringLiteral("Cégjegyzékszám")) + QLatin1Char(':');
        }
        const QString buyer = GetLangText(1002261, QStringLiteral("Vevő")) + QLatin1Char(' ');
        if (!head("excise_number").isEmpty())
            return number ? headRaw("excise_number")
                          : buyer + GetLangText(4000046, QStringLiteral("jövedéki engedély szám")) + QLatin1Char(':');
        if (!head("business_license_number").isEmpty())
            return number ? headRaw("business_license_number")
                          : buyer + GetLangText(4000133, QStringLiteral("működési engedély szám")) + QLatin1Char(':');
        return QString();
    };
    const auto foreignVat = [&] {
        const QString code = d.Text(V, QStringLiteral("lang_code"));
        return !code.isEmpty() && code != head("curr_iso_code");
    };
    const auto defCurr = [&](const char *foreign, const char *home, bool vat) {
        if (foreignVat())
            return PrintMoney(d.Number(V, QString::fromLatin1(foreign)), 0, d.formats);
        const int dec = dm ? (vat ? dm->DefaultCurrencyData().currency_tax_decimal
                                  : dm->DefaultCurrencyData().currency_decimal)
                           : 2;
        return PrintMoney(d.Number(V, QString::fromLatin1(home)), dec, d.formats);
    };
    const auto optionCol = [&](const char *set, const char *column, bool asMoney) -> QString {
        const QString s = QString::fromLatin1(set);
        if (!ivHasRows(d, s) || !d.HasColumn(s, QString::fromLatin1(column)))
            return QString();
        return asMoney ? money(d.Number(s, QString::fromLatin1(column))) : d.Text(s, QString::fromLatin1(column));
    };
    const auto mark = [](const QString &m, const char *yes) { return m == QLatin1String(yes) ? QStringLiteral("X") : QString(); };
    const auto eet = [&](const char *c) { return d.Text(QStringLiteral("q_cz_eet_data"), QString::fromLatin1(c)); };
    const auto lend = [&](int i) { return i < d.lendValues.size() ? d.lendValues.at(i) : QString(); };
    const auto lease = [&](int i) { return i < d.leaseCustomer.size() ? d.leaseCustomer.at(i) : QString(); };
    const TInvoicePrintData::VehicleRec &n = d.newVehicle, &u = d.usedVehicle;

    using R = std::function<QString()>;
    static const QStringList lendNames = {"LEND_CONTRACT_NO", "LEND_APPROVAL",  "LEND_DRIVER_MEMO", "LEND_ASSET_NAME",
                                          "LEND_ACQUISITION_VALUE", "LEND_ASSET_GROUP", "LEND_PRICE_LIST", "LEND_KM_IN",
                                          "LEND_KM_OUT", "LEND_FUEL_IN", "LEND_FUEL_OUT", "LEND_OUT_DATE",
                                          "LEND_OUT_TIME", "LEND_IN_DATE", "LEND_IN_TIME"};
    static const QStringList leaseNames = {"leas_cus_name",    "leas_cus_pcode",      "leas_cus_city",
                                           "leas_cus_adress",  "leas_cus_cessnum",    "leas_cus_eu_cessnum",
                                           "leas_cus_ksh_ico", "leas_cus_person_number", "leas_cus_code"};
    if (const qsizetype i = lendNames.indexOf(field); i >= 0) {
        value = lend(int(i));
        return true;
    }
    if (const qsizetype i = leaseNames.indexOf(field); i >= 0) {
        value = lease(int(i));
        return true;
    }
    const QHash<QString, R> table = {
        // Document.
        {QStringLiteral("INV_NUMBER_VERSION"),
         [&] { return headNum("inv_number_version") == 0 ? QString() : PrintNumber(headNum("inv_number_version")); }},
        {QStringLiteral("INV_GUID"), [&] { return head("bt_guid").isEmpty() ? QString() : headRaw("invoice_number"); }},
        {QStringLiteral("KARSZAM"), [&] { return head("damege_no"); }},
        {QStringLiteral("JAV_ENG_SZAM"), [&] { return head("GUAR_CONFIRM"); }},
        {QStringLiteral("REG_MEMO"), [&] { return dm ? dm->OwnSiteData().memo : QString(); }},
        {QStringLiteral("VERSION"), [] { return GetVersionString(QString()); }},
        {QStringLiteral("KULONB_AFA_STR"),
         [&] {
             const QVariant perform = d.Value(H, QStringLiteral("perform_date"));
             QDate at = perform.toDate();
             if (!at.isValid())
                 at = QDate::fromString(perform.toString().left(10), Qt::ISODate);
             return ivVersionedText(4, at);
         }},
        {QStringLiteral("BIZT_SZOV2"),
         [&] { return QStringLiteral(" ") + InvoiceHeaderText(d, 1002363, QStringLiteral("Biztosító fizeti")); }},
        // Buyer.
        {QStringLiteral("VEVO_ADOAZONOSITO"),
         [&] { return head("cus_cessnum").isEmpty() ? head("tax_identification_number") : QString(); }},
        {QStringLiteral("THIRD_COUNTRY_TAX_NUMBER"), [&] { return head("third_country_tax_number"); }},
        {QStringLiteral("VEVO_SZIG"), [&] { return head("cus_ksh_ico").isEmpty() ? head("identity_card_number") : QString(); }},
        {QStringLiteral("ELADO_SZEM_IG_SZAM"),
         [&] { return head("cus_ksh_ico").isEmpty() ? head("identity_card_number") : QString(); }},
        {QStringLiteral("CUS_PERSON_NUMBER"),
         [&] { return d.invoiceType == 8 || d.invoiceType == 9 ? headRaw("person_number") : QString(); }},
        {QStringLiteral("CUSTOMER_EXCISE_LABEL"), [&] { return exciseLabel(false); }},
        {QStringLiteral("CUSTOMER_EXCISE_NUMBER"), [&] { return exciseLabel(true); }},
        {QStringLiteral("BUYER_GROUP_TAX_NUMBER"), [&] { return head("group_tax_number"); }},
        {QStringLiteral("BUYER_GROUP_TAX_LABEL"), [&] { return groupLabel(head("group_tax_number")); }},
        {QStringLiteral("CUS_COUNTRY"), [&] { return privatePerson ? headRaw("CUS_COUNTRY") : QString(); }},
        // Seller.
        {QStringLiteral("SELLER_GROUP_TAX_LABEL"), [&] { return groupLabel(head("ownsite_group_tax_number")); }},
        {QStringLiteral("SUPPLIER_EXCISE_NUMBER"),
         [&] { return headNum("excise_voucher") >= 1 && dm ? dm->OwnSiteData().excise_number : QString(); }},
        {QStringLiteral("TAX_STOCK_PLACE"),
         [&] { return headNum("export_type_id") == 6 ? headRaw("tax_stock_place") : QString(); }},
        // Sums.
        {QStringLiteral("PARTS_NETTO"), [&] { return money(sum("inv_parts_netto")); }},
        {QStringLiteral("PARTS_BRUTTO"), [&] { return money(sum("inv_parts_brutto")); }},
        {QStringLiteral("PARTS_VAT"), [&] { return vatMoney(sum("inv_parts_brutto") - sum("inv_parts_netto")); }},
        {QStringLiteral("LAB_NETTO"), [&] { return money(sum("inv_lab_netto")); }},
        {QStringLiteral("LAB_BRUTTO"), [&] { return money(sum("inv_lab_brutto")); }},
        {QStringLiteral("LAB_VAT"), [&] { return vatMoney(sum("inv_lab_brutto") - sum("inv_lab_netto")); }},
        {QStringLiteral("LAB_HOURS"), [&] { return PrintNumber(sum("inv_lab_hours")); }},
        {QStringLiteral("OTHERS_NETTO"), [&] { return money(sum("inv_other_netto")); }},
        {QStringLiteral("OTHERS_BRUTTO"), [&] { return money(sum("inv_other_brutto")); }},
        {QStringLiteral("OTHERS_VAT"), [&] { return money(sum("inv_other_brutto") - sum("inv_other_netto")); }},
        {QStringLiteral("SZOLG_TETEL_NETTO"), [&] { return money(d.invoiceType == 2 ? headNum("alv_sum") : 0); }},
        {QStringLiteral("OBSOLATE_PAINTING"), [&] { return money(headNum("obsolate_painting")); }},
        {QStringLiteral("EUR_TO_PAY"), [&] { return eurApplies ? labelMoney(headNum("to_pay") / eurRate) : QString(); }},
        {QStringLiteral("EUR_VALUE"), [&] { return eurApplies ? labelMoney(headNum("brutto") / eurRate) : QString(); }},
        {QStringLiteral("BEFORE_EUR_TO_PAY"),
         [&] { return eurApplies ? labelMoney(headNum("to_pay") / eurRate * eurRate) : QString(); }},
        {QStringLiteral("BEFORE_EUR_VALUE"),
         [&] { return eurApplies ? labelMoney(headNum("brutto") / eurRate * eurRate) : QString(); }},
        {QStringLiteral("EUR_RATE_STR"),
         [&] {
             return head("curr_iso_code") == homeName && dm ? dm->GetSysParamStr(QStringLiteral("EUR_rate_str"))
                                                            : QString();
         }},
        {QStringLiteral("HGK_KULTax_NettoCurr"), [&] { return money(margin("KULTax_NettoCurr")); }},
        {QStringLiteral("HGK_KULTax_AFABrCurr"), [&] { return money(margin("KULTax_AFABrCurr")); }},
        {QStringLiteral("HGK_KULTax_AFAVCurr"), [&] { return vatMoney(margin("KULTax_AFAVCurr")); }},
        // VAT rows in the home currency.
        {QStringLiteral("AFAOSSZ_RATE"),
         [&] {
             return PrintMoney(foreignVat() ? d.Number(V, QStringLiteral("tlang_rate")) : headNum("rate"), 4, d.formats);
         }},
        {QStringLiteral("AFAOSSZ_ALAP_DEFCURR"), [&] { return defCurr("tlang_curr_netto", "tinv_value_defcurr", false); }},
        {QStringLiteral("AFAOSSZ_AFA_DEFCURR"), [&] { return defCurr("tlang_curr_vat", "ttax_value_defcurr", true); }},
        {QStringLiteral("AFAOSSZ_BR_DEFCURR"), [&] { return defCurr("tlang_brutto", "tbrutto_defcurr", false); }},
        // Items.
        {QStringLiteral("ARTGROUP_CODE"),
         [&] {
             return d.HasColumn(I, QStringLiteral("artgroup_code")) ? d.Text(I, QStringLiteral("artgroup_code"), false)
                                                                    : QString();
         }},
        {QStringLiteral("FORD_EUROCODE"), [&] { return itemIf("FORD_EUROCODE"); }},
        {QStringLiteral("ARTICLE_STATCODE"), [&] { return itemIf("STATCODE_ARTICLE"); }},
        {QStringLiteral("OBSOLATE"),
         [&]() -> QString {
             if (d.HasColumn(I, QStringLiteral("obsolate")) && d.Number(I, QStringLiteral("obsolate")) != 0)
                 return money(d.Number(I, QStringLiteral("obsolate"))) + QStringLiteral(" %");
             if (d.HasColumn(I, QStringLiteral("obsolate_value")) && d.Number(I, QStringLiteral("obsolate_value")) != 0)
                 return money(d.Number(I, QStringLiteral("obsolate_value")));
             return QString();
         }},
        {QStringLiteral("JOB_NETTO"),
         [&] {
             const double v = d.HasColumn(I, QStringLiteral("job_netto")) ? d.Number(I, QStringLiteral("job_netto")) : 0;
             return v != 0 ? money(v) : QString();
         }},
        {QStringLiteral("JOB_BRUTTO"),
         [&] {
             const double v = d.HasColumn(I, QStringLiteral("job_brutto")) ? d.Number(I, QStringLiteral("job_brutto")) : 0;
             return v != 0 ? money(v) : QString();
         }},
        // Vehicles.
        {QStringLiteral("GK_ELSOUZEMBEHELY"),
         [&] { return d.firstInstall.isValid() ? PrintDate(d.firstInstall, d.formats) : QString(); }},
        {QStringLiteral("UGK_GYARTMANY"), [&] { return n.brand; }},
        {QStringLiteral("UGK_MODEL"), [&] { return n.model; }},
        {QStringLiteral("UGK_TIPUS"), [&] { return n.type; }},
        {QStringLiteral("UGK_KIVITEL"), [&] { return n.design; }},
        {QStringLiteral("UGK_MOTORTIPUS"), [&] { return n.motorType; }},
        {QStringLiteral("UGK_SZIN"), [&] { return n.colour; }},
        {QStringLiteral("UGK_MOTORSZAM"), [&] { return n.motorSerial; }},
        {QStringLiteral("UGK_ALVAZSZAM"), [&] { return n.vin; }},
        {QStringLiteral("NCAR_BASE_LISTPRICE_WITH_ACCS_INV_INCL_NE"),
         [&] { return money(ivNumberText(d, ivUgk, "LPrice_Base_accsincl_ne")); }},
        {QStringLiteral("NCAR_BASE_LISTPRICE_WITH_ACCS_INV_INCL_BR"),
         [&] { return money(ivNumberText(d, ivUgk, "LPrice_Base_accsincl_br")); }},
        {QStringLiteral("NCAR_LIST_PRICE_BR"), [&] { return money(ivNumberText(d, ivUgk, "UGK_LIST_PRICE_BR")); }},
        {QStringLiteral("NCAR_DISCOUNT_BR"), [&] { return money(ivNumberText(d, ivUgk, "UGK_DISCOUNT_BR")); }},
        {QStringLiteral("NCAR_CONTRACT_PRICE_BR"), [&] { return money(ivNumberText(d, ivUgk, "UGK_CONTRACT_PRICE_BR")); }},
        {QStringLiteral("NCAR_DEPOSIT_PERCENT"), [&] { return money(ivNumberText(d, ivUgk, "UGK_DEPOSIT_PERCENT")); }},
        {QStringLiteral("NCAR_MODEL_YEAR"), [&] { return ivText(d, ivUgk, "model_year"); }},
        {QStringLiteral("NCAR_FACTORY_ORDER_NUM"), [&] { return ivText(d, ivUgk, "factory_order_number"); }},
        {QStringLiteral("NCAR_SALESMAN"), [&] { return ivText(d, ivUgk, "ugk_salesman"); }},
        {QStringLiteral("UGK_EXTRAK_1"),
         [&] { return QString(d.extrasText).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')); }},
        {QStringLiteral("UGK_EXTRAK_2"),
         [&] { return QString(d.extrasText).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')); }},
        {QStringLiteral("HGK_GYARTMANY"), [&] { return u.brand; }},
        {QStringLiteral("HGK_MODEL"), [&] { return u.model; }},
        {QStringLiteral("HGK_TIPUS"), [&] { return u.type; }},
        {QStringLiteral("HGK_KIVITEL"), [&] { return u.design; }},
        {QStringLiteral("HGK_MOTORTIPUS"), [&] { return u.motorType; }},
        {QStringLiteral("HGK_MOTORSZAM"), [&] { return u.motorSerial; }},
        {QStringLiteral("HGK_RENDSZAM"), [&] { return u.licPlate; }},
        {QStringLiteral("HGK_ALVAZSZAM"), [&] { return u.vin; }},
        {QStringLiteral("HGK_VETEL_TYPE"),
         [&] {
             if (d.invoiceType == 9 && usedVat1 && ivPerformYear(d) <= 2007)
                 return QStringLiteral(" ") +
                        InvoiceHeaderText(d, 1002360, QStringLiteral("Különbözet szerinti szabályozás")) +
                        QStringLiteral(" ");
             return QStringLiteral(" ");
         }},
        // Equipment rows.
        {QStringLiteral("OPTION_EXTRA_CODE"), [&] { return optionCol("q_vhc_extra_detail", "OPTION_CODE", false); }},
        {QStringLiteral("OPTION_EXTRA_NAME"), [&] { return optionCol("q_vhc_extra_detail", "OPTION_NAME", false); }},
        {QStringLiteral("OPTION_EXTRA_PRICE_NE"), [&] { return optionCol("q_vhc_extra_detail", "OPTION_PRICE_NE", true); }},
        {QStringLiteral("OPTION_EXTRA_PRICE_BR"), [&] { return optionCol("q_vhc_extra_detail", "OPTION_PRICE_BR", true); }},
        {QStringLiteral("OPTION_SERIA_CODE"), [&] { return optionCol("q_vhc_seria_detail", "OPTION_CODE", false); }},
        {QStringLiteral("OPTION_SERIA_NAME"), [&] { return optionCol("q_vhc_seria_detail", "OPTION_NAME", false); }},
        // Insurance.
        {QStringLiteral("BIZT_NEVE"), [&] { return head("insurance_name"); }},
        {QStringLiteral("BANK_NEVE"), [&] { return head("insurance_name"); }},
        {QStringLiteral("BIZT_BIZT_FIZET"), [&] { return money(headNum("insurance_value")); }},
        {QStringLiteral("BANK_BANK_FIZET"), [&] { return money(headNum("insurance_value")); }},
        {QStringLiteral("BIZT_UGYF_FIZET"),
         [&] { return money(headNum("brutto") - headNum("insurance_value") - headNum("biztosito_ugyfel_onresz_eng")); }},
        {QStringLiteral("BIZT_UGYF_AVULAS"), [&] { return money(headNum("biztosito_ugyfel_avulas")); }},
        {QStringLiteral("BIZT_UGYF_ONRESZ"), [&] { return money(headNum("biztosito_ugyfel_onresz")); }},
        {QStringLiteral("BIZT_UGYF_ONRESZ_ENG"), [&] { return money(headNum("biztosito_ugyfel_onresz_eng")); }},
        {QStringLiteral("BIZT_UGYF_AFA"), [&] { return vatMoney(headNum("biztosito_ugyfel_afa")); }},
        // Electronic sales record and consent marks.
        {QStringLiteral("EET_FIK"), [&] { return eet("fik"); }},
        {QStringLiteral("EET_BKP"), [&] { return eet("bkp"); }},
        {QStringLiteral("EET_PKP"), [&] { return eet("pkp"); }},
        {QStringLiteral("EET_SITECODE"), [&] { return eet("eet_site_id"); }},
        {QStringLiteral("EET_CASHIER_CODE"), [&] { return eet("eet_cashdesk_id"); }},
        {QStringLiteral("EET_TRANSATION_TIME"), [&] { return eet("sale_time"); }},
        {QStringLiteral("EET_SALE_REGIME"),
         [&] {
             if (!ivHasRows(d, QStringLiteral("q_cz_eet_data")))
                 return GetLangText(2060340, QStringLiteral("no regime"));
             return eet("sale_regime") == QLatin1String("0") ? GetLangText(2060338, QStringLiteral("normal regime"))
                                                             : GetLangText(2060339, QStringLiteral("easy regime"));
         }},
        {QStringLiteral("EET_CASHDESK_NAME"), [&] { return eet("eet_cashdesk_name"); }},
        {QStringLiteral("AUTO_MARKETING_IGEN"), [&] { return mark(d.nonMarketingMark, "Y"); }},
        {QStringLiteral("AUTO_MARKETING_NEM"), [&] { return mark(d.nonMarketingMark, "N"); }},
        {QStringLiteral("MARKETING_IGEN"), [&] { return mark(d.marketingMark, "Y"); }},
        {QStringLiteral("MARKETING_NEM"), [&] { return mark(d.marketingMark, "N"); }},
    };
    const auto it = table.constFind(field);
    if (it == table.constEnd())
        return false;
    value = it.value()();
    return true;
}
