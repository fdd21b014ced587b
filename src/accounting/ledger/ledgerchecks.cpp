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
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QVariant dayStart(const QDate &day)
{
    return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime));
}

// The document of a turnover row's header ids by its kind letter.
QString headerOf(const TZRpcClientDBQuery *q, const QString &kind, const char *const names[6])
{
    static const char kinds[] = "BELPSV";
    const int at = kind.isEmpty() ? -1 : int(QByteArray(kinds).indexOf(kind.at(0).toLatin1()));
    return at < 0 ? QString() : RepFieldText(q, names[at]).trimmed();
}

template <class Form> Form *showOnce(QPointer<Form> &open, QWidget *owner)
{
    if (!open) {
        open = new Form(owner ? owner : QApplication::activeWindow());
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->setWindowFlag(Qt::Window);
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

} // namespace

TKMLedgerCheckForm::TKMLedgerCheckForm(QWidget *owner, const Setup &setup) : TZForm(owner)
{
    SetName(QString::fromLatin1(setup.name));
    m_titleId = setup.titleId;
    m_title = GetLangText(setup.titleId, QString::fromUtf8(setup.title));
    setWindowTitle(m_title);
    m_query = LedgerQuery({});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    edDatTol = new TZDateEdit(this);
    edDatIg = new TZDateEdit(this);
    btnPeriod = NamedButton<TZButton>(this, "btnPeriod", 9870040, "&---");
    btnKereses = NamedButton<TZButton>(this, "btnKereses", 9870076, "Keresé&s");
    btnKereses->setDefault(true);
    auto *top = new QHBoxLayout;
    top->addWidget(LedgerCaption(this, GetLangText(9870069, QStringLiteral("&Dátumtól")), edDatTol));
    top->addWidget(edDatTol);
    top->addWidget(LedgerCaption(this, GetLangText(9870070, QStringLiteral("dátumi&g")), edDatIg));
    top->addWidget(edDatIg);
    top->addWidget(btnPeriod);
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
    btnBizonylat = NamedButton<TZButton>(this, "btnBizonylat", setup.documentId, setup.document);
    btnKilepes = NamedButton<TZButton>(this, "btnKilepes", 9750022, "K&ilépés");
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnBizonylat);
    bottom->addWidget(btnLista);
    bottom->addStretch(1);
    bottom->addWidget(btnKilepes);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    const QString periodCaption = GetLangText(setup.periodCaptionId, QString::fromUtf8(setup.periodCaption));
    connect(btnPeriod, &QAbstractButton::clicked, this, [this, periodCaption] {
        QDate from = DeskDay(edDatTol), to = DeskDay(edDatIg);
        if (!from.isValid())
            from = qiro::ClockNow().date();
        if (!to.isValid())
            to = from;
        QString site;
        if (!KMSelectPeriod(this, periodCaption, from, to, false, site, -1))
            return;
        edDatTol->SetDate(qiro::ToDateTime(from));
        edDatIg->SetDate(qiro::ToDateTime(to));
        // The entry date follows twenty days after the range.
        if (edVDat)
            edVDat->SetDate(qiro::ToDateTime(to.addDays(20)));
    });
    connect(btnKereses, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Search(); }); });
    connect(btnBizonylat, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { ShowDocument(); }); });
    connect(btnLista, &QAbstractButton::clicked, this, [this] { PrintList(); });
    connect(btnKilepes, &QAbstractButton::clicked, this, [this] {
        m_query->Close();
        close();
    });
    resize(960, 560);
}

TKMLedgerCheckForm::~TKMLedgerCheckForm()
{
    if (tv)
        tv->SetDataSource(nullptr);
}

void TKMLedgerCheckForm::SetColumns(const QList<TRegisterColumn> &columns)
{
    tv = CreateRegisterView(grid, columns, m_source.get());
    tv->installEventFilter(this);
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { RepGuarded(this, [this] { ShowDocument(); }); });
}

int TKMLedgerCheckForm::RowCount() const
{
    return m_query->Active() ? m_query->RecordCount() : 0;
}

