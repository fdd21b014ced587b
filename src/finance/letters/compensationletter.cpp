/*
 * Edits a compensation letter, which sets a partner's customer items against supplier items until
 * both sides have the same total. Lists and totals are read with the compensal calls and changes
 * are written with the pkg_comp_letter procedures; after a write the window reads the letter back
 * instead of adjusting its own figures. An item needs the id of a stored head, so the commands
 * that collect items run head_write first. The side number ties it together: 2 is the customer
 * side and 1 the supplier side, in activeSide as well as in the pacc_type parameter. A small
 * dialog edits the amounts of one item, and closing the window passes through done, which may ask
 * about the unfinished letter.
 */
#include "finance/accounts/accountwidgets.h"
#include "finance/letters/compensationletter.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/numbertext.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/prefixes/prefixchooser.h"
#include "finance/accounts/accountsettlements.h"
#include "finance/desks/deskgrid.h"
#include "finance/letters/accountletterprint.h"
#include "finance/letters/compensationsearch.h"
#include "finance/letters/reminderwidgets.h"
#include "finance/statements/bankentry.h"
#include "framework/amounts.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "service/jogcim.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace md = qiro::masterdata;

namespace {

// The letter window opened without blocking the others, if there is one. QPointer becomes null by
// itself when the window is destroyed, for instance together with its owner, so OpenCompLetter
// cannot return a dead pointer.
QPointer<Tfrm_compensation> g_open;

QString clText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

void clSay(int id, const char *text)
{
    AppMessageDlg(clText(id, text), mtError, mbOK);
}

QVariant clCall(const QString &method, const QList<QPair<QString, QVariant>> &values)
{
    return CompLetterCall(method, values);
}

// The rows are closed before the call, so if it throws the grid does not go on showing the former
// items as if they were current.
void clLoad(TZRpcClientDBQuery *rows, const QString &method, const QList<QPair<QString, QVariant>> &values)
{
    rows->Close();
    rows->LoadJsonResult(clCall(method, values));
}

// Reads the first row. No rows or an unknown column gives 0, so an empty summary counts as no
// items and no amounts.
double clNumber(TDataSet &rows, const char *field)
{
    const TField *f = rows.FindField(QLatin1String(field));
    return f && rows.RecordCount() > 0 ? rows.ValueAt(0, f).toDouble() : 0;
}

// Makes one side of the window. partner and memo are output parameters: they point to widgets once
// MakeReminderPartnerBox has run, so the names and the layout come after it. The names derive from
// the box, as in "gb_cus_partner", and the box's own name is what the style sheet in SetActiveSide
// selects.
QGroupBox *clSideBox(QWidget *owner, const char *name, int textId, const char *caption, TZComboEdit *&partner,
                     QPlainTextEdit *&memo, int &partnerId, QWidget *grid)
{
    auto *box = new QGroupBox(clText(textId, caption), owner);
    box->setObjectName(QLatin1String(name));
    MakeReminderPartnerBox(owner, partner, memo, partnerId, {});
    partner->setObjectName(QStringLiteral("%1_partner").arg(QLatin1String(name)));
    memo->setObjectName(QStringLiteral("%1_memo").arg(QLatin1String(name)));
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(partner);
    layout->addWidget(memo);
    layout->addWidget(grid, 1);
    return box;
}

// The open amount of an invoice's account items, signed as the invoice's value is, in the
// home currency and in the invoice's currency, and what of it is set off already.
const char *const kClInvoiceItemsSql =
    "select a.account_id acc_id, a.inv_type_id, nvl(a.filing_number, a.document_number) filing_prefix, "
    "a.variable_symbol, a.payment_deadline_date deadline_date, a.currency_iso_code currency_code, "
    "abs(nvl(i.gross_value, case when a.customer_account_type_id = 1 then a.cus_debit_amount - a.cus_credit_amount "
    "else a.sup_credit_amount - a.sup_debit_amount end)) sum_value, "
    "case when a.customer_account_type_id = 1 then a.cus_debit_amount - a.cus_credit_amount else "
    "a.sup_credit_amount - a.sup_debit_amount end full_value, "
    "case when a.customer_account_type_id = 1 then a.cus_debit_amount_curr - a.cus_credit_amount_curr else "
    "a.sup_credit_amount_curr - a.sup_debit_amount_curr end full_curr, "
    "nvl((select sum(r.amount) from customer_account_relation r where r.acc_guid_1 = a.guid or r.acc_guid_2 = "
    "a.guid), 0) settled, nvl((select sum(r.amount_curr) from customer_account_relation r where r.acc_guid_1 = "
    "a.guid or r.acc_guid_2 = a.guid), 0) settled_curr "
    "from customer_account a left join invoice i on i.inv_id = a.inv_id where a.%1 = :id";

} // namespace

