#include "crm/docketingform.h"

#include "admin/mixedlog.h"
#include "base/format.h"
#include "base/langtext.h"
#include "crm/crmwidgets.h"
#include "controls/dateinterval.h"
#include "controls/requiredfield.h"
#include "controls/scrollpage.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "crm/customerevents.h"
#include "crm/docketingmail.h"
#include "masterdata/attachments/attachmentform.h"
#include "masterdata/attachments/attachmentstore.h"
#include "masterdata/attachments/attachmentframe.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/docketing.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

struct DkColumn
{
    int textId;
    const char *caption;
    const char *field;
};
const DkColumn kDkColumns[] = {
    {1003102, "Sorszám", "FILING_NUMBER"},          {99999, "Iktatás dát.", "DOCKETING_DATE"},
    {2100058, "Partner", "CUS_NAME"},               {99999, "Típus", "DOCKETING_TYPE"},
    {1011110, "Dosszié", "DOCKETING_FOLDER"},       {99999, "Dokumentum azonosító", "EXTERNAL_NUMBER"},
    {99999, "Kapcsolódó számla", "INVOICE_NUMBER"}, {99999, "Irány", "INOUT_TYPE_DESC"},
    {2100016, "Tárgy", "SUBJECT"},             {99999, "Jóvahagyó", "USR_TO_ACCEPT_NAME"},
    {99999, "Jóvahagyva", "ACCEPTED_FLG"},
};
// The approval columns, shown only where filings are approved.
constexpr int kDkApprovalColumns = 2;

QLineEdit *DkEdit(const char *name, int maxLength, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// An edit with its chooser's button in one row.
QWidget *DkPicker(QLineEdit *edit, TZButton *button, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    edit->setParent(box);
    button->setParent(box);
    button->setFixedWidth(28);
    row->addWidget(edit, 1);
    row->addWidget(button);
    return box;
}

QString DkText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text)).remove(u'&');
}

// The list's statement: the site's filings with their names; conditions follow.
const char *const kDkSelect =
    "select d.docketing_id id, d.filing_prefix, d.filing_serial, d.filing_year, "
    "prefix_str(d.filing_prefix, d.filing_year, d.filing_serial) filing_number, d.docketing_folder_id, "
    "paramsname('DOCKETING_FOLDER', :langid, d.docketing_folder_id) docketing_folder_desc, f.docketing_folder_code, "
    "d.docketing_type_id, paramsname('DOCKETING_TYPE', :langid, d.docketing_type_id) docketing_type_desc, "
    "t.docketing_type_code, f.docketing_folder_code || ' - ' || paramsname('DOCKETING_FOLDER', :langid, "
    "d.docketing_folder_id) docketing_folder, t.docketing_type_code || ' - ' || paramsname('DOCKETING_TYPE', "
    ":langid, d.docketing_type_id) docketing_type, d.inout_type, decode(d.inout_type, 1, :pincoming, 2, "
    ":poutgoing) inout_type_desc, d.subject, d.cus_id customer_id, c.cus_name, d.usr_id, cl.cus_link_name, "
    "d.docketing_date, d.last_modified_date, d.deleted, d.external_number, d.inv_id, prefix_str(i.prefix, "
    "i.inv_year, i.inv_serial) invoice_number, d.usr_to_accept, ua.cus_link_name usr_to_accept_name, "
    "d.accepted_flg, d.accepted_usr, ac.cus_link_name accepted_usr_name, d.accepted_date "
    "from docketing_folder f, docketing_type t, customer c, cus_link cl, invoice i, cus_link ua, cus_link ac, "
    "docketing d "
    "where f.docketing_folder_id(+) = d.docketing_folder_id and t.docketing_type_id(+) = d.docketing_type_id "
    "and c.cus_id(+) = d.cus_id and cl.cus_link_id(+) = d.usr_id and i.inv_id(+) = d.inv_id "
    "and ua.cus_link_id(+) = d.usr_to_accept and ac.cus_link_id(+) = d.accepted_usr "
    "and d.site_id = self_site";

} // namespace

Tdocketing_frm::Tdocketing_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("docketing_frm"));
    setWindowTitle(GetLangText(1010985, QStringLiteral("Iktatás")));
    resize(1100, 720);
    auto *layout = new QVBoxLayout(this);
    pc_docketing = new QTabWidget(this);
    pc_docketing->setObjectName(QStringLiteral("pc_docketing"));
    auto *searchPage = new QWidget;
    auto *dataPage = new QWidget;
    buildSearchPage(searchPage);
    buildDataPage(dataPage);
    pc_docketing->addTab(searchPage, GetLangText(99999, QStringLiteral("Iktatás keresés")));
    ts_mails = new TDocketingMailPage(this);
    pc_docketing->addTab(ts_mails, QStringLiteral("Emails"));
    pc_docketing->addTab(dataPage, GetLangText(99999, QStringLiteral("Iktatás adatok")));
    // The filing's data are taller than a small screen leaves: they scroll.
    ScrollPageContent(dataPage);
    // Mails are read by the server where it offers its mail interface.
    {
        Tdata_mod *dm = Tdata_mod::Instance();
        pc_docketing->setTabVisible(MailPage, dm && dm->CheckInterface(QStringLiteral("imap"), QString(), QStringLiteral("rpc")));
    }
    layout->addWidget(pc_docketing);
    connect(pc_docketing, &QTabWidget::currentChanged, this, [this](int index) {
        // The user moves to the data page only over a searched, non-empty list; in
        // dialog mode not at all.
        if (m_loading)
            return;
        if (m_dialogMode || (index == DataPage && (m_searchPending || m_rows.isEmpty())) || ts_mails->Filing()) {
            showPage(m_shownPage);
            return;
        }
        m_shownPage = index;
        if (index == DataPage) {
            openData(false, false);
            return;
        }
        endEdit();
        // Back on the search page an open mail list is closed and its files go.
        if (index == SearchPage)
            ts_mails->CloseList();
    });
    // The filing date starts on today.
    ApplyDateIntervalPreset(de_date_from, de_date_to, m_datePreset);
    applyApprovalSetting();
    clearData();
    updateButtons();
}

Tdocketing_frm::~Tdocketing_frm()
{
    if (m_locked && Tdata_mod::Instance())
        Tdata_mod::Instance()->UnlockRecord(QStringLiteral("DOCKETING"), m_currentId);
}

// --- Building ---------------------------------------------------------------------------------

