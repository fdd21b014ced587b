/*
 * Lists ledger balances by account and symbol, with the postings behind the focused row in a
 * second grid. RunReport() queries the balances, loadRows() copies them into a memory table that
 * has extra fields for the invoice comparison and the age buckets, and loadPostings() reads the
 * detail. Changing the account, the dates or the partner goes through resetResult(), which closes
 * all three datasets. m_busy keeps the row-focus handler quiet while code walks through the rows.
 * Ageing and invoice comparison switch each other off.
 */
#include "exchange/reports/saldoreport.h"

#include "accounting/common/accountingservices.h"
#include "base/clock.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridcaption.h"
#include "controls/zgridstyles.h"
#include "controls/zmessagedlg.h"
#include "exchange/core/saldoage.h"
#include "exchange/jobs/jobshelpers.h"
#include "finance/accounts/customeraccounts.h"
#include "finance/desks/deskgrid.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/gridlayouts.h"
#include "shell/logindialog.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::exchange;

namespace {

const QString kBackend = QStringLiteral("accounting");
const QString kAmountFormat = QStringLiteral(",##0.00;-,##0.00");
// Ties the bucket fields of the memory table to their grid columns: limit 30 gives wperiod_30 in
// both. removeBucketColumns() also recognises the columns by this prefix.
const QString kBucketPrefix = QStringLiteral("wperiod_");

QString srText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The balance key of a posting: the posting's own symbol where the account keeps them,
// else the value of the account's symbol dimension.
const char *kSymbolExpr =
    "trim(case when k.variable_symbol = 'Y' then f.variable_symbol "
    "when d.dim = 6 then u.megnev when d.dim in (13, 14) then f.ordernumber "
    "when d.dim = 17 then to_char(f.dim17_k_keszltip_id) when d.dim = 9 then c.knyvcim_nev end)";
// Partner columns only where the account keeps symbols; an account without a customer
// account shows them only when its partner dimension is required.
const char *kPartnerCondition =
    "k.variable_symbol = 'Y' and (k.fkv_folyoszamlas <> 'N' or substr(k.fkv_dimenzio_status, 9, 1) = 'K')";
// Accounts without symbols take part only through one of these dimensions.
const char *kAccountCondition = "(k.variable_symbol = 'Y' or d.dim in (6, 9, 13, 14, 17))";
// The SQL fragments above rely on the aliases f, k, c, d and u set here. The left joins keep
// postings that have no partner, dimension, invoice or case. The condition d.sorsz = 0 picks one
// position of the account's dimension list; without it a posting would come once for each listed
// dimension and the sums would multiply.
const char *kJoins = "from fkv_forgalom f join fokonyvi_karton k on k.fkv_id = f.fkv_id "
                     "left join konyvelesi_cimek c on c.knyvcim_id = f.dim9_knyvcim_id "
                     "left join fkv_kartondim d on d.fkv_id = k.fkv_id and d.sorsz = 0 "
                     "left join talca_szamla_fej s on s.t_szlafej_id = f.t_szlafej_id "
                     "left join k_ugylet u on to_char(u.id) = f.dim6_ugylet ";

// With footer set, the column is summed both at the bottom of the grid and under each group.
void amountColumn(TZcxGridDBColumn *c, bool footer)
{
    c->SetPropertiesClassName(QStringLiteral("TcxCalcEditProperties"));
    c->DisplayFormat = kAmountFormat;
    if (footer) {
        c->FooterKind = c->GroupFooterKind = qiro::grid::skSum;
        c->FooterFormat = c->GroupFooterFormat = kAmountFormat;
    }
}

// The object name joins the view's name and the field, as in tvReport_DIF; applyAgeing() follows
// the same pattern for its bucket columns.
TZcxGridDBColumn *column(TZcxGridDBTableView *view, const char *field, int id, const char *caption)
{
    TZcxGridDBColumn *c = view->CreateColumn();
    c->setObjectName(view->objectName() + QStringLiteral("_") + QLatin1String(field));
    c->SetFieldName(QLatin1String(field));
    c->SetCaption(srText(id, caption));
    return c;
}

// An invalid date gives a null string, for which the queries have their "is null" branch that
// leaves this side of the period open.
QString dayStart(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")) : QString();
}

// The last second of the day is used because the queries compare with <=: a posting made at 14:30
// on the closing day would be lost against 00:00:00.
QString dayEnd(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd 23:59:59")) : QString();
}

} // namespace

