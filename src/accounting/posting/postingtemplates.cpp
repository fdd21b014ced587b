/*
 * Keeps a list of posting templates in which a head holds rows, and a row pairs a debit item with
 * a credit item. The register lists the heads and opens the head window modally, which lists the
 * rows and opens the row window in turn. Changes go to the server through stored procedures,
 * except the account number and dimension values of an item, which are plain updates. After a
 * change the lists are queried again and the cursor is put back by a remembered id. The head
 * window has no id of its own: it reads the register's Mode, CurrentId and current row, so the
 * register must set these first. The log window is a carrier for a query and a grid that are
 * passed to the grid print.
 */
#include "accounting/posting/postingtemplates.h"
#include "framework/ui/smallhelpers.h"

#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmlistoptions.h"
#include "accounting/posting/dmkontirozas.h"
#include "accounting/posting/ownitemeditor.h"

#include "base/clock.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zdbgrid.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The view right matters when the register is opened, where the edit right will do as well. The
// handlers that insert, change, delete or restore test the edit right again themselves, so a user
// with the view right alone can open the list and look at a template.
const QString kTemplatesView = QStringLiteral("konyvfunc_kontirozasok_lek");
const QString kTemplatesEdit = QStringLiteral("konyvfunc_kontirozasok_edit");

// The one modeless register. It is deleted when it closes, and QPointer then turns null by itself,
// so the next opening builds a new window. A plain pointer would still look set and lead to a
// destroyed window.
QPointer<Tkontirfrom> g_register;

