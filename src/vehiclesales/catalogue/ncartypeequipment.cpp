// The equipment of the type page: the series, extras, colours and upholstery assigned to the
// type's working copy, and the catalogue options still available; assigning an extra, colour
// or upholstery goes through the option price dialog, every change reaches the working copy
// at once.

#include "vehiclesales/catalogue/ncaroptions.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "framework/columndefs.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcsql_p.h"
#include "vehiclesales/catalogue/ncarextraprice.h"
#include "vehiclesales/catalogue/ncarfieldgrid.h"
#include "vehiclesales/common/columndefviews.h"
#include "vehiclesales/core/ncarpricecalc.h"
#include "vehiclesales/core/ncartypesql.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QDropEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qiro::vhc;

namespace {

// The captions are UTF-8 literals with accented letters, so they go through fromUtf8; read as
// Latin-1 they would come out garbled.
QString teText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

using K = TNcarTypeColumnKind;

// One table serves all four assigned lists, and its order is a rule: teCaptions shows a leading
// run of it (2, 4 or 5 columns) and takes the last three as EOC, DOE and VISTA. A new column goes
// before those three, and the counts in buildEquipment have to follow if it lands within the
// leading run.
constexpr TNcarTypeColumnRow kTeAssignedRows[] = {
    {"OPTIONS_CODE", 1000150, "Kód", 70, true, false, K::Column, "", nullptr},
    {"OPTIONS_NAME", 1002049, "Megnevezés", 220, true, false, K::Column, "", nullptr},
    {"SELL_PRICE_NE", 2204175, "Nettó ár", 90, true, true, K::Column, "", nullptr},
    {"SELL_PRICE_BR", 2204176, "Bruttó ár", 90, true, true, K::Column, "", nullptr},
    {"OPTIONS_CODE2", 1010270, "Másodlagos kód", 80, true, false, K::Column, "", nullptr},
    {"PURC_PRICE_NE", 4000167, "Nettó beszerzési ár", 90, false, true, K::Column, "", nullptr},
    {"PURC_PRICE_BR", 4000168, "Bruttó beszerzési ár", 90, false, true, K::Column, "", nullptr},
    {"ARRES_LENT", 4000169, "Árrés alulról", 80, false, false, K::Column, "", nullptr},
    {"ARRES_FENT", 4000170, "Árrés felülről", 80, false, false, K::Column, "", nullptr},
    {"EOC_CODE", 2204995, "EOC", 60, true, false, K::Column, "", nullptr},
    {"DOE_CODE", 2204996, "DOE", 60, true, false, K::Column, "", nullptr},
    {"VISTA_NAME", 2204997, "VISTA", 80, true, false, K::Column, "", nullptr},
};
// The purchase side and margins of an assignment with prices: kept in its grid, hidden.
constexpr const char *kTeHiddenPriceFields[] = {"PURC_PRICE_NE", "PURC_PRICE_BR", "ARRES_LENT", "ARRES_FENT"};
// The same order rule holds here: the first four columns are shown, the last three depend on the
// system flags. OPTIONS_TYPE has to stay among the fields, because EquipmentDrop and assignOne
// decide by it which list may take the option.
constexpr TNcarTypeColumnRow kTeAvailableRows[] = {
    {"OPTIONS_CODE", 1000150, "Kód", 70, true, false, K::Column, "", nullptr},
    {"OPTIONS_NAME", 1002049, "Megnevezés", 220, true, false, K::Column, "", nullptr},
    {"OPTIONS_CODE2", 1010270, "Másodlagos kód", 80, true, false, K::Column, "", nullptr},
    {"OPTIONS_TYPE", 9640014, "Típus", 40, true, false, K::Column, "", nullptr},
    {"EOC_CODE", 2204995, "EOC", 60, true, false, K::Column, "", nullptr},
    {"DOE_CODE", 2204996, "DOE", 60, true, false, K::Column, "", nullptr},
    {"VISTA_NAME", 2204997, "VISTA", 80, true, false, K::Column, "", nullptr},
};

// Indexed by list number, as the tabs and the mdAssigned and tvAssigned arrays are. The letter is
// the one the assignment query gets, not an option's own OPTIONS_TYPE: the extras list asks for E,
// while assignOne lets options of kind S or P into it.
const char *const kTeKinds[TfrmNcarOptions::kAssignedLists] = {"S", "E", "C", "K"};

// The captions of the first count definitions, then the EOC, DOE and VISTA columns the
// system keeps (the last three definitions).
QStringList teCaptions(const std::vector<TZColumnDef> &defs, size_t count)
{
    // With count 2 and just the EOC flag on, the result is the captions of code, name and EOC. The
    // captions are built from the same definitions the grid gets, so they match its columns.
    QStringList out;
    for (size_t i = 0; i < count; ++i)
        out << BuildColumnDefCaption(defs[i]);
    Tdata_mod *dm = Tdata_mod::Instance();
    const char *flags[3] = {"ncar_use_eoc_code", "ncar_use_doe_code", "ncar_use_vista_name"};
    // Counts back from the end: with twelve definitions the three flags stand for indexes 9, 10
    // and 11. The order of the flags must therefore equal the order of the last three table rows.
    for (size_t i = 0; i < 3; ++i)
        if (dm && dm->GetSysParamFlag(QLatin1String(flags[i])))
            out << BuildColumnDefCaption(defs[defs.size() - 3 + i]);
    return out;
}

// The grids fit their columns to their width unless the manufacturer's codes are shown.
bool teFitColumns()
{
    // One flag switched on is enough to stop the fitting, since each adds a column. Without a data
    // module the flags count as off and the columns are fitted.
    Tdata_mod *dm = Tdata_mod::Instance();
    for (const char *flag : {"ncar_use_eoc_code", "ncar_use_doe_code", "ncar_use_vista_name"})
        if (dm && dm->GetSysParamFlag(QLatin1String(flag)))
            return false;
    return true;
}

// The assigned list's definitions: its name column says what the list holds, and the lists
// with prices keep their purchase side hidden.
std::vector<TZColumnDef> teAssignedDefs(const std::vector<TZColumnDef> &defs, int list)
{
    // Both arrays are indexed by the list number and must stay in step with each other and with
    // kTeKinds.
    static const int nameIds[TfrmNcarOptions::kAssignedLists] = {1008409, 1008411, 1004324, 1010219};
    static const char *const names[TfrmNcarOptions::kAssignedLists] = {"Széria megnevezése",
                                                                       "Extra megnevezése", "Szín", "Kárpit"};
    // The definitions passed in are shared by the four lists, so the caption and the hiding are
    // set on a copy; otherwise one list's name would show up in the next.
    std::vector<TZColumnDef> out = defs;
    for (TZColumnDef &d : out) {
        if (d.FieldName == QLatin1String("OPTIONS_NAME")) {
            d.CaptionId = nameIds[list];
            d.Caption = QString::fromUtf8(names[list]);
        }
        // EditAssignedPrices reads these four fields from the focused row to fill the price
        // dialog, so the lists with prices hide them and do not give them up. List 0 has no prices
        // and is left as it is.
        for (const char *field : kTeHiddenPriceFields)
            if (list > 0 && d.FieldName == QLatin1String(field))
                d.AlwaysHidden = true;
    }
    return out;
}

QVariantMap teRow(TDataSet *data)
{
    // A copy of the current record under upper-case names, because map keys are case-sensitive and
    // the callers ask for names such as OPTIONS_ID. The copy stays good after the cursor moves or
    // the table is loaded again.
    QVariantMap row;
    for (int i = 0; i < data->FieldCount(); ++i)
        row.insert(data->Fields(i)->FieldName().toUpper(), data->Fields(i)->Value());
    return row;
}

} // namespace