Tsaldo_report::Tsaldo_report(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("saldo_report"));
    setWindowTitle(srText(2060296, "Saldo report"));
    Tdata_mod *dm = Tdata_mod::Instance();
    m_report = std::make_unique<TZRpcClientDBQuery>();
    m_items = std::make_unique<TZRpcClientDBQuery>();
    for (TZRpcClientDBQuery *q : {m_report.get(), m_items.get()}) {
        q->SetOwner(this);
        q->SetSession(dm ? dm->GetAppSession() : nullptr);
        q->SetBackendName(kBackend);
    }
    // The report grid shows this memory table and not the query, because the comparison and the
    // buckets write values into fields that the query does not have.
    m_rows = std::make_unique<TZMemTable>();
    m_rowsSource = std::make_unique<TDataSource>();
    m_rowsSource->SetDataSet(m_rows.get());
    m_itemsSource = std::make_unique<TDataSource>();
    m_itemsSource->SetDataSet(m_items.get());

    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto box = [this](const char *name, int id, const char *caption) {
        auto *b = new QCheckBox(srText(id, caption), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    const auto button = [this](const char *name, int id, const char *caption) {
        auto *b = new QPushButton(srText(id, caption), this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a dialog are auto-default in Qt, so Enter could press the one that has
        // the focus; with this off, btnOk stays the default.
        b->setAutoDefault(false);
        return b;
    };
    foksztol = edit("foksztol");
    foksztol->setMaxLength(12);
    btnAccount = button("btnAccount", 0, "...");
    deDateFrom = new TZDateEdit(this);
    deDateFrom->setObjectName(QStringLiteral("deDateFrom"));
    deDateTo = new TZDateEdit(this);
    deDateTo->setObjectName(QStringLiteral("deDateTo"));
    deVariable = edit("deVariable");
    deVariable->setMaxLength(30);
    deCustomer = edit("deCustomer");
    deCustomer->setMaxLength(100);
    btnCustomer = button("btnCustomer", 0, "...");
    chk_opened = box("chk_opened", 9880001, "Lezártak");
    chk_from_close = box("chk_from_close", 9880002, "Utolsó zárástól");
    chk_invoice = box("chk_invoice", 9880003, "Számla egyenleg");
    chk_by_customers = box("chk_by_customers", 9880004, "Partnerenként csoportosítva");
    chk_ageing = box("chk_ageing", 9880005, "Korosítás");
    ageing = edit("ageing");
    ageing->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), ageing));
    ageing->setReadOnly(true);
    btnOk = button("btnOk", 9880006, "OK");
    btnOk->setDefault(true);
    // OK stays off until a filter changes: resetResult() or typing into deVariable enables it.
    btnOk->setEnabled(false);
    btnCancel = button("btnCancel", 1005009, "Kilép");
    btnKontir = button("btnKontir", 9880007, "Kontír");
    btnPrint = button("btnPrint", 9880008, "Nyomtatás");
    btnTxt = button("btnTxt", 2204497, "Export TXT");
    btnXls = button("btnXls", 2204496, "Export XLS");
    btnCusAccount = button("btnCusAccount", 9880009, "Folyószámla");
    btnSearchPosted = button("btnSearchPosted", 9880010, "Könyvelt biz. ke&resése");
    btnVehicle = button("btnVehicle", 9880011, "Jármű karton");

    gridReport = new TZcxGrid(this);
    tvReport = gridReport->CreateView();
    tvReport->setObjectName(QStringLiteral("tvReport"));
    tvReport->SetFooterVisible(true);
    gridItems = new TZcxGrid(this);
    tvItems = gridItems->CreateView();
    tvItems->setObjectName(QStringLiteral("tvItems"));
    tvItems->SetFooterVisible(true);
    // The columns must exist before the layouts are loaded and before the lookups by field name
    // below, which use the result unchecked.
    buildColumns();
    tvReport->SetDataSource(m_rowsSource.get());
    tvItems->SetDataSource(m_itemsSource.get());

    auto *filters = new QGridLayout;
    const auto label = [this](int id, const char *text) { return new QLabel(srText(id, text), this); };
    auto *accountRow = new QHBoxLayout;
    accountRow->addWidget(foksztol, 1);
    accountRow->addWidget(btnAccount);
    auto *customerRow = new QHBoxLayout;
    customerRow->addWidget(deCustomer, 1);
    customerRow->addWidget(btnCustomer);
    filters->addWidget(label(9880012, "Főkönyvi karton"), 0, 0);
    filters->addLayout(accountRow, 0, 1);
    filters->addWidget(label(9880013, "Dátumtól"), 0, 2);
    filters->addWidget(deDateFrom, 0, 3);
    filters->addWidget(label(9880014, "Dátumig"), 0, 4);
    filters->addWidget(deDateTo, 0, 5);
    filters->addWidget(label(9880015, "Variabilis szimbólum"), 1, 0);
    filters->addWidget(deVariable, 1, 1);
    filters->addWidget(label(9880016, "Teljes név"), 1, 2);
    filters->addLayout(customerRow, 1, 3, 1, 3);
    auto *boxes = new QHBoxLayout;
    for (QCheckBox *b : {chk_opened, chk_from_close, chk_invoice, chk_by_customers, chk_ageing})
        boxes->addWidget(b);
    boxes->addWidget(ageing);
    boxes->addStretch(1);
    boxes->addWidget(btnOk);
    boxes->addWidget(btnCancel);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(gridReport);
    splitter->addWidget(gridItems);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto *bottom = new QHBoxLayout;
    for (QPushButton *b : {btnKontir, btnPrint, btnTxt, btnXls, btnCusAccount, btnSearchPosted, btnVehicle})
        bottom->addWidget(b);
    bottom->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(boxes);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
    resize(1300, 700);
    LoadExchangeFormDimensions(this);

    LoadGridLayout(QStringLiteral("SALDO_REPORT"), tvReport);
    LoadGridLayout(QStringLiteral("SALDO_REPORT_ITEMS"), tvItems);
    // The comparison columns show only with the comparison, whatever a layout says.
    for (const char *field : {"TO_PAY", "INFO"}) {
        TZcxGridDBColumn *c = tvReport->ColumnByFieldName(QLatin1String(field));
        c->SetVisible(false);
        c->SetVisibleForCustomization(false);
    }
    // The starting dates are set before the signals are connected, so they do not go through
    // resetResult().
    deDateTo->SetDate(qiro::ToDateTime(qiro::ClockToday()));
    chk_from_close->setChecked(true);
    // Called directly because setChecked() does not emit clicked, the signal the box is connected
    // by.
    setFromLastClose();

    // textEdited fires for typing only. When chooseAccount() or chooseCustomer() set the text,
    // they call resetResult() themselves.
    for (QLineEdit *e : {foksztol, deCustomer})
        connect(e, &QLineEdit::textEdited, this, [this] { resetResult(); });
    // The date fields use textChanged, so a date set by setFromLastClose() or by a calendar choice
    // drops the old result just like a typed one.
    for (TZDateEdit *e : {deDateFrom, deDateTo})
        connect(e, &QLineEdit::textChanged, this, [this] { resetResult(); });
    connect(chk_opened, &QCheckBox::clicked, this, [this] { resetResult(); });
    connect(chk_from_close, &QCheckBox::clicked, this, [this] {
        setFromLastClose();
        resetResult();
    });
    // Typing a symbol alone opens the report once the filters were changed.
    connect(deVariable, &QLineEdit::textEdited, this, [this] {
        // While a report is open, typing a symbol neither closes it nor changes the state of OK.
        if (!m_report->Active())
            btnOk->setEnabled(true);
    });
    // Both fields act when they lose the focus: the account opens its chooser and the age limits
    // are applied, see eventFilter().
    foksztol->installEventFilter(this);
    ageing->installEventFilter(this);
    connect(btnAccount, &QPushButton::clicked, this, [this] { chooseAccount(); });
    connect(btnCustomer, &QPushButton::clicked, this, [this] { chooseCustomer(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { RunReport(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(chk_invoice, &QCheckBox::clicked, this, [this] {
        // Without rows there is nothing to compare yet; the box stays ticked and RunReport() makes
        // the comparison after loading.
        if (!m_rows->Active())
            return;
        if (chk_invoice->isChecked())
            compareInvoices();
        else
            showComparisonColumns(false);
    });
    connect(chk_ageing, &QCheckBox::clicked, this, [this] { ageingToggled(); });
    connect(chk_by_customers, &QCheckBox::clicked, this, [this] { groupingToggled(); });
    connect(tvReport, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        // loadRows() and compareInvoices() move through the whole table. Without this test a
        // report of 500 rows could send up to 500 queries for postings.
        if (!m_busy)
            loadPostings();
        updateButtons();
    });
    connect(tvItems, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { updateButtons(); });
    connect(tvItems, &QAbstractItemView::doubleClicked, this, [this] { showPosting(); });
    connect(btnKontir, &QPushButton::clicked, this, [this] { showPosting(); });
    connect(btnPrint, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tvReport, windowTitle(), windowTitle(), true, true); });
    connect(btnXls, &QPushButton::clicked, this,
            [this] { tvReport->ExportWithDialog(qiro::grid::SheetFormat::Xlsx); });
    connect(btnTxt, &QPushButton::clicked, this,
            [this] { tvReport->ExportWithDialog(qiro::grid::SheetFormat::Text); });
    connect(btnCusAccount, &QPushButton::clicked, this, [this] {
        if (!m_rows->Active() || m_rows->IsEmpty())
            return;
        // CUS_ID is filled for partner accounts only; updateButtons() keeps the button off unless
        // the id is above zero.
        ShowCustomerAccountOfCustomer(this, m_rows->FieldByName(QStringLiteral("CUS_ID"))->AsInteger(),
                                      dateTo());
    });
    connect(btnVehicle, &QPushButton::clicked, this, [this] {
        if (!m_rows->Active() || m_rows->IsEmpty())
            return;
        TNcarDealCardRequest request;
        request.owner = this;
        request.ownOrderNumber = m_rows->FieldByName(QStringLiteral("VARIABLE_SYMBOL"))->AsString();
        Tdata_mod *dm = Tdata_mod::Instance();
        const QString newPrefix = dm ? dm->GetSysParamStr(QStringLiteral("ncar_order_prefix")) : QString();
        // The symbol serves as the order number, and a new car is told by the configured prefix
        // anywhere in it: with the prefix NC, NC1234 opens as new and 1234 as used. The empty test
        // is needed because contains() is true for an empty string, which would turn every car
        // into a new one.
        request.kind = !newPrefix.isEmpty() && request.ownOrderNumber.contains(newPrefix)
                           ? QStringLiteral("new")
                           : QStringLiteral("used");
        // The deal's page, searched with the user's own saved layout and filters.
        request.page = 1;
        request.applySavedFilters = true;
        TVehicleSalesServices::ShowNcarDealCard(request);
    });
    connect(btnSearchPosted, &QPushButton::clicked, this, [this] {
        TPostingDocumentSearch search;
        search.owner = this;
        // The search starts in the year of the end date, or in the current year when no valid end
        // date is given.
        search.year = dateTo().isValid() ? dateTo().year() : qiro::ClockToday().year();
        if (!TAccountingServices::FindPostingDocument(search))
            return;
        TPostingWindowRequest request;
        request.kind = search.kind;
        request.key = search.documentId;
        TAccountingServices::ShowPosting(request);
    });
    updateButtons();
    FinishCreate();
}

Tsaldo_report::~Tsaldo_report() = default;

void Tsaldo_report::buildColumns()
{
    // One row describes one column. DIF_DEVIZA has the amount format but no sum, since its rows
    // may be in different currencies; TO_PAY is not summed either.
    struct Col
    {
        const char *field;
        int id;
        const char *caption;
        int amount; // 0 none, 1 with footer sum, 2 without
    };
    // These names are the unquoted aliases of reportSql(), in upper case, followed by the two
    // comparison fields that loadRows() adds.
    static const Col reportCols[] = {
        {"FKV_KARTON", 9880012, "Főkönyvi karton", 0},
        {"VARIABLE_SYMBOL", 9880015, "Variabilis szimbólum", 0},
        {"T_FORG", 9880017, "Forgalom T", 1},
        {"K_FORG", 9880018, "Forgalom K", 1},
        {"DIF", 9880019, "Hátralék", 1},
        {"DIF_DEVIZA", 9880020, "Hátralék devizában", 2},
        {"DEVIZA", 9880021, "Devizanem", 0},
        {"IN_SALDO_FROM", 9880022, "Egyenlegben -tól", 0},
        {"PARTNER", 9880023, "Partner", 0},
        {"DIM", 9880024, "Dimenzió", 0},
        {"DEADLINE", 9880025, "Fizetés hat.", 0},
        {"SALE_DATE", 9880026, "Eladás dátuma", 0},
        {"TO_PAY", 9880003, "Számla egyenleg", 2},
        {"INFO", 9880027, "Megjegyzés", 0},
    };
    for (const Col &c : reportCols) {
        TZcxGridDBColumn *col = column(tvReport, c.field, c.id, c.caption);
        if (c.amount)
            amountColumn(col, c.amount == 1);
    }
    tvReport->ColumnByFieldName(QStringLiteral("DIM"))->SetVisible(false);
    // These names are the quoted aliases of loadPostings(). Oracle keeps the case of quoted
    // aliases, so vs and Datum have to be spelled the same in both places.
    static const Col itemCols[] = {
        {"vs", 9880015, "Variabilis szimbólum", 0},
        {"Datum", 9880028, "Dátum", 0},
        {"voucher", 9880029, "Bizonylatszám", 0},
        {"md", 9880030, "T", 0},
        {"d", 9880031, "K", 0},
        {"netto", 9880032, "Összeg", 1},
        {"costcover", 9880033, "Költséghely", 0},
        {"text", 9880027, "Megjegyzés", 0},
        {"modell", 9880034, "Modell", 0},
        {"artgroup", 9880035, "Cikkcsoport", 0},
        {"partner", 9880023, "Partner", 0},
        {"ordernumber", 9880036, "Rendelésszám", 0},
        {"projekt", 9880037, "Projekt", 0},
    };
    for (const Col &c : itemCols) {
        TZcxGridDBColumn *col = column(tvItems, c.field, c.id, c.caption);
        if (c.amount)
            amountColumn(col, true);
    }
    for (const char *centred : {"md", "d"})
        tvItems->ColumnByFieldName(QLatin1String(centred))->SetHeaderAlignment(Qt::AlignCenter);
}

// The result can be invalid when the field holds no date, so callers test isValid() before they
// calculate with it.
QDate Tsaldo_report::dateTo() const
{
    return DeskDay(deDateTo);
}

// The period starts on the day after the last close: a close on 2024-01-31 gives 2024-02-01.
// Without a tick, or without a known close, the start is left open.
void Tsaldo_report::setFromLastClose()
{
    if (!chk_from_close->isChecked()) {
        deDateFrom->SetDate(NoDate);
        return;
    }
    const QDateTime closed = TAccountingServices::GetAccountingCloseDate(7);
    deDateFrom->SetDate(closed.isValid() ? qiro::ToDateTime(closed.date().addDays(1)) : NoDate);
}

// Closes the results so that rows of the old filters are not shown under the new ones. It must
// follow every change of the account, the partner or the dates that code makes with setText().
void Tsaldo_report::resetResult()
{
    m_report->Close();
    m_items->Close();
    m_rows->Close();
    // setChecked() emits no clicked signal, so ageingToggled() does not run and nothing is
    // reloaded here.
    chk_ageing->setChecked(false);
    ageing->setReadOnly(true);
    // An end date or a symbol is enough to enable OK; RunReport() still asks for an account or a
    // symbol.
    btnOk->setEnabled(dateTo().isValid() || !deVariable->text().isEmpty());
    updateButtons();
}

// The nvl keeps postings without a type: in SQL a null compared with 'C' is neither true nor
// false, and the row would drop out.
QString Tsaldo_report::postingTypeFilter() const
{
    // One of two fixed texts: the opening postings count only from the last close.
    return chk_from_close->isChecked() ? QStringLiteral("and nvl(f.kont_tipus, ' ') <> 'C'")
                                       : QStringLiteral("and nvl(f.kont_tipus, ' ') not in ('C', 'A')");
}

// The inner select yields one line per posting with its computed symbol and partner; the outer one
// can then filter and group by these names. A group with T amounts of 1000 and 500 and a K amount
// of 1200 gives T_FORG 1500, K_FORG 1200 and DIF 300. The typed account, partner and symbol work
// as prefixes, so 311 also brings 3111.
QString Tsaldo_report::reportSql() const
{
    const QString symbol = QString::fromLatin1(kSymbolExpr);
    const QString partnerCond = QString::fromLatin1(kPartnerCondition);
    // DEV is signed by side for accounts kept in a currency: 200 on T and 50 on K make 150. Other
    // accounts use T minus K under the default currency. The nvl around PARTNER and
    // VARIABLE_SYMBOL keeps rows where these are null, since null matches no LIKE pattern, not
    // even a bare percent sign. SALE_DATE is looked up only when the group's dimension is 13 or
    // 14, where the symbol is an order number.
    QString sql =
        QStringLiteral(
            "select x.FKV_KARTON, x.VARIABLE_SYMBOL, sum(x.T) T_FORG, sum(x.K) K_FORG, "
            "sum(x.T) - sum(x.K) DIF, sum(x.DEV) DIF_DEVIZA, max(x.DEVIZA) DEVIZA, "
            "min(x.DATUM) IN_SALDO_FROM, x.PARTNER, max(x.DIM) DIM, max(x.DEADLINE) DEADLINE, "
            "case when max(x.DIM) in (13, 14) then (select max(v.t_szlafej_teljdat) from talca_szamla_fej v "
            "where v.inv_type_id = 8 and v.t_kistornoz is null and v.t_kitstornoz is null "
            "and v.ordernumber = x.VARIABLE_SYMBOL) end SALE_DATE, "
            "x.CUS_ID, max(x.INVOICE_ID) INVOICE_ID "
            "from (select k.fkv_szamlaszam FKV_KARTON, ") +
        symbol + QStringLiteral(" VARIABLE_SYMBOL, case when ") + partnerCond +
        QStringLiteral(" then c.knyvcim_nev end PARTNER, case when ") + partnerCond +
        QStringLiteral(
            " then c.t_cim_kulsoid end CUS_ID, f.t_osszeg T, f.k_osszeg K, "
            "case when k.curr = 'Y' then case when f.kont_t_k = 'T' then nvl(f.curr_value, 0) "
            "else -nvl(f.curr_value, 0) end else f.t_osszeg - f.k_osszeg end DEV, "
            "case when k.curr = 'Y' then f.iso_code else :pDEF_CURR end DEVIZA, "
            "f.dim2_kont_datum DATUM, d.dim DIM, "
            "case when k.variable_symbol = 'Y' then s.t_szlafej_fizhatdat end DEADLINE, "
            "case when k.variable_symbol = 'Y' and k.fkv_folyoszamlas <> 'N' then s.t_szlafej_kulsoid end "
            "INVOICE_ID ") +
        QString::fromLatin1(kJoins) + QStringLiteral("where f.kont_status = 'K' ") + postingTypeFilter() +
        QStringLiteral(" and ") + QString::fromLatin1(kAccountCondition) +
        QStringLiteral(" and (:pDATE_FROM is null or f.dim2_kont_datum >= :pDATE_FROM) "
                       "and (:pDATE_TO is null or f.dim2_kont_datum <= :pDATE_TO)) x "
                       "where x.FKV_KARTON like nvl(:pFKV_SZAM, '') || '%' "
                       "and nvl(x.PARTNER, ' ') like nvl(:pKNYVCIM_NEV, '') || '%' "
                       "and nvl(x.VARIABLE_SYMBOL, ' ') like nvl(:pVARIABLE, '') || '%' "
                       "group by x.FKV_KARTON, x.PARTNER, x.CUS_ID, x.VARIABLE_SYMBOL ");
    // Despite its name, the box brings in the settled groups: unticked, a group with 1000 on both
    // sides has the difference 0 and is left out.
    if (!chk_opened->isChecked())
        sql += QStringLiteral("having sum(x.T) - sum(x.K) <> 0 ");
    sql += QStringLiteral("order by x.FKV_KARTON, x.VARIABLE_SYMBOL");
    return sql;
}

// Returns false when neither an account nor a symbol is given, or when the query fails; the user
// has been told in both cases.
bool Tsaldo_report::RunReport()
{
    if (foksztol->text().trimmed().isEmpty() && deVariable->text().trimmed().isEmpty()) {
        ExchangeMessage(srText(1005893, "A variabilis szimbólum megadása kötelező!"));
        deVariable->setFocus();
        return false;
    }
    // Ageing without limits has no buckets to fill, so the report runs as a plain one.
    if (chk_ageing->isChecked() && m_limits.isEmpty())
        chk_ageing->setChecked(false);
    if (!loadRows(chk_ageing->isChecked() ? m_limits : QList<int>()))
        return false;
    // The comparison writes into the rows just loaded, so it can only follow loadRows().
    if (chk_invoice->isChecked())
        compareInvoices();
    // Called explicitly because the focus handler was muted by m_busy while the rows were loaded.
    loadPostings();
    return true;
}

// Runs the query and rebuilds the memory table with one more field for each limit. An empty list
// gives the plain report. Callers load the postings afterwards.
bool Tsaldo_report::loadRows(const QList<int> &limits)
{
    m_busy = true;
    // The guard clears the flag on the early return as well; left set, it would stop the lower
    // grid from following the focused row.
    const auto done = qScopeGuard([this] {
        m_busy = false;
        updateButtons();
    });
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        m_report->Close();
        m_report->SetSql({reportSql()});
        BindQueryParam(*m_report, QStringLiteral("pFKV_SZAM"), foksztol->text().trimmed());
        BindQueryParam(*m_report, QStringLiteral("pDATE_FROM"), dayStart(DeskDay(deDateFrom)));
        BindQueryParam(*m_report, QStringLiteral("pDATE_TO"), dayEnd(dateTo()));
        BindQueryParam(*m_report, QStringLiteral("pVARIABLE"), deVariable->text().trimmed());
        BindQueryParam(*m_report, QStringLiteral("pKNYVCIM_NEV"), deCustomer->text().trimmed());
        BindQueryParam(*m_report, QStringLiteral("pDEF_CURR"),
                       dm ? dm->DefaultCurrencyData().currency_iso_code : QString());
        m_report->Open();
    } catch (const std::exception &e) {
        m_report->Close();
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        return false;
    }
    // The memory table: the report's fields, the comparison and one field per bucket.
    m_rows->Close();
    // The old definitions are dropped because the number of bucket fields differs from run to run.
    m_rows->ClearFields();
    m_rows->FieldDefs().Clear();
    for (int i = 0; i < m_report->FieldCount(); ++i) {
        const TField *f = m_report->Fields(i);
        // A field of unknown type is stored as text, and text fields get room for at least 200
        // characters, so a small reported size does not limit the values.
        const TFieldType type = f->DataType() == ftUnknown ? ftString : f->DataType();
        m_rows->FieldDefs().Add(f->FieldName(), type,
                                type == ftString ? std::max(f->Size(), 200) : f->Size());
    }
    // The order of the definitions is binding: report fields, TO_PAY, INFO, then the buckets. The
    // value list below is built by position in the same order.
    m_rows->FieldDefs().Add(QStringLiteral("TO_PAY"), ftFloat);
    m_rows->FieldDefs().Add(QStringLiteral("INFO"), ftString, 100);
    for (const int limit : limits)
        m_rows->FieldDefs().Add(kBucketPrefix + QString::number(limit), ftFloat);
    m_rows->Open();
    const QDate to = dateTo();
    for (m_report->First(); !m_report->Eof(); m_report->Next()) {
        QVariantList values;
        for (int i = 0; i < m_report->FieldCount(); ++i)
            values.append(m_report->Fields(i)->Value());
        // Two empty places for TO_PAY and INFO, which compareInvoices() fills in later.
        values.append(QVariant());
        values.append(QVariant());
        if (!limits.isEmpty()) {
            // Age counts from the payment deadline; a row without one counts from its earliest
            // posting in the period.
            const QString dueText = m_report->FieldByName(QStringLiteral("DEADLINE"))->AsString();
            const QString since = dueText.isEmpty()
                                      ? m_report->FieldByName(QStringLiteral("IN_SALDO_FROM"))->AsString()
                                      : dueText;
            // The first ten characters are the date part: "2024-03-01 00:00:00" becomes
            // 2024-03-01.
            const QDate due = QDate::fromString(since.left(10), QStringLiteral("yyyy-MM-dd"));
            // Due on 2024-03-01 with an end date of 2024-04-15 means 45 days. The number is
            // negative when the deadline lies after the end date. With either date missing the
            // bucket is -1, which matches no index, so all bucket fields get 0.
            const int bucket =
                due.isValid() && to.isValid() ? SaldoAgeBucket(int(due.daysTo(to)), limits) : -1;
            const double dif = m_report->FieldByName(QStringLiteral("DIF"))->AsFloat();
            // The whole balance goes into a single bucket: with limits 30 and 60, bucket 1 and a
            // balance of 500, the fields receive 0 and 500.
            for (int b = 0; b < limits.size(); ++b)
                values.append(b == bucket ? dif : 0.0);
        }
        m_rows->AppendRecord(values);
    }
    m_rows->First();
    tvReport->ApplyArrangement();
    if (chk_by_customers->isChecked())
        tvReport->FullExpand();
    return true;
}

