/*
 * Runs one modal window that either closes a ledger month or revalues a currency's balances, by a
 * mode letter fixed in the constructor. Refresh is the hub: it reads the close dates and the
 * document list again, derives the last date in m_last, proposes the next one and sets the
 * buttons. Run, DeleteLast and Reverse check their input, hand the booking to a stored procedure
 * and then call Refresh, so that the window shows the server's state. Deleting, reversing and
 * opening a posting work on the query's current row, which Refresh puts on the latest document.
 */
#include "accounting/ledger/monthclose.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/reports/repwidgets.h"

#include "base/decimal.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The session's country (not the accounting locality) decides the numbers and the list.
bool czOrSk()
{
    const Tdata_mod *dm = Tdata_mod::Instance();
    // Without a data module the country is empty, so the answer is false and the general rules
    // apply.
    const QString country = dm ? dm->DefaultCountryData().country_code_iso_code.trimmed().toUpper() : QString();
    return country == u"CZ" || country == u"SK";
}

// Makes the widgets of one account and hands them back through the reference parameters. The name
// is read-only because the lookup fills it from the number. The returned layout has no owner until
// the caller sets it on the group box.
QHBoxLayout *accountRow(QWidget *parent, TZEdit *&number, QLineEdit *&name, TZButton *&pick)
{
    auto *row = new QHBoxLayout;
    number = new TZEdit(parent);
    number->setMaximumWidth(100);
    name = new QLineEdit(parent);
    name->setReadOnly(true);
    pick = NamedButton<TZButton>(parent, "btnFkv", 9870040, "&---");
    pick->setToolTip(GetLangText(9870117, QStringLiteral("Főkönyvi számok megjelenítése")));
    row->addWidget(number);
    row->addWidget(name, 1);
    row->addWidget(pick);
    return row;
}

} // namespace