// Needs tsType, the parent of the widgets made here, so buildTypePage creates that first. The
// lists stay empty until LoadEquipment runs for an open type.
void TfrmNcarOptions::buildEquipment(QBoxLayout *into)
{
    m_equipmentQuery = std::make_unique<TZRpcClientDBQuery>();
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_equipmentQuery->SetSession(dm->GetAppSession());
    auto *row = new QHBoxLayout;
    pcAssigned = new QTabWidget(tsType);
    pcAssigned->setObjectName(QStringLiteral("pcAssigned"));
    const char *captions[kAssignedLists] = {"Hozzárendelt szériák", "Hozzárendelt extrák", "Hozzárendelt színek",
                                            "Hozzárendelt kárpitok"};
    const int ids[kAssignedLists] = {4200187, 4200188, 4200189, 4200190};
    static const std::vector<TZColumnDef> assignedDefs = NcarTypeColumnDefs(kTeAssignedRows, std::size(kTeAssignedRows));
    static const std::vector<TZColumnDef> availableDefs =
        NcarTypeColumnDefs(kTeAvailableRows, std::size(kTeAvailableRows));
    // For each list the memory table comes first, then its data source, then the grid. The list
    // number is captured by value in the double-click handler, which takes the clicked row off the
    // type.
    for (int list = 0; list < kAssignedLists; ++list) {
        mdAssigned[list] = new TZMemTable;
        mdAssigned[list]->Name = QStringLiteral("mdAssigned%1").arg(list);
        dsAssigned[list] = new TDataSource;
        dsAssigned[list]->SetDataSet(mdAssigned[list]);
        tvAssigned[list] = new TZcxGridDBTableView(pcAssigned);
        tvAssigned[list]->setObjectName(QStringLiteral("tvAssigned%1").arg(QLatin1String(kTeKinds[list])));
        tvAssigned[list]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tvAssigned[list]->SetDataSource(dsAssigned[list]);
        tvAssigned[list]->installEventFilter(this);
        // Series carry no prices; colours show their second code.
        const std::vector<TZColumnDef> defs = teAssignedDefs(assignedDefs, list);
        // The count is a length of the leading run in kTeAssignedRows: 2 stops after code and
        // name, 4 adds the net and gross selling price, 5 also the second code.
        RebuildColumnDefViews(defs,
                              teCaptions(defs, list == 0   ? 2
                                               : list == 2 ? 5
                                                           : 4),
                              tvAssigned[list], nullptr, nullptr, dsAssigned[list]);
        tvAssigned[list]->OptionsView.ColumnAutoWidth = teFitColumns();
        // An item view receives its mouse and drag events on its viewport, and EquipmentDrop
        // compares its target with the viewports. The filter on the view itself does not see those
        // events.
        tvAssigned[list]->viewport()->installEventFilter(this);
        NcarShowNoteAsHint(tvAssigned[list], mdAssigned[list]);
        tvAssigned[list]->setAcceptDrops(true);
        tvAssigned[list]->viewport()->setAcceptDrops(true);
        pcAssigned->addTab(tvAssigned[list], teText(ids[list], captions[list]));
        connect(tvAssigned[list], &QAbstractItemView::doubleClicked, this, [this, list] { RemoveAssigned(list); });
    }
    row->addWidget(pcAssigned, 3);
    auto *buttons = new QVBoxLayout;
    const char *groups[3] = {"Szériák", "Extrák", "Szín/ kárpit"};
    const int groupIds[3] = {1008406, 1008407, 1010220};
    const char *names[3] = {"Series", "Extras", "Colours"};
    // Three pairs of buttons serve four lists: groups 0 and 1 are the lists of the same number,
    // group 2 stands for both colours (list 2) and upholstery (list 3).
    for (int group = 0; group < 3; ++group) {
        buttons->addWidget(new QLabel(teText(groupIds[group], groups[group]), tsType));
        auto *pair = new QHBoxLayout;
        btnAssign[group] = new QPushButton(teText(1010221, "<<"), tsType);
        btnAssign[group]->setObjectName(QStringLiteral("btnAssign%1").arg(QLatin1String(names[group])));
        btnRemove[group] = new QPushButton(teText(1010222, ">>"), tsType);
        btnRemove[group]->setObjectName(QStringLiteral("btnRemove%1").arg(QLatin1String(names[group])));
        for (QPushButton *b : {btnAssign[group], btnRemove[group]}) {
            b->setAutoDefault(false);
            b->setMaximumWidth(40);
            pair->addWidget(b);
        }
        buttons->addLayout(pair);
        connect(btnAssign[group], &QPushButton::clicked, this, [this, group] { AssignSelected(group); });
        // Group 2 cannot tell from its number which list is meant, so it takes the colour or
        // upholstery tab that was shown last, as kept in m_lastColourList.
        connect(btnRemove[group], &QPushButton::clicked, this, [this, group] {
            RemoveAssigned(group < 2 ? group : m_lastColourList);
        });
    }
    buttons->addStretch();
    row->addLayout(buttons);
    auto *available = new QVBoxLayout;
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(teText(1010224, "Szűrés"), tsType));
    cbOptionFilter = new QComboBox(tsType);
    cbOptionFilter->setObjectName(QStringLiteral("cbOptionFilter"));
    // The language file keeps the items apart by "\n". Colours and trims chosen together
    // make one item of them.
    Tdata_mod *params = Tdata_mod::Instance();
    const bool combination = params && params->GetSysParamFlag(QStringLiteral("color_trim_combination"));
    // Accepts the items parted by a real line break or by the two characters backslash and n.
    // LoadAvailable casts the item's index to TNcarOptionFilter, so number and order of the items
    // matter: the combined text repeats its last item and still gives four indexes.
    cbOptionFilter->addItems((combination ? teText(1008784, "Szériák- extrák\nSzín/kárpit\nMinden\nMinden")
                                          : teText(1008057, "Szériák- extrák\nSzín\nKárpit\nMinden"))
                                 .replace(QStringLiteral("\\n"), QStringLiteral("\n"))
                                 .split(u'\n'));
    // The tab is hidden, not removed, so the tab indexes keep matching the list numbers.
    pcAssigned->setTabVisible(3, !combination);
    filterRow->addWidget(cbOptionFilter, 1);
    available->addLayout(filterRow);
    available->addWidget(new QLabel(teText(4200191, "Hozzárendelthető felszereltségek"), tsType));
    mdAvailable = new TZMemTable;
    mdAvailable->Name = QStringLiteral("mdAvailable");
    dsAvailable = new TDataSource;
    dsAvailable->SetDataSet(mdAvailable);
    tvAvailable = new TZcxGridDBTableView(tsType);
    tvAvailable->setObjectName(QStringLiteral("tvAvailable"));
    tvAvailable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // AssignSelected works through the whole selection, so several options can be assigned in one
    // go.
    tvAvailable->SetMultiSelect(true);
    tvAvailable->SetDataSource(dsAvailable);
    tvAvailable->installEventFilter(this);
    RebuildColumnDefViews(availableDefs, teCaptions(availableDefs, 4), tvAvailable, nullptr, nullptr, dsAvailable);
    tvAvailable->OptionsView.ColumnAutoWidth = teFitColumns();
    tvAvailable->viewport()->installEventFilter(this);
    tvAvailable->setAcceptDrops(true);
    tvAvailable->viewport()->setAcceptDrops(true);

    available->addWidget(tvAvailable, 1);
    row->addLayout(available, 2);
    into->addLayout(row, 1);
    // Connected after the items are filled in, so the filling does not start a query. With no type
    // open there is no working copy to ask about.
    connect(cbOptionFilter, &QComboBox::currentIndexChanged, this, [this] {
        if (HeadId == 0)
            return;
        LoadAvailable();
        tvAvailable->setFocus();
    });
    // Tabs 0 and 1 leave the remembered list alone: after looking at upholstery and then at
    // extras, the remove button of the colour group still means upholstery.
    connect(pcAssigned, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 2)
            m_lastColourList = index;
    });
}

