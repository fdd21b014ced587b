/*
 * Runs a modal log window in which one memory table feeds the grid. search() gathers the filter
 * controls into a criteria record, gets an SQL statement with parameters for it and copies the
 * query's rows into that table, so the grid does not depend on the open query. The list of chosen
 * captions drives both the statement and the grid columns, so a handler that changes it closes the
 * rows first and then calls build_columns(). Saved sets go through numbered slots shared by
 * b_sscsaveClick() and load_criteria(). ShowUcarHistory() creates the window, binds it to a card
 * with SetCard() and runs it.
 */
#include "vehiclesales/usedcard/ucarhistory.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "framework/columndefs.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/savedsearch.h"
#include "vehiclesales/core/ucarhistoryfields.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace qiro::vehiclesales;

namespace {

// The literal is read as UTF-8, so accented captions such as "Ügyintéző" reach GetLangText intact
// as the text that goes with the id.
QString uhText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Values below 1.0 hold no day and become a null QDate: 0 gives an invalid date, and so does 0.75,
// a time of day alone. search() relies on isValid() to tell an empty date filter from a filled
// one.
QDate uhDate(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d < 1.0 ? QDate() : qiro::ToQDateTime(d).date();
}

// "Adatok betöltése..." over the shown window while the server works; closed with the guard.
std::unique_ptr<Tfrm_Connecting> uhWait(QWidget *window)
{
    // Returns null while the window is hidden, as during the constructor's own build_columns()
    // call, or when no QApplication runs. Callers may hold or reset the pointer without checking
    // it.
    if (!window->isVisible() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto wait = std::make_unique<Tfrm_Connecting>(window);
    wait->setWindowTitle(uhText(1000900, "Adatok betöltése..."));
    wait->show();
    // The caller blocks the event loop right after this, so the window has to be painted now; a
    // queued paint would come only when the work is over.
    wait->repaint();
    return wait;
}

} // namespace

// Creates the controls, lays them out, connects them and then builds the columns, first from the
// default fields and then from the default saved set if there is one. The card is not known yet:
// SetCard() is called on the finished window.
TfmrUcarHistory::TfmrUcarHistory(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("fmrUcarHistory"));
    mdSearch = std::make_unique<TZMemTable>();
    mdSearch->Name = QStringLiteral("mdSearch");
    dsSearch = std::make_unique<TDataSource>();
    // The chain is mdSearch, dsSearch, tvSearch. Filling or closing the memory table is enough to
    // change what the grid shows.
    dsSearch->SetDataSet(mdSearch.get());

