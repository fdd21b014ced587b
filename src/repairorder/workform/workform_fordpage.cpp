// The Ford data page of the repair order: under the Ford voucher format its own page of
// the reception readings and check list ("ts_workformdata_ford") and of the warranty
// numbers ("ts_guarantee") stands where the base page's reception group stands. The page
// is filled with the base controls when the order is read, its edits keep the mirrored
// controls equal, and the save takes it back into the base controls first. Also the
// brand's names of the reception check boxes.

#include "repairorder/workform/workform.h"

#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

using namespace qiro::repairorder;

namespace {

// Moves a control with the label that names it to the next row of another grid.
void wfpMove(QWidget *control, QGridLayout *to, int &row, int column)
{
    // The old parent is read before anything moves, because setParent() below changes what
    // parentWidget() returns and both the label search and the layout removal need the old one.
    QWidget *from = control->parentWidget();
    QLabel *caption = nullptr;
    // The label is recognised by its buddy among the old parent's direct children. A control
    // without such a label moves alone, leaving its caption cell empty.
    for (QLabel *label : from->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == control)
            caption = label;
    if (from->layout())
        from->layout()->removeWidget(control);
    // setParent() also hides a widget, which is why the control and its caption are shown again
    // once they sit in the new grid.
    control->setParent(to->parentWidget());
    if (caption) {
        if (from->layout())
            from->layout()->removeWidget(caption);
        caption->setParent(to->parentWidget());
        // One logical column takes two grid columns, the caption first and the control after it.
        // Column 1 therefore puts the caption in grid column 2 and the control in grid column 3.
        to->addWidget(caption, row, column * 2);
    }
    to->addWidget(control, row, column * 2 + 1);
    control->show();
    if (caption)
        caption->show();
    // The row advances after the right-hand column, so callers place column 0 first and then
    // column 1. A row that ends at column 0 has to be closed by the caller.
    if (column == 1)
        ++row;
}

} // namespace

// CopyToFordPage reads these pairs from left to right and copy_data_to_wkf_data from right to
// left, so a swapped pair would carry the wrong way in both. For the assistance box the base one
// is chk_assistance_supply_0 and the copy has no suffix. chk_extra_guar is left out because it is
// copied as a two-state box.
QList<std::pair<TZCheckBox *, TZCheckBox *>> Tworkform_frm::FordCheckPairs() const
{
    // The base box and its Ford page copy, in the order the save takes them back.
    return {{chk_vhc_licence, chk_vhc_licence_1},         {chk_servicebook, chk_servicebook_1},
            {chk_return_part, chk_return_part_1},         {chk_assistance_supply_0, chk_assistance_supply},
            {chk_hire_car, chk_hire_car_1},               {chk_supplyTo_home, chk_supplyTo_home_1},
            {chk_elozetes_vizsgalat, chk_elozetes_vizsgalat_1}, {chk_ism_javitas, chk_ism_javitas_1},
            {chk_note_telno, chk_note_telno_1},           {chk_waiter_indicator, chk_waiter_indicator_1}};
}

