/*
 * Runs the window in which a bank statement of an own account is typed, corrected and booked.
 * Account, serial and date identify a statement: sorszam() asks the server for a working copy in
 * temporary tables, reloadHeadAmounts() reads and locks its head, and ReloadItems() fills the
 * grid. HeadWrite() stores the head before a new item goes to the item window, and
 * CloseStatement() with finish() turns the working copy into a booked document. m_tempHeadId,
 * m_headState and m_lockedHead carry the open statement between these steps, and a disabled
 * account box stands for "a statement is open". Statements can also arrive from the electronic
 * page through TakeEbankStatement(), or from the bank query through OpenBookedStatement().
 */
#include "finance/statements/bankentry.h"

#include "finance/ebank/ebankfolderrun.h"
#include "finance/ebank/ebankimport.h"
#include "finance/ebank/ebankpickup.h"
#include "finance/ebank/ebankstatement.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "finance/common/financeservices.h"
#include "finance/desks/bankquery.h"
#include "finance/desks/deskgrid.h"
#include "finance/statements/bankitem.h"
#include "finance/statements/bankimport.h"
#include "finance/statements/banksplit.h"
#include "finance/statements/transferbatches.h"
#include "finance/statements/banktemp.h"
#include "invoicing/invoicingservices.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/runslot.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QTabWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The literals are UTF-8 bytes, so they are decoded as such; a Latin-1 conversion would garble the
// accented letters of the Hungarian texts.
QString beText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Record locks are kept under this name. LockRecord and UnlockRecord must be given the same one,
// or a lock taken in reloadHeadAmounts or HeadWrite is not released by unlockHead.
const char *const kBankTempTable = "BANK_FEJ_ROGZ_TEMP";
const char *const kBankDocumentTable = "BANK_DOCUMENT";
const char *const kBeAmountFormat = ",##0.00;-,##0.00";

// The error text and code of a refusal of the server.
int beErrorCode(const std::exception &e, QString &message)
{
    // The code found in the message text wins over the error's own code, which serves when the
    // text gives 0. The message is filled in every case, so a caller can show it whatever the code
    // is.
    if (const auto *db = dynamic_cast<const EZClientDBError *>(&e)) {
        message = db->Message();
        const int code = Tdata_mod::ExtractOraErrorCode(message);
        return code != 0 ? code : db->ErrorCode();
    }
    message = QString::fromUtf8(e.what());
    return Tdata_mod::ExtractOraErrorCode(message);
}

} // namespace

namespace {

// Joins three conditions into one pointer: no list module, no source for the filter, or a data set
// that is not open all give null. The callers then have a single test to make. The set belongs to
// the list module and is not to be deleted here.
TDataSet *beAccounts(const QString &filter)
{
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    TDataSource *banks = lists ? lists->GetBankDS(QString(), filter, QString(), QString()) : nullptr;
    TDataSet *set = banks ? banks->DataSet() : nullptr;
    return set && set->Active() ? set : nullptr;
}

} // namespace

// Appends to what the box already holds and does not clear it, so the constructor can put its
// empty entry in first. The bank_id goes in as the item's data, which is where BankId() finds it.
void FillOwnAccountChoice(QComboBox *box, const QString &filter)
{
    TDataSet *set = beAccounts(filter);
    if (!set)
        return;
    for (set->First(); !set->Eof(); set->Next())
        box->addItem(set->FieldByName(QStringLiteral("description"))->AsString() + u' ' +
                         set->FieldByName(QStringLiteral("bank_teljes_szam"))->AsString(),
                     set->FieldByName(QStringLiteral("bank_id"))->AsInteger());
}

// Searches by position and leaves the cursor of the account list where it is. No account (0), an
// unknown account or an unknown field gives an invalid QVariant, which reads as 0 or an empty
// string; the getters below rely on that instead of checking for an account themselves.
QVariant OwnAccountValue(int bankId, const char *field)
{
    TDataSet *set = bankId > 0 ? beAccounts(QString()) : nullptr;
    const TField *f = set ? set->FindField(QLatin1String(field)) : nullptr;
    const TField *id = set ? set->FindField(QStringLiteral("bank_id")) : nullptr;
    for (int p = 0; f && id && p < set->RecordCount(); ++p)
        if (set->ValueAt(p, id).toInt() == bankId)
            return set->ValueAt(p, f);
    return QVariant();
}

// The owner becomes the Qt parent and so deletes the field. The object name is set from the same
// name the member has, so a field can be found by it.
TZCurrencyEdit *StatementAmountEdit(QWidget *owner, const char *name, int decimals)
{
    auto *e = new TZCurrencyEdit(owner);
    e->setObjectName(QLatin1String(name));
    // Amounts of either sign: a statement's differences and the item amounts of bank symbols.
    e->SetMinValue(-1e13);
    e->SetMaxValue(1e13);
    e->SetDecimalPlaces(decimals);
    return e;
}

