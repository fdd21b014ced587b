// The missing financing documents of the deal: document kinds move between the missing
// list and the others with the buttons, a double click or by dragging rows onto the other
// list, each move written at once; "Új" opens the register of kinds and the lists are read
// again afterwards.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <functional>

namespace {

// What a dragged row carries: the name of the list it was taken from.
const QString kMissingDocDragFormat = QStringLiteral("application/x-qiro-financing-missing-doc");

// Drags the selected rows of one list and takes drops of the other list's rows; a drop
// moves them as that list's button would.
class TMissingDocDrag : public QObject
{
public:
    // The view becomes the parent, so the filter lives exactly as long as its list and the creator
    // keeps no pointer to it. The callback runs on a drop onto this view, not when a drag starts
    // from it.
    TMissingDocDrag(TZcxGridDBTableView *view, std::function<void()> dropped)
        : QObject(view), m_view(view), m_dropped(std::move(dropped))
    {
        // An item view receives its mouse and drag events on the viewport, so both the drop
        // permission and the filter go there and not on the view itself.
        view->viewport()->setAcceptDrops(true);
        view->viewport()->installEventFilter(this);
    }
    // Returning true ends the event here; false lets the view handle it as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The press is only remembered, and passes on so that the view can still select the
            // row.
            m_pressed = static_cast<QMouseEvent *>(event)->position().toPoint();
            return false;
        case QEvent::MouseMove: {
            auto *move = static_cast<QMouseEvent *>(event);
            // Below the platform's drag distance the movement still counts as a click. With a
            // distance of 10, a move of 4 across and 5 down sums to 9 and starts nothing, while 6
            // and 5 make 11 and start the drag.
            if (!(move->buttons() & Qt::LeftButton) || m_view->SelectedRows().isEmpty() ||
                (move->position().toPoint() - m_pressed).manhattanLength() < QApplication::startDragDistance())
                return false;
            auto *drag = new QDrag(m_view);
            auto *data = new QMimeData;
            // Only the list's name travels, not the rows: the drop moves whatever is selected in
            // the source list at that moment.
            data->setData(kMissingDocDragFormat, m_view->objectName().toUtf8());
            drag->setMimeData(data);
            // This call returns only when the drag has ended, so the other list's drop handler
            // runs inside it. Its result is not needed, because the move rereads both lists
            // itself.
            drag->exec(Qt::MoveAction);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto *over = static_cast<QDragMoveEvent *>(event);
            if (fromOtherList(over->mimeData()))
                over->acceptProposedAction();
            else
                over->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (!fromOtherList(drop->mimeData())) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            // A failing move while dragging leaves the lists as the server has them.
            try {
                m_dropped();
            } catch (const std::exception &) {
            }
            return true;
        }
        default:
            return false;
        }
    }

private:
    // True only for this format and a different source name. Rows from
    // tvFinancingMissingDocRelated are refused by that same view and accepted by
    // tvFinancingMissingDocNotRelated; null data is refused.
    bool fromOtherList(const QMimeData *data) const
    {
        return data && data->hasFormat(kMissingDocDragFormat) &&
               QString::fromUtf8(data->data(kMissingDocDragFormat)) != m_view->objectName();
    }
    TZcxGridDBTableView *m_view;
    std::function<void()> m_dropped;
    // Where the last mouse press fell, in viewport coordinates.
    QPoint m_pressed;
};

} // namespace

// Both grids must already exist with their table views active, since the handlers and drag filters
// are attached to those views here.
void TfrmNcar::buildMissingDocButtons(QWidget *box, QGridLayout *row)
{
    auto *column = new QVBoxLayout;
    const auto button = [&](TZButton *&b, const char *name, const char *caption) {
        b = new TZButton(QString::fromUtf8(caption), box);
        b->setObjectName(QLatin1String(name));
        column->addWidget(b);
    };
    button(btnFinancingMissingDoc_AddOne, "btnFinancingMissingDoc_AddOne", "<");
    button(btnFinancingMissingDoc_AddAll, "btnFinancingMissingDoc_AddAll", "<<");
    button(btnFinancingMissingDoc_DelOne, "btnFinancingMissingDoc_DelOne", ">");
    button(btnFinancingMissingDoc_DelAll, "btnFinancingMissingDoc_DelAll", ">>");
    column->addStretch();
    btn_financing_missing_doc = new TZButton(GetLangText(0, QStringLiteral("Új")), box);
    btn_financing_missing_doc->setObjectName(QStringLiteral("btn_financing_missing_doc"));
    column->addWidget(btn_financing_missing_doc);
    row->addLayout(column, 0, 1);
    // The first flag is the direction, true towards the missing list; the second takes the whole
    // list instead of the selection. The "One" buttons therefore move several rows when several
    // are selected.
    connect(btnFinancingMissingDoc_AddOne, &QAbstractButton::clicked, this, [this] { MoveMissingDocs(true, false); });
    connect(btnFinancingMissingDoc_AddAll, &QAbstractButton::clicked, this, [this] { MoveMissingDocs(true, true); });
    connect(btnFinancingMissingDoc_DelOne, &QAbstractButton::clicked, this, [this] { MoveMissingDocs(false, false); });
    connect(btnFinancingMissingDoc_DelAll, &QAbstractButton::clicked, this, [this] { MoveMissingDocs(false, true); });
    connect(btn_financing_missing_doc, &QAbstractButton::clicked, this, [this] {
        TVehicleSalesServices::ChooseFinancingMissingDoc(this, 0, false);
        ReloadMissingDocLists();
    });
    // Several kinds move at once; a double click moves the row to the other list.
    for (TZcxGrid *grid : {gridFinancingMissingDocNotRelated, gridFinancingMissingDocRelated})
        qobject_cast<TZcxGridDBTableView *>(grid->ActiveView())->SetMultiSelect(true);
    connect(qobject_cast<TZcxGridDBTableView *>(gridFinancingMissingDocNotRelated->ActiveView()), &QAbstractItemView::doubleClicked, this,
            [this] { MoveMissingDocs(true, false); });
    connect(qobject_cast<TZcxGridDBTableView *>(gridFinancingMissingDocRelated->ActiveView()), &QAbstractItemView::doubleClicked, this,
            [this] { MoveMissingDocs(false, false); });
    auto *notRelated = qobject_cast<TZcxGridDBTableView *>(gridFinancingMissingDocNotRelated->ActiveView());
    auto *related = qobject_cast<TZcxGridDBTableView *>(gridFinancingMissingDocRelated->ActiveView());
    // These names are also what a drag carries to tell its origin, so the two must stay different
    // or drops between the lists would be refused.
    notRelated->setObjectName(QStringLiteral("tvFinancingMissingDocNotRelated"));
    related->setObjectName(QStringLiteral("tvFinancingMissingDocRelated"));
    // The other list's rows dropped on the missing ones are missing; dropped back, not.
    new TMissingDocDrag(related, [this] { MoveMissingDocs(true, false); });
    new TMissingDocDrag(notRelated, [this] { MoveMissingDocs(false, false); });
}

