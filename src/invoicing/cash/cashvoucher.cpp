/*
 * Lets a cashier record a new cash document, receipt or payment, or open a written one again for
 * limited changes. prepare() must run before the window is shown: it copies the arguments, sets
 * the controls by currency, country and rights, then loads the document or starts an empty one,
 * and its false answer keeps the window closed. The items live in m_items, from which the grid and
 * the totals are rebuilt after a change. A new document is first collected under a temporary head
 * on the server and then turned into the final one by a single call, while the cash desk is
 * locked.
 */
#include "invoicing/cash/cashvoucher.h"

#include "base/jsondoc.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "base/rpcmessage.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "framework/appevents.h"
#include "documents/output/bigquestion.h"
#include "documents/print/cashdocprint.h"
#include "invoicing/cash/cashdeskchoice.h"
#include "invoicing/cash/cashreplies.h"
#include "invoicing/core/cashrounding.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/search/billheadersearch.h"
#include "invoicing/sell/sellform.h"
#include "documents/prefixes/prefixchooser.h"
#include "partners/customerselect.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace inv = qiro::invoicing;
using qiro::Decimal;

namespace {

// These fields only display. The amounts themselves are kept as Decimal members and formatted by
// amountText(), so the shortened text is not read back here for any calculation.
QLineEdit *NewReadOnlyAmount(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

// Runs the clean-up of a write run on every way out, exceptions included.
class TRunCleanup
{
public:
    // The action runs in a destructor, which is noexcept by default: an exception leaving it would
    // end the program. An action that calls the server therefore has to catch what that call can
    // throw.
    explicit TRunCleanup(std::function<void()> action) : m_action(std::move(action)) {}
    ~TRunCleanup()
    {
        // Calling an empty std::function throws, so an object built without an action has to be
        // recognised here.
        if (m_action)
            m_action();
    }
    // A copy would run the same clean-up twice, for instance releasing one lock two times.
    TRunCleanup(const TRunCleanup &) = delete;
    TRunCleanup &operator=(const TRunCleanup &) = delete;

private:
    std::function<void()> m_action;
};

// Empty text becomes an invalid QVariant, so the parameter carries no value instead of an empty
// string. Text made only of spaces counts as text and goes through unchanged.
QVariant NullIfEmpty(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Only 0 stands for "none" here; a negative id is passed on as it is. Where negative ids must be
// dropped too, writeExisting() tests for less than 1 itself.
QVariant NullIfZero(int id)
{
    return id == 0 ? QVariant() : QVariant(id);
}

} // namespace

// Creates the controls, lays them out and connects them, without asking the server for the
// document. What depends on the arguments, the system parameters or the rights is set later by
// prepare().
TpenztrForm::TpenztrForm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("penztrForm"));
    setWindowTitle(GetLangText(1005004, QStringLiteral("Pénztár bizonylat rögzítése")));
    l_title = new QLabel(this);
    l_title->setObjectName(QStringLiteral("l_title"));
    QFont bold = l_title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    l_title->setFont(bold);
    l_date = new QLabel(GetLangText(1005029, QStringLiteral("Dátum:")), this);
    hataredt = new QDateEdit(this);
    hataredt->setObjectName(QStringLiteral("hataredt"));
    hataredt->setCalendarPopup(true);
    hataredt->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    bszam = new QLineEdit(this);
    bszam->setObjectName(QStringLiteral("bszam"));
    bszam->setMaxLength(20);
    // The number can be typed only for a manual document; chk_manualClick() opens and closes the
    // field, and bszamExit() skips its check while it is read-only.
    bszam->setReadOnly(true);
    dbc_cash = new QComboBox(this);
    dbc_cash->setObjectName(QStringLiteral("dbc_cash"));
    // The desk is fixed by the caller and cannot be changed in the window, but the combo still
    // holds the key that cashDeskId() reads.
    dbc_cash->setEnabled(false);
    chk_manual = new QCheckBox(this);
    chk_manual->setObjectName(QStringLiteral("chk_manual"));
    l_manual1 = new QLabel(GetLangText(1012923, QStringLiteral("Nem Qiro-ban rögzített kézi pénztárbizonylat")), this);
    l_manual2 = new QLabel(GetLangText(1012925, QStringLiteral("Qiro rendszerből nem nyomtatható")), this);
    eMemo = new QLineEdit(this);
    eMemo->setObjectName(QStringLiteral("eMemo"));
    eMemo->setMaxLength(120);
    ComboEdit3 = new TZComboEdit(this);
    ComboEdit3->setObjectName(QStringLiteral("ComboEdit3"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(60);
    // The five columns are the row number, the item text, the booking title, the referenced
    // document number and the amount. refreshGrid() fills them in this order, and row r of the
    // grid shows element r of m_items.
    tetSGrid = new QTableWidget(0, 5, this);
    tetSGrid->setObjectName(QStringLiteral("tetSGrid"));
    tetSGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    tetSGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    tetSGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tetSGrid->verticalHeader()->hide();
    tetSGrid->setHorizontalHeaderLabels({QString(), GetLangText(1005016, QStringLiteral("Szöveg")),
                                         GetLangText(1005158, QStringLiteral("Jogcím")),
                                         GetLangText(1005099, QStringLiteral("Számlaszám")),
                                         GetLangText(1005159, QStringLiteral("Összeg"))});
    const int widths[] = {20, 218, 242, 139, 99};
    for (int c = 0; c < 5; ++c)
        tetSGrid->setColumnWidth(c, widths[c]);
    // The filter gives the grid its own meaning for Enter, Delete and Insert, see eventFilter().
    tetSGrid->installEventFilter(this);
    meOsszeg = NewReadOnlyAmount(this, "meOsszeg");
    dOsszeg = NewReadOnlyAmount(this, "dOsszeg");
    ce_kerekit = NewReadOnlyAmount(this, "ce_kerekit");
    actual_cash = NewReadOnlyAmount(this, "actual_cash");
    l_osszeg = new QLabel(GetLangText(1005054, QStringLiteral("Összesen:")), this);
    l_kerekit = new QLabel(GetLangText(1005863, QStringLiteral("Kerekítés")), this);
    l_curr1 = new QLabel(this);
    l_curr2 = new QLabel(this);
    l_curr3 = new QLabel(this);
    chk_print = new QCheckBox(GetLangText(1005653, QStringLiteral("Bizonylat nyomtatás")), this);
    chk_print->setObjectName(QStringLiteral("chk_print"));
    chk_print->setChecked(true);
    chk_eet = new QCheckBox(GetLangText(2060514, QStringLiteral("Send to EET")), this);
    chk_eet->setObjectName(QStringLiteral("chk_eet"));
    b_ujtetel = inv::NewButton(this, "b_ujtetel", 1005053, "Új tétel (insert)");
    b_kilep = inv::NewButton(this, "b_kilep", 1005009, "Kilép");
    b_felir = inv::NewButton(this, "b_felir", 1005021, "Felir");
    b_modositas = inv::NewButton(this, "b_modositas", 1005037, "Módosítás");
    b_torles = inv::NewButton(this, "b_torles", 1005041, "Törlés");
    b_szamlak = inv::NewButton(this, "b_szamlak", 1000005, "&Számlák");
    b_blokk = inv::NewButton(this, "b_blokk", 1005592, "Blokk felvitel");
    b_nyomtatas = inv::NewButton(this, "b_nyomtatas", 1005006, "Nyomtatás");

    auto *head = new QGridLayout;
    head->addWidget(l_title, 0, 0, 1, 4);
    head->addWidget(l_date, 1, 0);
    head->addWidget(hataredt, 1, 1);
    head->addWidget(new QLabel(GetLangText(1005013, QStringLiteral("Bizonylatszám:")), this), 1, 2);
    head->addWidget(bszam, 1, 3);
    head->addWidget(new QLabel(GetLangText(1005001, QStringLiteral("Pénztár")), this), 2, 0);
    head->addWidget(dbc_cash, 2, 1);
    auto *manual = new QHBoxLayout;
    manual->addWidget(chk_manual);
    manual->addWidget(l_manual1);
    manual->addWidget(l_manual2);
    head->addLayout(manual, 2, 2, 1, 2);
    head->addWidget(new QLabel(GetLangText(1005038, QStringLiteral("Megjegyzés")), this), 3, 0);
    head->addWidget(eMemo, 3, 1, 1, 3);
    head->addWidget(new QLabel(GetLangText(1003067, QStringLiteral("Név")), this), 4, 0);
    head->addWidget(ComboEdit3, 4, 1, 1, 3);
    head->addWidget(new QLabel(GetLangText(1003066, QStringLiteral("Cím")), this), 5, 0);
    head->addWidget(Memo1, 5, 1, 1, 3);
    auto *foot = new QGridLayout;
    foot->addWidget(l_osszeg, 0, 0);
    foot->addWidget(meOsszeg, 0, 1);
    foot->addWidget(dOsszeg, 0, 2);
    foot->addWidget(l_curr1, 0, 3);
    foot->addWidget(l_kerekit, 1, 0);
    foot->addWidget(ce_kerekit, 1, 1);
    foot->addWidget(l_curr2, 1, 3);
    foot->addWidget(new QLabel(GetLangText(1005061, QStringLiteral("Záró összeg")), this), 2, 0);
    foot->addWidget(actual_cash, 2, 1);
    foot->addWidget(l_curr3, 2, 3);
    foot->addWidget(chk_print, 0, 4);
    foot->addWidget(chk_eet, 1, 4);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_ujtetel, b_modositas, b_torles, b_szamlak, b_blokk, b_nyomtatas})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_felir);
    buttons->addWidget(b_kilep);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(tetSGrid, 1);
    layout->addLayout(foot);
    layout->addLayout(buttons);
    resize(780, 560);

    connect(b_ujtetel, &QPushButton::clicked, this, &TpenztrForm::b_ujtetelClick);
    connect(b_modositas, &QPushButton::clicked, this, &TpenztrForm::b_modositasClick);
    connect(b_torles, &QPushButton::clicked, this, &TpenztrForm::b_torlesClick);
    connect(b_felir, &QPushButton::clicked, this, &TpenztrForm::b_felirClick);
    connect(b_nyomtatas, &QPushButton::clicked, this, &TpenztrForm::b_nyomtatasClick);
    connect(b_szamlak, &QPushButton::clicked, this, &TpenztrForm::b_szamlakClick);
    connect(b_blokk, &QPushButton::clicked, this, &TpenztrForm::b_blokkClick);
    // The question quotes the caption of the write button, with the '&' of its keyboard shortcut
    // removed so that it does not appear in the message.
    connect(b_kilep, &QPushButton::clicked, this, [this] {
        // Items typed for a new document but not written would be lost without a word: the
        // cashier is asked. A written document opened again keeps its items whatever she does.
        if (!existingMode() && !m_items.isEmpty() &&
            AppMessageDlg(FormatB(GetLangText(9853620, QStringLiteral("A pénztárbizonylat tételei nincsenek "
                                                                      "felírva (\"%s\"). Kilép felírás nélkül?")),
                                  {b_felir->text().remove(u'&')}),
                          mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        reject();
    });
    connect(ComboEdit3, &TZCustomComboEdit::OnButtonClick, this, &TpenztrForm::ComboEdit3ButtonClick);
    // Enter in a head field moves on (Shift+Enter back); the field's leave check runs as
    // the focus goes, so a refusal can take it back.
    for (QWidget *w : headFields())
        w->installEventFilter(this);
    // textEdited fires for typing only, not for setText(). A name put in by the code, as
    // loadDocument() does, therefore does not drop the chosen partner, while a single typed
    // character does.
    connect(ComboEdit3, &QLineEdit::textEdited, this, [this] {
        ClearCustomerSelection(m_partnerId, nullptr, Memo1, nullptr);
    });
    connect(hataredt, &QDateEdit::editingFinished, this, &TpenztrForm::hataredtExit);
    connect(bszam, &QLineEdit::editingFinished, this, &TpenztrForm::bszamExit);
    // A manual document's number opens its date; a written document's loaded number leaves
    // the date as the right and the installation allow it.
    connect(bszam, &QLineEdit::textChanged, this, [this](const QString &text) {
        // textChanged also fires for setText(), so the mode is tested to keep loadDocument() from
        // changing the date field. In a new document the first character of a number opens the
        // date and deleting the last one closes it; with a cash register it stays closed.
        if (!existingMode())
            hataredt->setReadOnly(text.isEmpty() || !m_args.cashRegister.isEmpty());
    });
    connect(chk_manual, &QCheckBox::clicked, this, &TpenztrForm::chk_manualClick);
    connect(tetSGrid, &QTableWidget::cellDoubleClicked, this, [this] { b_modositasClick(); });
    FinishCreate();
}

// Returns 0 when no desk is selected, because an invalid QVariant converts to 0.
// computeClosingBalance() relies on this to do nothing without a desk.
int TpenztrForm::cashDeskId() const
{
    return dbc_cash->currentData().toInt();
}

// Decides which of the two amounts of an item is shown and whether a rate is needed. The currency
// id must be settled first: prepare() replaces 0 by the default currency before anything asks
// this. Without a data module the answer is yes.
bool TpenztrForm::homeCurrency() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return !dm || m_args.currencyId == dm->DefaultCurrencyData().currency_id;
}

