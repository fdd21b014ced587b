// The sales invoice's comments page ("Számla comments"): the comments and the sold
// vehicle's options that the printed invoice carries, listed for an issued invoice
// opened for out-edit and corrected one row at a time in the comment editor.

#include "invoicing/sell/sellform.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "invoicing/cashdesk/sellcomments.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace inv = qiro::invoicing;

// Builds the page with a query that is prepared but not opened: openComments supplies its
// parameters, and showCommentsForOutEdit reveals the tab. Rows reach the grid from the query
// through the data source.
void Tsell_frm::buildCommentsPage()
{
    ts_comments = new QWidget(pages);
    ts_comments->setObjectName(QStringLiteral("ts_comments"));
    q_inv_comments = std::make_unique<TZRpcClientDBQuery>();
    q_inv_comments->Name = QStringLiteral("q_inv_comments");
    q_inv_comments->SetOwner(this);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        q_inv_comments->SetSession(dm->GetAppSession());
    // The internal comment types (histories, sums, kinds, the tax lines, the purchase
    // price) are never listed.
    q_inv_comments->SetSql(QStringList{
        QStringLiteral("select c.id, c.value, c.footer, c.type, null option_type, null option_name, "
                       "null option_price_ne, null option_price_br, null option_code, "
                       "paramsname('INVOICE_COMMENTS_TYPE', :plangid, c.type) description"),
        QStringLiteral("from invoice_comments c where c.inv_id = :pinv_id and c.type not in "
                       "(5, 6, 7, 12, 13, 18, 19, 20, 21, 22, 23, 24, 25, 26, 29)"),
        QStringLiteral("union all"),
        QStringLiteral("select o.id, null, null, 0, o.option_type, o.option_name, o.option_price_ne, "
                       "o.option_price_br, o.option_code, paramsname('INVOICE_COMMENTS_TYPE', :plangid, "
                       "o.option_type || '.INVOICE_COMMENTS_VHC_OPTIONS') description"),
        QStringLiteral("from invoice_comments_vhc_options o where o.inv_id = :pinv_id")});
    // The data source only points at the query, so q_inv_comments has to live for as long as the
    // view uses it.
    ds_inv_comments = std::make_unique<TDataSource>();
    ds_inv_comments->SetDataSet(q_inv_comments.get());
    grid_comments = new TZcxGrid(ts_comments);
    grid_comments->setObjectName(QStringLiteral("grid_comments"));
    // The part after the semicolon is the pattern for negative amounts, so both signs get digit
    // grouping and two decimals.
    const QString money = QStringLiteral(",##0.00;-,##0.00");
    // TYPE, OPTION_TYPE and ID are fields of the view without being shown. Editing reads the
    // dataset by field name through commentValue, so hiding or reordering columns does not affect
    // it.
    tv_comments = qiro::masterdata::CreateRegisterView(
        grid_comments,
        {{.field = QStringLiteral("DESCRIPTION"), .caption = GetLangText(1002007, QStringLiteral("Description")),
          .sorted = true},
         {.field = QStringLiteral("VALUE"), .caption = GetLangText(0, QStringLiteral("Érték"))},
         {.field = QStringLiteral("FOOTER"), .caption = GetLangText(0, QStringLiteral("Lábléc"))},
         {.field = QStringLiteral("OPTION_NAME"), .caption = GetLangText(0, QStringLiteral("Opció neve"))},
         {.field = QStringLiteral("OPTION_CODE"), .caption = GetLangText(0, QStringLiteral("Opció kódja"))},
         {.field = QStringLiteral("OPTION_PRICE_NE"), .caption = GetLangText(0, QStringLiteral("Nettó")),
          .displayFormat = money},
         {.field = QStringLiteral("OPTION_PRICE_BR"), .caption = GetLangText(0, QStringLiteral("Bruttó")),
          .displayFormat = money},
         {.field = QStringLiteral("TYPE"), .caption = QStringLiteral("Type"), .visible = false},
         {.field = QStringLiteral("OPTION_TYPE"), .caption = QStringLiteral("Option type"), .visible = false},
         {.field = QStringLiteral("ID"), .caption = QStringLiteral("ID"), .visible = false}},
        ds_inv_comments.get());
    b_upd_comments = inv::NewButton(ts_comments, "b_upd_comments", 2050022, "Modify");
    // Stays disabled until q_inv_commentsAfterScroll finds a focused row in an open query.
    b_upd_comments->setEnabled(false);
    b_comments_cancel = inv::NewButton(ts_comments, "b_comments_cancel", 0, "Mégsem");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_upd_comments);
    buttons->addWidget(b_comments_cancel);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(ts_comments);
    layout->addWidget(grid_comments, 1);
    layout->addLayout(buttons);
    pages->addTab(ts_comments, GetLangText(0, QStringLiteral("Számla comments")));
    // setTabVisible wants an index, and looking it up by widget keeps this right when pages are
    // added before this one.
    pages->setTabVisible(pages->indexOf(ts_comments), false);
    connect(b_upd_comments, &QPushButton::clicked, this, [this] { b_upd_commentsClick(); });
    // Leaves for the first page without undoing anything: corrections are made row by row in the
    // editor, and none is pending here.
    connect(b_comments_cancel, &QPushButton::clicked, this, [this] { pages->setCurrentIndex(0); });
    connect(tv_comments, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) { q_inv_commentsAfterScroll(); });
}

