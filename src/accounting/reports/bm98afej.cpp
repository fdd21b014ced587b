/*
 * Shows one BOX of a report as a grid of its data rows with the BOX's own settings above, and
 * writes changes back through server procedures. ShowBoxComposition loads the saved column layout,
 * has frissits read everything, and then runs the window modally. Row actions go to the server at
 * once and end in another frissits, whereas the header settings wait for megfelel, which compares
 * the controls with the copies frissits stored. The grid's captions, field list and cells share
 * one column order, so a column must be added to all of them. The result tells the caller whether
 * anything may have changed, however the window was closed.
 */
#include "accounting/reports/bm98afej.h"

#include "accounting/core/boxdata.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/reports/bm98adat.h"
#include "accounting/reports/kmmessage.h"
#include "accounting/reports/repeditdatam.h"
#include "accounting/reports/repwidgets.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/gridlayouts.h"

#include "shell/crmdatamod.h"
#include "shell/gridlayouts.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The dimensions whose values the list can show by name, with their name tables.
const struct
{
    // Number of the dimension: it selects the column b.dimN in the query and forms the alias
    // DIMTEXTN, so 3 reads b.dim3 and yields DIMTEXT3.
    int dimId;
    const char *table;
} kBoxShownDims[] = {{3, "k_koltseghely"},  {14, "k_gk_marka"},        {16, "k_cikkcsoport"},    {25, "k_ugylet_tipus"},
                  {17, "k_keszlettipus"}, {11, "k_vev_szall_tipus"}, {27, "k_bizonylat_tipus"}};

// Field names as the query in frissits returns them, in grid order. Their count, seven, is also
// the number of the first dimension column, which the constructor writes as a literal 7 when it
// hides those columns.
const char *const kBoxVisibleColumns[] = {"BOXMUVELET", "ADAT_TIPN",  "ADATAZONOSITO", "CONSTFIELD",
                                       "MUVELET",    "KONSTANS",   "BOX_MAXMIN"};

// The grid's columns by their fields, in order: the name its layout is kept under per user.
const QString kBoxGridName = QStringLiteral("B98_FEJ");

// Names the grid's 15 columns from left to right: seven plain fields, seven dimension texts, then
// the vehicle filter mark. Loading and saving the layout both use this list, so its order has to
// stay that of the cells filled in frissits.
QStringList boxGridFields()
{
    QStringList fields;
    for (const char *column : kBoxVisibleColumns)
        fields << QLatin1String(column);
    for (const auto &d : kBoxShownDims)
        fields << QStringLiteral("DIMTEXT%1").arg(d.dimId);
    return fields << QStringLiteral("CAR_FILTER");
}

// Turns the three-state box into its stored form: ticked is "Y", half-ticked is "y", unticked is
// empty. The two letters differ in case alone, so comparisons on this value must stay
// case-sensitive.
QString boxNotChkOf(Qt::CheckState state)
{
    return state == Qt::Checked ? QStringLiteral("Y") : state == Qt::PartiallyChecked ? QStringLiteral("y") : QString();
}

} // namespace