// Order matters here: the account box is filled before its change signal is connected, so filling
// it does not run bankChanged(), and the item source gets its data set before the grid is bound to
// it.
TbankForm::TbankForm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("bankForm"));
    setWindowTitle(beText(9850001, "Bank adatok rögzítése"));
    m_items = std::make_unique<TZRpcClientDBDataset>();
    m_head = std::make_unique<TZRpcClientDBDataset>();
    m_itemSource = std::make_unique<TDataSource>();
    m_itemSource->SetDataSet(m_items.get());
    // The year that BankExit() asks the next serial for until a date is known; sorszam() replaces
    // it with the year of the statement's date.
    m_year = qiro::ClockNow().date().year();

    bankComboBox = new QComboBox(this);
    bankComboBox->setObjectName(QStringLiteral("bankComboBox"));
    // Index 0 with the value 0 means "no account". Prepare() and SelectBank() go back to it,
    // SelectBankByAccount() starts behind it, and showEvent() counts it, so it has to stay first.
    bankComboBox->addItem(QString(), 0);
    FillOwnAccountChoice(bankComboBox, QString());
    bankTitle = new QLabel(this);
    bankTitle->setObjectName(QStringLiteral("bankTitle"));
    nsorsz = new QLineEdit(this);
    nsorsz->setObjectName(QStringLiteral("nsorsz"));
    nsorsz->setValidator(new QIntValidator(0, 999999, nsorsz));
    hataredt = new TZDateEdit(this);
    hataredt->setObjectName(QStringLiteral("hataredt"));
    mod_date = new TZDateEdit(this);
    mod_date->setObjectName(QStringLiteral("mod_date"));
    mod_date->setVisible(false);
    // Shown with four decimals and filled by lookUpRate(). Calculations use m_rate, not what this
    // field displays.
    ne_rate = StatementAmountEdit(this, "ne_rate", 4);
    ne_rate->SetReadOnly(true);
    nyito = StatementAmountEdit(this, "nyito");
    nyito_curr = StatementAmountEdit(this, "nyito_curr");
    bevetel = StatementAmountEdit(this, "bevetel");
    bevetel_curr = StatementAmountEdit(this, "bevetel_curr");
    kiadas = StatementAmountEdit(this, "kiadas");
    kiadas_curr = StatementAmountEdit(this, "kiadas_curr");
    zaro = StatementAmountEdit(this, "zaro");
    zaro_curr = StatementAmountEdit(this, "zaro_curr");
    bevetelr = StatementAmountEdit(this, "bevetelr");
    kiadasr = StatementAmountEdit(this, "kiadasr");
    jovairelt = StatementAmountEdit(this, "jovairelt");
    terhelt = StatementAmountEdit(this, "terhelt");
    kontroll = StatementAmountEdit(this, "kontroll");
    // These are results: closing balances and differences come from RecomputeDifferences(), the
    // recorded totals from the server or from changes to the items. Typing into them would be
    // overwritten by the next calculation.
    for (TZCurrencyEdit *e : {zaro, zaro_curr, bevetelr, kiadasr, jovairelt, terhelt})
        e->SetReadOnly(true);
    // Hidden, yet in use: it holds the KONTR value of the head, goes back to the server with each
    // head write and is part of Figures().
    kontroll->setVisible(false);

    auto *head = new QGridLayout;
    int row = 0;
    // A caption takes column c and its control c + 1. The label is returned because the date
    // caption is later quoted in messages and the rate caption is hidden together with the rate.
    const auto add = [&](int r, int c, const QString &caption, QWidget *w) {
        QLabel *label = DeskLabel(caption, w);
        head->addWidget(label, r, c);
        head->addWidget(w, r, c + 1);
        return label;
    };
    add(row, 0, beText(1005024, "Bank:"), bankComboBox);
    head->addWidget(bankTitle, row++, 2, 1, 4);
    add(row, 0, beText(9850002, "Bank kivonat szám"), nsorsz);
    m_dateLabel = add(row, 2, beText(9850003, "Dátum"), hataredt);
    {
        // The new date stands under its own caption, shown and hidden with it.
        m_modDateLabel = DeskLabel(beText(9853610, "Új dátum"), mod_date);
        m_modDateLabel->setVisible(false);
        // Lets eventFilter() pass the field's Show and Hide events on to the caption, so code that
        // shows or hides mod_date need not think of the label.
        mod_date->installEventFilter(this);
        auto *newDate = new QHBoxLayout;
        newDate->addWidget(m_modDateLabel);
        newDate->addWidget(mod_date, 1);
        head->addLayout(newDate, row, 4);
    }
    rateLabel = add(row++, 5, beText(1003073, "Árfolyam"), ne_rate);
    add(row, 0, beText(9850004, "Nyitó"), nyito);
    head->addWidget(nyito_curr, row, 2);
    add(row, 3, beText(9850005, "Jóváírás rögzítve:"), bevetelr);
    ++row;
    add(row, 0, beText(9850006, "Kivonat jóváírás"), bevetel);
    head->addWidget(bevetel_curr, row, 2);
    add(row, 3, beText(9850007, "Terhelés rögzítve:"), kiadasr);
    ++row;
    add(row, 0, beText(9850008, "Kivonat terhelés"), kiadas);
    head->addWidget(kiadas_curr, row, 2);
    add(row, 3, beText(9850009, "Jóváírás eltérés:"), jovairelt);
    ++row;
    add(row, 0, beText(9850010, "Záró"), zaro);
    head->addWidget(zaro_curr, row, 2);
    add(row, 3, beText(9850011, "Terhelés eltérés:"), terhelt);
    head->addWidget(kontroll, row, 5);

    m_grid = new TZcxGrid(this);
    pDBGridDBTableView1 = m_grid->CreateView();
    pDBGridDBTableView1->setObjectName(QStringLiteral("pDBGridDBTableView1"));
    AddDeskColumns(pDBGridDBTableView1, {{"sorsz", 9850012, "Sorsz."},
                                         {"PARTNERNEV", 9850013, "Partner"},
                                         {"SZAMLASZ", 9850014, "Számlaszám"},
                                         {"BTORZS_OSSZEG", 9850015, "Összeg Ft"},
                                         {"BTORZS_DEV_OSSZEG", 9850016, "Összeg dev."},
                                         {"BEKI_TIPUS", 9850017, "Típus"},
                                         {"BTORZS_MEGNEVEZES", 9850018, "Megjegyzés"},
                                         {"BTORZS_JOGCIM_SZOVEG", 9850019, "Jogcím"},
                                         {"ITEM_DATE", 9850003, "Dátum"},
                                         {"VARIABLE_SYMBOL", 9850020, "Variabilis szimbólum"},
                                         {"KTG_NEV", 9850021, "Költséghely"},
                                         {"to_pay_temp", 9850022, "Fizetendő"}});
    // The columns are used without a null check, so these three names must remain in the column
    // list above.
    for (const char *f : {"BTORZS_OSSZEG", "BTORZS_DEV_OSSZEG", "to_pay_temp"})
        pDBGridDBTableView1->ColumnByFieldName(QLatin1String(f))->DisplayFormat = QLatin1String(kBeAmountFormat);
    pDBGridDBTableView1->SetMultiSelect(true);
    pDBGridDBTableView1->SetDataSource(m_itemSource.get());
    pDBGridDBTableView1->OnCustomDrawRow = [this](int r, bool, QColor &text, QColor &brush) {
        // An electronic item whose partner the import could not find.
        const int p = pDBGridDBTableView1->RowPosition(r);
        if (p < 0 || !m_items->Active())
            return;
        const auto value = [&](const char *f) {
            const TField *field = m_items->FindField(QLatin1String(f));
            return field ? m_items->ValueAt(p, field).toString() : QString();
        };
        // Three things must meet: the item has an electronic item behind it, it carries a partner
        // name, and no partner record is assigned. With ebank_item_id 15, a name and knyvcim_id 0
        // the row turns pale red; with knyvcim_id 42, or for a typed item with ebank_item_id 0, it
        // keeps its colours.
        if (value("ebank_item_id").toInt() != 0 && !value("partnernev").isEmpty() && value("knyvcim_id").toInt() == 0) {
            brush = QColor(255, 225, 225);
            // The text is forced to black because the background is light whatever colours the
            // rest of the grid uses.
            text = Qt::black;
        }
    };
    connect(pDBGridDBTableView1, &QAbstractItemView::doubleClicked, this, [this] { ModifyItem(); });
    pDBGridDBTableView1->installEventFilter(this);

    const auto button = [this](const char *name, int id, const char *text) {
        auto *b = new QPushButton(beText(id, text), this);
        b->setObjectName(QLatin1String(name));
        // In a dialog an auto-default button is clicked by Enter. Switched off, Enter in an amount
        // or date field cannot start a command.
        b->setAutoDefault(false);
        return b;
    };
    ujtetelBtn = button("ujtetelBtn", 9850023, "Új tétel");
    tobbUjBtn = button("tobbUjBtn", 9850060, "Több új tétel");
    xlsBtn = button("xlsBtn", 9850067, "XLS beolvasás");
    modositBtn = button("modositBtn", 9850024, "Módosítás");
    torlesBtn = button("torlesBtn", 9850025, "Törlés");
    nyomtatBtn = button("nyomtatBtn", 9850026, "Nyomtatás");
    felirBtn = button("felirBtn", 9850027, "&Bizonylat felírás");
    fejFelirBtn = button("fejFelirBtn", 9850028, "Bank fej módosítás felírása");
    fejTorlesBtn = button("fejTorlesBtn", 9850029, "Fej törlés");
    datumModBtn = button("datumModBtn", 9850030, "Dátum módosítás");
    ebankDetailBtn = button("ebankDetailBtn", 9980054, "Részletek");
    ebankDetailBtn->setVisible(false);
    kilepBtn = button("kilepBtn", 1005009, "Kilép");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {ujtetelBtn, tobbUjBtn, xlsBtn, modositBtn, torlesBtn, nyomtatBtn, felirBtn, fejFelirBtn, fejTorlesBtn,
                           datumModBtn, ebankDetailBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(kilepBtn);

    auto *entryPage = new QWidget(this);
    ts_manual = entryPage;
    auto *entryLayout = new QVBoxLayout(entryPage);
    entryLayout->addLayout(head);
    entryLayout->addWidget(m_grid, 1);
    entryLayout->addLayout(buttons);
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pages->addTab(entryPage, beText(9850001, "Bank adatok rögzítése"));
    ts_ebank = new QWidget(this);
    ts_ebank->setObjectName(QStringLiteral("ts_ebank"));
    new QVBoxLayout(ts_ebank);
    ts_ebank->layout()->setContentsMargins(0, 0, 0, 0);
    pages->addTab(ts_ebank, beText(2002058, "Elektronikus bank kivonatok"));
    // The electronic page starts hidden and ebank_tab_init() decides about it. Index 0 is the
    // manual page and index 1 the electronic one; the commands compare with these numbers, so the
    // order of the two addTab calls must stay.
    pages->setTabVisible(1, false);
    auto *main = new QVBoxLayout(this);
    main->addWidget(pages);
    resize(1100, 640);

    connect(bankComboBox, &QComboBox::currentIndexChanged, this, [this] { bankChanged(); });
    // The electronic statements are taken up with no statement open beside them: its lock
    // goes and the panel is cleared.
    connect(pages, &QTabWidget::currentChanged, this, [this](int) {
        // Going back to the manual page needs nothing. ebank_tab_init() also switches to the
        // electronic page, but with the signals blocked, so it does not clear the panel through
        // here.
        if (pages->currentWidget() != ts_ebank)
            return;
        unlockHead();
        clearPanel();
    });
    connect(ujtetelBtn, &QPushButton::clicked, this, [this] { NewItem(); });
    connect(tobbUjBtn, &QPushButton::clicked, this, [this] { SplitItems(); });
    connect(xlsBtn, &QPushButton::clicked, this, [this] { ImportItems(); });
    connect(modositBtn, &QPushButton::clicked, this, [this] { ModifyItem(); });
    connect(torlesBtn, &QPushButton::clicked, this, [this] { DeleteItems(); });
    connect(nyomtatBtn, &QPushButton::clicked, this, [this] {
        if (m_tempHeadId > 0)
            PrintBankStatementList(this, m_tempHeadId);
    });
    connect(felirBtn, &QPushButton::clicked, this, [this] { CloseStatement(); });
    connect(fejFelirBtn, &QPushButton::clicked, this, [this] { HeadWrite(); });
    connect(fejTorlesBtn, &QPushButton::clicked, this, [this] { HeadDelete(); });
    connect(ebankDetailBtn, &QPushButton::clicked, this, [this] {
        if (m_ebankHeadId > 0)
            ShowEbankStatement(m_ebankHeadId);
    });
    // The field only appears here; the new date takes effect when it is left, in ModDateExit(),
    // and reaches the server with the next HeadWrite() as long as the field stays visible.
    connect(datumModBtn, &QPushButton::clicked, this, [this] {
        mod_date->setVisible(true);
        mod_date->setFocus();
        // The day is typed from its first digit, with or without its dots, as in the
        // statement's own date: digits typed past the field's end would be lost.
        mod_date->setCursorPosition(0);
    });
    // pressed comes before clicked, so a check that runs between the two already sees that the
    // user is leaving and does not demand an account or a date. The flag is taken back once
    // ExitClick() has returned.
    connect(kilepBtn, &QPushButton::pressed, this, [this] { m_exitPressed = true; });
    connect(kilepBtn, &QPushButton::clicked, this, [this] {
        ExitClick();
        m_exitPressed = false;
    });
    for (TZCurrencyEdit *e : {nyito, nyito_curr, bevetel, bevetel_curr, kiadas, kiadas_curr})
        connect(e, &TZCustomComboEdit::OnChange, this, [this] { amountEdited(); });
    // The home amount is worked out when the currency field is left, not at each keystroke, so
    // half-typed figures are not converted.
    connect(nyito_curr, &TZCustomNumEdit::OnExit, this, [this] { currencyAmountLeft(nyito_curr, nyito); });
    connect(bevetel_curr, &TZCustomNumEdit::OnExit, this, [this] { currencyAmountLeft(bevetel_curr, bevetel); });
    connect(kiadas_curr, &TZCustomNumEdit::OnExit, this, [this] { currencyAmountLeft(kiadas_curr, kiadas); });
    for (QWidget *w : {static_cast<QWidget *>(bankComboBox), static_cast<QWidget *>(nsorsz)})
        w->installEventFilter(this);
    // ExitClick() opens a question and moves the focus. Without the m_inExit test that would run
    // the date check in the middle of leaving.
    connect(hataredt, &TZCustomDateEdit::OnExit, this, [this] {
        if (!m_inExit)
            DateExit();
    });
    connect(mod_date, &TZCustomDateEdit::OnExit, this, [this] {
        if (!m_inExit && mod_date->isVisible())
            ModDateExit();
    });
    // Loading, moving and deleting in the item set can change whether there is a current row, so
    // the commands are set again whenever the cursor moves.
    m_items->AfterScroll = [this](TDataSet *) { refreshButtons(); };
    refreshButtons();
}

