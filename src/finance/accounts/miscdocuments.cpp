/*
 * Shows, records and modifies one miscellaneous account document in a dialog, and registers that
 * dialog in the finance service slots. Callers enter through ShowMiscDocument or
 * CreateBalancingMiscDocument, which build the form, fill it and run it modally. The account type
 * decides which booking titles are loaded, the chosen title decides the sign of the amounts, and
 * the currency and date decide the rate behind the foreign amount. Titles therefore have to be
 * loaded before one is set, and a title set before the amounts are signed. Save checks all this
 * again before it calls the server procedure.
 */
#include "finance/accounts/miscdocuments.h"

#include "base/datetext.h"
#include "base/clock.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "finance/accounts/accountwidgets.h"
#include "finance/common/financeservices.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "service/jogcim.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "vehicles/intake/vhcordernosearch.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString mdText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The text in the field is the form's only copy of an amount: Save parses it back, so what counts
// is the value as it is written here, with two decimals.
void mdShow(QLineEdit *edit, const qiro::Decimal &value)
{
    edit->setText(value.ToString(2));
}

// Without the data module the home currency falls back to HUF, so the comparisons with it still
// have a value.
QString mdHome()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_iso_code : QStringLiteral("HUF");
}

// A cached lookup's rows as choices (value, text) by the first field of each pair found.
void mdFill(QComboBox *box, TDataSource *source, const QStringList &keys, const QStringList &texts, bool none)
{
    box->clear();
    // The blank row goes in before the source is checked, so a box filled with `none` has one
    // entry even when the lookup is missing or closed. The constructor's test for a count of at
    // most one relies on this.
    if (none)
        box->addItem(QString(), 0);
    TDataSet *rows = source ? source->DataSet() : nullptr;
    if (!rows || !rows->Active())
        return;
    // The lookups name their key differently, hence the list of candidates in order of preference.
    // If no key or no text field is found, the loop below adds nothing.
    const auto first = [rows](const QStringList &names) -> TField * {
        for (const QString &n : names)
            if (TField *f = rows->FindField(n))
                return f;
        return nullptr;
    };
    TField *key = first(keys), *text = first(texts);
    for (int p = 0; key && text && p < rows->RecordCount(); ++p)
        box->addItem(rows->ValueAt(p, text).toString(), rows->ValueAt(p, key));
}

} // namespace

// Picks the title code and the booking direction that balance an amount. Type 1 with 500 gives VT
// and direction 1, with -500 VK and direction 2; any other type gives ST and 2 or SK and 1. Zero
// is treated like a negative amount. The directions mirror SignedByTitle: a title whose flag
// equals the direction returned here keeps the sign of the amount.
TBalancingCode BalancingCodeOf(int accountType, const qiro::Decimal &amount)
{
    const bool above = amount > qiro::Decimal();
    if (accountType == 1)
        return above ? TBalancingCode{QStringLiteral("VT"), 1} : TBalancingCode{QStringLiteral("VK"), 2};
    return above ? TBalancingCode{QStringLiteral("ST"), 2} : TBalancingCode{QStringLiteral("SK"), 1};
}

// The sign comes from the account type and the title's flag alone; the sign typed by the user is
// dropped first. This makes repeated calls harmless: type 1 with flag "2" turns 250 into -250, and
// -250 stays -250. An empty or unknown flag gives a positive amount.
qiro::Decimal SignedByTitle(int accountType, const QString &inOutFlag, const qiro::Decimal &amount)
{
    const qiro::Decimal magnitude = amount < qiro::Decimal() ? -amount : amount;
    const bool negative = (accountType == 1 && inOutFlag == QLatin1String("2")) ||
                          (accountType == 2 && inOutFlag == QLatin1String("1"));
    return negative ? -magnitude : magnitude;
}

