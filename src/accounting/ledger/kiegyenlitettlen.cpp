/*
 * Lists incoming invoices whose supplier-account line is not settled as of a chosen day, for a
 * range of VAT dates, and lets the user open an invoice's posting or print the list. A search
 * checks three date editors, binds them to one grouped query and opens it for the grid. Changing a
 * date closes the query, so rows shown belong to the dates beside them, and printing searches
 * again if needed. The window runs either modeless with free dates or modal with a fixed VAT
 * period. Both entry functions share one tracked instance.
 */
#include "accounting/ledger/kiegyenlitettlen.h"

#include "accounting/common/accountingservices.h"
#include "accounting/data/kmgridhelpers.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/reports/repwidgets.h"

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
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Shared by both entry functions. QPointer turns null by itself when the form is deleted, so no
// closing path has to reset it.
QPointer<TkiegyenlitettlenForm> g_instance;

// Per incoming invoice of the VAT range its supplier-account line (title SS) with its VAT
// lines (title SSA); listed while the settled part as of the last settlement date is more
// than a cent away from the line's amount. The amounts are the credit side's: a debit
// line's are negated.
QStringList unsettledSql()
{
    // Grouping by f.kont_id folds an invoice's VAT lines into one row: VAT of 1,000, 500 and 200
    // shows as 1,700. The left join with nvl keeps invoices without VAT lines, at 0, while one
    // without an SS line drops out. The filter compares absolute values: a line of 127,000 settled
    // as -100,000 differs by 27,000 and is listed; settled as -127,000 it differs by 0 and is not.
    // A debit line of 50,000 shows as -50,000. Another plain column selected here must also join
    // the group by.
    return {QStringLiteral("select c.knyvcim_nev, p.nev, t.t_szlafej_id, -get_kiegyenlites(f.kont_id, :vdat) kiegy,"),
            QStringLiteral("nvl(t.t_szlafej_afadat, t.t_szlafej_teljdat) t_szlafej_afadat,"),
            QStringLiteral("case f.kont_t_k when 'T' then -1 else 1 end * f.kont_osszeg kont_osszeg,"),
            QStringLiteral("case f.kont_t_k when 'T' then -1 else 1 end * nvl(sum(fa.kont_afaalap), 0) kont_afaalap,"),
            QStringLiteral("case f.kont_t_k when 'T' then -1 else 1 end * nvl(sum(fa.kont_osszeg), 0) afa,"),
            QStringLiteral("t.t_szlafej_bizszama, t.t_szlafej_keltdat, t.t_szlafej_teljdat,"),
            QStringLiteral("max(substr(v.from_date, 1, 10) || '-' || substr(v.to_date, 1, 10)) afalist,"),
            QStringLiteral("case f.kont_t_k when 'T' then -1 else 1 end * (f.kont_osszeg + nvl(t.betudott_eloleg, 0)) "
                           "eloleggel"),
            QStringLiteral("from talca_szamla_fej t"),
            QStringLiteral("join fkv_forgalom f on f.t_szlafej_id = t.t_szlafej_id and f.dim12_k_jogc_id = "
                           "(select x.k_jogc_id from fix_jogcimek x where x.kod = 'SS')"),
            QStringLiteral("left join fkv_forgalom fa on fa.t_szlafej_id = t.t_szlafej_id and fa.dim12_k_jogc_id = "
                           "(select x.k_jogc_id from fix_jogcimek x where x.kod = 'SSA')"),
            QStringLiteral("left join konyvelesi_cimek c on c.knyvcim_id = t.knyvcim_id"),
            QStringLiteral("left join k_telephely p on p.telephely = t.t_szlafej_telephely"),
            QStringLiteral("left join vat_list_rec v on v.list_id = fa.vat_list_id"),
            QStringLiteral("where t.beki_tipus = 'B' and t.t_szlafej_afadat >= :dattol and t.t_szlafej_afadat < :datig"),
            QStringLiteral("and abs(abs(get_kiegyenlites(f.kont_id, :vdat)) - f.kont_osszeg) > 0.01"),
            QStringLiteral("group by f.kont_id, c.knyvcim_nev, p.nev, t.t_szlafej_id, t.t_szlafej_afadat, "
                           "t.t_szlafej_teljdat, f.kont_t_k, f.kont_osszeg, t.t_szlafej_bizszama, t.t_szlafej_keltdat, "
                           "t.betudott_eloleg"),
            QStringLiteral("order by c.knyvcim_nev, p.nev, t.t_szlafej_bizszama")};
}

