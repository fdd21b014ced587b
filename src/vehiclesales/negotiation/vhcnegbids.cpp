/*
 * Lists the quotations held for the negotiation's customer and contact, and opens one or runs a GO
 * session on it. The rows live in the negotiation data module's table; the check boxes only steer
 * the record filter that this frame hangs on that table, so ticking one calls for no new load.
 * Opening a quotation or completing a session goes through LoadBidSection(true), which reads the
 * rows again, and a scope guard then puts the cursor back on the earlier quotation. While
 * m_loading is set, row changes do not refresh the buttons.
 */
#include "vehiclesales/negotiation/vhcnegsections.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zdbgrid.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "vehiclesales/common/vhcgomenu.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// The captions are UTF-8 literals with accented letters, hence fromUtf8 here, while the plain
// ASCII object and field names go through QLatin1String.
QString nbText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QCheckBox *nbBox(int id, const char *text, const char *name, bool checked, QWidget *parent)
{
    auto *box = new QCheckBox(nbText(id, text), parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

// Null when there is no data module; callers test for it before touching the rows.
TZMemTable *nbRows()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    return m ? m->mdVHC_NEG_BID : nullptr;
}

} // namespace

TframeVhcNegotiationBid::TframeVhcNegotiationBid(const TVhcNegSectionArgs &args, QWidget *parent)
    : TVhcNegSectionFrame(args, 1003054, QStringLiteral("Árajánlatok"), parent)
{
    setObjectName(QStringLiteral("frameVhcNegotiationBid"));
    auto *layout = new QVBoxLayout(pnlClientData);
    auto *row = new QHBoxLayout;
    btnDetails = new QPushButton(nbText(4200001, "Árajánlat megnyitása"), pnlClientData);
    btnDetails->setObjectName(QStringLiteral("btnDetails"));
    btnDetails->setAutoDefault(false);
    chkStatusLive = nbBox(1008757, "Élő", "chkStatusLive", true, pnlClientData);
    chkStatusCancelled = nbBox(1008758, "Nem realizálódott", "chkStatusCancelled", false, pnlClientData);
    chkStatusRealized = nbBox(1008759, "Realizálódott", "chkStatusRealized", true, pnlClientData);
    chkShowCurrentUserRecords =
        nbBox(4200002, "Csak saját árajánatok", "chkShowCurrentUserRecords", false, pnlClientData);
    chkShowCustomerAllRecords =
        nbBox(4200003, "Partnerhez tartozó összes árajánlat", "chkShowCustomerAllRecords", true, pnlClientData);
    chkShowCustomerAllRecords->setEnabled(false);
    // The importer's configurator sessions, only where the server offers that interface.
    btnGoFunctions = new QPushButton(QStringLiteral("GO munkamenetek"), pnlClientData);
    btnGoFunctions->setObjectName(QStringLiteral("btnGoFunctions"));
    btnGoFunctions->setAutoDefault(false);
    btnGoFunctions->setToolTip(QStringLiteral("Daimler GO lehetséges munkamenetek"));
    // The document is passed as a function, not as a value, so it can be built from the quotation
    // that is focused when it is asked for.
    TVhcGoMenu::Attach(
        btnGoFunctions, [this] { return GoDocument(); }, [this](QAction *item) { btnGoFunctionsClick(item); });
    row->addWidget(btnDetails);
    for (QCheckBox *c : {chkStatusLive, chkStatusCancelled, chkStatusRealized, chkShowCurrentUserRecords,
                         chkShowCustomerAllRecords}) {
        row->addWidget(c);
        // Connected after nbBox has set the initial tick, so the starting values do not run
        // refreshFilter during construction.
        connect(c, &QCheckBox::toggled, this, [this] { refreshFilter(); });
    }
    row->addWidget(btnGoFunctions);
    row->addStretch();
    layout->addLayout(row);
    tvItems = new TZDBGrid(pnlClientData);
    tvItems->setObjectName(QStringLiteral("tvItems"));
    const struct
    {
        const char *field;
        int id;
        const char *caption;
        bool visible;
    } columns[] = {{"BID_ID", 2102032, "ID", false},
                   {"BID_USER_ID", 0, "", false},
                   {"BID_STATUS_ID", 0, "", false},
                   {"BID_DATE", 2001091, "Dátum", true},
                   {"BID_USER_NAME", 2001090, "Ügyintéző", true},
                   {"OWN_ORDER_NUMBER", 1003010, "Rendelési szám", true},
                   {"BID_NUMBER", 2000056, "Árajánlat szám", true},
                   {"BID_STATUS_NAME", 2001088, "Árajánlat státusz", true},
                   {"BID_EXPIRY", 2204234, "Érvényesség", true},
                   {"CUSTOMER_NAME", 2001089, "Partner", true},
                   {"sell_price_full_ne", 2205344, "Nettó teljes eladási ár", true},
                   {"sell_price_full_br", 2205345, "Bruttó teljes eladási ár", true},
                   {"LIC", 1001301, "Rendszám", true},
                   {"VIN", 1004250, "Alvázszám", true},
                   {"BRAND", 1000692, "Gyártmány", true},
                   {"MODEL", 1008314, "Model", true},
                   {"MODEL_YEAR", 1010142, "Model év", true},
                   {"TYPE", 1000704, "Felszereltség", true},
                   {"DESIGN", 1004517, "Kivitel", true},
                   {"MOTORTYPE", 1006065, "Motortipus", true},
                   {"COLOR", 1004324, "Szín", true},
                   {"options_series", 2204170, "Szériák", true},
                   {"options_extras", 2204171, "Extrák", true}};
    for (const auto &c : columns) {
        TZColumn *col = tvItems->AddColumn();
        col->SetFieldName(QLatin1String(c.field));
        // A text id of 0 means no caption. The hidden columns carry the key and the ids that the
        // filter tests, which the user need not see.
        col->SetTitleCaption(c.id > 0 ? nbText(c.id, c.caption) : QString());
        col->SetVisible(c.visible);
    }
    layout->addWidget(tvItems, 1);
    if (TZMemTable *rows = nbRows()) {
        // A quotation shows when its status box is ticked (1 live, 3 realised, 2 not
        // realised; one without a status never) and, when asked, when it is the user's own.
        rows->OnFilterRecord = [this](TDataSet *set, bool &accept) {
            // A missing field or a null status reads as 0, which matches none of the three boxes.
            // With the starting ticks a row of status 3 is shown and a row of status 2 is not.
            const TField *status = set->FindField(QStringLiteral("BID_STATUS_ID"));
            const int st = status ? status->AsInteger() : 0;
            accept = (chkStatusLive->isChecked() && st == 1) || (chkStatusRealized->isChecked() && st == 3) ||
                     (chkStatusCancelled->isChecked() && st == 2);
            if (accept && chkShowCurrentUserRecords->isChecked()) {
                const TField *user = set->FindField(QStringLiteral("BID_USER_ID"));
                // Without a BID_USER_ID field no row can be proved to be the user's own, so the
                // row is rejected.
                accept = user && user->AsInteger() == GetCurrentUserId();
            }
        };
        rows->SetFiltered(true);
        tvItems->SetDataSource(TdmVhcNegotiation::Instance()->dsVHC_NEG_BID);
    }
    connect(btnDetails, &QPushButton::clicked, this, [this] { btnDetailsClick(); });
    connect(tvItems, &QAbstractItemView::doubleClicked, this, [this] { btnDetailsClick(); });
    // Qt gives a view a new selection model when its model is set, and a connection to the old one
    // would be lost; this one is therefore made after the data source is assigned.
    connect(tvItems->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_loading)
            updateButtons();
    });
    // Works on the rows the data module already holds; nothing is fetched while the frame is being
    // built.
    LoadBidSection(false);
}