void Tdocketing_frm::buildSearchPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *criteria = new QGroupBox(page);
    criteria->setObjectName(QStringLiteral("gb_criteria"));
    auto *grid = new QGridLayout(criteria);
    ce_type_crit = DkEdit("ce_type_crit", 0, criteria);
    b_type_crit = CrmButton("b_type_crit", 0, "...", criteria);
    ce_folder_crit = DkEdit("ce_folder_crit", 0, criteria);
    b_folder_crit = CrmButton("b_folder_crit", 0, "...", criteria);
    ce_partner_crit = DkEdit("ce_partner_crit", 0, criteria);
    b_partner_crit = CrmButton("b_partner_crit", 0, "...", criteria);
    b_partner_events = CrmButton("b_partner_events", 0, "!", criteria);
    b_partner_events->setFixedWidth(28);
    b_partner_events->setEnabled(false);
    auto *partnerRow = new QHBoxLayout;
    partnerRow->addWidget(DkPicker(ce_partner_crit, b_partner_crit, criteria), 1);
    partnerRow->addWidget(b_partner_events);
    e_subject_crit = DkEdit("e_subject_crit", 0, criteria);
    cbx_by_part = new QCheckBox(GetLangText(1057020, QStringLiteral("Résznév szerint")), criteria);
    cbx_by_part->setObjectName(QStringLiteral("cbx_by_part"));
    cbx_incoming = new QCheckBox(GetLangText(1011097, QStringLiteral("&Bejövő")), criteria);
    cbx_incoming->setObjectName(QStringLiteral("cbx_incoming"));
    cbx_outgoing = new QCheckBox(GetLangText(1011098, QStringLiteral("&Kimenő")), criteria);
    cbx_outgoing->setObjectName(QStringLiteral("cbx_outgoing"));
    const auto dateEdit = [criteria](const char *name) {
        auto *e = new TZDateEdit(criteria);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    de_date_from = dateEdit("de_date_from");
    de_date_to = dateEdit("de_date_to");
    de_mod_from = dateEdit("de_mod_from");
    de_mod_to = dateEdit("de_mod_to");
    rb_date = CrmButton("rb_date", 0, "&---", criteria);
    rb_mod = CrmButton("rb_mod", 0, "&---", criteria);
    e_number_from = DkEdit("e_number_from", 40, criteria);
    e_number_to = DkEdit("e_number_to", 40, criteria);
    cbx_deleted_too = new QCheckBox(GetLangText(1000146, QStringLiteral("Deleted too")), criteria);
    cbx_deleted_too->setObjectName(QStringLiteral("cbx_deleted_too"));
    cbx_invoiced = new QCheckBox(GetLangText(1008106, QStringLiteral("Számlázott")), criteria);
    cbx_invoiced->setObjectName(QStringLiteral("cbx_invoiced"));
    cbx_invoiced->setTristate(true);
    cbx_invoiced->setCheckState(Qt::PartiallyChecked);
    e_external_crit = DkEdit("e_external_crit", 120, criteria);
    cbx_not_accepted = new QCheckBox(GetLangText(99999, QStringLiteral("Nincsen jóvahagyva")), criteria);
    cbx_not_accepted->setObjectName(QStringLiteral("cbx_not_accepted"));
    cbx_not_accepted->setTristate(true);
    cbx_not_accepted->setCheckState(Qt::PartiallyChecked);
    ce_approver_crit = DkEdit("ce_approver_crit", 0, criteria);
    b_approver_crit = CrmButton("b_approver_crit", 0, "...", criteria);

    const auto label = [criteria](int id, const char *text) { return new QLabel(DkText(id, text), criteria); };
    grid->addWidget(label(99999, "Típus"), 0, 0);
    grid->addWidget(DkPicker(ce_type_crit, b_type_crit, criteria), 0, 1);
    grid->addWidget(label(1011110, "Dosszié"), 1, 0);
    grid->addWidget(DkPicker(ce_folder_crit, b_folder_crit, criteria), 1, 1);
    grid->addWidget(label(2100058, "Partner"), 2, 0);
    grid->addLayout(partnerRow, 2, 1);
    grid->addWidget(label(2100016, "Tárgy"), 3, 0);
    grid->addWidget(e_subject_crit, 3, 1);
    grid->addWidget(cbx_by_part, 3, 2);
    const auto range = [](QWidget *a, QWidget *b, QWidget *c) {
        auto *box = new QHBoxLayout;
        box->addWidget(a);
        box->addWidget(b);
        if (c)
            box->addWidget(c);
        return box;
    };
    grid->addWidget(label(99999, "Ikt&atás dát."), 0, 3);
    grid->addLayout(range(de_date_from, de_date_to, rb_date), 0, 4);
    grid->addWidget(label(99999, "Ut&olsó mód. dát."), 1, 3);
    grid->addLayout(range(de_mod_from, de_mod_to, rb_mod), 1, 4);
    grid->addWidget(label(1003102, "Sorszám"), 2, 3);
    grid->addLayout(range(e_number_from, e_number_to, nullptr), 2, 4);
    l_approver_crit = label(99999, "Jóvahagyó");
    grid->addWidget(l_approver_crit, 4, 0);
    grid->addWidget(DkPicker(ce_approver_crit, b_approver_crit, criteria), 4, 1);
    grid->addWidget(cbx_not_accepted, 4, 2);
    grid->addWidget(label(99999, "Dokumentum azonosító"), 3, 3);
    grid->addWidget(e_external_crit, 3, 4);
    auto *boxes = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{cbx_incoming, cbx_outgoing, cbx_invoiced, cbx_deleted_too})
        boxes->addWidget(w);
    boxes->addStretch(1);
    b_search = CrmButton("b_search", 1000038, "Search", criteria);
    b_crit_save = CrmButton("b_crit_save", 99999, "Feltétel &mentése", criteria);
    b_crit_load = CrmButton("b_crit_load", 99999, "F&eltételek...", criteria);
    b_crit_clear = CrmButton("b_crit_clear", 99999, "&Feltétel törlés", criteria);
    for (TZButton *b : {b_search, b_crit_save, b_crit_load, b_crit_clear})
        boxes->addWidget(b);
    grid->addLayout(boxes, 5, 0, 1, 5);
    layout->addWidget(criteria);

    tv = new QTableWidget(0, int(std::size(kDkColumns)), page);
    tv->setObjectName(QStringLiteral("tv"));
    QStringList captions;
    for (const DkColumn &c : kDkColumns)
        captions << GetLangText(c.textId, QString::fromUtf8(c.caption));
    tv->setHorizontalHeaderLabels(captions);
    // Every column at least as wide as its caption.
    tv->resizeColumnsToContents();
    tv->setSelectionBehavior(QAbstractItemView::SelectRows);
    tv->setSelectionMode(QAbstractItemView::SingleSelection);
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(tv, 1);
    auto *buttons = new QHBoxLayout;
    b_new = CrmButton("b_new", 1000032, "New", page);
    b_modify = CrmButton("b_modify", 1000033, "Modify", page);
    b_delete = CrmButton("b_delete", 1000034, "Delete", page);
    b_list = CrmButton("b_list", 1000934, "&Listáz", page);
    b_invoice = CrmButton("b_invoice", 1000564, "Invoice", page);
    b_log = CrmButton("b_log", 1000352, "&Napló", page);
    b_ok = CrmButton("b_ok", 1000035, "Ok", page);
    b_close = CrmButton("b_close", 1000037, "Close", page);
    b_other = CrmButton("b_other", 4000035, "&Egyéb funkciók", page);
    b_attachments = CrmButton("b_attachments", 2204405, "Mellékletek", page);
    auto *other = new QMenu(b_other);
    mi_accept = other->addAction(GetLangText(2002620, QStringLiteral("Jóváhagyás")));
    mi_accept->setObjectName(QStringLiteral("mi_accept"));
    mi_accept_del = other->addAction(GetLangText(2002621, QStringLiteral("Jóváhagyás törlése")));
    mi_accept_del->setObjectName(QStringLiteral("mi_accept_del"));
    b_other->setMenu(other);
    connect(mi_accept, &QAction::triggered, this, [this] { Accept(true); });
    connect(mi_accept_del, &QAction::triggered, this, [this] { Accept(false); });
    for (TZButton *b : {b_new, b_modify, b_delete, b_list, b_attachments, b_invoice, b_log, b_other})
        buttons->addWidget(b);
    {
        Tdata_mod *dm = Tdata_mod::Instance();
        b_attachments->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("attachment_enabled")));
    }
    // The user may reorder the list's columns; a criteria set keeps the layout.
    tv->horizontalHeader()->setSectionsMovable(true);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    layout->addLayout(buttons);
    b_ok->hide();

    for (QLineEdit *e : {e_subject_crit, e_number_to, e_external_crit})
        connect(e, &QLineEdit::textEdited, this, &Tdocketing_frm::criteriaChanged);
    connect(e_number_from, &QLineEdit::textEdited, this, &Tdocketing_frm::numberFromEdited);
    for (QCheckBox *b : {cbx_by_part, cbx_incoming, cbx_outgoing, cbx_deleted_too, cbx_invoiced, cbx_not_accepted})
        connect(b, &QCheckBox::clicked, this, &Tdocketing_frm::criteriaChanged);
    const std::pair<TZDateEdit *, int *> dates[] = {
        {de_date_from, &m_datePreset}, {de_date_to, &m_datePreset}, {de_mod_from, &m_modPreset}, {de_mod_to, &m_modPreset}};
    for (const auto &[edit, preset] : dates)
        connect(edit, &QLineEdit::textEdited, this, [this, preset = preset] {
            *preset = -2; // typed by hand
            criteriaChanged();
        });
    connect(rb_date, &QPushButton::clicked, this, [this] {
        if (ShowDateIntervalDialog(DkText(99999, "Ikt&atás dát."), de_date_from, de_date_to, m_datePreset))
            criteriaChanged();
    });
    connect(rb_mod, &QPushButton::clicked, this, [this] {
        if (ShowDateIntervalDialog(DkText(99999, "Ut&olsó mód. dát."), de_mod_from, de_mod_to, m_modPreset))
            criteriaChanged();
    });
    // Typing drops a chosen code or partner; its button or leaving the edit chooses.
    const std::tuple<QLineEdit *, TZButton *, int *> pickers[] = {{ce_type_crit, b_type_crit, &m_typeCritId},
                                                                  {ce_folder_crit, b_folder_crit, &m_folderCritId},
                                                                  {ce_partner_crit, b_partner_crit, &m_partnerCritId}};
    for (const auto &[edit, button, key] : pickers) {
        QLineEdit *e = edit;
        int *k = key;
        connect(e, &QLineEdit::textEdited, this, [this, e, k] {
            *k = 0;
            if (e == ce_partner_crit)
                b_partner_events->setEnabled(false);
            criteriaChanged();
        });
        const auto choose = [this, e, k] {
            if (e == ce_partner_crit)
                choosePartner(e, *k, nullptr);
            else
                chooseCode(e, *k, e == ce_folder_crit);
            b_partner_events->setEnabled(m_partnerCritId > 0);
            criteriaChanged();
        };
        connect(button, &QPushButton::clicked, this, choose);
        connect(e, &QLineEdit::editingFinished, this, [this, e, k, choose] {
            if (!m_loading && *k <= 0 && !e->text().trimmed().isEmpty() && !b_close->hasFocus())
                choose();
        });
    }
    connect(ce_approver_crit, &QLineEdit::textEdited, this, [this] {
        m_approverCritId = 0;
        criteriaChanged();
    });
    connect(b_approver_crit, &QPushButton::clicked, this, [this] {
        chooseApprover(ce_approver_crit, m_approverCritId);
        criteriaChanged();
    });
    connect(b_partner_events, &QPushButton::clicked, this, [this] {
        if (m_partnerCritId > 0)
            ShowCustomerEvents(m_partnerCritId);
    });
    connect(b_search, &QPushButton::clicked, this, &Tdocketing_frm::RefreshData);
    connect(b_crit_clear, &QPushButton::clicked, this, &Tdocketing_frm::b_crit_clearClick);
    connect(b_crit_save, &QPushButton::clicked, this, &Tdocketing_frm::b_crit_saveClick);
    connect(b_crit_load, &QPushButton::clicked, this, &Tdocketing_frm::b_crit_loadClick);
    connect(tv, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (m_loading || row < 0 || row >= m_rows.size())
            return;
        m_currentId = m_rows.at(row).value(QStringLiteral("ID")).toInt();
        rowChanged();
    });
    connect(tv, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_dialogMode && b_ok->isEnabled())
            b_ok->click();
        else if (!m_dialogMode && b_modify->isEnabled())
            b_modifyClick();
    });
    connect(b_new, &QPushButton::clicked, this, &Tdocketing_frm::b_newClick);
    connect(b_modify, &QPushButton::clicked, this, &Tdocketing_frm::b_modifyClick);
    connect(b_delete, &QPushButton::clicked, this, &Tdocketing_frm::b_deleteClick);
    connect(b_list, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, tv, windowTitle(), m_description, true, true);
    });
    connect(b_log, &QPushButton::clicked, this, [this] {
        if (m_currentId > 0)
            ShowMixedLog(QStringLiteral("DOCKETING"), m_currentId, m_currentNumber);
    });
    connect(b_invoice, &QPushButton::clicked, this, [this] {
        const QVariantMap row = currentRow();
        if (row.isEmpty())
            return;
        // A filing's invoice opens in the window of its direction.
        if (const int invoice = row.value(QStringLiteral("INV_ID")).toInt(); invoice > 0) {
            const QString opener = row.value(QStringLiteral("INOUT_TYPE")).toInt() == 1
                                       ? QStringLiteral("OpenSupplierInvoice")
                                       : QStringLiteral("ShowSellForm");
            TMenuCommand command;
            command.calls.append(TMenuCall{opener, {invoice}, QString(), opener});
            if (!TModuleOpeners::IsRegistered(opener) || !TModuleOpeners::Run(this, command))
                AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("invoicing")}), mtInformation, mbOK);
            return;
        }
        Tdata_mod *dm = Tdata_mod::Instance();
        if (!dm || !dm->CheckRight(QStringLiteral("docketing_edit")) || notAcceptedForInvoice(row))
            return;
        TInvoiceSearchRequest request;
        request.owner = this;
        request.partnerId = row.value(QStringLiteral("CUSTOMER_ID")).toInt();
        request.invoiceTypes = {4, 9, 1, 8, 5, 12, 24, 11, 14, 20, 34, 35, 15, 19, 43, 42, 22, 21};
        request.searchText = row.value(QStringLiteral("EXTERNAL_NUMBER")).toString();
        if (!TNeighbourServices::ShowInvoiceHeaderSearch(request) || request.chosen.isEmpty())
            return;
        const int chosen = request.chosen.first();
        if (chosen == row.value(QStringLiteral("INV_ID")).toInt())
            return;
        try {
            TZRpcClientDBQuery *q = Tdata_mod::Instance()->Q();
            q->Close();
            q->SetSql({QStringLiteral("begin update docketing set inv_id = :pinv_id where docketing_id = :pid; "
                                      "commit; end;")});
            SetRegisterParam(*q, QStringLiteral("pinv_id"), chosen);
            SetRegisterParam(*q, QStringLiteral("pid"), m_currentId);
            q->ExecSQL();
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
            return;
        }
        RefreshData();
    });
    connect(b_attachments, &QPushButton::clicked, this, [this] {
        const QVariantMap row = currentRow();
        if (row.isEmpty())
            return;
        TAttachmentFilterRec filter;
        filter.DocketingId = m_currentId;
        filter.DocketingNumber = m_currentNumber;
        ShowAttachmentFormForFilter(0, filter, m_allowNew, m_allowEdit, 2, false, nullptr, true);
        RefreshData();
    });
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (m_currentId > 0)
            accept();
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
}