// The payload is the source list's number as decimal text, for example "-1" for the available list
// or "2" for colours. QDrag takes over the object in setMimeData; another caller has to delete it.
QMimeData *NcarEquipmentDragData(int fromList)
{
    auto *data = new QMimeData;
    data->setData(QLatin1String(kNcarEquipmentMime), QByteArray::number(fromList));
    return data;
}

// Handles the three steps of a drag: the press notes the position, the move starts the drag, the
// drag events answer and finally do the work. True means the grid must not see the event; the
// press returns false so that the grid still selects and focuses the row.
bool TfrmNcarOptions::EquipmentDrop(QObject *target, QEvent *event)
{
    // A drag starts from the available list (-1) or from an assigned list (its number).
    if (event->type() == QEvent::MouseButtonPress) {
        m_dragStart = static_cast<QMouseEvent *>(event)->position().toPoint();
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        auto *move = static_cast<QMouseEvent *>(event);
        // -2 marks a widget from which no drag starts. The loop covers lists 0 to 2, the same
        // range the drop onto the available list accepts.
        int from = target == tvAvailable->viewport() ? -1 : -2;
        for (int i = 0; i < 3; ++i)
            if (target == tvAssigned[i]->viewport())
                from = i;
        // A small movement of the pressed mouse is still a click. With Qt's default distance of
        // 10, going from (20,20) to (24,25) gives 4 + 5 = 9 and starts nothing; one more pixel
        // does.
        if (from == -2 || !(move->buttons() & Qt::LeftButton) ||
            (move->position().toPoint() - m_dragStart).manhattanLength() < QApplication::startDragDistance())
            return false;
        auto *drag = new QDrag(static_cast<QWidget *>(target));
        drag->setMimeData(NcarEquipmentDragData(from));
        // exec runs its own event loop until the mouse is released, so the drag events below reach
        // this method while the call is still open. Its result is not needed: the drop branch
        // moves the option itself.
        drag->exec(Qt::MoveAction);
        return true;
    }
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove && event->type() != QEvent::Drop)
        return false;
    // QDragEnterEvent and QDragMoveEvent both derive from QDropEvent, so the one cast fits all
    // three event types that get this far.
    auto *drop = static_cast<QDropEvent *>(event);
    if (!drop->mimeData() || !drop->mimeData()->hasFormat(QLatin1String(kNcarEquipmentMime))) {
        event->ignore();
        return true;
    }
    const int from = drop->mimeData()->data(QLatin1String(kNcarEquipmentMime)).toInt();
    // SetEquipmentStates gives all six buttons the same state, so the first one can answer for the
    // right to change the equipment.
    const bool editable = btnAssign[0]->isEnabled();
    int list = -1;
    for (int i = 0; i < kAssignedLists; ++i)
        if (target == tvAssigned[i]->viewport())
            list = i;
    // Onto an assigned list: rows of the available list whose kind that list takes; back onto
    // the available list: a row of the series, extras or colour list.
    bool accept = false;
    if (list >= 0 && from == -1 && editable) {
        // The kind of the rows dragged: the selection's first, else the focused row's.
        QStringList kinds;
        GridSelectedFieldValues(tvAvailable, QStringLiteral("OPTIONS_TYPE"), kinds);
        // Only the first row's kind decides whether the drop is accepted; the rest of a mixed
        // selection is judged one by one in assignOne. With nothing to read the kind is empty and
        // counts as no colour, and AssignSelected then returns without an option.
        const QString kind = kinds.value(0).trimmed().left(1).toUpper();
        const bool colour = kind == u"C" || kind == u"K";
        accept = list < 2 ? !colour : list == 2 ? kind == u"C" : kind == u"K";
    } else if (target == tvAvailable->viewport() && editable) {
        accept = from >= 0 && from < 3;
    }
    if (!accept) {
        event->ignore();
        return true;
    }
    drop->setDropAction(Qt::MoveAction);
    drop->accept();
    // DragEnter and DragMove only answer whether the target fits; the change itself waits for the
    // drop. Lists 2 and 3 both become group 2, the group number AssignSelected expects.
    if (event->type() == QEvent::Drop) {
        if (list >= 0)
            AssignSelected(list < 2 ? list : 2);
        else
            RemoveAssigned(from);
    }
    return true;
}