// The data source and the item set are members and go before the child widgets, which the base
// class deletes later. Detaching the grid here keeps it from holding a pointer to a source that is
// already gone.
TbankForm::~TbankForm()
{
    pDBGridDBTableView1->SetDataSource(nullptr);
}

// The letter depends on the language, so an item's side is found by comparing beki_tipus with this
// result and not with a fixed "J". ReloadItems() sends the same two letters with its request.
QString TbankForm::CreditLetter()
{
    return GetLangText(1006110, QStringLiteral("J"));
}

QString TbankForm::DebitLetter()
{
    return GetLangText(1006111, QStringLiteral("T"));
}

QVariant TbankForm::bankValue(const char *field) const
{
    return OwnAccountValue(BankId(), field);
}

// 0 stands for the empty entry, and also for a box without a current item, as an invalid value
// converts to 0.
int TbankForm::BankId() const
{
    return bankComboBox->currentData().toInt();
}

QString TbankForm::AccountNumber() const
{
    return bankValue("bank_teljes_szam").toString();
}

QString TbankForm::BankName() const
{
    return bankValue("description").toString();
}

int TbankForm::AccountCurrencyId() const
{
    return bankValue("deviza").toInt();
}

QString TbankForm::AccountCurrencyCode() const
{
    return bankValue("curr_code").toString();
}

// A currency id of 0, which is also the result when no account is chosen, counts as home. The
// empty window therefore shows the home amount fields, and lookUpRate() gives it the rate 1.
bool TbankForm::AccountIsHome() const
{
    const int currency = AccountCurrencyId();
    return currency == 0 || currency == Tdata_mod::Instance()->DefaultCurrencyData().currency_id;
}

double TbankForm::Rate() const
{
    return m_rate;
}

QDate TbankForm::StatementDate() const
{
    return DeskDay(hataredt);
}

// The caption may hold an accelerator mark, which would show up as a stray "&" inside a message.
QString TbankForm::dateCaption() const
{
    QString caption = m_dateLabel->text();
    caption.remove(u'&');
    return caption;
}

// Two tests because there are two ways out: the flag covers a press of the button, the focus test
// covers reaching it with the Tab key or losing a field's focus to it before the press is
// reported.
bool TbankForm::leavingByExit() const
{
    return m_exitPressed || QApplication::focusWidget() == kilepBtn;
}

// One set of amounts is visible at a time: a home account shows the home fields, another account
// the currency fields with the rate. The hidden set still holds values, and HeadWrite() sends
// both.
void TbankForm::showAmountsByCurrency()
{
    const bool home = AccountIsHome();
    for (QWidget *w : {static_cast<QWidget *>(nyito), static_cast<QWidget *>(bevetel),
                       static_cast<QWidget *>(kiadas), static_cast<QWidget *>(zaro)})
        w->setVisible(home);
    for (QWidget *w : {static_cast<QWidget *>(nyito_curr), static_cast<QWidget *>(bevetel_curr),
                       static_cast<QWidget *>(kiadas_curr), static_cast<QWidget *>(zaro_curr),
                       static_cast<QWidget *>(ne_rate), static_cast<QWidget *>(rateLabel)})
        w->setVisible(!home);
}

// An invalid day changes nothing, so the last rate stays. A home account gets 1 without a lookup.
// A result of 0 is taken by DateExit() and ModDateExit() as "no rate for this day", and they leave
// the statement.
void TbankForm::lookUpRate(const QDate &day)
{
    if (!day.isValid())
        return;
    m_rateDate = day;
    if (AccountIsHome())
        m_rate = 1;
    else
        m_rate = Tdata_mod::Instance()->GetCurrencyRate(AccountCurrencyId(), QStringLiteral("N"), false, day,
                                                        AccountCurrencyCode());
    ne_rate->SetValue(m_rate);
}

// Call it once before the window is shown. It empties the window, offers the user's statements
// still in progress, and loads the chosen one; with none, or none chosen, the window stays empty
// for a new statement.
void TbankForm::Prepare()
{
    // While the flag is up bankChanged() does nothing, so going back to the empty entry does not
    // ask the user to choose a bank. The error path below has to lower it too, or the account box
    // would stay without effect.
    m_initialising = true;
    bankComboBox->setCurrentIndex(0);
    hataredt->SetDate(NoDate);
    m_ebankHeadId = m_tempHeadId = 0;
    m_bookedGuid.clear();
    nyomtatBtn->setVisible(false);
    felirBtn->setVisible(false);
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBDataset heads;
    try {
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("usr_id"), dm->LoggedUserData().id);
        JsonPut(doc, QStringLiteral("progz"), beText(1005218, "Rögzítés alatt"));
        JsonPut(doc, QStringLiteral("pfelir"), beText(1005219, "Felírás alatt"));
        heads.LoadJsonResult(dm->GetAppSession()->Call(QStringLiteral("bank_document.get_bank_temp_heads"), {doc}));
    } catch (const std::exception &e) {
        m_initialising = false;
        qiro::masterdata::ShowRefusalOrError(this, e);
        return;
    }
    m_initialising = false;
    if (heads.Active() && !heads.IsEmpty() && ChooseBankStatementInProgress(this, &heads)) {
        // Choosing the account proposes the next serial through bankChanged(), so the stored
        // serial must be written after it. sorszam() then needs account, serial and date all in
        // place.
        SelectBank(heads.FieldByName(QStringLiteral("bank_id"))->AsInteger());
        nsorsz->setText(heads.FieldByName(QStringLiteral("bankfej_bizszama"))->AsString().trimmed());
        hataredt->SetDate(qiro::ToDateTime(heads.FieldByName(QStringLiteral("bankfej_datum"))->AsDateTime().date()));
        m_ebankHeadId = heads.FieldByName(QStringLiteral("ebank_head_id"))->AsInteger();
        sorszam();
        for (TZCurrencyEdit *e : {nyito, nyito_curr})
            e->setEnabled(m_ebankHeadId == 0);
    }
    showAmountsByCurrency();
    // Comes after the loop above because it has the last word on the currency opening balance: it
    // can be typed only when fifo_rate is off and the statement is not an electronic one.
    nyito_curr->setEnabled(!dm->GetSysParamFlag(QStringLiteral("fifo_rate")) && m_ebankHeadId == 0);
    if (StatementDate().isValid())
        lookUpRate(StatementDate());
    m_nextType = BankDebit;
    m_titleId = 0;
    if (TZcxGridDBColumn *c = pDBGridDBTableView1->ColumnByFieldName(QStringLiteral("ITEM_DATE")))
        c->SetVisible(dm->GetSysParamFlag(QStringLiteral("bank_date_on_item")));
    refreshButtons();
    ebank_tab_init();
}

// Two entries are the empty one and a single account. The BankId() test leaves a statement alone
// that Prepare() has already loaded.
void TbankForm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A single account is chosen at once, with its next serial proposed.
    if (bankComboBox->count() == 2 && BankId() == 0)
        bankComboBox->setCurrentIndex(1);
}

// An id that is not in the list selects the empty entry, so no other account is left chosen by
// mistake.
void TbankForm::SelectBank(int bankId)
{
    const int index = bankComboBox->findData(bankId);
    bankComboBox->setCurrentIndex(index < 0 ? 0 : index);
}

// Compares the full account number character by character, so a number written with other spaces
// or dashes is not found. On false the selection is left as it was.
bool TbankForm::SelectBankByAccount(const QString &accountNumber)
{
    for (int i = 1; i < bankComboBox->count(); ++i)
        if (OwnAccountValue(bankComboBox->itemData(i).toInt(), "bank_teljes_szam").toString() == accountNumber) {
            bankComboBox->setCurrentIndex(i);
            return true;
        }
    return false;
}

// With no account chosen the focus goes back to the box, unless the user is on the way out.
// Selecting an account ends in BankExit(), which overwrites the serial; code that sets a serial of
// its own must do so afterwards or raise m_initialising first.
void TbankForm::bankChanged()
{
    if (m_initialising)
        return;
    if (BankId() > 0 || leavingByExit()) {
        bankTitle->setText(AccountNumber());
        BankExit();
    } else {
        bankTitle->setText(beText(1005403, "Válasszon bankot!"));
        bankComboBox->setFocus();
    }
    ebank_tab_init();
}

