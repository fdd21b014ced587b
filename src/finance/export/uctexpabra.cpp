#include "finance/export/uctexpabra.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "documents/dot/dotdm.h"
#include "finance/core/uctbatch.h"
#include "masterdata/register/masterregister.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace md = qiro::masterdata;

namespace {

const QString kProfileSection = QStringLiteral("XLS_FNAMES");
const QString kProfileKey = QStringLiteral("uct_exp_abra");

// The columns A to BF of the "Data" sheet over one block's inner row: the non-summed
// columns are grouped, the amounts summed (their kind's raw values decide what each
// column adds up).
QString uaDataSelect(const QString &inner)
{
    return QStringLiteral(
               "SELECT k, a, b, c, 'W' d, e, f, g, h, i, j, cus_id, cus_name, ksh_ico, cus_cessnum, '' o, lic, vin, "
               "2 r, sum(s_amt) s, sum(t_amt) t, sum(u_amt) u, 0 v, sum(w_amt) w, '' x, '' y, sum(z_amt) z, '' aa, "
               "ab, ac, '' ad, '' ae, cus_city, cus_address, cus_postcode, '' ai, '' aj, '' ak, '' al, '' am, "
               "'' an, '' ao, '' ap, sum(aq_amt) aq, sum(ar_amt) ar, sum(as_amt) as_, '' at, '' au, '' av, '' aw, "
               "'' ax, '' ay, '' az, '' ba, cus_eu_cessnum, '' bc, bd, be, '' bf FROM (%1) GROUP BY k, a, b, c, e, "
               "f, g, h, i, j, cus_id, cus_name, ksh_ico, cus_cessnum, lic, vin, ab, ac, cus_city, cus_address, "
               "cus_postcode, cus_eu_cessnum, bd, be")
        .arg(inner);
}

QString uaPartnerColumns(const char *customer)
{
    return QStringLiteral("%1.cus_id cus_id, %1.cus_name cus_name, %1.ksh_ico ksh_ico, %1.cus_cessnum cus_cessnum, "
                          "%1.cus_city cus_city, %1.cus_address cus_address, %1.cus_postcode cus_postcode, "
                          "%1.cus_eu_cessnum cus_eu_cessnum")
        .arg(QLatin1String(customer));
}

// The posting line of a document line: the first line of the head made from it.
QString uaPostingLine(const QString &itemCondition)
{
    return QStringLiteral("ui.id = (SELECT min(x.id) FROM uct_item x WHERE x.head_id = h.id AND (%1))")
        .arg(itemCondition);
}

QString uaDocumentQuery()
{
    const QString invoiceAmounts =
        QStringLiteral("ii.netto s_amt, ii.price t_amt, ii.tax_value u_amt, ii.netto w_amt, ii.tax_value z_amt, "
                       "ii.tax_value aq_amt, ii.netto ar_amt, ii.netto + ii.tax_value as_amt, ii.tax_rate ab");
    const QString invoiceDates =
        QStringLiteral("substr(i.perform_date, 1, 10) b, substr(i.create_date, 1, 10) g, substr(i.perform_date, 1, 10) "
                       "h, CASE WHEN i.paytype_id = 1 THEN 1 ELSE 0 END i, substr(i.deadline_date, 1, 10) j");
    const QString booking = QStringLiteral("paramsname('inv_booking_codes', 6, %1) be");
    const QString invoices =
        QStringLiteral("SELECT h.id k, i.filing_prefix a, %1, 0 c, i.prefix e, substr(i.filing_prefix, 5) f, %2, "
                       "r.lic_plate_num lic, r.vin_number vin, %3, cc.costcover_code ac, ua.code bd, %4 FROM inv_item "
                       "ii JOIN invoice i ON i.inv_id = ii.inv_id JOIN uct_head h ON h.ref_vou_type_id = 1 AND "
                       "h.ref_vou_head_id = i.inv_id AND h.export_id = :export_id LEFT JOIN uct_item ui ON %5 LEFT "
                       "JOIN customer c ON c.cus_id = i.cus_id LEFT JOIN car r ON r.car_id = i.car_id LEFT JOIN "
                       "costcover cc ON cc.costcover_id = ui.constcover_id LEFT JOIN uct_account ua ON ua.id = "
                       "ui.account_id WHERE (ii.netto <> 0 OR ii.tax_value <> 0) AND i.inv_std_id IS NULL")
            .arg(invoiceDates, invoiceAmounts, uaPartnerColumns("c"), booking.arg(QStringLiteral("ii.book_id")),
                 uaPostingLine(QStringLiteral("x.vou_item_id = ii.invitem_id OR i.inv_type_id = 13")));
    const QString cashInvoices =
        QStringLiteral("SELECT h.id k, d.document_number a, %1, CASE WHEN i.inv_std_id IS NULL THEN 0 ELSE 1 END c, "
                       "substr(d.document_number, 1, 4) e, substr(d.document_number, 5) f, %2, r.lic_plate_num lic, "
                       "r.vin_number vin, %3, cc.costcover_code ac, ua.code bd, %4 FROM inv_item ii JOIN invoice i ON "
                       "i.inv_id = ii.inv_id JOIN cash_doc_cache d ON d.document_guid = i.cash_doc_guid JOIN uct_head "
                       "h ON h.ref_vou_type_id = 3 AND h.ref_vou_head_id = d.uct_doc_id AND h.export_id = :export_id "
                       "LEFT JOIN uct_item ui ON %5 LEFT JOIN customer c ON c.cus_id = i.cus_id LEFT JOIN car r ON "
                       "r.car_id = i.car_id LEFT JOIN costcover cc ON cc.costcover_id = ui.constcover_id LEFT JOIN "
                       "uct_account ua ON ua.id = ui.account_id WHERE ii.netto <> 0 OR ii.tax_value <> 0")
            .arg(invoiceDates, invoiceAmounts, uaPartnerColumns("c"), booking.arg(QStringLiteral("ii.book_id")),
                 uaPostingLine(QStringLiteral("x.vou_item_id = ii.invitem_id")));
    const QString cashItems =
        QStringLiteral(
            "SELECT h.id k, d.document_number a, substr(d.document_date, 1, 10) b, 0 c, substr(d.document_number, 1, "
            "4) e, substr(d.document_number, 5) f, substr(d.document_date, 1, 10) g, substr(d.document_date, 1, 10) h, "
            "1 i, substr(d.document_date, 1, 10) j, '' lic, '' vin, %1, it.item_amount_f s_amt, it.item_amount_f "
            "t_amt, 0 u_amt, 0 w_amt, 0 z_amt, 0 aq_amt, 0 ar_amt, it.item_amount_f as_amt, 0 ab, '000' ac, ua.code "
            "bd, %2 FROM cash_doc_cache_item it JOIN cash_doc_cache d ON d.document_guid = it.document_guid AND "
            "d.is_receipt_document IS NULL JOIN uct_head h ON h.ref_vou_type_id = 3 AND h.ref_vou_head_id = "
            "d.uct_doc_id AND h.export_id = :export_id LEFT JOIN uct_item ui ON %3 LEFT JOIN customer c ON c.cus_id = "
            "it.customer_id LEFT JOIN uct_account ua ON ua.id = ui.account_id")
            .arg(uaPartnerColumns("c"), booking.arg(QStringLiteral("it.pretence_id")),
                 uaPostingLine(QStringLiteral("x.vou_item_id = it.item_id")));
    const QString voucherNumber = QStringLiteral(
        "v.voucher_prefix || '-' || v.voucher_year || '/' || substr('000000' || v.voucher_serial, -6)");
    const QString internals =
        QStringLiteral(
            "SELECT h.id k, %1 a, substr(v.voucher_date, 1, 10) b, 0 c, v.voucher_prefix e, substr(%1, 5) f, "
            "substr(v.voucher_date, 1, 10) g, substr(v.voucher_date, 1, 10) h, 1 i, substr(v.voucher_date, 1, 10) j, "
            "r.lic_plate_num lic, r.vin_number vin, %2, coalesce(it.value, it.price * it.quantity, 0) s_amt, "
            "it.price t_amt, 0 u_amt, 0 w_amt, 0 z_amt, 0 aq_amt, coalesce(it.value, it.price * it.quantity, 0) "
            "ar_amt, coalesce(it.value, it.price * it.quantity, 0) as_amt, 0 ab, cc.costcover_code ac, ua.code bd, %3 "
            "FROM internal_voucher_item it JOIN internal_voucher_head v ON v.voucher_id = it.voucher_id JOIN uct_head "
            "h ON h.ref_vou_type_id = 2 AND h.ref_vou_head_id = v.voucher_id AND h.export_id = :export_id LEFT JOIN "
            "uct_item ui ON %4 LEFT JOIN customer c ON c.cus_id = v.cus_id LEFT JOIN car r ON r.car_id = v.car_id "
            "LEFT JOIN costcover cc ON cc.costcover_id = ui.constcover_id LEFT JOIN uct_account ua ON ua.id = "
            "ui.account_id WHERE coalesce(it.value, it.price * it.quantity, 0) <> 0")
            .arg(voucherNumber, uaPartnerColumns("c"), booking.arg(QStringLiteral("it.book_id")),
                 uaPostingLine(QStringLiteral("x.vou_item_id = it.item_id")));
    return QStringList{uaDataSelect(invoices), uaDataSelect(cashInvoices), uaDataSelect(cashItems),
                       uaDataSelect(internals)}
        .join(QStringLiteral(" UNION ALL "));
}

QString uaStockQuery()
{
    return QStringLiteral(
        "SELECT h.vou_number k, substr(h.vou_number, 1, 4) a, substr(h.vou_number, 5) b, sum(l1.cr + l1.dr) c, "
        "a1.code d, a2.code e, coalesce(c1.costcover_code, '003') f, coalesce(c2.costcover_code, '003') g, "
        "coalesce((SELECT CASE WHEN inv.cash_doc_guid IS NOT NULL THEN (SELECT d.document_number FROM "
        "cash_doc_cache d WHERE d.document_guid = inv.cash_doc_guid) ELSE inv.filing_prefix END FROM inv_item x "
        "JOIN invoice inv ON inv.inv_id = x.inv_id WHERE x.storemove_id = l1.vou_item_id LIMIT 1), (SELECT "
        "vh.voucher_prefix || '-' || vh.voucher_year || '/' || substr('000000' || vh.voucher_serial, -6) FROM "
        "internal_voucher_item y JOIN internal_voucher_head vh ON vh.voucher_id = y.voucher_id WHERE y.storemove_id "
        "= l1.vou_item_id LIMIT 1), CASE WHEN h.ref_vou_type_id = 8 THEN (SELECT s.supply_voucher_number FROM "
        "voucher s WHERE s.voucher_id = h.ref_vou_head_id) END) h, p.cus_code i, p.cus_name j, p.ksh_ico k2, "
        "p.cus_cessnum l, p.cus_eu_cessnum m, p.cus_postcode n, p.cus_address o, p.cus_city p2, substr(h.boo_date, "
        "1, 10) q FROM uct_head h JOIN uct_item l1 ON l1.head_id = h.id JOIN uct_item l2 ON l2.head_id = h.id AND "
        "l2.vou_item_id < 0 AND l1.vou_item_id = -l2.vou_item_id JOIN uct_account a1 ON a1.id = l1.account_id JOIN "
        "uct_account a2 ON a2.id = l2.account_id LEFT JOIN costcover c1 ON c1.costcover_id = l1.constcover_id LEFT "
        "JOIN costcover c2 ON c2.costcover_id = l2.constcover_id LEFT JOIN customer p ON p.cus_id = l1.cus_id WHERE "
        "h.export_id = :export_id GROUP BY h.vou_number, a1.code, a2.code, c1.costcover_code, c2.costcover_code, "
        "l1.vou_item_id, h.ref_vou_type_id, h.ref_vou_head_id, p.cus_code, p.cus_name, p.ksh_ico, p.cus_cessnum, "
        "p.cus_eu_cessnum, p.cus_postcode, p.cus_address, p.cus_city, h.boo_date ORDER BY 1");
}

QString uaText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QString uaUnquoted(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    return name;
}

} // namespace