void TfrmNcarOptions::LoadEquipment()
{
    // One query fills all four lists, told apart by the kind letter. Changes go to the working
    // copy on the server, so each assignment, removal or repricing ends in this reload and the
    // grids are not patched by hand. Prices.sell must be set before, its decimals format the price
    // columns.
    for (int list = 0; list < kAssignedLists; ++list)
        LoadSearchResult(*m_equipmentQuery, BuildTypeOptionsTmpSql(),
                         {{QStringLiteral("phead_id"), HeadId},
                          {QStringLiteral("poptions_type"), QString::fromLatin1(kTeKinds[list])}},
                         mdAssigned[list], tvAssigned[list], dsAssigned[list]);
    // The assigned prices are in the type's selling currency.
    for (int list = 0; list < kAssignedLists; ++list)
        FormatGridColumns(tvAssigned[list], Prices.sell.decimals);
    LoadAvailable();
    SetEquipmentStates();
}

void TfrmNcarOptions::SetColourCaptions()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool colourCode = dm && dm->GetSysParamFlag(QStringLiteral("use_colorcode"));
    const bool combination = dm && dm->GetSysParamFlag(QStringLiteral("color_trim_combination"));
    // A column that the view does not have is passed over, so the same calls work whichever
    // columns are shown.
    const auto caption = [](TZcxGridDBTableView *view, const char *field, const QString &text) {
        if (TZcxGridDBColumn *column = view->ColumnByFieldName(QLatin1String(field)))
            column->SetCaption(text);
    };
    caption(tvAssigned[2], "OPTIONS_CODE2", colourCode ? teText(1008754, "Színkód") : teText(1010270, "Másodlagos kód"));
    caption(tvAssigned[2], "OPTIONS_NAME",
            combination ? teText(1010220, "Szín/ kárpit") : teText(1004324, "Szín"));
    // The available list names its codes as colour codes while it lists colours.
    const bool colours = cbOptionFilter->currentIndex() == 1;
    caption(tvAvailable, "OPTIONS_CODE", colours ? teText(1008753, "Kód") : teText(1010266, "&Kód szám"));
    caption(tvAvailable, "OPTIONS_CODE2", colours ? teText(1008754, "Színkód") : teText(1010270, "Másodlagos kód"));
    pcAssigned->setTabVisible(3, !combination);
}

