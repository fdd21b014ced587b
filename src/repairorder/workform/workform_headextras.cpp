// The repair order's head beyond the base fields: the vehicle's class, colour code,
// high-voltage mark, further validity and record dates, ORG and eRECA numbers; the
// hand-over readings; the reception extras (parts origin, EJK date, the previous parts
// change, the exchange car, the extra boxes); the price basis of the internal vouchers,
// their surcharge, the overhead and the labour surcharge for parts the customer brings.

#include "repairorder/workform/workform.h"

#include "controls/controlhelpers.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <cmath>

using namespace qiro::repairorder;

namespace {

// A label and its control on the next free place of a two-column grid.
void wheAdd(QGridLayout *grid, const QString &caption, QWidget *control)
{
    // Cells are counted as four per row, and the highest used end wins. An item in row 2, column 3
    // gives 2*4+3+1 = 12, so the next pair starts at row 3, column 0. An item ending at 10 gives
    // row 2, column 2. An empty grid starts at 0. Only an item's first row counts, so a row span
    // does not push the next pair down.
    int cells = 0;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        cells = qMax(cells, row * 4 + column + columnSpan);
    }
    // Whole pairs: a pair starts at column 0 or 2.
    const int start = (cells + 1) / 2 * 2;
    const int row = start / 4, column = start % 4;
    // The label takes the control's parent, so the control must already sit in the group that owns
    // the grid. The buddy link is also how BuildHeadExtras finds a field's caption again.
    auto *label = new QLabel(caption, control->parentWidget());
    label->setBuddy(control);
    grid->addWidget(label, row, column);
    grid->addWidget(control, row, column + 1);
}

// A whole number field: readings and kilometres show no decimals.
void wheWhole(TZCustomNumEdit *edit)
{
    edit->SetDecimalPlaces(0);
    edit->SetDisplayFormat(QStringLiteral("0"));
}

} // namespace

