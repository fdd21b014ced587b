/*
 * Builds one list from a document's filing entries and its e-mails, and keeps the buttons in step
 * with the row under the cursor. LoadDocketing stores the document id and the rights, then reload
 * writes the query text, binds its parameters and opens it. Cursor moves end in q_gridAfterScroll,
 * which keeps the current entry's id for the button handlers. Those handlers finish a completed
 * action with reload, so the list shows what the database holds and not a local change. No query
 * is run before the first LoadDocketing or the first click on the deleted box.
 */
#include "masterdata/registers/docketingframe.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

// The union of the document's filing entries and the e-mails about it; the two
// condition lines are filled per load.
const char *const kListLines[] = {
    "select doc.docketing_id,",
    "       prefix_str(doc.filing_prefix, doc.filing_year, doc.filing_serial) filing_number,",
    "       paramsname('DOCKETING_TYPE', :LANGID, doc.docketing_type_id) docketing_type_desc,",
    "       fol.docketing_folder_code || ' - ' || paramsname('DOCKETING_FOLDER', :LANGID, fol.docketing_folder_id) "
    "docketing_folder,",
    "       decode(doc.inout_type, 2, paramsname('INVOICE_HEADERS', :LANGID, 1005487),",
    "                              1, paramsname('INVOICE_HEADERS', :LANGID, 1003077), null) inout_type_desc,",
    "       doc.subject,",
    "       doc.docketing_date,",
    "       get_user_name(doc.usr_to_accept) user_to_accept,",
    "       get_user_name(doc.accepted_usr) accepted_user,",
    "       doc.accepted_date,",
    "       doc.external_number,",
    "       get_user_name(doc.usr_id) create_user,",
    "       doc.last_modified_date last_change,",
    "       doc.deleted",
    "from docketing doc",
    "     left join docketing_folder fol on fol.docketing_folder_id = doc.docketing_folder_id",
    "     left join docketing_type typ on typ.docketing_type_id = doc.docketing_type_id",
    "     left join customer cust on cust.cus_id = doc.cus_id",
    "where 1 = 1",
    "", // the filing entries' document condition
    "union all",
    "select null, null, paramsname('ZIZ_TYPE', :LANGID, ziz.ziz_type_id), null,",
    "       paramsname('INVOICE_HEADERS', :LANGID, 1005487), ziz.sender_email, ziz.date_new,",
    "       null, null, null, null, get_user_name(ziz.sender_id), null, null",
    "from ziz",
    "     join ziz_event_lnk lnk on lnk.ziz_id = ziz.id",
    "     join ziz_event evn on evn.id = lnk.event_id",
    "where ziz.ziz_type_id = 18",
    "", // the e-mails' document condition
    "order by 7",
};

// Made disabled: q_gridAfterScroll decides what can be pressed once a list is loaded. With
// auto-default off, Enter in the surrounding window does not press one of these buttons by
// accident.
TZButton *dfButton(QWidget *parent, const char *name, int textId, const char *caption)
{
    auto *b = new TZButton(GetLangText(textId, QString::fromUtf8(caption)), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setEnabled(false);
    return b;
}

} // namespace

// Puts a condition on both halves of the union, because they find the document through different
// columns. For an id of 0 both get "1 = 0", so the query still opens and gives the grid its
// columns, with no rows.
QStringList Tdocketing_frame_frm::ListSql(int documentId, bool withDeleted)
{
    QStringList lines;
    for (const char *line : kListLines)
        lines << QString::fromUtf8(line);
    // A document not yet written has nothing filed.
    QString docketing = QStringLiteral("  and 1 = 0"), mails = QStringLiteral("  and 1 = 0");
    if (documentId > 0) {
        docketing = QStringLiteral("  and doc.inv_id = :pdocument_id");
        // The event is compared as text, hence to_char on the id. The parameter stands in both
        // halves here and in neither without a document, and reload must follow the same test when
        // it binds.
        mails = QStringLiteral("  and evn.event = to_char(:pdocument_id)");
    }
    // This goes to the filing half alone; the e-mails are listed whatever the deleted box says.
    if (!withDeleted)
        docketing += QStringLiteral(" and doc.deleted is null ");
    // The two empty lines are the slots, the filing entries' first.
    const qsizetype first = lines.indexOf(QString());
    lines[first] = docketing;
    // The second search starts behind the first slot, so the order of the two halves in the text
    // decides which condition lands where.
    lines[lines.indexOf(QString(), first + 1)] = mails;
    return lines;
}

