/*
 * Runs the picker of saved invoice lines and reads and writes the table behind it. The form's
 * constructor builds a grid over one query and ends by opening it; a delete opens the same query
 * again, so the grid and the state of the buttons follow the table. Around the form stand free
 * functions: one shows it modally and hands back an id, one reads the full row for an id, one
 * stores a new row through a server procedure. The picker yields just the id, so taking a line
 * over is two steps: choose, then read.
 */
#include "invoicing/items/savedinvitems.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace md = qiro::masterdata;

namespace {

// A saved line is offered while its booking title and its cost cover both live: one
// without a cost cover is not offered.
const char kSavedItemsSql[] =
    "select s.ownid, s.description, s.quantity, s.netto_price, s.netto_value from saved_invitems s "
    "join inv_booking_codes b on b.book_id = s.book_id "
    "join costcover c on c.costcover_id = s.costcover_id "
    "where b.deleted is null and c.deleted is null "
    "order by s.description, s.ownid";

} // namespace

Tfrm_saved_invitems::Tfrm_saved_invitems(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_saved_invitems"));
    setWindowTitle(GetLangText(1010944, QStringLiteral("Mentett tételek")));
    md::CreateRegisterQuery(q_saveditems, m_source);
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    // Field names are plain ASCII and go in as Latin-1; the captions hold accented letters and
    // must be decoded as UTF-8.
    const auto col = [](const char *field, const char *caption) {
        return md::TRegisterColumn{.field = QLatin1String(field),
                                   .caption = GetLangText(0, QString::fromUtf8(caption))};
    };
    tv_saveditems = md::CreateRegisterView(grid,
                                           {col("DESCRIPTION", "Megnevezés"), col("QUANTITY", "Mennyiség"),
                                            col("NETTO_PRICE", "Ne.egys."), col("NETTO_VALUE", "Ne. érték")},
                                           m_source.get());
    tv_saveditems->setObjectName(QStringLiteral("tv_saveditems"));
    b_del = qiro::invoicing::NewButton(this, "b_del", 2050023, "&Töröl");
    b_list = qiro::invoicing::NewButton(this, "b_list", 0, "&Listáz");
    b_ok = qiro::invoicing::NewButton(this, "b_ok", 1000582, "&Rendben");
    b_cancel = qiro::invoicing::NewButton(this, "b_cancel", 1000583, "&Mégsem");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_del);
    buttons->addWidget(b_list);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(640, 400);
    connect(b_del, &QPushButton::clicked, this, [this] { b_delClick(); });
    connect(b_list, &QPushButton::clicked, this, [this] { b_listClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(tv_saveditems, &QAbstractItemView::doubleClicked, this, [this] { tv_saveditemsDblClick(); });
    FinishCreate();
    // The list is loaded last, because openList() switches b_del and b_ok and fills the view, all
    // of which must exist by then.
    ZFormCreate();
}

// Defined here and not in the header, because the unique_ptr members need the complete types of
// the query and the data source to destroy them, and the header only forward-declares those.
Tfrm_saved_invitems::~Tfrm_saved_invitems() = default;

void Tfrm_saved_invitems::openList()
{
    q_saveditems->SetActive(false);
    q_saveditems->SetSql({QString::fromLatin1(kSavedItemsSql)});
    if (!md::OpenRegisterQuery(this, *q_saveditems))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    FormatGridColumns(tv_saveditems, dm ? dm->DefaultCurrencyData().currency_decimal : 2);
    const bool rows = RowCount() > 0;
    if (rows)
        tv_saveditems->SetFocusedRowIndex(0);
    // With no rows there is nothing to delete or take. Disabling b_ok also turns off the double
    // click, which asks for that button's state before it accepts.
    b_del->setEnabled(rows);
    b_ok->setEnabled(rows);
}

void Tfrm_saved_invitems::ZFormCreate()
{
    openList();
    tv_saveditems->setFocus();
}

// A query that is not open counts as an empty list, whatever the view would report.
int Tfrm_saved_invitems::RowCount() const
{
    return q_saveditems->Active() ? tv_saveditems->RowCount() : 0;
}

int Tfrm_saved_invitems::FocusedId() const
{
    const QVariant id = GridFocusedFieldValue(tv_saveditems, q_saveditems.get(), QStringLiteral("OWNID"));
    return id.isValid() ? id.toInt() : 0;
}

// The delete and its commit go to the server in one block, so the line is gone at once and closing
// the window with Cancel does not bring it back. On a server error the message is shown and the
// list stays as it is.
void Tfrm_saved_invitems::b_delClick()
{
    const int id = FocusedId();
    if (id <= 0)
        return;
    try {
        md::RegisterExec(
            QStringLiteral("begin delete from saved_invitems where ownid = :pownid; commit; end;"),
            {{QStringLiteral("pownid"), id}});
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    openList();
}

void Tfrm_saved_invitems::tv_saveditemsDblClick()
{
    if (b_ok->isEnabled())
        accept();
}

void Tfrm_saved_invitems::b_listClick()
{
    ShowGridExportPrint(this, tv_saveditems, windowTitle(), windowTitle(), true, true);
}

// The id is read after exec() has returned, while the form and its focused row still exist. Cancel
// leaves the caller's id untouched; OK without a focused row sets it to 0 and gives false.
bool ChooseSavedInvoiceItem(QWidget *owner, int &id)
{
    Tfrm_saved_invitems form(owner);
    if (form.exec() != QDialog::Accepted)
        return false;
    id = form.FocusedId();
    return id > 0;
}

void StoreSavedInvoiceItem(const TSavedInvoiceItem &item)
{
    // An id of 0 means none in the struct but must reach the table as null: key(0) gives a null
    // value, key(12) gives 12. The booking title is passed without this step.
    const auto key = [](int id) { return id > 0 ? QVariant(id) : QVariant(); };
    md::RunRegisterProc(QStringLiteral("INSERT_SAVED_INVITEM"),
                        {{QStringLiteral("pBOOK_ID"), item.bookId},
                         {QStringLiteral("pCOSTCOVER_ID"), key(item.costCoverId)},
                         {QStringLiteral("pDESCRIPTION"), item.description},
                         {QStringLiteral("pQUANTITY"), item.quantity.ToDouble()},
                         {QStringLiteral("pUNIT_ID"), key(item.unitId)},
                         {QStringLiteral("pNETTO_PRICE"), item.price.ToDouble()},
                         {QStringLiteral("pKSH_ID"), key(item.kshId)},
                         {QStringLiteral("pTAX_ID"), key(item.taxId)},
                         {QStringLiteral("pNETTO_VALUE"), item.net.ToDouble()},
                         {QStringLiteral("pMEMO"), item.memo},
                         {QStringLiteral("pVALUE_ONLY"), item.valueOnly ? QStringLiteral("y") : QString()}});
}

// On a missing row the item is left as it was. Null columns read as 0 or empty text, which undoes
// the null ids written by StoreSavedInvoiceItem. The flag is stored as "y" or empty, and any text
// in it counts as set.
bool ReadSavedInvoiceItem(int id, TSavedInvoiceItem &item)
{
    const QVariantMap row = md::RegisterQueryRow(
        QStringLiteral("select * from saved_invitems where ownid = :wID"), {{QStringLiteral("wID"), id}});
    if (row.isEmpty())
        return false;
    const auto whole = [&row](const char *name) { return row.value(QLatin1String(name)).toInt(); };
    const auto amount = [&row](const char *name) {
        return qiro::Decimal::FromVariant(row.value(QLatin1String(name)));
    };
    item.bookId = whole("BOOK_ID");
    item.costCoverId = whole("COSTCOVER_ID");
    item.unitId = whole("UNIT_ID");
    item.kshId = whole("KSH_ID");
    item.taxId = whole("TAX_ID");
    item.description = row.value(QStringLiteral("DESCRIPTION")).toString();
    item.memo = row.value(QStringLiteral("MEMO")).toString();
    item.quantity = amount("QUANTITY");
    item.price = amount("NETTO_PRICE");
    item.net = amount("NETTO_VALUE");
    item.valueOnly = !row.value(QStringLiteral("VALUE_ONLY")).toString().isEmpty();
    return true;
}
