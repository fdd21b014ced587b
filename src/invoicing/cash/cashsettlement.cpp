/*
 * Runs the cashier's window that lists invoices and unpaid receipts, settles the chosen ones and
 * prints the result. frissit reads the lists, szamol and ellenoriz check the choice, and
 * bt_felirClick drives the run through settleInvoiceRow, fejir, tetIras, writeRoundingItem and
 * befejez. A non-zero m_tempHead means a temporary document is open on the server, which befejez
 * turns into a real one or deleteTemp removes. m_total first holds the signed sum of the choice
 * and later the running total of the open head. prepare must succeed before the window is
 * executed.
 */
#include "invoicing/cash/cashsettlement.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "documents/print/cashdocprint.h"
#include "framework/appevents.h"
#include "invoicing/cardterminal/gpepos.h"
#include "invoicing/cash/cashdeskchoice.h"
#include "invoicing/cash/cashreplies.h"
#include "invoicing/cashdesk/countdown.h"
#include "invoicing/core/cashrounding.h"
#include "invoicing/delivery/invoicetransmission.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/search/billheadersearch.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace inv = qiro::invoicing;
using qiro::Decimal;

namespace {

// One column shown in both lists: the caption's text id, the caption used as its default, and the
// reply field the cell is read from.
struct TListColumn
{
    int textId;
    const char *caption;
    const char *field;
};

// The order matters. kAmountColumn and kPayTypeColumn are positions in this table (ertek is entry
// 2 and paytype entry 11, counted from 0), and fillList widens columns 0 and 1 for the date and
// the invoice number. A column inserted before these needs the numbers changed with it.
const TListColumn kColumns[] = {
    {1005098, "Számla kelte", "cre_date"},  {1005099, "Számlaszám", "filing_prefix"},
    {1005121, "Fizetendő", "ertek"},        {1005637, "Dev. összeg", "to_pay"},
    {1000106, "Dev.nem", "curr_code"},      {0, "Azonosító", "cus_code"},
    {1005103, "Vevő", "cus_name"},          {1005678, "Rendszám", "lic_plate_num"},
    {1005104, "Irányítószám", "cus_postcode"}, {1005101, "Város", "city"},
    {1005102, "Cím", "cus_address"},        {1005119, "Fiz. mód", "paytype"},
    {1005864, "Kiálitotta", "user_name"},
};

constexpr int kAmountColumn = 2;
constexpr int kPayTypeColumn = 11;
// The saved criteria of this window and the ids of its controls in them.
constexpr int kCriteriaFormId = 156;
// The ids go into the user's saved criteria, so a changed or reused number would make sets saved
// earlier load into the wrong control or not at all. b_sscsaveClick and loadSearchCrit must use
// the same id for the same control.
enum : int { scAut = 20, scNotPaid = 30, scCashOnly = 40, scOtherSites = 50, scPreview = 60, scToday = 70, scState = 80 };

// Money is read as Decimal, so that sums and comparisons are not made in binary floating point; it
// becomes a double only for display and for the parameters of a call.
Decimal Value(const QVariantMap &row, const char *field)
{
    return Decimal::FromVariant(row.value(QString::fromLatin1(field)));
}

// Blocks re-entry for the time of a run and lets the next run in on every way out.
class TRunGuard
{
public:
    // Refers to the window's own flag, so the guard must not outlive the window. The flag is
    // needed beside the disabled button because afterScroll asks it before it switches the button
    // again.
    TRunGuard(bool &allowed, QPushButton *button) : m_allowed(allowed), m_button(button)
    {
        m_allowed = false;
        m_button->setEnabled(false);
    }
    ~TRunGuard()
    {
        // The button comes back whatever row is focused; the refresh after a completed run lets
        // afterScroll set it from the new row.
        m_allowed = true;
        m_button->setEnabled(true);
    }

private:
    bool &m_allowed;
    QPushButton *m_button;
};

} // namespace

