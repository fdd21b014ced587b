/*
 * Lets the user tie a rental contract's lend to a repair order, start a new lend, or have a
 * returned choice say that the lend is invoiced on the repair order. ChooseRentalContract opens
 * the list first and shows the window only when there is something to decide. The window works
 * directly on the caller's TRentalChoice: payer, repair order and status go in, and the selected
 * lend comes out in the same object. OpenLends has to run before the window is shown, since the
 * constructor prepares the query without opening it.
 */
#include "repairorder/workform/rentalcontract.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QColor>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace qiro::repairorder;

namespace {

// The title-bar colour of the classic desktop scheme, the ground of marked rows.
const QColor kTitleBarColour(153, 180, 209);

// Joins two sets: the payer's lends in the listed states that have no witem_id, and the lends
// already on this repair order, whatever their state or customer. A lend found by both comes once,
// because union drops equal rows; the record count tested in ChooseRentalContract relies on that.
QStringList rcLendsSql()
{
    // Both halves of the union share this list, so their columns cannot drift apart. The value is
    // the sum of the lend's items plus the contract price: items of 100 and 50 with a price of 200
    // give 350. Without items the sum is null, and nvl turns it into 0 so that the price still
    // counts. The final "order by 2, 1" goes by position, wkf_id and then contract_number, so
    // moving columns here changes the sorting.
    const QString columns = QStringLiteral(
        "select c.contract_number, l.wkf_id, c.contract_id, l.lend_id, a.name description, l.out_date "
        "start_date, "
        "l.in_date end_date, "
        "c.borrow_type_id, b.type borrow_type_type, nvl((select sum(i.value) from fa_lend_item i where "
        "i.lend_id = "
        "l.lend_id), 0) + l.contract_price value, l.lend_state_id, paramsname('FA_LEND_STATE', null, "
        "l.lend_state_id) lend_state_desc, l.contract_days");
    const QString from =
        QStringLiteral("  from fa_asset a, fa_borrow_type b, fa_contract c, fa_lend l"
                       " where a.fa_asset_id(+) = l.fa_asset_id and b.borrow_type_id = c.borrow_type_id"
                       " and c.contract_id = l.contract_id");
    return {columns,
            from,
            QStringLiteral(
                "   and c.cus_id = :cusid and l.lend_state_id in (1, 2, 3, 4, 5, 8) and l.witem_id is null"),
            QStringLiteral("union"),
            columns,
            from,
            QStringLiteral("   and l.wkf_id = :pWKF_ID"),
            QStringLiteral(" order by 2, 1")};
}

} // namespace