// Reads the postings of the current record of m_rows. The old detail is closed first, so an empty
// report leaves the lower grid empty too.
void Tsaldo_report::loadPostings()
{
    m_items->Close();
    if (!m_rows->Active() || m_rows->IsEmpty()) {
        updateButtons();
        return;
    }
    const QString symbol = QString::fromLatin1(kSymbolExpr);
    // The symbol expression, the joins, the account condition, the period and the posting type
    // filter are shared with reportSql(); changing them in one query only would show postings that
    // do not belong to the balance. Comparing both sides through nvl lets a row without a symbol
    // find the postings without one, as null equals nothing in SQL.
    const QString sql =
        QStringLiteral("select ") + symbol +
        QStringLiteral(
            " \"vs\", f.dim2_kont_datum \"Datum\", f.kont_bizszam \"voucher\", "
            "case when f.kont_t_k = 'T' then k.fkv_szamlaszam end \"md\", "
            "case when f.kont_t_k = 'K' then k.fkv_szamlaszam end \"d\", "
            "f.t_osszeg - f.k_osszeg \"netto\", f.dim3_k_ktg_id \"costcover\", f.kont_megjegyzes \"text\", "
            "paramsname('K_GK_MARKA', :pLANG_ID, f.dim14_k_gkmarka_id) \"modell\", "
            "paramsname('K_CIKKCSOPORT', :pLANG_ID, f.dim16_k_cikkcs_id) \"artgroup\", "
            "c.knyvcim_nev \"partner\", f.ordernumber \"ordernumber\", "
            "paramsname('K_UGYLET', :pLANG_ID, f.dim6_ugylet) \"projekt\", f.kont_id \"kont_id\" ") +
        QString::fromLatin1(kJoins) +
        QStringLiteral("where f.kont_status = 'K' and k.fkv_szamlaszam like :pFKV_SZAM || '%' and ") +
        QString::fromLatin1(kAccountCondition) +
        QStringLiteral(" and (:pDATE_FROM is null or f.dim2_kont_datum >= :pDATE_FROM) "
                       "and (:pDATE_TO is null or f.dim2_kont_datum <= :pDATE_TO) and nvl(") +
        symbol + QStringLiteral(", ' ') = nvl(:pVS, ' ')\n") + postingTypeFilter() +
        QStringLiteral(" order by f.dim2_kont_datum, f.kont_id");
    try {
        m_items->SetSql({sql});
        // The dates are read from the fields again. They still match the loaded rows, because a
        // change of either date closes the report.
        BindQueryParam(*m_items, QStringLiteral("pDATE_FROM"), dayStart(DeskDay(deDateFrom)));
        BindQueryParam(*m_items, QStringLiteral("pDATE_TO"), dayEnd(dateTo()));
        BindQueryParam(*m_items, QStringLiteral("pFKV_SZAM"),
                       m_rows->FieldByName(QStringLiteral("FKV_KARTON"))->AsString());
        BindQueryParam(*m_items, QStringLiteral("pVS"),
                       m_rows->FieldByName(QStringLiteral("VARIABLE_SYMBOL"))->AsString());
        Tdata_mod *dm = Tdata_mod::Instance();
        // Language 1 stands in when no language is set; paramsname needs an id to return the names
        // of model, article group and project.
        BindQueryParam(*m_items, QStringLiteral("pLANG_ID"),
                       dm && dm->CurrentLanguageData().language_id > 0 ? dm->CurrentLanguageData().language_id
                                                                       : 1);
        m_items->Open();
    } catch (const std::exception &e) {
        m_items->Close();
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
    }
    tvItems->ApplyArrangement();
    updateButtons();
}