// The mode steers the whole form: "t" only displays, "m" updates the document of the given guid,
// and Save inserts in the remaining modes, "i" among them. The direction is stored here because
// ReloadTitles passes it on when it fetches the titles.
TvegytetForm::TvegytetForm(QWidget *owner, const QString &mode, const QString &documentGuid, int direction)
    : TZForm(owner), m_mode(mode), m_guid(documentGuid), m_direction(direction)
{
    setObjectName(QStringLiteral("vegytetForm"));
    setWindowTitle(mdText(1005196, "Vegyes folyószámla tételek rögzítése"));
    m_document = std::make_unique<TZRpcClientDBDataset>();
    const auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    tipusComboBox = named(new QComboBox(this), "tipusComboBox");
    cdb_currency = named(new QComboBox(this), "cdb_currency");
    dcb_koltsegh = named(new QComboBox(this), "dcb_koltsegh");
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        // A failed lookup is reported but does not stop the construction; the fallbacks below keep
        // the type and currency boxes usable.
        try {
            mdFill(tipusComboBox, base->GetCustomerAccountTypeDS(), {QStringLiteral("id"), QStringLiteral("item_id")},
                   {QStringLiteral("description")}, true);
            mdFill(cdb_currency, base->GetCurrencyDS(), {QStringLiteral("iso_code")}, {QStringLiteral("iso_code")},
                   false);
            mdFill(dcb_koltsegh, base->GetCostcoverDS(), {QStringLiteral("costcover_id"), QStringLiteral("id")},
                   {QStringLiteral("description")}, true);
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
    }
    // One entry or none means that the lookup delivered no types. The list is then rebuilt by hand
    // with the values 1 and 2 that ReloadTitles, SignedByTitle and Save compare with.
    if (tipusComboBox->count() <= 1) {
        tipusComboBox->clear();
        tipusComboBox->addItem(QString(), 0);
        tipusComboBox->addItem(mdText(1005187, "Vevő"), 1);
        tipusComboBox->addItem(mdText(1005188, "Szállító"), 2);
    }
    // FillFromDocument selects the home currency for a new document, so the box must contain it
    // even if the currency lookup came back empty.
    if (cdb_currency->findData(mdHome()) < 0)
        cdb_currency->addItem(mdHome(), mdHome());
    jogcim_choi = named(new TZComboEdit(this), "jogcim_choi");
    jogcim_szoveg = named(new QLabel(this), "jogcim_szoveg");
    meOsszeg = named(new QLineEdit(this), "meOsszeg");
    meOsszeg_curr = named(new QLineEdit(this), "meOsszeg_curr");
    datum = named(new TZDateEdit(this), "datum");
    eMegjegyzes = named(new QLineEdit(this), "eMegjegyzes");
    eMegjegyzes2 = named(new QLineEdit(this), "eMegjegyzes2");
    eIktatoszam = named(new QLineEdit(this), "eIktatoszam");
    e_order = named(new TZComboEdit(this), "e_order");
    e_document_number = named(new QLineEdit(this), "e_document_number");
    e_variable_symbol = named(new QLineEdit(this), "e_variable_symbol");
    for (QLineEdit *e : {eMegjegyzes, eMegjegyzes2, e_variable_symbol})
        e->setMaxLength(60);
    eIktatoszam->setReadOnly(true);
    e_document_number->setReadOnly(true);
    ce_customer = named(new TZComboEdit(this), "ce_customer");
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(60);
    auto *g = new QGridLayout;
    int row = 0;
    const auto add = [&](int id, const char *caption, QWidget *w, QWidget *extra = nullptr) {
        g->addWidget(DeskLabel(mdText(id, caption), w), row, 0);
        g->addWidget(w, row, 1);
        if (extra)
            g->addWidget(extra, row, 2);
        ++row;
    };
    add(1005197, "T&ipus", tipusComboBox);
    add(1005020, "&Jogcím:", jogcim_choi, jogcim_szoveg);
    add(1005010, "Össz&eg:", meOsszeg);
    add(1005019, "Deviza osszeg:", meOsszeg_curr, cdb_currency);
    add(1005029, "Dátum", datum);
    add(1005871, "Megjegy&zés:", eMegjegyzes);
    g->addWidget(eMegjegyzes2, row++, 1, 1, 2);
    add(1005169, "Iktatószám", eIktatoszam);
    add(1006149, "&Költséghely", dcb_koltsegh);
    add(1003504, "Saját rendelési szám", e_order);
    add(1005013, "Bizonylatszám", e_document_number);
    add(1001414, "Variable symbol", e_variable_symbol);
    add(1003067, "&Name", ce_customer);
    add(1003066, "Address", Memo1);
    szerkesztfelirbtn = named(new QPushButton(mdText(1005021, "&Felír"), this), "szerkesztfelirbtn");
    szerkeszmegsembtn = named(new QPushButton(mdText(1005022, "&Kilép"), this), "szerkeszmegsembtn");
    // A push button in a dialog is an auto-default button otherwise, and Enter in a field could
    // press it; here Enter has to move between the fields (see keyPressEvent).
    for (QPushButton *b : {szerkesztfelirbtn, szerkeszmegsembtn})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(szerkesztfelirbtn);
    buttons->addWidget(szerkeszmegsembtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(buttons);
    resize(640, 520);

    connect(szerkesztfelirbtn, &QPushButton::clicked, this, &TvegytetForm::Save);
    connect(szerkeszmegsembtn, &QPushButton::clicked, this, &QDialog::reject);
    // Connected only after the boxes are filled and the title widgets exist, because ReloadTitles
    // writes into them. While a document is being loaded, FillFromDocument reloads the titles
    // itself at the right moment.
    connect(tipusComboBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            ReloadTitles();
    });
    connect(jogcim_choi, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseTitle(); });
    connect(e_order, &TZCustomComboEdit::OnButtonClick, this, &TvegytetForm::ChooseOrderNumber);
    connect(e_order, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Own order numbers are kept in capitals.
        if (text != text.toUpper()) {
            // setText moves the cursor to the end, so without restoring it a letter typed in the
            // middle would throw the user out of place. setText does not emit textEdited, so the
            // handler does not call itself.
            const int at = e_order->cursorPosition();
            e_order->setText(text.toUpper());
            e_order->setCursorPosition(at);
        }
    });
    // Typing over the code drops the chosen title: the id and the code on screen must not name
    // different titles.
    connect(jogcim_choi, &QLineEdit::textEdited, this, [this] {
        jogcim_szoveg->clear();
        m_titleId = 0;
    });
    connect(meOsszeg, &QLineEdit::editingFinished, this, [this] { AmountLeft(meOsszeg); });
    connect(meOsszeg_curr, &QLineEdit::editingFinished, this, [this] { AmountLeft(meOsszeg_curr); });
    // The activated signal comes only from a choice by the user, so selecting a currency in code
    // does not recalculate the foreign amount.
    connect(cdb_currency, &QComboBox::activated, this, [this] { CurrencyLeft(); });
    connect(datum, &TZDateEdit::OnExit, this, [this] {
        if (!m_filling && m_mode != QLatin1String("t"))
            DateLeft();
    });
    connect(ce_customer, &TZCustomComboEdit::OnButtonClick, this, [this] {
        int id = m_customerId;
        if (ChooseCustomer(id, ce_customer, Memo1, nullptr, false, false) && id > 0)
            m_customerId = id;
    });
    // A name typed by hand does not identify a partner, so the id is cleared and Save refuses
    // until one is chosen through the button.
    connect(ce_customer, &QLineEdit::textEdited, this, [this] {
        if (!m_filling)
            m_customerId = 0;
    });
    szerkesztfelirbtn->setVisible(m_mode != QLatin1String("t"));
    if (m_mode == QLatin1String("t"))
        for (QWidget *w : {static_cast<QWidget *>(tipusComboBox), static_cast<QWidget *>(jogcim_choi),
                           static_cast<QWidget *>(meOsszeg), static_cast<QWidget *>(meOsszeg_curr),
                           static_cast<QWidget *>(cdb_currency), static_cast<QWidget *>(datum),
                           static_cast<QWidget *>(eMegjegyzes), static_cast<QWidget *>(eMegjegyzes2),
                           static_cast<QWidget *>(dcb_koltsegh), static_cast<QWidget *>(e_order),
                           static_cast<QWidget *>(e_variable_symbol), static_cast<QWidget *>(ce_customer)})
            w->setEnabled(false);
}

