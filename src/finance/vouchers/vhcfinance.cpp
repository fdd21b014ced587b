#include "finance/vouchers/vhcfinance.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "documents/prefixes/prefixchooser.h"
#include "finance/common/financeservices.h"
#include "finance/desks/deskgrid.h"
#include "finance/vouchers/vhcininvoice.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/search/billheadersearch.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"
#include "workshop/jobsearch.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

namespace md = qiro::masterdata;

const QString kAmount = QStringLiteral(",##0.00;-,##0.00");

QString vfText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The order's items on an invoice: its gross share, the lines of an accessory repair order
// and of text lines left out.
const char kOrderItems[] = "(select t.inv_id, sum(nvl(t.netto, 0) + nvl(t.tax_value, 0)) net from inv_item t "
                           "where upper(t.order_no) = "
                           "upper(:porder_no) and nvl(t.temptype_id, 0) not in (8, 20) group by t.inv_id) x";

// The invoice's payments shared out to the order: the order's gross over the invoice's.
const char kShare[] = "x.net / case when nvl(i.gross_value, 0) = 0 then 1 else abs(i.gross_value) end";

QString customerSql()
{
    return QStringLiteral(
               "select * from (select i.filing_prefix bizszam, c.cus_name, i.perform_date datum, x.net, %2 * "
               "nvl(pkg_customer_account.get_paid_value(i.inv_guid, 1), 0) kiegy, round(x.net - %2 * "
               "nvl(pkg_customer_account.get_paid_value(i.inv_guid, 1), 0), 2) balance, :porder_no order_no, "
               "s.code "
               "site_code, 'V' bid, i.inv_id szid, i.inv_guid szguid, i.inv_type_id, i.stornoflag, "
               "nvl(i.inv_st_id, "
               "0) inv_st_id, nvl(i.inv_std_id, 0) inv_std_id, (select count(*) from invoice m where "
               "m.inv_std_id = "
               "i.inv_id) modified, i.paytype_id, i.tax_value from invoice i join %1 on x.inv_id = i.inv_id "
               "left join "
               "customer c on c.cus_id = i.cus_id left join site s on s.site_id = i.site_id where "
               "inv_typ(i.inv_type_id) = 'y' and i.proforma is null and nvl(i.cus_id, 0) <> nvl(:pcus_id, "
               "0)) y where "
               "(y.inv_type_id <> 13 or round(y.kiegy, 2) <> round(y.net, 2) or :plocality in ('SK', 'CZ')) "
               "order by "
               "y.order_no, y.datum, y.bid")
        .arg(QLatin1String(kOrderItems), QLatin1String(kShare));
}

// The financier's own invoices of the order and the compensations that passed an invoice's
// insured part on to the financier (its insurer), each with what the financier has paid.
QString financierSql()
{
    return QStringLiteral(
               "select * from (select i.filing_prefix bizszam, c.cus_name, i.perform_date datum, i.gross_value "
               "net, sign(nvl(i.inv_value, 0)) * nvl(pkg_customer_account.get_paid_value(i.inv_guid, 1), 0) "
               "kiegy, round(nvl(i.gross_value, 0) - sign(nvl(i.inv_value, 0)) * "
               "nvl(pkg_customer_account.get_paid_value(i.inv_guid, 1), 0), 2) balance, :porder_no order_no, "
               "s.code site_code, 'V' bid, i.inv_id szid, i.inv_guid vguid, 1 biz_tip, i.inv_type_id from "
               "invoice i join %1 on x.inv_id = i.inv_id left join customer c on c.cus_id = i.cus_id left join "
               "site s on s.site_id = i.site_id where inv_typ(i.inv_type_id) = 'y' and i.proforma is null and "
               "nvl(:pcus_id, 0) <> 0 and i.cus_id = :pcus_id union all select i.filing_prefix, c.cus_name, "
               "i.perform_date, i.insurance_value, sign(nvl(i.inv_value, 0)) * "
               "nvl(pkg_customer_account.get_paid_value(k.guid, 6), 0), round(nvl(i.insurance_value, 0) - "
               "sign(nvl(i.inv_value, 0)) * nvl(pkg_customer_account.get_paid_value(k.guid, 6), 0), 2), "
               ":porder_no, s.code, 'V', i.inv_id, k.guid, 6, i.inv_type_id from invoice i join %1 on x.inv_id = "
               "i.inv_id join kompenzal k on k.customer_id = i.insurance_id join customer_account a on a.guid = "
               "k.source_account_guid and (a.inv_id = i.inv_id or a.invoice_document_guid = i.inv_guid) left join "
               "customer c on c.cus_id = "
               "i.insurance_id left join site s on s.site_id = i.site_id where inv_typ(i.inv_type_id) = 'y' and "
               "i.proforma is null and nvl(:pcus_id, 0) <> 0 and i.insurance_id = :pcus_id) y order by "
               "y.order_no, y.datum, y.bid")
        .arg(QLatin1String(kOrderItems));
}