QDate TpenztrForm::documentDate() const
{
    return hataredt->date();
}

// The largest number of items a new document may hold, as updateButtons() applies it.
int TpenztrForm::pbizSor() const
{
    return Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("pbiz_sor"));
}

// A currency with no decimals is shown in whole units, any other with two places. The conversion
// to double serves the display only.
QString TpenztrForm::amountText(const Decimal &value) const
{
    return FormatNumberText(m_args.decimals != 0 ? QStringLiteral(",##0.00;-,##0.00") : QStringLiteral(",##0;-,##0"),
                       value.ToDouble());
}

// Fills m_args, which later steps change: a zero currency becomes the default one, and
// loadDocument() overwrites currency, decimals, kind, print type and cash register with those of
// the stored document. False means that the window must not be shown.
bool TpenztrForm::prepare(const TCashVoucherArgs &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_args = args;
    // Set before clearHead() below, which empties the name and address fields only when there is
    // no partner.
    m_partnerId = args.partnerId;
    // Typing this many characters into the partner field opens its chooser.
    ComboEdit3->SetAutoClickLength(dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")));
    chk_print->setVisible(dm->GetSysParamFlag(QStringLiteral("cashier_print")));
    inv::FillComboFromRows(dbc_cash, inv::CashDeskRows(), "ptar_id", "description", true);
    inv::SelectByKey(dbc_cash, args.cashDeskId);
    // Has to come before clearGrid() and clearHead(), because both format amounts or choose the
    // rate through homeCurrency().
    if (m_args.currencyId == 0)
        m_args.currencyId = dm->DefaultCurrencyData().currency_id;
    clearGrid();
    const bool manualAllowed = dm->GetSysParamFlag(QStringLiteral("manual_cash_voucher"));
    for (QWidget *w : std::initializer_list<QWidget *>{chk_manual, l_manual1, l_manual2})
        w->setVisible(manualAllowed);
    clearHead();
    // Read-only rather than disabled: a manual document's number opens the date again.
    hataredt->setReadOnly(!(HasRight(QStringLiteral("modify_standards"), false) &&
                            dm->GetSysParamFlag(QStringLiteral("penzt_datum")) && m_args.cashRegister.isEmpty()));
    const QString country = dm->LocalityVersion();
    if (country == QLatin1String("RO") && !m_args.cashRegister.isEmpty()) {
        // With a cash register in the Romanian version its program must start first, from the
        // directory stored with the desk; if it does not, the window does not open.
        const QVariantMap desk = inv::CashDeskRow(args.cashDeskId);
        if (!RunCashRegisterProgram(QString(), desk.value(QStringLiteral("cassa_dir")).toString().trimmed()))
            return false;
    }
    // One total field is visible at a time: meOsszeg for the home currency, dOsszeg for a foreign
    // one. Cash rounding applies to the home currency only, and only when its system parameter is
    // on.
    const bool home = homeCurrency();
    meOsszeg->setVisible(home);
    dOsszeg->setVisible(!home);
    const bool rounding = home && dm->GetSysParamFlag(QStringLiteral("ot_ft_kerekit"));
    // The visibility of this field is also the switch of the rounding: recomputeTotals() and
    // writeNew() ask it through isVisibleTo(this), which gives the right answer even before the
    // window itself is on the screen. Hiding the field for another reason would turn the rounding
    // off.
    ce_kerekit->setVisible(rounding);
    l_kerekit->setVisible(rounding);
    l_curr2->setVisible(rounding);
    // Outside this case the box is hidden and also unchecked, so writeNew(), which looks only at
    // the check mark, starts no EET communication.
    const bool eet = country == QLatin1String("CZ") && dm->CheckInterface(QStringLiteral("cz_eet_interface"));
    chk_eet->setVisible(eet);
    chk_eet->setChecked(eet);
    const QList<QVariantMap> iso =
        FormatQueryRows(dm->GetAppSession(), QStringLiteral("select iso_code from currency where currency_id = :c"),
                        {{QStringLiteral("c"), m_args.currencyId}});
    const QString isoCode = iso.isEmpty() ? QString() : iso.first().value(QStringLiteral("iso_code")).toString();
    for (QLabel *l : {l_curr1, l_curr2, l_curr3})
        l->setText(isoCode);
    showKindTitle();
    for (QPushButton *b : {b_felir, b_modositas, b_torles})
        b->setVisible(m_args.editable);
    if (!m_args.editable)
        hataredt->setEnabled(false);
    b_nyomtatas->setVisible(existingMode());
    updateButtons();
    if (existingMode()) {
        loadDocument();
    } else {
        // The date comes from the server's clock, so a wrongly set workstation does not date the
        // document.
        hataredt->setDateTime(dm->GetServerDateTime());
        if (!home) {
            if (!dm->CheckAutoRateSettings())
                return false;
            // A foreign currency document cannot be started without a rate. applyRate() does not
            // store a zero rate, so if m_rate is still zero afterwards the window is not opened.
            applyRate(dm->GetCurrencyRate(m_args.currencyId, QStringLiteral("N"), false, hataredt->date(), isoCode));
            if (m_rate == 0)
                return false;
        }
    }
    // Needs the desk, the kind and the totals, so it comes after the load or the start of the new
    // document.
    computeClosingBalance();
    return true;
}

// Kind "T" is a payment and every other value is treated as a receipt. prepare() calls this with
// the caller's kind and loadDocument() again, because the stored direction may replace it.
void TpenztrForm::showKindTitle()
{
    const bool payment = m_args.kind == QLatin1String("T");
    l_title->setText(payment ? GetLangText(1005014, QStringLiteral("Kiadási pénztárbizonylat"))
                             : GetLangText(1005015, QStringLiteral("Bevételi pénztárbizonylat")));
    SetTopic(payment ? QStringLiteral("html/ptar_kiad_rogz.html") : QStringLiteral("html/ptar_bev_rogz.html"));
}

// Used twice: to install the event filter in the constructor, and in eventFilter() to decide
// whether Enter moves the focus. A new head field added here gets both, but it must be created
// before the constructor reaches that loop.
QList<QWidget *> TpenztrForm::headFields() const
{
    return {hataredt, bszam, eMemo, ComboEdit3, chk_manual, chk_print, chk_eet};
}

// Empties the items but not the totals, which clearHead() sets to zero. The row count is checked
// because an existing document without items has no row to select, while a new one has its blank
// row.
void TpenztrForm::clearGrid()
{
    m_items.clear();
    refreshGrid();
    if (tetSGrid->rowCount() > 0)
        tetSGrid->setCurrentCell(0, 1);
}

// Returns the head to the state of an unwritten document, once from prepare() and again after each
// successful write, so that the cashier can go on with the next document in the same window.
void TpenztrForm::clearHead()
{
    m_tempHeadId = 0;
    m_loadedNumber.clear();
    chk_manual->setChecked(false);
    bszam->clear();
    bszam->setReadOnly(true);
    // A chosen payer stays for the next document with the address shown under the name.
    if (m_partnerId == 0) {
        ComboEdit3->clear();
        Memo1->clear();
    }
    eMemo->clear();
    m_total = m_currencyTotal = m_rounding = Decimal();
    meOsszeg->setText(amountText(Decimal()));
    dOsszeg->setText(amountText(Decimal()));
    ce_kerekit->setText(amountText(Decimal()));
    m_presetInvoice = 0;
    m_headState = u' ';
    // A foreign rate is kept for the next document, since it is fetched only in prepare() and when
    // the date field is left. The home currency has the rate 1.
    m_rate = homeCurrency() ? 1.0 : m_rate;
}

// Rebuilds all cells from m_items, so items must be changed there and not in the grid. A new
// document gets one blank row after its items: with 3 items the grid has 4 rows, the last showing
// only the number 4. An existing document has no blank row, as it takes no new items. The totals
// and buttons are not touched.
void TpenztrForm::refreshGrid()
{
    const bool trailingRow = !existingMode();
    tetSGrid->setRowCount(int(m_items.size()) + (trailingRow ? 1 : 0));
    for (int r = 0; r < tetSGrid->rowCount(); ++r) {
        const bool used = r < m_items.size();
        const tidrec *item = used ? &m_items.at(r) : nullptr;
        const QStringList cells{QString::number(r + 1), used ? item->gridText : QString(),
                                used ? item->gridTitle : QString(), used ? item->gridReference : QString(),
                                used ? amountText(homeCurrency() ? item->amount : item->currencyAmount) : QString()};
        for (int c = 0; c < 5; ++c) {
            auto *cell = new QTableWidgetItem(cells.at(c));
            if (c == 4)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tetSGrid->setItem(r, c, cell);
        }
    }
}

// Gives -1 when nothing is selected and also on the blank last row, so changing and deleting do
// nothing there.
int TpenztrForm::currentItemIndex() const
{
    const int row = tetSGrid->currentRow();
    return row >= 0 && row < m_items.size() ? row : -1;
}

// An index inside the list replaces that item; any other, such as the -1 that b_ujtetelClick()
// hands to the item window, appends. The grid is rebuilt before a row is selected, because an
// appended item has no row until then.
void TpenztrForm::setItem(int index, const tidrec &item)
{
    if (index >= 0 && index < m_items.size())
        m_items[index] = item;
    else
        m_items.append(item);
    refreshGrid();
    recomputeTotals();
    tetSGrid->setCurrentCell(index >= 0 ? index : int(m_items.size()) - 1, 1);
}

// The totals are always the sums of the rows, so no way of closing the item window can
// lose a changed row's amounts from them.
void TpenztrForm::recomputeTotals()
{
    Decimal total, currency;
    for (const tidrec &item : std::as_const(m_items)) {
        total += item.amount;
        currency += item.currencyAmount;
    }
    m_total = total;
    m_currencyTotal = currency;
    meOsszeg->setText(amountText(m_total));
    dOsszeg->setText(amountText(m_currencyTotal));
    // The rounding of a written document is the one loaded from the server and is not computed
    // again.
    if (ce_kerekit->isVisibleTo(this) && !existingMode()) {
        m_rounding = inv::CashTotalRounding(m_total, Tdata_mod::Instance()->LocalityVersion() == QLatin1String("CZ"));
        ce_kerekit->setText(amountText(m_rounding));
    }
}

// The count includes the title row and, in a new document, the blank row, so 2 means no items.
// With a limit of 5, four items give 6 rows and 6 <= 6 still allows a new one; five items give 7
// and the button is disabled. The grid must be refreshed first. A disabled b_torles also tells
// b_ujtetelClick() that there is no item yet.
void TpenztrForm::updateButtons()
{
    const int gridRows = tetSGrid->rowCount() + 1; // with the title row
    b_torles->setEnabled(gridRows > 2);
    b_modositas->setEnabled(gridRows > 2);
    if (!existingMode())
        b_ujtetel->setEnabled(gridRows <= pbizSor() + 1);
}

// Asks the server for the desk's present balance on each call and adds this document to it: with
// 100 in the desk a payment of 30 shows 70 and a receipt of 30 shows 130. The currency total is
// used in the home currency too, so home currency items need both of their amounts filled in.
void TpenztrForm::computeClosingBalance()
{
    if (cashDeskId() <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    m_balance = Decimal::FromVariant(RunFormatProc(dm->GetAppSession(), QStringLiteral("pkg_cash_document.get_akt_cash_value"),
                                                   {{QStringLiteral("pcash_desk_id"), cashDeskId()}},
                                                   QStringLiteral("RESULT")));
    const Decimal closing = m_args.kind == QLatin1String("T") ? m_balance - m_currencyTotal : m_balance + m_currencyTotal;
    actual_cash->setText(amountText(closing));
    QPalette palette = actual_cash->palette();
    // The palette stays on the field, so the normal colour must be set back as well once the
    // balance is no longer negative.
    palette.setColor(QPalette::Text, closing.Sign() < 0 ? QColor(Qt::red) : QApplication::palette().color(QPalette::Text));
    actual_cash->setPalette(palette);
}

// Recalculates the home amount of every item from its currency amount. Each item is rounded by
// itself: 12.34 at a rate of 395.5 is 4880.47 and becomes 4880 with no decimals. The total is the
// sum of these rounded amounts, so it can differ slightly from the converted currency total.
void TpenztrForm::applyRate(double rate)
{
    // No rate was found: the earlier rate and amounts stay, and the cashier is taken back to the
    // date to choose another.
    if (rate == 0) {
        hataredt->setFocus();
        return;
    }
    m_rate = rate;
    const Decimal r = Decimal::FromDouble(rate);
    const int homeDecimals = Tdata_mod::Instance()->DefaultCurrencyData().currency_decimal;
    for (tidrec &item : m_items) {
        item.amount = (item.currencyAmount * r).Rounded(homeDecimals);
        item.rate = rate;
    }
    refreshGrid();
    recomputeTotals();
}

// Fills the window from the stored document in two calls, one for the head and one for the items,
// both by guid. Items can be opened for changes but not added or removed, so those buttons are
// both hidden and disabled.
void TpenztrForm::loadDocument()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    for (QPushButton *b : {b_torles, b_ujtetel, b_szamlak, b_blokk}) {
        b->hide();
        b->setEnabled(false);
    }
    b_modositas->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{eMemo, chk_manual})
        w->setEnabled(false);
    ComboEdit3->SetReadOnly(true);
    const QList<QVariantMap> heads = inv::CashReplyRows(dm->GetAppSession()->Call(
        QStringLiteral("cash_document.get_cache_document_datas"), {m_args.documentGuid}));
    // The guid has to give exactly one head; otherwise nothing more is filled in.
    if (heads.size() != 1)
        return;
    const QVariantMap &h = heads.first();
    inv::SelectByKey(dbc_cash, h.value(QStringLiteral("cash_desk_id")));
    m_args.printType = h.value(QStringLiteral("print_typ")).toInt();
    m_args.cashRegister = h.value(QStringLiteral("cashmachine")).toString();
    // The number, date and memo are kept as loaded, because writeExisting() compares the fields
    // with them to see whether the head has changed.
    m_loadedNumber = h.value(QStringLiteral("document_number")).toString();
    bszam->setText(m_loadedNumber);
    m_loadedDate = h.value(QStringLiteral("document_date")).toDateTime();
    // If the value does not convert to a date and time, it is read as a date alone. A QDateTime
    // built from a valid date and an invalid time starts at midnight.
    if (!m_loadedDate.isValid())
        m_loadedDate = QDateTime(inv::ReplyDate(h.value(QStringLiteral("document_date"))), QTime());
    hataredt->setDateTime(m_loadedDate);
    // The name stored with the document is shown first; when the document also has a partner id,
    // DisplayCustomer() then fills both the name and the address.
    ComboEdit3->setText(h.value(QStringLiteral("cus_name")).toString());
    m_partnerId = h.value(QStringLiteral("customer_id")).toInt();
    if (m_partnerId > 0)
        DisplayCustomer(m_partnerId, 0, ComboEdit3, Memo1);
    m_loadedMemo = h.value(QStringLiteral("memo")).toString();
    eMemo->setText(m_loadedMemo);
    m_args.currencyId = h.value(QStringLiteral("currency_id")).toInt();
    m_args.decimals = h.value(QStringLiteral("curr_decimal")).toInt();
    // Direction 2 is a payment, anything else a receipt. This replaces the kind given by the
    // caller, so the title and the help topic are set again.
    m_args.kind = h.value(QStringLiteral("in_out")).toInt() == 2 ? QStringLiteral("T") : QStringLiteral("J");
    showKindTitle();
    chk_manual->setChecked(!h.value(QStringLiteral("is_manually_recorded_document")).toString().isEmpty());
    // A receipt made with a cash register that has already been printed cannot be printed again
    // from here. The three conditions hold together: printed at least once, incoming, and with a
    // register.
    if (h.value(QStringLiteral("document_print_count")).toInt() > 0 && h.value(QStringLiteral("in_out")).toInt() == 1 &&
        !m_args.cashRegister.isEmpty())
        b_nyomtatas->setEnabled(false);
    if (!h.value(QStringLiteral("is_receipt_document")).toString().isEmpty())
        b_modositas->hide();
    m_items.clear();
    for (const QVariantMap &row : inv::CashReplyRows(dm->GetAppSession()->Call(
             QStringLiteral("cash_document.get_cache_document_item_datas"), {m_args.documentGuid}))) {
        // The display fields and the stored ones are filled from the same reply columns. The guid
        // matters most, since writeExisting() finds the item on the server by it.
        tidrec item;
        item.description = row.value(QStringLiteral("item_description")).toString();
        item.gridText = item.description;
        item.gridTitle = row.value(QStringLiteral("pretence_description")).toString();
        item.gridReference = row.value(QStringLiteral("ref_document_number")).toString();
        item.currencyId = row.value(QStringLiteral("currency_id")).toInt();
        item.rate = row.value(QStringLiteral("rate_amount")).toDouble();
        item.amount = Decimal::FromVariant(row.value(QStringLiteral("item_amount")));
        item.currencyAmount = Decimal::FromVariant(row.value(QStringLiteral("item_amount_curr")));
        item.bookingCode = row.value(QStringLiteral("booking_code")).toString();
        item.bookingTitleId = row.value(QStringLiteral("pretence_id")).toInt();
        item.partnerId = row.value(QStringLiteral("customer_id")).toInt();
        item.advance = row.value(QStringLiteral("is_settlement_advance_payment")).toString() == QLatin1String("I");
        item.settledAdvanceGuid = row.value(QStringLiteral("settlement_advance_paym_guid")).toString();
        item.itemId = row.value(QStringLiteral("id")).toInt();
        item.guid = row.value(QStringLiteral("guid")).toString();
        item.titleText = item.gridTitle;
        item.projectGuid = row.value(QStringLiteral("project_guid")).toString();
        item.variableSymbol = row.value(QStringLiteral("variable_symbol")).toString();
        item.orderNumber = row.value(QStringLiteral("order_number")).toString();
        item.manualRate = row.value(QStringLiteral("is_rate_manual")).toString();
        item.costCentreId = row.value(QStringLiteral("cost_center_id")).toInt();
        item.invoiceValue = Decimal::FromVariant(row.value(QStringLiteral("ref_document_amount")));
        item.invoiceCurrency = row.value(QStringLiteral("ref_document_curr_iso_code")).toString();
        item.referenceNumber = item.gridReference;
        m_items.append(item);
    }
    refreshGrid();
    if (tetSGrid->rowCount() > 0)
        tetSGrid->setCurrentCell(0, 1);
    // The totals come from the stored head and the rounding from a call of its own, not from the
    // rows just loaded.
    m_total = Decimal::FromVariant(h.value(QStringLiteral("document_amount")));
    m_currencyTotal = Decimal::FromVariant(h.value(QStringLiteral("document_amount_curr")));
    meOsszeg->setText(amountText(m_total));
    dOsszeg->setText(amountText(m_currencyTotal));
    m_rounding = Decimal::FromVariant(
        dm->GetAppSession()->Call(QStringLiteral("cash_document.get_cache_document_round_value"), {m_args.documentGuid}));
    ce_kerekit->setText(amountText(m_rounding));
    updateButtons();
    // Must follow updateButtons(), which counts on a blank row that a written document does not
    // have: with a single item it sees 2 rows and disables the button, though that item can be
    // changed.
    b_modositas->setEnabled(!m_items.isEmpty());
}