// Moves controls that already stand on the base page, so those have to be built first, with a grid
// layout on "p_basedata". The order of the steps matters too: the copies are created, then laid
// out, and the signals come last because they are attached to whatever editors and boxes exist by
// then.
void Tworkform_frm::BuildFordPage()
{
    // The base page's reception readings and check list form the group the Ford page
    // replaces.
    auto *baseGrid =
        qobject_cast<QGridLayout *>(ts_basedata->findChild<QWidget *>(QStringLiteral("p_basedata"))->layout());
    gb_wkf_cardata = WfMake<TZGroupBox>(ts_basedata, "gb_wkf_cardata");
    static_cast<TZGroupBox *>(gb_wkf_cardata)->setTitle(WfText(2212155, "Átvétel"));
    auto *readings = new QGridLayout(gb_wkf_cardata);
    int row = 0;
    // The moves alternate between columns 0 and 1, so two controls share a row. The seventh,
    // e_project, stands alone in row 3 and wfpMove leaves the row there, hence the step to row 4
    // before the check boxes.
    wfpMove(ce_kmno, readings, row, 0);
    wfpMove(ce_engine_hours, readings, row, 1);
    wfpMove(ce_fuel_q, readings, row, 0);
    wfpMove(e_demageno, readings, row, 1);
    wfpMove(e_guarrequest, readings, row, 0);
    wfpMove(e_guarconfirm, readings, row, 1);
    wfpMove(e_project, readings, row, 0);
    row += 1;
    int at = 0;
    for (TZCheckBox *box : {chk_vhc_licence, chk_servicebook, chk_return_part, chk_hire_car, chk_supplyTo_home,
                            chk_extra_guar, chk_assistance_supply_0, chk_elozetes_vizsgalat, chk_ism_javitas,
                            chk_note_telno, chk_waiter_indicator}) {
        // The box leaves its old layout while its parent is still the old one; after setParent()
        // that layout could no longer be reached through the box.
        box->parentWidget()->layout()->removeWidget(box);
        box->setParent(gb_wkf_cardata);
        // Two boxes share a row and span two grid columns each. The fourth box has at = 3, which
        // gives row 4 + 1 = 5 and grid column 2.
        readings->addWidget(box, row + at / 2, at % 2 * 2, 1, 2);
        box->show();
        ++at;
    }

    pg_ford_data = WfMake<TZPageControl>(ts_basedata, "pg_ford_data");
    ts_workformdata_ford = WfMake<QWidget>(pg_ford_data, "ts_workformdata_ford");
    ts_guarantee = WfMake<QWidget>(pg_ford_data, "ts_guarantee");
    pg_ford_data->addTab(ts_workformdata_ford, WfText(2212156, "Munkalap adatok"));
    pg_ford_data->addTab(ts_guarantee, WfText(2212011, "Garancia"));
    auto *ford = new QGridLayout(ts_workformdata_ford);
    ce_kmno_1 = WfMake<TZCustomNumEdit>(ts_workformdata_ford, "ce_kmno_1");
    ce_engine_hours_1 = WfMake<TZCustomNumEdit>(ts_workformdata_ford, "ce_engine_hours_1");
    for (TZCustomNumEdit *reading : {ce_kmno_1, ce_engine_hours_1}) {
        reading->SetDecimalPlaces(0);
        reading->SetDisplayFormat(QStringLiteral("0"));
    }
    ce_fuel_q_1 = WfMake<TZComboBox>(ts_workformdata_ford, "ce_fuel_q_1");
    e_demageno_1 = WfMake<TZEdit>(ts_workformdata_ford, "e_demageno_1");
    e_guarconfirm_1 = WfMake<TZEdit>(ts_workformdata_ford, "e_guarconfirm_1");
    e_overhead_1 = WfMake<TZCustomNumEdit>(ts_workformdata_ford, "e_overhead_1");
    // The rate is kept to five decimals while the display format shows two, so the text on screen
    // can be coarser than the value that is copied.
    e_overhead_1->SetDecimalPlaces(5);
    e_overhead_1->SetMaxValue(100);
    e_overhead_1->SetDisplayFormat(QStringLiteral("0.00"));
    e_project_1 = WfMake<TZEdit>(ts_workformdata_ford, "e_project_1");
    // The project is chosen through the "..." button or cleared with Delete, not typed, because
    // its name has to stay in step with m_state.projectGuid.
    e_project_1->setReadOnly(true);
    dbc_advice_1 = WfMake<TZDBLookupComboBox>(ts_workformdata_ford, "dbc_advice_1");
    for (TZEdit *e : {e_demageno_1, e_guarconfirm_1})
        e->setMaxLength(30);
    row = 0;
    WfGridPair(ford, row, 0, WfText(2212025, "Km óra állás"), ce_kmno_1);
    WfGridPair(ford, row, 1, WfText(2212107, "Üzemóra"), ce_engine_hours_1);
    WfGridPair(ford, row, 0, WfText(2212026, "Üzemanyag szint"), ce_fuel_q_1);
    WfGridPair(ford, row, 1, WfText(2212047, "Kárszám"), e_demageno_1);
    WfGridPair(ford, row, 0, WfText(2212044, "Javítási engedély szám"), e_guarconfirm_1);
    WfGridPair(ford, row, 1, WfText(2212154, "Rezsi anyag"), e_overhead_1);
    WfGridPair(ford, row, 0, WfText(2212042, "Munkafelvevő"), dbc_advice_1);
    WfGridPair(ford, row, 1, WfText(2212114, "Projekt"), e_project_1);
    chk_vhc_licence_1 = WfCheck(ts_workformdata_ford, "chk_vhc_licence_1", QString());
    chk_servicebook_1 = WfCheck(ts_workformdata_ford, "chk_servicebook_1", QString());
    chk_return_part_1 = WfCheck(ts_workformdata_ford, "chk_return_part_1", QString());
    chk_hire_car_1 = WfCheck(ts_workformdata_ford, "chk_hire_car_1", QString());
    chk_supplyTo_home_1 = WfCheck(ts_workformdata_ford, "chk_supplyTo_home_1", QString());
    chk_extra_guar_1 = WfCheck(ts_workformdata_ford, "chk_extra_guar_1", QString());
    chk_assistance_supply = WfCheck(ts_workformdata_ford, "chk_assistance_supply", QString());
    chk_elozetes_vizsgalat_1 = WfCheck(ts_workformdata_ford, "chk_elozetes_vizsgalat_1", QString());
    chk_ism_javitas_1 = WfCheck(ts_workformdata_ford, "chk_ism_javitas_1", QString());
    chk_note_telno_1 = WfCheck(ts_workformdata_ford, "chk_note_telno_1", QString());
    chk_waiter_indicator_1 = WfCheck(ts_workformdata_ford, "chk_waiter_indicator_1", QString());
    chk_ows_1 = WfCheck(ts_workformdata_ford, "chk_ows_1", QString());
    chk_ows_1->setText(QStringLiteral("OWS"));
    // Stays hidden as built. The box still takes part in the grid below, so showing it later needs
    // no new layout.
    chk_ows_1->hide();
    at = 0;
    for (TZCheckBox *box : {chk_vhc_licence_1, chk_servicebook_1, chk_return_part_1, chk_hire_car_1,
                            chk_supplyTo_home_1, chk_extra_guar_1, chk_assistance_supply, chk_elozetes_vizsgalat_1,
                            chk_ism_javitas_1, chk_note_telno_1, chk_waiter_indicator_1, chk_ows_1}) {
        ford->addWidget(box, row + at / 2, at % 2 * 2, 1, 2);
        ++at;
    }
    // Rounds up to whole rows: twelve boxes give (12 + 1) / 2 = 6, and the accessories start in
    // the row after them. An odd count would still keep its half-filled last row.
    row += (at + 1) / 2;
    lb_accessories_1 = WfMake<QListWidget>(ts_workformdata_ford, "lb_accessories_1");
    lb_accessories_1->setMaximumHeight(80);
    ford->addWidget(new QLabel(WfText(2212157, "Tartozékok"), ts_workformdata_ford), row, 0);
    ford->addWidget(lb_accessories_1, row, 1, 1, 3);

    auto *guarantee = new QGridLayout(ts_guarantee);
    e_guarrequest_f = WfMake<TZEdit>(ts_guarantee, "e_guarrequest_f");
    e_guarconfirm_f = WfMake<TZEdit>(ts_guarantee, "e_guarconfirm_f");
    for (TZEdit *e : {e_guarrequest_f, e_guarconfirm_f})
        e->setMaxLength(30);
    row = 0;
    WfGridPair(guarantee, row, 0, WfText(2212045, "Garancia igény"), e_guarrequest_f);
    WfGridPair(guarantee, row, 1, WfText(2212044, "Javítási engedély szám"), e_guarconfirm_f);
    // The row below the two numbers takes the spare height, which keeps them at the top of the
    // tab.
    guarantee->setRowStretch(1, 1);

    // The row count is taken once, before the grid grows. The reception group and the Ford pages
    // get neighbouring rows, and ShowFordFormat shows one of the two.
    const int below = baseGrid->rowCount();
    baseGrid->addWidget(gb_wkf_cardata, below, 0, 1, 2);
    baseGrid->addWidget(pg_ford_data, below + 1, 0, 1, 2);
    // Hidden until ShowFordFormat finds the Ford format on, so a freshly built form starts with
    // the base page's group.
    pg_ford_data->hide();

    // The mirrored controls stay equal; the Ford page's edits mark the head changed.
    const auto headEdited = [this] { base_change(); };
    // textEdited comes from the user's typing and not from setText(), so filling the page does not
    // mark the head as changed. The search runs once, so an editor added to the page later needs
    // its own connection.
    for (QLineEdit *edit : ts_workformdata_ford->findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textEdited, this, headEdited);
    for (QLineEdit *edit : ts_guarantee->findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textEdited, this, headEdited);
    // clicked is likewise the user's signal; setCheckState() and setChecked() do not send it, so
    // CopyToFordPage can set the boxes without marking a change.
    for (QCheckBox *box : ts_workformdata_ford->findChildren<QCheckBox *>())
        connect(box, &QCheckBox::clicked, this, headEdited);
    // Three editors show one confirmation number. Typing in one writes the text to the other two,
    // and since setText() sends no textEdited, the handlers do not call one another. The source is
    // skipped so that the cursor stays where the user types.
    for (TZEdit *source : {e_guarconfirm, e_guarconfirm_1, e_guarconfirm_f})
        connect(source, &QLineEdit::textEdited, this, [this, source](const QString &text) {
            if (m_state.loading)
                return;
            for (TZEdit *other : {e_guarconfirm, e_guarconfirm_1, e_guarconfirm_f})
                if (other != source)
                    other->setText(text);
        });
    // The overhead is carried across in both directions as it is typed. This is why
    // copy_data_to_wkf_data does not take it back at save time.
    connect(e_overhead_1, &QLineEdit::textEdited, this, [this] {
        if (!m_state.loading)
            e_overhead->SetValue(e_overhead_1->Value());
    });
    connect(e_overhead, &QLineEdit::textEdited, this, [this] {
        if (!m_state.loading)
            e_overhead_1->SetValue(e_overhead->Value());
    });
    connect(chk_ows_1, &QCheckBox::clicked, this, [this] {
        if (m_state.loading)
            return;
        // The Ford page's box is the warranty box itself: ticking it claims the same way.
        chk_ows->setChecked(chk_ows_1->isChecked());
        // setChecked() sends no clicked signal, so the base box's click handler is called by hand,
        // after the box has its new state.
        chk_owsClick();
    });
    // The advisor is mirrored both ways. Comparing the keys first ends the exchange: the second
    // box gets the new key, its own handler finds both equal and stops. During loading nothing
    // goes from the Ford page to the base box.
    connect(dbc_advice_1, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (!m_state.loading && dbc_advice->KeyValue() != dbc_advice_1->KeyValue())
            dbc_advice->SetKeyValue(dbc_advice_1->KeyValue());
    });
    // This direction has no loading check, so the Ford page's advisor also follows when the order
    // is being read.
    connect(dbc_advice, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (dbc_advice_1->KeyValue() != dbc_advice->KeyValue())
            dbc_advice_1->SetKeyValue(dbc_advice->KeyValue());
    });
}