// Creates the extra controls, places them and then connects their signals. The base window must
// already be built: the vehicle, reception, check list and base data grids are looked up here and
// used directly, and ce_km_after_repair and ce_kmno must exist.
void Tworkform_frm::BuildHeadExtras()
{
    // The vehicle group takes the further vehicle data.
    auto *carGrid = qobject_cast<QGridLayout *>(pnl_cardata->layout());
    dblcmbVehicleClass = WfMake<TZDBLookupComboBox>(pnl_cardata, "dblcmbVehicleClass");
    dbc_colourcode = WfMake<TZDBLookupComboBox>(pnl_cardata, "dbc_colourcode");
    cb_product_date_only_year = WfCheck(pnl_cardata, "cb_product_date_only_year", WfText(2212125, "csak év"));
    d_extra_guar = WfMake<TZDateEdit>(pnl_cardata, "d_extra_guar");
    d_assistance = WfMake<TZDateEdit>(pnl_cardata, "d_assistance");
    aCreDate = WfMake<TZDateEdit>(pnl_cardata, "aCreDate");
    de_car_lastmod = WfMake<TZDateEdit>(pnl_cardata, "de_car_lastmod");
    // The vehicle record's own dates: shown, never typed.
    aCreDate->SetSoftDisabled(true);
    // Neither of these two dates is connected to a change handler further down; ReadVehicleExtras
    // fills both.
    de_car_lastmod->SetSoftDisabled(true);
    e_org_no = WfMake<TZEdit>(pnl_cardata, "e_org_no");
    e_org_no->setMaxLength(20);
    e_ereca = WfMake<TZEdit>(pnl_cardata, "e_ereca");
    e_ereca->setMaxLength(40);
    chk_high_voltage = WfCheck(pnl_cardata, "chk_high_voltage", WfText(2212126, "Nagy feszültségű jármű"));
    wheAdd(carGrid, WfText(2212127, "Jármű osztály"), dblcmbVehicleClass);
    wheAdd(carGrid, WfText(2212128, "Színkód lista"), dbc_colourcode);
    wheAdd(carGrid, WfText(2212129, "Extra garancia érvényesség"), d_extra_guar);
    wheAdd(carGrid, WfText(2212130, "Assistance érvényesség"), d_assistance);
    wheAdd(carGrid, WfText(2212131, "Rögzítve"), aCreDate);
    wheAdd(carGrid, WfText(2212132, "Utolsó módosítás"), de_car_lastmod);
    wheAdd(carGrid, WfText(2212133, "ORG szám"), e_org_no);
    wheAdd(carGrid, WfText(2212134, "eRECA ellenőrzés"), e_ereca);
    // The row count is taken after all pairs are placed, so both boxes land on a fresh row, under
    // the field columns 1 and 3 rather than under the captions.
    const int lastRow = carGrid->rowCount();
    carGrid->addWidget(cb_product_date_only_year, lastRow, 1);
    carGrid->addWidget(chk_high_voltage, lastRow, 3);

    // The hand-over: fuel, odometer and engine hours when the vehicle leaves.
    grp_atadas = WfMake<TZGroupBox>(ts_basedata, "grp_atadas");
    static_cast<TZGroupBox *>(grp_atadas)->setTitle(WfText(2212135, "Átadás"));
    auto *handOver = new QGridLayout(grp_atadas);
    ce_fuel_q_after_repair = WfMake<TZComboBox>(grp_atadas, "ce_fuel_q_after_repair");
    ce_fuel_q_after_repair->setEditable(true);
    ce_engine_end = WfMake<TZCustomNumEdit>(grp_atadas, "ce_engine_end");
    wheWhole(ce_engine_end);
    connect(ce_engine_end, &QLineEdit::editingFinished, this, [this] { ce_engine_endExit(); });
    wheWhole(ce_km_after_repair);
    // The hand-over odometer lives in the hand-over group.
    carGrid->removeWidget(ce_km_after_repair);
    // findChildren returns its own list of pointers, so deleting a label inside the loop does not
    // disturb the iteration.
    for (QLabel *label : pnl_cardata->findChildren<QLabel *>())
        if (label->buddy() == ce_km_after_repair) {
            // The group names the field with a label of its own.
            carGrid->removeWidget(label);
            delete label;
        }
    // The parent must change before wheAdd runs, because wheAdd creates the caption in the
    // control's current parent.
    ce_km_after_repair->setParent(grp_atadas);
    wheAdd(handOver, WfText(2212136, "Üzemanyag átadáskor"), ce_fuel_q_after_repair);
    wheAdd(handOver, WfText(2212108, "Km javítás után"), ce_km_after_repair);
    wheAdd(handOver, WfText(2212137, "Üzemóra átadáskor"), ce_engine_end);
    // Captions created in a parent that is already on screen do not appear by themselves, so they
    // are shown explicitly.
    for (QLabel *label : grp_atadas->findChildren<QLabel *>())
        label->show();
    // setParent hides a widget, even one that was visible before, so the odometer has to be shown
    // again.
    ce_km_after_repair->show();
    wheWhole(ce_kmno);

    // The reception extras.
    auto *recGrid = qobject_cast<QGridLayout *>(findChild<QWidget *>(QStringLiteral("grp_reception"))->layout());
    QWidget *reception = recGrid->parentWidget();
    e_part_origin = WfMake<TZEdit>(reception, "e_part_origin");
    e_part_origin->setMaxLength(40);
    d_guarconfirm = WfMake<TZDateEdit>(reception, "d_guarconfirm");
    e_prev_partchange_km = WfMake<TZCustomNumEdit>(reception, "e_prev_partchange_km");
    wheWhole(e_prev_partchange_km);
    d_prev_partchange = WfMake<TZDateEdit>(reception, "d_prev_partchange");
    e_csere_rendszam = WfMake<TZEdit>(reception, "e_csere_rendszam");
    e_csere_rendszam->setMaxLength(10);
    wheAdd(recGrid, WfText(2212138, "Alkatrészek eredete"), e_part_origin);
    wheAdd(recGrid, WfText(2212139, "EJK dátum"), d_guarconfirm);
    wheAdd(recGrid, WfText(2212140, "Előző alkatrészcsere km"), e_prev_partchange_km);
    wheAdd(recGrid, WfText(2212141, "Előző alkatrészcsere dátuma"), d_prev_partchange);
    wheAdd(recGrid, WfText(2212142, "Csereautó rendszáma"), e_csere_rendszam);

    // The further boxes of the check list.
    QWidget *checks = findChild<QWidget *>(QStringLiteral("grp_checklist"));
    auto *checkGrid = qobject_cast<QGridLayout *>(checks->layout());
    chk_karbantartott = WfCheck(checks, "chk_karbantartott", WfText(2212143, "Rendszeresen karbantartott"));
    chk_plusjob = WfCheck(checks, "chk_plusjob", WfText(2212144, "Többletjavítást vállal"));
    // The third state stands for an order with neither "Y" nor "N" stored; ReadHeadExtras and
    // ClearHeadExtras both use it.
    chk_plusjob->setTristate(true);
    chk_suzuki_pro_logo = WfCheck(checks, "chk_suzuki_pro_logo", QStringLiteral("Suzuki-Pro logo"));
    chk_xentry = WfCheck(checks, "chk_xentry", WfText(2212145, "XENTRY bizonylat"));
    // Filling goes on after the existing boxes, two per row: with 7 items the next goes to row 3,
    // column 1. This relies on the grid being filled row by row, without gaps and with one cell
    // per item.
    int at = checkGrid->count();
    for (TZCheckBox *box : {chk_karbantartott, chk_plusjob, chk_suzuki_pro_logo, chk_xentry}) {
        checkGrid->addWidget(box, at / 2, at % 2);
        ++at;
    }
    chk_karbantartott->hide();
    // ReadHeadExtras ticks and enables this box only when it is no longer hidden, so its
    // visibility also decides whether the stored mark is taken over.
    chk_xentry->hide();

    // What the internal vouchers and the work items are priced from.
    grp_prices = WfMake<TZGroupBox>(ts_basedata, "grp_prices");
    static_cast<TZGroupBox *>(grp_prices)->setTitle(WfText(2212146, "Árazás"));
    auto *priceGrid = new QGridLayout(grp_prices);
    grp_intv_price = WfMake<TZRadioGroup>(grp_prices, "grp_intv_price");
    grp_intv_price->setTitle(WfText(2212147, "Belső bizonylat ára"));
    // The order of the items is a fixed code: ReadHeadExtras and grp_intv_priceClick read index 1
    // as the list price, 2 as "L", 3 as "S" and 0 as none of these. Inserting or moving an item
    // means changing both methods.
    grp_intv_price->SetItems({WfText(2212148, "Nyilvántartási ár"), WfText(2212149, "Lista eladási ár"),
                              WfText(2212150, "Utolsó beszerzési ár"),
                              WfText(2212151, "Gyári árlista beszerzési ár")});
    grp_intv_price->SetItemIndex(0);
    e_serv_int_vou_multiplayer = WfMake<TZCustomNumEdit>(grp_prices, "e_serv_int_vou_multiplayer");
    e_serv_int_vou_multiplayer->SetDecimalPlaces(5);
    // The range admits negative input, but the editingFinished handler below turns it into its
    // amount.
    e_serv_int_vou_multiplayer->SetMinValue(-100);
    e_serv_int_vou_multiplayer->SetMaxValue(100);
    e_serv_int_vou_multiplayer->SetDisplayFormat(QStringLiteral("0.##### %"));
    e_overhead = WfMake<TZCustomNumEdit>(grp_prices, "e_overhead");
    e_overhead->SetDecimalPlaces(5);
    e_overhead->SetMaxValue(100);
    e_overhead->SetDisplayFormat(QStringLiteral("0.00"));
    chk_labour_add_charge =
        WfCheck(grp_prices, "chk_labour_add_charge", WfText(2212152, "Hozott alkattész munkadíj felár"));
    e_labour_add_charge = WfMake<TZCustomNumEdit>(grp_prices, "e_labour_add_charge");
    e_labour_add_charge->SetDecimalPlaces(2);
    // The figure is never typed: it comes from the service in chk_labour_add_chargeClick or from
    // the stored order in ReadHeadExtras.
    e_labour_add_charge->SetReadOnly(true);
    priceGrid->addWidget(grp_intv_price, 0, 0, 4, 1);
    priceGrid->addWidget(new QLabel(WfText(2212153, "Felár a beszerzési árra"), grp_prices), 0, 1);
    priceGrid->addWidget(e_serv_int_vou_multiplayer, 0, 2);
    auto *overheadLabel = new QLabel(WfText(2212154, "Rezsi anyag"), grp_prices);
    overheadLabel->setBuddy(e_overhead);
    priceGrid->addWidget(overheadLabel, 1, 1);
    priceGrid->addWidget(e_overhead, 1, 2);
    priceGrid->addWidget(chk_labour_add_charge, 2, 1);
    priceGrid->addWidget(e_labour_add_charge, 2, 2);

    auto *baseGrid = qobject_cast<QGridLayout *>(ts_basedata->findChild<QWidget *>(QStringLiteral("p_basedata"))->layout());
    // Both groups share one new row below whatever the base grid already holds.
    const int row = baseGrid->rowCount();
    baseGrid->addWidget(grp_atadas, row, 0);
    baseGrid->addWidget(grp_prices, row, 1);

    connect(grp_intv_price, &TZRadioGroup::OnClick, this, [this] { grp_intv_priceClick(); });
    // clicked comes only from the user, not from setChecked. Code that ticks the box must
    // therefore call chk_labour_add_chargeClick itself, as ReadHeadExtras does.
    connect(chk_labour_add_charge, &QCheckBox::clicked, this, [this] { chk_labour_add_chargeClick(); });
    connect(e_serv_int_vou_multiplayer, &QLineEdit::editingFinished, this, [this] {
        // A surcharge is never negative; a typed minus is taken as the amount.
        if (!m_state.loading && e_serv_int_vou_multiplayer->Value() < 0) {
            // Typing -12.5 brings the warning and leaves 12.5 in the field. Values set during
            // loading are not corrected.
            WfWarn(WfText(9002348, "Nem lehet negatív!"));
            e_serv_int_vou_multiplayer->SetValue(std::fabs(e_serv_int_vou_multiplayer->Value()));
        }
    });
    // The edits mark the head changed like the base fields.
    const auto headEdited = [this] {
        // Some of the signals connected below, such as currentTextChanged, also fire when code
        // fills the control. The loading flag keeps such a fill from marking the order as changed.
        if (!m_state.loading)
            m_state.baseDataChanged = true;
    };
    // The search covers all line edits inside both groups, including the odometer, which is why
    // that field has to be moved into the hand-over group before this point.
    for (QWidget *group : {grp_atadas, grp_prices})
        for (QLineEdit *edit : group->findChildren<QLineEdit *>())
            connect(edit, &QLineEdit::textEdited, this, headEdited);
    connect(ce_fuel_q_after_repair, &QComboBox::currentTextChanged, this, headEdited);
    // The casts to QWidget give the list one common type. The cast back is unchecked, so only
    // controls derived from QLineEdit may be added here.
    for (QWidget *w : {static_cast<QWidget *>(e_part_origin), static_cast<QWidget *>(e_prev_partchange_km),
                       static_cast<QWidget *>(e_csere_rendszam)})
        connect(static_cast<QLineEdit *>(w), &QLineEdit::textEdited, this, headEdited);
    for (TZDateEdit *date : {d_guarconfirm, d_prev_partchange})
        connect(date, &TZCustomMaskEdit::OnChange, this, headEdited);
    for (TZCheckBox *box : {chk_karbantartott, chk_plusjob, chk_suzuki_pro_logo, chk_xentry, chk_high_voltage})
        connect(box, &QCheckBox::clicked, this, headEdited);
    const auto vehicleEdited = [this] {
        // With no vehicle chosen (carId 0) there is no vehicle record whose change could be noted,
        // so the edit sets no flag.
        if (!m_state.loading && m_state.carId != 0)
            m_state.vehicleChanged = true;
    };
    for (TZDateEdit *date : {d_extra_guar, d_assistance})
        connect(date, &TZCustomMaskEdit::OnChange, this, vehicleEdited);
    for (TZDBLookupComboBox *box : {dblcmbVehicleClass, dbc_colourcode})
        connect(box, &TZDBLookupControl::OnKeyValueChanged, this, vehicleEdited);
    // This box has two connections: clicked marks a change made by the user, while toggled,
    // connected below, also fires when ReadVehicleExtras sets the box, so the date field follows
    // the loaded data.
    connect(cb_product_date_only_year, &QCheckBox::clicked, this, vehicleEdited);
    // The box says what the production date holds: the year alone, or the year and month.
    const auto productDateParts = [this](bool yearOnly) {
        dePRODUCT_DATE->SetDatePart(yearOnly ? dpYear : TDateParts(dpYear | dpMonth));
    };
    connect(cb_product_date_only_year, &QCheckBox::toggled, this, productDateParts);
    // toggled fires only on a change of state, so the starting state has to be applied once by
    // hand.
    productDateParts(cb_product_date_only_year->isChecked());
}

