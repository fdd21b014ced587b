/*
 * Lists the reservations of new vehicles, either as a modal search window with criteria and a
 * choose button, or embedded in a panel for one deal. Both ways run through Reload, which turns
 * the filter controls into a filter, has the SQL built for the chosen fields and opens qrySearch,
 * whose rows the grid shows. UpdateButtons then takes FCurrentId and the enabled buttons from the
 * current row, and the editing handlers work from these. FLoading is the shared guard: while it is
 * set, changes made by code neither drop the keys behind the combo fields nor start a search.
 * Criteria, fields and grid layout can be saved and loaded as sets under fixed ids.
 */
#include "vehiclesales/dealcard/reserving/ncarreservingframe.h"
#include "vehiclesales/common/columndefviews.h"
#include "vehiclesales/dealcard/reserving/ncarreservinginsupd.h"

#include "admin/mixedlog.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "framework/columndefs.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/savedsearch.h"
#include "shell/searchfieldchoice.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/core/ncarreserving.h"
#include "vehiclesales/dealcard/ncarhistory.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QVBoxLayout>

using qiro::masterdata::RegisterSession;
using qiro::masterdata::SetRegisterParam;

namespace {

// Saved searches are filed under this number; saving, loading and the lookup of the default set
// must use the same one.
constexpr int kReservingFormId = 125;
constexpr const char kProfileSection[] = "NCAR_RESERVING_FRAME";

QString nrfText(int id, const char *text)
{
    // The literals hold accented Hungarian letters, so they are read as UTF-8 and not as Latin-1,
    // unlike the object names.
    return GetLangText(id, QString::fromUtf8(text));
}

QPushButton *nrfButton(QWidget *parent, const char *name, int id, const char *text)
{
    auto *b = new QPushButton(nrfText(id, text), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

template <class T> T *nrfControl(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QDate nrfDay(TZDateEdit *e)
{
    return qiro::ToOptionalQDate(e->Date());
}

// Captions of all columns in definition order. Saving and loading a set both pass this list along
// with the chosen fields, so both sides must get it from here.
QStringList nrfOfferedFields()
{
    QStringList out;
    for (const TZColumnDef &d : qiro::vhc::NcarReservingColumns())
        out << BuildColumnDefCaption(d);
    return out;
}

// The criteria of form 125 by their ids.
struct TNrfText
{
    int id;
    // A pointer to member, so that one static table serves every instance of the form.
    TZEdit *TfrmNcarReservingFrame::*edit;
};
// Saving and loading both walk this table. The ids are the keys inside stored sets, so a changed
// id no longer finds the value saved under the former one.
const TNrfText kNrfTexts[] = {{3, &TfrmNcarReservingFrame::eFactoryOrderNo},
                              {5, &TfrmNcarReservingFrame::eVinNumber},
                              {6, &TfrmNcarReservingFrame::eMotorSerialNumber},
                              {7, &TfrmNcarReservingFrame::eMemo}};
struct TNrfCombo
{
    // A combo field is stored twice: the text shown and the key behind it.
    int textId, keyId;
    TZComboEdit *TfrmNcarReservingFrame::*edit;
};
// The order's key is text, the other two keys are integers; ApplyReservingCriteria tells them
// apart by the control.
const TNrfCombo kNrfCombos[] = {{1, 2, &TfrmNcarReservingFrame::cmbeOwnOrderNo},
                                {8, 9, &TfrmNcarReservingFrame::cmbeReservingCustomer},
                                {10, 11, &TfrmNcarReservingFrame::cmbeUsr}};
// Ids of the grid settings and the field list, kept clear of the criteria ids, which run from 1 to
// 19 and from 101 to 103.
constexpr int kNrfFooter = 9995, kNrfGroupBox = 9996, kNrfGroupFooters = 9997, kNrfColumnFilter = 9998,
              kNrfLayout = 1000, kNrfFields = 1100;

} // namespace

// With a parentPanel the form becomes a child of that panel and owner is not used; otherwise it is
// a window of owner.
TfrmNcarReservingFrame::TfrmNcarReservingFrame(QWidget *owner, QWidget *parentPanel, bool searchMode,
                                               bool allowInsert, bool allowModifyDelete)
    : TZForm(parentPanel ? parentPanel : owner), FSearchMode(searchMode), FAllowInsert(allowInsert),
      FAllowModifyDelete(allowModifyDelete)
{
    setObjectName(QStringLiteral("frmNcarReservingFrame"));
    setWindowTitle(nrfText(2205009, "Foglalási sor"));
    // Set until the controls stand and have their starting values, so that the change handlers
    // connected on the way do nothing.
    FLoading = true;
    qrySearch = std::make_unique<TZRpcClientDBQuery>();
    qrySearch->Name = QStringLiteral("qrySearch");
    qrySearch->SetOwner(this);
    qrySearch->SetSession(RegisterSession());
    dsSearch = std::make_unique<TDataSource>();
    dsSearch->SetDataSet(qrySearch.get());
    // Must exist before buildList, which fetches it through layout() to add the command row.
    auto *layout = new QVBoxLayout(this);
    buildFilters();
    layout->addWidget(pnlFilter);
    // The command row enters the layout in here, before the grid is added, so the buttons stand
    // between the criteria and the grid.
    buildList();
    layout->addWidget(tvSearch, 1);

    // Embedded, the criteria are hidden but still exist: Reload reads them, and the order field
    // carries the deal being shown.
    pnlFilter->setVisible(FSearchMode);
    pnlOkCancel->setVisible(FSearchMode);
    tvSearch->SetMultiSelect(FSearchMode);
    cmbeOwnOrderNo->SetCustomValue(QString());
    if (lboxFields->count() == 0)
        InitReservingFieldLists();
    BuildReservingColumns();
    // Only the search window starts with a reservation date range. Embedded, the dates stay empty,
    // so the deal's reservations are not narrowed by date.
    if (FSearchMode) {
        FReservingDatePreset = 5;
        ApplyDateIntervalPreset(deReservingDateFrom, deReservingDateTo, 5);
    }
    FLoading = false;
    // Comes after the starting values and the columns because a default set overwrites both. No
    // search is run here.
    if (FSearchMode)
        LoadDefaultReservingCriteria();
    UpdateButtons();
    if (parentPanel) {
        // The form is a dialog by nature; as a plain widget it can sit in the panel's layout.
        // Changing the flags of a window hides it, hence the show() at the end.
        setWindowFlags(Qt::Widget);
        if (!parentPanel->layout())
            new QVBoxLayout(parentPanel);
        parentPanel->layout()->setContentsMargins(0, 0, 0, 0);
        parentPanel->layout()->addWidget(this);
        show();
    }
}

TfrmNcarReservingFrame::~TfrmNcarReservingFrame()
{
    // Members are destroyed before the child widgets, so the grid would outlive dsSearch and keep
    // a dangling pointer to it.
    tvSearch->SetDataSource(nullptr);
}

void TfrmNcarReservingFrame::buildFilters()
{
    pnlFilter = nrfControl<QWidget>(this, "pnlFilter");
    auto *grid = new QGridLayout(pnlFilter);
    cmbeOwnOrderNo = nrfControl<TZComboEdit>(pnlFilter, "cmbeOwnOrderNo");
    eFactoryOrderNo = nrfControl<TZEdit>(pnlFilter, "eFactoryOrderNo");
    eVinNumber = nrfControl<TZEdit>(pnlFilter, "eVinNumber");
    eMotorSerialNumber = nrfControl<TZEdit>(pnlFilter, "eMotorSerialNumber");
    eMemo = nrfControl<TZEdit>(pnlFilter, "eMemo");
    cmbeUsr = nrfControl<TZComboEdit>(pnlFilter, "cmbeUsr");
    cmbeReservingCustomer = nrfControl<TZComboEdit>(pnlFilter, "cmbeReservingCustomer");
    // 0 stands for no user or customer chosen; the order field uses an empty string instead, as
    // its key is text.
    for (TZComboEdit *e : {cmbeUsr, cmbeReservingCustomer})
        e->SetCustomValue(0);
    cuePriorityFrom = nrfControl<TZCurrencyEdit>(pnlFilter, "cuePriorityFrom");
    cuePriorityTo = nrfControl<TZCurrencyEdit>(pnlFilter, "cuePriorityTo");
    for (TZCurrencyEdit *e : {cuePriorityFrom, cuePriorityTo}) {
        e->SetDecimalPlaces(0);
        e->SetDisplayFormat(QStringLiteral("#,##0"));
        e->SetReadOnly(false);
    }
    // Puts a from and to date with their interval button into one holder widget, which fits a
    // single grid cell, and hands the three controls back through the reference parameters.
    const auto datePair = [this](const char *from, const char *to, const char *button, TZDateEdit *&f, TZDateEdit *&t,
                                 QPushButton *&b) {
        auto *w = new QWidget(pnlFilter);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        f = nrfControl<TZDateEdit>(w, from);
        t = nrfControl<TZDateEdit>(w, to);
        b = nrfButton(w, button, 0, "&---");
        f->SetDate(NoDate);
        t->SetDate(NoDate);
        h->addWidget(f);
        h->addWidget(t);
        h->addWidget(b);
        return w;
    };
    QWidget *reserving = datePair("deReservingDateFrom", "deReservingDateTo", "btnReservingDate", deReservingDateFrom,
                                  deReservingDateTo, btnReservingDate);
    QWidget *begin = datePair("deReservingDateBeginFrom", "deReservingDateBeginTo", "btnReservingDateBegin",
                              deReservingDateBeginFrom, deReservingDateBeginTo, btnReservingDateBegin);
    QWidget *end = datePair("deReservingDateEndFrom", "deReservingDateEndTo", "btnReservingDateEnd",
                            deReservingDateEndFrom, deReservingDateEndTo, btnReservingDateEnd);
    auto *priorities = new QWidget(pnlFilter);
    auto *ph = new QHBoxLayout(priorities);
    ph->setContentsMargins(0, 0, 0, 0);
    ph->addWidget(cuePriorityFrom);
    ph->addWidget(cuePriorityTo);
    const struct
    {
        int id;
        const char *text;
        QWidget *control;
    } rows[] = {{2205018, "Rendelés szám", cmbeOwnOrderNo},     {1006075, "Gyári rendelésszám", eFactoryOrderNo},
                {1004250, "Alvázszám", eVinNumber},             {1004066, "Motorszám", eMotorSerialNumber},
                {2205050, "Megjegyzés", eMemo},                 {2205048, "Ügyintéző", cmbeUsr},
                {2205020, "Foglaló partner", cmbeReservingCustomer}, {2205019, "Foglalási helyezés", priorities},
                {2205023, "Foglalás dátum", reserving},         {2205021, "Foglalás kezdete", begin},
                {2205022, "Foglalás vége", end}};
    int line = 0;
    for (const auto &r : rows) {
        const int column = line < 6 ? 0 : 2;
        grid->addWidget(new QLabel(nrfText(r.id, r.text), pnlFilter), line % 6, column);
        grid->addWidget(r.control, line % 6, column + 1);
        ++line;
    }
    lboxFields = nrfControl<QListWidget>(pnlFilter, "lboxFields");
    lboxFields->setMaximumHeight(110);
    grid->addWidget(lboxFields, 0, 4, 4, 1);
    auto *buttons = new QVBoxLayout;
    btnDefineFields = nrfButton(pnlFilter, "btnDefineFields", 1003197, "Kiválaszt");
    btnLoadCriteria = nrfButton(pnlFilter, "btnLoadCriteria", 1002286, "Feltetelek");
    btnSaveCriteria = nrfButton(pnlFilter, "btnSaveCriteria", 1002285, "Feltetel &mentese");
    btnClearFilters = nrfButton(pnlFilter, "btnClearFilters", 0, "Feltételek törlése");
    btnSearch = nrfButton(pnlFilter, "btnSearch", 1000038, "Keres");
    for (QPushButton *b : {btnDefineFields, btnLoadCriteria, btnSaveCriteria, btnClearFilters, btnSearch})
        buttons->addWidget(b);
    grid->addLayout(buttons, 0, 5, 6, 1);

    dlistdiagFields = new TZDualListDialog(this);
    dlistdiagFields->SetName(QStringLiteral("dlistdiagFields"));
    dlistdiagFields->Sorted = false;
    dlistdiagFields->ScrSorted = false;

    connect(btnSearch, &QPushButton::clicked, this, [this] { Reload(); });
    connect(btnDefineFields, &QPushButton::clicked, this, [this] { btnDefineFieldsClick(); });
    connect(btnClearFilters, &QPushButton::clicked, this, [this] { btnClearFiltersClick(); });
    connect(btnSaveCriteria, &QPushButton::clicked, this, [this] { btnSaveCriteriaClick(); });
    connect(btnLoadCriteria, &QPushButton::clicked, this, [this] { btnLoadCriteriaClick(); });
    // The order filter's lookup: a new vehicle's order number with its deal key.
    connect(cmbeOwnOrderNo, &TZCustomComboEdit::OnButtonClick, this, [this] {
        // With FLoading set the OnChange handler returns at once, so the new text does not wipe
        // the key that belongs to it. The rollback restores the former value also if the chooser
        // throws.
        const QScopedValueRollback<bool> loading(FLoading, true);
        QString order = cmbeOwnOrderNo->text(), key;
        // When nothing is chosen, the text and key from before are left as they were.
        if (ChooseNewVehicleOrder(order, key)) {
            cmbeOwnOrderNo->setText(order);
            cmbeOwnOrderNo->SetCustomValue(key);
        }
    });
    connect(cmbeUsr, &TZCustomComboEdit::OnButtonClick, this, [this] {
        const QScopedValueRollback<bool> loading(FLoading, true);
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->_cmbeUserButtonClickEvent(cmbeUsr);
    });
    connect(cmbeReservingCustomer, &TZCustomComboEdit::OnButtonClick, this, [this] {
        const QScopedValueRollback<bool> loading(FLoading, true);
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->_cmbeCustomerButtonClickEvent(cmbeReservingCustomer);
    });
    for (TZComboEdit *e : {cmbeOwnOrderNo, cmbeUsr, cmbeReservingCustomer}) {
        connect(e, &TZCustomMaskEdit::OnChange, this, [this, e] {
            // Past this point the user has typed over the text, so the key chosen earlier is
            // dropped; otherwise the search would run with a key that no longer belongs to what is
            // shown.
            if (FLoading)
                return;
            // The order filter's key is a text key.
            if (e == cmbeOwnOrderNo)
                e->SetCustomValue(QString());
            else
                Tdata_mod::_cmbeChangeEvent(e);
        });
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // A number fixed by FixOrderNumber is read-only and disabled, and leaving the field
            // must not process it again.
            if (!FLoading && !e->isReadOnly() && e->isEnabled())
                Tdata_mod::_cmbeExitEvent(e);
        });
    }
    const struct
    {
        QPushButton *button;
        TZDateEdit *from, *to;
        // A pointer to member lets one handler write the chosen preset back to the field of its
        // own pair.
        int TfrmNcarReservingFrame::*preset;
        int id;
        const char *title;
    } pairs[] = {{btnReservingDate, deReservingDateFrom, deReservingDateTo, &TfrmNcarReservingFrame::FReservingDatePreset,
                  2205023, "Foglalás dátum"},
                 {btnReservingDateBegin, deReservingDateBeginFrom, deReservingDateBeginTo,
                  &TfrmNcarReservingFrame::FBeginPreset, 2205021, "Foglalás kezdete"},
                 {btnReservingDateEnd, deReservingDateEndFrom, deReservingDateEndTo, &TfrmNcarReservingFrame::FEndPreset,
                  2205022, "Foglalás vége"}};
    for (const auto &p : pairs) {
        // Captured by value, since the pairs array is gone by the time a button is clicked.
        const auto pair = p;
        connect(pair.button, &QPushButton::clicked, this, [this, pair] {
            // Works on a copy, so the stored preset changes only when the dialog is accepted.
            int preset = this->*pair.preset;
            const QScopedValueRollback<bool> loading(FLoading, true);
            if (ShowDateIntervalDialog(nrfText(pair.id, pair.title), pair.from, pair.to, preset))
                this->*pair.preset = preset;
        });
    }
}

void TfrmNcarReservingFrame::buildList()
{
    tvSearch = new TZcxGridDBTableView(this);
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSearch->SetDataSource(dsSearch.get());
    tvSearch->installEventFilter(this);
    // A deleted reservation (its place 0 or less) stands greyed.
    tvSearch->OnCustomDrawRow = [this](int row, bool selected, QColor &, QColor &brush) {
        // Selected rows keep the selection colour, even when the reservation is deleted.
        if (selected || !qrySearch->Active())
            return;
        const TField *f = qrySearch->FindField(QStringLiteral("PRIORITY"));
        const int position = tvSearch->RowPosition(row);
        // Without a PRIORITY field in the result, or for a row with no matching record, the normal
        // colour stays.
        if (!f || position < 0 || position >= qrySearch->RecordCount())
            return;
        // Read by the painted row's position, because painting goes over many rows while the query
        // stands on one record. A null place counts as deleted, as it does in UpdateButtons, where
        // it becomes 0.
        const QVariant v = qrySearch->ValueAt(position, f);
        if (v.isNull() || v.toInt() <= 0)
            brush = QColor(0xA0, 0xA0, 0xA0);
    };
    auto *commands = new QWidget(this);
    auto *buttons = new QHBoxLayout(commands);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnNew = nrfButton(commands, "btnNew", 0, "Új");
    btnModify = nrfButton(commands, "btnModify", 0, "Módosítás");
    btnDelete = nrfButton(commands, "btnDelete", 0, "Törlés");
    btnDetails = nrfButton(commands, "btnDetails", 0, "Részletek");
    btnLog = nrfButton(commands, "btnLog", 0, "Napló");
    btnReservingHistory = nrfButton(commands, "btnReservingHistory", 0, "Foglalás napló");
    btnPrint = nrfButton(commands, "btnPrint", 2001060, "&Nyomtatás");
    btnSelectAll = nrfButton(commands, "btnSelectAll", 0, "Mindent kijelöl");
    chkDeletedToo = new QCheckBox(nrfText(0, "&Törölttek is"), commands);
    chkDeletedToo->setObjectName(QStringLiteral("chkDeletedToo"));
    for (QWidget *w : {static_cast<QWidget *>(btnNew), static_cast<QWidget *>(btnModify),
                       static_cast<QWidget *>(btnDelete), static_cast<QWidget *>(btnDetails),
                       static_cast<QWidget *>(btnLog), static_cast<QWidget *>(btnReservingHistory),
                       static_cast<QWidget *>(btnPrint), static_cast<QWidget *>(btnSelectAll),
                       static_cast<QWidget *>(chkDeletedToo)})
        buttons->addWidget(w);
    buttons->addStretch();
    pnlOkCancel = nrfControl<QWidget>(commands, "pnlOkCancel");
    auto *ok = new QHBoxLayout(pnlOkCancel);
    ok->setContentsMargins(0, 0, 0, 0);
    btnChoose = nrfButton(pnlOkCancel, "btnChoose", 1000519, "&Kiválaszt");
    btnCancel = nrfButton(pnlOkCancel, "btnCancel", 1005022, "Mégsem");
    ok->addWidget(btnChoose);
    ok->addWidget(btnCancel);
    buttons->addWidget(pnlOkCancel);
    static_cast<QVBoxLayout *>(layout())->addWidget(commands);

    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnModify, &QPushButton::clicked, this, [this] { btnModifyClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnDetails, &QPushButton::clicked, this, [this] { btnDetailsClick(); });
    connect(btnLog, &QPushButton::clicked, this, [this] {
        if (FCurrentId > 0)
            ShowMixedLog(QStringLiteral("ncar_reserving"), FCurrentId, windowTitle());
    });
    connect(btnReservingHistory, &QPushButton::clicked, this,
            [this] { ShowNcarReservingHistory(cmbeOwnOrderNo->CustomValue().toString()); });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        if (qrySearch->Active() && !qrySearch->IsEmpty())
            ShowGridExportPrint(this, tvSearch, windowTitle(), windowTitle(), true, true);
    });
    connect(btnSelectAll, &QPushButton::clicked, this, [this] {
        // Any selection is cleared first: with 1 of 20 rows selected, the first click clears it
        // and the second selects all 20.
        if (!tvSearch->SelectedRows().isEmpty())
            tvSearch->ClearSelection();
        else
            tvSearch->SelectAll();
    });
    connect(chkDeletedToo, &QCheckBox::toggled, this, [this] {
        // toggled also fires when code sets the box; FLoading lets ShowReservingQueue restore its
        // state without starting a search.
        if (!FLoading)
            Reload();
    });
    connect(btnChoose, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Keeps FCurrentId and the buttons in step with the row the user moves to; the handlers act on
    // FCurrentId.
    connect(tvSearch, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { UpdateButtons(); });
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] {
        // Embedded in the deal card the choose panel is hidden, and the button with it.
        if (btnChoose->isVisibleTo(this) && btnChoose->isEnabled())
            accept();
        else
            btnDetailsClick();
    });
}