// An invalid date gives an empty text, so the print subtitle keeps its separators without a day.
QString dayText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

} // namespace

// Builds the controls and wires them, but runs no search; rows appear only after keres().
TkiegyenlitettlenForm::TkiegyenlitettlenForm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("kiegyenlitettlenForm"));
    setWindowTitle(GetLangText(9002506, QStringLiteral("Kiegyenlítettlen bejövő számlák")));
    m_query = LedgerQuery(unsettledSql());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());

    pnlFilter = new QWidget(this);
    pnlFilter->setObjectName(QStringLiteral("pnlFilter"));
    auto *filter = new QGridLayout(pnlFilter);
    filter->setContentsMargins(0, 0, 0, 0);
    dattol = new TZDateEdit(pnlFilter);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(pnlFilter);
    datig->setObjectName(QStringLiteral("datig"));
    vdat = new TZDateEdit(pnlFilter);
    vdat->setObjectName(QStringLiteral("vdat"));
    btnPeriod = KMMakeButton(pnlFilter, "btnPeriod", 9870040, "&---");
    btnKereses = KMMakeButton(pnlFilter, "btnKereses", 9870041, "Keresés");
    filter->addWidget(LedgerCaption(pnlFilter, GetLangText(9635001, QStringLiteral("Áfa dátum &tól")), dattol), 0, 0);
    filter->addWidget(dattol, 0, 1);
    filter->addWidget(LedgerCaption(pnlFilter, GetLangText(9635002, QStringLiteral("&ig")), datig), 0, 2);
    filter->addWidget(datig, 0, 3);
    filter->addWidget(btnPeriod, 0, 4);
    filter->addWidget(LedgerCaption(pnlFilter, GetLangText(9002505, QStringLiteral("Utolsó kiegyenlítés")), vdat), 0, 5);
    filter->addWidget(vdat, 0, 6);
    filter->addWidget(btnKereses, 0, 7);
    // Columns 0 to 7 hold controls, so the empty column 8 takes the spare width and keeps them to
    // the left.
    filter->setColumnStretch(8, 1);

    grid = new TZcxGrid(this);
    // The second section formats negatives, which do occur: the query negates the amounts of debit
    // lines.
    const QString amount = QStringLiteral(",##0;-,##0");
    // Column names match the query's field names, so an alias renamed in the SQL must be renamed
    // here too. The last column, the invoice id, is kept hidden.
    tv = CreateRegisterView(
        grid,
        {{QStringLiteral("KNYVCIM_NEV"), 9635003, QStringLiteral("Partner"), false, false, true, 180},
         {QStringLiteral("NEV"), 9635004, QStringLiteral("Telep"), false, false, true, 90},
         {QStringLiteral("T_SZLAFEJ_BIZSZAMA"), 9635005, QStringLiteral("Számlaszám"), false, false, true, 110},
         {QStringLiteral("T_SZLAFEJ_KELTDAT"), 9635006, QStringLiteral("Számla kelte"), false, false, true, 85},
         {QStringLiteral("T_SZLAFEJ_AFADAT"), 9635007, QStringLiteral("Áfa dátum"), false, false, true, 85},
         {QStringLiteral("T_SZLAFEJ_TELJDAT"), 9635008, QStringLiteral("Teljesítés"), false, false, true, 85},
         {QStringLiteral("KONT_AFAALAP"), 9635009, QStringLiteral("Nettó"), false, false, true, 100, false, amount},
         {QStringLiteral("AFA"), 9635010, QStringLiteral("ÁFA"), false, false, true, 90, false, amount},
         {QStringLiteral("KONT_OSSZEG"), 9635011, QStringLiteral("brutto"), false, false, true, 100, false, amount},
         {QStringLiteral("KIEGY"), 1005073, QStringLiteral("Kiegyenlítve"), false, false, true, 100, false, amount},
         {QStringLiteral("ELOLEGGEL"), 9635012, QStringLiteral("Végösszeg előleggel"), false, false, true, 110, false,
          amount},
         {QStringLiteral("AFALIST"), 9635013, QStringLiteral("Áfa időszak"), false, false, true, 150},
         {QStringLiteral("T_SZLAFEJ_ID"), 0, QStringLiteral("T_SZLAFEJ_ID"), false, false, false}},
        m_source.get());

    btnKontir = KMMakeButton(this, "btnKontir", 9750036, "Kontir");
    btnLista = KMMakeButton(this, "btnLista", 9750037, "Lista");
    btnKilepes = KMMakeButton(this, "btnKilepes", 9750022, "K&ilépés");
    auto *top = new QVBoxLayout;
    top->addWidget(pnlFilter);
    LedgerListLayout(this, top, grid, {btnKontir, btnLista}, btnKilepes);

    connect(btnKereses, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { keres(); }); });
    connect(btnPeriod, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { choosePeriod(); }); });
    connect(btnKontir, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { kontir(); }); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { RepGuarded(this, [this] { kontir(); }); });
    connect(btnLista, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { printList(); }); });
    // The modal window must end its exec() loop, hence reject(); the modeless one closes, and
    // WA_DeleteOnClose then deletes it.
    connect(btnKilepes, &QAbstractButton::clicked, this, [this] {
        m_query->Close();
        if (isModal())
            reject();
        else
            close();
    });
    // Dropping the result after an edit keeps old rows from standing, or being printed, under new
    // dates.
    for (TZDateEdit *d : {dattol, datig, vdat})
        connect(d, &QLineEdit::editingFinished, this, [this] { m_query->Close(); });
    resize(1180, 600);
}

