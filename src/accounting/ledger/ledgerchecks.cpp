/*
 * The four windows here share one base form that builds the date fields, the buttons and a grid
 * over one query; each derived constructor then adds its columns through SetColumns(). "Keresés"
 * runs the derived Search(), which closes the query, sets its text, binds the values and opens it,
 * in that order. Enter, a double click or the document button leads to ShowDocument(), which finds
 * the row's kind and header id and hands them to OpenPosting(). The functions at the end keep one
 * window of each type and bring it forward when it is still open.
 */
#include "accounting/ledger/ledgerchecks.h"

#include "accounting/common/accountingservices.h"
#include "accounting/data/kmgridhelpers.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Midnight at the start of the day, for half-open date conditions. An invalid day gives a null
// that still carries the date-time type, so the parameter keeps its type when a date field is
// empty.
QVariant dayStart(const QDate &day)
{
    return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime));
}

// The document of a turnover row's header ids by its kind letter.
QString headerOf(const TZRpcClientDBQuery *q, const QString &kind, const char *const names[6])
{
    // The position of the letter is the index into the caller's names, so both callers list their
    // id fields in this order: kind "S" is at 4 and reads names[4], the invoice header id. A new
    // letter needs a new entry at the same place in both lists.
    static const char kinds[] = "BELPSV";
    // An empty kind, or a letter outside the six such as "N", gives -1 and so an empty id instead
    // of a read outside the array.
    const int at = kind.isEmpty() ? -1 : int(QByteArray(kinds).indexOf(kind.at(0).toLatin1()));
    return at < 0 ? QString() : RepFieldText(q, names[at]).trimmed();
}

// The caller's QPointer becomes null by itself when the window is deleted, so the next call builds
// a new one. While the window lives the owner argument has no effect.
template <class Form> Form *showOnce(QPointer<Form> &open, QWidget *owner)
{
    if (!open) {
        open = new Form(owner ? owner : QApplication::activeWindow());
        // Closing the window must delete it, because this is what empties the QPointer. Without it
        // a closed window would be shown again with its old criteria and rows.
        open->setAttribute(Qt::WA_DeleteOnClose);
        // The form has a parent, and without this flag Qt could place it inside that parent
        // instead of giving it its own frame.
        open->setWindowFlag(Qt::Window);
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

} // namespace

// Builds everything the windows have in common, but no columns: tv stays null until the derived
// constructor calls SetColumns(). The virtual Search() and ShowDocument() are reached only from
// signals, thus after the derived object is complete.
TKMLedgerCheckForm::TKMLedgerCheckForm(QWidget *owner, const Setup &setup) : TZForm(owner)
{
    SetName(QString::fromLatin1(setup.name));
    m_titleId = setup.titleId;
    m_title = GetLangText(setup.titleId, QString::fromUtf8(setup.title));
    setWindowTitle(m_title);
    // The query starts without a statement; each Search() supplies its own text.
    m_query = LedgerQuery({});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    edDatTol = new TZDateEdit(this);
    edDatIg = new TZDateEdit(this);
    btnPeriod = NamedButton<TZButton>(this, "btnPeriod", 9870040, "&---");
    btnKereses = NamedButton<TZButton>(this, "btnKereses", 9870076, "Keresé&s");
    btnKereses->setDefault(true);
    // The row is kept in a member so that a derived window can insert its own fields into it
    // later.
    auto *top = m_top = new QHBoxLayout;
    top->addWidget(LedgerCaption(this, GetLangText(9870069, QStringLiteral("&Dátumtól")), edDatTol));
    top->addWidget(edDatTol);
    top->addWidget(LedgerCaption(this, GetLangText(9870070, QStringLiteral("dátumi&g")), edDatIg));
    top->addWidget(edDatIg);
    top->addWidget(btnPeriod);
    // Without a later-date caption edVDat stays null, which is why BindDates(), Subtitle() and the
    // period button test it before use.
    if (setup.laterId != 0) {
        m_laterCaption = GetLangText(setup.laterId, QString::fromUtf8(setup.later));
        edVDat = new TZDateEdit(this);
        top->addWidget(new QLabel(m_laterCaption, this));
        top->addWidget(edVDat);
    }
    top->addWidget(btnKereses);
    top->addStretch(1);
    grid = new TZcxGrid(this);
    btnLista = NamedButton<TZButton>(this, "btnLista", 9870075, "&Lista");
    btnKilepes = NamedButton<TZButton>(this, "btnKilepes", 9750022, "K&ilépés");
    auto *bottom = new QHBoxLayout;
    if (setup.documentId != 0) {
        btnBizonylat = NamedButton<TZButton>(this, "btnBizonylat", setup.documentId, setup.document);
        bottom->addWidget(btnBizonylat);
        connect(btnBizonylat, &QAbstractButton::clicked, this,
                [this] { RepGuarded(this, [this] { ShowDocument(); }); });
    }
    bottom->addWidget(btnLista);
    bottom->addStretch(1);
    bottom->addWidget(btnKilepes);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    // Fetched into a string of its own because the button's handler outlives the setup, which
    // exists only while the constructor runs.
    const QString periodCaption = GetLangText(setup.periodCaptionId, QString::fromUtf8(setup.periodCaption));
    connect(btnPeriod, &QAbstractButton::clicked, this, [this, periodCaption] {
        // The dialog gets usable dates even from empty fields: a missing from day becomes today
        // and a missing to day becomes the from day.
        QDate from = DeskDay(edDatTol), to = DeskDay(edDatIg);
        if (!from.isValid())
            from = qiro::ClockNow().date();
        if (!to.isValid())
            to = from;
        QString site;
        // The dialog works on local copies, so cancelling leaves the fields as they were.
        if (!KMSelectPeriod(this, periodCaption, from, to, false, site, -1))
            return;
        // Both ends are written back together. A range ending on 31 January then moves the entry
        // date, where the window has one, to 20 February.
        edDatTol->SetDate(qiro::ToDateTime(from));
        edDatIg->SetDate(qiro::ToDateTime(to));
        // The entry date follows twenty days after the range.
        if (edVDat)
            edVDat->SetDate(qiro::ToDateTime(to.addDays(20)));
    });
    connect(btnKereses, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Search(); }); });
    connect(btnLista, &QAbstractButton::clicked, this, [this] { PrintList(); });
    connect(btnKilepes, &QAbstractButton::clicked, this, [this] {
        m_query->Close();
        close();
    });
    resize(960, 560);
}

