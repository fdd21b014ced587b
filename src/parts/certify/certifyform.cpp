#include "parts/certify/certifyform.h"
#include "base/datetext.h"
#include "parts/certify/copydata.h"
#include "parts/certify/recememo.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/controlhelpers.h"
#include "controls/variantinput.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "controls/znumedit.h"
#include "framework/appevents.h"
#include "invoicing/cashdesk/cashdesk.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/search/billlist.h"
#include "documents/print/cashdocprint.h"
#include "invoicing/nav/navonlineinvoice.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/lineeditwidgets.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsservices.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/costs/nonarticleitem.h"
#include "parts/master/search/barcodelookup.h"
#include "parts/receipt/receitem.h"
#include "parts/store/print/storeprints.h"
#include "parts/temp/tempvouchersession.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/qirosession.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <initializer_list>
#include <utility>

using qiro::Decimal;
namespace inv = qiro::invoicing;
using namespace qiro::masterdata;

namespace {

QString ctText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

bool ctFlag(const QVariant &value)
{
    return !value.toString().trimmed().isEmpty();
}

QString ctDateText(const QDate &d)
{
    return qiro::ShortDateText(d);
}

// The window kept for non-modal openings in the session's form list.
const char *const kChildName = "Certify_frm";

// The errors of the finalising call the window explains; others pass on.
struct TCertifyError
{
    int code;
    int textId;
    const char *text;
    enum Kind
    {
        Formatted,
        ById,
        Plain
    } kind;
};

const TCertifyError kWriteErrors[] = {
    {-20011, 1012121, "Hiányzó szállító: %s", TCertifyError::Formatted},
    {-20012, 1011762, "Ismeretlen bizonylat előtag!", TCertifyError::Plain},
    {-20014, 1012988, "A szállítói számla nem írható (-20014)!", TCertifyError::Plain},
    {-20050, 1011543, "%s", TCertifyError::Formatted},
    {-20100, 1011476, "A dátum lezárt időszakba esik!", TCertifyError::Plain},
    {-20101, 1011221, "%s", TCertifyError::Formatted},
    {-20102, 1011222, "%s", TCertifyError::Formatted},
    {-20111, 1012078, "A szállítói számla nem írható (-20111)!", TCertifyError::Plain},
    {-20112, 1005397, "Nincs elég pénz a pénztárban!", TCertifyError::Plain},
    {-20121, 1011464, "%s", TCertifyError::Formatted},
    {-20122, 1011361, "Negatív készlet: %s", TCertifyError::Formatted},
    {-20170, 2204729, "%s", TCertifyError::Formatted},
    {-20444, 1003838, "%s", TCertifyError::Formatted},
    {-20551, 1012683, "", TCertifyError::ById},
    {-20552, 1005564, "", TCertifyError::ById},
    {-20553, 1012684, "", TCertifyError::ById},
    {-20554, 1012685, "", TCertifyError::ById},
    {-20555, 1012688, "", TCertifyError::ById},
    {-20556, 1012689, "", TCertifyError::ById},
    {-20666, 1012312, "A szállítói számla nem írható (-20666)!", TCertifyError::Plain},
    {-20789, 1001396, "", TCertifyError::ById},
    {-20873, 1013095, "A szállítói számla nem írható (-20873)!", TCertifyError::Plain},
    {-20900, 1000996, "%s", TCertifyError::Formatted},
};

} // namespace