// A mode other than 'R' becomes 'C', so the rest of the class can test for 'R' alone. The widgets
// come first, then the connections, and Refresh last, because it writes to the date fields and the
// buttons.
Tfrm_month_close::Tfrm_month_close(QWidget *owner, QChar mode) : TZForm(owner), m_mode(mode == u'R' ? u'R' : u'C')
{
    const bool r = m_mode == u'R';
    SetName(QStringLiteral("frm_month_close"));
    setWindowTitle(r ? GetLangText(2002318, QStringLiteral("Átértékelés")) : GetLangText(2002208, QStringLiteral("Havi zárás")));
    // The statement is kept as four parts: select, from, where and order. Refresh replaces the
    // part at index 2, so the where clause must stay third.
    m_query = LedgerQuery({QStringLiteral("select t.sorszam, t.megjegyzes1, u.k_ugyi_nev ugyintezo, t.konyvdat, "
                                          "t.rogzitesiido, t.k_vegyes_fejid, t.prefix_value, t.iso"),
                           QStringLiteral("from k_vegyes_fej t left join k_ugyintezok u on u.k_ugyi_id = t.k_ugyi_id"),
                           QStringLiteral("where t.sorszam like :ptype || '%' and t.konyvdat > :pfrom"),
                           QStringLiteral("order by t.konyvdat, t.k_vegyes_fejid")});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    CE_datum = new TZDateEdit(this);
    // Shows m_last and is written by Refresh; the user enters a date in Dedit_New_cdate.
    CE_datum->setReadOnly(true);
    Dedit_New_cdate = new TZDateEdit(this);
    auto *form = new QFormLayout;
    form->addRow(r ? GetLangText(2002597, QStringLiteral("Utolsó átértékelés dátuma:"))
                   : GetLangText(9001685, QStringLiteral("Utolsó zárási dátum:")),
                 CE_datum);
    form->addRow(GetLangText(9870087, QStringLiteral("Új zárási dátum:")), Dedit_New_cdate);

    // These fields are created in both modes and merely hidden in 'C', so their pointers are set
    // in either mode.
    revaluation = new QWidget(this);
    auto *rf = new QFormLayout(revaluation);
    rf->setContentsMargins(0, 0, 0, 0);
    dblcmbx_currency = new TZComboBox(revaluation);
    dblcmbx_currency->setObjectName(QStringLiteral("dblcmbx_currency"));
    ebx_central_price = new TZCurrencyEdit(revaluation);
    ebx_central_price->setObjectName(QStringLiteral("ebx_central_price"));
    ebx_central_price->SetDecimalPlaces(4);
    // A rate, not an amount of forints.
    ebx_central_price->SetDisplayFormat(QStringLiteral("0.0000"));
    // The field itself accepts 0; Run is the place that refuses it.
    ebx_central_price->SetMinValue(0);
    ebx_central_price->SetMaxValue(1e9);
    auto *debitBox = new QGroupBox(GetLangText(9870118, QStringLiteral("&Tartozik főkönyvi szám:")), revaluation);
    debitBox->setLayout(accountRow(debitBox, tmeFokonyvi_szam, tebxfkvszam, btnTfkv));
    auto *creditBox = new QGroupBox(GetLangText(9870119, QStringLiteral("&Követel főkönyvi szám:")), revaluation);
    creditBox->setLayout(accountRow(creditBox, kmeFokonyvi_szam, kebxfkvszam, btnKfkv));
    cmbxprefix = new TZComboBox(revaluation);
    cmbxprefix->setObjectName(QStringLiteral("cmbxprefix"));
    bizsz = new TZEdit(revaluation);
    bizsz->setObjectName(QStringLiteral("bizsz"));
    megj1 = new TZEdit(revaluation);
    megj1->setObjectName(QStringLiteral("megj1"));
    rf->addRow(LedgerCaption(revaluation, GetLangText(9870120, QStringLiteral("&Devizanem")), dblcmbx_currency),
               dblcmbx_currency);
    rf->addRow(GetLangText(9870121, QStringLiteral("Árfolyam")), ebx_central_price);
    rf->addRow(debitBox);
    rf->addRow(creditBox);
    rf->addRow(GetLangText(9870122, QStringLiteral("Prefix")), cmbxprefix);
    rf->addRow(GetLangText(9870123, QStringLiteral("Vegyes bizonylatszám:")), bizsz);
    rf->addRow(GetLangText(9870124, QStringLiteral("Megjegyzés:")), megj1);
    revaluation->setVisible(r);

    grid = new TZcxGrid(this);
    tv = CreateRegisterView(
        grid,
        {{QStringLiteral("SORSZAM"), 9000998, QStringLiteral("Sorszám"), false, false, true, 110},
         {QStringLiteral("ISO"), 9870125, QStringLiteral("Deviza"), false, false, r, 50},
         {QStringLiteral("MEGJEGYZES1"), 9000186, QStringLiteral("Megjegyzés"), false, false, true, 200},
         {QStringLiteral("UGYINTEZO"), 9200213, QStringLiteral("Ügyintéző"), false, false, true, 140},
         {QStringLiteral("KONYVDAT"), r ? 2002330 : 9001854,
          r ? QStringLiteral("Átértékelés dátuma") : QStringLiteral("Zárás dátuma"), false, false, true, 100},
         {QStringLiteral("ROGZITESIIDO"), 1104540, QStringLiteral("Létrehozás dátuma"), false, false, true, 140}},
        m_source.get());
    btnKilepes = NamedButton<TZButton>(this, "btnKilepes", 9870088, "&Kilépés");
    btnZaras = r ? NamedButton<TZButton>(this, "btnZaras", 2002318, "Átértékelés")
                 : NamedButton<TZButton>(this, "btnZaras", 2002208, "Havi zárás");
    btnTorles = r ? NamedButton<TZButton>(this, "btnTorles", 2002329, "Átértékelés törlése")
                  : NamedButton<TZButton>(this, "btnTorles", 2002236, "Havi zárás törlése");
    btnKontir = NamedButton<TZButton>(this, "btnKontir", 9750036, "Kontir");
    btnStorno = NamedButton<TZButton>(this, "btnStorno", 9870126, "Storno");
    // A month close can be deleted but not reversed here; Reverse tests the mode as well.
    btnStorno->setVisible(r);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {btnZaras, btnTorles, btnKontir, btnStorno})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnKilepes);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(revaluation);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    connect(btnKilepes, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(btnZaras, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Run(); }); });
    connect(btnTorles, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { DeleteLast(); }); });
    connect(btnStorno, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Reverse(); }); });
    connect(btnKontir, &QAbstractButton::clicked, this, [this] { ShowPosting(); });
    // Whether a document may be deleted depends on the focused row, so the buttons follow each
    // move in the grid.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { UpdateButtons(); });
    if (r) {
        const std::pair<TZEdit *, QLineEdit *> accounts[] = {{tmeFokonyvi_szam, tebxfkvszam},
                                                             {kmeFokonyvi_szam, kebxfkvszam}};
        // The lookups write the found account's id straight into these members, and Run later
        // sends the ids, not the typed numbers.
        int *ids[] = {&debitId, &creditId};
        TZButton *picks[] = {btnTfkv, btnKfkv};
        for (int i = 0; i < 2; ++i) {
            TZEdit *number = accounts[i].first;
            QLineEdit *name = accounts[i].second;
            int *id = ids[i];
            // Leaving an empty number starts no lookup, so the user can tab through the field. The
            // last argument tells this path (false) from the button's (true).
            connect(number, &QLineEdit::editingFinished, this, [this, number, name, id] {
                if (!number->text().trimmed().isEmpty())
                    RepGuarded(this, [&] { LedgerLookUpAccount(this, number, name, *id, false); });
            });
            connect(picks[i], &QAbstractButton::clicked, this, [this, number, name, id] {
                RepGuarded(this, [&] { LedgerLookUpAccount(this, number, name, *id, true); });
            });
        }
        // The active currencies other than the home one, and the prefixes of nobody or of the user.
        const Tdata_mod *dm = Tdata_mod::Instance();
        // The home currency is passed along to be left out, since its balances need no
        // revaluation.
        const QString home = dm ? dm->DefaultCurrencyData().currency_iso_code : QString();
        RepGuarded(this, [&] {
            dblcmbx_currency->addItems(KMForeignCurrencies(RegisterSession(), home));
            // Without the accounting module the user is -1, which leaves the prefixes that belong
            // to nobody as long as no user has that id.
            const int user = TKMDataModule::Instance() ? TKMDataModule::Instance()->AccountingUserId() : -1;
            // The empty first entry means no prefix: NumberFromPrefix then leaves the document
            // number to be typed.
            cmbxprefix->addItem(QString());
            for (const QVariantMap &row : RegisterQueryRows(
                     QStringLiteral("select distinct p.prefix_value from prefix p where p.acc_status = 'E' and "
                                    "(p.k_ugyi_id is null or p.k_ugyi_id = :pugyi) order by p.prefix_value"),
                     {{QStringLiteral("pugyi"), user}}))
                cmbxprefix->addItem(row.value(QStringLiteral("PREFIX_VALUE")).toString());
        });
        // Filling the box selects its first currency; -1 takes that back, so the user must choose
        // one. Both boxes are filled before the connections below, or building the window would
        // already fetch a rate and a serial.
        dblcmbx_currency->setCurrentIndex(-1);
        connect(cmbxprefix, &QComboBox::currentIndexChanged, this, [this] { RepGuarded(this, [this] { NumberFromPrefix(); }); });
        connect(dblcmbx_currency, &QComboBox::currentIndexChanged, this, [this] { RepGuarded(this, [this] { UpdateRate(); }); });
        // The rate belongs to a currency on a day, so a change of either one fetches it again.
        connect(Dedit_New_cdate, &QLineEdit::editingFinished, this, [this] { RepGuarded(this, [this] { UpdateRate(); }); });
    }
    resize(780, r ? 640 : 480);
    RepGuarded(this, [this] { Refresh(); });
}