Tuct_exp_abra_frm::Tuct_exp_abra_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("uct_exp_abra_frm"));
    setWindowTitle(QStringLiteral("Export"));
    RegisterOfficePackages();
    Provider = TZOVLocalProvider::CreateForWindow(this, ovMicrosoftOffice);
    sheet = new TZOVSpreadSheet(this);
    e_file = new TZFilenameEdit(this);
    e_file->setObjectName(QStringLiteral("e_file"));
    e_file->Filter = QStringLiteral("Excel (*.xlsx *.xls)|*.xlsx;*.xls");
    b_start = new QPushButton(uaText(1001140, "&XLS file"), this);
    b_start->setObjectName(QStringLiteral("b_start"));
    b_exit = new QPushButton(uaText(1005009, "Kilép"), this);
    b_exit->setObjectName(QStringLiteral("b_exit"));
    connect(b_start, &QPushButton::clicked, this, &Tuct_exp_abra_frm::StartClick);
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        e_file->setText(dm->ProfileReadString(kProfileSection, kProfileKey, QString()));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(uaText(1011522, "Template XLS filenév"), this);
    label->setBuddy(e_file);
    row->addWidget(label);
    row->addWidget(e_file, 1);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_start);
    buttons->addWidget(b_exit);
    layout->addLayout(buttons);
    resize(560, 110);
}

