/*
 * Implements extra pages of the partner card, for message types, attachments, codes in other
 * systems and CRM data, together with the envelope print. The card calls Load, which stores the
 * context, and the pages' later actions take the partner id and the edit right from that copy. The
 * messages and codes pages each own a query and a data source feeding a grid, and reload it after
 * a change. The attachment and CRM pages embed a frame and pass the partner on to it. Windows of
 * other modules are reached by name through TModuleOpeners, and the CRM frame through function
 * slots.
 */
#include "partners/customerextrapages.h"
#include "shell/runslot.h"
#include "partners/cardpagetools.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "framework/appevents.h"
#include "masterdata/attachments/attachmentform.h"
#include "masterdata/attachments/attachmentframe.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/zizdm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace qiro::partners;

namespace qiro::partners {

// The opener takes either a single id or a list, and the unused one is sent as 0 or as an empty
// list. The ids {7} go out as 7 with an empty list, while {7, 9} go out as 0 with the list of
// both. An empty list of partners prints nothing.
void PrintPartnerEnvelopes(QWidget *owner, const QList<int> &cusIds)
{
    if (cusIds.isEmpty())
        return;
    // One partner as the envelope print takes it; several as a list of partners.
    QVariantList partners;
    for (int id : cusIds)
        partners << id;
    TModuleOpeners::Call(owner, QStringLiteral("PrintEnvelopes"),
                         {cusIds.size() == 1 ? cusIds.first() : 0, QVariantList(),
                          cusIds.size() == 1 ? QVariantList() : partners},
                         QStringLiteral("finance"));
}

} // namespace qiro::partners

// --- Messages -----------------------------------------------------------------------------

TCusMessagesPage::TCusMessagesPage(QWidget *parent) : TCusCardPage(parent)
{
    setObjectName(QStringLiteral("ts_ziz"));
    // The query lists the message types that are not deleted, and for each counts the links to
    // this partner, so "enabled" is a count and a value above 0 means on. Type 18 appears only
    // when its system flag has a value. The two parameters, langid and cusid, are bound at each
    // reload.
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(CardPageSession());
    m_query->SetSql({QStringLiteral("SELECT"), QStringLiteral("   t.ZIZ_TYPE_ID AS typeid,"),
                     QStringLiteral("   get_ziz_type_name( t.ZIZ_TYPE_ID, :langid ) AS smstype,"),
                     QStringLiteral("   (SELECT count(*) FROM ziz_type_lnk l WHERE l.cus_id = :cusid AND "
                                    "l.ziz_type_id = t.ziz_type_id) AS enabled"),
                     QStringLiteral("FROM ziz_type t"),
                     QStringLiteral("WHERE ( t.ziz_type_id <> 18 OR system_flg_value('legacy_send_invoice_by_email') "
                                    "IS NOT NULL)"),
                     QStringLiteral("  AND t.deleted IS NULL"), QStringLiteral("ORDER BY t.ziz_type_id")});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    tv_ziz = cpGrid(this, "tv_ziz", m_source.get(), {{"smstype", 0, "Üzenettípusok"}, {"enabled", 0, "Engedélyezve"}});
    btn_show_sended_messagae = CardPageButton(this, "btn_show_sended_messagae", 0, "Sended messages");
    btn_envelop1 = CardPageButton(this, "btn_envelop1", 0, "Boríték");
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(tv_ziz, 1);
    layout->addLayout(cpButtons({btn_show_sended_messagae, btn_envelop1}));
    // Only a double click in the "enabled" column switches a type. The field name is compared
    // without regard to case, so its spelling in the column may differ from the one in the query.
    connect(tv_ziz, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        const TZcxGridDBColumn *c = tv_ziz->GetColumn(index.column());
        if (c && c->FieldName().compare(QLatin1String("enabled"), Qt::CaseInsensitive) == 0)
            tv_zizCellDblClick();
    });
    connect(btn_show_sended_messagae, &QPushButton::clicked, this, [this] { btn_show_sended_messagaeClick(); });
    connect(btn_envelop1, &QPushButton::clicked, this, [this] { btn_envelop1Click(); });
}

TCusMessagesPage::~TCusMessagesPage() = default;

// The force argument is ignored: each Load runs the query again, even for the same partner.
void TCusMessagesPage::Load(const TCardPageContext &context, bool)
{
    m_context = context;
    reload();
}

