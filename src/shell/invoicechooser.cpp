/*
 * Lets the user pick invoices of one partner in a modal window and hands their ids back in the
 * request. ShowInvoiceChooser checks the right, runs the form and copies the choice into the
 * request. The form keeps a reference to that request, reads partner, types and currency from it
 * on each search, and fills the grid from its own query. The first search runs while the form is
 * being built, so the window opens with a list.
 */
#include "shell/invoicechooser.h"

#include "base/langtext.h"
#include "base/params.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "shell/gridcolumns_p.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The type list as integers for the statement ("(8,1,10)"); a list without types
// matches no invoice.
QString invoicechooserTypeList(const QList<int> &types)
{
    QStringList items;
    for (int type : types)
        items << QString::number(type);
    // An empty pair of parentheses after "in" would be a syntax error, hence the -1. The values
    // are integers turned into text here, so no foreign text enters the statement.
    return items.isEmpty() ? QStringLiteral("(-1)") : u'(' + items.join(u',') + u')';
}

} // namespace

// The request is held by reference and must outlive the form.
Tinvoice_choose_frm::Tinvoice_choose_frm(TInvoiceSearchRequest &request, QWidget *owner)
    : TZForm(owner), q_inv(std::make_unique<TZRpcClientDBQuery>()), m_request(request),
      m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("invoice_choose_frm"));
    setWindowTitle(GetLangText(1012927, QStringLiteral("Számla kiválasztása")));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(GetLangText(1003560, QStringLiteral("Számlaszám")), this));
    ed_number = new QLineEdit(this);
    ed_number->setObjectName(QStringLiteral("ed_number"));
    ed_number->setText(request.searchText);
    top->addWidget(ed_number, 1);
    b_search = new TZButton(GetLangText(0, QStringLiteral("&Keresés")), this);
    b_search->SetName(QStringLiteral("b_search"));
    top->addWidget(b_search);

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    tv->SetMultiSelect(request.multiSelect);
    m_source->SetDataSet(q_inv.get());
    // The names must match the columns of the select in b_searchClick. INV_ID is fetched there but
    // not shown; ChosenInvoices reads it.
    qiro::detail::AddChooserColumns(tv, {{"FILING_PREFIX", 1003560, "Számlaszám", 140},
                                         {"CREATE_DATE", 99999, "Kelte", 90},
                                         {"PERFORM_DATE", 1003210, "Teljesítés", 90},
                                         {"GROSS_VALUE", 1003074, "Bruttó", 100},
                                         {"CURRENCY", 1000361, "Pénznem", 60}});

    QHBoxLayout *buttons = CreateOkCancelRow(this, &b_ok, &b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(560, 320);

    connect(b_search, &QAbstractButton::clicked, this, [this] { b_searchClick(); });
    connect(ed_number, &QLineEdit::returnPressed, this, [this] { b_searchClick(); });
    // A double click closes the window only if it yields an invoice, so one on an empty list does
    // nothing.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (!ChosenInvoices().isEmpty())
            done(QDialog::Accepted);
    });
    FinishCreate();
    b_searchClick();
}

Tinvoice_choose_frm::~Tinvoice_choose_frm()
{
    // The view is a child widget and is destroyed after the members, while m_source and q_inv go
    // first. Detaching it here keeps it from reaching a source that is already gone.
    tv->SetDataSource(nullptr);
}

void Tinvoice_choose_frm::b_searchClick()
{
    // The view is detached while the query is closed and rebuilt, and is attached again once the
    // new rows are open.
    tv->SetDataSource(nullptr);
    q_inv->Close();
    if (Tdata_mod *dm = Tdata_mod::Instance())
        q_inv->SetSession(dm->GetAppSession());
    // The outer join keeps invoices without a currency. The number is compared as a prefix,
    // regardless of case: "ab1" finds AB1 and AB123. With an empty search text the pattern is just
    // '%', which lists all invoices that have a number.
    QStringList sql{QStringLiteral("select i.inv_id, i.filing_prefix, i.create_date, i.perform_date,"),
                    QStringLiteral("       i.gross_value, c.iso_code currency"),
                    QStringLiteral("from invoice i, currency c"),
                    QStringLiteral("where c.currency_id(+) = i.currency_id"),
                    QStringLiteral("  and i.cus_id = :pcus"),
                    QStringLiteral("  and i.inv_type_id in ") +
                        invoicechooserTypeList(m_request.invoiceTypes),
                    QStringLiteral("  and upper(i.filing_prefix) like upper(:pnumber) || '%'")};
    if (m_request.currencyId > 0)
        sql << QStringLiteral("  and i.currency_id = :pcurrency");
    sql << QStringLiteral("order by i.create_date desc, i.inv_id desc");
    q_inv->SetSql(sql);
    const auto set = [this](const char *name, TFieldType type, const QVariant &value) {
        qiro::Param *p = q_inv->ParamByName(QString::fromLatin1(name));
        p->dataType = type;
        p->value = value;
    };
    set("pcus", ftInteger, m_request.partnerId);
    set("pnumber", ftString, ed_number->text().trimmed());
    // Must follow the same condition as the clause above: the parameter exists only when the
    // statement names it, and set writes through the returned pointer unchecked.
    if (m_request.currencyId > 0)
        set("pcurrency", ftInteger, m_request.currencyId);
    q_inv->Open();
    tv->SetDataSource(m_source.get());
    tv->ApplyArrangement();
    // Focusing the first row gives ChosenInvoices something to return even if the user confirms
    // without selecting.
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
}

QList<int> Tinvoice_choose_frm::ChosenInvoices() const
{
    QList<int> rows = tv->SelectedRows();
    if (rows.isEmpty() && tv->FocusedRowIndex() >= 0)
        rows << tv->FocusedRowIndex();
    QList<int> ids;
    if (!q_inv->Active())
        return ids;
    const TField *id = q_inv->FieldByName(QStringLiteral("INV_ID"));
    for (int row : rows) {
        // Row numbers of the view are translated to positions in the dataset, as the two can
        // differ. Rows without a position are skipped.
        const int position = tv->RowPosition(row);
        if (position >= 0)
            ids << q_inv->ValueAt(position, id).toInt();
    }
    return ids;
}

bool ShowInvoiceChooser(TInvoiceSearchRequest &request)
{
    // Cleared first, so that a missing right or a cancelled window leaves no ids of an earlier
    // call behind.
    request.chosen.clear();
    // The invoices are shown to those who may see invoices, as in the invoicing search.
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && !dm->CheckRight(QStringLiteral("inv_info")))
        return false;
    Tinvoice_choose_frm form(request, request.owner ? request.owner : QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return false;
    // Read while the form still exists, since the ids come from its open query.
    request.chosen = form.ChosenInvoices();
    return !request.chosen.isEmpty();
}