    // Takes the pointer by reference, so one call both fills the member and names the object after
    // it; the members must be declared before use here but need no value.
    const auto button = [this](TZButton *&b, const char *name, int id, const char *caption) {
        b = new TZButton(uhText(id, caption), this);
        b->setObjectName(QLatin1String(name));
    };
    lbOwnOrderNumber = new QLabel(uhText(2204558, "Saját rendeléssz."), this);
    cmbeOwnOrderNumber = new TZComboEdit(this);
    cmbeOwnOrderNumber->setObjectName(QStringLiteral("cmbeOwnOrderNumber"));
    // Typing "ab12" turns into "AB12" at once. setText() does not emit textEdited, so the handler
    // does not call itself again.
    connect(cmbeOwnOrderNumber, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper())
            cmbeOwnOrderNumber->setText(text.toUpper());
    });
    lbUser = new QLabel(uhText(2205037, "Ügyintéző"), this);
    cmbeUser = new TZComboEdit(this);
    cmbeUser->setObjectName(QStringLiteral("cmbeUser"));
    // The custom value carries the chosen user's id beside the visible text; 0 means that no user
    // is chosen.
    cmbeUser->SetCustomValue(0);
    // The global module's user lookup: the button picks a user, typing drops the chosen
    // one, and leaving typed text without a choice looks it up.
    const auto chooseUser = [this] {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->_cmbeUserButtonClickEvent(cmbeUser);
    };
    // textEdited comes from typing only. Text set by code, as in load_criteria(), leaves the id
    // alone, while a single typed character resets it so that an old id can't go with a new name.
    connect(cmbeUser, &QLineEdit::textEdited, this, [this] { cmbeUser->SetCustomValue(0); });
    connect(cmbeUser, &TZCustomComboEdit::OnButtonClick, this, chooseUser);
    connect(cmbeUser, &QLineEdit::editingFinished, this, [this, chooseUser] {
        // Without these two tests, leaving an empty field or one with a user already chosen would
        // start the lookup again.
        if (!cmbeUser->text().trimmed().isEmpty() && cmbeUser->CustomValue().toInt() <= 0)
            chooseUser();
    });
    lbDate = new QLabel(uhText(2204579, "Ut. mód. dát."), this);
    deDateFrom = new TZDateEdit(this);
    deDateFrom->setObjectName(QStringLiteral("deDateFrom"));
    deDateTo = new TZDateEdit(this);
    deDateTo->setObjectName(QStringLiteral("deDateTo"));
    button(btnDate, "btnDate", 0, "&---");
    chkCellMerging = new QCheckBox(uhText(2205257, "Azonos cellák összevonása"), this);
    chkCellMerging->setObjectName(QStringLiteral("chkCellMerging"));
    lboxFields = new QListWidget(this);
    lboxFields->setObjectName(QStringLiteral("lboxFields"));
    lboxFields->setMaximumHeight(90);
    dlistdiagFields = new TZDualListDialog(this);
    button(btnSearch, "btnSearch", 1000038, "Keres");
    btnSearch->setDefault(true);
    button(btnDefineFields, "btnDefineFields", 1003197, "Define");
    button(b_sscsave, "b_sscsave", 1002285, "Feltetel &mentese");
    button(btn_feltetelek, "btn_feltetelek", 1002286, "Feltetelek");
    button(b_criteria_delete, "b_criteria_delete", 2102015, "Feltételek törlése");
    button(btnPrint, "btnPrint", 1010063, "Nyomtatás");
    button(btnExport, "btnExport", 2204459, "Export");
    button(btnClose, "btnClose", -104, "&Kilép");
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tvSearch = grid->CreateView();
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->SetDataSource(dsSearch.get());

    auto *filters = new QGridLayout;
    filters->addWidget(lbOwnOrderNumber, 0, 0);
    filters->addWidget(cmbeOwnOrderNumber, 0, 1, 1, 3);
    filters->addWidget(lbUser, 1, 0);
    filters->addWidget(cmbeUser, 1, 1, 1, 3);
    filters->addWidget(lbDate, 2, 0);
    filters->addWidget(deDateFrom, 2, 1);
    filters->addWidget(new QLabel(uhText(1008525, "-"), this), 2, 2);
    filters->addWidget(deDateTo, 2, 3);
    filters->addWidget(btnDate, 2, 4);
    filters->addWidget(chkCellMerging, 3, 1, 1, 3);
    filters->addWidget(new QLabel(uhText(1003178, "Fields"), this), 0, 5);
    filters->addWidget(lboxFields, 0, 6, 3, 1);
    filters->addWidget(btnDefineFields, 3, 6);
    auto *sets = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(btnSearch), static_cast<QWidget *>(b_sscsave),
                       static_cast<QWidget *>(btn_feltetelek), static_cast<QWidget *>(b_criteria_delete)})
        sets->addWidget(w);
    sets->addStretch(1);
    filters->addLayout(sets, 0, 7, 4, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnPrint);
    bottom->addWidget(btnExport);
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    resize(1000, 600);

    connect(btnSearch, &QPushButton::clicked, this, [this] { search(); });
    connect(btnDefineFields, &QPushButton::clicked, this, [this] { btnDefineFieldsClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(btn_feltetelek, &QPushButton::clicked, this, [this] { btn_feltetelekClick(); });
    connect(b_criteria_delete, &QPushButton::clicked, this, [this] { b_criteria_deleteClick(); });
    connect(chkCellMerging, &QCheckBox::toggled, this, [this] { chkCellMergingClick(); });
    connect(btnDate, &QPushButton::clicked, this, [this] { btnDateClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Both show the window's title and the applied filters; the orientation is as designed.
    connect(btnPrint, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), CriteriaText, true, false); });
    connect(btnExport, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), CriteriaText, false, true); });

    if (lboxFields->count() == 0)
        reset_fields();
    build_columns();
    // Saved sets are filed under FormId, so changing that number would cut the window off from the
    // sets already stored. The default set is read through the same load_criteria() as a set
    // picked in the dialog.
    const QString setId = DefaultSavedSearchSetId(FormId);
    if (!setId.isEmpty()) {
        Tsscload_frm load(this);
        load.Set_formid(FormId);
        if (load.open_ssc(setId))
            load_criteria(&load);
    }
    DatePreset = -1;
}

