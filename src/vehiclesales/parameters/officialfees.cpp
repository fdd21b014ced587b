/*
 * Keeps the list of fees in GK_HATOSAGI_DIJAK and lets the user add, change or delete one in a
 * panel under the grid. CurrentId ties the steps together: showRow takes it from the focused row,
 * LoadList finds the row again by it after a requery, and the record lock is keyed by it. m_new
 * and m_modify tell which kind of edit is open, while setEditMode merely switches the widgets. A
 * change or a delete takes the lock before it touches the record; a new fee has no record to lock
 * yet.
 */
#include "vehiclesales/parameters/officialfees.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The table name under which records are locked; lock and unlock have to pass the same one. The
// SQL texts below spell the table out themselves.
const QString kFeeTable = QStringLiteral("GK_HATOSAGI_DIJAK");

QString ofText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The code of a booking code as the locality shows it.
const char kFeeCode[] = "case when system_str_value('locality_version') in ('CZ', 'SK') then b.booking_code else "
                        "b.k_jogc_id end code";

} // namespace

// Opens no query: the list is first loaded in showEvent, so a caller can still set AllowNew and
// AllowModify between construction and showing.
Tgk_hat_dijak_frm::Tgk_hat_dijak_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("gk_hat_dijak_frm"));
    setWindowTitle(ofText(1011321, "Gépkocsi értékesítéskor kötelező hatósági díjak"));
    resize(640, 480);
    m_list = std::make_unique<TZRpcClientDBQuery>();
    m_list->SetSession(RegisterSession());
    // The two flags arrive as '*' or a single blank, and showRow trims them to tell them apart: a
    // flag of 'y' gives '*' and a ticked box, a null gives ' ', which trims to nothing and clears
    // the box.
    m_list->SetSql({QStringLiteral("select d.book_id, paramsname('INV_BOOKING_CODES', :langid, d.book_id) description, "
                                   "case when d.ugk_flag is not null then '*' else ' ' end ugk, case when d.hgk_flag "
                                   "is not null then '*' else ' ' end hgk, ") +
                        QLatin1String(kFeeCode),
                    QStringLiteral("from inv_booking_codes b join GK_HATOSAGI_DIJAK d on d.book_id = b.book_id"),
                    QStringLiteral("order by 2")});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_list.get());

    auto *layout = new QVBoxLayout(this);
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = CreateRegisterView(grid,
                            {{QStringLiteral("CODE"), 1000150, QStringLiteral("Kód")},
                             {QStringLiteral("DESCRIPTION"), 1000154, QStringLiteral("Megnevezés")},
                             {QStringLiteral("UGK"), 1011324, QStringLiteral("Új gk.")},
                             {QStringLiteral("HGK"), 1011325, QStringLiteral("Haszn.gk.")}},
                            m_source.get());
    layout->addWidget(grid, 1);

    pnlEdit = new QWidget(this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    // The editing rows keep their height; the list above gives way.
    pnlEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *edit = new QGridLayout(pnlEdit);
    edit->addWidget(new QLabel(ofText(1003116, "Jogcím"), pnlEdit), 0, 0);
    dblcmbBOOK_ID = new QComboBox(pnlEdit);
    dblcmbBOOK_ID->setObjectName(QStringLiteral("dblcmbBOOK_ID"));
    edit->addWidget(dblcmbBOOK_ID, 0, 1);
    cbUgk = new QCheckBox(ofText(1011322, "Új gépkocsi esetén kötelező"), pnlEdit);
    cbUgk->setObjectName(QStringLiteral("cbUgk"));
    cbHgk = new QCheckBox(ofText(1011323, "Használt gépkocsi esetén kötelező"), pnlEdit);
    cbHgk->setObjectName(QStringLiteral("cbHgk"));
    edit->addWidget(cbUgk, 1, 1);
    edit->addWidget(cbHgk, 2, 1);
    layout->addWidget(pnlEdit);

    auto *buttons = new QHBoxLayout;
    // With auto-default off, Enter in a field of the panel does not press whichever button the
    // dialog would pick.
    const auto button = [&](QPushButton *&b, const char *name, int id, const char *text) {
        b = new QPushButton(ofText(id, text), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    };
    button(btnNew, "btnNew", 1000032, "Új");
    button(btnModify, "btnModify", 1000033, "Módosít");
    button(btnDelete, "btnDelete", 1000034, "Töröl");
    buttons->addStretch();
    button(btnOk, "btnOk", 1000035, "Ok");
    button(btnCancel, "btnCancel", 1000036, "Mégsem");
    button(btnClose, "btnClose", 1000037, "&Bezárás");
    layout->addLayout(buttons);

    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnModify, &QPushButton::clicked, this, [this] { btnModifyClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    // During an edit showRow would overwrite both what the user has entered and CurrentId; during
    // a load the query is between two states.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading && !m_new && !m_modify)
            showRow();
    });
    // Has to come after all the widgets are made, because it touches the buttons, the grid and the
    // panel.
    setEditMode(false);
}