// Switches the page between its two forms according to m_state.fordFormat and can be run again
// when that changes. Needs the controls made by BuildFordPage.
void Tworkform_frm::ShowFordFormat()
{
    const bool ford = m_state.fordFormat;
    gb_wkf_cardata->setVisible(!ford);
    pg_ford_data->setVisible(ford);
    chk_print_by_items->setVisible(!ford);
    // Under the Ford format the typed-in model is not the advisor's to change, and the
    // vehicle panel's enabling leaves it so.
    ce_cartype_desc->SetSoftDisabledAutoControl(!ford);
    // The model field is disabled here, but for the other formats its state is left alone; turning
    // its automatic control back on hands that to the vehicle panel.
    if (ford)
        ce_cartype_desc->SetSoftDisabled(true);
    WfFillFuelLevels(ce_fuel_q_1, m_state.fuelLevels);
}

// Fills the Ford page from the base controls. The loading flag is set meanwhile so that the
// handlers that test it do not treat the values as edits, and its former value is put back at the
// end, so the method may also run in the middle of a larger load.
void Tworkform_frm::CopyToFordPage()
{
    const bool was = m_state.loading;
    m_state.loading = true;
    for (const auto &[base, copy] : FordCheckPairs()) {
        copy->setText(base->text());
        // isHidden() looks at the box's own hidden flag. isVisible() would be false for every base
        // box while their group is hidden under the Ford format, and the copies would vanish with
        // them.
        copy->setVisible(!base->isHidden());
        // The third state means neither yes nor no was given. With tristate on, the user can click
        // back to it on the copy as well.
        copy->setTristate(true);
        copy->setCheckState(base->checkState());
    }
    chk_extra_guar_1->setText(chk_extra_guar->text());
    // The extra warranty box knows two states here. A partially checked base box shows as
    // unticked, and the save then writes it back as unchecked.
    chk_extra_guar_1->setTristate(false);
    chk_extra_guar_1->setChecked(chk_extra_guar->checkState() == Qt::Checked);
    ce_kmno_1->SetValue(ce_kmno->Value());
    ce_engine_hours_1->SetValue(ce_engine_hours->Value());
    // The levels go in before the text, since a combo box that is not editable can select a text
    // only if its list holds it.
    WfFillFuelLevels(ce_fuel_q_1, m_state.fuelLevels);
    ce_fuel_q_1->setCurrentText(ce_fuel_q->currentText());
    e_demageno_1->setText(e_demageno->text());
    e_guarrequest_f->setText(e_guarrequest->text());
    e_guarconfirm_1->setText(e_guarconfirm->text());
    const int payType = dbc_wptype->KeyValue().toInt();
    // For these payment types the warranty tab has the confirmation number that the save will
    // take, so it is filled too. For other types the tab's field is left as it stands. The same
    // three numbers are tested in copy_data_to_wkf_data and must be kept the same there.
    if (payType == 3 || payType == 5 || payType == 10)
        e_guarconfirm_f->setText(e_guarconfirm->text());
    e_overhead_1->SetValue(e_overhead->Value());
    e_project_1->setText(e_project->text());
    chk_ows_1->setChecked(chk_ows->isChecked());
    // The copy takes over the base box's list and its key and display fields before the key, so
    // that it has something to look the key up in.
    dbc_advice_1->SetListSource(dbc_advice->ListSource());
    dbc_advice_1->SetKeyField(dbc_advice->KeyField());
    dbc_advice_1->SetListField(dbc_advice->ListField());
    dbc_advice_1->SetKeyValue(dbc_advice->KeyValue());
    lb_accessories_1->clear();
    // The accessories are shown for reading and are not taken back by the save. isVisibleTo() goes
    // by the hidden flags up to the form, so it also answers before the window itself is on
    // screen; ShowFordFormat has to run first for the list to be filled.
    if (pg_ford_data->isVisibleTo(this))
        for (int i = 0; i < lb_accessories->count(); ++i)
            lb_accessories_1->addItem(lb_accessories->item(i)->text());
    m_state.loading = was;
}