// A window can receive this event more than once, for example after being minimised, so the
// first-time steps are guarded by m_shownOnce.
void TpenztrForm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (m_partnerId != 0 && !existingMode())
        DisplayCustomer(m_partnerId, 0, ComboEdit3, Memo1);
    if (!ComboEdit3->ReadOnly())
        ComboEdit3->setFocus();
    // The zero timer lets the show event finish before the item window opens on top of this one.
    // click() does nothing on a disabled button, and the timer is dropped if the button is
    // destroyed first.
    if (m_args.autoNewItem)
        QTimer::singleShot(0, b_ujtetel, [this] { b_ujtetel->click(); });
}

void TpenztrForm::keyPressEvent(QKeyEvent *event)
{
    // Insert is taken for a new item from wherever the key reaches the window. It is consumed even
    // when the item limit has disabled the button, and it means nothing for a written document.
    if (event->key() == Qt::Key_Insert && !existingMode()) {
        event->accept();
        if (b_ujtetel->isEnabled())
            b_ujtetelClick();
        return;
    }
    TZForm::keyPressEvent(event);
}

bool TpenztrForm::eventFilter(QObject *watched, QEvent *event)
{
    // Handles leaving the partner field with a typed but unchosen name. There is no return, so the
    // same event still goes through the key checks below. The exit button is handed over along
    // with the field.
    if (watched == ComboEdit3)
        inv::ChooseWhenLeftUnchosen(this, event, ComboEdit3, m_partnerId, b_kilep);
    // Enter is swallowed after the focus has moved. Passed on, it would reach the dialog, where
    // Enter presses the default button. The field's own check then runs from losing the focus.
    if (event->type() == QEvent::KeyPress && !existingMode()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            headFields().contains(qobject_cast<QWidget *>(watched))) {
            focusNextPrevChild(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    // Enter opens the selected item in both modes, while Delete and Insert work only in a new
    // document. Insert repeats the button test because b_ujtetelClick() is called directly and not
    // through the button.
    if (watched == tetSGrid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            b_modositasClick();
            return true;
        }
        if (key->key() == Qt::Key_Delete && !existingMode()) {
            b_torlesClick();
            return true;
        }
        if (key->key() == Qt::Key_Insert && !existingMode()) {
            if (b_ujtetel->isEnabled())
                b_ujtetelClick();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Without a registered chooser, after a cancelled choice, or with an id that is not positive, no
// partner remains chosen. The preset invoice is dropped in every case, because it belonged to the
// partner chosen before.
void TpenztrForm::ComboEdit3ButtonClick()
{
    int id = m_partnerId;
    if (inv::VoucherPartnerChooser() && inv::VoucherPartnerChooser()(this, id, ComboEdit3, Memo1) && id > 0) {
        m_partnerId = id;
    } else {
        m_partnerId = 0;
    }
    tetSGrid->setEnabled(true);
    m_presetInvoice = 0;
}

void TpenztrForm::b_ujtetelClick()
{
    if (!Tdata_mod::Instance()->CheckRight(QStringLiteral("penzt_felvitel")))
        return;
    // A name that was typed but not chosen has no id yet, so the chooser is opened for it before
    // the item window.
    if (!ComboEdit3->text().trimmed().isEmpty() && m_partnerId == 0)
        ComboEdit3ButtonClick();
    if (ComboEdit3->text().trimmed().isEmpty()) {
        AppMessageDlg(GetLangText(1005393, QStringLiteral("Nincs ügyfél kiválasztva!")), mtWarning, mbOK);
        ComboEdit3->setFocus();
        return;
    }
    // The quick login: the first item is entered by whoever logs in now; another user
    // than this one ends this window and goes on with a new document of the same desk.
    Tdata_mod *dm = Tdata_mod::Instance();
    // A disabled delete button means there is no item yet, so the login is asked once per
    // document, before its first item. It is skipped when the window was opened to start an item
    // at once.
    if (!b_torles->isEnabled() && !m_args.autoNewItem && dm->IniFileValues().quick_login_on_transactions &&
        inv::LeftForAnotherUser(this, m_partnerId, cashDeskId(), m_args.kind))
        return;
    m_args.autoNewItem = false;
    m_modifyingItem = false;
    // Other methods call this one directly, so the button state is tested here as well to keep the
    // item limit. The index -1 stands for a new item.
    if (b_ujtetel->isEnabled())
        ShowCashItemEntry(this, -1, m_presetInvoice);
    // The invoice presets one item only; kept longer, it would be offered again for the next one.
    m_presetInvoice = 0;
    updateButtons();
    tetSGrid->setFocus();
    computeClosingBalance();
}

void TpenztrForm::b_blokkClick()
{
    // A receipt paid at this desk is written by the receipt invoicing of its prefix: a
    // received one for a payment, a sales receipt for a cash receipt.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm->CheckRight(QStringLiteral("inv_edit")))
        return;
    if (dm->CurrentBrandId() == 0) {
        AppMessageDlg(GetLangText(1005855, QStringLiteral("Nincs márka kiválasztva!")), mtWarning, mbOK);
        return;
    }
    const bool payment = m_args.kind == QLatin1String("T");
    int prefixId = 0, movementType = 0, payType = 0, invoiceType = 0;
    QString receiptPrefix;
    const QString prefix = ChoosePrefixForInvTypes(3, payment ? 1 : 2, payment ? QStringLiteral("(3,6,4)")
                                                                               : QStringLiteral("(1,7,5)"),
                                                   prefixId, movementType, payType, invoiceType, receiptPrefix);
    // An empty prefix ends the action, as does having no right to the invoice type that belongs to
    // the chosen prefix.
    if (prefix.isEmpty() || !dm->CheckRecordRight(QStringLiteral("INV_TYPE"), invoiceType, false))
        return;
    // Both ways hand over the prefix, the partner, which may be 0, and this desk. Nothing is added
    // to the document being typed.
    if (payment) {
        TModuleOpeners::Call(this, QStringLiteral("ShowSupplierInvoice"), {prefix, m_partnerId, cashDeskId()},
                             QStringLiteral("parts"));
        return;
    }
    TSellFormArgs sale;
    sale.owner = this;
    sale.prefix = prefix;
    sale.edit = true;
    sale.cashDeskId = cashDeskId();
    sale.presetCustomerId = m_partnerId;
    ShowSellForm(sale);
}

// Either right is enough to open an item, since in a new document this only changes a row in
// memory. For a written document writeExisting() asks for the right to modify before anything is
// sent.
void TpenztrForm::b_modositasClick()
{
    if (!HasRight(QStringLiteral("penzt_modositas"), false) && !HasRight(QStringLiteral("penzt_felvitel"), false))
        return;
    const int index = currentItemIndex();
    if (index < 0)
        return;
    if (ComboEdit3->text().trimmed().isEmpty()) {
        AppMessageDlg(GetLangText(1005393, QStringLiteral("Nincs ügyfél kiválasztva!")), mtWarning, mbOK);
        ComboEdit3->setFocus();
        return;
    }
    m_modifyingItem = true;
    // A double click and Enter in the grid arrive here without the button, so its state has to be
    // tested. m_modifyingItem is set only while the item window is open.
    if (b_modositas->isEnabled())
        ShowCashItemEntry(this, index, 0);
    tetSGrid->setFocus();
    m_modifyingItem = false;
    computeClosingBalance();
}

// Removes the item from memory only; an unwritten document has nothing on the server yet. The grid
// is rebuilt before updateButtons(), which counts its rows. After deleting the last of 3 items,
// index 2 is the blank row and becomes the selected one.
void TpenztrForm::b_torlesClick()
{
    const int index = currentItemIndex();
    if (index < 0 || !b_torles->isEnabled())
        return;
    if (AppMessageDlg(GetLangText(1005360, QStringLiteral("Biztosan törli a tételt?")), mtConfirmation,
                      mbOK | mbCancel) != mrOk)
        return;
    m_items.removeAt(index);
    refreshGrid();
    recomputeTotals();
    tetSGrid->setCurrentCell(qMin(index, tetSGrid->rowCount() - 1), 1);
    updateButtons();
    tetSGrid->setFocus();
    computeClosingBalance();
}

// Checks the date in order: the rate, the last closing, the future, the desk's latest document,
// and finally the number. The first refusal puts the focus back on the date and skips the rest.
void TpenztrForm::hataredtExit()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate date = hataredt->date();
    // The rate belongs to the date, so a new foreign document is converted again before the
    // checks. A written one keeps its rates.
    if (!homeCurrency() && !existingMode())
        applyRate(dm->GetCurrencyRate(m_args.currencyId, QStringLiteral("N"), false, date, l_curr1->text()));
    const QDateTime closing = dm->CloseDateFull();
    // The day of the closing itself is refused too; the day after it passes. A closing year of
    // 1900 or earlier counts as no closing.
    if (closing.isValid() && closing.date().year() > 1900 && date <= closing.date()) {
        AppMessageDlg(FormatB(GetLangText(1011206, QStringLiteral("A %s kisebb, mint a legnagyobb zárás dátum! (%s)")),
                              {l_date->text() + QStringLiteral("(") + date.toString(QStringLiteral("yyyy.MM.dd")) +
                                   QStringLiteral(")"),
                               closing.date().toString(QStringLiteral("yyyy.MM.dd"))}),
                      mtWarning, mbOK);
        hataredt->setFocus();
        return;
    }
    // The midnight of the chosen day is compared with the server's present time, so today passes
    // at any hour and tomorrow does not.
    if (QDateTime(date, QTime(0, 0)) > dm->GetServerDateTime()) {
        AppMessageDlg(GetLangText(1005404, QStringLiteral("A dátum nem lehet későbbi a mai napnál!")), mtWarning, mbOK);
        hataredt->setFocus();
        return;
    }
    // Documents of one desk must not go back in time, which is asked for the desk and the year of
    // the date. Manual documents are exempt. The same day as the latest document passes, and a
    // reply that is not a date means there is nothing to compare with.
    if (!chk_manual->isChecked()) {
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("pid"), cashDeskId());
        JsonPut(doc, QStringLiteral("pev"), date.year());
        const QDate latest = QDate::fromString(
            dm->GetAppSession()->Call(QStringLiteral("cash_document.get_max_document_date"), {doc}).toString(),
            QStringLiteral("yyyy.MM.dd"));
        if (latest.isValid() && date < latest) {
            AppMessageDlg(FormatB(GetLangText(1012497, QStringLiteral("A pénztár legutolsó bizonylatának dátuma: %s")),
                                  {latest.toString(QStringLiteral("yyyy.MM.dd"))}),
                          mtWarning, mbOK);
            // A cashier with the modify_standards right may keep the earlier date after a further
            // question; only the answer 7 accepts it.
            if (!HasRight(QStringLiteral("modify_standards"), false) ||
                BigQuestion(this, 1001181, 1001182, 0, true, false, false, 1007100, 0, 1007101, 7, 0, 6, 0) != 7) {
                hataredt->setFocus();
                return;
            }
        }
    }
    bszamExit();
}

void TpenztrForm::bszamExit()
{
    // A number the cashier cannot edit needs no check, and leaving for the exit button must not
    // trap her in the field.
    if (bszam->isReadOnly() || b_kilep->hasFocus())
        return;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pdoc_number"), bszam->text());
    JsonPut(doc, QStringLiteral("pguid"), m_args.documentGuid);
    const int count =
        Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("cash_document.get_count_document"), {doc}).toInt();
    // Zero means that the number is free, a positive count that it is taken, and a negative one
    // that it cannot be used.
    if (count > 0 || count < 0) {
        AppMessageDlg(count > 0 ? GetLangText(1005743, QStringLiteral("Ilyen bizonylatszám már létezik!"))
                                : GetLangText(1013012, QStringLiteral("A bizonylatszám nem használható!")),
                      mtWarning, mbOK);
        bszam->setFocus();
    }
}

// Runs on the cashier's click only; setChecked() in clearHead() and loadDocument() does not
// trigger it. A manual document is not printed from here, so printing and receipt entry are
// switched off with it. Clearing the number on the way back also closes the date, through the
// textChanged handler.
void TpenztrForm::chk_manualClick()
{
    const bool manual = chk_manual->isChecked();
    bszam->setReadOnly(!manual);
    if (manual) {
        chk_print->setChecked(false);
        chk_print->setEnabled(false);
        b_nyomtatas->setEnabled(false);
        b_blokk->hide();
    } else {
        bszam->clear();
        chk_print->setEnabled(true);
        chk_print->setChecked(true);
        b_nyomtatas->setEnabled(true);
        b_blokk->show();
    }
}

void TpenztrForm::b_szamlakClick()
{
    TInvoiceHeaderSearchArgs search;
    search.owner = this;
    // Both directions: a receipt settles a sales invoice or a supplier's credit note, a
    // payment a supplier invoice or a customer's credit note (the item window takes only
    // what fits the document's direction). One direction alone listed, for a receipt, only
    // supplier invoices, and no customer's invoice could be paid here.
    search.baseType = 3;
    search.customerId = m_partnerId;
    search.choose = true;
    search.fieldList = {12, 8, 5, 1, 15, 18};
    if (!ShowInvoiceHeaderSearch(search))
        return;
    // Entries that are not positive numbers are dropped. Of the remaining ones only the first is
    // used, since one item is opened for one invoice.
    QList<int> ids;
    for (const QString &id : std::as_const(search.chosenIds))
        if (id.toInt() > 0)
            ids << id.toInt();
    if (ids.isEmpty())
        return;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pid"), ids.first());
    const QVariant reply =
        Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("invoice_document.get_invoice_number_and_type"), {doc});
    // The customer of the invoice takes precedence over the partner chosen before. A reply without
    // a customer leaves the partner as it is.
    const int customer = JsonReadInt(reply, QStringLiteral("cus_id"), 0, false);
    if (customer != 0 && customer != m_partnerId) {
        m_partnerId = customer;
        DisplayCustomer(m_partnerId, 0, ComboEdit3, Memo1);
    }
    // Set right before the call that uses it up, and after the partner is settled, because
    // choosing a partner clears it.
    m_presetInvoice = ids.first();
    b_ujtetelClick();
}