Tfrm_month_close::~Tfrm_month_close()
{
    // The grid is a child widget and is destroyed by the base class, after m_source and m_query
    // are gone. The view must let go of the source while it still exists.
    tv->SetDataSource(nullptr);
    m_query->Close();
}

// Gives the end of the month after the last close, whatever day that close fell on: 2023-12-31
// gives 2024-01-31, and 2024-02-10 gives 2024-03-31. An invalid date gives an invalid one, which
// Refresh shows as an empty field.
QDate Tfrm_month_close::ProposedCloseDate(const QDate &last)
{
    if (!last.isValid())
        return {};
    // Stepping from the first of the month avoids days that the next month lacks. The length is
    // then taken from the month reached: 2024-01-31 goes to 2024-02-01 and ends as 2024-02-29.
    const QDate next = QDate(last.year(), last.month(), 1).addMonths(1);
    return QDate(next.year(), next.month(), next.daysInMonth());
}

QString Tfrm_month_close::PaddedSerial(int serial)
{
    // Pads with zeros on the left: 42 becomes 00042.
    return QString::number(serial).rightJustified(5, u'0').left(5);
}

// A closed query counts as empty, so the callers need no separate test before reading a row.
int Tfrm_month_close::RowCount() const
{
    return m_query->Active() ? m_query->RecordCount() : 0;
}

