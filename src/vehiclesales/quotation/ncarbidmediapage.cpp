// The quotation's media page: how the customer came, the advertisements and the
// recommending customers. The boxes and the memo are saved with the quotation; the two
// lists are links written on the server at once.

#include "vehiclesales/quotation/ncarbiddetail.h"

#include "base/format.h"
#include "controls/zcomboedit.h"
#include "controls/zdbgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcsql_p.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/quotation/ncarbidparts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using qiro::masterdata::RegisterSession;

// One link list of the page: its box, grid, buttons and server procedures.
struct TfrmNcarBidDetail::TMediaList
{
    QCheckBox *box = nullptr;
    TZDBGrid *grid = nullptr;
    QPushButton *add = nullptr, *del = nullptr;
    // Null when the vehicle module has no instance; the methods below test it before they touch
    // the rows, and such a list counts as empty.
    TZMemTable *rows = nullptr;
    // key is the column of rows that identifies the linked record, ACTION_SOURCE_ID or CUS_ID, and
    // mediaHasKey compares by it. The link itself has its own ID column, which deleting uses.
    const char *key, *writeProc, *deleteProc;
    // flag is the change mark of the box. refusalId goes with the message for rows without a tick,
    // missingId with the one for a tick without rows.
    int flag, refusalId, missingId;
    const char *refusal, *missing;
    // Picks the query, the chooser, the selection list and the name of the key parameter, and
    // decides whether a newly added link marks the quotation changed.
    bool advertising;
};

