/*
 * Lists the settlement links waiting on the tray and lets the user settle, invalidate or
 * reactivate them, select them by status, print them and open one in a detail dialog. A single
 * query feeds the grid: Refresh builds its SQL from the chosen view, dates and status texts, and
 * the actions read the current row back through field(). Settling and status changes run stored
 * procedures row by row, then the list is loaded again. Long loops pump events, so m_stop and
 * m_running are shared by the buttons, the Escape key and the loops. The detail dialog receives a
 * copied row and looks up both documents itself.
 */
#include "accounting/ledger/talcakapcsol.h"

#include "accounting/core/kmsettlementrules.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

struct StatusText
{
    // Bind name without the colon. It must match a placeholder in listSql, because Refresh binds
    // every row of the table to the query. A new status therefore needs a row here and a branch in
    // the case expression there.
    const char *param;
    int id;
    const char *text;
};
// The status texts the list shows, as the language store holds them.
constexpr StatusText kStatusTexts[] = {
    {"p0", 1006207, "Feldolgozásra vár"},   {"p1", 1006208, "Feldolgozás alatt"},
    {"p2", 1006209, "Partner ellenőrizve"}, {"p3", 1006210, "Bizonylatok ellenőrizve"},
    {"p4", 9001653, "Hibás kapcsolat"},     {"p5", 1006211, "Kiegyenlítésre vár"},
    {"p6", 1006212, "Kiegyenlítés alatt"},  {"py", 1005918, "Lezárt tételek"},
    {"px", 9001655, "Sikertelen"},          {"pd", 1000620, "Törölt"},
    {"pi", 1001161, "Ismeretlen"}};

// The selection entries and the status each stands for.
struct Selection
{
    int id;
    const char *text;
    // Compared with the first character of the STATUS column only, so any text after that
    // character plays no part in the selection.
    char16_t status;
};
// The combo box is filled in this order and SelectionStatus maps its index straight back: entry 0
// gives 'X', entry 1 gives '0'. An item added to the combo from elsewhere would shift that
// mapping.
constexpr Selection kSelections[] = {{9870030, "Feldolgozásra várók", u'X'},
                                     {9870031, "Nem könvelt, vagy hiányzó ind. bizonylatok", u'0'},
                                     {9870032, "Nem könvelt, vagy hiányzó fog. bizonylatok", u'1'},
                                     {9870033, "Már kiegyenlített ind. bizonylatok", u'2'},
                                     {9870034, "Már kiegyenlített fog. bizonylatok", u'3'},
                                     {9870035, "Eltérő főkönyvi számok", u'4'},
                                     {9870036, "Azonos főkönyvi oldalak", u'5'},
                                     {9870037, "Duplikált feladás", u'6'}};

// Builds the list query in pieces. The condition is pasted in as SQL text and not bound, so it
// must stay a fixed literal as in Refresh. The pieces carry no blanks at their ends, so whoever
// joins them has to keep them apart.
QStringList listSql(const QString &viewCondition)
{
    // STAT1 is put together in the query: status '3' with the error text "abc" gives the :p3 text
    // followed by " - abc". A first character without a branch gets the :pi text. Links whose two
    // sides are the same document are left out, and nvl makes two empty sides count as the same.
    // The upper date limit is exclusive.
    return {QStringLiteral("select t.t_kapcs_telephely, t.t_kapcs_kulsoid, t.t_kapcs_id, t.t_kapcs_biz1_type, "
                           "t.t_kapcs_biz1_kulsoid, t.t_kapcs_biz2_type, t.t_kapcs_biz2_kulsoid, t.t_kapcs_osszeg, "
                           "t.t_kapcs_kiegydat, t.t_kapcs_ugyi_id, t.t_kapcs_create, t.t_kapcs_beerkdat, t.k_ugyi_id, "
                           "t.kapcsolo_id, t.status, t.error_str,"),
            QStringLiteral("case substr(t.status, 1, 1) when '0' then :p0 when '1' then :p1 when '2' then :p2 when "
                           "'3' then :p3 when '4' then :p4 when '5' then :p5 when '6' then :p6 when 'Y' then :py when "
                           "'X' then :px when 'D' then :pd else :pi end || ' - ' || nvl(t.error_str, '') stat1,"),
            QStringLiteral("get_bizszama_kiegy(t.t_kapcs_biz1_type, t.t_kapcs_biz1_kulsoid, t.t_kapcs_telephely) "
                           "bizszam1, get_bizszama_kiegy(t.t_kapcs_biz2_type, t.t_kapcs_biz2_kulsoid, "
                           "t.t_kapcs_telephely) bizszam2"),
            QStringLiteral("from talca_kapcsolo t where ") + viewCondition,
            QStringLiteral("and not (nvl(t.t_kapcs_biz1_type, ' ') = nvl(t.t_kapcs_biz2_type, ' ') and "
                           "nvl(t.t_kapcs_biz1_kulsoid, ' ') = nvl(t.t_kapcs_biz2_kulsoid, ' ')) and t.kapcsolo_id is "
                           "null and t.t_kapcs_kiegydat >= :pdat1 and t.t_kapcs_kiegydat < :pdat2 and "
                           "abs(t.t_kapcs_osszeg) > :posszeg"),
            QStringLiteral("order by t.t_kapcs_kiegydat, t.t_kapcs_id")};
}