TvegytetForm::~TvegytetForm() = default;

void TvegytetForm::ChooseOrderNumber()
{
    QString order = e_order->text().trimmed(), vin, plate, motor, carId, factoryOrder;
    QChar kind;
    if (VhcOrderNoSearchShort(order, vin, plate, motor, carId, kind, factoryOrder, false, false, false, false, 0, 0, 0,
                              false))
        e_order->setText(order);
}

// Enter goes to the next field and Shift+Enter to the previous one. With a push button in focus
// the key is left to the base class.
void TvegytetForm::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !qobject_cast<QPushButton *>(focusWidget())) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}

int TvegytetForm::accountType() const
{
    return tipusComboBox->currentData().toInt();
}

QString TvegytetForm::titleField(const char *field) const
{
    return BookingTitleField(m_titles, m_titleId, field);
}

// The id alone proves nothing: a title counts as located only when the loaded titles return a
// book_id for it.
bool TvegytetForm::titleLocated() const
{
    return !titleField("book_id").isEmpty();
}

// m_filling is raised while the partner is displayed, so that the edit handler of ce_customer
// cannot clear the id just stored.
void TvegytetForm::SetCustomer(int customerId)
{
    m_customerId = customerId;
    m_filling = true;
    DisplayCustomer(customerId, 0, ce_customer, Memo1);
    m_filling = false;
}