Tgk_hat_dijak_frm::~Tgk_hat_dijak_frm()
{
    // m_source and m_list are members and go before the child widgets, which the base class
    // deletes later; the view must not point at them by then.
    tv->SetDataSource(nullptr);
}

void Tgk_hat_dijak_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    btnNew->setEnabled(AllowNew);
    // The booking codes that are official fees, by their names.
    dblcmbBOOK_ID->clear();
    // The blank entry carries 0: showRow selects it when there is no current fee, and btnOkClick
    // refuses it as no choice made.
    dblcmbBOOK_ID->addItem(QString(), 0);
    for (const QVariantMap &row : RegisterQueryRows(
             QStringLiteral("select b.book_id, paramsname('INV_BOOKING_CODES', :plang, b.book_id) description, ") +
                 QLatin1String(kFeeCode) +
                 QStringLiteral(" from inv_booking_codes b where b.hatosagi_dij is not null order by 2"),
             {{QStringLiteral("plang"), RegisterLanguageId()}}))
        dblcmbBOOK_ID->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(), row.value(QStringLiteral("BOOK_ID")));
    // Follows the filling of the combo box, because showRow looks up the current fee among its
    // entries.
    LoadList();
}

// Changes the widgets alone; the callers set or clear m_new and m_modify. The grid is disabled
// during an edit so that the focused row stays the one being edited.
void Tgk_hat_dijak_frm::setEditMode(bool edit)
{
    for (QWidget *w : std::initializer_list<QWidget *>{btnNew, btnModify, btnDelete, btnClose})
        w->setVisible(!edit);
    btnOk->setVisible(edit);
    btnCancel->setVisible(edit);
    grid->setEnabled(!edit);
    pnlEdit->setEnabled(edit);
    // Shown while a row is edited, hidden while the list is browsed: a panel folded to
    // no height would draw its controls over each other.
    pnlEdit->setVisible(edit);
}

void Tgk_hat_dijak_frm::LoadList()
{
    // Switched off first, so that they stay off if opening the query throws; showRow turns them on
    // again for a usable row.
    btnModify->setEnabled(false);
    btnDelete->setEnabled(false);
    {
        // Without the guard a row event during the reopening would let showRow replace CurrentId
        // before Locate has used it.
        const QScopedValueRollback<bool> loading(m_loading, true);
        m_list->Close();
        SetRegisterParam(*m_list, QStringLiteral("langid"), RegisterLanguageId());
        m_list->Open();
        if (CurrentId > 0)
            m_list->Locate(QStringLiteral("BOOK_ID"), CurrentId, {});
    }
    // Called by hand, since the row events of the load were ignored.
    showRow();
    tv->setFocus();
}

// Copies the query's current row into CurrentId, the panel and the button states. An empty or
// closed list gives CurrentId 0, clear boxes and no Modify or Delete.
void Tgk_hat_dijak_frm::showRow()
{
    const bool any = m_list->Active() && !m_list->IsEmpty();
    CurrentId = any ? m_list->FieldByName(QStringLiteral("BOOK_ID"))->AsInteger() : 0;
    // findData returns -1 for a code that is not among the entries; qMax turns that into 0, the
    // blank entry.
    dblcmbBOOK_ID->setCurrentIndex(qMax(0, dblcmbBOOK_ID->findData(CurrentId)));
    cbUgk->setChecked(any && !m_list->FieldByName(QStringLiteral("UGK"))->AsString().trimmed().isEmpty());
    cbHgk->setChecked(any && !m_list->FieldByName(QStringLiteral("HGK"))->AsString().trimmed().isEmpty());
    btnModify->setEnabled(AllowModify && CurrentId > 0);
    btnDelete->setEnabled(AllowModify && CurrentId > 0);
}