// Builds and wires the controls. The desk, the booking titles and the criteria come later from
// prepare, and the invoices from the first search in showEvent, so a window just constructed is
// still empty.
TpenzszForm::TpenzszForm(const TCashSettlementArgs &args, QWidget *owner) : TZForm(owner), m_args(args)
{
    SetName(QStringLiteral("penzszForm"));
    setWindowTitle(GetLangText(1005097, QStringLiteral("Számla kinyomtatás és pénztári kiegyenlítés")));
    dbc_cash = new QComboBox(this);
    dbc_cash->setObjectName(QStringLiteral("dbc_cash"));
    // The box only shows the window's desk. A run that moves to another desk leaves it alone, and
    // restoreShownDesk reads the way back from it.
    dbc_cash->setEnabled(false);
    aut = new QCheckBox(GetLangText(1005116, QStringLiteral("Automatikusan frissit 15 mp-enként")), this);
    aut->setObjectName(QStringLiteral("aut"));
    nyomt = new QCheckBox(GetLangText(1005118, QStringLiteral("Pénztár bizonylatot megnézi nyomtatás elött")), this);
    nyomt->setObjectName(QStringLiteral("nyomt"));
    chk_not_payd = new QCheckBox(GetLangText(1005120, QStringLiteral("Csak a nem kiegyenlített számlák látszanak")), this);
    chk_not_payd->setObjectName(QStringLiteral("chk_not_payd"));
    cb_kp = new QCheckBox(GetLangText(1005860, QStringLiteral("Csak készpénzes számlák")), this);
    cb_kp->setObjectName(QStringLiteral("cb_kp"));
    cb_today = new QCheckBox(GetLangText(1005868, QStringLiteral("Kiállítva mai nap")), this);
    cb_today->setObjectName(QStringLiteral("cb_today"));
    cb_idegen = new QCheckBox(GetLangText(1011347, QStringLiteral("Más telephelyi számlák is")), this);
    cb_idegen->setObjectName(QStringLiteral("cb_idegen"));
    ComboEdit3 = new TZComboEdit(this);
    ComboEdit3->setObjectName(QStringLiteral("ComboEdit3"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(48);
    QStringList titles;
    for (const TListColumn &c : kColumns)
        titles << GetLangText(c.textId, QString::fromUtf8(c.caption));
    // Both lists show one result shape; the amount in home currency stays hidden.
    const auto newList = [this, &titles](const char *name, QAbstractItemView::SelectionMode mode) {
        auto *table = new QTableWidget(0, int(std::size(kColumns)), this);
        table->setObjectName(QLatin1String(name));
        table->setHorizontalHeaderLabels(titles);
        table->setColumnHidden(kAmountColumn, true);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(mode);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->verticalHeader()->hide();
        // A name longer than its column wraps: its row grows to its lines, so that no line
        // is cut at the top or the bottom (the accents of "Ő" first of all).
        table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Both tables report focus and keys to eventFilter, which switches the working list and
        // handles Enter and Insert.
        table->installEventFilter(this);
        return table;
    };
    // Several invoices may be settled in one run, but a receipt is settled alone; szamol relies on
    // this when it takes just the focused receipt.
    tv_invoices = newList("tv_invoices", QAbstractItemView::ExtendedSelection);
    tv_paragon = newList("tv_paragon", QAbstractItemView::SingleSelection);
    tv_paragon->setColumnHidden(kPayTypeColumn, true);
    gb_paragon = new QGroupBox(GetLangText(1012900, QStringLiteral("Kifizetetlen blokkok")), this);
    gb_paragon->setObjectName(QStringLiteral("gb_paragon"));
    gb_paragon->setAutoFillBackground(true);
    (new QVBoxLayout(gb_paragon))->addWidget(tv_paragon);
    l_inv_transmission_state = new QLabel(GetLangText(1013336, QStringLiteral("Kézbesítési állapot")), this);
    dbc_inv_transmission_state = new QComboBox(this);
    dbc_inv_transmission_state->setObjectName(QStringLiteral("dbc_inv_transmission_state"));
    dOsszeg = new QLineEdit(this);
    dOsszeg->setObjectName(QStringLiteral("dOsszeg"));
    dOsszeg->setReadOnly(true);
    dOsszeg->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b_search = inv::NewButton(this, "b_search", 1008309, "Keresés");
    bt_felir = inv::NewButton(this, "bt_felir", 1005117, "Számla és pénztárbiz. nyomtatás");
    btnszla = inv::NewButton(this, "btnszla", 1005088, "Számla megnézése");
    megsemujbtn = inv::NewButton(this, "megsemujbtn", 1005009, "Kilép");
    btn_inv_transmission = inv::NewButton(this, "btn_inv_transmission", 1013352, "Számla kézbesítés");
    b_storno = inv::NewButton(this, "b_storno", 1003208, "Storno");
    b_storno->hide();
    b_sscsave = inv::NewButton(this, "b_sscsave", 1002285, "Feltetel mentese");
    b_load_search_crit = inv::NewButton(this, "b_load_search_crit", 1002286, "feltetelek");
    b_delete_crit = inv::NewButton(this, "b_delete_crit", 1008404, "Feltétel &törlés");
    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(GetLangText(1005001, QStringLiteral("Pénztár")), this), 0, 0);
    filters->addWidget(dbc_cash, 0, 1);
    filters->addWidget(aut, 1, 0);
    filters->addWidget(nyomt, 1, 1);
    filters->addWidget(chk_not_payd, 2, 0);
    filters->addWidget(cb_kp, 2, 1);
    filters->addWidget(cb_today, 3, 0);
    filters->addWidget(cb_idegen, 3, 1);
    filters->addWidget(b_search, 3, 2);
    filters->addWidget(l_inv_transmission_state, 0, 2);
    filters->addWidget(dbc_inv_transmission_state, 0, 3);
    filters->addWidget(b_sscsave, 1, 3);
    filters->addWidget(b_load_search_crit, 2, 3);
    filters->addWidget(b_delete_crit, 3, 3);
    filters->addWidget(new QLabel(GetLangText(1003067, QStringLiteral("Name")), this), 4, 0);
    filters->addWidget(ComboEdit3, 4, 1, 1, 2);
    filters->addWidget(new QLabel(GetLangText(1003066, QStringLiteral("Address")), this), 5, 0);
    filters->addWidget(Memo1, 5, 1, 1, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(GetLangText(1005054, QStringLiteral("Összesen:")), this));
    bottom->addWidget(dOsszeg);
    bottom->addStretch();
    bottom->addWidget(b_storno);
    bottom->addWidget(btn_inv_transmission);
    bottom->addWidget(btnszla);
    bottom->addWidget(bt_felir);
    bottom->addWidget(megsemujbtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(tv_invoices, 2);
    layout->addWidget(gb_paragon, 1);
    layout->addWidget(new QLabel(GetLangText(1005149, QStringLiteral("Bizonylat megtekintése <INSERT>   Kilépés <ESC> "
                                                                     "Nyomtatás <ENTER>")),
                                 this));
    layout->addLayout(bottom);
    resize(1000, 600);
    Timer1.setInterval(15000);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        if (!aut->isChecked() || !Timer1.isActive())
            return;
        // Stopped for the time of the refresh, so that a slow reply cannot be overtaken by the
        // next tick. The following 15 seconds count from the end of the reply, and the box decides
        // again whether they start.
        Timer1.stop();
        frissit(true);
        if (aut->isChecked())
            Timer1.start();
    });
    const auto refreshByHand = [this] { this->refreshByHand(); };
    connect(b_search, &QPushButton::clicked, this, refreshByHand);
    // Only the cashier's own changes refresh: filters set from code (defaults, saved
    // criteria) wait for the next search.
    for (QCheckBox *box : {chk_not_payd, cb_kp, cb_today})
        connect(box, &QCheckBox::clicked, this, [this] {
            if (!m_suppressFilterEvents)
                this->refreshByHand();
        });
    connect(dbc_inv_transmission_state, &QComboBox::activated, this, [this] {
        if (!m_suppressFilterEvents)
            this->refreshByHand();
    });
    // The customer filter: a chosen customer lists his invoices only, and only while one
    // is chosen may the list show settled invoices as well.
    connect(ComboEdit3, &TZCustomComboEdit::OnButtonClick, this, [this, refreshByHand] {
        // The id is cleared before the chooser opens, so an id still 0 afterwards means that no
        // customer was chosen. The unpaid filter is then forced on and locked, which keeps the
        // settled invoices of all customers from being asked for.
        m_chosenCustomer = 0;
        ChooseCustomer(m_chosenCustomer, ComboEdit3, Memo1, nullptr);
        chk_not_payd->setEnabled(m_chosenCustomer != 0);
        if (m_chosenCustomer == 0)
            chk_not_payd->setChecked(true);
        refreshByHand();
    });
    ComboEdit3->installEventFilter(this);
    connect(ComboEdit3, &QLineEdit::textEdited, this, [this] {
        // Typing into the name breaks its tie to the chosen customer, so his rows go as well and
        // the timer stays off until the next search. m_rows is emptied before the table, so
        // handlers called by the table find no row to work on.
        ClearCustomerSelection(m_chosenCustomer, nullptr, Memo1, nullptr);
        chk_not_payd->setChecked(true);
        chk_not_payd->setEnabled(false);
        Timer1.stop();
        m_rows.clear();
        tv_invoices->setRowCount(0);
    });
    connect(aut, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            Timer1.start();
        else
            Timer1.stop();
    });
    for (QTableWidget *table : {tv_invoices, tv_paragon}) {
        const bool receipts = table == tv_paragon;
        // Selecting and clicking both compute the sum. A click on a row that is selected already
        // changes no selection, yet after a refresh the sum shows 0 and has to be filled again.
        connect(table, &QTableWidget::itemSelectionChanged, this, [this] { szamol(); });
        connect(table, &QTableWidget::cellClicked, this, [this] { szamol(); });
        connect(table, &QTableWidget::cellDoubleClicked, this, [this] { bt_felirClick(); });
        connect(table, &QTableWidget::currentCellChanged, this, [this, receipts] { afterScroll(receipts); });
    }
    connect(bt_felir, &QPushButton::clicked, this, &TpenzszForm::bt_felirClick);
    connect(btnszla, &QPushButton::clicked, this, [this] {
        const int row = focusedRow();
        if (row >= 0)
            TModuleOpeners::Call(this, QStringLiteral("ShowSellForm"),
                                 {workingRows().at(row).value(QStringLiteral("inv_id")), false},
                                 QStringLiteral("invoicing"));
    });
    connect(btn_inv_transmission, &QPushButton::clicked, this, [this] {
        const int row = focusedRow();
        if (row >= 0)
            ShowInvoiceTransmission(this, workingRows().at(row).value(QStringLiteral("inv_id")).toInt());
    });
    connect(b_storno, &QPushButton::clicked, this, &TpenzszForm::b_stornoClick);
    connect(b_sscsave, &QPushButton::clicked, this, &TpenzszForm::b_sscsaveClick);
    connect(b_load_search_crit, &QPushButton::clicked, this, &TpenzszForm::b_load_search_critClick);
    connect(b_delete_crit, &QPushButton::clicked, this, &TpenzszForm::b_delete_critClick);
    connect(megsemujbtn, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

// Fills the window from the server and decides whether it may open. It is false when a booking
// title is not set up or when a desk in a foreign currency has no rate for today;
// PrintInvoiceAndPayCash then drops the window without showing it.
bool TpenzszForm::prepare()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    inv::FillComboFromRows(dbc_cash, inv::CashDeskRows(), "ptar_id", "description", true);
    inv::SelectByKey(dbc_cash, m_args.cashDeskId);
    // The combo keeps the desk's whole row in the role after its key, and the currency is read
    // from there. A desk not in the list gives 0, which the rate check at the end passes over.
    m_deskCurrency = dbc_cash->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("currency_id")).toInt();
    // The booking titles of the items taken in and paid out.
    for (const auto &[code, title] : {std::pair{QStringLiteral("receipt_code_st"), &m_paymentTitle},
                                      std::pair{QStringLiteral("receipt_code"), &m_receiptTitle}}) {
        const QList<QVariantMap> rows = FormatQueryRows(
            dm->GetAppSession(),
            QStringLiteral("select b.book_id, b.booking_code, nvl(paramsname('INV_BOOKING_CODES', 1, b.book_id), "
                           "b.description) description from inv_booking_codes b, system_params s where s.code = :c "
                           "and b.book_id = s.num_value"),
            {{QStringLiteral("c"), code}});
        // A missing title stops the window here, because tetIras writes its book_id and
        // booking_code into the items. Found out during a run, it would interrupt a document
        // already begun.
        if (rows.isEmpty()) {
            dm->ShowSysParamNotSet(code);
            return false;
        }
        *title = rows.first();
    }
    // frissit looks at the visibility of this box, so hiding it also saves the server call for the
    // receipts.
    gb_paragon->setVisible(dm->GetSysParamFlag(QStringLiteral("paragon_create_from_cashier")));
    const bool delivery = dm->CheckInterface(QStringLiteral("Qexchange"), QString(), QStringLiteral("rpc"));
    for (QWidget *widget : {static_cast<QWidget *>(l_inv_transmission_state), static_cast<QWidget *>(dbc_inv_transmission_state),
                            static_cast<QWidget *>(btn_inv_transmission)})
        widget->setVisible(delivery);
    if (delivery) {
        Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
        TDataSource *states = lists ? lists->GetInvTransmissionStateDS() : nullptr;
        inv::FillComboFromRows(dbc_inv_transmission_state, states ? CrmRowsOf(states->DataSet()) : QList<QVariantMap>(),
                               "code", "description", true);
        // findData gives -1 when the list does not hold this state. The maximum turns that into
        // row 0, which frissit does not send as a filter.
        dbc_inv_transmission_state->setCurrentIndex(
            std::max(0, dbc_inv_transmission_state->findData(QStringLiteral("not_sent"))));
    }
    m_chosenCustomer = 0;
    aut->setChecked(true);
    // Filters are set from code up to the matching reset; they must not start a search before the
    // window is on screen.
    m_suppressFilterEvents = true;
    QString guid, name;
    Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance();
    Tsscload_frm saved(this);
    saved.Set_formid(kCriteriaFormId);
    // The user's default criteria are preferred. When there are none, or they cannot be opened,
    // the built-in defaults apply.
    if (crm && crm->GetDefaultSearchCriteria(kCriteriaFormId, guid, name) && !guid.isEmpty() && saved.open_ssc(guid))
        loadSearchCrit(&saved);
    else
        setDefaultCriteria();
    // The invoice handed over may have another payment kind than cash. With the cash filter on it
    // would be missing from the list, and fillList would put the focus on the first row instead,
    // which an automatic run would then settle.
    if (m_args.invoiceId != 0)
        cb_kp->setChecked(false);
    m_suppressFilterEvents = false;
    m_receiptsMode = false;
    // The first refresh focuses this invoice; 0 leaves the focus on the first row.
    m_focusedInvoice = m_args.invoiceId;
    // A desk in the home currency needs no rate. For another currency a rate of 0 counts as no
    // rate for today, and the window does not open, since tetIras multiplies by that rate.
    if (m_deskCurrency != 0 && m_deskCurrency != dm->DefaultCurrencyData().currency_id &&
        dm->GetCurrencyRate(m_deskCurrency, QStringLiteral("N"), false, dm->GetServerDateTime().date(), QString()) == 0) {
        AppMessageDlg(GetLangText(1005867, QStringLiteral("Nincs mai árfolyam!")), mtWarning, mbOK);
        return false;
    }
    return true;
}