// Called by the constructor and after each booking. The order matters: the close dates are loaded
// before they are read, the query is opened and moved to its last row before m_last is taken from
// it, and UpdateButtons comes last because it compares the row with m_last.
void Tfrm_month_close::Refresh()
{
    TKMDataModule *km = TKMDataModule::Ensure();
    // The close date is read again, so that a second close starts from the first one.
    if (km)
        km->KMLoadCloseDates();
    const QDate closeDate = km ? km->CloseDate(6).date() : QDate();
    // Closed before its text and parameters change; opening it further down reads the list anew.
    m_query->Close();
    // A Czech or Slovak ledger lists every currency document since the ledger's close date;
    // the others their own documents of the last 360 days.
    QStringList sql = m_query->Sql();
    const bool cz = czOrSk();
    // The brackets keep the date limit on both alternatives, since "and" binds tighter than "or".
    // The test on iso is needed because NumberFromPrefix puts no mode letter before a Czech or
    // Slovak number, so the pattern alone would miss it. This branch includes the starting day
    // (>=), the other leaves it out (>).
    sql[2] = cz ? QStringLiteral("where (t.sorszam like :ptype || '%' or t.iso is not null) and t.konyvdat >= :pfrom")
                : QStringLiteral("where t.sorszam like :ptype || '%' and t.konyvdat > :pfrom");
    m_query->SetSql(sql);
    // The mode letter is the start of the document number, so it selects closes or revaluations.
    LedgerSetParam(*m_query, "ptype", QString(m_mode));
    // The server's day counts; the local clock is used when there is no accounting module.
    const QDate today = km ? km->KMGetServerDate().date() : QDate::currentDate();
    // On 2024-12-31 the general branch starts from 2024-01-06, so with its ">" the first day
    // listed is 2024-01-07.
    const QDate from = cz ? (km ? km->CloseDate(7).date() : QDate()) : today.addDays(-360);
    // With no valid starting date the list reaches back to 1900 instead of comparing with an empty
    // parameter.
    LedgerSetParam(*m_query, "pfrom", QDateTime(from.isValid() ? from : QDate(1900, 1, 1), QTime(0, 0)));
    m_query->Open();
    // The rows are ordered by booking date and then by id, so the last one is the latest document.
    // The code below and UpdateButtons read the current row, so this move has to come first.
    m_query->Last();
    if (m_mode == u'R') {
        // The first ten characters are the ISO day: "2024-03-31T00:00:00" gives 2024-03-31.
        const QDate booked = RowCount() > 0
                                 ? QDate::fromString(RepFieldText(m_query.get(), "KONYVDAT").left(10), Qt::ISODate)
                                 : QDate();
        // The latest revaluation sets the limit for the next; when none is listed, the ledger's
        // close date stands in.
        m_last = booked.isValid() ? booked : closeDate;
        // One year on is proposed just for an empty field, so a date the user has entered survives
        // a refresh: 2023-12-31 proposes 2024-12-31. From a 29 February the result is 28 February.
        if (!DeskDay(Dedit_New_cdate).isValid() && m_last.isValid())
            Dedit_New_cdate->SetDate(qiro::ToDateTime(m_last.addYears(1)));
    } else {
        // In close mode the limit is the ledger's close date, not the list, and the proposal
        // overwrites the field at each refresh. After closing 2024-01-31 the field moves on to
        // 2024-02-29.
        m_last = closeDate;
        const QDate proposal = ProposedCloseDate(m_last);
        Dedit_New_cdate->SetDate(proposal.isValid() ? qiro::ToDateTime(proposal) : NoDate);
    }
    CE_datum->SetDate(m_last.isValid() ? qiro::ToDateTime(m_last) : NoDate);
    UpdateButtons();
}