TfmrUcarHistory::~TfmrUcarHistory()
{
    // The view is a child widget and is deleted by the base class destructor, after the members
    // dsSearch and mdSearch are gone. Detaching it here keeps it from holding a pointer to a
    // destroyed source.
    tvSearch->SetDataSource(nullptr);
}

// The list box itself is the store of the chosen fields; its order is the column order, and no
// second copy is kept in step with it.
QStringList TfmrUcarHistory::ChosenFields() const
{
    QStringList out;
    for (int i = 0; i < lboxFields->count(); ++i)
        out << lboxFields->item(i)->text();
    return out;
}

void TfmrUcarHistory::SetChosenFields(const QStringList &captions)
{
    lboxFields->clear();
    lboxFields->addItems(captions);
}

void TfmrUcarHistory::reset_fields()
{
    SetChosenFields(UcarHistoryDefaultFields());
}

// Replaces all columns with those named in the chosen list. Callers set the list first and close
// any rows, since cell spans are laid over the old columns.
void TfmrUcarHistory::build_columns()
{
    const auto wait = uhWait(this);
    tvSearch->BeginUpdateWithCursor();
    // The source is detached while columns are deleted and added, and put back before the update
    // ends, so the view does not work on data with half of its columns.
    tvSearch->SetDataSource(nullptr);
    while (tvSearch->ColumnCount() > 0)
        tvSearch->DeleteColumn(tvSearch->GetColumn(0));
    const std::vector<TZColumnDef> &defs = UcarHistoryColumns();
    for (const QString &caption : ChosenFields()) {
        // Captions are the key into the catalogue. One without a match gives a negative index and
        // is skipped, so the grid can have fewer columns than the list has entries.
        const int index = FindColumnDefByCaption(defs, caption);
        if (index >= 0)
            AddColumnFromDef(tvSearch, defs[size_t(index)], true, false, defs[size_t(index)].SummaryFormat, -1);
    }
    tvSearch->SetDataSource(dsSearch.get());
    tvSearch->EndUpdateWithCursor();
    MergeEqualGridCells(tvSearch, chkCellMerging->isChecked());
}

// Spans belong to the view, not to the table. If they stayed after the rows went, the next result
// would show cells merged for the previous one.
void TfmrUcarHistory::closeRows()
{
    mdSearch->Close();
    tvSearch->clearSpans();
}