void TpenzszForm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Being shown a second time must neither search again nor start another automatic run.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The lists load once the window is on screen; an auto start runs after them.
    QTimer::singleShot(0, b_search, [this] { b_search->click(); });
    // Both clicks wait for the event loop and come in the order they were queued, so the automatic
    // run finds the list filled and the handed-over invoice focused.
    if (m_args.autoStart)
        QTimer::singleShot(0, bt_felir, [this] { bt_felir->click(); });
}

bool TpenzszForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ComboEdit3)
        inv::ChooseWhenLeftUnchosen(this, event, ComboEdit3, m_chosenCustomer, megsemujbtn);
    // The focus decides the working list: entering a table makes it the one that workingRows,
    // focusedRow and the buttons refer to.
    if ((watched == tv_invoices || watched == tv_paragon) && event->type() == QEvent::FocusIn)
        setWorkingList(watched == tv_paragon);
    if ((watched == tv_invoices || watched == tv_paragon) && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter is consumed here. Passed on, it would also reach the dialog's own handling of
        // Enter after the run.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            bt_felirClick();
            return true;
        }
        if (key->key() == Qt::Key_Insert) {
            btnszla->click();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Reads the lists for the current filters and finds the focused invoice and receipt again by their
// ids, as row numbers may shift between two replies. Calls made by the timer go through the poll
// session when there is one, which keeps the periodic reading of invoices off the cashier's own
// session.
void TpenzszForm::frissit(bool byTimer)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // With freshly read rows takesPart may put its question about transfers again.
    m_transferAsked = false;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("inv_types"), QStringLiteral(" ( 1, 2, 5, 7, 8, 9, 10, 11, 13)"));
    JsonPut(doc, QStringLiteral("printed"), QString());
    JsonPut(doc, QStringLiteral("pcus_id"), m_chosenCustomer != 0 ? QVariant(m_chosenCustomer) : QVariant());
    // The box is sent turned round: checked, it sends an empty value, and unchecked, a "y" that
    // lets settled invoices into the list too. The flags after it send "y" when checked.
    JsonPut(doc, QStringLiteral("paid"), chk_not_payd->isChecked() ? QString() : QStringLiteral("y"));
    JsonPut(doc, QStringLiteral("ptype_type"), cb_kp->isChecked() ? QStringLiteral("y") : QString());
    JsonPut(doc, QStringLiteral("today"), cb_today->isChecked() ? QStringLiteral("y") : QString());
    JsonPut(doc, QStringLiteral("all_site"), cb_idegen->isChecked() ? QStringLiteral("y") : QString());
    if (dbc_inv_transmission_state->isVisibleTo(this) && dbc_inv_transmission_state->currentIndex() > 0)
        JsonPut(doc, QStringLiteral("transmission_state"), dbc_inv_transmission_state->currentData().toString());
    JsonPut(doc, QStringLiteral("currency_id"), m_deskCurrency);
    // The focused id is taken from the old rows before they are replaced. In the first refresh
    // there are none yet, so the invoice given by the caller stays the wanted one.
    const int current = tv_invoices->currentRow();
    if (current >= 0 && current < m_rows.size())
        m_focusedInvoice = m_rows.at(current).value(QStringLiteral("inv_id")).toInt();
    TZRpcClientDBSession *poll = dm->GetPollSession() ? dm->GetPollSession() : dm->GetAppSession();
    // While the rows are exchanged, the table's current row and m_rows do not belong together.
    // afterScroll is held back and called once by hand when both are in step.
    m_suppressScroll = true;
    m_rows = inv::CashReplyRows((byTimer ? poll : dm->GetAppSession())
                                    ->Call(QStringLiteral("invoice_document.get_invoices_for_print_and_cash"), {doc}));
    fillList(tv_invoices, m_rows, m_focusedInvoice);
    // The invoice found again takes the actions back from the receipts.
    if (m_focusedInvoice != 0 && tv_invoices->currentRow() >= 0 &&
        m_rows.at(tv_invoices->currentRow()).value(QStringLiteral("inv_id")).toInt() == m_focusedInvoice)
        m_receiptsMode = false;
    m_suppressScroll = false;
    afterScroll(false);
    if (gb_paragon->isVisibleTo(this)) {
        m_suppressScroll = true;
        m_receipts = inv::CashReplyRows(poll->Call(QStringLiteral("invoice_document.get_paragon_for_cash"), {doc}));
        fillList(tv_paragon, m_receipts, m_focusedReceipt);
        m_suppressScroll = false;
        afterScroll(true);
    }
    // The selection made by fillList sends no signals, so szamol has not run. The sum shows 0
    // until the cashier selects or clicks a row, or a run computes it.
    m_total = Decimal();
    dOsszeg->setText(FormatNumberText(QStringLiteral(",0.00 ;-,0.00 "), 0));
}

