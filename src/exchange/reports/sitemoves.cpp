/*
 * Implements two windows: a filtered list of stock moves between sites, and a confirmation that
 * starts the splitting of offset deposits on the server. In the list, any filter change closes the
 * rows and enables the search; Search() then sends the filters that are set, loads the answer and
 * enables printing and viewing if rows came back. The same pass builds the readable filter text
 * that goes with the printout. The second window explains the operation for the open year, runs it
 * as one server call and closes only on success. Registration at the end ties both openers to
 * names.
 */
#include "exchange/reports/sitemoves.h"

#include "accounting/common/accountingservices.h"
#include "base/clock.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "exchange/jobs/jobshelpers.h"
#include "finance/desks/deskgrid.h"
#include "framework/appevents.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/gridlayouts.h"
#include "shell/logindialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace qiro::exchange;

namespace {

// Decodes the literal as UTF-8, since the captions hold accented Hungarian letters that a Latin-1
// conversion would garble.
QString smText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Auto-default is switched off because a push button in a dialog otherwise becomes the default
// when focused; Enter would then press that button instead of the one marked with setDefault.
QPushButton *smButton(QWidget *owner, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// The id a lookup shows; 0 for none.
int smKey(TZDBLookupComboBox *combo)
{
    // toInt() yields 0 for an empty or non-numeric key, so such a lookup counts as not set in the
    // "> 0" tests of Search().
    return combo->KeyValue().toInt();
}

} // namespace

// The order matters: columns exist before the saved layout is loaded, and the lookups get their
// initial keys before their signals are connected, so this setup does not run filterChanged(). One
// explicit call at the end then sets the starting state.
Tfrm_site_move_list::Tfrm_site_move_list(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_site_move_list"));
    setWindowTitle(smText(1013000, "Telepközi átadások"));
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    auto *interval = smButton(this, "btn_interval", QStringLiteral("&---"));
    e_voucher_number = new QLineEdit(this);
    e_voucher_number->setObjectName(QStringLiteral("e_voucher_number"));
    dbc_from_site = ExchangeLookup(this, "dbc_from_site", "SITE_ID", "SITE_NAME");
    dbc_to_site = ExchangeLookup(this, "dbc_to_site", "SITE_ID", "SITE_NAME");
    dbc_to_worker = ExchangeLookup(this, "dbc_to_worker", "CUS_LINK_ID", "NAME");
    // Zero as the null value agrees with the keys set further down and with Search(), which leaves
    // out keys that are not above 0.
    for (TZDBLookupComboBox *c : {dbc_from_site, dbc_to_site, dbc_to_worker})
        c->SetNullValue(0);
    chk_other_site = new QCheckBox(smText(9880043, "Csak azok a tételek, ahol eltér a kiadás és a bevétel"), this);
    chk_other_site->setObjectName(QStringLiteral("chk_other_site"));
    btn_search = smButton(this, "btn_search", smText(1001327, "&Keresés"));
    btn_search->setDefault(true);
    btn_print = smButton(this, "btn_print", smText(9880008, "Nyomtatás"));
    btn_view = smButton(this, "btn_view", smText(9880044, "Biz. megnéz"));
    btn_close = smButton(this, "btn_close", smText(1005009, "Kilép"));

    auto *gridBox = new TZcxGrid(this);
    grid = gridBox->CreateView();
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetMultiSelect(true);
    grid->SetFooterVisible(true);
    grid->SetGroupFootersVisible(true);
    // The field name binds the column to the loaded rows and also forms its object name:
    // "out_date" gives "grid_out_date". Renaming a field here therefore changes both, and the
    // binding must still match a field in the server's answer.
    struct Col
    {
        const char *field;
        int id;
        const char *caption;
    } cols[] = {{"out_date", 9880045, "Bizonylat dátuma"},
                {"v_number_out", 9880046, "Kiadás bizonylat"},
                {"from_site", 9880047, "Indító telephely"},
                {"to_site", 9880048, "Cél telep"},
                {"to_placename", 9880049, "Cél raktárhely"},
                {"art_number", 9880050, "Cikkszám"},
                {"out_quantity", 9880051, "Mennyiség"},
                {"storno_quantity", 9880052, "Stornózott mennyiség"},
                {"v_number_st", 9880053, "Stornó bizonylat"},
                {"v_number_std", 9880054, "Stornózott bizonylat"},
                {"in_date", 9880055, "Bevétjegy dátuma"},
                {"v_number_in", 9880056, "Bevét bizonylat száma:"},
                {"in_quantity", 9880057, "Bevett mennyiség"}};
    for (const Col &c : cols) {
        TZcxGridDBColumn *col = grid->CreateColumn();
        col->setObjectName(QStringLiteral("grid_") + QLatin1String(c.field));
        col->SetFieldName(QLatin1String(c.field));
        col->SetCaption(smText(c.id, c.caption));
    }
    grid->SetDataSource(m_source.get());

    auto *from = new QGroupBox(smText(9880058, "Honnan"), this);
    (new QHBoxLayout(from))->addWidget(dbc_from_site);
    auto *to = new QGroupBox(smText(9880059, "Hová"), this);
    auto *toRow = new QHBoxLayout(to);
    toRow->addWidget(dbc_to_site);
    toRow->addWidget(new QLabel(smText(9880060, "Telepközi szállító"), to));
    toRow->addWidget(dbc_to_worker);
    auto *filters = new QHBoxLayout;
    filters->addWidget(de_from);
    filters->addWidget(de_to);
    filters->addWidget(interval);
    filters->addWidget(new QLabel(smText(9880029, "Bizonylatszám"), this));
    filters->addWidget(e_voucher_number);
    filters->addWidget(from);
    filters->addWidget(to, 1);
    auto *second = new QHBoxLayout;
    second->addWidget(chk_other_site);
    second->addStretch(1);
    second->addWidget(btn_search);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_print);
    buttons->addWidget(btn_view);
    buttons->addStretch(1);
    buttons->addWidget(btn_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(second);
    layout->addWidget(gridBox, 1);
    layout->addLayout(buttons);
    resize(1300, 700);
    // Called after resize(), since the other order would put 1300 by 700 over whatever size this
    // restores.
    LoadExchangeFormDimensions(this);

    // Without the shared data module the lookups simply get no lists and no initial keys; the rest
    // of the window is still built.
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance()) {
        dbc_from_site->SetListSource(lists->GetSiteDS(QString(), QString(), 0));
        dbc_to_site->SetListSource(lists->GetSiteDS(QString(), QString(), 0));
        dbc_to_worker->SetListSource(lists->GetWorkersByCodeDS(190, QStringLiteral("y"), 0));
        for (TZDBLookupComboBox *c : {dbc_from_site, dbc_to_site, dbc_to_worker}) {
            OpenLookupListQuiet(c);
            c->SetKeyValue(0);
        }
    }
    // done() saves under this same key, so the two strings must stay identical for the layout to
    // return.
    LoadGridLayout(QStringLiteral("SITE_MOVE_LIST_GRID"), grid);
    int preset = -1;
    // The lambda owns a copy of preset, and mutable lets the dialog call change it, so the value
    // lasts from one click to the next. Capturing by reference would leave it pointing at a local
    // that ends with the constructor.
    connect(interval, &QPushButton::clicked, this, [this, preset]() mutable {
        ShowDateIntervalDialog(windowTitle(), de_from, de_to, preset);
    });
    // textChanged also fires when code sets the text, so dates filled in by the interval dialog
    // invalidate the rows just as typed ones do.
    for (TZDateEdit *e : {de_from, de_to})
        connect(e, &QLineEdit::textChanged, this, [this] { filterChanged(); });
    // textEdited fires for user input only, so the setText() below does not call this handler
    // again.
    connect(e_voucher_number, &QLineEdit::textEdited, this, [this](const QString &t) {
        // setText() moves the cursor to the end, so the position is kept and put back. Typing b
        // between A and C leaves the cursor at 2; without the restore it would jump to 3 and the
        // next letter would land after C.
        const int at = e_voucher_number->cursorPosition();
        e_voucher_number->setText(t.toUpper());
        e_voucher_number->setCursorPosition(at);
        filterChanged();
    });
    for (TZDBLookupComboBox *c : {dbc_from_site, dbc_to_site, dbc_to_worker})
        connect(c, &TZDBLookupControl::OnKeyValueChanged, this, [this] { filterChanged(); });
    connect(chk_other_site, &QCheckBox::toggled, this, [this] { filterChanged(); });
    connect(btn_search, &QPushButton::clicked, this, [this] { Search(); });
    // The text comes from the last Search(), not from the current controls. It still fits the
    // grid, because a filter change disables this button until the next search.
    connect(btn_print, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), m_filterText, true, true); });
    connect(btn_view, &QPushButton::clicked, this, [this] {
        // The open state is tested first, as filterChanged() leaves the dataset closed and there
        // is then no current row to read an id from.
        if (m_rows->Active() && !m_rows->IsEmpty())
            TPartsServices::ViewMoveVoucher(this, RowText(m_rows.get(), QStringLiteral("voucher_id")).toInt());
    });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    // Brings the buttons into their starting state: search possible, print and view off until rows
    // arrive.
    filterChanged();
    FinishCreate();
}