QString supplierSql()
{
    const QString paid = QStringLiteral(
        "(case when i.cash_doc_guid is not null or i.inv_type_id in (85, 86) then nvl(i.gross_value, 0) else "
        "sign(nvl(i.gross_value, 0)) * nvl(pkg_customer_account.get_paid_value(i.inv_guid, 1), 0) end)");
    return QStringLiteral(
               "select prefix_str(i.prefix, i.inv_year, i.inv_serial) iktatszam, c.cus_name, "
               "i.sup_inv_number "
               "bizszam, i.perform_date datum, i.deadline_date, %2 * %3 kiegy, x.net, round(x.net - %2 * %3, "
               "2) "
               "balance, case when is_voucher_vhc_factory_inv(:porder_no, i.inv_id, s.code, 'y', :pVHC_TYPE) "
               "is not "
               "null then 'Y' else 'N' end voucher_vhc_factory_inv, 'S' inv_tip, :porder_no order_no, "
               "i.cus_id, "
               "s.code site_code, i.inv_type_id, i.inv_id szid, i.inv_guid szguid, i.inv_id site_inv_id, "
               "i.inv_value "
               "netto, i.tax_value tax from invoice i join %1 on x.inv_id = i.inv_id left join customer c on "
               "c.cus_id = "
               "i.cus_id left join site s on s.site_id = i.site_id where inv_typ(i.inv_type_id) is null and "
               "i.proforma is null order by i.perform_date")
        .arg(QLatin1String(kOrderItems), QLatin1String(kShare), paid);
}

const char kWorkforms[] =
    "select prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) wkfserial, w.close_date, "
    "nvl(paramsname('WORK_STATUS', :langid, w.wkstat_id), ws.code) status, 'w' orign, c.vin_number, "
    "c.lic_plate_num, w.wkf_id, w.site_id from workform w join car c on c.car_id = w.car_id left join "
    "work_status "
    "ws on ws.wkstat_id = w.wkstat_id where w.car_id in (select c2.car_id from car c2 join vehicle_order o "
    "on "
    "(o.car_guid = c2.car_guid or o.car_id = c2.car_id) where o.own_order_number = :porderno) and "
    "w.own_order_no "
    "like '%' || :porderno || '%' union all select nvl(ow.wkf_number, '' || ow.old_wkf_id), ow.wkf_date, "
    "nvl(paramsname('WORK_STATUS', :langid, 12), (select code from work_status where wkstat_id = 12)), 'o', "
    "ow.vin, "
    "ow.lic_plate_num, ow.old_wkf_id, 0 from old_workform ow where exists (select 1 from car c3 join "
    "vehicle_order "
    "o on (o.car_guid = c3.car_guid or o.car_id = c3.car_id) where o.own_order_number = :porderno and "
    "c3.deleted is "
    "null and (c3.vin_number = ow.vin or c3.lic_plate_num = ow.lic_plate_num))";