void TpenzszForm::fillList(QTableWidget *table, const QList<QVariantMap> &rows, int focusId)
{
    // With signals on, the changes of selection and current cell would call szamol and afterScroll
    // in the middle of the filling.
    const QSignalBlocker block(table);
    table->clearSelection();
    table->setRowCount(int(rows.size()));
    // Row 0 is the fallback when the wanted id is 0 or no longer listed; an empty list gets no
    // focus. With the ids 11, 12 and 13 and a focusId of 12, the focus becomes row 1.
    int focus = rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantMap &row = rows.at(r);
        int c = 0;
        for (const TListColumn &column : kColumns) {
            const QVariant value = row.value(QString::fromLatin1(column.field));
            QString text = value.toString();
            if (qstrcmp(column.field, "ertek") == 0 || qstrcmp(column.field, "to_pay") == 0)
                text = FormatNumberText(QStringLiteral(",0.00 ;-,0.00 "), value.toDouble());
            else if (qstrcmp(column.field, "cre_date") == 0)
                text = inv::ReplyDate(value).toString(QStringLiteral("yyyy.MM.dd"));
            table->setItem(r, c++, new QTableWidgetItem(text));
        }
        if (focusId != 0 && row.value(QStringLiteral("inv_id")).toInt() == focusId)
            focus = r;
    }
    // The day and the invoice number are read whole, never cut to the column's first width.
    table->resizeColumnToContents(0);
    table->resizeColumnToContents(1);
    if (focus >= 0)
        table->setCurrentCell(focus, 1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The focused row of a list gives the window its invoice or receipt; the buttons follow
// the list the actions work on.
void TpenzszForm::afterScroll(bool receipts)
{
    if (m_suppressScroll)
        return;
    QTableWidget *table = receipts ? tv_paragon : tv_invoices;
    const QList<QVariantMap> &rows = receipts ? m_receipts : m_rows;
    const int row = table->currentRow();
    // The row is checked against the list, because the table can still have a current row when the
    // list is already empty, as while a customer name is typed. An id of 0 stands for no row.
    const int id = row >= 0 && row < rows.size() ? rows.at(row).value(QStringLiteral("inv_id")).toInt() : 0;
    (receipts ? m_focusedReceipt : m_focusedInvoice) = id;
    // The focused id is kept for both lists, but the buttons belong to the working list, and a
    // refresh of the other one must not switch them.
    if (receipts != m_receiptsMode)
        return;
    // During a run TRunGuard keeps this button disabled, and a change of focus must not give it
    // back.
    if (m_runAllowed)
        bt_felir->setEnabled(id != 0);
    btnszla->setEnabled(id != 0);
    btn_inv_transmission->setEnabled(id != 0);
    b_storno->setEnabled(receipts && id != 0);
}

void TpenzszForm::setWorkingList(bool receipts)
{
    // The mode has to be set before afterScroll is called below, which leaves the buttons alone
    // for a list that is not the working one.
    m_receiptsMode = receipts;
    QPalette palette = gb_paragon->palette();
    // The box turns red while the actions work on the receipts, a sign that Enter would now settle
    // a receipt and not an invoice.
    palette.setColor(QPalette::Window, receipts ? QColor(Qt::red) : this->palette().color(QPalette::Button));
    gb_paragon->setPalette(palette);
    b_storno->setVisible(receipts);
    afterScroll(receipts);
}

QTableWidget *TpenzszForm::workingTable() const
{
    return m_receiptsMode ? tv_paragon : tv_invoices;
}

const QList<QVariantMap> &TpenzszForm::workingRows() const
{
    // This is the live list, whose content a refresh replaces; bt_felirClick therefore takes a
    // copy for the time of a run.
    return m_receiptsMode ? m_receipts : m_rows;
}

int TpenzszForm::focusedRow() const
{
    const int row = workingTable()->currentRow();
    // A table row beyond the end of the list also gives -1, so a result of 0 or more can be used
    // directly as an index into workingRows.
    return row >= 0 && row < workingRows().size() ? row : -1;
}

QList<int> TpenzszForm::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : workingTable()->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model does not promise the order of the rows. Sorted, they are settled from
    // the top of the list down.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TpenzszForm::refreshByHand()
{
    // Stopping and starting again gives a full 15 seconds until the next automatic refresh. It
    // also brings back the timer that typing a customer name had stopped.
    Timer1.stop();
    frissit(false);
    if (aut->isChecked())
        Timer1.start();
}

void TpenzszForm::setDefaultCriteria()
{
    // The chosen customer and the delivery state are left as they are; the cash and today filters
    // take their defaults from system parameters.
    Tdata_mod *dm = Tdata_mod::Instance();
    aut->setChecked(true);
    chk_not_payd->setChecked(true);
    cb_kp->setChecked(dm->GetSysParamFlag(QStringLiteral("cashier_kp")));
    cb_today->setChecked(dm->GetSysParamFlag(QStringLiteral("cashier_def_today_flag")));
    cb_idegen->setChecked(false);
    nyomt->setChecked(false);
}

void TpenzszForm::b_sscsaveClick()
{
    Tssc_saveform form(this);
    form.Set_formid(kCriteriaFormId, QString());
    form.add_checkbox(scAut, aut->isChecked(), false);
    form.add_checkbox(scNotPaid, chk_not_payd->isChecked(), false);
    form.add_checkbox(scCashOnly, cb_kp->isChecked(), false);
    form.add_checkbox(scOtherSites, cb_idegen->isChecked(), false);
    form.add_checkbox(scPreview, nyomt->isChecked(), false);
    form.add_checkbox(scToday, cb_today->isChecked(), false);
    // Row 0 is saved as an empty string, which loadSearchCrit takes as a sign to leave the box as
    // it is.
    form.add_str(scState, dbc_inv_transmission_state->currentIndex() > 0
                              ? dbc_inv_transmission_state->currentData().toString()
                              : QString());
    form.exec();
}

void TpenzszForm::b_load_search_critClick()
{
    Tsscload_frm form(this);
    form.Set_formid(kCriteriaFormId);
    if (form.exec() != QDialog::Accepted)
        return;
    m_suppressScroll = true;
    loadSearchCrit(&form);
    m_suppressScroll = false;
    b_search->setEnabled(true);
}

void TpenzszForm::loadSearchCrit(Tsscload_frm *form)
{
    // The former value is put back at the end and not simply false: prepare calls this with the
    // events already suppressed and needs them to stay so until it has finished.
    const bool suppressed = m_suppressFilterEvents;
    m_suppressFilterEvents = true;
    form->load_checkbox(scAut, aut, true);
    form->load_checkbox(scNotPaid, chk_not_payd, true);
    form->load_checkbox(scCashOnly, cb_kp, false);
    form->load_checkbox(scOtherSites, cb_idegen, false);
    form->load_checkbox(scPreview, nyomt, false);
    form->load_checkbox(scToday, cb_today, false);
    const QString state = form->get_str(scState);
    if (!state.isEmpty())
        dbc_inv_transmission_state->setCurrentIndex(std::max(0, dbc_inv_transmission_state->findData(state)));
    m_suppressFilterEvents = suppressed;
}

void TpenzszForm::b_delete_critClick()
{
    const bool suppressed = m_suppressFilterEvents;
    m_suppressFilterEvents = true;
    setDefaultCriteria();
    m_suppressFilterEvents = suppressed;
}

void TpenzszForm::b_stornoClick()
{
    if (m_focusedReceipt == 0)
        return;
    TInvoiceHeaderSearchArgs args;
    args.owner = this;
    args.onlyInvId = m_focusedReceipt;
    args.directSearch = true;
    args.action = QStringLiteral("S");
    if (ShowInvoiceHeaderSearch(args))
        update();
}

void TpenzszForm::restoreTimer(bool wasActive)
{
    if (wasActive)
        Timer1.start();
}

// Sums the chosen rows into m_total and its box, and tells whether they may be settled together.
// It runs on changes of the selection and again at the start of a run, where false stops the run.
bool TpenzszForm::szamol()
{
    // The messages below run an event loop of their own. A timer refresh during one of them would
    // replace m_rows while the selected rows are still being worked through.
    const bool timerWasActive = Timer1.isActive();
    Timer1.stop();
    m_total = Decimal();
    bool fits = true;
    const QList<int> selected = selectedRows();
    const int focus = focusedRow();
    if (m_receiptsMode) {
        if (focus >= 0)
            m_total = Value(m_receipts.at(focus), "ertek");
    } else if (m_rows.size() == 1) {
        // With a single invoice in the list its amount counts even when the row is not selected.
        m_total = Value(m_rows.first(), "ertek");
    } else if (selected.size() > 1) {
        const int limit = Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("pbiz_sor"));
        // The focused row gives the customer and the payment kind that the others must match. The
        // sum is signed: 5000 and -2000 give 3000.
        const QVariantMap reference = m_rows.value(focus >= 0 ? focus : selected.first());
        // The same parameter limits the items of a document in tetIras. With a limit of 10, ten
        // rows pass here and eleven are refused before their sum is made.
        if (selected.size() > limit) {
            AppMessageDlg(GetLangText(1005383, QStringLiteral("Legfeljebb ")) + QString::number(limit) +
                              GetLangText(1005384, QStringLiteral(" számla választható ki egyszerre!")),
                          mtWarning, mbOK);
            fits = false;
        }
        for (int r : selected) {
            if (!fits)
                break;
            const QVariantMap &row = m_rows.at(r);
            if (row.value(QStringLiteral("ptype_type")) != reference.value(QStringLiteral("ptype_type")) ||
                row.value(QStringLiteral("customer")) != reference.value(QStringLiteral("customer"))) {
                AppMessageDlg(GetLangText(1005385, QStringLiteral("Csak egy vevő azonos fizetési módú számlái "
                                                                  "választhatók ki!")),
                              mtWarning, mbOK);
                fits = false;
                break;
            }
            m_total += Value(row, "ertek");
        }
        if (!fits) {
            // Without the blocker, clearing the selection would call szamol again from within
            // itself.
            const QSignalBlocker block(tv_invoices);
            tv_invoices->clearSelection();
            m_total = Decimal();
        }
    } else if (focus >= 0) {
        m_total = Value(m_rows.at(focus), "ertek");
    }
    dOsszeg->setText(FormatNumberText(QStringLiteral(",0.00 ;-,0.00 "), m_total.ToDouble()));
    restoreTimer(timerWasActive);
    return fits;
}

bool TpenzszForm::takesPart(const QVariantMap &row)
{
    // Only the kinds 2 and 3 can be kept out of the cash document; rows of another kind take part
    // without a question.
    const int kind = row.value(QStringLiteral("ptype_type")).toInt();
    if (kind != 2 && kind != 3)
        return true;
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool transfersPrinted = dm->GetSysParamFlag(QStringLiteral("penzt_atut_nyomt"));
    // The answer is kept in m_transferAnswer and holds for the rows that follow. With
    // closeAfterFinish nothing is asked, and SettlementRowTakesPart decides from the parameter and
    // the flags alone.
    if (transfersPrinted && !m_args.closeAfterFinish && !m_transferAsked) {
        // Asked once between two refreshes.
        m_transferAsked = true;
        Tfrmkerd question(this);
        question.setWindowTitle(GetLangText(1005135, QStringLiteral("Pénztárbizonylat átutalásos számlához")));
        question.cim->setText(GetLangText(1005138, QStringLiteral("Átutalásos számla")));
        question.SetItems(GetLangText(1005136, QStringLiteral("Nem készül pénztárbizonylat")),
                          GetLangText(1005137, QStringLiteral("Készül pénztárbizonylat")));
        // Preset to the choice that makes no cash document, so a question closed untouched leaves
        // the transfer out.
        question.SetItemIndex(0);
        question.exec();
        m_transferAnswer = question.ItemIndex() == 1;
    }
    return inv::SettlementRowTakesPart(kind, transfersPrinted, m_args.closeAfterFinish, m_transferAnswer);
}

// The last check of the rows before writing. It is false for an empty list, for a missing focus
// without a selection, and for a separately booked line without title. A declined question is no
// failure: the invoices are then settled without those lines.
bool TpenzszForm::ellenoriz()
{
    if (workingRows().isEmpty())
        return false;
    m_separateConfirmed = false;
    m_separateLines.clear();
    // The rows are checked for what stops a run before anything is written; the separately
    // booked lines of all the invoices of the run are asked about once, each named.
    QList<inv::TSeparateInvoice> separate;
    // Without a selection the focused row stands for the run, and a -1 from focusedRow ends the
    // check with false.
    for (int r : selectedRows().isEmpty() ? QList<int>{focusedRow()} : selectedRows()) {
        if (r < 0)
            return false;
        const QVariantMap &row = workingRows().at(r);
        // Rows that take no part, have no separately booked lines or are worth zero are not asked
        // about. The sign of ertek gives the direction: above 0 the lines are collected, below 0
        // they are paid out.
        if (!takesPart(row) || row.value(QStringLiteral("hat_d")).toInt() <= 0 || Value(row, "ertek").IsZero())
            continue;
        separate << inv::TSeparateInvoice{row.value(QStringLiteral("inv_id")).toInt(), Value(row, "ertek").Sign() > 0};
    }
    if (separate.isEmpty())
        return true;
    switch (inv::AskSeparatelyBookedLines(separate, m_separateLines)) {
    case inv::TSeparateAnswer::Stopped:
        tv_invoices->clearSelection();
        return false;
    case inv::TSeparateAnswer::Settled:
        // tetIras looks at this flag before it writes the lines gathered here.
        m_separateConfirmed = true;
        break;
    case inv::TSeparateAnswer::Left:
        break;
    }
    return true;
}