// Fills only the fields that come from the vehicle's data. ReadHeadExtras passes the order's row
// here, so that row must carry the same field names.
void Tworkform_frm::ReadVehicleExtras(const TDataSet *row)
{
    const QString vehicleClass = WfField(row, "FAJTA").toString().trimmed();
    // An empty class becomes key -1, "3" becomes 3, and text that is not a number becomes 0
    // through toInt.
    dblcmbVehicleClass->SetKeyValue(vehicleClass.isEmpty() ? -1 : vehicleClass.toInt());
    // A null colour is passed on as an invalid QVariant, so no key is selected.
    dbc_colourcode->SetKeyValue(WfField(row, "COLOUR_ID").isNull() ? QVariant() : WfField(row, "COLOUR_ID"));
    const QString productDate = WfField(row, "PRODUCT_DATE").toString().trimmed();
    // An empty production date leaves the box unticked, which means year and month. The toggled
    // connection then adapts dePRODUCT_DATE if the state changed.
    cb_product_date_only_year->setChecked(!productDate.isEmpty() && Tdata_mod::IsYearOnlyText(productDate));
    WfSetDate(aCreDate, WfField(row, "RECORD_CREATE_DATE"));
    WfSetDate(de_car_lastmod, WfField(row, "RECORD_MODIFY_DATE"));
    e_org_no->setText(WfField(row, "org_number").toString());
    chk_high_voltage->setChecked(WfSet(WfField(row, "high_voltage")));
}