// Builds the controls and wires them up, but reads no data; frissits must run before the window
// shows anything. Both ids are trimmed here because they later serve as query and procedure
// parameters.
Tbm98af_form::Tbm98af_form(const QString &labelId, const QString &reportId, QWidget *parent)
    : TZForm(parent, Qt::Dialog), m_label(labelId.trimmed()), m_report(reportId.trimmed())
{
    SetName(QStringLiteral("bm98af_form"));
    setWindowTitle(QStringLiteral("Box összeállítás"));
    resize(900, 600);
    auto *outer = new QVBoxLayout(this);
    auto *head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("BOX azonosító:"), this), 0, 0);
    edBoxAzonosito = new QLineEdit(this);
    edBoxAzonosito->setObjectName(QStringLiteral("edBoxAzonosito"));
    edBoxAzonosito->setReadOnly(true);
    head->addWidget(edBoxAzonosito, 0, 1);
    auto *ops = new QGroupBox(this);
    ops->setObjectName(QStringLiteral("grpMuvelet"));
    auto *opsRow = new QHBoxLayout(ops);
    grpMuvelet = RepOperationGroup(ops, opsRow);
    edKonstans = new QLineEdit(this);
    edKonstans->setObjectName(QStringLiteral("edKonstans"));
    edKonstans->setMaximumWidth(120);
    opsRow->addWidget(edKonstans);
    head->addWidget(ops, 0, 2);
    auto *limitBox = new QHBoxLayout;
    grpEredmeny = RepLimitGroup(this, limitBox);
    head->addLayout(limitBox, 1, 0, 1, 2);
    auto *checks = new QVBoxLayout;
    cbAbszolut = new QCheckBox(QStringLiteral("Abszolút érték"), this);
    cbAbszolut->setObjectName(QStringLiteral("cbAbszolut"));
    cbNotChk = new QCheckBox(QStringLiteral("Főkönyvi összehasonlításban NEM vesz részt."), this);
    cbNotChk->setObjectName(QStringLiteral("cbNotChk"));
    // The third state is a stored value of its own ("y"), not an undecided one, so the box has to
    // stay tristate to show it and write it back.
    cbNotChk->setTristate(true);
    cbElmultEv = new QCheckBox(QStringLiteral("Elmúlt év"), this);
    cbElmultEv->setObjectName(QStringLiteral("cbElmultEv"));
    for (QCheckBox *c : {cbAbszolut, cbNotChk, cbElmultEv})
        checks->addWidget(c);
    head->addLayout(checks, 1, 2);
    outer->addLayout(head);

    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    // Captions for the seven plain fields, in the order of kBoxVisibleColumns; the loop below adds
    // DIM3, DIM14 and so on, and the vehicle filter comes last.
    QStringList captions{QStringLiteral("+/-"),     QStringLiteral("Tipus"), QStringLiteral("Adat azonosító"),
                         QStringLiteral("Mezőérték"), QStringLiteral("Müvelet"), QStringLiteral("Szám"),
                         QStringLiteral("Eredmény")};
    for (const auto &d : kBoxShownDims)
        captions << QStringLiteral("DIM%1").arg(d.dimId);
    captions << QStringLiteral("Car filter");
    grid->setColumnCount(int(captions.size()));
    grid->setHorizontalHeaderLabels(captions);
    // With seven plain fields and seven dimensions this hides columns 7 to 13; column 14, the
    // vehicle filter, stays visible.
    for (int c = 7; c < 7 + int(std::size(kBoxShownDims)); ++c)
        grid->setColumnHidden(c, true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    outer->addWidget(grid, 1);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { RepGuarded(this, [this] { changeRow(); }); });

    memoKeplet = new QPlainTextEdit(this);
    memoKeplet->setObjectName(QStringLiteral("memoKeplet"));
    memoKeplet->setReadOnly(true);
    memoKeplet->setMaximumHeight(80);
    outer->addWidget(memoKeplet);
    keyPanel = RepKeyPanel(this);
    outer->addWidget(keyPanel);

    auto *buttons = new QHBoxLayout;
    btnUj = KMMakeButton(this, "btnUj", 0, "Új adat");
    btnModosit = KMMakeButton(this, "btnModosit", 0, "Módosít");
    btnTorol = KMMakeButton(this, "btnTorol", 0, "Töröl");
    btnMasol = KMMakeButton(this, "btnMasol", 0, "Másol");
    btnMegfelel = KMMakeButton(this, "btnMegfelel", 0, "Megfelel");
    btnMegsem = KMMakeButton(this, "btnMegsem", 0, "Mégsem");
    for (TZButton *b : {btnUj, btnModosit, btnTorol, btnMasol})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnMegfelel);
    buttons->addWidget(btnMegsem);
    outer->addLayout(buttons);
    btnMegfelel->setDefault(true);
    connect(btnUj, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { newRow(); }); });
    connect(btnModosit, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { changeRow(); }); });
    connect(btnTorol, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { deleteRow(); }); });
    connect(btnMasol, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { copyRows(); }); });
    connect(btnMegfelel, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { megfelel(); }); });
    // Closes without writing the header settings. Rows already added, changed, deleted or copied
    // stay as they are, since those actions do not wait for the window to be accepted.
    connect(btnMegsem, &QAbstractButton::clicked, this, &QDialog::reject);
}

// Takes these keys before the base class sees them; otherwise QDialog would treat Esc as a
// rejection and the header changes would be dropped. The Ctrl test applies to Enter alone, so
// Ctrl+Enter falls through to changeRow while Esc is accepted with any modifier.
void Tbm98af_form::keyPressEvent(QKeyEvent *event)
{
    // Enter and Esc both act as "Megfelel".
    if (event->key() == Qt::Key_Escape || ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                                           !(event->modifiers() & Qt::ControlModifier))) {
        RepGuarded(this, [this] { megfelel(); });
        return;
    }
    if (event->key() == Qt::Key_Insert) {
        RepGuarded(this, [this] { newRow(); });
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        RepGuarded(this, [this] { deleteRow(); });
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ControlModifier)) {
        RepGuarded(this, [this] { changeRow(); });
        return;
    }
    TZForm::keyPressEvent(event);
}