const char kInternalVouchers[] =
    "select * from (select prefix_str(h.voucher_prefix, h.voucher_year, h.voucher_serial) voucher_number, "
    "h.voucher_date, paramsname('INTERNAL_VOUCHER_TYPE', :langid, h.internal_voucher_type_id) voucher_desc, "
    "m.description, case when h.in_out_flag = 1 then round(nvl(m.value, 0), :pdec) end voucher_price_in, "
    "case when "
    "h.in_out_flag = 2 then round(nvl(m.value, 0), :pdec) end voucher_price_out, h.voucher_id, h.in_out_flag "
    "from "
    "internal_voucher_item m join internal_voucher_head h on h.voucher_id = m.voucher_id where m.order_no = "
    ":porderno and h.internal_voucher_type_id in (3, 9, 11, 6, 4, 10, 12, 7, 8, 13, 14, 5) union all select "
    "prefix_str(h.voucher_prefix, h.voucher_year, h.voucher_serial), h.voucher_date, "
    "paramsname('INTERNAL_VOUCHER_TYPE', :langid, h.internal_voucher_type_id), prefix_str(w.wkf_prefix, "
    "w.wkf_year, w.wkf_serial), null, sum(round(nvl(m.value, 0), :pdec)), h.voucher_id, 2 from "
    "internal_voucher_item m join internal_voucher_head h on h.voucher_id = m.voucher_id join workform w on "
    "w.wkf_id = h.wkf_id where m.order_no = :porderno and h.internal_voucher_type_id = 2 group by "
    "h.voucher_id, "
    "h.voucher_prefix, h.voucher_year, h.voucher_serial, h.voucher_date, h.internal_voucher_type_id, "
    "w.wkf_prefix, "
    "w.wkf_year, w.wkf_serial) v order by v.voucher_number";

TZcxGridDBTableView *vfGrid(QWidget *owner, const char *name, TDataSource *source,
                            std::initializer_list<TDeskColumn> columns, QList<const char *> amounts)
{
    auto *grid = new TZcxGrid(owner);
    TZcxGridDBTableView *view = grid->CreateView();
    view->setObjectName(QLatin1String(name));
    AddDeskColumns(view, columns);
    for (const char *f : amounts)
        if (TZcxGridDBColumn *c = view->ColumnByFieldName(QLatin1String(f))) {
            c->DisplayFormat = kAmount;
            c->FooterKind = qiro::grid::skSum;
            c->FooterFormat = kAmount;
        }
    view->SetFooterVisible(true);
    view->SetDataSource(source);
    return view;
}

QVariant vfField(TZRpcClientDBQuery *query, const char *name)
{
    if (!query->Active() || query->IsEmpty())
        return QVariant();
    const TField *f = query->FindField(QLatin1String(name));
    return f ? f->Value() : QVariant();
}

int vfLanguage()
{
    TZLanguageSource *source = GetLanguageSource();
    return (source ? source->ActiveLanguage() : 0) + 1;
}

} // namespace

