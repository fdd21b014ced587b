/*
 * Lists the rows of lock_table in a grid and releases the ones the user picks. Reload runs the
 * fixed query through q_lock, which reaches the grid by way of m_source, and sets the unlock
 * button by whether rows came back. unlockbtnClick asks for confirmation, copies the chosen locks
 * out of the dataset, hands each to the data module and ends in Reload, so the grid shows what the
 * server holds afterwards. ShowLockList runs the window modally.
 */
#include "admin/unlockform.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Every lock of a record; the back end goes along so that a lock taken on another back
// end is released where it is held.
const QStringList lockListSql = {
    QStringLiteral("select l.table_name, l.record_id, l.backend, l.info, l.username, l.lock_begin_date"),
    QStringLiteral("from lock_table l"),
    QStringLiteral("where l.table_name is not null and l.table_name <> '0'"),
};

} // namespace

Tunlockfrm::Tunlockfrm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("unlockfrm"));
    setWindowTitle(QStringLiteral("unlockfrm"));
    q_lock = std::make_unique<TZRpcClientDBQuery>();
    if (Tdata_mod *dm = Tdata_mod::Instance())
        q_lock->SetSession(dm->GetAppSession());
    q_lock->SetSql(lockListSql);
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_lock.get());

    auto *header = new QLabel(GetLangText(0, QStringLiteral("Zárolt (lockolt) adatok")), this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);

    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->SetMultiSelect(true);
    tv->SetDataSource(m_source.get());
    // Hiding RECORD_ID and BACKEND does not affect a release, because unlockbtnClick reads both
    // from the dataset's fields and not from grid columns.
    const struct
    {
        const char *field;
        const char *caption;
        bool visible;
    } columns[] = {
        {"TABLE_NAME", "Adattábla", true}, {"INFO", "Info", true},      {"USERNAME", "Foglalja", true},
        {"LOCK_BEGIN_DATE", "Ettől", true}, {"RECORD_ID", "", false},   {"BACKEND", "", false},
    };
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(GetLangText(0, QString::fromUtf8(c.caption)));
        column->SetVisible(c.visible);
    }
    // These lookups are used without a null check, so a field renamed in the table above must be
    // renamed here too.
    tv->ColumnByFieldName(QStringLiteral("TABLE_NAME"))->SetSortOrder(qiro::grid::SortOrder::Ascending);
    tv->ColumnByFieldName(QStringLiteral("TABLE_NAME"))->SetWidth(160);
    tv->ColumnByFieldName(QStringLiteral("INFO"))->SetWidth(300);
    tv->ColumnByFieldName(QStringLiteral("USERNAME"))->SetWidth(140);
    tv->ColumnByFieldName(QStringLiteral("LOCK_BEGIN_DATE"))->SetWidth(140);

    unlockbtn = new TZButton(GetLangText(0, QStringLiteral("Felold")), this);
    unlockbtn->setObjectName(QStringLiteral("unlockbtn"));
    unlockbtn->setEnabled(false);
    b_close = new TZButton(GetLangText(-104, QStringLiteral("&Kilép")), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    b_close->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(unlockbtn);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    resize(820, 480);

    connect(unlockbtn, &QPushButton::clicked, this, [this] { unlockbtnClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    // A double click calls the handler directly, which a disabled button would not stop, hence the
    // check.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (unlockbtn->isEnabled())
            unlockbtnClick();
    });
    Reload();
}

Tunlockfrm::~Tunlockfrm() = default;

void Tunlockfrm::Reload()
{
    try {
        // Closing first makes Open run the query again instead of keeping the rows already read.
        q_lock->Close();
        q_lock->Open();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    // Active is tested first, so IsEmpty is asked only of an open dataset; a query left closed by
    // a failed Open disables the button.
    const bool rows = q_lock->Active() && !q_lock->IsEmpty();
    if (rows && tv->RowCount() > 0) {
        tv->SetFocusedRowIndex(0);
        tv->setFocus();
    }
    unlockbtn->setEnabled(rows);
}

void Tunlockfrm::unlockbtnClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A list that is not open has no rows to read, so the question is not even asked.
    if (!dm || !q_lock->Active())
        return;
    if (AppMessageDlgByID(1010912, mtConfirmation, mbYes | mbNo,
                          QStringLiteral("Biztosan feloldja a kijelölt zárolásokat?")) != mrYes)
        return;
    struct Lock
    {
        QString table, record, backend;
    };
    // The selection is read first: every release changes nothing in the list until it
    // is read again.
    QList<Lock> locks;
    QList<int> rows = tv->SelectedRows();
    // Without a selection the focused row stands in, so a row that merely has the focus can be
    // released as well.
    if (rows.isEmpty() && tv->FocusedRowIndex() >= 0)
        rows << tv->FocusedRowIndex();
    const TField *table = q_lock->FindField(QStringLiteral("TABLE_NAME"));
    const TField *record = q_lock->FindField(QStringLiteral("RECORD_ID"));
    const TField *backend = q_lock->FindField(QStringLiteral("BACKEND"));
    // The indexes count grid rows, which the grid sorts by itself; RowPosition turns each into a
    // position in the dataset. A negative position has no record behind it and is skipped.
    for (int row : std::as_const(rows))
        if (const int position = tv->RowPosition(row); position >= 0) {
            // A lock stored without a back end is released on the one named "default".
            const QString end = q_lock->ValueAt(position, backend).toString();
            locks.append({q_lock->ValueAt(position, table).toString(), q_lock->ValueAt(position, record).toString(),
                          end.isEmpty() ? QStringLiteral("default") : end});
        }
    // A failed release shows its message and the others are still released.
    for (const Lock &l : std::as_const(locks))
        dm->UnlockRecordGuid(l.table, l.record, false, l.backend, true);
    Reload();
}

void ShowLockList()
{
    // With no active window the parent is null and the window opens on its own.
    Tunlockfrm window(QApplication::activeWindow());
    window.exec();
}