// Keeps a reference to the caller's choice, not a copy, so the choice has to outlive the window.
Tfa_contract_search_wkf::Tfa_contract_search_wkf(TRentalChoice &choice, QWidget *owner)
    : TZForm(owner), m_choice(choice)
{
    SetName(QStringLiteral("fa_contract_search_wkf"));
    setWindowTitle(WfText(0, "Renelési szám keresés"));
    m_lends = std::make_unique<TZRpcClientDBQuery>();
    qry_lends = m_lends.get();
    qry_lends->SetSession(qiro::masterdata::RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(qry_lends);
    auto *layout = new QVBoxLayout(this);
    tv_lends = new TZcxGridDBTableView(this);
    tv_lends->setObjectName(QStringLiteral("tv_lends"));
    tv_lends->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const struct
    {
        const char *field, *caption;
    } columns[] = {{"contract_number", "Szerződés"},     {"lend_state_desc", "Állapot"},
                   {"description", "Megnevezés"},        {"start_date", "Kezdő dátum"},
                   {"end_date", "Záró dátum"},           {"value", "Érték"},
                   {"contract_days", "Szerződés napjai"}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv_lends->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(WfText(0, c.caption));
        column->SetWidth(120);
    }
    TZcxGridDBColumn *workOrder = tv_lends->CreateColumn();
    workOrder->SetFieldName(QStringLiteral("wkf_id"));
    workOrder->SetVisible(false);
    tv_lends->SetDataSource(m_source.get());
    // A lend already on a repair order stands out: red bold on the title-bar colour.
    const auto onRepairOrder = [this](int row) {
        // The row is checked against the record count before it is read. A missing or null wkf_id
        // counts as 0 and leaves the row unmarked, while 812, say, marks it.
        const TField *field = qry_lends->FindField(QStringLiteral("wkf_id"));
        return field && row >= 0 && row < qry_lends->RecordCount() && qry_lends->ValueAt(row, field).toInt() > 0;
    };
    tv_lends->OnRowBold = onRepairOrder;
    tv_lends->OnCustomDrawRow = [onRepairOrder](int row, bool, QColor &text, QColor &brush) {
        if (!onRepairOrder(row))
            return;
        text = QColor(Qt::red);
        brush = kTitleBarColour;
    };
    layout->addWidget(tv_lends, 1);
    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char *name, const char *caption) {
        auto *b = new TZButton(WfText(0, caption), this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a dialog are auto-default in Qt; without this, pressing Enter could
        // trigger one of them by accident.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    b_ok = button("b_ok", "&Kiválaszt");
    btn_new_lend = button("btn_new_lend", "Új kölcsönzés");
    btn_to_wkf = button("btn_to_wkf", "Munkalapon számláz");
    buttons->addStretch();
    b_exit = button("b_exit", "Kilép");
    layout->addLayout(buttons);
    // From status 9 on, no new lend can be started; UpdateButtons applies the same limit to
    // btn_to_wkf.
    btn_new_lend->setEnabled(choice.status < 9);
    connect(b_ok, &QPushButton::clicked, this, [this] { TakeRow(); });
    connect(tv_lends, &QAbstractItemView::doubleClicked, this, [this] { TakeRow(); });
    connect(btn_new_lend, &QPushButton::clicked, this, [this] {
        // The three input values are copied out first, because the next step resets the caller's
        // whole object. Details of an earlier lend are gone afterwards, while the repair order,
        // payer and status survive.
        const int workOrder = m_choice.workOrderId, payer = m_choice.payerId, status = m_choice.status;
        m_choice = TRentalChoice();
        m_choice.workOrderId = workOrder;
        m_choice.payerId = payer;
        m_choice.status = status;
        accept();
    });
    connect(btn_to_wkf, &QPushButton::clicked, this, [this] {
        TRepairOrderNeighbours::InvoiceLendOnWorkform(WfField(qry_lends, "lend_id").toInt(),
                                                      m_choice.workOrderId, m_choice.status);
        // -1 tells the caller that this button was used, as distinct from 0, which
        // ChooseRentalContract sets when there were no lends to list.
        m_choice.lendId = -1;
        accept();
    });
    connect(b_exit, &QPushButton::clicked, this, [this] { reject(); });
    // Whether btn_to_wkf may be used depends on the current row, so it is worked out again at each
    // move in the list.
    qry_lends->AfterScroll = [this](TDataSet *) { UpdateButtons(); };
    resize(760, 400);
}

Tfa_contract_search_wkf::~Tfa_contract_search_wkf() = default;

// Fills the list for the payer and repair order in the choice. The SQL has to be set before the
// parameters are looked up by name, and both must have values before Open().
void Tfa_contract_search_wkf::OpenLends()
{
    qry_lends->Close();
    qry_lends->SetSql(rcLendsSql());
    for (auto [name, value] :
         {std::pair{"cusid", m_choice.payerId}, std::pair{"pWKF_ID", m_choice.workOrderId}}) {
        qiro::Param *p = qry_lends->ParamByName(QString::fromLatin1(name));
        p->dataType = ftInteger;
        p->value = value;
    }
    qry_lends->Open();
    // Called directly so that the buttons are right after opening, whether or not Open() itself
    // raises AfterScroll.
    UpdateButtons();
}

// Copies the current row into the caller's choice and accepts. With no rows it does nothing and
// the window stays open. ChooseRentalContract also calls it without showing the window, just for
// the copying.
void Tfa_contract_search_wkf::TakeRow()
{
    if (!WfHasRows(qry_lends))
        return;
    m_choice.contractId = WfField(qry_lends, "contract_id").toInt();
    m_choice.lendId = WfField(qry_lends, "lend_id").toInt();
    m_choice.description = WfField(qry_lends, "description").toString();
    m_choice.value = WfField(qry_lends, "value").toDouble();
    m_choice.contractNumber = WfField(qry_lends, "contract_number").toString();
    m_choice.borrowTypeId = WfField(qry_lends, "borrow_type_id").toInt();
    m_choice.borrowTypeKind = WfField(qry_lends, "borrow_type_type").toString();
    accept();
}

// Invoicing on the repair order needs both a status below 9 and a current lend in state 8; a lend
// in state 5, for example, leaves the button disabled.
void Tfa_contract_search_wkf::UpdateButtons()
{
    btn_to_wkf->setEnabled(m_choice.status < 9 && WfField(qry_lends, "lend_state_id").toInt() == 8);
}

bool ChooseRentalContract(TRentalChoice &choice)
{
    // Without the rental data module the answer is false and the choice is left untouched.
    if (!TRepairOrderNeighbours::FaDataModuleAvailable())
        return false;
    Tfa_contract_search_wkf window(choice, QApplication::activeWindow());
    window.OpenLends();
    TZRpcClientDBQuery *lends = window.qry_lends;
    // Nothing to choose from still counts as success: the window is not shown, and lendId 0 tells
    // the caller that no lend was found.
    if (!WfHasRows(lends)) {
        choice.lendId = 0;
        return true;
    }
    // The only running lend of this repair order is taken without asking.
    if (lends->RecordCount() == 1 && WfField(lends, "lend_state_id").toInt() < 8 &&
        WfField(lends, "wkf_id").toInt() == choice.workOrderId && choice.workOrderId > 0) {
        // The test for a repair order id above 0 matters because a lend on no repair order reads
        // as wkf_id 0 and would otherwise match an id of 0. A lend in state 8 goes to the window
        // instead, where btn_to_wkf can be offered.
        window.TakeRow();
        return true;
    }
    // Each path that writes to the choice also accepts, so false here means the choice is
    // unchanged.
    return window.exec() == QDialog::Accepted;
}