// Prints by the guid of the opened document, so prepare() shows the button only for an existing
// one.
void TpenztrForm::b_nyomtatasClick()
{
    PrintCashDocument(m_args.documentGuid, m_args.printType, false);
}

// A refusal that ShowCashWriteRefusal() recognises has been shown to the cashier and ends here.
// Anything else is thrown on with its Oracle error code and reaches the handler in b_felirClick().
void TpenztrForm::handleWriteError(const QString &message)
{
    if (!inv::ShowCashWriteRefusal(message))
        throw EZClientDBError(message, Tdata_mod::ExtractOraErrorCode(message));
}

bool TpenztrForm::writeExisting()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A written document is changed only with the right to change them (the server
    // refuses the change without it too).
    if (!dm->CheckRight(QStringLiteral("penzt_modositas")))
        return false;
    TZRpcClientDBSession *session = dm->GetAppSession();
    // The head is updated only for a manual document, and only when its number, memo or date
    // differs from what was loaded.
    if (chk_manual->isChecked() && (bszam->text() != m_loadedNumber || eMemo->text() != m_loadedMemo ||
                                    hataredt->date() != m_loadedDate.date()))
        RunFormatProc(session, QStringLiteral("pkg_cash_document.update_cash_document"),
                      {{QStringLiteral("pguid"), m_args.documentGuid},
                       {QStringLiteral("pdocument_number"), bszam->text()},
                       {QStringLiteral("pdocument_date"), QDateTime(hataredt->date(), QTime(0, 0))},
                       {QStringLiteral("pmemo"), eMemo->text()}});
    // Every item is sent, changed or not, and is found by its guid. Booking title and cost centre
    // ids below 1 go out without a value.
    for (const tidrec &item : std::as_const(m_items))
        RunFormatProc(session, QStringLiteral("pkg_cash_document.update_cash_document_item"),
                      {{QStringLiteral("pguid"), item.guid},
                       {QStringLiteral("pitem_description"), item.description},
                       {QStringLiteral("ppretence_id"), item.bookingTitleId < 1 ? QVariant() : item.bookingTitleId},
                       {QStringLiteral("pproject_guid"), NullIfEmpty(item.projectGuid)},
                       {QStringLiteral("pvariable_symbol"), NullIfEmpty(item.variableSymbol)},
                       {QStringLiteral("porder_number"), NullIfEmpty(item.orderNumber)},
                       {QStringLiteral("pcost_center_id"), item.costCentreId < 1 ? QVariant() : item.costCentreId},
                       {QStringLiteral("prate_amount"), item.rate},
                       {QStringLiteral("pitem_amount"), item.amount.ToDouble()},
                       {QStringLiteral("pis_rate_manual"), NullIfEmpty(item.manualRate)},
                       {QStringLiteral("psettlement_advance_paym_guid"), NullIfEmpty(item.settledAdvanceGuid)},
                       {QStringLiteral("pref_document_number"), NullIfEmpty(item.referenceNumber)},
                       {QStringLiteral("pcommit"), QStringLiteral("y")}});
    return true;
}