TZRadioButton *radio(QWidget *parent, const QString &text)
{
    auto *button = new TZRadioButton(parent);
    button->setText(text);
    return button;
}

// Tested when the buttons are enabled and again when an action starts, so a button state alone
// never decides whether a row is changed.
const char kTrayLinkRight[] = "konyvfunc_talca_kiegykapcs_edit";

} // namespace

TFrmTalcaKapcsolo::TFrmTalcaKapcsolo(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("FrmTalcaKapcsolo"));
    // Closing destroys the form, which is why ShowTrayLinks and SettleAll hold it through a
    // QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(GetLangText(9000630, QStringLiteral("Tálcára érkezett kiegyenlítési kapcsolatok")));
    // The query starts without SQL; Refresh supplies it before each opening.
    m_query = LedgerQuery({});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());

    auto *filter = new QGroupBox(this);
    auto *f = new QHBoxLayout(filter);
    rbFuggo = radio(filter, GetLangText(9870038, QStringLiteral("Függő tételek")));
    rbLezart = radio(filter, GetLangText(1005918, QStringLiteral("Lezárt tételek")));
    rbErvenytelen = radio(filter, GetLangText(9870039, QStringLiteral("Érvénytelenitett tételek")));
    // Set before the toggled signals are connected, so viewChanged does not run yet; the
    // constructor calls it itself once all the buttons exist.
    rbFuggo->setChecked(true);
    edDatTol = new TZDateEdit(filter);
    edDatIg = new TZDateEdit(filter);
    const QDate today = qiro::ClockNow().date();
    edDatTol->SetDate(qiro::ToDateTime(today));
    edDatIg->SetDate(qiro::ToDateTime(today));
    btnPeriod = NamedButton<TZButton>(filter, "btnPeriod", 9870040, "&---");
    btnKereses = NamedButton<TZButton>(filter, "btnKereses", 9870041, "Keresés");
    btnKereses->setDefault(true);
    for (QWidget *w : std::initializer_list<QWidget *>{rbFuggo, rbLezart, rbErvenytelen, edDatTol, edDatIg, btnPeriod,
                                                       btnKereses})
        f->addWidget(w);
    f->addStretch(1);

    grid = new TZcxGrid(this);
    const QString amount = QStringLiteral(",##0;-,##0");
    // The field names must match the columns and aliases of listSql. BIZSZAM1, BIZSZAM2 and STAT1
    // exist only as results computed in that query.
    tv = CreateRegisterView(
        grid,
        {{QStringLiteral("T_KAPCS_KIEGYDAT"), 9870042, QStringLiteral("Kiegyenlítés dátuma"), false, false, true, 110},
         {QStringLiteral("T_KAPCS_BIZ1_TYPE"), 9870043, QStringLiteral("Ind."), false, false, true, 40},
         {QStringLiteral("BIZSZAM1"), 9870044, QStringLiteral("Induló bizonylat"), false, false, true, 140},
         {QStringLiteral("T_KAPCS_BIZ2_TYPE"), 9870045, QStringLiteral("Fog."), false, false, true, 40},
         {QStringLiteral("BIZSZAM2"), 9870046, QStringLiteral("Fogadó bizonylat"), false, false, true, 140},
         {QStringLiteral("STAT1"), 9870047, QStringLiteral("Állapot"), false, false, true, 220},
         {QStringLiteral("T_KAPCS_TELEPHELY"), 9870048, QStringLiteral("Telephely"), false, false, true, 70},
         {QStringLiteral("T_KAPCS_OSSZEG"), 9870049, QStringLiteral("Összeg"), false, false, true, 100, false, amount}},
        m_source.get());
    // Settling and invalidating work on the selection, so several rows can be handled in one go.
    tv->SetMultiSelect(true);
    tv->OptionsView.ColumnAutoWidth = true;
    // Lets eventFilter turn Enter in the grid into opening the detail dialog.
    tv->installEventFilter(this);

    cbKijeloles = new TZComboBox(this);
    cbKijeloles->setObjectName(QStringLiteral("cbKijeloles"));
    for (const Selection &s : kSelections)
        cbKijeloles->addItem(GetLangText(s.id, QString::fromUtf8(s.text)));
    // Nothing is chosen at first, and the start button stays disabled until an entry is.
    cbKijeloles->setCurrentIndex(-1);
    btnKijelolStart = NamedButton<TZButton>(this, "btnKijelolStart", 9870050, "Kijelölés START");
    btnKijelolStart->setEnabled(false);
    btnErvenytelen = NamedButton<TZButton>(this, "btnErvenytelen", 9000872, "Érvénytelenítés");
    btnKiegyKijelolt = NamedButton<TZButton>(this, "btnKiegyKijelolt", 9870051, "Kijelöltek kiegyenlítse");
    btnKiegyMind = NamedButton<TZButton>(this, "btnKiegyMind", 9000874, "Lehetséges kiegyenlítések elvégzése");
    // Lets eventFilter catch Escape on this button while a full run is going on.
    btnKiegyMind->installEventFilter(this);
    btnNyomtat = NamedButton<TZButton>(this, "btnNyomtat", 9870052, "Nyomtatás");
    btnMegtekint = NamedButton<TZButton>(this, "btnMegtekint", 9870053, "Megtekint");
    btnKilepes = NamedButton<TZButton>(this, "btnKilepes", 9750022, "K&ilépés");
    auto *bottom = new QGridLayout;
    bottom->addWidget(new QLabel(GetLangText(9870054, QStringLiteral("Kijelölés:")), this), 0, 0);
    bottom->addWidget(cbKijeloles, 0, 1, 1, 2);
    bottom->addWidget(btnKijelolStart, 0, 3);
    bottom->addWidget(btnErvenytelen, 1, 0);
    bottom->addWidget(btnKiegyKijelolt, 1, 1);
    bottom->addWidget(btnKiegyMind, 1, 2);
    bottom->addWidget(btnNyomtat, 1, 3);
    bottom->addWidget(btnMegtekint, 1, 4);
    bottom->addWidget(btnKilepes, 1, 6);
    bottom->setColumnStretch(5, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filter);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);

    connect(btnKereses, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Refresh(); }); });
    for (TZRadioButton *r : {rbFuggo, rbLezart, rbErvenytelen})
        connect(r, &QAbstractButton::toggled, this, [this](bool on) {
            // A change of view toggles two buttons, one off and one on. Reacting only to the one
            // switched on runs viewChanged once.
            if (on)
                viewChanged();
        });
    connect(btnPeriod, &QAbstractButton::clicked, this, [this] {
        // The dialog works on copies, which go back into the editors only when it is confirmed.
        // The list itself stays as it is until the next search.
        QDate from = DeskDay(edDatTol), to = DeskDay(edDatIg);
        QString site;
        if (KMSelectPeriod(this, GetLangText(9001801, QStringLiteral("Kiegyenlítés dátuma")), from, to, false, site,
                           -1)) {
            edDatTol->SetDate(qiro::ToDateTime(from));
            edDatIg->SetDate(qiro::ToDateTime(to));
        }
    });
    // Also fires when SelectByStatus puts the index back to -1, which disables the start button
    // again.
    connect(cbKijeloles, &QComboBox::currentIndexChanged, this,
            [this](int index) { btnKijelolStart->setEnabled(index >= 0); });
    connect(btnKijelolStart, &QAbstractButton::clicked, this, [this] { SelectByStatus(); });
    connect(btnErvenytelen, &QAbstractButton::clicked, this,
            [this] { RepGuarded(this, [this] { InvalidateSelected(); }); });
    connect(btnKiegyKijelolt, &QAbstractButton::clicked, this,
            [this] { RepGuarded(this, [this] { SettleSelected(); }); });
    connect(btnKiegyMind, &QAbstractButton::clicked, this, [this] { SettleAll(); });
    connect(btnNyomtat, &QAbstractButton::clicked, this, [this] { Print(); });
    connect(btnMegtekint, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { ShowDetail(); }); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { RepGuarded(this, [this] { ShowDetail(); }); });
    connect(btnKilepes, &QAbstractButton::clicked, this, [this] {
        // A loop that is pumping events sees this flag after the current row and ends before it
        // takes another.
        m_stop = true;
        close();
    });
    resize(1000, 600);
    // Sets the button states for the initial view. It closes the query as well, so it has to come
    // before Refresh opens it.
    viewChanged();
    RepGuarded(this, [this] { Refresh(); });
}