// Reads the query's current record. A closed or empty query or an unknown field gives an invalid
// QVariant, which toInt turns into 0 and toString into an empty string, so callers need no check
// of their own.
QVariant TfrmNcarReservingFrame::current(const char *field) const
{
    if (!qrySearch->Active() || qrySearch->IsEmpty())
        return QVariant();
    const TField *f = qrySearch->FindField(QLatin1String(field));
    return f ? f->Value() : QVariant();
}

void TfrmNcarReservingFrame::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Only the first showing places the focus; hiding and showing the form again leaves it alone.
    if (m_shown)
        return;
    m_shown = true;
    if (FSearchMode && pnlFilter->isVisible() && eMotorSerialNumber->isEnabled())
        eMotorSerialNumber->setFocus();
}

bool TfrmNcarReservingFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvSearch && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Goes through click(), so a key runs the same handler as the mouse. It reports the key as
        // handled even if the button is hidden or disabled, which keeps the grid from acting on
        // it.
        const auto press = [](QPushButton *b) {
            if (!b->isHidden() && b->isEnabled())
                b->click();
            return true;
        };
        // Enter opens the details, Ctrl+Enter the modification.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return press(key->modifiers() & Qt::ControlModifier ? btnModify : btnDetails);
        if (key->key() == Qt::Key_Insert)
            return press(btnNew);
        if (key->key() == Qt::Key_Delete)
            return press(btnDelete);
    }
    return TZForm::eventFilter(watched, event);
}