void TKMLedgerCheckForm::PrintList()
{
    QString subtitle = edDatTol->text() + u'-' + edDatIg->text();
    if (edVDat)
        subtitle += u' ' + m_laterCaption + QStringLiteral(": ") + edVDat->text();
    ShowGridExportPrint(this, tv, m_title, subtitle, true, true);
}

void TKMLedgerCheckForm::OpenPosting(const QString &kind, const QString &headerId)
{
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
    SetColumns({{QStringLiteral("BIZONYLATTIPUS"), 9870004, QStringLiteral("Bizonylat tipus"), false, false, true, 90},
                {QStringLiteral("BIZSZAM"), 9870005, QStringLiteral("Bizonylatszám"), false, false, true, 160},
                {QStringLiteral("DIM2"), 9870078, QStringLiteral("Könyvelési dátum"), false, false, true, 110},
                {QStringLiteral("T_OSSZEG"), 9870006, QStringLiteral("Tartozik"), false, false, true, 120, false, amount},
                {QStringLiteral("K_OSSZEG"), 9870007, QStringLiteral("Követel"), false, false, true, 120, false,
                 amount}});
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
    LedgerSetParam(*m_query, "pdate1", dayStart(DeskDay(edDatTol)));
    LedgerSetParam(*m_query, "pdate2", dayStart(DeskDay(edDatIg).addDays(1)));
    LedgerOpenWaiting(*m_query);
}

void TFrm_kont_ellenor::ShowDocument()
{
    if (RowCount() == 0)
        return;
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
    m_query->SetSql(
        {QStringLiteral("select distinct f.kont_osszeg, f.kont_t_k, f.kont_id, f.kont_bizszam, f.dim2_kont_datum, "
                        "f.kont_kontirdat, u.k_ugyi_nev, c.knyvcim_nev, t.nev"),
         QStringLiteral("from fkv_forgalom f left join k_ugyintezok u on u.k_ugyi_id = f.k_ugyi_id_kontirozo left join "
                        "konyvelesi_cimek c on c.knyvcim_id = f.dim9_knyvcim_id left join k_telephely t on "
                        "t.telephely = f.dim4_kont_telephely"),
         QStringLiteral("where f.dim2_kont_datum >= :dattol and f.dim2_kont_datum < :datig and f.kont_kontirdat >= "
                        ":vdat"),
         QStringLiteral("order by c.knyvcim_nev, t.nev, f.kont_bizszam, f.kont_id")});
    LedgerSetParam(*m_query, "dattol", dayStart(DeskDay(edDatTol)));
    LedgerSetParam(*m_query, "datig", dayStart(DeskDay(edDatIg).addDays(1)));
    LedgerSetParam(*m_query, "vdat", dayStart(DeskDay(edVDat)));
    LedgerOpenWaiting(*m_query);
    KMSetGridAmountFormat(tv);
}

void Tutolagkonyvfrom::ShowDocument()
{
    if (RowCount() == 0)
        return;
    auto item = LedgerQuery({QStringLiteral("select * from fkv_forgalom where kont_id = :pid")});
    LedgerSetParam(*item, "pid", RepFieldText(m_query.get(), "KONT_ID").toLongLong());
    item->Open();
    if (item->RecordCount() != 1) {
        AppMessageDlgByID(9001207, mtError, mbOK, QStringLiteral("A tétel nem található!"));
        return;
    }
    static const char *const names[6] = {"T_BANKFEJ_ID", "T_EGYEBFEJ_ID", "T_BEFEJ_ID",
                                         "T_PTARFEJ_ID", "T_SZLAFEJ_ID",  "K_VEGYES_FEJID"};
    const QString kind = RepFieldText(item.get(), "BIZONYLATTIPUS").trimmed();
    OpenPosting(kind, kind == u"N" ? RepFieldText(item.get(), "DIM2_KONT_DATUM").left(4)
                                   : headerOf(item.get(), kind, names));
}

TFrm_kont_ellenor *ShowOneSidedCheck(QWidget *owner)
{
    static QPointer<TFrm_kont_ellenor> open;
    return showOnce(open, owner);
}

Tutolagkonyvfrom *ShowLaterPostings(QWidget *owner)
{
    static QPointer<Tutolagkonyvfrom> open;
    return showOnce(open, owner);
}
