// The deal's media sources: the advertisements and the recommending customers are links
// written on the server at once; their boxes are saved with the card and stay ticked while
// their list holds a link. Insert and Delete in a list add and remove links as the buttons do.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <functional>

namespace {

// One of the two link lists: its controls, rows and procedures.
struct TNcarMediaList
{
    QCheckBox *box;
    TZcxGrid *grid;
    TZButton *add, *del;
    TZMemTable *rows;
    const char *keyField, *keyParam, *writeProc, *deleteProc;
    int position, refusalId;
    const char *refusal;
};

// Insert and Delete in a list's grid run its buttons' commands.
class TNcarMediaKeys : public QObject
{
public:
    TNcarMediaKeys(QObject *parent, std::function<void()> add, std::function<void()> del)
        : QObject(parent), m_add(std::move(add)), m_del(std::move(del))
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Insert) {
                m_add();
                return true;
            }
            if (key == Qt::Key_Delete) {
                m_del();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_add, m_del;
};

TZcxGridDBTableView *mdView(TZcxGrid *grid)
{
    return qobject_cast<TZcxGridDBTableView *>(grid->ActiveView());
}

TNcarMediaList mdList(TfrmNcar *card, bool advertising)
{
    TdmVHC *vhc = TdmVHC::Instance();
    if (advertising)
        return {card->cbMEDIA_ADVERTISING,
                card->gridMediaAdvertising,
                card->btnMediaAdvertisingAdd,
                card->btnMediaAdvertisingDel,
                vhc ? vhc->mdMediaAdvertising : nullptr,
                "action_source_id",
                "pACTION_SOURCE_ID",
                "WRITE_MEDIA_ADVERTISING_LINK",
                "DELETE_MEDIA_ADVERTISING_LINK",
                193,
                2205624,
                "A \"Hirdetés\" jelölőnégyzet beállítása kötelező, ha van hozzárendelve legalább egy hirdetés!"};
    return {card->cbMEDIA_CUSTOMER_RECOMMENDATION,
            card->gridMediaCustomerRecommendation,
            card->btnMediaCustomerRecommendationAdd,
            card->btnMediaCustomerRecommendationDel,
            vhc ? vhc->mdMediaCustomerRecommendation : nullptr,
            "cus_id",
            "pCUS_ID",
            "WRITE_MEDIA_CUST_RECOMM_LINK",
            "DELETE_MEDIA_CUST_RECOMM_LINK",
            194,
            2205625,
            "Az \"Ügyfél ajánlás\" jelölőnégyzet beállítása kötelező, ha van hozzárendelve legalább egy ügyfél!"};
}

int mdRowCount(const TZMemTable *rows)
{
    return rows && rows->Active() ? rows->RecordCount() : 0;
}

// The grid row whose link has the key in the field, -1 when none.
int mdRowOfKey(TZcxGridDBTableView *view, const TZMemTable *rows, const char *field, int key)
{
    const TField *f = rows && rows->Active() ? rows->FindField(QLatin1String(field)) : nullptr;
    for (int row = 0; f && row < view->RowCount(); ++row) {
        const int position = view->RowPosition(row);
        if (position >= 0 && rows->ValueAt(position, f).toInt() == key)
            return row;
    }
    return -1;
}

void mdRunLink(const char *proc, const QList<QPair<QString, QVariant>> &params)
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(qiro::masterdata::RegisterSession());
    sp.SetStoredProcName(QLatin1String(proc));
    SetVhcProcInputs(sp, params);
    // A refusal is shown and the next link follows; any other error ends the command.
    ExecVhcProc(sp);
}

} // namespace