// Settles the selected invoices, or the focused one, and prints them. The checks come first; then
// the rows go through settleInvoiceRow, the rounding follows, and befejez or deleteTemp ends the
// temporary document. The inner block makes the guard end before the lists are read again, so that
// afterScroll can set the button from the new row.
void TpenzszForm::bt_felirClick()
{
    // Enter and a double click in the tables call this directly, so the state of the button has to
    // be asked here.
    if (!bt_felir->isEnabled() || !m_runAllowed)
        return;
    Timer1.stop();
    try {
        {
            TRunGuard guard(m_runAllowed, bt_felir);
            Tdata_mod *dm = Tdata_mod::Instance();
            // The quick login: another user than this one ends the window and settles the
            // focused invoice at this desk after logging in.
            const QList<QVariantMap> rows = workingRows();
            const int focusedInvoice =
                focusedRow() >= 0 ? rows.at(focusedRow()).value(QStringLiteral("inv_id")).toInt() : 0;
            if (focusedInvoice != 0 && !m_args.autoStart && dm->IniFileValues().quick_login_on_transactions &&
                inv::LeftForAnotherUser(this, focusedInvoice, m_args.cashDeskId, QStringLiteral("N")))
                return;
            // The automatic start passes over the quick login for its first run only; a later run
            // in the same window goes through it.
            m_args.autoStart = false;
            // However the run ends, the window works at the desk it shows again: a run may
            // have moved to a desk of the invoice's currency.
            const auto backToShownDesk = qScopeGuard([this] { restoreShownDesk(); });
            // The order counts: szamol puts the signed sum into m_total, which the check of the
            // desk's cash needs, and ellenoriz gathers the separately booked lines for writing.
            if (!szamol() || rows.isEmpty() || !ellenoriz())
                return;
            m_headCustomer = m_headPayKind = m_headSign = 0;
            // payByCard sets both: m_autoFinish does away with the closing question, m_cardPaid
            // with the change dialogue.
            m_autoFinish = m_cardPaid = false;
            const int focus = focusedRow();
            // Without a focus the first row stands in, and the list of rows to settle below falls
            // back in the same way.
            const QVariantMap focused = rows.at(focus < 0 ? 0 : focus);
            const int currency = focused.value(QStringLiteral("currency_id")).toInt();
            // A foreign invoice needs the rate difference's accounts and today's rate.
            if (currency != dm->DefaultCurrencyData().currency_id &&
                (!dm->CheckAutoRateSettings() || !dm->HasRateForToday(currency)))
                return;
            // The run needs a desk that keeps the currency of the focused invoice. If exactly one
            // desk has it, that desk is taken without asking; with none or several the cashier
            // chooses. The change lasts for this run, as restoreShownDesk undoes it.
            if (currency != m_deskCurrency) {
                QList<int> desks;
                for (const QVariantMap &desk : inv::CashDeskRows())
                    if (desk.value(QStringLiteral("currency_id")).toInt() == currency)
                        desks << desk.value(QStringLiteral("ptar_id")).toInt();
                const int desk = desks.size() == 1 ? desks.first()
                                                   : ChooseCashDeskByMode(QStringLiteral(" "), false, 0, 0);
                // A desk she may not write on is refused in words before anything is written.
                if (desk <= 0 || !dm->CheckRecordRight(QStringLiteral("PTAR_ROGZ"), desk, false))
                    return;
                m_args.cashDeskId = desk;
                m_deskCurrency = currency;
            }
            const bool rounding5 = dm->GetSysParamFlag(QStringLiteral("ot_ft_kerekit"));
            // Money paid out must be in the desk. With the rounding parameter on, small sums are
            // passed over: a total of -2 is not checked, one of -3 is.
            if (m_total.Sign() < 0 && takesPart(focused) && !Value(focused, "ertek").IsZero() &&
                !(rounding5 && m_total.Abs() <= Decimal(2))) {
                const Decimal balance = Decimal::FromVariant(
                    RunFormatProc(dm->GetAppSession(), QStringLiteral("pkg_cash_document.get_akt_cash_value"),
                                  {{QStringLiteral("pcash_desk_id"), m_args.cashDeskId}}, QStringLiteral("RESULT")));
                // An equal amount is enough: with 30000 in the desk a payment of 30000 passes,
                // while 30001 is refused before anything is written.
                if (m_total.Abs() > balance) {
                    AppMessageDlg(GetLangText(1005397, QStringLiteral("Nincs elég pénz a pénztárban!")), mtWarning, mbOK);
                    dOsszeg->setFocus();
                    return;
                }
            }
            // The sum of the choice has served its purpose. From here m_total collects what goes
            // onto the open head, so it must start at zero, or the cash limit check in
            // settleInvoiceRow would count the choice as already written.
            m_total = Decimal();
            m_settled.clear();
            m_inHead.clear();
            const QList<int> selected = selectedRows();
            // A single selected row is treated like none: the focused row is then the run.
            const QList<int> run = selected.size() >= 2 ? selected : QList<int>{focus < 0 ? 0 : focus};
            QVariantMap last;
            for (int r : run) {
                last = rows.at(r);
                settleInvoiceRow(last);
            }
            // The rounding has to be an item of the open head, so it comes before the head is
            // finished. It works on the total of what was written, with the last row's value
            // beside it.
            writeRoundingItem(last);
            // A 0 here means there is nothing to finish: no row needed an item, or the head was
            // already ended on the way.
            if (m_tempHead != 0) {
                // A card payment was the cashier's answer already.
                if (m_autoFinish ||
                    AppMessageDlg(GetLangText(2002269, QStringLiteral("Elkészüljön a pénztárbizonylat?")), mtConfirmation,
                                  mbYes | mbNo) == mrYes)
                    befejez();
                else
                    deleteTemp();
            }
            // m_settled is emptied at the end of the run; this copy outlives it.
            m_lastSettled = m_settled;
            // A settled advance invoice that has its end invoice already is printed as
            // that end invoice; receipts are printed by their cash document.
            const bool print = !m_receiptsMode && !dm->GetSysParamFlag(QStringLiteral("szamlat_penztar_megsem_nyomtat"));
            const bool depositWithVat = dm->GetSysParamFlag(QStringLiteral("deposit_with_vat"));
            for (int id : std::as_const(m_settled)) {
                // Called even when nothing is printed, because endInvoiceInPlaceOf also records
                // the print of the advance on the server.
                const int printed = depositWithVat ? id : endInvoiceInPlaceOf(id);
                if (print)
                    TInvoicingServices::PrintInvoice(this, printed, true);
            }
        }
    } catch (const Exception &e) {
        // The open temporary document is deleted before the error is shown. A document that
        // befejez has finished is no longer in m_tempHead and is not touched.
        deleteTemp();
        TZAppEventsList::HandleException(this, e);
    }
    m_tempHead = 0;
    m_settled.clear();
    // A window closed in the meantime reads no lists and leaves its timer off.
    if (isVisible()) {
        frissit(false);
        if (aut->isChecked())
            Timer1.start();
    }
}

void TpenzszForm::restoreShownDesk()
{
    // The run does not change the box, so it still holds the window's own desk. Id and currency go
    // back together; otherwise the next run would compare its invoice with the currency of a desk
    // it no longer works at.
    m_args.cashDeskId = dbc_cash->currentData().toInt();
    m_deskCurrency = dbc_cash->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("currency_id")).toInt();
}

// The end invoice printed in place of a settled advance invoice (the advance's own print
// is recorded); the invoice itself when it has none.
int TpenzszForm::endInvoiceInPlaceOf(int invoiceId)
{
    TZRpcClientDBSession *session = Tdata_mod::Instance()->GetAppSession();
    const int end = session->Call(QStringLiteral("invoice_document.get_end_invoice_id"), {invoiceId}).toInt();
    if (end == 0)
        return invoiceId;
    RunFormatProc(session, QStringLiteral("inv_nyomtsz"), {{QStringLiteral("pinv_id"), invoiceId}});
    return end;
}

// The bank cost of a card-paid invoice, asked once per invoice (the server knows which
// have a cost invoice already).
bool TpenzszForm::wantsBankCost(const QVariantMap &row)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm->GetSysParamFlag(QStringLiteral("check_bank_t")) || row.value(QStringLiteral("ptype_type")).toInt() != 3)
        return false;
    // Any number but 0 means that the invoice has a cost item already, so settling it again does
    // not bring the question back.
    if (dm->GetAppSession()
            ->Call(QStringLiteral("invoice_document.get_bank_cost_item_no"), {row.value(QStringLiteral("inv_id")).toInt()})
            .toInt() != 0)
        return false;
    // The sum offered is the value with the default percentage on top, rounded to the decimals of
    // the home currency: 10000 at 2 percent gives 10200.
    const double value = Value(row, "ertek").ToDouble();
    const double withCost = Tdata_mod::RoundDecimals(dm->DefaultCurrencyData().currency_decimal,
                                                     value * dm->GetSysParamFloat(QStringLiteral("default_bank_percent")) /
                                                             100 +
                                                         value);
    return AppMessageDlg(GetLangText(1005579, QStringLiteral("Bankköltség számla készüljön? Összeg:")) +
                             QLatin1Char(' ') + QString::number(withCost, 'g', 17),
                         mtConfirmation, mbYes | mbNo) == mrYes;
}

