/*
 * Loads the change log of one invoice into two linked grids, and handles whether a supplier
 * invoice may be paid. The history form is built empty; refresh() reads the events and the changed
 * fields in two queries, after which applyItemFilter() picks the fields of the current event from
 * memory without asking the server again. For payability, the check reads a flag and a memo from
 * the server before a payment, and the second form writes both back through b_okClick().
 * RegisterInvoiceHistoryServices() publishes these functions as slots and named openers, so it has
 * to run before they are called that way.
 */
#include "invoicing/cash/invoicehistory.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace inv = qiro::invoicing;

namespace {

// Events holding a print correction are shown only to users with the right to see them.
const char kPrintCorrectionVisible[] =
    "(not exists (select 1 from invoice_modify_item p where p.invoice_modify_id = %1.invoice_modify_id and "
    "p.action = 'P') or get_sm_right((select f.functioncode_id from sm_functioncode f where f.functioncode = "
    "'invoice_correction_for_print'), null, null, null, null, null) = 1)";

// Text of one grid cell. Date-times get a fixed pattern instead of Qt's default text; hh without
// an am/pm marker counts 24 hours, so 2:05 pm reads 14:05:00. A null value gives an empty cell.
QString CellText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
    return value.toString();
}

} // namespace

// Builds the widgets and connections but loads no rows; the grids stay empty until refresh() is
// called.
Tinvoice_history_frm::Tinvoice_history_frm(int invoiceId, const QString &invoiceNumber, QWidget *owner)
    : TZForm(owner), m_invoiceId(invoiceId)
{
    SetName(QStringLiteral("invoice_history_frm"));
    setWindowTitle(GetLangText(1000352, QStringLiteral("Repair history")));
    e_invoice_number = new QLineEdit(invoiceNumber, this);
    e_invoice_number->setObjectName(QStringLiteral("e_invoice_number"));
    e_invoice_number->setReadOnly(true);
    // The captions are in the order in which refresh() fills the cells, so a column added or moved
    // here needs the same change in its list of names.
    tv_head = inv::NewReadOnlyGrid(this, "tv_head",
                      {GetLangText(0, QStringLiteral("Időrendi sorrend")),
                       GetLangText(1005704, QStringLiteral("Módosítás dátuma")),
                       GetLangText(2002062, QStringLiteral("Ügyintéző")),
                       GetLangText(1000614, QStringLiteral("Számítógép név")), GetLangText(1000615, QStringLiteral("IP cím"))});
    // These captions go with the list of names in applyItemFilter(), again by position.
    tv_items = inv::NewReadOnlyGrid(this, "tv_items",
                       {GetLangText(1005091, QStringLiteral("Fejléc")) + QLatin1Char('/') +
                            GetLangText(1003223, QStringLiteral("Tételszám")),
                        GetLangText(1000349, QStringLiteral("Napló típus")),
                        GetLangText(1012576, QStringLiteral("Adat megnevezése")),
                        GetLangText(1012564, QStringLiteral("Régi érték:")), GetLangText(1012565, QStringLiteral("Új érték:"))});
    b_print = inv::NewButton(this, "b_print", 1000934, "&Nyomtatás");
    b_export = inv::NewButton(this, "b_export", 1001140, "&Exportálás");
    b_close = inv::NewButton(this, "b_close", 1000037, "Close");
    auto *top = new QFormLayout;
    top->addRow(GetLangText(1003132, QStringLiteral("Számlaszám")), e_invoice_number);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_print);
    buttons->addWidget(b_export);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tv_head, 1);
    layout->addWidget(tv_items, 1);
    layout->addLayout(buttons);
    // Starting size. It has to be set ahead of LoadFormDimensions() below, otherwise it would
    // override what that call restores.
    resize(820, 560);
    // refresh() resizes the grid and moves the current cell, which can emit this signal while rows
    // are still being filled. The flag holds the filter back until refresh() runs it once at the
    // end.
    connect(tv_head, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_refreshing)
            applyItemFilter();
    });
    // The grid that had the focus last is framed, and it is the one printed or exported.
    for (QTableWidget *grid : {tv_head, tv_items}) {
        grid->setFrameShape(QFrame::Box);
        grid->setLineWidth(grid == tv_head ? 1 : 0);
    }
    // The signal belongs to the application and reports focus changes in other windows too.
    // Passing this as context ends the connection when the form is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Clicking a button moves the focus to something that is neither grid. Leaving the frames
        // alone then lets the print and export buttons still find the grid the user was in.
        if (now != tv_head && now != tv_items)
            return;
        tv_head->setLineWidth(now == tv_head ? 1 : 0);
        tv_items->setLineWidth(now == tv_items ? 1 : 0);
    });
    // The line width doubles as the stored choice: above 0 on tv_items means that grid had the
    // focus last, otherwise tv_head is taken. A change to the frames' look must keep 0 for the
    // grid not chosen.
    auto output = [this](bool print) {
        QTableWidget *grid = tv_items->lineWidth() > 0 ? tv_items : tv_head;
        ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), print, !print);
    };
    connect(b_print, &QPushButton::clicked, this, [output] { output(true); });
    connect(b_export, &QPushButton::clicked, this, [output] { output(false); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
}

// Reloads both lists, selects the latest event and shows its fields. Both lists must be replaced
// before the filter runs, because it matches one against the other by invoice_modify_id.
void Tinvoice_history_frm::refresh()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_refreshing = true;
    // Fields of the invoice's events in one go. A change without item_id is labelled as the
    // header, one with it as the item caption plus item number, or plus the raw id when no
    // inv_item row is found. Field captions are looked up as table prefix plus upper-case name, so
    // quantity on an item is searched as INV_ITEM.QUANTITY; without a caption the raw name is
    // shown.
    m_fields = FormatQueryRows(
        dm->GetAppSession(),
        QStringLiteral("select i.invoice_modify_id, decode(i.action, 'D', :delstr, 'P', :printmodstr, :modstr) action, "
                       "case when i.item_id is null then :headstr else :itemstr || ': ' || nvl((select '' || "
                       "ii.item_no from inv_item ii where ii.invitem_id = i.item_id), '' || i.item_id) end item_no, "
                       "nvl((select n.description from params_name n where n.table_id = 'TABLE_FIELDS' and n.lang_id "
                       "= 1 and n.record_guid = case when i.item_id is null then 'INVOICE.' else 'INV_ITEM.' end || "
                       "upper(i.fieldname)), i.fieldname) fieldname, i.old_value, i.new_value "
                       "from invoice_modify_item i, invoice_modify_head h where h.invoice_modify_id = "
                       "i.invoice_modify_id and h.inv_id = :invid and ") +
            QString::fromLatin1(kPrintCorrectionVisible).arg(QStringLiteral("i")) +
            QStringLiteral(" order by i.invoice_modify_id, i.invoice_modify_item_id"),
        {{QStringLiteral("invid"), m_invoiceId},
         {QStringLiteral("delstr"), GetLangText(1000356, QStringLiteral("Törlés"))},
         {QStringLiteral("modstr"), GetLangText(1000355, QStringLiteral("Módosítás"))},
         {QStringLiteral("printmodstr"), GetLangText(1012649, QStringLiteral("Nyomtatási javítás"))},
         {QStringLiteral("headstr"), GetLangText(1005091, QStringLiteral("Fejléc"))},
         {QStringLiteral("itemstr"), GetLangText(1003223, QStringLiteral("Tételszám"))}});
    // The same visibility condition is applied here to the head row, so an event hidden from this
    // list has its fields left out above as well, including those that are not print corrections.
    // The left joins keep events whose user or terminal row is missing. The event id is selected
    // twice: once as the visible order column, once as the key for the filter.
    m_events = FormatQueryRows(
        dm->GetAppSession(),
        QStringLiteral("select h.invoice_modify_id chronological_order, h.invoice_modify_id, h.modify_date, "
                       "get_user_name(h.usr_id) || ' - ' || u.login_name username, t.computer_name computer, "
                       "t.ip_address from invoice_modify_head h left join usr u on u.usr_id = h.usr_id "
                       "left join terminal t on t.terminal_id = h.terminal_id where h.inv_id = :invid and ") +
            QString::fromLatin1(kPrintCorrectionVisible).arg(QStringLiteral("h")) +
            QStringLiteral(" order by h.modify_date, h.invoice_modify_id"),
        {{QStringLiteral("invid"), m_invoiceId}});
    tv_head->setRowCount(int(m_events.size()));
    for (int r = 0; r < m_events.size(); ++r) {
        // Row r of the grid is entry r of m_events. applyItemFilter() relies on this to get from
        // the current row to the event id, so the grid must not be sorted on its own.
        const QVariantMap &e = m_events.at(r);
        int c = 0;
        for (const char *name : {"chronological_order", "modify_date", "username", "computer", "ip_address"})
            tv_head->setItem(r, c++, new QTableWidgetItem(CellText(e.value(QString::fromLatin1(name)))));
    }
    // The query sorts by date, so the last row is the newest event: with 3 events, row 2 is
    // selected. With no events there is no cell to select.
    if (!m_events.isEmpty())
        tv_head->setCurrentCell(int(m_events.size()) - 1, 0);
    m_refreshing = false;
    // Called directly because the signal was held back above, and also needed with no events, to
    // empty the lower grid.
    applyItemFilter();
}

