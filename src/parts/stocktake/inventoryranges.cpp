#include "parts/stocktake/inventoryranges.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/core/stocktake.h"
#include "parts/stocktake/inventoryclose.h"
#include "parts/stocktake/inventoryrange.h"
#include "parts/stocktake/inventoryitem.h"
#include "parts/stocktake/inventoryitems.h"
#include "parts/stocktake/inventorysummary.h"
#include "parts/stocktake/stocktakecalls.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {




const char *const irRangeSql =
    "select l.*, paramsname('STOCK', :langid, l.stock_id) stockname, "
    "(select count(*) from inventory_items i where i.inventory_locators_id = l.inventory_locators_id "
    "and i.inventory_quantity is null) db, "
    "(select nvl(sum((nvl(i.inventory_quantity, 0) - nvl(i.store_quantity, 0)) * i.storeprice), 0) "
    "from inventory_items i where i.inventory_locators_id = l.inventory_locators_id "
    "and nvl(i.store_quantity, 0) < nvl(i.inventory_quantity, 0)) plus_sum, "
    "(select nvl(sum((nvl(i.store_quantity, 0) - nvl(i.inventory_quantity, 0)) * i.storeprice), 0) "
    "from inventory_items i where i.inventory_locators_id = l.inventory_locators_id "
    "and nvl(i.store_quantity, 0) > nvl(i.inventory_quantity, 0)) minus_sum "
    "from inventory_locators l where l.inventory_id = :phead order by stockname, from_loc";


} // namespace

Tinventory_locator_frm::Tinventory_locator_frm(int stockTakeId, bool editAllowed, QWidget *owner)
    : TZForm(owner), m_id(stockTakeId), m_editAllowed(editAllowed)
{
    SetName(QStringLiteral("inventory_locator_frm"));
    setWindowTitle(StText(1075005, "Leltár - kijelölt raktárhelyek"));
    m_ranges = NewPartsQuery(this, m_source);
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    e_memo->setMaxLength(60);
    b_memo = StButton(this, "b_memo", 1075006, "Megjegyzést felír");
    b_memo->setEnabled(false);
    b_new = StButton(this, "b_new", 1000032, "Új");
    b_modify = StButton(this, "b_modify", 1000033, "Modify");
    b_delete = StButton(this, "b_delete", 1000356, "Törlés");
    b_action = StButton(this, "b_action", 1003651, "Leltár tételek generálása");
    b_record = StButton(this, "b_record", 1075007, "Tételek rögzítése");
    b_all_items = StButton(this, "b_all_items", 1075008, "Összes tétel megtekintése");
    b_uncounted = StButton(this, "b_uncounted", 1075009, "Nem leltározott lokátorok");
    b_open_summary = StButton(this, "b_open_summary", 1075010, "Nyitó összesítő");
    b_close_summary = StButton(this, "b_close_summary", 1075011, "Zárás összesítő");
    b_close = StButton(this, "b_close", 1000037, "&Bezárás");

    QGridLayout *head = StHeadGrid(this, e_id, e_create, e_closed);
    head->addWidget(new QLabel(StText(1000044, "Memo"), this), 1, 0);
    head->addWidget(e_memo, 1, 1, 1, 4);
    head->addWidget(b_memo, 1, 5);

    m_grid = new TZcxGrid(this);
    tv = m_grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    for (const auto &c : std::initializer_list<std::tuple<const char *, int, const char *>>{
             {"STOCKNAME", 1003140, "Raktár"},
             {"FROM_LOC", 1075012, "Lokátortól"},
             {"TO_LOC", 1075013, "Lokátorig"},
             {"GENERATED", 1075014, "Van tétele"},
             {"DB", 1075015, "Nem rögzített tételszám"}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QLatin1String(std::get<0>(c)));
        column->SetCaption(StText(std::get<1>(c), std::get<2>(c)));
    }
    tv->ColumnByFieldName(QStringLiteral("STOCKNAME"))->SetSortOrder(qiro::grid::SortOrder::Ascending);
    tv->SetDataSource(m_source.get());
    tv->installEventFilter(this);

    auto *side = new QVBoxLayout;
    for (QPushButton *b : {b_new, b_modify, b_delete, b_action, b_record, b_all_items, b_uncounted, b_open_summary,
                           b_close_summary})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(b_close);
    auto *body = new QHBoxLayout;
    body->addWidget(m_grid, 1);
    body->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(body, 1);
    resize(860, 480);

    connect(b_new, &QPushButton::clicked, this, StGuarded(this, [this] { b_newClick(); }));
    connect(b_modify, &QPushButton::clicked, this, StGuarded(this, [this] { b_modifyClick(); }));
    connect(b_delete, &QPushButton::clicked, this, StGuarded(this, [this] { b_deleteClick(); }));
    connect(b_action, &QPushButton::clicked, this, StGuarded(this, [this] { b_actionClick(); }));
    connect(b_record, &QPushButton::clicked, this, StGuarded(this, [this] { b_recordClick(); }));
    connect(b_memo, &QPushButton::clicked, this, StGuarded(this, [this] { b_memoClick(); }));
    connect(b_all_items, &QPushButton::clicked, this, [this] {
        StGuarded(this, [this] { ShowInventoryItems(m_id, false, true, this); })();
    });
    connect(b_uncounted, &QPushButton::clicked, this,
            [this] { ShowUncountedLocators(m_id, e_memo->text(), m_createDate, m_closeDate, this); });
    connect(b_open_summary, &QPushButton::clicked, this, [this] { PrintInventorySummary(m_id, true, this); });
    connect(b_close_summary, &QPushButton::clicked, this, [this] { PrintInventorySummary(m_id, false, this); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_modify->isEnabled())
            b_modify->click();
    });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading)
            rowChanged();
    });
    connect(e_memo, &QLineEdit::textEdited, this, [this] {
        if (m_loading)
            return;
        b_memo->setEnabled(true);
        b_memo->setDefault(true);
    });
}