// Uses m_state.serial, m_state.status and m_state.loading, the enabled state of b_ok1 and the
// visibility of the brand-bound boxes, so all of these must be settled before the call.
void Tworkform_frm::ReadHeadExtras(const TDataSet *h)
{
    const auto text = [h](const char *name) { return WfField(h, name).toString(); };
    ReadVehicleExtras(h);
    e_ereca->setText(text("ereca_verify"));
    // The hand-over.
    ce_fuel_q_after_repair->setCurrentText(text("benzin_after_repair"));
    ce_engine_end->SetValue(WfField(h, "engine_hours_end").toDouble());
    // The reception extras.
    chk_karbantartott->setChecked(WfSet(WfField(h, "CUS_CARD_NUMBER")));
    e_part_origin->setText(text("part_origin"));
    WfSetDate(d_guarconfirm, WfField(h, "EJK_DATUMA"));
    e_prev_partchange_km->SetValue(WfField(h, "ALK_CSERE_KM").toDouble());
    WfSetDate(d_prev_partchange, WfField(h, "ALK_CSERE_DAT"));
    e_csere_rendszam->setText(text("CSEREKOCSI_RENDSZAM"));
    const QString plus = text("plus_job");
    // "Y" ticks the box and "N" clears it; anything else, an empty field included, shows the
    // undecided third state.
    chk_plusjob->setCheckState(plus == u"Y" ? Qt::Checked : plus == u"N" ? Qt::Unchecked : Qt::PartiallyChecked);
    // isVisibleTo asks whether the box would show once this window is shown, so the test also
    // works while the window itself is still hidden.
    if (chk_suzuki_pro_logo->isVisibleTo(this))
        chk_suzuki_pro_logo->setChecked(WfSet(WfField(h, "suzuki_pro_logo")));
    // The XENTRY voucher mark only of a numbered order; it is typed only while the order
    // is not with XENTRY yet.
    if (m_state.serial > 0)
        chk_xentry->setChecked(chk_xentry->isVisibleTo(this) && WfSet(WfField(h, "send_to_xentry")));
    chk_xentry->setEnabled(b_ok1->isEnabled() && chk_xentry->isVisibleTo(this) && text("xentry_id").isEmpty());
    // The prices.
    m_state.labourAddChargeId = WfField(h, "labour_add_charge_id").toInt();
    const double labourCharge = WfField(h, "labour_add_charge").toDouble();
    // Below status 9 the stored charge only decides whether the box is ticked, and the figure
    // itself is fetched anew. With 10 stored and status 5, the field shows what the service
    // answers, not necessarily 10. From status 9 on, the stored figure is shown as it is.
    if (m_state.status < 9) {
        chk_labour_add_charge->setChecked(labourCharge != 0);
        if (labourCharge != 0)
            chk_labour_add_chargeClick();
    } else {
        e_labour_add_charge->SetValue(labourCharge);
        chk_labour_add_charge->setChecked(labourCharge != 0);
    }
    // The work item grid may lack this column, in which case the index is negative and nothing is
    // switched.
    const int chargeColumn = FindGridColumnIndex(g_jobitem, QStringLiteral("labour_add_charge"));
    if (chargeColumn >= 0)
        g_jobitem->GetColumn(chargeColumn)->SetVisible(chk_labour_add_charge->isChecked());
    const QString supplierPrice = text("serv_int_vou_akt_suppl_price").trimmed();
    // The list price mark outranks the supplier price code: with the mark set and "L" stored,
    // index 1 is chosen.
    grp_intv_price->SetItemIndex(WfSet(WfField(h, "intvoucher_listprice")) ? 1
                                 : supplierPrice == u"L"                   ? 2
                                 : supplierPrice == u"S"                   ? 3
                                                                           : 0);
    // The code is derived from the chosen index rather than copied from the field, so "L" or "S"
    // is dropped when the list price won, and unknown codes become empty.
    m_state.intvSupplierPrice = grp_intv_price->ItemIndex() == 2   ? QStringLiteral("L")
                                : grp_intv_price->ItemIndex() == 3 ? QStringLiteral("S")
                                                                   : QString();
    e_serv_int_vou_multiplayer->SetValue(WfField(h, "serv_int_vou_multiplayer").toDouble());
    e_serv_int_vou_multiplayer->setEnabled(grp_intv_price->ItemIndex() >= 2);
    e_overhead->SetValue(WfField(h, "overhead_percent").toDouble());
}