// False when there is no data module or the lock is refused, and the callers then stop. The
// description comes from the query's current row, which therefore has to be the row of CurrentId.
bool Tgk_hat_dijak_frm::lockCurrent()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->LockRecord(kFeeTable, CurrentId, m_list->FieldByName(QStringLiteral("DESCRIPTION"))->AsString(),
                                ofText(1011093, "The record is locked by another user!"));
}

// Works on CurrentId, so it has to be called before CurrentId is changed or set to 0.
void Tgk_hat_dijak_frm::unlockCurrent()
{
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && CurrentId > 0)
        dm->UnlockRecord(kFeeTable, CurrentId);
}

void Tgk_hat_dijak_frm::btnNewClick()
{
    if (!btnNew->isEnabled())
        return;
    m_new = true;
    // Cancel returns to this row; CurrentId stays 0 as long as the new fee is unsaved.
    m_remembered = CurrentId;
    CurrentId = 0;
    setEditMode(true);
    dblcmbBOOK_ID->setEnabled(true);
    dblcmbBOOK_ID->setCurrentIndex(0);
    // A new fee is mandatory for both until told otherwise.
    cbUgk->setChecked(true);
    cbHgk->setChecked(true);
    dblcmbBOOK_ID->setFocus();
}

void Tgk_hat_dijak_frm::btnModifyClick()
{
    // The lock is asked for last, so a call turned down by the earlier conditions leaves no lock
    // behind.
    if (!btnModify->isEnabled() || CurrentId <= 0 || !lockCurrent())
        return;
    m_modify = true;
    setEditMode(true);
    // A saved fee keeps its booking code.
    dblcmbBOOK_ID->setEnabled(false);
    cbUgk->setFocus();
}

// New and changed fees go through the same procedure, keyed by the booking code. If it fails, the
// panel stays open with the user's input and a change keeps its lock, so Ok can be tried again.
void Tgk_hat_dijak_frm::btnOkClick()
{
    const int book = dblcmbBOOK_ID->currentData().toInt();
    if (book <= 0) {
        AppMessageDlg(ofText(1004388, "Jogcím kötelező!"), mtInformation, mbOK);
        dblcmbBOOK_ID->setFocus();
        return;
    }
    try {
        RunRegisterProc(QStringLiteral("WRITE_GK_HATOSAGI_DIJAK"),
                        {{QStringLiteral("pbook_id"), book},
                         {QStringLiteral("pugk_flag"), cbUgk->isChecked() ? QStringLiteral("y") : QString()},
                         {QStringLiteral("phgk_flag"), cbHgk->isChecked() ? QStringLiteral("y") : QString()}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // Lets LoadList put the focus on the fee just added; for a change CurrentId already is that
    // code.
    if (m_new)
        CurrentId = book;
    if (m_modify)
        unlockCurrent();
    m_new = m_modify = false;
    setEditMode(false);
    LoadList();
}

void Tgk_hat_dijak_frm::btnCancelClick()
{
    // A change never altered CurrentId, so it can be unlocked by it; a new fee had set it to 0 and
    // gets the remembered row back.
    if (m_modify)
        unlockCurrent();
    else
        CurrentId = m_remembered;
    m_new = m_modify = false;
    setEditMode(false);
    if (CurrentId > 0 && m_list->Active())
        m_list->Locate(QStringLiteral("BOOK_ID"), CurrentId, {});
    // Refills the panel from the stored row, which discards what was entered.
    showRow();
    tv->setFocus();
}

void Tgk_hat_dijak_frm::btnDeleteClick()
{
    if (!btnDelete->isEnabled() || CurrentId <= 0)
        return;
    // Asked before locking, so the record is not held while the question is open.
    if (AppMessageDlg(ofText(1000391, "Biztos, hogy törli a rekordot?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    if (!lockCurrent())
        return;
    const int id = CurrentId;
    try {
        RegisterExec(QStringLiteral("delete from GK_HATOSAGI_DIJAK where book_id = :pid"), {{QStringLiteral("pid"), id}});
    } catch (const std::exception &e) {
        unlockCurrent();
        ShowRegisterError(this, e);
        return;
    }
    unlockCurrent();
    // With 0, LoadList skips Locate and showRow takes the row the reopened query stands on.
    CurrentId = 0;
    LoadList();
}

void ShowOfficialFees()
{
    Tgk_hat_dijak_frm form(QApplication::activeWindow());
    form.exec();
}