void TfrmNcarOptions::LoadAvailable()
{
    SetColourCaptions();
    // The focused option stays focused while it is still available.
    const QVariant kept = mdAvailable->Active() ? GridFocusedFieldValue(tvAvailable, mdAvailable,
                                                                        QStringLiteral("OPTIONS_ID"))
                                                : QVariant();
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool combination = dm && dm->GetSysParamFlag(QStringLiteral("color_trim_combination"));
    // A combo box without a current item reports -1, which is taken as the first filter.
    LoadSearchResult(*m_equipmentQuery,
                     BuildAvailableTypeOptionsSql(TNcarOptionFilter(std::max(0, cbOptionFilter->currentIndex())),
                                                  combination),
                     {{QStringLiteral("phead_id"), HeadId}}, mdAvailable, tvAvailable, dsAvailable);
    if (kept.isValid())
        mdAvailable->Locate(QStringLiteral("OPTIONS_ID"), kept, {});
}

void TfrmNcarOptions::closeEquipment()
{
    // After this the tables are no longer active, which is what RemoveAssigned, EditAssignedPrices
    // and availableRow test before they touch a row.
    for (int list = 0; list < kAssignedLists; ++list)
        mdAssigned[list]->Close();
    mdAvailable->Close();
}

void TfrmNcarOptions::SetEquipmentStates()
{
    // The equipment changes exactly when the prices do: also not while a rate the prices
    // need is missing.
    TNcarOrderPrices prices = Prices;
    // Set on a copy, so that ratesUsable is worked out as if editing were allowed while the real
    // Prices keeps its own setting. Whether editing is allowed is tested separately in the next
    // condition.
    prices.editAllowed = true;
    const bool editable = HeadId != 0 && EditMode && !cbTypeNotOrderable->isChecked() &&
                          NcarOrderEditState(prices).ratesUsable;
    for (int group = 0; group < 3; ++group) {
        btnAssign[group]->setEnabled(editable);
        btnRemove[group]->setEnabled(editable);
    }
}

