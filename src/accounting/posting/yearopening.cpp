/*
 * Runs the yearly opening of the ledger from one modeless window, with the check boxes deciding
 * what the start button does. In check mode it only fills the difference grid from a query.
 * Otherwise it shows the modal check list of the year being closed, asks for confirmation, and
 * leaves the posting to a single server call. The year to open comes from the spin box, and the
 * year being closed is always one less. The last closed year, read from the server at opening and
 * again after the close-date window, decides whether closing and year-end transfers are possible.
 * Database errors of the server calls become messages here, while the button handlers that reach
 * the server also run inside RepGuarded.
 */
#include "accounting/posting/yearopening.h"

#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/posting/closedatewindow.h"
#include "accounting/posting/periodchecks.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The one open window. QPointer turns null by itself when the window is destroyed, and closeEvent
// clears it earlier, because deletion on close is deferred.
QPointer<TFrm_FkvNyitas> g_yearOpening;

// Two sections, for positive and negative amounts, in whole units. This affects the display only:
// the query behind the grid compares the amounts with a tolerance of 0.005.
const QString amountFormat = QStringLiteral(",##0;-,##0");

} // namespace

// The two choices are independent bits of one number: other accounts alone give 1, current
// accounts alone 2, both 3, neither 0. The value goes to the server as it is, so the weights must
// not change on this side alone.
int TFrm_FkvNyitas::OpeningMode(bool otherAccounts, bool currentAccounts)
{
    return (otherAccounts ? 1 : 0) + (currentAccounts ? 2 : 0);
}

// With 2022 closed and 2024 to open the distance is 2, so 2023 can still be closed. With 2023
// closed it is 1 and nothing is left between them. A last closed year of 0, meaning none is known,
// gives true for any year the spin box can hold.
bool TFrm_FkvNyitas::PreviousYearClosable(int yearToOpen, int lastClosedYear)
{
    return yearToOpen - lastClosedYear > 1;
}

