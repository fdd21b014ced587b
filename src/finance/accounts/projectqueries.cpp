/*
 * Shows and prints the invoices and internal vouchers booked on projects, with customer amounts
 * set against supplier amounts. One SQL builder serves two modal windows and the printed list:
 * used as it stands it gives document lines, and wrapped in a grouping select it gives one balance
 * per project. The text contains only the parameters its filter calls for, so the same unchanged
 * filter has to go to ProjectLinesSql and then to BindProjectLines before the query is opened. The
 * first window sums the lines of one project itself; the second lists balances and reloads the
 * lines as the focused project changes. Both drop their results when the criteria change.
 */
#include "finance/accounts/projectqueries.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "finance/desks/deskgrid.h"
#include "invoicing/sell/sellform.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/register/registerservices.h"
#include "parts/common/partsservices.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Read as UTF-8 because the captions contain accented letters.
QString pqText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QPushButton *pqButton(QWidget *owner, const char *name, int textId, const char *text)
{
    auto *button = new QPushButton(pqText(textId, text), owner);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The amounts with two decimals when the home currency has decimals, else without.
QString pqAmountFormat()
{
    // Without a data module the format has no decimals. An amount of 1234.56 shows as 1,234.56
    // with decimals and as 1,235 without.
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->DefaultCurrencyData().currency_decimal > 0 ? QStringLiteral(",##0.00;-,##0.00")
                                                                : QStringLiteral(",##0;-,##0");
}

// An empty to-date after a from-date becomes today plus 400 days, and is shown so.
void pqCompleteDates(TZDateEdit *from, TZDateEdit *to)
{
    // ProjectLinesSql looks at the from-date alone to decide on a period and then needs both ends,
    // so the open end is filled in here. A to-date standing alone is left as it is and limits
    // nothing.
    if (DeskDay(from).isValid() && !DeskDay(to).isValid())
        to->SetDate(qiro::ToDateTime(qiro::ClockToday().addDays(400)));
}

// The dash stays even when an end is missing: a from-date alone ends in a dash, and two empty
// fields give just "-".
QString pqPeriodText(TZDateEdit *from, TZDateEdit *to)
{
    return (from->HasDateText() ? from->MaskedText().trimmed() : QString()) + QStringLiteral("-") +
           (to->HasDateText() ? to->MaskedText().trimmed() : QString());
}

void pqFormatAmounts(TZcxGridDBTableView *view, std::initializer_list<const char *> fields)
{
    // The format is worked out once per call. A field without a column in this view is passed
    // over.
    const QString format = pqAmountFormat();
    for (const char *field : fields)
        if (auto *column = view->ColumnByFieldName(QLatin1String(field)))
            column->DisplayFormat = format;
}

QVariant pqRowValue(TZcxGridDBTableView *view, TZRpcClientDBQuery *rows, const char *field)
{
    // Goes from the focused grid row to the dataset position and then to the field. A break
    // anywhere on that way gives an invalid QVariant, which callers read as an empty text or as 0.
    const int row = view->FocusedRowIndex();
    const int position = row >= 0 && rows->Active() ? view->RowPosition(row) : -1;
    const TField *f = position >= 0 ? rows->FindField(QLatin1String(field)) : nullptr;
    return f ? rows->ValueAt(position, f) : QVariant();
}

void pqOpenFocusedLine(QWidget *owner, TZcxGridDBTableView *view, TZRpcClientDBQuery *rows)
{
    // With rows present but none focused, the id comes out as 0 and ShowProjectLineDocument does
    // nothing.
    if (!rows->Active() || rows->RecordCount() == 0)
        return;
    ShowProjectLineDocument(owner, pqRowValue(view, rows, "tipus").toString(),
                            pqRowValue(view, rows, "bekitipus").toString(), pqRowValue(view, rows, "pid").toInt());
}

} // namespace