QVariantMap TfrmNcarOptions::availableRow(int optionId) const
{
    // Moves the cursor of mdAvailable to the option although the method is const. An empty map
    // means that the table is closed or the option is not in the present filter.
    if (!mdAvailable->Active() || !mdAvailable->Locate(QStringLiteral("OPTIONS_ID"), optionId, {}))
        return {};
    return teRow(mdAvailable);
}

void TfrmNcarOptions::typeSides(TNcarOptionPriceRecord &record) const
{
    // The part of the price record that comes from the type and not from the option, the same for
    // a new assignment and for an edited one. Index 0 is the selling side, 1 the purchase side.
    // The rate is passed even when it is a daily one; the flag beside it tells the two apart.
    record.marginHandling = MarginHandling;
    record.sellTaxId = cmbeTax[0]->CustomValue().toInt();
    record.sellTaxName = cmbeTax[0]->text();
    record.sellTaxRate = Prices.sellTaxRate.ToDouble();
    record.sellCurrencyId = Prices.sell.id;
    record.sellRate = Prices.sell.rate.ToDouble();
    record.sellDaily = rbDaily[0]->isChecked();
    record.purchaseTaxId = cmbeTax[1]->CustomValue().toInt();
    record.purchaseTaxName = cmbeTax[1]->text();
    record.purchaseTaxRate = Prices.purcTaxRate.ToDouble();
    record.purchaseCurrencyId = Prices.purchase.id;
    record.purchaseRate = Prices.purchase.rate.ToDouble();
    record.purchaseDaily = rbDaily[1]->isChecked();
}