TFrm_FkvNyitas::TFrm_FkvNyitas(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("Frm_FkvNyitas"));
    setWindowTitle(GetLangText(9601070, QStringLiteral("Főkönyvi év nyitása")));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    const QString locality = KMGetSysParamStr(QStringLiteral("locality_version")).trimmed().toUpper();
    // Read before the widgets are set up, because the customer account box is hidden in these two
    // localities and its choice is never sent to the server.
    m_czOrSk = locality == u"CZ" || locality == u"SK";

    auto *intro = new QVBoxLayout;
    static const char *const lines[] = {
        "A program megvizsgálja a lezárandó év főkönyvét, és elvégzi a szükséges ",
        "átvezetéseket a nyitandó évre, vagy összehasonlitja a két évet, és kimutatást ",
        "készít az eltérésekről. A program az ellenőrzés kivételével törli a nyitó tételeket",
        "majd azokat újra létrehozza. Ezért többször is futtatható szükség esetén."};
    // The text ids run on from 9601071 in step with the array, so the fourth line has 9601074.
    // Reordering or inserting a line would pair the texts with the wrong ids.
    for (int i = 0; i < 4; ++i)
        intro->addWidget(new QLabel(GetLangText(9601071 + i, QString::fromUtf8(lines[i])), this));
    EditAktev = new QSpinBox(this);
    EditAktev->setObjectName(QStringLiteral("EditAktev"));
    EditAktev->setRange(1900, 3000);
    EditZartev = new QLineEdit(this);
    EditZartev->setObjectName(QStringLiteral("EditZartev"));
    EditZartev->setReadOnly(true);
    auto *years = new QFormLayout;
    years->addRow(GetLangText(9601075, QStringLiteral("Nyitandó év:")), EditAktev);
    years->addRow(GetLangText(9601076, QStringLiteral("Utolsó lezárt év:")), EditZartev);
    auto box = [this](const char *name, int id, const char *text) {
        auto *b = new QCheckBox(GetLangText(id, QString::fromUtf8(text)), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Chb_Folysnyit = box("Chb_Folysnyit", 9601077, "&Fólyószámlás fkv. számok tételes nyitása");
    ChbfkvNyitas = box("ChbfkvNyitas", 9601078, "&Egyéb fkv. számok nyitása");
    Chb_nyitasellenor = box("Chb_nyitasellenor", 9601079, "Nyitá&s ellenőrzése");
    Chb_CustomerAccount = box("Chb_CustomerAccount", 9601080, "&Vevői folyószámlák zárása");
    Btn_start = NamedButton<TZButton>(this, "Btn_start", 9001746, "Nyitás &indítása");
    BtnLista = NamedButton<TZButton>(this, "BtnLista", 9601081, "&Lista");
    btn_elozoevzarasa = NamedButton<TZButton>(this, "btn_elozoevzarasa", 9601082, "Előző év le&zárása");
    btn_elozoevatvezetes = NamedButton<TZButton>(this, "btn_elozoevatvezetes", 9601083, "Zárandó é&v fkv. átvezetések");
    BtnExit = NamedButton<TZButton>(this, "BtnExit", 9601084, "&Kilépés");

    // Both halves compare closing with opening figures and keep differences of at least 0.005. The
    // first takes accounts without item handling, by account and site. It joins the years by
    // account number and reads a missing opening as 0. The second takes each unsettled item of the
    // current accounts and compares its open rest with the rows that carry its id in
    // opened_kont_id. Debit rests are positive and credit rests negative: a debit item of 1000
    // with 400 settled counts as 600, the same on the credit side as -600. If the opened rows also
    // sum to 600, the item is not listed.
    m_errors = LedgerQuery(
        {QStringLiteral(
             "select * from (select o.fkv_szamlaszam, ' ' ftype, o.osszeg o_osszeg, nvl(n.osszeg, 0) "
             "n_osszeg, 0 kontid from (select a.fkv_szamlaszam, f.dim31_ktg_telephely telep, sum(f.t_osszeg "
             "- f.k_osszeg) osszeg from fkv_forgalom f join fokonyvi_karton a on a.fkv_id = f.fkv_id where "
             "a.fkv_ervenyessegiev = :POEV and a.fkv_szamlaszam < '5' and nvl(a.technikai_tul, ' ') <> 'O' "
             "and nvl(a.fkv_folyoszamlas, 'N') = 'N' and f.kont_status = 'K' group by a.fkv_szamlaszam, "
             "f.dim31_ktg_telephely having abs(sum(f.t_osszeg - f.k_osszeg)) >= 0.005) o"),
         QStringLiteral(
             "left join (select a.fkv_szamlaszam, f.dim31_ktg_telephely telep, sum(f.t_osszeg - f.k_osszeg) "
             "osszeg from fkv_forgalom f join fokonyvi_karton a on a.fkv_id = f.fkv_id where "
             "a.fkv_ervenyessegiev = :PNEV and f.bizonylattipus = 'N' and f.kont_status = 'K' group by "
             "a.fkv_szamlaszam, f.dim31_ktg_telephely) n on n.fkv_szamlaszam = o.fkv_szamlaszam and "
             "nvl(n.telep, ' ') = nvl(o.telep, ' ') where abs(o.osszeg - nvl(n.osszeg, 0)) >= 0.005"),
         QStringLiteral(
             "union all select c.fkv_szamlaszam, c.ftype, c.o_osszeg, c.n_osszeg, c.kontid from (select "
             "a.fkv_szamlaszam, :PTYPE2 ftype, case f.kont_t_k when 'T' then f.kont_osszeg - "
             "abs(get_kiegyenlites(f.kont_id)) else abs(get_kiegyenlites(f.kont_id)) - f.kont_osszeg end "
             "o_osszeg, nvl((select sum(n.t_osszeg - n.k_osszeg) from fkv_forgalom n where n.opened_kont_id "
             "= f.kont_id and n.dim1_kont_fkv_szam = a.fkv_szamlaszam), 0) n_osszeg, f.kont_id kontid from "
             "fkv_forgalom f join fokonyvi_karton a on a.fkv_id = f.fkv_id where a.fkv_ervenyessegiev = "
             ":POEV and a.fkv_szamlaszam < '5' and nvl(a.technikai_tul, ' ') <> 'O' and "
             "nvl(a.fkv_folyoszamlas, 'N') <> 'N' and f.kont_status = 'K' and abs(f.kont_osszeg) <> "
             "abs(get_kiegyenlites(f.kont_id)) and (abs((select sum(x.t_osszeg - x.k_osszeg) from "
             "fkv_forgalom x where x.fkv_id = f.fkv_id and x.kont_status = 'K' and nvl(x.dim9_knyvcim_id, "
             "0) = nvl(f.dim9_knyvcim_id, 0))) >= 0.005 or get_cim_kiegyenlites(f.dim9_knyvcim_id) <> 0)) "
             "c where abs(c.o_osszeg - c.n_osszeg) >= 0.005) d"),
         QStringLiteral("order by 1")});
    m_errorSource = std::make_unique<TDataSource>();
    m_errorSource->SetDataSet(m_errors.get());
    DBGrd_error = new TZcxGrid(this);
    errorView = CreateRegisterView(
        DBGrd_error,
        {{QStringLiteral("FKV_SZAMLASZAM"), 9601085, QStringLiteral("Főkönyvi szám"), false, false, true, 110},
         {QStringLiteral("FTYPE"), 9601086, QStringLiteral("Típus"), false, false, true, 150},
         {QStringLiteral("O_OSSZEG"), 9601087, QStringLiteral("Záró egyenleg"), false, false, true, 120, false,
          amountFormat},
         {QStringLiteral("N_OSSZEG"), 9601088, QStringLiteral("Nyitó egyenleg"), false, false, true, 120, false,
          amountFormat}},
        m_errorSource.get());

    auto *options = new QVBoxLayout;
    for (QCheckBox *b : {Chb_Folysnyit, ChbfkvNyitas, Chb_nyitasellenor, Chb_CustomerAccount})
        options->addWidget(b);
    auto *top = new QHBoxLayout;
    top->addLayout(years);
    top->addLayout(options, 1);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {Btn_start, BtnLista, btn_elozoevzarasa, btn_elozoevatvezetes})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(BtnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(intro);
    layout->addLayout(top);
    layout->addWidget(DBGrd_error, 1);
    layout->addLayout(buttons);

    // The boxes are connected to clicked, not toggled. The handlers call setChecked on each
    // other's boxes, and that does not emit clicked, so they neither re-enter themselves nor ask
    // their questions twice.
    connect(Chb_nyitasellenor, &QAbstractButton::clicked, this, [this] { Chb_nyitasellenorClick(); });
    connect(Chb_Folysnyit, &QAbstractButton::clicked, this, [this] { Chb_FolysnyitClick(); });
    connect(ChbfkvNyitas, &QAbstractButton::clicked, this, [this] { Chb_FolysnyitClick(); });
    connect(Chb_CustomerAccount, &QAbstractButton::clicked, this, [this] { Chb_CustomerAccountClick(); });
    connect(Btn_start, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Btn_startClick(); }); });
    connect(BtnLista, &QAbstractButton::clicked, this, [this] { BtnListaClick(); });
    connect(btn_elozoevzarasa, &QAbstractButton::clicked, this,
            [this] { RepGuarded(this, [this] { btn_elozoevzarasaClick(); }); });
    connect(btn_elozoevatvezetes, &QAbstractButton::clicked, this,
            [this] { RepGuarded(this, [this] { btn_elozoevatvezetesClick(); }); });
    connect(BtnExit, &QAbstractButton::clicked, this, &QWidget::close);

    // Opening: the last closed year, the country's box, the year to open and the buttons.
    readLastClosedYear();
    Chb_CustomerAccount->setVisible(!m_czOrSk);
    // A working year of 0 means none is set, and the current calendar year is used instead.
    int year = KMGlobals().workingYear;
    EditAktev->setValue(year != 0 ? year : qiro::ClockToday().year());
    // Needs both the last closed year and the value of the spin box, so it comes after both are
    // set.
    updateYearButtons();
    btn_elozoevatvezetes->setEnabled(true);
    // Brings the window to its starting state: the start button gets its caption for the current
    // mode and the list button is hidden until a check has run.
    Chb_nyitasellenorClick();
    resize(820, 560);
}