// Reads the row's key from the user data of its first cell, where frissits puts it. Gives an empty
// string when the grid has no current row.
QString Tbm98af_form::CurrentRowId() const
{
    const int row = grid->currentRow();
    return row >= 0 && grid->item(row, 0) ? grid->item(row, 0)->data(Qt::UserRole).toString() : QString();
}

// Reads the rows, the formula text and the header settings again from the server, and sets both
// the controls and the stored copies that megfelel compares them with. The cursor ends on the
// first row, so a caller that wants another row has to select it afterwards.
void Tbm98af_form::frissits()
{
    TKMDataModule *km = TKMDataModule::Ensure();
    TDMRepedit *m = TDMRepedit::Ensure();
    QStringList dimTexts;
    // Each dimension becomes one expression giving "value-name", or an empty text when it has no
    // value. For {3, "k_koltseghely"}, %1 becomes 3 throughout and %2 the name table, and the
    // result is called dimtext3.
    for (const auto &d : kBoxShownDims)
        dimTexts << QStringLiteral("case when nvl(b.dim%1, '') = '' then '' else b.dim%1 || '-' || nvl(paramsname('%2', "
                                   ":langid, b.dim%1), '') end dimtext%1")
                        .arg(d.dimId)
                        .arg(QLatin1String(d.table));
    // The left joins keep rows that refer to no other BOX or sector. The shown identifier joins
    // the BOX name, sector name and dim1, with absent parts as empty text. Sorting ends with the
    // row key, so rows with equal type and identifier keep a fixed order.
    auto q = KMMakeQuery(
        km ? km->Session() : nullptr,
        {QStringLiteral("select b.k_bm98_id, b.boxmuvelet, b.muvelet, b.konstans, b.box_maxmin, b.adat_tipus,"),
         QStringLiteral("  case b.adat_tipus when 'F' then nvl(paramsname('sql_procs', :langid, 26), 'Főkönyvi') "
                        "when 'G' then nvl(paramsname('sql_procs', :langid, 27), 'Gyüjtő') when 'A' then "
                        "nvl(paramsname('sql_procs', :langid, 28), 'Ágazati') when 'C' then "
                        "nvl(paramsname('sql_procs', :langid, 29), 'Konstans') else '? ? ?' end adat_tipn,"),
         QStringLiteral("  nvl(a.box_azonosito, '') || nvl(c.megnevezes, '') || nvl(b.dim1, '') adatazonosito,"),
         QStringLiteral("  get_bm98_agazat_osszeg(nvl(b.adat_id, 0), :ptelep, :pdate) constfield, a.last_year,"),
         dimTexts.join(QStringLiteral(", ")) + QStringLiteral(","),
         QStringLiteral("  case when nvl(b.car_filter, '') = '' then 'n' else 'y' end car_filter"),
         QStringLiteral("from k_bm98_riport_new b left join k_bm98_riport_cimke a on a.k_bm98_cimke_id = b.gyujto_id"),
         QStringLiteral("  left join agazati_adatsorok c on c.adat_id = b.adat_id"),
         QStringLiteral("where b.k_bm98_cimke_id = :pcimkeid order by b.adat_tipus, adatazonosito, b.k_bm98_id")});
    auto bind = [&q](const char *name, const QVariant &v) {
        qiro::Param *p = q->ParamByName(QString::fromLatin1(name));
        p->dataType = ftString;
        p->value = v;
    };
    bind("pcimkeid", m_label);
    // An invalid QVariant passes null for ptelep, so the amount is asked for without a value
    // there.
    bind("ptelep", QVariant());
    bind("pdate", m ? m->periodTo.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    bind("langid", QString::number(TKMDataModule::CurrentLangId()));
    q->Open();
    grid->setRowCount(0);
    for (q->First(); !q->Eof(); q->Next()) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        // The column counter runs on through both loops: 0 to 6 for the plain fields, 7 to 13 for
        // the dimensions, which leaves 14 for the vehicle filter.
        int c = 0;
        for (const char *column : kBoxVisibleColumns)
            grid->setItem(row, c++, new QTableWidgetItem(RepFieldText(q.get(), column)));
        for (const auto &d : kBoxShownDims)
            grid->setItem(row, c++, new QTableWidgetItem(RepFieldText(q.get(), QStringLiteral("DIMTEXT%1").arg(d.dimId))));
        auto *car = new QTableWidgetItem;
        // The check mark is a display of whether the row has a filter; without this flag change a
        // click would toggle it in the grid without storing anything.
        car->setFlags(car->flags() & ~Qt::ItemIsUserCheckable);
        car->setCheckState(RepFieldText(q.get(), "CAR_FILTER") == u"y" ? Qt::Checked : Qt::Unchecked);
        grid->setItem(row, c, car);
        // The key travels with the first cell, which must already exist here. It is trimmed so
        // that CurrentRowId and the search in changeRow compare the same text.
        grid->item(row, 0)->setData(Qt::UserRole, RepFieldText(q.get(), "K_BM98_ID").trimmed());
    }
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
    // The columns as the user left them, whenever the rows are read again.
    ApplyTableLayoutRows(grid, boxGridFields(), m_layout);

    memoKeplet->clear();
    // Caught here so that a failing formula does not stop the header settings below from being
    // read.
    try {
        const QString formula = m->BoxFormula(m_label);
        memoKeplet->setPlainText(GetLangText(9200051, QStringLiteral("BOX számítási képlet:")) + formula);
    } catch (const Exception &) {
        // A formula the server cannot tell is no error: the window works on.
        memoKeplet->setPlainText(GetLangText(9200025, QStringLiteral("BOX számítási képlete nem meghatározható")));
    }

    // The header record is read apart from the rows, so a BOX without any rows still shows its
    // settings.
    auto h = KMMakeQuery(km ? km->Session() : nullptr,
                         {QStringLiteral("select box_azonosito, box_muvelet, box_konstans, k_bm98_cimke_id, excel_id, "
                                         "box_maxmin, box_abs, not_chk, last_year from k_bm98_riport_cimke where "
                                         "k_bm98_cimke_id = :pcimkeid")});
    qiro::Param *p = h->ParamByName(QStringLiteral("pcimkeid"));
    p->dataType = ftString;
    p->value = m_label;
    h->Open();
    m_boxId = RepFieldText(h.get(), "BOX_AZONOSITO");
    m_constant = RepFieldText(h.get(), "BOX_KONSTANS");
    m_notChk = RepFieldText(h.get(), "NOT_CHK");
    m_operation = RepFieldText(h.get(), "BOX_MUVELET");
    m_limit = RepFieldText(h.get(), "BOX_MAXMIN");
    m_excelId = RepFieldText(h.get(), "EXCEL_ID");
    m_abs = RepFieldText(h.get(), "BOX_ABS") == u"Y";
    m_lastYear = RepFieldText(h.get(), "LAST_YEAR") == u"Y";
    edBoxAzonosito->setText(m_boxId);
    // Anything other than "Y" or "y", including null and "N", shows as unticked; megfelel treats
    // those values alike too.
    cbNotChk->setCheckState(m_notChk == u"Y"   ? Qt::Checked
                            : m_notChk == u"y" ? Qt::PartiallyChecked
                                               : Qt::Unchecked);
    // The stored code is turned into a button id, and megfelel turns the checked id back into a
    // code. The index must belong to an existing button, because QButtonGroup::button returns null
    // for an unknown id.
    grpMuvelet->button(BoxOperationIndex(m_operation))->setChecked(true);
    grpEredmeny->button(BoxLimitIndex(m_limit))->setChecked(true);
    cbAbszolut->setChecked(m_abs);
    edKonstans->setText(m_constant);
    cbElmultEv->setChecked(m_lastYear);
}