TCertify_frm::TCertify_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QString::fromLatin1(kChildName));
    setWindowTitle(ctText(1003126, "Supplier bills / receipt"));
    Tdata_mod *dm = Tdata_mod::Instance();
    m_homeDecimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    m_voucher = std::make_unique<TTempVoucherSession>(dm);
    m_items = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_items.get());
    m_sumvat = std::make_unique<TZRpcClientDBQuery>();
    m_sumvat->SetSession(RegisterSession());
    m_sumvat->SetSql(QStringList{QStringLiteral(
        "select i.tax_id, paramsname('TAXCODE', i.tax_id, :plangid) tax_name, t.tax_value tcode_tax_value, "
        "sum(i.value) netto, sum(i.tax_value) tax_value, sum(i.curr_netto) curr_netto, sum(i.curr_vat) "
        "curr_tax_value, sum(i.curr_netto) + sum(i.curr_vat) curr_brutto, 0 temp_id from move_temp_item i join "
        "taxcode t on t.tax_id = i.tax_id where i.temp_head_id = :headid and i.deleted is null and i.temptype_id "
        "not in (8, 20) group by i.tax_id, t.tax_value order by i.tax_id")});
    m_sumvatSource = std::make_unique<TDataSource>();
    m_sumvatSource->SetDataSet(m_sumvat.get());
    loading = true;

    const auto lineEdit = [this](const char *name, bool readOnly) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(readOnly);
        return edit;
    };
    const auto combo = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    const auto amount = [&](const char *name, bool readOnly) {
        QLineEdit *edit = lineEdit(name, readOnly);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return edit;
    };
    e_filing_number = lineEdit("e_filing_number", true);
    e_filing_number->setFocusPolicy(Qt::NoFocus);
    // Where the prefix's invoices carry an outside filing number, its serial is typed here.
    e_filingnum = lineEdit("e_filingnum", false);
    e_filingnum->setValidator(new QIntValidator(0, 999999999, e_filingnum));
    e_filingnum->hide();
    ce_customer = new TZComboEdit(this);
    ce_customer->setObjectName(QStringLiteral("ce_customer"));
    ce_agent = new TZComboEdit(this);
    ce_agent->setObjectName(QStringLiteral("ce_agent"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(48);
    de_perform_d = inv::NewOptionalDateEdit(this, "de_perform_d");
    de_create_d = inv::NewOptionalDateEdit(this, "de_create_d");
    de_vat_date = inv::NewOptionalDateEdit(this, "de_vat_date");
    de_deadline = inv::NewOptionalDateEdit(this, "de_deadline");
    de_insert_date = inv::NewOptionalDateEdit(this, "de_insert_date");
    cdb_paytype = combo("cdb_paytype");
    cdb_currency = combo("cdb_currency");
    ne_rate = amount("ne_rate", false);
    export_type = combo("export_type");
    dbc_selfsite = combo("dbc_selfsite");
    e_invnumber = lineEdit("e_invnumber", false);
    e_invnumber->setMaxLength(30);
    e_variable_symbol = lineEdit("e_variable_symbol", false);
    e_variable_symbol->setMaxLength(10);
    e_order_no = new TZComboEdit(this);
    e_order_no->setObjectName(QStringLiteral("e_order_no"));
    e_memo = lineEdit("e_memo", false);
    e_memo2 = lineEdit("e_memo2", false);
    e_ref_invoice = new TZComboEdit(this);
    e_ref_invoice->setObjectName(QStringLiteral("e_ref_invoice"));
    e_ref_invoice->installEventFilter(this);
    e_user = lineEdit("e_user", true);
    cb_bank_account = combo("cb_bank_account");
    chk_CASH_SETTLEMENT = new QCheckBox(ctText(1012595, "Pénzforgalmi elszámolás"), this);
    chk_CASH_SETTLEMENT->setObjectName(QStringLiteral("chk_CASH_SETTLEMENT"));
    ZCheckBox1 = new QCheckBox(ctText(0, "Felírás után nyomtat"), this);
    ZCheckBox1->setObjectName(QStringLiteral("ZCheckBox1"));
    // The receipt line warns of buyer orders waiting for its part while this is ticked.
    chk_warning_if_buyorder = new QCheckBox(ctText(0, "Figyelmeztetés vevői rendelésre"), this);
    chk_warning_if_buyorder->setObjectName(QStringLiteral("chk_warning_if_buyorder"));
    chk_elabe = new QCheckBox(ctText(0, "Nyereség"), this);
    chk_elabe->setObjectName(QStringLiteral("chk_elabe"));
    cdb_itemtype = combo("cdb_itemtype");
    cdb_defstore = combo("cdb_defstore");
    l_defstore = new QLabel(ctText(0, "Alapértelmezett raktár"), this);
    btn_show_inv_url = inv::NewButton(this, "btn_show_inv_url", 0, "Web");
    btn_show_inv_url->hide();
    btn_open_orders = inv::NewButton(this, "btn_open_orders", 0, "Nyitott rendelések");
    b_old_invoice = inv::NewButton(this, "b_old_invoice", 0, "Számla tétel import");
    b_credit_note_import = inv::NewButton(this, "b_credit_note_import", 0, "Jóváírás import");
    b_credit_note_import->setEnabled(false);
    btn_style_help = inv::NewButton(this, "btn_style_help", 0, "?");
    b_print_barcode = inv::NewButton(this, "b_print_barcode", 0, "Vonalkód ny.");
    b_print_barcode->hide();
    createTakeoverButtons();

    DBGrid1 = PartLinesGrid(this, "DBGrid1", m_source.get(),
                            {{"QUANTITY", 0, "Mennyiség"},
                             {"UNITNAME", 0, "Egység"},
                             {"CURR_PRICE", 0, "Egységár"},
                             {"CURR_NETTO", 0, "Nettó"},
                             {"TAX_RATE", 0, "ÁFA %"},
                             {"CURR_VAT", 0, "ÁFA"},
                             {"CURR_BRUTTO", 0, "Bruttó"},
                             {"BOOKINGNAME", 0, "Jogcím"},
                             {"VOU_NUMBER", 0, "Bizonylat"},
                             {"PLACENAME", 0, "Raktár"},
                             {"SERIAL_NUMBER", 0, "Sorozatszám"},
                             {"COSTCOVER", 0, "Költséghely"},
                             {"ORDER_NO", 0, "Rendelésszám"},
                             {"VIN_NUMBER", 0, "Alvázszám"},
                             {"TAX_VALUE", 0, "ÁFA (Ft)"},
                             {"ORIGINAL_INV_NUMBER", 0, "Előzmény számla"},
                             {"IMPORT_STATUS", 0, "Import állapot"},
                             {"AKT_MARGIN", 0, "Nyereség"},
                             {"ART_ID", 0, "art_id"},
                             {"TO_ID", 0, "to_id"},
                             {"GROUPPED_BARCODE", 0, "groupped_barcode"}});
    // What the labels of the chosen lines are printed from.
    for (const char *hidden : {"ART_ID", "TO_ID", "GROUPPED_BARCODE", "AKT_MARGIN"})
        DBGrid1->ColumnByFieldName(QLatin1String(hidden))->SetVisible(false);
    connect(chk_elabe, &QCheckBox::toggled, this,
            [this](bool on) { DBGrid1->ColumnByFieldName(QStringLiteral("AKT_MARGIN"))->SetVisible(on); });
    DBGrid1->installEventFilter(this);
    DBGrid1->ColumnByFieldName(QStringLiteral("ART_NUMBER"))->ContentBold = true;
    DBGrid1->OnCustomDrawCell = [this](int row, int column, bool selected, QColor &textColor, QColor &brushColor) {
        const int position = DBGrid1->RowPosition(row);
        if (position < 0 || !m_items->Active())
            return;
        const auto v = [&](const char *name) {
            const TField *f = m_items->FindField(QString::fromLatin1(name));
            return f ? m_items->ValueAt(position, f) : QVariant();
        };
        qiro::parts::TCertifyRowFacts r;
        r.tempType = v("TEMPTYPE_ID").toInt();
        r.importStatus = ctFlag(v("IMPORT_STATUS"));
        r.taxAnalytic = ctFlag(v("TAX_ANALITIKA"));
        r.notPrevInvoice = ctFlag(v("NOT_PREV_INVOICE"));
        r.changePart = ctFlag(v("IS_ARTGROUP_CHANGEPART"));
        r.stored = ctFlag(v("STORED"));
        r.originalInvoiceId = v("ORIGINAL_INV_ID").toInt();
        r.toId = v("TO_ID").toInt();
        r.storeMoveId = v("STORE_MOVE").toInt();
        r.net = Decimal::FromVariant(v("CURR_NETTO"));
        r.price = Decimal::FromVariant(v("CURR_PRICE"));
        r.termType = ctFlag(v("TERMTYPE"));
        r.terms = Decimal::FromVariant(v("TERMS"));
        r.value = Decimal::FromVariant(v("VALUE"));
        r.locatorTo = v("LOCATOR_TO").toString();
        Tdata_mod *d = Tdata_mod::Instance();
        const int style = qiro::parts::CertifyRowStyle(r, d && d->LocalityVersion() == QLatin1String("HU"));
        if (style > 0)
            ApplyGridRowStyle(textColor, brushColor, style, selected, DBGrid1->hasFocus());
        // A changed line marks its quantity.
        TZcxGridDBColumn *col = DBGrid1->GetColumn(column);
        if (col && col->FieldName().compare(QLatin1String("QUANTITY"), Qt::CaseInsensitive) == 0 &&
            v("FLAG").toString() == QLatin1String("*"))
            ApplyGridRowStyle(textColor, brushColor, 58, selected, DBGrid1->hasFocus());
    };
    cxGrid5DBTableView1 = PartsListGrid(this, "cxGrid5DBTableView1", m_sumvatSource.get(),
                                        {{"TAX_NAME", 0, "ÁFA kód"},
                                         {"TCODE_TAX_VALUE", 0, "ÁFA %"},
                                         {"CURR_NETTO", 0, "Nettó"},
                                         {"CURR_TAX_VALUE", 0, "ÁFA"},
                                         {"CURR_BRUTTO", 0, "Bruttó"}});
    pg_1 = new QTabWidget(this);
    pg_1->setObjectName(QStringLiteral("pg_1"));
    pg_1->addTab(DBGrid1, ctText(0, "Tételek"));
    ts_tax = new QWidget(this);
    ts_tax->setObjectName(QStringLiteral("ts_tax"));
    btn_sumtax_OK = inv::NewButton(ts_tax, "btn_sumtax_OK", 0, "Vissza");
    auto *taxPage = new QVBoxLayout(ts_tax);
    taxPage->addWidget(cxGrid5DBTableView1, 1);
    taxPage->addWidget(btn_sumtax_OK, 0, Qt::AlignRight);
    pg_1->addTab(ts_tax, ctText(0, "Áfa összesítő"));
    btn_mode_sumtax = inv::NewButton(this, "btn_mode_sumtax", 0, "Áfa összesítő");
    label_sumtax_mode_txt = new QLabel(ctText(0, "Az ÁFA a számla végén kerekítve: az összesítőben javítható."), this);
    label_sumtax_mode_txt->setObjectName(QStringLiteral("label_sumtax_mode_txt"));
    connect(btn_mode_sumtax, &QPushButton::clicked, this, [this] { ne_vatClick(); });
    connect(btn_sumtax_OK, &QPushButton::clicked, this, [this] {
        pg_1->setCurrentWidget(m_pageBeforeSummary ? m_pageBeforeSummary : DBGrid1);
    });

    ne_netto = amount("ne_netto", true);
    ne_vat = amount("ne_vat", true);
    ne_vat->installEventFilter(this);
    ne_brutto = amount("ne_brutto", true);
    ne_inv_brutto = amount("ne_inv_brutto", false);
    ne_inv_brutto->setValidator(qiro::parts::NewAmountValidator(ne_inv_brutto));
    ne_round = amount("ne_round", true);
    ne_paidvalue = amount("ne_paidvalue", true);
    l_paidvalue = new QLabel(ctText(0, "Kifizetve"), this);
    createSubcontractorPage();
    createDepositPage();
    pg_1->addTab(ts_alv, ctText(0, "Alvállalkozók"));
    pg_1->addTab(ts_eloleg, ctText(0, "Előlegek"));
    createSidePages();
    pg_1->addTab(p_attachment, ctText(0, "Mellékletek"));
    pg_1->addTab(p_docketing, ctText(0, "Iktatás"));
    pg_1->setTabVisible(pg_1->indexOf(p_attachment), false);
    pg_1->setTabVisible(pg_1->indexOf(p_docketing), false);
    ne_paidvalue->hide();
    l_paidvalue->hide();
    B_new_rec = inv::NewButton(this, "B_new_rec", 0, "Új tétel");
    b_mod_rec = inv::NewButton(this, "b_mod_rec", 1000033, "Modify");
    b_del_rec = inv::NewButton(this, "b_del_rec", 1000141, "Delete");
    b_Ok = inv::NewButton(this, "b_Ok", 1000035, "Ok");
    b_close = inv::NewButton(this, "b_close", 1000036, "Cancel");

    auto *head = new QGridLayout;
    int row = 0;
    const auto add = [&](int column, const char *caption, QWidget *field) {
        auto *label = new QLabel(ctText(0, caption), this);
        head->addWidget(label, row, column * 2);
        head->addWidget(field, row, column * 2 + 1);
        return label;
    };
    add(0, "Szállító", ce_customer);
    add(1, "Iktatószám", e_filing_number);
    head->addWidget(e_filingnum, row, 4);
    add(2, "Teljesítés", de_perform_d);
    ++row;
    head->addWidget(Memo1, row, 1);
    add(1, "Szállítói számlaszám", e_invnumber);
    l_create_d = add(2, "Kiállítás", de_create_d);
    ++row;
    add(0, "Fizetési mód", cdb_paytype);
    l_variable_symbol = new QLabel(ctText(1001414, "Változó szimbólum"), this);
    head->addWidget(l_variable_symbol, row, 2);
    head->addWidget(e_variable_symbol, row, 3);
    l_vat_date = add(2, "ÁFA dátum", de_vat_date);
    ++row;
    add(0, "Pénznem", cdb_currency);
    add(1, "Árfolyam", ne_rate);
    add(2, "Fizetési határidő", de_deadline);
    ++row;
    add(0, "Beszerzés iránya", export_type);
    add(1, "Rendelésszám", e_order_no);
    add(2, "Rögzítés dátuma", de_insert_date);
    ++row;
    add(0, "Megjegyzés", e_memo);
    add(1, "Megjegyzés 2", e_memo2);
    add(2, "Saját telephely", dbc_selfsite);
    ++row;
    ZLabel14 = add(0, "Bankszámla", createRegisterControls());
    add(1, "Előzmény számla", e_ref_invoice);
    l_user = add(2, "Rögzítette", e_user);
    ++row;
    add(0, "Ügynök", ce_agent);
    ++row;
    add(0, "Tétel típus", cdb_itemtype);
    head->addWidget(l_defstore, row, 2);
    head->addWidget(cdb_defstore, row, 3);
    head->addWidget(chk_CASH_SETTLEMENT, row, 4);
    head->addWidget(ZCheckBox1, row, 5);
    ++row;
    head->addWidget(chk_warning_if_buyorder, row, 1);
    head->addWidget(chk_elabe, row, 3);
    auto *sumRow = new QHBoxLayout;
    for (const auto &[caption, edit] :
         {std::pair{"Nettó", ne_netto}, std::pair{"ÁFA", ne_vat}, std::pair{"Bruttó", ne_brutto},
          std::pair{"Számla bruttó", ne_inv_brutto}, std::pair{"Kerekítés", ne_round}}) {
        sumRow->addWidget(new QLabel(ctText(0, caption), this));
        sumRow->addWidget(edit);
    }
    sumRow->addWidget(btn_mode_sumtax);
    sumRow->addWidget(label_sumtax_mode_txt);
    sumRow->addWidget(l_paidvalue);
    sumRow->addWidget(ne_paidvalue);
    sumRow->addWidget(l_deposit);
    sumRow->addWidget(ne_deposit);
    // Two rows: the line commands, then the takeovers and the rest beside Ok and Cancel, so
    // that every caption shows whole on a 1366 px screen.
    auto *lineButtons = new QHBoxLayout;
    for (QPushButton *b : {B_new_rec, b_mod_rec, b_del_rec, btn_open_orders, btn_shipmentno, btn_movelist,
                           btn_bizo_szamla, bt_booking})
        lineButtons->addWidget(b);
    lineButtons->addStretch(1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_old_invoice, b_credit_note_import, btn_alvallalkozo, b_dep_inv, b_log, btnInvPayableInfo,
                           btn_show_inv_url, b_print_barcode, btn_style_help})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_Ok);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(pg_1, 1);
    layout->addLayout(sumRow);
    layout->addLayout(lineButtons);
    layout->addLayout(buttons);
    resize(1200, 700);

    inv::FillCurrencyNames(cdb_currency);
    inv::FillExportTypes(export_type);
    inv::FillComboFromQuery(cdb_paytype,
                            QStringLiteral("select paytype_id, description from paytype where deleted is null order "
                                           "by paytype_id"),
                            "PAYTYPE_ID", "DESCRIPTION", true);
    inv::FillComboFromQuery(dbc_selfsite, QStringLiteral("select site_id, name from site order by site_id"), "SITE_ID",
                            "NAME", false);
    if (dm) {
        const QDate today = dm->GetServerDateTime().date();
        for (QDateEdit *d : {de_perform_d, de_create_d, de_vat_date, de_insert_date, de_deadline})
            inv::SetOptionalDate(d, today);
        // The installation may shorten the supplier's number, never lengthen it.
        if (const int max = dm->GetSysParamInt(QStringLiteral("max_length_invnumber"));
            max > 0 && max < e_invnumber->maxLength())
            e_invnumber->setMaxLength(max);
        ce_customer->SetAutoClickLength(dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")));
        // Where the invoice is dated by its performance, its create and VAT dates are not asked.
        if (dm->GetSysParamFlag(QStringLiteral("inv_credate_perform_date")))
            for (QWidget *w : std::initializer_list<QWidget *>{de_create_d, l_create_d, de_vat_date, l_vat_date})
                w->hide();
        chk_warning_if_buyorder->setChecked(dm->GetSysParamFlag(QStringLiteral("warning_at_take_over_if_buyer_order")));
        if (const int scanPrefix = dm->GetSysParamInt(QStringLiteral("barcode_prefix")); scanPrefix != 0) {
            SetScanPrefix(QString(QChar(scanPrefix)));
            SetScanPostfix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_suffix")))));
        }
        const QString country = dm->LocalityVersion();
        chk_CASH_SETTLEMENT->setVisible(country == QLatin1String("HU") || country == QLatin1String("RO"));
        // The variable symbol is asked only where the installation uses it.
        m_variableSymbolShown = dm->GetSysParamFlag(QStringLiteral("need_variable_symbol"));
        e_variable_symbol->setVisible(m_variableSymbolShown);
        l_variable_symbol->setVisible(m_variableSymbolShown);
        if (!dm->GetSysParamFlag(QStringLiteral("not_write_vat_date_at_insert")))
            inv::MarkRequired(de_vat_date);
    }
    showCurrency(homeCurrency(), Decimal(1));

    connect(ce_customer, &TZCustomComboEdit::OnButtonClick, this, [this] { run([this] { ce_customerButtonClick(); }); });
    connect(ce_customer, &QLineEdit::textEdited, this, [this] {
        if (loading)
            return;
        // The partner is gone with its text; its lines go only when another one is chosen.
        customer_id = 0;
        Memo1->clear();
        e_ref_invoice->clear();
        e_ref_invoice->SetCustomValue(0);
        cb_bank_account->clear();
    });
    ce_customer->installEventFilter(this);
    connect(ce_agent, &TZCustomComboEdit::OnButtonClick, this, [this] { run([this] { ce_agentButtonClick(); }); });
    connect(e_ref_invoice, &TZCustomComboEdit::OnButtonClick, this,
            [this] { run([this] { e_ref_invoiceButtonClick(); }); });
    connect(e_ref_invoice, &QLineEdit::textEdited, this, [this] {
        if (loading)
            return;
        // Another text is no longer the chosen invoice; the perform date is free again.
        e_ref_invoice->SetCustomValue(0);
        de_perform_d->setEnabled(editable);
    });
    connect(ce_agent, &QLineEdit::textEdited, this, [this] {
        if (!loading)
            agent_id = 0;
    });
    connect(ce_agent, &QLineEdit::editingFinished, this, [this] {
        if (!loading && agent_id <= 0 && !ce_agent->text().trimmed().isEmpty() && !m_closing)
            run([this] { ce_agentButtonClick(); });
    });
    de_perform_d->installEventFilter(this);
    de_vat_date->installEventFilter(this);
    connect(de_perform_d, &QDateEdit::editingFinished, this, [this] { run([this] { de_perform_dExit(); }); });
    connect(de_vat_date, &QDateEdit::editingFinished, this, [this] { run([this] { de_vat_dateExit(); }); });
    connect(de_vat_date, &QDateEdit::dateChanged, this, [this] {
        if (loading)
            return;
        m_vatDateChanged = true;
        // A Czech voucher is recorded on its perform date.
        Tdata_mod *d = Tdata_mod::Instance();
        if (d && d->LocalityVersion() == QLatin1String("CZ")) {
            const bool was = loading;
            loading = true;
            inv::SetOptionalDate(de_insert_date, inv::OptionalDate(de_perform_d));
            loading = was;
        }
    });
    connect(de_create_d, &QDateEdit::editingFinished, this, [this] {
        if (!loading && inv::OptionalDate(de_create_d).isValid())
            inv::SetOptionalDate(de_deadline, inv::OptionalDate(de_create_d).addDays(deadline_days));
    });
    connect(de_insert_date, &QDateEdit::editingFinished, this, [this] {
        Tdata_mod *d = Tdata_mod::Instance();
        if (!loading && d && d->LocalityVersion() == QLatin1String("SK"))
            run([this] { rate_currency(true); });
    });
    connect(cdb_currency, &QComboBox::currentIndexChanged, this, [this] { run([this] { rate_currency(false); }); });
    connect(ne_rate, &QLineEdit::editingFinished, this, [this] {
        if (loading || ne_rate->isReadOnly() || temp_head_id <= 0)
            return;
        run([this] { update_tmp_currency(); });
    });
    connect(export_type, &QComboBox::currentIndexChanged, this, [this] { run([this] { export_typeChanged(); }); });
    connect(cdb_paytype, &QComboBox::currentIndexChanged, this, [this] { run([this] { cdb_paytypeChanged(); }); });
    connect(ne_inv_brutto, &QLineEdit::editingFinished, this, [this] {
        showStatedGross(qiro::parts::EditDecimal(ne_inv_brutto));
        v_sum();
        creditNoteImportEnable();
    });
    connect(e_variable_symbol, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (loading)
            return;
        // A variable symbol is a number: other characters are dropped as they are typed.
        Tdata_mod *d = Tdata_mod::Instance();
        const qiro::parts::TTypedDigits typed = qiro::parts::VariableSymbolTyped(
            text, e_variable_symbol->cursorPosition(), d && d->LocalityVersion() == QLatin1String("CZ"));
        if (typed.text != text) {
            const QSignalBlocker quiet(e_variable_symbol);
            e_variable_symbol->setText(typed.text);
            e_variable_symbol->setCursorPosition(typed.caret);
        }
    });
    // Leaving either number (not to close the window): the supplier's number and the
    // variable symbol are unique for the partner; the variable symbol defaults to the number.
    connect(e_invnumber, &QLineEdit::editingFinished, this, [this] {
        if (loading || m_closing || b_close->hasFocus() || !e_invnumber->isModified())
            return;
        e_invnumber->setModified(false);
        run([this] {
            Tdata_mod *d = Tdata_mod::Instance();
            if (!d->CheckInvoiceNumberUnique(e_invnumber, customer_id, invoice_id, QStringLiteral("filing_prefix"),
                                             1003381)) {
                e_invnumber->setFocus();
                return;
            }
            // The variable symbol takes the number's digits; more than it holds are named.
            if (e_variable_symbol->text().isEmpty()) {
                const QString digits =
                    qiro::parts::VariableSymbolTyped(e_invnumber->text().trimmed(), 0,
                                                     d && d->LocalityVersion() == QLatin1String("CZ"))
                        .text;
                e_variable_symbol->setText(digits);
                if (digits.size() > e_variable_symbol->maxLength() && e_variable_symbol->isVisible())
                    AppMessageDlg(FormatB(ctText(1003783, "A(z) %s túl hosszú!"),
                                          {ctText(1001414, "Változó szimbólum")}),
                                  mtWarning, mbOK);
            }
            creditNoteImportEnable();
        });
    });
    connect(e_variable_symbol, &QLineEdit::editingFinished, this, [this] {
        if (loading || m_closing || b_close->hasFocus() || !e_variable_symbol->isModified())
            return;
        e_variable_symbol->setModified(false);
        run([this] {
            if (!Tdata_mod::Instance()->CheckInvoiceNumberUnique(e_variable_symbol, customer_id, invoice_id,
                                                                QStringLiteral("variable_symbol"), 1001414))
                e_variable_symbol->setFocus();
        });
    });
    connect(DBGrid1, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { rowChanged(); });
    connect(cdb_itemtype, &QComboBox::currentIndexChanged, this, [this] {
        const bool article = cdb_itemtype->currentData().toInt() == 1 && editable;
        cdb_defstore->setVisible(article);
        l_defstore->setVisible(article);
        B_new_rec->setEnabled(B_new_rec_enabled());
    });
    cxGrid5DBTableView1->viewport()->installEventFilter(this);
    connect(B_new_rec, &QPushButton::clicked, this, [this] { run([this] { B_new_recClick(); }); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { run([this] { b_mod_recClick(); }); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { run([this] { b_del_recClick(); }); });
    connect(b_Ok, &QPushButton::clicked, this, [this] { run([this] { b_OkClick(); }); });
    connect(b_close, &QPushButton::clicked, this, [this] {
        // The child window stays as it is, to be reused by the next opening; its opener comes back.
        if (!isModal()) {
            if (m_opener) {
                m_opener->show();
                m_opener->raise();
                m_opener->activateWindow();
            }
            return;
        }
        reject();
    });
    connect(btn_show_inv_url, &QPushButton::clicked, this, [this] { btn_show_inv_urlClick(); });
    connect(btn_open_orders, &QPushButton::clicked, this, [this] { run([this] { btn_open_ordersClick(); }); });
    connect(b_old_invoice, &QPushButton::clicked, this, [this] { run([this] { b_old_invoiceClick(); }); });
    connect(b_credit_note_import, &QPushButton::clicked, this,
            [this] { run([this] { b_credit_note_importClick(); }); });
    connect(b_print_barcode, &QPushButton::clicked, this, [this] { run([this] { b_print_barcodeClick(); }); });
    connect(btn_style_help, &QPushButton::clicked, this, [this] {
        TPartsServices::ShowStyleHelp(this, {43, 61, 64, 58},
                                      {ctText(0, "Javítandó tétel"), ctText(0, "A felosztás nem fedi az értéket"),
                                       ctText(0, "Bevételezett tétel polc nélkül"), ctText(0, "Módosított tétel")});
    });
    OnScan = [this](QObject *, const QString &code) { run([this, code] { ZFormScan(code); }); };
    // The window's keys reach it from whichever of its controls has the focus.
    qApp->installEventFilter(this);
    sumTaxMode();
    if (Tcrm_Data_Mod *crm = dm ? crm_Data_Mod() : nullptr)
        crm->LoadFormDimensions(this);
    if (dm)
        run([this] { LoadGridLayout(QStringLiteral("CERTIFY_GRID"), DBGrid1); });
    loading = false;
}

void TCertify_frm::sumTaxMode()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // With VAT rounded over the invoice the lines show no VAT of their own: the summary does.
    const bool summary = dm && dm->GetSysParamFlag(QStringLiteral("invoice_tax_round_in_endofinvoice"));
    for (const char *field : {"CURR_VAT", "CURR_BRUTTO", "TAX_VALUE"})
        DBGrid1->ColumnByFieldName(QLatin1String(field))->SetVisible(!summary);
    pg_1->setTabVisible(pg_1->indexOf(ts_tax), summary);
    btn_mode_sumtax->setVisible(summary);
    label_sumtax_mode_txt->setVisible(summary && (editable || temp_head_id <= 0));
}

void TCertify_frm::ne_vatClick()
{
    if (!btn_mode_sumtax->isVisible())
        return;
    if (pg_1->currentWidget() != ts_tax)
        m_pageBeforeSummary = pg_1->currentWidget();
    pg_1->setCurrentWidget(ts_tax);
}

void TCertify_frm::done(int result)
{
    // The window keeps its size and the item list its columns as the user left them.
    if (Tdata_mod::Instance()) {
        if (Tcrm_Data_Mod *crm = crm_Data_Mod())
            crm->SaveFormDimensions(this, QString(), true);
        run([this] { SaveGridLayout(QStringLiteral("CERTIFY_GRID"), DBGrid1); });
    }
    TZForm::done(result);
}

bool TCertify_frm::formKey(QKeyEvent *key)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && IsMainMenuShortcut(QStringLiteral("mi_partsearch"), key->keyCombination())) {
        // The part information of the focused line's part; a change there is read back.
        const QString part = current_temp_id > 0 ? itemValue("ART_NUMBER").toString().trimmed() : QString();
        run([this, dm, part] {
            if (dm->ShowPartInfoSearch(part))
                qmem_reread(temp_head_id);
        });
        return true;
    }
    // A scanner's keys are the scan's, not commands.
    if (pg_1->currentWidget() != DBGrid1 || Scanning())
        return false;
    QWidget *focus = QApplication::focusWidget();
    const bool typing = focus == ce_customer || focus == e_memo || focus == e_memo2 || focus == e_invnumber;
    if (key->key() == Qt::Key_Insert || (key->key() == Qt::Key_Plus && !typing)) {
        if (B_new_rec->isEnabled())
            run([this] { B_new_recClick(); });
        return true;
    }
    return false;
}

TCertify_frm::~TCertify_frm() = default;

void TCertify_frm::run(const std::function<void()> &work)
{
    TZAppEventsList::Run(this, work);
}

QVariant TCertify_frm::itemValue(const char *field) const
{
    return FocusedRowValue(DBGrid1, m_items.get(), field);
}