TfrmVhcFinance::TfrmVhcFinance(QWidget *parent, const QString &vehicleKind, bool stornoAllowed)
    : QWidget(parent), m_kind(vehicleKind), m_stornoAllowed(stornoAllowed)
{
    setObjectName(QStringLiteral("frmVhcFinance"));
    m_customer = NewDeskQuery(this, m_customerSource);
    m_financier = NewDeskQuery(this, m_financierSource);
    m_supplier = NewDeskQuery(this, m_supplierSource);
    m_workform = NewDeskQuery(this, m_workformSource);
    m_intv = NewDeskQuery(this, m_intvSource);

    const std::initializer_list<TDeskColumn> invoiceColumns = {
        {"bizszam", 9730060, "Bizonylatszám"}, {"cus_name", 9730061, "Partner"},
        {"datum", 9730062, "dátuma"},          {"net", 9730063, "Tartozás"},
        {"kiegy", 9730064, "Befizetés"},       {"balance", 9730065, "Egyenleg"}};
    tv_customer =
        vfGrid(this, "tv_customer", m_customerSource.get(), invoiceColumns, {"net", "kiegy", "balance"});
    tv_financier =
        vfGrid(this, "tv_financier", m_financierSource.get(), invoiceColumns, {"net", "kiegy", "balance"});
    tv_supplier = vfGrid(this, "tv_supplier", m_supplierSource.get(),
                         {{"iktatszam", 9730066, "Iktatószám"},
                          {"cus_name", 9730061, "Partner"},
                          {"bizszam", 9730060, "Bizonylatszám"},
                          {"datum", 9730062, "dátuma"},
                          {"deadline_date", 9730067, "Fizetési határidő"},
                          {"kiegy", 9730068, "Kifizetés"},
                          {"net", 9730069, "Követelés"},
                          {"balance", 9730065, "Egyenleg"},
                          {"voucher_vhc_factory_inv", 9730070, "Gyári szla."}},
                         {"kiegy", "net", "balance"});
    tv_workform = vfGrid(this, "tv_workform", m_workformSource.get(),
                         {{"wkfserial", 9730071, "Munkalap száma"},
                          {"close_date", 9730072, "Dátuma"},
                          {"status", 9730073, "Státusza"}},
                         {});
    tv_intv = vfGrid(this, "tv_intv", m_intvSource.get(),
                     {{"voucher_number", 9730074, "Bizonylat szám"},
                      {"voucher_date", 9730072, "Dátuma"},
                      {"voucher_desc", 9730075, "Belső biz.típus"},
                      {"description", 9730076, "Megnevezés"},
                      {"voucher_price_in", 9730069, "Követelés"},
                      {"voucher_price_out", 9730068, "Kifizetés"}},
                     {"voucher_price_in", "voucher_price_out"});
    // The marked factory invoice stands out in red.
    tv_supplier->OnCustomDrawRow = [this](int row, bool, QColor &text, QColor &) {
        const int position = tv_supplier->RowPosition(row);
        const TField *f =
            m_supplier->Active() ? m_supplier->FindField(QStringLiteral("voucher_vhc_factory_inv")) : nullptr;
        if (f && position >= 0 && m_supplier->ValueAt(position, f).toString() == QLatin1String("Y"))
            text = Qt::red;
    };

    btnFactoryInvoiceUpd = DeskButton(this, "btnFactoryInvoiceUpd", 1006204, "Gyári számla");
    btnFactoryInvoiceDel = DeskButton(this, "btnFactoryInvoiceDel", 1006205, "Nem gyári számla");
    btnFactoryInvoiceNew = DeskButton(this, "btnFactoryInvoiceNew", 2060761, "Gyári számla rögzítése");
    btnReceipt = DeskButton(this, "btnReceipt", 9730077, "Bevétjegy");
    btnIssue = DeskButton(this, "btnIssue", 9730078, "Kivétjegy");
    btnNewWorkform = DeskButton(this, "btnNewWorkform", 9730079, "Új tartozék munkalap");
    btnSettleCustomer = DeskButton(this, "btnSettleCustomer", 9730080, "Számla kiegyenlítései");
    btnSettleFinancier = DeskButton(this, "btnSettleFinancier", 9730080, "Számla kiegyenlítései");
    btnSettleSupplier = DeskButton(this, "btnSettleSupplier", 9730080, "Számla kiegyenlítései");

    const auto section = [this](const QString &caption, TZcxGridDBTableView *view,
                                QList<QPushButton *> buttons, QWidget **head = nullptr) {
        auto *box = new QWidget(this);
        auto *headPanel = new QWidget(box);
        auto *top = new QHBoxLayout(headPanel);
        top->setContentsMargins(0, 0, 0, 0);
        top->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(caption), headPanel));
        auto *currency = new QLabel(headPanel);
        m_currencyLabels << currency;
        top->addWidget(currency);
        top->addStretch();
        for (QPushButton *b : buttons)
            top->addWidget(b);
        auto *print = DeskButton(headPanel, "b_print", 1010642, "Nyomtatás");
        top->addWidget(print);
        connect(print, &QPushButton::clicked, this, [this, caption, view] {
            QString title = caption;
            ShowGridExportPrint(this, view, title.remove(u'&'), m_data.ownOrderNumber, true, true, QString(),
                                QString(), 0);
        });
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(headPanel);
        layout->addWidget(view->parentWidget(), 1);
        if (head)
            *head = headPanel;
        return box;
    };
    auto *sales = new QSplitter(Qt::Vertical, this);
    sales->addWidget(
        section(vfText(9730081, "Vevői adatok"), tv_customer, {btnSettleCustomer}, &pnlCustomerHead));
    sales->addWidget(section(vfText(9730082, "Finanszírozói adatok"), tv_financier, {btnSettleFinancier}));
    sales->addWidget(section(vfText(9730083, "Munkalapok"), tv_workform, {btnNewWorkform}));
    auto *purchase = new QSplitter(Qt::Vertical, this);
    purchase->addWidget(
        section(vfText(9730084, "Szállítói adatok"), tv_supplier,
                {btnFactoryInvoiceUpd, btnFactoryInvoiceDel, btnFactoryInvoiceNew, btnSettleSupplier},
                &pnlSupplierHead));
    purchase->addWidget(section(vfText(9730085, "Belső bizonylatok"), tv_intv, {btnReceipt, btnIssue}));
    auto *halves = new QSplitter(Qt::Horizontal, this);
    halves->setObjectName(QStringLiteral("spl_halves"));
    m_halves = halves;
    halves->addWidget(sales);
    halves->addWidget(purchase);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(halves);

    Tdata_mod *dm = Tdata_mod::Instance();
    const bool inoutRight = HasRight(QStringLiteral("INTV_TYPE_usedcar_inout"), false) ||
                            HasRight(QStringLiteral("INTV_TYPE_newcar_inout"), false);
    const bool inventory =
        dm && dm->GetSysParamFlag(QStringLiteral("use_car_inventory_internal_voucher")) && inoutRight;
    btnReceipt->setVisible(inventory);
    btnIssue->setVisible(inventory);
    btnFactoryInvoiceNew->setVisible(
        dm && dm->GetSysParamFlag(QStringLiteral("ncar_enable_in_voucher_with_inv")) && inoutRight);

    connect(btnFactoryInvoiceUpd, &QPushButton::clicked, this, [this] { MarkFactoryInvoice(true); });
    connect(btnFactoryInvoiceDel, &QPushButton::clicked, this, [this] { MarkFactoryInvoice(false); });
    connect(tv_supplier, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { updateButtons(); });
    connect(tv_customer, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { updateButtons(); });
    connect(tv_customer, &QAbstractItemView::doubleClicked, this,
            [this] { OpenCustomerInvoice(m_customer.get()); });
    connect(tv_financier, &QAbstractItemView::doubleClicked, this,
            [this] { OpenCustomerInvoice(m_financier.get()); });
    connect(tv_supplier, &QAbstractItemView::doubleClicked, this, &TfrmVhcFinance::OpenSupplierRow);
    connect(tv_workform, &QAbstractItemView::doubleClicked, this, &TfrmVhcFinance::OpenWorkformRow);
    connect(tv_intv, &QAbstractItemView::doubleClicked, this, &TfrmVhcFinance::OpenInternalVoucherRow);
    // The customer list's menu: view the invoice, and cancel it where that is allowed.
    m_viewAction = new QAction(vfText(9730086, "Megtekintés"), tv_customer);
    m_stornoAction = new QAction(vfText(1000589, "Storno"), tv_customer);
    tv_customer->addActions({m_viewAction, m_stornoAction});
    tv_customer->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_viewAction, &QAction::triggered, this, [this] { OpenCustomerInvoice(m_customer.get()); });
    connect(m_stornoAction, &QAction::triggered, this, &TfrmVhcFinance::invoice_storno);
    for (TZcxGridDBTableView *view : {tv_customer, tv_financier, tv_supplier, tv_workform, tv_intv})
        view->installEventFilter(this);
    const auto settle = [this](TZRpcClientDBQuery *query, const char *guid, bool byKind) {
        const QString id = vfField(query, guid).toString();
        if (id.isEmpty())
            return;
        TFinanceServices::ShowDocumentSettlement(this, id, byKind ? vfField(query, "biz_tip").toInt() : 1, 0);
    };
    connect(btnSettleCustomer, &QPushButton::clicked, this,
            [=, this] { settle(m_customer.get(), "szguid", false); });
    connect(btnSettleFinancier, &QPushButton::clicked, this,
            [=, this] { settle(m_financier.get(), "vguid", true); });
    connect(btnSettleSupplier, &QPushButton::clicked, this,
            [=, this] { settle(m_supplier.get(), "szguid", false); });
    connect(btnFactoryInvoiceNew, &QPushButton::clicked, this, [this] {
        if (ShowFactoryInvoiceEntry(this, m_data.ownOrderNumber)) {
            open_supplier_invoices();
            open_internal_vouchers();
        }
    });
    connect(btnReceipt, &QPushButton::clicked, this, [this] {
        if (TVehicleSalesServices::ShowVehicleReceiptVoucher(this, m_data.ownOrderNumber,
                                                             m_data.purchasePrice))
            open_internal_vouchers();
    });
    connect(btnIssue, &QPushButton::clicked, this, [this] {
        if (TVehicleSalesServices::ShowVehicleIssueVoucher(this, m_data.ownOrderNumber, false))
            open_internal_vouchers();
    });
    connect(btnNewWorkform, &QPushButton::clicked, this, [this] {
        if (!Tdata_mod::Instance()->CheckRight(QStringLiteral("workform_edit")))
            return;
        int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0;
        const QString prefix =
            ChoosePrefix(6, 0, 0, 0, 7, QString(), QString(), prefixId, moveType, payType, invoiceType);
        if (prefix.isEmpty())
            return;
        if (TModuleOpeners::Call(this, QStringLiteral("OpenWorkform"),
                                 {prefix, QString(), QString(), m_data.ownOrderNumber},
                                 QStringLiteral("repairorder")))
            open_workforms();
    });
    updateButtons();
}