// Fetches the open items up to the end date in one call, indexes them by symbol and writes the
// invoice balance and a verdict into each row of m_rows. Rows have to be loaded already; the
// caller's tick on chk_invoice is not tested here.
void Tsaldo_report::compareInvoices()
{
    if (!m_rows->Active())
        return;
    chk_ageing->setChecked(false);
    ageing->setReadOnly(true);
    showComparisonColumns(true);
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    m_busy = true;
    // Runs on the error path as well. The grid is arranged once at the end and not after every
    // edited row.
    const auto done = qScopeGuard([this] {
        m_busy = false;
        tvReport->ApplyArrangement();
        updateButtons();
    });
    // Held by a pointer so that it can be closed before the error or the closing message opens,
    // instead of staying up behind it.
    auto wait = std::make_unique<Tfrm_Connecting>(this);
    wait->Label2->setText(srText(9880038, "Folyik a számla egyeztetés, addig igyon egy kávét :-) ... "));
    // The maximum is at least 1, because a Qt progress bar with the range 0 to 0 turns into a busy
    // indicator.
    wait->ZProgressBar1->setRange(0, std::max(1, m_rows->RecordCount()));
    wait->show();
    // m_accountKind is known only for an account taken from the chooser. Anything but V, an empty
    // kind included, asks for the second type, and the same flag tells CompareSaldo() how to
    // compare.
    const bool customers = m_accountKind == QLatin1String("V");
    const QString upTo = dateTo().isValid()
                             ? dateTo().toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" 23:59:51")
                             : QString();
    // The request names its filters explicitly, the unused ones as zero, empty text or empty list;
    // only the type, the two end dates and the switches carry a choice.
    qiro::NamedValueDocument query;
    query.add(QStringLiteral("types"), customers ? 1 : 2);
    for (const char *zero :
         {"in_out", "cash_settlement", "invoice_payable_flag", "kif", "mennytol", "mennyig"})
        query.add(QLatin1String(zero), 0);
    for (const char *empty : {"bank_export", "rendsz", "karsz", "szszs", "self_site", "fiz_tol", "fiz_ig"})
        query.add(QLatin1String(empty), QString());
    for (const char *list : {"cus_ids", "cus_guids", "prefixes"})
        query.add(QLatin1String(list), QVariantList());
    query.add(QStringLiteral("dev"), false);
    query.add(QStringLiteral("ptizedes"), 90.0);
    query.add(QStringLiteral("datig"), upTo);
    query.add(QStringLiteral("vdatig"), upTo);
    for (const char *yes : {"switch_not", "must_show", "all_notballanced"})
        query.add(QLatin1String(yes), QStringLiteral("y"));
    TZRpcClientDBDataset balances;
    try {
        balances.LoadJsonResult(
            dm->GetAppSession()->Call(QStringLiteral("current_accounting.get_account"), {QVariant(query)}));
    } catch (const std::exception &e) {
        wait.reset();
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        return;
    }
    // The first open item of each symbol answers for it.
    QHash<QString, QPair<double, double>> open;
    // A result without the variable_symbol field is treated as having no open items, so every row
    // is then counted as not found.
    if (balances.Active() && balances.FindField(QStringLiteral("variable_symbol")))
        for (balances.First(); !balances.Eof(); balances.Next()) {
            // Symbols are trimmed here and in the loop over the rows; otherwise a trailing blank
            // would make equal symbols miss each other.
            const QString symbol =
                balances.FieldByName(QStringLiteral("variable_symbol"))->AsString().trimmed();
            if (!symbol.isEmpty() && !open.contains(symbol))
                open.insert(symbol, {balances.FieldByName(QStringLiteral("kiegyenlitendo"))->AsFloat(),
                                     balances.FieldByName(QStringLiteral("kiegyenlitendo1"))->AsFloat()});
        }
    int equal = 0, different = 0, missing = 0, done_ = 0;
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next()) {
        const QString symbol = m_rows->FieldByName(QStringLiteral("VARIABLE_SYMBOL"))->AsString().trimmed();
        m_rows->Edit();
        const auto found = open.constFind(symbol);
        if (found == open.constEnd()) {
            // Cleared rather than set to zero, so that "no invoice found" differs from an invoice
            // balance of 0.
            m_rows->FieldByName(QStringLiteral("TO_PAY"))->Clear();
            m_rows->FieldByName(QStringLiteral("INFO"))->SetValue(srText(-10302, "Nincs ilyen szöveg"));
            ++missing;
        } else {
            const TSaldoComparison c =
                CompareSaldo(customers, m_rows->FieldByName(QStringLiteral("DIF"))->AsFloat(), found->first,
                             found->second);
            m_rows->FieldByName(QStringLiteral("TO_PAY"))->SetValue(c.toPay);
            m_rows->FieldByName(QStringLiteral("INFO"))
                ->SetValue(c.equal ? srText(9880039, "Rendben") : srText(9880040, "Eltérés"));
            // The conditional yields the counter itself and not its value, so the increment
            // reaches the chosen variable.
            ++(c.equal ? equal : different);
        }
        m_rows->Post();
        wait->ZProgressBar1->setValue(++done_);
    }
    m_rows->First();
    wait.reset();
    // The counts fill the %d places in order, so equal, different and missing must keep this
    // sequence, also in a translated text.
    ExchangeMessage(
        FormatB(srText(9880041, "Az egyeztetés befejeződött.%b%b%d azonos egyenlegű tétel%b%d eltérő "
                                "egyenlegű tétel%b%d nem található tétel"),
                {equal, different, missing}));
}