// The dialog for one item: its value in home currency, its value in the item's currency and the
// rate between them. Leaving one of these fields recalculates another through valueLeft or
// currencyLeft. The title and cost centre stay hidden until SetDetails shows them. The caller
// fills the dialog with Set and SetDetails, runs it and reads the results afterwards; nothing is
// written to the database from here.
Tfmr_comp_value::Tfmr_comp_value(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("fmr_comp_value"));
    setWindowTitle(clText(1001138, "kompenzáló tétel"));
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    // Amounts of either sign (a credit note's is negative), as the statements' fields.
    ed_value = StatementAmountEdit(this, "ed_value", 2);
    ed_value_curr = StatementAmountEdit(this, "ed_value_curr", 2);
    ed_rate = StatementAmountEdit(this, "ed_rate", 6);
    // The currency value is in the item's currency and the rate is a rate: neither in forints.
    ed_value_curr->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    ed_rate->SetDisplayFormat(QStringLiteral("0.000000"));
    ed_doc_num = edit("ed_doc_num");
    ed_doc_num->setReadOnly(true);
    ed_variable_symbol = edit("ed_variable_symbol");
    ed_variable_symbol->setMaxLength(30);
    for (TZCurrencyEdit *e : {ed_value, ed_value_curr, ed_rate})
        e->setAlignment(Qt::AlignRight);
    btn_ok = DeskButton(this, "btn_ok", 9608021, "&Felír");
    btn_cancel = DeskButton(this, "btn_cancel", 9608022, "&Kilép");
    auto *grid = new QGridLayout;
    int row = 0;
    for (auto [e, id, caption] : {std::tuple<QLineEdit *, int, const char *>{ed_value, 9608023, "Érték"},
                                  std::tuple<QLineEdit *, int, const char *>{ed_value_curr, 9608004, "Érték Dev"},
                                  std::tuple<QLineEdit *, int, const char *>{ed_rate, 9608024, "Árfolyam"},
                                  std::tuple<QLineEdit *, int, const char *>{ed_doc_num, 9608001, "Bizonylatszám"}}) {
        grid->addWidget(DeskLabel(clText(id, caption), e), row, 0);
        grid->addWidget(e, row++, 1);
    }
    // The details: the booking title with its name, the cost centre, the variable symbol.
    details = new QWidget(this);
    details->setObjectName(QStringLiteral("details"));
    ce_title = new TZComboEdit(details);
    ce_title->setObjectName(QStringLiteral("ce_title"));
    lb_title_name = new QLabel(details);
    lb_title_name->setObjectName(QStringLiteral("lb_title_name"));
    cb_cost_centre = new QComboBox(details);
    cb_cost_centre->setObjectName(QStringLiteral("cb_cost_centre"));
    // The blank entry with id 0 stands for no cost centre. It has to stay first, because
    // SetDetails falls back to index 0.
    cb_cost_centre->addItem(QString(), 0);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        // A failure to load the cost centres is shown, and the dialog still opens with the blank
        // entry.
        try {
            if (TDataSource *source = base->GetCostcoverDS(); source && source->DataSet()) {
                TDataSet *centres = source->DataSet();
                const TField *id = centres->FindField(QStringLiteral("costcover_id"));
                // The id column is looked up under either of two names. If neither it or the
                // description is found, the loop below does not run.
                if (!id)
                    id = centres->FindField(QStringLiteral("id"));
                const TField *name = centres->FindField(QStringLiteral("description"));
                for (int r = 0; id && name && r < centres->RecordCount(); ++r)
                    cb_cost_centre->addItem(centres->ValueAt(r, name).toString(), centres->ValueAt(r, id).toInt());
            }
        } catch (const std::exception &e) {
            md::ShowRegisterError(this, e);
        }
    }
    auto *detailGrid = new QGridLayout(details);
    detailGrid->setContentsMargins(0, 0, 0, 0);
    detailGrid->addWidget(DeskLabel(clText(9617025, "&Jogcím:"), ce_title), 0, 0);
    detailGrid->addWidget(ce_title, 0, 1);
    detailGrid->addWidget(lb_title_name, 0, 2);
    detailGrid->addWidget(DeskLabel(clText(9617026, "&Költséghely"), cb_cost_centre), 1, 0);
    detailGrid->addWidget(cb_cost_centre, 1, 1, 1, 2);
    // Hidden from the start, which also switches the title rules off: both the leave handler and
    // done test whether this box is visible.
    details->setVisible(false);
    auto *symbolRow = new QGridLayout;
    symbolRow->addWidget(DeskLabel(clText(9608025, "Változó szimbólum"), ed_variable_symbol), 0, 0);
    symbolRow->addWidget(ed_variable_symbol, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(details);
    layout->addLayout(symbolRow);
    layout->addLayout(buttons);
    // The value has its own rule, while the currency value and the rate share one: either of the
    // two changes the home value.
    connect(ed_value, &QLineEdit::editingFinished, this, &Tfmr_comp_value::valueLeft);
    connect(ed_value_curr, &QLineEdit::editingFinished, this, &Tfmr_comp_value::currencyLeft);
    connect(ed_rate, &QLineEdit::editingFinished, this, &Tfmr_comp_value::currencyLeft);
    connect(ce_title, &TZCustomComboEdit::OnButtonClick, this, &Tfmr_comp_value::ChooseTitle);
    // Typing forgets the chosen title.
    connect(ce_title, &QLineEdit::textEdited, this, [this] {
        m_titleId = 0;
        lb_title_name->clear();
    });
    // Leaving the box without a title (not towards "&Kilép") runs the chooser.
    connect(ce_title, &QLineEdit::editingFinished, this, [this] {
        // Nothing happens when a title is already chosen, so leaving the field repeatedly does not
        // bring the chooser back each time.
        if (!details->isVisible() || m_titleId > 0 || QApplication::focusWidget() == btn_cancel)
            return;
        // The message comes when the chooser was left and the field is empty. Text that was typed
        // but not resolved to a title passes here and is caught by done when the dialog is
        // accepted.
        if (!ChooseTitle() && ce_title->text().trimmed().isEmpty()) {
            clSay(1005396, "Jogcím megadása kötelező!");
            ce_title->setFocus();
        }
    });
    // The value rule runs once more before accepting, so the currency value and the rate match the
    // value even if its field was not left in the usual way.
    connect(btn_ok, &QPushButton::clicked, this, [this] {
        valueLeft();
        accept();
    });
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// itemKind is not the side number of the window: 1 means the customer side here, where activeSide
// is 2, and any other value takes the supplier titles. The callers convert with activeSide == 2 ?
// 1 : 2, and passing activeSide directly would load the titles of the opposite side.
void Tfmr_comp_value::SetDetails(int itemKind, bool show, int titleId, int costCentreId)
{
    m_titleKind = itemKind == 1 ? QStringLiteral("V") : QStringLiteral("S");
    // Cleared first, so a failed load leaves no list rather than the one for the former item kind.
    // The list belongs to the data source and is not deleted here.
    m_titles = nullptr;
    if (show) {
        try {
            if (TDataSource *source = Tbase_datas_modul::Instance()->GetInvbookDS(0, m_titleKind, 6, 0))
                m_titles = source->DataSet();
        } catch (const std::exception &e) {
            md::ShowRegisterError(this, e);
        }
    }
    m_titleId = titleId > 0 ? titleId : 0;
    showTitle();
    // An id missing from the list selects the blank entry.
    const int centre = cb_cost_centre->findData(costCentreId > 0 ? costCentreId : 0);
    cb_cost_centre->setCurrentIndex(centre >= 0 ? centre : 0);
    details->setVisible(show);
}

int Tfmr_comp_value::CostCentreId() const
{
    return cb_cost_centre->currentData().toInt();
}

// Refreshes both title fields from m_titleId, so the id has to be set before the call. The
// parameter decides which code column is shown; the id that gets stored is the same in both cases.
void Tfmr_comp_value::showTitle()
{
    const bool split = Tdata_mod::Instance() && Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("jogcim_bontas"));
    // Filling the field from code must not set off its handlers, as the one for typing would clear
    // the title just chosen.
    QSignalBlocker block(ce_title);
    ce_title->setText(BookingTitleField(m_titles, m_titleId, split ? "k_jogc_id" : "booking_code").toUpper());
    lb_title_name->setText(BookingTitleField(m_titles, m_titleId, "k_jogc_megnevezes").left(60));
}

// The chooser starts from what has been typed and works on local copies. If it is left, or returns
// no positive id, the title and the fields stay as they were, and false tells the caller that
// there is still no new title.
bool Tfmr_comp_value::ChooseTitle()
{
    QString code = ce_title->text(), name = lb_title_name->text();
    int index = 0, bookId = m_titleId;
    if (!ChooseJogcim(this, code, name, 0, m_titleKind, 6, m_titles, index, bookId) || bookId <= 0)
        return false;
    m_titleId = bookId;
    showTitle();
    return true;
}

// Both accept and reject of a dialog end here, which makes it the place for the title check:
// returning without the base call keeps the dialog open. Cancelling is not checked.
void Tfmr_comp_value::done(int result)
{
    // A free item is written with its title: "&Felír" without one asks for it first.
    if (result == QDialog::Accepted && details->isVisible() && m_titleId <= 0 && !ChooseTitle()) {
        clSay(1005396, "Jogcím megadása kötelező!");
        ce_title->setFocus();
        return;
    }
    TZForm::done(result);
}

// An empty currency counts as the home currency, and then the rate and the currency value are
// locked. The rate is worked out from the two amounts: 39000 for 100 gives 390, and 1000 for 3
// gives 333.333. A currency amount of 0 or below gives the rate 1.
void Tfmr_comp_value::Set(double value, double valueCurr, const QString &currency, const QString &number,
                          const QString &symbol)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString home = dm ? dm->DefaultCurrencyData().currency_iso_code : QString();
    m_home = currency.isEmpty() || currency == home;
    ed_rate->setReadOnly(m_home);
    ed_value_curr->setReadOnly(m_home);
    ed_value->SetValue(value);
    ed_value_curr->SetValue(valueCurr);
    // The rate leaving the value would give (the value rule's copy for the home currency
    // does not run here).
    ed_rate->SetValue(valueCurr > 0 ? Tdata_mod::RoundDecimals(3, value / valueCurr) : 1);
    ed_doc_num->setText(number);
    ed_variable_symbol->setText(symbol);
}

double Tfmr_comp_value::Value() const
{
    return ed_value->Value();
}

double Tfmr_comp_value::ValueCurr() const
{
    return ed_value_curr->Value();
}

// In home currency the currency value copies the value, so a positive value gives the rate 1.
// Otherwise the currency value stays and the rate follows: changing 39000 to 39500 for 100 moves
// the rate from 390 to 395. A currency value of 0 or below leaves the rate alone, which also
// avoids a division by zero.
void Tfmr_comp_value::valueLeft()
{
    if (m_home)
        ed_value_curr->SetValue(Value());
    if (ValueCurr() > 0)
        ed_rate->SetValue(Tdata_mod::RoundDecimals(3, Value() / ValueCurr()));
}

// The opposite direction: 100 at a rate of 395.5 sets the value to 39550. If the currency value or
// the rate is not positive, the value remains as entered.
void Tfmr_comp_value::currencyLeft()
{
    const double rate = ed_rate->Value();
    // The value is in the home currency: rounded to its decimals.
    Tdata_mod *dm = Tdata_mod::Instance();
    const int decimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    if (ValueCurr() > 0 && rate > 0)
        ed_value->SetValue(Tdata_mod::RoundDecimals(decimals, ValueCurr() * rate));
}