// The grid and its view are child widgets, which Qt deletes only after the members of this class
// are gone. The view must therefore let go of the data source here, or it would still point at a
// destroyed object.
TFrm_FkvNyitas::~TFrm_FkvNyitas()
{
    errorView->SetDataSource(nullptr);
    m_errors->Close();
}

void TFrm_FkvNyitas::closeEvent(QCloseEvent *event)
{
    // A closed window is freed later: the next opening makes a new one.
    if (g_yearOpening == this)
        g_yearOpening = nullptr;
    TZForm::closeEvent(event);
}

int TFrm_FkvNyitas::YearToOpen() const
{
    return EditAktev->value();
}

// Gives 0 while the query is closed, so a result of 0 means "no differences" only after a check
// has been run.
int TFrm_FkvNyitas::DifferenceCount() const
{
    return m_errors->Active() ? m_errors->RecordCount() : 0;
}

void TFrm_FkvNyitas::readLastClosedYear()
{
    // Reset first, so that a failed call or an invalid date leaves 0 and not the year read
    // earlier. With 0 the closing button is enabled and the transfers are not refused as already
    // closed.
    m_lastClosed = 0;
    try {
        const QVariantMap out = RunRegisterProc(QStringLiteral("GET_CLOSE_DATE"), {{QStringLiteral("pclosedate_type"), 7}},
                                                {QStringLiteral("result")});
        const QDate closed = PeriodDayOf(out.value(QStringLiteral("result")));
        m_lastClosed = closed.isValid() ? closed.year() : 0;
    } catch (const EZClientDBError &) {
        // No year close known: every year counts as open.
    }
    EditZartev->setText(QString::number(m_lastClosed));
}