// The view is a child widget, destroyed by the base class after m_source and m_query are gone. It
// has to let go of the source here, while that still exists.
TKMLedgerCheckForm::~TKMLedgerCheckForm()
{
    if (tv)
        tv->SetDataSource(nullptr);
}

// Needs the grid and the data source of the base constructor. The event filter makes Enter and
// Escape work inside the grid, and a double click takes the same way as Enter.
void TKMLedgerCheckForm::SetColumns(const QList<TRegisterColumn> &columns)
{
    tv = CreateRegisterView(grid, columns, m_source.get());
    tv->installEventFilter(this);
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { RepGuarded(this, [this] { ShowDocument(); }); });
}

// A closed query counts as zero rows, so ShowDocument() can test this alone before reading a
// field.
int TKMLedgerCheckForm::RowCount() const
{
    return m_query->Active() ? m_query->RecordCount() : 0;
}

void TKMLedgerCheckForm::BindDates()
{
    // The to day is taken whole.
    LedgerSetParam(*m_query, "dattol", dayStart(DeskDay(edDatTol)));
    // The statements compare with "<", so the bound is the next midnight: a to day of 31 March
    // binds 1 April 00:00 and an entry made at 23:30 on 31 March still counts. An invalid day
    // stays invalid through addDays() and binds as null.
    LedgerSetParam(*m_query, "datig", dayStart(DeskDay(edDatIg).addDays(1)));
    if (edVDat)
        LedgerSetParam(*m_query, "vdat", dayStart(DeskDay(edVDat)));
}

// Built from the texts of the fields at the time of printing. Windows without an entry date print
// the range alone.
QString TKMLedgerCheckForm::Subtitle() const
{
    QString subtitle = edDatTol->text() + u'-' + edDatIg->text();
    if (edVDat)
        subtitle += u' ' + m_laterCaption + QStringLiteral(": ") + edVDat->text();
    return subtitle;
}

