// The side pages and buttons of the supplier invoice window that concern a stored
// invoice: its attachments, its filings, its event log and its payability.

#include "parts/certify/certifyform.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/attachments/attachmentform.h"
#include "masterdata/attachments/attachmentframe.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/docketingframe.h"
#include "shell/datamod.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace inv = qiro::invoicing;
using namespace qiro::masterdata;

// Builds the pages and buttons once, with both buttons hidden; showSidePages decides later what
// the user sees, and sidePageShown fills a page when its tab is opened. pg_1 must already exist,
// because its currentChanged signal is connected here. The page layouts stay empty until
// showSidePages creates the frames inside them.
void TCertify_frm::createSidePages()
{
    p_attachment = new QWidget(this);
    p_attachment->setObjectName(QStringLiteral("p_attachment"));
    p_docketing = new QWidget(this);
    p_docketing->setObjectName(QStringLiteral("p_docketing"));
    for (QWidget *page : {p_attachment, p_docketing})
        new QVBoxLayout(page);
    b_log = inv::NewButton(this, "b_log", 0, "Eseménynapló");
    btnInvPayableInfo = inv::NewButton(this, "btnInvPayableInfo", 0, "Kifizethetőség");
    b_log->hide();
    btnInvPayableInfo->hide();
    connect(b_log, &QPushButton::clicked, this, [this] { run([this] { b_logClick(); }); });
    connect(btnInvPayableInfo, &QPushButton::clicked, this, [this] { run([this] { btnInvPayableInfoClick(); }); });
    connect(pg_1, &QTabWidget::currentChanged, this, [this](int index) { sidePageShown(pg_1->widget(index)); });
}

// Can run again whenever the stored state changes: visibility is recomputed on each call, while
// each frame is created at most once and then kept. A voucher with invoice_id 0 gets neither tab,
// because attachments and filings are both looked up by the invoice id.
void TCertify_frm::showSidePages()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    b_log->setVisible(opened_existing);
    btnInvPayableInfo->setVisible(TInvoicingServices::IsInvoicePayableInfoUsed());
    const bool stored = invoice_id > 0;
    const bool attachments = stored && dm && dm->GetSysParamFlag(QStringLiteral("attachment_enabled"));
    // The frame receives the editable state of the moment it is created. Since it is never
    // rebuilt, sidePageShown passes the current state again with each filter.
    if (attachments && !m_attachments)
        m_attachments = new Tattachment_frame_frm(this, p_attachment, editable, editable, false);
    // indexOf gives -1 for a page that is not in pg_1, and QTabWidget then ignores the call, so
    // the page has to be added to the tab widget before this has any effect.
    pg_1->setTabVisible(pg_1->indexOf(p_attachment), attachments);
    const bool filings = stored && dm && dm->GetSysParamFlag(QStringLiteral("use_docketing_accepting"));
    if (filings && !m_docketing)
        m_docketing = new Tdocketing_frame_frm(this, p_docketing, invoice_id, true, true);
    pg_1->setTabVisible(pg_1->indexOf(p_docketing), filings);
}

// Loads on every opening of the tab, so the frame follows the current invoice and customer rather
// than those it was created with. A null page, which pg_1 returns for index -1, matches neither
// branch. The frame pointers are tested because showSidePages creates a frame only when its system
// parameter is on.
void TCertify_frm::sidePageShown(QWidget *page)
{
    if (page == p_attachment && m_attachments && invoice_id > 0) {
        TAttachmentFilterRec filter;
        filter.InvId = invoice_id;
        filter.InvNumber = e_filing_number->text().trimmed();
        filter.CusId = customer_id;
        filter.CusName = ce_customer->text();
        m_attachments->ApplyFilter(filter, editable, editable);
    } else if (page == p_docketing && m_docketing && invoice_id > 0) {
        // The filing entries are documents of their own: a voucher that can no longer be
        // changed still has its filings added, changed and deleted here.
        m_docketing->LoadDocketing(invoice_id, invoice_id != 0, invoice_id != 0);
    }
}

// A voucher opened from a temporary head may have no invoice_id in the window although its head
// row names one, so that row is asked as a second source. With invoice_id 0 and temp_head_id 512,
// the query reads head 512; if it yields 0 or no row, no history opens.
void TCertify_frm::b_logClick()
{
    int invoice = invoice_id;
    if (invoice <= 0 && temp_head_id > 0)
        invoice = RegisterQueryRow(QStringLiteral("select nvl(invoice_id, 0) invoiceid from move_temp_head where "
                                                  "temp_head_id = :h"),
                                   {{QStringLiteral("h"), temp_head_id}})
                      .value(QStringLiteral("INVOICEID"))
                      .toInt();
    if (invoice > 0)
        ShowInvoiceHistory(this, invoice, e_filing_number->text().trimmed());
}

// The dialog works on a copy in info. The window's payable_flag and payable_memo are overwritten
// only after the edit reports success, so a cancelled dialog leaves both as they were.
void TCertify_frm::btnInvPayableInfoClick()
{
    if (invoice_id <= 0)
        return;
    TInvoicePayableInfo info;
    info.owner = this;
    info.payable = payable_flag;
    info.memo = payable_memo;
    info.readOnly = b_Ok->isEnabled();
    info.invoiceId = invoice_id;
    info.invoiceNumber = e_filing_number->text().trimmed();
    info.invoiceGuid = invoice_guid;
    if (!TInvoicingServices::EditInvoicePayableInfo(info))
        return;
    payable_flag = info.payable;
    payable_memo = info.memo;
}