// Turns the typed limits into grid columns and, when an account or a symbol is given, loads the
// report with buckets at once, without waiting for OK.
void Tsaldo_report::applyAgeing()
{
    const QString text = ageing->text();
    // The validator restricts typing only, so the text is checked once more before it is split
    // into limits.
    if (!SaldoAgeTextAllowed(text)) {
        ExchangeMessage(srText(9880042, "A korosítás határai csak számjegyek és vesszők lehetnek!"));
        ageing->setFocus();
        return;
    }
    // Columns of an earlier list go before the new ones come.
    removeBucketColumns();
    m_limits = SaldoAgeLimits(text);
    if (m_limits.isEmpty())
        return;
    // Captions and limits are paired by index: caption i belongs to the field wperiod_ plus limit
    // i.
    const QStringList captions = SaldoAgeCaptions(m_limits);
    for (int i = 0; i < m_limits.size(); ++i) {
        TZcxGridDBColumn *c = tvReport->CreateColumn();
        c->setObjectName(QStringLiteral("tvReport_") + kBucketPrefix + QString::number(m_limits.at(i)));
        c->SetFieldName(kBucketPrefix + QString::number(m_limits.at(i)));
        c->SetCaption(captions.at(i));
        c->SetWidth(70);
        c->SetHeaderAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amountColumn(c, true);
    }
    // RunReport() would refuse to run without an account and a symbol; the columns and m_limits
    // stay ready for the next OK.
    if (foksztol->text().trimmed().isEmpty() && deVariable->text().trimmed().isEmpty())
        return;
    loadRows(m_limits);
    loadPostings();
}