int TCertify_frm::homeCurrency() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->DefaultCurrencyData().currency_id > 0 ? dm->DefaultCurrencyData().currency_id : 1;
}

int TCertify_frm::currencyDecimals() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int currency = cdb_currency->currentData().toInt();
    return dm && currency > 0 ? dm->GetCurrencyDecimals(currency) : m_homeDecimals;
}

int TCertify_frm::taxDecimals() const
{
    // VAT amounts may be kept to other decimals than the currency's other amounts.
    Tdata_mod *dm = Tdata_mod::Instance();
    const int currency = cdb_currency->currentData().toInt();
    if (!dm)
        return m_homeDecimals;
    if (currency <= 0)
        return dm->DefaultCurrencyData().currency_tax_decimal;
    return RegisterQueryRow(QStringLiteral("select tax_dec from currency where currency_id = :pcurrency_id"),
                            {{QStringLiteral("pcurrency_id"), currency}})
        .value(QStringLiteral("TAX_DEC"))
        .toInt();
}

Decimal TCertify_frm::rate() const
{
    const Decimal value = qiro::parts::EditDecimal(ne_rate);
    return value.IsZero() ? Decimal(1) : value;
}

void TCertify_frm::setAmount(QLineEdit *edit, const Decimal &value)
{
    edit->setText(qiro::AmountText(value.ToDouble(), currencyDecimals()));
}

void TCertify_frm::showStatedGross(const Decimal &value)
{
    if (ne_inv_brutto->text().trimmed().isEmpty() && value.IsZero())
        return;
    // Grouped as the other amounts; decimals typed beyond the currency's are kept, not rounded away.
    int decimals = currencyDecimals();
    while (decimals < 6 && value.Rounded(decimals) != value)
        ++decimals;
    const QString text = qiro::AmountText(value.ToDouble(), decimals);
    if (text != ne_inv_brutto->text())
        ne_inv_brutto->setText(text);
}

void TCertify_frm::showCurrency(int currencyId, const Decimal &value)
{
    const bool was = loading;
    loading = true;
    const int currency = currencyId > 0 ? currencyId : homeCurrency();
    inv::SelectByKey(cdb_currency, currency);
    const bool home = currency == homeCurrency();
    ne_rate->setText(qiro::parts::VoucherRateText(value.IsZero() || home ? Decimal(1) : value));
    Tdata_mod *dm = Tdata_mod::Instance();
    ne_rate->setReadOnly(home || !(dm && dm->GetSysParamFlag(QStringLiteral("vendor_invoice_rate"))));
    m_lastCurrency = currency;
    loading = was;
}

bool TCertify_frm::Open(TSupplierInvoiceRequest &request)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool edit = !request.viewOnly;
    if (edit) {
        if (!dm || !dm->CheckRight(QStringLiteral("inv_edit")))
            return false;
    } else if (!HasRight(QStringLiteral("inv_info"), false) && !HasRight(QStringLiteral("inv_edit"), false)) {
        HasRight(QStringLiteral("inv_info"), true);
        return false;
    }
    loading = true;
    const auto done = qScopeGuard([this] { loading = false; });
    editable = edit && request.allowEdit;
    modal = request.modal;
    booking_copy = request.bookingCopy;
    cash_desk_id = request.cashDeskId;
    opened_existing = request.invoiceId > 0;
    stored_invoice_id = 0;
    alv_release.clear();
    alv_delete.clear();
    finalised = false;
    setHeaderEditable(true);
    own_site_id = dm ? dm->OwnSiteId() : 1;
    if (request.invoiceId < 1 && request.tempHeadId < 1) {
        temp_head_id = 0;
        if (!prefix_datas(request.prefix))
            return false;
        e_filing_number->setText(request.prefix);
        if (dm) {
            int direction = 0, invoiceType = 0, book = 0, autoPrint = 0;
            movetype_id = dm->GetPrefixInvoiceSettings(request.prefix, direction, invoiceType, book, autoPrint);
            in_out = direction;
            inv_type_id = invoiceType;
            if (book > 0)
                default_book_id = book;
        }
        e_user->hide();
        l_user->hide();
    } else if (request.invoiceId < 1) {
        read_head(request.tempHeadId);
        temp_head_id = request.tempHeadId;
        m_voucher->SetLockInfo(e_filing_number->text().trimmed());
        if (!m_voucher->lockHead(temp_head_id)) {
            temp_head_id = 0;
            return false;
        }
        e_user->show();
        l_user->show();
    } else {
        const QVariantMap copy = RunRegisterProc(QStringLiteral("READ_INVOICE_TO_TMP"),
                                                 {{QStringLiteral("pid"), request.invoiceId},
                                                  {QStringLiteral("puser"), QVariant(QString())}},
                                                 {QStringLiteral("tempid")});
        const int tempId = copy.value(QStringLiteral("tempid")).toInt();
        if (tempId <= 0) {
            // The invoice is kept by another site, the id of which comes back negated.
            const int site = -tempId;
            QString siteText;
            if (site != own_site_id) {
                const QVariantMap s = RegisterQueryRow(QStringLiteral("select site_name from site where site_id = :s"),
                                                       {{QStringLiteral("s"), site}});
                siteText = FormatB(ctText(1012968, "(%s)"), {s.value(QStringLiteral("SITE_NAME")).toString()});
            }
            AppMessageDlg(FormatB(ctText(1011993, "A számla másik telephelyhez tartozik! %s"), {siteText}), mtWarning,
                          mbOK);
            return false;
        }
        temp_head_id = tempId;
        read_head(temp_head_id);
        m_voucher->SetLockInfo(e_filing_number->text().trimmed());
        // A refused lock on the copy is a refused opening: the copy is dropped.
        if (!m_voucher->lockHead(temp_head_id)) {
            if (dm)
                dm->DeleteMoveTemp(temp_head_id, 0, 0, 0);
            temp_head_id = 0;
            return false;
        }
        if (editable) {
            if (!m_voucher->lockSource(QStringLiteral("INVOICE"), request.invoiceId)) {
                m_voucher->drop();
                temp_head_id = 0;
                return false;
            }
            m_invoiceLocked = true;
        }
        cdb_currency->setEnabled(false);
        cdb_paytype->setEnabled(editable && !is_receipt);
        ne_inv_brutto->setReadOnly(!editable);
        ne_paidvalue->show();
        l_paidvalue->show();
    }
    if (customer_id <= 0 && request.partnerId > 0) {
        customer_id = request.partnerId;
        const QVariantMap c = RegisterQueryRow(
            QStringLiteral("select cus_name, cus_postcode, cus_city, cus_address from customer where cus_id = :c"),
            {{QStringLiteral("c"), customer_id}});
        ce_customer->setText(c.value(QStringLiteral("CUS_NAME")).toString());
        Memo1->setPlainText(qiro::parts::VoucherAddressText(c));
        loading = false;
        customer_datas();
        loading = true;
    }
    m_lastCustomer = customer_id;
    loading = false;
    const bool deposits = depositsAllowed();
    b_dep_inv->setEnabled(deposits && editable);
    ne_deposit->setVisible(deposits);
    l_deposit->setVisible(deposits);
    pg_1->setTabVisible(pg_1->indexOf(ts_eloleg), deposits);
    qmem_reread(temp_head_id);
    qalv_reread(invoice_id);
    if (deposits)
        qelo_refresh(true);
    // The payable checks of a stored invoice compare against what it carried when opened.
    deposit_at_opening = deposits ? qiro::parts::EditDecimal(ne_deposit) : Decimal();
    showSidePages();
    cdb_itemtype->setVisible(editable);
    b_mod_rec->setText(editable ? ctText(1000033, "Modify") : ctText(1003057, "View"));
    if (!editable)
        setHeaderEditable(false);
    return true;
}

void TCertify_frm::setHeaderEditable(bool on)
{
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{e_invnumber, e_variable_symbol, e_order_no, e_memo,
                                                           e_memo2, ne_inv_brutto, e_filingnum})
        e->setReadOnly(!on);
    ce_customer->setReadOnly(!on);
    e_ref_invoice->setReadOnly(!on);
    ce_agent->setReadOnly(!on);
    for (QWidget *w : std::initializer_list<QWidget *>{de_perform_d, de_create_d, de_vat_date, de_deadline,
                                                      de_insert_date, cdb_paytype, export_type, cb_bank_account,
                                                      chk_CASH_SETTLEMENT, dbc_selfsite})
        w->setEnabled(on);
}

bool TCertify_frm::prefix_datas(const QString &voucherPrefix)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (temp_head_id <= 0)
        e_filing_number->setText(voucherPrefix);
    const QList<QVariantMap> rows = RegisterQueryRows(
        QStringLiteral(
            "select i.temptype_id, nvl(i.book_id, p.def_inv_book_id) def_inv_book_id, p.autoprint, p.is_receipt, "
            "p.is_export, p.external_invoice, nvl(p.print_barcode_list, 0) print_barcode_list, "
            "(select e.prefix_value from prefix e where e.prefix_id = p.export_prefix and e.deleted is null) "
            "export_prefix, (select min(d.prefix_value) from prefix d where d.export_prefix = p.prefix_id and "
            "d.deleted is null) invoice_prefix_e, p.inv_type_id, get_prefix_site(p.prefix_value) prefix_site "
            "from prefix p left join prefix_items i on i.prefix_id = p.prefix_id where p.prefix_value = :akt_prefix "
            "order by i.temptype_id"),
        {{QStringLiteral("akt_prefix"), voucherPrefix}});
    prefix = voucherPrefix;
    const QVariantMap first = rows.value(0);
    if (first.value(QStringLiteral("PREFIX_SITE")).toInt() > 0)
        own_site_id = first.value(QStringLiteral("PREFIX_SITE")).toInt();
    inv::SelectByKey(dbc_selfsite, own_site_id);
    const int previousType = cdb_itemtype->currentData().toInt();
    cdb_itemtype->clear();
    ZCheckBox1->setChecked(ctFlag(first.value(QStringLiteral("AUTOPRINT"))));
    m_printBarcodeList = first.value(QStringLiteral("PRINT_BARCODE_LIST")).toInt();
    m_externalInvoice = ctFlag(first.value(QStringLiteral("EXTERNAL_INVOICE")));
    e_filingnum->setVisible(m_externalInvoice);
    if (m_externalInvoice)
        e_filing_number->setMaximumWidth(125);
    is_receipt = ctFlag(first.value(QStringLiteral("IS_RECEIPT")));
    if (m_variableSymbolShown && !is_receipt)
        inv::MarkRequired(e_variable_symbol);
    de_create_d->setEnabled(editable && !is_receipt);
    de_deadline->setEnabled(editable && !is_receipt);
    if (ctFlag(first.value(QStringLiteral("IS_EXPORT")))) {
        is_import = true;
        domestic_prefix = first.value(QStringLiteral("INVOICE_PREFIX_E")).toString();
        import_prefix = voucherPrefix;
        e_filing_number->setStyleSheet(QStringLiteral("color: fuchsia"));
    } else {
        is_import = false;
        domestic_prefix = voucherPrefix;
        import_prefix = first.value(QStringLiteral("EXPORT_PREFIX")).toString();
        e_filing_number->setStyleSheet(QStringLiteral("color: red"));
        if (!loading || temp_head_id <= 0) {
            const bool was = loading;
            loading = true;
            inv::SelectByKey(export_type, 1);
            loading = was;
        }
    }
    if (first.value(QStringLiteral("INV_TYPE_ID")).toInt() > 0)
        inv_type_id = first.value(QStringLiteral("INV_TYPE_ID")).toInt();
    // The item types of the prefix (deposit settlement lines are never new lines), with
    // their names from the code list.
    QList<int> types;
    for (const QVariantMap &r : rows) {
        const int type = r.value(QStringLiteral("TEMPTYPE_ID")).toInt();
        if (type <= 0 || type == 20 || types.contains(type))
            continue;
        types << type;
        if (type == 7 && r.value(QStringLiteral("DEF_INV_BOOK_ID")).toInt() > 0)
            default_book_id = r.value(QStringLiteral("DEF_INV_BOOK_ID")).toInt();
    }
    if (types.isEmpty()) {
        if (editable) {
            AppMessageDlg(FormatB(ctText(1003507, "A(z) %s előtaghoz nincs tétel típus beállítva!"), {voucherPrefix}),
                          mtWarning, mbOK);
            return false;
        }
        cdb_itemtype->setEnabled(false);
        return true;
    }
    for (const int type : std::as_const(types)) {
        const QVariantMap name = RegisterQueryRow(
            QStringLiteral("select description from code_list where list_name = 'move_temp_type' and item_id = :t"),
            {{QStringLiteral("t"), type}});
        QString caption = name.value(QStringLiteral("DESCRIPTION")).toString();
        if (caption.isEmpty())
            caption = type == 1 ? ctText(0, "Cikk") : type == 7 ? ctText(0, "Nem cikk") : ctText(0, "Megjegyzés");
        cdb_itemtype->addItem(caption, type);
    }
    if (inv::SelectByKey(cdb_itemtype, previousType) < 0)
        cdb_itemtype->setCurrentIndex(0);
    cdb_itemtype->setEnabled(true);
    const bool articles = types.contains(1);
    cdb_defstore->clear();
    if (articles)
        inv::FillComboFromQuery(cdb_defstore,
                                QStringLiteral("select stock_id, name from stock where deleted is null and nvl(site_id, "
                                               "%1) = %1 order by stock_id")
                                    .arg(own_site_id),
                                "STOCK_ID", "NAME", false);
    if (articles && dm && dm->GetSysParamInt(QStringLiteral("def_store")) > 0)
        inv::SelectByKey(cdb_defstore, dm->GetSysParamInt(QStringLiteral("def_store")));
    cdb_defstore->setVisible(articles && editable);
    l_defstore->setVisible(articles && editable);
    if (temp_head_id <= 0 && dm && cdb_currency->currentData().toInt() <= 0)
        showCurrency(dm->GetSysParamInt(QStringLiteral("def_supplier_currency")), Decimal(1));
    return true;
}

