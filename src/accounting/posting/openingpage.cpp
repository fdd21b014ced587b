// The posting window's page of the opening postings of one year: no tray document, the
// opening rows of the year with their debit and credit totals, added, changed, deleted
// and reversed through the posting item editor and the turnover procedures.

#include "accounting/posting/kontirozas.h"
#include "framework/ui/smallhelpers.h"

#include "accounting/core/kmcalc.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/posting/dmkontirozas.h"
#include "accounting/posting/kontirtetel.h"
#include "accounting/posting/yearopening.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zdbgrid.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Wraps the page's slots, since an exception must not travel through Qt's event loop. An Exception
// thrown by the action is shown to the user, and the window goes on.
void openingGuarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &e) {
        ShowActionError(e);
    }
}

QPushButton *openingButton(QWidget *parent, const char *name, int textId, const char *caption)
{
    auto *b = new QPushButton(GetLangText(textId, QString::fromUtf8(caption)), parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter in the year field
    // could press one of them. Here Enter should just finish the year and reload the rows.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the widgets and connects them, but loads nothing: the rows come with the first evExit().
// The other methods of the page use the pointers in m_opening without testing them, so this has to
// run before them. The widgets belong to the sheet through their Qt parent, and m_opening merely
// points to them.
void TfrmKontirozas::buildOpeningPage()
{
    TOpeningPage &p = m_opening;
    p.sheet = new QWidget(m_tabs);
    p.sheet->setObjectName(QStringLiteral("TSHNYITO"));
    p.ev = new QLineEdit(p.sheet);
    p.ev->setObjectName(QStringLiteral("ev"));
    p.ev->setMaxLength(4);
    // The pattern also accepts fewer than four digits and an empty field. That matters because
    // QLineEdit does not emit editingFinished while its validator is unsatisfied. Whether the year
    // makes sense is tested in bt_ujClick.
    p.ev->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), p.ev));
    p.ev->setMaximumWidth(60);
    p.tart = new QLineEdit(p.sheet);
    p.tart->setObjectName(QStringLiteral("tart"));
    p.kov = new QLineEdit(p.sheet);
    p.kov->setObjectName(QStringLiteral("kov"));
    // Both totals are written by sum_opening_items and cannot be typed into.
    for (QLineEdit *e : {p.tart, p.kov}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(160);
    }
    p.DBGrid_nyit = new TZDBGrid(p.sheet);
    p.DBGrid_nyit->setObjectName(QStringLiteral("DBGrid_nyit"));
    // Several selected rows matter to deletion alone. Changing and reversing work on the current
    // row.
    p.DBGrid_nyit->SetMultiSelect(true);
    struct Col
    {
        const char *field;
        int text;
        const char *title;
    };
    // The field names must match the columns of the select in openingQuery. The order here is the
    // order in which the columns are added to the grid.
    static const Col cols[] = {{"KONT_T_K", 9820002, "T/K"},
                               {"DIM1_KONT_FKV_SZAM", 9820003, "Főkönyvi szám"},
                               {"KONT_OSSZEG", 9820004, "Összeg"},
                               {"KONT_STATUS", 9820005, "Státusz"},
                               {"DIM2_KONT_DATUM", 9820001, "Dátum"},
                               {"storno", 9820006, "Storno"},
                               {"KONT_MEGJEGYZES", 9820007, "Megjegyzés"},
                               {"KNYVCIM_NEV", 9633002, "Partner"},
                               {"kont_bizszam", 9820022, "Bizonylatszám"},
                               {"t_szlafej_iktatszam", 9633003, "Iktatószám"},
                               {"VARIABLE_SYMBOL", 9633004, "Variábilis szimbólum"},
                               {"iso_code", 9633005, "Pénznem"},
                               {"ordernumber", 9633006, "Rendelésszám"},
                               {"project", 9633007, "Projekt"},
                               {"DIM1_KONT_FKV_SZAM_T", 9000202, "Tartozik"},
                               {"DIM1_KONT_FKV_SZAM_K", 9633010, "Követel"}};
    for (const Col &c : cols) {
        TZColumn *col = p.DBGrid_nyit->AddColumn();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->SetTitleCaption(GetLangText(c.text, QString::fromUtf8(c.title)));
        if (QLatin1String(c.field) == QLatin1String("KONT_OSSZEG"))
            col->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
        // The prefix ends with an underscore, so DIM1_KONT_FKV_SZAM stays visible, while
        // DIM1_KONT_FKV_SZAM_T and DIM1_KONT_FKV_SZAM_K are created hidden.
        col->SetVisible(!QLatin1String(c.field).startsWith(QLatin1String("DIM1_KONT_FKV_SZAM_")));
    }
    p.bt_uj = openingButton(p.sheet, "bt_uj", 9001055, "Ú&j tétel");
    p.bt_del = openingButton(p.sheet, "bt_del", 9000444, "&Törlés");
    p.bu_mod = openingButton(p.sheet, "bu_mod", 9001056, "&Módosít");
    p.bt_storno = openingButton(p.sheet, "bt_storno", 9001057, "&Stornóz");
    p.book = openingButton(p.sheet, "bbtnKonyvel_N", 9001058, "&Könyvel");
    p.cancel = openingButton(p.sheet, "bbtnMegsem_N", 9001059, "Mé&gse");
    p.by_ujev = openingButton(p.sheet, "by_ujev", 9001765, "Főkönyvi év nyitása");
    p.chknyitostornois = new QCheckBox(GetLangText(9001060, QStringLiteral("Stornók látszanak")), p.sheet);
    p.chknyitostornois->setObjectName(QStringLiteral("chknyitostornois"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(GetLangText(9633008, QStringLiteral("Év")), p.sheet));
    top->addWidget(p.ev);
    top->addSpacing(20);
    top->addWidget(new QLabel(GetLangText(9633009, QStringLiteral("Tartozik")), p.sheet));
    top->addWidget(p.tart);
    top->addWidget(new QLabel(GetLangText(9633010, QStringLiteral("Követel")), p.sheet));
    top->addWidget(p.kov);
    top->addStretch(1);
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{p.bt_uj, p.bt_del, p.bu_mod, p.bt_storno, p.book, p.cancel,
                                                       p.chknyitostornois, p.by_ujev})
        buttons->addWidget(w);
    buttons->addStretch(1);
    auto *l = new QVBoxLayout(p.sheet);
    l->addLayout(top);
    l->addLayout(buttons);
    l->addWidget(p.DBGrid_nyit, 1);
    m_tabs->addTab(p.sheet, GetLangText(9000648, QStringLiteral("Nyitó tételek")));

    // The source is created empty. evExit attaches the query and the grid to it on the first load.
    m_openingSource = std::make_unique<TDataSource>();
    // editingFinished comes on Enter and also when the field loses the focus, so leaving the year
    // field reloads the page even if the year is unchanged.
    connect(p.ev, &QLineEdit::editingFinished, this, [this] { openingGuarded([this] { evExit(); }); });
    connect(p.bt_uj, &QPushButton::clicked, this, [this] { openingGuarded([this] { bt_ujClick(); }); });
    connect(p.bu_mod, &QPushButton::clicked, this, [this] { openingGuarded([this] { bu_modClick(); }); });
    connect(p.DBGrid_nyit, &QAbstractItemView::doubleClicked, this,
            [this] { openingGuarded([this] { bu_modClick(); }); });
    connect(p.bt_del, &QPushButton::clicked, this, [this] { openingGuarded([this] { bt_delClick(); }); });
    connect(p.bt_storno, &QPushButton::clicked, this, [this] { openingGuarded([this] { bt_stornoClick(); }); });
    // Booking starts in bbtnKonyvel_szlaClick, and bookOpening is not connected to the button
    // directly.
    connect(p.book, &QPushButton::clicked, this, [this] { openingGuarded([this] { bbtnKonyvel_szlaClick(); }); });
    connect(p.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // toggled also fires when the box is changed from code, and bt_stornoClick relies on that to
    // get its reload.
    connect(p.chknyitostornois, &QCheckBox::toggled, this,
            [this](bool on) { openingGuarded([this, on] { chknyitostornoisClick(on); }); });
    connect(p.by_ujev, &QPushButton::clicked, this, [this] { ShowYearOpening(this); });
    p.DBGrid_nyit->installEventFilter(this);
    p.DBGrid_nyit->RowColor = [this](int row) { return openingRowColour(row); };
}