void TKMLedgerCheckForm::PrintList()
{
    ShowGridExportPrint(this, tv, m_title, Subtitle(), true, true, QString(), QString(), m_printOrientation);
}

void TKMLedgerCheckForm::OpenPosting(const QString &kind, const QString &headerId)
{
    // The window opens for posting, not for reading. For the kinds with a header, headerId is the
    // id of that header; for "N" it is a year such as "2024" and travels as the tray item instead
    // of the key.
    TPostingWindowRequest request;
    request.kind = kind;
    request.key = headerId;
    request.readOnly = false;
    if (kind == u"N") {
        // Opening items have no header: the posting window takes their year.
        request.key.clear();
        request.trayItem = headerId;
    }
    TAccountingServices::ShowPosting(request);
}

bool TKMLedgerCheckForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses of the grid are handled. Returning true ends the event here, so that
    // neither the grid nor the form acts on the same Escape or Enter again.
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            RepGuarded(this, [this] { ShowDocument(); });
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// --- the one-sided check ---------------------------------------------------------------

TFrm_kont_ellenor::TFrm_kont_ellenor(QWidget *owner)
    : TKMLedgerCheckForm(owner, {"Frm_kont_ellenor", 9200163,
                                 "Kontírozások ellenőrzése (féloldalas könyvelések vizsgálata)", 9001638,
                                 "Kontírozás ellenőrzés időszaka", 0, nullptr, 9870077, "&Bizonylat lekérdezés"})
{
    const QString amount = QStringLiteral(",##0;-,##0");
    // The field names must agree with the aliases in Search(): BIZSZAM is the document number or,
    // for opening items, the year, and DIM2 is the earliest posting date of the group.
    SetColumns({{QStringLiteral("BIZONYLATTIPUS"), 9870004, QStringLiteral("Bizonylat tipus"), false, false, true, 90},
                {QStringLiteral("BIZSZAM"), 9870005, QStringLiteral("Bizonylatszám"), false, false, true, 160},
                {QStringLiteral("DIM2"), 9870078, QStringLiteral("Könyvelési dátum"), false, false, true, 110},
                {QStringLiteral("T_OSSZEG"), 9870006, QStringLiteral("Tartozik"), false, false, true, 120, false, amount},
                {QStringLiteral("K_OSSZEG"), 9870007, QStringLiteral("Követel"), false, false, true, 120, false,
                 amount}});
    // Both dates start at today, so a first search covers one day.
    const QDate today = qiro::ClockNow().date();
    edDatTol->SetDate(qiro::ToDateTime(today));
    edDatIg->SetDate(qiro::ToDateTime(today));
}

void TFrm_kont_ellenor::Search()
{
    // One group per document; opening items per posting year.
    const QString number = QStringLiteral("case when bizonylattipus = 'N' then to_char(dim2_kont_datum, 'yyyy') else "
                                          "kont_bizszam end");
    m_query->Close();
    // The number expression goes into the select and the group by as the same text, since SQL
    // wants a selected expression without an aggregate to be grouped. Only groups whose sums
    // differ pass: debit 100 and credit 80 is listed, 100 and 100 is not. The year is grouped too,
    // so a debit in December and its credit in January make two groups, both listed. max() carries
    // the header ids along for ShowDocument(), and "order by 3, 1, 2" means date, kind, number.
    m_query->SetSql(
        {QStringLiteral("select bizonylattipus, ") + number +
             QStringLiteral(" bizszam, min(dim2_kont_datum) dim2, to_char(dim2_kont_datum, 'yyyy') ev, "
                            "sum(nvl(t_osszeg, 0)) t_osszeg, sum(nvl(k_osszeg, 0)) k_osszeg, max(t_szlafej_id) "
                            "tfszlaid, max(t_ptarfej_id) tfptarid, max(t_bankfej_id) tfbankid, max(t_befej_id) "
                            "tfbelbizid, max(t_egyebfej_id) tfegyebid, max(k_vegyes_fejid) kfvegyesid"),
         QStringLiteral("from fkv_forgalom where kont_status = 'K' and dim2_kont_datum >= :pdate1 and "
                        "dim2_kont_datum < :pdate2"),
         QStringLiteral("group by bizonylattipus, ") + number +
             QStringLiteral(", to_char(dim2_kont_datum, 'yyyy') having sum(nvl(t_osszeg, 0)) <> "
                            "sum(nvl(k_osszeg, 0)) order by 3, 1, 2")});
    // This statement names its dates pdate1 and pdate2, so BindDates() does not serve it; the to
    // day is again taken whole.
    LedgerSetParam(*m_query, "pdate1", dayStart(DeskDay(edDatTol)));
    LedgerSetParam(*m_query, "pdate2", dayStart(DeskDay(edDatIg).addDays(1)));
    LedgerOpenWaiting(*m_query);
}