void TbankForm::BankExit()
{
    if (BankId() <= 0 && !leavingByExit()) {
        AppMessageDlg(beText(1005403, "Válasszon bankot!"), mtWarning, mbOK);
        bankComboBox->setFocus();
        return;
    }
    if (BankId() <= 0)
        return;
    try {
        // The result is treated as the last serial used in the year: 41 proposes 42. If the call
        // fails, the error is shown and the serial field keeps its content.
        const QVariant last = Tdata_mod::Instance()->GetAppSession()->Call(
            QStringLiteral("bank_document.get_next_serial"), {BankId(), m_year});
        nsorsz->setText(QString::number(last.toInt() + 1));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRefusalOrError(this, e);
    }
    showAmountsByCurrency();
    nyito_curr->setEnabled(!Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("fifo_rate")));
}

// True means the date may stand. The tests run from the cheapest on: a date is given, it lies
// after the last close, it is not in the future, a rate exists. A locked date belongs to a
// statement already written or booked and is not tested again.
bool TbankForm::DateExit()
{
    if (m_dateLocked || leavingByExit())
        return true;
    const QDate day = StatementDate();
    if (!day.isValid()) {
        AppMessageDlg(FormatB(beText(-30089, "%s kötelező!"), QVariantList{dateCaption()}), mtWarning, mbOK);
        hataredt->setFocus();
        return false;
    }
    const QDateTime closed = Tdata_mod::Instance()->CloseDateFull();
    // The closing day itself is refused and the day after it is the first one accepted. The test
    // is left out when the focus has gone to the serial field, so the user can go back and correct
    // the serial first.
    if (closed.isValid() && day <= closed.date() && QApplication::focusWidget() != nsorsz) {
        AppMessageDlg(FormatB(beText(1011206, "A %s kisebb, mint a legnagyobb zárás dátum! (%s)"), QVariantList{dateCaption() + QStringLiteral("(") + hataredt->text() + QStringLiteral(")"),
                               qiro::ShortDateText(closed.date())}),
                      mtWarning, mbOK);
        hataredt->setFocus();
        return false;
    }
    if (day > qiro::ClockNow().date()) {
        AppMessageDlg(beText(1005404, "A dátum nem lehet későbbi a mai napnál!"), mtWarning, mbOK);
        hataredt->setFocus();
        return false;
    }
    lookUpRate(day);
    if (m_rate != 0) {
        // An open head set means the serial has been looked up already, even if it came back
        // empty. Passing through the date field again then does not fetch the working copy a
        // second time.
        if (!m_head->Active())
            sorszam();
        ujtetelBtn->setVisible(m_tempHeadId > 0 || m_headState == QLatin1String("m") || m_head->Active());
        return true;
    }
    ExitClick();
    return false;
}

// Opens the statement that account, serial and year point to. The server puts a booked document
// into the temporary tables, then reloadHeadAmounts() reads what is there; an empty head means a
// new statement, which is still a success.
void TbankForm::sorszam()
{
    const QDate day = StatementDate();
    // Without a usable date there is no year, and a serial means nothing without its year. Years
    // before 1900 count as no date.
    if (!day.isValid() || day.year() < 1900)
        return;
    m_year = day.year();
    if (leavingByExit())
        return;
    bool copied = false;
    m_bookedGuid.clear();
    try {
        const QVariantMap out = qiro::masterdata::RunRegisterProc(
            QStringLiteral("pkg_bank_document.copy_bank_documet_to_temp"),
            {{QStringLiteral("pbankszamlaszam"), AccountNumber()},
             {QStringLiteral("psorszam"), nsorsz->text().trimmed()},
             {QStringLiteral("pev"), m_year},
             {QStringLiteral("pbank_id"), BankId()}},
            {QStringLiteral("o_guid")});
        // Kept so that ExitClick() can release the booked document when the user leaves without
        // booking.
        m_bookedGuid = out.value(QStringLiteral("o_guid")).toString();
        // "m" says that the lookup was done, not that a head exists. For a new statement it stands
        // beside m_tempHeadId 0, and HeadWrite() needs both to choose between update and insert.
        m_headState = QStringLiteral("m");
        copied = reloadHeadAmounts();
    } catch (const std::exception &e) {
        QString message;
        // -20384 is shown as "edited by someone else" and ends in the reset below. Other errors
        // are passed on, so a caller has to be ready for an exception.
        if (beErrorCode(e, message) != -20384)
            throw;
        AppMessageDlg(beText(2050035, "A bizonylatot más szerkeszti!"), mtError, mbOK);
    }
    // The disabled account box is more than a display: ExitClick(), closeEvent() and
    // ebank_tab_init() read it as "a statement is open". Code that enables or disables it changes
    // how they act.
    bankComboBox->setEnabled(!copied);
    nsorsz->setEnabled(!copied);
    if (!copied) {
        nsorsz->setText(QStringLiteral("0"));
        hataredt->SetDate(NoDate);
        m_year = 0;
        m_headState.clear();
    }
}

// False means one thing only: the head is locked elsewhere. A head that does not exist gives true
// with m_tempHeadId 0. The method is also called after a split or an import, to take the totals
// from the server again.
bool TbankForm::reloadHeadAmounts()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pserilal_no"), nsorsz->text().trimmed());
    JsonPut(doc, QStringLiteral("pyear"), m_year);
    JsonPut(doc, QStringLiteral("pbank_id"), BankId());
    m_head->LoadJsonResult(dm->GetAppSession()->Call(QStringLiteral("bank_document.get_bank_temp_head_amounts"), {doc}));
    // A missing column or an empty head reads as 0, so the fields can be filled without further
    // tests.
    const auto value = [this](const char *f) {
        const TField *field = m_head->FindField(QLatin1String(f));
        return field && !m_head->IsEmpty() ? field->AsFloat() : 0.0;
    };
    m_tempHeadId = m_head->IsEmpty() ? 0 : m_head->FieldByName(QStringLiteral("BANKFEJ_ID"))->AsInteger();
    // Comparing with m_lockedHead keeps a repeated load of the same statement from asking for a
    // lock this window already holds.
    if (m_tempHeadId > 0 && m_tempHeadId != m_lockedHead) {
        if (!dm->LockRecord(QLatin1String(kBankTempTable), m_tempHeadId, nsorsz->text(),
                            beText(1003455, "Bank kivonat rögzítése"))) {
            m_head->Close();
            m_tempHeadId = 0;
            // Another user works on the statement: the electronic statements stay in front.
            if (pages->isTabVisible(pages->indexOf(ts_ebank)))
                pages->setCurrentWidget(ts_ebank);
            return false;
        }
        m_lockedHead = m_tempHeadId;
        pages->setCurrentIndex(0);
    }
    // The two opening balances are not in this list, so what stands in them is kept for the new
    // statement while the rest starts from 0.
    if (m_head->IsEmpty()) {
        for (TZCurrencyEdit *e : {bevetelr, kiadasr, jovairelt, terhelt, bevetel, bevetel_curr, kiadas, kiadas_curr,
                                  zaro, zaro_curr, kontroll})
            e->SetValue(0);
        m_tempHeadId = 0;
    } else {
        // A head with a document guid comes from a booked statement: its own date replaces the
        // typed one and is locked, so DateExit() lets it pass without testing it against the last
        // close.
        if (!m_head->FieldByName(QStringLiteral("bank_document_guid"))->AsString().isEmpty()) {
            hataredt->SetDate(
                qiro::ToDateTime(m_head->FieldByName(QStringLiteral("bankfej_datum"))->AsDateTime().date()));
            m_dateLocked = true;
        }
        // While the fields are filled one by one, amountEdited() must stay out: on a home account
        // it would copy home figures over currency figures just read. The differences are worked
        // out once, when all the values are in.
        m_initialising = true;
        nyito->SetValue(value("BANKFEJ_NYITOEGYENLEG"));
        nyito_curr->SetValue(value("BANKFEJ_NYITOEGYENLEG_curr"));
        bevetelr->SetValue(value("BEFIZ"));
        kiadasr->SetValue(value("KIFIZ"));
        bevetel->SetValue(value("BANKFEJ_JOVAIRAS"));
        kiadas->SetValue(value("BANKFEJ_TERHELES"));
        bevetel_curr->SetValue(value("BANKFEJ_JOVAIRAS_curr"));
        kiadas_curr->SetValue(value("BANKFEJ_TERHELES_curr"));
        kontroll->SetValue(value("KONTR"));
        m_initialising = false;
        RecomputeDifferences();
        m_headState = QStringLiteral("m");
        m_ebankHeadId = m_head->FieldByName(QStringLiteral("eBANK_HEAD_ID"))->AsInteger();
        // The totals of an electronic statement are given by the bank's data and cannot be typed
        // over; with eBANK_HEAD_ID 0 the fields are open.
        for (TZCurrencyEdit *e : {nyito, nyito_curr, bevetel, bevetel_curr, kiadas, kiadas_curr})
            e->setEnabled(m_ebankHeadId == 0);
    }
    ReloadItems();
    return true;
}

// Needs m_tempHeadId to be set first. Without a head the set is closed instead, which hides the
// item commands. After loading, the cursor stands on the last item.
void TbankForm::ReloadItems()
{
    if (m_tempHeadId <= 0) {
        m_items->Close();
        refreshButtons();
        return;
    }
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pid"), m_tempHeadId);
    JsonPut(doc, QStringLiteral("pcredit"), CreditLetter());
    JsonPut(doc, QStringLiteral("pdebit"), DebitLetter());
    JsonPut(doc, QStringLiteral("pgyujto"), 0);
    m_items->LoadJsonResult(
        Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("bank_document.get_bank_temp_items"), {doc}));
    if (!m_items->IsEmpty())
        m_items->Last();
    refreshButtons();
}