void Tdocketing_frm::buildDataPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    pnl_data = new QWidget(page);
    pnl_data->setObjectName(QStringLiteral("pnl_data"));
    auto *form = new QFormLayout(pnl_data);
    ce_folder = DkEdit("ce_folder", 0, pnl_data);
    b_folder = CrmButton("b_folder", 0, "...", pnl_data);
    ce_type = DkEdit("ce_type", 0, pnl_data);
    b_type = CrmButton("b_type", 0, "...", pnl_data);
    ce_partner = DkEdit("ce_partner", 0, pnl_data);
    b_partner = CrmButton("b_partner", 0, "...", pnl_data);
    m_partner = new QPlainTextEdit(pnl_data);
    m_partner->setObjectName(QStringLiteral("m_partner"));
    m_partner->setReadOnly(true);
    m_partner->setMaximumHeight(m_partner->fontMetrics().lineSpacing() * 5);
    m_subject = new QPlainTextEdit(pnl_data);
    m_subject->setObjectName(QStringLiteral("m_subject"));
    // What the save asks for stands out while it is empty (the date box always holds a date).
    for (QWidget *field : std::initializer_list<QWidget *>{ce_folder, ce_type, ce_partner, m_subject})
        MarkRequiredControl(field);
    de_date = new QDateTimeEdit(pnl_data);
    de_date->setObjectName(QStringLiteral("de_date"));
    de_date->setDisplayFormat(QStringLiteral("yyyy.MM.dd HH:mm"));
    de_date->setCalendarPopup(true);
    e_number = DkEdit("e_number", 0, pnl_data);
    e_number->setReadOnly(true);
    rb_incoming = new QRadioButton(GetLangText(1011097, QStringLiteral("&Bejövő")), pnl_data);
    rb_incoming->setObjectName(QStringLiteral("rb_incoming"));
    rb_outgoing = new QRadioButton(GetLangText(1011098, QStringLiteral("&Kimenő")), pnl_data);
    rb_outgoing->setObjectName(QStringLiteral("rb_outgoing"));
    auto *direction = new QHBoxLayout;
    direction->addWidget(rb_incoming);
    direction->addWidget(rb_outgoing);
    direction->addStretch(1);
    e_external = DkEdit("e_external", 120, pnl_data);
    ce_approver = DkEdit("ce_approver", 0, pnl_data);
    b_approver = CrmButton("b_approver", 0, "...", pnl_data);
    l_accepted = new QLabel(pnl_data);
    l_accepted->setObjectName(QStringLiteral("l_accepted"));
    ce_invoice = DkEdit("ce_invoice", 0, pnl_data);
    b_invoice_data = CrmButton("b_invoice_data", 0, "...", pnl_data);
    form->addRow(DkText(1011110, "Dosszié"), DkPicker(ce_folder, b_folder, pnl_data));
    form->addRow(DkText(2100058, "Partner"), DkPicker(ce_partner, b_partner, pnl_data));
    form->addRow(QString(), m_partner);
    form->addRow(DkText(2100016, "Tárgy"), m_subject);
    form->addRow(DkText(99999, "Típus"), DkPicker(ce_type, b_type, pnl_data));
    form->addRow(GetLangText(99999, QStringLiteral("Ikt&atás dát.")), de_date);
    form->addRow(DkText(1003102, "Sorszám"), e_number);
    form->addRow(QString(), direction);
    approverBox = DkPicker(ce_approver, b_approver, pnl_data);
    form->addRow(DkText(99999, "Jóvahagyó"), approverBox);
    form->addRow(DkText(99999, "Jóvahagyva"), l_accepted);
    form->addRow(DkText(99999, "Dokumentum azonosító"), e_external);
    form->addRow(DkText(99999, "Kapcsolódó számla"), DkPicker(ce_invoice, b_invoice_data, pnl_data));
    layout->addWidget(pnl_data);
    gb_readonly = new QGroupBox(page);
    gb_readonly->setObjectName(QStringLiteral("gb_readonly"));
    auto *ro = new QFormLayout(gb_readonly);
    l_lastmod = new QLabel(gb_readonly);
    l_worker = new QLabel(gb_readonly);
    l_deleted = new QLabel(gb_readonly);
    ro->addRow(GetLangText(99999, QStringLiteral("Ut&olsó mód. dát.")), l_lastmod);
    ro->addRow(GetLangText(2100004, QStringLiteral("Ügyintéző")), l_worker);
    ro->addRow(GetLangText(1000267, QStringLiteral("Deleted")), l_deleted);
    layout->addWidget(gb_readonly);
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && dm->GetSysParamFlag(QStringLiteral("attachment_enabled"))) {
        auto *group = new QGroupBox(GetLangText(2204405, QStringLiteral("Mellékletek")), page);
        group->setObjectName(QStringLiteral("gb_attachment"));
        auto *panel = new QWidget(group);
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->addWidget(panel);
        attachment_frame = EmbedAttachmentFrame(panel, TAttachmentOwner::Docketing, 0);
        // A filed invoice's attachment is imported as an invoice only where the
        // installation imports single invoices.
        attachment_frame->btnImportInvoice->setVisible(dm->GetSysParamFlag(QStringLiteral("enable_invoice_import")));
        gb_attachment = group;
        layout->addWidget(group, 1);
    } else {
        layout->addStretch(1);
    }
    auto *buttons = new QHBoxLayout;
    b_prev = CrmButton("b_prev", 99999, "Előző rekord", page);
    b_next = CrmButton("b_next", 99999, "Következő rekord", page);
    b_modify_data = CrmButton("b_modify_data", 1000033, "&Modify", page);
    b_save = CrmButton("b_save", 1000035, "Ok", page);
    b_cancel = CrmButton("b_cancel", 1000036, "Cancel", page);
    for (TZButton *b : {b_prev, b_next, b_modify_data})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_save);
    buttons->addWidget(b_cancel);
    layout->addLayout(buttons);

    const std::tuple<QLineEdit *, TZButton *, int *> pickers[] = {
        {ce_folder, b_folder, &m_folderId}, {ce_type, b_type, &m_typeId}, {ce_partner, b_partner, &m_partnerId}};
    for (const auto &[edit, button, key] : pickers) {
        QLineEdit *e = edit;
        int *k = key;
        connect(e, &QLineEdit::textEdited, this, [this, e, k] {
            *k = 0;
            if (e == ce_partner)
                m_partner->clear();
        });
        const auto choose = [this, e, k] {
            if (e == ce_partner)
                choosePartner(e, *k, m_partner);
            else
                chooseCode(e, *k, e == ce_folder);
        };
        connect(button, &QPushButton::clicked, this, choose);
        connect(e, &QLineEdit::editingFinished, this, [this, e, k, choose] {
            if (!m_loading && (m_newMode || m_modifyMode) && *k <= 0 && !e->text().trimmed().isEmpty() &&
                !b_cancel->hasFocus())
                choose();
        });
    }
    connect(ce_invoice, &QLineEdit::textEdited, this, [this] { m_invoiceId = 0; });
    connect(ce_approver, &QLineEdit::textEdited, this, [this] { m_approverId = 0; });
    connect(b_approver, &QPushButton::clicked, this, [this] { chooseApprover(ce_approver, m_approverId); });
    connect(b_invoice_data, &QPushButton::clicked, this, &Tdocketing_frm::chooseInvoice);
    connect(b_save, &QPushButton::clicked, this, &Tdocketing_frm::b_saveClick);
    connect(b_cancel, &QPushButton::clicked, this, &Tdocketing_frm::b_cancelClick);
    connect(b_next, &QPushButton::clicked, this, [this] { Step(1); });
    connect(b_prev, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(b_modify_data, &QPushButton::clicked, this, [this] {
        if (!m_newMode && !m_modifyMode && b_modify->isEnabled() && !acceptedByOther())
            openData(false, true);
    });
}