// Serves both the first display and the refresh after an edit, for which the invoice id is kept in
// comments_inv_id. The query is closed first so that Open runs it with the new parameters.
void Tsell_frm::openComments(int invoiceId)
{
    comments_inv_id = invoiceId;
    q_inv_comments->Close();
    qiro::masterdata::SetRegisterParam(*q_inv_comments, QStringLiteral("pinv_id"), invoiceId);
    qiro::masterdata::SetRegisterParam(*q_inv_comments, QStringLiteral("plangid"),
                                       qiro::masterdata::RegisterLanguageId());
    q_inv_comments->Open();
    // Called directly because reopening need not raise FocusedRowChanged, and an empty list has to
    // leave the Modify button disabled.
    q_inv_commentsAfterScroll();
}

// When a condition fails, the page is left as it is, neither hidden nor reloaded, so hiding it
// again for another invoice is up to the caller.
void Tsell_frm::showCommentsForOutEdit(int invoiceId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // An issued invoice opened for editing shows its comments where the installation
    // allows out-edit and the user may do it.
    if (!dm || invoiceId == 0 || !final_invoice || !dm->GetSysParamFlag(QStringLiteral("invoice_out_edit")) ||
        !HasRight(QStringLiteral("inv_out_edit"), false))
        return;
    pages->setTabVisible(pages->indexOf(ts_comments), true);
    openComments(invoiceId);
}

// Reads a field of the focused row. The view sorts by DESCRIPTION, so its row number is not the
// record number: row 0 may be record 3, and RowPosition translates. Without a row, an open query
// or such a field the result is an invalid QVariant, which converts to 0 or an empty text.
QVariant Tsell_frm::commentValue(const char *field) const
{
    const int row = tv_comments->FocusedRowIndex();
    const int p = row >= 0 ? tv_comments->RowPosition(row) : -1;
    const TField *f = q_inv_comments->Active() ? q_inv_comments->FindField(QString::fromLatin1(field)) : nullptr;
    return p >= 0 && f ? q_inv_comments->ValueAt(p, f) : QVariant();
}

void Tsell_frm::q_inv_commentsAfterScroll()
{
    b_upd_comments->setEnabled(q_inv_comments->Active() && tv_comments->FocusedRowIndex() >= 0);
}

void Tsell_frm::b_upd_commentsClick()
{
    // Without this test commentValue would give empty values, and the editor would open for a
    // comment with id 0.
    if (!q_inv_comments->Active() || tv_comments->FocusedRowIndex() < 0)
        return;
    bool saved = false;
    // The list joins two tables, so TYPE goes along with ID: rows from the vehicle options carry
    // 0, the comments their own type. The fields of the other kind are null and arrive as empty
    // texts or 0.
    EditSellComment(saved, commentValue("ID").toInt(), commentValue("TYPE").toInt(),
                    commentValue("OPTION_CODE").toString(), commentValue("OPTION_NAME").toString(),
                    commentValue("FOOTER").toString(), commentValue("OPTION_PRICE_BR").toDouble(),
                    commentValue("OPTION_PRICE_NE").toDouble(), commentValue("VALUE").toString(),
                    commentValue("DESCRIPTION").toString());
    // saved stays false unless the editor sets it, so an abandoned edit costs no reload. The
    // reload does not put the focus back on the edited row.
    if (saved)
        openComments(comments_inv_id);
}