// Brings the boxes, the fuel level and the price basis back to their empty state, for a window
// that shows no order.
void Tworkform_frm::ClearHeadExtras()
{
    // Edits, dates, numbers and lookups are emptied with the rest of the window.
    for (TZCheckBox *box :
         {cb_product_date_only_year, chk_high_voltage, chk_karbantartott, chk_labour_add_charge, chk_xentry}) {
        box->setTristate(false);
        // setChecked sends no clicked signal, so clearing neither asks the service for a labour
        // charge nor marks the order. It does send toggled, which puts the production date back to
        // year and month.
        box->setChecked(false);
    }
    chk_plusjob->setTristate(true);
    chk_plusjob->setCheckState(Qt::PartiallyChecked);
    const int chargeColumn = FindGridColumnIndex(g_jobitem, QStringLiteral("labour_add_charge"));
    if (chargeColumn >= 0)
        g_jobitem->GetColumn(chargeColumn)->SetVisible(false);
    chk_xentry->hide();
    chk_xentry->setEnabled(true);
    {
        // Without the blocker, emptying the text would fire currentTextChanged, and outside
        // loading that would mark the order as changed.
        const QSignalBlocker block(ce_fuel_q_after_repair);
        ce_fuel_q_after_repair->setCurrentIndex(-1);
        // The box is editable and can hold typed text that matches no list entry, so the text is
        // emptied as well as the index.
        ce_fuel_q_after_repair->setCurrentText(QString());
    }
    grp_intv_price->SetItemIndex(0);
    // Index 0 is not a purchase-price basis, so the surcharge starts locked, in line with
    // grp_intv_priceClick.
    e_serv_int_vou_multiplayer->setEnabled(false);
    // Called last, so the resets above cannot undo what it sets.
    ApplyBrandBoundControls();
}