TFrmTalcaKapcsolo::~TFrmTalcaKapcsolo()
{
    // The grid view is a child widget and outlives the members, which are destroyed first. It must
    // let go of the data source before that source disappears.
    tv->SetDataSource(nullptr);
}

// Maps a combo index to its status character. Entry 7 gives '6'; -1 and 8 lie outside the table
// and give a null QChar, which SelectByStatus takes as nothing chosen. The character '0' is not
// null, so entry 1 is valid.
QChar TFrmTalcaKapcsolo::SelectionStatus(int entry)
{
    return entry >= 0 && entry < int(std::size(kSelections)) ? QChar(kSelections[entry].status) : QChar();
}

// Adapts the buttons to the chosen view. Closed links can't be changed, and in the invalidated
// view the invalidate button becomes the reactivate button, matching the status InvalidateSelected
// then sends.
void TFrmTalcaKapcsolo::viewChanged()
{
    const bool closed = rbLezart->isChecked();
    const bool editable = !closed && HasRight(QString::fromLatin1(kTrayLinkRight), false);
    for (TZButton *b : {btnErvenytelen, btnKiegyKijelolt, btnKiegyMind})
        b->setEnabled(editable);
    btnErvenytelen->setText(rbErvenytelen->isChecked()
                                ? GetLangText(9001799, QStringLiteral("Újraaktiválás"))
                                : GetLangText(9000872, QStringLiteral("Érvénytelenítés")));
    // The loaded rows belong to the previous view. With the query closed RowCount returns 0, so no
    // action can hit them under the new captions before the next search.
    m_query->Close();
}