// Returns -1 for an option of the wrong kind, 0 when nothing was written (failed or cancelled) and
// 1 when it was assigned. AssignSelected stops at a negative result and carries on after a zero.
int TfrmNcarOptions::assignOne(int group, const QVariantMap &option)
{
    const QString kind = option.value(QStringLiteral("OPTIONS_TYPE")).toString().trimmed();
    const QString first = kind.left(1).toUpper();
    const bool colour = first == u"C" || first == u"K";
    // Series take whatever is not a colour or trim, extras exactly S or P, the colour group
    // whatever begins with C or K. An option of kind P therefore fits both as a series and as an
    // extra, one of kind C only group 2.
    const bool fits = group == 0 ? !colour : group == 1 ? (kind == u"S" || kind == u"P") : colour;
    if (!fits) {
        AppMessageDlg(teText(1008115, "Nem jó a típus!") + QStringLiteral(" (") + kind + u')', mtInformation, mbOK);
        return -1;
    }
    const int optionId = option.value(QStringLiteral("OPTIONS_ID")).toInt();
    // A daily rate is sent as a null of type double, not as today's number, the same way SaveType
    // does it for the type; a fixed rate is sent as it stands.
    const auto rateOf = [this](int side, const TNcarOrderCurrency &c) {
        return rbDaily[side]->isChecked() ? QVariant(QMetaType::fromType<double>()) : QVariant(c.rate.ToDouble());
    };
    if (group == 0) {
        // Series carry no prices: the type's VAT codes and currencies only.
        TZRpcClientDBStoredProc *sp =
            detail::VhcCommonProc(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE2_TMP_WRITE"));
        if (!sp)
            return 0;
        // Drops whatever parameters an earlier call may have left on the procedure before the new
        // ones are set.
        sp->Params().clear();
        SetVhcProcInputs(*sp, {{QStringLiteral("phead_id"), HeadId},
                               {QStringLiteral("pOPTIONS_ID"), optionId},
                               {QStringLiteral("pOPTIONS_TYPE"), QStringLiteral("S")},
                               {QStringLiteral("pOPTIONS_CODE"), option.value(QStringLiteral("OPTIONS_CODE"))},
                               {QStringLiteral("pEOC_CODE"), option.value(QStringLiteral("EOC_CODE"))},
                               {QStringLiteral("pDOE_CODE"), option.value(QStringLiteral("DOE_CODE"))},
                               {QStringLiteral("pVISTA_NAME"), option.value(QStringLiteral("VISTA_NAME"))},
                               {QStringLiteral("pARRES_LENT"), 0},
                               {QStringLiteral("pARRES_FENT"), 0},
                               {QStringLiteral("pSELL_TAX_ID"), VhcIdOrNull(cmbeTax[0]->CustomValue().toInt())},
                               {QStringLiteral("pSELL_CURRENCY_ID"), VhcIdOrNull(Prices.sell.id)},
                               {QStringLiteral("pSELL_CURRENCY_RATE"), rateOf(0, Prices.sell)},
                               {QStringLiteral("pSELL_PRICE_NE"), 0},
                               {QStringLiteral("pSELL_PRICE_BR"), 0},
                               {QStringLiteral("pPURC_TAX_ID"), VhcIdOrNull(cmbeTax[1]->CustomValue().toInt())},
                               {QStringLiteral("pPURC_CURRENCY_ID"), VhcIdOrNull(Prices.purchase.id)},
                               {QStringLiteral("pPURC_CURRENCY_RATE"), rateOf(1, Prices.purchase)},
                               {QStringLiteral("pPURC_PRICE_NE"), 0},
                               {QStringLiteral("pPURC_PRICE_BR"), 0}});
        return RunVhcProc(*sp) ? 1 : 0;
    }
    TNcarOptionPriceRecord record;
    record.optionId = optionId;
    record.name = option.value(QStringLiteral("OPTIONS_NAME")).toString();
    record.code = option.value(QStringLiteral("OPTIONS_CODE")).toString();
    record.eocCode = option.value(QStringLiteral("EOC_CODE")).toString();
    record.doeCode = option.value(QStringLiteral("DOE_CODE")).toString();
    record.vistaName = option.value(QStringLiteral("VISTA_NAME")).toString();
    // A new assignment starts from the type's extra margins; an existing one brings its own
    // margins in EditAssignedPrices.
    record.marginBelow = Prices.extraMarginBelow.ToDouble();
    record.marginAbove = Prices.extraMarginAbove.ToDouble();
    typeSides(record);
    // The check above leaves S or P for group 1 and C or K for group 2, so the last branch of each
    // choice can only be the remaining kind.
    const int priceKind = group == 1 ? (kind == u"P" ? kNcarPricePackage : kNcarPriceExtra)
                                     : (first == u"C" ? kNcarPriceColour : kNcarPriceUpholstery);
    return EditNcarOptionPrice(this, HeadId, priceKind, record) ? 1 : 0;
}

void TfrmNcarOptions::AssignSelected(int group)
{
    if (HeadId == 0 || !btnAssign[group]->isEnabled())
        return;
    // All rows are copied before the first assignment. The price dialogs run in between, and the
    // copies do not depend on where the table's cursor stands by then. An id that is no longer
    // found is skipped.
    QStringList ids;
    GridSelectedFieldValues(tvAvailable, QStringLiteral("OPTIONS_ID"), ids);
    QList<QVariantMap> options;
    for (const QString &id : ids)
        if (const QVariantMap row = availableRow(id.toInt()); !row.isEmpty())
            options << row;
    if (options.isEmpty())
        return;
    // Kept from the options that were really assigned. If the first of three succeeds, the second
    // is cancelled and the third succeeds, the third is the one focused afterwards.
    int last = 0, lastMandatory = 0;
    QString lastKind;
    bool any = false;
    for (const QVariantMap &option : options) {
        const int done = assignOne(group, option);
        // A wrong kind stops here (what was assigned stays); a cancelled price dialog leaves
        // that option available and goes on.
        if (done < 0)
            break;
        if (done == 0)
            continue;
        const QString first = option.value(QStringLiteral("OPTIONS_TYPE")).toString().trimmed().left(1).toUpper();
        any = true;
        last = option.value(QStringLiteral("OPTIONS_ID")).toInt();
        lastMandatory = option.value(QStringLiteral("KOTELEZO_EXTRA_ID")).toInt();
        lastKind = first;
    }
    if (!any)
        return;
    Changed = true;
    // Runs before the reload, so that one LoadEquipment shows the colour and the extra that comes
    // with it. An option without a mandatory extra gives 0 and nothing happens.
    if (group == 2)
        AssignMandatoryExtra(lastMandatory);
    LoadEquipment();
    const int list = group < 2 ? group : (lastKind == u"C" ? 2 : 3);
    pcAssigned->setCurrentIndex(list);
    mdAssigned[list]->Locate(QStringLiteral("OPTIONS_ID"), last, {});
    tvAvailable->setFocus();
}

void TfrmNcarOptions::AssignMandatoryExtra(int optionId)
{
    if (optionId <= 0)
        return;
    // Already there as a series or an extra: nothing to add.
    const QVariantMap assigned = detail::VhcQueryRow(
        BuildTypeOptionTmpRowSql(), {{QStringLiteral("phead_id"), HeadId}, {QStringLiteral("poptions_id"), optionId}});
    if (!assigned.isEmpty())
        return;
    // Read from the catalogue table and not from mdAvailable, whose filter may be showing only
    // colours at this moment.
    QVariantMap option = detail::VhcQueryRow(
        QStringLiteral("select options_id, options_type, options_name, options_code, eoc_code, doe_code, vista_name "
                       "from ncar_options where options_id = :poptions_id"),
        {{QStringLiteral("poptions_id"), optionId}});
    if (option.isEmpty())
        return;
    // The mandatory extra is priced as an extra whatever its catalogue kind.
    option.insert(QStringLiteral("OPTIONS_TYPE"), QStringLiteral("S"));
    // Goes through the same price dialog as an extra picked by hand; cancelling it leaves the
    // extra out and the colour assigned.
    if (assignOne(1, option) > 0)
        Changed = true;
}

void TfrmNcarOptions::RemoveAssigned(int list)
{
    // The smaller of list and 2 turns the list number into the button group: 0 and 1 stay, 2 and 3
    // both become 2.
    if (HeadId == 0 || !btnRemove[std::min(list, 2)]->isEnabled() || !mdAssigned[list]->Active() ||
        mdAssigned[list]->IsEmpty())
        return;
    const int optionId =
        GridFocusedFieldValue(tvAssigned[list], mdAssigned[list], QStringLiteral("OPTIONS_ID")).toInt();
    if (optionId <= 0)
        return;
    TZRpcClientDBStoredProc *sp = detail::VhcCommonProc(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE2_TMP_DEL"));
    if (!sp)
        return;
    sp->Params().clear();
    SetVhcProcInputs(*sp, {{QStringLiteral("phead_id"), HeadId}, {QStringLiteral("pOPTIONS_ID"), optionId}});
    if (!RunVhcProc(*sp))
        return;
    // Taken before the reload moves the focus. Removing the last of five rows gives index 4; four
    // rows are left, so the smaller of 4 and 3 selects the new last row.
    const int row = tvAssigned[list]->FocusedRowIndex();
    Changed = true;
    LoadEquipment();
    if (mdAssigned[list]->RecordCount() > 0)
        SelectGridRow(tvAssigned[list], std::min(row, mdAssigned[list]->RecordCount() - 1));
    pcAssigned->setCurrentIndex(list);
    tvAssigned[list]->setFocus();
}

void TfrmNcarOptions::EditAssignedPrices(int list)
{
    // List 0 is refused because series are assigned without prices.
    if (list == 0 || HeadId == 0 || !btnAssign[0]->isEnabled() || !mdAssigned[list]->Active() ||
        mdAssigned[list]->IsEmpty())
        return;
    const auto value = [&](const char *field) {
        return GridFocusedFieldValue(tvAssigned[list], mdAssigned[list], QLatin1String(field));
    };
    TNcarOptionPriceRecord record;
    record.optionId = value("OPTIONS_ID").toInt();
    // The assignment's own id goes along here, which assignOne leaves unset for a new one;
    // together with kNcarPriceEdit it marks the record as an existing assignment. Margins and
    // prices come from the focused row, not from the type.
    record.itemId = value("ITEM_ID").toInt();
    record.name = value("OPTIONS_NAME").toString();
    record.code = value("OPTIONS_CODE").toString();
    record.eocCode = value("EOC_CODE").toString();
    record.doeCode = value("DOE_CODE").toString();
    record.vistaName = value("VISTA_NAME").toString();
    record.marginBelow = value("ARRES_LENT").toDouble();
    record.marginAbove = value("ARRES_FENT").toDouble();
    record.listNet = value("SELL_PRICE_NE").toDouble();
    record.listGross = value("SELL_PRICE_BR").toDouble();
    record.purchaseNet = value("PURC_PRICE_NE").toDouble();
    record.purchaseGross = value("PURC_PRICE_BR").toDouble();
    typeSides(record);
    if (!EditNcarOptionPrice(this, HeadId, kNcarPriceEdit, record))
        return;
    Changed = true;
    LoadEquipment();
    mdAssigned[list]->Locate(QStringLiteral("OPTIONS_ID"), record.optionId, {});
}
