/*
 * Shows the attachments that belong to one record and lets the user add, view, change, delete,
 * open, save or import them. A host hands over a filter of owner keys; ApplyFilter stores it and
 * reload turns it into SQL conditions with named parameters, which complete the shared list query
 * from AttachmentListSql. Each time the list's cursor moves, q_gridAfterScroll sets the buttons
 * from the current row and remembers its id, and the click handlers work from that id and the
 * row's fields. The free functions at the end map an owner kind to its filter key and create a
 * frame already filled for it. File work is left to the attachment store functions, and card
 * editing to the attachments window.
 */
#include "masterdata/attachments/attachmentframe.h"
#include "shell/runslot.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

TZButton *afrButton(QWidget *parent, const char *name, int textId, const char *caption)
{
    auto *b = new TZButton(GetLangText(textId, QString::fromUtf8(caption)), parent);
    b->setObjectName(QString::fromLatin1(name));
    // A QPushButton inside a dialog is auto-default, so Enter could press it; switching that off
    // keeps Enter from starting an attachment action in the host dialog.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Returns a reference to one shared function object, so the area that owns the import can assign
// it and btnImportInvoiceClick sees the same value. It stays empty until then, so test it before
// calling.
TIsdocImportHook &IsdocImportHook()
{
    // A static local is built on the first call, so code that runs during start-up can fill the
    // hook whatever the order of other static objects.
    static TIsdocImportHook hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

bool IsInvoiceImportName(const QString &fileName)
{
    // Lower-casing first makes the test ignore case: "Bill.ISDOC" and "data.Xml" both pass. The
    // content of the file is not looked at.
    const QString lower = fileName.toLower();
    return lower.contains(QLatin1String("isdoc")) || lower.contains(QLatin1String("xml"));
}

// Turns the filter into "and" lines for AttachmentListSql and appends the values they need to
// params. The SQL text holds only parameter names, so the caller has to set each entry of params
// on the query after giving it the SQL. An empty filter with deletedToo set yields no lines at
// all.
QStringList AttachmentFrameConditions(const TAttachmentFilterRec &f, bool related, bool deletedToo,
                                      bool docketingAccepting, TAttachmentParams &params, bool &relatedVisible)
{
    QStringList parts;
    // Names a value after its position: the first becomes pf0, the second pf1, and the returned
    // text is ":pf0" or ":pf1". The count is taken before appending, which keeps the names unique
    // within one params list.
    const auto bind = [&params](const QVariant &value) {
        const QString name = QStringLiteral("pf%1").arg(params.size());
        params.append({name, value});
        return QLatin1Char(':') + name;
    };
    relatedVisible = false;
    // Keys made only of blanks count as not given, so they add no condition and do not offer the
    // related switch.
    const QString ugk = f.UgkId.trimmed(), hgk = f.HgkId.trimmed();
    if (!ugk.isEmpty()) {
        relatedVisible = true;
        const QString p = bind(ugk);
        // QString::arg replaces every %1 in the text, so one bound name serves several places.
        // With the switch on, the deal's own attachments are joined by those of the same car and
        // of used orders for that car. Without it the key is a prefix match that ignores case, so
        // "ab1" also finds "AB12".
        if (related)
            parts << QStringLiteral("(att.ugk_id = %1 or GET_CAR_ID_BY_GUID(%1) = GET_ACT_REF_CAR_ID(att.car_id)"
                                    " or att.HGK_ID in (select vo.BASIC_DATA_ID from vehicle_order vo, car c"
                                    " where vo.new_used_flag = 'used' and c.car_guid = vo.car_guid"
                                    " and GET_ACT_REF_CAR_ID(c.car_id) = GET_CAR_ID_BY_GUID(%1)))")
                         .arg(p);
        else
            parts << QStringLiteral("upper(att.ugk_id) like upper(%1) || '%'").arg(p);
    }
    if (!hgk.isEmpty()) {
        relatedVisible = true;
        const QString p = bind(hgk);
        // The mirror of the previous case, starting from a used order: its own attachments, those
        // stored under the order's CAR_GUID as ugk_id, and those of the car that the order points
        // to.
        if (related)
            parts << QStringLiteral("(att.hgk_id = %1"
                                    " or att.ugk_id in (select vo.CAR_GUID from vehicle_order vo"
                                    " where vo.new_used_flag = 'used' and vo.BASIC_DATA_ID = %1)"
                                    " or GET_ACT_REF_CAR_ID(att.car_id) in (select GET_ACT_REF_CAR_ID(c.car_id)"
                                    " from vehicle_order vo, car c where vo.new_used_flag = 'used'"
                                    " and vo.BASIC_DATA_ID = %1 and c.car_guid = vo.car_guid))")
                         .arg(p);
        else
            parts << QStringLiteral("upper(att.hgk_id) like upper(%1) || '%'").arg(p);
    }
    if (f.CarId != 0) {
        relatedVisible = true;
        const QString p = bind(f.CarId);
        // Both sides go through GET_ACT_REF_CAR_ID, with or without the switch, so two car ids
        // match when that function gives the same result for them. The switch adds attachments
        // that reach the car through a deal.
        if (related)
            parts << QStringLiteral("(GET_ACT_REF_CAR_ID(att.car_id) = GET_ACT_REF_CAR_ID(%1)"
                                    " or GET_CAR_ID_BY_GUID(att.ugk_id) = GET_ACT_REF_CAR_ID(%1)"
                                    " or att.HGK_ID in (select vo.BASIC_DATA_ID from vehicle_order vo, car c"
                                    " where vo.new_used_flag = 'used' and c.car_guid = vo.car_guid"
                                    " and GET_ACT_REF_CAR_ID(c.car_id) = GET_ACT_REF_CAR_ID(%1)))")
                         .arg(p);
        else
            parts << QStringLiteral("GET_ACT_REF_CAR_ID(att.car_id) = GET_ACT_REF_CAR_ID(%1)").arg(p);
    }
    if (f.WkfId > 0)
        parts << QStringLiteral("att.wkf_id = %1").arg(bind(f.WkfId));
    if (f.InvId > 0) {
        const QString p = bind(f.InvId);
        // When docketing acceptance is in use, an invoice also shows the attachments of docketings
        // that carry its inv_id. That is the link btnImportInvoiceClick writes, so an imported
        // docketing's attachments then appear under the invoice too.
        if (docketingAccepting)
            parts << QStringLiteral("(att.inv_id = %1 or att.docketing_id in"
                                    " (select d.docketing_id from docketing d where d.inv_id = %1))")
                         .arg(p);
        else
            parts << QStringLiteral("att.inv_id = %1").arg(p);
    }
    if (f.DocketingId > 0)
        parts << QStringLiteral("att.docketing_id = %1").arg(bind(f.DocketingId));
    // A negotiation narrows the list by its serial number and not by VhcNegotiationId, so the
    // number has to be filled in for this condition to be added.
    if (!f.VhcNegotiationNumber.trimmed().isEmpty())
        parts << QStringLiteral("att.VHC_NEGOTIATION_ID in (select n.ID from VHC_NEGOTIATION n"
                                " where n.SERIAL_NUMBER = %1)")
                     .arg(bind(f.VhcNegotiationNumber.trimmed()));
    // The customer alone only when no deal, vehicle, repair order, invoice, filing or
    // negotiation narrowed the list.
    if (f.CusId != 0 && parts.isEmpty())
        parts << QStringLiteral("att.cus_id = %1").arg(bind(f.CusId));
    // From here on conditions are added beside the customer's instead of replacing it. Customer 5
    // with invoice 9 gives only the invoice condition, while customer 5 with article 7 gives both,
    // because the article is looked at after the test for an empty list.
    if (f.ArtId > 0)
        parts << QStringLiteral("att.art_id = %1").arg(bind(f.ArtId));
    if (f.VoucherId > 0)
        parts << QStringLiteral("att.voucher_id = %1").arg(bind(f.VoucherId));
    if (f.FaContractId > 0)
        parts << QStringLiteral("att.fa_contract_id = %1").arg(bind(f.FaContractId));
    // A null DELETED marks a live row; DeleteOrRestoreAttachment writes or clears that field.
    if (!deletedToo)
        parts << QStringLiteral("att.deleted is null");
    if (!f.AttachmentTypeCode.trimmed().isEmpty())
        parts << QStringLiteral("att.attachment_type_id in (select t.attachment_type_id from attachment_type t"
                                " where t.attachment_type_code = %1)")
                     .arg(bind(f.AttachmentTypeCode.trimmed()));
    QStringList out;
    // Each line can start with "and" because the query it is added to already ends in "where 1 =
    // 1".
    for (const QString &part : parts)
        out << QStringLiteral("   and ") + part;
    return out;
}

// Builds the widgets, ties the grid to the frame's own query and places the frame in its parent.
// No query is opened here: the list stays closed until ApplyFilter is called or a check box is
// toggled. Without a session the application's session is used.
Tattachment_frame_frm::Tattachment_frame_frm(QWidget *owner, QWidget *parent, bool canNew, bool canEdit,
                                             bool newKeepsCustomerOnly, TZRpcClientDBSession *session)
    : QWidget(parent ? parent : owner), m_list(std::make_unique<TZRpcClientDBQuery>()),
      m_source(std::make_unique<TDataSource>()), m_canNew(canNew), m_canEdit(canEdit),
      m_newKeepsCustomerOnly(newKeepsCustomerOnly)
{
    setObjectName(QStringLiteral("attachment_frame_frm"));
    m_session = session ? session : Tdata_mod::Instance()->GetAppSession();
    m_list->SetSession(m_session);
    m_source->SetDataSet(m_list.get());
    gridDBTView = new TZcxGridDBTableView(this);
    gridDBTView->setObjectName(QStringLiteral("gridDBTView"));
    gridDBTView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AddAttachmentListColumns(gridDBTView);
    // Deleted rows are told apart by this field in code, so the column has to exist even though it
    // is not shown.
    gridDBTView->ColumnByFieldName(QStringLiteral("DELETED"))->SetVisible(false);
    // The frame's rows go by file name (the list query reads them by partner and date).
    TZcxGridDBColumn *byName = gridDBTView->ColumnByFieldName(QStringLiteral("ATTACHMENT_NAME"));
    byName->SetSortOrder(qiro::grid::SortOrder::Ascending);
    byName->SetSortIndex(0);
    gridDBTView->SetDataSource(m_source.get());
    // Sends the grid's key events through eventFilter below.
    gridDBTView->installEventFilter(this);

    btnNew = afrButton(this, "btnNew", 1000045, "Új");
    btnOpenAttachment = afrButton(this, "btnOpenAttachment", 2204360, "Megnyitás");
    btnSaveAttachment = afrButton(this, "btnSaveAttachment", 2204361, "Lementés");
    btnShow = afrButton(this, "btnShow", 2204389, "Részletek");
    btnModify = afrButton(this, "btnModify", 1000046, "Módosít");
    btnDelete = afrButton(this, "btnDelete", 1000034, "&Töröl");
    btnImportInvoice = afrButton(this, "btnImportInvoice", 1012355, "Import invoice");
    // Hidden from the start, and the frame's own code only enables or disables it. A host that
    // offers the import has to make it visible.
    btnImportInvoice->setVisible(false);
    cb_deleted = new QCheckBox(GetLangText(1002120, QStringLiteral("Töröltek is")), this);
    cb_deleted->setObjectName(QStringLiteral("cb_deleted"));
    cb_related = new QCheckBox(GetLangText(2204339, QStringLiteral("A kapcsolódó új/használt jármű ügylet kartonhoz "
                                                                   "rendelt mellékletek is látszanak")),
                               this);
    cb_related->setObjectName(QStringLiteral("cb_related"));
    // Hidden explicitly, so the show() at the end of the constructor does not bring it up; reload
    // shows it when the filter names a deal or a vehicle.
    cb_related->setVisible(false);
    auto *buttons = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btnNew, btnOpenAttachment, btnSaveAttachment, btnShow, btnModify,
                                                      btnDelete, btnImportInvoice, cb_deleted})
        buttons->addWidget(w);
    buttons->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addWidget(gridDBTView, 1);
    row->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row, 1);
    layout->addWidget(cb_related);
    // There is no current row yet, so the buttons stay disabled until the first successful reload
    // sets them.
    for (QWidget *w : std::initializer_list<QWidget *>{btnNew, btnOpenAttachment, btnSaveAttachment, btnShow, btnModify,
                                                      btnDelete, btnImportInvoice})
        w->setEnabled(false);
    connect(btnNew, &QPushButton::clicked, this, [this] { ShowAttachmentCardView(btnNew); });
    connect(btnShow, &QPushButton::clicked, this, [this] { ShowAttachmentCardView(btnShow); });
    connect(btnModify, &QPushButton::clicked, this, [this] { ShowAttachmentCardView(btnModify); });
    connect(btnOpenAttachment, &QPushButton::clicked, this, [this] { btnOpenAttachmentClick(); });
    connect(btnSaveAttachment, &QPushButton::clicked, this, [this] { btnSaveAttachmentClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnImportInvoice, &QPushButton::clicked, this, [this] { btnImportInvoiceClick(); });
    connect(cb_deleted, &QCheckBox::toggled, this, [this] { reload(); });
    connect(cb_related, &QCheckBox::toggled, this, [this] { reload(); });
    qiro::masterdata::SearchByClickedColumn(gridDBTView);
    // A double click does what Details does, and only when that button is enabled, so an empty
    // list opens no card.
    connect(gridDBTView, &QAbstractItemView::doubleClicked, this, [this] {
        if (btnShow->isEnabled())
            ShowAttachmentCardView(btnShow);
    });
    // Keeps the buttons and m_currentId in step with the cursor. The callback captures this, which
    // is why the destructor clears it.
    m_list->AfterScroll = [this](TDataSet *) { q_gridAfterScroll(); };
    // A parent without a layout gets one in which the frame fills it edge to edge; a parent that
    // has a layout gets the frame added to it. With no parent given, the frame is a child of owner
    // and is not put in a layout.
    if (parent && !parent->layout()) {
        auto *host = new QVBoxLayout(parent);
        host->setContentsMargins(0, 0, 0, 0);
        host->addWidget(this);
    } else if (parent) {
        parent->layout()->addWidget(this);
    }
    show();
}