void TCusMessagesPage::reload()
{
    // The focused row is remembered before the query closes, because the rows go with it, and is
    // put back within the new range. With three rows, an old row 5 becomes 2 and a missing focus
    // of -1 becomes 0. An empty result is skipped, since it would give qBound an upper limit below
    // the lower one.
    const int row = tv_ziz->FocusedRowIndex();
    m_query->Close();
    CardPageBind(m_query.get(), "langid", CardPageLanguage());
    CardPageBind(m_query.get(), "cusid", m_context.cusId);
    if (cpOpen(this, m_query.get()) && tv_ziz->RowCount() > 0)
        tv_ziz->SetFocusedRowIndex(qBound(0, row, tv_ziz->RowCount() - 1));
    // The buttons depend on a stored partner only, so they are set even when the query could not
    // be opened.
    btn_show_sended_messagae->setEnabled(m_context.cusId > 0);
    btn_envelop1->setEnabled(m_context.cusId > 0);
}

// Switches the focused message type on or off for the partner, judging the present state from the
// row on screen, then reloads the grid.
void TCusMessagesPage::tv_zizCellDblClick()
{
    // Only a card being edited changes what the partner asked for.
    if (!EnsureZizDM() || !m_context.editable || m_context.cusId <= 0)
        return;
    const int typeId = cpRowValue(m_query.get(), tv_ziz, "typeid").toInt();
    // This also covers a grid without a usable row, where the value converts to 0.
    if (typeId <= 0)
        return;
    const bool enabled = cpRowValue(m_query.get(), tv_ziz, "enabled").toInt() > 0;
    try {
        // Only switching on asks for a recipient; switching off goes ahead without that check. A
        // refused recipient leaves the method at once, with no reload, as nothing has changed.
        if (enabled) {
            SetCusZizTypeAllowed(m_context.cusId, typeId, true);
        } else {
            // Without a phone or address for the type's channel nothing is asked for.
            if (!CheckZizRecipient(m_context.cusId, typeId, true, false, QStringLiteral(" "), QStringLiteral(" ")))
                return;
            SetCusZizTypeAllowed(m_context.cusId, typeId, false);
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    // The reload follows a shown error as well, so the grid displays what is stored and not what
    // the click intended.
    reload();
}

void TCusMessagesPage::btn_show_sended_messagaeClick()
{
    if (m_context.cusId <= 0)
        return;
    // sender, recipient, type, status, event, text, phone, date (0: today), default set,
    // event kind, event text.
    TModuleOpeners::Call(this, QStringLiteral("ShowSentMessages"),
                         {0, m_context.cusId, 0, -1, 0, QString(), QString(), 0, false, 0, QString()},
                         QStringLiteral("partners"));
}

void TCusMessagesPage::btn_envelop1Click()
{
    // The braces make a list of one, so the print takes its single-partner form.
    if (m_context.cusId > 0)
        PrintPartnerEnvelopes(this, {m_context.cusId});
}

// --- Attachments ------------------------------------------------------------------------------

TCusAttachmentPage::TCusAttachmentPage(QWidget *parent) : TCusCardPage(parent)
{
    setObjectName(QStringLiteral("ts_attachment"));
    attachment_frame = EmbedAttachmentFrame(this, TAttachmentOwner::Customer, 0);
}

TCusAttachmentPage::~TCusAttachmentPage() = default;

void TCusAttachmentPage::Load(const TCardPageContext &context, bool)
{
    m_context = context;
    Tdata_mod *dm = Tdata_mod::Instance();
    // With attachments turned off the context is stored but the frame gets no filter.
    if (!dm || !dm->GetSysParamFlag(QStringLiteral("attachment_enabled")))
        return;
    TAttachmentFilterRec filter;
    filter.CusId = context.cusId;
    filter.CusName = context.fullName;
    // The card's edit state serves for both flags, so the frame's rights follow the card each time
    // it is loaded.
    attachment_frame->ApplyFilter(filter, context.editable, context.editable);
}

// --- Identifiers in other systems -------------------------------------------------------------

TCusOuterCodesPage::TCusOuterCodesPage(QWidget *parent) : TCusCardPage(parent)
{
    setObjectName(QStringLiteral("ts_partner_outer"));
    // This query gets no SQL text: LoadPartnerOuterCodes fills it with rows built from a service
    // reply.
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(CardPageSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    tv_partner_outer = cpGrid(this, "tv_partner_outer", m_source.get(),
                              {{"assoc_type", 0, "tipus"},
                               {"customer_code", 0, "vevő"},
                               {"supplier_code", 0, "szállító"},
                               {"brand_id", 0, "brand_id"}});
    // The brand id is hidden but has to stay in the grid's data, as the modify button sends it to
    // the editor. The column numbers used here and in LoadPartnerOuterCodes follow the order of
    // the list above, so a column inserted there shifts them.
    tv_partner_outer->GetColumn(3)->SetVisible(false);
    // The two buttons sit in a widget of their own so that they can be hidden together.
    P_partner_outer = new QWidget(this);
    P_partner_outer->setObjectName(QStringLiteral("P_partner_outer"));
    bt_partner_outer_new = CardPageButton(P_partner_outer, "bt_partner_outer_new", 1000032, "&Uj");
    bt_partner_outer_mod = CardPageButton(P_partner_outer, "bt_partner_outer_mod", 1000033, "&Módosít");
    auto *buttons = cpButtons({bt_partner_outer_new, bt_partner_outer_mod});
    buttons->setContentsMargins(0, 0, 0, 0);
    P_partner_outer->setLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(tv_partner_outer, 1);
    layout->addWidget(P_partner_outer);
    connect(bt_partner_outer_new, &QPushButton::clicked, this, [this] { bt_partner_outer_newClick(); });
    connect(bt_partner_outer_mod, &QPushButton::clicked, this, [this] { bt_partner_outer_modClick(); });
}

TCusOuterCodesPage::~TCusOuterCodesPage() = default;

void TCusOuterCodesPage::Load(const TCardPageContext &context, bool)
{
    m_context = context;
    LoadPartnerOuterCodes(context.cusId);
}

// Asks the party service for the partner's codes and reshapes the reply into the column and row
// document the query loads. It also adapts the page to the source of the codes.
void TCusOuterCodesPage::LoadPartnerOuterCodes(int cusId)
{
    m_query->Close();
    // The grid is emptied and the modify button disabled before anything can fail, so an unsaved
    // partner or an error leaves no earlier partner's codes to edit. The button is enabled again
    // only at the end, when there are rows.
    bt_partner_outer_mod->setEnabled(false);
    Tdata_mod *dm = Tdata_mod::Instance();
    if (cusId <= 0 || !dm)
        return;
    // Under the club's interface the codes come from its SAP system and are not edited here.
    const bool sap = dm->CheckInterface(QStringLiteral("MotorligaInterface"), QString(), QStringLiteral("rpc"));
    // With SAP codes the buttons disappear and the supplier column shows beside the customer
    // column. Otherwise the supplier column is hidden and the customer code is captioned as the
    // partner's code.
    P_partner_outer->setVisible(!sap);
    tv_partner_outer->GetColumn(2)->SetVisible(sap);
    tv_partner_outer->GetColumn(1)->SetCaption(sap ? GetLangText(0, QStringLiteral("vevő"))
                                                   : GetLangText(4200004, QStringLiteral("Partner kód")));
    QVariant request;
    JsonNewObject(request);
    JsonPut(request, QStringLiteral("party_id"), cusId);
    JsonPut(request, QStringLiteral("assoc_type"), sap ? QStringLiteral("SAP") : QString());
    try {
        const QVariant reply = dm->GetAppSession()->Call(QStringLiteral("PartyInterface.get_party_partner_outer"),
                                                         {request});
        // The reply: the number of rows, then the rows in the column order below.
        QVariant rows;
        // A reply holding only the number of rows has no second item, so rows stays unset and is
        // replaced by an empty array below.
        if (JsonCount(reply) > 1)
            JsonGetItem(reply, 1, rows);
        QVariant result;
        JsonNewObject(result);
        QVariantList cols;
        // The names must keep the order of the values in the reply's rows, because the rows are
        // passed on unchanged and the columns are described separately. Only brand_id is declared
        // as an integer.
        for (const char *name : {"assoc_type", "customer_code", "supplier_code", "brand_id"}) {
            QVariant col;
            JsonNewObject(col);
            JsonPut(col, QStringLiteral("name"), QString::fromLatin1(name));
            JsonPut(col, QStringLiteral("kind"), QString::fromLatin1(qstrcmp(name, "brand_id") == 0 ? "INTEGER" : "CHAR"));
            JsonPut(col, QStringLiteral("size"), 40);
            cols << col;
        }
        QVariant colArray;
        JsonNewArrayOf(cols, colArray);
        JsonPut(result, QStringLiteral("cols"), colArray);
        QVariant emptyRows;
        JsonNewArray(0, emptyRows);
        // An empty array has a count of 0 and is passed on as it is; only a negative count puts
        // the empty array in its place, so the document has its rows part either way.
        JsonPut(result, QStringLiteral("rows"), JsonCount(rows) >= 0 ? rows : emptyRows);
        m_query->LoadJsonResult(result);
        // Open is called only if loading has not already made the query active.
        if (!m_query->Active())
            m_query->Open();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    if (tv_partner_outer->RowCount() > 0)
        tv_partner_outer->SetFocusedRowIndex(0);
    bt_partner_outer_mod->setEnabled(tv_partner_outer->RowCount() > 0);
}

// Opens the editor in mode 0 with no brand and no code. The codes are read again whatever the
// editor returns, so a cancelled window costs one more call to the service.
void TCusOuterCodesPage::bt_partner_outer_newClick()
{
    if (m_context.cusId <= 0)
        return;
    // partner id, mode, brand id, code.
    TModuleOpeners::Call(this, QStringLiteral("EditCusPartnerOuter"), {m_context.cusId, 0, 0, QString()},
                         QStringLiteral("crm"));
    LoadPartnerOuterCodes(m_context.cusId);
}

void TCusOuterCodesPage::bt_partner_outer_modClick()
{
    if (m_context.cusId <= 0 || tv_partner_outer->RowCount() == 0)
        return;
    // Mode 1 identifies the code by the focused row's brand id and customer code, so both must be
    // read before the reload replaces the rows.
    TModuleOpeners::Call(this, QStringLiteral("EditCusPartnerOuter"),
                         {m_context.cusId, 1, cpRowValue(m_query.get(), tv_partner_outer, "brand_id").toInt(),
                          cpRowValue(m_query.get(), tv_partner_outer, "customer_code").toString()},
                         QStringLiteral("crm"));
    LoadPartnerOuterCodes(m_context.cusId);
}

// --- The maker's CRM data -----------------------------------------------------------------

std::function<QWidget *(QWidget *parent)> &TCustomDataFrameHooks::Create()
{
    // The slot is a local static returned by reference, so another module can assign its function
    // without this page knowing that module. It exists from the first call on, and while nothing
    // is assigned it tests as false, which callers must check before calling it.
    static std::function<QWidget *(QWidget *)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

std::function<void(QWidget *, const QString &, const QString &, int, bool)> &TCustomDataFrameHooks::Load()
{
    static std::function<void(QWidget *, const QString &, const QString &, int, bool)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

std::function<QWidget *(QWidget *parent)> &TClubMembershipFrameHooks::Create()
{
    // This slot has its own static and is set independently of the custom data ones.
    static std::function<QWidget *(QWidget *)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

TCusMbCrmPage::TCusMbCrmPage(QWidget *parent) : TCusCardPage(parent)
{
    setObjectName(QStringLiteral("ts_mb_crm"));
}

TCusMbCrmPage::~TCusMbCrmPage() = default;

// Both interfaces have to be present over RPC; with only one of them, or without the data module,
// Load leaves the page without a frame.
bool TCusMbCrmPage::Available()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckInterface(QStringLiteral("MercedesCrmInterface"), QString(), QStringLiteral("rpc")) &&
           dm->CheckInterface(QStringLiteral("CustomDataInterface"), QString(), QStringLiteral("rpc"));
}

void TCusMbCrmPage::Load(const TCardPageContext &context, bool)
{
    m_context = context;
    if (!Available())
        return;
    // The frame is created on the first Load that finds the slot filled and is then reused, so
    // later loads only pass it the new partner. If no frame could be made, the next Load tries
    // again.
    if (!custom_data_frame && TCustomDataFrameHooks::Create())
        custom_data_frame = TCustomDataFrameHooks::Create()(this);
    // The partner is identified to the frame by its guid, not by the numeric id the other pages
    // use.
    if (custom_data_frame && TCustomDataFrameHooks::Load())
        TCustomDataFrameHooks::Load()(custom_data_frame, QStringLiteral("MB_CRM_CUSTOMER"), context.guid, 0,
                                      context.editable);
}