// Derives the visible commands from two facts: there are items, and there is a head. A new
// statement that is looked up but not yet written (state "m", id 0) offers new items, but no head
// deletion, date change or XLS import, as those need a stored head.
void TbankForm::refreshButtons()
{
    const bool rows = m_items->Active() && !m_items->IsEmpty();
    const bool head = m_tempHeadId > 0 || m_headState == QLatin1String("m");
    modositBtn->setVisible(rows);
    torlesBtn->setVisible(rows);
    nyomtatBtn->setVisible(rows);
    nyomtatBtn->setEnabled(rows);
    felirBtn->setVisible(rows);
    ujtetelBtn->setVisible(head);
    tobbUjBtn->setVisible(head);
    xlsBtn->setVisible(head && m_tempHeadId > 0);
    fejTorlesBtn->setVisible(m_tempHeadId > 0);
    datumModBtn->setVisible(m_tempHeadId > 0);
}

// The statement's totals in the currency of the account, beside the recorded totals, which have
// one field for either case. They are turned into decimals for ProposeBankItemType() and
// BankCloseVerdict(), where binary fractions could make equal sums differ.
TBankStatementFigures TbankForm::Figures() const
{
    const bool home = AccountIsHome();
    TBankStatementFigures f;
    f.credit = qiro::Decimal::FromDouble(home ? bevetel->Value() : bevetel_curr->Value());
    f.debit = qiro::Decimal::FromDouble(home ? kiadas->Value() : kiadas_curr->Value());
    f.recordedCredit = qiro::Decimal::FromDouble(bevetelr->Value());
    f.recordedDebit = qiro::Decimal::FromDouble(kiadasr->Value());
    f.control = qiro::Decimal::FromDouble(kontroll->Value());
    return f;
}

// With an opening balance of 1000, credit 500 and debit 200 the closing balance is 1300; if 450 of
// the credit is recorded, the credit difference is 50. Both closing balances are worked out,
// though only one of them is visible.
void TbankForm::RecomputeDifferences()
{
    if (AccountIsHome()) {
        jovairelt->SetValue(bevetel->Value() - bevetelr->Value());
        terhelt->SetValue(kiadas->Value() - kiadasr->Value());
    } else {
        jovairelt->SetValue(bevetel_curr->Value() - bevetelr->Value());
        terhelt->SetValue(kiadas_curr->Value() - kiadasr->Value());
    }
    zaro->SetValue(nyito->Value() + bevetel->Value() - kiadas->Value());
    zaro_curr->SetValue(nyito_curr->Value() + bevetel_curr->Value() - kiadas_curr->Value());
}

// The flag works both ways: it ignores changes made while code fills the fields, and it is raised
// here so that the copying below does not call this method again.
void TbankForm::amountEdited()
{
    if (m_initialising)
        return;
    m_initialising = true;
    if (AccountIsHome()) {
        // A home account keeps its currency figures equal to the home ones.
        nyito_curr->SetValue(nyito->Value());
        bevetel_curr->SetValue(bevetel->Value());
        kiadas_curr->SetValue(kiadas->Value());
    }
    m_initialising = false;
    RecomputeDifferences();
}

// Uses the rate of the last lookUpRate() and the decimals of the home currency: 12.34 at a rate of
// 25.1 is 309.734, which gives 309.73 with two decimals. Leaving the currency field replaces the
// home amount each time.
void TbankForm::currencyAmountLeft(TZCurrencyEdit *currency, TZCurrencyEdit *home)
{
    home->SetValue(Tdata_mod::RoundDecimals(Tdata_mod::Instance()->DefaultCurrencyData().currency_decimal,
                                            currency->Value() * m_rate));
}

// Moves the recorded total on one side without asking the server; a negative amount lowers it. The
// next reloadHeadAmounts() replaces the sum with the stored one.
void TbankForm::AddRecorded(bool credit, double amount)
{
    TZCurrencyEdit *side = credit ? bevetelr : kiadasr;
    side->SetValue(side->Value() + amount);
    RecomputeDifferences();
}

