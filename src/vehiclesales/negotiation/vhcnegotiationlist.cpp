/*
 * A modal list of the negotiations with a serial number, used either to browse and edit them or to
 * pick one. Its rows lie in the session module's mdSearch, which the grid shows through dsSearch
 * and which outlives the window. Reload fills that table and puts the cursor back, updateButtons
 * derives the buttons from the current row, and OpenEditor hands that row to the editor and then
 * reloads. The two functions at the end make the module before they create the window, because the
 * window takes its data source and query from it.
 */
#include "vehiclesales/negotiation/vhcnegotiationlist.h"

#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "controls/zdbgrid.h"
#include "framework/sqlbuilders.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/negotiation/vhcnegotiationdetails.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmVhcNegotiationList::TfrmVhcNegotiationList(QWidget *owner, int vehicleKind, bool chooseMode)
    : TZForm(owner), m_vehicleKind(vehicleKind)
{
    setObjectName(QStringLiteral("frmVhcNegotiationList"));
    setWindowTitle(GetLangText(4000305, QStringLiteral("Jármű tárgyalási napló karbantartás")));
    resize(1000, 600);
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    auto button = [this, buttons](const char *name, int id, const char *text) {
        auto *b = new QPushButton(GetLangText(id, QString::fromUtf8(text)), this);
        b->setObjectName(QLatin1String(name));
        // In a dialog push buttons are auto-default, so Enter pressed in the grid could otherwise
        // trigger one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnInsert = button("btnInsert", 4000503, "Felvitel");
    btnModify = button("btnModify", 4000504, "Módosítás");
    btnDetails = button("btnDetails", 99999, "Adatok");
    btnChoose = button("btnChoose", 4200065, "Ki&választás");
    buttons->addStretch();
    btnClose = button("btnClose", 1010152, "&Kilépés");
    btnChoose->setVisible(chooseMode);
    layout->addLayout(buttons);
    gridSearch = new TZDBGrid(this);
    gridSearch->setObjectName(QStringLiteral("gridSearch"));
    // The field names must match the column aliases that Reload selects, so a new column needs an
    // entry here and one in the query.
    const struct
    {
        const char *field;
        int id;
        const char *caption;
    } columns[] = {{"SERIAL_NUMBER", 4000401, "Sorszám"},
                   {"SERIAL_NUMBER_REVISION", 4000402, "Sorszám revízió"},
                   {"CUS_NAME", 4000406, "Partner név"},
                   {"SALESMAN_USR_NAME", 99999, "Értékesítő"},
                   {"STATUS_NAME", 4000403, "Státusz"},
                   {"SUBSTATUS_NAME", 99999, "Alstátusz"},
                   {"STATE_NAME", 4000404, "Állapot"},
                   {"RECORD_CREATE_DATE", 4000428, "Létrehozás dátum"}};
    for (const auto &c : columns) {
        TZColumn *col = gridSearch->AddColumn();
        col->SetFieldName(QLatin1String(c.field));
        col->SetTitleCaption(GetLangText(c.id, QString::fromUtf8(c.caption)));
        col->SetWidth(130);
    }
    if (TdmVhcNegotiation *m = TdmVhcNegotiation::Instance())
        gridSearch->SetDataSource(m->dsSearch);
    layout->addWidget(gridSearch, 1);
    connect(btnInsert, &QPushButton::clicked, this, [this] { OpenEditor(0); });
    connect(btnModify, &QPushButton::clicked, this, [this] { OpenEditor(1); });
    connect(btnDetails, &QPushButton::clicked, this, [this] { OpenEditor(2); });
    // The caller reads the chosen negotiation from the current row of mdSearch after the window
    // closes, so the dialog is accepted only when there is such a row.
    connect(btnChoose, &QPushButton::clicked, this, [this] {
        TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
        if (m && m->mdSearch->Active() && !m->mdSearch->IsEmpty())
            accept();
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    // Going through click() keeps the rules of the buttons: a disabled button ignores it, so a
    // double click does nothing while updateButtons has them off.
    connect(gridSearch, &QAbstractItemView::doubleClicked, this,
            [this, chooseMode] { chooseMode ? btnChoose->click() : btnDetails->click(); });
    connect(gridSearch, &QAbstractItemView::clicked, this, [this] { updateButtons(); });
    Reload();
}

// Runs the list query again and replaces the rows of mdSearch, keeping the cursor on the same
// negotiation by its ID.
void TfrmVhcNegotiationList::Reload()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    if (!m)
        return;
    // The ID has to be read before the table is refilled. 0 stands for no current row; on opening,
    // the row may still be one left by an earlier list of the session.
    const int keep = m->mdSearch->Active() && !m->mdSearch->IsEmpty()
                         ? m->mdSearch->FieldByName(QStringLiteral("ID"))->AsInteger()
                         : 0;
    // This is the module's shared query, so nothing between SetSql and CopyFromDataSet may use
    // qry() for something else.
    TZRpcClientDBQuery &q = m->qry();
    QString list;
    for (const char *c : {"GUID", "SERIAL_NUMBER", "SERIAL_NUMBER_REVISION", "STATUS_ID", "STATE_ID", "CUS_ID",
                          "RECORD_CREATE_DATE"})
        AddSelectColumn(list, QStringLiteral("tbl.") + QLatin1String(c), QLatin1String(c), false);
    AddSelectColumn(list, QStringLiteral("GET_CUS_NAME_BY_ID(tbl.CUS_ID)"), QStringLiteral("CUS_NAME"), false);
    AddSelectColumn(list, QStringLiteral("GET_USER_NAME(tbl.SALESMAN_USR_ID)"), QStringLiteral("SALESMAN_USR_NAME"),
                    false);
    AddSelectExpr(list, SqlParamsNameAs(QStringLiteral("VHC_NEG_STATUS"), QStringLiteral("tbl.STATUS_ID"),
                                        QStringLiteral("STATUS_NAME")),
                  false);
    AddSelectExpr(list, SqlParamsNameAs(QStringLiteral("VHC_NEG_SUBSTATUS"), QStringLiteral("tbl.SUBSTATUS_ID"),
                                        QStringLiteral("SUBSTATUS_NAME")),
                  false);
    AddSelectExpr(list, SqlParamsNameAs(QStringLiteral("VHC_NEG_STATE"), QStringLiteral("tbl.STATE_ID"),
                                        QStringLiteral("STATE_NAME")),
                  false);
    QString conditions;
    // A negotiation without vehicles passes for both kinds; one with vehicles needs at least one
    // of the wanted type. With kind 1, vehicles of types 1 and 2 pass and a single vehicle of type
    // 2 does not. For any other kind the condition stays empty and the list is not narrowed by
    // vehicle.
    if (m_vehicleKind == 1 || m_vehicleKind == 2)
        AppendAndLine(conditions, QStringLiteral("(NOT EXISTS (SELECT 1 FROM VHC_NEG_VEHICLE v WHERE "
                                                 "v.VHC_NEGOTIATION_ID = tbl.ID) OR EXISTS (SELECT 1 FROM "
                                                 "VHC_NEG_VEHICLE v WHERE v.VHC_NEGOTIATION_ID = tbl.ID AND "
                                                 "v.VHC_NEG_VEHICLE_TYPE_ID = %1))")
                                      .arg(m_vehicleKind));
    q.SetSql({QStringLiteral("SELECT  tbl.ID "), list, QStringLiteral("FROM    VHC_NEGOTIATION tbl "),
              QStringLiteral("WHERE   tbl.SERIAL_NUMBER IS NOT NULL "), conditions,
              QStringLiteral("ORDER BY tbl.SERIAL_NUMBER DESC, tbl.SERIAL_NUMBER_REVISION DESC")});
    ResetDataSetFields(m->mdSearch);
    LogPreparingQuery(&q, this, QStringLiteral("mdSearch"));
    // The query is reset on failure too, since its next user shares it; the error then goes on to
    // the caller and the buttons are not recomputed.
    try {
        q.Open();
        m->mdSearch->CopyFromDataSet(&q);
    } catch (...) {
        ResetQuery(&q);
        throw;
    }
    ResetQuery(&q);
    if (keep != 0)
        m->mdSearch->Locate(QStringLiteral("ID"), keep, {});
    else
        m->mdSearch->First();
    updateButtons();
}

void TfrmVhcNegotiationList::updateButtons()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    // The tests run in this order so that a field is read only from an open table with a row; the
    // modify button below relies on the same short circuit.
    const bool any = m && m->mdSearch->Active() && !m->mdSearch->IsEmpty();
    btnDetails->setEnabled(any);
    btnChoose->setEnabled(any);
    // An archived version is only shown.
    btnModify->setEnabled(any && m->mdSearch->FieldByName(QStringLiteral("STATE_ID"))->AsInteger() == 1);
}

// Mode 0 opens a new negotiation, 1 modifies the current row and 2 shows its details. Mode 0 needs
// no row, so it also works on an empty list and leaves the key fields of the request unset.
void TfrmVhcNegotiationList::OpenEditor(int mode)
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    if (!m)
        return;
    TVhcNegotiationOpen request;
    request.owner = this;
    request.vehicleKind = m_vehicleKind;
    request.mode = mode;
    if (mode != 0) {
        if (!m->mdSearch->Active() || m->mdSearch->IsEmpty())
            return;
        request.dataController = gridSearch;
        request.id = m->mdSearch->FieldByName(QStringLiteral("ID"))->AsInteger();
        request.guid = m->mdSearch->FieldByName(QStringLiteral("GUID"))->AsString();
        request.serialNumber = m->mdSearch->FieldByName(QStringLiteral("SERIAL_NUMBER"))->AsString();
        // This follows the state of the row and not the mode: state 1 gives false even for mode 2,
        // any other state gives true. The mode travels separately in the request.
        request.readOnly = m->mdSearch->FieldByName(QStringLiteral("STATE_ID"))->AsInteger() != 1;
    }
    OpenVhcNegotiationDetails(request);
    // Saved or not, the list shows what the server holds.
    Reload();
}

void ShowVhcNegotiationSearch(int vehicleKind)
{
    // Without an open session there is no module, and no window appears.
    if (!EnsureDmVhcNegotiation())
        return;
    TfrmVhcNegotiationList window(QApplication::activeWindow(), vehicleKind, false);
    window.exec();
}

// Returns true when a row with a nonzero ID was chosen. After a cancel or without a module the
// three output arguments keep their old values.
bool ChooseVhcNegotiation(QWidget *owner, int vehicleKind, int &id, QString &guid, QString &serialNumber)
{
    if (!EnsureDmVhcNegotiation())
        return false;
    TfrmVhcNegotiationList window(owner, vehicleKind, true);
    if (window.exec() != QDialog::Accepted)
        return false;
    // The module exists here because EnsureDmVhcNegotiation succeeded, and the cursor still stands
    // on the row that was current when the dialog was accepted.
    TZMemTable *rows = TdmVhcNegotiation::Instance()->mdSearch;
    id = rows->FieldByName(QStringLiteral("ID"))->AsInteger();
    guid = rows->FieldByName(QStringLiteral("GUID"))->AsString();
    serialNumber = rows->FieldByName(QStringLiteral("SERIAL_NUMBER"))->AsString();
    return id != 0;
}