void TFrm_kont_ellenor::ShowDocument()
{
    if (RowCount() == 0)
        return;
    // The aliases of Search() in the letter order of headerOf(): B, E, L, P, S, V.
    static const char *const names[6] = {"TFBANKID", "TFEGYEBID", "TFBELBIZID", "TFPTARID", "TFSZLAID", "KFVEGYESID"};
    const QString kind = RepFieldText(m_query.get(), "BIZONYLATTIPUS").trimmed();
    OpenPosting(kind, kind == u"N" ? RepFieldText(m_query.get(), "EV") : headerOf(m_query.get(), kind, names));
}

// --- the later postings ----------------------------------------------------------------

Tutolagkonyvfrom::Tutolagkonyvfrom(QWidget *owner)
    : TKMLedgerCheckForm(owner, {"utolagkonyvfrom", 9002511, "Megadott dátum utáni könyvelés", 9200096,
                                 "Dátum megadás", 9002512, "Könyvelési dátum a megadott után", 9870079,
                                 "&Kontírozás"})
{
    // KONT_ID is selected but gets no column; ShowDocument() reads it from the current row.
    SetColumns(
        {{QStringLiteral("KNYVCIM_NEV"), 9870080, QStringLiteral("Partner"), false, false, true, 180},
         {QStringLiteral("NEV"), 9870081, QStringLiteral("Telep"), false, false, true, 90},
         {QStringLiteral("KONT_BIZSZAM"), 9870082, QStringLiteral("Számlaszám"), false, false, true, 130},
         {QStringLiteral("DIM2_KONT_DATUM"), 9870083, QStringLiteral("Teljesítés"), false, false, true, 100},
         {QStringLiteral("KONT_OSSZEG"), 9870049, QStringLiteral("Összeg"), false, false, true, 110, false,
          QStringLiteral(",##0;-,##0")},
         {QStringLiteral("KONT_T_K"), 9870084, QStringLiteral("T/K"), false, false, true, 40},
         {QStringLiteral("KONT_KONTIRDAT"), 9870085, QStringLiteral("Kontírozás dátuma"), false, false, true, 130},
         {QStringLiteral("K_UGYI_NEV"), 9870086, QStringLiteral("Ügyintéző"), false, false, true, 140}});
}

void Tutolagkonyvfrom::Search()
{
    m_query->Close();
    // Two different dates are tested: the posting date must lie in the range and the entry date on
    // or after the third one. With January as the range and 20 February as the third date, a
    // January item entered on 21 February is listed and one entered on 10 February is not. The
    // left joins keep items without a clerk, partner or site, and kont_id keeps "distinct" from
    // merging two items that look alike.
    m_query->SetSql(
        {QStringLiteral("select distinct f.kont_osszeg, f.kont_t_k, f.kont_id, f.kont_bizszam, f.dim2_kont_datum, "
                        "f.kont_kontirdat, u.k_ugyi_nev, c.knyvcim_nev, t.nev"),
         QStringLiteral("from fkv_forgalom f left join k_ugyintezok u on u.k_ugyi_id = f.k_ugyi_id_kontirozo left join "
                        "konyvelesi_cimek c on c.knyvcim_id = f.dim9_knyvcim_id left join k_telephely t on "
                        "t.telephely = f.dim4_kont_telephely"),
         QStringLiteral("where f.dim2_kont_datum >= :dattol and f.dim2_kont_datum < :datig and f.kont_kontirdat >= "
                        ":vdat"),
         QStringLiteral("order by c.knyvcim_nev, t.nev, f.kont_bizszam, f.kont_id")});
    BindDates();
    LedgerOpenWaiting(*m_query);
    KMSetGridAmountFormat(tv);
}

