/*
 * Lets the user pick a marketing action that applies to a given vehicle and hands back its id,
 * name and discounts. ChooseApplicableAction builds the window, loads the list through RefreshList
 * and runs it modally. Each move in the grid goes through qActionAfterScroll, which copies the
 * current row into the window's public fields, and these are what the caller reads after
 * acceptance. The query must be loaded before the window is shown, since the constructor leaves it
 * closed.
 */
#include "vehiclesales/marketing/chooseaction.h"
#include "vehiclesales/marketing/marketingactions.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Every scope field either open on the action, not given for the vehicle, or equal.
const char *const caListSql =
    "select a.action_id ACTION_ID, paramsname('ACTION', :langid, a.action_id) DESCRIPTION, "
    "paramsmemo('ACTION', :langid, a.action_id) MEMO, a.action_code ACTION_CODE, a.action_date_begin "
    "ACTION_DATE_BEGIN, a.action_date_end ACTION_DATE_END, paramsname('ACTION_CATEGORY', :langid, "
    "a.action_category_id) ACTION_CATEGORY_DESC, a.deleted DELETED, a.cus_discount_price CUS_DISCOUNT_PRICE, "
    "a.cus_discount_rate CUS_DISCOUNT_RATE, a.sup_discount_price SUP_DISCOUNT_PRICE, a.sup_discount_rate "
    "SUP_DISCOUNT_RATE from action a where a.deleted is null and a.expired is null "
    "and (a.action_date_begin is null or trunc(a.action_date_begin) <= trunc(sysdate)) "
    "and (a.action_date_end is null or trunc(a.action_date_end) >= trunc(sysdate)) "
    "and (a.vin_number is null or :pvin_number is null or a.vin_number = :pvin_number) "
    "and (a.brand_id is null or :pbrand_id = 0 or a.brand_id = :pbrand_id) "
    "and (a.model_id is null or :pmodel_id = 0 or a.model_id = :pmodel_id) "
    "and (a.type_id is null or :ptype_id = 0 or a.type_id = :ptype_id) "
    "and (a.design_id is null or :pdesign_id = 0 or a.design_id = :pdesign_id) "
    "and (a.motortype_id is null or :pmotortype_id = 0 or a.motortype_id = :pmotortype_id) "
    "and (a.model_year_id is null or :pmodel_year_id = 0 or a.model_year_id = :pmodel_year_id) "
    "order by 2";

// Creates one discount box and gives its three controls back through the reference parameters; the
// group owns them as Qt children. The prefix forms the object names: "Cus" gives eCusDiscount,
// rbCusRate and rbCusAmount.
QGroupBox *caDiscountGroup(QWidget *parent, const QString &title, TZCurrencyEdit *&value, QRadioButton *&rate,
                           QRadioButton *&amount, const char *prefix)
{
    auto *group = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(group);
    value = new TZCurrencyEdit(group);
    value->setObjectName(QStringLiteral("e%1Discount").arg(QLatin1String(prefix)));
    value->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    value->SetReadOnly(true);
    rate = new QRadioButton(GetLangText(0, QStringLiteral("százalékban")), group);
    rate->setObjectName(QStringLiteral("rb%1Rate").arg(QLatin1String(prefix)));
    amount = new QRadioButton(GetLangText(0, QStringLiteral("összegben")), group);
    amount->setObjectName(QStringLiteral("rb%1Amount").arg(QLatin1String(prefix)));
    // They only tell what the value is.
    rate->setEnabled(false);
    amount->setEnabled(false);
    layout->addWidget(value);
    layout->addWidget(rate);
    layout->addWidget(amount);
    return group;
}

// Shows a discount: the rate when it is set, else the amount (0 without either).
void caShowDiscount(TZCurrencyEdit *value, QRadioButton *rate, QRadioButton *amount, double price, double percent)
{
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is
    // turned off before both states are set. Exactly one ends up checked: percent 5 with price
    // 1000 shows 5 as a rate, percent 0 with price 1000 shows 1000 as an amount.
    rate->setAutoExclusive(false);
    amount->setAutoExclusive(false);
    rate->setChecked(percent != 0);
    amount->setChecked(percent == 0);
    value->SetValue(percent != 0 ? percent : price);
}

} // namespace