// The table belongs to the data module and the filter function captures this frame. Left in place,
// it would be called on a destroyed object the next time the table filtered its rows.
TframeVhcNegotiationBid::~TframeVhcNegotiationBid()
{
    if (TZMemTable *rows = nbRows()) {
        rows->SetFiltered(false);
        rows->OnFilterRecord = nullptr;
    }
}

// Brings the section up to date; with reload the quotations are first read again for the current
// customer and contact. Without a data module nothing happens.
void TframeVhcNegotiationBid::LoadBidSection(bool reload)
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    if (!m)
        return;
    m_loading = true;
    if (reload) {
        m->LoadNegBids(GetNegotiationCusId(), GetNegotiationContactId());
        // The filter is switched on again after each load, so fresh rows pass through the check
        // boxes as well.
        m->mdVHC_NEG_BID->SetFiltered(true);
    }
    updateButtons();
    softEnable(pnlClientData, clientEditable());
    // Looking at a quotation is no change of the negotiation.
    tvItems->setEnabled(true);
    // Repeated because softEnable has just worked on the panel that holds btnDetails; its state
    // must again follow the row count.
    updateButtons();
    m_loading = false;
}

void TframeVhcNegotiationBid::updateButtons()
{
    TZMemTable *rows = nbRows();
    // RecordCount comes after the Active test, so a closed or missing table simply disables the
    // button.
    btnDetails->setEnabled(rows && rows->Active() && rows->RecordCount() > 0);
    // The sessions offered follow the focused quotation.
    TVhcGoMenu::Rebuild(btnGoFunctions);
}