// Auto-default is switched off because QDialog would otherwise let Enter press whichever push
// button holds or follows the focus. A button that should react to Enter has to be made the
// default explicitly by its window.
QPushButton *templateButton(QWidget *parent, const char *name, int id, const char *text)
{
    auto *b = new QPushButton(GetLangText(id, QString::fromUtf8(text)), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// An id of 0 gives a column without a title, as for ID in the register. A width of 0 leaves the
// column at the width the grid gives it.
void templateColumn(TZDBGrid *grid, const char *field, int id, const char *title, int width = 0)
{
    TZColumn *c = grid->AddColumn();
    c->SetFieldName(QString::fromLatin1(field));
    c->SetTitleCaption(id ? GetLangText(id, QString::fromUtf8(title)) : QString());
    if (width > 0)
        c->SetWidth(width);
}

// Null when there is no posting data module. The row window tests for this before it loads the
// sites or the stored values of an item.
TZRpcClientDBSession *templateSession()
{
    TdmKontirozas *m = TdmKontirozas::Ensure();
    return m ? m->Session() : nullptr;
}

// The id that goes into the pkezelo parameter of the saving procedures. It is 0 when the
// accounting data module does not exist.
int clerk()
{
    const TKMDataModule *km = TKMDataModule::Instance();
    return km ? km->AccountingUserId() : 0;
}

// Replaces the whole parameter, with its type and direction, and not just its value. A null
// QVariant can be passed to send SQL null, as is done for a row without a site.
void inParam(TZRpcClientDBStoredProc *sp, const QString &name, TFieldType type, const QVariant &value)
{
    sp->ParamByName(name) = {name, type, qiro::ParamType::Input, value};
}

// A server error of an action is shown; the window stays as it was.
template <typename F>
void templateAction(F &&action)
{
    // The error ends the action at the failing call, so the steps after it, such as reloading the
    // list or closing the window, do not run. Handlers can therefore be written without checks
    // after each server call. Exceptions of other types pass through.
    try {
        action();
    } catch (const Exception &e) {
        ShowActionError(e);
    }
}

// Any answer other than OK counts as a refusal, closing the message box included.
bool confirmed(int id, const char *text)
{
    return AppMessageDlg(GetLangText(id, QString::fromUtf8(text)), mtConfirmation, mbOK | mbCancel, mbCancel) == mrOk;
}

} // namespace

// --- register -------------------------------------------------------------------------

Tkontirfrom::Tkontirfrom(QWidget *owner, bool chooseMode) : QDialog(owner), ChooseMode(chooseMode)
{
    setObjectName(QStringLiteral("kontirfrom"));
    setWindowTitle(GetLangText(9600020, QStringLiteral("Kontirozások karbantartása")));
    // The query starts without a statement. frissit() sets the text at each load, because the
    // condition depends on the check box for deleted heads.
    m_kontq = KMMakeQuery(templateSession(), {});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_kontq.get());
    fokszgr = new TZDBGrid(this);
    fokszgr->setObjectName(QStringLiteral("fokszgr"));
    templateColumn(fokszgr, "ID", 0, "");
    // The names are what the list is read by: they get the room.
    templateColumn(fokszgr, "MEGNEVEZES", 9600021, "Megnevezés", 300);
    templateColumn(fokszgr, "UT_MOD_DAT", 9600022, "Utolsó mód.", 140);
    templateColumn(fokszgr, "K_UGYI_NEV", 9600023, "Módosító", 160);
    templateColumn(fokszgr, "TOROLT", 9600024, "Törölt");
    fokszgr->SetDataSource(m_source.get());
    btnFelvitel = templateButton(this, "btnFelvitel", 9600025, "Felvitel");
    btnModositas = templateButton(this, "btnModositas", 9600026, "Módosítás");
    btnLeker = templateButton(this, "btnLeker", 9600027, "Megtekintés");
    btnTorles = templateButton(this, "btnTorles", 9001350, "Töröltté tesz");
    btnBezaras = templateButton(this, "btnBezaras", 9600028, "Bezárás");
    btnMegfelelo = templateButton(this, "btnMegfelelo", 9000112, "&Megfelelő");
    // In choose mode this is the default button, but Enter pressed in the grid still opens the
    // view: the event filter takes the key before the dialog sees it. Enter accepts the choice
    // when the focus is on a control without the filter, such as the check box.
    btnMegfelelo->setVisible(chooseMode);
    btnMegfelelo->setDefault(chooseMode);
    btnShowLog = templateButton(this, "btnShowLog", 9600043, "Eseménynapló");
    BitBtn1 = templateButton(this, "BitBtn1", 9600044, "&Lista");
    BitBtn1->setToolTip(GetLangText(9600045, QStringLiteral("Lista az élő törzsről")));
    cbxToroltekis = new QCheckBox(GetLangText(9600029, QStringLiteral("Törölttek is látszanak")), this);
    cbxToroltekis->setObjectName(QStringLiteral("cbxToroltekis"));
    lblHint = new QLabel(this);
    lblHint->setText(chooseMode ? GetLangText(9200295, QStringLiteral("Kiválasztás <Megfelelő>,")) +
                                      GetLangText(9001365, QStringLiteral(" Megtekintés <ENTER>,")) +
                                      GetLangText(9200047, QStringLiteral(" Kilépés <ESC>"))
                                : GetLangText(9600030, QStringLiteral("  Felvitel <INS>,   Módosítás <CTRL-ENTER>,   "
                                                                      "Töröltté tesz <DEL>,   Bezárás < ESC >")));
    if (chooseMode)
        setWindowTitle(GetLangText(9001514, QStringLiteral("Kontírozási sablon választása")));
    auto *buttons = new QHBoxLayout;
    for (QWidget *w :
         std::initializer_list<QWidget *>{btnFelvitel, btnModositas, btnLeker, btnTorles, cbxToroltekis, btnShowLog, BitBtn1})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(btnMegfelelo);
    buttons->addWidget(btnBezaras);
    auto *l = new QVBoxLayout(this);
    l->addWidget(fokszgr, 1);
    l->addLayout(buttons);
    l->addWidget(lblHint);
    resize(820, 520);
    connect(btnFelvitel, &QPushButton::clicked, this, [this] { templateAction([this] { btnFelvitelClick(); }); });
    connect(btnModositas, &QPushButton::clicked, this, [this] { templateAction([this] { btnModositasClick(); }); });
    connect(btnLeker, &QPushButton::clicked, this, [this] { templateAction([this] { btnLekerClick(); }); });
    connect(fokszgr, &QAbstractItemView::doubleClicked, this, [this] { templateAction([this] { btnLekerClick(); }); });
    connect(btnTorles, &QPushButton::clicked, this, [this] { templateAction([this] { btnTorlesClick(); }); });
    connect(btnBezaras, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnShowLog, &QPushButton::clicked, this, [this] { templateAction([this] { btnShowLogClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { templateAction([this] { BitBtn1Click(); }); });
    connect(btnMegfelelo, &QPushButton::clicked, this, [this] {
        // An empty list must not end as an accepted choice. The caller reads RowId() after the
        // window has closed, which works because the query stays open as long as the dialog object
        // exists.
        if (RowId() > 0)
            accept();
    });
    connect(cbxToroltekis, &QCheckBox::toggled, this, [this] {
        templateAction([this] { frissit(); });
        // The check box has no event filter, so Insert, Delete and Enter would not work as list
        // keys while it held the focus.
        fokszgr->setFocus();
    });
    // The list keys work from the grid and from the five buttons of the loop below. On such a
    // button Enter opens the current row instead of pressing the button, while Space still presses
    // it.
    fokszgr->installEventFilter(this);
    for (QPushButton *b : {btnFelvitel, btnModositas, btnLeker, btnTorles, btnBezaras})
        b->installEventFilter(this);
    // The callback captures this window, so the destructor has to clear it before the members go.
    m_kontq->AfterScroll = [this](TDataSet *) { dstcsopDataChange(); };
    templateAction([this] { frissit(); });
}

Tkontirfrom::~Tkontirfrom()
{
    // The query and the data source are members and are destroyed right after this body, while the
    // grid is a child widget that lives until the base class destructor. Without detaching, the
    // grid would be left with a data source that no longer exists.
    fokszgr->SetDataSource(nullptr);
    m_kontq->AfterScroll = nullptr;
}

int Tkontirfrom::RowId() const
{
    // 0 stands for no row, whether the query is closed or its result is empty. The handlers and
    // the button states rely on this and do not test the query themselves.
    return m_kontq->Active() && !m_kontq->IsEmpty() ? PostingFieldValue(m_kontq.get(), QStringLiteral("ID")).toInt()
                                                     : 0;
}

void Tkontirfrom::frissit()
{
    // Deleted heads show only with the box ticked.
    m_kontq->Close();
    // The name of a head is not in kontir_fej but in params_name, by language. The outer joins
    // keep a head in the list when it has no name in the current language or its clerk is unknown;
    // those cells are then empty. A null torolt counts as live.
    m_kontq->SetSql({QStringLiteral("select kf.id, :langid langid, p.description megnevezes, kf.kezelo, kf.ut_mod_dat, "
                                    "kf.torolt, u.k_ugyi_nev"),
                     QStringLiteral("from kontir_fej kf left join params_name p on p.table_id = 'KONTIR_FEJ' and "
                                    "p.lang_id = :langid and p.record_id = kf.id"),
                     QStringLiteral("left join k_ugyintezok u on u.k_ugyi_id = kf.kezelo"),
                     cbxToroltekis->isChecked() ? QStringLiteral("where 1 = 1")
                                                : QStringLiteral("where nvl(kf.torolt, 'N') <> 'Y'"),
                     QStringLiteral("order by kf.id")});
    SetPostingQueryParam(*m_kontq, QStringLiteral("langid"), TKMDataModule::CurrentLangId());
    m_kontq->Open();
    // CurrentId is the head last worked on. Reopening the query loses the cursor, so the row is
    // looked up again. With 0, before anything was opened or saved, there is nothing to look for.
    if (CurrentId > 0)
        m_kontq->Locate(QStringLiteral("ID"), CurrentId, 0);
    // Called directly as well as from AfterScroll, so that the buttons and the delete caption
    // match the new result even if opening it raised no scroll, for example with an empty list.
    dstcsopDataChange();
}

void Tkontirfrom::dstcsopDataChange()
{
    const bool any = RowId() > 0;
    // One button both deletes and restores, and its caption follows the flag of the current row.
    // btnTorlesClick() reads the same flag again, so caption and action agree. The value is
    // trimmed because a fixed-length column may pad it with blanks.
    const bool deleted = any && PostingFieldText(m_kontq.get(), QStringLiteral("TOROLT")).trimmed() == QLatin1String("Y");
    btnTorles->setText(deleted ? GetLangText(9001351, QStringLiteral("Visszaállít"))
                               : GetLangText(9001350, QStringLiteral("Töröltté tesz")));
    btnTorles->setEnabled(any);
    btnModositas->setEnabled(any);
    btnLeker->setEnabled(any);
    btnMegfelelo->setEnabled(any);
}

void Tkontirfrom::openHead(const QString &mode)
{
    // Must be set before the head window runs: its HeadId(), showEvent() and save handler read the
    // mode from the register, not from a copy.
    Mode = mode;
    Tkont_fej_from head(this, this);
    static const struct
    {
        const char *mode;
        int caption;
        const char *text;
    } captions[] = {{"I", 9000733, "Kontírozás felvitele"},
                    {"U", 9001511, "Kontírozás módosítása"},
                    {"S", 9001513, "Kontírozás megtekintése"}};
    for (const auto &c : captions) {
        if (mode == QLatin1String(c.mode))
            head.setWindowTitle(GetLangText(c.caption, QString::fromUtf8(c.text)));
    }
    if (mode == QLatin1String("I")) {
        head.btnFelir->setText(GetLangText(1005021, QStringLiteral("Felír")));
        // A new head has no id yet, so its rows cannot be stored. The row controls stay disabled
        // until btnFelirClick() has saved the name.
        head._setEnabled(false);
    } else {
        head.ebxMegnevezes->setText(PostingFieldText(m_kontq.get(), QStringLiteral("MEGNEVEZES")));
        if (mode == QLatin1String("U"))
            head.btnFelir->setText(GetLangText(9001512, QStringLiteral("&Módosít")));
        // The rows are not loaded at this point, so this enables the grid, the insert button and
        // the check box but leaves modify and delete disabled. Loading the rows decides about
        // those two.
        head._setEnabled(true);
    }
    if (mode == QLatin1String("S")) {
        // The view changes nothing.
        for (QWidget *w : std::initializer_list<QWidget *>{head.btnFelir, head.btnFelvitel, head.btnModositas,
                                                           head.btnTorles, head.ebxMegnevezes})
            w->setEnabled(false);
        // showEvent() loads the rows in mode U alone, so the view has to load them here. frissit()
        // ends by enabling the row buttons again, which is why they are disabled a second time
        // after it.
        head.frissit();
        for (QWidget *w : std::initializer_list<QWidget *>{head.btnFelvitel, head.btnModositas, head.btnTorles})
            w->setEnabled(false);
    }
    head.exec();
    fokszgr->setFocus();
}

void Tkontirfrom::btnFelvitelClick()
{
    if (!HasRight(kTemplatesEdit, true))
        return;
    openHead(QStringLiteral("I"));
    // Runs whether the window was saved or cancelled. After a save CurrentId already holds the new
    // head's id, so the reload lands on it; after a cancel the cursor goes back to the head worked
    // on before.
    frissit();
}

void Tkontirfrom::btnModositasClick()
{
    if (!HasRight(kTemplatesEdit, true) || RowId() == 0)
        return;
    // Remembered before the window opens, so that the reload afterwards returns to the same head
    // even though its name may have changed.
    CurrentId = RowId();
    openHead(QStringLiteral("U"));
    frissit();
}

void Tkontirfrom::btnLekerClick()
{
    // Viewing asks for no edit right, and the list is not loaded again afterwards.
    if (RowId() == 0)
        return;
    CurrentId = RowId();
    openHead(QStringLiteral("S"));
}

void Tkontirfrom::btnTorlesClick()
{
    if (!HasRight(kTemplatesEdit, true) || RowId() == 0)
        return;
    // The id and the flag are taken before the question and used together after it, so the
    // question asked and the value sent belong to the same row.
    const int id = RowId();
    const bool deleted = PostingFieldText(m_kontq.get(), QStringLiteral("TOROLT")).trimmed() == QLatin1String("Y");
    if (deleted ? confirmed(9001346, "Visszaállítja a tételt?") : confirmed(9001345, "Töröltté teszi a tételt?")) {
        TZRpcClientDBStoredProc *sp = TdmKontirozas::Ensure()->Procedure(QStringLiteral("KONTIR_FEJ_DEL"));
        // The new value of the flag is sent, not the current one. A row with "Y" brings the
        // question about restoring and sends "N"; a row with "N" or null brings the question about
        // deleting and sends "Y".
        inParam(sp, QStringLiteral("ch"), ftString, deleted ? QStringLiteral("N") : QStringLiteral("Y"));
        inParam(sp, QStringLiteral("pid"), ftInteger, id);
        sp->ExecProc();
        CurrentId = id;
        frissit();
    }
    fokszgr->setFocus();
}

void Tkontirfrom::btnShowLogClick()
{
    LogKind = QStringLiteral("E");
    // The period offered is the whole current year, from 1 January to 31 December, whatever the
    // day is today.
    const int year = qiro::ClockToday().year();
    QDate from(year, 1, 1), to(year, 12, 31);
    QString site;
    // Cancelling the period still prints, without a period.
    if (KMSelectPeriod(this, QString(), from, to, false, site, 0)) {
        LogFrom = from;
        LogTo = to;
    } else {
        // Invalid dates reach the log query as nulls, and a null bound switches its date condition
        // off. They also clear the period left by an earlier print from the same register.
        LogFrom = LogTo = QDate();
    }
    bool listAll = false;
    // Unlike the period, cancelling these options does stop the print.
    if (!ShowKMListOptions(this, LineGuide, NoDataEntry, listAll))
        return;
    // The log window turns LogKind, the period and NoDataEntry into SQL and parameters in its
    // constructor, so they have to be settled before it is created. Changing them on the register
    // afterwards has no effect on it.
    Tfrm_Kont_Log log(this);
    log.Preview();
}

void Tkontirfrom::BitBtn1Click()
{
    // The list of live templates asks for neither a period nor options, because its query uses
    // none of them.
    LogKind = QStringLiteral("L");
    Tfrm_Kont_Log log(this);
    log.Preview();
}

bool Tkontirfrom::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // Returning true keeps the key from the watched widget and from QDialog, which would otherwise
    // treat Enter and Escape in its own way. Keys not handled here go on as usual.
    auto *key = static_cast<QKeyEvent *>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Control with Enter modifies and Enter alone views. The modify handler checks the edit
        // right itself, so the key is no way round that check.
        templateAction([this, ctrl] { ctrl ? btnModositasClick() : btnLekerClick(); });
        return true;
    case Qt::Key_Insert:
        templateAction([this] { btnFelvitelClick(); });
        return true;
    case Qt::Key_Delete:
        templateAction([this] { btnTorlesClick(); });
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// --- log ------------------------------------------------------------------------------

Tfrm_Kont_Log::Tfrm_Kont_Log(Tkontirfrom *reg) : QDialog(reg), m_reg(reg)
{
    setObjectName(QStringLiteral("frm_Kont_Log"));
    // The same window serves two prints: "L" lists the templates as they stand, another kind lists
    // their logged changes. The two queries give different columns, so the grid must be built to
    // match: DAT and STATUS exist in the log query alone.
    const bool live = reg->LogKind == QLatin1String("L");
    setWindowTitle(live ? GetLangText(9001520, QStringLiteral("Élő kontírozási sablonok"))
                        : GetLangText(9000739, QStringLiteral("Eseménynapló megjelenítése")));
    m_log = KMMakeQuery(templateSession(), {});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_log.get());
    grid = new TZDBGrid(this);
    grid->setObjectName(QStringLiteral("logGrid"));
    if (!live)
        templateColumn(grid, "DAT", 9600046, "Művelet dátuma", 130);
    templateColumn(grid, "MEGNEVEZES", 9600021, "Megnevezés", 220);
    templateColumn(grid, "TK", 9600047, "T/K", 40);
    templateColumn(grid, "NEV", 9600003, "Telep:", 90);
    if (!live)
        templateColumn(grid, "STATUS", 9600048, "Státusz", 80);
    templateColumn(grid, "K_UGYI_NEV", 9600049, "Ügyintéző", 120);
    grid->SetDataSource(m_source.get());
    auto *l = new QVBoxLayout(this);
    l->addWidget(grid);
    // This join expects the alias l, so it fits the three log tables, which are each named l in
    // their own select. The live query uses other aliases and writes the join out.
    const QString person = QStringLiteral("left join k_ugyintezok u on u.k_ugyi_id = l.kezelo");
    if (live) {
        // Three levels in one result: heads, rows and items. The sort goes by position: head id,
        // row id, level, own id. Head 5 with row 12 and items 30 and 31 gives (5,0,0,5),
        // (5,12,1,12), (5,12,2,30), (5,12,2,31), so the head comes first and the items follow
        // their row. A column added to the selects shifts these positions. The distinct subquery
        // merges chart records with the same number and name, which would otherwise repeat an
        // item.
        m_log->SetSql(
            {QStringLiteral("select f.id, f.id eid, p.description megnevezes, ' ' telep, ' ' tk, ' ' nev, u.k_ugyi_nev, "
                            "0 lvl, 0 sid from kontir_fej f left join params_name p on p.table_id = 'KONTIR_FEJ' and "
                            "p.lang_id = :plang and p.record_id = f.id left join k_ugyintezok u on u.k_ugyi_id = "
                            "f.kezelo where nvl(f.torolt, 'N') <> 'Y'"),
             QStringLiteral("union all select s.id, s.fej_id, p.description, s.telep, ' ', st.nev, u.k_ugyi_nev, 1, "
                            "s.id from kontir_sor s join k_telephely st on st.telephely = s.telep left join params_name "
                            "p on p.table_id = 'KONTIR_SOR' and p.lang_id = :plang and p.record_id = s.id left join "
                            "k_ugyintezok u on u.k_ugyi_id = s.kezelo where nvl(s.torolt, 'N') <> 'Y'"),
             QStringLiteral("union all select t.id, t.fej_id, t.dim1_kont_fkv_szam, ' ', t.t_k, k.fkv_megnevezes, "
                            "u.k_ugyi_nev, 2, t.sor_id from kontir_torzs t join (select distinct fkv_szamlaszam, "
                            "fkv_megnevezes from fokonyvi_karton) k on k.fkv_szamlaszam = t.dim1_kont_fkv_szam left "
                            "join k_ugyintezok u on u.k_ugyi_id = t.kezelo where nvl(t.torolt, 'N') <> 'Y' and "
                            "t.fej_id is not null"),
             QStringLiteral("order by 2, 9, 8, 1")});
    } else {
        // A from date from that day on, a to date to the end of that day.
        const QString when = QStringLiteral(" and (:pfrom is null or trunc(l.ut_mod_dat) >= :pfrom) and (:pto is null "
                                            "or trunc(l.ut_mod_dat) <= :pto)");
        // Used in each part of the union, where the alias l stands for another log table each
        // time. The two texts come in as parameters, so the status is printed in the user's
        // language.
        const QString status = QStringLiteral("case when nvl(l.torolt, 'N') = 'Y' then :pdel else :plive end status");
        // Each of the three parts filters by the head: the head log by eid, the row and item logs
        // by fej_id. The sort is by head and then by column 10, the raw time of change. Column 7
        // shows the same time as text cut to the minute, so sorting by it would lose the order of
        // changes within one minute.
        m_log->SetSql(
            {QStringLiteral("select l.eid id, l.eid, l.megnevezes, ' ' telep, ' ' tk, ' ' nev, to_char(l.ut_mod_dat, "
                            "'yyyy.mm.dd hh24:mi') dat, ") +
                 status + QStringLiteral(", u.k_ugyi_nev, l.ut_mod_dat t from kontir_fej_log l ") + person +
                 QStringLiteral(" where (:pall = 'Y' or l.eid = :pfej)") + when,
             QStringLiteral("union all select l.id, l.fej_id, l.megnevezes, l.telep, ' ', st.nev, to_char(l.ut_mod_dat, "
                            "'yyyy.mm.dd hh24:mi'), ") +
                 status + QStringLiteral(", u.k_ugyi_nev, l.ut_mod_dat from kontir_sor_log l join k_telephely st on "
                                         "st.telephely = l.telep ") +
                 person + QStringLiteral(" where (:pall = 'Y' or l.fej_id = :pfej)") + when,
             QStringLiteral("union all select l.id, l.fej_id, l.dim1_kont_fkv_szam, ' ', l.t_k, k.fkv_megnevezes, "
                            "to_char(l.ut_mod_dat, 'yyyy.mm.dd hh24:mi'), ") +
                 status + QStringLiteral(", u.k_ugyi_nev, l.ut_mod_dat from kontir_torzs_log l join (select distinct "
                                         "fkv_szamlaszam, fkv_megnevezes from fokonyvi_karton) k on k.fkv_szamlaszam "
                                         "= l.dim1_kont_fkv_szam ") +
                 person + QStringLiteral(" where (:pall = 'Y' or l.fej_id = :pfej)") + when,
             QStringLiteral("order by 2, 10")});
        // The option "&Adatfelvitelt ne listázza" widens the log to every template.
        SetPostingQueryParam(*m_log, QStringLiteral("pall"), reg->NoDataEntry ? QStringLiteral("Y") : QStringLiteral("N"));
        SetPostingQueryParam(*m_log, QStringLiteral("pfej"), reg->RowId());
        // An invalid date is bound as null and leaves that side of the period open.
        SetPostingQueryParam(*m_log, QStringLiteral("pfrom"),
                             reg->LogFrom.isValid() ? QVariant(QDateTime(reg->LogFrom, QTime(0, 0))) : QVariant());
        // Midnight of the last day is enough as the upper bound because the statement cuts the
        // time off the logged value. A change made at 17:40 on that day is compared as the day
        // itself and is still included.
        SetPostingQueryParam(*m_log, QStringLiteral("pto"),
                             reg->LogTo.isValid() ? QVariant(QDateTime(reg->LogTo, QTime(0, 0))) : QVariant());
        SetPostingQueryParam(*m_log, QStringLiteral("plive"), GetLangText(9001380, QStringLiteral("Élő")));
        SetPostingQueryParam(*m_log, QStringLiteral("pdel"), GetLangText(9001400, QStringLiteral("Törölt")));
    }
    SetPostingQueryParam(*m_log, QStringLiteral("plang"), TKMDataModule::CurrentLangId());
}

Tfrm_Kont_Log::~Tfrm_Kont_Log()
{
    // As in the register, the child grid outlives the data source member and must let go of it
    // first.
    grid->SetDataSource(nullptr);
}

void Tfrm_Kont_Log::Preview()
{
    // Closed and opened again, so that a repeated call prints the current state and not the rows
    // read before.
    m_log->Close();
    m_log->Open();
    // Nothing is printed for an empty log.
    if (m_log->IsEmpty())
        return;
    // The print takes its columns and rows from the grid, and the window title doubles as the
    // title of the print. The register is given as the owner, because this window itself is not
    // put on the screen by the print handlers.
    ShowGridExportPrint(m_reg, grid, windowTitle(), windowTitle(), true, true, QString(), QString(), 0);
}

// --- head window ----------------------------------------------------------------------

Tkont_fej_from::Tkont_fej_from(Tkontirfrom *reg, QWidget *owner) : QDialog(owner), m_reg(reg)
{
    setObjectName(QStringLiteral("kont_fej_from"));
    setWindowTitle(GetLangText(9000733, QStringLiteral("Kontírozás felvitele")));
    m_rows = KMMakeQuery(templateSession(), {});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    ebxMegnevezes = new QLineEdit(this);
    ebxMegnevezes->setObjectName(QStringLiteral("ebxMegnevezes"));
    // The name is limited while typing, so the save handler tests for an empty name and not for a
    // long one.
    ebxMegnevezes->setMaxLength(30);
    btnFelir = templateButton(this, "btnFelir", 9600031, "&Felír");
    btnFelir->setDefault(true);
    btnMegsem = templateButton(this, "btnMegsem", 9600032, "&Mégsem");
    grid = new TZDBGrid(this);
    grid->setObjectName(QStringLiteral("dbgKontsor"));
    templateColumn(grid, "MEGNEVEZES", 9600005, "Megjegyzés:", 170);
    templateColumn(grid, "TARTOZIK", 9600033, "Tartozik", 70);
    templateColumn(grid, "TMEGNEVEZES", 9600021, "Megnevezés", 140);
    templateColumn(grid, "KOVETEL", 9600034, "Követel", 70);
    templateColumn(grid, "KMEGNEVEZES", 9600021, "Megnevezés", 140);
    templateColumn(grid, "K_UGYI_NEV", 9600023, "Módosító", 100);
    templateColumn(grid, "NEV", 9600003, "Telep:", 80);
    templateColumn(grid, "UT_MOD_DAT", 9600022, "Utolsó mód.", 120);
    templateColumn(grid, "TOROLT", 9600024, "Törölt");
    grid->SetDataSource(m_source.get());
    // This window is a child of the register, whose own buttons carry the plain object names. The
    // added "Sor" keeps the two sets apart when a widget is looked up by name.
    btnFelvitel = templateButton(this, "btnSorFelvitel", 9600025, "Felvitel");
    btnModositas = templateButton(this, "btnSorModositas", 9600026, "Módosítás");
    btnTorles = templateButton(this, "btnSorTorles", 9001350, "Töröltté tesz");
    btnBezaras = templateButton(this, "btnSorBezaras", 9600028, "Bezárás");
    cbToroltek = new QCheckBox(GetLangText(9600029, QStringLiteral("Törölttek is látszanak")), this);
    cbToroltek->setObjectName(QStringLiteral("cbSorToroltek"));
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(GetLangText(9600035, QStringLiteral("Kontírozási csoport neve")), this));
    head->addWidget(ebxMegnevezes, 1);
    head->addWidget(btnFelir);
    head->addWidget(btnMegsem);
    auto *box = new QGroupBox(GetLangText(9600036, QStringLiteral("Könyvelési sorok")), this);
    auto *bl = new QVBoxLayout(box);
    bl->addWidget(grid, 1);
    auto *rb = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btnFelvitel, btnModositas, btnTorles, cbToroltek})
        rb->addWidget(w);
    rb->addStretch(1);
    rb->addWidget(btnBezaras);
    bl->addLayout(rb);
    auto *l = new QVBoxLayout(this);
    l->addLayout(head);
    l->addWidget(box, 1);
    resize(960, 520);
    connect(btnFelir, &QPushButton::clicked, this, [this] { templateAction([this] { btnFelirClick(); }); });
    connect(btnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBezaras, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnFelvitel, &QPushButton::clicked, this, [this] { templateAction([this] { btnFelvitelClick(); }); });
    connect(btnModositas, &QPushButton::clicked, this, [this] { templateAction([this] { btnModositasClick(); }); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click does not go through the button, so the button's state is tested here.
        // Otherwise the double click would open a row for change while modifying is disabled.
        if (btnModositas->isEnabled())
            templateAction([this] { btnModositasClick(); });
    });
    connect(btnTorles, &QPushButton::clicked, this, [this] { templateAction([this] { btnTorlesClick(); }); });
    connect(cbToroltek, &QCheckBox::toggled, this, [this] {
        templateAction([this] { frissit(); });
        grid->setFocus();
    });
}