// Writes in three steps: a temporary head, the items under its id, and the call that makes the
// final document of them. True means that m_lastGuid and m_lastNumber belong to the new document.
// False or an exception leaves the temporary head to the clean-up in writeDocument().
bool TpenztrForm::writeNew()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = dm->GetAppSession();
    // When the cashier can change neither the number nor the date, the document takes the time of
    // writing and not the time when the window was opened.
    if (bszam->text().isEmpty() && (hataredt->isReadOnly() || !hataredt->isEnabled()))
        hataredt->setDateTime(dm->GetServerDateTime());
    if (chk_manual->isChecked() && bszam->text().trimmed().isEmpty()) {
        AppMessageDlg(GetLangText(1013268, QStringLiteral("Idegen rendszerben rögzített bizonylat esetén bizonylatszám "
                                                          "megadása kötelező!")),
                      mtWarning, mbOK);
        bszam->setFocus();
        return false;
    }
    const QString number = bszam->text().trimmed();
    // The head starts with a zero amount, and its id is kept in a member so that the clean-up can
    // find it. Without a typed number none is sent, and the final number comes back in the reply.
    // An id of 0 means that no head was made.
    m_tempHeadId = RunFormatProc(session, QStringLiteral("PTAR_FEJ_INS_TEMP"),
                                 {{QStringLiteral("plang"), dm->GetDefLangIndex() + 1},
                                  {QStringLiteral("pptarfej_bizszama"), NullIfEmpty(number)},
                                  {QStringLiteral("pptarfej_osszeg"), 0},
                                  {QStringLiteral("pptarfej_datum"), hataredt->dateTime()},
                                  {QStringLiteral("pbiz_all_azonosito"), QStringLiteral("r")},
                                  {QStringLiteral("pugyi_id"), dm->LoggedUserData().id},
                                  {QStringLiteral("pknyvcim_id"), m_partnerId},
                                  {QStringLiteral("pbeki_tipus"), m_args.kind},
                                  {QStringLiteral("pptarfej_megjegyzes"), NullIfEmpty(eMemo->text())},
                                  {QStringLiteral("pkezi_bizonylat"),
                                   chk_manual->isChecked() ? QVariant(QStringLiteral("K")) : QVariant()},
                                  {QStringLiteral("pptar_id"), cashDeskId()}},
                                 QStringLiteral("pptarfej_id"))
                       .toInt();
    if (m_tempHeadId == 0)
        return false;
    m_headState = u'm';
    const int home = dm->DefaultCurrencyData().currency_id;
    const QString transaction = GetLangText(1005182, QStringLiteral("Pénztári bizonylat"));
    // An invoice of this site goes out as pszlafej_id. With another site given, that stays without
    // a value and pszlafej_rec_id carries the other site's invoice id together with the site, so
    // the two ids are never sent together. An item without a currency takes the home one.
    for (const tidrec &item : std::as_const(m_items))
        RunFormatProc(session, QStringLiteral("PTAR_TET_INS_TEMP"),
                      {{QStringLiteral("pfoly_id"), NullIfZero(item.accountEntryId)},
                       {QStringLiteral("pptorzs_jogcim_szoveg"), item.titleText},
                       {QStringLiteral("pptorzs_megnevezes"), item.description},
                       {QStringLiteral("pptorzs_osszeg"), item.amount.ToDouble()},
                       {QStringLiteral("pfkv_osszeg"), item.amount.ToDouble()},
                       {QStringLiteral("pptarfej_id"), m_tempHeadId},
                       {QStringLiteral("pjogc_id"), NullIfEmpty(item.bookingCode)},
                       {QStringLiteral("pjogcim_id"), NullIfZero(item.bookingTitleId)},
                       {QStringLiteral("pknyvcim_id"), item.partnerId},
                       {QStringLiteral("pprojectguid"), NullIfEmpty(item.projectGuid)},
                       {QStringLiteral("pszlafej_id"),
                        item.invoiceId == 0 || !item.otherSite.isEmpty() ? QVariant() : QVariant(item.invoiceId)},
                       {QStringLiteral("pptorzs_dev_osszeg"), item.currencyAmount.ToDouble()},
                       {QStringLiteral("pbeki_tipus"), m_args.kind},
                       {QStringLiteral("pdevizanem_id"), item.currencyId == 0 ? home : item.currencyId},
                       {QStringLiteral("prate"), item.rate},
                       {QStringLiteral("peloleg"), item.advance ? QVariant(QStringLiteral("I")) : QVariant()},
                       {QStringLiteral("pvissza_id"), NullIfEmpty(item.settledAdvanceGuid)},
                       {QStringLiteral("ptranzakcio_neve"), transaction},
                       {QStringLiteral("pbizszam"), number},
                       {QStringLiteral("pvariable_symbol"), NullIfEmpty(item.variableSymbol)},
                       {QStringLiteral("pszlafej_rec_id"),
                        item.otherSite.isEmpty() ? QVariant() : QVariant(item.otherSiteInvoiceId)},
                       {QStringLiteral("pselfsite"), NullIfEmpty(item.otherSite)},
                       {QStringLiteral("pbrand_id"), NullIfZero(item.brandId)},
                       {QStringLiteral("pktg_id"), NullIfZero(item.costCentreId)},
                       {QStringLiteral("porder_no"), NullIfEmpty(item.orderNumber)},
                       {QStringLiteral("pmanual"), NullIfEmpty(item.manualRate)},
                       {QStringLiteral("pinv_iso_code"), NullIfEmpty(item.invoiceCurrency)},
                       {QStringLiteral("pinv_value"), item.invoiceValue.ToDouble()}});
    // The rounding is written as one more item, although it appears neither in m_items nor in the
    // grid. Its amount and direction come from CashRoundingItem(), so the direction need not be
    // that of the document, and its booking data is looked up by the returned parameter. It has no
    // partner, and its rate is 1.
    if (ce_kerekit->isVisibleTo(this) && !m_rounding.IsZero()) {
        const inv::TCashRoundingItem rounding = inv::CashRoundingItem(m_rounding, m_args.kind);
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("pcode"), rounding.bookingParameter);
        const QVariant booking = session->Call(QStringLiteral("cash_document.get_round_booking_datas"), {doc});
        const QString description = JsonReadStr(booking, QStringLiteral("description"), QString(), false);
        RunFormatProc(session, QStringLiteral("PTAR_TET_INS_TEMP"),
                      {{QStringLiteral("pfoly_id"), QVariant()},
                       {QStringLiteral("pptorzs_jogcim_szoveg"), description},
                       {QStringLiteral("pptorzs_megnevezes"), description},
                       {QStringLiteral("pptorzs_osszeg"), rounding.amount.ToDouble()},
                       {QStringLiteral("pfkv_osszeg"), rounding.amount.ToDouble()},
                       {QStringLiteral("pptarfej_id"), m_tempHeadId},
                       {QStringLiteral("pjogc_id"), JsonReadStr(booking, QStringLiteral("booking_code"), QString(), false)},
                       {QStringLiteral("pjogcim_id"), JsonReadInt(booking, QStringLiteral("book_id"), 0, false)},
                       {QStringLiteral("pknyvcim_id"), QVariant()},
                       {QStringLiteral("pptorzs_dev_osszeg"), rounding.amount.ToDouble()},
                       {QStringLiteral("pbeki_tipus"), rounding.kind},
                       {QStringLiteral("pdevizanem_id"), home},
                       {QStringLiteral("prate"), 1},
                       {QStringLiteral("ptranzakcio_neve"), transaction},
                       {QStringLiteral("pbizszam"), number}});
    }
    QVariant reply;
    try {
        reply = session->Call(QStringLiteral("cash_document.write_cash_document"),
                              {m_tempHeadId, dm->LoggedUserData().id});
    } catch (const EZClientError &e) {
        // m_tempHeadId is still set at this point, so the temporary head is deleted whether the
        // refusal was shown or thrown on.
        handleWriteError(e.Message());
        return false;
    }
    // Zeroed as soon as the final document exists, so that the clean-up does not try to delete the
    // temporary head any more.
    m_tempHeadId = 0;
    m_lastGuid = JsonReadStr(reply, QStringLiteral("CASH_DOCUMENT_GUID"), QString(), false);
    m_lastNumber = JsonReadStr(reply, QStringLiteral("PTARFEJ_BIZSZAMA"), QString(), false);
    // Comes after the write because it needs the guid of the finished document.
    if (chk_eet->isChecked())
        TInvoicingServices::RunCzEetCommunication(this, m_lastGuid);
    return true;
}