// Describes the focused quotation and its negotiation for the GO menu. With no current row the two
// offer keys are left out altogether, while the customer, contact and negotiation keys are still
// written.
QVariant TframeVhcNegotiationBid::GoDocument() const
{
    QVariant doc;
    JsonNewObject(doc);
    TZMemTable *rows = nbRows();
    if (rows && rows->Active() && !rows->IsEmpty()) {
        JsonPut(doc, QStringLiteral("offer_id"), rows->FieldByName(QStringLiteral("BID_ID"))->AsString());
        JsonPut(doc, QStringLiteral("offer_number"), rows->FieldByName(QStringLiteral("BID_NUMBER"))->AsString());
    }
    JsonPut(doc, QStringLiteral("customer_id"), GetNegotiationCusId());
    JsonPut(doc, QStringLiteral("contact_id"), GetNegotiationContactId());
    JsonPut(doc, QStringLiteral("negotiation_id"), GetNegotiationId());
    JsonPut(doc, QStringLiteral("negotiation_guid"), GetNegotiationGuid());
    return doc;
}

void TframeVhcNegotiationBid::btnGoFunctionsClick(QAction *item)
{
    // isHidden, unlike isVisible, does not turn true merely because a parent is not showing.
    if (btnGoFunctions->isHidden())
        return;
    TZMemTable *rows = nbRows();
    // The id is copied as text before the session runs, because the reload below replaces the rows
    // and moves the cursor.
    const QString key = rows && rows->Active() && !rows->IsEmpty()
                            ? rows->FieldByName(QStringLiteral("BID_ID"))->AsString()
                            : QString();
    // Runs on both ways out, after the reload when there is one. An empty key means there was no
    // row to return to.
    const auto reselect = qScopeGuard([rows, key] {
        if (rows && !key.isEmpty())
            rows->Locate(QStringLiteral("BID_ID"), key, {});
    });
    if (!TVehicleSalesServices::MercedesGoRunMenuFunction(item, GoDocument()))
        return;
    // A session may have made or changed quotations and the negotiation's vehicles.
    LoadBidSection(true);
    markModified(false, true);
}

// Does nothing during a load, which sets the filter and the buttons itself.
void TframeVhcNegotiationBid::refreshFilter()
{
    TZMemTable *rows = nbRows();
    if (!rows || m_loading)
        return;
    // A tick changes only what the filter function would answer, not the table; switching the
    // filter off and on makes the table judge its rows again.
    rows->SetFiltered(false);
    rows->SetFiltered(true);
    updateButtons();
}

void TframeVhcNegotiationBid::btnDetailsClick()
{
    TZMemTable *rows = nbRows();
    // A double click in the grid arrives here too, without passing through the button, so the
    // button's enabled state is tested as well as the rows.
    if (!rows || !btnDetails->isEnabled() || !rows->Active() || rows->IsEmpty())
        return;
    const QString key = rows->FieldByName(QStringLiteral("BID_ID"))->AsString();
    // The quotation stood on before is current again, also when the opening fails.
    const auto reselect = qScopeGuard([rows, key] { rows->Locate(QStringLiteral("BID_ID"), key, {}); });
    TVehicleSalesServices::ShowNcarBidById(this, key);
    // The quotation may have been changed in its window. The guard above is destroyed after this
    // call and so locates the key among the new rows.
    LoadBidSection(true);
}