void Tutolagkonyvfrom::ShowDocument()
{
    if (RowCount() == 0)
        return;
    // The list carries no kind and no header ids, so the item is read again by its id.
    auto item = LedgerQuery({QStringLiteral("select * from fkv_forgalom where kont_id = :pid")});
    LedgerSetParam(*item, "pid", RepFieldText(m_query.get(), "KONT_ID").toLongLong());
    item->Open();
    // The item may have been deleted since the search; then there is no row, and the user gets a
    // message instead of an empty posting window.
    if (item->RecordCount() != 1) {
        AppMessageDlgByID(9001207, mtError, mbOK, QStringLiteral("A tétel nem található!"));
        return;
    }
    // The ledger's own column names this time, again in the order B, E, L, P, S, V.
    static const char *const names[6] = {"T_BANKFEJ_ID", "T_EGYEBFEJ_ID", "T_BEFEJ_ID",
                                         "T_PTARFEJ_ID", "T_SZLAFEJ_ID",  "K_VEGYES_FEJID"};
    const QString kind = RepFieldText(item.get(), "BIZONYLATTIPUS").trimmed();
    // Opening items are opened by year, taken as the first four characters of the date's text,
    // which therefore has to begin with the year.
    OpenPosting(kind, kind == u"N" ? RepFieldText(item.get(), "DIM2_KONT_DATUM").left(4)
                                   : headerOf(item.get(), kind, names));
}

// --- the ledger change log ------------------------------------------------------------

Tfkvforg_logfrom::Tfkvforg_logfrom(QWidget *owner)
    : TKMLedgerCheckForm(owner, {"fkvforg_logfrom", 9002733, "Megadott dátum utáni könyvelés logok", 9200096,
                                 "Dátum megadás", 9002734, "Törlés dátum a megadott után"})
{
    // Replaces the base class's setting. The setup names no document button, and ShowDocument() is
    // not overridden, so Enter and a double click do nothing in this window.
    m_printOrientation = 1;
    const QString amount = QStringLiteral(",##0;-,##0");
    SetColumns(
        {{QStringLiteral("MTYPE"), 9002740, QStringLiteral("Művelet"), false, false, true, 80},
         {QStringLiteral("DATETIME"), 9870085, QStringLiteral("Kontírozás dátuma"), false, false, true, 130},
         {QStringLiteral("K_UGYI_NEV"), 9870086, QStringLiteral("Ügyintéző"), false, false, true, 120},
         {QStringLiteral("KNYVCIM_NEV"), 9870080, QStringLiteral("Partner"), false, false, true, 160},
         {QStringLiteral("NEV"), 9870081, QStringLiteral("Telep"), false, false, true, 80},
         {QStringLiteral("BIZSZAM"), 9870082, QStringLiteral("Számlaszám"), false, false, true, 120},
         {QStringLiteral("BIZ_TYPE"), 9002730, QStringLiteral("Bizonylat fajta"), false, false, true, 90},
         {QStringLiteral("DIM2_KONT_DATUM"), 9870083, QStringLiteral("Teljesítés"), false, false, true, 95},
         {QStringLiteral("OSSZEG"), 9870049, QStringLiteral("Összeg"), false, false, true, 100, false, amount},
         {QStringLiteral("T_K"), 9870084, QStringLiteral("T/K"), false, false, true, 35},
         {QStringLiteral("TART"), 9002725, QStringLiteral("Tartozik főkönyvi szám"), false, false, true, 90},
         {QStringLiteral("KOV"), 9002726, QStringLiteral("Követel főkönyvi szám"), false, false, true, 90},
         {QStringLiteral("REGI_FKV_SZAM"), 9002736, QStringLiteral("Jelenlegi főkönyvi szám"), false, false, true, 90},
         {QStringLiteral("MEGJEGYZES"), 9002729, QStringLiteral("Megjegyzés"), false, false, true, 160}});
}