// The editor returns no result, so the change is recorded before it opens, even if the user then
// cancels it. The empty row id asks for a new row.
void Tbm98af_form::newRow()
{
    m_changed = true;
    ShowBoxDataEditor(m_report, m_label, QString());
    frissits();
}

void Tbm98af_form::changeRow()
{
    m_changed = true;
    const QString id = CurrentRowId();
    ShowBoxDataEditor(m_report, m_label, id);
    frissits();
    // The reload has put the cursor on the first row and the edit may have moved the row in the
    // sort order, so it is found again by key, not by position. If the key is gone, the first row
    // stays current.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->data(Qt::UserRole).toString() == id)
            grid->setCurrentCell(r, 0);
}

void Tbm98af_form::deleteRow()
{
    const QString id = CurrentRowId();
    if (id.isEmpty())
        return;
    // Cancel is the preselected answer, and anything but OK leaves the row alone.
    if (AppMessageDlg(GetLangText(9200005, QStringLiteral("Biztosan törölni szeretné a kijelölt adatot?")),
                      mtConfirmation, mbOK | mbCancel, mbCancel) != mrOk)
        return;
    m_changed = true;
    TDMRepedit::Ensure()->Proc(QStringLiteral("BM98ADAT_NEW_DEL"), {{QStringLiteral("pid"), id}});
    frissits();
}