TkiegyenlitettlenForm::~TkiegyenlitettlenForm()
{
    // The smart-pointer members are destroyed before the QWidget base deletes the child widgets,
    // so the view must let go of the data source first.
    tv->SetDataSource(nullptr);
}

TkiegyenlitettlenForm *TkiegyenlitettlenForm::Instance()
{
    return g_instance.data();
}

// Returns false, leaving the previous result as it was, when a date is missing or the range is
// reversed. Equal start and end are accepted and cover that one day.
bool TkiegyenlitettlenForm::keres()
{
    const QDate from = DeskDay(dattol), to = DeskDay(datig), last = DeskDay(vdat);
    if (!from.isValid() || !to.isValid() || !last.isValid()) {
        AppMessageDlgByID(9635014, mtWarning, mbOK,
                          QStringLiteral("Adja meg az áfa dátumok időszakát és az utolsó kiegyenlítés dátumát!"));
        return false;
    }
    if (from > to) {
        AppMessageDlgByID(9635015, mtWarning, mbOK,
                          QStringLiteral("Az időszak kezdete nem lehet későbbi a végénél!"));
        return false;
    }
    m_query->Close();
    LedgerSetParam(*m_query, "vdat", QDateTime(last, QTime(0, 0)));
    LedgerSetParam(*m_query, "dattol", QDateTime(from, QTime(0, 0)));
    // The query tests "< :datig", so the day after is bound: an end of 31 March becomes 1 April
    // 00:00, and times during 31 March still count.
    LedgerSetParam(*m_query, "datig", QDateTime(to.addDays(1), QTime(0, 0)));
    LedgerOpenWaiting(*m_query);
    KMSetGridAmountFormat(tv);
    return true;
}