// Rebuilds the lower grid from m_fields; the server is not asked.
void Tinvoice_history_frm::applyItemFilter()
{
    const int current = tv_head->currentRow();
    // Without a current row, or with a row beyond the list, the id becomes -1, which matches no
    // event, and the grid ends up empty.
    const int eventId = current >= 0 && current < m_events.size()
                            ? m_events.at(current).value(QStringLiteral("invoice_modify_id")).toInt()
                            : -1;
    tv_items->setRowCount(0);
    for (const QVariantMap &f : std::as_const(m_fields)) {
        if (f.value(QStringLiteral("invoice_modify_id")).toInt() != eventId)
            continue;
        // The row count before the insert is the index of the new last row, so the fields keep the
        // order of the query.
        const int r = tv_items->rowCount();
        tv_items->insertRow(r);
        int c = 0;
        for (const char *name : {"item_no", "action", "fieldname", "old_value", "new_value"})
            tv_items->setItem(r, c++, new QTableWidgetItem(CellText(f.value(QString::fromLatin1(name)))));
    }
}

// The focus starts in the event list, so the arrow keys can step through the events at once and
// the focus handler frames that grid as the one to print.
void Tinvoice_history_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    tv_head->setFocus();
}

void Tinvoice_history_frm::closeEvent(QCloseEvent *event)
{
    // Without a CRM data module the dimensions are not saved, just as the constructor does not
    // load them.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::closeEvent(event);
}