// The counterpart of CopyToFordPage, to be run before the base controls are read for the save.
// Overhead, advisor and the OWS box are not copied here because their handlers already carry each
// edit over at once.
void Tworkform_frm::copy_data_to_wkf_data()
{
    // With the Ford pages hidden, the base controls are the ones being edited, and copying would
    // overwrite them with old values.
    if (!pg_ford_data->isVisibleTo(this))
        return;
    const bool was = m_state.loading;
    m_state.loading = true;
    for (const auto &[base, copy] : FordCheckPairs()) {
        base->setTristate(true);
        base->setCheckState(copy->checkState());
    }
    chk_extra_guar->setCheckState(chk_extra_guar_1->isChecked() ? Qt::Checked : Qt::Unchecked);
    ce_kmno->SetValue(ce_kmno_1->Value());
    ce_engine_hours->SetValue(ce_engine_hours_1->Value());
    ce_fuel_q->setCurrentText(ce_fuel_q_1->currentText());
    e_demageno->setText(e_demageno_1->text());
    e_guarrequest->setText(e_guarrequest_f->text());
    const int payType = dbc_wptype->KeyValue().toInt();
    // The payment type decides which of the two Ford editors counts: type 3, 5 or 10 takes the
    // number from the warranty tab, another type the one from the data tab.
    e_guarconfirm->setText(payType == 3 || payType == 5 || payType == 10 ? e_guarconfirm_f->text()
                                                                         : e_guarconfirm_1->text());
    e_project->setText(e_project_1->text());
    m_state.loading = was;
}