void Tfkvforg_logfrom::Search()
{
    // The labels are bound, so the kind and change texts follow the language.
    m_query->Close();
    // The log row is set against the item as it stands now. An inserted line is listed in any
    // case; another one only if its account differs from the present one: logged id 12 against 12
    // is left out, against 15 it is listed. For a deleted item the join finds nothing, nvl makes
    // that 0, and 12 against 0 is listed too. coalesce() shows the logged account number when no
    // present one exists, and t_k decides whether the number stands under debit or credit.
    m_query->SetSql(
        {QStringLiteral("select u.k_ugyi_nev, c.knyvcim_nev, t.nev, f.muvelet, coalesce(ff.dim1_kont_fkv_szam, "
                        "f.fkv_szam) regi_fkv_szam, f.osszeg, f.t_k, f.kont_id, f.bizszam, f.dim2_kont_datum, "
                        "f.datetime, case when f.t_k = 'T' then f.fkv_szam end tart, case when f.t_k = 'K' then "
                        "f.fkv_szam end kov, case f.bizonylattipus when 'S' then :pstrs when 'P' then :pstrp when "
                        "'B' then :pstrb when 'L' then :pstrl when 'E' then :pstre when 'N' then :pstrn else "
                        ":pstrelse end biz_type, case f.muvelet when 'D' then :ptorolt when 'I' then :puj else :pmod "
                        "end mtype, f.megjegyzes, f.bizonylattipus, f.bizonylatfej_id, f.biz_torzs_id"),
         QStringLiteral("from fkv_forg_log f left join fkv_forgalom ff on ff.kont_id = f.kont_id left join "
                        "konyvelesi_cimek c on c.knyvcim_id = f.dim9_knyvcim_id left join k_telephely t on "
                        "t.telephely = f.dim4_kont_telephely left join k_ugyintezok u on u.k_ugyi_id = f.del_ugyi_id"),
         QStringLiteral("where f.dim2_kont_datum >= :dattol and f.dim2_kont_datum < :datig and f.datetime >= :vdat "
                        "and (f.muvelet = 'I' or nvl(f.fkv_id, 0) <> nvl(ff.fkv_id, 0))"),
         QStringLiteral("order by f.datetime, f.log_id")});
    BindDates();
    struct Label
    {
        const char *name;
        int id;
        const char *text;
    };
    // Each name here has to match a parameter of the statement. A document kind without its own
    // "when", such as "V", gets the text of pstrelse.
    static constexpr Label labels[] = {{"pstrs", 9001426, "Számla"},        {"pstrp", 9001427, "Pénztár"},
                                       {"pstrb", 9001425, "Bank"},          {"pstrl", 9001428, "Belső bizonylat"},
                                       {"pstre", 9001429, "Vegyes kont."},  {"pstrn", 9002731, "Nyitó"},
                                       {"ptorolt", 9002737, "Törölt"},      {"puj", 9002738, "Új"},
                                       {"pmod", 9002739, "Módosított"},     {"pstrelse", 9001713, "Kontírozás"}};
    for (const Label &l : labels)
        LedgerSetParam(*m_query, l.name, GetLangText(l.id, QString::fromUtf8(l.text)));
    LedgerOpenWaiting(*m_query);
    KMSetGridAmountFormat(tv);
}

// --- the logged query conditions -------------------------------------------------------