void Tsaldo_report::removeBucketColumns()
{
    // Goes backwards because a deletion shifts the later columns down: deleting column 14 first
    // would move 15 into its place, and a forward loop would skip it.
    for (int i = tvReport->ColumnCount() - 1; i >= 0; --i)
        if (tvReport->GetColumn(i)->FieldName().startsWith(kBucketPrefix))
            tvReport->DeleteColumn(tvReport->GetColumn(i));
}

void Tsaldo_report::showComparisonColumns(bool visible)
{
    for (const char *field : {"TO_PAY", "INFO"})
        tvReport->ColumnByFieldName(QLatin1String(field))->SetVisible(visible);
}

// Expects the new state of the box to be set already. It is called by the click and also by
// eventFilter() when the limits are emptied.
void Tsaldo_report::ageingToggled()
{
    if (chk_ageing->isChecked()) {
        ageing->setReadOnly(false);
        // Ageing and comparison exclude each other; compareInvoices() does the same in the other
        // direction.
        chk_invoice->setChecked(false);
        showComparisonColumns(false);
        if (!ageing->text().isEmpty())
            applyAgeing();
        ageing->setFocus();
        return;
    }
    ageing->setReadOnly(true);
    // The limits go first, so that a later RunReport() finds no old buckets to fill.
    m_limits.clear();
    removeBucketColumns();
    // An open report is reloaded with no limits to rid the memory table of its bucket fields; a
    // closed one needs nothing.
    if (m_report->Active()) {
        loadRows({});
        loadPostings();
    }
}