Tkont_fej_from::~Tkont_fej_from()
{
    grid->SetDataSource(nullptr);
}

int Tkont_fej_from::HeadId() const
{
    // For a new head the id is the one btnFelirClick() stored in CurrentId after the insert. Until
    // then CurrentId may still hold a head opened earlier, which is one more reason why the row
    // controls are disabled before the save. In the other modes it is the register's current row,
    // which stays put while this modal window is open.
    return m_reg->Mode == QLatin1String("I") ? m_reg->CurrentId : m_reg->RowId();
}

void Tkont_fej_from::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // No row is selected again on the first load. The modify and delete handlers set the id later.
    RowToKeep = 0;
    // Only a head opened for change loads its rows here. The view has them from openHead(), and a
    // new head has none before it is saved.
    if (m_reg->Mode == QLatin1String("U"))
        templateAction([this] { frissit(); });
    if (m_reg->Mode == QLatin1String("I"))
        ebxMegnevezes->setFocus();
    else
        grid->setFocus();
}

void Tkont_fej_from::_setEnabled(bool enabled)
{
    grid->setEnabled(enabled);
    btnFelvitel->setEnabled(enabled);
    cbToroltek->setEnabled(enabled);
    // Modify and delete need a current row, while insert needs none. Before the first load the
    // query is closed, so the two stay disabled even if enabled is true.
    const bool rows = enabled && m_rows->Active() && !m_rows->IsEmpty();
    btnTorles->setEnabled(rows);
    btnModositas->setEnabled(rows);
}