// Builds the page in two table-driven passes: the plain boxes and the memo down column 0, then one
// group per list in the columns beside it. Loading, change marks and key handling rest on the
// object names, flags and property set here, so they must agree with the methods below.
void TfrmNcarBidDetail::buildMediaPage()
{
    ts_media = new QWidget(pcMain);
    ts_media->setObjectName(QStringLiteral("ts_media"));
    auto *page = new QGridLayout(ts_media);
    const struct
    {
        const char *name;
        int id;
        const char *caption;
        int flag;
    } boxes[] = {{"cbMEDIA_WEB_INTEREST_CUSTOMER", 2205611, "WEB-es érdeklődő", 202},
                 {"cbMEDIA_RETURNING_CUSTOMER", 2205607, "Visszatérő ügyfél", 198},
                 {"cbMEDIA_INCOMING_CUSTOMER", 2205610, "Betérő ügyfél", 201},
                 {"cbMEDIA_SERVICE_REPAIR_CUSTOMER", 2205608, "Szervizen volt", 199},
                 {"cbMEDIA_TEST_VEHICLE_PROGRAM", 2205609, "Tesztautó program", 200},
                 {"cbMEDIA_EXTERNAL_RECOMMENDATION", 2205606, "Külső ajánlás", 197},
                 {"cbMEDIA_OTHERS", 2205605, "Egyéb", 195}};
    int row = 0;
    for (const auto &b : boxes) {
        auto *box = new QCheckBox(nbdText(b.id, b.caption), ts_media);
        // LoadMediaControls cuts the first two characters off this name to get the column, so
        // cbMEDIA_OTHERS reads MEDIA_OTHERS. Renaming a box changes the column it loads from.
        box->setObjectName(QLatin1String(b.name));
        page->addWidget(box, row++, 0);
        const int flag = b.flag;
        // clicked comes from the user and not from setChecked, so loading a quotation does not
        // pass through here.
        connect(box, &QAbstractButton::clicked, this, [this, flag] {
            if (!FLoading)
                MarkChanged(flag);
        });
        // The reader is bound under the same number as the mark, so a marked flag leads to the
        // box's current state.
        BindChangeValue(flag, [box] { return QVariant(box->isChecked()); });
        m_mediaBoxes.push_back(box);
    }
    mMEDIA_OTHERS_MEMO = new QPlainTextEdit(ts_media);
    mMEDIA_OTHERS_MEMO->setObjectName(QStringLiteral("mMEDIA_OTHERS_MEMO"));
    page->addWidget(mMEDIA_OTHERS_MEMO, row++, 0);
    connect(mMEDIA_OTHERS_MEMO, &QPlainTextEdit::textChanged, this, [this] {
        // Runs while loading too, so the limit of 2000 characters also holds for a stored text.
        // The mark follows separately because the cut by itself marks nothing.
        nbdKeepMemoWithin(mMEDIA_OTHERS_MEMO, 2000, FLoading);
        if (!FLoading)
            MarkChanged(196);
    });
    BindChangeValue(196, [this] { return QVariant(mMEDIA_OTHERS_MEMO->toPlainText()); });
    // Without the module the rows and the source stay null: the group is still built, but its grid
    // gets no data.
    TdmVHC *vhc = TdmVHC::Instance();
    const struct
    {
        bool advertising;
        const char *box;
        int boxId;
        const char *boxCaption, *grid;
        int columnId;
        const char *column;
        TZMemTable *rows;
        TDataSource *source;
        const char *key, *writeProc, *deleteProc, *add, *del;
        int flag, refusalId;
        const char *refusal;
        int missingId;
        const char *missing;
    } lists[] = {
        {true, "cbMEDIA_ADVERTISING", 2205599, "Hirdetés", "tvMediaAdvertising", 2205600, "Hirdetés megnevezés",
         vhc ? vhc->mdMediaAdvertising : nullptr, vhc ? vhc->dsMediaAdvertising : nullptr, "ACTION_SOURCE_ID",
         "WRITE_MEDIA_ADVERTISING_LINK", "DELETE_MEDIA_ADVERTISING_LINK", "btnMediaAdvertisingAdd",
         "btnMediaAdvertisingDel", 193, 2205624,
         "A \"Hirdetés\" jelölőnégyzet beállítása kötelező, ha van hozzárendelve legalább egy hirdetés!", 2205622,
         "Ha a \"Hirdetés\" be van jelölve, kérem válasszon legalább egy hirdetést!"},
        {false, "cbMEDIA_CUSTOMER_RECOMMENDATION", 2205601, "Ügyfél ajánlás", "tvMediaCustomerRecommendation",
         2205602, "Ügyfél név", vhc ? vhc->mdMediaCustomerRecommendation : nullptr,
         vhc ? vhc->dsMediaCustomerRecommendation : nullptr, "CUS_ID", "WRITE_MEDIA_CUST_RECOMM_LINK",
         "DELETE_MEDIA_CUST_RECOMM_LINK", "btnMediaCustomerRecommendationAdd", "btnMediaCustomerRecommendationDel", 194,
         2205625, "Az \"Ügyfél ajánlás\" jelölőnégyzet beállítása kötelező, ha van hozzárendelve legalább egy ügyfél!",
         2205623, "Ha az \"Ügyfél ajánlás\" be van jelölve, kérem, válasszon legalább egy ügyfelet!"}};
    int column = 1;
    for (const auto &l : lists) {
        // The lambdas and the grid's property keep the raw pointer, so the entry lives on the heap
        // and m_mediaLists has to hold it as long as the page can send signals. Growth of that
        // list moves the shared pointers and not the entries.
        auto list = std::make_shared<TMediaList>();
        list->rows = l.rows;
        list->key = l.key;
        list->writeProc = l.writeProc;
        list->deleteProc = l.deleteProc;
        list->flag = l.flag;
        list->refusalId = l.refusalId;
        list->refusal = l.refusal;
        list->missingId = l.missingId;
        list->missing = l.missing;
        list->advertising = l.advertising;
        auto *group = new QGroupBox(ts_media);
        auto *layout = new QVBoxLayout(group);
        list->box = new QCheckBox(nbdText(l.boxId, l.boxCaption), group);
        list->box->setObjectName(QLatin1String(l.box));
        layout->addWidget(list->box);
        list->grid = new TZDBGrid(group);
        list->grid->setObjectName(QLatin1String(l.grid));
        TZColumn *c = list->grid->AddColumn();
        c->SetFieldName(QStringLiteral("DESCRIPTION"));
        c->SetTitleCaption(nbdText(l.columnId, l.column));
        // The link's own ID travels with the rows but is not shown; mediaDeleteClick reads that
        // field.
        TZColumn *id = list->grid->AddColumn();
        id->SetFieldName(QStringLiteral("ID"));
        id->SetVisible(false);
        list->grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Routes the grid's key presses through eventFilter to mediaGridKey, which finds the list
        // by the property set at the end of this loop.
        list->grid->installEventFilter(this);
        if (l.source)
            list->grid->SetDataSource(l.source);
        layout->addWidget(list->grid);
        auto *buttons = new QHBoxLayout;
        list->add = nbdButton(2205603, "Hozzáadás", l.add, group);
        list->del = nbdButton(2205604, "Törlés", l.del, group);
        buttons->addWidget(list->add);
        buttons->addWidget(list->del);
        layout->addLayout(buttons);
        // row is 8 by now, seven boxes and the memo, so each group spans the full height of the
        // left column; the groups land in columns 1 and 2.
        page->addWidget(group, 0, column++, row, 1);
        TMediaList *raw = list.get();
        connect(list->box, &QAbstractButton::clicked, this, [this, raw] { mediaBoxClick(*raw); });
        connect(list->add, &QPushButton::clicked, this, [this, raw] { mediaAddClick(*raw); });
        connect(list->del, &QPushButton::clicked, this, [this, raw] { mediaDeleteClick(*raw); });
        BindChangeValue(l.flag, [raw] { return QVariant(raw->box->isChecked()); });
        m_mediaLists.push_back(list);
        list->grid->setProperty("qiroMediaList", QVariant::fromValue<void *>(raw));
    }
}

