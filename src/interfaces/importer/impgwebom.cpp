/*
 * Shows and edits the labour, parts and expense lines of one repair, which live in three data sets
 * of the shared TIMP_GWEDM module. The claim window opens the details window on a page; its
 * buttons pick that page's data set, make the focused line the current record and hand over to a
 * line dialog, of which the expense one is defined here. After a change CountPage adds the page up
 * again with the percentage typed there, which also goes into the claim. Deleting and accepting
 * call the data module first and touch the local set afterwards, so a failed call leaves the shown
 * lines as they were.
 */
#include "interfaces/importer/impgwebom.h"

#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/currencyinput.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "interfaces/core/gwebomtotals.h"
#include "interfaces/importer/impgweclaim.h"
#include "interfaces/importer/impgwedm.h"
#include "interfaces/importer/impgwelabourline.h"
#include "interfaces/importer/impgwepartline.h"
#include "interfaces/importer/yrcgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "workshop/wsdata.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace md = qiro::masterdata;
using qiro::workshop::WsButton;
using qiro::workshop::WsShowError;

namespace {

// Holds what differs between the three pages, so that counting, deleting and accepting can share
// one code path. A page number from 1 to 3 is used as index page - 1, so the order must stay that
// of the tabs and of lines().
struct GbPage
{
    // Apart from kind, the letter passed to the data module, these are field names. Expenses use
    // one field for both amounts and for the unit value, so accepting a quantity of 0.5 on an
    // expense of 200 makes ACCEPTED 100.
    const char *kind, *id, *dealerAmount, *importerAmount, *unitValue;
};

// Labour, parts, misc: line kind, line id, the dealer's and the importer's amount and the
// unit value an accepted quantity is worth.
const GbPage gbPages[3] = {{"L", "LABOUR_DATA_ID", "COST", "IMP_COST", "LABOUR_RATE"},
                           {"P", "PARTS_DATA_ID", "COST", "IMP_COST", "PART_PRICE"},
                           {"M", "EXPENSE_DATA_ID", "EXPENSE_AMOUNT", "EXPENSE_AMOUNT", "EXPENSE_AMOUNT"}};

QString gbMoney(double value)
{
    return FormatNumberText(YrcMoneyFormat(), value);
}

// Read-only because the amounts are results: CountPage and ShowBillOfMaterials fill them, and
// nothing here reads them back.
TZEdit *gbAmount(QWidget *parent, const QString &name)
{
    auto *e = new TZEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

md::TRegisterColumn gbMoneyColumn(const char *field, int textId, const char *caption)
{
    md::TRegisterColumn c = YrcColumn(field, textId, caption);
    c.displayFormat = YrcMoneyFormat();
    return c;
}

} // namespace

// The dialog is built once and then reused. The expense codes are copied into the combo box at
// this moment, so the code list has to be loaded before, and a later reload of it does not show up
// here. A closed list leaves just the empty entry.
TIMP_GWE_Witem_misc_frm::TIMP_GWE_Witem_misc_frm(TIMP_GWE_Workform_frm *claim, QWidget *owner)
    : TZForm(owner), m_claim(claim)
{
    SetName(QStringLiteral("IMP_GWE_Witem_misc_frm"));
    setWindowTitle(GetLangText(2060087, QStringLiteral("Miscellaneous Expenses")));
    lcb_expenseCode = new QComboBox(this);
    lcb_expenseCode->setObjectName(QStringLiteral("lcb_expenseCode"));
    const TZRpcClientDBDataset &codes = TIMP_GWEDM::Instance()->mem_expense_code;
    // The empty entry at index 0 means that no code is chosen; ShowLine falls back to it.
    lcb_expenseCode->addItem(QString(), QString());
    for (int r = 0; codes.Active() && r < codes.RecordCount(); ++r)
        lcb_expenseCode->addItem(YrcValueAt(codes, r, "DESCRIPTION").toString(), YrcValueAt(codes, r, "CODE"));
    // Marked first: the OK check names the empty fields in the order the dialog shows them.
    MarkRequiredControl(lcb_expenseCode);
    const auto edit = [this](const char *name, int maxLength, bool number) {
        auto *e = new TZEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        if (number) {
            auto *v = new QDoubleValidator(0, 1e9, 2, e);
            v->setNotation(QDoubleValidator::StandardNotation);
            v->setLocale(QLocale::c());
            e->setValidator(v);
        }
        return e;
    };
    e_invoice = edit("e_invoice", 6, false);
    e_hours = YrcAmountEdit(this, "e_hours", 3);
    e_days = edit("e_days", 3, true);
    e_amount = YrcAmountEdit(this, "e_amount", 9);
    e_amount->Required()->SetRequired(true);
    e_description = edit("e_description", 40, false);
    e_description->Required()->SetRequired(true);
    auto *form = new QFormLayout;
    form->addRow(GetLangText(2060083, QStringLiteral("Expense Code")), lcb_expenseCode);
    form->addRow(GetLangText(2060069, QStringLiteral("Invoice Number")), e_invoice);
    form->addRow(GetLangText(9810004, QStringLiteral("Hodiny")), e_hours);
    form->addRow(GetLangText(2060084, QStringLiteral("Days")), e_days);
    form->addRow(GetLangText(2060085, QStringLiteral("Expense Amount")), e_amount);
    form->addRow(GetLangText(2060086, QStringLiteral("Description")), e_description);
    btnOk = WsButton(this, "btnOk", 2060070, QStringLiteral("Ok"));
    btnCancel = WsButton(this, "btnCancel", 2060071, QStringLiteral("Cancel"));
    btnOk->setDefault(true);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(btnOk);
    row->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(row);
    // The dialog closes only once the line is written. After a missing field or a failed write it
    // stays open with the input kept.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (saveLine())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// One dialog object is used again and again, so the fields are emptied first and then, for an
// existing line, filled from the current record. The caller must have made the wanted line current
// with SetRecNo.
bool TIMP_GWE_Witem_misc_frm::ShowLine(int mode)
{
    m_mode = mode;
    lcb_expenseCode->setCurrentIndex(0);
    for (TZEdit *e : {e_invoice, e_description})
        e->clear();
    e_days->setText(QStringLiteral("0"));
    for (TZCustomNumEdit *e : {e_hours, e_amount})
        e->SetValue(0);
    TZRpcClientDBDataset &m = TIMP_GWEDM::Instance()->mem_expense_data;
    if (mode != 0 && m.Active() && !m.IsEmpty()) {
        // RecNo counts from 1 and YrcValueAt from 0, hence the minus one: record 3 is read at
        // position 2.
        const auto v = [&m](const char *f) { return YrcValueAt(m, m.RecNo() - 1, f).toString(); };
        // findData gives -1 for a code that is not in the list. max turns this into 0, the empty
        // entry, and the required check then asks for a code before a save.
        lcb_expenseCode->setCurrentIndex(std::max(0, lcb_expenseCode->findData(v("EXPENSE_CODE"))));
        e_invoice->setText(v("BILL_INVOICE_NUMBER"));
        e_hours->SetValue(YrcValueAt(m, m.RecNo() - 1, "EXPENSE_HOURS").toDouble());
        e_days->setText(v("EXPENSE_DAYS"));
        e_amount->SetValue(YrcValueAt(m, m.RecNo() - 1, "EXPENSE_AMOUNT").toDouble());
        e_description->setText(v("EXPENSE_DESCRIPTION"));
    }
    return ShowModal() == QDialog::Accepted;
}

// Posts the input to the local expense set and then has the data module write it. The write call
// is given the repair id alone, so the posted record is what carries the values.
bool TIMP_GWE_Witem_misc_frm::saveLine()
{
    if (m_mode == 2)
        return false;
    if (!Tdata_mod::CheckRequiredFieldsFilled(this))
        return false;
    TIMP_GWEDM &dm = *TIMP_GWEDM::Instance();
    TZRpcClientDBDataset &m = dm.mem_expense_data;
    // Append starts a new record; Edit changes the current one, from which ShowLine filled the
    // fields.
    if (m_mode == 0)
        m.Append();
    else
        m.Edit();
    // A field that the data set does not have is skipped without a message.
    const auto set = [&m](const char *f, const QVariant &v) {
        if (TField *field = m.FindField(QString::fromLatin1(f)))
            field->SetValue(v);
    };
    set("EXPENSE_CODE", lcb_expenseCode->currentData());
    set("BILL_INVOICE_NUMBER", e_invoice->text());
    set("EXPENSE_HOURS", e_hours->Value());
    set("EXPENSE_DAYS", e_days->text().toDouble());
    set("EXPENSE_AMOUNT", e_amount->Value());
    set("EXPENSE_DESCRIPTION", e_description->text());
    m.Post();
    try {
        dm.ImpGweWriteExpenseLine(m_claim->RepairDetailId);
        return true;
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
}

// Builds the three pages in one loop over arrays indexed 0 to 2. The claim's AccessMode must be
// set before this runs, as it decides here whether the importer's box is visible.
TIMP_GWE_Workform_Details_frm::TIMP_GWE_Workform_Details_frm(TIMP_GWE_Workform_frm *claim)
    : TZForm(claim), m_claim(claim)
{
    SetName(QStringLiteral("IMP_GWE_Workform_Details_frm"));
    setWindowTitle(GetLangText(2060098, QStringLiteral("Bill Of Materials")));
    TIMP_GWEDM &dm = *TIMP_GWEDM::Instance();
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    const QList<md::TRegisterColumn> columns[3] = {
        {YrcColumn("LABOUR_TYPE_STR", 2060048, "Type"), YrcColumn("SCHEDULED_LABOUR_CODE", 2060049, "Code"),
         YrcColumn("LABOUR_DESCRIPTION", 0, "Popis"), YrcColumn("LABOUR_HOURS", 2060032, "Hours"),
         gbMoneyColumn("ACCEPTED_QUANTITY", 0, "Akcept.mn."), gbMoneyColumn("cost", 2060033, "Cost"),
         gbMoneyColumn("ACCEPTED", 0, "Preplatené"), YrcColumn("TECHNICIAN_NAME", 2060050, "Technicial"),
         YrcColumn("BILL_INVOICE_NUMBER", 2060047, "Invoice No.")},
        {YrcColumn("PART_TYPE_IND_STR", 2060048, "Type"), YrcColumn("CAUSAL_PART_IND", 2060036, "Csl"),
         YrcColumn("PART_NUMBER_BASE", 2060034, "FINIS"), YrcColumn("PART_DESCRIPTION", 0, "Popis"),
         YrcColumn("PART_QUANTITY", 2060035, "Qty"), gbMoneyColumn("ACCEPTED_QUANTITY", 0, "Akcept.mn."),
         gbMoneyColumn("PART_PRICE", 2060054, "Unit Price"), gbMoneyColumn("COST", 2060033, "Cost"),
         gbMoneyColumn("ACCEPTED", 0, "Preplatené"), YrcColumn("BILL_INVOICE_NUMBER", 2060047, "Invoice No."),
         YrcColumn("MARKUP_APPLIED_IND", 2060053, "Mark?", false)},
        {YrcColumn("BILL_INVOICE_NUMBER", 2060047, "Invoice No."), YrcColumn("EXPENSE_CODE", 2060049, "Code"),
         YrcColumn("EXPENSE_DESCRIPTION", 0, "Popis"), YrcColumn("EXPENSE_DAYS", 2060051, "Days"),
         YrcColumn("EXPENSE_HOURS", 2060032, "Hours"), gbMoneyColumn("EXPENSE_AMOUNT", 2060052, "Amount"),
         gbMoneyColumn("ACCEPTED", 0, "Preplatené")}};
    TZRpcClientDBDataset *sets[3] = {&dm.mem_labour_data, &dm.mem_parts_data, &dm.mem_expense_data};
    const std::pair<int, const char *> captions[3] = {{2060027, "Labour"}, {2060028, "Parts"}, {2060029, "Misc"}};
    const bool admin = claim->AccessMode == 1;
    for (int p = 0; p < 3; ++p) {
        // The view receives a bare pointer to the source, so the window keeps the source as a
        // member.
        m_sources[p] = std::make_unique<TDataSource>();
        m_sources[p]->SetDataSet(sets[p]);
        auto *page = new QWidget(pages);
        grid[p] = new TZcxGrid(page);
        grid[p]->setObjectName(QStringLiteral("grid%1").arg(p + 1));
        tv[p] = md::CreateRegisterView(grid[p], columns[p], m_sources[p].get());
        connect(tv[p], &QAbstractItemView::doubleClicked, this, [this] { EditBomLine(2); });
        auto *dealer = new QGroupBox(GetLangText(9810010, QStringLiteral("Dealer")), page);
        auto *df = new QFormLayout(dealer);
        e_requested[p] = gbAmount(dealer, QStringLiteral("e_requested%1").arg(p + 1));
        e_accepted[p] = gbAmount(dealer, QStringLiteral("e_accepted%1").arg(p + 1));
        e_dawa[p] = new TZEdit(dealer);
        e_dawa[p]->setObjectName(QStringLiteral("e_dawa%1").arg(p + 1));
        e_dawa[p]->setMaxLength(2);
        // Limits the percentage to 0 to 99. The field can still be empty while someone types, and
        // then counts as 0.
        e_dawa[p]->setValidator(new QIntValidator(0, 99, e_dawa[p]));
        e_afterDawa[p] = gbAmount(dealer, QStringLiteral("e_afterDawa%1").arg(p + 1));
        df->addRow(GetLangText(2060055, QStringLiteral("Igényelt")), e_requested[p]);
        df->addRow(GetLangText(2060039, QStringLiteral("Akcepted")), e_accepted[p]);
        df->addRow(GetLangText(0, QStringLiteral("DAWA%")), e_dawa[p]);
        df->addRow(GetLangText(0, QStringLiteral("Požad.DAWA")), e_afterDawa[p]);
        m_importerComments[p] = new QPlainTextEdit(page);
        m_importerComments[p]->setReadOnly(true);
        auto *importer = new QGroupBox(GetLangText(0, QStringLiteral("Importér")), page);
        gb_importer[p] = importer;
        auto *imf = new QFormLayout(importer);
        e_impRequested[p] = gbAmount(importer, QStringLiteral("e_impRequested%1").arg(p + 1));
        e_impPaid[p] = gbAmount(importer, QStringLiteral("e_impPaid%1").arg(p + 1));
        e_impAfterDawa[p] = gbAmount(importer, QStringLiteral("e_impAfterDawa%1").arg(p + 1));
        m_fordComments[p] = new QPlainTextEdit(importer);
        m_fordComments[p]->setReadOnly(true);
        imf->addRow(GetLangText(2060055, QStringLiteral("Igényelt")), e_impRequested[p]);
        imf->addRow(GetLangText(2060056, QStringLiteral("Átfizetett")), e_impPaid[p]);
        imf->addRow(GetLangText(0, QStringLiteral("Požad.DAWA")), e_impAfterDawa[p]);
        imf->addRow(m_fordComments[p]);
        importer->setVisible(admin);
        auto *side = new QHBoxLayout;
        side->addWidget(dealer, 1);
        side->addWidget(m_importerComments[p], 1);
        side->addWidget(importer, 1);
        auto *pl = new QVBoxLayout(page);
        pl->addWidget(grid[p], 1);
        pl->addLayout(side);
        pages->addTab(page, GetLangText(captions[p].first, QString::fromUtf8(captions[p].second)));
        // textChanged also fires for setText, so m_loading keeps the filling in
        // ShowBillOfMaterials from marking the claim as modified. A typed percentage goes into the
        // claim at once; the claim's SaveClaim stores it later.
        connect(e_dawa[p], &QLineEdit::textChanged, this, [this, p] {
            if (m_loading)
                return;
            const int dawa = qRound(e_dawa[p]->text().toDouble());
            (p == 0 ? m_claim->LabourDawa : p == 1 ? m_claim->PartDawa : m_claim->MiscDawa) = dawa;
            m_claim->Modified = true;
            CountPage(p + 1);
        });
    }
    btnNew = WsButton(this, "btnNew", 2050059, QStringLiteral("New"));
    btnEdit = WsButton(this, "btnEdit", 2050060, QStringLiteral("Edit"));
    btnDelete = WsButton(this, "btnDelete", 2060042, QStringLiteral("Delete"));
    btnAccept = WsButton(this, "btnAccept", 0, QStringLiteral("Neakceptovať/Akceptovať"));
    btnView = WsButton(this, "btnView", 2050107, QStringLiteral("Náhľad"));
    btnCancel = WsButton(this, "btnCancel", 2060071, QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {btnNew, btnEdit, btnDelete, btnAccept, btnView})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    resize(1200, 640);
    connect(btnNew, &QPushButton::clicked, this, [this] { EditBomLine(0); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { EditBomLine(1); });
    connect(btnView, &QPushButton::clicked, this, [this] { EditBomLine(2); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteLine(); });
    connect(btnAccept, &QPushButton::clicked, this, [this] { AcceptQuantity(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The right to edit depends on the claim, not on the page. ShowBillOfMaterials emits this
    // signal by hand to run the same code on opening.
    connect(pages, &QTabWidget::currentChanged, this, [this] {
        const bool editable = m_claim->ClaimStatus < 2 || m_claim->AccessMode == 1;
        btnNew->setEnabled(editable);
        btnEdit->setEnabled(editable);
    });
    m_misc = std::make_unique<TIMP_GWE_Witem_misc_frm>(claim, this);
    m_part = std::make_unique<TIMP_GWE_Witem_part_frm>(claim, this);
    m_labour = std::make_unique<TIMP_GWE_Witem_labour_frm>(claim, this);
}

// Defined here, where the dialog classes held by unique_ptr are complete; the header only declares
// them, and deleting them needs the full types.
TIMP_GWE_Workform_Details_frm::~TIMP_GWE_Workform_Details_frm() = default;

// Pages count from 1 here; a number other than 1 or 2 gives the expenses.
TZRpcClientDBDataset &TIMP_GWE_Workform_Details_frm::lines(int page) const
{
    TIMP_GWEDM &dm = *TIMP_GWEDM::Instance();
    return page == 1 ? dm.mem_labour_data : page == 2 ? dm.mem_parts_data : dm.mem_expense_data;
}

// Translates the focused row of the view into a position in the data set, counted from 0. It gives
// -1 when no row is focused, which the callers take as nothing to do.
int TIMP_GWE_Workform_Details_frm::currentPosition(int page) const
{
    const int row = tv[page - 1]->FocusedRowIndex();
    return row >= 0 ? tv[page - 1]->RowPosition(row) : -1;
}

// Fills all three pages from the claim and the visit before the modal show, whichever page is
// asked for. This is repeated at each opening because the claim window may have moved to another
// repair in between.
void TIMP_GWE_Workform_Details_frm::ShowBillOfMaterials(int page)
{
    pages->setCurrentIndex(page - 1);
    btnAccept->setVisible(m_claim->ClaimStatus == 4 && m_claim->AccessMode == 1);
    // Lines can be changed in status 0 and 1, and with AccessMode 1 in any status.
    const bool editable = m_claim->ClaimStatus < 2 || m_claim->AccessMode == 1;
    btnDelete->setEnabled(editable);
    m_loading = true;
    const int dawa[3] = {m_claim->LabourDawa, m_claim->PartDawa, m_claim->MiscDawa};
    TIMP_GWEDM &dm = *TIMP_GWEDM::Instance();
    const auto visit = [&dm](const char *f) { return YrcValueAt(dm.mem_visit_data, 0, f); };
    const char *paid[3] = {"Cost_Labour", "cost_part", "cost_other"};
    const TZRpcClientDBDataset &ford = dm.mem_ford_data;
    // Joins three memos with blank lines between them. Without a row the text stays empty instead
    // of becoming a run of line breaks.
    const QString fordText = ford.Active() && !ford.IsEmpty()
                                 ? YrcValueAt(ford, 0, "PAID_MEMO").toString() + QStringLiteral("\r\n\r\n") +
                                       YrcValueAt(ford, 0, "adjustment_comment").toString() + QStringLiteral("\r\n\r\n") +
                                       YrcValueAt(ford, 0, "error_memo").toString()
                                 : QString();
    for (int p = 0; p < 3; ++p) {
        // The percentage must be in the field before CountPage runs, because CountPage reads it
        // from there and not from the claim.
        e_dawa[p]->setText(QString::number(dawa[p]));
        e_dawa[p]->setEnabled(editable);
        CountPage(p + 1);
        m_importerComments[p]->setPlainText(visit("IMPORTER_COMMENTS").toString());
        gb_importer[p]->setVisible(m_claim->AccessMode == 1);
        e_impPaid[p]->setText(gbMoney(visit(paid[p]).toDouble()));
        m_fordComments[p]->setPlainText(fordText);
    }
    m_loading = false;
    // setCurrentIndex emits nothing when the page was already current, so the signal is sent by
    // hand; otherwise btnNew and btnEdit could keep the state of the claim shown before.
    emit pages->currentChanged(pages->currentIndex());
    ShowModal();
}

// Collects the dealer's, the importer's and the accepted amount of each line and lets GweBomTotals
// make the sums. A closed data set gives an empty list. The paid amount of the importer is not
// part of this; it comes from the visit.
void TIMP_GWE_Workform_Details_frm::CountPage(int page)
{
    const GbPage &k = gbPages[page - 1];
    const TZRpcClientDBDataset &set = lines(page);
    QList<qiro::interfaces::TGweBomLine> list;
    for (int r = 0; set.Active() && r < set.RecordCount(); ++r)
        list.append({YrcValueAt(set, r, k.dealerAmount).toDouble(), YrcValueAt(set, r, k.importerAmount).toDouble(),
                     YrcValueAt(set, r, "ACCEPTED").toDouble()});
    const auto t = qiro::interfaces::GweBomTotals(list, qRound(e_dawa[page - 1]->text().toDouble()));
    const int p = page - 1;
    e_requested[p]->setText(gbMoney(t.dealerRequested));
    e_accepted[p]->setText(gbMoney(t.dealerAccepted));
    e_afterDawa[p]->setText(gbMoney(t.dealerAfterDawa));
    e_impRequested[p]->setText(gbMoney(t.importerRequested));
    e_impAfterDawa[p]->setText(gbMoney(t.importerAfterDawa));
}

// Mode 0 adds a line, 1 changes and 2 shows the focused one. The page picks the dialog, and modes
// 1 and 2 end here without a message when no line is focused.
void TIMP_GWE_Workform_Details_frm::EditBomLine(int mode)
{
    const int page = pages->currentIndex() + 1;
    TZRpcClientDBDataset &set = lines(page);
    if (mode != 0) {
        const int position = currentPosition(page);
        if (!set.Active() || set.IsEmpty() || position < 0)
            return;
        // The dialogs work on the current record, so the focused line is made current first;
        // position 0 is record 1.
        set.SetRecNo(position + 1);
    }
    if (page == 3) {
        m_misc->ShowLine(mode);
    } else {
        // Opened again with the type chosen last as long as "OK a Nový (&+)" asks for it.
        int type = 0;
        const auto show = [&] { return page == 1 ? m_labour->ShowLine(mode, type) : m_part->ShowLine(mode, type); };
        // The totals are renewed between rounds, so the page behind the dialog already includes
        // the line just added.
        while (show())
            if (mode != 2)
                CountPage(page);
    }
    // The expense branch has not counted yet, so this call covers it; viewing changes nothing and
    // needs no count.
    if (mode != 2)
        CountPage(page);
}

void TIMP_GWE_Workform_Details_frm::DeleteLine()
{
    const int page = pages->currentIndex() + 1;
    TZRpcClientDBDataset &set = lines(page);
    const int position = currentPosition(page);
    if (!set.Active() || set.IsEmpty() || position < 0)
        return;
    if (AppMessageDlg(QStringLiteral("Skutočne si prajete vymazať riadok?"), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    // The data module deletes first. If that fails, the line stays in the grid and the claim keeps
    // its condition code.
    try {
        TIMP_GWEDM::Instance()->ImpGweDeleteLine(QString::fromLatin1(gbPages[page - 1].kind),
                                                 YrcValueAt(set, position, gbPages[page - 1].id).toInt());
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // The causal part carried the claim's condition code.
    if (page == 2 && !YrcValueAt(set, position, "CAUSAL_PART_IND").toString().isEmpty()) {
        m_claim->ClaimConditionCode.clear();
        m_claim->ClaimConditionDescription.clear();
        for (TZEdit *e : m_claim->e_ConditionCode)
            e->clear();
    }
    // The local line goes last, since the id and CAUSAL_PART_IND above are still read from it.
    set.SetRecNo(position + 1);
    set.Delete();
    CountPage(page);
}

// Asks for the accepted quantity, starting from the present one, and writes it through the data
// module before the grid changes. Cancelling the input leaves everything as it was.
void TIMP_GWE_Workform_Details_frm::AcceptQuantity()
{
    const int page = pages->currentIndex() + 1;
    TZRpcClientDBDataset &set = lines(page);
    const int position = currentPosition(page);
    if (!set.Active() || set.IsEmpty() || position < 0)
        return;
    double quantity = YrcValueAt(set, position, "ACCEPTED_QUANTITY").toDouble();
    if (!InputCurrencyValue(quantity, 0, 0, YrcMoneyFormat(), 2, 0, 0, QString(), true))
        return;
    const GbPage &k = gbPages[page - 1];
    try {
        TIMP_GWEDM::Instance()->ImpGweAcceptQuantity(QString::fromLatin1(k.kind), YrcValueAt(set, position, k.id).toInt(),
                                                     quantity);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // The accepted amount is worked out locally from the line's unit value: a part with PART_PRICE
    // 25 and an accepted quantity of 2 gets ACCEPTED 50, which CountPage then adds up.
    const double unit = YrcValueAt(set, position, k.unitValue).toDouble();
    set.SetRecNo(position + 1);
    set.Edit();
    set.FieldByName(QStringLiteral("ACCEPTED"))->SetValue(unit * quantity);
    set.FieldByName(QStringLiteral("ACCEPTED_QUANTITY"))->SetValue(quantity);
    set.Post();
    CountPage(page);
}