// The list box is where the choice of fields is kept, as captions in order. The SQL, the grid
// columns and the saved set all take it from here, so they must be refreshed together when it
// changes.
QStringList TfrmNcarReservingFrame::ChosenFields() const
{
    QStringList out;
    for (int i = 0; i < lboxFields->count(); ++i)
        out << lboxFields->item(i)->text();
    return out;
}

// Puts the field choice back to the defaults of the current mode, both in the list box and in the
// chooser dialog. It does not touch the grid; BuildReservingColumns has to follow.
void TfrmNcarReservingFrame::InitReservingFieldLists()
{
    dlistdiagFields->ClearLists();
    dlistdiagFields->Language()->SetDefaultItems({});
    dlistdiagFields->Language()->SetLangItems({});
    for (const TZColumnDef &d : qiro::vhc::NcarReservingColumns())
        AddColumnDefToDualList(d, dlistdiagFields);
    const QStringList defaults = qiro::vhc::NcarReservingDefaultFields(FSearchMode);
    lboxFields->clear();
    lboxFields->addItems(defaults);
    dlistdiagFields->DstItems = defaults;
    Tdata_mod::FillDualListAvailable(dlistdiagFields);
    // Removes blank entries, so the chooser offers no empty line.
    dlistdiagFields->SrcItems.removeAll(QString());
}