void Tkont_fej_from::frissit()
{
    // An item stores an account number, not a chart id. get_fkvid_likely turns the number into a
    // chart record for the given date. The placeholder %1 takes the alias of the debit or the
    // credit item, so one text serves both sides.
    const QString account = QStringLiteral(
        "(select fkv_szamlaszam from fokonyvi_karton where fkv_id = get_fkvid_likely(%1.dim1_kont_fkv_szam, :pdat))");
    const QString name = QStringLiteral(
        "(select fkv_megnevezes from fokonyvi_karton where fkv_id = get_fkvid_likely(%1.dim1_kont_fkv_szam, :pdat))");
    m_rows->Close();
    // Two outer joins on kontir_torzs put the debit item (T) and the credit item (K) side by side
    // in one line. A row that lacks an item still shows, also with deleted ones hidden, because
    // nvl reads the missing flag as live. If the number cannot be resolved for the date, nvl falls
    // back to the stored one. TID, KID, TFKV_ID and KFKV_ID are not shown; btnModositasClick()
    // passes them to the row window.
    m_rows->SetSql(
        {QStringLiteral("select s.id, s.kezelo, s.ut_mod_dat, s.torolt, s.telep, t.id tid, k.id kid, :plang langid, "
                        "p.description megnevezes, u.k_ugyi_nev, st.nev, get_fkvid_likely(t.dim1_kont_fkv_szam, :pdat) "
                        "tfkv_id, get_fkvid_likely(k.dim1_kont_fkv_szam, :pdat) kfkv_id, nvl(") +
             account.arg(QStringLiteral("t")) + QStringLiteral(", t.dim1_kont_fkv_szam) tartozik, nvl(") +
             account.arg(QStringLiteral("k")) + QStringLiteral(", k.dim1_kont_fkv_szam) kovetel, ") +
             name.arg(QStringLiteral("t")) + QStringLiteral(" tmegnevezes, ") + name.arg(QStringLiteral("k")) +
             QStringLiteral(" kmegnevezes"),
         QStringLiteral("from kontir_sor s left join kontir_torzs t on t.sor_id = s.id and t.t_k = 'T' left join "
                        "kontir_torzs k on k.sor_id = s.id and k.t_k = 'K' left join params_name p on p.table_id = "
                        "'KONTIR_SOR' and p.lang_id = :plang and p.record_id = s.id left join k_ugyintezok u on "
                        "u.k_ugyi_id = s.kezelo left join k_telephely st on st.telephely = s.telep"),
         cbToroltek->isChecked() ? QStringLiteral("where s.fej_id = :pfej")
                                 : QStringLiteral("where s.fej_id = :pfej and nvl(s.torolt, 'N') <> 'Y' and "
                                                  "nvl(t.torolt, 'N') <> 'Y' and nvl(k.torolt, 'N') <> 'Y'"),
         QStringLiteral("order by s.id")});
    SetPostingQueryParam(*m_rows, QStringLiteral("plang"), TKMDataModule::CurrentLangId());
    // The server's date decides which chart record an account number is resolved to, so the clock
    // of the workstation has no influence on the names shown.
    SetPostingQueryParam(*m_rows, QStringLiteral("pdat"), KMGetServerDate());
    SetPostingQueryParam(*m_rows, QStringLiteral("pfej"), HeadId());
    m_rows->Open();
    if (RowToKeep > 0)
        m_rows->Locate(QStringLiteral("ID"), RowToKeep, 0);
    // The state of the row buttons depends on the result just opened, so this has to come after
    // Open().
    _setEnabled(true);
}