// Builds one statement from two halves joined by union all: invoices under type 'S' and internal
// vouchers under type 'V'. The project condition keeps its own %1 for the table alias and is used
// twice, with "it" for invoice items and "ii" for voucher items. A project list must start and end
// with a comma: ",A1,B2," contains ",A1,", while a bare "A1" would also be found inside "A12".
QString ProjectLinesSql(const TProjectLineFilter &filter)
{
    // Chosen projects, one project, or (neither given) every project.
    const QString project = !filter.projectList.isEmpty() ? QStringLiteral("instr(:pprojects, ',' || %1.projectguid || ',') > 0")
                            : !filter.project.isEmpty()   ? QStringLiteral("%1.projectguid = :pproject")
                                                          : QStringLiteral("%1.projectguid is not null");
    // The status condition goes into both halves through the same placeholder; 0 leaves the status
    // open.
    const QString status = filter.status > 0 ? QStringLiteral(" and p.proj_status = :pstat") : QString();
    // The from-date alone switches the period on, so a filter with a valid from-date must carry a
    // valid to-date too. Both ends are included, and substr cuts off any time of day, so a
    // document of the last day still counts.
    const bool dated = filter.from.isValid();
    // An invoice's amounts land on one side: inv_typ null fills the s columns, 'y' the v columns.
    // A 'y' invoice of 100 net and 27 tax gives vnetto 100, vafa 27, vszla 127 and zeros for the
    // supplier. Vouchers count on the v side with no tax. byDeadline changes the date shown and
    // sorted by, while the period still tests perform_date. The union is sorted by column
    // position: project name, date, document number. All the texts go into one arg call, so what
    // is inserted is not searched for placeholders again.
    return QStringLiteral(
               "select p.proj_name, p.proj_id, c.cus_name, 'S' tipus, i.%1 dat, i.filing_prefix szlasz, i.memo1, "
               "case when inv_typ(i.inv_type_id) is null then sum(it.netto) else 0 end snetto, "
               "case when inv_typ(i.inv_type_id) is null then sum(it.tax_value) else 0 end safa, "
               "case when inv_typ(i.inv_type_id) is null then sum(it.netto + it.tax_value) else 0 end sszla, "
               "case when inv_typ(i.inv_type_id) = 'y' then sum(it.netto) else 0 end vnetto, "
               "case when inv_typ(i.inv_type_id) = 'y' then sum(it.tax_value) else 0 end vafa, "
               "case when inv_typ(i.inv_type_id) = 'y' then sum(it.netto + it.tax_value) else 0 end vszla, "
               "inv_typ(i.inv_type_id) bekitipus, i.inv_id pid "
               "from invoice i join inv_item it on it.inv_id = i.inv_id join projects p on p.proj_id = "
               "it.projectguid left join customer c on c.cus_id = i.cus_id where %2%3%4 "
               "group by p.proj_name, p.proj_id, c.cus_name, i.%1, i.filing_prefix, i.memo1, i.inv_id, i.inv_type_id "
               "union all "
               "select p.proj_name, p.proj_id, c.cus_name, 'V', iv.voucher_date, prefix_str(iv.voucher_prefix, "
               "iv.voucher_year, iv.voucher_serial), iv.memo, 0, 0, 0, sum(coalesce(ii.inv_netto, ii.value)), 0, "
               "sum(coalesce(ii.inv_netto, ii.value)), 'y', iv.voucher_id "
               "from internal_voucher_head iv join internal_voucher_item ii on ii.voucher_id = iv.voucher_id join "
               "projects p on p.proj_id = ii.projectguid left join customer c on c.cus_id = iv.cus_id where %5%3%6 "
               "group by p.proj_name, p.proj_id, c.cus_name, iv.voucher_date, iv.voucher_prefix, iv.voucher_year, "
               "iv.voucher_serial, iv.memo, iv.voucher_id "
               "order by 1, 5, 6")
        .arg(filter.byDeadline ? QStringLiteral("deadline_date") : QStringLiteral("perform_date"),
             project.arg(QStringLiteral("it")), status,
             dated ? QStringLiteral(" and substr(i.perform_date, 1, 10) between :pdattol and :pdatig") : QString(),
             project.arg(QStringLiteral("ii")),
             dated ? QStringLiteral(" and substr(iv.voucher_date, 1, 10) between :pdattol and :pdatig") : QString());
}

// Takes the same branches as ProjectLinesSql, in the same order of precedence: a project list wins
// over a single project, and with neither no project parameter is set. A condition added there
// needs its parameter here, under the same test.
void BindProjectLines(TZRpcClientDBQuery &query, const TProjectLineFilter &filter)
{
    using qiro::masterdata::SetRegisterParam;
    if (!filter.projectList.isEmpty())
        SetRegisterParam(query, QStringLiteral("pprojects"), filter.projectList);
    else if (!filter.project.isEmpty())
        SetRegisterParam(query, QStringLiteral("pproject"), filter.project);
    if (filter.status > 0)
        SetRegisterParam(query, QStringLiteral("pstat"), filter.status);
    if (filter.from.isValid()) {
        // ISO text such as 2024-03-05 has the ten characters that the statement's substr leaves,
        // and it sorts as text in date order.
        SetRegisterParam(query, QStringLiteral("pdattol"), filter.from.toString(Qt::ISODate));
        SetRegisterParam(query, QStringLiteral("pdatig"), filter.to.toString(Qt::ISODate));
    }
}

void ShowProjectLineDocument(QWidget *owner, const QString &kind, const QString &direction, int id)
{
    // An id of 0 is what a missing row or field turns into, so it ends here quietly.
    if (id <= 0)
        return;
    // The kind has to be tested before the direction: voucher lines also carry 'y' as their
    // direction and would otherwise open as sales invoices.
    if (kind == QLatin1String("V")) {
        int voucher = id;
        ShowInternalVoucher(owner, 0, voucher, QString(), false, true, QString());
    } else if (direction != QLatin1String("y")) {
        TPartsServices::ShowSupplierInvoice(owner, 0, id);
    } else {
        int invoice = id;
        ShowSellInvoice(owner, 0, invoice, QString(), false, true, false, false, false, false, 0, false, false,
                        QString());
    }
}