// --- Criteria ---------------------------------------------------------------------------------------

void Tdocketing_frm::criteriaChanged()
{
    if (m_loading)
        return;
    m_searchPending = true;
    b_search->setEnabled(true);
    b_search->setDefault(true);
    b_crit_save->setEnabled(false);
    QScopedValueRollback<bool> loading(m_loading, true);
    m_rows.clear();
    tv->setRowCount(0);
    updateButtons();
}

void Tdocketing_frm::numberFromEdited()
{
    e_number_to->setText(e_number_from->text());
    QString prefix;
    int year = 0, serial = 0;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && !e_number_from->text().trimmed().isEmpty() &&
        dm->SplitVoucherNumber(e_number_from->text().trimmed(), prefix, year, serial, true) && serial > 0) {
        // A number with a serial stands for itself: the filing dates do not narrow it.
        de_date_from->clear();
        de_date_to->clear();
        m_datePreset = -2;
    }
    criteriaChanged();
}

void Tdocketing_frm::chooseCode(QLineEdit *edit, int &key, bool folder)
{
    QString text = edit->text().trimmed();
    const int id = folder ? ChooseDocketingFolder(key, text, false, false) : ChooseDocketingType(key, text, false, false);
    if (id <= 0 || id == key)
        return;
    QScopedValueRollback<bool> loading(m_loading, true);
    key = id;
    edit->setText(text);
}

void Tdocketing_frm::choosePartner(QLineEdit *edit, int &key, QPlainTextEdit *memo)
{
    QString text = edit->text();
    const int id = TNeighbourServices::ChooseCustomer(this, key, text, 0);
    if (id <= 0)
        return;
    QScopedValueRollback<bool> loading(m_loading, true);
    key = id;
    edit->setText(text.trimmed());
    if (memo)
        showPartnerMemo(id);
}

void Tdocketing_frm::showPartnerMemo(int id)
{
    QPlainTextEdit *memo = m_partner;
    try {
        const QVariantMap c = RegisterQueryRow(
            QStringLiteral("select cus_postcode, cus_city, cus_address, cus_tel from customer where cus_id = :id"),
            {{QStringLiteral("id"), id}});
        QStringList lines;
        for (const QString &line :
             {(c.value(QStringLiteral("CUS_POSTCODE")).toString() + u' ' + c.value(QStringLiteral("CUS_CITY")).toString())
                  .trimmed(),
              c.value(QStringLiteral("CUS_ADDRESS")).toString(), c.value(QStringLiteral("CUS_TEL")).toString()})
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        memo->setPlainText(lines.join(u'\n'));
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

void Tdocketing_frm::b_crit_clearClick()
{
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        for (QCheckBox *b : {cbx_incoming, cbx_outgoing, cbx_by_part, cbx_deleted_too})
            b->setChecked(false);
        cbx_invoiced->setCheckState(Qt::PartiallyChecked);
        cbx_not_accepted->setCheckState(Qt::PartiallyChecked);
        for (QLineEdit *e : {ce_type_crit, ce_folder_crit, ce_partner_crit, e_subject_crit, e_number_from, e_number_to,
                             e_external_crit, ce_approver_crit})
            e->clear();
        m_typeCritId = m_folderCritId = m_partnerCritId = m_approverCritId = 0;
        b_partner_events->setEnabled(false);
        for (TZDateEdit *d : {de_date_from, de_date_to, de_mod_from, de_mod_to})
            d->clear();
        m_datePreset = m_modPreset = -2;
    }
    criteriaChanged();
}

void Tdocketing_frm::b_crit_saveClick()
{
    Tssc_saveform form(this);
    form.Set_formid(kDocketingCriteriaFormId, QString());
    form.add_int(11, cbx_incoming->isChecked() ? 1 : 0);
    form.add_int(12, cbx_outgoing->isChecked() ? 1 : 0);
    form.add_int(13, cbx_by_part->isChecked() ? 1 : 0);
    form.add_int(14, cbx_deleted_too->isChecked() ? 1 : 0);
    form.add_int(21, m_folderCritId);
    form.add_int(22, m_typeCritId);
    form.add_int(23, m_partnerCritId);
    form.add_str(31, ce_type_crit->text());
    form.add_str(32, ce_folder_crit->text());
    form.add_str(33, ce_partner_crit->text());
    form.add_str(34, e_subject_crit->text());
    form.add_str(35, e_number_from->text());
    form.add_str(36, e_number_to->text());
    form.add_int(37, cbx_not_accepted->checkState() == Qt::PartiallyChecked ? -1
                     : cbx_not_accepted->isChecked()                        ? 1
                                                                            : 0);
    form.add_int(38, m_approverCritId);
    form.add_int(39, m_datePreset);
    form.add_int(40, cbx_invoiced->checkState() == Qt::PartiallyChecked ? -1
                     : cbx_invoiced->isChecked()                        ? 1
                                                                        : 0);
    form.add_str(300, QString::fromLatin1(tv->horizontalHeader()->saveState().toBase64()));
    form.exec();
}

void Tdocketing_frm::b_crit_loadClick()
{
    Tsscload_frm form(this);
    form.Set_formid(kDocketingCriteriaFormId);
    if (form.exec() == QDialog::Accepted)
        applyCriteriaSet(&form);
}

void Tdocketing_frm::applyCriteriaSet(Tsscload_frm *form)
{
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        m_partnerCritId = std::max(0, form->get_int(23, 0));
        ce_partner_crit->setText(form->get_str(33));
        b_partner_events->setEnabled(m_partnerCritId > 0);
        cbx_incoming->setChecked(form->get_int(11, 0) == 1);
        cbx_outgoing->setChecked(form->get_int(12, 0) == 1);
        cbx_by_part->setChecked(form->get_int(13, 0) == 1);
        cbx_deleted_too->setChecked(form->get_int(14, 0) == 1);
        m_folderCritId = std::max(0, form->get_int(21, 0));
        m_typeCritId = std::max(0, form->get_int(22, 0));
        ce_type_crit->setText(form->get_str(31));
        ce_folder_crit->setText(form->get_str(32));
        e_subject_crit->setText(form->get_str(34));
        e_number_from->setText(form->get_str(35));
        e_number_to->setText(form->get_str(36));
        const int notAccepted = form->get_int(37, -1);
        cbx_not_accepted->setCheckState(notAccepted == 1   ? Qt::Checked
                                        : notAccepted == 0 ? Qt::Unchecked
                                                           : Qt::PartiallyChecked);
        m_approverCritId = std::max(0, form->get_int(38, 0));
        ce_approver_crit->setText(m_approverCritId > 0 ? approverName(m_approverCritId) : QString());
        m_datePreset = form->get_int(39, -2);
        ApplyDateIntervalPreset(de_date_from, de_date_to, m_datePreset < 0 ? -2 : m_datePreset);
        const int invoiced = form->get_int(40, -1);
        cbx_invoiced->setCheckState(invoiced == 1   ? Qt::Checked
                                    : invoiced == 0 ? Qt::Unchecked
                                                    : Qt::PartiallyChecked);
        // The list's column layout (order, widths) of the set.
        if (const QByteArray layout = QByteArray::fromBase64(form->get_str(300).toLatin1()); !layout.isEmpty())
            tv->horizontalHeader()->restoreState(layout);
    }
    criteriaChanged();
}

// --- Search --------------------------------------------------------------------------------------------

