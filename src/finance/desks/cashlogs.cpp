/*
 * Shows the change log of one cash document or bank statement in two linked grids, the saved
 * changes above and the field changes of the focused one below. A flag given to the constructor
 * picks the tables, and both queries take the same document number. refresh() loads the field
 * changes of all the document's log heads at once; moving in the upper grid then only refilters
 * the loaded rows. The number is read from e_invnum, so that field must be filled before refresh()
 * is called.
 */
#include "finance/desks/cashlogs.h"

#include "admin/adminhelpers.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString lgText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

TDocumentLogForm::TDocumentLogForm(QWidget *owner, bool bank) : TZForm(owner), m_bank(bank)
{
    setObjectName(bank ? QStringLiteral("bank_history_frm") : QStringLiteral("cashier_history_frm"));
    setWindowTitle(bank ? lgText(1010626, "Bank adatok napló") : lgText(1010625, "Pénztár adatok napló"));
    // The prefix replaces every %1 in both statements: "cash" reads cash_document_log_head by
    // cash_document_number, "bank" reads bank_document_log_head by bank_document_number.
    const QString prefix = bank ? QStringLiteral("bank") : QStringLiteral("cash");
    m_heads = std::make_unique<TZRpcClientDBQuery>();
    m_items = std::make_unique<TZRpcClientDBQuery>();
    for (TZRpcClientDBQuery *q : {m_heads.get(), m_items.get()}) {
        q->SetOwner(this);
        if (Tdata_mod *dm = Tdata_mod::Instance())
            q->SetSession(dm->GetAppSession());
    }
    // The (+) keeps a log head whose terminal is not on record, with computer and address empty.
    // The order by modify_date is what lets refresh() reach the latest change with Last().
    m_heads->SetSql(
        {QStringLiteral("select i.*, get_user_name(i.usr_id) || ' - ' || u.login_name username, t.computer, "
                        "t.ip_address from usr u, terminal t, %1_document_log_head i where u.usr_id = "
                        "i.usr_id and t.terminal_id(+) = i.terminal_id and i.%1_document_number = "
                        ":voucher_number order by i.modify_date")
             .arg(prefix)});
    m_items->SetSql(
        {QStringLiteral("select i.guid, decode(t.action, 'D', :delstr, 'I', :insstr, :modstr) action, "
                        "decode(t.item_no, null, :headstr, :itemstr || ': ' || t.item_no) item_no, "
                        "paramsname('table_fields', def_language, "
                        "get_table_id('%1_document_item'), t.fieldname) fieldname, t.old_value, "
                        "t.new_value from %1_document_log_item t, %1_document_log_head i where "
                        "t.log_head_guid = i.guid and i.%1_document_number = :voucher_number")
             .arg(prefix)});
    m_headSource = std::make_unique<TDataSource>();
    m_itemSource = std::make_unique<TDataSource>();
    m_headSource->SetDataSet(m_heads.get());
    m_itemSource->SetDataSet(m_items.get());

    e_invnum = new QLineEdit(this);
    e_invnum->setObjectName(QStringLiteral("e_invnum"));
    e_invnum->setReadOnly(true);
    auto *headGrid = new TZcxGrid(this);
    gridHead = headGrid->CreateView();
    gridHead->setObjectName(QStringLiteral("gridHead"));
    AddDeskColumns(gridHead, {{"modify_date", 1005704, "Módosítás dátuma"},
                              {"username", 2002062, "Ügyintéző"},
                              {"computer", 1000614, "Számítógép név"},
                              {"ip_address", 1000615, "IP cím"}});
    gridHead->SetDataSource(m_headSource.get());
    auto *itemGrid = new TZcxGrid(this);
    gridItem = itemGrid->CreateView();
    gridItem->setObjectName(QStringLiteral("gridItem"));
    AddDeskColumns(gridItem, {{"item_no", 1005091, "Tételszám"},
                              {"action", 1000349, "Napló típus"},
                              {"fieldname", 1012576, "Adat megnevezése"},
                              {"old_value", 1012564, "Régi érték:"},
                              {"new_value", 1012565, "Új érték:"}});
    // This caption joins two texts while AddDeskColumns takes one per column, so it is set
    // afterwards.
    gridItem->ColumnByFieldName(QStringLiteral("item_no"))
        ->SetCaption(lgText(1005091, "Fej") + u'/' + lgText(1003223, "Tétel"));
    gridItem->ColumnByFieldName(QStringLiteral("item_no"))->SetSortOrder(qiro::grid::SortOrder::Ascending);
    gridItem->SetDataSource(m_itemSource.get());
    b_print = new QPushButton(lgText(1000934, "&Nyomtatás"), this);
    b_export = new QPushButton(lgText(1001140, "&Exportálás"), this);
    b_close = new QPushButton(lgText(1000037, "Bezár"), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    auto *top = new QHBoxLayout;
    top->addWidget(DeskLabel(lgText(1005013, "Bizonylatszám"), e_invnum));
    top->addWidget(e_invnum, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_print);
    buttons->addWidget(b_export);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Each grid on a panel: the panel the user works in carries a thin border.
    const auto panel = [this](QWidget *grid, const char *name) {
        auto *frame = new QFrame(this);
        frame->setObjectName(QLatin1String(name));
        frame->setFrameShape(QFrame::Box);
        frame->setLineWidth(0);
        auto *inner = new QVBoxLayout(frame);
        inner->setContentsMargins(1, 1, 1, 1);
        inner->addWidget(grid);
        return frame;
    };
    m_headPanel = panel(headGrid, "pnl_head");
    m_itemPanel = panel(itemGrid, "pnl_item");
    layout->addWidget(m_headPanel, 1);
    layout->addWidget(m_itemPanel, 1);
    layout->addLayout(buttons);
    resize(820, 560);
    gridHead->installEventFilter(this);
    gridItem->installEventFilter(this);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // Print and export share this path and differ by the flag alone. The grid is taken from
    // m_itemsMarked, not from the current focus, because a click on the button can move the focus
    // off the grid.
    const auto output = [this](bool print) {
        ShowGridExportPrint(this, m_itemsMarked ? static_cast<QWidget *>(gridItem) : gridHead, windowTitle(),
                            e_invnum->text(), print, !print);
    };
    connect(b_print, &QPushButton::clicked, this, [output] { output(true); });
    connect(b_export, &QPushButton::clicked, this, [output] { output(false); });
    m_heads->AfterScroll = [this](TDataSet *) { applyItemFilter(); };
    m_items->OnFilterRecord = [this](TDataSet *set, bool &accept) {
        // The filter compares with the head focused at the moment it runs. With the heads closed
        // or empty there is no guid to compare with, and no field change is accepted.
        const TField *head =
            m_heads->Active() && !m_heads->IsEmpty() ? m_heads->FindField(QStringLiteral("guid")) : nullptr;
        accept = head && set->FieldByName(QStringLiteral("guid"))->AsString() == head->AsString();
    };
}

// Defined here because the unique_ptr members need the complete dataset and source types for
// deletion, and the header only declares those types.
TDocumentLogForm::~TDocumentLogForm() = default;

bool TDocumentLogForm::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed and then passed on, so the grids keep their own focus handling.
    if (event->type() == QEvent::FocusIn)
        markPanel(watched == gridItem);
    return TZForm::eventFilter(watched, event);
}