void Tbm98af_form::copyRows()
{
    // The chosen label is the source and this window's label the target of the copy. An empty
    // choice ends the action before anything is called or marked as changed.
    const QString source = ChooseComputedLabel(
        m_report, m_label, GetLangText(9200026, QStringLiteral("Adja meg, vagy válasszon másolandó adatcimkét!")));
    if (source.isEmpty())
        return;
    TDMRepedit::Ensure()->Proc(QStringLiteral("COPY_BMI_CIMKEDAT"),
                               {{QStringLiteral("PCOPY_CIMKE_ID"), source}, {QStringLiteral("PNEW_CIMKE_ID"), m_label}});
    m_changed = true;
    frissits();
}

// Writes the header settings when at least one differs from what frissits read, then accepts the
// window; with no difference it closes without a server call.
void Tbm98af_form::megfelel()
{
    // Null, "N" and any other unmarked value become "N" on both sides before the comparison. A
    // stored null with an unticked box therefore compares "N" with "N" and causes no write.
    const QString storedNotChk = m_notChk == u"Y" || m_notChk == u"y" ? m_notChk : QStringLiteral("N");
    const QString shownNotChk = boxNotChkOf(cbNotChk->checkState());
    const bool same = edBoxAzonosito->text() == m_boxId && edKonstans->text() == m_constant &&
                      cbAbszolut->isChecked() == m_abs &&
                      (shownNotChk.isEmpty() ? QStringLiteral("N") : shownNotChk) == storedNotChk &&
                      grpMuvelet->checkedId() == BoxOperationIndex(m_operation) &&
                      grpEredmeny->checkedId() == BoxLimitIndex(m_limit) && cbElmultEv->isChecked() == m_lastYear;
    if (!same) {
        const QString constant = edKonstans->text().trimmed();
        // The procedure gets the full set of header values, not just the changed ones, including
        // the excel id, which has no control here and passes through as read. Unticked boxes are
        // sent as null and an empty constant as "0".
        TDMRepedit::Ensure()->Proc(
            QStringLiteral("BM98CIMKE_EGYSZNEW_UPD"),
            {{QStringLiteral("pid"), m_label},
             {QStringLiteral("pbox_azonosito"), edBoxAzonosito->text()},
             {QStringLiteral("pexcel_id"), m_excelId},
             {QStringLiteral("pbox_muvelet"), BoxOperationOf(grpMuvelet->checkedId())},
             {QStringLiteral("pbox_abs"), cbAbszolut->isChecked() ? QVariant(QStringLiteral("Y")) : QVariant()},
             {QStringLiteral("pnot_chk"), shownNotChk.isEmpty() ? QVariant() : QVariant(shownNotChk)},
             {QStringLiteral("pbox_maxmin"), BoxLimitOf(grpEredmeny->checkedId())},
             {QStringLiteral("pbox_konstans"), constant.isEmpty() ? QStringLiteral("0") : constant},
             {QStringLiteral("plast_year"), cbElmultEv->isChecked() ? QVariant(QStringLiteral("Y")) : QVariant()}});
        m_changed = true;
    }
    accept();
}

// Runs the window and reports whether the caller should refresh. The answer comes from Changed(),
// not from the dialog result, because row changes count even after Mégsem.
bool ShowBoxComposition(const QString &labelId, const QString &reportId)
{
    Tbm98af_form window(labelId, reportId, QApplication::activeWindow());
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    // The grid's columns and the window's size and place as this user left them.
    RepGuarded(&window, [&] {
        // The layout has to be in place before frissits, which applies it to the grid after
        // filling the rows.
        window.m_layout = LoadTableLayout(kBoxGridName);
        if (crm)
            crm->LoadFormDimensions(&window);
    });
    RepGuarded(&window, [&] { window.frissits(); });
    window.exec();
    RepGuarded(&window, [&] {
        // Saved after both accepting and cancelling. The window is a local object, so its grid
        // still exists here although the dialog has closed.
        SaveTableLayout(kBoxGridName, window.grid, boxGridFields());
        if (crm)
            crm->SaveFormDimensions(&window, QString(), true);
    });
    return window.Changed();
}