void TCertify_frm::read_head(int headId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("plang"), dm ? dm->GetDefLangIndex() + 1 : 1);
    JsonPut(doc, QStringLiteral("headid"), headId);
    TZRpcClientDBDataset head;
    head.LoadJsonResult(RegisterSession()->Call(QStringLiteral("invoice_document.certify_read_head"), {doc}));
    if (head.RecordCount() == 0)
        return;
    const auto h = [&head](const char *field) {
        const TField *f = head.FindField(QString::fromLatin1(field));
        return f ? head.ValueAt(0, f) : QVariant();
    };
    const bool was = loading;
    loading = true;
    const auto restore = qScopeGuard([this, was] { loading = was; });
    inv::SelectByKey(export_type, h("EXPORT_TYPE").toInt());
    temp_head_id = headId;
    if (!prefix_datas(h("PREFIX_ID").toString()))
        return;
    if (h("SITE_ID").toInt() > 0)
        own_site_id = h("SITE_ID").toInt();
    inv::SelectByKey(dbc_selfsite, own_site_id);
    m_prefixYear = h("PREFIX_YEAR").toInt();
    m_prefixSerial = h("PREFIX_SERIAL").toInt();
    QString number = prefix;
    if (m_externalInvoice) {
        e_filingnum->setText(m_prefixSerial > 0 ? QString::number(m_prefixSerial) : QString());
    } else if (m_prefixSerial >= 1 && dm) {
        dm->GetPrefixStr(prefix, m_prefixYear, m_prefixSerial, number);
    }
    e_filing_number->setText(number.trimmed());
    is_receipt = ctFlag(h("IS_RECEIPT"));
    movetype_id = h("MOVETYPE_ID").toInt();
    if (h("INV_TYPE_ID").toInt() > 0)
        inv_type_id = h("INV_TYPE_ID").toInt();
    customer_id = h("CUSTOMER").toInt();
    customer_guid = h("CUS_GUID").toString();
    ce_customer->setText(h("CUS_NAME").toString().trimmed());
    QVariantMap address;
    address.insert(QStringLiteral("CUS_POSTCODE"), h("CUS_POSTCODE"));
    address.insert(QStringLiteral("CUS_CITY"), h("CUSCITY"));
    address.insert(QStringLiteral("CUS_ADDRESS"), h("CUS_ADDRESS"));
    Memo1->setPlainText(customer_id > 0 ? qiro::parts::VoucherAddressText(address) : QString());
    inv::SelectByKey(cdb_paytype, h("PAYTYPE_ID").isNull() ? QVariant() : h("PAYTYPE_ID"));
    const auto date = [&](QDateEdit *edit, const char *field) {
        inv::SetOptionalDate(edit, inv::ReplyDate(h(field)));
    };
    date(de_create_d, "CRE_DATE");
    date(de_perform_d, "PERFORM_DATE");
    date(de_vat_date, "VAT_DATE");
    date(de_deadline, "DEADLINE");
    if (!h("RECORD_CREATE_DATE").isNull())
        date(de_insert_date, "RECORD_CREATE_DATE");
    perform_date_read = inv::OptionalDate(de_perform_d);
    if (inv::OptionalDate(de_deadline).isValid() && inv::OptionalDate(de_create_d).isValid())
        deadline_days = int(inv::OptionalDate(de_create_d).daysTo(inv::OptionalDate(de_deadline)));
    foreign_partner = !h("ISO_CODE").toString().isEmpty() && dm &&
                      h("ISO_CODE").toString().compare(dm->LocalityVersion(), Qt::CaseInsensitive) != 0;
    e_invnumber->setText(h("SUPPLY_VOUCHER").toString());
    m_onlineInvoice = ctFlag(h("PRELOADED_INVOICE_INDICATOR")) || !h("EXTERNAL_INVOICE_INDICATOR").isNull();
    m_onlineName = h("CUSTOMER_NAME").toString().trimmed();
    m_onlineTaxNumber = h("CUSTOMER_TAX_NUMBER").toString().trimmed();
    e_memo->setText(h("MEMO").toString());
    e_memo2->setText(h("MEMO2").toString());
    e_order_no->setText(h("ORDER_NO").toString());
    e_order_no->SetCustomValue(e_order_no->text().trimmed().isEmpty() ? QVariant() : QVariant(e_order_no->text()));
    gross_read = Decimal::FromVariant(h("BRUTTO"));
    // A kept voucher brings back the gross the user typed; a stored invoice its own.
    const QVariant statedGross = h("TEMP_BRUTTO").isNull() ? h("BRUTTO") : h("TEMP_BRUTTO");
    const bool statedShown = qiro::parts::EditDecimal(ne_inv_brutto).IsZero() && !statedGross.isNull();
    e_user->setText(h("CUS_LINK_NAME").toString());
    agent_id = h("AGENT_ID").toInt();
    ce_agent->setText(h("AGENT_NAME").toString().trimmed());
    if (ce_agent->text().isEmpty() && agent_id > 0)
        DisplayCustomer(agent_id, 0, ce_agent);
    showCurrency(h("CURRENCY_ID").toInt(), Decimal::FromVariant(h("RATE")));
    // Grouped at the voucher's currency, known only now.
    if (statedShown)
        showStatedGross(Decimal::FromVariant(statedGross));
    has_reversal = h("INV_ST_ID").toInt() != 0;
    invoice_id = h("INVOICEID").toInt();
    invoice_guid = h("INV_GUID").toString();
    ne_inv_brutto->setReadOnly(!editable || (invoice_id > 0 && is_receipt && dm &&
                                             (dm->LocalityVersion() == QLatin1String("CZ") ||
                                              dm->LocalityVersion() == QLatin1String("SK"))));
    paid_value = Decimal::FromVariant(h("PAIDVALUE"));
    free_deposit = Decimal::FromVariant(h("FREE_DEPOSIT"));
    ne_paidvalue->setText(paid_value.ToString(m_homeDecimals));
    e_ref_invoice->setText(h("ST_ORIG_INV_NUMBER").toString().trimmed());
    e_ref_invoice->SetCustomValue(h("ST_ORIG_INV_ID").toInt());
    chk_CASH_SETTLEMENT->setChecked(ctFlag(h("CASH_SETTLEMENT")));
    m_cashSettlementStored = chk_CASH_SETTLEMENT->isChecked();
    e_variable_symbol->setText(h("VARIABLE_SYMBOL").toString());
    inv_url = h("INV_URL").toString().trimmed();
    payable_flag = ctFlag(h("PAYABLE_FLAG"));
    payable_memo = h("PAYABLE_MEMO").toString();
    btn_show_inv_url->setVisible(!inv_url.isEmpty());
    fillBankAccounts(h("CUS_BANK_ACCOUNT").toString(), h("BANK_ACCOUNT").toString(), false);
    checkOrderNumberKnown();
    if (customer_id > 0 && dm && dm->LocalityVersion() == QLatin1String("CZ"))
        bt_vat_reliabilityClick();
    if (editable)
        lockClosedPeriods();
}

void TCertify_frm::lockClosedPeriods()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const QDate perform = inv::OptionalDate(de_perform_d), vat = inv::OptionalDate(de_vat_date);
    const QDate closedVat = dm->CloseDateVat().date(), closedInInv = dm->CloseDateInInv().date();
    if (vat.isValid() && closedVat.isValid() && vat < closedVat)
        de_vat_date->setEnabled(false);
    if ((perform.isValid() && closedInInv.isValid() && perform < closedInInv) ||
        (vat.isValid() && closedVat.isValid() && vat < closedVat)) {
        // A voucher in a closed period keeps its partner, rate, dates, numbers and lines.
        ce_customer->setReadOnly(true);
        for (QLineEdit *e : {ne_rate, e_invnumber, e_variable_symbol})
            e->setReadOnly(true);
        for (QWidget *w : std::initializer_list<QWidget *>{de_perform_d, de_create_d, de_insert_date, export_type})
            w->setEnabled(false);
        // Nothing can be added to it, taken from it or brought over onto it.
        for (QPushButton *b : {B_new_rec, b_del_rec, b_old_invoice, b_dep_inv, btn_open_orders})
            b->hide();
    }
}

void TCertify_frm::fillBankAccounts(const QString &lines, const QString &chosen, bool selectFirst)
{
    cb_bank_account->clear();
    for (const QString &line : lines.split(u'\n', Qt::SkipEmptyParts))
        cb_bank_account->addItem(line.trimmed(), line.trimmed());
    if (!chosen.isEmpty())
        cb_bank_account->setCurrentIndex(cb_bank_account->findData(chosen.trimmed()));
    else
        cb_bank_account->setCurrentIndex(selectFirst && cb_bank_account->count() > 0 ? 0 : -1);
}

void TCertify_frm::customer_datas()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (customer_id <= 0 || !dm)
        return;
    TZRpcClientDBDataset data;
    data.LoadJsonResult(
        RegisterSession()->Call(QStringLiteral("PartyInterface.get_cus_datas_for_sup_invoice"), {customer_id}));
    const auto c = [&data](const char *field) {
        const TField *f = data.FindField(QString::fromLatin1(field));
        return f && data.RecordCount() > 0 ? data.ValueAt(0, f) : QVariant();
    };
    customer_guid = c("CUS_GUID").toString();
    const bool was = loading;
    loading = true;
    const auto restore = qScopeGuard([this, was] { loading = was; });
    const bool czech = dm->LocalityVersion() == QLatin1String("CZ");
    if (!is_receipt) {
        if (dm->GetSysParamFlag(QStringLiteral("filling_payment_datas_not_allowed_for_incoming_inv"))) {
            cdb_paytype->setCurrentIndex(-1);
            inv::SetOptionalDate(de_deadline, QDate());
            partner_default_paytype = -1;
            partner_deadline_days = -1;
            partner_paytype_deadline = true;
        } else {
            inv::SelectByKey(cdb_paytype, c("DEF_PAYTYPE_ID").isNull() ? QVariant() : c("DEF_PAYTYPE_ID"));
            partner_default_paytype = c("DEF_PAYTYPE_ID").toInt();
            partner_deadline_days = c("DEF_DEADLINE").toInt();
            partner_paytype_deadline = ctFlag(c("DEADLINE_DEFAULT")) || partner_default_paytype > 0;
            deadline_days = partner_paytype_deadline && !c("PDEADLINE").isNull() ? c("PDEADLINE").toInt()
                                                                                 : partner_deadline_days;
            if (inv::OptionalDate(de_create_d).isValid())
                inv::SetOptionalDate(de_deadline, inv::OptionalDate(de_create_d).addDays(deadline_days));
        }
        fillBankAccounts(c("BANK_ACCOUNTNO").toString(), QString(), !(deadline_days < 1 && !czech));
    }
    if (c("DEF_CURR").toInt() > 0 && cdb_currency->isEnabled()) {
        loading = false;
        inv::SelectByKey(cdb_currency, c("DEF_CURR").toInt());
        loading = true;
    }
    foreign_partner = !c("ISO_CODE").toString().isEmpty() &&
                      c("ISO_CODE").toString().compare(dm->LocalityVersion(), Qt::CaseInsensitive) != 0;
    // A domestic partner cannot be billed on an import prefix that has no domestic pair.
    if (is_import && !foreign_partner && domestic_prefix.trimmed().isEmpty()) {
        AppMessageDlg(ctText(1011954, "Belföldi partner import előtagon nem választható!"), mtWarning, mbOK);
        ce_customer->clear();
        Memo1->clear();
        customer_id = 0;
        return;
    }
    inv::SelectByKey(export_type, dm->GetDefaultExportType(customer_id));
    if (czech)
        bt_vat_reliabilityClick();
    // The partner's orders and receipts may be taken over as soon as it is chosen, before
    // the first line.
    btn_open_orders->setEnabled(editable && customer_id > 0 && invoice_id <= 0);
    takeoverButtons();
}

bool TCertify_frm::write_head(int &headId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    for (QDateEdit *d : {de_perform_d, de_create_d, de_deadline})
        if (!inv::OptionalDate(d).isValid()) {
            AppMessageDlg(ctText(1004536, "Hiányzó dátum!"), mtWarning, mbOK);
            d->setFocus();
            break;
        }
    // A changed cash settlement is written only when the user confirms it.
    if (chk_CASH_SETTLEMENT->isVisibleTo(this) && chk_CASH_SETTLEMENT->isChecked() != m_cashSettlementStored) {
        if (AppMessageDlg(FormatB(ctText(1012610, "Megváltoztatja a(z) %s jelölését?"),
                              {ctText(1012595, "Pénzforgalmi elszámolás")}),
                          mtConfirmation, mbYes | mbNo, mbNo) == mrYes)
            m_cashSettlementStored = chk_CASH_SETTLEMENT->isChecked();
        else
            chk_CASH_SETTLEMENT->setChecked(m_cashSettlementStored);
    }
    const QDate perform = inv::OptionalDate(de_perform_d);
    // A perform date outside the current year is written only when the user accepts it.
    if ((temp_head_id <= 0 || perform != perform_date_read) && perform.isValid() &&
        !dm->ConfirmDateInCurrentYear(perform)) {
        de_perform_d->setFocus();
        return false;
    }
    QString voucherPrefix;
    int year = 0, serial = 0;
    if (m_externalInvoice) {
        // The outside number: the prefix as it stands and the serial typed, without a year.
        voucherPrefix = e_filing_number->text().trimmed();
        serial = int(std::lround(e_filingnum->text().toDouble()));
    } else if (!dm->SplitVoucherNumber(e_filing_number->text().trimmed(), voucherPrefix, year, serial, true)) {
        return false;
    }
    TMoveTempHead head;
    head.prefix = voucherPrefix;
    head.prefixYear = m_externalInvoice ? 0 : perform.isValid() ? perform.year() : dm->CurrentYear();
    head.prefixSerial = serial;
    head.memo = e_memo->text();
    head.memo2 = e_memo2->text();
    head.supplyVoucher = e_invnumber->text().trimmed();
    head.creDate = inv::VoucherDay(inv::OptionalDate(de_create_d));
    head.performDate = inv::VoucherDay(perform);
    head.vatDate = inv::VoucherDay(inv::OptionalDate(de_vat_date));
    head.deadline = inv::VoucherDay(inv::OptionalDate(de_deadline));
    head.tenTime = inv::VoucherDay(inv::OptionalDate(de_insert_date));
    head.customer = customer_id;
    head.originalId = refInvoiceId() != 0 ? -std::abs(refInvoiceId())
                                                                    : 0;
    head.paytypeId = cdb_paytype->currentData().toInt();
    head.invoiceId = invoice_id;
    head.orderNo = e_order_no->text().toUpper();
    head.siteId = own_site_id;
    head.currencyId = cdb_currency->currentData().toInt();
    head.rate = rate().ToDouble();
    head.pexport = export_type->currentData().toInt();
    head.cashSettlement = chk_CASH_SETTLEMENT->isVisible() && chk_CASH_SETTLEMENT->isChecked();
    head.bankAccount = cb_bank_account->currentData().toString();
    head.variableSymbol = e_variable_symbol->text().trimmed();
    head.agentId = agent_id;
    head.payableFlag = payable_flag;
    head.payableMemo = payable_memo;
    const bool written = dm->WriteMoveTempHead(headId, dm->LoggedUserData().id, head);
    if (!written)
        return false;
    m_vatDateChanged = false;
    // The stated gross stays with the voucher, so a kept invoice opens with it.
    const Decimal stated = qiro::parts::EditDecimal(ne_inv_brutto);
    RegisterExec(QStringLiteral("begin update move_temp_head set inv_brutto = :gross where temp_head_id = :head; "
                          "commit; end;"),
           {{QStringLiteral("gross"), stated.IsZero() ? QVariant() : QVariant(stated.ToDouble())},
            {QStringLiteral("head"), headId}});
    return true;
}

bool TCertify_frm::new_head()
{
    if (temp_head_id > 0)
        return true;
    m_voucher->SetLockInfo(e_filing_number->text().trimmed());
    const bool ok = m_voucher->ensureHead([this](int &id) { return write_head(id); });
    if (m_voucher->HeadId() > 0)
        temp_head_id = m_voucher->HeadId();
    return ok && temp_head_id > 0;
}

void TCertify_frm::qmem_reread(int headId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_items->Close();
    if (headId > 0) {
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1);
        JsonPut(doc, QStringLiteral("headid"), headId);
        m_items->LoadJsonResult(RegisterSession()->Call(QStringLiteral("invoice_document.certify_read_items"), {doc}));
    }
    refresh();
}

void TCertify_frm::refresh()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_sumvat->Close();
    if (temp_head_id > 0) {
        // The VAT summary: one row per VAT code of the lines that carry VAT.
        SetRegisterParam(*m_sumvat, QStringLiteral("headid"), temp_head_id);
        SetRegisterParam(*m_sumvat, QStringLiteral("plangid"), dm ? dm->GetDefLangIndex() + 1 : 1);
        m_sumvat->Open();
    }
    const bool was = loading;
    loading = true;
    v_sum();
    loading = was;
    locate(current_temp_id);
    rowChanged();
}

void TCertify_frm::locate(int tempId)
{
    if (tempId <= 0 || !m_items->Active())
        return;
    const TField *id = m_items->FindField(QStringLiteral("TEMP_ID"));
    for (int r = 0; id && r < DBGrid1->RowCount(); ++r)
        if (m_items->ValueAt(DBGrid1->RowPosition(r), id).toInt() == tempId) {
            DBGrid1->SetFocusedRowIndex(r);
            return;
        }
}

void TCertify_frm::v_sum()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QList<qiro::parts::TCertifyLine> lines;
    if (m_items->Active()) {
        const auto field = [this](const char *name) { return m_items->FindField(QString::fromLatin1(name)); };
        const TField *type = field("TEMPTYPE_ID"), *value = field("VALUE"), *tax = field("TAX_VALUE"),
                     *net = field("CURR_NETTO"), *vat = field("CURR_VAT"), *order = field("ORDER_NO"),
                     *book = field("BOOKID"), *original = field("ORIGINAL_INV_ID"), *sup = field("SUP_ORDER"),
                     *move = field("STORE_MOVE"), *art = field("ART_ID");
        for (int r = 0; type && r < DBGrid1->RowCount(); ++r) {
            const int p = DBGrid1->RowPosition(r);
            const auto v = [&](const TField *f) { return f ? m_items->ValueAt(p, f) : QVariant(); };
            qiro::parts::TCertifyLine l;
            l.tempType = v(type).toInt();
            l.homeNet = Decimal::FromVariant(v(value));
            l.homeVat = Decimal::FromVariant(v(tax));
            l.net = Decimal::FromVariant(v(net));
            l.vat = Decimal::FromVariant(v(vat));
            l.orderNo = v(order).toString();
            l.bookId = v(book).toInt();
            l.originalInvoiceId = v(original).toInt();
            l.supplierOrderId = v(sup).toInt();
            l.storeMoveId = v(move).toInt();
            l.partId = v(art).toInt();
            lines << l;
        }
    }
    sums = qiro::parts::SumCertifyLines(lines, qiro::parts::EditDecimal(ne_inv_brutto),
                                        dm ? dm->GetSysParamInt(QStringLiteral("def_alv_jogcim")) : 0);
    // The reference invoice follows the lines when they all name the same one.
    if (!booking_copy && !lines.isEmpty()) {
        if (!sums.sameReference) {
            e_ref_invoice->clear();
            e_ref_invoice->SetCustomValue(0);
        } else if (std::abs(refInvoiceId()) != sums.referenceInvoiceId) {
            e_ref_invoice->clear();
            e_ref_invoice->SetCustomValue(sums.referenceInvoiceId);
        }
    }
    // With VAT rounded over the invoice, the VAT is that of the summary per VAT code.
    if (dm && dm->GetSysParamFlag(QStringLiteral("invoice_tax_round_in_endofinvoice")) &&
        (!booking_copy || lines.size() >= 2)) {
        Decimal homeVat, vat;
        const TField *tax = m_sumvat->Active() ? m_sumvat->FindField(QStringLiteral("TAX_VALUE")) : nullptr;
        const TField *currTax = m_sumvat->Active() ? m_sumvat->FindField(QStringLiteral("CURR_TAX_VALUE")) : nullptr;
        for (int r = 0; tax && currTax && r < m_sumvat->RecordCount(); ++r) {
            homeVat += Decimal::FromVariant(m_sumvat->ValueAt(r, tax));
            vat += Decimal::FromVariant(m_sumvat->ValueAt(r, currTax));
        }
        sums.homeVat = homeVat;
        sums.vat = vat;
        sums.gross = sums.net + sums.vat;
        sums.round = qiro::parts::EditDecimal(ne_inv_brutto) - sums.gross;
    }
    if (dm && dm->GetSysParamFlag(QStringLiteral("partnumber_unique_site_supplier")))
        ce_customer->setReadOnly(sums.articleLines > 0 || !editable);
    setAmount(ne_netto, sums.net);
    setAmount(ne_vat, sums.vat);
    setAmount(ne_brutto, sums.gross);
    setAmount(ne_round, sums.round);
    const bool anything = !lines.isEmpty() || !sums.round.IsZero();
    ne_round->setStyleSheet(!anything        ? QString()
                            : sums.round.IsZero() ? QStringLiteral("background: lime")
                                                  : QStringLiteral("background: red"));
    if (!lines.isEmpty() && editable)
        e_order_no->setText(sums.orderNo);
    // Labels are offered for the received parts where the labels have a layout; lines are
    // then chosen several at a time.
    const bool labels = dm && dm->GetSysParamInt(QStringLiteral("barcodelist_colno")) >= 1 && !sums.partIds.isEmpty();
    b_print_barcode->setVisible(labels);
    DBGrid1->SetMultiSelect(labels || booking_copy);
    alv_refresh();
}