namespace {

// The lines' grid columns, shared by the two windows.
void pqLineColumns(TZcxGridDBTableView *view)
{
    // The field names are the column names of the first half of ProjectLinesSql, which name the
    // whole union; renaming one there means renaming it here. The captions come from the language
    // table by number.
    AddDeskColumns(view, {{"dat", 1000293, "Dátum"},
                          {"cus_name", 1006091, "Partner"},
                          {"memo1", 9790074, "Megjegyzés"},
                          {"szlasz", 1002367, "Számlaszám"},
                          {"vnetto", 1005742, "Vevő netto"},
                          {"vafa", 1005745, "Vevő ÁFA"},
                          {"vszla", 1005746, "Összeg szla."},
                          {"snetto", 1005741, "Szall.netto"},
                          {"safa", 1005748, "Összeg kif."},
                          {"sszla", 1005747, "Összeg szla."},
                          {"proj_name", 9790075, "Projekt"}});
    // Has to follow AddDeskColumns, since the format is set on columns found by name.
    pqFormatAmounts(view, {"vnetto", "vafa", "vszla", "snetto", "safa", "sszla"});
    view->ColumnByFieldName(QStringLiteral("cus_name"))->SetWidth(170);
    view->ColumnByFieldName(QStringLiteral("proj_name"))->SetWidth(170);
}

} // namespace