// FReloadDeal is raised for the two loads and then put back to its earlier value, so a caller that
// had already set it keeps it.
void TfrmNcar::ReloadMissingDocLists()
{
    const bool reload = FReloadDeal;
    FReloadDeal = true;
    LoadFinancingMissingDocsLinked();
    LoadFinancingMissingDocsNotLinked();
    FReloadDeal = reload;
}

// Buttons, double clicks and drops all end here. Moving to the missing list writes a link between
// document kind and deal; moving back deletes that link.
void TfrmNcar::MoveMissingDocs(bool toMissing, bool all)
{
    TdmVHC *vhc = EnsureDmVHC() ? TdmVHC::Instance() : nullptr;
    TZcxGrid *grid = toMissing ? gridFinancingMissingDocNotRelated : gridFinancingMissingDocRelated;
    TZMemTable *rows = vhc ? (toMissing ? vhc->mdFinancingMissingDocNotRelated : vhc->mdFinancingMissingDocRelated)
                           : nullptr;
    // The single-row button's enabled state decides for every route, because a double click or a
    // drop does not pass through a button.
    TZButton *button = toMissing ? btnFinancingMissingDoc_AddOne : btnFinancingMissingDoc_DelOne;
    if (!rows || !rows->Active() || rows->IsEmpty() || !button->isEnabled() || !qryData->Active() ||
        qryData->IsEmpty())
        return;
    TZcxGridDBTableView *view = qobject_cast<TZcxGridDBTableView *>(grid->ActiveView());
    if (all)
        view->SelectAll();
    const QList<int> selected = view->SelectedRows();
    if (selected.isEmpty())
        return;
    // The same field name means different things by direction: from the unlinked list it is passed
    // as the document kind, from the linked one as the id of the link to delete.
    const TField *id = rows->FindField(QStringLiteral("id"));
    const TField *key = qryData->FindField(QStringLiteral("BASIC_DATA_ID"));
    const QString deal = key ? key->AsString() : QString();
    QList<int> ids;
    for (int row : selected) {
        // A view row is translated to its record's position, and a row without one is skipped. The
        // ids are collected before the first write, so the calls no longer depend on the
        // selection.
        const int position = view->RowPosition(row);
        if (position >= 0 && id)
            ids << rows->ValueAt(position, id).toInt();
    }
    {
        // The inner block ends before the lists are reread, so the selection is cleared while its
        // rows still stand, also when a call throws.
        const auto focusBack = qScopeGuard([view] {
            view->ClearSelection();
            view->setFocus();
        });
        // A refused row is shown and the next one follows; any other error stops the move.
        for (int value : ids) {
            // Each row gets its own call with its own commit flag, so the rows are not written as
            // one unit.
            TZRpcClientDBStoredProc sp;
            sp.SetSession(qiro::masterdata::RegisterSession());
            if (toMissing) {
                sp.SetStoredProcName(QStringLiteral("WRITE_FINANCING_MISS_DOC_LINK"));
                SetVhcProcInputs(sp, {{QStringLiteral("pFINANCING_MISSING_DOC_ID"), value},
                                      {QStringLiteral("pNCAR_BASIC_DATA_ID"), deal},
                                      {QStringLiteral("pUCAR_BASIC_DATA_ID"), QVariant(QMetaType(QMetaType::QString))},
                                      {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
            } else {
                sp.SetStoredProcName(QStringLiteral("DELETE_FINANCING_MISS_DOC_LINK"));
                SetVhcProcInputs(sp, {{QStringLiteral("pID"), value}, {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
            }
            ExecVhcProc(sp);
        }
    }
    ReloadMissingDocLists();
}