void TCertify_frm::b_print_barcodeClick()
{
    const auto index = [this](const char *field) {
        const TZcxGridDBColumn *c = DBGrid1->ColumnByFieldName(QLatin1String(field));
        return c ? c->Index() : -1;
    };
    PrintArticleBarcodesFromGrid(this, DBGrid1, index("ART_ID"), index("QUANTITY"), index("GROUPPED_BARCODE"),
                                 index("TO_ID"));
}

bool TCertify_frm::B_new_rec_enabled() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int type = cdb_itemtype->currentData().toInt();
    if (!editable || type <= 0)
        return false;
    if ((inv_type_id == 12 || inv_type_id == 14) && m_items->Active() && m_items->RecordCount() > 0)
        return false;
    return !(dm && dm->GetSysParamFlag(QStringLiteral("partnumber_unique_site_supplier"))) || type != 1 ||
           customer_id > 0;
}

void TCertify_frm::rowChanged()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool rows = m_items->Active() && m_items->RecordCount() > 0 && DBGrid1->FocusedRowIndex() >= 0;
    current_temp_id = rows ? itemValue("TEMP_ID").toInt() : 0;
    const bool article = itemValue("TEMPTYPE_ID").toInt() == 1;
    const bool czech = dm && dm->LocalityVersion() == QLatin1String("CZ");
    const bool fromOriginal = itemValue("ORIGINAL_ID").toInt() != 0;
    B_new_rec->setEnabled(B_new_rec_enabled());
    b_mod_rec->setEnabled(current_temp_id > 0 && !(article && fromOriginal && editable && czech) &&
                          !(article && has_reversal));
    const bool ownVoucherLine = itemValue("VOU_NUMBER").toString().trimmed() != e_filing_number->text().trimmed();
    // Where change parts are written with their lines, a part group's change part goes
    // only with the line it belongs to.
    const bool groupChangePart = dm && dm->GetSysParamFlag(QStringLiteral("auto_changepart")) &&
                                 ctFlag(itemValue("IS_ARTGROUP_CHANGEPART"));
    b_del_rec->setEnabled(editable && current_temp_id > 0 && !(article && has_reversal) &&
                          (!fromOriginal || !article || ownVoucherLine) && !groupChangePart);
    b_Ok->setEnabled(editable && current_temp_id > 0 && !m_writing);
    btn_open_orders->setEnabled(editable && customer_id > 0 && invoice_id <= 0);
    b_old_invoice->setEnabled(editable);
    creditNoteImportEnable();
    takeoverButtons();
}

int TCertify_frm::refInvoiceId() const
{
    return e_ref_invoice->CustomValue().toInt();
}

bool TCertify_frm::importDirection() const
{
    const int type = export_type->currentData().toInt();
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
        try {
            const TDataSource *source = lists->GetExportTypeDS(1);
            TDataSet *directions = source ? source->DataSet() : nullptr;
            if (directions && directions->Active() && directions->FindField(QStringLiteral("EXPORT")))
                return !directions->Lookup(QStringLiteral("ID"), type, QStringLiteral("EXPORT"))
                            .toString()
                            .trimmed()
                            .isEmpty();
        } catch (const Exception &) {
            // Without the list every direction but the domestic one counts as an import.
        }
    return type > 1;
}

void TCertify_frm::e_ref_invoiceButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && customer_id > 0)
        dm->ChooseReferenceInvoice(customer_id, 0, 0, QString(), QString(), e_ref_invoice, 0);
}

void TCertify_frm::ce_agentButtonClick()
{
    if (!editable || ce_agent->isReadOnly())
        return;
    int chosen = agent_id;
    const bool was = loading;
    loading = true;
    const auto restore = qScopeGuard([this, was] { loading = was; });
    if (ChooseCustomer(chosen, ce_agent, nullptr, nullptr, false, false))
        agent_id = chosen;
}

void TCertify_frm::ce_customerButtonClick()
{
    if (!ce_customer->isEnabled() || ce_customer->isReadOnly())
        return;
    int chosen = customer_id;
    {
        const bool was = loading;
        loading = true;
        const auto restore = qScopeGuard([this, was] { loading = was; });
        if (!inv::ChooseVoucherPartner(this, chosen, ce_customer, Memo1, nullptr)) {
            ce_customer->setFocus();
            return;
        }
    }
    // A stored invoice with payments keeps its partner.
    if (opened_existing && !is_receipt && !paid_value.IsZero() && chosen != m_lastCustomer) {
        AppMessageDlg(ctText(1012412, "Partner módosításhoz a számlához tartozó kifizetéseket törölni kell!"),
                      mtWarning, mbOK);
        read_head(temp_head_id);
        return;
    }
    customer_id = chosen;
    customer_datas();
    creditNoteImportEnable();
    // Lines taken from the previous partner's orders or receipts are not the new one's.
    if (customer_id > 0 && customer_id != m_lastCustomer && m_lastCustomer > 0 && !opened_existing)
        removeLinesOfOrdersAndMoves();
    m_lastCustomer = customer_id;
    B_new_rec->setEnabled(B_new_rec_enabled());
}

void TCertify_frm::removeLinesOfOrdersAndMoves()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || temp_head_id <= 0 || !m_items->Active())
        return;
    const TField *sup = m_items->FindField(QStringLiteral("SUP_ORDER"));
    const TField *move = m_items->FindField(QStringLiteral("STORE_MOVE"));
    const TField *id = m_items->FindField(QStringLiteral("TEMP_ID"));
    QList<int> removed;
    for (int r = 0; sup && move && id && r < m_items->RecordCount(); ++r)
        if (m_items->ValueAt(r, sup).toInt() != 0 || m_items->ValueAt(r, move).toInt() != 0)
            removed << m_items->ValueAt(r, id).toInt();
    for (const int item : std::as_const(removed)) {
        if (!dm->DeleteMoveTempItem(item, false))
            break;
        items_changed = true;
    }
    qmem_reread(temp_head_id);
}

void TCertify_frm::de_perform_dExit()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate perform = inv::OptionalDate(de_perform_d);
    if (loading || booking_copy || !dm || perform == m_performOnEnter)
        return;
    const QDate closed = dm->CloseDateInInv().date();
    if (closed.isValid() && perform.isValid() && perform <= closed) {
        AppMessageDlg(FormatB(ctText(1011206, "A(z) %s nem lehet lezárt időszakban! (%s)"),
                              {ctText(0, "Teljesítés"), ctDateText(closed)}),
                      mtWarning, mbOK);
        inv::SetOptionalDate(de_perform_d, closed.addDays(1));
        de_perform_d->setFocus();
        return;
    }
    const bool czechReceipt = is_receipt && dm->LocalityVersion() == QLatin1String("CZ");
    if ((editable && de_create_d->isEnabled()) || czechReceipt) {
        inv::SetOptionalDate(de_create_d, perform);
        inv::SetOptionalDate(de_deadline, perform.addDays(deadline_days));
    }
    inv::SetOptionalDate(de_vat_date, perform);
    if (dm->LocalityVersion() != QLatin1String("SK"))
        rate_currency(true);
    m_performOnEnter = perform;
}

void TCertify_frm::de_vat_dateExit()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate vat = inv::OptionalDate(de_vat_date);
    if (loading || !dm || !vat.isValid())
        return;
    const QDate closedVat = dm->CloseDateVat().date(), closedInInv = dm->CloseDateInInv().date();
    const bool refused = (closedVat.isValid() && vat <= closedVat) ||
                         ((!closedVat.isValid() || vat > closedVat) && closedInInv.isValid() && vat <= closedInInv);
    if (!refused)
        return;
    const QDate after = (closedVat.isValid() ? closedVat : closedInInv);
    AppMessageDlg(FormatB(ctText(1011206, "A(z) %s nem lehet lezárt időszakban! (%s)"),
                          {ctText(0, "ÁFA dátum"), ctDateText(after)}),
                  mtWarning, mbOK);
    inv::SetOptionalDate(de_vat_date, after.addDays(1));
    de_vat_date->setFocus();
}

bool TCertify_frm::rate_currency(bool byDate, bool restoreOnFailure)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int currency = cdb_currency->currentData().toInt();
    if (loading || !dm || currency <= 0)
        return !loading && dm != nullptr;
    const auto keep = qScopeGuard([this, currency] { m_lastCurrency = currency; });
    Decimal found(1);
    // The rate of a Slovak voucher is that of the day it was recorded.
    const QDate day = dm->LocalityVersion() == QLatin1String("SK") ? inv::OptionalDate(de_insert_date)
                                                                   : inv::OptionalDate(de_perform_d);
    if (currency == homeCurrency()) {
        showCurrency(currency, Decimal(1));
    } else {
        found = Decimal::FromDouble(
            dm->GetCurrencyRate(currency, QStringLiteral("N"), dm->GetSysParamFlag(QStringLiteral("vendor_invoice_rate")),
                                day, cdb_currency->currentText()));
        if (found.IsZero() && !restoreOnFailure)
            return false;
        if (found.IsZero()) {
            const bool was = loading;
            loading = true;
            if (byDate) {
                inv::SetOptionalDate(de_perform_d, m_performOnEnter);
                de_perform_d->setFocus();
            } else {
                inv::SelectByKey(cdb_currency, m_lastCurrency);
                cdb_currency->setFocus();
            }
            loading = was;
            return false;
        }
        showCurrency(currency, found);
    }
    if (dm->GetCountryCurrencyRate(day) == 0)
        return false;
    update_tmp_currency();
    return true;
}

void TCertify_frm::update_tmp_currency()
{
    const int currency = cdb_currency->currentData().toInt();
    if (loading || currency < 0 || rate().IsZero() || temp_head_id <= 0 || !m_items->Active() ||
        m_items->RecordCount() == 0)
        return;
    RunRegisterProc(QStringLiteral("UPDATE_TMP_CURRENCY"), {{QStringLiteral("pid"), temp_head_id},
                                                           {QStringLiteral("pcurrency_id"), currency},
                                                           {QStringLiteral("prate"), rate().ToDouble()},
                                                           {QStringLiteral("pcdec"), currencyDecimals()},
                                                           {QStringLiteral("pdec"), m_homeDecimals}});
    qmem_reread(temp_head_id);
}

void TCertify_frm::export_typeChanged()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int type = export_type->currentData().toInt();
    if (loading || type <= 0 || !dm)
        return;
    if (customer_id > 0) {
        int checked = type;
        if (!dm->CheckExportTypeForPartner(customer_id, checked, export_type->currentText(),
                                           is_import && type == 1 && domestic_prefix.isEmpty(), false))
            return;
    }
    // An import type on a domestic prefix (or the reverse) switches to the pair prefix.
    const bool importType = importDirection();
    QString wanted = prefix;
    if (importType && !is_import && !import_prefix.isEmpty())
        wanted = import_prefix;
    else if (!importType && is_import && !domestic_prefix.isEmpty())
        wanted = domestic_prefix;
    if (wanted != prefix) {
        const bool was = loading;
        loading = true;
        prefix_datas(wanted);
        inv::SelectByKey(export_type, type);
        loading = was;
        if (temp_head_id <= 0 || m_prefixSerial < 1)
            e_filing_number->setText(wanted);
        if (temp_head_id > 0) {
            int id = temp_head_id;
            write_head(id);
        }
    }
    if (temp_head_id <= 0)
        return;
    try {
        RunRegisterProc(QStringLiteral("SET_TMP_IMPORT_TAX"), {{QStringLiteral("pdec"), m_homeDecimals},
                                                              {QStringLiteral("ptmp"), temp_head_id},
                                                              {QStringLiteral("export"), importType ? QStringLiteral("1") : QString()},
                                                              {QStringLiteral("pexport_type"), type}});
    } catch (const Exception &e) {
        if (Tdata_mod::ExtractOraErrorCode(e.Message()) != -20001)
            throw;
        AppMessageDlg(ctText(1011486, "Az import ÁFA kód nincs beállítva!"), mtWarning, mbOK);
        return;
    }
    qmem_reread(temp_head_id);
}

void TCertify_frm::cdb_paytypeChanged()
{
    if (loading || opened_existing || booking_copy)
        return;
    const int type = cdb_paytype->currentData().toInt();
    const QVariantMap p = RegisterQueryRow(QStringLiteral("select def_deadline from paytype where paytype_id = :p"),
                                           {{QStringLiteral("p"), type}});
    deadline_days = type != partner_default_paytype || partner_paytype_deadline
                        ? p.value(QStringLiteral("DEF_DEADLINE")).toInt()
                        : partner_deadline_days;
    if (inv::OptionalDate(de_create_d).isValid())
        inv::SetOptionalDate(de_deadline, inv::OptionalDate(de_create_d).addDays(deadline_days));
    cb_bank_account->setCurrentIndex(deadline_days != 0 && cb_bank_account->count() > 0 ? 0 : -1);
}

bool TCertify_frm::editArticleLine(int itemId, bool &next, bool &rereadAll)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TReceiptItemEdit r;
    r.owner = this;
    r.headId = temp_head_id;
    r.destinationKind = 1;
    r.supplierId = customer_id;
    r.partnerName = ce_customer->text();
    r.exportType = export_type->currentData().toInt();
    r.currencyId = cdb_currency->currentData().toInt();
    r.currencyDecimals = currencyDecimals();
    r.currencyName = cdb_currency->currentText();
    r.rate = rate().ToDouble();
    r.vatDate = inv::OptionalDate(de_vat_date);
    r.import = importDirection();
    r.invoiceMode = true;
    r.editable = editable;
    r.viewOnly = !editable;
    r.siteId = own_site_id;
    r.supplierInvoiceNumber = e_invnumber->text().trimmed();
    // The supplier's invoice number finds the importer's billing line of a part.
    r.invoiceNumber = r.supplierInvoiceNumber;
    r.voucherNumber = e_filing_number->text();
    r.writeChangePart = dm && dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
    r.referenceInvoiceId = dm && dm->LocalityVersion() == QLatin1String("HU")
                               ? std::abs(refInvoiceId())
                               : -1;
    r.referenceInvoiceNumber = e_ref_invoice->text();
    r.buyerOrderCheck = chk_warning_if_buyorder->isChecked();
    r.rapidOrderNumber = e_order_no->text().trimmed();
    // Where the supplier decides the part numbers, the search offers its parts only.
    if (dm && dm->GetSysParamFlag(QStringLiteral("partnumber_unique_site_supplier")))
        r.partSearchSupplierId = customer_id;
    r.czskReceipt = is_receipt && dm &&
                    (dm->LocalityVersion() == QLatin1String("CZ") || dm->LocalityVersion() == QLatin1String("SK"));
    if (itemId <= 0) {
        r.itemNo = m_items->Active() ? Tdata_mod::MaxItemNo(m_items.get()) + 1 : 1;
        r.storeId = cdb_defstore->currentData().toInt();
        r.partText = scanned_part;
    } else {
        r.tempId = itemId;
        TakeReceiptItemLine(r, [this](const char *f) { return itemValue(f); });
        if (scanned_quantity > Decimal())
            r.quantity = scanned_quantity.ToDouble();
        r.storeMoveId = itemValue("STORE_MOVE").toInt();
        r.mayReturnVat = ctFlag(itemValue("MAY_RETURN_VAT"));
        r.notPrevInvoice = ctFlag(itemValue("NOT_PREV_INVOICE"));
        if (r.referenceInvoiceId >= 0 && itemValue("ORIGINAL_INV_ID").toInt() != 0) {
            r.referenceInvoiceId = std::abs(itemValue("ORIGINAL_INV_ID").toInt());
            r.referenceInvoiceNumber = itemValue("ORIGINAL_INV_NUMBER").toString();
        }
    }
    const bool ok = TPartsServices::EditReceiptItem(r);
    next = ok && r.next;
    rereadAll = r.rereadAll;
    if (ok && r.tempId > 0)
        current_temp_id = r.tempId;
    else if (!ok && r.existingItemId > 0)
        current_temp_id = r.existingItemId;
    return ok;
}