void TfrmNcarReservingFrame::BuildReservingColumns()
{
    // The grid is cut off from the query while its columns are exchanged. The guard joins them
    // again on leaving, also when building the columns throws.
    tvSearch->SetDataSource(nullptr);
    const auto reattach = qScopeGuard([this] { tvSearch->SetDataSource(dsSearch.get()); });
    TSearchFieldViews views;
    views.table = tvSearch;
    BuildSearchFieldViews(views, qiro::vhc::NcarReservingColumns(), ChosenFields());
}

void TfrmNcarReservingFrame::btnDefineFieldsClick()
{
    if (!AskSearchFields(dlistdiagFields, ChosenFields()))
        return;
    // The open result was selected for the former fields and would not fit the new columns, so the
    // list stays empty until the next search.
    qrySearch->Close();
    lboxFields->clear();
    lboxFields->addItems(dlistdiagFields->DstItems);
    BuildReservingColumns();
    UpdateButtons();
}

// The deal card's way in: shows the reservations of one deal and takes over what the user may do
// with them.
void TfrmNcarReservingFrame::RefreshReservings(const QString &dealKey, const QString &orderNumber,
                                               bool allowModifyDelete, bool allowInsert, const QString &engineNumber)
{
    // A call made while the form is hidden stores nothing, neither the deal nor the permissions;
    // it has to be repeated once the form is visible.
    if (!isVisible())
        return;
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        cmbeOwnOrderNo->setText(orderNumber);
        cmbeOwnOrderNo->SetCustomValue(dealKey);
        // Not used as a filter when embedded; btnNewClick hands it to the editor for a new
        // reservation.
        eMotorSerialNumber->setText(engineNumber);
    }
    // Both must be set before Reload, which ends in UpdateButtons and enables the buttons by them.
    FAllowModifyDelete = allowModifyDelete;
    FAllowInsert = allowInsert;
    Reload();
}