// The bank-cost invoice of a settled invoice, printed when the server made one.
void TpenzszForm::szlaIr(const QVariantMap &row)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pinv"), row.value(QStringLiteral("inv_id")));
    // The language index is sent raised by one, as fejir does for its head.
    JsonPut(doc, QStringLiteral("plangid"), dm->GetDefLangIndex() + 1);
    JsonPut(doc, QStringLiteral("puser"), dm->LoggedUserData().id);
    const int costInvoice = JsonReadInt(
        dm->GetAppSession()->Call(QStringLiteral("invoice_document.invoice_bank_t"), {doc}), QStringLiteral("RESULT"));
    if (costInvoice != 0)
        TInvoicingServices::PrintInvoice(this, costInvoice, true);
}

// Puts one row onto the cash document if it belongs there and notes it as settled. Rows that need
// no item, such as a transfer without a cash document or an amount to pay of zero, are noted too,
// because m_settled is also the list of invoices to print.
void TpenzszForm::settleInvoiceRow(const QVariantMap &row)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Asked before the row is written, while the cost invoice itself is made last, after the row's
    // item.
    const bool bankCost = wantsBankCost(row);
    const Decimal toPay = Value(row, "to_pay");
    // A row of type 5 with the stornoflag "s" and an amount above 0 gets no cash item, yet it is
    // noted as settled like the others.
    const bool positiveDeposit = row.value(QStringLiteral("inv_type_id")).toInt() == 5 && toPay.Sign() > 0 &&
                                 row.value(QStringLiteral("stornoflag")).toString() == QLatin1String("s");
    const bool rounding5 = dm->GetSysParamFlag(QStringLiteral("ot_ft_kerekit"));
    if (takesPart(row) && !positiveDeposit && !toPay.IsZero() && !(rounding5 && m_total.Abs() > 0 && m_total.Abs() <= Decimal(2))) {
        // J is money taken in and T money paid out: a to_pay of 500 gives J, -500 gives T. The
        // limit is checked against the open head's total plus this row. A row over the limit is
        // neither written nor printed and gets no cost invoice, while the run goes on with the
        // next row.
        const QString direction = toPay.Sign() > 0 ? QStringLiteral("J") : QStringLiteral("T");
        // A customer over his cash limit is left out of the run.
        if (!dm->CheckCashLimit(row.value(QStringLiteral("customer")).toInt(), direction, dm->GetServerDateTime().date(),
                                (m_total + Value(row, "ertek").Abs()).ToDouble()))
            return;
        if (m_tempHead == 0)
            fejir(row);
        tetIras(row);
    }
    m_settled << row.value(QStringLiteral("inv_id")).toInt();
    if (bankCost)
        szlaIr(row);
}

// Opens a temporary head on the server and remembers what its rows must share: customer, payment
// kind and sign. tetIras compares later rows with these and starts another head when one differs.
// The head is sent with a sum of 0.
void TpenzszForm::fejir(const QVariantMap &row)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_itemsInHead = 0;
    // For the locality SK the head is of kind J whatever the sign; the items still carry their own
    // direction.
    const bool signedRow = Tdata_mod::Instance()->LocalityVersion() == QLatin1String("SK");
    // Set to 0 before the call. If the call throws, deleteTemp must not find the id of an earlier
    // head and delete by it.
    m_tempHead = 0;
    m_tempHead = RunFormatProc(dm->GetAppSession(), QStringLiteral("PTAR_FEJ_INS_TEMP"),
                               {{QStringLiteral("plang"), dm->GetDefLangIndex() + 1},
                                {QStringLiteral("pptarfej_bizszama"), QVariant()},
                                {QStringLiteral("pptarfej_osszeg"), 0},
                                {QStringLiteral("pptarfej_datum"), dm->GetServerDateTime()},
                                {QStringLiteral("pbiz_all_azonosito"), QStringLiteral("r")},
                                {QStringLiteral("pugyi_id"), dm->LoggedUserData().id},
                                {QStringLiteral("pknyvcim_id"), row.value(QStringLiteral("customer"))},
                                {QStringLiteral("pbeki_tipus"), signedRow || Value(row, "to_pay").Sign() > 0
                                                                    ? QStringLiteral("J")
                                                                    : QStringLiteral("T")},
                                {QStringLiteral("pptar_id"), m_args.cashDeskId},
                                {QStringLiteral("pparagon"), row.value(QStringLiteral("is_receipt"))}},
                               QStringLiteral("pptarfej_id"))
                     .toInt();
    // This list and m_total describe the open head alone, so both start empty with a new one.
    m_inHead.clear();
    m_headCustomer = row.value(QStringLiteral("customer")).toInt();
    m_headPayKind = row.value(QStringLiteral("ptype_type")).toInt();
    m_headSign = Value(row, "ertek").Sign() < 0 ? -1 : 1;
    m_total = Decimal();
}

// Writes the item of a row, after the card terminal where one is used. A head that the row does
// not fit is finished first and a new one opened, so one run can end in several cash documents.
void TpenzszForm::tetIras(const QVariantMap &row)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int home = dm->DefaultCurrencyData().currency_id;
    Decimal notCovered, cardCashback;
    // False means that no item may be written for the row; what had to be told or deleted was done
    // in payByCard.
    if (!payByCard(row, notCovered, cardCashback))
        return;
    const int sign = Value(row, "ertek").Sign() < 0 ? -1 : 1;
    const int limit = dm->GetSysParamInt(QStringLiteral("pbiz_sor"));
    // With a limit of 10 the eleventh item opens a new document. The limit in szamol does not
    // prevent this, as separately booked lines count as items as well.
    if (m_tempHead != 0 && (m_itemsInHead >= limit || row.value(QStringLiteral("ptype_type")).toInt() != m_headPayKind ||
                            row.value(QStringLiteral("customer")).toInt() != m_headCustomer || sign != m_headSign)) {
        // Another customer, payment kind or direction: the head so far is a document of its own.
        befejez();
        fejir(row);
    } else if (m_tempHead == 0) {
        fejir(row);
    }
    const Decimal value = Value(row, "ertek");
    // A value above 0 is taken in under the receipt title, anything else paid out under the
    // payment title. Amounts are sent without a sign, so the direction travels in pbeki_tipus
    // alone.
    const bool receipt = value.Sign() > 0;
    const QVariantMap &title = receipt ? m_receiptTitle : m_paymentTitle;
    const int currency = row.value(QStringLiteral("currency_id")).toInt();
    // What the card left uncovered is not taken at this desk.
    Decimal amount = (value - notCovered).Abs();
    double rate = 1;
    // The home amount of a foreign invoice is computed anew from its currency amount at today's
    // rate, not taken from ertek: 100 at 390.25 gives 39025, rounded to the home currency's
    // decimals. A home-currency row keeps the rate 1.
    if (currency != home) {
        rate = dm->GetCurrencyRate(m_deskCurrency, QStringLiteral("N"), false, dm->GetServerDateTime().date(), QString());
        amount = (Value(row, "ertek_dev").Abs() * Decimal::FromDouble(rate))
                     .Rounded(dm->DefaultCurrencyData().currency_decimal);
    }
    // When an item fails, the whole head is given up and the error passed on. The deleteTemp in
    // bt_felirClick then finds m_tempHead at 0 and does nothing.
    try {
        RunFormatProc(dm->GetAppSession(), QStringLiteral("PTAR_TET_INS_TEMP"),
                      {{QStringLiteral("pptorzs_osszeg"), amount.ToDouble()},
                       {QStringLiteral("pptorzs_dev_osszeg"), (Value(row, "ertek_dev") - notCovered).Abs().ToDouble()},
                       {QStringLiteral("pfkv_osszeg"), amount.ToDouble()},
                       {QStringLiteral("pptarfej_id"), m_tempHead},
                       {QStringLiteral("pknyvcim_id"), row.value(QStringLiteral("customer"))},
                       {QStringLiteral("pszlafej_id"), row.value(QStringLiteral("inv_id"))},
                       {QStringLiteral("ptranzakcio_neve"), GetLangText(1005182, QStringLiteral("Pénztári bizonylat"))},
                       {QStringLiteral("pbizszam"), m_documentNumber},
                       {QStringLiteral("pdevizanem_id"), currency != home ? currency : home},
                       {QStringLiteral("prate"), rate},
                       {QStringLiteral("pbeki_tipus"), receipt ? QStringLiteral("J") : QStringLiteral("T")},
                       {QStringLiteral("pjogcim_id"), title.value(QStringLiteral("book_id"))},
                       {QStringLiteral("pjogc_id"), title.value(QStringLiteral("booking_code"))},
                       {QStringLiteral("pptorzs_jogcim_szoveg"), title.value(QStringLiteral("description"))},
                       {QStringLiteral("pptorzs_megnevezes"), title.value(QStringLiteral("description"))},
                       {QStringLiteral("pparagon"), row.value(QStringLiteral("is_receipt"))},
                       {QStringLiteral("pvariable_symbol"), row.value(QStringLiteral("variable_symbol"))},
                       {QStringLiteral("pfoly_id"), QVariant()}});
        // The full value is added because payByCard has already taken off the uncovered part. For
        // an invoice of 1000 with 800 paid, added to the head that is open, -200 and +1000 leave
        // 800.
        m_total += value.Abs();
        ++m_itemsInHead;
        // If the server refuses the document, befejez uses these ids to take its invoices out of
        // m_settled, so that they are not printed as settled.
        m_inHead << row.value(QStringLiteral("inv_id")).toInt();
        if (row.value(QStringLiteral("hat_d")).toInt() > 0 && m_separateConfirmed)
            writeSeparateItems(row);
        if (cardCashback.Sign() > 0)
            writeCashbackItem(cardCashback);
    } catch (...) {
        deleteTemp();
        throw;
    }
}