void TfrmNcar::connectMediaLists()
{
    for (const bool advertising : {true, false}) {
        const TNcarMediaList l = mdList(this, advertising);
        // A refused untick takes back the mark the box's change made.
        connect(l.box, &QAbstractButton::pressed, this, [this] { m_mediaFlagsBefore = FieldChangeFlags; });
        connect(l.box, &QAbstractButton::clicked, this, [this, advertising] { cbMediaBoxClick(advertising); });
        connect(l.add, &QAbstractButton::clicked, this, [this, advertising] { btnMediaAddClick(advertising); });
        connect(l.del, &QAbstractButton::clicked, this, [this, advertising] { btnMediaDelClick(advertising); });
        TZcxGridDBTableView *view = mdView(l.grid);
        view->SetMultiSelect(true);
        view->installEventFilter(new TNcarMediaKeys(
            view, [this, advertising] { btnMediaAddClick(advertising); },
            [this, advertising] { btnMediaDelClick(advertising); }));
    }
}

void TfrmNcar::cbMediaBoxClick(bool advertising)
{
    if (FLoading)
        return;
    const TNcarMediaList l = mdList(this, advertising);
    if (!l.box->isChecked() && mdRowCount(l.rows) > 0) {
        AppMessageDlg(GetLangText(l.refusalId, QString::fromUtf8(l.refusal)), mtWarning, mbOK);
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            l.box->setChecked(true);
        }
        FieldChangeFlags = m_mediaFlagsBefore;
        btn_ok2->setEnabled(FieldChangeFlags.HasChanges());
        return;
    }
    l.add->setEnabled(l.box->isChecked());
    l.del->setEnabled(l.box->isChecked());
    MarkFieldChanged(l.position);
}

void TfrmNcar::btnMediaAddClick(bool advertising)
{
    const TNcarMediaList l = mdList(this, advertising);
    if (!l.add->isEnabled() || !qryData->Active() || qryData->IsEmpty())
        return;
    QString name;
    const int key = advertising ? TVehicleSalesServices::ChooseActionSource(this, 0, name)
                                : TNeighbourServices::ChooseCustomer(this, 0, name, 0);
    if (key <= 0)
        return;
    TZcxGridDBTableView *view = mdView(l.grid);
    if (mdRowOfKey(view, l.rows, l.keyField, key) >= 0) {
        AppMessageDlg(GetLangText(1003957, QStringLiteral("Ez a kapcsolat már létezik!")), mtWarning, mbOK);
        return;
    }
    mdRunLink(l.writeProc, {{QLatin1String(l.keyParam), key},
                            {QStringLiteral("pNCAR_BASIC_DATA_ID"), SelectedBasicDataId()},
                            {QStringLiteral("pUCAR_BASIC_DATA_ID"), QVariant(QMetaType(QMetaType::QString))},
                            {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
    ReloadMediaList(advertising);
    view->SetFocusedRowIndex(mdRowOfKey(view, l.rows, l.keyField, key));
    if (!advertising)
        MarkFieldChanged(l.position);
}

void TfrmNcar::btnMediaDelClick(bool advertising)
{
    const TNcarMediaList l = mdList(this, advertising);
    TZcxGridDBTableView *view = mdView(l.grid);
    if (mdRowCount(l.rows) == 0 || !l.del->isEnabled() || view->SelectedRows().isEmpty())
        return;
    if (AppMessageDlg(GetLangText(2102253, QStringLiteral("Are you sure to delete the selected record ?")),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    const TField *id = l.rows->FindField(QStringLiteral("id"));
    QList<int> links;
    for (int row : view->SelectedRows())
        if (const int position = view->RowPosition(row); position >= 0 && id)
            links << l.rows->ValueAt(position, id).toInt();
    {
        const auto focusBack = qScopeGuard([view] {
            view->ClearSelection();
            view->setFocus();
        });
        for (int link : links)
            mdRunLink(l.deleteProc, {{QStringLiteral("pID"), link}, {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
    }
    ReloadMediaList(advertising);
    // With the last link gone the box unticks itself, as a click would.
    if (mdRowCount(l.rows) == 0 && l.box->isChecked()) {
        l.box->setChecked(false);
        cbMediaBoxClick(advertising);
    }
}

void TfrmNcar::ReloadMediaList(bool advertising)
{
    const bool reload = FReloadDeal;
    FReloadDeal = true;
    if (advertising)
        LoadMediaAdvertisingLinks();
    else
        LoadMediaRecommendationLinks();
    FReloadDeal = reload;
}