TfrmVhcFinance::~TfrmVhcFinance() = default;

void TfrmVhcFinance::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A narrow page gives the sales half its least width; a wide one 40 %.
    const int width = event->size().width();
    const int sales = width <= 1100 ? m_halves->widget(0)->minimumSizeHint().width()
                                    : (width - m_halves->handleWidth()) * 40 / 100;
    m_halves->setSizes({sales, qMax(0, width - m_halves->handleWidth() - sales)});
}

bool TfrmVhcFinance::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ControlModifier)) {
            if (watched == tv_customer)
                OpenCustomerInvoice(m_customer.get());
            else if (watched == tv_financier)
                OpenCustomerInvoice(m_financier.get());
            else if (watched == tv_supplier)
                OpenSupplierRow();
            else if (watched == tv_workform)
                OpenWorkformRow();
            else if (watched == tv_intv)
                OpenInternalVoucherRow();
            else
                return QWidget::eventFilter(watched, event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString TfrmVhcFinance::ownSiteCode() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->OwnSiteData().code : QString();
}

void TfrmVhcFinance::refresh_all()
{
    const bool newVehicle = m_kind == QLatin1String("N");
    btnFactoryInvoiceUpd->setVisible(newVehicle);
    btnFactoryInvoiceDel->setVisible(newVehicle);
    for (QWidget *head : {pnlCustomerHead, pnlSupplierHead})
        head->setFixedHeight(newVehicle ? 50 : 30);
    try {
        open_customer_invoices();
        open_supplier_invoices();
        open_financier_invoices();
        open_workforms();
        open_internal_vouchers();
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
    const QString currency =
        Tdata_mod::Instance() ? Tdata_mod::Instance()->DefaultCurrencyData().currency_iso_code : QString();
    for (QLabel *l : std::as_const(m_currencyLabels))
        l->setText(currency);
    updateButtons();
}

void TfrmVhcFinance::open_customer_invoices()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    ReopenDeskQuery(m_customer.get(), customerSql(),
             {{QStringLiteral("porder_no"), m_data.ownOrderNumber},
              {QStringLiteral("pcus_id"), m_data.financierId},
              {QStringLiteral("plocality"),
               dm ? dm->GetSysParamStr(QStringLiteral("locality_version")) : QString()}});
    FormatGridColumns(tv_customer, 2);
    tv_customer->ApplyArrangement();
    btnSettleCustomer->setEnabled(!m_customer->IsEmpty());
}

void TfrmVhcFinance::open_financier_invoices()
{
    ReopenDeskQuery(m_financier.get(), financierSql(),
             {{QStringLiteral("porder_no"), m_data.ownOrderNumber},
              {QStringLiteral("pcus_id"), m_data.financierId}});
    FormatGridColumns(tv_financier, 2);
    tv_financier->ApplyArrangement();
    btnSettleFinancier->setEnabled(!m_financier->IsEmpty());
}

void TfrmVhcFinance::open_supplier_invoices(int focusInvoice)
{
    ReopenDeskQuery(m_supplier.get(), supplierSql(),
             {{QStringLiteral("porder_no"), m_data.ownOrderNumber}, {QStringLiteral("pVHC_TYPE"), m_kind}});
    FormatGridColumns(tv_supplier, 2);
    tv_supplier->ApplyArrangement();
    btnSettleSupplier->setEnabled(!m_supplier->IsEmpty());
    if (focusInvoice > 0) {
        const TField *f = m_supplier->FindField(QStringLiteral("site_inv_id"));
        for (int row = 0; f && row < tv_supplier->RowCount(); ++row)
            if (m_supplier->ValueAt(tv_supplier->RowPosition(row), f).toInt() == focusInvoice)
                tv_supplier->SetFocusedRowIndex(row);
    }
    updateButtons();
}

void TfrmVhcFinance::open_workforms()
{
    ReopenDeskQuery(m_workform.get(), QLatin1String(kWorkforms),
             {{QStringLiteral("porderno"), m_data.ownOrderNumber}, {QStringLiteral("langid"), vfLanguage()}});
    tv_workform->ApplyArrangement();
}

void TfrmVhcFinance::open_internal_vouchers()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    ReopenDeskQuery(m_intv.get(), QLatin1String(kInternalVouchers),
             {{QStringLiteral("porderno"), m_data.ownOrderNumber},
              {QStringLiteral("pdec"), dm ? dm->DefaultCurrencyData().currency_decimal : 0},
              {QStringLiteral("langid"), vfLanguage()}});
    FormatGridColumns(tv_intv, 2);
    tv_intv->ApplyArrangement();
}