// Creates the query on first use and returns the same object afterwards, still owned by the
// member. It may be closed, so callers test Active() before reading rows. The select takes the
// lines of type "N" dated in the year :pev and leaves out status "V". Unless :pminden is "Y", it
// also leaves out rows with ki_javit or kit_javit set.
TZRpcClientDBQuery *TfrmKontirozas::openingQuery()
{
    if (!m_qFkvNyito) {
        m_qFkvNyito = std::make_unique<TZRpcClientDBQuery>();
        m_qFkvNyito->SetSession(m_module->Session());
        m_qFkvNyito->SetBackendName(QStringLiteral("accounting"));
        // The rows of a pair of postings stand together: ordered by the counter posting's
        // account, then by the counter posting's id before the row's own.
        m_qFkvNyito->SetSql({QStringLiteral(
            "select f.kont_id, f.kont_t_k, f.dim1_kont_fkv_szam, "
            "case when f.kont_t_k = 'T' then f.dim1_kont_fkv_szam end dim1_kont_fkv_szam_t, "
            "case when f.kont_t_k = 'T' then null else f.dim1_kont_fkv_szam end dim1_kont_fkv_szam_k, "
            "f.dim12_k_jogc_id || ': ' || nvl((select j.k_jogc_megnevezes from k_jogcimek j where j.k_jogc_id = "
            "f.dim12_k_jogc_id), '') dim12_k_jogc_id, f.kont_osszeg, nvl(e.kont_osszeg, f.kont_osszeg) kont_o, "
            "nvl(e.dim1_kont_fkv_szam, f.dim1_kont_fkv_szam) dim100_kont_fkv_szam, f.dim2_kont_datum, "
            "f.kont_status, f.kont_megjegyzes, f.kont_bizszam, f.fkv_id, "
            "(select u.k_ugyi_nev from k_ugyintezok u where u.k_ugyi_id = f.k_ugyi_id_kontirozo) k_ugyi_nev, "
            "f.kont_kontirdat, f.kont_tipus, f.ki_javit, f.kit_javit, "
            "(select c.knyvcim_nev from konyvelesi_cimek c where c.knyvcim_id = f.dim9_knyvcim_id) knyvcim_nev, "
            "f.t_szlafej_iktatszam, f.variable_symbol, f.ordernumber, f.iso_code, f.dim_19 project, f.curr_value, "
            "case when f.kit_javit is not null then :pkitjav else '' end || "
            "case when f.ki_javit is not null then :pkijav else '' end storno "
            "from fkv_forgalom f left join fkv_forgalom e on e.kont_id = f.ellen_kont_id "
            "where f.bizonylattipus = 'N' and to_char(f.dim2_kont_datum, 'YYYY') = :pev and "
            "nvl(f.kont_status, ' ') <> 'V' and (:pminden = 'Y' or (f.ki_javit is null and f.kit_javit is null)) "
            "order by nvl(e.dim1_kont_fkv_szam, f.dim1_kont_fkv_szam), "
            "nvl(cast(f.ellen_kont_id as text), '') || cast(f.kont_id as text)")});
    }
    return m_qFkvNyito.get();
}