Tinventory_locator_frm::~Tinventory_locator_frm() = default;

void Tinventory_locator_frm::readHead()
{
    std::unique_ptr<TDataSource> source;
    std::unique_ptr<TZRpcClientDBQuery> q = NewPartsQuery(nullptr, source);
    q->SetSql({QStringLiteral("select * From inventory_head where inventory_id = :headid")});
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("headid"), m_id);
    q->Open();
    m_loading = true;
    m_createDate = q->FieldByName(QStringLiteral("CREATE_DATE"))->AsDateTime();
    m_closeDate = q->FieldByName(QStringLiteral("CLOSE_DATE"))->IsNull()
                      ? QDateTime()
                      : q->FieldByName(QStringLiteral("CLOSE_DATE"))->AsDateTime();
    e_id->setText(QString::number(m_id));
    e_create->setText(StDateText(m_createDate));
    e_closed->setText(StDateText(m_closeDate));
    e_memo->setText(q->FieldByName(QStringLiteral("MEMO"))->AsString());
    e_memo->setReadOnly(!open());
    m_byPart = !q->FieldByName(QStringLiteral("BY_PART"))->AsString().trimmed().isEmpty();
    m_loading = false;
    for (const char *f : {"FROM_LOC", "TO_LOC"})
        tv->ColumnByFieldName(QLatin1String(f))->SetVisible(!m_byPart);
    tv->ApplyArrangement();
    b_uncounted->setVisible(!m_byPart);
    b_all_items->setVisible(!m_byPart);
    b_record->setVisible(m_byPart);
    b_new->setEnabled(m_editAllowed && open());
    b_delete->setEnabled(b_new->isEnabled());
    b_close_summary->setEnabled(!open() && !InventoryMemoDropped(e_memo->text(), StText(1012316, "Leltár eldobva")));
    rowChanged();
}

void Tinventory_locator_frm::loadRanges()
{
    m_loading = true;
    m_ranges->Close();
    m_ranges->Params().clear();
    m_ranges->SetSql({QString::fromLatin1(irRangeSql)});
    Tdata_mod *dm = Tdata_mod::Instance();
    qiro::masterdata::SetRegisterParam(*m_ranges, QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1);
    qiro::masterdata::SetRegisterParam(*m_ranges, QStringLiteral("phead"), m_id);
    try {
        m_ranges->Open();
    } catch (...) {
        m_loading = false;
        throw;
    }
    tv->ApplyArrangement();
    int withoutItems = 0;
    for (int row = 0; row < m_ranges->RecordCount(); ++row)
        if (m_ranges->ValueAt(row, m_ranges->FieldByName(QStringLiteral("GENERATED"))).toString().trimmed().isEmpty())
            ++withoutItems;
    m_generates = InventoryActionGenerates(m_ranges->RecordCount(), withoutItems);
    b_action->setText(m_generates ? StText(1003651, "Leltár tételek generálása") : StText(1003646, "Leltár leárása"));
    int focus = 0;
    for (int row = 0; row < tv->RowCount(); ++row) {
        tv->SetFocusedRowIndex(row);
        if (m_ranges->FieldByName(QStringLiteral("INVENTORY_LOCATORS_ID"))->AsInteger() == m_selectedRange) {
            focus = row;
            break;
        }
    }
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(focus);
    m_loading = false;
    rowChanged();
}

int Tinventory_locator_frm::focusedRangeId() const
{
    if (!m_ranges->Active() || m_ranges->IsEmpty() || tv->FocusedRowIndex() < 0)
        return 0;
    return m_ranges->FieldByName(QStringLiteral("INVENTORY_LOCATORS_ID"))->AsInteger();
}