// A closed query counts as 0 rows, which lets kontir() use this as its only check.
int TkiegyenlitettlenForm::RowCount() const
{
    return m_query->Active() ? m_query->RecordCount() : 0;
}

// The invoice id comes from the query's current record. Searching again afterwards rereads the
// amounts, so an invoice that no longer meets the filter leaves the list.
void TkiegyenlitettlenForm::kontir()
{
    if (RowCount() == 0)
        return;
    TPostingWindowRequest request;
    request.kind = QStringLiteral("S");
    request.key = RepFieldText(m_query.get(), "T_SZLAFEJ_ID");
    TAccountingServices::ShowPosting(request);
    keres();
}

// Sets the dates and locks the whole filter panel, including its search and period buttons. It
// does not search, so the caller must run keres() next. Nothing here unlocks the panel again.
void TkiegyenlitettlenForm::SetVatPeriod(const QDate &from, const QDate &to)
{
    dattol->SetDate(qiro::ToDateTime(from));
    datig->SetDate(qiro::ToDateTime(to));
    vdat->SetDate(qiro::ToDateTime(to.addDays(kSettlementDays)));
    pnlFilter->setEnabled(false);
}

void TkiegyenlitettlenForm::choosePeriod()
{
    if (!LedgerChoosePeriod(this, dattol, datig))
        return;
    // The settlement day follows the new end of the period, replacing one typed earlier. The close
    // is explicit because editingFinished reports the user's editing, not dates set by code.
    vdat->SetDate(qiro::ToDateTime(DeskDay(datig).addDays(kSettlementDays)));
    m_query->Close();
}

void TkiegyenlitettlenForm::printList()
{
    // An open result is printed as it stands, even with no rows; a closed one is searched first,
    // and refused dates stop the printing.
    if (!m_query->Active() && !keres())
        return;
    const QString subtitle = dayText(DeskDay(dattol)) + u'-' + dayText(DeskDay(datig)) + u' ' +
                             GetLangText(9002505, QStringLiteral("Utolsó kiegyenlítés")) + QStringLiteral(": ") +
                             dayText(DeskDay(vdat));
    ShowGridExportPrint(this, tv, GetLangText(9002506, QStringLiteral("Kiegyenlítettlen bejövő számlák")), subtitle,
                        true, true, QString(), QString(), 1);
}

// Brings an existing window to the front with its dates and rows untouched, otherwise creates a
// modeless one that deletes itself on closing.
void ShowUnsettledInvoices(QWidget *owner)
{
    if (TkiegyenlitettlenForm *open = g_instance.data()) {
        open->showNormal();
        open->raise();
        open->activateWindow();
        return;
    }
    auto *form = new TkiegyenlitettlenForm(owner ? owner : QApplication::activeWindow());
    form->setAttribute(Qt::WA_DeleteOnClose);
    g_instance = form;
    form->show();
}

// Blocks until the window is closed. An instance already open is reused, so its own dates are
// overwritten and it is gone afterwards.
void ShowUnsettledInvoicesForVatPeriod(QWidget *owner, const QDate &from, const QDate &to)
{
    if (!g_instance)
        g_instance = new TkiegyenlitettlenForm(owner ? owner : QApplication::activeWindow());
    // A guarded pointer, since the form could be destroyed while exec() runs its event loop, for
    // example along with its owner; the final delete then gets null and does nothing.
    QPointer<TkiegyenlitettlenForm> form = g_instance;
    // A list the user opened from the menu becomes the period's modal one.
    if (form->isVisible())
        form->hide();
    form->SetVatPeriod(from, to);
    form->keres();
    // Deletion is left to the line after exec(). The form must not be kept for reuse, because its
    // filter panel stays locked; once it is deleted g_instance is null and the next call builds a
    // fresh one.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->exec();
    delete form.data();
}