void TFrm_FkvNyitas::updateYearButtons()
{
    btn_elozoevzarasa->setEnabled(PreviousYearClosable(YearToOpen(), m_lastClosed));
}

// Checking excludes opening, so ticking the check clears both opening boxes and drops the earlier
// result. Other handlers call this too, just to refresh the caption and hide the list button, so
// it must stay harmless when the box itself has not changed.
void TFrm_FkvNyitas::Chb_nyitasellenorClick()
{
    if (Chb_nyitasellenor->isChecked()) {
        Chb_Folysnyit->setChecked(false);
        ChbfkvNyitas->setChecked(false);
        m_errors->Close();
        BtnLista->hide();
        Btn_start->setText(GetLangText(9001747, QStringLiteral("Ellenőrzés &indítása")));
    } else {
        Btn_start->setText(GetLangText(9001746, QStringLiteral("Nyitás &indítása")));
        BtnLista->hide();
    }
}

// Serves both opening boxes. Ticking either one ends the check mode, and this has to happen before
// the refresh below, which would otherwise clear the box just ticked.
void TFrm_FkvNyitas::Chb_FolysnyitClick()
{
    if (Chb_Folysnyit->isChecked() || ChbfkvNyitas->isChecked())
        Chb_nyitasellenor->setChecked(false);
    Chb_nyitasellenorClick();
    // Opening the current accounts brings the closing of the customer accounts with it, except
    // where that box is hidden.
    if (Chb_Folysnyit->isChecked() && !m_czOrSk)
        Chb_CustomerAccount->setChecked(true);
    // The opposite case: the customer accounts are to be closed but their ledger accounts are not
    // opened. Unless the user answers yes, the current accounts box is ticked again; closing the
    // question without an answer counts as no.
    if (!Chb_Folysnyit->isChecked() && Chb_CustomerAccount->isChecked() &&
        AppMessageDlgByID(9002230, mtConfirmation, mbYes | mbNo,
                          QStringLiteral("A vevői folyószámlák zárásához a folyószámlás főkönyvi számok nyitása is "
                                         "szükséges. Valóban nem nyitja őket?")) != mrYes)
        Chb_Folysnyit->setChecked(true);
}

// Asks only when the current accounts are being opened, since only then is leaving the customer
// accounts unclosed worth a question. Any answer but yes puts the tick back.
void TFrm_FkvNyitas::Chb_CustomerAccountClick()
{
    if (!Chb_CustomerAccount->isChecked() && Chb_Folysnyit->isChecked() &&
        AppMessageDlgByID(9002186, mtConfirmation, mbYes | mbNo,
                          QStringLiteral("Valóban nem zárja le a vevői folyószámlákat?")) != mrYes)
        Chb_CustomerAccount->setChecked(true);
}