void Tdocketing_frm::RefreshData()
{
    QString sql = QString::fromLatin1(kDkSelect);
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("langid"), RegisterLanguageId()},
        {QStringLiteral("pincoming"), DkText(1011097, "&Bejövő")},
        {QStringLiteral("poutgoing"), DkText(1011098, "&Kimenő")},
    };
    QStringList described;
    const auto add = [&](const QString &condition, const char *name, const QVariant &value) {
        sql += QStringLiteral(" and ") + condition;
        params.append({QString::fromLatin1(name), value});
    };
    if (m_dialogMode && m_givenId > 0) {
        add(QStringLiteral("d.docketing_id = :pid"), "pid", m_givenId);
    } else {
        if (!cbx_deleted_too->isChecked())
            sql += QStringLiteral(" and d.deleted is null");
        else
            described << DkText(1000146, "Deleted too");
        const QString subject = e_subject_crit->text().trimmed();
        if (!subject.isEmpty()) {
            add(cbx_by_part->isChecked() ? QStringLiteral("nls_upper(d.subject) like '%' || nls_upper(:psubject) || '%'")
                                         : QStringLiteral("nls_upper(d.subject) like nls_upper(:psubject) || '%'"),
                "psubject", subject);
            described << QStringLiteral("%1 = %2").arg(DkText(2100016, "Tárgy"), subject);
        }
        if (cbx_incoming->isChecked() != cbx_outgoing->isChecked()) {
            add(QStringLiteral("d.inout_type = :pinout"), "pinout", cbx_incoming->isChecked() ? 1 : 2);
            described << (cbx_incoming->isChecked() ? DkText(1011097, "&Bejövő") : DkText(1011098, "&Kimenő"));
        }
        const struct
        {
            TZDateEdit *from, *to;
            const char *column, *name;
            int labelId;
            const char *label;
        } ranges[] = {{de_date_from, de_date_to, "d.docketing_date", "pdate", 99999, "Ikt&atás dát."},
                      {de_mod_from, de_mod_to, "d.last_modified_date", "pmod", 99999, "Ut&olsó mód. dát."}};
        for (const auto &r : ranges) {
            const bool hasFrom = r.from->HasDateText(), hasTo = r.to->HasDateText();
            if (hasFrom)
                add(QStringLiteral("%1 >= :%2from").arg(QLatin1String(r.column), QLatin1String(r.name)),
                    QByteArray(QByteArray(r.name) + "from").constData(),
                    QDateTime(qiro::ToQDate(r.from->Date()), QTime(0, 0)));
            if (hasTo)
                add(QStringLiteral("%1 <= :%2to").arg(QLatin1String(r.column), QLatin1String(r.name)),
                    QByteArray(QByteArray(r.name) + "to").constData(),
                    QDateTime(qiro::ToQDate(r.to->Date()), QTime(23, 59, 59)));
            if (hasFrom || hasTo)
                described << QStringLiteral("%1 = %2-%3").arg(DkText(r.labelId, r.label), r.from->text(), r.to->text());
        }
        const std::tuple<QLineEdit *, int, const char *, const char *> keyed[] = {
            {ce_type_crit, m_typeCritId, "d.docketing_type_id = :ptype", "ptype"},
            {ce_folder_crit, m_folderCritId, "d.docketing_folder_id = :pfolder", "pfolder"},
            {ce_partner_crit, m_partnerCritId, "d.cus_id = :pcus", "pcus"}};
        for (const auto &[edit, id, condition, name] : keyed)
            if (id > 0 && !edit->text().trimmed().isEmpty()) {
                add(QString::fromLatin1(condition), name, id);
                described << edit->text().trimmed();
            }
        if (cbx_invoiced->checkState() != Qt::PartiallyChecked) {
            sql += cbx_invoiced->isChecked() ? QStringLiteral(" and d.inv_id is not null")
                                             : QStringLiteral(" and d.inv_id is null");
            described << cbx_invoiced->text().remove(u'&');
        }
        if (m_accepting && m_approverCritId > 0) {
            add(QStringLiteral("d.usr_to_accept = :papprover"), "papprover", m_approverCritId);
            described << QStringLiteral("%1 = %2").arg(DkText(99999, "Jóvahagyó"), ce_approver_crit->text());
        }
        if (m_accepting && cbx_not_accepted->checkState() != Qt::PartiallyChecked) {
            sql += cbx_not_accepted->isChecked() ? QStringLiteral(" and d.accepted_flg is null")
                                                 : QStringLiteral(" and d.accepted_flg is not null");
            described << cbx_not_accepted->text();
        }
        if (!e_external_crit->text().trimmed().isEmpty()) {
            add(QStringLiteral("d.external_number = :pexternal"), "pexternal", e_external_crit->text().trimmed());
            described << QStringLiteral("%1 = %2").arg(DkText(99999, "Dokumentum azonosító"),
                                                       e_external_crit->text().trimmed());
        }
        const QString fromText = e_number_from->text().trimmed(), toText = e_number_to->text().trimmed();
        if (!fromText.isEmpty() || !toText.isEmpty()) {
            Tdata_mod *dm = Tdata_mod::Instance();
            QString fromPrefix, toPrefix;
            int fromYear = 0, fromSerial = 0, toYear = 0, toSerial = 0;
            if (!dm || !dm->SplitVoucherNumber(fromText, fromPrefix, fromYear, fromSerial, true) ||
                !dm->SplitVoucherNumber(toText, toPrefix, toYear, toSerial, true))
                return; // the list stays closed
            if (fromPrefix.isEmpty())
                fromPrefix = toPrefix;
            if (toPrefix.isEmpty())
                toPrefix = fromPrefix;
            if (fromPrefix == toPrefix) {
                add(QStringLiteral("d.filing_prefix = :pprefix"), "pprefix", fromPrefix);
            } else {
                add(QStringLiteral("d.filing_prefix >= :pprefixfrom"), "pprefixfrom", fromPrefix);
                add(QStringLiteral("d.filing_prefix <= :pprefixto"), "pprefixto", toPrefix);
            }
            const std::tuple<int, int, const char *> parts[] = {{fromYear, toYear, "filing_year"},
                                                                {fromSerial, toSerial, "filing_serial"}};
            for (const auto &[from, to, column] : parts) {
                const QString c = QString::fromLatin1(column);
                if (from != 0 && from == to) {
                    add(QStringLiteral("d.%1 = :p%1").arg(c), QByteArray("p").append(column).constData(), from);
                } else {
                    if (from != 0)
                        add(QStringLiteral("d.%1 >= :p%1from").arg(c),
                            QByteArray("p").append(column).append("from").constData(), from);
                    if (to != 0)
                        add(QStringLiteral("d.%1 <= :p%1to").arg(c),
                            QByteArray("p").append(column).append("to").constData(), to);
                }
            }
            described << QStringLiteral("%1 = %2-%3").arg(DkText(1003102, "Sorszám"), fromText, toText);
        }
    }
    sql += QStringLiteral(" order by filing_number");
    QList<QVariantMap> rows;
    try {
        rows = RegisterQueryRows(sql, params);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    m_description = described.join(QStringLiteral(", "));
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        m_rows = rows;
        tv->setRowCount(int(m_rows.size()));
        for (int r = 0; r < m_rows.size(); ++r)
            for (int c = 0; c < int(std::size(kDkColumns)); ++c) {
                const QString field = QString::fromLatin1(kDkColumns[c].field);
                const QVariant v = m_rows.at(r).value(field);
                tv->setItem(r, c, new QTableWidgetItem(field.endsWith(QLatin1String("_DATE")) ? CrmDateTimeText(v)
                                                                                              : v.toString()));
            }
    }
    m_searchPending = false;
    b_search->setEnabled(false);
    b_search->setDefault(false);
    b_crit_save->setEnabled(true);
    int id = m_currentId;
    if (rowOf(id) < 0 && !m_presetNumber.isEmpty())
        for (const QVariantMap &row : std::as_const(m_rows))
            if (row.value(QStringLiteral("FILING_NUMBER")).toString() == m_presetNumber)
                id = row.value(QStringLiteral("ID")).toInt();
    if (rowOf(id) < 0)
        id = m_rows.isEmpty() ? 0 : m_rows.first().value(QStringLiteral("ID")).toInt();
    selectRow(id);
    if (m_dialogMode && b_ok->isEnabled())
        b_ok->setDefault(true);
}

int Tdocketing_frm::rowOf(int id) const
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (id > 0 && m_rows.at(r).value(QStringLiteral("ID")).toInt() == id)
            return r;
    return -1;
}

QVariantMap Tdocketing_frm::currentRow() const
{
    const int r = rowOf(m_currentId);
    return r < 0 ? QVariantMap() : m_rows.at(r);
}

void Tdocketing_frm::selectRow(int id)
{
    m_currentId = id;
    const int r = rowOf(id);
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        if (r >= 0)
            tv->setCurrentCell(r, 0);
    }
    rowChanged();
}

void Tdocketing_frm::rowChanged()
{
    const QVariantMap row = currentRow();
    m_currentNumber = row.value(QStringLiteral("FILING_NUMBER")).toString();
    updateButtons();
    updateAttachmentsButton();
}

void Tdocketing_frm::updateAttachmentsButton()
{
    if (b_attachments->isHidden())
        return;
    int count = 0;
    if (m_currentId > 0 && !currentRow().isEmpty()) {
        try {
            count = GetAttachmentCount(QString(), QString(), 0, QString(), QString(), 0, 0, 0, m_currentId, 0);
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
        }
    }
    b_attachments->setText(QStringLiteral("%1 (%2)").arg(DkText(2204405, "Mellékletek")).arg(count));
    b_attachments->setEnabled(m_currentId > 0 && !currentRow().isEmpty());
}