// Sets the buttons from the focused row. DeleteLast relies on the state of btnTorles, so this is
// also where the rule for deleting is kept.
void Tfrm_month_close::UpdateButtons()
{
    const bool any = RowCount() > 0;
    const QDate booked = any ? QDate::fromString(RepFieldText(m_query.get(), "KONYVDAT").left(10), Qt::ISODate) : QDate();
    // A close can be deleted when it is the one that set the current close date; an older one
    // cannot. For revaluations the rows on the latest date qualify, and there may be several on
    // the same day.
    const bool deletable = any && booked.isValid() && (m_mode == u'R' ? booked >= m_last : booked == m_last);
    btnTorles->setEnabled(deletable);
    btnKontir->setEnabled(any);
    btnStorno->setEnabled(any);
}

// Takes the highest stored serial of the prefix plus one: 41 gives 42. For a prefix not used yet
// the maximum is null, which reads as 0, so numbering starts at 1.
int Tfrm_month_close::nextSerial(const QString &prefix) const
{
    const QVariantMap row = RegisterQueryRow(
        QStringLiteral("select max(p_sorszam) p_sorszam from k_vegyes_fej where prefix_value = :p_prefix_value"),
        {{QStringLiteral("p_prefix_value"), prefix}});
    return row.value(QStringLiteral("P_SORSZAM")).toInt() + 1;
}

// Runs when the prefix changes and again after a revaluation. Without a prefix it unlocks the
// field and leaves its text as it is.
void Tfrm_month_close::NumberFromPrefix()
{
    const QString prefix = cmbxprefix->currentText().trimmed();
    if (prefix.isEmpty()) {
        bizsz->setEnabled(true);
        return;
    }
    const QString serial = PaddedSerial(nextSerial(prefix));
    // With prefix AB and serial 42 this gives AB00042 for a Czech or Slovak session and RAB00042
    // for the others in revaluation mode.
    bizsz->setText(czOrSk() ? prefix + serial : QString(m_mode) + prefix + serial);
    // Locked so that the shown number keeps matching the prefix.
    bizsz->setEnabled(false);
}

// Fetches the rate of the chosen currency on the new date. While the date, the currency or the
// data module is missing, the rate field keeps its value.
void Tfrm_month_close::UpdateRate()
{
    const QDate day = DeskDay(Dedit_New_cdate);
    const QString currency = dblcmbx_currency->currentText().trimmed();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!day.isValid() || currency.isEmpty() || !dm)
        return;
    // The box holds the ISO code, but the rate is looked up by currency id, so the server
    // translates it first.
    const QVariantMap data = RegisterSession()
                                 ->Call(QStringLiteral("ClientSupportInterface.get_currency_data"), {QString(), currency})
                                 .toMap();
    const int id = data.value(QStringLiteral("currency_id")).toInt();
    // Overwrites a rate typed by hand, so a correction has to be made after the date and the
    // currency are set.
    ebx_central_price->SetValue(dm->GetCurrencyRate(id, QStringLiteral("N"), false, day, currency));
}