Tfrm_site_move_list::~Tfrm_site_move_list() = default;

// Reached through accept() as well as reject(), so the size and the grid layout are stored however
// the window is closed.
void Tfrm_site_move_list::done(int result)
{
    SaveExchangeFormDimensions(this);
    SaveGridLayout(QStringLiteral("SITE_MOVE_LIST_GRID"), grid);
    TZForm::done(result);
}

// Keeps the rule that visible rows belong to the visible filters: once a filter differs, the old
// rows go and only a new search is offered.
void Tfrm_site_move_list::filterChanged()
{
    m_rows->Close();
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
    btn_print->setEnabled(false);
    btn_view->setEnabled(false);
}

// Builds the request and its readable description side by side. A filter that is not set is left
// out of the request altogether instead of being sent empty, so with nothing set the document has
// no entries.
void Tfrm_site_move_list::Search()
{
    qiro::NamedValueDocument doc;
    QString text;
    const QDate from = DeskDay(de_from), to = DeskDay(de_to);
    // Each bound works alone. With both set, the text reads "2024.03.01-2024.03.31; "; with only
    // the first, it is "2024.03.01-".
    if (from.isValid()) {
        doc.add(QStringLiteral("from_date"), from.toString(QStringLiteral("yyyy.MM.dd")));
        text += from.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral("-");
    }
    if (to.isValid()) {
        // The last day is sent with its final second, for example "2024.03.31 23:59:59", so that
        // the range reaches to the end of that day and not just to its midnight.
        doc.add(QStringLiteral("to_date"), to.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" 23:59:59"));
        text += to.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral("; ");
    }
    // With both sites chosen the description reads "A -> B; ", which is why this part ends in an
    // arrow and the next in a semicolon.
    if (smKey(dbc_from_site) > 0) {
        doc.add(QStringLiteral("from_site"), smKey(dbc_from_site));
        text += dbc_from_site->Text() + QStringLiteral(" -> ");
    }
    if (smKey(dbc_to_site) > 0) {
        doc.add(QStringLiteral("to_site"), smKey(dbc_to_site));
        text += dbc_to_site->Text() + QStringLiteral("; ");
    }
    if (smKey(dbc_to_worker) > 0) {
        doc.add(QStringLiteral("to_worker"), smKey(dbc_to_worker));
        text += smText(9880060, "Telepközi szállító") + QStringLiteral(": ") + dbc_to_worker->Text() +
                QStringLiteral("; ");
    }
    if (chk_other_site->isChecked()) {
        doc.add(QStringLiteral("open_items"), QStringLiteral("y"));
        text += chk_other_site->text();
    }
    // Trimming makes a number of blanks only count as no filter.
    const QString number = e_voucher_number->text().trimmed();
    if (!number.isEmpty()) {
        doc.add(QStringLiteral("voucher_number"), number);
        text += number;
    }
    m_filterText = text;
    {
        // The inner block limits the wait window to the call: it is destroyed at the closing
        // brace, or during unwinding if the call throws. In that case the lines below do not run,
        // so a search started from the button can be repeated while print and view stay off.
        Tfrm_Connecting wait(this);
        wait.setWindowTitle(smText(1001434, "Please wait!"));
        wait.show();
        m_rows->LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("stock.get_sitemove_items"),
                                                                            {QVariant(doc)}));
    }
    grid->ApplyArrangement();
    // Search stays off until filterChanged() enables it again, so an unchanged filter is not sent
    // twice in a row.
    btn_search->setEnabled(false);
    btn_search->setDefault(false);
    // An empty answer is a valid result, but there is nothing to print or open, so both buttons
    // stay disabled.
    btn_print->setEnabled(!m_rows->IsEmpty());
    btn_view->setEnabled(!m_rows->IsEmpty());
}