// Builds the window and its wiring without running the query. The vehicle is kept in m_vehicle
// because the list is loaded again after maintenance with the same filter.
Tchoose_action_frm::Tchoose_action_frm(const TActionVehicle &vehicle, QWidget *owner)
    : TZForm(owner), m_vehicle(vehicle)
{
    setObjectName(QStringLiteral("choose_action_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Kérem válasszon a listából")));
    qAction = std::make_unique<TZRpcClientDBQuery>();
    qAction->Name = QStringLiteral("qAction");
    qAction->SetOwner(this);
    qAction->SetSession(RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(qAction.get());
    auto *layout = new QVBoxLayout(this);
    gridSearch = new TZcxGrid(this);
    gridSearch->setObjectName(QStringLiteral("gridSearch"));
    tvSearch = CreateRegisterView(
        gridSearch,
        {{QStringLiteral("DESCRIPTION"), 0, QStringLiteral("Megnevezés"), true},
         {QStringLiteral("ACTION_CODE"), 0, QStringLiteral("Kód")},
         {QStringLiteral("ACTION_DATE_BEGIN"), 0, QStringLiteral("Akció kezdete")},
         {QStringLiteral("ACTION_DATE_END"), 0, QStringLiteral("Akció vége")},
         {QStringLiteral("ACTION_CATEGORY_DESC"), 0, QStringLiteral("Akció kategória")},
         {QStringLiteral("DELETED"), 0, QStringLiteral("Törölt"), false, false, false}},
        m_source.get());
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    layout->addWidget(gridSearch, 1);
    auto *pnlDiscount = new QWidget(this);
    pnlDiscount->setObjectName(QStringLiteral("pnlDiscount"));
    auto *discounts = new QHBoxLayout(pnlDiscount);
    discounts->addWidget(caDiscountGroup(pnlDiscount, GetLangText(0, QStringLiteral("Vevői kedvezmény")), eCusDiscount,
                                         rbCusRate, rbCusAmount, "Cus"));
    discounts->addWidget(caDiscountGroup(pnlDiscount, GetLangText(0, QStringLiteral("Szállítói kedvezmény")),
                                         eSupDiscount, rbSupRate, rbSupAmount, "Sup"));
    layout->addWidget(pnlDiscount);
    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](TZButton *&b, const char *name, const char *text) {
        b = new TZButton(GetLangText(0, QString::fromUtf8(text)), this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
    };
    button(btnView, "btnView", "Megtekint");
    button(btnMaintain, "btnMaintain", "Karbantartás");
    buttons->addStretch();
    button(b_choose, "b_choose", "&Kiválaszt");
    button(b_cancel, "b_cancel", "&Mégsem");
    b_choose->setDefault(true);
    layout->addLayout(buttons);

    // Keeps the public fields and the discount boxes in step with the grid's current row.
    qAction->AfterScroll = [this](TDataSet *) { qActionAfterScroll(); };
    // An id of 0 means that there is no current row, and the window then stays open.
    connect(b_choose, &QPushButton::clicked, this, [this] {
        if (ActionId > 0)
            accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Goes through the button so that a double click obeys the same rule as Choose: click() does
    // nothing while the button is disabled.
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] { b_choose->click(); });
    // Viewing one action is the action register's dialog, read-only.
    connect(btnView, &QPushButton::clicked, this, [this] {
        if (btnView->isEnabled() && ActionId > 0)
            ViewMarketingAction(ActionId, this);
    });
    connect(btnMaintain, &QPushButton::clicked, this, [this] { btnMaintainClick(); });
    resize(700, 460);
}

Tchoose_action_frm::~Tchoose_action_frm()
{
    // The handler captures this window and the grid view reads from m_source. The data members are
    // destroyed before the base class deletes the child widgets, so both links are cut while
    // everything still exists.
    qAction->AfterScroll = nullptr;
    tvSearch->SetDataSource(nullptr);
}