void Tinventory_locator_frm::rowChanged()
{
    const int range = focusedRangeId();
    if (range > 0)
        m_selectedRange = range;
    TInventoryRangeState state;
    state.editAllowed = m_editAllowed;
    state.open = open();
    state.byPart = m_byPart;
    state.rangeFocused = range > 0;
    state.generated =
        range > 0 && !m_ranges->FieldByName(QStringLiteral("GENERATED"))->AsString().trimmed().isEmpty();
    const TInventoryRangeButtons buttons = InventoryRangeButtons(state);
    b_new->setEnabled(buttons.newRange);
    b_action->setEnabled(buttons.action);
    b_delete->setEnabled(buttons.deleteRange);
    b_modify->setEnabled(buttons.modify);
    b_modify->setText(buttons.modifyReadsModify ? StText(1000033, "Modify") : StText(1003057, "View"));
    b_record->setEnabled(buttons.record);
}

void Tinventory_locator_frm::b_newClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && !dm->CheckRight(QStringLiteral("inventory_manager")))
        return;
    int rangeId = 0;
    if (!EditInventoryRange(m_id, 0, QString(), QString(), m_byPart, true, rangeId, this))
        return;
    m_selectedRange = rangeId;
    loadRanges();
}

void Tinventory_locator_frm::b_modifyClick()
{
    const int range = focusedRangeId();
    if (range <= 0)
        return;
    const bool modify = b_modify->text() == StText(1000033, "Modify");
    if (!m_ranges->FieldByName(QStringLiteral("GENERATED"))->AsString().trimmed().isEmpty()) {
        ShowInventoryItems(range, modify, false, this);
    } else {
        Tdata_mod *dm = Tdata_mod::Instance();
        if (dm && !dm->CheckRight(QStringLiteral("inventory_manager")))
            return;
        int rangeId = range;
        EditInventoryRange(m_id, m_ranges->FieldByName(QStringLiteral("STOCK_ID"))->AsInteger(),
                           m_ranges->FieldByName(QStringLiteral("FROM_LOC"))->AsString(),
                           m_ranges->FieldByName(QStringLiteral("TO_LOC"))->AsString(), m_byPart, modify, rangeId,
                           this);
    }
    loadRanges();
}

void Tinventory_locator_frm::b_deleteClick()
{
    const int range = focusedRangeId();
    if (range <= 0)
        return;
    if (AppMessageDlg(StText(1003450, "Biztos hogy törli a rekordot?"), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    if (!RunStockTakeProc(this, QStringLiteral("INVENTORY_LOCATORS_DELETE"), {{"pid", range}}))
        return;
    loadRanges();
}

void Tinventory_locator_frm::b_actionClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_generates) {
        if (dm && !dm->CheckRight(QStringLiteral("inventory_manager")))
            return;
        if (AppMessageDlg(StText(1003656, "Legenerálja a leltár tételeit?"), mtConfirmation, mbYes | mbNo, mbNo) !=
            mrYes)
            return;
        if (!RunStockTakeProc(this, QStringLiteral("INVENTORY_OPEN"), {{"phead", m_id}}))
            return;
        loadRanges();
        return;
    }
    if (dm && !dm->CheckRight(QStringLiteral("inventory_close")))
        return;
    if (CloseInventory(m_id, m_createDate, this))
        b_action->setEnabled(false);
    readHead();
    loadRanges();
}

void Tinventory_locator_frm::b_recordClick()
{
    const int range = focusedRangeId();
    if (range <= 0)
        return;
    TInventoryItemRequest r;
    r.owner = this;
    r.recording = true;
    r.stockId = m_ranges->FieldByName(QStringLiteral("STOCK_ID"))->AsInteger();
    r.rangeId = range;
    r.stockTakeId = m_id;
    EditInventoryItem(r);
    loadRanges();
}

void Tinventory_locator_frm::b_memoClick()
{
    std::unique_ptr<TDataSource> source;
    std::unique_ptr<TZRpcClientDBQuery> q = NewPartsQuery(nullptr, source);
    q->SetSql({QStringLiteral("update inventory_head set memo = :pmemo where inventory_id = :pid")});
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pmemo"), e_memo->text());
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pid"), m_id);
    q->ExecSQL();
    b_memo->setEnabled(false);
    b_memo->setDefault(false);
}

bool Tinventory_locator_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        QPushButton *target = nullptr;
        if (key->key() == Qt::Key_Insert)
            target = b_new;
        else if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                 key->modifiers().testFlag(Qt::ControlModifier))
            target = b_modify;
        else if (key->key() == Qt::Key_Delete)
            target = b_delete;
        if (target) {
            if (target->isEnabled())
                target->click();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

void ShowInventoryRanges(int stockTakeId, bool editAllowed, QWidget *owner)
{
    Tinventory_locator_frm w(stockTakeId, editAllowed, owner ? owner : QApplication::activeWindow());
    try {
        w.readHead();
        w.loadRanges();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&w, e);
        return;
    }
    w.exec();
}