// Fetches the titles for the side of the account type, "V" for 1 and "S" for 2, and always drops
// the title chosen before, since it may belong to the other side. Call it before SetTitle, never
// after. Without a type there is no side, and the title field is disabled.
void TvegytetForm::ReloadTitles()
{
    const int type = accountType();
    m_side = type == 1 ? QStringLiteral("V") : type == 2 ? QStringLiteral("S") : QString();
    jogcim_choi->clear();
    jogcim_szoveg->clear();
    m_titleId = 0;
    // Cleared before the fetch, so that a failed call leaves no titles of the previous side
    // behind.
    m_titles = nullptr;
    if (m_side.isEmpty()) {
        jogcim_choi->setEnabled(false);
        return;
    }
    jogcim_choi->setEnabled(m_mode != QLatin1String("t"));
    try {
        if (TDataSource *source = Tbase_datas_modul::Instance()->GetInvbookDS(m_direction, m_side, 6, 0))
            m_titles = source->DataSet();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

bool TvegytetForm::SetTitle(int bookId)
{
    // The id has to be set first because titleLocated looks it up through m_titleId. If the title
    // is not among the loaded ones, the id goes back to 0 and the texts stay as they were.
    m_titleId = bookId;
    if (!titleLocated()) {
        m_titleId = 0;
        return false;
    }
    // The system parameter decides which of the two code fields is displayed; the title itself is
    // identified by its id either way.
    const bool split = Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("jogcim_bontas"));
    const QString code = titleField(split ? "k_jogc_id" : "booking_code");
    const QString name = titleField("k_jogc_megnevezes").left(60);
    QSignalBlocker block(jogcim_choi);
    jogcim_choi->setText(code.toUpper());
    jogcim_szoveg->setText(name);
    return true;
}

void TvegytetForm::chooseTitle()
{
    if (accountType() == 0) {
        tipusComboBox->setFocus();
        return;
    }
    QString code = jogcim_choi->text(), name = jogcim_szoveg->text();
    int index = 0, bookId = m_titleId;
    if (!ChooseJogcim(this, code, name, m_direction, m_side, 6, m_titles, index, bookId))
        return;
    SetTitle(bookId);
    const QString flag = titleField("in_out_flag");
    // The new title may have the opposite flag, so both amounts are signed again. With account
    // type 1, 100.00 becomes -100.00 when a title with flag "2" is chosen.
    for (QLineEdit *e : {meOsszeg, meOsszeg_curr})
        mdShow(e, SignedByTitle(accountType(), flag, AccountTypedAmount(e)));
}

// Loads the document of m_guid, or sets today's date and the home currency when there is no guid
// or the query returns no row. It overwrites date and currency in the second case, so a caller
// with its own values must set them afterwards. m_filling holds back the change handlers meanwhile
// and has to be lowered on the error path too.
void TvegytetForm::FillFromDocument()
{
    m_filling = true;
    try {
        if (!m_guid.isEmpty()) {
            QVariant doc;
            JsonNewObject(doc);
            JsonPut(doc, QStringLiteral("pguid"), m_guid);
            m_document->LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
                QStringLiteral("misc_document.get_misc_documnet_list"), {doc}));
        }
    } catch (const std::exception &e) {
        m_filling = false;
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    const auto value = [this](const char *f) {
        const TField *field = m_document->FindField(QLatin1String(f));
        return field ? field->AsString() : QString();
    };
    if (m_document->Active() && !m_document->IsEmpty()) {
        e_document_number->setText(value("document_number"));
        // A type missing from the box gives index -1, which accountType reads as 0; ReloadTitles
        // then disables the title field.
        tipusComboBox->setCurrentIndex(tipusComboBox->findData(value("customer_account_type_id").toInt()));
        szerkesztfelirbtn->setVisible(m_mode == QLatin1String("m") || m_mode == QLatin1String("i"));
        m_customerId = value("CUSTOMER_ID").toInt();
        const auto magnitude = [](const QString &t) {
            const qiro::Decimal d = qiro::Decimal::FromString(t);
            return d < qiro::Decimal() ? -d : d;
        };
        // In mode "i" the document serves as a pattern for a new one: its amounts are not taken
        // over, while the partner, the title and the other fields are.
        if (m_mode != QLatin1String("i")) {
            mdShow(meOsszeg, magnitude(value("document_amount")));
            mdShow(meOsszeg_curr, magnitude(value("document_amount_curr")));
        }
        datum->SetDate(qiro::ToDateTime(QDate::fromString(value("document_date").left(10), Qt::ISODate)));
        DisplayCustomer(m_customerId, 0, ce_customer, Memo1);
        eMegjegyzes->setText(value("memo"));
        eIktatoszam->setText(value("invoice_number"));
        // SetTitle searches the titles of the current type, and the type was changed above with
        // its handler held back, so they are loaded here first.
        ReloadTitles();
        SetTitle(value("pretence_id").toInt());
        eMegjegyzes2->setText(value("memo1"));
        e_variable_symbol->setText(value("variable_symbol"));
        e_variable_symbol->setEnabled(m_mode != QLatin1String("t"));
        const int currency = cdb_currency->findData(value("currency_iso_code"));
        if (currency >= 0)
            cdb_currency->setCurrentIndex(currency);
        e_order->setText(value("order_number"));
        // An unknown or empty cost center gives -1 from findData; qMax turns that into the blank
        // first row.
        dcb_koltsegh->setCurrentIndex(qMax(0, dcb_koltsegh->findData(value("COST_CENTER_ID").toInt())));
    } else {
        datum->SetDate(qiro::ToDateTime(qiro::ClockNow().date()));
        cdb_currency->setCurrentIndex(cdb_currency->findData(mdHome()));
    }
    meOsszeg_curr->setEnabled(cdb_currency->currentData().toString() != mdHome() && m_mode != QLatin1String("t"));
    m_filling = false;
}