void Tdocketing_frm::updateButtons()
{
    const QVariantMap row = currentRow();
    const bool current = !row.isEmpty();
    const bool live = current && row.value(QStringLiteral("DELETED")).toString().isEmpty();
    b_new->setEnabled(m_allowNew);
    b_modify->setEnabled(m_allowEdit && live);
    b_modify_data->setEnabled(b_modify->isEnabled() && !m_newMode && !m_modifyMode);
    b_delete->setEnabled(m_allowEdit && current);
    b_invoice->setEnabled(b_modify->isEnabled());
    b_log->setEnabled(current);
    b_ok->setEnabled(m_dialogMode && current);
    b_list->setEnabled(!m_rows.isEmpty());
    const int r = rowOf(m_currentId);
    b_prev->setEnabled(!m_dialogMode && !m_newMode && r > 0);
    b_next->setEnabled(!m_dialogMode && !m_newMode && r >= 0 && r + 1 < m_rows.size());
    b_save->setEnabled(m_newMode || m_modifyMode);
}

// --- Data page ------------------------------------------------------------------------------------------

void Tdocketing_frm::showPage(int page)
{
    QScopedValueRollback<bool> loading(m_loading, true);
    m_shownPage = page;
    pc_docketing->setCurrentIndex(page);
}

void Tdocketing_frm::RestoreDataPanel()
{
    // The data page's controls stand in its scroll box: the panel goes back beside the
    // fields that stayed there.
    QWidget *content = gb_readonly->parentWidget();
    if (auto *layout = qobject_cast<QVBoxLayout *>(content->layout()); layout && pnl_data->parentWidget() != content)
        layout->insertWidget(0, pnl_data);
}

void Tdocketing_frm::clearData()
{
    QScopedValueRollback<bool> loading(m_loading, true);
    Tdata_mod *dm = Tdata_mod::Instance();
    de_date->setDateTime(dm ? dm->GetServerDateTime() : qiro::ClockNow());
    e_number->clear();
    rb_incoming->setChecked(true);
    for (QLineEdit *e : {ce_folder, ce_type, ce_partner, e_external, ce_invoice})
        e->clear();
    m_partner->clear();
    m_subject->clear();
    m_folderId = m_typeId = m_partnerId = m_invoiceId = 0;
    l_lastmod->clear();
    l_worker->clear();
    l_deleted->clear();
    ce_approver->clear();
    l_accepted->clear();
    m_approverId = 0;
}

void Tdocketing_frm::setDataEnabled(bool on)
{
    pnl_data->setEnabled(on);
    de_date->setEnabled(on && m_newMode);
}

void Tdocketing_frm::showRecord(const QVariantMap &row)
{
    QScopedValueRollback<bool> loading(m_loading, true);
    de_date->setDateTime(row.value(QStringLiteral("DOCKETING_DATE")).toDateTime());
    e_number->setText(row.value(QStringLiteral("FILING_NUMBER")).toString());
    (row.value(QStringLiteral("INOUT_TYPE")).toInt() == 2 ? rb_outgoing : rb_incoming)->setChecked(true);
    m_folderId = row.value(QStringLiteral("DOCKETING_FOLDER_ID")).toInt();
    ce_folder->setText(row.value(QStringLiteral("DOCKETING_FOLDER_DESC")).toString().trimmed());
    m_typeId = row.value(QStringLiteral("DOCKETING_TYPE_ID")).toInt();
    ce_type->setText(row.value(QStringLiteral("DOCKETING_TYPE_DESC")).toString().trimmed());
    m_partnerId = row.value(QStringLiteral("CUSTOMER_ID")).toInt();
    ce_partner->setText(row.value(QStringLiteral("CUS_NAME")).toString().trimmed());
    m_subject->setPlainText(row.value(QStringLiteral("SUBJECT")).toString());
    l_worker->setText(row.value(QStringLiteral("CUS_LINK_NAME")).toString());
    l_lastmod->setText(CrmDateTimeText(row.value(QStringLiteral("LAST_MODIFIED_DATE"))));
    l_deleted->setText(row.value(QStringLiteral("DELETED")).toString().isEmpty() ? QString()
                                                                                  : DkText(1000267, "Deleted"));
    e_external->setText(row.value(QStringLiteral("EXTERNAL_NUMBER")).toString());
    m_invoiceId = row.value(QStringLiteral("INV_ID")).toInt();
    ce_invoice->setText(row.value(QStringLiteral("INVOICE_NUMBER")).toString());
    m_approverId = row.value(QStringLiteral("USR_TO_ACCEPT")).toInt();
    ce_approver->setText(row.value(QStringLiteral("USR_TO_ACCEPT_NAME")).toString());
    const QDateTime accepted = row.value(QStringLiteral("ACCEPTED_DATE")).toDateTime();
    l_accepted->setText(accepted.isValid() ? CrmDateTimeText(accepted) + QStringLiteral("  ") +
                                                 row.value(QStringLiteral("ACCEPTED_USR_NAME")).toString()
                                           : QString());
}

void Tdocketing_frm::openData(bool newFiling, bool modify)
{
    m_newMode = newFiling;
    m_modifyMode = modify && !newFiling;
    if (newFiling) {
        m_keptId = m_currentId;
        m_currentId = 0;
    }
    gb_readonly->setVisible(!newFiling);
    // A filing has its attachments once it is filed.
    if (gb_attachment)
        gb_attachment->setVisible(!newFiling);
    clearData();
    if (!newFiling && m_currentId > 0) {
        if (m_modifyMode) {
            Tdata_mod *dm = Tdata_mod::Instance();
            m_locked = dm && dm->LockRecord(QStringLiteral("DOCKETING"), m_currentId,
                                            windowTitle() + QStringLiteral(" - ") + m_currentNumber,
                                            GetLangText(1011093, QStringLiteral("The record is locked by another user!")));
            if (!m_locked)
                m_modifyMode = false; // read only
        }
        showRecord(currentRow());
        if (attachment_frame)
            ShowAttachmentsOf(attachment_frame, TAttachmentOwner::Docketing, m_currentId, m_currentNumber);
    }
    setDataEnabled(m_newMode || m_modifyMode);
    // A new filing for a caller's invoice starts from the invoice and stays linked to it.
    if (newFiling && m_dialogMode && m_givenInvoiceId > 0)
        prefillFromInvoice();
    showPage(DataPage);
    updateButtons();
    if (m_newMode)
        de_date->setFocus();
    else
        ce_type->setFocus();
}

void Tdocketing_frm::prefillFromInvoice()
{
    QVariantMap row;
    try {
        row = RegisterQueryRow(
            QStringLiteral("select i.inv_id, prefix_str(i.prefix, i.inv_year, i.inv_serial) invoice_number, i.cus_id, "
                           "c.cus_name, i.memo1, i.memo2, i.filing_prefix, p.in_out, "
                           "coalesce(paramsname('PREFIX_GROUP', :langid, p.prefix_group_id), g.description) group_name, "
                           "system_num_value('docketing_folder_invoice') folder_id "
                           "from invoice i, customer c, prefix p, prefix_group g "
                           "where i.inv_id = :pinv_id and c.cus_id(+) = i.cus_id and p.prefix_value(+) = i.prefix "
                           "and g.prefix_group_id(+) = p.prefix_group_id and i.site_id = self_site"),
            {{QStringLiteral("pinv_id"), m_givenInvoiceId}, {QStringLiteral("langid"), RegisterLanguageId()}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    if (row.isEmpty())
        return;
    QScopedValueRollback<bool> loading(m_loading, true);
    m_partnerId = row.value(QStringLiteral("CUS_ID")).toInt();
    ce_partner->setText(row.value(QStringLiteral("CUS_NAME")).toString().trimmed());
    if (m_partnerId > 0)
        showPartnerMemo(m_partnerId);
    // The folder of invoices; its own name is shown (the invoice's prefix group names it
    // only where no folder is set for invoices).
    QString folder;
    const int folderId = row.value(QStringLiteral("FOLDER_ID")).toInt();
    m_folderId = folderId > 0 ? ChooseDocketingFolder(folderId, folder, false, false) : 0;
    if (m_folderId != folderId || folder.isEmpty()) {
        m_folderId = 0;
        folder = row.value(QStringLiteral("GROUP_NAME")).toString();
    }
    ce_folder->setText(folder.trimmed());
    QString subject = row.value(QStringLiteral("MEMO1")).toString();
    if (!row.value(QStringLiteral("MEMO2")).toString().isEmpty())
        subject += u'\n' + row.value(QStringLiteral("MEMO2")).toString();
    m_subject->setPlainText(subject);
    e_external->setText(row.value(QStringLiteral("FILING_PREFIX")).toString());
    m_invoiceId = row.value(QStringLiteral("INV_ID")).toInt();
    ce_invoice->setText(row.value(QStringLiteral("INVOICE_NUMBER")).toString());
    ce_invoice->setEnabled(false);
    b_invoice_data->setEnabled(false);
    const bool outgoing = row.value(QStringLiteral("IN_OUT")).toInt() == 2;
    (outgoing ? rb_outgoing : rb_incoming)->setChecked(true);
    // An outgoing document waits for nobody's approval.
    approverBox->setEnabled(!outgoing);
}

void Tdocketing_frm::endEdit()
{
    if (m_locked) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->UnlockRecord(QStringLiteral("DOCKETING"), m_currentId);
        m_locked = false;
    }
    if (m_newMode && m_currentId <= 0 && m_keptId > 0)
        m_currentId = m_keptId;
    m_newMode = m_modifyMode = false;
    m_keptId = 0;
    setDataEnabled(false);
    updateButtons();
}

void Tdocketing_frm::b_newClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!b_new->isEnabled() || !dm || !dm->CheckRight(QStringLiteral("docketing_edit")))
        return;
    openData(true, false);
}

