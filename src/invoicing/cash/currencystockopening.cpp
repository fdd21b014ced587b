/*
 * Shows the opening stock of one foreign-currency cash desk or bank account as dated batches, lets
 * the user edit them in memory, and sends them to the server in one pass. Choosing a desk runs
 * loadDesk, which fills m_opening, m_recorded and m_batches; the buttons then change m_batches and
 * recompute the totals. The small window behind EditCurrencyStockBatch hands a batch back when it
 * is accepted. The write goes through the list batch by batch and opens the currency stock last.
 * Mode "B" selects bank accounts, and any other mode is handled as cash desks. The functions at
 * the end decide whether the window appears and register it for the callers that open it by name.
 */
#include "invoicing/cash/currencystockopening.h"
#include "base/clock.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/znumedit.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "framework/appevents.h"
#include "invoicing/cash/cashreplies.h"
#include "invoicing/core/cashrounding.h"
#include "invoicing/invoicingwidgets.h"
#include "rpc/dataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace inv = qiro::invoicing;
using qiro::Decimal;

namespace {

// Decimals acts as a switch, not a count: any value above 0 gives two places, 0 or less gives
// none. The conversion to double serves the display, so the result must not be read back as an
// amount.
QString Amount(const Decimal &value, int decimals)
{
    return FormatNumberText(decimals > 0 ? QStringLiteral(",##0.00;-,##0.00") : QStringLiteral(",##0;-,##0"),
                            value.ToDouble());
}

QLineEdit *ReadOnlyAmount(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

// The chosen guid goes under its kind, the other one empty.
QVariant StockDocument(bool bank, const QString &guid)
{
    // Both keys are always present, so the server sees which kind is meant by which one is filled.
    // For a cash desk with guid X the document holds pbank_guid empty and pcash_guid X.
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pbank_guid"), bank ? guid : QString());
    JsonPut(doc, QStringLiteral("pcash_guid"), bank ? QString() : guid);
    return doc;
}

} // namespace

// Builds the widgets, fills the desk list from the cash desks or the bank accounts according to
// mode, and connects the signals last. No desk is loaded here; that waits for a selection.
TnyForm::TnyForm(const QString &mode, QWidget *owner) : TZForm(owner), m_mode(mode)
{
    SetName(QStringLiteral("nyForm"));
    setWindowTitle(GetLangText(1005936, QStringLiteral("Nyitó összeg rögzítése")));
    // Batches are counted from 1 January of the current year. The date is the default and the
    // latest accepted day in the batch window, and it is also the day the stock is opened on.
    m_startDate = QDate(qiro::ClockToday().year(), 1, 1);
    dbc_desk = new QComboBox(this);
    dbc_desk->setObjectName(QStringLiteral("dbc_desk"));
    l_year = new QLabel(QString::number(m_startDate.year()), this);
    e_opening = ReadOnlyAmount(this, "e_opening");
    e_recorded = ReadOnlyAmount(this, "e_recorded");
    e_recorded_home = ReadOnlyAmount(this, "e_recorded_home");
    e_difference = ReadOnlyAmount(this, "e_difference");
    l_currency = new QLabel(this);
    l_currency->setObjectName(QStringLiteral("l_currency"));
    l_home_currency = new QLabel(this);
    l_home_currency->setObjectName(QStringLiteral("l_home_currency"));
    grid = new QTableWidget(0, 4, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({GetLangText(1000293, QStringLiteral("Dátum")),
                                     GetLangText(1005036, QStringLiteral("Összeg dev.")),
                                     GetLangText(1005034, QStringLiteral("Összeg Ft")),
                                     GetLangText(1000286, QStringLiteral("Árfolyam"))});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    b_new = inv::NewButton(this, "b_new", 1005035, "Új tétel");
    b_modify = inv::NewButton(this, "b_modify", 1005037, "Módosítás");
    b_close = inv::NewButton(this, "b_close", 1005009, "Kilép");
    b_write = inv::NewButton(this, "b_write", 1005171, "Felírás");
    auto *head = new QFormLayout;
    head->addRow(GetLangText(1010617, QStringLiteral("Pénztár:")), dbc_desk);
    head->addRow(GetLangText(1001165, QStringLiteral("A FIFO számítás kezdetének éve:")), l_year);
    auto *sums = new QGridLayout;
    sums->addWidget(new QLabel(GetLangText(0, QStringLiteral("Nyitó")), this), 0, 0);
    sums->addWidget(e_opening, 0, 1);
    sums->addWidget(l_currency, 0, 2);
    sums->addWidget(new QLabel(GetLangText(0, QStringLiteral("Rögzítve:")), this), 1, 0);
    sums->addWidget(e_recorded, 1, 1);
    sums->addWidget(e_recorded_home, 1, 3);
    sums->addWidget(l_home_currency, 1, 4);
    sums->addWidget(new QLabel(GetLangText(0, QStringLiteral("Eltérés:")), this), 2, 0);
    sums->addWidget(e_difference, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_new);
    buttons->addWidget(b_modify);
    buttons->addStretch();
    buttons->addWidget(b_write);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(grid, 1);
    layout->addLayout(sums);
    layout->addLayout(buttons);
    QList<QVariantMap> rows;
    // If the bank data source is null, rows stays empty and the list offers just its blank entry.
    if (mode != QLatin1String("B"))
        rows = inv::CashDeskRows();
    else if (TDataSource *banks = Tbase_datas_modul::Instance()->GetBankDS(QString(), QString(), QString(), QString()))
        rows = CrmRowsOf(banks->DataSet());
    // The blank first entry means "no desk chosen". It keeps index 0 free of a real desk, which is
    // why selectDesk starts its search at 1.
    dbc_desk->addItem(QString(), QString());
    for (const QVariantMap &row : rows) {
        dbc_desk->addItem(row.value(QStringLiteral("description")).toString(), row.value(QStringLiteral("guid")));
        // The whole row is kept beside the guid, so loadDesk and selectDesk can read the id, name
        // and currency without asking the server again.
        dbc_desk->setItemData(dbc_desk->count() - 1, row, Qt::UserRole + 1);
    }
    // Connected after the list is filled: adding the first entry to an empty combo box already
    // changes the current index, which would otherwise start loadDesk and its server calls during
    // construction.
    connect(dbc_desk, &QComboBox::currentIndexChanged, this, [this] { loadDesk(); });
    connect(b_new, &QPushButton::clicked, this, &TnyForm::b_newClick);
    connect(b_modify, &QPushButton::clicked, this, &TnyForm::b_modifyClick);
    connect(b_write, &QPushButton::clicked, this, &TnyForm::b_writeClick);
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

// Changing the index fires the signal that runs loadDesk, so the amounts and batches are loaded by
// the time this returns true. The list is then locked to that desk. If the id is not found, the
// blank entry stays selected and the list stays enabled.
bool TnyForm::selectDesk(int deskId)
{
    for (int i = 1; i < dbc_desk->count(); ++i) {
        const QVariantMap row = dbc_desk->itemData(i, Qt::UserRole + 1).toMap();
        if (row.value(QStringLiteral("id")).toInt() == deskId) {
            dbc_desk->setCurrentIndex(i);
            dbc_desk->setEnabled(false);
            return true;
        }
    }
    return false;
}

// Replaces the whole state of the window with the server's: unsaved batches are dropped. It runs
// on a change of desk and again after a failed write.
void TnyForm::loadDesk()
{
    const QVariantMap row = dbc_desk->currentData(Qt::UserRole + 1).toMap();
    m_deskGuid = row.value(QStringLiteral("guid")).toString();
    m_deskName = row.value(QStringLiteral("description")).toString();
    m_currency = row.value(QStringLiteral("curr_code")).toString();
    TZRpcClientDBSession *session = Tdata_mod::Instance()->GetAppSession();
    const QVariant sums = session->Call(QStringLiteral("currency_stock.get_currency_stock_sum"), {StockDocument(m_mode == QLatin1String("B"), m_deskGuid)});
    // This server sum is a starting value. Once computeTotals finds batches, it overwrites
    // m_recorded with their own total.
    m_recorded = Decimal::FromVariant(JsonReadVar(sums, QStringLiteral("open_value")));
    m_opening = Decimal::FromVariant(JsonReadVar(sums, QStringLiteral("doc_sum")));
    l_currency->setText(m_currency);
    l_home_currency->setText(Tdata_mod::Instance()->DefaultCurrencyData().currency_iso_code);
    // The list is emptied first because loadDesk can run more than once in the same window.
    m_batches.clear();
    for (const QVariantMap &b : inv::CashReplyRows(
             session->Call(QStringLiteral("currency_stock.get_currency_stock"), {StockDocument(m_mode == QLatin1String("B"), m_deskGuid)}))) {
        TCurrencyBatch batch;
        batch.cstockId = b.value(QStringLiteral("cstock_id")).toInt();
        batch.moveDate = inv::ReplyDate(b.value(QStringLiteral("move_date")));
        batch.currValue = Decimal::FromVariant(b.value(QStringLiteral("curr_value")));
        batch.value = Decimal::FromVariant(b.value(QStringLiteral("value")));
        batch.rate = Decimal::FromVariant(b.value(QStringLiteral("rate")));
        m_batches << batch;
    }
    // The grid and totals come before the texts below, since computeTotals may replace m_recorded.
    // With no batches it returns early, and the lines below are then what shows the amounts.
    showBatches();
    computeTotals();
    e_opening->setText(Amount(m_opening, 2));
    e_recorded->setText(Amount(m_recorded, 2));
    e_difference->setText(Amount(difference(), 2));
}

// Row r of the grid is always batch r of m_batches, and b_modifyClick depends on that, so the grid
// must not be sorted on its own. Call this after each change to the list.
void TnyForm::showBatches()
{
    grid->setRowCount(int(m_batches.size()));
    for (int r = 0; r < m_batches.size(); ++r) {
        const TCurrencyBatch &b = m_batches.at(r);
        const QStringList cells{b.moveDate.toString(QStringLiteral("yyyy.MM.dd")), Amount(b.currValue, 2),
                                Amount(b.value, 2), b.rate.ToString(6)};
        for (int c = 0; c < 4; ++c)
            grid->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    b_modify->setVisible(!m_batches.isEmpty());
}

void TnyForm::computeTotals()
{
    // Without batches the server's recorded sum from loadDesk stays in force instead of being set
    // to zero.
    if (m_batches.isEmpty())
        return;
    Decimal home, curr;
    for (const TCurrencyBatch &b : std::as_const(m_batches)) {
        home += b.value;
        curr += b.currValue;
    }
    // For batches of 600 and 400 in currency, worth 240000 and 164000 at home, m_recorded becomes
    // 1000 and m_recordedHome 404000. The difference compares the currency side alone.
    m_recordedHome = home;
    m_recorded = curr;
    e_recorded->setText(Amount(m_recorded, 2));
    e_recorded_home->setText(Amount(m_recordedHome, 2));
    e_difference->setText(Amount(difference(), 2));
}

// Adds a batch to the list in memory; the server learns of it in b_writeClick.
void TnyForm::b_newClick()
{
    TCurrencyBatch batch;
    if (EditCurrencyStockBatch(this, QStringLiteral("I"), m_currency, m_startDate, batch)) {
        // Id 0 marks the batch as new, which makes the write insert it.
        batch.cstockId = 0;
        m_batches << batch;
        showBatches();
    }
    computeTotals();
}

void TnyForm::b_modifyClick()
{
    const int row = grid->currentRow();
    // currentRow is -1 when no row is current.
    if (row < 0 || row >= m_batches.size())
        return;
    // A copy is edited, so cancelling leaves the list as it was. The copy keeps its cstockId, so a
    // batch already on the server is updated rather than inserted again.
    TCurrencyBatch batch = m_batches.at(row);
    if (EditCurrencyStockBatch(this, QStringLiteral("U"), m_currency, m_startDate, batch)) {
        m_batches[row] = batch;
        showBatches();
    }
    computeTotals();
}

// Asks for confirmation, checks the sum, then sends the batches one call at a time and opens the
// stock. The window closes with OK only if all the calls succeed; a refusal, a wrong sum or an
// error leaves it open.
void TnyForm::b_writeClick()
{
    if (AppMessageDlg(FormatB(GetLangText(1005952, QStringLiteral("Felírja a(z) %s nyitó tételeit?")), {m_deskName}),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Cash desks must have batches that match the opening amount before anything is sent. Bank
    // accounts are written without this check.
    if (m_mode != QLatin1String("B") && !inv::OpeningBatchesBalanced(m_opening, m_recorded)) {
        AppMessageDlg(GetLangText(1005951, QStringLiteral("A rögzített tételek nem egyeznek a nyitó összeggel!")),
                      mtWarning, mbOK);
        return;
    }
    TZRpcClientDBSession *session = Tdata_mod::Instance()->GetAppSession();
    try {
        for (const TCurrencyBatch &b : std::as_const(m_batches)) {
            const QDateTime day(b.moveDate, QTime(0, 0));
            // The id and the currency amount choose the call. Id 12 with amount 500 is updated, id
            // 12 with amount 0 is deleted, and id 0 is inserted. Setting the amount to zero is
            // therefore how a user removes a stored batch, as the window has no delete button.
            if (b.cstockId != 0 && !b.currValue.IsZero())
                RunFormatProc(session, QStringLiteral("pkg_currency_stock.update_currency_stock"),
                              {{QStringLiteral("pcstock_id"), b.cstockId}, {QStringLiteral("pin_out_flag"), 1},
                               {QStringLiteral("pmove_date"), day}, {QStringLiteral("pvalue"), b.value.ToDouble()},
                               {QStringLiteral("pcurr_value"), b.currValue.ToDouble()},
                               {QStringLiteral("prate"), b.rate.ToDouble()}, {QStringLiteral("pref_id"), QVariant()},
                               {QStringLiteral("pmemo"), QVariant()}});
            else if (b.cstockId != 0)
                RunFormatProc(session, QStringLiteral("pkg_currency_stock.delete_currency_stock"),
                              {{QStringLiteral("pcstock_id"), b.cstockId}});
            else
                RunFormatProc(session, QStringLiteral("pkg_currency_stock.insert_currency_stock"),
                              {{QStringLiteral("pbank_accuont_guid"), m_mode == QLatin1String("B") ? m_deskGuid : QString()},
                               {QStringLiteral("pcash_desk_guid"), m_mode == QLatin1String("B") ? QString() : m_deskGuid},
                               {QStringLiteral("pin_out_flag"), 1}, {QStringLiteral("pdeviza_iso_code"), m_currency},
                               {QStringLiteral("pmove_date"), day}, {QStringLiteral("pvalue"), b.value.ToDouble()},
                               {QStringLiteral("pcurr_value"), b.currValue.ToDouble()},
                               {QStringLiteral("prate"), b.rate.ToDouble()},
                               {QStringLiteral("pbank_doc_item_guid"), QVariant()},
                               {QStringLiteral("pcash_doc_item_guid"), QVariant()},
                               {QStringLiteral("pref_id"), QVariant()}, {QStringLiteral("pmemo"), QVariant()},
                               {QStringLiteral("pcommit"), QStringLiteral("y")}});
        }
        // Must follow the loop, so that the stock is opened with all the batches already on the
        // server. An error in the loop skips this call.
        RunFormatProc(session, QStringLiteral("pkg_currency_stock.open_currency_stock"),
                      {{QStringLiteral("pbank_accuont_guid"), m_mode == QLatin1String("B") ? m_deskGuid : QString()},
                       {QStringLiteral("pcash_desk_guid"), m_mode == QLatin1String("B") ? QString() : m_deskGuid},
                       {QStringLiteral("pdeviza_iso_code"), m_currency},
                       {QStringLiteral("pmove_date"), QDateTime(m_startDate, QTime(0, 0))}});
    } catch (const Exception &e) {
        // The batches written before the error are on the server now: the grid shows the
        // server's batches again, so that the next save does not insert them twice.
        loadDesk();
        TZAppEventsList::HandleException(this, e);
        return;
    }
    accept();
}

// Builds the entry window for one batch. The rate field is read-only because it is derived from
// the two amounts, and the date starts at startDate.
Tfmr_pnyit_tet::Tfmr_pnyit_tet(const QString &currencyCode, const QDate &startDate, QWidget *owner)
    : TZForm(owner), m_startDate(startDate)
{
    SetName(QStringLiteral("fmr_pnyit_tet"));
    setWindowTitle(GetLangText(1000158, QStringLiteral("Érték")));
    int homeDecimals = 2;
    if (TDataSource *currencies = Tbase_datas_modul::Instance()->GetCurrencyDS())
        for (const QVariantMap &c : CrmRowsOf(currencies->DataSet()))
            if (c.value(QStringLiteral("iso_code")).toString() == currencyCode)
                homeDecimals = c.value(QStringLiteral("curr_decimal"), c.value(QStringLiteral("dec"))).toInt() != 0 ? 2 : 0;
    ne_curr = inv::NewAmountEdit(this, "ne_curr", 2);
    ne_value = inv::NewAmountEdit(this, "ne_value", homeDecimals);
    ne_rate = inv::NewAmountEdit(this, "ne_rate", 6);
    ne_rate->SetReadOnly(true);
    de_date = new QDateEdit(startDate, this);
    de_date->setObjectName(QStringLiteral("de_date"));
    de_date->setCalendarPopup(true);
    b_ok = inv::NewButton(this, "b_ok", 1000148, "&Rendben");
    b_cancel = inv::NewButton(this, "b_cancel", 1000149, "&Mégsem");
    auto *form = new QFormLayout;
    form->addRow(GetLangText(1000293, QStringLiteral("Dátum")), de_date);
    form->addRow(GetLangText(1005036, QStringLiteral("Összeg dev.")) + QLatin1Char(' ') + currencyCode, ne_curr);
    form->addRow(GetLangText(1005034, QStringLiteral("Összeg Ft")), ne_value);
    form->addRow(GetLangText(1000286, QStringLiteral("Árfolyam")), ne_rate);
    inv::LayOutFormAndButtons(this, form, b_ok, b_cancel);
    connect(ne_value, &QLineEdit::editingFinished, this, &Tfmr_pnyit_tet::valueExit);
    connect(ne_curr, &QLineEdit::editingFinished, this, &Tfmr_pnyit_tet::valueExit);
    connect(de_date, &QDateEdit::editingFinished, this, &Tfmr_pnyit_tet::dateExit);
    // The rate is refreshed once more before closing, so it matches the amounts as they stand when
    // OK is pressed.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        valueExit();
        accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

// Recomputes the shown rate from the home value and the currency amount, in that argument order.
// It runs when either amount field is left, on OK, and when an existing batch is loaded.
void Tfmr_pnyit_tet::valueExit()
{
    ne_rate->SetValue(
        inv::CurrencyBatchRate(Decimal::FromDouble(ne_value->Value()), Decimal::FromDouble(ne_curr->Value())).ToDouble());
}

void Tfmr_pnyit_tet::dateExit()
{
    // The start day itself is accepted. With a start of 1 January, 31 December and 1 January pass,
    // while 2 January brings the warning and returns the focus to the date.
    if (de_date->date() > m_startDate) {
        AppMessageDlg(GetLangText(1005950, QStringLiteral("A tétel dátuma nem lehet későbbi a FIFO számítás kezdeténél!")),
                      mtWarning, mbOK);
        de_date->setFocus();
    }
}

// Action "U" fills the window from batch; any other action starts with fresh fields. The batch is
// written to after OK, so on cancel the caller's values are untouched. Its cstockId is never
// changed here, and the callers rely on that.
bool EditCurrencyStockBatch(QWidget *owner, const QString &action, const QString &currencyCode, const QDate &startDate,
                            TCurrencyBatch &batch)
{
    Tfmr_pnyit_tet form(currencyCode, startDate, owner);
    if (action == QLatin1String("U")) {
        form.ne_curr->SetValue(batch.currValue.ToDouble());
        form.ne_value->SetValue(batch.value.ToDouble());
        // A batch without a valid date keeps the start date the window was created with.
        if (batch.moveDate.isValid())
            form.de_date->setDate(batch.moveDate);
        // Setting values from code does not emit editingFinished, so the rate has to be computed
        // explicitly.
        form.valueExit();
    }
    if (form.exec() != QDialog::Accepted)
        return false;
    batch.moveDate = form.de_date->date();
    batch.currValue = Decimal::FromDouble(form.ne_curr->Value());
    batch.value = Decimal::FromDouble(form.ne_value->Value());
    // The rate is calculated again from the stored amounts rather than read from its field, so the
    // three values of the batch belong together.
    batch.rate = inv::CurrencyBatchRate(batch.value, batch.currValue);
    return true;
}

// Builds the window even when it may not be shown, because loading the desk is what yields the
// difference. True means the caller may go on, either because nothing needed entering or because
// the write succeeded.
bool OpenCurrencyStockOpening(QWidget *owner, int deskId, const QString &mode, bool forced)
{
    if (!Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("fifo_rate")))
        return true;
    TnyForm form(mode, owner ? owner : QApplication::activeWindow());
    // Must come before the test below: selecting the desk loads its amounts. Without a loaded desk
    // both amounts are still zero, and so is the difference.
    if (deskId != 0)
        form.selectDesk(deskId);
    // An opening amount of 1000 with batches of 600 and 300 leaves 100, so a cash desk's window
    // appears unasked. A bank account's window appears only when forced.
    if (forced || (!form.difference().IsZero() && mode != QLatin1String("B")))
        return form.exec() == QDialog::Accepted;
    return true;
}

void RegisterCurrencyStockOpening()
{
    // The cash-desk chooser's call: {desk id, mode, forced}.
    TModuleOpeners::Register(QStringLiteral("OpenCurrencyStockOpening"), [](QWidget *owner, const QVariantList &args) {
        // QVariantList::value returns an empty variant for a missing argument, so a short list
        // means desk 0, an empty mode (handled as cash desks) and not forced.
        return OpenCurrencyStockOpening(owner, args.value(0).toInt(), args.value(1).toString(), args.value(2).toBool());
    });
    // The menu opens the window without a desk; the list then chooses one.
    TModuleOpeners::Register(QStringLiteral("Open_pnyito_2"), [](QWidget *owner, const QVariantList &) {
        // Forced, because with no desk chosen the difference is zero and the window would
        // otherwise not appear. The opener's own arguments are ignored.
        return OpenCurrencyStockOpening(owner, 0, QStringLiteral("C"), true);
    });
    // The same opening for bank accounts: mode "B" fills the list from the bank data source and
    // leaves out the sum check on writing.
    TModuleOpeners::Register(QStringLiteral("Open_pnyito_1"), [](QWidget *owner, const QVariantList &) {
        return OpenCurrencyStockOpening(owner, 0, QStringLiteral("B"), true);
    });
}