// Stands in for an open check too: a closed query counts as empty, so callers need only this one
// test.
int TFrmTalcaKapcsolo::RowCount() const
{
    return m_query->Active() ? m_query->RecordCount() : 0;
}

// Trimmed text of a column in the current row, or an empty string when there is no row, so it can
// be called while the query is closed.
QString TFrmTalcaKapcsolo::field(const char *name) const
{
    return RowCount() > 0 ? RepFieldText(m_query.get(), name).trimmed() : QString();
}

void TFrmTalcaKapcsolo::Refresh()
{
    m_running = false;
    m_stop = false;
    // Read before Close, because afterwards field() returns an empty string and the position would
    // be lost.
    const QString current = field("T_KAPCS_ID");
    m_query->Close();
    // Three separate sets: 'Y' is closed, 'D' is invalidated, and everything else, failed rows
    // with 'X' included, counts as pending.
    const QString view = rbLezart->isChecked()         ? QStringLiteral("t.status = 'Y'")
                         : rbErvenytelen->isChecked() ? QStringLiteral("t.status = 'D'")
                                                      : QStringLiteral("t.status not in ('Y', 'D')");
    m_query->SetSql(listSql(view));
    for (const StatusText &s : kStatusTexts)
        LedgerSetParam(*m_query, s.param, GetLangText(s.id, QString::fromUtf8(s.text)));
    LedgerSetParam(*m_query, "pdat1", QDateTime(DeskDay(edDatTol), QTime(0, 0)));
    // The last day is included by binding the start of the day after it. For 1 May to 1 May the
    // range runs from 1 May 00:00 up to, but not including, 2 May 00:00.
    LedgerSetParam(*m_query, "pdat2", QDateTime(DeskDay(edDatIg).addDays(1), QTime(0, 0)));
    const Tdata_mod *dm = Tdata_mod::Instance();
    // Only amounts whose absolute value exceeds the threshold for the default currency's decimals
    // are listed. Without a data module 0 decimals are assumed.
    LedgerSetParam(*m_query, "posszeg",
                   KMOpenAmountThreshold(dm ? dm->DefaultCurrencyData().currency_decimal : 0).ToDouble());
    m_query->Open();
    // Goes back to the earlier row by its key. If that row is no longer in the result, the outcome
    // of Locate is simply ignored. After a change of view there is no key to look for.
    if (!current.isEmpty())
        m_query->Locate(QStringLiteral("T_KAPCS_ID"), current.toLongLong(), {});
    tv->setFocus();
}