void Tkont_fej_from::btnFelirClick()
{
    if (!HasRight(kTemplatesEdit, true))
        return;
    // Trimmed first, so a name of blanks alone is refused like an empty one, and the stored name
    // has no blanks at its ends.
    const QString name = ebxMegnevezes->text().trimmed();
    if (name.isEmpty()) {
        AppMessageDlg(GetLangText(9001287, QStringLiteral("A kontírozási csoport neve nem lehet üres!")), mtWarning,
                      mbOK);
        ebxMegnevezes->setFocus();
        return;
    }
    const bool insert = m_reg->Mode == QLatin1String("I");
    TZRpcClientDBStoredProc *sp =
        TdmKontirozas::Ensure()->Procedure(insert ? QStringLiteral("KONFEJ_INS") : QStringLiteral("KONTIR_FEJ_UPD"));
    // The update needs the id of the head. The insert gets none and returns the new id in fid.
    if (!insert)
        inParam(sp, QStringLiteral("pId"), ftInteger, m_reg->RowId());
    inParam(sp, QStringLiteral("pMegnevezes"), ftString, name);
    inParam(sp, QStringLiteral("pkezelo"), ftInteger, clerk());
    inParam(sp, QStringLiteral("plang"), ftInteger, TKMDataModule::CurrentLangId());
    sp->ExecProc();
    if (insert) {
        // The id has to be stored before the two reloads below. The register uses it to find the
        // new head in its list, and HeadId() uses it here to load the rows. Reversed, both would
        // work with the former id.
        m_reg->CurrentId = sp->ParamByName(QStringLiteral("fid")).value.toInt();
        m_reg->frissit();
    }
    _setEnabled(true);
    frissit();
}