Tdocketing_frame_frm::Tdocketing_frame_frm(QWidget *owner, QWidget *panel, int, bool allowNew, bool allowModify, int,
                                           TZRpcClientDBSession *session)
    : QWidget(panel ? panel : owner), q_grid(std::make_unique<TZRpcClientDBQuery>()),
      m_source(std::make_unique<TDataSource>()), m_allowNew(allowNew), m_allowModify(allowModify)
{
    setObjectName(QStringLiteral("docketing_frame_frm"));
    q_grid->Name = QStringLiteral("q_grid");
    // The caller's session serves the list only; the update in btnDeleteClick goes through the
    // data module's common query.
    q_grid->SetSession(session ? session : Tdata_mod::Instance()->GetAppSession());
    m_source->SetDataSet(q_grid.get());
    gridDBTView = new TZcxGridDBTableView(this);
    gridDBTView->setObjectName(QStringLiteral("gridDBTView"));
    gridDBTView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridDBTView->setWordWrap(true);
    gridDBTView->SetColumnFiltering(false);
    const struct
    {
        const char *field;
        int textId;
        const char *caption;
        bool visible;
    } columns[] = {{"DOCKETING_DATE", 1011114, "Docketing date", true},
                   {"FILING_NUMBER", 1011113, "Filling no.", true},
                   {"DOCKETING_TYPE_DESC", 1011109, "Típus", true},
                   {"DOCKETING_FOLDER", 1011110, "Dosszié", false},
                   {"INOUT_TYPE_DESC", 1011106, "In Out", false},
                   {"SUBJECT", 1011112, "Subject", true},
                   {"USER_TO_ACCEPT", 2002617, "User to accept", true},
                   {"ACCEPTED_USER", 2002618, "Accepted user", true},
                   {"ACCEPTED_DATE", 2205478, "Accepted date", true},
                   {"EXTERNAL_NUMBER", 1000807, "External no.", true},
                   {"DELETED", 2204404, "Törölt", false},
                   {"CREATE_USER", 1003809, "Rögzítette", true},
                   {"LAST_CHANGE", 1001292, "Utolsó módosítás", true}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = gridDBTView->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->Language()->SetDefCaption(QString::fromUtf8(c.caption));
        column->Language()->SetLanguageID(c.textId);
        column->SetVisible(c.visible);
    }
    gridDBTView->IncSearchItem = gridDBTView->ColumnByFieldName(QStringLiteral("FILING_NUMBER"));
    gridDBTView->installEventFilter(this);

    btnNew = dfButton(this, "btnNew", 1000045, "Új");
    btnShow = dfButton(this, "btnShow", 2204389, "Részletek");
    btnModify = dfButton(this, "btnModify", 1000046, "Módosít");
    btnDelete = dfButton(this, "btnDelete", 1000034, "&Töröl");
    cb_deleted = new QCheckBox(GetLangText(1002120, QStringLiteral("Töröltek is")), this);
    cb_deleted->setObjectName(QStringLiteral("cb_deleted"));
    auto *buttons = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btnNew, btnShow, btnModify, cb_deleted, btnDelete})
        buttons->addWidget(w);
    buttons->addStretch(1);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(gridDBTView, 1);
    row->addLayout(buttons);

    connect(btnNew, &QPushButton::clicked, this, [this] { ShowDocketingCardView(btnNew); });
    connect(btnShow, &QPushButton::clicked, this, [this] { ShowDocketingCardView(btnShow); });
    connect(btnModify, &QPushButton::clicked, this, [this] { ShowDocketingCardView(btnModify); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(cb_deleted, &QCheckBox::toggled, this, [this] { reload(); });
    // A double click follows the Details button, so it does nothing while that button is disabled,
    // for instance on an empty list.
    connect(gridDBTView, &QAbstractItemView::doubleClicked, this, [this] {
        if (btnShow->isEnabled())
            ShowDocketingCardView(btnShow);
    });
    qiro::masterdata::SearchByClickedColumn(gridDBTView);
    q_grid->AfterScroll = [this](TDataSet *) { q_gridAfterScroll(); };
    // A panel that already has a layout keeps it, since a widget can hold only one. Without a
    // panel the frame is simply a child of its owner and is not placed.
    if (panel) {
        if (!panel->layout()) {
            auto *host = new QVBoxLayout(panel);
            host->setContentsMargins(0, 0, 0, 0);
        }
        panel->layout()->addWidget(this);
    }
    // Qt leaves a child hidden when it is added to a parent that is already visible, so it has to
    // be shown explicitly.
    show();
}

Tdocketing_frame_frm::~Tdocketing_frame_frm()
{
    // The view is a child widget, deleted by QWidget's destructor after the members q_grid and
    // m_source are gone. The callback and the view's link to the source are therefore cut here,
    // while both still exist.
    q_grid->AfterScroll = nullptr;
    gridDBTView->SetDataSource(nullptr);
}

bool Tdocketing_frame_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == gridDBTView &&
        qiro::masterdata::RouteListKeyToButton(event, btnShow, btnModify, btnNew, btnDelete))
        return true;
    return QWidget::eventFilter(watched, event);
}

void Tdocketing_frame_frm::LoadDocketing(int documentId, bool allowNew, bool allowModify)
{
    // These rights replace the constructor's and reach the buttons through the q_gridAfterScroll
    // call at the end of reload.
    m_documentId = documentId;
    m_allowNew = allowNew;
    m_allowModify = allowModify;
    reload();
}