TFrm_projectl::TFrm_projectl(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("Frm_projectl"));
    setWindowTitle(pqText(1006196, "Project lekérdezés"));
    // The query and its source are owned by the window's members and not by Qt, which is why the
    // destructor detaches the view.
    m_lines = std::make_unique<TZRpcClientDBQuery>();
    m_lines->SetSession(qiro::masterdata::RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_lines.get());
    e_project = new QLineEdit(this);
    e_project->setObjectName(QStringLiteral("e_project"));
    // The text can be changed only through the chooser, so what is shown and projectKey stay in
    // step.
    e_project->setReadOnly(true);
    b_project = pqButton(this, "b_project", 0, "&---");
    dattol = new TZDateEdit(this);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(this);
    datig->setObjectName(QStringLiteral("datig"));
    b_search = pqButton(this, "b_search", 1005045, "Keresés");
    b_search->setDefault(true);
    b_item = pqButton(this, "b_item", 1005074, "Tétel");
    b_list = pqButton(this, "b_list", 1005044, "Lista");
    b_exit = pqButton(this, "b_exit", 1005009, "Kilép");
    auto *criteria = new QGridLayout;
    criteria->addWidget(DeskLabel(pqText(9790075, "Projekt"), e_project), 0, 0);
    criteria->addWidget(e_project, 0, 1, 1, 3);
    criteria->addWidget(b_project, 0, 4);
    criteria->addWidget(DeskLabel(pqText(1005047, "Dátumtól"), dattol), 1, 0);
    criteria->addWidget(dattol, 1, 1);
    criteria->addWidget(DeskLabel(pqText(1005048, "Dátumig"), datig), 1, 2);
    criteria->addWidget(datig, 1, 3);
    // Dates set by code do not raise textEdited, so the button clears the results through this
    // callback.
    b_interval = DeskDateIntervalButton(this, dattol, datig, 3, pqText(1006196, "Project lekérdezés"),
                                        [this] { clearResults(); });
    criteria->addWidget(b_interval, 1, 4);
    criteria->addWidget(b_search, 1, 5);
    auto *grid = new TZcxGrid(this);
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    pqLineColumns(tv);
    tv->SetDataSource(m_source.get());
    lbl_cus_total = new QLabel(this);
    lbl_cus_total->setObjectName(QStringLiteral("lbl_cus_total"));
    lbl_sup_total = new QLabel(this);
    lbl_sup_total->setObjectName(QStringLiteral("lbl_sup_total"));
    lbl_cus_balance = new QLabel(this);
    lbl_cus_balance->setObjectName(QStringLiteral("lbl_cus_balance"));
    lbl_sup_balance = new QLabel(this);
    lbl_sup_balance->setObjectName(QStringLiteral("lbl_sup_balance"));
    auto *totals = new QGridLayout;
    totals->addWidget(new QLabel(pqText(1005739, "Netto összesen"), this), 0, 0);
    totals->addWidget(new QLabel(pqText(1005742, "Vevő netto"), this), 0, 1);
    totals->addWidget(lbl_cus_total, 0, 2);
    totals->addWidget(new QLabel(pqText(1005741, "Szall.netto"), this), 0, 3);
    totals->addWidget(lbl_sup_total, 0, 4);
    totals->addWidget(new QLabel(pqText(1005740, "Netto egyenleg"), this), 1, 0);
    totals->addWidget(lbl_cus_balance, 1, 2);
    totals->addWidget(lbl_sup_balance, 1, 4);
    totals->setColumnStretch(5, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_item);
    buttons->addWidget(b_list);
    buttons->addStretch();
    buttons->addWidget(b_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(grid, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    resize(1060, 560);
    connect(b_project, &QPushButton::clicked, this, &TFrm_projectl::b_projectClick);
    for (TZDateEdit *date : {dattol, datig})
        connect(date, &QLineEdit::textEdited, this, [this] { clearResults(); });
    connect(b_search, &QPushButton::clicked, this, &TFrm_projectl::Search);
    connect(b_item, &QPushButton::clicked, this, &TFrm_projectl::b_itemClick);
    connect(tv, &QAbstractItemView::doubleClicked, this, &TFrm_projectl::b_itemClick);
    connect(b_list, &QPushButton::clicked, this, &TFrm_projectl::b_listClick);
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the starting state: no project is chosen yet, so searching is disabled.
    clearResults();
}

TFrm_projectl::~TFrm_projectl()
{
    // The dataset members are destroyed before the child widgets, so the view lets go of them
    // first.
    tv->SetDataSource(nullptr);
}

// Brings the window back to its state before a search, but leaves the criteria alone, so Search
// can call it too. It reads projectKey for the search button and therefore has to run after any
// change of the key.
void TFrm_projectl::clearResults()
{
    m_lines->Close();
    for (QLabel *l : {lbl_cus_total, lbl_sup_total, lbl_cus_balance, lbl_sup_balance})
        l->clear();
    b_search->setEnabled(!projectKey.isEmpty());
    b_item->setEnabled(false);
    b_list->setEnabled(false);
}

void TFrm_projectl::b_projectClick()
{
    // The project chosen before is forgotten first: a cancelled choice leaves none.
    projectKey.clear();
    e_project->clear();
    QString key, name;
    if (TNeighbourServices::SelectProjectForSearch(this, key, name) && !key.isEmpty()) {
        projectKey = key;
        // A project without a name is shown by its key, so the field is not left blank after a
        // valid choice.
        e_project->setText(name.isEmpty() ? key : name);
    }
    clearResults();
}

void TFrm_projectl::Search()
{
    if (projectKey.isEmpty())
        return;
    // Has to come before the filter is built, since the filter reads the to-date that may be
    // filled in here.
    pqCompleteDates(dattol, datig);
    const TProjectLineFilter filter{.project = projectKey, .from = DeskDay(dattol), .to = DeskDay(datig)};
    // Empties the totals as well, so a failed query leaves no figures from the search before.
    clearResults();
    try {
        m_lines->SetSql({ProjectLinesSql(filter)});
        BindProjectLines(*m_lines, filter);
        m_lines->Open();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // The net amounts of the two sides are added up from the loaded rows, with no second query.
    // Customer lines of 1000 and 500 against a supplier line of 600 give totals of 1500 and 600
    // and a balance of 900 under the customer side. The balance is shown without a sign, so its
    // place tells which side is larger; equal sides put 0 under the customer. The other balance
    // label stays blank from clearResults.
    double customer = 0, supplier = 0;
    for (int i = 0; i < m_lines->RecordCount(); ++i) {
        customer += m_lines->ValueAt(i, m_lines->FieldByName(QStringLiteral("vnetto"))).toDouble();
        supplier += m_lines->ValueAt(i, m_lines->FieldByName(QStringLiteral("snetto"))).toDouble();
    }
    const QString format = pqAmountFormat();
    lbl_cus_total->setText(FormatNumberText(format, customer));
    lbl_sup_total->setText(FormatNumberText(format, supplier));
    // The balance stands under the larger side.
    (customer >= supplier ? lbl_cus_balance : lbl_sup_balance)->setText(FormatNumberText(format, qAbs(customer - supplier)));
    const bool any = m_lines->RecordCount() > 0;
    b_item->setEnabled(any);
    b_list->setEnabled(any);
    tv->setFocus();
}

void TFrm_projectl::b_itemClick()
{
    pqOpenFocusedLine(this, tv, m_lines.get());
}

void TFrm_projectl::b_listClick()
{
    qiro::masterdata::ShowRegisterList(this, tv, e_project->text() + u' ' + pqPeriodText(dattol, datig));
}

TFrm_projectek::TFrm_projectek(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("Frm_projectek"));
    setWindowTitle(pqText(1006196, "Project lekérdezés"));
    // Two independent queries: one for the balance per project, one for the lines of the focused
    // project, so moving through the balances leaves the balance query open.
    m_balances = std::make_unique<TZRpcClientDBQuery>();
    m_balances->SetSession(qiro::masterdata::RegisterSession());
    m_lines = std::make_unique<TZRpcClientDBQuery>();
    m_lines->SetSession(qiro::masterdata::RegisterSession());
    m_balanceSource = std::make_unique<TDataSource>();
    m_balanceSource->SetDataSet(m_balances.get());
    m_lineSource = std::make_unique<TDataSource>();
    m_lineSource->SetDataSet(m_lines.get());
    rg_status = new QComboBox(this);
    rg_status->setObjectName(QStringLiteral("rg_status"));
    const QStringList statuses = DeskItems(1005754, {QStringLiteral("Aktiv"), QStringLiteral("Lezart"),
                                                      QStringLiteral("Torolt")});
    // The entries carry the status numbers from 2 upwards, so the three default names stand for 2,
    // 3 and 4. As none of them is 0, ProjectLinesSql puts the status condition into each balance
    // query.
    for (int i = 0; i < statuses.size(); ++i)
        rg_status->addItem(statuses.at(i), i + 2);
    e_projects = new QLineEdit(this);
    e_projects->setObjectName(QStringLiteral("e_projects"));
    e_projects->setReadOnly(true);
    b_projects = pqButton(this, "b_projects", 0, "&---");
    dattol = new TZDateEdit(this);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(this);
    datig->setObjectName(QStringLiteral("datig"));
    cbx_items = new QCheckBox(pqText(1005143, "Tételek"), this);
    cbx_items->setObjectName(QStringLiteral("cbx_items"));
    b_search = pqButton(this, "b_search", 1005045, "Keresés");
    b_search->setDefault(true);
    b_item = pqButton(this, "b_item", 1005074, "Tétel");
    b_sheet = pqButton(this, "b_sheet", 1005758, "Egyenlegekről táblázat");
    b_list = pqButton(this, "b_list", 1005044, "Lista");
    b_exit = pqButton(this, "b_exit", 1005009, "Kilép");
    auto *criteria = new QGridLayout;
    criteria->addWidget(DeskLabel(pqText(1005756, "Projektek"), rg_status), 0, 0);
    criteria->addWidget(rg_status, 0, 1);
    criteria->addWidget(e_projects, 0, 2, 1, 2);
    criteria->addWidget(b_projects, 0, 4);
    criteria->addWidget(DeskLabel(pqText(1005757, "Bizonylat dátuma"), dattol), 1, 0);
    criteria->addWidget(dattol, 1, 1);
    criteria->addWidget(datig, 1, 2);
    b_interval = DeskDateIntervalButton(this, dattol, datig, 3, pqText(1006196, "Project lekérdezés"),
                                        [this] { clearResults(); });
    criteria->addWidget(b_interval, 1, 3);
    criteria->addWidget(cbx_items, 1, 4);
    criteria->addWidget(b_search, 1, 5);
    auto *balanceGrid = new TZcxGrid(this);
    tvBalances = balanceGrid->CreateView();
    tvBalances->setObjectName(QStringLiteral("tvBalances"));
    AddDeskColumns(tvBalances, {{"proj_name", 9790075, "Projekt"},
                                {"vnetto", 1005742, "Vevő nettó"},
                                {"snetto", 1005741, "Szall.netto"},
                                {"egyenleg", 1005753, "Egyenleg"}});
    tvBalances->ColumnByFieldName(QStringLiteral("proj_name"))->SetWidth(220);
    pqFormatAmounts(tvBalances, {"vnetto", "snetto", "egyenleg"});
    tvBalances->SetDataSource(m_balanceSource.get());
    m_lineGrid = new TZcxGrid(this);
    tvLines = m_lineGrid->CreateView();
    tvLines->setObjectName(QStringLiteral("tvLines"));
    pqLineColumns(tvLines);
    tvLines->SetDataSource(m_lineSource.get());
    // The lines and their button start hidden, in step with the unticked box; the toggled handler
    // below shows and hides the two together.
    m_lineGrid->hide();
    b_item->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_item);
    buttons->addWidget(b_sheet);
    buttons->addWidget(b_list);
    buttons->addStretch();
    buttons->addWidget(b_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(balanceGrid, 1);
    layout->addWidget(m_lineGrid, 1);
    layout->addLayout(buttons);
    resize(1060, 600);
    connect(b_projects, &QPushButton::clicked, this, &TFrm_projectek::b_projectsClick);
    // A new status, a new date or a visit to the project field starts the choice afresh.
    connect(rg_status, &QComboBox::currentIndexChanged, this, &TFrm_projectek::forgetProjects);
    for (TZDateEdit *date : {dattol, datig})
        connect(date, &QLineEdit::textEdited, this, &TFrm_projectek::forgetProjects);
    // A line edit has no signal for gaining the focus, so the visit to the field is caught in
    // eventFilter.
    e_projects->installEventFilter(this);
    // Ticking the box loads the lines at once, as moves between projects load nothing while the
    // lines are hidden.
    connect(cbx_items, &QCheckBox::toggled, this, [this](bool on) {
        m_lineGrid->setVisible(on);
        b_item->setVisible(on);
        if (on)
            loadLines();
    });
    connect(tvBalances, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (cbx_items->isChecked())
            loadLines();
    });
    connect(b_search, &QPushButton::clicked, this, &TFrm_projectek::Search);
    connect(b_item, &QPushButton::clicked, this, &TFrm_projectek::b_itemClick);
    connect(tvLines, &QAbstractItemView::doubleClicked, this, &TFrm_projectek::b_itemClick);
    connect(b_sheet, &QPushButton::clicked, this, &TFrm_projectek::b_sheetClick);
    connect(b_list, &QPushButton::clicked, this, &TFrm_projectek::b_listClick);
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    clearResults();
}