void Tuct_exp_abra_frm::StartClick()
{
    b_start->setEnabled(false);
    b_exit->setEnabled(false);
    auto wait = std::make_unique<Tfrm_Connecting>(this);
    wait->setWindowTitle(uaText(1000906, "Please wait!"));
    wait->show();
    QApplication::processEvents();
    try {
        RunExport();
    } catch (const std::exception &e) {
        sheet->SetWindowState(ovwsMinimized);
        const Exception *own = dynamic_cast<const Exception *>(&e);
        const QString message =
            FormatB(uaText(1011037, "Hiba: %s, %s"),
                    {own ? QString::fromLatin1(own->ClassName()) : QStringLiteral("Exception"),
                     own ? own->Message() : QString::fromUtf8(e.what())});
        AppMessageDlg(message, mtError, mbOK, mbOK, uaText(2102226, "Hiba"));
        sheet->SetWindowState(ovwsNormal);
    }
    sheet->SetActive(false);
    b_start->setEnabled(true);
    b_exit->setEnabled(true);
    wait.reset();
}

void Tuct_exp_abra_frm::RunExport()
{
    TOVPackage *package = Provider->GetPackage();
    if (!package || !package->IsSpreadSheetInstalled()) {
        AppMessageDlg(uaText(2102228, "Nincs táblázatkezelő telepítve."), mtWarning, mbOK);
        return;
    }
    const QString typed = e_file->text().trimmed();
    if (typed.isEmpty()) {
        AppMessageDlg(uaText(1011019, "Adja meg a fájl nevét!"), mtWarning, mbOK);
        e_file->setFocus();
        return;
    }
    if (!qiro::finance::UctTemplateNameAllowed(typed)) {
        AppMessageDlg(uaText(1008661, "Hibás fájlkiterjesztés!"), mtWarning, mbOK);
        e_file->setFocus();
        return;
    }
    const QString fileName = uaUnquoted(typed);
    sheet->OpenDoc(fileName);
    FillSheet(QStringLiteral("Data"), 60, uaDocumentQuery());
    FillSheet(QStringLiteral("QIRO_SKLAD"), 20, uaStockQuery());
    sheet->SaveDoc(fileName);
    AppMessageDlg(uaText(1011021, "Az export elkészült."), mtInformation, mbOK);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteString(kProfileSection, kProfileKey, typed);
}