void TfrmVhcFinance::updateButtons()
{
    const bool rows = m_supplier->Active() && !m_supplier->IsEmpty() && tv_supplier->FocusedRowIndex() >= 0;
    const QString mark = rows ? vfField(m_supplier.get(), "voucher_vhc_factory_inv").toString() : QString();
    btnFactoryInvoiceUpd->setEnabled(rows && vfField(m_supplier.get(), "site_inv_id").toInt() > 0 &&
                                     mark == QLatin1String("N"));
    btnFactoryInvoiceDel->setEnabled(rows && mark == QLatin1String("Y"));
    // Only an own-site sales invoice of type 8 that nothing has reversed or modified.
    const bool customer = m_customer->Active() && !m_customer->IsEmpty();
    m_viewAction->setVisible(customer);
    m_stornoAction->setVisible(m_stornoAllowed && customer &&
                               vfField(m_customer.get(), "bid").toString() == QLatin1String("V") &&
                               vfField(m_customer.get(), "inv_type_id").toInt() == 8 &&
                               vfField(m_customer.get(), "szid").toInt() > 0 &&
                               vfField(m_customer.get(), "site_code").toString() == ownSiteCode() &&
                               vfField(m_customer.get(), "inv_st_id").toInt() == 0 &&
                               vfField(m_customer.get(), "inv_std_id").toInt() == 0 &&
                               vfField(m_customer.get(), "modified").toInt() == 0);
}

