/*
 * Shows the outcome of a bulk vehicle operation in a modal window and lets the user act on the
 * listed vehicles. ShowBulkOperationResults builds the window, LoadResults copies the tasks into
 * the in-memory table mtData, and dsData feeds that table to the grid. The kEmColumns table drives
 * the table's fields, the grid's columns and the keys read from a task, so the three stay in step.
 * The buttons work from mtData and its current row, not from the original results. Linking the
 * vehicles to a group sets FVehicleGroupId, which changes what the card button opens afterwards.
 */
#include "vehiclesales/dealcard/bulk/ncarexecmultiplecmd.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/dealcard/ncarform.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The literals hold accented Hungarian letters in UTF-8, so they are converted explicitly before
// the lookup. Texts without a number of their own pass 0.
QString emText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// One line ties together a task's key, the table field that stores it and the grid column that
// shows it.
struct TEmColumn
{
    // member is the key in the incoming task, for example task_name, and field is the name in
    // mtData, here TASK_NAME.
    const char *member, *field;
    int textId;
    const char *caption;
    bool visible;
};
// A further text column needs just a line here, because the constructor and LoadResults both loop
// over this table. DATE is the exception: both pick it out by name, as it is stored as a date and
// time and not as text.
const TEmColumn kEmColumns[] = {
    {"date", "DATE", 0, "Dátum", true},
    {"order_number", "ORDER_NUMBER", 0, "Saját rendelési szám", true},
    {"user_name", "USER_NAME", 0, "Ügyintéző", true},
    {"task_name", "TASK_NAME", 0, "Művelet", true},
    {"task_status", "TASK_STATUS", 0, "Státusz", true},
    {"task_result", "TASK_RESULT", 0, "Eredmény", true},
    {"plate_number", "PLATE_NUMBER", 0, "Rendszám", false},
    {"factory_order_number", "FACTORY_ORDER_NUMBER", 0, "Gyári rendelési szám", false},
    {"vin", "VIN", 0, "Alvázszám", false},
};

} // namespace