void Tdocketing_frame_frm::reload()
{
    // The view is detached while the query is closed and gets a new text, and attached again once
    // the query is open, so it does not follow the states in between.
    gridDBTView->SetDataSource(nullptr);
    q_grid->Close();
    q_grid->SetSql(ListSql(m_documentId, cb_deleted->isChecked()));
    // The language is not set: names are read without one.
    qiro::masterdata::SetRegisterParam(*q_grid, QStringLiteral("LANGID"), QVariant(QMetaType(QMetaType::Int)));
    if (m_documentId > 0)
        qiro::masterdata::SetRegisterParam(*q_grid, QStringLiteral("pdocument_id"), m_documentId);
    q_grid->Open();
    gridDBTView->SetDataSource(m_source.get());
    // Called directly so that the buttons are also set when the result is empty or the cursor did
    // not move.
    q_gridAfterScroll();
}

void Tdocketing_frame_frm::q_gridAfterScroll()
{
    const bool has = q_grid->Active() && !q_grid->IsEmpty();
    const TField *idField = has ? q_grid->FindField(QStringLiteral("DOCKETING_ID")) : nullptr;
    const TField *deletedField = has ? q_grid->FindField(QStringLiteral("DELETED")) : nullptr;
    // Zero stands for "no entry to act on", as with a closed or empty list, and leaves New as the
    // one button that can be enabled.
    m_docketingId = idField ? idField->AsInteger() : 0;
    const bool deleted = deletedField && !deletedField->AsString().trimmed().isEmpty();
    btnNew->setEnabled(m_allowNew);
    // A deleted entry cannot be modified, yet Delete stays enabled on it because the same button
    // takes the deletion back.
    btnModify->setEnabled(m_allowModify && m_docketingId != 0 && !deleted);
    btnDelete->setEnabled(m_allowModify && m_docketingId != 0);
    btnShow->setEnabled(m_docketingId != 0);
}

void Tdocketing_frame_frm::ShowDocketingCardView(QObject *sender)
{
    TDocketingRequest request;
    request.owner = window();
    request.docketingId = m_docketingId;
    request.allowNew = m_allowNew;
    request.invoiceId = m_documentId;
    // Senders other than New and Modify mean viewing, mode 2. The current row's id goes along in
    // each mode, New included, so the mode is what tells them apart.
    request.mode = sender == btnNew ? 0 : sender == btnModify ? 1 : 2;
    request.ownOkButton = true;
    request.allowModify = m_allowModify;
    TNeighbourServices::ShowDocketing(request);
    reload();
}

void Tdocketing_frame_frm::btnDeleteClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The right is asked for here as well, because m_allowModify comes from the caller and governs
    // just the button.
    if (m_docketingId == 0 || !dm->CheckRight(QStringLiteral("docketing_edit")))
        return;
    // The row's present state picks the direction: an entry with DELETED filled gets null and is
    // restored, another one gets "y" and is marked.
    const bool deleted = !q_grid->FieldByName(QStringLiteral("DELETED"))->AsString().trimmed().isEmpty();
    const QString question = deleted ? GetLangText(1001095, QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"))
                                     : GetLangText(1001094, QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"));
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    // Copied so that the lock, the update and the unlock name the same entry even if the cursor
    // moves meanwhile.
    const int id = m_docketingId;
    const QString filingNumber = q_grid->FieldByName(QStringLiteral("FILING_NUMBER"))->AsString();
    if (!dm->LockRecord(QStringLiteral("DOCKETING"), id,
                        GetLangText(1010985, QStringLiteral("Iktatás")) + QStringLiteral(" - ") + filingNumber,
                        GetLangText(1011093, QStringLiteral("The record is locked by another user!"))))
        return;
    // The common query is shared, so its text is emptied on both ways out. The block commits
    // inside the database, which makes the change final before the lock is released.
    TZRpcClientDBQuery *q = dm->qryCommon();
    try {
        q->SetSql({QStringLiteral("BEGIN"), QStringLiteral("   UPDATE docketing                 "),
                   QStringLiteral("   SET    DELETED       = :pdeleted "), QStringLiteral("   WHERE  docketing_id = :pid;     "),
                   QStringLiteral("COMMIT;   "), QStringLiteral("END;      ")});
        qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pdeleted"),
                                           deleted ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("y")));
        qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pid"), id);
        q->ExecSQL();
    } catch (const std::exception &e) {
        // Unlocked first; the list stays as it was.
        q->SetSql({});
        dm->UnlockRecord(QStringLiteral("DOCKETING"), id);
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    q->SetSql({});
    dm->UnlockRecord(QStringLiteral("DOCKETING"), id);
    // Reloaded after the unlock; an entry just marked deleted drops out of the list unless deleted
    // ones are shown too.
    reload();
    if (isVisible())
        gridDBTView->setFocus();
}