// Runs the search from the present state of the controls, puts the first row in focus and updates
// the buttons. Callers that want another row in focus must locate it afterwards.
void TfrmNcarReservingFrame::Reload()
{
    if (lboxFields->count() == 0) {
        AppMessageDlg(nrfText(1011267, "Nincs megjelenítendő mező kiválasztva"), mtInformation, mbOK);
        return;
    }
    std::unique_ptr<Tfrm_Connecting> wait;
    // The waiting window needs a GUI application, hence the cast. Being held by a unique_ptr, it
    // also goes away when the query throws.
    if (FSearchMode && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        wait = std::make_unique<Tfrm_Connecting>(this);
        wait->setWindowTitle(nrfText(1000900, "Adatok betöltése..."));
        wait->show();
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    qiro::vhc::TNcarReservingFilter f;
    f.dealKey = cmbeOwnOrderNo->CustomValue().toString();
    f.factoryOrderNumber = eFactoryOrderNo->text();
    f.vin = eVinNumber->text();
    f.motorSerial = eMotorSerialNumber->text();
    f.memo = eMemo->text();
    // The key counts only while there is text in the field; a blank field means no restriction,
    // whatever key is still behind it. The customer is handled alike.
    if (!cmbeUsr->text().trimmed().isEmpty())
        f.userId = cmbeUsr->CustomValue().toInt();
    if (!cmbeReservingCustomer->text().trimmed().isEmpty())
        f.customerId = cmbeReservingCustomer->CustomValue().toInt();
    f.priorityFrom = qRound(cuePriorityFrom->Value());
    f.priorityTo = qRound(cuePriorityTo->Value());
    f.reservingFrom = nrfDay(deReservingDateFrom);
    f.reservingTo = nrfDay(deReservingDateTo);
    f.beginFrom = nrfDay(deReservingDateBeginFrom);
    f.beginTo = nrfDay(deReservingDateBeginTo);
    f.endFrom = nrfDay(deReservingDateEndFrom);
    f.endTo = nrfDay(deReservingDateEndTo);
    f.deletedToo = chkDeletedToo->isChecked();
    // The index counts from 0 and the filter's language from 1: index 0 gives 1, which is also the
    // value used without a data module.
    f.language = dm ? dm->GetDefLangIndex() + 1 : 1;
    // In the deal card the engine number only names the deal shown.
    if (!FSearchMode)
        f.motorSerial.clear();
    const qiro::vhc::TNcarReservingQuery q = qiro::vhc::BuildNcarReservingSearch(f, ChosenFields());
    qrySearch->Close();
    // Empties the parameters of the previous search first, as the new SQL may have fewer of them.
    qrySearch->SetParams(qiro::Params());
    qrySearch->SetSql({q.sql});
    for (const auto &[name, value] : q.params)
        SetRegisterParam(*qrySearch, name, value);
    SortFirstVisibleColumnWhenUnsorted(tvSearch);
    // The grid does not follow the query while it opens. The inner block ends the guard right
    // after Open, so the grid has its data again before it is formatted and focused, and gets it
    // back also when Open throws.
    tvSearch->SetDataSource(nullptr);
    {
        const auto reattach = qScopeGuard([this] { tvSearch->SetDataSource(dsSearch.get()); });
        qrySearch->Open();
    }
    FormatGridColumns(tvSearch, -1);
    if (!qrySearch->IsEmpty()) {
        qrySearch->First();
        tvSearch->SetFocusedRowIndex(0);
    } else if (FSearchMode) {
        // Removed before the message, which would otherwise appear while the waiting window is
        // still up. Embedded, an empty result is shown without a message.
        wait.reset();
        AppMessageDlg(nrfText(1008416, "Nem talált adatot"), mtInformation, mbOK);
    }
    wait.reset();
    UpdateButtons();
    // Only the search window moves the focus to the list; a refresh in the deal card leaves it
    // where the user is working.
    if (FSearchMode && pnlFilter->isVisible() && isVisible())
        tvSearch->setFocus();
}

void TfrmNcarReservingFrame::UpdateButtons()
{
    const bool row = qrySearch->Active() && !qrySearch->IsEmpty();
    // 0 means no row; the handlers for details, modification and log do nothing then.
    FCurrentId = row ? current("ID").toInt() : 0;
    // The opposite of the greying rule: place 2 can be modified and deleted if permitted, while
    // place 0 or null leaves only the details, log and print.
    const bool active = row && current("PRIORITY").toInt() > 0;
    btnNew->setEnabled(FAllowInsert);
    btnModify->setEnabled(FAllowModifyDelete && row && active);
    btnDelete->setEnabled(FAllowModifyDelete && row && active);
    btnDetails->setEnabled(row);
    btnLog->setEnabled(row);
    btnPrint->setEnabled(row);
    // Enter chooses when there is a row to choose and searches when there is none.
    btnChoose->setDefault(row);
    btnSearch->setDefault(!row);
}

// Ties the window to one order. The read-only state is also the mark by which clearing the filters
// and loading a set leave the field alone.
void TfrmNcarReservingFrame::FixOrderNumber(const QString &orderNumber, const QString &dealKey)
{
    const QScopedValueRollback<bool> loading(FLoading, true);
    cmbeOwnOrderNo->setText(orderNumber);
    cmbeOwnOrderNo->SetCustomValue(dealKey);
    cmbeOwnOrderNo->setReadOnly(true);
    cmbeOwnOrderNo->setEnabled(false);
}

void TfrmNcarReservingFrame::btnNewClick()
{
    if (btnNew->isHidden() || !btnNew->isEnabled())
        return;
    int newId = 0;
    // The third argument is the editor's mode as used here: 0 new, 1 modify, 2 details. The order,
    // its key and the engine number come from the filter fields as starting data.
    if (EditReservation(this, 0, 0, newId, eMotorSerialNumber->text(), cmbeOwnOrderNo->text(),
                        cmbeOwnOrderNo->CustomValue().toString(), QString(), 0, FSearchMode)) {
        Reload();
        // Reload has put the first row in focus, so the new reservation is looked up by the id the
        // editor returned. RecNo counts from 1 and grid rows from 0: the third record has RecNo 3
        // and row index 2.
        qrySearch->Locate(QStringLiteral("ID"), newId, 0);
        tvSearch->SetFocusedRowIndex(qrySearch->RecNo() - 1);
        UpdateButtons();
        // Embedded, the owner is told that the deal's reservations changed; the search window has
        // no deal to report.
        if (!FSearchMode && OnDealChanged)
            OnDealChanged();
    }
    tvSearch->setFocus();
}

void TfrmNcarReservingFrame::btnModifyClick()
{
    if (btnModify->isHidden() || !btnModify->isEnabled() || FCurrentId <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("ncar_func_reserving_update")))
        return;
    // The general right covers the user's own reservations; one made by somebody else needs the
    // second right as well. A row without a user id counts as somebody else's.
    if (current("USR_ID").toInt() != dm->LoggedUserData().id &&
        !dm->CheckRight(QStringLiteral("ncar_func_reserving_update_oth")))
        return;
    // Kept aside because Reload resets FCurrentId to the first row, while the modified one has to
    // be found again.
    const int id = FCurrentId;
    int newId = 0;
    if (EditReservation(this, id, 1, newId, QString(), QString(), QString(), QString(), 0, FSearchMode)) {
        Reload();
        qrySearch->Locate(QStringLiteral("ID"), id, 0);
        tvSearch->SetFocusedRowIndex(qrySearch->RecNo() - 1);
        UpdateButtons();
        if (!FSearchMode && OnDealChanged)
            OnDealChanged();
    }
    tvSearch->setFocus();
}