// Runs the call for each selected row and returns false if it was stopped. With three rows
// selected and a stop during the second, two calls are made and the third row is left alone. An
// empty selection returns true.
bool TFrmTalcaKapcsolo::forSelected(const std::function<void()> &call)
{
    // A copy of the selection, so the loop doesn't depend on what happens to the selection while
    // events are processed.
    const QList<int> rows = tv->SelectedRows();
    for (int row : rows) {
        // Grid rows without a record behind them are passed over.
        if (tv->RowPosition(row) < 0)
            continue;
        // The calls read their values through field(), that is from the current record, so the row
        // has to be focused first.
        tv->SetFocusedRowIndex(row);
        call();
        // Gives clicks a chance to arrive between two rows; without it m_stop could not change
        // during the loop.
        QCoreApplication::processEvents();
        if (m_stop)
            return false;
    }
    return true;
}

// Sends the current row's key, both documents and the site to the settlement procedure. The loaded
// row is not updated here, so callers reload the list afterwards.
void TFrmTalcaKapcsolo::settleCurrent()
{
    RunRegisterProc(QStringLiteral("KAPCS_KIEGYENLITES"),
                    {{QStringLiteral("pt_kapcso_id"), field("T_KAPCS_ID").toLongLong()},
                     {QStringLiteral("pbizid1"), field("T_KAPCS_BIZ1_KULSOID")},
                     {QStringLiteral("ptype1"), field("T_KAPCS_BIZ1_TYPE")},
                     {QStringLiteral("pbizid2"), field("T_KAPCS_BIZ2_KULSOID")},
                     {QStringLiteral("ptype2"), field("T_KAPCS_BIZ2_TYPE")},
                     {QStringLiteral("pkts"), field("T_KAPCS_TELEPHELY")}});
}

void TFrmTalcaKapcsolo::SettleSelected()
{
    // Event processing in SettleAll lets this button be clicked during a full run; the flag keeps
    // a second run from starting inside the first.
    if (m_running || !HasRight(QString::fromLatin1(kTrayLinkRight), true))
        return;
    m_stop = false;
    // A stopped run ends here with neither a reload nor a message. With no rows or no selection
    // the method carries on and still reports completion.
    if (RowCount() > 0 && !forSelected([this] { settleCurrent(); }))
        return;
    // Refresh returns to the row that is current when it starts. The settled row may drop out of
    // the view, so the following one is made current first.
    m_query->Next();
    Refresh();
    AppMessageDlgByID(9001797, mtInformation, mbOK, QStringLiteral("A kiegyenlítés lefutott."));
}

void TFrmTalcaKapcsolo::InvalidateSelected()
{
    if (m_running || !HasRight(QString::fromLatin1(kTrayLinkRight), true))
        return;
    m_stop = false;
    // In the invalidated view the button reactivates: 'X' puts the link back among the pending
    // ones. In the pending view 'D' moves it to the invalidated ones.
    const QString status = rbErvenytelen->isChecked() ? QStringLiteral("X") : QStringLiteral("D");
    if (RowCount() > 0 && !forSelected([this, status] {
            RunRegisterProc(QStringLiteral("set_status_kapcs_kiegyenlites"),
                            {{QStringLiteral("pt_kapcso_id"), field("T_KAPCS_ID").toLongLong()},
                             {QStringLiteral("pstatus"), status}});
        }))
        return;
    m_query->Next();
    Refresh();
}

