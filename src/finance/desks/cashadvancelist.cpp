/*
 * Shows a modal window of cash advances grouped by partner, filled by one server call. The
 * constructor builds the widgets and ties the grid view to the dataset through a data source;
 * b_searchClick sends the desk and period as a JSON document and loads the reply into that
 * dataset. A change of desk or date closes the dataset again, so the rows on screen belong to the
 * criteria on screen. The window is reached through ShowOutstandingAdvances, which checks the
 * user's right, or through the module opener registered at the end.
 */
#include "finance/desks/cashadvancelist.h"

#include "base/clock.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/desks/deskgrid.h"
#include "invoicing/cash/cashreplies.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLabel>

namespace {

QString alText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// Fills the desk box before any signal is connected, so the index change caused by its first item
// reaches no slot. The window starts without rows; the first query waits for b_search.
TFrmeleleglist::TFrmeleleglist(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("Frmeleleglist"));
    setWindowTitle(alText(1005503, "Kintlévő előlegek listája"));
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    penztComboBox = new QComboBox(this);
    penztComboBox->setObjectName(QStringLiteral("penztComboBox"));
    penztComboBox->addItem(QString(), 0);
    // Each item carries the desk's id as its data and the blank first item carries 0, so the
    // search reads the id from the item and not from its text.
    for (const QVariantMap &row : qiro::invoicing::CashDeskRows())
        penztComboBox->addItem(row.value(QStringLiteral("description")).toString(),
                               row.value(QStringLiteral("id")));
    dattol = new TZDateEdit(this);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(this);
    datig->setObjectName(QStringLiteral("datig"));
    auto *grid = new TZcxGrid(this);
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    AddDeskColumns(tv, {{"Cus_name", 1005170, "Partner"},
                        {"cus_code", 4200004, "Partner"},
                        {"pnev", 1010617, "Pénztár"},
                        {"document_number", 1005013, "Bizonylatszám"},
                        {"document_date", 1000293, "Dátum"},
                        {"SZOV", 1005158, "Jogcím"},
                        {"BEFIZ", 1005094, "Jóváírás"},
                        {"KIFIZ", 1005093, "Terhelés"},
                        {"MARADV", 1010282, "Maradvány"}});
    // One group per partner, the remainder summed in its footer; the partners come in
    // the order of those sums.
    tv->ColumnByFieldName(QStringLiteral("Cus_name"))->SetGroupIndex(0);
    tv->ColumnByFieldName(QStringLiteral("Cus_name"))->SetVisible(false);
    // The part before the semicolon formats positive amounts, the part after it negative ones:
    // apart from local separators, 1234.5 shows as 1,234.50 and -1234.5 as -1,234.50.
    for (const char *f : {"BEFIZ", "KIFIZ", "MARADV"})
        tv->ColumnByFieldName(QLatin1String(f))->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    tv->ColumnByFieldName(QStringLiteral("MARADV"))->GroupFooterKind = qiro::grid::skSum;
    tv->ColumnByFieldName(QStringLiteral("MARADV"))->FooterKind = qiro::grid::skSum;
    tv->ColumnByFieldName(QStringLiteral("MARADV"))->GroupSummarySorted = true;
    tv->SetDataSource(m_source.get());
    const auto button = [this](const char *name, int id, const char *caption) {
        auto *b = new QPushButton(alText(id, caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    // The buttons are made with autoDefault off, as a dialog's push buttons would otherwise take
    // over Enter when focused; with b_search as the default button, Enter starts the search.
    b_search = button("b_search", 1005593, "Keresés");
    b_search->setDefault(true);
    b_list = button("b_list", 1005044, "Lista");
    b_list->setEnabled(false);
    b_expand = button("b_expand", 9002435, "Minden csoportot kinyit");
    b_collapse = button("b_collapse", 9002436, "Minden csoportot bezár");
    b_close = button("b_close", 1005022, "Kilép");
    auto *criteria = new QGridLayout;
    criteria->addWidget(DeskLabel(alText(1010617, "Pénztár:"), penztComboBox), 0, 0);
    criteria->addWidget(penztComboBox, 0, 1, 1, 3);
    criteria->addWidget(DeskLabel(alText(1004166, "Időszak"), dattol), 1, 0);
    criteria->addWidget(dattol, 1, 1);
    criteria->addWidget(datig, 1, 2);
    // The callback does the same as the reset lambda further down, which is not yet declared at
    // this point.
    b_interval = DeskDateIntervalButton(this, dattol, datig, -1, alText(1004166, "Időszak"), [this] {
        m_rows->Close();
        b_list->setEnabled(false);
    });
    criteria->addWidget(b_interval, 1, 3);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_search, b_list, b_expand, b_collapse})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(900, 560);
    connect(b_search, &QPushButton::clicked, this, &TFrmeleleglist::b_searchClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_expand, &QPushButton::clicked, this, [this] { tv->FullExpand(); });
    connect(b_collapse, &QPushButton::clicked, this, [this] { tv->FullCollapse(); });
    connect(b_list, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, tv, alText(1005503, "Kintlévő előlegek listája"), QString(), true, true);
    });
    // Drops the rows found under the old criteria and blocks the list, so that b_list cannot print
    // rows that no longer match the fields above the grid.
    const auto reset = [this] {
        m_rows->Close();
        b_list->setEnabled(false);
    };
    connect(penztComboBox, &QComboBox::currentIndexChanged, this, reset);
    for (TZDateEdit *e : {dattol, datig})
        connect(e, &TZDateEdit::OnChange, this, reset);
}