void TfrmNcarReservingFrame::btnDetailsClick()
{
    if (FCurrentId <= 0)
        return;
    int newId = 0;
    // Opened in details mode, so nothing is reloaded afterwards; newId is there only because the
    // call requires it.
    EditReservation(this, FCurrentId, 2, newId, QString(), QString(), QString(), QString(), 0, FSearchMode);
}

void TfrmNcarReservingFrame::btnDeleteClick()
{
    if (btnDelete->isHidden() || !btnDelete->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("ncar_func_reserving_delete")))
        return;
    QStringList ids;
    // Works on the selected rows, which can be several in the search window, and not on
    // FCurrentId.
    if (!GridSelectedFieldValues(tvSearch, QStringLiteral("ID"), ids)) {
        AppMessageDlg(nrfText(0, "Kérem jelöljön ki legalább egy foglalást!"), mtWarning, mbOK);
        return;
    }
    if (AppMessageDlg(nrfText(4200177, "Valóban törli a kijelölt tételt?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    const QString table = QStringLiteral("ncar_reserving");
    for (const QString &text : ids) {
        const int id = text.toInt();
        // Moves the query to the row being deleted, because the order number in the lock's
        // description is read from the current record.
        qrySearch->Locate(QStringLiteral("ID"), id, 0);
        const QString info = nrfText(2205009, "Foglalási sor") + QStringLiteral(" - ") + current("OWN_ORDER_NUMBER").toString();
        // A row another user holds ends the run here: the rows before it stay deleted.
        if (!dm->LockRecord(table, id, info, nrfText(1011093, "The record is locked by another user!")))
            return;
        // Belongs to one pass of the loop: each row is unlocked before the next is locked, and
        // also when the procedure throws.
        const auto unlock = qScopeGuard([dm, table, id] { dm->UnlockRecord(table, id); });
        TZRpcClientDBStoredProc sp;
        sp.SetSession(RegisterSession());
        sp.SetStoredProcName(QStringLiteral("DELETE_NCAR_RESERVING"));
        SetVhcProcInputs(sp, {{QStringLiteral("pID"), id}, {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
        ExecVhcProc(sp);
    }
    // Once for the whole run, since a reload inside the loop would replace the rows still to be
    // located.
    Reload();
    if (!FSearchMode && OnDealChanged)
        OnDealChanged();
    if (isVisible())
        tvSearch->setFocus();
}

// Returns the criteria and the fields to their starting state and empties the list without
// searching again. The box for deleted rows keeps its state.
void TfrmNcarReservingFrame::btnClearFiltersClick()
{
    qrySearch->Close();
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        if (!cmbeOwnOrderNo->isReadOnly()) {
            cmbeOwnOrderNo->clear();
            cmbeOwnOrderNo->SetCustomValue(QString());
        }
        for (TZEdit *e : {eFactoryOrderNo, eVinNumber, eMotorSerialNumber, eMemo})
            e->clear();
        cuePriorityFrom->SetValue(0);
        cuePriorityTo->SetValue(0);
        for (TZComboEdit *e : {cmbeUsr, cmbeReservingCustomer}) {
            e->clear();
            e->SetCustomValue(0);
        }
        // -1 stands for no preset and goes with the empty dates set below.
        FBeginPreset = FEndPreset = -1;
        for (TZDateEdit *e : {deReservingDateBeginFrom, deReservingDateBeginTo, deReservingDateEndFrom,
                              deReservingDateEndTo})
            e->SetDate(NoDate);
        // The reservation date is not emptied but gets the same preset as when the search window
        // opens.
        FReservingDatePreset = 5;
        ApplyDateIntervalPreset(deReservingDateFrom, deReservingDateTo, 5);
    }
    // The field choice is reset too, so the grid columns have to be rebuilt after it.
    InitReservingFieldLists();
    BuildReservingColumns();
    UpdateButtons();
}

void TfrmNcarReservingFrame::btnSaveCriteriaClick()
{
    Tssc_saveform save(this);
    save.Set_formid(kReservingFormId, QString());
    for (const TNrfCombo &c : kNrfCombos) {
        save.add_str(c.textId, (this->*c.edit)->text());
        save.add_str(c.keyId, (this->*c.edit)->CustomValue().toString());
    }
    for (const TNrfText &t : kNrfTexts)
        save.add_str(t.id, (this->*t.edit)->text());
    save.add_int(18, qRound(cuePriorityFrom->Value()));
    save.add_int(19, qRound(cuePriorityTo->Value()));
    // The date ranges are stored as preset numbers, not as dates; loading hands each number's id
    // to load_date_preset together with the two date fields.
    save.add_int(103, FReservingDatePreset);
    save.add_int(101, FBeginPreset);
    save.add_int(102, FEndPreset);
    save.add_checkbox(kNrfFooter, tvSearch->OptionsView.Footer, false);
    save.add_checkbox(kNrfGroupBox, tvSearch->OptionsView.GroupByBox(), false);
    save.add_int(kNrfGroupFooters, tvSearch->GroupFootersMode());
    save.add_checkbox(kNrfColumnFilter, tvSearch->OptionsCustomize.ColumnFiltering, false);
    save.add_grid_layout(kNrfLayout, tvSearch);
    const QStringList offered = nrfOfferedFields();
    save.add_strings(kNrfFields, ChosenFields(), &offered);
    save.exec();
}

void TfrmNcarReservingFrame::btnLoadCriteriaClick()
{
    // The list is emptied before the dialog opens, so it is empty afterwards also when no set was
    // chosen.
    qrySearch->Close();
    Tsscload_frm load(this);
    load.Set_formid(kReservingFormId);
    if (load.exec() == QDialog::Accepted)
        ApplyReservingCriteria(&load);
    UpdateButtons();
}

void TfrmNcarReservingFrame::LoadDefaultReservingCriteria()
{
    const QString setId = DefaultSavedSearchSetId(kReservingFormId);
    // Without a default set the values given by the constructor stay.
    if (setId.isEmpty())
        return;
    Tsscload_frm load(this);
    // Opens the set directly, without showing the dialog.
    if (load.open_ssc(setId))
        ApplyReservingCriteria(&load);
}

// Order matters here: criteria first, then the view options, the fields, the columns built from
// them, and last the saved layout, which needs those columns.
void TfrmNcarReservingFrame::ApplyReservingCriteria(Tsscload_frm *load)
{
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        for (const TNrfCombo &c : kNrfCombos) {
            TZComboEdit *e = this->*c.edit;
            // An order fixed by FixOrderNumber wins over the one in the saved set.
            if (e->isReadOnly())
                continue;
            // The text goes in before the key, so the key set last is the one that stays.
            load->load_comboedit(c.textId, e);
            if (e == cmbeOwnOrderNo)
                e->SetCustomValue(load->get_str(c.keyId));
            else
                e->SetCustomValue(load->get_int(c.keyId, 0));
        }
        for (const TNrfText &t : kNrfTexts)
            load->load_edit(t.id, this->*t.edit);
        cuePriorityFrom->SetValue(load->get_int(18, 0));
        cuePriorityTo->SetValue(load->get_int(19, 0));
        FReservingDatePreset = load->load_date_preset(103, deReservingDateFrom, deReservingDateTo);
        FBeginPreset = load->load_date_preset(101, deReservingDateBeginFrom, deReservingDateBeginTo);
        FEndPreset = load->load_date_preset(102, deReservingDateEndFrom, deReservingDateEndTo);
    }
    tvSearch->OptionsView.Footer = load->get_bool(kNrfFooter, false);
    tvSearch->OptionsView.SetGroupByBox(load->get_bool(kNrfGroupBox, false));
    tvSearch->SetGroupFootersMode(load->get_int(kNrfGroupFooters, 0));
    tvSearch->SetColumnFiltering(load->get_bool(kNrfColumnFilter, false));
    auto layout = std::make_unique<TZMemTable>();
    load->load_layout_table(kNrfLayout, layout.get());
    const QStringList offered = nrfOfferedFields();
    QStringList fields;
    load->load_strings(kNrfFields, u'|', &offered, nullptr, fields);
    fields.removeAll(QString());
    // A set without usable fields falls back to the default ones, so the list is never left
    // without columns to build.
    if (fields.isEmpty()) {
        InitReservingFieldLists();
    } else {
        lboxFields->clear();
        lboxFields->addItems(fields);
        dlistdiagFields->DstItems = fields;
        Tdata_mod::FillDualListAvailable(dlistdiagFields);
        dlistdiagFields->SrcItems.removeAll(QString());
    }
    BuildReservingColumns();
    // A set with no stored layout leaves the columns as they were just built.
    if (layout->Active() && layout->RecordCount() > 0)
        Tsscload_frm::ssc_apply_view_layout(tvSearch, layout.get());
}

TfrmNcarReservingFrame *CreateReservingQueue(QWidget *owner, QWidget *parentPanel, bool searchMode, bool allowInsert,
                                             bool allowModifyDelete)
{
    // The result belongs to its Qt parent, the panel or else the owner; with neither, the caller
    // has to delete it.
    return new TfrmNcarReservingFrame(owner, parentPanel, searchMode, allowInsert, allowModifyDelete);
}

// Opens the search window modally and returns true only when it was closed by choosing. Without
// the view right, or when the data modules are not available, it returns false and shows no
// window.
bool ShowReservingQueue(const QString &orderNumber, QWidget *owner, bool allowInsert, bool hideChooseButton,
                        bool allowModifyDelete)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!EnsureDmVHC() || !dm || !dm->CheckRight(QStringLiteral("ncar_func_reserving_view")))
        return false;
    TfrmNcarReservingFrame window(owner ? owner : QApplication::activeWindow(), nullptr, true, allowInsert,
                                  allowModifyDelete);
    window.btnChoose->setVisible(!hideChooseButton);
    // Done after construction, so the given order replaces one that the default set may have
    // filled in.
    if (!orderNumber.isEmpty()) {
        QString key;
        GetBasicDataIdByOrderNo(orderNumber, key);
        window.FixOrderNumber(orderNumber, key);
        // Ticking the box would otherwise start a search before the window is shown.
        const QScopedValueRollback<bool> loading(window.FLoading, true);
        window.chkDeletedToo->setChecked(dm->ProfileReadBool(QLatin1String(kProfileSection),
                                                             QStringLiteral("deleted_too"), false));
    }
    // The box's state is kept for the user also when an error ends the window.
    const auto keep = qScopeGuard([&window, dm] {
        // Declared after window, the guard runs while the window still exists. The comparison
        // keeps it from using dm if the data module was closed or replaced while the window was
        // open.
        if (Tdata_mod::Instance() == dm)
            dm->ProfileWriteBool(QLatin1String(kProfileSection), QStringLiteral("deleted_too"),
                                 window.chkDeletedToo->isChecked());
    });
    return window.exec() == QDialog::Accepted;
}