// Leaving the home amount also refreshes the foreign one through CurrencyLeft. Leaving the foreign
// amount only signs it, so a value corrected by hand is kept and does not change the home amount.
void TvegytetForm::AmountLeft(QLineEdit *edit)
{
    mdShow(edit, SignedByTitle(accountType(), titleField("in_out_flag"), AccountTypedAmount(edit)));
    if (edit == meOsszeg)
        CurrencyLeft();
}

// In the home currency the second amount is a disabled copy of the first. In another currency it
// is the home amount divided by the day's rate: 4000.00 at a rate of 400 gives 10.00, with the
// sign carried over. Without a rate, or with a rate of 0, the field keeps its text.
void TvegytetForm::CurrencyLeft()
{
    const QString currency = cdb_currency->currentData().toString();
    if (currency.isEmpty() || currency == mdHome()) {
        meOsszeg_curr->setEnabled(false);
        meOsszeg_curr->setText(meOsszeg->text());
        return;
    }
    meOsszeg_curr->setEnabled(m_mode != QLatin1String("t"));
    Tdata_mod *dm = Tdata_mod::Instance();
    const int currencyId = foreignCurrencyId();
    const QDate day = qiro::ToOptionalQDate(datum->Date());
    if (currencyId > 0 && dm->HasRateOnDate(currencyId, day)) {
        const double rate = dm->GetCurrencyRate(currencyId, QStringLiteral("N"), false, day, QString());
        if (rate != 0)
            mdShow(meOsszeg_curr, AccountTypedAmount(meOsszeg) / qiro::Decimal::FromDouble(rate));
    }
}