// Fetches one row of names and keeps it as a map from column name to value, which
// ApplyChecklistNames then puts on the boxes. The map is emptied first, so a failed call or an
// empty reply does not leave an earlier brand's names behind.
void Tworkform_frm::ReadChecklistNames()
{
    // The brand's names of the reception boxes; without any the boxes keep their own.
    m_state.checklistNames.clear();
    QVariant reply;
    try {
        reply = WfCall(QStringLiteral("service.get_wkf_checklist_names_brand"), {});
    } catch (const std::exception &) {
        // A failure is passed over without a message, because the names are a convenience and the
        // boxes have captions of their own.
        return;
    }
    TZRpcClientDBDataset row;
    row.LoadJsonResult(reply);
    if (!WfHasRows(&row))
        return;
    // Field names become lower case here, and ApplyChecklistNames looks them up in lower case, so
    // the server's spelling does not matter.
    for (int i = 0; i < row.FieldCount(); ++i)
        m_state.checklistNames.insert(row.Fields(i)->FieldName().toLower(), row.Fields(i)->Value());
}

// Sets captions on the base boxes and leaves it to the closing CopyToFordPage to bring text,
// visibility and state to the copies.
void Tworkform_frm::ApplyChecklistNames()
{
    const struct
    {
        TZCheckBox *box;
        const char *name, *id;
    } named[] = {{chk_vhc_licence, "vhc_licence_name", "vhc_licence_id"},
                 {chk_servicebook, "szervizfuzet_name", "szervizfuzet_id"},
                 {chk_return_part, "return_part_name", "return_part_id"},
                 {chk_hire_car, "rent_car_name", "rent_car_id"},
                 {chk_supplyTo_home, "supply_to_home_name", "supply_to_home_id"},
                 {chk_extra_guar, "extra_guar_name", "extra_guar_id"},
                 {chk_assistance_supply_0, "beszallitas_name", "beszallitas_id"},
                 {chk_elozetes_vizsgalat, "elozetes_vizsgalat_name", "elozetes_vizsgalat_id"}};
    int largest = 0;
    for (const auto &n : named) {
        // A name that is not in the map gives an empty text, and the box keeps its caption. An
        // absent id counts as 0 in the same way.
        const QString caption = m_state.checklistNames.value(QLatin1String(n.name)).toString().trimmed();
        if (!caption.isEmpty())
            n.box->setText(caption);
        largest = qMax(largest, m_state.checklistNames.value(QLatin1String(n.id)).toInt());
    }
    // A brand whose list goes beyond the eight boxes has no re-repair or waiting boxes.
    const bool further = largest <= 8;
    for (TZCheckBox *box : {chk_ism_javitas, chk_ism_javitas_1, chk_waiter_indicator, chk_waiter_indicator_1})
        box->setVisible(further);
    // Puts these boxes back to "not given", and the extra warranty copy to unticked. Running this
    // after an order's values are in would lose the state of chk_note_telno and chk_plusjob. The
    // two boxes that are Ford page copies take their base box's state again just below.
    for (TZCheckBox *box : {chk_assistance_supply, chk_note_telno, chk_plusjob, chk_extra_guar_1}) {
        box->setTristate(box != chk_extra_guar_1);
        box->setCheckState(box == chk_extra_guar_1 ? Qt::Unchecked : Qt::PartiallyChecked);
    }
    CopyToFordPage();
}