// Runs the query for the current filters and fills the grid. True comes back only when at least
// one row was loaded; no chosen fields, an exception and an empty result all give false after a
// message or the exception handler.
bool TfmrUcarHistory::search()
{
    // Tested before closeRows(), so a refused search leaves the rows on screen as they were.
    if (lboxFields->count() == 0) {
        AppMessageDlg(uhText(1011267, "Nincs megjelenítendő mező kiválasztva"), mtInformation, mbOK);
        return false;
    }
    auto wait = uhWait(this);
    closeRows();
    CriteriaText.clear();
    TUcarHistoryCriteria c;
    c.cardKey = CardKey;
    c.ownOrderNumber = cmbeOwnOrderNumber->text().trimmed();
    c.userText = cmbeUser->text().trimmed();
    c.userId = cmbeUser->CustomValue().toInt();
    c.from = uhDate(deDateFrom);
    c.to = uhDate(deDateTo);
    // The labels go into the criteria as plain words, so the "&" that marks a shortcut key is
    // taken out: "&Date" would become "Date".
    c.orderLabel = lbOwnOrderNumber->text().remove(u'&');
    c.userLabel = lbUser->text().remove(u'&');
    c.dateLabel = lbDate->text().remove(u'&');
    c.fromText = c.from.isValid() ? deDateFrom->text() : QString();
    c.toText = c.to.isValid() ? deDateTo->text() : QString();
    const TUcarHistoryStatement s = BuildUcarHistorySearch(ChosenFields(), c, qiro::masterdata::RegisterLanguageId());
    // Print and export pass on this stored text, so they describe the filters as they were at the
    // last search, even if the controls have been edited since.
    CriteriaText = s.description;
    // Falls back to the first visible column only when no visible column is sorted and
    // IncSearchItem is not set; a sort the user has chosen survives a new search.
    if (FirstSortedVisibleColumnIndex(tvSearch) < 0 && !tvSearch->IncSearchItem)
        SortByFirstVisibleColumn(tvSearch);
    try {
        TZRpcClientDBQuery q;
        q.Name = QStringLiteral("qrySearch");
        q.SetOwner(this);
        q.SetSession(qiro::masterdata::RegisterSession());
        q.SetSql(s.sql);
        for (const auto &p : s.params)
            qiro::masterdata::SetRegisterParam(q, p.first, p.second);
        tvSearch->BeginUpdateWithCursor();
        // Placed right after the begin call so that the update also ends when Open() or the copy
        // throws. It runs while the stack unwinds, before the handler below shows anything.
        const auto endUpdate = qScopeGuard([this] { tvSearch->EndUpdateWithCursor(); });
        q.Open();
        ResetDataSetFields(mdSearch.get());
        // The rows are copied, which lets the query close here and go out of scope while the grid
        // keeps showing them.
        mdSearch->CopyFromDataSet(&q);
        q.Close();
    } catch (const Exception &e) {
        // The waiting window is closed before any message appears, here and in the empty case
        // below, so it does not stay over a dialog that waits for the user.
        wait.reset();
        TZAppEventsList::HandleException(this, e);
        return false;
    }
    FormatGridColumns(tvSearch, 2);
    if (mdSearch->IsEmpty()) {
        wait.reset();
        AppMessageDlg(uhText(1008416, "Nem talált adatot"), mtInformation, mbOK);
        return false;
    }
    mdSearch->First();
    tvSearch->SetFocusedRowIndex(0);
    // Merging compares the loaded rows, so it has to be redone after each fill; closeRows()
    // removed the earlier spans.
    MergeEqualGridCells(tvSearch, chkCellMerging->isChecked());
    wait.reset();
    tvSearch->setFocus();
    return true;
}

// Lets the user pick and order the columns. With the offered fields A, B, C and the chosen C, A,
// the left list gets B and the right list C, A. Cancelling changes nothing, because the rows and
// the list are touched only after Execute() succeeds.
void TfmrUcarHistory::btnDefineFieldsClick()
{
    dlistdiagFields->Label1Caption()->SetLanguageID(1003356);
    dlistdiagFields->Label1Caption()->SetDefCaption(QStringLiteral("&Available fields"));
    dlistdiagFields->Label2Caption()->SetLanguageID(1003357);
    dlistdiagFields->Label2Caption()->SetDefCaption(QStringLiteral("&List fields"));
    dlistdiagFields->DstItems = ChosenFields();
    dlistdiagFields->SrcItems.clear();
    for (const QString &caption : UcarHistoryOfferedFields())
        if (!dlistdiagFields->DstItems.contains(caption))
            dlistdiagFields->SrcItems << caption;
    if (!dlistdiagFields->Execute())
        return;
    // The rows go; the next search shows the new columns.
    closeRows();
    SetChosenFields(dlistdiagFields->DstItems);
    build_columns();
}

// Slots 1 to 4, 1000 and 1100 are the storage format: load_criteria() reads the same numbers with
// the same kinds, so changing one means changing both. The order number is not stored, and of the
// dates only the preset number is.
void TfmrUcarHistory::b_sscsaveClick()
{
    Tssc_saveform form(this);
    form.Set_formid(FormId, QString());
    form.add_str(1, cmbeUser->text());
    form.add_int(2, cmbeUser->CustomValue().toInt());
    form.add_int(3, DatePreset);
    form.add_checkbox(4, chkCellMerging->isChecked(), false);
    AddGridViewOptions(form, tvSearch);
    form.add_grid_layout(1000, tvSearch);
    const QStringList offered = UcarHistoryOfferedFields();
    form.add_strings(1100, ChosenFields(), &offered);
    form.exec();
}