void TfrmVhcFinance::MarkFactoryInvoice(bool mark)
{
    QPushButton *button = mark ? btnFactoryInvoiceUpd : btnFactoryInvoiceDel;
    if (!button->isVisible() || !button->isEnabled() || !m_supplier->Active() || m_supplier->IsEmpty())
        return;
    const int invoice = vfField(m_supplier.get(), "site_inv_id").toInt();
    try {
        md::RunRegisterProc(
            QStringLiteral("VHC_FACTORY_INVOICE_SITE_UPD"),
            {{QStringLiteral("pBASIC_DATA_ID"), m_data.basicDataId},
             {QStringLiteral("pOWNSITE"), m_data.ownSite},
             {QStringLiteral("pFACTORY_INVOICE_SITE_INV_ID"), mark ? QVariant(invoice) : QVariant()},
             {QStringLiteral("pFACTORY_INVOICE_SITE_CODE"),
              mark ? vfField(m_supplier.get(), "site_code").toString() : QString()},
             {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
    } catch (const Exception &e) {
        const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
        if (code != -20900)
            throw;
        Tdata_mod::ShowOraErrorFormatted(e.Message(), code, 1000996, QStringLiteral("%s"));
    }
    open_supplier_invoices(mark ? invoice : 0);
}

void TfrmVhcFinance::OpenCustomerInvoice(TZRpcClientDBQuery *query)
{
    const int id = vfField(query, "szid").toInt();
    if (id <= 0)
        return;
    TSellFormArgs args;
    args.owner = this;
    args.invoiceId = id;
    args.edit = false;
    // The form is told whether the invoice is this site's; the financier's always count as such.
    args.readPostalAddress =
        query == m_financier.get() || vfField(query, "site_code").toString() == ownSiteCode();
    ShowSellForm(args);
}

void TfrmVhcFinance::OpenSupplierRow()
{
    const int id = vfField(m_supplier.get(), "szid").toInt();
    if (id <= 0)
        return;
    if (vfField(m_supplier.get(), "inv_type_id").toInt() == 15) {
        OpenCustomerInvoice(m_supplier.get());
        return;
    }
    TSupplierInvoiceRequest request;
    request.owner = this;
    request.invoiceId = id;
    request.viewOnly = true;
    request.allowEdit = false;
    TPartsServices::OpenSupplierInvoice(request);
}

void TfrmVhcFinance::OpenWorkformRow()
{
    const bool edit = HasRight(QStringLiteral("workform_edit"), false);
    if (!edit && !HasRight(QStringLiteral("workform_view"), false)) {
        HasRight(QStringLiteral("workform_view"), true);
        return;
    }
    const int id = vfField(m_workform.get(), "wkf_id").toInt();
    if (id <= 0)
        return;
    if (vfField(m_workform.get(), "orign").toString() == QLatin1String("o")) {
        TRepairHistoryRequest request;
        request.plate = vfField(m_workform.get(), "lic_plate_num").toString();
        request.vin = vfField(m_workform.get(), "vin_number").toString();
        request.origin = QStringLiteral("o");
        request.wkfId = id;
        ShowRepairHistory(request, this);
        return;
    }
    // Another site's repair order opens read-only, whatever the user may do at home.
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool modify = edit && dm && vfField(m_workform.get(), "site_id").toInt() == dm->OwnSiteData().id;
    TModuleOpeners::Call(this, QStringLiteral("OpenWorkform"), {id, modify}, QStringLiteral("repairorder"));
}

void TfrmVhcFinance::OpenInternalVoucherRow()
{
    int id = vfField(m_intv.get(), "voucher_id").toInt();
    if (id <= 0)
        return;
    ShowInternalVoucher(this, 0, id, QString(), false, true, QString());
}

void TfrmVhcFinance::invoice_storno()
{
    if (!m_stornoAction->isVisible())
        return;
    TInvoiceHeaderSearchArgs args;
    args.owner = this;
    args.onlyInvId = vfField(m_customer.get(), "szid").toInt();
    args.directSearch = true;
    args.action = QStringLiteral("S");
    if (ShowInvoiceHeaderSearch(args))
        open_customer_invoices();
}

void RegisterVhcFinanceFrame()
{
    TVehicleSalesServices::CreateVhcFinanceFrameSlot() = [](QWidget *parent, const QString &kind,
                                                            bool storno) {
        return new TfrmVhcFinance(parent, kind, storno);
    };
    TVehicleSalesServices::RefreshVhcFinanceFrameSlot() = [](QWidget *frame,
                                                             const TVhcFinanceFrameData &data) {
        if (auto *page = qobject_cast<TfrmVhcFinance *>(frame)) {
            page->SetData(data);
            page->refresh_all();
        }
    };
}