// One system parameter switches the payability feature; the check before paying and the slot for
// the other areas both read it through here.
bool IsSupplierPayabilityCheckOn()
{
    return Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("supplier_invoices_not_payable_by_default"));
}

// Asks the server first and the user only when the invoice is not marked payable. With the feature
// off it returns true without any server call.
bool CheckSupplierInvoicePayable(int invoiceId, const QString &invoiceGuid)
{
    if (!IsSupplierPayabilityCheckOn())
        return true;
    TZRpcClientDBSession *session = Tdata_mod::Instance()->GetAppSession();
    // The invoice is identified by guid, by id or by both; an id of 0 means there is none and goes
    // out as null instead of as the number 0.
    const QVariant flag = RunFormatProc(session, QStringLiteral("check_if_sup_inv_is_payable"),
                                        {{QStringLiteral("pINV_GUID"), invoiceGuid},
                                         {QStringLiteral("pINV_ID"), invoiceId == 0 ? QVariant() : QVariant(invoiceId)}},
                                        QStringLiteral("oPAYABLE_FLAG"));
    // Any non-empty flag counts as payable, not just "y". This fits b_okClick(), which writes an
    // empty text for not payable.
    if (!flag.isNull() && !flag.toString().isEmpty())
        return true;
    // RunFormatProc() hands back one named output, so the memo takes a second call with the same
    // inputs. It is made only when the question has to be asked.
    const QString memo = RunFormatProc(session, QStringLiteral("check_if_sup_inv_is_payable"),
                                       {{QStringLiteral("pINV_GUID"), invoiceGuid},
                                        {QStringLiteral("pINV_ID"), invoiceId == 0 ? QVariant() : QVariant(invoiceId)}},
                                       QStringLiteral("oPAYABLE_MEMO"))
                             .toString();
    // An empty memo drops the whole remark with its caption, leaving nothing after the question.
    const QString memoLines =
        memo.isEmpty() ? QString()
                       : FormatB(GetLangText(4000123, QStringLiteral("%b%bKifizethetőséggel kapcsolatos megjegyzés:%b%s")),
                                 {memo});
    return AppMessageDlg(FormatB(GetLangText(4000124, QStringLiteral("Figyelem! Ez a számla még nem kifizethető "
                                                                     "státuszban van! Mégis kifizeti?%s")),
                                 {memoLines}),
                         mtConfirmation, mbYes | mbNo) != mrNo;
}