// Puts a saved set into the controls and rebuilds the columns. It leaves the order number and
// CardKey alone, so a set loaded in a card's log can't lead away from that card.
void TfmrUcarHistory::load_criteria(Tsscload_frm *form)
{
    {
        const QSignalBlocker quiet(cmbeUser);
        cmbeUser->setText(form->get_str(1));
    }
    cmbeUser->SetCustomValue(form->get_int(2, 0));
    DatePreset = form->get_int(3, -1);
    // The dates are worked out from the preset at loading time instead of being read from the set.
    ApplyDateIntervalPreset(deDateFrom, deDateTo, DatePreset);
    {
        const QSignalBlocker quiet(chkCellMerging);
        // Signals are blocked because toggled would merge cells on columns about to be replaced;
        // build_columns() applies the new state below.
        chkCellMerging->setChecked(form->get_bool(4, false));
    }
    LoadGridViewOptions(*form, tvSearch);
    TZMemTable layout;
    // The layout is read now but applied only after build_columns(), which deletes every column
    // and would lose widths or positions set earlier.
    form->load_layout_table(1000, &layout);
    const QStringList offered = UcarHistoryOfferedFields();
    QStringList chosen;
    form->load_strings(1100, QChar(), &offered, nullptr, chosen);
    chosen.removeAll(QString());
    SetChosenFields(chosen);
    // A set without usable fields falls back to the defaults; otherwise the grid would have no
    // columns and search() would refuse to run.
    if (chosen.isEmpty())
        reset_fields();
    build_columns();
    if (!layout.IsEmpty())
        Tsscload_frm::ssc_apply_view_layout(tvSearch, &layout);
}

void TfmrUcarHistory::btn_feltetelekClick()
{
    // The rows are closed before the dialog opens, so they are gone even when it is cancelled, and
    // the user has to search again.
    closeRows();
    Tsscload_frm form(this);
    form.Set_formid(FormId);
    if (form.exec() == QDialog::Accepted)
        load_criteria(&form);
}

void TfmrUcarHistory::b_criteria_deleteClick()
{
    closeRows();
    // The opened card's order number stays.
    if (!cmbeOwnOrderNumber->isReadOnly()) {
        // Number and key are cleared together. If the key stayed, the next search would still pass
        // a card that the empty field no longer shows.
        cmbeOwnOrderNumber->clear();
        CardKey.clear();
    }
    cmbeUser->clear();
    cmbeUser->SetCustomValue(0);
    DatePreset = -1;
    ApplyDateIntervalPreset(deDateFrom, deDateTo, -2);
    chkCellMerging->setChecked(false);
    reset_fields();
    build_columns();
}

void TfmrUcarHistory::chkCellMergingClick()
{
    MergeEqualGridCells(tvSearch, chkCellMerging->isChecked());
}

void TfmrUcarHistory::btnDateClick()
{
    // The dialog works on a copy, so DatePreset changes only when it reports success.
    int preset = DatePreset;
    if (ShowDateIntervalDialog(lbDate->text(), deDateFrom, deDateTo, preset, false, false))
        DatePreset = preset;
}

// Binds the log to a card. A non-empty key locks the number field, and that lock is what
// b_criteria_deleteClick() tests to keep the card. With an empty key the number is just a first
// value that the user may edit.
void TfmrUcarHistory::SetCard(const QString &cardKey, const QString &ownOrderNumber)
{
    CardKey = cardKey;
    // The upper-casing handler reacts to typing only, so the text set here has to be converted by
    // hand.
    cmbeOwnOrderNumber->setText(ownOrderNumber.toUpper());
    cmbeOwnOrderNumber->setReadOnly(!cardKey.isEmpty());
}

// The window lives on the stack and exec() returns once it is closed, so nothing is left to
// delete. Without a card window the active window becomes the owner and the title part is empty.
void ShowUcarHistory(QWidget *cardWindow, const QString &basicDataId, const QString &ownOrderNumber)
{
    TfmrUcarHistory window(cardWindow ? cardWindow : QApplication::activeWindow());
    const QString caption = cardWindow ? cardWindow->windowTitle() : QString();
    window.setWindowTitle(FormatB(uhText(2205256, "%s napló"), {caption}));
    window.SetCard(basicDataId, ownOrderNumber);
    window.exec();
}