// The handler is the outermost place where the error can be caught: an exception must not pass
// through Qt's event loop.
void TpenztrForm::b_felirClick()
{
    // A database error of the write ends the run (its clean-up done) at the error trap.
    try {
        writeDocument();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// Checks the document, locks the desk, writes, and afterwards prints and prepares the window for
// the next document. A written document opened again closes the window instead.
void TpenztrForm::writeDocument()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Taking the focus ends the editing of the field the cashier was in, so its typed value is
    // taken over before the document is written.
    b_felir->setFocus();
    if (m_partnerId == 0) {
        AppMessageDlg(GetLangText(1005393, QStringLiteral("Nincs ügyfél kiválasztva!")), mtWarning, mbOK);
        ComboEdit3->setFocus();
        return;
    }
    // Message boxes and server calls may process events, so the button is disabled against a
    // second click during the run. The guard after it enables the button again on every return
    // below.
    b_felir->setEnabled(false);
    TRunCleanup enableOk([this] {
        b_felir->setEnabled(true);
        if (!ComboEdit3->ReadOnly())
            ComboEdit3->setFocus();
    });
    // The limit, the zero test and the rounding item below must all work from the present rows.
    recomputeTotals();
    // A limit parameter of 0 switches the check off. Otherwise the partner of each item is checked
    // against the total of the whole document, not against the item's own amount.
    if (!existingMode() && !m_total.IsZero() && dm->GetSysParamFloat(QStringLiteral("cash_limit")) != 0)
        for (const tidrec &item : std::as_const(m_items))
            if (!dm->CheckCashLimit(item.partnerId, m_args.kind, hataredt->date(), m_total.ToDouble()))
                return;
    // A zero total is not written. With the rounding parameter on, neither is one from -2 to 2: a
    // total of 2 stops here, 3 goes on.
    if (m_total.IsZero() || (dm->GetSysParamFlag(QStringLiteral("ot_ft_kerekit")) && m_total.Abs() <= Decimal(2)))
        return;
    const int desk = cashDeskId();
    // One document at a time is written for a desk. A failed lock returns before the release guard
    // exists, so a lock held by someone else is not released from here.
    if (!dm->LockRecord(QStringLiteral("PTAR_ROGZ"), desk, dbc_cash->currentText(),
                        GetLangText(1005873, QStringLiteral("Pénztárbizonylat rögzítése"))))
        return;
    // The block ends before printing and the dialogs, so the desk is unlocked as soon as the write
    // is over and not only when the cashier has closed the last message.
    bool ok = false;
    {
        // A run that stops anywhere leaves no temporary head and no lock behind.
        TRunCleanup release([this, dm, desk] {
            if (m_tempHeadId != 0) {
                // A failed deletion is swallowed: the exception must not leave a destructor, and
                // the desk still has to be unlocked below.
                try {
                    RunFormatProc(dm->GetAppSession(), QStringLiteral("pkg_cash_document.delete_cash_temp"),
                                  {{QStringLiteral("ptar_fej_id_tmp"), m_tempHeadId},
                                   {QStringLiteral("pcommit"), QStringLiteral("y")}});
                } catch (const std::exception &) {
                }
                m_tempHeadId = 0;
            }
            m_headState = u' ';
            dm->UnlockRecord(QStringLiteral("PTAR_ROGZ"), desk);
        });
        ok = existingMode() ? writeExisting() : writeNew();
    }
    if (!ok)
        return;
    // An existing document closes through reject() even after a successful write, so the dialog's
    // result says nothing about success; this flag records it.
    m_written = true;
    if (existingMode()) {
        reject();
        return;
    }
    // A receipt is printed whenever the box is checked. A payment also needs the cashier_print_out
    // parameter to be off.
    if (chk_print->isChecked() && (m_args.kind == QLatin1String("J") ||
                                   !dm->GetSysParamFlag(QStringLiteral("cashier_print_out")))) {
        // The document is already written here, so a printing error must not stop the run or look
        // like a failed write.
        try {
            PrintCashDocument(m_lastGuid, m_args.printType, true);
            for (const tidrec &item : std::as_const(m_items)) {
                if (item.invoiceId == 0)
                    continue;
                QVariant doc;
                JsonNewObject(doc);
                JsonPut(doc, QStringLiteral("pid"), item.invoiceId);
                const QVariant reply =
                    dm->GetAppSession()->Call(QStringLiteral("invoice_document.get_invoice_number_and_type"), {doc});
                // For a paid invoice of type 5, when deposits are handled without VAT, the sales
                // invoice window is opened with that invoice's id and prefix. The loop needs
                // m_items, so the grid is cleared only after it.
                if (JsonReadInt(reply, QStringLiteral("inv_type_id"), 0, false) == 5 &&
                    !dm->GetSysParamFlag(QStringLiteral("deposit_with_vat")))
                    TModuleOpeners::Call(this, QStringLiteral("ShowSellInvoice"),
                                         {item.invoiceId, JsonReadStr(reply, QStringLiteral("filing_prefix"), QString(), false)},
                                         QStringLiteral("invoicing"));
            }
        } catch (const std::exception &) {
        }
    }
    if (dm->GetSysParamFlag(QStringLiteral("cashier_number")))
        AppMessageDlg(GetLangText(1005387, QStringLiteral("A bizonylat száma:")).trimmed() + u' ' + m_lastNumber, mtInformation, mbOK);
    // Taken before clearHead() sets both values to zero. A total of 1003 with a rounding of 2
    // gives 1005, the sum actually handed over, which the change dialog starts from.
    const Decimal paid = m_currencyTotal + m_rounding;
    clearGrid();
    updateButtons();
    if (dm->GetSysParamFlag(QStringLiteral("cashier_num")))
        ShowChangeDialog(this, m_args.decimals, paid);
    clearHead();
    b_ujtetel->setEnabled(true);
    // The document just written has changed the desk's balance, so it is asked for again. The
    // totals are zero by now, so the field shows the balance alone.
    computeClosingBalance();
}

// Runs the window modally, with the active window as its parent when no owner is given. The result
// of exec() is ignored; the caller learns from written() whether a document was written, and gets
// false when prepare() refused to open the window.
bool ShowCashVoucher(QWidget *owner, const TCashVoucherArgs &args)
{
    TpenztrForm form(owner ? owner : QApplication::activeWindow());
    if (!form.prepare(args))
        return false;
    form.exec();
    return form.written();
}