// The invoice's separately booked lines, each an item of its own booking title.
void TpenzszForm::writeSeparateItems(const QVariantMap &row)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int home = dm->DefaultCurrencyData().currency_id;
    const int currency = row.value(QStringLiteral("currency_id")).toInt();
    // A row without a currency id is treated as one in the home currency.
    const int itemCurrency = currency == home || currency == 0 ? home : currency;
    const int limit = dm->GetSysParamInt(QStringLiteral("pbiz_sor"));
    const bool receipt = Value(row, "ertek").Sign() > 0;
    for (const QVariantMap &item : std::as_const(m_separateLines)) {
        // The list holds the lines of all invoices of the run, so those of other invoices are
        // passed over.
        if (item.value(QStringLiteral("inv_id")).toInt() != row.value(QStringLiteral("inv_id")).toInt())
            continue;
        // What the line moves in the document's direction: a fee collected with a receipt
        // raises what the customer pays, it never lowers what settles the invoice.
        const Decimal net = Decimal::FromVariant(item.value(QStringLiteral("amount")));
        // A full head may be finished in the middle of an invoice. The new head is opened from the
        // same row, and the invoice's id has to be noted again because fejir clears m_inHead.
        if (m_itemsInHead >= limit) {
            befejez();
            fejir(row);
            m_inHead << row.value(QStringLiteral("inv_id")).toInt();
        }
        // The home amount of a line. In a foreign currency 20 at a rate of 400 becomes 8000, while
        // the currency amount stays 20; in the home currency both are the same.
        Decimal amount = net;
        if (itemCurrency != home)
            amount = (net.Abs() * Decimal::FromDouble(dm->GetCurrencyRate(itemCurrency, QStringLiteral("N"), false,
                                                                          dm->GetServerDateTime().date(), QString())))
                         .Rounded(dm->DefaultCurrencyData().currency_decimal);
        RunFormatProc(dm->GetAppSession(), QStringLiteral("PTAR_TET_INS_TEMP"),
                      {{QStringLiteral("pptorzs_osszeg"), amount.ToDouble()},
                       {QStringLiteral("pfkv_osszeg"), net.ToDouble()},
                       {QStringLiteral("pptorzs_dev_osszeg"), net.ToDouble()},
                       {QStringLiteral("pptarfej_id"), m_tempHead},
                       {QStringLiteral("pknyvcim_id"), row.value(QStringLiteral("customer"))},
                       {QStringLiteral("pptorzs_megnevezes"), item.value(QStringLiteral("pretence_description"))},
                       {QStringLiteral("pptorzs_jogcim_szoveg"), item.value(QStringLiteral("pretence_description"))},
                       {QStringLiteral("pbizszam"), m_documentNumber},
                       {QStringLiteral("pbeki_tipus"), receipt ? QStringLiteral("J") : QStringLiteral("T")},
                       {QStringLiteral("pjogc_id"), item.value(QStringLiteral("booking_code"))},
                       {QStringLiteral("pjogcim_id"), item.value(QStringLiteral("pretence_id"))},
                       {QStringLiteral("pfoly_id"), item.value(QStringLiteral("acc_id"))},
                       {QStringLiteral("prate"), row.value(QStringLiteral("rate"))},
                       {QStringLiteral("pdevizanem_id"), itemCurrency},
                       {QStringLiteral("pszlafej_id"), row.value(QStringLiteral("inv_id"))},
                       {QStringLiteral("pparagon"), row.value(QStringLiteral("is_receipt"))},
                       {QStringLiteral("pvariable_symbol"), row.value(QStringLiteral("variable_symbol"))},
                       {QStringLiteral("ptranzakcio_neve"), GetLangText(1005182, QStringLiteral("Pénztári bizonylat"))}});
        m_total += net;
        ++m_itemsInHead;
    }
}

// The cash the customer took out with his card payment, booked on its own title.
void TpenzszForm::writeCashbackItem(const Decimal &cashback)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QList<QVariantMap> titles = FormatQueryRows(
        dm->GetAppSession(),
        QStringLiteral("select b.book_id, b.booking_code, nvl(paramsname('INV_BOOKING_CODES', 1, b.book_id), "
                       "b.description) description from inv_booking_codes b, system_params s where s.code = :c "
                       "and b.book_id = s.num_value"),
        {{QStringLiteral("c"), QStringLiteral("payment_card_cashback_book_id")}});
    // Without this title the cashback item is left out after the message, and the invoice's own
    // item stays written.
    if (titles.isEmpty()) {
        dm->ShowSysParamNotSet(QStringLiteral("payment_card_cashback_book_id"));
        return;
    }
    const QVariantMap &title = titles.first();
    const QString text = GetLangText(2060611, QStringLiteral("Cashback"));
    // The item names neither partner nor invoice, as it settles none. Home currency and rate 1 are
    // right here because payByCard uses the terminal for home-currency invoices alone.
    RunFormatProc(dm->GetAppSession(), QStringLiteral("PTAR_TET_INS_TEMP"),
                  {{QStringLiteral("pfoly_id"), QVariant()},
                   {QStringLiteral("pjogc_id"), title.value(QStringLiteral("booking_code"))},
                   {QStringLiteral("pjogcim_id"), dm->GetSysParamInt(QStringLiteral("payment_card_cashback_book_id"))},
                   {QStringLiteral("pptorzs_jogcim_szoveg"), title.value(QStringLiteral("description"))},
                   {QStringLiteral("pptorzs_megnevezes"), text},
                   {QStringLiteral("pptorzs_osszeg"), cashback.ToDouble()},
                   {QStringLiteral("pfkv_osszeg"), cashback.ToDouble()},
                   {QStringLiteral("pptorzs_dev_osszeg"), cashback.ToDouble()},
                   {QStringLiteral("pptarfej_id"), m_tempHead},
                   {QStringLiteral("pbeki_tipus"), QStringLiteral("J")},
                   {QStringLiteral("pdevizanem_id"), dm->DefaultCurrencyData().currency_id},
                   {QStringLiteral("prate"), 1},
                   {QStringLiteral("ptranzakcio_neve"), text},
                   {QStringLiteral("pbizszam"), m_documentNumber},
                   {QStringLiteral("pknyvcim_id"), QVariant()},
                   {QStringLiteral("pszlafej_id"), QVariant()}});
    m_total += cashback;
}

// A Czech desk with a cash register takes a home-currency invoice through the card
// terminal first. False when the row gets no items: the terminal was left without
// payment (the run's temporary document is deleted) or the card desk is not usable.
bool TpenzszForm::payByCard(const QVariantMap &row, Decimal &notCovered, Decimal &cashback)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap desk = inv::CashDeskRow(m_args.cashDeskId);
    // When one of these conditions fails, the row is booked as plain cash: true comes back at
    // once, with notCovered and cashback still at the zero that tetIras gave them.
    if (dm->LocalityVersion() != QLatin1String("CZ") || desk.value(QStringLiteral("cashmachine")).toString().isEmpty() ||
        row.value(QStringLiteral("currency_id")).toInt() != dm->DefaultCurrencyData().currency_id)
        return true;
    // From here the dialogue at the terminal counts as the cashier's consent, and bt_felirClick
    // does not ask whether the document should be made.
    m_autoFinish = true;
    const Decimal value = Value(row, "ertek");
    Decimal paid;
    bool cardPaid = false;
    PayInvoiceByCard(row.value(QStringLiteral("variable_symbol")).toString(),
                                         row.value(QStringLiteral("curr_code")).toString(), paid, value, cardPaid,
                                         cashback);
    m_cardPaid = cardPaid;
    const Decimal total = paid + cashback;
    if (total.IsZero()) {
        deleteTemp();
        return false;
    }
    if (total.Sign() < 0) {
        // A refund through the terminal is booked as cash at this desk.
        cashback = Decimal();
        return true;
    }
    // With 800 paid of 1000, 200 stay uncovered. With 1000 paid and 200 cashback nothing is
    // uncovered, and the 200 become an item of their own. m_total may drop below zero here until
    // tetIras adds the full value.
    notCovered = value - paid;
    m_total -= notCovered;
    // Without a card payment the document stays at the desk of this run.
    if (!cardPaid)
        return true;
    const int cardDesk = dm->GetSysParamInt(QStringLiteral("payment_card_def_cashier"));
    if (cardDesk == 0) {
        dm->ShowSysParamNotSet(QStringLiteral("payment_card_def_cashier"));
        return false;
    }
    // The right is checked before the head is moved, so a refusal leaves the head at its former
    // desk.
    if (!dm->CheckRecordRight(QStringLiteral("PTAR_ROGZ"), cardDesk, false))
        return false;
    // Kept until befejez, which prints this document the way the card desk does and then clears
    // the value.
    m_cardPrintType = inv::CashDeskRow(cardDesk).value(QStringLiteral("print_typ")).toInt();
    // The head may have been opened for the cash desk before the terminal was asked, so its
    // temporary row is moved to the card desk.
    if (m_tempHead != 0)
        FormatExecSql(dm->GetAppSession(),
                      QStringLiteral("update penztar_fej_rogz_temp set ptar_id = :ptar_id where ptarfej_id = "
                                     ":ptar_fej_id_tmp"),
                      {{QStringLiteral("ptar_id"), cardDesk}, {QStringLiteral("ptar_fej_id_tmp"), m_tempHead}});
    return true;
}