// Checks everything before the first booking call; each refusal shows a message, puts the focus on
// the field concerned and returns with nothing sent. After the checks the two modes part.
void Tfrm_month_close::Run()
{
    const bool r = m_mode == u'R';
    const QDate day = DeskDay(Dedit_New_cdate);
    if (!day.isValid()) {
        AppMessageDlgByID(9200412, mtWarning, mbOK, QStringLiteral("Dátumot kötelező megadni!"));
        Dedit_New_cdate->setFocus();
        return;
    }
    TKMDataModule *km = TKMDataModule::Ensure();
    // Today itself is accepted. The comparison uses the server's date and is skipped without the
    // accounting module.
    if (km && day > km->KMGetServerDate().date()) {
        AppMessageDlgByID(1005404, mtWarning, mbOK, QStringLiteral("A dátum nem lehet későbbi a mai napnál!"));
        Dedit_New_cdate->setFocus();
        return;
    }
    if (r)
        for (TZEdit *number : {tmeFokonyvi_szam, kmeFokonyvi_szam})
            if (number->text().trimmed().isEmpty()) {
                AppMessageDlgByID(9002158, mtWarning, mbOK, QStringLiteral("A főkönyvi számot meg kell adni!"));
                number->setFocus();
                return;
            }
    // A close must be later than the last one, while a revaluation may share its day, since a run
    // covers one currency and another can follow. With a last date of 2024-01-31, a close on that
    // day is refused and a revaluation accepted; 2024-01-30 is refused for both.
    if (m_last.isValid() && (r ? day < m_last : day <= m_last)) {
        if (r)
            AppMessageDlgByID(9001924, mtWarning, mbOK,
                              QStringLiteral("Az átértékelés dátuma nem lehet korábbi az utolsónál!"));
        else
            AppMessageDlgByID(9001692, mtWarning, mbOK, QStringLiteral("Erre a dátumra már történt zárás!"));
        Dedit_New_cdate->setFocus();
        return;
    }
    // The balances are revalued at the rate: none books them all away.
    if (r && ebx_central_price->Value() <= 0) {
        AppMessageDlgByID(1011488, mtWarning, mbOK, QStringLiteral("Az árfolyam nem lehet 0!"));
        ebx_central_price->setFocus();
        return;
    }
    if (!r) {
        RunRegisterProc(QStringLiteral("fkv_havi_zaras"), {{QStringLiteral("pclose_date"), QDateTime(day, QTime(0, 0))}});
        AppMessageDlgByID(9001734, mtInformation, mbOK, QStringLiteral("A havi zárás megtörtént."));
        // The booking moves the close date on the server, so it is loaded again and the next month
        // is proposed.
        Refresh();
        return;
    }
    const QString prefix = cmbxprefix->currentText().trimmed();
    // The accounts go as the ids found by the lookups. Without a prefix the serial is sent as a
    // null value and the number is the text typed by the user.
    RunRegisterProc(QStringLiteral("fkv_forgalom_atert"),
                    {{QStringLiteral("pdate"), QDateTime(day, QTime(0, 0))},
                     {QStringLiteral("piso_code"), dblcmbx_currency->currentText().trimmed()},
                     {QStringLiteral("prate"), ebx_central_price->Value()},
                     {QStringLiteral("pFKV_ID_T"), debitId},
                     {QStringLiteral("pFKV_ID_K"), creditId},
                     {QStringLiteral("p_bizszam"), bizsz->text().trimmed()},
                     {QStringLiteral("pprefix"), prefix},
                     {QStringLiteral("psorsz"), prefix.isEmpty() ? QVariant() : QVariant(nextSerial(prefix))},
                     {QStringLiteral("pmegj"), megj1->text().trimmed()}});
    AppMessageDlgByID(9001819, mtInformation, mbOK, QStringLiteral("Az átértékelés megtörtént."));
    // The serial just used is taken, so the field is moved on to the following number for another
    // currency.
    NumberFromPrefix();
    Refresh();
}