// Check mode ends at its own return and calls no opening procedure. The opening path stops without
// a server call if the check list is cancelled, the question is not answered with yes, or no box
// is ticked.
void TFrm_FkvNyitas::Btn_startClick()
{
    const int year = YearToOpen();
    if (Chb_nyitasellenor->isChecked()) {
        // The query is closed before its parameters change, so a second check is opened afresh
        // with the years now chosen. For 2024 it compares the closing figures of 2023 with the
        // opening rows of 2024.
        m_errors->Close();
        LedgerSetParam(*m_errors, "POEV", year - 1);
        LedgerSetParam(*m_errors, "PNEV", year);
        LedgerSetParam(*m_errors, "PTYPE2", GetLangText(9001748, QStringLiteral("Folyószámla tétel")));
        LedgerOpenWaiting(*m_errors);
        // Reached only when the query has opened; an exception above leaves the list button
        // hidden.
        BtnLista->show();
        AppMessageDlgByID(9001822, mtInformation, mbOK, QStringLiteral("Az ellenőrzés befejeződött."));
        return;
    }
    if (!ShowOpeningCheckList(this, year - 1))
        return;
    if (AppMessageDlgByID(9001761, mtConfirmation, mbYes | mbNo,
                          QStringLiteral("Indulhat a főkönyvi év nyitása?")) != mrYes)
        return;
    const bool customer = Chb_CustomerAccount->isChecked() && !m_czOrSk;
    // The mode covers only the two opening boxes. If the customer account box alone is ticked, the
    // mode is 0 and the run still goes on, with the closing requested by the separate flag.
    const int mode = OpeningMode(ChbfkvNyitas->isChecked(), Chb_Folysnyit->isChecked());
    if (!ChbfkvNyitas->isChecked() && !Chb_Folysnyit->isChecked() && !Chb_CustomerAccount->isChecked()) {
        AppMessageDlgByID(9302372, mtWarning, mbOK, QStringLiteral("Nincs kiválasztva nyitási lehetőség!"));
        return;
    }
    TKMDataModule *km = TKMDataModule::Ensure();
    try {
        // The arguments are positional: the year being closed, the mode, "y" or an empty string
        // for the customer accounts, and the user id, which is 0 without a data module. The year
        // passed is the one before the year to open.
        PeriodWorkCall(QStringLiteral("accounting.write_cus_account_closing"),
                       {qlonglong(year - 1), mode, customer ? QStringLiteral("y") : QString(),
                        km ? km->AccountingUserId() : 0});
    } catch (const EZClientDBError &) {
        AppMessageDlgByID(9001793, mtError, mbOK, QStringLiteral("A főkönyvi év nyitása nem sikerült!"));
        return;
    }
    AppMessageDlgByID(9001792, mtInformation, mbOK, QStringLiteral("A főkönyvi év nyitása megtörtént."));
}

// Prints or exports the grid with both years in the subtitle, for example "2023 - 2024" when 2024
// is to be opened.
void TFrm_FkvNyitas::BtnListaClick()
{
    ShowGridExportPrint(this, DBGrd_error, GetLangText(9001745, QStringLiteral("Főkönyvi nyitás eltérései")),
                        QString::number(YearToOpen() - 1) + QStringLiteral(" - ") + EditAktev->text(), true, true);
}

// The close-date window may have moved the last closed year, so it is read again before the
// buttons are set from it. The transfers button then follows the closing button: with 2024 to
// open, both go off once 2023 is closed. The last call hides the list button and, in check mode,
// also drops the differences shown.
void TFrm_FkvNyitas::btn_elozoevzarasaClick()
{
    ShowCloseDates(1, this);
    readLastClosedYear();
    updateYearButtons();
    btn_elozoevatvezetes->setEnabled(btn_elozoevzarasa->isEnabled());
    Chb_nyitasellenorClick();
}