TFrm_projectek::~TFrm_projectek()
{
    // Both views are detached, as each would otherwise outlive the dataset it shows.
    tvBalances->SetDataSource(nullptr);
    tvLines->SetDataSource(nullptr);
}

bool TFrm_projectek::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == e_projects && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Focus changes caused by switching windows or by a popup menu do not count as a visit, so
        // looking at another program does not cost the user the chosen projects. The event goes on
        // to the base class in either case.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            forgetProjects();
    }
    return TZForm::eventFilter(watched, event);
}

// Drops the choice together with the results found for it. Search must not call this but
// clearResults, or it would lose the projects it is about to look for.
void TFrm_projectek::forgetProjects()
{
    projectList.clear();
    e_projects->clear();
    clearResults();
}

void TFrm_projectek::clearResults()
{
    // Both datasets go together, since the lines belong to a row of the balances. The search
    // button stays enabled, unlike in the one-project window, because an empty choice is a valid
    // search here.
    m_balances->Close();
    m_lines->Close();
    b_sheet->setEnabled(false);
    b_list->setEnabled(false);
}

void TFrm_projectek::b_projectsClick()
{
    // Forgotten before the chooser opens, so a cancelled or empty choice ends with no projects and
    // cleared results.
    forgetProjects();
    QString chosen;
    if (!TNeighbourServices::SelectProjectList(this, rg_status->currentData().toInt(), chosen,
                                               QString::number(rg_status->currentData().toInt())) ||
        chosen.isEmpty())
        return;
    // The list is kept with its braces, and Search and PrintProjectList strip them. A single GUID
    // in braces is 38 characters long, so 40 or more, or a second opening brace, means several
    // projects. A single one is looked up by its key without braces to show its name.
    projectList = chosen;
    // More than one project is named by a text of its own.
    if (chosen.size() >= 40 || chosen.count(u'{') > 1)
        e_projects->setText(pqText(1005755, "Több projekt kiválasztva"));
    else
        e_projects->setText(TNeighbourServices::GetProjectName(QString(chosen).remove(u'{').remove(u'}')));
}