// Ticked, the rows are grouped by account, then by partner, and sorted by deadline within a
// partner. Unticked, the saved layout returns. Only the grid changes; no data is read again.
void Tsaldo_report::groupingToggled()
{
    TZcxGridDBColumn *account = tvReport->ColumnByFieldName(QStringLiteral("FKV_KARTON"));
    TZcxGridDBColumn *partner = tvReport->ColumnByFieldName(QStringLiteral("PARTNER"));
    TZcxGridDBColumn *deadline = tvReport->ColumnByFieldName(QStringLiteral("DEADLINE"));
    if (chk_by_customers->isChecked()) {
        for (const char *field : {"TO_PAY", "INFO", "SALE_DATE"})
            tvReport->ColumnByFieldName(QLatin1String(field))->SetVisible(false);
        tvReport->OptionsView.SetGroupByBox(false);
        account->SetVisible(false);
        account->SetSortOrder(qiro::grid::SortOrder::Ascending);
        // The indexes build on each other: account 0 and partner 1 are the group levels, and the
        // deadline takes sort position 2 behind them.
        account->SetGroupIndex(0);
        partner->SetVisible(false);
        partner->SetSortOrder(qiro::grid::SortOrder::Ascending);
        partner->SetGroupIndex(1);
        deadline->SetSortOrder(qiro::grid::SortOrder::Ascending);
        deadline->SetSortIndex(2);
        tvReport->SetGroupFootersVisible(true);
        // The account column is hidden while grouped, so the caption above the grid repeats the
        // account filter and the period.
        SetGridLevelCaption(
            gridReport, srText(9880012, "Főkönyvi karton") + QStringLiteral(" : ") + foksztol->text() +
                            QStringLiteral(", ") + srText(9880013, "Dátumtól") + u' ' + deDateFrom->text() +
                            QStringLiteral(" - ") + srText(9880014, "Dátumig") + u' ' + deDateTo->text());
        tvReport->ApplyArrangement();
        tvReport->FullExpand();
        return;
    }
    SetGridLevelCaption(gridReport, QString());
    // Grouping hid both columns, so they are shown again as they leave the groups.
    for (TZcxGridDBColumn *c : {account, partner}) {
        c->SetGroupIndex(-1);
        c->SetVisible(true);
    }
    deadline->SetSortOrder(qiro::grid::SortOrder::None);
    tvReport->SetGroupFootersVisible(false);
    // Loaded after the ungrouping, it brings the columns back as they were last saved, including
    // SALE_DATE, which the grouping had hidden.
    LoadGridLayout(QStringLiteral("SALDO_REPORT"), tvReport);
    tvReport->ApplyArrangement();
}