void Tworkform_frm::grp_intv_priceClick()
{
    // The surcharge applies to the purchase-price bases only.
    const int index = grp_intv_price->ItemIndex();
    e_serv_int_vou_multiplayer->setEnabled(index == 2 || index == 3);
    // Changing between the two purchase-price bases keeps the surcharge, while leaving them clears
    // it: 5 stays 5 from index 2 to 3, but becomes 0 on index 1.
    if (index != 2 && index != 3)
        e_serv_int_vou_multiplayer->SetValue(0);
    // The code is empty for both index 0 and index 1, so it cannot tell the list price from the
    // register price; that takes the radio group itself.
    m_state.intvSupplierPrice = index == 2 ? QStringLiteral("L") : index == 3 ? QStringLiteral("S") : QString();
    if (!m_state.loading)
        m_state.baseDataChanged = true;
}

// Runs on the user's click and from ReadHeadExtras during loading. Ticked, it fetches the charge
// for the current order and payer, so both ids must already be in m_state; unticked, it sets the
// charge to zero.
void Tworkform_frm::chk_labour_add_chargeClick()
{
    if (!chk_labour_add_charge->isChecked()) {
        e_labour_add_charge->SetValue(0);
    } else {
        TZRpcClientDBDataset row;
        // The third argument is "y" while an order is being loaded and empty on a click by the
        // user.
        row.LoadJsonResult(WfCall(QStringLiteral("service.get_labour_add_charge"),
                                  {m_state.workOrderId, m_state.payerId,
                                   m_state.loading ? QStringLiteral("y") : QString()}));
        e_labour_add_charge->SetValue(WfField(&row, "labour_add_charge").toDouble());
        // An answer without a positive id leaves the id already held in place.
        if (WfField(&row, "add_charge_id").toInt() > 0)
            m_state.labourAddChargeId = WfField(&row, "add_charge_id").toInt();
        // When the user ticks the box and the charge is zero, a warning appears and the tick is
        // taken back; setChecked does not send clicked, so this method is not entered again.
        // During loading a zero is accepted silently and the tick stays.
        if (!m_state.loading && e_labour_add_charge->Value() == 0) {
            WfWarn(WfText(1012309, "A \"Hozott alkatrész munkadíj felár százalékban\"  paraméter értéke nincs "
                                   "beállítva az engedmény rendszerben"));
            chk_labour_add_charge->setChecked(false);
        }
    }
    // The column is switched only now because the tick may just have been taken back above.
    const int chargeColumn = FindGridColumnIndex(g_jobitem, QStringLiteral("labour_add_charge"));
    if (chargeColumn >= 0)
        g_jobitem->GetColumn(chargeColumn)->SetVisible(chk_labour_add_charge->isChecked());
    if (!m_state.loading)
        m_state.baseDataChanged = true;
}