// Returns 0 for the home currency, for an empty choice and for a code not found in the lookup;
// callers take 0 as "no rate needed".
int TvegytetForm::foreignCurrencyId() const
{
    const QString currency = cdb_currency->currentData().toString();
    if (currency.isEmpty() || currency == mdHome())
        return 0;
    int currencyId = 0;
    if (TDataSource *s = Tbase_datas_modul::Instance() ? Tbase_datas_modul::Instance()->GetCurrencyDS() : nullptr) {
        TDataSet *rows = s->DataSet();
        const TField *iso = rows ? rows->FindField(QStringLiteral("iso_code")) : nullptr;
        const TField *id = rows ? rows->FindField(QStringLiteral("currency_id")) : nullptr;
        for (int p = 0; iso && id && p < rows->RecordCount(); ++p)
            if (rows->ValueAt(p, iso).toString() == currency)
                currencyId = rows->ValueAt(p, id).toInt();
    }
    return currencyId;
}

// Checks the document date and returns false, with the focus back on the field, when it is
// refused. With a closing date of 31 March, 31 March is refused and 1 April passes. An empty date
// is refused as soon as a valid closing date exists. A date after today needs the user's
// confirmation.
bool TvegytetForm::DateLeft()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate day = qiro::ToOptionalQDate(datum->Date());
    const QDate close = dm->CloseDateFull().date();
    const QString format = qiro::ShortDateQtFormat();
    // The closing day itself is closed.
    if (close.isValid() && (!day.isValid() || day <= close)) {
        AppMessageDlg(AdvFormat(mdText(1011206, "A %s lezárt időszakba esik (%s)!"),
                                {mdText(1005029, "Dátum") + QStringLiteral(" (") + day.toString(format) + u')',
                                 close.toString(format)}),
                      mtError, mbOK);
        datum->setFocus();
        return false;
    }
    if (day > qiro::ClockNow().date() &&
        AppMessageDlg(mdText(1005537, "A dátum a mai napnál későbbi. Biztosan ezt a dátumot adja meg?"),
                      mtConfirmation, mbYes | mbNo) != mrYes) {
        datum->setFocus();
        return false;
    }
    // A document in another currency needs the day's rate (the check says so itself).
    const int currency = foreignCurrencyId();
    if (currency > 0 && !dm->HasRateOnDate(currency, day)) {
        datum->setFocus();
        return false;
    }
    // Only a date that passed every check is remembered, together with its currency. Changing
    // either one makes the pair differ in Save, and the checks run again, including the one for
    // the rate.
    m_dateChecked = {day, currency};
    return true;
}