// Defined here because the header only forward declares the dataset and data source, and
// unique_ptr needs the complete types to delete them. The source is destroyed before the rows it
// points to, by the reverse order of declaration.
TFrmeleleglist::~TFrmeleleglist() = default;

// Completes the period, sends the criteria and shows the reply. An error from the call or from
// loading is shown to the user and ends the search there.
void TFrmeleleglist::b_searchClick()
{
    // Empty dates cover everything: from the first day the system knows to today.
    const QString format = TFormatSettings::Current().ShortDateFormat;
    // In a Qt pattern "mm" means minutes and "MM" the month, so "yyyy.mm.dd" becomes "yyyy.MM.dd"
    // for toString. The document still carries the unchanged format, which tells the server how
    // the two date texts are written.
    const QString qtFormat = QString(format).replace(QLatin1String("mm"), QLatin1String("MM"));
    // The missing dates are written into the editors, so the user sees the period really used.
    // This must come before the load: a change reported by an editor runs reset, which would close
    // freshly loaded rows.
    if (!datig->HasDateText())
        datig->SetDate(qiro::ToDateTime(qiro::ClockNow().date()));
    if (!dattol->HasDateText())
        dattol->SetDate(qiro::ToDateTime(QDate(1982, 2, 18)));
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("ShortDateFormat"), format);
    JsonPut(doc, QStringLiteral("datig"), qiro::ToQDate(datig->Date()).toString(qtFormat));
    JsonPut(doc, QStringLiteral("dattol"), qiro::ToQDate(dattol->Date()).toString(qtFormat));
    JsonPut(doc, QStringLiteral("cash_desk_id"), penztComboBox->currentData().toInt());
    try {
        m_rows->LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
            QStringLiteral("cash_document.get_cash_deposit_list"), {doc}));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // The new rows are arranged first and the groups opened afterwards, so each search ends with
    // the partners' rows unfolded.
    tv->ApplyArrangement();
    tv->FullExpand();
    b_list->setEnabled(!m_rows->IsEmpty());
}

// Does nothing when there is no data module or the user lacks the right. The window lives on the
// stack, and exec holds the function until it is closed; without an owner the active window
// becomes the parent.
void ShowOutstandingAdvances(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("penzt_lekerd")))
        return;
    TFrmeleleglist w(owner ? owner : QApplication::activeWindow());
    w.exec();
}

void RegisterCashAdvanceList()
{
    TModuleOpeners::Register(QStringLiteral("Open_eloleg_list"), [](QWidget *owner, const QVariantList &) {
        ShowOutstandingAdvances(owner);
        return true;
    });
    // The account transfer report is not made yet: its menu item says so.
    TModuleOpeners::Register(QStringLiteral("Open_penzfk"), [](QWidget *, const QVariantList &) {
        AppMessageDlg(QStringLiteral("A funkció fejlesztés alatt van!"), mtInformation, mbOK);
        return true;
    });
}
