// The used-vehicle card: the "Egyéb adatok" page of the vehicle data (the employee who
// uses the vehicle, the usage obligation, the trade-in's order number, the
// decommissioning).

#include "vehiclesales/usedcard/ucarform.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "masterdata/attachments/attachmentform.h"
#include "masterdata/attachments/attachmentframe.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds two tabs of the card's vehicle data, one with the employee use, usage obligation,
// trade-in and decommissioning fields and one for attachments, and refreshes the attachments when
// their tab comes to the front. The build leaves the fields empty; ShowOtherData fills them from
// the loaded record. PageControll_Car_DatasChange works on the attachment frame that the build
// creates, and reads its filter from the same record and from the customer field.
QString uoText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// PageControll_Car_Datas must exist before this runs, as both pages become its children. The
// fields are created even when a system parameter hides their tab, so ShowOtherData can write to
// them without checking the parameter.
void TfrmUcar::buildOtherDataPage()
{
    gPageEmloyeeUse = new QWidget(PageControll_Car_Datas);
    gPageEmloyeeUse->setObjectName(QStringLiteral("gPageEmloyeeUse"));
    auto *grid = new QGridLayout(gPageEmloyeeUse);
    int row = 0;
    // Takes the next grid row for a caption and its field. The row counter is captured by
    // reference, so rows added by hand between two calls must advance it too.
    const auto add = [&](QWidget *field, int id, const char *caption) {
        auto *label = new QLabel(uoText(id, caption), gPageEmloyeeUse);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    // Returns the widget with its own type, so the result goes straight into the typed member
    // without a cast.
    const auto named = [this](auto *w, const char *name) {
        w->setParent(gPageEmloyeeUse);
        w->setObjectName(QLatin1String(name));
        return w;
    };
    cmbe_EMPLOYEE_USE_USR_ID = named(new TZComboEdit, "cmbe_EMPLOYEE_USE_USR_ID");
    // The value 0 means that no user is chosen; loading a record without a user writes the same 0.
    cmbe_EMPLOYEE_USE_USR_ID->SetCustomValue(0);
    add(cmbe_EMPLOYEE_USE_USR_ID, 2060558, "Szolgálati jármű - Alkalmazott neve");
    de_EMPLOYEE_USE_FROM = named(new TZDateEdit, "de_EMPLOYEE_USE_FROM");
    add(de_EMPLOYEE_USE_FROM, 2060559, "Szolgálati jármű - Tol dátum");
    de_EMPLOYEE_USE_TO = named(new TZDateEdit, "de_EMPLOYEE_USE_TO");
    add(de_EMPLOYEE_USE_TO, 2060560, "Szolgálati jármű - Ig dátum");
    e_EMPLOYEE_USE_PURPOSE = named(new QLineEdit, "e_EMPLOYEE_USE_PURPOSE");
    e_EMPLOYEE_USE_PURPOSE->setMaxLength(200);
    add(e_EMPLOYEE_USE_PURPOSE, 0, "Kiadás célja");
    e_EMPLOYEE_USE_DOMAIN = named(new QLineEdit, "e_EMPLOYEE_USE_DOMAIN");
    e_EMPLOYEE_USE_DOMAIN->setMaxLength(200);
    add(e_EMPLOYEE_USE_DOMAIN, 0, "Kiadás területe");
    chk_usage_obligation = named(new QCheckBox(uoText(2060585, "Tartási kötelezettség")), "chk_usage_obligation");
    de_usage_obligation = named(new TZDateEdit, "de_usage_obligation");
    // The date starts disabled because its check box starts unticked; ShowOtherData applies the
    // same pairing once a record is loaded.
    de_usage_obligation->setEnabled(false);
    // The check box carries its own caption and so takes the label column, which is why the add
    // helper is not used here.
    grid->addWidget(chk_usage_obligation, row, 0);
    grid->addWidget(de_usage_obligation, row, 1);
    ++row;
    auto *tradeIn = named(new TZComboEdit, "cmbe_ugk_own_order_no");
    cmbe_ugk_own_order_no = tradeIn;
    add(cmbe_ugk_own_order_no, 2205277, "Jármű beszámítás");
    connect(tradeIn, &TZComboEdit::OnButtonClick, this, [this] { ChooseTradeInVehicle(cmbe_ugk_own_order_no); });
    chk_decommissioning_flg = named(new QCheckBox(uoText(2060616, "Forgalomból kivont")), "chk_decommissioning_flg");
    grid->addWidget(chk_decommissioning_flg, row++, 0);
    de_decommissioning_from = named(new TZDateEdit, "de_decommissioning_from");
    add(de_decommissioning_from, 2060618, "Forgalomból kivonás -tól");
    de_decommissioning_to = named(new TZDateEdit, "de_decommissioning_to");
    add(de_decommissioning_to, 2060619, "Forgalomból kivonás -ig");
    cmbe_decommissioning_usr_id = named(new TZComboEdit, "cmbe_decommissioning_usr_id");
    cmbe_decommissioning_usr_id->SetCustomValue(0);
    add(cmbe_decommissioning_usr_id, 2060617, "Forgalomból kivonta");
    // The counter now stands one past the last used row; the stretch goes to that empty row and
    // keeps the fields together at the top.
    grid->setRowStretch(row, 1);
    wireUserEdit(cmbe_EMPLOYEE_USE_USR_ID, 52);
    wireUserEdit(cmbe_decommissioning_usr_id, 64);
    PageControll_Car_Datas->addTab(gPageEmloyeeUse, uoText(0, "Egyéb adatok"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a data module the parameter counts as off and the tab stays hidden.
    PageControll_Car_Datas->setTabVisible(PageControll_Car_Datas->indexOf(gPageEmloyeeUse),
                                          dm && dm->GetSysParamFlag(QStringLiteral("ucar_emloyee_use_enabled")));

    ts_sale_attachment = new QWidget(PageControll_Car_Datas);
    ts_sale_attachment->setObjectName(QStringLiteral("ts_sale_attachment"));
    auto *attachments = new QVBoxLayout(ts_sale_attachment);
    attachments->setContentsMargins(0, 0, 0, 0);
    PageControll_Car_Datas->addTab(ts_sale_attachment, uoText(0, "Mellékletek"));
    const bool enabled = dm && dm->GetSysParamFlag(QStringLiteral("attachment_enabled"));
    PageControll_Car_Datas->setTabVisible(PageControll_Car_Datas->indexOf(ts_sale_attachment), enabled);
    if (enabled) {
        // Created only with attachments enabled; the tab handler tests this pointer before it does
        // anything.
        gl_attachment_frame = new Tattachment_frame_frm(this, ts_sale_attachment, gl_edit_right, gl_edit_right, false);
        attachments->addWidget(gl_attachment_frame);
    }
    // Connected after both tabs are in place, so adding them cannot run the handler through this
    // connection.
    connect(PageControll_Car_Datas, &QTabWidget::currentChanged, this, [this] { PageControll_Car_DatasChange(); });
}

void TfrmUcar::PageControll_Car_DatasChange()
{
    // The signal comes for a switch to whichever tab, so the others are turned away here and cost
    // no attachment query.
    if (!gl_attachment_frame || PageControll_Car_Datas->currentWidget() != ts_sale_attachment)
        return;
    TAttachmentFilterRec filter;
    filter.HgkId = RecordValue(QStringLiteral("BASIC_DATA_ID")).toString();
    filter.HgkOrderNumber = RecordValue(QStringLiteral("OWN_ORDER_NUMBER")).toString();
    filter.CusId = ceCustomer->CustomValue().toInt();
    filter.CusName = ceCustomer->text();
    // A closed card's attachments stay as they are.
    const bool changeable = RecordValue(QStringLiteral("CUSTOMER_STATUS")).toInt() < 6 && gl_edit_right;
    // Both flags carry the same answer: status 5 with the edit right gives true twice, status 6
    // gives false twice whatever the right.
    gl_attachment_frame->ApplyFilter(filter, changeable, changeable);
}