// Keeps a reference to info, not a copy, so the caller's struct must outlive the form. The struct
// is changed in b_okClick() only, so a cancel leaves it as it was.
Tinvoice_payable_info_frm::Tinvoice_payable_info_frm(TInvoicePayableInfo &info, QWidget *owner)
    : TZForm(owner), m_info(info)
{
    SetName(QStringLiteral("invoice_payable_info_frm"));
    setWindowTitle(GetLangText(4000079, QStringLiteral("Számla kifizethetőség")));
    l_number = new QLabel(GetLangText(1003188, QStringLiteral("Bill number ")) + info.invoiceNumber, this);
    // Radio buttons with the same parent exclude one another by default, so checking one clears
    // the other and reading rb_yes alone gives the answer.
    rb_yes = new QRadioButton(GetLangText(2102476, QStringLiteral("Igen")), this);
    rb_yes->setObjectName(QStringLiteral("rb_yes"));
    rb_no = new QRadioButton(GetLangText(2102477, QStringLiteral("Nem")), this);
    rb_no->setObjectName(QStringLiteral("rb_no"));
    (info.payable ? rb_yes : rb_no)->setChecked(true);
    m_memo = new QPlainTextEdit(info.memo, this);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    b_ok = inv::NewButton(this, "b_ok", 1000035, "Rendben");
    b_cancel = inv::NewButton(this, "b_cancel", 1000036, "Mégsem");
    b_history = inv::NewButton(this, "b_history", 4000297, "Eseménynapló");
    b_hint = new QPushButton(QStringLiteral("?"), this);
    b_hint->setObjectName(QStringLiteral("b_hint"));
    auto *answer = new QHBoxLayout;
    answer->addWidget(rb_yes);
    answer->addWidget(rb_no);
    answer->addWidget(b_hint);
    auto *form = new QFormLayout;
    form->addRow(l_number);
    form->addRow(GetLangText(4000080, QStringLiteral("A számla kifizethető?")), answer);
    form->addRow(GetLangText(4000239, QStringLiteral("Megjegyzés")), m_memo);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_history);
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Read-only use keeps the memo selectable and the history and hint buttons working; hiding OK
    // removes the button that leads to the write.
    if (info.readOnly) {
        for (QWidget *w : std::initializer_list<QWidget *>{rb_yes, rb_no})
            w->setEnabled(false);
        m_memo->setReadOnly(true);
        b_ok->hide();
    }
    connect(b_hint, &QPushButton::clicked, this, [] {
        AppMessageDlg(GetLangText(4000125, QStringLiteral("Ha a számla kifizetés nem engedélyezett, akkor "
                                                          "kiegyelnlítéskor figyelmeztető üzenet fog megjelenni.")),
                      mtInformation, mbOK);
    });
    connect(b_history, &QPushButton::clicked, this, [this] {
        // The history is looked up by invoice id, so for an invoice without one the button does
        // nothing.
        if (m_info.invoiceId != 0)
            ShowInvoiceHistory(this, m_info.invoiceId, m_info.invoiceNumber);
    });
    connect(b_ok, &QPushButton::clicked, this, &Tinvoice_payable_info_frm::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

void Tinvoice_payable_info_frm::b_okClick()
{
    const bool payable = rb_yes->isChecked();
    const QString memo = m_memo->toPlainText();
    inv::WriteAndAccept(this, [&] {
        // Confirming unchanged values makes no server call, but still closes through the same
        // path.
        if (payable != m_info.payable || memo != m_info.memo)
            RunFormatProc(Tdata_mod::Instance()->GetAppSession(), QStringLiteral("write_sup_inv_payable_info"),
                          {{QStringLiteral("pINV_GUID"), m_info.invoiceGuid},
                           {QStringLiteral("pINV_ID"), m_info.invoiceId == 0 ? QVariant() : QVariant(m_info.invoiceId)},
                           {QStringLiteral("pPAYABLE_FLAG"), payable ? QStringLiteral("y") : QString()},
                           {QStringLiteral("pPAYABLE_MEMO"), memo}});
        // The caller's struct is updated after the procedure call, so an exception from it leaves
        // the old values in place.
        m_info.payable = payable;
        m_info.memo = memo;
        return true;
    });
}

bool EditInvoicePayableInfo(TInvoicePayableInfo &info)
{
    // The form lives on the stack and exec() blocks, which keeps the reference to info valid for
    // its whole life. Without an owner the active window becomes the parent.
    Tinvoice_payable_info_frm form(info, info.owner ? info.owner : QApplication::activeWindow());
    return form.exec() == QDialog::Accepted;
}

// Connects the functions above to the callers that reach them by slot or by name.
void RegisterInvoiceHistoryServices()
{
    TInvoicingServices::EditInvoicePayableInfoSlot() = [](TInvoicePayableInfo &request) {
        return EditInvoicePayableInfo(request);
    };
    // The payability band, filter and buttons of the other areas follow the same flag as
    // the payments' warning.
    TInvoicingServices::IsInvoicePayableInfoUsedSlot() = [] { return IsSupplierPayabilityCheckOn(); };
    // The invoice search's call: {payable, memo, invoice number, invoice id}.
    TModuleOpeners::Register(QStringLiteral("EditInvoicePayableInfo"), [](QWidget *owner, const QVariantList &args) {
        // Arguments are read by position, and QVariantList::value() gives a default for a missing
        // one, so a short list does not fail. The guid is not filled in, so the invoice is found
        // by its id. The caller gets back only whether the form was accepted; the edited values
        // stay in this local struct.
        TInvoicePayableInfo info;
        info.owner = owner;
        info.payable = args.value(0).toBool();
        info.memo = args.value(1).toString();
        info.invoiceNumber = args.value(2).toString();
        info.invoiceId = args.value(3).toInt();
        return EditInvoicePayableInfo(info);
    });
    // The cash item's check of a supplier invoice: {invoice id}.
    TModuleOpeners::Register(QStringLiteral("CheckSupplierInvoicePayable"), [](QWidget *, const QVariantList &args) {
        // A missing id reads as 0, which the check sends as null.
        return CheckSupplierInvoicePayable(args.value(0).toInt(), QString());
    });
}