// Needs the Ford page's grid, so BuildFordPage has to run first. ReadReferenceLinks fills the
// labels made here.
void Tworkform_frm::BuildReferenceLinks()
{
    // In the head, and once more on the Ford data page.
    auto *head = qobject_cast<QGridLayout *>(e_wkf_number->parentWidget()->layout());
    QWidget *headWidget = e_wkf_number->parentWidget();
    auto *ford = qobject_cast<QGridLayout *>(ts_workformdata_ford->layout());
    // The labels and the button come in by reference to the member pointers, so one lambda sets
    // the members for the four rows. The names are given in the order caption, number, flag,
    // button.
    const auto links = [this](QWidget *parent, QGridLayout *grid, int row, QLabel *&caption, const QString &text,
                              QLabel *&number, QLabel *&flag, TZButton *&view, const char *names[4]) {
        caption = new QLabel(text, parent);
        caption->setObjectName(QLatin1String(names[0]));
        number = new QLabel(parent);
        number->setObjectName(QLatin1String(names[1]));
        flag = new QLabel(parent);
        flag->setObjectName(QLatin1String(names[2]));
        view = new TZButton(WfText(2212176, "Megtekint"), parent);
        view->setObjectName(QLatin1String(names[3]));
        // In a dialog an auto-default button could be pressed by Enter in a neighbouring field and
        // open another order.
        view->setAutoDefault(false);
        grid->addWidget(caption, row, 0);
        grid->addWidget(number, row, 1);
        grid->addWidget(flag, row, 2);
        grid->addWidget(view, row, 3);
        // The caption and the button wait for a linked order. The number and flag labels have no
        // text yet and need no hiding.
        for (QWidget *w : {static_cast<QWidget *>(caption), static_cast<QWidget *>(view)})
            w->hide();
    };
    const char *originalNames[] = {"ZLabel65", "l_original_wkf", "l_original_flag", "b_view_original"};
    const char *nextNames[] = {"ZLabel64", "l_next_wkf", "l_next_flag", "b_view_next"};
    const char *originalNames1[] = {"ZLabel100", "l_original_wkf_1", "l_original_flag_1", "b_view_original_1"};
    const char *nextNames1[] = {"ZLabel98", "l_next_wkf_1", "l_next_flag_1", "b_view_next_1"};
    // The row number is taken before the first row is added, because that call makes rowCount()
    // grow; the second link uses row + 1.
    int row = head->rowCount();
    links(headWidget, head, row, ZLabel65, WfText(2212177, "Eredeti munkalap"), l_original_wkf, l_original_flag,
          b_view_original, originalNames);
    links(headWidget, head, row + 1, ZLabel64, WfText(2212178, "Kapcsolódó munkalap"), l_next_wkf, l_next_flag,
          b_view_next, nextNames);
    row = ford->rowCount();
    links(ts_workformdata_ford, ford, row, ZLabel100, WfText(2212177, "Eredeti munkalap"), l_original_wkf_1,
          l_original_flag_1, b_view_original_1, originalNames1);
    links(ts_workformdata_ford, ford, row + 1, ZLabel98, WfText(2212178, "Kapcsolódó munkalap"), l_next_wkf_1,
          l_next_flag_1, b_view_next_1, nextNames1);
    for (TZButton *b : {b_view_original, b_view_original_1})
        connect(b, &QPushButton::clicked, this, [this] { b_view_originalClick(); });
    for (TZButton *b : {b_view_next, b_view_next_1})
        connect(b, &QPushButton::clicked, this, [this] { b_view_nextClick(); });
}