// Stores the head in the temporary table, as an insert or an update, and returns true when the
// server took it. NewItem() and CloseStatement() stop on false.
bool TbankForm::HeadWrite()
{
    const QDate day = StatementDate();
    if (!day.isValid()) {
        AppMessageDlg(FormatB(beText(-30089, "%s kötelező!"), QVariantList{dateCaption()}), mtWarning, mbOK);
        hataredt->setFocus();
        return false;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    // Both conditions are needed, since sorszam() sets "m" for a new statement as well. State "m"
    // with id 0 inserts; state "m" with id 812 updates head 812.
    const bool update = m_headState == QLatin1String("m") && m_tempHeadId > 0;
    if (!update && nsorsz->text().trimmed().isEmpty()) {
        AppMessageDlg(beText(9002077, "A bank kivonat számát meg kell adni!"), mtWarning, mbOK);
        nsorsz->setFocus();
        return false;
    }
    // A new date counts only for a head that exists and while its field is visible and holds a
    // valid day; in other cases the statement's own date is sent.
    const QDate sent = update && mod_date->isVisible() && DeskDay(mod_date).isValid() ? DeskDay(mod_date) : day;
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pbankfej_id"), update ? QVariant(m_tempHeadId) : QVariant()},
        {QStringLiteral("pbankfej_bszamlaszam"), AccountNumber()},
        {QStringLiteral("pbankfej_bizszama"), nsorsz->text().trimmed()},
        {QStringLiteral("pbankfej_nyitoegyenleg"), nyito->Value()},
        {QStringLiteral("pbankfej_terheles"), kiadas->Value()},
        {QStringLiteral("pbankfej_jovairas"), bevetel->Value()},
        {QStringLiteral("pbankfej_datum"), QDateTime(sent, QTime(0, 0))},
        {QStringLiteral("pbiz_all_azonosito"), QStringLiteral("r")},
        {QStringLiteral("pugyi_id"), dm->LoggedUserData().id},
        {QStringLiteral("pbank_id"), BankId()},
        {QStringLiteral("pkontroll"), kontroll->Value()},
        {QStringLiteral("pallapot"), QStringLiteral("ROGZITES_ALATT")},
        {QStringLiteral("pbankfej_nyitoegyenleg_curr"), nyito_curr->Value()},
        {QStringLiteral("pbankfej_terheles_curr"), kiadas_curr->Value()},
        {QStringLiteral("pbankfej_jovairas_curr"), bevetel_curr->Value()},
        {QStringLiteral("pcurrency_id"), AccountCurrencyId()}};
    if (!update)
        params.append({QStringLiteral("pcomm"), QStringLiteral("y")});
    try {
        const QVariantMap out =
            qiro::masterdata::RunRegisterProc(update ? QStringLiteral("BANK_FEJ_UPD_TEMP") : QStringLiteral("BANK_FEJ_INS_TEMP"),
                                              params, {QStringLiteral("pbankfej_id")});
        // The id comes from the server, so the lock on a new head can be taken only after the
        // insert.
        if (!update) {
            m_tempHeadId = out.value(QStringLiteral("pbankfej_id")).toInt();
            m_headState = QStringLiteral("m");
            if (dm->LockRecord(QLatin1String(kBankTempTable), m_tempHeadId, nsorsz->text(),
                               beText(1003455, "Bank kivonat rögzítése")))
                m_lockedHead = m_tempHeadId;
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRefusalOrError(this, e);
        return false;
    }
    // From here on the head is stored under this account and serial, so neither may change, and
    // the date is no longer tested on leaving its field. A later change of day goes through
    // ModDateExit().
    m_dateLocked = true;
    bankComboBox->setEnabled(false);
    nsorsz->setEnabled(false);
    refreshButtons();
    return true;
}

// Reached by the button and by the Insert key in the grid. If the statement has not been looked up
// yet, that is done first, and without success no item window opens.
void TbankForm::NewItem()
{
    if (pages->currentIndex() != 0 || BankId() <= 0)
        return;
    if (m_headState != QLatin1String("m") && m_tempHeadId <= 0) {
        sorszam();
        if (m_headState != QLatin1String("m"))
            return;
    }
    if (!StatementDate().isValid()) {
        AppMessageDlg(beText(1005402, "Adja meg a dátumot!"), mtWarning, mbOK);
        hataredt->setFocus();
        return;
    }
    // The head is stored before the item window opens, so the new item has a head id to belong to
    // and the server has the current totals.
    if (!HeadWrite())
        return;
    m_lastCommand = QStringLiteral("u");
    // The side is proposed from what is still missing, with the side of the last item as the
    // starting point.
    m_nextType = ProposeBankItemType(m_nextType, Figures());
    TBankItemEditorArgs args;
    args.owner = this;
    args.homeCurrency = bankValue("dev_tip").toString().isEmpty() || AccountIsHome();
    args.statement = this;
    // Numbered after the items already there: three items give 4, and a closed or empty set gives
    // 1.
    args.collectiveNumber = (m_items->Active() ? m_items->RecordCount() : 0) + 1;
    args.titleId = m_titleId;
    args.typeIndex = m_nextType;
    args.mode = QStringLiteral("u");
    args.itemCurrencyId = AccountCurrencyId();
    args.accountCurrencyId = AccountCurrencyId();
    ShowBankItemEditor(args);
    // The item window hands back the title and side last used through args; they become the
    // defaults of the next new item.
    m_titleId = args.titleId;
    m_nextType = args.typeIndex;
    refreshButtons();
}

void TbankForm::ModifyItem()
{
    if (pages->currentIndex() != 0 || !m_items->Active() || m_items->IsEmpty())
        return;
    // An existing item implies a stored head, so the head is written only when the state does not
    // already say so.
    if (m_headState != QLatin1String("m") && !HeadWrite())
        return;
    m_lastCommand = QStringLiteral("m");
    TBankItemEditorArgs args;
    args.owner = this;
    args.homeCurrency = bankValue("dev_tip").toString().isEmpty() || AccountIsHome();
    args.itemId = m_items->FieldByName(QStringLiteral("BTORZS_ID"))->AsString();
    args.statement = this;
    args.ebankItemId = m_items->FieldByName(QStringLiteral("ebank_item_id"))->AsInteger();
    args.projectGuid = m_items->FieldByName(QStringLiteral("projectguid"))->AsString();
    args.mode = QStringLiteral("m");
    args.itemCurrencyId = m_items->FieldByName(QStringLiteral("devizanem_id"))->AsInteger();
    args.accountCurrencyId = AccountCurrencyId();
    ShowBankItemEditor(args);
    refreshButtons();
}

// Deletes the selected rows, or the current one when none is selected. With ask false the caller
// has already put the question to the user.
void TbankForm::DeleteItems(bool ask)
{
    if (pages->currentIndex() != 0 || !m_items->Active() || m_items->IsEmpty())
        return;
    QList<int> chosen = pDBGridDBTableView1->SelectedRows();
    if (ask) {
        const int answer =
            chosen.size() < 2 ? AppMessageDlg(beText(1008132, "Valóban törölni akarja?"), mtConfirmation, mbOK | mbCancel)
                              : AppMessageDlg(beText(2050043, "Biztosan törli a tételeket?"), mtConfirmation,
                                              mbOK | mbCancel);
        if (answer != mrOk)
            return;
    }
    // The ids are collected before anything is deleted, because each deletion shifts the positions
    // of the rows behind it.
    QList<int> ids;
    const TField *id = m_items->FieldByName(QStringLiteral("btorzs_id"));
    for (int r : chosen)
        if (const int p = pDBGridDBTableView1->RowPosition(r); p >= 0 && p < m_items->RecordCount())
            ids << m_items->ValueAt(p, id).toInt();
    if (ids.isEmpty())
        ids << id->AsInteger();
    const bool home = AccountIsHome();
    try {
        for (int item : ids) {
            // Moves the cursor to the item, as the amount and side below are read from the current
            // row. An id that is no longer in the set is passed over.
            if (!m_items->Locate(QStringLiteral("btorzs_id"), item, {}))
                continue;
            // The server goes first. If it refuses, the exception ends the loop with this row and
            // its amount untouched, while the rows deleted before it stay deleted.
            qiro::masterdata::RunRegisterProc(QStringLiteral("BANK_TET_DEL_TEMP"), {{QStringLiteral("pbtorzs_id"), item}});
            const double amount =
                m_items->FieldByName(home ? QStringLiteral("btorzs_osszeg") : QStringLiteral("btorzs_dev_osszeg"))->AsFloat();
            const bool credit = m_items->FieldByName(QStringLiteral("beki_tipus"))->AsString() == CreditLetter();
            TZCurrencyEdit *side = credit ? bevetelr : kiadasr;
            // Takes the item out of its side's total without reading the head again: a recorded
            // credit of 450 less an item of 100 leaves 350.
            side->SetValue(side->Value() - amount);
            m_items->Delete();
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRefusalOrError(this, e);
    }
    RecomputeDifferences();
    refreshButtons();
}

// Works in two ways: it splits the current row's amount, with that row's data as a pattern, or,
// when the user says no or there is no row, opens the split window with just a proposed side.
void TbankForm::SplitItems()
{
    if (m_tempHeadId <= 0 || pages->currentIndex() != 0)
        return;
    m_nextType = ProposeBankItemType(m_nextType, Figures());
    TBankSplitArgs args;
    args.statement = this;
    args.accountCurrencyId = AccountCurrencyId();
    const bool rows = m_items->Active() && !m_items->IsEmpty();
    const QString amountText =
        rows ? m_items->FieldByName(QStringLiteral("btorzs_dev_osszeg"))->AsString() + u' ' +
                   m_items->FieldByName(QStringLiteral("devizanem"))->AsString()
             : QString();
    if (rows && AppMessageDlg(FormatB(beText(1005994, "Felosztja az aktuális sor \"%s\" összegét?"),
                                      QVariantList{amountText}),
                              mtConfirmation, mbYes | mbNo) == mrYes) {
        const auto value = [this](const char *f) { return m_items->FieldByName(QLatin1String(f))->Value(); };
        // The id is remembered because the split adds items and the cursor may be elsewhere
        // afterwards; Locate finds the original row again by it.
        const int template_ = value("btorzs_id").toInt();
        args.typeIndex = value("beki_tipus").toString() == DebitLetter() ? BankDebit : BankCredit;
        args.itemCurrencyId = value("devizanem_id").toInt();
        args.itemDate = value("item_date").toDateTime().date();
        args.remark = value("btorzs_megnevezes").toString();
        args.titleCode = value("jogc_id").toString();
        args.titleId = value("jogcim_id").toInt();
        args.currencyAmount = value("btorzs_dev_osszeg").toDouble();
        args.homeAmount = value("btorzs_osszeg").toDouble();
        args.templateItemId = QString::number(template_);
        // The original goes only if the split was completed, the row can still be found and the
        // user agrees. Otherwise it stays beside the new items.
        if (ShowBankItemSplit(args) && m_items->Locate(QStringLiteral("btorzs_id"), template_, {}) &&
            AppMessageDlg(FormatB(beText(1005995, "Törli az eredeti sort \"%s\" összeggel?"), QVariantList{amountText}),
                          mtConfirmation, mbYes | mbNo) == mrYes) {
            // An old selection would be deleted in place of the original. With none, DeleteItems()
            // takes the current row, which Locate has just set.
            pDBGridDBTableView1->ClearSelection();
            DeleteItems(false);
        }
    } else {
        args.typeIndex = m_nextType;
        ShowBankItemSplit(args);
    }
    // The split's items were written by the item window and the paste; the totals follow the server.
    reloadHeadAmounts();
    refreshButtons();
}

// Replaces one lump-sum item with the payments it consists of. The current row gives the side and
// the expected sum, so there must be a stored head and at least one item.
void TbankForm::ImportItems()
{
    if (m_tempHeadId <= 0 || !m_items->Active() || m_items->IsEmpty())
        return;
    TBankImportArgs args;
    args.statement = this;
    args.accountNumber = AccountNumber();
    // The expected sum is handed over in whole units: 12500.4 becomes 12500.
    args.expected = qRound64(m_items->FieldByName(QStringLiteral("btorzs_osszeg"))->AsFloat());
    args.firstItemNumber = m_items->RecordCount();
    args.credit = m_items->FieldByName(QStringLiteral("beki_tipus"))->AsString() == CreditLetter();
    if (!ShowBankImport(args))
        return;
    // The payments replace the lump-sum item; the totals are read again from the server.
    pDBGridDBTableView1->ClearSelection();
    // The selection was cleared, so this is about the current row. The user is asked here, and on
    // a refusal the row stays beside the imported payments.
    DeleteItems(true);
    reloadHeadAmounts();
    refreshButtons();
}

// Runs when the field for the new date is left. Each refusal hides the field again, which also
// keeps HeadWrite() from sending the rejected day.
void TbankForm::ModDateExit()
{
    const QDate day = DeskDay(mod_date);
    if (!day.isValid()) {
        mod_date->setVisible(false);
        return;
    }
    m_rateDate = day;
    const QDate statement = StatementDate();
    // Serials run by year, so a new day is accepted only within the statement's year.
    if (statement.isValid() && day.year() != statement.year()) {
        AppMessageDlg(FormatB(beText(9000463, "A bank kivonat évszáma (%s) utólagos módosítása nem lehetséges, mert "
                                              "így a sorszámhoz tartozó évszám nem stimmelne."),
                              QVariantList{QString::number(statement.year())}) +
                          u'\n' +
                          beText(9000464, "A bank kivonatot törölni kell és a megfelelő évre be kell ismételten "
                                          "rögzíteni."),
                      mtWarning, mbOK);
        mod_date->setVisible(false);
        return;
    }
    lookUpRate(day);
    if (m_rate == 0) {
        mod_date->setVisible(false);
        ExitClick();
        return;
    }
    // A rate of 1, which a home account has, leaves the amounts as they are. Otherwise the home
    // amount of a credit item becomes its currency amount times the new rate: 200 at 25.5 gives
    // 5100.
    if (m_rate != 1 && m_items->Active()) {
        // The credit items follow the new day's rate; the debits keep theirs.
        try {
            const TField *id = m_items->FieldByName(QStringLiteral("btorzs_id"));
            const TField *type = m_items->FieldByName(QStringLiteral("beki_tipus"));
            for (int p = 0; p < m_items->RecordCount(); ++p)
                if (m_items->ValueAt(p, type).toString() == CreditLetter())
                    qiro::masterdata::RegisterExec(
                        QStringLiteral("update bank_torzs_rogz_temp set rate = :prate, btorzs_osszeg = "
                                       "btorzs_dev_osszeg * :prate where btorzs_id_t = :pid"),
                        {{QStringLiteral("prate"), m_rate}, {QStringLiteral("pid"), m_items->ValueAt(p, id).toInt()}});
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRefusalOrError(this, e);
        }
        // The amounts were changed in the table on the server, so the rows in the grid are old
        // until they are read again.
        ReloadItems();
    }
}

void TbankForm::CloseStatement()
{
    if (pages->currentIndex() != 0)
        return;
    // Takes the focus off the field being edited, so its exit handler runs before the figures are
    // read. A currency amount typed last would otherwise go out with its earlier home amount.
    felirBtn->setFocus();
    if (!StatementDate().isValid()) {
        AppMessageDlg(FormatB(beText(-30089, "%s kötelező!"), QVariantList{dateCaption()}), mtWarning, mbOK);
        hataredt->setFocus();
        return;
    }
    const bool home = AccountIsHome();
    // A balance that does not agree is no barrier: the user may book the statement after
    // confirming.
    if (BankCloseVerdict(Figures()) == TBankCloseVerdict::AskBalance &&
        AppMessageDlg(beText(1005353, "A záró egyenleg nem egyezik a kivonattal! Mégis felírja?"), mtConfirmation,
                      mbOK | mbCancel) != mrOk)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // With automatic rate differences switched on, a currency account needs all four ledger
    // settings. This is tested before anything is written, and one value of 0 is enough to stop.
    if (!home && dm->GetSysParamFlag(QStringLiteral("aut_rate_enable"))) {
        for (const char *code : {"aut_rate_diff_in_s", "aut_rate_diff_out_s", "aut_rate_diff_in", "aut_rate_diff_out"})
            if (dm->GetSysParamInt(QLatin1String(code)) == 0) {
                AppMessageDlg(beText(1010691, "Az automatikus árfolyam-különbözet főkönyvi számai nincsenek "
                                              "beállítva!"),
                              mtError, mbOK);
                return;
            }
    }
    // Hidden before the writing starts, so the command cannot be given twice; refreshButtons()
    // brings it back when there are items.
    felirBtn->setVisible(false);
    if (!HeadWrite())
        return;
    finish();
}

// Books in two steps: the temporary head is updated with the state TEMP_FELIRT, then the server
// writes the document from it. What follows depends on whether the window was opened for one
// statement or for continued entry.
void TbankForm::finish()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    bool written = false;
    // Needs its EnableControls() on each way out: one follows the block below, the other stands in
    // the Propagate case, which returns early.
    m_items->DisableControls();
    {
        Tfrm_Connecting connecting(this);
        connecting.setWindowTitle(beText(1005172, "Adatok mentése..."));
        connecting.Label2->setText(beText(1005172, "Adatok mentése..."));
        connecting.show();
        try {
            QList<QPair<QString, QVariant>> params{
                {QStringLiteral("pbankfej_id"), m_tempHeadId},
                {QStringLiteral("pbankfej_bszamlaszam"), AccountNumber()},
                {QStringLiteral("pbankfej_bizszama"), nsorsz->text().trimmed()},
                {QStringLiteral("pbankfej_nyitoegyenleg"), nyito->Value()},
                {QStringLiteral("pbankfej_terheles"), kiadas->Value()},
                {QStringLiteral("pbankfej_jovairas"), bevetel->Value()},
                {QStringLiteral("pbankfej_datum"), QDateTime(StatementDate(), QTime(0, 0))},
                {QStringLiteral("pbiz_all_azonosito"), QStringLiteral("r")},
                {QStringLiteral("pugyi_id"), dm->LoggedUserData().id},
                {QStringLiteral("pbank_id"), BankId()},
                {QStringLiteral("pkontroll"), kontroll->Value()},
                {QStringLiteral("pallapot"), QStringLiteral("TEMP_FELIRT")},
                {QStringLiteral("pbankfej_nyitoegyenleg_curr"), nyito_curr->Value()},
                {QStringLiteral("pbankfej_terheles_curr"), kiadas_curr->Value()},
                {QStringLiteral("pbankfej_jovairas_curr"), bevetel_curr->Value()},
                {QStringLiteral("pcurrency_id"), AccountCurrencyId()}};
            qiro::masterdata::RunRegisterProc(QStringLiteral("BANK_FEJ_UPD_TEMP"), params);
            const QVariant result = dm->GetAppSession()->Call(QStringLiteral("bank_document.write_bank_document_from_tmp"),
                                                              {QString::number(m_tempHeadId), dm->LoggedUserData().id});
            // A call that returns normally is not yet a success; the statement counts as written
            // only with ERROR 0 in the result.
            written = JsonReadInt(result, QStringLiteral("ERROR")) == 0;
        } catch (const std::exception &e) {
            QString message;
            const int code = beErrorCode(e, message);
            const TBankWriteRefusal refusal = BankWriteRefusalOf(code);
            // The waiting window closes before a message is shown, so it does not stand in front
            // of it.
            connecting.close();
            switch (refusal.kind) {
            case TBankWriteRefusal::OnlineInvoice:
                TInvoicingServices::HandleNavOnlineInvoiceError(message);
                break;
            case TBankWriteRefusal::ByTextId:
                Tdata_mod::ShowOraErrorByTextId(message, code, refusal.textId);
                break;
            case TBankWriteRefusal::Text:
                AppMessageDlg(GetLangText(refusal.textId, message), mtError, mbOK);
                break;
            // Refusals of the other kinds have shown their message and carry on below with written
            // still false. This one returns from inside the block, so it has to restore the grid
            // itself.
            case TBankWriteRefusal::Propagate:
                m_items->EnableControls();
                qiro::masterdata::ShowRefusalOrError(this, e);
                return;
            }
        }
    }
    m_items->EnableControls();
    // Opened for a single statement, the window closes now, and the result tells the caller
    // whether it was booked; OpenBookedStatement() returns true on Accepted.
    if (CloseWhenWritten || (parentWidget() && parentWidget()->objectName() == QLatin1String("bnezForm"))) {
        m_initialising = true;
        bankComboBox->setCurrentIndex(0);
        m_initialising = false;
        if (written)
            unlockHead();
        done(written ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    // The statement stays open with its data, so the user can correct it and try again.
    if (!written) {
        refreshButtons();
        return;
    }
    unlockHead();
    bankComboBox->setEnabled(true);
    nsorsz->setEnabled(true);
    nsorsz->setText(QStringLiteral("0"));
    nyito->SetValue(0);
    m_headState.clear();
    nsorsz->setFocus();
    // clearPanel() sets the serial to 0 but keeps the account, so BankExit() has to come after it
    // to propose the next serial for the same account.
    clearPanel();
    BankExit();
    m_dateLocked = false;
    mod_date->setVisible(false);
}

// May be called at any time: without a lock it does nothing, and the id is set to 0 so that a
// second call does not unlock again.
void TbankForm::unlockHead()
{
    if (m_lockedHead > 0)
        Tdata_mod::Instance()->UnlockRecord(QLatin1String(kBankTempTable), m_lockedHead);
    m_lockedHead = 0;
}

// Empties the fields and the data sets but keeps the account. It neither releases the lock nor
// resets m_headState, so callers that let go of a statement must see to both.
void TbankForm::clearPanel()
{
    m_head->Close();
    m_items->Close();
    m_tempHeadId = 0;
    felirBtn->setVisible(false);
    bankComboBox->setEnabled(true);
    nsorsz->setEnabled(true);
    m_initialising = true;
    for (TZCurrencyEdit *e : {nyito, nyito_curr, bevetel, bevetel_curr, kiadas, kiadas_curr, zaro, zaro_curr,
                              bevetelr, kiadasr, jovairelt, terhelt, kontroll})
        e->SetValue(0);
    m_initialising = false;
    nsorsz->setText(QStringLiteral("0"));
    hataredt->SetDate(NoDate);
    // Must be 0 before the two calls below, which decide by the head ids which commands and pages
    // to show.
    m_ebankHeadId = 0;
    refreshButtons();
    ebank_tab_init();
}

// Decides whether the electronic page can be reached. It takes an account with an import format,
// and either no open statement or one that came from an electronic statement itself.
void TbankForm::ebank_tab_init()
{
    const int format = BankId() > 0 ? bankValue("eb_imp_format_id").toInt() : 0;
    ebankDetailBtn->setVisible(format != 0 && m_ebankHeadId > 0);
    bool visible = format != 0 && (bankComboBox->isEnabled() || m_ebankHeadId > 0);
    if (visible) {
        Tdata_mod *dm = Tdata_mod::Instance();
        const QString locality = dm->GetSysParamStr(QStringLiteral("locality_version")).trimmed().toUpper();
        // Elsewhere only the terminal that talks to the bank picks statements up.
        visible = locality == QLatin1String("CZ") || locality == QLatin1String("SK") ||
                  dm->TerminalRecord().bank_terminal_installed;
    }
    pages->setTabVisible(1, visible);
    if (!visible || !bankComboBox->isEnabled())
        return;
    {
        // With no statement open the account's electronic statements come to the front; the
        // serial proposed for a typed statement stays, as nothing of it is left to unlock.
        const QSignalBlocker quiet(pages);
        pages->setCurrentWidget(ts_ebank);
    }
    // The list is built again only for another account, because building it also starts picking up
    // new statements.
    if (!m_ebankList || m_ebankList->PresetBankId != BankId())
        ebank_form_show();
}

void TbankForm::ebank_form_show()
{
    if (!bankComboBox->isEnabled())
        return;
    // The list may be the one whose command asked for a new one: it goes once it returned.
    if (m_ebankList) {
        m_ebankList->hide();
        m_ebankList->deleteLater();
    }
    m_ebankList = new Tebank_import_frm(ts_ebank, this);
    // Removes the window flags of a form of its own, so the list lies inside the page's layout
    // instead of opening as a separate window.
    m_ebankList->setWindowFlags(Qt::Widget);
    m_ebankList->PresetBankId = BankId();
    ts_ebank->layout()->addWidget(m_ebankList);
    const bool byBank = bankValue("eb_imp_format_id").toInt() == 7;
    for (QWidget *w : std::initializer_list<QWidget *>{m_ebankList->btn_import, m_ebankList->chk_show_in_temp,
                                                       m_ebankList->chk_show_, m_ebankList->btn_prepare,
                                                       m_ebankList->btn_unprepare, m_ebankList->btn_delete,
                                                       m_ebankList->btn_detail, m_ebankList->chk_prepare_after})
        w->setVisible(!byBank);
    m_ebankList->show();
    m_ebankList->ShowBank();
    const int format = bankValue("eb_imp_format_id").toInt();
    // The list is already visible at this point, so the pick-up has a window to work with. A
    // format is picked up locally or from the server; if it is neither, the list is only shown.
    if (IsLocalStatementFormat(format)) {
        PickUpLocalStatements(this, m_ebankList, format, bankValue("eb_imp_dir").toString(),
                              bankValue("imp_ext").toString());
        return;
    }
    if (IsServerStatementFormat(format))
        PickUpServerStatements(this, m_ebankList, format, bankValue("eb_imp_dir").toString(),
                               bankValue("imp_ext").toString());
}

// Opens an electronic statement on the manual page. The account is selected with the flag up so
// that no serial is proposed, which is why the title is set by hand here.
void TbankForm::TakeEbankStatement(int bankId, const QString &serial, const QDate &date, int ebankHeadId)
{
    m_initialising = true;
    SelectBank(bankId);
    m_initialising = false;
    bankTitle->setText(AccountNumber());
    nsorsz->setText(serial);
    hataredt->SetDate(qiro::ToDateTime(date));
    m_ebankHeadId = ebankHeadId;
    try {
        sorszam();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRefusalOrError(this, e);
        return;
    }
    for (TZCurrencyEdit *e : {nyito, nyito_curr})
        e->setEnabled(false);
    showAmountsByCurrency();
    if (StatementDate().isValid())
        lookUpRate(StatementDate());
    refreshButtons();
    ebank_tab_init();
    // Stands last because ebank_tab_init() may have brought the electronic page to the front.
    pages->setCurrentWidget(ts_manual);
}

// With a statement open, this lets go of the statement and leaves the window ready for another
// account; with none open, it closes the window. DateExit() and ModDateExit() also come here when
// no rate is found.
void TbankForm::ExitClick()
{
    if (m_inExit)
        return;
    m_inExit = true;
    if (bankComboBox->isEnabled() || m_tempHeadId <= 0) {
        m_inExit = false;
        reject();
        return;
    }
    // 2 stays in the statement, 6 throws the working copy away, and any other answer stores the
    // head so that the statement can be continued later.
    const int answer = AskDiscardTempVoucherShort(this);
    if (answer == 2) {
        m_inExit = false;
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    const int head = m_tempHeadId;
    if (answer == 6) {
        try {
            qiro::masterdata::RunRegisterProc(QStringLiteral("BANK_FEJ_DEL_TEMP"),
                                              {{QStringLiteral("PBANKFEJ_ID"), head}, {QStringLiteral("pcomm"), QStringLiteral("y")}});
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRefusalOrError(this, e);
        }
    } else {
        HeadWrite();
    }
    clearPanel();
    // clearPanel() leaves m_bookedGuid and m_lockedHead alone, so both releases still know their
    // record here. The guid is set only when the working copy came from a booked document.
    if (!m_bookedGuid.isEmpty())
        dm->UnlockRecordGuid(QLatin1String(kBankDocumentTable), m_bookedGuid, true);
    unlockHead();
    m_headState.clear();
    m_bookedGuid.clear();
    bankComboBox->setEnabled(true);
    nsorsz->setEnabled(true);
    bankComboBox->setFocus();
    m_dateLocked = false;
    ujtetelBtn->setVisible(false);
    tobbUjBtn->setVisible(false);
    m_inExit = false;
}

// If the server refuses the deletion, the lock, the fields and the state stay as they were. Only
// the temporary head is named in the call.
void TbankForm::HeadDelete()
{
    if (m_tempHeadId <= 0 ||
        AppMessageDlg(beText(1008132, "Valóban törölni akarja?"), mtConfirmation, mbOK | mbCancel) != mrOk)
        return;
    const int head = m_tempHeadId;
    try {
        qiro::masterdata::RunRegisterProc(QStringLiteral("BANK_FEJ_DEL_TEMP"),
                                          {{QStringLiteral("PBANKFEJ_ID"), head}, {QStringLiteral("pcomm"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRefusalOrError(this, e);
        return;
    }
    unlockHead();
    clearPanel();
    m_headState.clear();
    m_dateLocked = false;
    bankComboBox->setFocus();
}

void TbankForm::closeEvent(QCloseEvent *event)
{
    // A statement left open by the window's close button is kept or dropped first.
    if (!bankComboBox->isEnabled() && m_tempHeadId > 0 && !m_inExit)
        ExitClick();
    TZForm::closeEvent(event);
}

bool TbankForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mod_date && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_modDateLabel->setVisible(event->type() == QEvent::Show);
    // An empty serial is reported when its field is left, but not while leaving by the exit
    // button, during ExitClick(), or when the window is not visible.
    if (event->type() == QEvent::FocusOut && !m_inExit && isVisible()) {
        if (watched == nsorsz && nsorsz->isEnabled() && nsorsz->text().trimmed().isEmpty() && !leavingByExit()) {
            AppMessageDlg(beText(9002077, "A bank kivonat számát meg kell adni!"), mtWarning, mbOK);
            nsorsz->setFocus();
        }
    }
    // Returning true ends the handling of the key here, so neither the grid nor the dialog acts on
    // the same Enter, Insert or Delete.
    if (watched == pDBGridDBTableView1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ModifyItem();
            return true;
        }
        if (key->key() == Qt::Key_Insert) {
            NewItem();
            return true;
        }
        // The visible button stands for "there are items", as refreshButtons() sets it, so the key
        // works just when the button does.
        if (key->key() == Qt::Key_Delete && torlesBtn->isVisible()) {
            DeleteItems();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

void ShowBankStatementEntry(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("bank_karbant")))
        return;
    TbankForm w(owner ? owner : QApplication::activeWindow());
    w.Prepare();
    w.exec();
}

// Does without Prepare(), so the statements in progress are not offered. True comes back only when
// the statement was booked again; closing the window in another way gives false.
bool OpenBookedStatement(QWidget *owner, const QString &accountNumber, int serial, const QDate &date)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("bank_karbant")))
        return false;
    TbankForm w(owner ? owner : QApplication::activeWindow());
    w.hataredt->SetDate(NoDate);
    w.CloseWhenWritten = true;
    // An account the list does not hold opens the entry without a statement.
    if (w.SelectBankByAccount(accountNumber)) {
        w.pages->setTabVisible(w.pages->indexOf(w.ts_ebank), false);
        // Selecting the account has proposed a serial, so the wanted one is written after it.
        // sorszam() follows when serial and date are both in place.
        w.nsorsz->setText(QString::number(serial));
        w.hataredt->SetDate(qiro::ToDateTime(date));
        w.sorszam();
    }
    w.nyito->setEnabled(false);
    w.nyito_curr->setEnabled(false);
    return w.exec() == QDialog::Accepted;
}

// To be called once at start-up, before the openers are used. It also registers the item editor,
// the transfer batches and an import, so they need no calls of their own.
void RegisterBankStatementEntry()
{
    TModuleOpeners::Register(QStringLiteral("Open_brogz"), [](QWidget *owner, const QVariantList &) {
        ShowBankStatementEntry(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowBankStatementEntry"), [](QWidget *owner, const QVariantList &) {
        ShowBankStatementEntry(owner);
        return true;
    });
    // The bank query's "Modify": the statement of its current row (heads or items).
    TFinanceServices::OpenBookedStatementForChangeSlot() = [](QWidget *owner, int serial) {
        // The caller's window must be the bank query itself, since account and date are taken from
        // its current row; only the serial comes as a parameter. Another owner or an empty list
        // gives false.
        auto *query = qobject_cast<TbnezForm *>(owner);
        if (!query)
            return false;
        const TDataSet *row = query->RG_tetel->currentIndex() == 2 ? query->q_tet() : query->q_tetelek();
        if (!row || !row->Active() || row->IsEmpty())
            return false;
        return OpenBookedStatement(owner, row->FieldByName(QStringLiteral("bank_account_number"))->AsString(), serial,
                                   row->FieldByName(QStringLiteral("document_date"))->AsDateTime().date());
    };
    RegisterBankItemEditor();
    RegisterBankTransferBatches();
    RegisterByznysBankImport();
}