// The page's one way to load its rows, used for a new year, after changes and when the reversal
// box is switched. It closes the query, sets all four parameters, opens it again, returns to the
// former row and renews the totals.
void TfrmKontirozas::evExit()
{
    TZRpcClientDBQuery *q = openingQuery();
    // The id has to be read before Close(), as the current row is gone afterwards. It stays null
    // when the query was closed or empty, and then no row is looked for.
    const QVariant current = q->Active() && !q->IsEmpty() ? PostingFieldValue(q, QStringLiteral("KONT_ID")) : QVariant();
    q->Close();
    SetPostingQueryParam(*q, QStringLiteral("pev"), m_opening.ev->text().trimmed());
    SetPostingQueryParam(*q, QStringLiteral("pminden"),
                         ShowReversed == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
    // The two words are passed in so that the storno column appears in the user's language. The
    // select joins them, so a row with both kit_javit and ki_javit shows one after the other.
    SetPostingQueryParam(*q, QStringLiteral("pkitjav"), GetLangText(1008549, QStringLiteral("Stornózó")));
    SetPostingQueryParam(*q, QStringLiteral("pkijav"), GetLangText(1000306, QStringLiteral("Stornózott")));
    q->Open();
    // The query object stays the same over reloads, so source and grid are attached once and left
    // alone later.
    if (!m_openingSource->DataSet())
        m_openingSource->SetDataSet(q);
    if (m_opening.DBGrid_nyit->DataSource() != m_openingSource.get())
        m_opening.DBGrid_nyit->SetDataSource(m_openingSource.get());
    // The former row may be missing from the new result, for instance after another year was
    // entered or the row was deleted. The outcome of Locate is not needed, so it is ignored.
    if (current.isValid())
        q->Locate(QStringLiteral("KONT_ID"), current, 0);
    // Comes last because the totals are added up from the rows just loaded.
    sum_opening_items();
}

// Adds up the loaded rows, so the totals follow the filter: reversed lines count only while they
// are shown. A closed or empty query gives two zeros.
void TfrmKontirozas::sum_opening_items()
{
    TZRpcClientDBQuery *q = openingQuery();
    double debit = 0, credit = 0;
    if (q->Active()) {
        // The loop moves the query's own cursor. The bookmark brings back the row the user was on,
        // and the disabled controls keep the grid from following the walk.
        const TBookmark mark = q->GetBookmark();
        q->DisableControls();
        for (q->First(); !q->Eof(); q->Next()) {
            const double amount = PostingFieldValue(q, QStringLiteral("KONT_OSSZEG")).toDouble();
            // Only a side of exactly "T" is debit.
            (PostingFieldText(q, QStringLiteral("KONT_T_K")) == QLatin1String("T") ? debit : credit) += amount;
        }
        // The cursor goes back before the controls are enabled, so that the grid does not first
        // pick up the end of the set.
        q->GotoBookmark(mark);
        q->EnableControls();
    }
    // The totals read as every other amount of the session does.
    const QString format = KMAmountFormat(false);
    m_opening.tart->setText(FormatNumberText(format, debit));
    m_opening.kov->setText(FormatNumberText(format, credit));
}

// Opens the editor for a new line. Unlike bu_modClick it sets no kontId in the arguments. The page
// is reloaded only after a save.
void TfrmKontirozas::bt_ujClick()
{
    if (!checkRight())
        return;
    bool ok = false;
    const int year = m_opening.ev->text().trimmed().toInt(&ok);
    // The field accepts unfinished input, so the year is tested here: an empty field fails the
    // conversion, and "202" is below 1900. The first day of this year becomes the line's date
    // further down.
    if (!ok || year < 1900 || year > 9999) {
        AppMessageDlg(GetLangText(9633011, QStringLiteral("Az év nem érvényes évszám!")), mtWarning, mbOK);
        m_opening.ev->setFocus();
        return;
    }
    TZRpcClientDBQuery *q = openingQuery();
    // With at least one row loaded, document number, poster, transaction number and posting date
    // are taken over from the current row. On an empty page they stay blank.
    const bool rows = q->Active() && !q->IsEmpty();
    VarInit();
    TPostingItemArgs a;
    a.kind = QStringLiteral("N");
    a.documentNumber = rows ? PostingFieldText(q, QStringLiteral("KONT_BIZSZAM")) : QString();
    a.poster = rows ? PostingFieldText(q, QStringLiteral("K_UGYI_NEV")) : QString();
    a.transactionNumber = rows ? PostingFieldText(q, QStringLiteral("KONT_ID")) : QString();
    // The select filters by the year of this date, so 1 January of the shown year makes the new
    // line appear in the reloaded page. For "2024" the line is dated 2024-01-01.
    a.documentDate = QDate(year, 1, 1).startOfDay();
    a.remark = GetLangText(9200547, QStringLiteral("Nyitó tétel"));
    TfrmKontirTetel *e = TfrmKontirTetel::Ensure();
    // The posting date is set on the editor and not in the arguments. It is what the save sends as
    // pKONT_KONTIRDAT. An invalid one, as on an empty page, makes the save use today.
    e->postingDate = rows ? PostingFieldValue(q, QStringLiteral("KONT_KONTIRDAT")).toDateTime() : QDateTime();
    // The zero timer runs when control next reaches an event loop, and so after the setup that
    // ShowPostingItem does before it starts one. Clearing the account fields right here would come
    // before that setup. With e as the context, the call is dropped if the editor is destroyed
    // first.
    QTimer::singleShot(0, e, [e] {
        e->setWindowTitle(GetLangText(9200547, QStringLiteral("Nyitó tétel")));
        e->meFokonyvi_szam->clear();
        e->EBXFKVSZAM->clear();
        e->meFokonyvi_szam2->clear();
        e->EBXFKVSZAM2->clear();
    });
    // Cleared before the editor opens, so that a change left over from an earlier action is not
    // taken for a save of this one.
    m_postingsChanged = false;
    if (ShowPostingItem(a) && m_postingsChanged) {
        m_postingsChanged = false;
        Changed = true;
        evExit();
    }
}

// Opens the current row in the editor, from the button and from a double click alike. Without a
// current row it does nothing.
void TfrmKontirozas::bu_modClick()
{
    if (!checkRight())
        return;
    TZRpcClientDBQuery *q = openingQuery();
    if (!q->Active() || q->IsEmpty())
        return;
    VarInit();
    TPostingItemArgs a;
    a.kind = QStringLiteral("N");
    a.kontId = PostingFieldValue(q, QStringLiteral("KONT_ID")).toInt();
    a.documentNumber = PostingFieldText(q, QStringLiteral("KONT_BIZSZAM"));
    a.documentDate = PostingFieldValue(q, QStringLiteral("DIM2_KONT_DATUM")).toDateTime();
    a.poster = PostingFieldText(q, QStringLiteral("K_UGYI_NEV"));
    a.transactionNumber = PostingFieldText(q, QStringLiteral("KONT_ID"));
    // The side is brought to one of two letters. Anything other than exactly "T" counts as "K",
    // the same rule that sum_opening_items uses for the totals.
    a.side = PostingFieldText(q, QStringLiteral("KONT_T_K")) == QLatin1String("T") ? QStringLiteral("T")
                                                                                     : QStringLiteral("K");
    a.amount = PostingFieldValue(q, QStringLiteral("KONT_OSSZEG")).toDouble();
    a.remark = PostingFieldText(q, QStringLiteral("KONT_MEGJEGYZES"));
    a.variableSymbol = PostingFieldText(q, QStringLiteral("VARIABLE_SYMBOL"));
    a.currency = PostingFieldText(q, QStringLiteral("ISO_CODE"));
    a.status = PostingFieldText(q, QStringLiteral("KONT_STATUS"));
    // A closed period leaves the row to be looked at only.
    a.readOnly = ReadOnly || KMCheckCloseDate(true, a.documentDate) != 0;
    TfrmKontirTetel *e = TfrmKontirTetel::Ensure();
    a.fkvId = PostingFieldValue(q, QStringLiteral("FKV_ID")).toInt();
    // Handing over the row's own posting date keeps it through the update. Without it the save
    // would put in today's date.
    e->postingDate = PostingFieldValue(q, QStringLiteral("KONT_KONTIRDAT")).toDateTime();
    // A row of type "A" may be opened, but its account group is disabled. This is delayed by the
    // zero timer for the same reason as in bt_ujClick.
    if (PostingFieldText(q, QStringLiteral("KONT_TIPUS")).trimmed() == QLatin1String("A"))
        QTimer::singleShot(0, e, [e] { e->gbFokonyviSzam->setEnabled(false); });
    m_postingsChanged = false;
    if (ShowPostingItem(a) && m_postingsChanged) {
        m_postingsChanged = false;
        Changed = true;
    }
    // The page is reloaded even when the editor was cancelled, and evExit returns to the row that
    // was open.
    evExit();
}

void TfrmKontirozas::bt_delClick()
{
    if (!checkRight())
        return;
    TZRpcClientDBQuery *q = openingQuery();
    if (!q->Active() || q->IsEmpty())
        return;
    if (AppMessageDlg(GetLangText(1005355, QStringLiteral("Valóban törli a kijelölt tételt?")), mtConfirmation,
                      mbYes | mbNo, mbNo) == mrYes) {
        // Every selected row in the order chosen, or the current one; the server decides.
        QList<QVariant> ids;
        // The grid knows row numbers, and the query is moved by bookmarks, so the selection is
        // translated row by row. The ids are gathered completely before the first deletion, since
        // they are read through the query's cursor.
        const QModelIndexList chosen = m_opening.DBGrid_nyit->selectionModel()
                                           ? m_opening.DBGrid_nyit->selectionModel()->selectedRows()
                                           : QModelIndexList();
        for (const QModelIndex &i : chosen) {
            const TBookmark mark = q->BookmarkAt(i.row());
            if (!q->BookmarkValid(mark))
                continue;
            q->GotoBookmark(mark);
            ids << PostingFieldValue(q, QStringLiteral("KONT_ID"));
        }
        // With nothing selected, or no selected row that could be resolved, the current row is the
        // one to delete.
        if (ids.isEmpty())
            ids << PostingFieldValue(q, QStringLiteral("KONT_ID"));
        // The guard reloads the page however the block is left. If the second of three deletions
        // throws, the first row is already gone from the grid, the third is untouched, and the
        // error goes on to openingGuarded.
        const auto reload = qScopeGuard([this] { evExit(); });
        for (const QVariant &id : ids) {
            TZRpcClientDBStoredProc *sp = m_module->Procedure(QStringLiteral("fkv_forgalom_del"));
            sp->ParamByName(QStringLiteral("pKONT_ID")) = {QStringLiteral("pKONT_ID"), ftInteger,
                                                           qiro::ParamType::Input, id.toInt()};
            sp->ExecProc();
            // Set after each successful call and not after the loop, so a run that stops halfway
            // still counts as a change.
            Changed = true;
        }
        // The guard does the reload as this block ends, so the evExit() below serves the case
        // where the question was not confirmed.
        return;
    }
    evExit();
}

// Reverses the current row alone, whatever else is selected in the grid.
void TfrmKontirozas::bt_stornoClick()
{
    if (!checkRight())
        return;
    TZRpcClientDBQuery *q = openingQuery();
    if (!q->Active() || q->IsEmpty())
        return;
    // Two conditions must hold: the status is "K", and KI_JAVIT is empty. A row with KI_JAVIT
    // filled has been reversed already and is refused with the same message.
    if (PostingFieldText(q, QStringLiteral("KONT_STATUS")).trimmed() != QLatin1String("K") ||
        !PostingFieldText(q, QStringLiteral("KI_JAVIT")).isEmpty()) {
        AppMessageDlg(GetLangText(9001672, QStringLiteral("Csak könyvelt, nem stornózott tétel stornózható!")),
                      mtWarning, mbOK);
        return;
    }
    if (AppMessageDlg(GetLangText(9001341, QStringLiteral("Biztosan stornózza?")), mtConfirmation, mbYes | mbNo, mbNo,
                      GetLangText(9001340, QStringLiteral("Biztosan törli a tételt?"))) != mrYes)
        return;
    TZRpcClientDBStoredProc *sp = m_module->Procedure(QStringLiteral("FKV_FORG_STORNO"));
    sp->ParamByName(QStringLiteral("pKONT_ID")) = {QStringLiteral("pKONT_ID"), ftInteger, qiro::ParamType::Input,
                                                   PostingFieldValue(q, QStringLiteral("KONT_ID")).toInt()};
    sp->ExecProc();
    Changed = true;
    // The reversal box is switched on so that the reversed row stays in view. setChecked(true)
    // emits toggled only if the state changes, and that signal brings the reload. When the box is
    // already checked no signal would come, so the handler is called directly.
    if (m_opening.chknyitostornois->isChecked())
        chknyitostornoisClick(true);
    else
        m_opening.chknyitostornois->setChecked(true);
}

void TfrmKontirozas::chknyitostornoisClick(bool checked)
{
    // evExit reads ShowReversed for :pminden, so it has to be set before the reload.
    ShowReversed = checked ? QStringLiteral("Y") : QStringLiteral("N");
    evExit();
}

// Books the opening postings of the whole year in one server call. The rows are walked here only
// to find the date for the closing check, and the selection in the grid plays no part.
void TfrmKontirozas::bookOpening()
{
    TZRpcClientDBQuery *q = openingQuery();
    // The smallest date of the opening postings shown.
    QDateTime first;
    // Rows without a valid date are skipped. If no row has one, first stays invalid and is passed
    // on like that.
    if (q->Active()) {
        const TBookmark mark = q->GetBookmark();
        q->DisableControls();
        for (q->First(); !q->Eof(); q->Next()) {
            const QDateTime d = PostingFieldValue(q, QStringLiteral("DIM2_KONT_DATUM")).toDateTime();
            if (d.isValid() && (!first.isValid() || d < first))
                first = d;
        }
        q->GotoBookmark(mark);
        q->EnableControls();
    }
    // The earliest date stands for all rows in this check. When it fails, nothing is sent to the
    // server.
    if (!chk_closedate(true, first))
        return;
    TZRpcClientDBStoredProc *sp = m_module->Procedure(QStringLiteral("CHK_AND_KONTIR"));
    // All inputs go as text, the year and the Y/N flags alike.
    auto in = [sp](const QString &name, const QVariant &value) {
        sp->ParamByName(name) = {name, ftString, qiro::ParamType::Input, value};
    };
    in(QStringLiteral("pafatip_szamol"), QStringLiteral("Y"));
    // Opening postings have no document id, so the year takes its place, together with the type
    // "N". bookingKey() returns the same value.
    in(QStringLiteral("pBizID"), m_opening.ev->text().trimmed());
    in(QStringLiteral("pBizTipus"), QStringLiteral("N"));
    in(QStringLiteral("pfoly_chk_enabled"),
       KMGetSysParamFlag(QStringLiteral("enabled_chk_folykontir")) ? QStringLiteral("Y") : QStringLiteral("N"));
    sp->ExecProc();
    const int out = sp->ParamByName(QStringLiteral("pOUT")).value.toInt();
    const int errorRow = sp->ParamByName(QStringLiteral("perrkont_id")).value.toInt();
    // Anything other than 0 means the booking was turned down. The page is reloaded first, because
    // evExit goes back to the former row and would undo the move to the faulty one. The message
    // comes last, when the row it is about is already current. An error row of 0 names no row.
    if (out != 0) {
        evExit();
        if (errorRow != 0)
            q->Locate(QStringLiteral("KONT_ID"), errorRow, 0);
        AppMessageDlg(BookingResultText(out, sp->ParamByName(QStringLiteral("perrfkv")).value.toString()), mtWarning,
                      mbOK);
        return;
    }
    // The window closes after a successful booking, so no reload is needed. Booked and Changed
    // stay set for the code that reads them afterwards.
    Booked = true;
    Changed = true;
    accept();
}

// Gives the key under which the window's postings are booked: the typed year, such as "2024", for
// kind "N", and the document id for the other kinds.
QString TfrmKontirozas::bookingKey() const
{
    return DocKind == QLatin1String("N") ? m_opening.ev->text().trimmed() : DocId;
}