void TFrm_projectek::Search()
{
    pqCompleteDates(dattol, datig);
    // The filter is a copy of the criteria, so clearing the results afterwards does not touch it.
    TProjectLineFilter filter{.from = DeskDay(dattol), .to = DeskDay(datig), .status = rg_status->currentData().toInt()};
    // Without chosen projects every project of the status is listed.
    if (!projectList.isEmpty())
        filter.projectList = u',' + QString(projectList).remove(u'{').remove(u'}') + u',';
    clearResults();
    try {
        // The line statement becomes the inner select and brings its parameters along, so
        // BindProjectLines serves the wrapped query unchanged. A chosen "{A},{B}" arrives as
        // ",A,B,", the form that the list condition needs. The balance keeps its sign here:
        // customer 400 against supplier 1000 gives -600.
        const QString lines = ProjectLinesSql(filter);
        m_balances->SetSql({QStringLiteral("select proj_name, proj_id, sum(snetto) snetto, sum(vnetto) vnetto, "
                                           "sum(safa) safa, sum(vafa) vafa, sum(sszla) sszla, sum(vszla) vszla, "
                                           "sum(vnetto) - sum(snetto) egyenleg from (") +
                            lines + QStringLiteral(") group by proj_name, proj_id order by proj_name")});
        BindProjectLines(*m_balances, filter);
        m_balances->Open();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    b_sheet->setEnabled(m_balances->RecordCount() > 0);
    b_list->setEnabled(m_balances->RecordCount() > 0);
    // The lines are reloaded here as well, so they do not depend on the new balances raising a
    // focus signal.
    if (cbx_items->isChecked())
        loadLines();
    tvBalances->setFocus();
}

void TFrm_projectek::loadLines()
{
    // Closed first, so an empty balance list or a failed query leaves an empty line grid and not
    // the lines of another project.
    m_lines->Close();
    const QString project = pqRowValue(tvBalances, m_balances.get(), "proj_id").toString();
    if (project.isEmpty())
        return;
    // The lines of the current project, whatever the dates and the status; invoices by deadline.
    const TProjectLineFilter filter{.project = project, .byDeadline = true};
    try {
        m_lines->SetSql({ProjectLinesSql(filter)});
        BindProjectLines(*m_lines, filter);
        m_lines->Open();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void TFrm_projectek::b_itemClick()
{
    pqOpenFocusedLine(this, tvLines, m_lines.get());
}

// The item button is visible together with the line grid, so its visibility tells which of the two
// grids to export: the lines while they are shown, else the balances.
void TFrm_projectek::b_sheetClick()
{
    // The sheet has a title of its own; the projects and the period go below it.
    ShowGridExportPrint(this, b_item->isVisible() ? tvLines : tvBalances, pqText(1010746, "Projekt egyenlegek"),
                        e_projects->text() + u' ' + pqPeriodText(dattol, datig), true, true);
}

void TFrm_projectek::b_listClick()
{
    // The summary is printed while the lines are hidden, the line list while they are shown. The
    // focused project goes along for the case that none were chosen.
    PrintProjectList(this, QString(), projectList, dattol, rg_status->currentData().toInt(), !cbx_items->isChecked(),
                     datig, pqRowValue(tvBalances, m_balances.get(), "proj_id").toString());
}

// Runs its own query and turns the rows into report bands: one per project for a summary, or a
// heading, the lines and a balance per project for a line list. A grand total closes either form.
void PrintProjectList(QWidget *owner, const QString &title, const QString &projectList, TZDateEdit *from, int status,
                      bool summary, TZDateEdit *to, const QString &currentProject)
{
    using qiro::report::TBand;
    using qiro::report::TextElement;
    // Works on the date fields themselves, so a completed to-date also appears in the calling
    // window.
    pqCompleteDates(from, to);
    const QString keys =
        projectList.isEmpty() ? QString() : u',' + QString(projectList).remove(u'{').remove(u'}') + u',';
    // A summary is limited by projects, dates and status. A line list is limited by projects
    // alone: the chosen ones, or failing these the focused one. With neither there is nothing to
    // print and the function returns.
    TProjectLineFilter filter;
    if (summary) {
        filter = TProjectLineFilter{.projectList = keys, .from = DeskDay(from), .to = DeskDay(to), .status = status};
    } else if (!keys.isEmpty()) {
        filter.projectList = keys;
    } else {
        if (currentProject.isEmpty())
            return;
        filter.project = currentProject;
    }
    TZRpcClientDBQuery rows;
    rows.SetSession(qiro::masterdata::RegisterSession());
    try {
        const QString lines = ProjectLinesSql(filter);
        // The conditional covers the whole wrapped statement, so a line list runs the inner text
        // alone, in its own order.
        rows.SetSql({summary ? QStringLiteral("select proj_name, proj_id, sum(snetto) snetto, sum(vnetto) vnetto, "
                                              "sum(vnetto) - sum(snetto) egyenleg from (") +
                                   lines + QStringLiteral(") group by proj_name, proj_id order by proj_name")
                             : lines});
        BindProjectLines(rows, filter);
        rows.Open();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
        return;
    }
    // No report is opened for an empty result.
    if (rows.RecordCount() == 0)
        return;
    const QString format = pqAmountFormat();
    const auto amount = [&](double v) { return FormatNumberText(format, v); };
    // A summary query lacks the line fields such as dat and memo1; asking for a missing field
    // gives an invalid value and does not fail.
    const auto value = [&](int record, const char *field) {
        const TField *f = rows.FindField(QLatin1String(field));
        return f ? rows.ValueAt(record, f) : QVariant();
    };
    constexpr int line = 16;
    // Dátum, Partner, Számlaszám, Vevo netto, Száll netto, Megjegyzés, Egyenleg.
    const int left[] = {0, 70, 250, 370, 460, 550, 640};
    // Pairs with the left edges by index. Each column ends a little before the next begins, as
    // with 70 + 178 = 248 before 250, and the last ends at 640 + 80 = 720, the width of the title
    // in the page header. A change to one array has to be matched in the other.
    const int width[] = {68, 178, 118, 86, 86, 88, 80};
    // Fills columns 3, 4 and 6 on whichever band it is given, so amounts line up between headings,
    // project balances and the grand total. The balance is customer minus supplier and may be
    // negative.
    const auto sums = [&](TBand &band, double customer, double supplier, bool bold) {
        band.elements << TextElement(QRect(left[3], 2, width[3], line), amount(customer), 8, bold, 1)
                      << TextElement(QRect(left[4], 2, width[4], line), amount(supplier), 8, bold, 1)
                      << TextElement(QRect(left[6], 2, width[6], line), amount(customer - supplier), 8, bold, 1);
    };
    QList<TBand> bands;
    double projectCustomer = 0, projectSupplier = 0, totalCustomer = 0, totalSupplier = 0;
    QString current;
    // Prints the balance of the project that has just ended. It reads the running sums by
    // reference, so it has to be called before they are reset. It does nothing in a summary, or
    // before the first project, while current is still empty.
    const auto closeProject = [&] {
        if (summary || current.isEmpty())
            return;
        TBand footer;
        footer.height = line + 6;
        footer.elements << TextElement(QRect(left[1], 2, 300, line), pqText(1005759, "Projekt netto egyenleg:"), 8, true);
        sums(footer, projectCustomer, projectSupplier, true);
        bands << footer;
    };
    // A change of project between neighbouring rows starts a new group, which relies on the query
    // sorting by project name first. With customer/supplier rows A 100/0, A 0/30 and B 50/0,
    // reaching B prints A's balance as 100, 30 and 70 and then B's heading. The end prints 50, 0
    // and 50 for B and a grand total of 150, 30 and 120.
    for (int record = 0; record < rows.RecordCount(); ++record) {
        const QString project = value(record, "proj_id").toString();
        const double customer = value(record, "vnetto").toDouble(), supplier = value(record, "snetto").toDouble();
        totalCustomer += customer;
        totalSupplier += supplier;
        if (summary || project != current) {
            closeProject();
            current = project;
            projectCustomer = projectSupplier = 0;
            TBand head;
            head.height = line + 6;
            head.elements << TextElement(QRect(0, 3, 68, line), pqText(9790075, "Projekt"), 8, true)
                          << TextElement(QRect(left[1], 3, 290, line), value(record, "proj_name").toString(), 8, true);
            // In a summary the heading is the project's whole entry, so its amounts go on the same
            // line and the rest of the loop is skipped.
            if (summary)
                sums(head, customer, supplier, false);
            bands << head;
        }
        if (summary)
            continue;
        projectCustomer += customer;
        projectSupplier += supplier;
        TBand detail;
        detail.height = line;
        // The first ten characters are the ISO date; anything behind them, such as a time, would
        // make the parsing fail.
        const QDate day = QDate::fromString(value(record, "dat").toString().left(10), Qt::ISODate);
        detail.elements << TextElement(QRect(left[0], 0, width[0], line), qiro::ShortDateText(day), 8)
                        << TextElement(QRect(left[1], 0, width[1], line), value(record, "cus_name").toString(), 8)
                        << TextElement(QRect(left[2], 0, width[2], line), value(record, "szlasz").toString(), 8)
                        << TextElement(QRect(left[3], 0, width[3], line), amount(customer), 8, false, 1)
                        << TextElement(QRect(left[4], 0, width[4], line), amount(supplier), 8, false, 1)
                        << TextElement(QRect(left[5], 0, width[5], line), value(record, "memo1").toString(), 8);
        bands << detail;
    }
    // The last project has no following row to close it, so it is closed here, before the grand
    // total.
    closeProject();
    TBand footer;
    footer.height = line + 8;
    footer.elements << TextElement(QRect(left[1], 4, 300, line), pqText(1005760, "Teljes netto egyenleg:"), 8, true);
    sums(footer, totalCustomer, totalSupplier, true);
    bands << footer;

    QString condition = title.isEmpty() ? QString() : title + u' ';
    // The to-date is named only together with a from-date, matching the query, where the from-date
    // decides whether a period applies.
    if (DeskDay(from).isValid()) {
        condition += from->MaskedText().trimmed();
        if (DeskDay(to).isValid())
            condition += u'-' + to->MaskedText().trimmed();
    }
    QStringList site;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm)
        dm->FillReportSiteHeader(site);
    // The print date comes from the server when a data module exists, else from the local clock.
    const QString printed = qiro::ShortDateText(dm ? dm->GetServerDateTime().date() : qiro::ClockToday());
    qiro::report::TZBandReport report;
    qiro::report::SetReportBands(report, bands);
    // Runs for each page as the report asks for it and holds copies of what it uses. The page
    // number counts from 0, hence the + 1 in the text.
    report.PageHeader = [=](TBand &band, int page, int) {
        int top = 0;
        for (const QString &l : site) {
            band.elements << TextElement(QRect(0, top, 400, line), l, 8);
            top += line;
        }
        band.elements << TextElement(QRect(440, 0, 280, line), pqText(1008342, "Nyomtatás dátuma") + u' ' + printed,
                                     8, false, 1)
                      << TextElement(QRect(440, line, 280, line),
                                     pqText(1008530, "Lapszám") + u' ' + QString::number(page + 1), 8, false, 1);
        // Leaves room for the two lines on the right even if the site header is shorter. One site
        // line of 16 gives max(16, 32) + 4 = 36, four give 68. From 36 the title takes the space
        // up to 60, the condition up to 80 and the column titles follow, which makes the band 100
        // high.
        top = qMax(top, 2 * line) + 4;
        band.elements << TextElement(QRect(0, top, 720, line + 6), pqText(1005738, "Projekt lista"), 12, true, 2);
        top += line + 8;
        band.elements << TextElement(QRect(0, top, 720, line), condition, 8, false, 2);
        top += line + 4;
        const char *titles[] = {"Dátum", "Partner", "Számlaszám", "Vevo netto", "Száll netto", "Megjegyzés", "Egyenleg"};
        for (int c = 0; c < 7; ++c)
            band.elements << TextElement(QRect(left[c], top, width[c], line), QString::fromUtf8(titles[c]), 8, true,
                                         c == 3 || c == 4 || c == 6 ? 1 : 0);
        band.height = top + line + 4;
    };
    PrintQuickReport(owner, &report, false);
}

void ShowProjectQuery(QWidget *owner)
{
    // Without an owner the active window becomes the parent, so the modal window still has one to
    // stay in front of.
    TFrm_projectl window(owner ? owner : QApplication::activeWindow());
    window.exec();
}

void ShowProjectBalances(QWidget *owner)
{
    TFrm_projectek window(owner ? owner : QApplication::activeWindow());
    window.exec();
}

void RegisterProjectQueries()
{
    // The opener names are the keys by which these windows are asked for, so they must match the
    // callers' text exactly. The argument list is not used.
    TModuleOpeners::Register(QStringLiteral("Open_project_lek"), [](QWidget *owner, const QVariantList &) {
        ShowProjectQuery(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_projektek"), [](QWidget *owner, const QVariantList &) {
        ShowProjectBalances(owner);
        return true;
    });
}