bool TCertify_frm::editMemoLine(int itemId)
{
    const int itemNo = itemId > 0 ? itemValue("ITEM_NO").toInt()
                                  : (m_items->Active() ? Tdata_mod::MaxItemNo(m_items.get()) + 1 : 1);
    int written = itemId;
    if (!EditMemoItem(this, temp_head_id, itemId > 0 ? itemValue("ORIGINAL_ID").toInt() : 0, itemNo, editable,
                      written, itemId > 0 ? itemValue("DESCRIPTION").toString() : QString()))
        return false;
    current_temp_id = written;
    return true;
}

bool TCertify_frm::editNonArticleLine(int itemId, bool &next)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString country = dm ? dm->LocalityVersion() : QString();
    TNonArticleItemRequest r;
    r.owner = this;
    r.headId = temp_head_id;
    r.exportType = export_type->currentData().toInt();
    r.partnerId = customer_id;
    r.rate = rate().ToDouble();
    r.currencyId = cdb_currency->currentData().toInt();
    r.currencyText = cdb_currency->currentText();
    r.currencyIso = cdb_currency->currentText();
    r.decimals = currencyDecimals();
    r.editable = editable;
    r.grossDriven = is_receipt && (country == QLatin1String("CZ") || country == QLatin1String("SK"));
    r.noVat = importDirection();
    r.vatDate = inv::OptionalDate(de_vat_date);
    r.hasSubcontractorItems = !sums.subcontractor.IsZero();
    // The line's site and brand are offered where the main window shows its own.
    const TMainForm *mainForm = TMainForm::Instance();
    r.siteShown = mainForm && mainForm->e_site && !mainForm->e_site->isHidden();
    r.brandShown = mainForm && mainForm->e_brand && !mainForm->e_brand->isHidden();
    if (itemId <= 0) {
        r.itemNo = m_items->Active() ? Tdata_mod::MaxItemNo(m_items.get()) + 1 : 1;
        r.quantity = 1;
        // A new cost line starts from the focused cost line's title, cost cover and VAT
        // code, else from the prefix's book; the VAT reclaim and factory-invoice marks
        // follow the focused line (reclaimable, no factory invoice without one).
        const bool focused = current_temp_id > 0;
        if (focused && itemValue("TEMPTYPE_ID").toInt() == 7) {
            r.bookId = itemValue("BOOKID").toInt();
            r.costCoverId = itemValue("COSTCOVERID").toInt();
            r.taxId = itemValue("TAX_ID").toInt();
        } else {
            r.bookId = default_book_id;
        }
        r.mayReturnVat = !focused || ctFlag(itemValue("MAY_RETURN_VAT"));
        r.factoryInvoiceItem = focused && ctFlag(itemValue("VHC_FACTORY_INV_INDICATOR"));
    } else {
        const auto v = [this](const char *f) { return itemValue(f); };
        r.tempId = itemId;
        r.itemNo = v("ITEM_NO").toInt();
        r.storedItemId = v("ORIGINAL_ID").toInt();
        r.taxId = v("TAX_ID").toInt();
        r.unitId = v("UNIT_ID").toInt();
        r.supplierOrderId = v("SUP_ORDER").toInt();
        r.bookId = v("BOOKID").toInt();
        r.costCoverId = v("COSTCOVERID").toInt();
        r.agentId = v("AGENT_ID").toInt();
        r.referenceInvoiceId = std::abs(v("ORIGINAL_INV_ID").toInt());
        r.referenceInvoiceText = v("ORIGINAL_INV_NUMBER").toString();
        r.siteId = v("ITEM_SITE_ID").toInt();
        r.brandId = v("ITEM_BRAND_ID").toInt();
        r.price = v("CURR_PRICE").toDouble();
        r.quantity = v("QUANTITY").toDouble();
        r.net = v("CURR_NETTO").toDouble();
        r.taxRate = v("TAX_RATE").toDouble();
        r.vat = v("CURR_VAT").toDouble();
        r.sign = r.net < 0 ? -1 : 1;
        r.description = v("DESCRIPTION").toString();
        r.memo = v("MEMO").toString();
        r.ownOrderNumber = v("SERIAL_NUMBER").toString();
        r.projectGuid = v("PROJECTGUID").toString();
        r.mayReturnVat = ctFlag(v("MAY_RETURN_VAT"));
        r.factoryInvoiceItem = ctFlag(v("VHC_FACTORY_INV_INDICATOR"));
        r.notPrevInvoice = ctFlag(v("NOT_PREV_INVOICE"));
        r.variableSymbol = v("VARIABLE_SYMBOL").toString();
    }
    const bool ok = EditNonArticleReceiptItem(r);
    next = ok && r.again;
    if (r.tempId > 0)
        current_temp_id = r.tempId;
    return ok;
}

void TCertify_frm::cxGrid5CellDblClick(int row, int column)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetSysParamFlag(QStringLiteral("invoice_tax_round_in_endofinvoice")) ||
        !(editable || invoice_id <= 0) || temp_head_id <= 0 || !m_sumvat->Active() || row < 0 ||
        row >= cxGrid5DBTableView1->RowCount())
        return;
    // Only the VAT column is corrected.
    if (column != 3)
        return;
    const int p = cxGrid5DBTableView1->RowPosition(row);
    const auto v = [&](const char *name) {
        const TField *f = m_sumvat->FindField(QString::fromLatin1(name));
        return f ? m_sumvat->ValueAt(p, f) : QVariant();
    };
    QVariant value = v("CURR_TAX_VALUE");
    const QRect cell = cxGrid5DBTableView1->visualRect(cxGrid5DBTableView1->model()->index(row, column));
    const QPoint at = cxGrid5DBTableView1->viewport()->mapToGlobal(cell.topLeft());
    const int decimals = taxDecimals();
    if (!GetVariantValue(this, value, u'F', QString(), QString(), nullptr, decimals, cell.width(), at.y(), at.x(),
                         QString(), QString()))
        return;
    const int taxId = v("TAX_ID").toInt();
    try {
        RunRegisterProc(QStringLiteral("set_invoice_tax_value"),
                        {{QStringLiteral("phead_id"), temp_head_id},
                         {QStringLiteral("pitem_id"), v("TEMP_ID").toInt()},
                         {QStringLiteral("ptax_id"), taxId},
                         {QStringLiteral("pcurrtax_value"), value.toDouble()},
                         {QStringLiteral("ptax_value"), cdb_currency->currentData().toInt() == homeCurrency()
                                                           ? value.toDouble()
                                                           : v("TAX_VALUE").toDouble()}});
    } catch (const Exception &) {
        // A refused correction leaves the summary as the server keeps it.
    }
    qmem_reread(temp_head_id);
    const TField *tax = m_sumvat->Active() ? m_sumvat->FindField(QStringLiteral("TAX_ID")) : nullptr;
    for (int r = 0; tax && r < cxGrid5DBTableView1->RowCount(); ++r)
        if (m_sumvat->ValueAt(cxGrid5DBTableView1->RowPosition(r), tax).toInt() == taxId)
            cxGrid5DBTableView1->SetFocusedRowIndex(r);
}

void TCertify_frm::autoTaxRound()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || temp_head_id <= 0 || !dm->GetSysParamFlag(QStringLiteral("invoice_tax_round_in_endofinvoice")))
        return;
    RunRegisterProc(QStringLiteral("set_invoice_aut_tax_value"),
                    {{QStringLiteral("phead_id"), temp_head_id},
                     {QStringLiteral("pdecimal_no"), taxDecimals()}});
}

void TCertify_frm::B_new_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !B_new_rec->isEnabled())
        return;
    const int type = cdb_itemtype->currentData().toInt();
    if (type == 1 && !dm->CheckRight(QStringLiteral("part_supply_in_invoice")))
        return;
    if (!Tdata_mod::CheckCurrencyAndRate(cdb_currency->currentData().toInt(), rate().ToDouble(), cdb_currency))
        return;
    if (type == 1) {
        if (invoice_id > 0) {
            AppMessageDlg(ctText(1011332, "Tárolt számlára nem vehető fel cikk tétel!"), mtWarning, mbOK);
            return;
        }
        if (own_site_id != dm->OwnSiteId()) {
            AppMessageDlg(ctText(1011379, "Másik telephely számlájára nem vehető fel cikk tétel!"), mtWarning, mbOK);
            return;
        }
    }
    // The partner's open orders are offered once per window before the first line typed.
    if (!m_orderQuestionAsked && customer_id > 0 && openSupplierOrderLines() > 0) {
        m_orderQuestionAsked = true;
        if (AppMessageDlg(ctText(1003540, "A partnernek nyitott rendelései vannak. Átveszi a rendelésekből a "
                                          "tételeket?"),
                          mtConfirmation, mbYes | mbNo, mbNo) == mrYes) {
            btn_open_ordersClick();
            return;
        }
    }
    if (!new_head())
        return;
    if (sender() == B_new_rec)
        scanned_part.clear();
    bool next = false;
    do {
        next = false;
        bool ok = false, rereadAll = false;
        if (type == 1) {
            ok = editArticleLine(0, next, rereadAll);
        } else if (type == 8) {
            ok = editMemoLine(0);
        } else if (type == 7) {
            ok = editNonArticleLine(0, next);
        } else {
            AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("parts")}), mtInformation, mbOK);
        }
        scanned_part.clear();
        if (ok) {
            items_changed = true;
            autoTaxRound();
        }
        qmem_reread(temp_head_id);
    } while (next);
    DBGrid1->setFocus();
}

void TCertify_frm::b_mod_recClick(bool byScan)
{
    if (!byScan)
        scanned_quantity = Decimal();
    const auto forget = qScopeGuard([this] { scanned_quantity = Decimal(); });
    if (current_temp_id <= 0 || !b_mod_rec->isEnabled())
        return;
    if (!Tdata_mod::CheckCurrencyAndRate(cdb_currency->currentData().toInt(), rate().ToDouble(), cdb_currency))
        return;
    const int type = itemValue("TEMPTYPE_ID").toInt();
    const int edited = current_temp_id;
    bool ok = false, next = false, rereadAll = false;
    if (type == 1)
        ok = editArticleLine(current_temp_id, next, rereadAll);
    else if (type == 8)
        ok = editMemoLine(current_temp_id);
    else if (type == 7)
        ok = editNonArticleLine(current_temp_id, next);
    else
        AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("parts")}), mtInformation, mbOK);
    if (ok) {
        items_changed = true;
        autoTaxRound();
    }
    qmem_reread(temp_head_id);
    // The list comes back on the line that was edited.
    locate(edited);
    if (ok && type == 7)
        copy_item();
    DBGrid1->setFocus();
}

void TCertify_frm::copy_item()
{
    // Offered for a cost line that has lines after it on a voucher of more than two lines,
    // when a cost line is among them: only cost lines take a booking title.
    const int rows = DBGrid1->RowCount();
    const int row = DBGrid1->FocusedRowIndex();
    if (rows <= 2 || row < 0 || row >= rows - 1 || itemValue("TEMPTYPE_ID").toInt() != 7)
        return;
    const TField *typeField = m_items->FindField(QStringLiteral("TEMPTYPE_ID"));
    bool costLineAfter = false;
    for (int r = row + 1; typeField && r < rows && !costLineAfter; ++r)
        costLineAfter = m_items->ValueAt(DBGrid1->RowPosition(r), typeField).toInt() == 7;
    if (!costLineAfter)
        return;
    int from = itemValue("ITEM_NO").toInt(), to = rows;
    const int book = itemValue("BOOKID").toInt(), tax = itemValue("TAX_ID").toInt();
    const int answer = AskCopyItemData(this, from, to);
    if (answer < Tfrm_copy_data::BookAndVat || answer > Tfrm_copy_data::VatOnly)
        return;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pinv_id"), temp_head_id);
    JsonPut(doc, QStringLiteral("pfrom_item_number"), from);
    JsonPut(doc, QStringLiteral("pto_item_number"), to);
    if (answer != Tfrm_copy_data::VatOnly)
        JsonPut(doc, QStringLiteral("pbook_id"), book);
    if (answer != Tfrm_copy_data::BookOnly)
        JsonPut(doc, QStringLiteral("ptax_id"), tax);
    RegisterSession()->Call(QStringLiteral("invoice_document.update_inv_book_vat"), {doc});
    items_changed = true;
    autoTaxRound();
    qmem_reread(temp_head_id);
}