void Tkont_fej_from::btnFelvitelClick()
{
    if (!HasRight(kTemplatesEdit, true) || HeadId() <= 0)
        return;
    // This is the window's own Mode, for the row. The register's Mode must stay as it is, because
    // HeadId() uses it to decide where the head's id comes from.
    Mode = QStringLiteral("I");
    Tfrmkontsor row(Mode, HeadId(), this);
    row.setWindowTitle(GetLangText(9001515, QStringLiteral("Kontírozási sor felvitele")));
    // The row window shows the name of the head in a read-only field; the row's own text is in
    // eMegjegyzes.
    row.eMegnevezes->setText(ebxMegnevezes->text());
    if (const TKMDataModule *km = TKMDataModule::Instance())
        row.eRogzito->setText(PostingFieldText(km->qryUgyintezo(), QStringLiteral("k_ugyi_nev")));
    row.exec();
    frissit();
    grid->setFocus();
}

void Tkont_fej_from::btnModositasClick()
{
    if (!HasRight(kTemplatesEdit, true) || !m_rows->Active() || m_rows->IsEmpty())
        return;
    Mode = QStringLiteral("U");
    RowToKeep = PostingFieldValue(m_rows.get(), QStringLiteral("ID")).toInt();
    Tfrmkontsor row(Mode, HeadId(), this);
    row.setWindowTitle(GetLangText(9001516, QStringLiteral("Kontírozási sor módosítása")));
    row.RowId = RowToKeep;
    // A missing item comes as null and becomes 0, which the row window treats as an item still to
    // be inserted.
    row.DebitItemId = PostingFieldValue(m_rows.get(), QStringLiteral("TID")).toInt();
    row.CreditItemId = PostingFieldValue(m_rows.get(), QStringLiteral("KID")).toInt();
    row.eMegnevezes->setText(ebxMegnevezes->text());
    row.eMegjegyzes->setText(PostingFieldText(m_rows.get(), QStringLiteral("MEGNEVEZES")));
    row.SetSite(PostingFieldText(m_rows.get(), QStringLiteral("TELEP")));
    // rebuild() reads this text back as the row's date. It cuts it to ten characters, which drops
    // the closing dot before parsing, so the two formats have to be changed together.
    row.eDatum->setText(PostingFieldValue(m_rows.get(), QStringLiteral("UT_MOD_DAT")).toDate().toString(
        QStringLiteral("yyyy.MM.dd.")));
    row.eRogzito->setText(PostingFieldText(m_rows.get(), QStringLiteral("K_UGYI_NEV")));
    // Has to come after the item ids and the date are set. Loading the accounts builds the
    // dimension panels, and that step reads DebitItemId, CreditItemId and eDatum; called earlier,
    // it would build them for a new item dated today.
    row.LoadAccounts(PostingFieldValue(m_rows.get(), QStringLiteral("TFKV_ID")).toInt(),
                     PostingFieldText(m_rows.get(), QStringLiteral("TARTOZIK")),
                     PostingFieldValue(m_rows.get(), QStringLiteral("KFKV_ID")).toInt(),
                     PostingFieldText(m_rows.get(), QStringLiteral("KOVETEL")));
    row.exec();
    frissit();
    grid->setFocus();
}

void Tkont_fej_from::btnTorlesClick()
{
    if (!HasRight(kTemplatesEdit, true) || !m_rows->Active() || m_rows->IsEmpty())
        return;
    const int id = PostingFieldValue(m_rows.get(), QStringLiteral("ID")).toInt();
    const bool deleted = PostingFieldText(m_rows.get(), QStringLiteral("TOROLT")).trimmed() == QLatin1String("Y");
    if (deleted ? confirmed(9001346, "Visszaállítja a tételt?") : confirmed(9001345, "Töröltté teszi a tételt?")) {
        TZRpcClientDBStoredProc *sp = TdmKontirozas::Ensure()->Procedure(QStringLiteral("KONTIR_SOR_DEL"));
        // As for a head, the flag sent is the opposite of the row's current one.
        inParam(sp, QStringLiteral("ch"), ftString, deleted ? QStringLiteral("N") : QStringLiteral("Y"));
        inParam(sp, QStringLiteral("pid"), ftInteger, id);
        sp->ExecProc();
        // Set after the procedure succeeded and before the reload, which looks the row up by it.
        RowToKeep = id;
        frissit();
    }
    grid->setFocus();
}

// --- row window -----------------------------------------------------------------------