// Builds the window with both sides made by the same helpers, so the two grids have the same
// columns and the item commands can work on either. Nothing is read from the server for a letter
// yet; Prepare does that and must succeed before the window is shown.
Tfrm_compensation::Tfrm_compensation(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_compensation"));
    setWindowTitle(clText(1005976, "Kompenzáló levél"));
    m_cus = NewDeskQuery(this, m_cusSource);
    m_sup = NewDeskQuery(this, m_supSource);
    // view is an output parameter: tvCus and tvSup are set by this call, which therefore comes
    // before the code that connects to them.
    const auto makeGrid = [this](const char *name, TZcxGridDBTableView *&view, TDataSource *source) {
        auto *grid = new TZcxGrid(this);
        view = grid->CreateView();
        view->setObjectName(QLatin1String(name));
        AddDeskColumns(view, {{"doc_num", 9608001, "Bizonylatszám"},
                              {"doc_date", 9608002, "Dátum"},
                              {"summ_value", 9608003, "Bruttó"},
                              {"comp_value_curr", 9608004, "Érték Dev"},
                              {"iso_code", 9608005, "Deviza"},
                              {"comp_value", 9608006, "Kompenzált érték"}});
        for (const char *f : {"summ_value", "comp_value_curr", "comp_value"})
            if (auto *c = view->ColumnByFieldName(QLatin1String(f)))
                c->DisplayFormat = QStringLiteral(",0.00;-,0.00");
        // Several rows can be selected for DeleteItems. The other item commands use the focused
        // row.
        view->SetMultiSelect(true);
        view->SetDataSource(source);
        return grid;
    };
    QWidget *cusGrid = makeGrid("tvCus", tvCus, m_cusSource.get());
    QWidget *supGrid = makeGrid("tvSup", tvSup, m_supSource.get());
    gb_cus = clSideBox(this, "gb_cus", 9608007, "Vevői számlák", CE_cus, memo_cus, customerId, cusGrid);
    gb_sup = clSideBox(this, "gb_sup", 9608008, "Szállítói számlák", CE_sup, memo_sup, supplierId, supGrid);

    ed_comp_date = new TZDateEdit(this);
    ed_comp_date->setObjectName(QStringLiteral("ed_comp_date"));
    ed_cus_date = new TZDateEdit(this);
    ed_cus_date->setObjectName(QStringLiteral("ed_cus_date"));
    ed_cus_doc_num = new QLineEdit(this);
    ed_cus_doc_num->setObjectName(QStringLiteral("ed_cus_doc_num"));
    ed_cus_doc_num->setMaxLength(40);
    ed_prefixstr = new QLineEdit(this);
    ed_prefixstr->setObjectName(QStringLiteral("ed_prefixstr"));
    ed_prefixstr->setReadOnly(true);
    ed_memo = new QPlainTextEdit(this);
    ed_memo->setObjectName(QStringLiteral("ed_memo"));
    ed_memo->setMaximumHeight(48);
    ed_diff = new QLineEdit(this);
    ed_diff->setObjectName(QStringLiteral("ed_diff"));
    ed_diff->setReadOnly(true);
    ed_diff->setAlignment(Qt::AlignRight);

    auto *header = new QGridLayout;
    header->addWidget(DeskLabel(clText(9608009, "Kompenzálási dátum"), ed_comp_date), 0, 0);
    header->addWidget(ed_comp_date, 0, 1);
    header->addWidget(DeskLabel(clText(9608010, "Kompenzáló bizonylatszám"), ed_prefixstr), 0, 2);
    header->addWidget(ed_prefixstr, 0, 3);
    header->addWidget(DeskLabel(clText(9608011, "Partner kompenzálási dátuma"), ed_cus_date), 1, 0);
    header->addWidget(ed_cus_date, 1, 1);
    header->addWidget(DeskLabel(clText(9608012, "Partner bizonylatszáma"), ed_cus_doc_num), 1, 2);
    header->addWidget(ed_cus_doc_num, 1, 3);
    header->addWidget(DeskLabel(clText(9608013, "Megjegyzés"), ed_memo), 2, 0);
    header->addWidget(ed_memo, 2, 1, 1, 3);
    header->addWidget(DeskLabel(clText(9608018, "Eltérés a kompenzálandó között"), ed_diff), 0, 4);
    header->addWidget(ed_diff, 0, 5);
    header->setColumnStretch(3, 1);

    btn_general = DeskButton(this, "btn_general", 9608019, "General");
    btn_invoices = DeskButton(this, "btn_invoices", 9608014, "Számla választás");
    btn_values = DeskButton(this, "btn_values", 9608020, "Érték beállítás");
    btn_modify = DeskButton(this, "btn_modify", 9608026, "Módosít");
    btn_del = DeskButton(this, "btn_del", 9608015, "&Törlés");
    btn_close = DeskButton(this, "btn_close", 9608016, "Lezárás");
    btn_list = DeskButton(this, "btn_list", 1005044, "Lista");
    btn_exit = DeskButton(this, "btn_exit", 9608017, "&Kilépés");
    SearchPartnerOnLeave(CE_cus, customerId, btn_exit);
    SearchPartnerOnLeave(CE_sup, supplierId, btn_exit);
    btn_new = DeskButton(this, "btn_new", 9617024, "Új tétel");
    btn_document = DeskButton(this, "btn_document", 1005777, "&Biz.megtekint");
    btn_log = DeskButton(this, "btn_log", 9617015, "Napló");
    // Prepare shows this button when the installation allows items of its own kind in the letter.
    btn_new->setVisible(false);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(gb_cus);
    splitter->addWidget(gb_sup);
    // The two sides share the width equally, however the window is sized.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    // The item commands on one line, the letter's own below with the exit on the right.
    auto *itemButtons = new QHBoxLayout;
    for (QPushButton *b : {btn_general, btn_invoices, btn_new, btn_modify, btn_del, btn_values, btn_document, btn_log})
        itemButtons->addWidget(b);
    itemButtons->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_close);
    buttons->addWidget(btn_list);
    buttons->addStretch(1);
    buttons->addWidget(btn_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(splitter, 1);
    layout->addLayout(itemButtons);
    layout->addLayout(buttons);
    resize(1180, 640);

    connect(btn_invoices, &QPushButton::clicked, this, &Tfrm_compensation::ChooseInvoices);
    connect(btn_del, &QPushButton::clicked, this, &Tfrm_compensation::DeleteItems);
    connect(btn_general, &QPushButton::clicked, this, &Tfrm_compensation::GenerateItems);
    connect(btn_values, &QPushButton::clicked, this, &Tfrm_compensation::SetValues);
    connect(btn_modify, &QPushButton::clicked, this, &Tfrm_compensation::ModifyItem);
    connect(btn_new, &QPushButton::clicked, this, &Tfrm_compensation::NewItem);
    connect(btn_document, &QPushButton::clicked, this, &Tfrm_compensation::ShowItemDocument);
    connect(btn_log, &QPushButton::clicked, this, &Tfrm_compensation::ShowItemLog);
    connect(btn_close, &QPushButton::clicked, this, &Tfrm_compensation::CloseLetter);
    connect(btn_list, &QPushButton::clicked, this, &Tfrm_compensation::PrintLetter);
    // Leaving goes through reject and so through done, which asks about a letter still being
    // edited.
    connect(btn_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(ed_cus_doc_num, &QLineEdit::editingFinished, this, &Tfrm_compensation::checkPartnerNumber);
    connect(ed_comp_date, &TZDateEdit::OnExit, this, &Tfrm_compensation::compDateLeft);
    // Choosing the customer-side partner brings it to the supplier side while that has none.
    connect(CE_cus, &TZCustomComboEdit::OnButtonClick, this, [this] {
        if (customerId > 0 && supplierId <= 0) {
            supplierId = customerId;
            DisplayCustomer(supplierId, 0, CE_sup, memo_sup);
        }
        checkPartnerNumber();
    });
    // Moving to a row makes its side the active one, and with that the target of the item commands
    // and of the invoice search.
    connect(tvCus, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { SetActiveSide(2); });
    connect(tvSup, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { SetActiveSide(1); });
    // A definite start: the customer side is active and the commands are set for a letter without
    // items.
    SetActiveSide(2);
    enableCommands(0, 0);
}

// The data sources are members and are destroyed before the child widgets, which Qt deletes in the
// base class. Detaching the views first keeps them from reaching a source that no longer exists.
Tfrm_compensation::~Tfrm_compensation()
{
    tvCus->SetDataSource(nullptr);
    tvSup->SetDataSource(nullptr);
}

// 2 is the customer side and 1 the supplier side, the same numbers the server takes as pacc_type;
// ModifyItem sends this value unchanged. The red caption shows the user which side the commands
// will act on.
void Tfrm_compensation::SetActiveSide(int side)
{
    activeSide = side;
    gb_cus->setStyleSheet(side == 2 ? QStringLiteral("QGroupBox#gb_cus { color: red; }") : QString());
    gb_sup->setStyleSheet(side == 1 ? QStringLiteral("QGroupBox#gb_sup { color: red; }") : QString());
}

// Sets the window up for a new letter or a stored one. An empty letter id means a new one: the
// user picks a prefix, and without it the result is false and the window must be dropped without
// being shown. No head is stored at this point; that is left to head_write. Without a supplier
// partner the customer is used on both sides, so customer 12 and supplier 0 give 12 and 12.
bool Tfrm_compensation::Prepare(const QString &letterMode, int customer, int supplier, const QString &letter)
{
    // Set before the rest because the fields below are enabled according to the mode.
    mode = letterMode;
    Tdata_mod *dm = Tdata_mod::Instance();
    mixDocument = dm && dm->GetSysParamFlag(QStringLiteral("comp_letter_mix_document"));
    btn_new->setVisible(mixDocument);
    // The partner's number and date belong to a recorded letter only.
    const bool recorded = mode == QLatin1String("R");
    for (QWidget *w : std::initializer_list<QWidget *>{ed_cus_doc_num, ed_cus_date}) {
        w->setVisible(recorded);
        // The labels are not kept in members, so each is found through the field it is the buddy
        // of and is hidden or shown with it.
        for (QLabel *label : findChildren<QLabel *>())
            if (label->buddy() == w)
                label->setVisible(recorded);
    }
    ed_comp_date->setEnabled(editing());
    ed_memo->setReadOnly(!editing());
    ed_cus_doc_num->setReadOnly(!recorded);
    customerId = customer;
    supplierId = supplier > 0 ? supplier : customer;
    if (customerId > 0)
        DisplayCustomer(customerId, 0, CE_cus, memo_cus);
    if (supplierId > 0)
        DisplayCustomer(supplierId, 0, CE_sup, memo_sup);
    letterId = letter;
    if (letterId.isEmpty()) {
        int prefixId = 0, movement = 0, pay = 0, invoiceType = 0;
        prefix = ChoosePrefix(16, 0, 0, 0, 0, QString(), QString(), prefixId, movement, pay, invoiceType);
        if (prefix.isEmpty())
            return false;
        ed_comp_date->SetDate(qiro::ToDateTime(qiro::ClockNow().date()));
    }
    LoadLetter();
    return true;
}

// Checks the head fields and stores them, after which letterId is filled and items can be added.
// Each failed check puts the focus on its field and returns false, and the callers stop there. The
// final reload replaces the fields with what was stored, including the number.
bool Tfrm_compensation::head_write()
{
    if (customerId <= 0 && CE_cus->isEnabled()) {
        clSay(1004409, "Nincs vevő kiválasztva!");
        CE_cus->setFocus();
        return false;
    }
    const QDate compDate = DeskDay(ed_comp_date);
    if (!compDate.isValid() && ed_comp_date->isEnabled()) {
        clSay(1011789, "Kérem adja meg a dátumot!");
        ed_comp_date->setFocus();
        return false;
    }
    // An empty partner date takes the compensation date, and the field is filled as well so that
    // the user sees what is stored.
    QDate partnerDate = DeskDay(ed_cus_date);
    if (!partnerDate.isValid()) {
        partnerDate = compDate;
        if (ed_cus_date->isVisible() && !partnerDate.isValid()) {
            clSay(1011789, "Kérem adja meg a dátumot!");
            ed_cus_date->setFocus();
            return false;
        }
        ed_cus_date->SetDate(qiro::ToDateTime(partnerDate));
    }
    // Prepare shows this field for mode "R" alone, so a letter of another mode is stored without
    // the partner's number.
    if (ed_cus_doc_num->isVisible() && ed_cus_doc_num->text().trimmed().isEmpty()) {
        clSay(9002077, "A partner bizonylatszámát meg kell adni!");
        ed_cus_doc_num->setFocus();
        return false;
    }
    try {
        // A new letter sends an empty id and gets its id back; later calls send the id they
        // already have. The status sent here is "R" whatever the mode, as CloseLetter sets the
        // final one. The total is that of the last ref_res, which is 0 for a new letter. The
        // direction is 2 for mode "G" and 1 for the others.
        const QVariantMap out = md::RunRegisterProc(
            QStringLiteral("pkg_comp_letter.WRITE_COMP_LETTER_HEAD"),
            {{QStringLiteral("pcomp_letter_head_id"), letterId},
             {QStringLiteral("pcus_id"), customerId},
             {QStringLiteral("pcus_id_sup"), supplierId > 0 ? supplierId : customerId},
             {QStringLiteral("pcus_date"), partnerDate},
             {QStringLiteral("pcomp_date"), compDate},
             {QStringLiteral("pcus_doc_num"), ed_cus_doc_num->text().trimmed()},
             {QStringLiteral("pprefix"), prefix},
             {QStringLiteral("pmemo"), ed_memo->toPlainText()},
             {QStringLiteral("ptotal"), customerTotal},
             {QStringLiteral("pstatus"), QStringLiteral("R")},
             {QStringLiteral("pin_out"), mode == QLatin1String("G") ? 2 : 1},
             {QStringLiteral("pcommit"), QStringLiteral("y")}},
            {QStringLiteral("pcomp_letter_head_id")});
        letterId = out.value(QStringLiteral("pcomp_letter_head_id")).toString();
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return false;
    }
    LoadLetter();
    return true;
}

// Reads the head into the fields and then the items and totals through ref_res. Without an id
// there is no head to read, and ref_res empties the lists. Unlike ref_res alone, this overwrites
// what the user has typed in the head fields, so they must be stored before it is called.
void Tfrm_compensation::LoadLetter()
{
    if (!letterId.isEmpty()) {
        TZRpcClientDBDataset head;
        head.LoadJsonResult(clCall(QStringLiteral("compensal.get_comp_head"), {{QStringLiteral("phead_id"), letterId}}));
        if (head.RecordCount() > 0) {
            const auto value = [&](const char *f) {
                const TField *field = head.FindField(QLatin1String(f));
                return field ? head.ValueAt(0, field) : QVariant();
            };
            // Only the first ten characters count, which drops a time part behind the day.
            const auto day = [&](const char *f) {
                return QDate::fromString(value(f).toString().left(10), Qt::ISODate);
            };
            ed_cus_date->SetDate(qiro::ToDateTime(day("cus_date")));
            ed_comp_date->SetDate(qiro::ToDateTime(day("comp_date")));
            ed_memo->setPlainText(value("memo").toString());
            ed_prefixstr->setText(value("prefixstr").toString());
            ed_cus_doc_num->setText(value("cus_doc_num").toString());
            prefix = value("prefix").toString();
            // The partner box is filled again only if the stored partner differs, and a missing id
            // leaves the present partner in place.
            if (const int c = value("cus_id").toInt(); c > 0 && c != customerId) {
                customerId = c;
                DisplayCustomer(customerId, 0, CE_cus, memo_cus);
            }
            if (const int s = value("cus_id_sup").toInt(); s > 0 && s != supplierId) {
                supplierId = s;
                DisplayCustomer(supplierId, 0, CE_sup, memo_sup);
            }
            // The list can be printed for direction 2, or when the head has a default format;
            // PrintLetter chooses between its two ways of printing by that same format.
            btn_list->setVisible(value("in_out").toInt() == 2 || value("default_format_id").toInt() > 0);
        }
    }
    ref_res();
}

// Reloads the items of both sides and the totals but leaves the head fields alone. It has to run
// after each change of items: customerTotal and supplierTotal are set here, and head_write,
// CloseLetter and the printing rely on them.
void Tfrm_compensation::ref_res()
{
    // Without a stored letter the lists, totals and commands return to the empty state, so nothing
    // of a former letter remains on screen.
    if (letterId.isEmpty()) {
        m_cus->Close();
        m_sup->Close();
        customerTotal = supplierTotal = 0;
        ed_diff->clear();
        enableCommands(0, 0);
        return;
    }
    clLoad(m_cus.get(), QStringLiteral("compensal.get_comp_item"),
           {{QStringLiteral("phead_id"), letterId}, {QStringLiteral("pacc_type"), 2}});
    clLoad(m_sup.get(), QStringLiteral("compensal.get_comp_item"),
           {{QStringLiteral("phead_id"), letterId}, {QStringLiteral("pacc_type"), 1}});
    // One summary row holds the sums and item counts of both sides, the v_ columns for the
    // customer side and the s_ columns for the supplier side.
    TZRpcClientDBDataset summ;
    summ.LoadJsonResult(clCall(QStringLiteral("compensal.get_comp_summ"),
                               {{QStringLiteral("phead_id"), letterId}, {QStringLiteral("pacc_type"), 1}}));
    customerTotal = clNumber(summ, "v_comp_value");
    supplierTotal = clNumber(summ, "s_comp_value");
    // Customer side minus supplier side: 150000 against 120000 shows 30000, and a larger supplier
    // side shows a negative amount.
    ed_diff->setText(FormatNumberText(AmountDisplayFormat(2), customerTotal - supplierTotal));
    enableCommands(int(clNumber(summ, "v_count")), int(clNumber(summ, "s_count")));
}

// The counts decide two things. Commands that work on items need at least one on either side, and
// a partner box is locked once its own side has items, because those were written for that
// partner. Showing the document and the log stays possible when the letter can no longer be
// edited.
void Tfrm_compensation::enableCommands(int customerCount, int supplierCount)
{
    const bool items = customerCount + supplierCount > 0;
    btn_invoices->setEnabled(editing());
    btn_general->setEnabled(editing());
    btn_values->setEnabled(items && editing());
    btn_modify->setEnabled(items && editing());
    btn_del->setEnabled(items && editing());
    btn_close->setEnabled(items && editing());
    // Needs a stored head as well, because NewItem does not write one itself, unlike the invoice
    // choice and the generation.
    btn_new->setEnabled(editing() && !letterId.isEmpty());
    btn_document->setEnabled(items);
    btn_log->setEnabled(items);
    CE_cus->setEnabled(editing() && customerCount == 0);
    // Unless the installation lets it have a partner of its own, the supplier side follows
    // the customer side: the letter sets off one partner's items.
    CE_sup->setEnabled(editing() && mixDocument && supplierCount == 0);
}

// Runs when the compensation date is left. It gives the partner's date the same day if that is
// empty, then refuses a day in the closed period.
void Tfrm_compensation::compDateLeft()
{
    const QDate day = DeskDay(ed_comp_date);
    if (!DeskDay(ed_cus_date).isValid() && day.isValid())
        ed_cus_date->SetDate(qiro::ToDateTime(day));
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate closed = dm ? dm->CloseDateFull().date() : QDate();
    // The closing day itself is closed too: with a closing date of 31 March, entering 31 March
    // gives the message and sets 1 April, while 1 April is accepted. Without a closing date there
    // is no limit.
    if (!closed.isValid() || !day.isValid() || day > closed)
        return;
    AppMessageDlg(AdvFormat(clText(1011206, "A %s kisebb, mint a legnagyobb zárás dátum! (%s)"),
                            {clText(9608009, "Kompenzálási dátum"), closed.toString(qiro::ShortDateQtFormat())}),
                  mtError, mbOK);
    ed_comp_date->SetDate(qiro::ToDateTime(closed.addDays(1)));
    ed_comp_date->setFocus();
}

// Looks for another use of the partner's document number with the same customer. It runs when the
// number is left and when the customer changes, since either can create a match. There is nothing
// to look for without a customer or number, with the letter's own number, or while the field is
// hidden.
void Tfrm_compensation::checkPartnerNumber()
{
    const QString number = ed_cus_doc_num->text().trimmed();
    if (customerId <= 0 || number.isEmpty() || number == ed_prefixstr->text() || !ed_cus_doc_num->isVisible())
        return;
    TZRpcClientDBDataset found;
    try {
        found.LoadJsonResult(clCall(QStringLiteral("compensal.get_comp_lett"),
                                    {{QStringLiteral("pcus_id"), customerId},
                                     {QStringLiteral("pdoc_number_equal"), number},
                                     {QStringLiteral("phead_id"), letterId},
                                     {QStringLiteral("ps"), clText(1008549, "Sztornózott")},
                                     {QStringLiteral("pa"), clText(2001020, "Elfogadott")},
                                     {QStringLiteral("pg"), clText(1012164, "Generált")},
                                     {QStringLiteral("pr"), clText(2002763, "Rögzítés alatt")}}));
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    if (clNumber(found, "rowcount") > 0) {
        clSay(1005743, "Ilyen bizonylatszám már létezik!");
        ed_cus_doc_num->setFocus();
    }
}

// Returns how much of an amount can still go into a letter: 1000 with 400 already in letters
// leaves 600. Signs are dropped, so the caller has to put the sign back. 0 means that nothing may
// be written, either because the sum could not be read or because less than a cent's half is left,
// and the user has been told in both cases.
double Tfrm_compensation::get_comp_letter(int accountId, double amount)
{
    double inLetters = 0;
    try {
        inLetters = md::RunRegisterProc(QStringLiteral("pkg_comp_letter.get_comp_letter_sum"),
                                        {{QStringLiteral("pfoly_id"), accountId}}, {QStringLiteral("result")})
                        .value(QStringLiteral("result"))
                        .toDouble();
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return 0;
    }
    const double left = std::fabs(amount) - std::fabs(inLetters);
    if (left <= 0.005) {
        clSay(1011458, "A tétel teljes összege már kompenzáló levélben van!");
        return 0;
    }
    return left;
}

// Adds an item to the stored letter; the item id is sent as null, whereas ModifyItem sends the id
// of the row it changes. Account, title and cost centre ids of 0 or below also go as null. Each
// call asks for its own commit, so items written earlier stay when a later one fails. The lists
// are not reloaded here, which lets a caller write several items and run ref_res once.
bool Tfrm_compensation::writeItem(int side, int partner, int accountId, double value, double valueCurr,
                                  const QString &number, const QVariant &date, const QString &currency, double gross,
                                  const QString &symbol, int titleId, int costCentreId)
{
    try {
        md::RunRegisterProc(QStringLiteral("pkg_comp_letter.WRITE_COMP_LETTER_ITEM"),
                            {{QStringLiteral("pcomp_letter_item_id"), QVariant()},
                             {QStringLiteral("pcomp_letter_head_id"), letterId},
                             {QStringLiteral("pacc_type"), side},
                             {QStringLiteral("pcus_id"), partner},
                             {QStringLiteral("psite_code"), QVariant()},
                             {QStringLiteral("pacc_id"), accountId > 0 ? QVariant(accountId) : QVariant()},
                             {QStringLiteral("pcomp_value"), value},
                             {QStringLiteral("pdoc_num"), number},
                             {QStringLiteral("pdoc_date"), date},
                             {QStringLiteral("pcomp_value_curr"), valueCurr},
                             {QStringLiteral("piso_code"), currency},
                             {QStringLiteral("psumm_value"), gross},
                             {QStringLiteral("ppretence_id"), titleId > 0 ? QVariant(titleId) : QVariant()},
                             {QStringLiteral("pcost_center_id"), costCentreId > 0 ? QVariant(costCentreId) : QVariant()},
                             {QStringLiteral("pvariable_symbol"), symbol},
                             {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return false;
    }
    return true;
}

// For callers that already have the amounts: they are written as given, and the remaining amount
// is worked out in AddAccountItem alone. The flag chooses the side number and its partner
// together, so the two cannot get mixed up.
bool Tfrm_compensation::WriteAccountRow(bool customerSide, int accountId, double value, double valueCurr,
                                        const QString &number, const QVariant &date, const QString &currency,
                                        double gross)
{
    return writeItem(customerSide ? 2 : 1, customerSide ? customerId : supplierId, accountId, value, valueCurr, number,
                     date, currency, gross, QString());
}

// Puts the remaining amount of an account item into the letter. With a full value of -1000, 300
// settled and 200 in other letters, the open amount is 700, the remainder 500, and -500 is
// written. False means that nothing was added: the item was not found, nothing is left of it, or
// the write failed.
bool Tfrm_compensation::AddAccountItem(int accountId)
{
    TZRpcClientDBQuery rows;
    rows.SetSession(Tdata_mod::Instance()->GetAppSession());
    // The query text has a placeholder for the column to search by, account_id here and inv_id in
    // ChooseInvoices. The id itself is passed as a parameter.
    ReopenDeskQuery(&rows, QString::fromLatin1(kClInvoiceItemsSql).arg(QStringLiteral("account_id")),
                    {{QStringLiteral("id"), accountId}});
    if (rows.RecordCount() == 0)
        return false;
    const auto v = [&](const char *f) { return rows.ValueAt(0, rows.FindField(QLatin1String(f))); };
    // The query takes debit minus credit for account type 1 and credit minus debit for the others.
    // The sign is kept apart, because the calculation below works with absolute amounts and the
    // sign is put back when the item is written.
    const double full = v("full_value").toDouble(), fullCurr = v("full_curr").toDouble();
    const double sign = full < 0 ? -1 : 1;
    const double open = std::fabs(full) - v("settled").toDouble();
    // What other letters hold already is left out, so an item is never set off twice.
    const double left = get_comp_letter(accountId, open);
    if (left <= 0)
        return false;
    const double openCurr = std::fabs(fullCurr) - v("settled_curr").toDouble();
    // The currency amount shrinks in the same proportion as the home amount: if 300000 of an open
    // 400000 is left and 1000 is open in currency, 750 is written.
    const double leftCurr = std::fabs(open) > 0.005 ? openCurr * left / open : left;
    static const QList<int> customerTypes{1, 2, 5, 7, 8, 9, 10, 11, 13, 15, 22, 23, 85};
    // The invoice type decides the side, not the side that is active in the window. A type outside
    // the list, or none at all, goes to the supplier side.
    const bool customerSide = customerTypes.contains(v("inv_type_id").toInt());
    return writeItem(customerSide ? 2 : 1, customerSide ? customerId : supplierId, accountId, sign * left,
                     sign * leftCurr, v("filing_prefix").toString(), v("deadline_date"), v("currency_code").toString(),
                     v("sum_value").toDouble(), v("variable_symbol").toString());
}

// The head is stored first because each item needs its id. The active side chooses whose invoices
// are offered. If the search is left without a choice, the stored head remains and no items are
// added.
void Tfrm_compensation::ChooseInvoices()
{
    if (!head_write())
        return;
    TInvoiceSearchRequest request;
    request.owner = this;
    request.multiSelect = true;
    request.partnerId = activeSide == 2 ? customerId : supplierId;
    request.fieldList = {8, 5, 1, 41, 43};
    if (!TNeighbourServices::ShowInvoiceHeaderSearch(request))
        return;
    // An invoice can have several account items. This query serves to find their ids, and
    // AddAccountItem reads each one again with its amounts. Its result is not used, so an item
    // that is refused does not stop the ones after it.
    for (const int invoice : std::as_const(request.chosen)) {
        TZRpcClientDBQuery rows;
        rows.SetSession(Tdata_mod::Instance()->GetAppSession());
        ReopenDeskQuery(&rows, QString::fromLatin1(kClInvoiceItemsSql).arg(QStringLiteral("inv_id")),
                        {{QStringLiteral("id"), invoice}});
        for (int r = 0; r < rows.RecordCount(); ++r)
            AddAccountItem(rows.ValueAt(r, rows.FindField(QStringLiteral("acc_id"))).toInt());
    }
    ref_res();
}

// The server collects the items for the stored letter. The head is written before the question, so
// answering no leaves a stored letter without new items. The reload also runs after an error, so
// the window shows what is really stored.
void Tfrm_compensation::GenerateItems()
{
    if (!head_write())
        return;
    if (AppMessageDlg(clText(1011541, "Generálja a kompenzálható tételeket?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    try {
        md::RunRegisterProc(QStringLiteral("pkg_comp_letter.GENERATE_COMP_LETTER_ITEM"),
                            {{QStringLiteral("pcomp_letter_head_id"), letterId}, {QStringLiteral("pcus_id"), customerId}});
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
    LoadLetter();
}

// The server sets the item values of the letter, so the lists and totals are read again whether or
// not the call succeeded.
void Tfrm_compensation::SetValues()
{
    try {
        md::RunRegisterProc(QStringLiteral("pkg_comp_letter.SET_COMP_LETTER_VALUE"),
                            {{QStringLiteral("pcomp_letter_head_id"), letterId}});
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
    ref_res();
}

// Changes the focused item of the active side. The dialog is modal, so the side and the row stay
// the same from reading the values to writing them; the lists are reloaded after that.
void Tfrm_compensation::ModifyItem()
{
    TZcxGridDBTableView *view = activeSide == 2 ? tvCus : tvSup;
    TZRpcClientDBQuery *rows = activeSide == 2 ? m_cus.get() : m_sup.get();
    // The index of a row in the view is not its place in the dataset, so it is converted before a
    // value is read. A negative result means that there is no row.
    const int position = view->RowPosition(view->FocusedRowIndex());
    const auto value = [&](const char *f) { return ReminderRowValue(rows, position, f); };
    if (position < 0 || value("comp_letter_item_id").toInt() <= 0)
        return;
    Tfmr_comp_value dialog(this);
    dialog.Set(value("comp_value").toDouble(), value("comp_value_curr").toDouble(), value("iso_code").toString(),
               value("doc_num").toString(), value("variable_symbol").toString());
    // The title and cost centre belong to an item of no account item.
    dialog.SetDetails(activeSide == 2 ? 1 : 2, value("acc_id").toInt() <= 0, value("pretence_id").toInt(),
                      value("cost_center_id").toInt());
    if (dialog.exec() == QDialog::Accepted) {
        try {
            md::RunRegisterProc(QStringLiteral("pkg_comp_letter.WRITE_COMP_LETTER_ITEM"),
                                {{QStringLiteral("pcomp_letter_item_id"), value("comp_letter_item_id")},
                                 {QStringLiteral("pcomp_letter_head_id"), letterId},
                                 {QStringLiteral("pacc_type"), activeSide},
                                 {QStringLiteral("pcomp_value"), dialog.Value()},
                                 {QStringLiteral("pcomp_value_curr"), dialog.ValueCurr()},
                                 {QStringLiteral("ppretence_id"),
                                  dialog.TitleId() > 0 ? QVariant(dialog.TitleId()) : QVariant()},
                                 {QStringLiteral("pcost_center_id"),
                                  dialog.CostCentreId() > 0 ? QVariant(dialog.CostCentreId()) : QVariant()},
                                 {QStringLiteral("pvariable_symbol"), dialog.ed_variable_symbol->text().trimmed()},
                                 {QStringLiteral("pcommit"), QStringLiteral("y")}});
        } catch (const std::exception &e) {
            md::ShowRegisterError(this, e);
        }
    }
    ref_res();
}

// Adds a free item, one with no account item behind it, to the active side. It is always in home
// currency, which locks the rate and the currency value in the dialog. The title box is shown, so
// the dialog cannot be accepted without a title.
void Tfrm_compensation::NewItem()
{
    if (!editing() || letterId.isEmpty())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString home = dm ? dm->DefaultCurrencyData().currency_iso_code : QString();
    Tfmr_comp_value dialog(this);
    dialog.Set(0, 0, home, QString(), QString());
    dialog.SetDetails(activeSide == 2 ? 1 : 2, true, 0, 0);
    // An amount that would round to zero is not written, even if the dialog was accepted.
    if (dialog.exec() == QDialog::Accepted && std::fabs(dialog.Value()) >= 0.005) {
        const bool customerSide = activeSide == 2;
        writeItem(customerSide ? 2 : 1, customerSide ? customerId : supplierId, 0, dialog.Value(), dialog.ValueCurr(),
                  QString(), QVariant(), home, 0, dialog.ed_variable_symbol->text().trimmed(), dialog.TitleId(),
                  dialog.CostCentreId());
    }
    ref_res();
}

// Reads a field of the focused row on the active side. Without a focused row the value is invalid
// and converts to 0, which the callers treat as nothing to show. position is optional and receives
// the dataset position, or -1.
QVariant Tfrm_compensation::currentItem(const char *field, int *position) const
{
    TZcxGridDBTableView *view = activeSide == 2 ? tvCus : tvSup;
    TZRpcClientDBQuery *rows = activeSide == 2 ? m_cus.get() : m_sup.get();
    const int p = view->FocusedRowIndex() >= 0 ? view->RowPosition(view->FocusedRowIndex()) : -1;
    if (position)
        *position = p;
    return p >= 0 ? ReminderRowValue(rows, p, field) : QVariant();
}

// Finds the document behind the focused item's account item and opens it. It can be used on a
// letter that is no longer editable, since it changes nothing.
void Tfrm_compensation::ShowItemDocument()
{
    const int account = currentItem("acc_id").toInt();
    // A free item has no document.
    if (account <= 0)
        return;
    TZRpcClientDBDataset found;
    try {
        found.LoadJsonResult(clCall(QStringLiteral("current_accounting.get_account_documnet_datas"),
                                    {{QStringLiteral("pacc_id"), account}}));
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    if (found.RecordCount() == 0)
        return;
    const auto value = [&](const char *f) {
        const TField *field = found.FindField(QLatin1String(f));
        return field ? found.ValueAt(0, field).toString() : QString();
    };
    TAccountDocumentRef ref;
    ref.accountType = value("customer_account_type_id").toInt();
    ref.invoiceId = value("inv_id").toInt();
    ref.bankItemGuid = value("bank_document_item_guid");
    ref.cashGuid = value("cash_document_guid");
    // The first reference that is filled decides the type: an invoice gives 1, otherwise a bank
    // item gives 3, otherwise a cash document gives 4. An item with a bank reference and no
    // invoice opens as 3, and one without any reference has nothing to open.
    ref.documentType = ref.invoiceId > 0 ? 1 : !ref.bankItemGuid.isEmpty() ? 3 : !ref.cashGuid.isEmpty() ? 4 : 0;
    if (ref.documentType != 0)
        ShowAccountDocument(this, ref);
}

void Tfrm_compensation::ShowItemLog()
{
    if (const int item = currentItem("comp_letter_item_id").toInt(); item > 0)
        ShowCompItemLog(this, item);
}

// Deletes the selected rows of the active side, or the focused row when none is selected.
void Tfrm_compensation::DeleteItems()
{
    TZcxGridDBTableView *view = activeSide == 2 ? tvCus : tvSup;
    TZRpcClientDBQuery *rows = activeSide == 2 ? m_cus.get() : m_sup.get();
    QList<int> chosen = view->SelectedRows();
    if (chosen.isEmpty() && view->FocusedRowIndex() >= 0)
        chosen << view->FocusedRowIndex();
    try {
        // The lists are not reloaded inside the loop, because that would shift the positions of
        // the rows still to be deleted. An error ends the loop; the reload afterwards shows which
        // items are left.
        for (const int row : std::as_const(chosen))
            md::RunRegisterProc(QStringLiteral("pkg_comp_letter.COMP_LETTER_ITEM_del"),
                                {{QStringLiteral("pcomp_letter_item_id"),
                                  ReminderRowValue(rows, view->RowPosition(row), "comp_letter_item_id")}});
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
    ref_res();
}

// Gives the letter its final status and closes the window. The same procedure as in head_write
// stores the head again with the present fields, so changes made to them since the last save are
// included. If the call fails, the window stays open and the letter remains editable.
void Tfrm_compensation::CloseLetter()
{
    if (AppMessageDlg(clText(1000532, "Biztosan lezárja?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The tolerance of half a cent absorbs rounding in the sums but not a real difference: 100.00
    // against 100.01 is refused.
    if (std::fabs(customerTotal - supplierTotal) > 0.005) {
        clSay(1000021, "A két oldal összege nem egyezik!");
        return;
    }
    try {
        md::RunRegisterProc(QStringLiteral("pkg_comp_letter.WRITE_COMP_LETTER_HEAD"),
                            {{QStringLiteral("pcomp_letter_head_id"), letterId},
                             {QStringLiteral("pcus_id"), customerId},
                             {QStringLiteral("pcus_id_sup"), supplierId},
                             {QStringLiteral("pcus_date"), DeskDay(ed_cus_date)},
                             {QStringLiteral("pcomp_date"), DeskDay(ed_comp_date)},
                             {QStringLiteral("pcus_doc_num"), ed_cus_doc_num->text().trimmed()},
                             {QStringLiteral("pprefix"), prefix},
                             {QStringLiteral("pmemo"), ed_memo->toPlainText()},
                             {QStringLiteral("ptotal"), customerTotal},
                             {QStringLiteral("pstatus"), mode == QLatin1String("G") ? QStringLiteral("G")
                                                                                    : QStringLiteral("A")},
                             {QStringLiteral("pin_out"), mode == QLatin1String("G") ? 2 : 1},
                             {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    // Changed before accept, because accept runs done, and its question about discarding the
    // letter depends on editing().
    mode = QStringLiteral("A");
    accept();
}

// Prints the stored letter, not the fields on screen: head and items are read from the server for
// it. The item type 0 asks for both sides in one list, where ref_res asks for 1 and 2 separately.
void Tfrm_compensation::PrintLetter()
{
    if (letterId.isEmpty())
        return;
    TZRpcClientDBDataset head;
    head.LoadJsonResult(clCall(QStringLiteral("compensal.get_comp_head"), {{QStringLiteral("phead_id"), letterId}}));
    if (head.RecordCount() == 0)
        return;
    const auto value = [&](const char *f) {
        const TField *field = head.FindField(QLatin1String(f));
        return field ? head.ValueAt(0, field) : QVariant();
    };
    TZRpcClientDBDataset items;
    items.LoadJsonResult(clCall(QStringLiteral("compensal.get_comp_item"),
                                {{QStringLiteral("phead_id"), letterId}, {QStringLiteral("pacc_type"), 0}}));
    // Without a default format there is no layout to fill, so the two sides are printed as a plain
    // grid.
    if (value("default_format_id").toInt() <= 0) {
        printPlainList(value("CUS_NAME").toString(), value("SUP_NAME").toString());
        return;
    }
    THeadRec rec;
    // The helpers fill in the session and partner data first; the letter's own values are set
    // after them, so these are the ones that remain where both set a field.
    FillLetterHeadSession(rec);
    FillLetterHeadPartner(rec, customerId);
    rec.languageId = value("inv_lang_id").toInt();
    rec.memo = value("memo").toString();
    rec.documentDate = QDateTime(QDate::fromString(value("comp_date").toString().left(10), Qt::ISODate), QTime());
    rec.prefix = value("prefix").toString();
    rec.documentNumber = value("prefixstr").toString();
    rec.printCount = value("print_count").toInt();
    rec.layoutId = value("form_id").toInt();
    rec.defaultFormatId = value("default_format_id").toInt();
    rec.direction = value("in_out").toInt();
    rec.customerCessnum = value("cus_cessnum").toString().trimmed();
    rec.supplierId = supplierId;
    rec.supplierName = value("SUP_NAME").toString();
    rec.supplierCity = value("SUP_CITY").toString();
    rec.supplierPostcode = value("SUP_POSTCODE").toString();
    rec.supplierAddress = value("SUP_ADDRESS").toString();
    rec.supplierCessnum = value("cus_cessnum_sup").toString().trimmed();
    PrintCompensationLetter(rec, &items, 16, false, false, customerTotal - supplierTotal, letterId);
    LoadLetter();
}

// Prints both sides next to each other through a hidden grid on a table in memory. The column
// names must match those FillCompLetterListRows creates: v_ for the customer side and s_ for the
// supplier side.
void Tfrm_compensation::printPlainList(const QString &customerName, const QString &supplierName)
{
    TZMemTable rows;
    FillCompLetterListRows(rows, m_cus.get(), m_sup.get());
    TDataSource source;
    source.SetDataSet(&rows);
    TZcxGrid grid(this);
    grid.hide();
    TZcxGridDBTableView *view = grid.CreateView();
    AddDeskColumns(view, {{"v_doc_num", 9608001, "Bizonylatszám"},
                          {"v_doc_date", 9608002, "Dátum"},
                          {"v_summ_value", 9608003, "Bruttó"},
                          {"v_comp_value_curr", 9608004, "Érték Dev"},
                          {"v_iso_code", 9608005, "Deviza"},
                          {"v_comp_value", 9608006, "Kompenzált érték"},
                          {"s_doc_num", 9608001, "Bizonylatszám"},
                          {"s_doc_date", 9608002, "Dátum"},
                          {"s_summ_value", 9608003, "Bruttó"},
                          {"s_comp_value_curr", 9608004, "Érték Dev"},
                          {"s_iso_code", 9608005, "Deviza"},
                          {"s_comp_value", 9608006, "Kompenzált érték"}});
    view->SetDataSource(&source);
    QString heading = customerName;
    // The supplier side's name is added only when it is a different partner, so a letter with one
    // partner does not name it twice.
    if (supplierId != customerId && !supplierName.isEmpty())
        heading += QStringLiteral(" - ") + supplierName;
    heading += QLatin1Char('\n') + clText(9608009, "Kompenzálási dátum") + QStringLiteral(": ") +
               DeskDay(ed_comp_date).toString(qiro::ShortDateQtFormat());
    ShowGridExportPrint(this, view, ed_prefixstr->text() + QLatin1Char(' ') + clText(1005505, "kompenzáló levél"),
                        heading, true, true);
    // The view lets go of the source while it still exists; grid, source and rows are all local to
    // this method.
    view->SetDataSource(nullptr);
}

// Puts the two lists side by side by row number, without looking for items that belong together.
// Three customer items and five supplier items give five rows, the last two with empty customer
// cells. A missing or closed dataset counts as an empty side. The old fields are removed first, so
// the table can be filled again.
void FillCompLetterListRows(TZMemTable &rows, TDataSet *customerSide, TDataSet *supplierSide)
{
    static const char *const fields[] = {"doc_num", "doc_date", "summ_value", "comp_value_curr", "iso_code",
                                         "comp_value"};
    rows.Close();
    rows.FieldDefs().Clear();
    for (const char *side : {"v_", "s_"})
        for (const char *f : fields) {
            // The names with "value" in them are the three amount columns; the rest, the date
            // included, are text of up to 40 characters.
            const bool amount = QByteArray(f).contains("value");
            rows.FieldDefs().Add(QLatin1String(side) + QLatin1String(f), amount ? ftFloat : ftString,
                                 amount ? 0 : 40);
        }
    rows.Open();
    const auto count = [](TDataSet *d) { return d && d->Active() ? d->RecordCount() : 0; };
    const int customerCount = count(customerSide), supplierCount = count(supplierSide);
    // The rows follow the dates of the longer side (the supplier side when both are as long).
    struct Row
    {
        QVariantList values;
        QString date;
    };
    QList<Row> out;
    const bool byCustomer = customerCount > supplierCount;
    for (int i = 0; i < std::max(customerCount, supplierCount); ++i) {
        Row row;
        for (TDataSet *d : {customerSide, supplierSide}) {
            const bool has = i < count(d);
            for (const char *f : fields) {
                const TField *field = d ? d->FindField(QLatin1String(f)) : nullptr;
                QVariant v = has && field ? d->ValueAt(i, field) : QVariant();
                // Cut to the day, which removes a time part and leaves text that sorts by date
                // when it is in year-month-day order.
                if (QByteArray(f) == "doc_date" && v.isValid())
                    v = v.toString().left(10);
                row.values << v;
            }
        }
        // Each side has six values with the date in second place, so the customer date is at 1 and
        // the supplier date at 6 + 1 = 7. The longer side is used because it has an item in each
        // row.
        row.date = row.values.value(byCustomer ? 1 : 7).toString();
        out << row;
    }
    // The pairs are moved as whole rows, so the shorter side follows the dates of the longer one.
    // Rows with the same date keep their order.
    std::stable_sort(out.begin(), out.end(), [](const Row &a, const Row &b) { return a.date < b.date; });
    for (const Row &r : std::as_const(out))
        rows.AppendRecord(r.values);
}

// Each way of closing the dialog ends here. While a stored letter is still being edited, the user
// decides what becomes of it: answer 2 keeps the window open, 6 deletes the letter, and any other
// answer closes the window and leaves the letter stored. If the deletion fails, the window stays
// open.
void Tfrm_compensation::done(int result)
{
    // Closing can lead back into this method while the base class is still at work; the second
    // call must not ask or close again.
    if (m_closing)
        return;
    if (editing() && !letterId.isEmpty()) {
        const int answer = AskDiscardTempVoucherShort(this);
        if (answer == 2)
            return;
        if (answer == 6) {
            try {
                md::RunRegisterProc(QStringLiteral("pkg_comp_letter.COMP_LETTER_head_del"),
                                    {{QStringLiteral("pcomp_letter_head_id"), letterId}});
            } catch (const std::exception &e) {
                md::ShowRegisterError(this, e);
                return;
            }
        }
    }
    m_closing = true;
    TZForm::done(result);
    m_closing = false;
    // Runs after the letter has been stored, deleted or left as it was, so an open search list can
    // show its present state.
    CompLetterSearchRefresh();
    // A window left open is released when it closes and no longer counts as open.
    if (g_open == this) {
        g_open.clear();
        // Deferred, because this method of the window is still running. A modal window is not in
        // g_open and is deleted by ShowCompLetter after exec.
        deleteLater();
    }
}

// Packs the named values into one JSON document and passes it as the single argument of the server
// method. Errors are not caught here, so a caller that wants to show them needs its own handler.
// It needs an existing data module with an open session.
QVariant CompLetterCall(const QString &method, const QList<QPair<QString, QVariant>> &values)
{
    QVariant doc;
    JsonNewObject(doc);
    for (const auto &v : values)
        JsonPut(doc, v.first, v.second);
    return Tdata_mod::Instance()->GetAppSession()->Call(method, {doc});
}

Tfrm_compensation *OpenCompLetter()
{
    return g_open.data();
}

// Opens a letter either modally or as the one window that stays open beside the others; opening
// another of that kind replaces it. Modal letters are not remembered in g_open and do not affect
// the window left open.
void ShowCompLetter(QWidget *owner, int customerId, int supplierId, bool modal, const QString &mode,
                    const QString &letterId)
{
    if (!modal && g_open) {
        // The letter left open before goes without its question.
        Tfrm_compensation *previous = g_open.data();
        // Clearing the mode ends the editing state, so done would not ask about this letter. Its
        // stored data is not touched. The deletion waits for the event loop, so the window is
        // hidden at once.
        previous->mode.clear();
        previous->deleteLater();
        previous->hide();
        g_open.clear();
    }
    auto *w = new Tfrm_compensation(owner ? owner : QApplication::activeWindow());
    // The window has not been shown or remembered yet, so it can be deleted directly when the user
    // leaves the prefix choice.
    if (!w->Prepare(mode, customerId, supplierId, letterId)) {
        delete w;
        return;
    }
    if (modal) {
        w->exec();
        delete w;
        return;
    }
    // Remembered before it is shown; done compares against it to know that the window has to
    // delete itself.
    g_open = w;
    w->show();
}

// Makes the letter available under a name to the code that opens modules. A new letter is opened
// modally without a partner, with the mode taken from the second argument; if that is missing, the
// mode is empty. Without the right nothing opens, and the result is true all the same.
void RegisterCompensationLetters()
{
    TModuleOpeners::Register(QStringLiteral("Open_compensation"), [](QWidget *owner, const QVariantList &args) {
        if (!DeskRightGranted(QStringLiteral("comp_letter_edit")))
            return true;
        ShowCompLetter(owner, 0, 0, true, args.value(1).toString());
        return true;
    });
}