void Tdocketing_frm::b_modifyClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!b_modify->isEnabled() || !dm || !dm->CheckRight(QStringLiteral("docketing_edit")) || acceptedByOther())
        return;
    openData(false, true);
}

bool Tdocketing_frm::acceptedByOther()
{
    const QVariantMap row = currentRow();
    if (!m_accepting || row.value(QStringLiteral("ACCEPTED_FLG")).toString().isEmpty() ||
        row.value(QStringLiteral("ACCEPTED_USR")).toInt() == m_userLinkId)
        return false;
    AppMessageDlg(FormatB(GetLangText(2002653, QStringLiteral("Ezt a rekordot a %s jóváhagyta és máski márt nem "
                                                              "módosíthatya !")),
                          {row.value(QStringLiteral("ACCEPTED_USR_NAME")).toString()}),
                  mtWarning, mbOK);
    return true;
}

void Tdocketing_frm::applyApprovalSetting()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_accepting = dm && dm->GetSysParamFlag(QStringLiteral("use_docketing_accepting"), 0, 0, true);
    try {
        m_userLinkId = RegisterQueryRow(QStringLiteral("select min(cus_link_id) id from cus_link where usr_id = "
                                                       "get_aktusr_id"))
                           .value(QStringLiteral("ID"))
                           .toInt();
    } catch (const std::exception &) {
        m_userLinkId = 0; // without a person no approval is the user's own
    }
    for (QWidget *w : std::initializer_list<QWidget *>{l_approver_crit, ce_approver_crit->parentWidget(),
                                                       cbx_not_accepted, b_other})
        w->setVisible(m_accepting);
    if (auto *form = qobject_cast<QFormLayout *>(pnl_data->layout())) {
        form->setRowVisible(approverBox, m_accepting);
        form->setRowVisible(l_accepted, m_accepting);
    }
    const int columns = tv->columnCount();
    for (int c = columns - kDkApprovalColumns; c < columns; ++c)
        tv->setColumnHidden(c, !m_accepting);
    // Several filings are approved at once.
    tv->setSelectionMode(m_accepting ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QString Tdocketing_frm::approverName(int id)
{
    try {
        return RegisterQueryRow(QStringLiteral("select cus_link_name from cus_link where cus_link_id = :id"),
                                {{QStringLiteral("id"), id}})
            .value(QStringLiteral("CUS_LINK_NAME"))
            .toString();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return QString();
    }
}

void Tdocketing_frm::chooseApprover(QLineEdit *edit, int &key)
{
    QString name;
    const int id = TNeighbourServices::ChooseWorker(this, edit->text().trimmed(), name);
    if (id <= 0)
        return;
    QScopedValueRollback<bool> loading(m_loading, true);
    key = id;
    edit->setText(name);
}

void Tdocketing_frm::Accept(bool accept)
{
    QList<int> ids;
    QMap<int, QString> numbers;
    for (const QModelIndex &index : tv->selectionModel()->selectedRows())
        if (index.row() < m_rows.size()) {
            const QVariantMap &row = m_rows.at(index.row());
            ids << row.value(QStringLiteral("ID")).toInt();
            numbers.insert(ids.last(), row.value(QStringLiteral("FILING_NUMBER")).toString());
        }
    if (ids.isEmpty()) {
        AppMessageDlg(GetLangText(2002622, QStringLiteral("Kérem válasszon ki legalább egy rekordot!")), mtWarning,
                      mbOK);
        return;
    }
    const QString question =
        accept ? GetLangText(2002623, QStringLiteral("Valóban jóváhagya a kijelölt iktatás rekordot/rekordokat?"))
               : GetLangText(2002624,
                             QStringLiteral("Valóban törli a jóváhagyást a kijelölt iktatás rekordon/rekordokon?"));
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    int counts[5] = {}; // changed, already so, no approver, not the approver, held by another
    for (const int id : std::as_const(ids)) {
        // The server changes a filing only for the holder of its lock: each one is held for
        // its approval, unless this window holds it open already.
        const bool ownLock = m_locked && id == m_currentId;
        QString holderInfo, holder;
        QDateTime since;
        if (!ownLock && (!dm || !dm->TryLockRecord(QStringLiteral("DOCKETING"), QString::number(id),
                                                   windowTitle() + QStringLiteral(" - ") + numbers.value(id),
                                                   holderInfo, holder, since, true))) {
            ++counts[4];
            continue;
        }
        const auto unlock = qScopeGuard([&] {
            if (!ownLock)
                dm->UnlockRecordGuid(QStringLiteral("DOCKETING"), QString::number(id), true);
        });
        try {
            const int result = RunRegisterProc(QStringLiteral("DOCKETING_ACCEPT"),
                                               {{QStringLiteral("pDOCKETING_ID"), id},
                                                {QStringLiteral("pACCEPTED_FLG"),
                                                 accept ? QVariant(QStringLiteral("y")) : QVariant()}},
                                               {QStringLiteral("result")})
                                   .value(QStringLiteral("result"))
                                   .toInt();
            if (result >= -2 && result <= 1)
                ++counts[result == 1 ? 0 : result == 0 ? 1 : result == -1 ? 2 : 3];
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
            break;
        }
    }
    QString text = FormatB(
        GetLangText(2002625, QStringLiteral("%d rekordon/rekordokon sikeressen meg lett változva a álapot.")),
        {counts[0]});
    const std::tuple<int, int, const char *> more[] = {
        {counts[1], 2002626, "%d rekordon/rekordokon márt meg volt a kért álapot."},
        {counts[2], 2002627, "%d rekordon/rekordokon nincsen jóváhagyó megadva."},
        {counts[3], 2002628, "%d rekordon/rekordokon nem Ön a jóváhagyó vagy a jóvahagyó felettese."},
        {counts[4], 9666001, "%d rekordot/rekordokat más felhasználó szerkeszti, ezeken nem változott az állapot."}};
    for (const auto &[count, textId, line] : more)
        if (count > 0)
            text += QStringLiteral("\n\r") + FormatB(GetLangText(textId, QString::fromUtf8(line)), {count});
    AppMessageDlg(text, mtInformation, mbOK);
    RefreshData();
}

void Tdocketing_frm::Step(int direction)
{
    const int r = rowOf(m_currentId) + direction;
    if (r < 0 || r >= m_rows.size() || m_dialogMode)
        return;
    endEdit();
    m_currentId = m_rows.at(r).value(QStringLiteral("ID")).toInt();
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        tv->setCurrentCell(r, 0);
    }
    rowChanged();
    showRecord(currentRow());
    if (attachment_frame)
        ShowAttachmentsOf(attachment_frame, TAttachmentOwner::Docketing, m_currentId, m_currentNumber);
    updateButtons();
}

void Tdocketing_frm::b_cancelClick()
{
    endEdit();
    if (m_dialogMode) {
        reject();
        return;
    }
    selectRow(m_currentId);
    showPage(SearchPage);
}

bool Tdocketing_frm::notAcceptedForInvoice(const QVariantMap &row)
{
    // A filing waiting for its approval gets no invoice yet.
    if (!m_accepting || row.value(QStringLiteral("USR_TO_ACCEPT")).toInt() <= 0 ||
        !row.value(QStringLiteral("ACCEPTED_FLG")).toString().isEmpty())
        return false;
    AppMessageDlg(GetLangText(2002619, QStringLiteral("This item is not accepted !")), mtWarning, mbOK);
    return true;
}