void TFrm_FkvNyitas::btn_elozoevatvezetesClick()
{
    if (AppMessageDlgByID(9001774, mtConfirmation, mbYes | mbNo,
                          QStringLiteral("Indulhatnak a zárandó év főkönyvi átvezetései?")) != mrYes)
        return;
    const int closing = YearToOpen() - 1;
    // Transfers belong in a year that is still open. With 2024 to open the closing year is 2023: a
    // last closed year of 2023 or later is refused, 2022 lets the call through.
    if (m_lastClosed >= closing) {
        AppMessageDlgByID(9002541, mtWarning, mbOK, QStringLiteral("Ez az év már le van zárva!"));
        return;
    }
    try {
        RunRegisterProc(QStringLiteral("FKV_ZARAS"), {{QStringLiteral("PCLOSEDYEAR"), closing}});
    } catch (const EZClientDBError &) {
        AppMessageDlgByID(9001794, mtError, mbOK, QStringLiteral("A főkönyvi átvezetés nem sikerült!"));
        return;
    }
    // The language file keeps no leading blank, so the words are joined by one here.
    AppMessageDlg(GetLangText(9001790, QStringLiteral("A főkönyvi átvezetések")) + QLatin1Char(' ') +
                      GetLangText(9001791, QStringLiteral("elkészültek:")) + QStringLiteral(" C") +
                      QString::number(closing),
                  mtInformation, mbOK);
}

// Builds the window and sets the query parameters but reads nothing yet; Open does that. The year
// passed is the one being closed.
Tfrm_analitikusfkv::Tfrm_analitikusfkv(QWidget *owner, int year) : TZForm(owner)
{
    SetName(QStringLiteral("frm_analitikusfkv"));
    setWindowTitle(GetLangText(9601089, QStringLiteral("Főkönyv nyitási ellenőrzése")));
    // Counts the items of an account whose amount differs from what has been settled on them; a
    // partly settled item counts as one.
    const QString unsettled = QStringLiteral(
        "(select count(*) from fkv_forgalom f where f.fkv_id = a.fkv_id and abs(f.kont_osszeg) <> "
        "abs(get_kiegyenlites(f.kont_id)))");
    // Three groups of accounts numbered below '5' are joined: current accounts without a variable
    // symbol, with their unsettled items; accounts with movements that have no account of the same
    // number in the next year; and accounts with a variable symbol, counting the rows of symbols
    // that do not balance to zero. The outer filter drops a row only if its count is 0 and its
    // last column is '-'. An account without a successor has a count of 0 and is kept by its text
    // alone.
    m_query = LedgerQuery(
        {QStringLiteral("select * from (select a.fkv_szamlaszam, a.fkv_megnevezes, case a.fkv_folyoszamlas when 'S' "
                        "then :pszallito when 'V' then :pvevo else '-' end fkv_folyoszamlas, ") +
             unsettled +
             QStringLiteral(" darab, '-' nincs from fokonyvi_karton a where a.fkv_ervenyessegiev = :poldev and "
                            "a.fkv_szamlaszam < '5' and nvl(a.fkv_folyoszamlas, 'N') <> 'N' and a.variable_symbol is "
                            "null"),
         QStringLiteral("union all select a.fkv_szamlaszam, a.fkv_megnevezes, '-', 0, :pnincsszoveg from "
                        "fokonyvi_karton a where a.fkv_ervenyessegiev = :poldev and a.fkv_szamlaszam < '5' and "
                        "a.fkv_torolt is null and exists (select 1 from fkv_forgalom f where f.fkv_id = a.fkv_id) and "
                        "not exists (select 1 from fokonyvi_karton n where n.fkv_szamlaszam = a.fkv_szamlaszam and "
                        "n.fkv_ervenyessegiev = :poldev + 1)"),
         QStringLiteral("union all select a.fkv_szamlaszam, a.fkv_megnevezes, '-', (select count(*) from fkv_forgalom "
                        "f where f.fkv_id = a.fkv_id and f.variable_symbol in (select g.variable_symbol from "
                        "fkv_forgalom g where g.fkv_id = a.fkv_id group by g.variable_symbol having abs(sum(g.t_osszeg "
                        "- g.k_osszeg)) >= 0.005)), :pvariable_symbol from fokonyvi_karton a where "
                        "a.fkv_ervenyessegiev = :poldev and a.fkv_szamlaszam < '5' and a.variable_symbol is not null) "
                        "l where l.darab > 0 or l.nincs <> '-'"),
         QStringLiteral("order by 1")});
    LedgerSetParam(*m_query, "poldev", year);
    // This text and the variable symbol one are more than labels: the query's outer filter
    // compares them with '-', so a translation must never be just a dash.
    LedgerSetParam(*m_query, "pnincsszoveg", GetLangText(9002394, QStringLiteral("Nincs nyitandó főkőnyvi szám")));
    LedgerSetParam(*m_query, "pszallito", GetLangText(9002454, QStringLiteral("Szállítói analitika")));
    LedgerSetParam(*m_query, "pvevo", GetLangText(9002455, QStringLiteral("Vevői analitika")));
    LedgerSetParam(*m_query, "pvariable_symbol", GetLangText(9002468, QStringLiteral("Variabilis analitika")));
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    grid = new TZcxGrid(this);
    view = CreateRegisterView(
        grid,
        {{QStringLiteral("FKV_SZAMLASZAM"), 9601090, QStringLiteral("Fkv. szám"), false, false, true, 90},
         {QStringLiteral("FKV_MEGNEVEZES"), 9601091, QStringLiteral("Megnevezés"), false, false, true, 220},
         {QStringLiteral("FKV_FOLYOSZAMLAS"), 9601092, QStringLiteral("Folyószámlás"), false, false, true, 130},
         {QStringLiteral("DARAB"), 9601093, QStringLiteral("Rendezetlenek száma"), false, false, true, 120},
         {QStringLiteral("NINCS"), 9601094, QStringLiteral("Hiba típusa"), false, false, true, 200}},
        m_source.get());
    btnCancel = NamedButton<TZButton>(this, "btnCancel", 9601095, "Nyitás megszakítása");
    btnNext = NamedButton<TZButton>(this, "btnNext", 9601096, "Tovább");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(
        GetLangText(9601097, QStringLiteral("Ha a rendezetlenek száma túl nagy, akkor az összepontozásokat ellenőrizni kell!")),
        this));
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnNext);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(btnNext, &QAbstractButton::clicked, this, &QDialog::accept);
    resize(820, 480);
}