// --- The split of the offset deposits --------------------------------------------------------

QString SplitDepositExplanation(int openYear)
{
    QStringList lines{smText(9000379, "A funkció a következő funkciókat végzi el:"),
                      smText(9000380, "-  a {akt_year+1} évi folyószámla nyitó tétleket törli."),
                      smText(9000381, "-  a {akt_year} és a {akt_year+1} évi folyószámlán szétválasztja a számla "
                                      "végösszeget éa a beszámított előlegeket."),
                      smText(9000382, "-  a {akt_year+1} évi folyószámla nyitó tétleket újraszámítja")};
    // The placeholders are filled after the language lookup, so a translated text has to keep them
    // exactly. For 2024 they become 2025 and 2024. The closing brace keeps the shorter one from
    // matching inside the longer, so the order of the replacements does not matter.
    return lines.join(u'\n')
        .replace(QStringLiteral("{akt_year+1}"), QString::number(openYear + 1))
        .replace(QStringLiteral("{akt_year}"), QString::number(openYear));
}

Tsplit_deposit_invoice_items_Form::Tsplit_deposit_invoice_items_Form(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("split_deposit_invoice_items_Form"));
    setWindowTitle(smText(9000375, "Beszámított előlegek folyószámlára tétele"));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    m_memo->setReadOnly(true);
    // Without wrapping, each step of the explanation stays on its own line and a long one scrolls
    // sideways.
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    btn_ok = smButton(this, "btn_ok", smText(2212172, "Rendben"));
    btn_ok->setDefault(true);
    btn_cancel = smButton(this, "btn_cancel", smText(1000036, "Mégsem"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_memo, 1);
    layout->addLayout(buttons);
    resize(720, 220);
    // The open year of the customer accounts follows the year-close date of the books.
    const QDateTime closed = TAccountingServices::GetAccountingCloseDate(7);
    // A close date of 2023.12.31 gives 2024 as the open year; with no valid close date the current
    // year is used.
    const int openYear = closed.isValid() ? closed.date().year() + 1 : qiro::ClockToday().year();
    // The year only serves the explanation. run() passes no arguments, so changing it here does
    // not change which year the server works on.
    m_memo->setPlainText(SplitDepositExplanation(openYear));
    connect(btn_ok, &QPushButton::clicked, this, [this] { run(); });
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

void Tsplit_deposit_invoice_items_Form::run()
{
    // Disabled before the call so that a second click cannot start the operation again while it is
    // under way.
    btn_ok->setEnabled(false);
    Tfrm_Connecting wait(this);
    wait.Label2->setText(smText(9880062, "Feldolgozás folyamatban"));
    wait.show();
    try {
        Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("accounting.split_deposit_invoice_items"), {});
    } catch (const Exception &e) {
        // The wait window is closed before the error is handled, so that it does not stay up
        // beside the error message.
        wait.close();
        // The button stays off: the books may be half changed, the user looks before a rerun.
        TZAppEventsList::HandleException(this, e);
        // Leaves the dialog open with only Cancel usable; opening the window anew gives an enabled
        // button again.
        return;
    }
    // Reached only when the call returned without an exception, so an accepted result means that
    // the server call completed.
    accept();
}

void ShowSiteMoveList(QWidget *owner)
{
    // Falls back to the active window as parent when none is given. The form lives on the stack,
    // which works because exec() returns only after it has been closed.
    Tfrm_site_move_list w(owner ? owner : QApplication::activeWindow());
    // Adds the maximized flag to the existing state, after the constructor has already restored
    // the saved dimensions.
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.exec();
}

void ShowSplitDepositInvoiceItems(QWidget *owner)
{
    ShowExchangeModal<Tsplit_deposit_invoice_items_Form>(owner);
}

// The strings are the keys under which the openers are registered, so they must match the names
// used to open the windows, and this has to run before such a request.
void RegisterSiteMoves()
{
    RegisterExchangeOpener(QStringLiteral("Open_site_move_list"), &ShowSiteMoveList);
    RegisterExchangeOpener(QStringLiteral("Open_split_deposit_invoice_items"), &ShowSplitDepositInvoiceItems);
}