// Loads the actions for the vehicle and places the cursor: by id when one is given, otherwise on
// the first name that starts with the description. With neither, the cursor stays where opening
// put it.
void Tchoose_action_frm::RefreshList(int actionId, const QString &description)
{
    qAction->Close();
    // A scope left open on the action or unknown for the vehicle does not exclude it. An action
    // for brand 3 is listed for a vehicle of brand 3 or 0, but not of brand 5. Dates are compared
    // by day, so an action ending today is still listed.
    qAction->SetSql({QString::fromUtf8(caListSql)});
    SetRegisterParam(*qAction, QStringLiteral("langid"), RegisterLanguageId());
    // A blank chassis number is sent as a null string, which the query takes as not given; the ids
    // below use 0 for the same purpose.
    SetRegisterParam(*qAction, QStringLiteral("pvin_number"),
                     m_vehicle.vin.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(m_vehicle.vin));
    SetRegisterParam(*qAction, QStringLiteral("pbrand_id"), m_vehicle.brandId);
    SetRegisterParam(*qAction, QStringLiteral("pmodel_id"), m_vehicle.modelId);
    SetRegisterParam(*qAction, QStringLiteral("ptype_id"), m_vehicle.typeId);
    SetRegisterParam(*qAction, QStringLiteral("pdesign_id"), m_vehicle.designId);
    SetRegisterParam(*qAction, QStringLiteral("pmotortype_id"), m_vehicle.motorTypeId);
    SetRegisterParam(*qAction, QStringLiteral("pmodel_year_id"), m_vehicle.modelYearId);
    qAction->Open();
    if (actionId > 0) {
        qAction->Locate(QStringLiteral("ACTION_ID"), actionId, {});
    } else if (!description.isEmpty()) {
        const TField *name = qAction->FindField(QStringLiteral("DESCRIPTION"));
        // Rows are read by index without moving the cursor, and the loop ends at once if the
        // column is not found. Case is ignored, so "win" finds "Winter tyres".
        for (int row = 0; name && row < qAction->RecordCount(); ++row)
            if (qAction->ValueAt(row, name).toString().startsWith(description, Qt::CaseInsensitive)) {
                // Record numbers count from 1 and rows from 0, so a match in row 3 becomes record
                // 4.
                qAction->SetRecNo(row + 1);
                break;
            }
    }
    // Called directly as well, so that the fields and buttons fit the new list even if it is empty
    // or the cursor did not move.
    qActionAfterScroll();
    tvSearch->setFocus();
}

// Copies the current row into the public fields, shows both discounts and enables the buttons that
// need a row. It can be called on a closed or empty query.
void Tchoose_action_frm::qActionAfterScroll()
{
    const bool row = qAction->Active() && qAction->RecordCount() > 0;
    const auto value = [this, row](const char *name) {
        // Without a row or with an unknown column the value is an empty QVariant, which turns into
        // 0 or an empty text below. An empty list therefore clears what the previous row left
        // behind.
        const TField *f = row ? qAction->FindField(QLatin1String(name)) : nullptr;
        return f ? f->Value() : QVariant();
    };
    ActionId = value("ACTION_ID").toInt();
    Description = value("DESCRIPTION").toString();
    CusDiscountPrice = value("CUS_DISCOUNT_PRICE").toDouble();
    CusDiscountRate = value("CUS_DISCOUNT_RATE").toDouble();
    SupDiscountPrice = value("SUP_DISCOUNT_PRICE").toDouble();
    SupDiscountRate = value("SUP_DISCOUNT_RATE").toDouble();
    caShowDiscount(eCusDiscount, rbCusRate, rbCusAmount, CusDiscountPrice, CusDiscountRate);
    caShowDiscount(eSupDiscount, rbSupRate, rbSupAmount, SupDiscountPrice, SupDiscountRate);
    // Maintenance is left enabled with an empty list, so that a first fitting action can still be
    // created.
    b_choose->setEnabled(row);
    btnView->setEnabled(row);
}

// Opens the action register on the current action, with adding and editing allowed, and then
// reloads the list, since the register may have changed what applies.
void Tchoose_action_frm::btnMaintainClick()
{
    TMarketingActionChoice choice;
    choice.owner = this;
    choice.actionId = ActionId;
    choice.description = Description;
    choice.newAllowed = true;
    choice.editAllowed = true;
    // The action picked in the register becomes the current one; the list then shows it when
    // it applies to the vehicle.
    const int chosen = TVehicleSalesServices::ChooseMarketingAction(choice);
    // A result of 0 or less means that nothing was picked, and the cursor then goes back to the
    // action that was current before.
    RefreshList(chosen > 0 ? chosen : ActionId);
}

// The description works both ways: it is the search text when actionId is 0 or less, and receives
// the chosen name on acceptance.
int ChooseApplicableAction(int actionId, const TActionVehicle &vehicle, QString &description,
                           double &cusDiscountPrice, double &cusDiscountRate, double &supDiscountPrice,
                           double &supDiscountRate)
{
    // The discounts are cleared before the window opens. On cancel the caller gets the given id
    // and an unchanged description, but all four discounts are 0, not their former values.
    cusDiscountPrice = cusDiscountRate = supDiscountPrice = supDiscountRate = 0;
    Tchoose_action_frm window(vehicle, QApplication::activeWindow());
    window.RefreshList(actionId, description);
    if (window.exec() != QDialog::Accepted)
        return actionId;
    description = window.Description;
    cusDiscountPrice = window.CusDiscountPrice;
    cusDiscountRate = window.CusDiscountRate;
    supDiscountPrice = window.SupDiscountPrice;
    supDiscountRate = window.SupDiscountRate;
    return window.ActionId;
}