void TFrmTalcaKapcsolo::SettleAll()
{
    // The same button starts and stops the run. A second click arrives through processEvents, only
    // sets the flag and returns to the loop, which then ends.
    if (m_running) {
        m_stop = true;
        return;
    }
    if (!HasRight(QString::fromLatin1(kTrayLinkRight), true))
        return;
    m_running = true;
    m_stop = false;
    btnKiegyMind->setText(GetLangText(9001798, QStringLiteral("Leállítás")));
    // The form may be destroyed while events are processed. The pointer then turns null, and the
    // loop returns without touching any member.
    const QPointer<TFrmTalcaKapcsolo> alive(this);
    try {
        // Goes through the whole loaded list from the first row, whatever is selected. RowCount is
        // tested in each round because the query can be closed while events are processed.
        for (m_query->First(); RowCount() > 0 && !m_query->Eof() && !m_stop; m_query->Next()) {
            settleCurrent();
            QCoreApplication::processEvents();
            if (!alive)
                return;
        }
    } catch (const Exception &) {
        // A failing row ends the run where it stands, without a word.
        m_running = false;
        btnKiegyMind->setText(GetLangText(9000874, QStringLiteral("Lehetséges kiegyenlítések elvégzése")));
        return;
    }
    // Makes the first row the one Refresh tries to find again, so the list comes back at its top.
    m_query->First();
    Refresh();
    AppMessageDlgByID(9001797, mtInformation, mbOK, QStringLiteral("A kiegyenlítés lefutott."));
    btnKiegyMind->setText(GetLangText(9000874, QStringLiteral("Lehetséges kiegyenlítések elvégzése")));
    m_running = false;
}

