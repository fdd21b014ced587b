/*
 * Shows a modal list of order numbers cut from a comma-separated text and kept in an in-memory
 * table that the grid reads through a data source. ShowCreatedOrderNumbers builds the window,
 * applies the caller's captions, shows or hides the group and card buttons, fills the table and
 * blocks until the window closes. The button handlers work on that same table and its cursor. A
 * group assignment is remembered in VehicleGroupId, which changes what the deal card opens from
 * then on.
 */
#include "vehiclesales/ordering/ncarordernumber.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/dealcard/bulk/ncarexecmultiplecmd.h"
#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/ordering/orderingapi.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const QString kOrderField = QStringLiteral("OWN_ORDER_NUMBER");

} // namespace

// "A,,B" gives A and B, while "A, B" keeps the space in front of the second number. A text of
// commas alone gives an empty list.
QStringList SplitCreatedOrderNumbers(const QString &orderNumbers)
{
    return orderNumbers.split(u',', Qt::SkipEmptyParts);
}

TncarOrderNumber::TncarOrderNumber(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("ncarOrderNumber"));
    // Its own text id names another window's caption in the language file.
    setWindowTitle(GetLangText(0, QStringLiteral("Létrejött rendelési számok")));
    resize(420, 460);
    mtData = std::make_unique<TZMemTable>();
    mtData->Name = QStringLiteral("mtData");
    // The column has to be defined before Open, since the table gets its structure from here and
    // not from a query.
    mtData->FieldDefs().Add(kOrderField, ftString, 255);
    mtData->Open();
    dsData = std::make_unique<TDataSource>();
    dsData->SetDataSet(mtData.get());
    auto *layout = new QVBoxLayout(this);
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    qiro::masterdata::TRegisterColumn column;
    column.field = kOrderField;
    column.textId = 2204918;
    column.caption = QStringLiteral("Saját rendelési szám");
    column.sorted = true;
    tvData = qiro::masterdata::CreateRegisterView(grid, {column}, dsData.get());
    tvData->setObjectName(QStringLiteral("tvData"));
    tvData->SetMultiSelect(true);
    tvData->OptionsBehavior.CopyCaptionsToClipboard = false;
    layout->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    // The button is stored through a reference to the member pointer, so the connects below and
    // ShowCreatedOrderNumbers can reach it. The order of the calls is the order on screen.
    const auto button = [this, buttons](TZButton *&b, const char *name, int textId, const char *text) {
        b = new TZButton(GetLangText(textId, QString::fromUtf8(text)), this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
    };
    button(btnVehicleGroupLink, "btnVehicleGroupLink", 2204919, "Csoportba helyez");
    button(btnShowCard, "btnShowCard", 2205255, "Jármű karton");
    button(btnCopyToClipBoard, "btnCopyToClipBoard", 4000746, "&Vágólapra másol");
    buttons->addStretch();
    button(btnClose, "btnClose", 1000689, "&Bezárás");
    btnClose->setDefault(true);
    layout->addLayout(buttons);
    connect(btnVehicleGroupLink, &QPushButton::clicked, this, [this] { btnVehicleGroupLinkClick(); });
    connect(btnShowCard, &QPushButton::clicked, this, [this] { btnShowCardClick(); });
    connect(btnCopyToClipBoard, &QPushButton::clicked, this, [this] { btnCopyToClipBoardClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Double click stands in for the card button, so hiding that button turns this off as well.
    connect(tvData, &QAbstractItemView::doubleClicked, this, [this] {
        if (!btnShowCard->isHidden())
            btnShowCardClick();
    });
}

TncarOrderNumber::~TncarOrderNumber()
{
    // The table and the data source are members and die before the child widgets, which the base
    // class deletes later. Detaching first keeps the grid from reading a destroyed data source.
    tvData->SetDataSource(nullptr);
}

// Rows are added to those already there, and duplicates stay. The cursor ends on the first row,
// which is the one the deal card takes if the user selects no other.
void TncarOrderNumber::LoadOrderNumbers(const QString &orderNumbers)
{
    for (const QString &number : SplitCreatedOrderNumbers(orderNumbers)) {
        mtData->Append();
        mtData->FieldByName(kOrderField)->SetValue(number);
        mtData->Post();
    }
    mtData->First();
}

QStringList TncarOrderNumber::OrderNumbers() const
{
    QStringList numbers;
    // This walks the same cursor the grid shows, so the current row is the first one afterwards,
    // whatever was selected before.
    for (mtData->First(); !mtData->Eof(); mtData->Next())
        numbers << mtData->FieldByName(kOrderField)->AsString();
    mtData->First();
    return numbers;
}

void TncarOrderNumber::btnVehicleGroupLinkClick()
{
    // The handler is public and can be called without a click, so it checks the button's state
    // itself.
    if (mtData->IsEmpty() || btnVehicleGroupLink->isHidden() || !btnVehicleGroupLink->isEnabled())
        return;
    QString groupName;
    const int group = TVehicleSalesServices::ChooseNcarVehicleGroup(this, 0, groupName);
    if (group <= 0)
        return;
    // A refused number is shown on its own; the others are linked and the assignment told.
    LinkOrderNumbersToVehicleGroup(group, OrderNumbers());
    // From here on btnShowCardClick opens the group and no longer the current row's number.
    VehicleGroupId = group;
    AppMessageDlg(
        FormatB(GetLangText(2204920, QStringLiteral("\"%s\" gépkocsi csoport hozzárendelése a létrejött "
                                                    "rendelési szám(ok)hoz sikeresen befejeződött!")),
                {groupName}),
        mtInformation, mbOK);
}

void TncarOrderNumber::btnShowCardClick()
{
    if (btnShowCard->isHidden() || (mtData->IsEmpty() && VehicleGroupId <= 0))
        return;
    // After a group assignment the card shows the whole group.
    if (VehicleGroupId > 0)
        OpenNcarDealCard(this, QString(), 0, VehicleGroupId, false, QStringLiteral("new"));
    else
        OpenNcarDealCard(this, mtData->FieldByName(kOrderField)->AsString(), 0, 0, false,
                         QStringLiteral("new"));
}

void TncarOrderNumber::btnCopyToClipBoardClick()
{
    tvData->CopyToClipboard(false);
}

void ShowCreatedOrderNumbers(QWidget *owner, const QString &orderNumbers, const QString &caption,
                             const QString &columnCaption, bool showButtons)
{
    TncarOrderNumber window(owner ? owner : QApplication::activeWindow());
    if (!caption.isEmpty())
        window.setWindowTitle(caption);
    if (!columnCaption.isEmpty())
        if (TZcxGridDBColumn *column = window.tvData->ColumnByFieldName(kOrderField))
            column->SetCaption(columnCaption);
    // setVisible(false) sets the hidden flag that the handlers test with isHidden, so with
    // showButtons false the double click does nothing either.
    window.btnVehicleGroupLink->setVisible(showButtons);
    window.btnShowCard->setVisible(showButtons);
    window.LoadOrderNumbers(orderNumbers);
    window.exec();
}