void TfrmNcarBidDetail::LoadMediaControls()
{
    // FLoading is raised for the whole fill so that the memo's textChanged does not mark the
    // quotation. The earlier value is put back, not false, because a caller may already be
    // loading.
    const bool wasLoading = FLoading;
    FLoading = true;
    const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
    TZRpcClientDBQuery *d = qryData.get();
    const auto flag = [d](const QString &column) { return nbdFlag(d, column); };
    for (QCheckBox *box : m_mediaBoxes)
        box->setChecked(flag(box->objectName().mid(2)));
    mMEDIA_OTHERS_MEMO->setPlainText(nbdValue(d, "MEDIA_OTHERS_MEMO").toString());
    for (const auto &l : m_mediaLists) {
        l->box->setChecked(flag(l->box->objectName().mid(2)));
        reloadMediaList(*l);
    }
    // Comes last because it reads the boxes just set; setChecked does not run mediaBoxClick, which
    // switches the buttons after a click.
    enableMediaButtons();
}

// eventFilter passes in whatever object is watched. One without the qiroMediaList property yields
// a null pointer and is passed over; a result of true means the key was used up here.
bool TfrmNcarBidDetail::mediaGridKey(QObject *watched, QEvent *event)
{
    // Insert adds to a list, Delete takes the selected links from it.
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *list = static_cast<TMediaList *>(watched->property("qiroMediaList").value<void *>());
    if (!list)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Asking the button first holds the keys to the same rule as the mouse; with a disabled button
    // the key goes on to the grid.
    if (key == Qt::Key_Insert && list->add->isEnabled()) {
        mediaAddClick(*list);
        return true;
    }
    if (key == Qt::Key_Delete && list->del->isEnabled()) {
        mediaDeleteClick(*list);
        return true;
    }
    return false;
}