// The number and the kind of the account change together: a choice sets both and a cancelled
// choice clears both, so compareInvoices() does not work with the kind of an earlier account.
void Tsaldo_report::chooseAccount()
{
    TLedgerAccountChoice choice;
    choice.owner = this;
    choice.account.FKV_SZAMLASZAM = foksztol->text().trimmed();
    if (TAccountingServices::SelectLedgerAccount(choice)) {
        // setText() also resets the field's modified flag, so leaving the field afterwards does
        // not open the chooser again.
        foksztol->setText(choice.account.FKV_SZAMLASZAM);
        m_accountKind = choice.account.fkv_folyoszamlas;
    } else {
        foksztol->clear();
        m_accountKind.clear();
    }
    resetResult();
}

void Tsaldo_report::chooseCustomer()
{
    AccountingPartnerRecord partner;
    partner.name = deCustomer->text().trimmed();
    // Unlike the account, a cancelled choice keeps the typed text, which the report uses as a
    // prefix of the partner's name.
    if (TAccountingServices::SelectAccountingPartner(this, partner))
        deCustomer->setText(partner.name);
    resetResult();
}

// The grid knows only kont_id, so the posting is read in full to find the type of its document and
// the key of that document.
void Tsaldo_report::showPosting()
{
    if (!m_items->Active() || m_items->IsEmpty() || m_items->FieldByName(QStringLiteral("kont_id"))->IsNull())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBQuery q;
    q.SetOwner(this);
    q.SetSession(dm ? dm->GetAppSession() : nullptr);
    q.SetBackendName(kBackend);
    try {
        q.SetSql({QStringLiteral("SELECT * FROM fkv_forgalom WHERE kont_id = :pid")});
        BindQueryParam(q, QStringLiteral("pid"),
                       m_items->FieldByName(QStringLiteral("kont_id"))->AsInteger());
        q.Open();
    } catch (const std::exception &e) {
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        return;
    }
    // The id must lead to exactly one posting; one deleted since the report was loaded ends here
    // with a message.
    if (q.RecordCount() != 1) {
        ExchangeMessage(srText(9001207, "Nem található a könyvelési tétel!"));
        return;
    }
    // Pairs the first letter of the document type with the field holding the key of its header:
    // type S takes its key from T_SZLAFEJ_ID.
    static const struct
    {
        char kind;
        const char *field;
    } documentFields[] = {{'B', "T_BANKFEJ_ID"}, {'E', "T_EGYEBFEJ_ID"}, {'L', "T_BEFEJ_ID"},
                          {'P', "T_PTARFEJ_ID"}, {'S', "T_SZLAFEJ_ID"},  {'V', "K_VEGYES_FEJID"}};
    TPostingWindowRequest request;
    request.kind = q.FieldByName(QStringLiteral("BIZONYLATTIPUS"))->AsString().left(1).toUpper();
    for (const auto &d : documentFields)
        if (request.kind == QChar::fromLatin1(d.kind))
            request.key = q.FieldByName(QLatin1String(d.field))->AsString();
    // Type N has no field in the table; its window is opened by the year, the first four
    // characters of the posting date, so 2024-03-05 gives 2024.
    if (request.kind == QLatin1String("N"))
        request.key = q.FieldByName(QStringLiteral("DIM2_KONT_DATUM"))->AsString().left(4);
    // The balances are queried again only when the window reports a change, which spares a reload
    // after mere viewing.
    if (TAccountingServices::ShowPosting(request) && request.changed)
        RunReport();
}

// Each condition tests Active() and IsEmpty() first, and && stops there, so no field is looked up
// in a closed or empty dataset. It has to be called after every opening or closing of m_rows or
// m_items.
void Tsaldo_report::updateButtons()
{
    const bool row = m_rows->Active() && !m_rows->IsEmpty();
    const bool posting = m_items->Active() && !m_items->IsEmpty() &&
                         !m_items->FieldByName(QStringLiteral("kont_id"))->IsNull();
    btnKontir->setEnabled(posting);
    btnCusAccount->setEnabled(row && m_rows->FieldByName(QStringLiteral("CUS_ID"))->AsInteger() > 0);
    btnVehicle->setEnabled(row &&
                           !m_rows->FieldByName(QStringLiteral("VARIABLE_SYMBOL"))->AsString().isEmpty());
    for (QPushButton *b : {btnPrint, btnTxt, btnXls})
        b->setEnabled(row);
}

bool Tsaldo_report::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // isModified() is true only after typing, so tabbing through a filled field does not open
        // the chooser.
        if (watched == foksztol && !foksztol->text().trimmed().isEmpty() && foksztol->isModified()) {
            // Reset before the chooser opens, so that another loss of focus without new typing
            // does not ask a second time.
            foksztol->setModified(false);
            chooseAccount();
        } else if (watched == ageing && chk_ageing->isChecked() && ageing->isModified()) {
            ageing->setModified(false);
            if (ageing->text().isEmpty()) {
                chk_ageing->setChecked(false);
                // Called by hand because setChecked() emits no clicked signal; it removes the
                // bucket columns and reloads an open report.
                ageingToggled();
            } else {
                applyAgeing();
            }
        }
    }
    // The event is passed on in any case, since the field still needs its own focus handling.
    return TZForm::eventFilter(watched, event);
}

// OK-like and cancel-like endings both pass through here, so the size and the two layouts are
// saved however the window closes. The keys must match those loaded in the constructor.
void Tsaldo_report::done(int result)
{
    SaveExchangeFormDimensions(this);
    SaveGridLayout(QStringLiteral("SALDO_REPORT"), tvReport);
    SaveGridLayout(QStringLiteral("SALDO_REPORT_ITEMS"), tvItems);
    TZForm::done(result);
}

void ShowSaldoReport(QWidget *owner)
{
    ShowExchangeModal<Tsaldo_report>(owner);
}

void RegisterSaldoReport()
{
    RegisterExchangeOpener(QStringLiteral("Open_saldo_report"), &ShowSaldoReport);
}