Tlekerd_logfrom::Tlekerd_logfrom(QWidget *owner)
    : TKMLedgerCheckForm(owner, {"lekerd_logfrom", 9000541, "Lekérdezések feltételeinek megtekintése", 9200096,
                                 "Dátum megadás"})
{
    cbUgyintezo = new QComboBox(this);
    cbUgyintezo->setObjectName(QStringLiteral("cbUgyintezo"));
    cbUgyintezo->setMinimumWidth(180);
    // The blank first entry carries 0, which the statement reads as "all users".
    cbUgyintezo->addItem(QString(), 0);
    auto users = LedgerQuery({QStringLiteral("select k_ugyi_id, k_ugyi_nev from k_ugyintezok where deleted is null "
                                             "order by k_ugyi_nev")});
    RepGuarded(this, [&] {
        users->Open();
        for (users->First(); !users->Eof(); users->Next())
            cbUgyintezo->addItem(RepFieldText(users.get(), "K_UGYI_NEV").trimmed(),
                                 RepFieldText(users.get(), "K_UGYI_ID").toInt());
    });
    // After the dates, before "Keresés".
    const int at = m_top->indexOf(btnKereses);
    // Both inserts use the same index, so the caption, inserted second, pushes the box to the
    // right and ends up in front of it.
    m_top->insertWidget(at, cbUgyintezo);
    m_top->insertWidget(at, LedgerCaption(this, GetLangText(9634001, QStringLiteral("Ügyinté&ző:")), cbUgyintezo));
    SetColumns({{QStringLiteral("LK_ID"), 9634002, QStringLiteral("Feltételek"), false, false, false, 60, true},
                {QStringLiteral("CRE_DATE"), 9634003, QStringLiteral("Lekérdezés dátuma"), false, false, true, 130},
                {QStringLiteral("NEV"), 9634004, QStringLiteral("Lista neve"), false, false, true, 180},
                {QStringLiteral("K_UGYI_NEV"), 9634005, QStringLiteral("Lekérdező"), false, false, true, 130},
                {QStringLiteral("UGYI_ID_SID"), 9634006, QStringLiteral("SESSION száma"), false, false, true, 90},
                {QStringLiteral("KEPERNYONEV2"), 9634007, QStringLiteral("Feltétel neve"), false, false, true, 160},
                {QStringLiteral("KEPERNYONEV1"), 9634008, QStringLiteral("Feltétel értéke"), false, false, true,
                 200}});
    const QDate today = qiro::ClockNow().date();
    edDatTol->SetDate(qiro::ToDateTime(today));
    edDatIg->SetDate(qiro::ToDateTime(today));
}

void Tlekerd_logfrom::Search()
{
    m_query->Close();
    // With pugyi_id 0 the second half of the condition is true for every row and the user filter
    // drops out. The order by lk_id keeps the conditions of one query run together.
    m_query->SetSql({QStringLiteral("select l.*, u.k_ugyi_nev from k_riport_where_temp_log l left join k_ugyintezok u "
                                    "on u.k_ugyi_id = l.ugyi_id"),
                     QStringLiteral("where l.cre_date >= :dattol and l.cre_date < :datig and (l.ugyi_id = :pugyi_id "
                                    "or :pugyi_id = 0)"),
                     QStringLiteral("order by l.lk_id, l.cre_date")});
    BindDates();
    LedgerSetParam(*m_query, "pugyi_id", cbUgyintezo->currentData().toInt());
    LedgerOpenWaiting(*m_query);
    // Opens the groups after loading, so the conditions can be read at once.
    tv->FullExpand();
}

// Replaces the base text because the user's name belongs in the subtitle here; it is empty when
// all users are listed.
QString Tlekerd_logfrom::Subtitle() const
{
    return edDatTol->text() + u'-' + edDatIg->text() + u' ' + cbUgyintezo->currentText();
}

TFrm_kont_ellenor *ShowOneSidedCheck(QWidget *owner)
{
    // The static pointer lives on between calls. Each of the four functions has its own, so
    // windows of different types can be open side by side.
    static QPointer<TFrm_kont_ellenor> open;
    return showOnce(open, owner);
}

Tutolagkonyvfrom *ShowLaterPostings(QWidget *owner)
{
    static QPointer<Tutolagkonyvfrom> open;
    return showOnce(open, owner);
}

Tfkvforg_logfrom *ShowLedgerChangeLog(QWidget *owner)
{
    static QPointer<Tfkvforg_logfrom> open;
    return showOnce(open, owner);
}

Tlekerd_logfrom *ShowQueryConditionLog(QWidget *owner)
{
    static QPointer<Tlekerd_logfrom> open;
    return showOnce(open, owner);
}