void TfrmNcarBidDetail::enableMediaButtons()
{
    // A media list is added to and taken from only while editing and its box is ticked.
    for (const auto &l : m_mediaLists) {
        l->add->setEnabled(FEditMode && l->box->isChecked());
        l->del->setEnabled(FEditMode && l->box->isChecked());
    }
}

// Replaces the rows with the links the server holds for the open quotation. Adding and deleting
// both end here, so the grid shows the stored state and a new link gets its ID.
void TfrmNcarBidDetail::reloadMediaList(TMediaList &l)
{
    if (!l.rows)
        return;
    if (l.rows->Active())
        l.rows->Close();
    TZRpcClientDBQuery q;
    q.SetSession(RegisterSession());
    const QString id = nbdValue(qryData.get(), "BASIC_DATA_ID").toString();
    if (l.advertising)
        PrepareMediaAdvertisingQuery(&q, id);
    else
        PrepareMediaCustRecommQuery(&q, id);
    qiro::vhc::detail::VhcLoadInto(q, l.rows, this, QString::fromLatin1(l.advertising ? "qryMediaAdvertising"
                                                                                       : "qryMediaCustomerRecommendation"));
}

// Walks the rows and so moves the cursor: on a hit it stays on the matching row, otherwise it ends
// past the last one. mediaAddClick uses both the answer and this side effect.
bool TfrmNcarBidDetail::mediaHasKey(TMediaList &l, int key)
{
    if (!l.rows || !l.rows->Active())
        return false;
    for (l.rows->First(); !l.rows->Eof(); l.rows->Next())
        if (const TField *f = l.rows->FindField(QLatin1String(l.key)); f && f->AsInteger() == key)
            return true;
    return false;
}

// isChecked gives the state after the click. Unticking with rows left is refused: the message is
// shown and the box ticked again before anything is marked, so with two rows an untick leaves the
// box, the buttons and the marks as they were.
void TfrmNcarBidDetail::mediaBoxClick(TMediaList &l)
{
    if (FLoading)
        return;
    // A box stays ticked while its list holds rows.
    if (!l.box->isChecked() && l.rows && l.rows->Active() && l.rows->RecordCount() > 0) {
        AppMessageDlg(nbdText(l.refusalId, l.refusal), mtWarning, mbOK);
        const bool wasLoading = FLoading;
        FLoading = true;
        l.box->setChecked(true);
        FLoading = wasLoading;
        return;
    }
    l.add->setEnabled(l.box->isChecked());
    l.del->setEnabled(l.box->isChecked());
    MarkChanged(l.flag);
}