Tfrmkontsor::Tfrmkontsor(const QString &mode, int headId, QWidget *owner) : QDialog(owner), Mode(mode), HeadId(headId)
{
    setObjectName(QStringLiteral("frmkontsor"));
    setWindowTitle(GetLangText(9000740, QStringLiteral("Kontirozás sor")));
    m_session = templateSession();
    auto edit = [this](const char *name, bool readOnly) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        return e;
    };
    eMegnevezes = edit("eMegnevezes", true);
    eDatum = edit("eDatum", true);
    eRogzito = edit("eRogzito", true);
    eMegjegyzes = edit("eMegjegyzes", false);
    eMegjegyzes->setMaxLength(60);
    tmeFokonyvi_szam = edit("tmeFokonyvi_szam", false);
    tebxfkvszam = edit("tebxfkvszam", true);
    kmeFokonyvi_szam = edit("kmeFokonyvi_szam", false);
    kebxfkvszam = edit("kebxfkvszam", true);
    telep = new QComboBox(this);
    telep->setObjectName(QStringLiteral("telep"));
    // The blank first entry means no site. It is saved as null, and SetSite() falls back to it.
    telep->addItem(QString(), QString());
    if (m_session) {
        // The list offers sites with status 'E'. The text shows code and name, while the code
        // alone is kept as the entry's data, which is what saving and SetSite() work with.
        auto sites = KMMakeQuery(m_session, {QStringLiteral("select telephely, nev from k_telephely where status = "
                                                            "'E' order by telephely")});
        sites->Open();
        for (sites->First(); !sites->Eof(); sites->Next())
            telep->addItem(PostingFieldText(sites.get(), QStringLiteral("telephely")) + QStringLiteral(" | ") +
                               PostingFieldText(sites.get(), QStringLiteral("nev")),
                           PostingFieldText(sites.get(), QStringLiteral("telephely")));
    }
    tbtn = templateButton(this, "tbtn", 9600037, "...");
    kbtn = templateButton(this, "kbtn", 9600037, "...");
    bbtnMegfelelo = templateButton(this, "bbtnMegfelelo", 9000112, "&Megfelelő");
    bbtnMegsem = templateButton(this, "bbtnMegsem", 9000745, "Még&sem");
    tsbDimenziok = new TDimensionPanel(this);
    tsbDimenziok->setObjectName(QStringLiteral("tsbDimenziok"));
    ksbDimenziok = new TDimensionPanel(this);
    ksbDimenziok->setObjectName(QStringLiteral("ksbDimenziok"));
    for (TDimensionPanel *panel : {tsbDimenziok, ksbDimenziok}) {
        panel->SetLabelsRight(true);
        panel->SetListKeys(false);
    }
    auto *g = new QGridLayout;
    auto label = [this](int id, const char *text, QWidget *buddy) {
        auto *l = new QLabel(GetLangText(id, QString::fromUtf8(text)), this);
        l->setBuddy(buddy);
        return l;
    };
    g->addWidget(label(9600021, "Megnevezés", eMegnevezes), 0, 0);
    g->addWidget(eMegnevezes, 0, 1);
    g->addWidget(label(9000741, "Bizonylat dátum:", eDatum), 0, 2);
    g->addWidget(eDatum, 0, 3);
    g->addWidget(label(9000005, "T&elep", telep), 1, 0);
    g->addWidget(telep, 1, 1);
    g->addWidget(label(9000327, "Rögzítő:", eRogzito), 1, 2);
    g->addWidget(eRogzito, 1, 3);
    g->addWidget(label(9000742, "Megjegy&zés:", eMegjegyzes), 2, 0);
    g->addWidget(eMegjegyzes, 2, 1, 1, 3);
    auto side = [this](int id, const char *title, QLineEdit *number, QLineEdit *name, QPushButton *pick,
                       TDimensionPanel *panel) {
        auto *box = new QGroupBox(GetLangText(id, QString::fromUtf8(title)), this);
        auto *l = new QGridLayout(box);
        l->addWidget(number, 0, 0);
        l->addWidget(name, 0, 1);
        l->addWidget(pick, 0, 2);
        l->addWidget(panel, 1, 0, 1, 3);
        return box;
    };
    auto *sides = new QHBoxLayout;
    sides->addWidget(side(9000743, "&Tartozik főkönyvi szám:", tmeFokonyvi_szam, tebxfkvszam, tbtn, tsbDimenziok));
    sides->addWidget(side(9000744, "&Követel főkönyvi szám:", kmeFokonyvi_szam, kebxfkvszam, kbtn, ksbDimenziok));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbtnMegfelelo);
    buttons->addWidget(bbtnMegsem);
    auto *l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(sides, 1);
    l->addLayout(buttons);
    resize(900, 520);
    // editingFinished also comes when the field is left without a change, so accountExit() has to
    // cope with an account that is already loaded.
    connect(tmeFokonyvi_szam, &QLineEdit::editingFinished, this, [this] { accountExit(true); });
    connect(kmeFokonyvi_szam, &QLineEdit::editingFinished, this, [this] { accountExit(false); });
    // The chooser starts from the number typed so far and the server's year. Cancelling leaves
    // number, name and panel untouched. A choice replaces the account record together with both
    // fields, and the panel is then rebuilt, because its dimensions depend on the account.
    auto pick = [this](bool debit) {
        TLedgerAccountChoice c;
        c.owner = this;
        c.account.FKV_SZAMLASZAM = (debit ? tmeFokonyvi_szam : kmeFokonyvi_szam)->text().trimmed();
        c.account.FKV_ERVENYESSEGIEV = KMGetServerDate().date().year();
        c.postableOnly = true;
        if (!TAccountingServices::SelectLedgerAccount(c))
            return;
        (debit ? DebitAccount : CreditAccount) = c.account;
        (debit ? tmeFokonyvi_szam : kmeFokonyvi_szam)->setText(c.account.FKV_SZAMLASZAM);
        (debit ? tebxfkvszam : kebxfkvszam)->setText(c.account.FKV_MEGNEVEZES);
        rebuild(debit);
    };
    // The lambda is captured by value because the local variable is gone once the constructor
    // ends, long before a click.
    connect(tbtn, &QPushButton::clicked, this, [pick] { pick(true); });
    connect(kbtn, &QPushButton::clicked, this, [pick] { pick(false); });
    connect(bbtnMegfelelo, &QPushButton::clicked, this, [this] { templateAction([this] { bbtnMegfeleloClick(); }); });
    connect(bbtnMegsem, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmkontsor::~Tfrmkontsor() = default;

void Tfrmkontsor::SetSite(const QString &site)
{
    // findData() gives -1 for a site that is not in the list, and qMax turns that into 0, the
    // blank entry.
    telep->setCurrentIndex(qMax(0, telep->findData(site)));
}

void Tfrmkontsor::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() != bbtnMegfelelo &&
        focusWidget() != bbtnMegsem) {
        // Enter moves to the next field like Tab, and with Shift to the previous one. On the two
        // closing buttons the key is left to QDialog.
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tfrmkontsor::rebuild(bool debit)
{
    TDimensionPanel *p = debit ? tsbDimenziok : ksbDimenziok;
    const int item = debit ? DebitItemId : CreditItemId;
    // The VAT codes and titles offered are those valid on the row's date (a new row's: today).
    QDate day = QDate::fromString(eDatum->text().trimmed().left(10), QStringLiteral("yyyy.MM.dd"));
    if (!day.isValid())
        day = KMGetServerDate().date();
    // Builds the entries for the account that is loaded now, so it must run after the account
    // record was filled.
    p->Build(m_session, debit ? DebitAccount : CreditAccount, day, false, item);
    // A new item has no stored values, and without a session there is nothing to read them with.
    // The freshly built panel then stands as it is.
    if (item <= 0 || !m_session)
        return;
    // The template item's own values.
    auto q = KMMakeQuery(m_session, {QStringLiteral("select * from kontir_torzs where id = :pid")});
    SetPostingQueryParam(*q, QStringLiteral("pid"), item);
    try {
        q->Open();
        for (const TDimensionPanel::Entry &e : p->Entries()) {
            // An entry whose column is not in the table is passed over instead of ending the loop.
            if (TField *f = q->FindField(e.writeColumn))
                p->SetValue(e.writeColumn, f->AsString());
        }
    } catch (const Exception &) {
        // A value that cannot be read stays empty.
    }
}

void Tfrmkontsor::LoadAccounts(int debitFkvId, const QString &debitNumber, int creditFkvId,
                               const QString &creditNumber)
{
    for (bool debit : {true, false}) {
        TFokonyviSzamRec &a = debit ? DebitAccount : CreditAccount;
        // The record is cleared first, so that nothing of a previous account survives if the load
        // fails.
        a = TFokonyviSzamRec();
        a.FKV_ID = debit ? debitFkvId : creditFkvId;
        QLineEdit *number = debit ? tmeFokonyvi_szam : kmeFokonyvi_szam;
        // The second argument tells what the account is looked up by: 1 goes with a filled FKV_ID,
        // 2, in accountExit(), with a number and a year. An id of 0 means the query could not
        // resolve the stored number.
        if (a.FKV_ID > 0 && KMLoadLedgerAccount(a, 1)) {
            number->setText(a.FKV_SZAMLASZAM);
            (debit ? tebxfkvszam : kebxfkvszam)->setText(a.FKV_MEGNEVEZES);
            rebuild(debit);
        } else {
            // A number the chart no longer holds stands as it was stored.
            number->setText(debit ? debitNumber : creditNumber);
        }
    }
}

void Tfrmkontsor::accountExit(bool debit)
{
    TFokonyviSzamRec &a = debit ? DebitAccount : CreditAccount;
    const QString typed = (debit ? tmeFokonyvi_szam : kmeFokonyvi_szam)->text().trimmed();
    bool found = false;
    if (!typed.isEmpty()) {
        // Clearing the record drops the old id, so the search rests on the typed number and the
        // year alone.
        a = TFokonyviSzamRec();
        a.FKV_SZAMLASZAM = typed;
        a.FKV_ERVENYESSEGIEV = KMGetServerDate().date().year();
        found = KMLoadLedgerAccount(a, 2);
    } else if (a.FKV_ID > 0) {
        found = KMLoadLedgerAccount(a, 1);
    }
    (debit ? tebxfkvszam : kebxfkvszam)->setText(found ? a.FKV_MEGNEVEZES : QString());
    // An unknown number opens the chooser with that number filled in. If the user cancels, the
    // typed number stays in the field and the name stays empty, which shows that it was not found.
    // An empty field does not open the chooser.
    if (!found && !typed.isEmpty()) {
        TLedgerAccountChoice c;
        c.owner = this;
        c.account.FKV_SZAMLASZAM = typed;
        c.account.FKV_ERVENYESSEGIEV = KMGetServerDate().date().year();
        c.postableOnly = true;
        if (TAccountingServices::SelectLedgerAccount(c)) {
            a = c.account;
            (debit ? tmeFokonyvi_szam : kmeFokonyvi_szam)->setText(a.FKV_SZAMLASZAM);
            (debit ? tebxfkvszam : kebxfkvszam)->setText(a.FKV_MEGNEVEZES);
        }
    }
    // Runs in every case, also when no account was found, so the panel does not keep the
    // dimensions of the account shown before.
    rebuild(debit);
}

void Tfrmkontsor::writeItem(bool debit, int itemId)
{
    const TDimensionPanel *p = debit ? tsbDimenziok : ksbDimenziok;
    // The item procedures take no account number, so it is written here by a separate update once
    // the item has an id.
    auto q = KMMakeQuery(m_session, {QStringLiteral("update kontir_torzs set dim1_kont_fkv_szam = :pv where id = :pid")});
    SetPostingQueryParam(*q, QStringLiteral("pv"), (debit ? tmeFokonyvi_szam : kmeFokonyvi_szam)->text().trimmed());
    SetPostingQueryParam(*q, QStringLiteral("pid"), itemId);
    try {
        q->ExecSQL();
        for (const TDimensionPanel::Entry &e : p->Entries()) {
            // A column name cannot be a bound parameter and is put into the statement as text, so
            // names with anything but ASCII letters, digits and underscores are skipped, as are
            // entries without a lookup or a column. Something like "dim3_x" passes, "dim3 x" does
            // not. Entries with dimension id 1 are skipped as well.
            bool plain = e.lookup && !e.writeColumn.isEmpty() && e.dimId != 1;
            for (QChar c : e.writeColumn)
                plain = plain && ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'_');
            if (!plain)
                continue;
            const QString v = e.lookup->currentData().toString();
            q->Close();
            q->SetSql({QStringLiteral("update kontir_torzs set %1 = :pv where id = :pid").arg(e.writeColumn)});
            // An empty choice is written as null, so clearing a dimension removes the stored
            // value.
            SetPostingQueryParam(*q, QStringLiteral("pv"), v.isEmpty() ? QVariant() : QVariant(v));
            SetPostingQueryParam(*q, QStringLiteral("pid"), itemId);
            q->ExecSQL();
        }
    } catch (const Exception &) {
        // The first error ends the updates of this side, and those made before it remain. The
        // error does not leave this method, so the caller carries on with its next step.
        AppMessageDlg(GetLangText(9200292, QStringLiteral("Hiba az adatfelvitelben!")), mtError, mbOK);
    }
}