void TDocumentLogForm::markPanel(bool items)
{
    // The flag and the two borders change together, so the bordered panel is the one that print
    // and export put out.
    m_itemsMarked = items;
    m_headPanel->setLineWidth(items ? 0 : 1);
    m_itemPanel->setLineWidth(items ? 1 : 0);
}

void TDocumentLogForm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A window can be shown more than once; the kept place is applied the first time only.
    if (!m_shown) {
        m_shown = true;
        RestoreDeskPlace(this);
    }
}

void TDocumentLogForm::done(int result)
{
    // accept(), reject() and closing a QDialog all end in done(), so the place is kept and both
    // queries are closed whichever way the window goes.
    KeepDeskPlace(this);
    m_heads->Close();
    m_items->Close();
    TZForm::done(result);
}

void TDocumentLogForm::refresh()
{
    m_heads->Close();
    m_items->Close();
    const QString number = e_invnum->text();
    // The words shown in the rows travel as parameters, so the log reads in the user's language
    // with the same SQL text.
    SetQueryParam(m_items.get(), QStringLiteral("delstr"), ftString, lgText(1000356, "Törlés"));
    SetQueryParam(m_items.get(), QStringLiteral("insstr"), ftString, lgText(1000032, "Új"));
    SetQueryParam(m_items.get(), QStringLiteral("modstr"), ftString, lgText(1000355, "Módosítás"));
    SetQueryParam(m_items.get(), QStringLiteral("headstr"), ftString, lgText(1005091, "Fej"));
    SetQueryParam(m_items.get(), QStringLiteral("itemstr"), ftString, lgText(1003223, "Tétel"));
    SetQueryParam(m_items.get(), QStringLiteral("voucher_number"), ftString, number);
    // The items are opened before the heads: moving to the last head can fire AfterScroll, and
    // applyItemFilter() does nothing while the items are closed.
    m_items->Open();
    SetQueryParam(m_heads.get(), QStringLiteral("voucher_number"), ftString, number);
    m_heads->Open();
    m_heads->Last();
    // Called outright as well, so that the filter is in force even for a number without any log
    // head.
    applyItemFilter();
}

void TDocumentLogForm::applyItemFilter()
{
    if (!m_items->Active())
        return;
    // The filter depends on the focused head, which the item dataset knows nothing about.
    // Switching it off and on makes the rows be tested again.
    m_items->SetFiltered(false);
    m_items->SetFiltered(true);
    gridItem->ApplyArrangement();
}

QStringList TDocumentLogForm::ShownItems() const
{
    QStringList rows;
    // Gives one string per visible row, its five cells joined by '|', in step with the five
    // columns the constructor adds to gridItem.
    for (int r = 0; r < gridItem->RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << gridItem->CellText(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

namespace {

void ShowDocumentLog(bool bank, const QString &number)
{
    TDocumentLogForm w(QApplication::activeWindow(), bank);
    // The number must be in the field before refresh(), which takes it from there.
    w.e_invnum->setText(number);
    try {
        w.refresh();
    } catch (const std::exception &e) {
        // A failed query is reported and the window is never opened.
        qiro::masterdata::ShowRegisterError(&w, e);
        return;
    }
    w.gridHead->setFocus();
    w.exec();
}

} // namespace

void ShowCashDocumentLog(const QString &documentNumber)
{
    ShowDocumentLog(false, documentNumber);
}

void ShowBankDocumentLog(const QString &documentNumber)
{
    ShowDocumentLog(true, documentNumber);
}