// The server is called once a positive key is chosen that the list does not hold yet; the reload
// then brings in the new row.
void TfrmNcarBidDetail::mediaAddClick(TMediaList &l)
{
    if (!l.add->isEnabled())
        return;
    int key = 0;
    if (l.advertising) {
        QString name;
        key = TVehicleSalesServices::ChooseActionSource(this, 0, name);
    } else {
        TZComboEdit chooser(this);
        // FLoading stays up while the customer is chosen, so handlers guarded by it mark nothing.
        // A cancelled choice becomes key 0 and ends at the test below.
        const bool wasLoading = FLoading;
        FLoading = true;
        if (!ChooseCustomer(key, &chooser, nullptr, nullptr))
            key = 0;
        FLoading = wasLoading;
    }
    if (key <= 0)
        return;
    if (mediaHasKey(l, key)) {
        AppMessageDlg(nbdText(1003957, "Ez a kapcsolat már létezik!"), mtWarning, mbOK);
        return;
    }
    TZRpcClientDBStoredProc sp;
    sp.SetSession(RegisterSession());
    sp.SetStoredProcName(QLatin1String(l.writeProc));
    // The key parameter's name depends on the list. Of the two quotation keys the call takes, this
    // window fills pNCAR_BASIC_DATA_ID and passes null for the other.
    SetVhcProcInputs(sp, {{l.advertising ? QStringLiteral("pACTION_SOURCE_ID") : QStringLiteral("pCUS_ID"), key},
                          {QStringLiteral("pNCAR_BASIC_DATA_ID"), nbdValue(qryData.get(), "BASIC_DATA_ID").toString()},
                          {QStringLiteral("pUCAR_BASIC_DATA_ID"), QVariant()},
                          {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
    ExecVhcProc(sp);
    reloadMediaList(l);
    // Called for its side effect: it leaves the cursor on the row just added.
    mediaHasKey(l, key);
    l.grid->setFocus();
    // A recommender counts with the quotation; an advertisement only as a link.
    if (!l.advertising)
        MarkChanged(l.flag);
}

// Collects the link IDs first and deletes afterwards, with one reload at the end, so the record
// numbers stay valid while they are read.
void TfrmNcarBidDetail::mediaDeleteClick(TMediaList &l)
{
    if (!l.rows || !l.rows->Active() || l.rows->RecordCount() == 0 || !l.del->isEnabled())
        return;
    if (AppMessageDlg(nbdText(2102253, "Are you sure to delete the selected record ?"), mtConfirmation,
                      mbYes | mbNo) == mrNo)
        return;
    // Every selected link goes; without a selection the current one.
    QStringList &selected = l.advertising ? FSelectedAdvertising : FSelectedRecommendations;
    selected.clear();
    QList<int> rows;
    if (QItemSelectionModel *selection = l.grid->selectionModel())
        for (const QModelIndex &index : selection->selectedRows())
            rows << index.row();
    // Grid rows count from 0 and records from 1: record 3 is kept as row 2 and turned back into
    // record 3 by SetRecNo below.
    if (rows.isEmpty())
        rows << l.rows->RecNo() - 1;
    std::sort(rows.begin(), rows.end());
    for (int row : rows) {
        l.rows->SetRecNo(row + 1);
        const TField *id = l.rows->FindField(QStringLiteral("ID"));
        selected << QString::number(id ? id->AsInteger() : 0);
    }
    for (const QString &id : selected) {
        TZRpcClientDBStoredProc sp;
        sp.SetSession(RegisterSession());
        sp.SetStoredProcName(QLatin1String(l.deleteProc));
        SetVhcProcInputs(sp, {{QStringLiteral("pID"), id.toInt()}, {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
        ExecVhcProc(sp);
    }
    if (QItemSelectionModel *selection = l.grid->selectionModel())
        selection->clearSelection();
    l.grid->setFocus();
    reloadMediaList(l);
    // When the last link is gone the box is unticked as well. setChecked does not emit clicked, so
    // mediaBoxClick is called by hand to disable the buttons and mark the flag; with no rows left
    // it does not refuse.
    if (l.rows->RecordCount() == 0 && l.box->isChecked()) {
        l.box->setChecked(false);
        mediaBoxClick(l);
    }
}

// Returns false at the first list that disagrees with its box, advertisements before customers, so
// the user gets one message at a time.
bool TfrmNcarBidDetail::CheckMediaLists()
{
    // Each box states whether its list applies: ticked with no row, or rows without it, stops.
    for (const auto &l : m_mediaLists) {
        // A list that is absent or closed counts as 0 rows, so a ticked box over it stops the
        // check.
        const int rows = l->rows && l->rows->Active() ? l->rows->RecordCount() : 0;
        const bool missing = l->box->isChecked() && rows == 0, unticked = !l->box->isChecked() && rows > 0;
        if (!missing && !unticked)
            continue;
        // The page is brought to the front before the box gets the focus, since a widget on a
        // hidden page cannot take it at once.
        pcMain->setCurrentWidget(ts_media);
        if (l->box->isEnabled())
            l->box->setFocus();
        AppMessageDlg(missing ? nbdText(l->missingId, l->missing) : nbdText(l->refusalId, l->refusal), mtWarning,
                      mbOK);
        return false;
    }
    return true;
}