void TCertify_frm::b_del_recClick()
{
    if (current_temp_id <= 0 || !b_del_rec->isEnabled())
        return;
    // Every chosen line goes (the focused one when none is chosen), each with its change part.
    struct TDeleted
    {
        int id, original, changePart;
    };
    QList<TDeleted> lines;
    bool fromEarlierReceipt = false;
    QList<int> rows = DBGrid1->SelectedRows();
    if (rows.isEmpty())
        rows << DBGrid1->FocusedRowIndex();
    for (const int row : std::as_const(rows)) {
        const int p = DBGrid1->RowPosition(row);
        if (p < 0)
            continue;
        const auto v = [&](const char *name) {
            const TField *f = m_items->FindField(QString::fromLatin1(name));
            return f ? m_items->ValueAt(p, f) : QVariant();
        };
        if (v("TEMP_ID").toInt() <= 0)
            continue;
        lines.append({v("TEMP_ID").toInt(), v("ORIGINAL_ID").toInt(), v("CHANGE_PART_ITEM").toInt()});
        fromEarlierReceipt = fromEarlierReceipt || (v("STORE_MOVE").toInt() != 0 && v("ORIGINAL_ID").toInt() != 0);
    }
    if (lines.isEmpty())
        return;
    if (fromEarlierReceipt)
        AppMessageDlg(ctText(1011333, "A tétel egy korábbi bevételezéshez tartozik."), mtInformation, mbOK);
    if (AppMessageDlg(ctText(2050043, "Biztosan törli a tételt?"), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    // Whatever the server refuses on the way, the list shows what it holds afterwards.
    const auto reread = qScopeGuard([this] {
        current_temp_id = 0;
        items_changed = true;
        run([this] { autoTaxRound(); });
        qmem_reread(temp_head_id);
        DBGrid1->setFocus();
    });
    QList<int> done;
    for (const TDeleted &line : std::as_const(lines)) {
        for (const int item : {line.id, line.changePart}) {
            // A change part chosen with its line goes once.
            if (item <= 0 || done.contains(item))
                continue;
            done << item;
            RunRegisterProc(QStringLiteral("delete_certified_temp_item"),
                            {{QStringLiteral("pid"), item},
                             {QStringLiteral("poriginal_id"),
                              line.original > 0 && item == line.id ? QVariant(line.original) : QVariant()}});
        }
    }
}

bool TCertify_frm::checkItems()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool hu = dm && dm->LocalityVersion() == QLatin1String("HU");
    const bool needLocator = dm && dm->GetSysParamFlag(QStringLiteral("need_locator"));
    const bool invoicePartNumbers = dm && dm->GetSysParamFlag(QStringLiteral("partnumber_unique_site_supplier"));
    bool negative = false;
    for (int r = 0; r < DBGrid1->RowCount(); ++r) {
        const int p = DBGrid1->RowPosition(r);
        const auto v = [&](const char *name) {
            const TField *f = m_items->FindField(QString::fromLatin1(name));
            return f ? m_items->ValueAt(p, f) : QVariant();
        };
        const auto refuse = [&](const QString &text) {
            DBGrid1->SetFocusedRowIndex(r);
            AppMessageDlg(text, mtWarning, mbOK);
            DBGrid1->setFocus();
            return false;
        };
        const int type = v("TEMPTYPE_ID").toInt();
        if (type == 1) {
            if (Decimal::FromVariant(v("QUANTITY")) < Decimal())
                negative = true;
            if (Decimal::FromVariant(v("CURR_PRICE")).IsZero() && !ctFlag(v("IS_ARTGROUP_CHANGEPART")))
                return refuse(ctText(1012633, "Tétel:") + u' ' + ctText(1004419, "Nulla ár nem megengedett!"));
            if (needLocator && v("SQ").toInt() == 0 && v("STORE_MOVE").toInt() == 0 &&
                v("LOCATOR_TO").toString().trimmed().isEmpty())
                return refuse(ctText(1011555, "Nincs polc megadva!"));
            if (hu && Decimal::FromVariant(v("CURR_NETTO")) < Decimal() && v("ORIGINAL_INV_ID").toInt() == 0 &&
                !ctFlag(v("NOT_PREV_INVOICE")))
                return refuse(ctText(1013175, "Jóváíró tételhez meg kell adni az előzmény számlát!"));
            if (invoicePartNumbers && ctFlag(v("NEED_INV_PARTNUMBER")) &&
                v("INV_PART_NUMBER").toString().trimmed().isEmpty())
                return refuse(FormatB(ctText(1013260, "A %s cikkszámhoz nincs számlázási cikkszám rendelve!"),
                                      {v("ART_NUMBER").toString().trimmed()}));
        }
        // A line booked under a title with terms is spread over them in full.
        if (ctFlag(v("TERMTYPE")) && Decimal::FromVariant(v("TERMS")) != Decimal::FromVariant(v("VALUE")))
            return refuse(ctText(1011456, "A felosztott érték nem egyezik a felosztandó értékkel!"));
        // What of a cost line is not divided over cost covers needs a cost cover and a site
        // (its own or the voucher's): the line opens to give them.
        if (type == 7 && Decimal::FromVariant(v("VALUE")).Abs() > Decimal::FromVariant(v("ITEM_DIVIDE")).Abs() &&
            (v("COSTCOVERID").toInt() <= 0 || (v("ITEM_SITE_ID").toInt() <= 0 && v("SITE_ID").toInt() <= 0))) {
            refuse(ctText(1003468, "Hibás tétel!"));
            current_temp_id = v("TEMP_ID").toInt();
            locate(current_temp_id);
            b_mod_recClick();
            return false;
        }
    }
    if (negative && dm) {
        if (const int blocked = dm->VerifyMoveTemp(temp_head_id); blocked != 0) {
            current_temp_id = blocked;
            locate(blocked);
            DBGrid1->setFocus();
            return false;
        }
    }
    return true;
}

void TCertify_frm::b_OkClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_Ok->isEnabled() || m_writing || temp_head_id <= 0)
        return;
    m_writing = true;
    b_Ok->setEnabled(false);
    B_new_rec->setEnabled(false);
    const auto done = qScopeGuard([this] {
        m_writing = false;
        rowChanged();
    });
    b_Ok->setFocus();
    if (dm->GetCountryCurrencyRate(inv::OptionalDate(de_perform_d)) == 0)
        return;
    // Lines priced at another rate than the head's are priced again at the head's; where
    // the rate is not typed it is read again for the date.
    if (const QVariant lineRate = itemValue("RATE"); current_temp_id > 0 && !lineRate.isNull() &&
                                                     Decimal::FromVariant(lineRate) != rate()) {
        update_tmp_currency();
        if (!dm->GetSysParamFlag(QStringLiteral("vendor_invoice_rate")) && !rate_currency(true, false))
            return;
    }
    v_sum();
    if (!RequiredFieldsFilled(this))
        return;
    // An outside filing number is the invoice's own: no other invoice may carry it.
    if (m_externalInvoice) {
        const QVariant known = RegisterSession()->Call(
            QStringLiteral("InvoiceDocument.verify_inv_filing_number"),
            {invoice_id, e_filing_number->text().trimmed(), e_filingnum->text().toLongLong()});
        if (known.toLongLong() > 0) {
            AppMessageDlg(ctText(0, "Ez az iktatási szám már létezik!"), mtWarning, mbOK);
            e_filingnum->setFocus();
            return;
        }
    }
    int head = temp_head_id;
    if (!write_head(head))
        return;
    if (customer_id <= 0) {
        AppMessageDlg(ctText(1004409, "Nincs partner kiválasztva!"), mtWarning, mbOK);
        ce_customer->setFocus();
        return;
    }
    if (!dm->CheckPartnerTaxDataForInvoice(customer_id, false)) {
        ce_customer->setFocus();
        return;
    }
    if (e_invnumber->text().trimmed().isEmpty()) {
        AppMessageDlg(ctText(1004420, "Nincs megadva a szállítói számlaszám!"), mtWarning, mbOK);
        e_invnumber->setFocus();
        return;
    }
    if (!inv::OptionalDate(de_deadline).isValid() && inv::OptionalDate(de_create_d).isValid())
        inv::SetOptionalDate(de_deadline, inv::OptionalDate(de_create_d).addDays(deadline_days));
    const QDateTime now = dm->GetServerDateTime();
    const QDate perform = inv::OptionalDate(de_perform_d);
    const int maxDiff = dm->GetSysParamInt(QStringLiteral("max_date_diff"));
    if (sums.articleLines > 0 && perform > now.date()) {
        AppMessageDlg(ctText(1011799, "Cikk tétel esetén a teljesítés dátuma nem lehet jövőbeli!"), mtWarning, mbOK);
        de_perform_d->setFocus();
        return;
    }
    if (sums.articleLines == 0 && perform.isValid() && QDateTime(perform, QTime(0, 0)) > now.addDays(maxDiff)) {
        AppMessageDlg(FormatB(ctText(1011441, "A teljesítés dátuma legfeljebb %s nappal lehet későbbi!"),
                              {QString::number(maxDiff)}),
                      mtWarning, mbOK);
        de_perform_d->setFocus();
        return;
    }
    if (!dm->CheckInvoiceNumberUnique(e_invnumber, customer_id, invoice_id, QStringLiteral("filing_prefix"), 1003381))
        return;
    // The variable symbol (asked on receipts, where it is not required) is unique for the
    // partner and no longer than its edit takes.
    if (m_variableSymbolShown && is_receipt) {
        if (!dm->CheckInvoiceNumberUnique(e_variable_symbol, customer_id, invoice_id,
                                          QStringLiteral("variable_symbol"), 1001414))
            return;
        if (e_variable_symbol->text().size() > e_variable_symbol->maxLength()) {
            AppMessageDlg(FormatB(ctText(1003783, "A(z) %s túl hosszú!"), {ctText(1001414, "Változó szimbólum")}),
                          mtWarning, mbOK);
            e_variable_symbol->setFocus();
            return;
        }
    }
    const Decimal stated = qiro::parts::EditDecimal(ne_inv_brutto);
    if (stated.IsZero() && !sums.gross.IsZero()) {
        AppMessageDlg(ctText(1004450, "Nincs megadva a számla bruttó összege!"), mtWarning, mbOK);
        ne_inv_brutto->setFocus();
        return;
    }
    // The difference counts at the currency's decimals.
    if (!sums.round.Rounded(currencyDecimals()).IsZero()) {
        AppMessageDlg(ctText(1004451, "A számla bruttó összege eltér a tételek összegétől!"), mtWarning, mbOK);
        ne_inv_brutto->setFocus();
        return;
    }
    if (!checkSubcontractorsAndDeposits())
        return;
    // A one-line invoice against an order may not fall short of its gross by more than the
    // free deposit.
    if ((inv_type_id == 12 || inv_type_id == 14) && !gross_read.IsZero() && gross_read - sums.gross > free_deposit) {
        AppMessageDlg(FormatB(ctText(1011706, "Az előleg szabad összege: %s"),
                              {free_deposit.ToString()}),
                      mtWarning, mbOK);
        return;
    }
    // A stored invoice whose payable changed: a compensation letter settled it as it was,
    // and a part of it may already have been paid.
    // The payable now (the items less the deposits shown now) against the payable when the
    // invoice was opened (its gross less the deposits it had then).
    const Decimal payableNow = sums.gross - qiro::parts::EditDecimal(ne_deposit).Abs();
    if (invoice_id >= 1 && payableNow != gross_read - deposit_at_opening.Abs()) {
        const QVariantMap letter = RegisterQueryRow(
            QStringLiteral("select pkg_comp_letter.get_comp_letter_docnum(:invid) comp_letter from dual"),
            {{QStringLiteral("invid"), invoice_guid}});
        if (const QString number = letter.value(QStringLiteral("COMP_LETTER")).toString().trimmed();
            !number.isEmpty()) {
            AppMessageDlg(FormatB(ctText(1012817, "A számlához kompenzációs levél tartozik (%s), a fizetendő "
                                                  "összege nem változhat!"),
                                  {number}),
                          mtWarning, mbOK);
            return;
        }
        if (ne_paidvalue->isVisible() && !paid_value.IsZero() &&
            payableNow != paid_value - deposit_at_opening.Abs() &&
            AppMessageDlg(ctText(1012715, "A számla fizetendő összege eltér a már kifizetett összegtől. Folytatja?"),
                          mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
            return;
    }
    // A voucher tied to an earlier invoice corrects it, mostly downwards: a total that is
    // not negative is written only when the user confirms it was meant so.
    if (refInvoiceId() != 0 && !(sums.gross < Decimal()) &&
        AppMessageDlg(FormatB(ctText(1012694, "A bizonylat a(z) %s előzmény számlára hivatkozik, de a végösszege nem "
                                              "negatív. Biztosan felírja?"),
                              {e_ref_invoice->text().trimmed()}),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    if (!checkItems())
        return;
    // A receipt whose payable changed is paid at a cash desk by the difference.
    const Decimal payable = sums.homeNet + sums.homeVat;
    if (is_receipt && payable != gross_read) {
        const Decimal cash = payable - gross_read;
        if (!dm->CheckCashLimit(customer_id, cash > Decimal() ? QStringLiteral("J") : QStringLiteral("T"),
                                inv::OptionalDate(de_deadline), cash.ToDouble()))
            return;
        int desk = cash_desk_id;
        if (!ChooseCashDesk(temp_head_id, qiro::AmountText(cash.ToDouble(), 2), 1, desk,
                            cdb_currency->currentData().toInt(), inv::OptionalDate(de_create_d), false))
            return;
        cash_desk_id = desk;
    }
    CheckNavOnlineInvoiceWarnings(temp_head_id);
    writeInvoice();
}

bool TCertify_frm::writeInvoice()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant doc = qiro::invoicing::TempVoucherWriteDoc(temp_head_id);
    JsonPut(doc, QStringLiteral("delete_temp"), QStringLiteral("y"));
    JsonPut(doc, QStringLiteral("pdec"), m_homeDecimals);
    JsonPut(doc, QStringLiteral("plang"), dm->GetDefLangIndex() + 1);
    QVariant reply;
    try {
        reply = RegisterSession()->Call(QStringLiteral("invoice_document.write_supplier_invoice"), {doc});
    } catch (const Exception &e) {
        const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
        for (const TCertifyError &known : kWriteErrors) {
            if (known.code != code)
                continue;
            if (known.kind == TCertifyError::Formatted)
                Tdata_mod::ShowOraErrorFormatted(e.Message(), code, known.textId, ctText(known.textId, known.text));
            else if (known.kind == TCertifyError::ById)
                Tdata_mod::ShowOraErrorByTextId(e.Message(), code, known.textId);
            else
                AppMessageDlg(ctText(known.textId, known.text), mtWarning, mbOK);
            return false;
        }
        if (code == -20999) {
            Tdata_mod::ShowOraErrorFormatted(e.Message(), code, 1013133, ctText(1013133, "%s %s %s %s"));
            return false;
        }
        throw;
    }
    const int excise = JsonReadInt(reply, QStringLiteral("EXCISE_VOUCHER"));
    if (excise < 0) {
        // Every refusal is named, a code the window does not know by its number.
        switch (excise) {
        case -7:
            AppMessageDlg(ctText(1012915, "Jövedéki terméket csak jövedéki partnertől vételezhet be "), mtWarning, mbOK);
            break;
        case -3:
            AppMessageDlg(ctText(1012681, "Jövedéki cikk mozgatása jövedéki partnertől csak jövedéki raktárba "
                                          "lehetséges"),
                          mtWarning, mbOK);
            break;
        case -1:
            AppMessageDlg(ctText(1012677, "Jövedéki raktárba nem jövedéki partnertől nem mozgathat"), mtWarning, mbOK);
            break;
        default:
            AppMessageDlg(FormatB(ctText(0, "A jövedéki ellenőrzés elutasította a bizonylatot (%s)."),
                                  {QString::number(excise)}),
                          mtWarning, mbOK);
        }
        return false;
    }
    QVariantMap out;
    out.insert(QStringLiteral("INVID"), JsonReadInt(reply, QStringLiteral("INVID")));
    out.insert(QStringLiteral("VOUID"), JsonReadInt(reply, QStringLiteral("VOUID")));
    out.insert(QStringLiteral("PTAR_FEJ_ID"), JsonReadStr(reply, QStringLiteral("PTAR_FEJ_ID")));
    out.insert(QStringLiteral("EXCISE_VOUCHER"), excise);
    afterWrite(out);
    return true;
}

void TCertify_frm::afterWrite(const QVariantMap &result)
{
    // From here on the invoice is written: each step reports its own trouble and the
    // window goes on to its state after writing, so that nothing is written twice.
    Tdata_mod *dm = Tdata_mod::Instance();
    const int newInvoice = result.value(QStringLiteral("INVID")).toInt();
    written_voucher_id = result.value(QStringLiteral("VOUID")).toInt();
    m_cashDocument = result.value(QStringLiteral("PTAR_FEJ_ID")).toString();
    m_exciseVoucher = result.value(QStringLiteral("EXCISE_VOUCHER")).toInt();
    stored_invoice_id = invoice_id > 0 ? invoice_id : newInvoice;
    m_voucher->finish();
    temp_head_id = 0;
    m_invoiceLocked = false;
    finalised = true;
    QString summary;
    try {
        if (stored_invoice_id > 0) {
            QVariant doc;
            JsonNewObject(doc);
            JsonPut(doc, QStringLiteral("akt_vhead"), stored_invoice_id);
            if (written_voucher_id != 0)
                JsonPut(doc, QStringLiteral("vouid"), written_voucher_id);
            TZRpcClientDBDataset numbers;
            numbers.LoadJsonResult(
                RegisterSession()->Call(QStringLiteral("invoice_document.certify_get_writed_inv_datas"), {doc}));
            const auto n = [&numbers](const char *field) {
                const TField *f = numbers.FindField(QString::fromLatin1(field));
                return f && numbers.RecordCount() > 0 ? numbers.ValueAt(0, f).toString().trimmed() : QString();
            };
            if (!n("CASH_DOC").isEmpty()) {
                summary = ctText(1005424, "Pénztár bizonylat") + QStringLiteral(" : ") + n("CASH_DOC");
                if (dm && dm->LocalityVersion() != QLatin1String("CZ"))
                    summary += u'\n' + ctText(1000564, "Számla") + QStringLiteral(" : ") + n("PREFIX");
            } else {
                summary = n("PREFIX");
            }
            // The stock receipt carries the invoice's own number: named once, not twice.
            if (written_voucher_id != 0 && !n("V_PREFIX").isEmpty() && n("V_PREFIX") != n("PREFIX"))
                summary += u'\n' + n("V_PREFIX");
        } else {
            AppMessageDlg(ctText(0, "A számla elkészült, de a száma nem olvasható vissza."), mtWarning, mbOK);
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    // The buyer orders the received parts were reserved for.
    if (written_voucher_id != 0 && dm && dm->GetSysParamFlag(QStringLiteral("reservlist_after_supply"))) {
        try {
            PrintReservationsAfterReceipt(this, written_voucher_id);
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    }
    if (!summary.isEmpty())
        AppMessageDlg(ctText(1003510, "A bizonylat elkészült:") + u'\n' + summary, mtInformation, mbOK);
    applySubcontractorChanges(stored_invoice_id);
    if (written_voucher_id != 0 && ZCheckBox1->isChecked()) {
        try {
            TPartsServices::PrintMoveVoucher(this, written_voucher_id, false,
                                             rate() != Decimal(1) ? QStringLiteral("item_no")
                                                                  : QStringLiteral("locator_to, item_no"));
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    }
    // Labels for the received parts, only for the program's own codes where the prefix says 1.
    if (written_voucher_id != 0 && m_printBarcodeList >= 1) {
        try {
            PrintArticleBarcodeLabels(this, nullptr, nullptr, nullptr, written_voucher_id, m_printBarcodeList == 1);
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    }
    // The customs document of an excise receipt goes out by itself where that is set.
    if (m_exciseVoucher > 0 && dm && dm->GetSysParamFlag(QStringLiteral("kompakt_zoll_auto_export")))
        TPartsServices::RunKompaktZollExport(this, true);
    // A receipt paid at a cash desk: the sales form shows it in CZ and SK, elsewhere its
    // cash document is printed as the desk prints.
    if (is_receipt && !m_cashDocument.isEmpty() && dm && dm->GetSysParamFlag(QStringLiteral("certify_cashier_print"))) {
        try {
            if (dm->LocalityVersion() == QLatin1String("CZ") || dm->LocalityVersion() == QLatin1String("SK")) {
                int shown = stored_invoice_id;
                ShowSellInvoice(this, 0, shown, QString(), false, true, false, false, true, false, 0, false, false,
                                QString());
            } else {
                const QVariantMap desk = RegisterQueryRow(
                    QStringLiteral("select print_typ from ptar_rogz where ptar_id = :pt"),
                    {{QStringLiteral("pt"), cash_desk_id}});
                PrintCashDocument(m_cashDocument, desk.value(QStringLiteral("PRINT_TYP")).toInt(), false);
            }
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    }
    form_clear(false);
    if (opened_existing) {
        m_closing = true;
        accept();
        return;
    }
    qmem_reread(0);
    qalv_reread(0);
    qelo_refresh(true);
    e_order_no->setFocus();
}

int TCertify_frm::openSupplierOrderLines() const
{
    const bool articles = cdb_itemtype->findData(1) >= 0;
    return RegisterQueryRow(
               QStringLiteral("select count(*) db from supplier_order b, supplier_order_head h where "
                              "h.supplier_order_head_id = b.supplier_order_head_id and h.cus_id = :akt_cus and "
                              "nvl(b.ordered_quantity, 0) > nvl(b.complete_quantity, 0) and b.order_state_id in (30, 40, "
                              "70)") +
                   (articles ? QString() : QStringLiteral(" and b.art_id is null")),
               {{QStringLiteral("akt_cus"), customer_id}})
        .value(QStringLiteral("DB"))
        .toInt();
}

QString TCertify_frm::unsentSupplierOrders() const
{
    const QList<QVariantMap> rows = RegisterQueryRows(
        QStringLiteral("select distinct prefix_str(h.order_prefix, h.order_year, h.order_serial) n from "
                       "supplier_order b, supplier_order_head h where h.supplier_order_head_id = "
                       "b.supplier_order_head_id and h.cus_id = :akt_cus and h.order_prefix is not null and "
                       "nvl(b.ordered_quantity, 0) > nvl(b.complete_quantity, 0) and b.order_state_id in (10, 20) "
                       "order by 1"),
        {{QStringLiteral("akt_cus"), customer_id}});
    QStringList numbers;
    for (const QVariantMap &row : rows)
        numbers << row.value(QStringLiteral("N")).toString().trimmed();
    return numbers.join(QStringLiteral(", "));
}

void TCertify_frm::btn_open_ordersClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || customer_id <= 0)
        return;
    m_orderQuestionAsked = true;
    if (!Tdata_mod::CheckCurrencyAndRate(cdb_currency->currentData().toInt(), rate().ToDouble(), cdb_currency))
        return;
    // Only sent orders wait for goods: when all the supplier has are orders not sent yet,
    // the user is told which, rather than shown an empty list.
    if (openSupplierOrderLines() == 0) {
        const QString unsent = unsentSupplierOrders();
        if (!unsent.isEmpty()) {
            AppMessageDlg(FormatB(ctText(0, "A szállító rendelései (%s) még nincsenek elküldve: csak elküldött "
                                            "rendelés bevételezhető. Küldje el a rendelést (Nyomtat/küld)!"),
                                  {unsent}),
                          mtError, mbOK);
            return;
        }
    }
    TSupplierOrdersChoice choice;
    choice.owner = this;
    choice.supplierId = customer_id;
    choice.supplierName = ce_customer->text();
    choice.statuses = QStringLiteral("28");
    choice.flags = cdb_itemtype->findData(1) < 0 ? 1 : 0;
    if (!TPartsServices::ChooseSupplierOrders(choice) || choice.chosen.isEmpty())
        return;
    if (!new_head())
        return;
    QStringList ids;
    for (const int id : std::as_const(choice.chosen))
        ids << QString::number(id);
    TSourceItemsLoad load;
    load.procedure = QStringLiteral("READ_SUPPLIER_ORDER_ITEMS");
    load.ids = ids;
    load.params = {{QStringLiteral("pstock"), cdb_defstore->currentData().toInt() > 0 ? cdb_defstore->currentData()
                                                                                      : QVariant()},
                   {QStringLiteral("pstype"), 1},
                   {QStringLiteral("pdec"), m_homeDecimals},
                   {QStringLiteral("pcdec"), currencyDecimals()},
                   {QStringLiteral("pcurrency_id"), cdb_currency->currentData().toInt()},
                   {QStringLiteral("pRATE"), rate().ToDouble()},
                   {QStringLiteral("pimport"), importDirection() ? QStringLiteral("1") : QString()},
                   {QStringLiteral("pexport_type"), export_type->currentData().toInt()}};
    LoadSourceItems(*m_voucher, load, [this](int &id) { return write_head(id); });
    items_changed = true;
    autoTaxRound();
    qmem_reread(temp_head_id);
    DBGrid1->setFocus();
}

void TCertify_frm::b_old_invoiceClick()
{
    if (!editable || b_old_invoice->isHidden())
        return;
    if (!Tdata_mod::CheckCurrencyAndRate(cdb_currency->currentData().toInt(), rate().ToDouble(), cdb_currency))
        return;
    TInvoiceItemSearchArgs args;
    args.owner = this;
    args.chooseItems = true;
    args.multiSelect = true;
    args.fields = {16, 3, 17, 10, 18, 11};
    if (!ChooseOldInvoiceItems(args) || args.chosenItems.isEmpty())
        return;
    TSourceItemsLoad load;
    load.procedure = QStringLiteral("READ_INVOICE_ITEMS");
    load.ids = args.chosenItems;
    load.params = {{QStringLiteral("pdec"), m_homeDecimals},
                   {QStringLiteral("prate"), rate().ToDouble()},
                   {QStringLiteral("pcdec"), currencyDecimals()},
                   {QStringLiteral("pstock"), cdb_defstore->currentData().toInt() > 0 ? cdb_defstore->currentData()
                                                                                      : QVariant()},
                   {QStringLiteral("pprefix"), prefix},
                   {QStringLiteral("porder_no"), e_order_no->text().trimmed()},
                   {QStringLiteral("pcustomer"), customer_id},
                   {QStringLiteral("pexport"), importDirection() ? QStringLiteral("1") : QString()}};
    load.errorTexts = {{-20900, 1000996}, {-20003, 1011218}, {-20002, 1011217}, {-20001, 1011216}};
    LoadSourceItems(*m_voucher, load, [this](int &id) { return write_head(id); });
    read_head(temp_head_id);
    items_changed = true;
    autoTaxRound();
    qmem_reread(temp_head_id);
    DBGrid1->setFocus();
}

void TCertify_frm::creditNoteImportEnable()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    b_credit_note_import->setEnabled(editable && customer_id > 0 && !e_invnumber->text().trimmed().isEmpty() &&
                                     !qiro::parts::EditDecimal(ne_inv_brutto).IsZero() && dm &&
                                     dm->CurrentBrandName().toUpper().contains(QLatin1String("FORD")));
}

void TCertify_frm::b_credit_note_importClick()
{
    creditNoteImportEnable();
    if (!b_credit_note_import->isEnabled() || !new_head())
        return;
    QVariant document;
    JsonNewObject(document);
    JsonPut(document, QStringLiteral("cus_code"), customer_guid);
    JsonPut(document, QStringLiteral("invoice_number_to_read"), e_invnumber->text().trimmed());
    JsonPut(document, QStringLiteral("report_line_no"), 1);
    TPartsServices::RunInvoiceReadImport(this, QStringLiteral("ford_credit_note_import"), document);
    items_changed = true;
    qmem_reread(temp_head_id);
}

void TCertify_frm::btn_show_inv_urlClick()
{
    // Only a web address is handed to the desktop; a file or another scheme is not opened.
    const QUrl url(inv_url, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        AppMessageDlg(ctText(0, "A számla webcíme nem http vagy https cím, nem nyitható meg."), mtWarning, mbOK);
        return;
    }
    QDesktopServices::openUrl(url);
}

void TCertify_frm::ZFormScan(const QString &code)
{
    if (code.contains(QLatin1String("NUM"))) {
        if (itemValue("TEMPTYPE_ID").toInt() != 1 || code.size() < 6)
            return;
        bool ok = false;
        const Decimal quantity = Decimal::FromString(code.mid(3, code.size() - 6), &ok);
        if (!ok) {
            AppMessageDlg(QStringLiteral("Hibás szám!"), mtWarning, mbOK);
            return;
        }
        // The scanned quantity becomes the focused line's.
        scanned_quantity = quantity;
        b_mod_recClick(true);
        return;
    }
    QString number;
    BarcodeToPartNumber(code, true, number);
    if (number.trimmed().isEmpty())
        return;
    scanned_part = number;
    DBGrid1->ClearSelection();
    const TField *part = m_items->Active() ? m_items->FindField(QStringLiteral("ART_NUMBER")) : nullptr;
    for (int r = 0; part && r < DBGrid1->RowCount(); ++r)
        if (m_items->ValueAt(DBGrid1->RowPosition(r), part).toString().compare(number, Qt::CaseInsensitive) == 0) {
            DBGrid1->SetFocusedRowIndex(r);
            rowChanged();
            if (b_mod_rec->isEnabled())
                b_mod_recClick(true);
            return;
        }
    if (B_new_rec->isEnabled() && cdb_itemtype->currentData().toInt() == 1)
        B_new_recClick();
}

bool TCertify_frm::closeproc(bool unlockInvoice)
{
    if (temp_head_id <= 0) {
        m_voucher->release();
        return true;
    }
    const bool ask = editable && m_items->Active();
    const int answer = m_voucher->close(this, ask ? TTempVoucherSession::cqShort : TTempVoucherSession::cqDropWithoutAsking,
                                        [this](int &id) { return write_head(id); });
    if (answer == TTempVoucherSession::caStay)
        return false;
    Q_UNUSED(unlockInvoice);
    // A dropped copy of a stored invoice leaves no cost allocation of its cost lines behind.
    if (answer == TTempVoucherSession::caDrop && invoice_id > 0)
        run([this] {
            RegisterExec(QStringLiteral("begin delete from terms_temp where invitem_id in (select invitem_id from "
                                        "inv_item where inv_id = :invid and temptype_id = 7); commit; end;"),
                         {{QStringLiteral("invid"), invoice_id}});
        });
    temp_head_id = 0;
    return true;
}

void TCertify_frm::form_clear(bool full)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_items->Close();
    m_sumvat->Close();
    m_deposits->Close();
    ne_deposit_1->setText(Decimal().ToString(currencyDecimals()));
    const bool was = loading;
    loading = true;
    if (full) {
        m_onlineInvoice = false;
        m_onlineName.clear();
        m_onlineTaxNumber.clear();
        ce_customer->clear();
        Memo1->clear();
        customer_id = 0;
        if (!is_receipt)
            cdb_paytype->setCurrentIndex(-1);
        e_filing_number->setText(prefix);
        showCurrency(homeCurrency(), Decimal(1));
        chk_CASH_SETTLEMENT->setChecked(false);
        cb_bank_account->clear();
        if (dm) {
            inv::SetOptionalDate(de_perform_d, dm->GetServerDateTime().date());
            inv::SetOptionalDate(de_vat_date, dm->GetServerDateTime().date());
        }
    }
    e_ref_invoice->clear();
    e_ref_invoice->SetCustomValue(0);
    ce_customer->setReadOnly(false);
    m_voucher->release();
    temp_head_id = current_temp_id = invoice_id = 0;
    m_prefixSerial = 0;
    invoice_guid.clear();
    payable_flag = false;
    payable_memo.clear();
    agent_id = 0;
    ce_agent->clear();
    e_filing_number->setText(prefix);
    editable = true;
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{e_memo, e_memo2, e_order_no, e_invnumber,
                                                           e_variable_symbol, ne_inv_brutto})
        e->clear();
    inv_url.clear();
    btn_show_inv_url->hide();
    foreign_partner = false;
    gross_read = Decimal();
    if (dm)
        inv::SetOptionalDate(de_insert_date, dm->GetServerDateTime().date());
    ne_paidvalue->hide();
    l_paidvalue->hide();
    pg_1->setCurrentIndex(0);
    sumTaxMode();
    loading = was;
    v_sum();
    rowChanged();
}

void TCertify_frm::askOnlineInvoicePartner()
{
    if (customer_id > 0 ||
        AppMessageDlg(ctText(9002251, "FIGYELEM!") + QStringLiteral("\n\n") +
                          FormatB(ctText(0, "A NAV Online Számla rendszerből importált, \"%s\" nevű partner (adószáma: "
                                            "%s) alapján több partner is azonosítható a partnertörzsben."),
                                  {m_onlineName, m_onlineTaxNumber}) +
                          u'\n' + ctText(0, "Kérem válassza ki, melyikhez rögzítsük a bizonylatot!"),
                      mtConfirmation, mbYes | mbNo, mbYes) != mrYes)
        return;
    // The chooser searches by the tax number received.
    {
        const bool was = loading;
        loading = true;
        ce_customer->setText(m_onlineTaxNumber);
        loading = was;
    }
    ce_customerButtonClick();
    if (customer_id <= 0) {
        const bool was = loading;
        loading = true;
        ce_customer->clear();
        loading = was;
    }
}

void TCertify_frm::reject()
{
    if (m_closing) {
        TZForm::reject();
        return;
    }
    m_closing = true;
    const auto done = qScopeGuard([this] { m_closing = false; });
    bool close = false;
    run([this, &close] { close = closeproc(true); });
    if (close)
        TZForm::reject();
}

bool TCertify_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cxGrid5DBTableView1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex index =
            cxGrid5DBTableView1->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (index.isValid()) {
            run([this, index] { cxGrid5CellDblClick(index.row(), index.column()); });
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this && isVisible() &&
        formKey(static_cast<QKeyEvent *>(event)))
        return true;
    if (watched == ne_vat && event->type() == QEvent::MouseButtonPress) {
        ne_vatClick();
        return true;
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
        RouteListKeyToButton(event, nullptr, b_mod_rec, B_new_rec, b_del_rec))
        return true;
    if (watched == de_perform_d && event->type() == QEvent::FocusIn)
        m_performOnEnter = inv::OptionalDate(de_perform_d);
    if (watched == e_ref_invoice && event->type() == QEvent::FocusOut && refInvoiceId() == 0 &&
        !e_ref_invoice->text().trimmed().isEmpty() && !b_close->hasFocus() && !loading && !m_closing)
        run([this] { e_ref_invoiceButtonClick(); });
    if (watched == ce_customer && event->type() == QEvent::FocusOut && customer_id <= 0 &&
        !ce_customer->text().trimmed().isEmpty() && !b_close->hasFocus() && !loading)
        run([this] { ce_customerButtonClick(); });
    return TZForm::eventFilter(watched, event);
}

void TCertify_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    m_performOnEnter = inv::OptionalDate(de_perform_d);
    if (isModal()) {
        // A receipt is paid in cash: the first cash pay type, which cannot be changed.
        if (is_receipt) {
            const bool was = loading;
            loading = true;
            run([this] {
                inv::SelectByKey(cdb_paytype,
                                 RegisterQueryRow(QStringLiteral("select min(paytype_id) paytype_id from paytype where "
                                                                 "ptype_type = 1 and deleted is null"))
                                     .value(QStringLiteral("PAYTYPE_ID")));
            });
            loading = was;
            cdb_paytype->setEnabled(false);
        } else {
            cdb_paytype->setEnabled(editable && cdb_paytype->isEnabled());
        }
        pg_1->setCurrentWidget(DBGrid1);
        sumTaxMode();
        // An invoice from the online-invoice service whose seller matched several partners:
        // the user picks the one it is recorded for.
        if (customer_id <= 0 && m_onlineInvoice && !m_onlineTaxNumber.isEmpty())
            QMetaObject::invokeMethod(this, [this] { run([this] { askOnlineInvoicePartner(); }); },
                                      Qt::QueuedConnection);
    }
    if (customer_id <= 0)
        ce_customer->setFocus();
    else
        DBGrid1->setFocus();
}

bool OpenSupplierInvoice(TSupplierInvoiceRequest &request)
{
    TQiroSession *session = TQiroSession::Current();
    if (!request.modal) {
        // The child window is kept and reused, cleared, for the next opening.
        auto *form = session ? qobject_cast<TCertify_frm *>(session->FindForm(QString::fromLatin1(kChildName))) : nullptr;
        if (form) {
            form->form_clear(true);
        } else {
            form = new TCertify_frm(nullptr);
            if (session)
                session->AddForm(form);
        }
        if (!form->Open(request))
            return false;
        form->m_opener = request.owner ? request.owner : QApplication::activeWindow();
        if (form->m_opener == form)
            form->m_opener = nullptr;
        form->show();
        return true;
    }
    TCertify_frm form(request.owner ? request.owner : QApplication::activeWindow());
    if (!form.Open(request))
        return false;
    const bool accepted = form.exec() == QDialog::Accepted;
    form.voucher()->release();
    if (session && session->FindForm(QString::fromLatin1(kChildName)))
        session->RemoveForm(QString::fromLatin1(kChildName));
    if (!form.finalised || !accepted)
        return false;
    request.invoiceId = form.stored_invoice_id;
    return true;
}