void TpenzszForm::writeRoundingItem(const QVariantMap &row)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Rounding needs an open head to write to and applies to a desk in the home currency with the
    // parameter switched on.
    if (m_tempHead == 0 || m_deskCurrency != dm->DefaultCurrencyData().currency_id ||
        !dm->GetSysParamFlag(QStringLiteral("ot_ft_kerekit")))
        return;
    const inv::TSettlementRounding rounding =
        inv::SettlementRounding(m_total, Value(row, "ertek"), dm->LocalityVersion() == QLatin1String("CZ"));
    // Nothing to round means no item; an item of zero would only lengthen the document.
    if (rounding.amount.IsZero())
        return;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pcode"), rounding.bookingParameter);
    const QVariant booking = dm->GetAppSession()->Call(QStringLiteral("cash_document.get_round_booking_datas"), {doc});
    // The item carries the absolute amount, and rounding.kind its direction. m_total takes the
    // signed amount: a rounding of -2 is written as 2 and lowers the total by 2, so that the
    // change dialogue starts from the rounded sum.
    RunFormatProc(dm->GetAppSession(), QStringLiteral("PTAR_TET_INS_TEMP"),
                  {{QStringLiteral("pfoly_id"), QVariant()},
                   {QStringLiteral("pjogc_id"), JsonReadStr(booking, QStringLiteral("booking_code"), QString(), false)},
                   {QStringLiteral("pjogcim_id"), JsonReadInt(booking, QStringLiteral("book_id"), 0, false)},
                   {QStringLiteral("pptorzs_jogcim_szoveg"), JsonReadStr(booking, QStringLiteral("description"), QString(), false)},
                   {QStringLiteral("pptorzs_megnevezes"), GetLangText(1005863, QStringLiteral("Kerekítés"))},
                   {QStringLiteral("pptorzs_osszeg"), rounding.amount.Abs().ToDouble()},
                   {QStringLiteral("pfkv_osszeg"), rounding.amount.Abs().ToDouble()},
                   {QStringLiteral("pptorzs_dev_osszeg"), rounding.amount.Abs().ToDouble()},
                   {QStringLiteral("pptarfej_id"), m_tempHead},
                   {QStringLiteral("pbeki_tipus"), rounding.kind},
                   {QStringLiteral("pdevizanem_id"), dm->DefaultCurrencyData().currency_id},
                   {QStringLiteral("prate"), 1},
                   {QStringLiteral("ptranzakcio_neve"), GetLangText(1005182, QStringLiteral("Pénztári bizonylat"))},
                   {QStringLiteral("pbizszam"), m_documentNumber}});
    m_total += rounding.amount;
}

void TpenzszForm::deleteTemp()
{
    // Without an open head there is nothing to do, so error paths may call this more than once.
    // The id is cleared even when the server call fails, and the same head is not tried again.
    if (m_tempHead == 0)
        return;
    try {
        RunFormatProc(Tdata_mod::Instance()->GetAppSession(), QStringLiteral("pkg_cash_document.delete_cash_temp"),
                      {{QStringLiteral("ptar_fej_id_tmp"), m_tempHead}, {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const Exception &) {
        // Its rows are the server's to clear; the run ends either way.
    }
    m_tempHead = 0;
}

// Has the server turn the temporary head into a cash document, then looks up its number, prints it
// and tells the cashier. After a refusal that has been told it returns normally, and the run goes
// on with the next row; other errors go up to bt_felirClick.
void TpenzszForm::befejez()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = dm->GetAppSession();
    QVariant guid;
    try {
        // The result is the guid of the new document, by which its number is looked up and the
        // print is made.
        guid = RunFormatProc(session, QStringLiteral("pkg_cash_document.write_cash_document"),
                             {{QStringLiteral("ptar_fej_id_tmp"), m_tempHead}, {QStringLiteral("pusr_id"), dm->LoggedUserData().id}},
                             QStringLiteral("cash_document_guid"));
    } catch (const EZClientError &e) {
        // A refusal is told in a sentence: a listed one, or the desk she holds no right on.
        // What the document would have paid is neither printed nor asked about: nothing
        // was taken for it.
        const bool noDeskRight = Tdata_mod::ExtractOraErrorCode(e.Message()) == -20403 &&
                                 !dm->CheckRecordRight(QStringLiteral("PTAR_ROGZ"), m_args.cashDeskId, false);
        if (!noDeskRight && !inv::ShowCashWriteRefusal(e.Message()))
            throw;
        deleteTemp();
        // The invoices of the refused document are not settled, so they must not reach the
        // printing loop in bt_felirClick.
        for (int id : std::as_const(m_inHead))
            m_settled.removeAll(id);
        m_inHead.clear();
        return;
    }
    m_inHead.clear();
    m_documentGuid = guid.toString();
    // The temporary head is used up. An error from here on, in printing for instance, must not
    // make the handler delete by this id.
    m_tempHead = 0;
    const QList<QVariantMap> written = FormatQueryRows(
        session, QStringLiteral("select document_number from cash_doc_cache where document_guid = :g"),
        {{QStringLiteral("g"), m_documentGuid}});
    // When the lookup finds no row the number stays empty; the document itself is written all the
    // same.
    m_documentNumber = written.isEmpty() ? QString() : written.first().value(QStringLiteral("document_number")).toString();
    const bool czech = dm->LocalityVersion() == QLatin1String("CZ");
    if (czech && dm->CheckInterface(QStringLiteral("cz_eet_interface")))
        TInvoicingServices::RunCzEetCommunication(this, m_documentGuid);
    // The first type that is not 0 wins: the card desk's, then the caller's, then the one in the
    // desk's row. With 0, 0 and 3 the document is printed as type 3.
    const int printType = m_cardPrintType != 0 ? m_cardPrintType
                          : m_args.printType != 0
                              ? m_args.printType
                              : inv::CashDeskRow(m_args.cashDeskId).value(QStringLiteral("print_typ")).toInt();
    // A Czech receipt is itself the customer's paper: it is printed as the invoice.
    if (m_receiptsMode && czech)
        TInvoicingServices::PrintInvoice(this, m_focusedReceipt, true);
    else if (!(dm->GetSysParamFlag(QStringLiteral("cashier_print")) &&
               !dm->GetSysParamFlag(QStringLiteral("paragon_create_from_cashier"))))
        PrintCashDocument(m_documentGuid, printType, true);
    AppMessageDlg(GetLangText(1005387, QStringLiteral("A bizonylat száma:")).trimmed() + u' ' + m_documentNumber, mtInformation, mbOK);
    // m_total still holds the sum of this document, rounding included, and is cleared only after
    // the dialogue. A card payment leaves no change to give.
    if (dm->GetSysParamFlag(QStringLiteral("cashier_num")) && !m_cardPaid)
        ShowChangeDialog(this, m_args.decimals, m_total);
    // The card desk printed this one; the next document prints as this desk does.
    m_cardPrintType = 0;
    m_total = Decimal();
    // The closing waits for the event loop, because this runs inside bt_felirClick, which may
    // still have invoices to print.
    if (m_args.closeAfterFinish)
        QTimer::singleShot(0, this, [this] { reject(); });
}

void PrintInvoiceAndPayCash(QWidget *owner, const TCashSettlementArgs &args)
{
    if (!Tdata_mod::Instance()->CheckRight(QStringLiteral("penzt_felvitel")))
        return;
    // Without an owner the active window becomes the parent, so that the modal window has one to
    // stay above.
    TpenzszForm form(args, owner ? owner : QApplication::activeWindow());
    if (!form.prepare())
        return;
    form.exec();
    // No refresh may start any more for a window that is closed and about to be destroyed.
    form.Timer1.stop();
}

// Opens two ways into the window: a call by name with values by position, and a slot that takes a
// request. Neither reaches this window until the function has run.
void RegisterCashSettlement()
{
    // The cash-desk chooser's call: {desk, print type, decimals, auto start, invoice, close after finish}.
    TModuleOpeners::Register(QStringLiteral("PrintInvoiceAndPayCash"), [](QWidget *owner, const QVariantList &args) {
        // A position missing from the list reads as 0 or false, so a shorter call means no
        // automatic start, no given invoice and a window that stays open after the run.
        TCashSettlementArgs settlement;
        settlement.cashDeskId = args.value(0).toInt();
        settlement.printType = args.value(1).toInt();
        settlement.decimals = args.value(2).toInt();
        settlement.autoStart = args.value(3).toBool();
        settlement.invoiceId = args.value(4).toInt();
        settlement.closeAfterFinish = args.value(5).toBool();
        PrintInvoiceAndPayCash(owner, settlement);
        return true;
    });
    // The invoice windows, right after a cash invoice was written: print type 0, auto
    // start and close after finish.
    TInvoicingServices::PrintInvoiceAndPayCashSlot() = [](const TInvoiceCashPayRequest &request) {
        TCashSettlementArgs settlement;
        // The print type is not set here, so befejez falls back on the one in the desk's row.
        settlement.cashDeskId = request.cashDeskId;
        settlement.decimals = request.currencyDecimals;
        settlement.autoStart = true;
        settlement.invoiceId = request.invoiceId;
        settlement.closeAfterFinish = true;
        PrintInvoiceAndPayCash(request.owner, settlement);
        return true;
    };
}