// Checks the rights and the fields, then inserts or updates the document in one server call. Each
// refusal shows a message, puts the focus on the field concerned and leaves the window open.
void TvegytetForm::Save()
{
    if (m_mode == QLatin1String("t"))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // Either of the two rights is enough, whichever side the document is on.
    if (!dm->CheckRight(QStringLiteral("account_mod_customer")) &&
        !dm->CheckRight(QStringLiteral("account_mod_supplier")))
        return;
    const auto refuse = [](int id, const char *text, QWidget *focus) {
        AppMessageDlg(mdText(id, text), mtError, mbOK);
        focus->setFocus();
    };
    const QString side = titleField("vevo_szall");
    if (jogcim_choi->text().trimmed().isEmpty())
        return refuse(1005396, "A jogcím megadása kötelező!", jogcim_choi);
    if (side.isEmpty())
        return refuse(1005392, "A jogcímhez nincs vevő/szállító oldal rendelve!", jogcim_choi);
    if (accountType() == 0)
        return refuse(1005401, "A folyószámla típus megadása kötelező!", tipusComboBox);
    // The side of the title must match the account type: "V" belongs to type 1 and "S" to type 2.
    if (side != (accountType() == 1 ? QLatin1String("V") : QLatin1String("S")))
        return refuse(1012834, "A jogcím nem a választott folyószámla típushoz tartozik!", jogcim_choi);
    if (m_customerId <= 0)
        return refuse(1005393, "A partner megadása kötelező!", ce_customer);
    if (AccountTypedAmount(meOsszeg) == qiro::Decimal())
        return refuse(1005391, "Az összeg nem lehet nulla!", meOsszeg);
    // A date that passed its checks on leaving the field is not asked about again.
    const std::pair<QDate, int> shown{qiro::ToOptionalQDate(datum->Date()), foreignCurrencyId()};
    if (shown != m_dateChecked && !DateLeft())
        return;
    const bool modify = m_mode == QLatin1String("m");
    // An insert sends an empty guid and receives the new one through the same parameter. The
    // account type is sent only on insert, so an update does not pass on a changed type.
    QList<QPair<QString, QVariant>> params{{QStringLiteral("pguid"), modify ? m_guid : QString()}};
    if (!modify)
        params.append({QStringLiteral("pcustomer_account_type_id"), accountType()});
    params.append({QStringLiteral("pdocument_date"), qiro::ToQDateTime(datum->Date())});
    params.append({QStringLiteral("pdocument_amount"), AccountTypedAmount(meOsszeg).ToDouble()});
    params.append({QStringLiteral("pdocument_amount_curr"), AccountTypedAmount(meOsszeg_curr).ToDouble()});
    params.append({QStringLiteral("pcurrency_iso_code"), cdb_currency->currentData().toString()});
    params.append({QStringLiteral("pcustomer_id"), m_customerId});
    params.append({QStringLiteral("ppretence_id"), m_titleId > 0 ? QVariant(m_titleId) : QVariant()});
    // The blank row has the value 0, which is sent as null and not as a cost center.
    params.append({QStringLiteral("pcost_center_id"),
                   dcb_koltsegh->currentData().toInt() > 0 ? dcb_koltsegh->currentData() : QVariant()});
    params.append({QStringLiteral("pmemo"), eMegjegyzes->text()});
    params.append({QStringLiteral("pmemo1"), eMegjegyzes2->text()});
    params.append({QStringLiteral("pvariable_symbol"), e_variable_symbol->text()});
    params.append({QStringLiteral("porder_number"), e_order->text().toUpper()});
    params.append({QStringLiteral("pcommit"), QStringLiteral("y")});
    try {
        const QVariantMap out = qiro::masterdata::RunRegisterProc(
            modify ? QStringLiteral("pkg_comp_misc_document.update_misc_document")
                   : QStringLiteral("pkg_comp_misc_document.insert_misc_document"),
            params, {QStringLiteral("pguid")});
        m_resultGuid = out.value(QStringLiteral("pguid")).toString();
    } catch (const std::exception &e) {
        // The window stays open with its contents after a server error, so the user can correct
        // them and save again.
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // Reached only after the server call succeeded, so an Accepted result means for the callers
    // that the document was stored.
    accept();
}

bool ShowMiscDocument(QWidget *owner, const QString &mode, const QString &documentGuid)
{
    // Direction 0 is passed because no balancing amount determines one here;
    // CreateBalancingMiscDocument passes 1 or 2.
    TvegytetForm w(owner ? owner : QApplication::activeWindow(), mode, documentGuid, 0);
    w.FillFromDocument();
    return w.exec() == QDialog::Accepted;
}

// Opens the form for a new document prepared from the request, and writes the outcome back into
// it. The order matters: FillFromDocument first, since it resets date and currency, then the
// titles, the partner and the amounts, then the title, and the signing last.
bool CreateBalancingMiscDocument(TBalancingMiscDocument &r)
{
    const TBalancingCode code = BalancingCodeOf(r.accountType, qiro::Decimal::FromDouble(r.amount));
    TvegytetForm w(r.owner ? r.owner : QApplication::activeWindow(), QStringLiteral("i"), QString(), code.direction);
    w.tipusComboBox->setCurrentIndex(w.tipusComboBox->findData(r.accountType));
    w.tipusComboBox->setEnabled(false);
    w.FillFromDocument();
    // The type box reloads the titles only when its index really changes, so they are loaded here
    // explicitly, before SetTitle looks for one.
    w.ReloadTitles();
    if (r.customerId > 0)
        w.SetCustomer(r.customerId);
    mdShow(w.meOsszeg, qiro::Decimal::FromDouble(r.amount));
    mdShow(w.meOsszeg_curr, qiro::Decimal::FromDouble(r.amountInCurrency));
    if (!r.currencyIsoCode.isEmpty()) {
        // A currency unknown to the box is added, as findData would otherwise return -1 and leave
        // nothing selected.
        if (w.cdb_currency->findData(r.currencyIsoCode) < 0)
            w.cdb_currency->addItem(r.currencyIsoCode, r.currencyIsoCode);
        w.cdb_currency->setCurrentIndex(w.cdb_currency->findData(r.currencyIsoCode));
    }
    w.eMegjegyzes->setText(r.memo.left(60));
    w.e_variable_symbol->setText(r.variableSymbol);
    w.e_variable_symbol->setEnabled(false);
    // The server names the title that belongs to the balancing code. If the call fails or the
    // title is not among those loaded, the window still opens, and Save insists on a title chosen
    // by the user.
    try {
        const QVariantMap out = qiro::masterdata::RunRegisterProc(
            QStringLiteral("get_kompenzal_jogc"),
            {{QStringLiteral("pvs_tk_type"), code.code}, {QStringLiteral("pkomp_type"), QStringLiteral("K")}},
            {QStringLiteral("RESULT")});
        w.SetTitle(out.value(QStringLiteral("RESULT")).toInt());
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(r.owner, e);
    }
    // Signing needs the flag of the title set above. The call goes on to CurrencyLeft, which
    // copies the amount in the home currency and, where a rate exists, recalculates the foreign
    // amount from it.
    w.AmountLeft(w.meOsszeg);
    r.saved = w.exec() == QDialog::Accepted;
    // A cancelled window yields an empty guid, so no value from an earlier use of the request
    // remains in it.
    r.documentGuid = r.saved ? w.ResultGuid() : QString();
    return r.saved;
}

void RegisterMiscDocuments()
{
    TFinanceServices::ShowMiscDocumentSlot() = [](QWidget *owner, const QString &mode, const QString &guid) {
        return ShowMiscDocument(owner, mode, guid);
    };
    // The account item editor of the other areas is this window on the item.
    TFinanceServices::EditMiscAccountItemSlot() = [](QWidget *owner, const QString &mode,
                                                     const QString &guid) {
        return ShowMiscDocument(owner, mode, guid);
    };
    TFinanceServices::CreateBalancingMiscDocumentSlot() = [](TBalancingMiscDocument &r) {
        return CreateBalancingMiscDocument(r);
    };
}