void Tuct_exp_abra_frm::FillSheet(const QString &name, int lastColumn, const QString &sql)
{
    const int index = SheetIndexByName(sheet, name);
    if (index < 0)
        throw Exception(QStringLiteral("A \"%1\" munkalap nem található a sablonban.").arg(name));
    sheet->SetSheetIndex(index);
    // The old rows go up to and including the first one whose first cell is empty.
    for (int row = 1;; ++row) {
        const bool last = sheet->GetCellValue(0, row).toString().isEmpty();
        for (int col = 0; col <= lastColumn; ++col)
            sheet->SetCellValue(col, row, QString());
        if (last)
            break;
    }
    TZRpcClientDBQuery query;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        query.SetSession(dm->GetAppSession());
    query.SetSql({sql});
    md::SetRegisterParam(query, QStringLiteral("export_id"), ExportId);
    query.Open();
    // Every column but the first (the grouping key) goes to the sheet, in the select's order.
    for (int record = 0; record < query.RecordCount(); ++record)
        for (int field = 1; field < query.FieldCount(); ++field) {
            const QVariant value = query.ValueAt(record, query.Fields(field));
            sheet->SetCellValue(field - 1, record + 1, value.isNull() ? QString() : value.toString());
        }
}

void ShowUctExportAbra(int exportId)
{
    QWidget *main = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("TMainForm"))
            main = w;
    Tuct_exp_abra_frm window(main ? main : QApplication::activeWindow());
    window.ExportId = exportId;
    window.exec();
}