// As in the opening window, the view outlives the members and has to be detached from the data
// source before they go.
Tfrm_analitikusfkv::~Tfrm_analitikusfkv()
{
    view->SetDataSource(nullptr);
    m_query->Close();
}

int Tfrm_analitikusfkv::RowCount() const
{
    return m_query->Active() ? m_query->RecordCount() : 0;
}

// Kept apart from the constructor so that the caller can guard the database work with the finished
// window as the parent for messages.
void Tfrm_analitikusfkv::Open()
{
    LedgerOpenWaiting(*m_query);
}

// The window lives on the stack, so it must not be given delete-on-close. The flag is set only
// after Open returns, so a failed read gives false and the list is not shown. An empty list is
// still shown and has to be accepted; cancelling or closing it gives false, and the caller stops
// the opening.
bool ShowOpeningCheckList(QWidget *owner, int year)
{
    Tfrm_analitikusfkv window(owner, year);
    bool opened = false;
    RepGuarded(&window, [&] {
        window.Open();
        opened = true;
    });
    return opened && window.exec() == QDialog::Accepted;
}

// The owner counts only when the window is created, with the active window standing in for a null
// one. Later calls bring the existing window to the front with its year and boxes as the user left
// them.
void ShowYearOpening(QWidget *owner)
{
    if (!g_yearOpening) {
        g_yearOpening = new TFrm_FkvNyitas(owner ? owner : QApplication::activeWindow());
    }
    g_yearOpening->show();
    g_yearOpening->raise();
    g_yearOpening->activateWindow();
}

// Makes the window available under its opener name. The opener ignores its arguments and reports
// true once the window has been shown.
void RegisterYearOpening()
{
    TModuleOpeners::Register(QStringLiteral("Open_OpenFkv"), [](QWidget *owner, const QVariantList &) {
        ShowYearOpening(owner);
        return true;
    });
}