// The order matters: the fields are defined before the table is opened, and the data source exists
// before the grid view is created on it.
Tncar_exec_multiple_cmd::Tncar_exec_multiple_cmd(QWidget *owner, bool offerGroupAndCard) : TZForm(owner)
{
    setObjectName(QStringLiteral("ncar_exec_multiple_cmd"));
    setWindowTitle(emText(0, "Jármű többes műveletek"));
    resize(900, 450);
    mtData = std::make_unique<TZMemTable>();
    mtData->Name = QStringLiteral("mtData");
    mtData->FieldDefs().Add(QStringLiteral("DATE"), ftDateTime);
    for (const TEmColumn &c : kEmColumns)
        if (QByteArray(c.field) != "DATE")
            mtData->FieldDefs().Add(QLatin1String(c.field), ftString, 4000);
    mtData->Open();
    dsData = std::make_unique<TDataSource>();
    dsData->SetDataSet(mtData.get());
    auto *layout = new QVBoxLayout(this);
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    QList<qiro::masterdata::TRegisterColumn> columns;
    for (const TEmColumn &c : kEmColumns) {
        qiro::masterdata::TRegisterColumn rc;
        rc.field = QLatin1String(c.field);
        rc.textId = c.textId;
        rc.caption = QString::fromUtf8(c.caption);
        rc.visible = c.visible;
        columns << rc;
    }
    tvData = qiro::masterdata::CreateRegisterView(grid, columns, dsData.get());
    tvData->setObjectName(QStringLiteral("tvData"));
    layout->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    // Takes the member pointer by reference, so one call creates the button, stores it in its
    // member and places it in the row. The calls' order is therefore the order on screen.
    const auto button = [this, buttons](TZButton *&b, const char *name, const char *text) {
        b = new TZButton(emText(0, text), this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
    };
    button(btnVehicleGroupLink, "btnVehicleGroupLink", "Csoportba helyez");
    button(btnShowCard, "btnShowCard", "Jármű karton");
    button(btnCopyToClipBoard, "btnCopyToClipBoard", "&Vágólapra másol");
    buttons->addStretch();
    button(btnClose, "btnClose", "&Bezárás");
    layout->addLayout(buttons);
    // Without the offer both buttons are hidden but still exist, so the handlers can test isHidden
    // without a null check.
    btnVehicleGroupLink->setVisible(offerGroupAndCard);
    btnShowCard->setVisible(offerGroupAndCard);
    connect(btnVehicleGroupLink, &QPushButton::clicked, this, [this] { btnVehicleGroupLinkClick(); });
    connect(btnShowCard, &QPushButton::clicked, this, [this] { btnShowCardClick(); });
    connect(btnCopyToClipBoard, &QPushButton::clicked, this, [this] { btnCopyToClipBoardClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    // A double click is a shortcut for the card button and must respect the same offer. isHidden
    // tells whether the button itself was hidden, whatever the state of the window around it.
    connect(tvData, &QAbstractItemView::doubleClicked, this, [this] {
        if (!btnShowCard->isHidden())
            btnShowCardClick();
    });
}

// The grid view is a child widget, deleted by the QWidget base after the members are gone. It is
// detached here because dsData and mtData are destroyed before it, and it would otherwise keep a
// pointer to a dead source.
Tncar_exec_multiple_cmd::~Tncar_exec_multiple_cmd()
{
    tvData->SetDataSource(nullptr);
}

// Appends to mtData without emptying it, so it is meant for one call per window. Empty results add
// no row.
void Tncar_exec_multiple_cmd::LoadResults(const QVariant &results)
{
    // The tasks come as an array of named-value documents or, from the windows that
    // collect them themselves, as a list of plain maps with the same keys.
    const bool plain = results.typeId() == QMetaType::QVariantList;
    const QVariantList list = plain ? results.toList() : QVariantList();
    // A negative count from JsonCount is treated as an empty list.
    const int count = plain ? int(list.size()) : std::max(0, JsonCount(results));
    for (int i = 0; i < count; ++i) {
        QVariant task;
        if (plain)
            task = list.at(i);
        else
            JsonGetItem(results, i, task);
        const QVariantMap map = task.toMap();
        mtData->Append();
        // A missing date in a plain map gives an invalid QDateTime; the row is still added.
        mtData->FieldByName(QStringLiteral("DATE"))
            ->SetValue(plain ? map.value(QStringLiteral("date")).toDateTime()
                             : JsonReadDateTime(task, QStringLiteral("date"), QDateTime(), true));
        for (const TEmColumn &c : kEmColumns)
            if (QByteArray(c.field) != "DATE")
                mtData->FieldByName(QLatin1String(c.field))
                    ->SetValue(plain ? map.value(QLatin1String(c.member)).toString()
                                     : JsonReadStr(task, QLatin1String(c.member), QString(), true));
        mtData->Post();
    }
    // Appending leaves the cursor on the last task; the card button reads the current row, so it
    // starts from the first.
    mtData->First();
}

void Tncar_exec_multiple_cmd::btnVehicleGroupLinkClick()
{
    if (mtData->IsEmpty() || btnVehicleGroupLink->isHidden() || !btnVehicleGroupLink->isEnabled())
        return;
    QString groupName;
    // The group chosen last is handed to the chooser. Zero or less means that none was picked, and
    // nothing changes.
    const int group = TVehicleSalesServices::ChooseNcarVehicleGroup(this, FVehicleGroupId, groupName);
    if (group <= 0)
        return;
    QStringList orders;
    // The walk moves the table's own cursor, so the selected row is lost and First is called again
    // after the linking. Rows with a blank order number are skipped, while a number listed twice
    // is sent twice.
    for (mtData->First(); !mtData->Eof(); mtData->Next()) {
        const QString order = mtData->FieldByName(QStringLiteral("ORDER_NUMBER"))->AsString().trimmed();
        if (!order.isEmpty())
            orders << order;
    }
    const QStringList refused = LinkOrderNumbersToVehicleGroup(group, orders);
    mtData->First();
    // The group is remembered even when some numbers were refused, so the card button then opens
    // by group and no longer by the current row.
    FVehicleGroupId = group;
    if (refused.isEmpty())
        AppMessageDlg(
            AdvFormat(emText(2204920, "\"%s\" gépkocsi csoport hozzárendelése a létrejött rendelési "
                                      "szám(ok)hoz sikeresen befejeződött!"),
                      {groupName}),
            mtInformation, mbOK);
    else
        AppMessageDlg(AdvFormat(emText(0, "A(z) \"%s\" gépkocsi csoportba nem kerültek be: %s"),
                                {groupName, refused.join(QStringLiteral(", "))}),
                      mtWarning, mbOK);
}

void Tncar_exec_multiple_cmd::btnShowCardClick()
{
    if (!mtData->Active() || mtData->IsEmpty())
        return;
    // After a group link the card shows the whole group.
    if (FVehicleGroupId > 0)
        OpenNcarDealCard(this, QString(), 0, FVehicleGroupId, false, QStringLiteral("new"));
    else
        OpenNcarDealCard(this, mtData->FieldByName(QStringLiteral("ORDER_NUMBER"))->AsString(), 0, 0, false,
                         QStringLiteral("new"));
}

void Tncar_exec_multiple_cmd::btnCopyToClipBoardClick()
{
    tvData->CopyToClipboard(false);
}

// Each number gets a fresh procedure object and its own call with pCOMMIT set to y, so earlier
// links do not wait for the rest. With three numbers and the second refused, the third is still
// sent and the result holds just the second.
QStringList LinkOrderNumbersToVehicleGroup(int groupId, const QStringList &orderNumbers)
{
    QStringList refused;
    for (const QString &order : orderNumbers) {
        TZRpcClientDBStoredProc sp;
        sp.SetSession(qiro::masterdata::RegisterSession());
        sp.SetStoredProcName(QStringLiteral("WRITE_NCAR_VEHICLE_GROUP_LINK"));
        // The vehicle is identified by its own order number here, so pBASIC_DATA_ID goes as a null
        // that still carries the string type.
        SetVhcProcInputs(sp, {{QStringLiteral("pNCAR_VEHICLE_GROUP_ID"), groupId},
                              {QStringLiteral("pBASIC_DATA_ID"), QVariant(QMetaType(QMetaType::QString))},
                              {QStringLiteral("pOWN_ORDER_NUMBER"), order},
                              {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
        // A refused number is shown and the next one follows.
        if (!ExecVhcProc(sp))
            refused << order;
    }
    return refused;
}

// The window lives on the stack and exec blocks until it is closed, so the caller continues after
// the user has finished with the list.
void ShowBulkOperationResults(QWidget *owner, const QVariant &results, bool offerGroupAndCard)
{
    Tncar_exec_multiple_cmd window(owner ? owner : QApplication::activeWindow(), offerGroupAndCard);
    window.LoadResults(results);
    window.exec();
}