// Replaces the grid selection with the rows whose status begins with the chosen character. The
// third entry stands for '1', so it picks rows with status "1" as well as "1x".
void TFrmTalcaKapcsolo::SelectByStatus()
{
    const QChar wanted = SelectionStatus(cbKijeloles->currentIndex());
    if (wanted.isNull() || RowCount() == 0)
        return;
    m_stop = false;
    const TField *status = m_query->FindField(QStringLiteral("STATUS"));
    tv->ClearSelection();
    for (int row = 0; row < tv->RowCount() && !m_stop; ++row) {
        // Values are read by record position, so the current record doesn't have to move for each
        // row.
        const int at = tv->RowPosition(row);
        const QString text = at >= 0 ? m_query->ValueAt(at, status).toString() : QString();
        // An empty status is treated as a blank, which matches none of the selection entries.
        const QChar first = text.isEmpty() ? QChar(u' ') : text.at(0);
        if (at >= 0 && first == wanted)
            tv->selectionModel()->select(tv->model()->index(row, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCoreApplication::processEvents();
    }
    m_query->First();
    // Clears the choice, which also disables the start button through the combo's signal.
    cbKijeloles->setCurrentIndex(-1);
}

// Copies the current row as trimmed texts under the column names. The dialog works from that copy
// and needs neither the query nor its position.
void TFrmTalcaKapcsolo::ShowDetail()
{
    if (RowCount() == 0)
        return;
    QVariantMap link;
    for (const char *name : {"T_KAPCS_KIEGYDAT", "T_KAPCS_OSSZEG", "T_KAPCS_ID", "T_KAPCS_TELEPHELY",
                             "T_KAPCS_BIZ1_TYPE", "T_KAPCS_BIZ1_KULSOID", "T_KAPCS_BIZ2_TYPE", "T_KAPCS_BIZ2_KULSOID",
                             "T_KAPCS_BEERKDAT", "KAPCSOLO_ID", "STAT1", "K_UGYI_ID"})
        link.insert(QString::fromLatin1(name), field(name));
    ShowTrayLinkDetail(link);
}

void TFrmTalcaKapcsolo::Print()
{
    // The caption of the chosen view goes along to the printout, so it shows which set of links
    // was listed.
    const QString view = rbLezart->isChecked()         ? rbLezart->text()
                         : rbErvenytelen->isChecked() ? rbErvenytelen->text()
                                                      : rbFuggo->text();
    ShowGridExportPrint(this, tv, GetLangText(9001800, QStringLiteral("Tálcára érkezett kiegyenlítési kapcsolatok")),
                        view, true, true);
}

bool TFrmTalcaKapcsolo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == tv && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            RepGuarded(this, [this] { ShowDetail(); });
            return true;
        }
        // Escape is swallowed only during a run, where it means stop. At other times it goes on to
        // the form's usual handling.
        if (watched == btnKiegyMind && key->key() == Qt::Key_Escape && m_running) {
            m_stop = true;
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Keeps a single window: a second call brings the open one to the front. The owner counts only
// when the window is created.
TFrmTalcaKapcsolo *ShowTrayLinks(QWidget *owner)
{
    static QPointer<TFrmTalcaKapcsolo> open;
    if (!open) {
        open = new TFrmTalcaKapcsolo(owner ? owner : QApplication::activeWindow());
        // Changing window flags hides a visible widget in Qt, so this is done once, before show().
        open->setWindowFlag(Qt::Window);
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

// --- the detail dialog ---------------------------------------------------------------

namespace {

// Adds a captioned row and returns the empty value label, which ShowLink fills later. The parent
// owns the label.
QLabel *detailLabel(QFormLayout *form, QWidget *parent, const char *name, int id, const char *caption)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    form->addRow(GetLangText(id, QString::fromUtf8(caption)), label);
    return label;
}

// The number and customer of one side's document on the tray, by its kind.
QVariantMap sideDocument(const QString &kind, const QString &key)
{
    // The kind selects the tables. For S and L the key is that of the document head itself; for E,
    // P and B it is the key of an item, and the head is reached by a join. The address is
    // left-joined, so the number is found even without a customer.
    const QString k = kind.trimmed().toUpper();
    QString sql;
    if (k == u"S")
        sql = QStringLiteral("select h.t_szlafej_bizszama || ' - ' || h.t_szlafej_iktatszam bizszam, c.knyvcim_nev, "
                             "c.knyvcim_varos, c.knyvcim_utca from talca_szamla_fej h left join konyvelesi_cimek c on "
                             "c.knyvcim_id = h.knyvcim_id where h.t_szlafej_id = :pid");
    else if (k == u"E")
        sql = QStringLiteral("select h.t_egyebfej_bizszama bizszam, c.knyvcim_nev, c.knyvcim_varos, c.knyvcim_utca "
                             "from talca_egyeb_torzs t join talca_egyeb_fej h on h.t_egyebfej_id = t.t_egyebfej_id "
                             "left join konyvelesi_cimek c on c.knyvcim_id = t.knyvcim_id where t.t_etorzs_id = :pid");
    else if (k == u"P")
        sql = QStringLiteral("select h.t_ptarfej_bizszama bizszam, c.knyvcim_nev, c.knyvcim_varos, c.knyvcim_utca from "
                             "talca_penztar_torzs t join talca_penztar_fej h on h.t_ptarfej_id = t.t_ptarfej_id left "
                             "join konyvelesi_cimek c on c.knyvcim_id = h.knyvcim_id where t.t_ptorzs_id = :pid");
    else if (k == u"B")
        sql = QStringLiteral("select h.t_bankfej_bizszama bizszam, c.knyvcim_nev, c.knyvcim_varos, c.knyvcim_utca from "
                             "talca_bank_torzs t join talca_bank_fej h on h.t_bankfej_id = t.t_bankfej_id left join "
                             "konyvelesi_cimek c on c.knyvcim_id = t.knyvcim_id where t.t_btorzs_id = :pid");
    else if (k == u"L")
        sql = QStringLiteral("select h.t_befej_bizszama bizszam, c.knyvcim_nev, c.knyvcim_varos, c.knyvcim_utca from "
                             "talca_belsobiz_fej h left join konyvelesi_cimek c on c.knyvcim_id = h.knyvcim_id where "
                             "h.t_befej_id = :pid");
    // An unknown or empty kind runs no query. The empty map makes ShowLink display the "not found"
    // text.
    if (sql.isEmpty())
        return {};
    return RegisterQueryRow(sql, {{QStringLiteral("pid"), key}});
}

} // namespace

TfrmTkapcsTetel::TfrmTkapcsTetel(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frmTkapcsTetel"));
    setWindowTitle(GetLangText(9001835, QStringLiteral("Kapcsoló tétel részletező")));
    auto *form = new QFormLayout;
    lblDatum = detailLabel(form, this, "lblDatum", 9870017, "Dátum");
    lblOsszeg = detailLabel(form, this, "lblOsszeg", 9870049, "Összeg");
    lblTechId = detailLabel(form, this, "lblTechId", 9870055, "Technikai azonosító");
    lblTelephely = detailLabel(form, this, "lblTelephely", 9870048, "Telephely");
    auto *first = new QGroupBox(GetLangText(9870056, QStringLiteral("Inditó bizonylat")), this);
    auto *f1 = new QFormLayout(first);
    lblTipus1 = detailLabel(f1, first, "lblTipus1", 9870057, "Bizonylat tipus");
    lblAzon1 = detailLabel(f1, first, "lblAzon1", 9870058, "Bizonylat azonosító");
    lblBizszam1 = detailLabel(f1, first, "lblBizszam1", 9870005, "Bizonylat szám");
    auto *second = new QGroupBox(GetLangText(9870059, QStringLiteral("Fogadó bizonylat")), this);
    auto *f2 = new QFormLayout(second);
    lblTipus2 = detailLabel(f2, second, "lblTipus2", 9870057, "Bizonylat tipus");
    lblAzon2 = detailLabel(f2, second, "lblAzon2", 9870058, "Bizonylat azonosító");
    lblBizszam2 = detailLabel(f2, second, "lblBizszam2", 9870005, "Bizonylat szám");
    auto *customer = new QFormLayout;
    lblUgyfel = detailLabel(customer, this, "lblUgyfel", 9870060, "Ügyfél név");
    lblVaros = detailLabel(customer, this, "lblVaros", 9870061, "Város");
    lblCim = detailLabel(customer, this, "lblCim", 9870062, "Cím");
    btnRendben = NamedButton<TZButton>(this, "btnRendben", 9000097, "Rendben");
    btnRendben->setDefault(true);
    auto *sides = new QHBoxLayout;
    sides->addWidget(first);
    sides->addWidget(second);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnRendben);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(sides);
    layout->addLayout(customer);
    layout->addLayout(buttons);
    // Accepting only hides the dialog, so the same object can be filled and shown again.
    connect(btnRendben, &QAbstractButton::clicked, this, &QDialog::accept);
}

// Fills every label anew on each call, because the dialog is reused and would otherwise keep
// values of the previous link.
void TfrmTkapcsTetel::ShowLink(const QVariantMap &link)
{
    auto v = [&](const char *name) { return link.value(QString::fromLatin1(name)).toString(); };
    // Keeps the first ten characters, the length of a date such as 2024-05-01, and drops a time
    // part behind it.
    lblDatum->setText(v("T_KAPCS_KIEGYDAT").left(10));
    // An amount that is empty or not a number converts to 0.
    lblOsszeg->setText(FormatNumberText(QStringLiteral(",##0;-,##0"), v("T_KAPCS_OSSZEG").toDouble()));
    lblTechId->setText(v("T_KAPCS_ID"));
    lblTelephely->setText(v("T_KAPCS_TELEPHELY"));
    const QString site = v("T_KAPCS_TELEPHELY");
    // The tray tables are searched by a key made of site and document id: site "12" and id "345"
    // give "12.345".
    const QVariantMap a = sideDocument(v("T_KAPCS_BIZ1_TYPE"), site + u'.' + v("T_KAPCS_BIZ1_KULSOID"));
    const QVariantMap b = sideDocument(v("T_KAPCS_BIZ2_TYPE"), site + u'.' + v("T_KAPCS_BIZ2_KULSOID"));
    const QString notFound = GetLangText(9001839, QStringLiteral("Nem található"));
    auto number = [&](const QVariantMap &side) {
        const QString n = side.value(QStringLiteral("BIZSZAM")).toString().trimmed();
        return n.isEmpty() ? notFound : n;
    };
    lblTipus1->setText(v("T_KAPCS_BIZ1_TYPE"));
    lblAzon1->setText(v("T_KAPCS_BIZ1_KULSOID"));
    lblBizszam1->setText(number(a));
    lblTipus2->setText(v("T_KAPCS_BIZ2_TYPE"));
    lblAzon2->setText(v("T_KAPCS_BIZ2_KULSOID"));
    lblBizszam2->setText(number(b));
    // Takes a column from the first document and, if it is blank there, from the second. This is
    // decided for each column separately, so a name may come from one side and a town from the
    // other.
    auto either = [&](const char *column) {
        const QString first = a.value(QString::fromLatin1(column)).toString().trimmed();
        return first.isEmpty() ? b.value(QString::fromLatin1(column)).toString().trimmed() : first;
    };
    lblUgyfel->setText(either("KNYVCIM_NEV"));
    lblVaros->setText(either("KNYVCIM_VAROS"));
    lblCim->setText(either("KNYVCIM_UTCA"));
}

void ShowTrayLinkDetail(const QVariantMap &link)
{
    // The dialog belongs to the window that was active when it was created. If that window is
    // destroyed, the dialog goes with it, the pointer turns null and the next call creates a new
    // one.
    static QPointer<TfrmTkapcsTetel> dialog;
    if (!dialog)
        dialog = new TfrmTkapcsTetel(QApplication::activeWindow());
    // Must come before exec(), which returns only when the dialog is closed.
    dialog->ShowLink(link);
    dialog->exec();
}