void Tfrmkontsor::bbtnMegfeleloClick()
{
    // Both numbers are required, debit first, and the focus goes to the first empty one. This is
    // checked before any server call, so a refusal here leaves nothing half written.
    for (QLineEdit *number : {tmeFokonyvi_szam, kmeFokonyvi_szam}) {
        if (number->text().trimmed().isEmpty()) {
            AppMessageDlg(GetLangText(9001264, QStringLiteral("A tartozik és a követel főkönyvi számot is meg kell "
                                                              "adni!")),
                          mtWarning, mbOK);
            number->setFocus();
            return;
        }
    }
    TdmKontirozas *m = TdmKontirozas::Ensure();
    const QString site = telep->currentData().toString();
    const bool insert = Mode == QLatin1String("I");
    TZRpcClientDBStoredProc *sp = m->Procedure(insert ? QStringLiteral("KONSOR_INS") : QStringLiteral("KONTIR_SOR_UPD"));
    if (!insert)
        inParam(sp, QStringLiteral("pid"), ftInteger, RowId);
    inParam(sp, QStringLiteral("pfejid"), ftInteger, HeadId);
    inParam(sp, QStringLiteral("ptelep"), ftString, site.isEmpty() ? QVariant() : QVariant(site));
    inParam(sp, QStringLiteral("pmegnevezes"), ftString, eMegjegyzes->text());
    inParam(sp, QStringLiteral("pkezelo"), ftInteger, clerk());
    inParam(sp, QStringLiteral("plang"), ftInteger, TKMDataModule::CurrentLangId());
    // The row is saved before its items, because they carry its id in psorid.
    sp->ExecProc();
    if (insert)
        RowId = sp->ParamByName(QStringLiteral("fID")).value.toInt();
    // What was written before a failing call stays.
    for (bool debit : {true, false}) {
        // A reference, so the id returned by an insert is stored in the window's member as well as
        // passed to writeItem().
        int &item = debit ? DebitItemId : CreditItemId;
        // Changing a row can still mean inserting an item. If a row was loaded with a debit item
        // but no credit item, CreditItemId is 0: the debit side is updated and the credit side
        // inserted.
        const bool newItem = insert || item <= 0;
        sp = m->Procedure(newItem ? QStringLiteral("KONTET_INS") : QStringLiteral("KONTIR_TET_UPD"));
        if (!newItem)
            inParam(sp, QStringLiteral("pid"), ftInteger, item);
        inParam(sp, QStringLiteral("pfejid"), ftInteger, HeadId);
        inParam(sp, QStringLiteral("psorid"), ftInteger, RowId);
        inParam(sp, QStringLiteral("pszazalek"), ftInteger, 100);
        inParam(sp, QStringLiteral("pt_k"), ftString, debit ? QStringLiteral("T") : QStringLiteral("K"));
        inParam(sp, QStringLiteral("pkezelo"), ftInteger, clerk());
        sp->ExecProc();
        if (newItem)
            item = sp->ParamByName(QStringLiteral("fID")).value.toInt();
        // Comes last for each side because its updates address the item by id, which a new item
        // gets from the procedure just called.
        writeItem(debit, item);
    }
    // Reached when no procedure call raised an error. Otherwise the exception goes to
    // templateAction() and the window stays open with its input.
    accept();
}

// --- openers --------------------------------------------------------------------------

void ShowPostingTemplates()
{
    // Either right is enough to open the register, so both are tested with false first. The call
    // with true is made once both have failed, and its result is not used: it is there for what it
    // does, not for what it returns.
    if (!HasRight(kTemplatesView, false) && !HasRight(kTemplatesEdit, false)) {
        HasRight(kTemplatesView, true);
        return;
    }
    // A second request brings the open window to the front instead of creating another one.
    if (g_register) {
        g_register->raise();
        g_register->activateWindow();
        return;
    }
    g_register = new Tkontirfrom(QApplication::activeWindow());
    // Closing by button, Escape or window frame deletes the window, which also resets g_register.
    g_register->setAttribute(Qt::WA_DeleteOnClose);
    g_register->setModal(false);
    g_register->show();
}

bool ChoosePostingTemplate(int &templateId)
{
    Tkontirfrom chooser(QApplication::activeWindow(), true);
    // RowId() is tested again so that an accepted choice yields a real id. On any other outcome
    // templateId is left as the caller passed it.
    if (chooser.exec() != QDialog::Accepted || chooser.RowId() <= 0)
        return false;
    templateId = chooser.RowId();
    return true;
}

void RegisterPostingTemplates()
{
    // Cancelling gives back the id that came in, so the caller can assign the result without
    // asking whether a choice was made.
    TAccountingServices::ChoosePostingTemplateSlot() = [](QWidget *, int currentId) {
        int id = currentId;
        return ChoosePostingTemplate(id) ? id : currentId;
    };
    // The opener reports true once it has run, also when the register was already open or the
    // rights did not allow it.
    TModuleOpeners::Register(QStringLiteral("Open_kontir"), [](QWidget *, const QVariantList &) {
        ShowPostingTemplates();
        return true;
    });
}