// Deletes the focused document and sets the close date back. The same procedure serves both modes,
// which differ in the message alone.
void Tfrm_month_close::DeleteLast()
{
    // The button's state carries the rule from UpdateButtons, so a call that does not come from
    // the button obeys it too.
    if (!btnTorles->isEnabled() || !m_last.isValid())
        return;
    // Back to the end of the month before the last close's month.
    const QDate back = QDate(m_last.year(), m_last.month(), 1).addDays(-1);
    // From a last date of 2024-03-31 the date sent is 2024-02-29: the first of March less one day.
    RunRegisterProc(QStringLiteral("fkv_havi_zaras_del"),
                    {{QStringLiteral("pk_vegyes_fejid"), RepFieldText(m_query.get(), "K_VEGYES_FEJID").toLongLong()},
                     {QStringLiteral("pclose_date"), QDateTime(back, QTime(0, 0))}});
    if (m_mode == u'R')
        AppMessageDlgByID(9001972, mtInformation, mbOK, QStringLiteral("Az átértékelés törlése megtörtént."));
    else
        AppMessageDlgByID(9001760, mtInformation, mbOK, QStringLiteral("A havi zárás törlése megtörtént."));
    Refresh();
}

// Books a counter-document for the focused revaluation, dated with the new date field. It takes a
// number of its own, from the same prefix series.
void Tfrm_month_close::Reverse()
{
    if (m_mode != u'R' || RowCount() == 0)
        return;
    const QDate day = DeskDay(Dedit_New_cdate);
    if (!day.isValid()) {
        AppMessageDlgByID(9200412, mtWarning, mbOK, QStringLiteral("Dátumot kötelező megadni!"));
        Dedit_New_cdate->setFocus();
        return;
    }
    // The prefix comes from the document being reversed, not from the prefix box.
    const QString prefix = RepFieldText(m_query.get(), "PREFIX_VALUE").trimmed();
    // Read once and used both in the number and as the serial parameter, so the two agree: AB with
    // 43 gives RAB00043 and 43.
    const int serial = prefix.isEmpty() ? 0 : nextSerial(prefix);
    bizsz->setText(QString(m_mode) + prefix + (prefix.isEmpty() ? QString() : PaddedSerial(serial)));
    bizsz->setEnabled(false);
    RunRegisterProc(QStringLiteral("fkv_forgalom_atert_storno"),
                    {{QStringLiteral("pid"), RepFieldText(m_query.get(), "K_VEGYES_FEJID").toLongLong()},
                     {QStringLiteral("pDATE"), QDateTime(day, QTime(0, 0))},
                     {QStringLiteral("p_bizszam"), bizsz->text()},
                     {QStringLiteral("pprefix"), prefix},
                     {QStringLiteral("psorsz"), prefix.isEmpty() ? QVariant() : QVariant(serial)}});
    AppMessageDlgByID(2003099, mtInformation, mbOK, QStringLiteral("A stornó megtörtént."));
    Refresh();
}

// Opens the posting of the focused document by its id; with an empty list there is nothing to
// open.
void Tfrm_month_close::ShowPosting()
{
    if (RowCount() == 0)
        return;
    TPostingWindowRequest request;
    request.kind = QStringLiteral("V");
    request.key = RepFieldText(m_query.get(), "K_VEGYES_FEJID").trimmed();
    TAccountingServices::ShowPosting(request);
}

void ShowMonthClose(QWidget *owner, QChar mode)
{
    // The right is checked before the window is built, because the constructor already queries the
    // server.
    if (!HasRight(QStringLiteral("konyvfunc_fkv_nyitas"), false)) {
        HasRight(QStringLiteral("konyvfunc_fkv_nyitas"), true);
        return;
    }
    // The window lives on the stack: exec blocks until it is closed, and the destructor then
    // releases the grid and the query.
    Tfrm_month_close form(owner ? owner : QApplication::activeWindow(), mode);
    form.exec();
}