// Shows or clears both links for the order in h. The same texts go to the head and to the Ford
// data page, so the two stay alike whichever is visible.
void Tworkform_frm::ReadReferenceLinks(const TDataSet *h)
{
    // "P" additional work, "R" a complaint; other letters name nothing.
    const auto flagText = [](const QString &flag) {
        return flag == u"P"   ? WfText(1011717, "Pótmunka")
               : flag == u"R" ? WfText(1011716, "Reklamáció")
                              : QString();
    };
    // One entry holds both copies of a link. The pointers are read at the time of the call, so
    // BuildReferenceLinks must have made the widgets.
    const struct
    {
        const char *serial, *flag;
        QLabel *caption, *number, *flagLabel, *caption1, *number1, *flagLabel1;
        TZButton *view, *view1;
    } refs[] = {{"original_wkfserial", "ref_flag", ZLabel65, l_original_wkf, l_original_flag, ZLabel100,
                 l_original_wkf_1, l_original_flag_1, b_view_original, b_view_original_1},
                {"next_wkfserial", "ref_flag_1", ZLabel64, l_next_wkf, l_next_flag, ZLabel98, l_next_wkf_1,
                 l_next_flag_1, b_view_next, b_view_next_1}};
    for (const auto &r : refs) {
        const QString serial = WfField(h, r.serial).toString().trimmed();
        // Trimmed and put in upper case before the comparison, so " p" from the database also
        // reads as additional work.
        const QString flag = flagText(WfField(h, r.flag).toString().trimmed().toUpper());
        const bool shown = !serial.isEmpty();
        for (QLabel *l : {r.number, r.number1})
            l->setText(serial);
        for (QLabel *l : {r.flagLabel, r.flagLabel1})
            l->setText(flag);
        for (QWidget *w : {static_cast<QWidget *>(r.caption), static_cast<QWidget *>(r.view),
                           static_cast<QWidget *>(r.caption1), static_cast<QWidget *>(r.view1)})
            w->setVisible(shown);
    }
}