void Tdocketing_frm::chooseInvoice()
{
    if (notAcceptedForInvoice(m_newMode ? QVariantMap() : currentRow()))
        return;
    TInvoiceSearchRequest request;
    request.owner = this;
    request.partnerId = m_partnerId;
    request.invoiceTypes = {4, 9, 1, 8, 5, 12, 24, 11, 14, 20, 34, 35, 15, 19, 43, 42, 22, 21};
    request.searchText = e_external->text();
    m_invoiceId = 0;
    ce_invoice->clear();
    if (!TNeighbourServices::ShowInvoiceHeaderSearch(request) || request.chosen.isEmpty())
        return;
    m_invoiceId = request.chosen.first();
    try {
        ce_invoice->setText(RegisterQueryRow(QStringLiteral("select prefix_str(prefix, inv_year, inv_serial) n from "
                                                            "invoice where inv_id = :id"),
                                             {{QStringLiteral("id"), m_invoiceId}})
                                .value(QStringLiteral("N"))
                                .toString());
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

void Tdocketing_frm::b_saveClick()
{
    if (!m_newMode && !m_modifyMode)
        return;
    const bool wasNew = m_newMode;
    if (!writeFiling())
        return;
    if (wasNew) {
        AppMessageDlg(GetLangText(1003510, QStringLiteral("Following voucher has been created: ")) +
                          QStringLiteral("\r") + m_currentNumber,
                      mtInformation, mbOK);
        // The search's range becomes exactly the new number (the dates then do not narrow it).
        if (e_number_from->text().trimmed().isEmpty()) {
            e_number_from->setText(m_currentNumber);
            numberFromEdited();
        } else {
            e_number_to->setText(m_currentNumber);
        }
        m_keptId = 0;
    }
    endEdit();
    if (m_dialogMode) {
        accept();
        return;
    }
    showPage(SearchPage);
    RefreshData();
    selectRow(m_currentId);
}

bool Tdocketing_frm::writeFiling()
{
    const auto refuse = [](int id, const char *text, QWidget *focus) {
        AppMessageDlg(GetLangText(id, QString::fromUtf8(text)), mtWarning, mbOK);
        focus->setFocus();
        return false;
    };
    try {
        if (RegisterQueryRow(QStringLiteral("select prefix_value from prefix where prefix_value = "
                                            "system_str_value('docketing_prefix')"))
                .value(QStringLiteral("PREFIX_VALUE"))
                .toString()
                .isEmpty())
            return refuse(1100606,
                          "Please set the Docketing prefix in %b \"System params - General System Params - Docketing "
                          "prefix\" first !",
                          de_date);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    if (!de_date->dateTime().isValid())
        return refuse(1011119, "Docketing date required !", de_date);
    if (m_typeId <= 0 || ce_type->text().trimmed().isEmpty())
        return refuse(1011120, "Docketing type required !", ce_type);
    if (m_folderId <= 0 || ce_folder->text().trimmed().isEmpty())
        return refuse(1011121, "Docketing folder required !", ce_folder);
    if (m_partnerId <= 0 || ce_partner->text().trimmed().isEmpty())
        return refuse(1011122, "Customer required !", ce_partner);
    if (m_subject->toPlainText().trimmed().isEmpty())
        return refuse(1011123, "Docketing subject required !", m_subject);
    Tdata_mod *dm = Tdata_mod::Instance();
    QList<QPair<QString, QVariant>> params;
    if (m_newMode)
        params.append({QStringLiteral("pDOCKETING_DATE"), de_date->dateTime()});
    else
        params.append({QStringLiteral("pID"), m_currentId});
    params += {{QStringLiteral("pDOCKETING_FOLDER_ID"), m_folderId},
               {QStringLiteral("pDOCKETING_TYPE_ID"), m_typeId},
               {QStringLiteral("pINOUT_TYPE"), rb_incoming->isChecked() ? 1 : 2},
               {QStringLiteral("pSUBJECT"), m_subject->toPlainText()},
               {QStringLiteral("pCUSTOMER_ID"), m_partnerId},
               {QStringLiteral("pUSR_ID"), dm ? dm->LoggedUserData().id : 0},
               {QStringLiteral("pUSR_TO_ACCEPT"), m_accepting && m_approverId > 0 ? QVariant(m_approverId) : QVariant()},
               {QStringLiteral("pEXTERNAL_NUMBER"), e_external->text()},
               {QStringLiteral("pINV_ID"), m_invoiceId > 0 ? QVariant(m_invoiceId) : QVariant()}};
    QVariantMap out;
    try {
        out = RunRegisterProc(m_newMode ? QStringLiteral("INSERT_DOCKETING") : QStringLiteral("UPDATE_DOCKETING"), params,
                              {QStringLiteral("pID"), QStringLiteral("pFILING_NUMBER")});
    } catch (const std::exception &e) {
        if (QString::fromUtf8(e.what()).contains(QLatin1String("20111"))) {
            AppMessageDlg(GetLangText(2204961, QStringLiteral("Egy másik iktatási művelet még nem fejeződött be. A "
                                                              "felírást próbálja meg később!")),
                          mtWarning, mbOK);
            return false;
        }
        ShowRegisterError(this, e);
        return false;
    }
    if (m_newMode) {
        m_currentId = out.value(QStringLiteral("pID")).toInt();
        m_currentNumber = out.value(QStringLiteral("pFILING_NUMBER")).toString();
        e_number->setText(m_currentNumber);
    }
    return true;
}

void Tdocketing_frm::b_deleteClick()
{
    const QVariantMap row = currentRow();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (row.isEmpty() || !b_delete->isEnabled() || !dm || !dm->CheckRight(QStringLiteral("docketing_edit")))
        return;
    const bool deleted = !row.value(QStringLiteral("DELETED")).toString().isEmpty();
    if (AppMessageDlg(deleted ? GetLangText(1001095, QStringLiteral("Visszaállítja a tételt?"))
                              : GetLangText(1001094, QStringLiteral("Törli a tételt?")),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    if (!dm->LockRecord(QStringLiteral("DOCKETING"), m_currentId, windowTitle() + QStringLiteral(" - ") + m_currentNumber,
                        GetLangText(1011093, QStringLiteral("The record is locked by another user!"))))
        return;
    try {
        TZRpcClientDBQuery *q = dm->Q();
        q->Close();
        q->SetSql({QStringLiteral("begin update docketing set deleted = :pdeleted where docketing_id = :pid; commit; "
                                  "end;")});
        SetRegisterParam(*q, QStringLiteral("pdeleted"), deleted ? QVariant() : QVariant(QStringLiteral("y")));
        SetRegisterParam(*q, QStringLiteral("pid"), m_currentId);
        q->ExecSQL();
    } catch (const std::exception &e) {
        dm->UnlockRecord(QStringLiteral("DOCKETING"), m_currentId);
        ShowRegisterError(this, e);
        return;
    }
    dm->UnlockRecord(QStringLiteral("DOCKETING"), m_currentId);
    RefreshData();
}

// --- Entries ---------------------------------------------------------------------------------------------

void Tdocketing_frm::Prepare(int id, const QString &number, bool allowNew, bool allowEdit, bool registerMode, int mode,
                             int invoiceId)
{
    m_givenInvoiceId = registerMode ? 0 : invoiceId;
    m_allowNew = allowNew;
    m_allowEdit = allowEdit;
    m_dialogMode = !registerMode;
    b_ok->setVisible(m_dialogMode);
    m_presetNumber = number;
    if (!number.isEmpty()) {
        QScopedValueRollback<bool> loading(m_loading, true);
        e_number_from->setText(number);
        e_number_to->setText(number);
    }
    if (m_dialogMode && mode == 0) {
        m_givenId = 0;
        openData(true, false);
        return;
    }
    if (m_dialogMode && id > 0 && (mode == 1 || mode == 2)) {
        m_givenId = id;
        m_currentId = id;
        RefreshData();
        openData(false, mode == 1);
        return;
    }
    m_currentId = id;
    // The user's default criteria set, when there is one.
    QString guid, name;
    try {
        Tcrm_Data_Mod *crm = crm_Data_Mod();
        if (crm && crm->GetDefaultSearchCriteria(kDocketingCriteriaFormId, guid, name)) {
            Tsscload_frm form(this);
            form.Set_formid(kDocketingCriteriaFormId);
            if (form.open_ssc(guid))
                applyCriteriaSet(&form);
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    RefreshData();
}

void Tdocketing_frm::keyPressEvent(QKeyEvent *event)
{
    const bool search = pc_docketing->currentIndex() == SearchPage;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (search && event->key() == Qt::Key_Insert) {
        b_newClick();
        return;
    }
    if (search && enter && (event->modifiers() & Qt::ControlModifier)) {
        b_modifyClick();
        return;
    }
    if (search && enter && tv->hasFocus()) {
        emit tv->cellDoubleClicked(tv->currentRow(), 0);
        return;
    }
    if (search && event->key() == Qt::Key_Delete && tv->hasFocus()) {
        b_deleteClick();
        return;
    }
    if (!search && event->key() == Qt::Key_PageUp) {
        Step(-1);
        return;
    }
    if (!search && event->key() == Qt::Key_PageDown) {
        Step(1);
        return;
    }
    TZForm::keyPressEvent(event);
}

void Tdocketing_frm::closeEvent(QCloseEvent *event)
{
    endEdit();
    TZForm::closeEvent(event);
}

void Tdocketing_frm::done(int result)
{
    if (ts_mails->Filing())
        ts_mails->EndFiling(false);
    endEdit();
    // The folder of the data page is proposed for the next filed mails.
    ts_mails->SaveSettings(!ce_folder->text().trimmed().isEmpty() ? m_folderId : 0);
    TZForm::done(result);
}

int ShowDocketing(int id, QString &number, bool allowNew, bool allowEdit, bool registerMode, int mode, int invoiceId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return 0;
    if (!HasRight(QStringLiteral("docketing_view"), false) && !HasRight(QStringLiteral("docketing_edit"), false)) {
        dm->CheckRight(QStringLiteral("docketing_view"));
        dm->CheckRight(QStringLiteral("docketing_edit"));
        return 0;
    }
    Tdocketing_frm window(QApplication::activeWindow());
    window.Prepare(id, number, allowNew, allowEdit, registerMode, mode, invoiceId);
    if (window.exec() != QDialog::Accepted || window.CurrentId() <= 0)
        return 0;
    number = window.CurrentNumber();
    return window.CurrentId();
}

void RegisterDocketingOpeners()
{
    // A document's docketing page opens its filings here: new, modify or details (the
    // same modes). A new filing starts from the invoice and is linked to it.
    TNeighbourServices::DocketingHook() = [](const TDocketingRequest &request) {
        QString number = request.filingNumber;
        return ShowDocketing(request.docketingId, number, request.allowNew, request.allowModify, false,
                             request.mode, request.invoiceId) > 0;
    };
    TModuleOpeners::Register(QStringLiteral("Open_docketing"), [](QWidget *, const QVariantList &) {
        QString number;
        ShowDocketing(0, number, true, true, true, 0);
        return true;
    });
}