Tattachment_frame_frm::~Tattachment_frame_frm()
{
    // The query and data source members are destroyed before the QWidget base deletes the child
    // grid. Detaching both first keeps the callback from touching a half-destroyed frame and the
    // grid from using a data source that is gone.
    m_list->AfterScroll = nullptr;
    gridDBTView->SetDataSource(nullptr);
}

bool Tattachment_frame_frm::eventFilter(QObject *watched, QEvent *event)
{
    // A key that was routed to a button is reported as handled, so the grid does not act on it as
    // well.
    if (watched == gridDBTView &&
        qiro::masterdata::RouteListKeyToButton(event, btnShow, btnModify, btnNew, btnDelete))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Takes over a new filter and the rights, then reopens the list. The fields copied back from the
// old filter survive the change, so values given for them in the new filter are ignored.
void Tattachment_frame_frm::ApplyFilter(const TAttachmentFilterRec &filter, bool canNew, bool canEdit)
{
    // Everything but the type id and the descriptive texts of a card.
    const TAttachmentFilterRec keep = m_filter;
    m_filter = filter;
    m_filter.AttachmentTypeId = keep.AttachmentTypeId;
    m_filter.CarTypeDesc = keep.CarTypeDesc;
    m_filter.AttachmentTypeDesc = keep.AttachmentTypeDesc;
    m_filter.AttachmentGuid = keep.AttachmentGuid;
    m_filter.AttachmentDir = keep.AttachmentDir;
    m_canNew = canNew;
    m_canEdit = canEdit;
    reload();
}

// Rebuilds the query from the filter and the two check boxes and opens it again. It runs after a
// filter change, a toggled box, a closed card and a delete, so the list is read anew instead of
// being patched.
void Tattachment_frame_frm::reload()
{
    TAttachmentParams params;
    bool relatedVisible = false;
    const QStringList conditions = AttachmentFrameConditions(
        m_filter, cb_related->isChecked(), cb_deleted->isChecked(),
        Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("use_docketing_accepting")), params, relatedVisible);
    cb_related->setVisible(relatedVisible);
    // The box can stay checked while it is hidden, for instance after moving from a vehicle to an
    // invoice. Its state then must not show the deal columns; the conditions need no such test,
    // because they use the switch only for deal and vehicle keys.
    const bool related = cb_related->isChecked() && relatedVisible;
    // An owner's column is shown when the filter names that owner. With related rows included, the
    // deal numbers and the plate appear too, since rows may then belong to different deals.
    const struct
    {
        const char *field;
        bool shown;
    } optional[] = {{"WKF_NUMBER", m_filter.WkfId != 0},
                    {"INV_FILING_PREFIX", m_filter.InvId != 0},
                    {"UGK_OWN_ORDER_NUMBER", !m_filter.UgkId.isEmpty() || related},
                    {"HGK_OWN_ORDER_NUMBER", !m_filter.HgkId.isEmpty() || related},
                    {"LIC_PLATE_NUM", m_filter.CarId != 0 || related},
                    {"VIN_NUMBER", m_filter.CarId != 0},
                    {"ART_NUMBER", m_filter.ArtId != 0},
                    {"DKT_FILING_PREFIX", m_filter.DocketingId != 0},
                    {"NEG_FILING_PREFIX", m_filter.VhcNegotiationId != 0},
                    {"STOCK_VOUCHER", m_filter.VoucherId != 0},
                    {"CONTRACT_NUMBER", m_filter.FaContractId != 0}};
    for (const auto &o : optional)
        gridDBTView->ColumnByFieldName(QLatin1String(o.field))->SetVisible(o.shown);
    m_list->SetSql(AttachmentListSql(conditions));
    qiro::masterdata::SetRegisterParam(*m_list, QStringLiteral("langid"), qiro::masterdata::RegisterLanguageId());
    // Parameters are set after the SQL text that names them, and before the query is opened.
    for (const auto &[name, value] : params)
        qiro::masterdata::SetRegisterParam(*m_list, name, value);
    try {
        m_list->Open();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    // Called directly as well, so that an empty result also updates the buttons without depending
    // on a scroll event.
    q_gridAfterScroll();
}

void Tattachment_frame_frm::q_gridAfterScroll()
{
    // A closed list leaves the buttons and m_currentId as they were. The click handlers therefore
    // test Active() before they trust the id.
    if (!m_list->Active())
        return;
    const bool any = !m_list->IsEmpty();
    const int id = any ? m_list->FieldByName(QStringLiteral("ATTACHMENT_ID"))->AsInteger() : 0;
    const bool deleted = any && !m_list->FieldByName(QStringLiteral("DELETED"))->AsString().isEmpty();
    btnNew->setEnabled(m_canNew);
    btnModify->setEnabled(m_canEdit && id > 0 && !deleted);
    // Delete stays enabled on a deleted row because the same button restores it, whereas Modify,
    // Open and Save are refused there. Details works on both kinds of row.
    btnDelete->setEnabled(m_canEdit && id > 0);
    btnShow->setEnabled(id > 0);
    btnOpenAttachment->setEnabled(id > 0 && !deleted);
    btnSaveAttachment->setEnabled(id > 0 && !deleted);
    // Becomes 0 on an empty list, which the handlers read as nothing selected.
    m_currentId = id;
    btnImportInvoice->setEnabled(any && IsInvoiceImportName(m_list->FieldByName(QStringLiteral("ATTACHMENT_NAME"))->AsString()));
}

void Tattachment_frame_frm::CloseList()
{
    m_list->Close();
}

// Opens the card window for the button passed in: New gives mode 0, Modify 1, and anything else 2,
// which shows details. The card starts from the frame's filter, completed from the current row.
void Tattachment_frame_frm::ShowAttachmentCardView(QObject *sender)
{
    const int mode = sender == btnNew ? 0 : sender == btnModify ? 1 : 2;
    TAttachmentFilterRec card = m_filter;
    // The type code only restricts the list and must not travel on to the card.
    card.AttachmentTypeCode.clear();
    // What the filter leaves empty comes from the current row.
    if (m_list->Active() && !m_list->IsEmpty()) {
        const auto s = [this](const char *name) { return m_list->FieldByName(QLatin1String(name))->AsString(); };
        const auto n = [this](const char *name) { return m_list->FieldByName(QLatin1String(name))->AsInteger(); };
        const auto fillInt = [](int &target, int value) {
            if (target == 0)
                target = value;
        };
        const auto fillText = [](QString &target, const QString &value) {
            if (target.isEmpty())
                target = value;
        };
        // The filter wins over the row. With invoice 40 in the filter and a row of customer 7, the
        // card gets customer 7 and keeps invoice 40. This also runs for New, so a new card takes
        // the owners of the selected row unless the next step drops them.
        fillInt(card.CusId, n("CUS_ID"));
        fillText(card.UgkId, s("UGK_ID"));
        fillText(card.HgkId, s("HGK_ID"));
        fillInt(card.CarId, n("CAR_ID"));
        fillInt(card.WkfId, n("WKF_ID"));
        fillInt(card.InvId, n("INV_ID"));
        fillInt(card.DocketingId, n("DOCKETING_ID"));
        fillInt(card.VhcNegotiationId, n("VHC_NEGOTIATION_ID"));
        fillInt(card.ArtId, n("ART_ID"));
        fillInt(card.VoucherId, n("VOUCHER_ID"));
        fillInt(card.FaContractId, n("FA_CONTRACT_ID"));
        fillText(card.CusName, s("CUS_NAME"));
        fillText(card.UgkOrderNumber, s("UGK_OWN_ORDER_NUMBER"));
        fillText(card.HgkOrderNumber, s("HGK_OWN_ORDER_NUMBER"));
        fillText(card.WkfNumber, s("WKF_NUMBER"));
        fillText(card.InvNumber, s("INV_FILING_PREFIX"));
        fillText(card.DocketingNumber, s("DKT_FILING_PREFIX"));
        fillText(card.VhcNegotiationNumber, s("NEG_FILING_PREFIX"));
        fillText(card.ArtNumber, s("ART_NUMBER"));
        fillText(card.StockVoucher, s("STOCK_VOUCHER"));
        fillText(card.RentContractNumber, s("CONTRACT_NUMBER"));
    }
    // Starting from an empty record drops the deal, vehicle, invoice and other owner keys at once;
    // the customer, the name and the memo are copied back.
    if (mode == 0 && m_newKeepsCustomerOnly) {
        TAttachmentFilterRec customerOnly;
        customerOnly.CusId = card.CusId;
        customerOnly.CusName = card.CusName;
        customerOnly.AttachmentName = card.AttachmentName;
        customerOnly.AttachmentMemo = card.AttachmentMemo;
        card = customerOnly;
    }
    // New passes id 0 whatever row is selected; the other modes pass the current row's id.
    ShowAttachmentFormForFilter(mode == 0 ? 0 : m_currentId, card, m_canNew, m_canEdit, mode, true, nullptr, true,
                                AutoAttachTypeId, AutoAttachFileName, AutoAttachGuid, AutoAttachId);
    reload();
}

void Tattachment_frame_frm::btnOpenAttachmentClick()
{
    if (!m_list->Active() || m_list->IsEmpty() || m_currentId <= 0)
        return;
    const auto s = [this](const char *name) { return m_list->FieldByName(QLatin1String(name))->AsString(); };
    OpenAttachmentFile(this, s("ATTACHMENT_GUID"), s("ATTACHMENT_DIR"), s("ATTACHMENT_NAME"), s("ATTACHMENT_EXT"));
}

void Tattachment_frame_frm::btnSaveAttachmentClick()
{
    if (!m_list->Active() || m_list->IsEmpty() || m_currentId <= 0)
        return;
    const auto s = [this](const char *name) { return m_list->FieldByName(QLatin1String(name))->AsString(); };
    ExtractAttachmentFile(this, s("ATTACHMENT_GUID"), s("ATTACHMENT_DIR"), s("ATTACHMENT_NAME"), s("ATTACHMENT_EXT"),
                          QString());
}

void Tattachment_frame_frm::btnDeleteClick()
{
    if (!m_list->Active() || m_list->IsEmpty() || m_currentId <= 0)
        return;
    try {
        // A filled DELETED field means the row is already marked, so the call asks to restore it;
        // otherwise it asks to mark it.
        DeleteOrRestoreAttachment(m_currentId, m_list->FieldByName(QStringLiteral("ATTACHMENT_NAME"))->AsString(),
                                  !m_list->FieldByName(QStringLiteral("DELETED"))->AsString().isEmpty());
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    // Reloads after a refusal or an error too, so the list shows what the database now holds.
    reload();
    if (isVisible())
        gridDBTView->setFocus();
}

// Unpacks the attachment to the temporary folder, hands the file to the import hook and, when an
// invoice was made, links the row's docketing to it.
void Tattachment_frame_frm::btnImportInvoiceClick()
{
    if (!m_list->Active() || m_list->IsEmpty() || m_currentId <= 0)
        return;
    const auto s = [this](const char *name) { return m_list->FieldByName(QLatin1String(name))->AsString(); };
    QString tempDir;
    Tdata_mod::GetWindowsTempDir(tempDir);
    const QString name = s("ATTACHMENT_NAME");
    if (!ExtractAttachmentFile(this, s("ATTACHMENT_GUID"), s("ATTACHMENT_DIR"), name, s("ATTACHMENT_EXT"), tempDir))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // The import runs only for the CZ locality, for users with the inv_edit right, and when a hook
    // has been set; calling an empty std::function would throw.
    if (dm->LocalityVersion() != QLatin1String("CZ") || !HasRight(QStringLiteral("inv_edit"), false) ||
        !IsdocImportHook())
        return;
    // The path is built from the file part of the name, matching where the unpacking wrote it. The
    // last argument asks the hook to delete that temporary file after the import.
    const int invoiceId = IsdocImportHook()(this, m_list->FieldByName(QStringLiteral("CUS_ID"))->AsInteger(),
                                            QDir(tempDir).filePath(QFileInfo(name).fileName()), true);
    // Zero or a negative id means no invoice was made, so the docketing is left alone.
    if (invoiceId <= 0)
        return;
    try {
        // This query object belongs to the data module and is shared, so its text is emptied after
        // use. The block carries its own COMMIT.
        TZRpcClientDBQuery *q = dm->qryCommon();
        q->SetSql({QStringLiteral("BEGIN"), QStringLiteral("   UPDATE docketing                "),
                   QStringLiteral("   SET    INV_ID      = :pinv_id "), QStringLiteral("   WHERE  docketing_id = :pid;     "),
                   QStringLiteral("COMMIT;   "), QStringLiteral("END;      ")});
        qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pinv_id"), invoiceId);
        qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pid"),
                                           m_list->FieldByName(QStringLiteral("DOCKETING_ID"))->AsInteger());
        q->ExecSQL();
        q->SetSql({});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    // Keeps the same row from being imported twice in a row; the next scroll or reload sets the
    // button again from the file name.
    btnImportInvoice->setEnabled(false);
    // The host reloads its own list.
    if (QWidget *host = window())
        if (auto *search = host->findChild<QAbstractButton *>(QStringLiteral("btn_search")))
            search->click();
}

// Writes one key and its text and leaves the other fields untouched, so start from an empty filter
// to get a single owner. The key is read as text for the two deal kinds and as an integer
// otherwise.
void SetAttachmentOwner(TAttachmentFilterRec &f, TAttachmentOwner owner, const QVariant &key, const QString &text)
{
    switch (owner) {
    case TAttachmentOwner::Customer:
        f.CusId = key.toInt();
        f.CusName = text;
        break;
    case TAttachmentOwner::NewVehicleDeal:
        f.UgkId = key.toString();
        f.UgkOrderNumber = text;
        break;
    case TAttachmentOwner::UsedVehicleDeal:
        f.HgkId = key.toString();
        f.HgkOrderNumber = text;
        break;
    case TAttachmentOwner::Vehicle:
        f.CarId = key.toInt();
        f.LicPlateNum = text;
        break;
    case TAttachmentOwner::RepairOrder:
        f.WkfId = key.toInt();
        f.WkfNumber = text;
        break;
    case TAttachmentOwner::Invoice:
        f.InvId = key.toInt();
        f.InvNumber = text;
        break;
    case TAttachmentOwner::Docketing:
        f.DocketingId = key.toInt();
        f.DocketingNumber = text;
        break;
    case TAttachmentOwner::Negotiation:
        f.VhcNegotiationId = key.toInt();
        f.VhcNegotiationNumber = text;
        break;
    case TAttachmentOwner::Article:
        f.ArtId = key.toInt();
        f.ArtNumber = text;
        break;
    case TAttachmentOwner::StockVoucher:
        f.VoucherId = key.toInt();
        f.StockVoucher = text;
        break;
    case TAttachmentOwner::RentalContract:
        f.FaContractId = key.toInt();
        f.RentContractNumber = text;
        break;
    }
}

Tattachment_frame_frm *EmbedAttachmentFrame(QWidget *panel, TAttachmentOwner owner, const QVariant &key,
                                            const QString &text, bool newKeepsCustomerOnly)
{
    const bool edit = HasRight(QStringLiteral("attachment_edit"), false);
    // The panel is both owner and parent, so Qt deletes the frame with the panel and the returned
    // pointer must not be deleted by the host. One right covers both new and edit.
    auto *frame = new Tattachment_frame_frm(panel, panel, edit, edit, newKeepsCustomerOnly);
    ShowAttachmentsOf(frame, owner, key, text);
    return frame;
}

void ShowAttachmentsOf(Tattachment_frame_frm *frame, TAttachmentOwner owner, const QVariant &key, const QString &text)
{
    // A fresh filter each time, so the keys of the previously shown record cannot narrow the new
    // list. The edit right is read again on this call.
    TAttachmentFilterRec filter;
    SetAttachmentOwner(filter, owner, key, text);
    const bool edit = HasRight(QStringLiteral("attachment_edit"), false);
    frame->ApplyFilter(filter, edit, edit);
}