namespace {

// A repair order opened from within this one: in a window of its own, to change with the
// right to, else to view.
void wfpOpenReferenced(int workOrderId, QWidget *owner)
{
    // A null or absent id reads as 0 through toInt(), so a button without a linked order opens
    // nothing.
    if (workOrderId <= 0)
        return;
    TWorkformOpenRequest request;
    request.workOrderId = workOrderId;
    request.modify = HasRight(QStringLiteral("workform_edit"), false);
    request.owner = owner;
    TNeighbourServices::OpenWorkform(request);
}

} // namespace

void Tworkform_frm::b_view_originalClick()
{
    // The id is read from the head row at the moment of the click, so it belongs to the order now
    // loaded.
    wfpOpenReferenced(WfField(q_workform, "ref_id").toInt(), this);
}

void Tworkform_frm::b_view_nextClick()
{
    wfpOpenReferenced(WfField(q_workform, "wkfid_1").toInt(), this);
}

void Tworkform_frm::changeEvent(QEvent *event)
{
    TZForm::changeEvent(event);
    // When the window becomes active again the Ford pages return to the data tab, even if the
    // warranty tab was open before. The pointer is tested because activation can come before
    // BuildFordPage has made the pages.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && pg_ford_data)
        pg_ford_data->setCurrentWidget(ts_workformdata_ford);
}
