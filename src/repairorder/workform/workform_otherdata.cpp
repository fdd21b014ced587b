// The repair order's other-data page ("Egyéb adatok"): the customer's call-back and
// satisfaction, the invoice explanation and note, the print switches of the invoice, the
// electronic service book and odometer sending choices and the hand-over readings. The
// page is saved on its own, apart from the head, while the order can still be changed.

#include "repairorder/workform/workform.h"

#include "base/jsondoc.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace qiro::repairorder;

// Lays out the page's controls, fills them from the order's dataset and sends them back as one
// JSON document to service.write_repair_order. BuildOtherDataPage has to run first, since
// ReadOtherData and ClearOtherData use the controls it creates. The call-back tick rules the rest:
// cb_cus_callbackedClick opens the satisfaction choice and dates the call, and
// de_callback_dateChange opens the invoice note while both the tick and a date are there. A save
// ends with read_workform, so the order is read anew.
void Tworkform_frm::BuildOtherDataPage()
{
    auto *page = new QVBoxLayout(ts_marketing);
    ZPanel2 = WfMake<QWidget>(ts_marketing, "ZPanel2");
    auto *grid = new QGridLayout(ZPanel2);
    cb_test_drive = WfCheck(ZPanel2, "cb_test_drive", WfText(2212158, "Próbaúton volt"));
    cb_casual_customer = WfCheck(ZPanel2, "cb_casual_customer", WfText(2212159, "Alkalmi ügyfél"));
    cb_tender_exist = WfCheck(ZPanel2, "cb_tender_exist", WfText(2212160, "Árajánlat készült"));
    // These two ticks display the order's data: ReadOtherData sets them, and b_ok_OtherDataClick
    // leaves them out of the document it sends.
    cb_casual_customer->setEnabled(false);
    cb_tender_exist->setEnabled(false);
    cb_cus_callbacked = WfCheck(ZPanel2, "cb_cus_callbacked", WfText(2212161, "Ügyfél visszahívva"));
    de_callback_date = WfMake<TZDateEdit>(ZPanel2, "de_callback_date");
    rgrp_cus_satisfied = WfMake<TZRadioGroup>(ZPanel2, "rgrp_cus_satisfied");
    rgrp_cus_satisfied->setTitle(WfText(2212162, "Ügyfél elégedett"));
    rgrp_cus_satisfied->SetColumns(3);
    rgrp_cus_satisfied->SetItems({WfText(2212163, "Igen"), WfText(2212164, "Nem"), QStringLiteral("No answer")});
    cb_inv_explained = WfCheck(ZPanel2, "cb_inv_explained", WfText(2212165, "Számla magyarázva"));
    cb_inv_created_on_time = WfCheck(ZPanel2, "cb_inv_created_on_time", WfText(2212166, "Számla időben kész"));
    chk_not_vhc_print =
        WfCheck(ZPanel2, "chk_not_vhc_print", WfText(2212167, "Jármű adatokat számlára nem nyomtat"));
    chk_not_km_print = WfCheck(ZPanel2, "chk_not_km_print", WfText(2212168, "Km adatot számlára nem nyomtat"));
    grp_customexport = WfMake<TZRadioGroup>(ZPanel2, "grp_customexport");
    grp_customexport->setTitle(WfText(2212169, "Elektronikus szervizkönyvbe küldés engedélyezett"));
    grp_customexport->SetColumns(2);
    grp_customexport->SetItems({WfText(2212163, "Igen"), WfText(2212164, "Nem")});
    rgp_disable_rpzv_send_wkf_odometer = WfMake<TZRadioGroup>(ZPanel2, "rgp_disable_rpzv_send_wkf_odometer");
    rgp_disable_rpzv_send_wkf_odometer->setTitle(QStringLiteral("Munkalap km-állásának küldése tiltva"));
    rgp_disable_rpzv_send_wkf_odometer->SetColumns(2);
    rgp_disable_rpzv_send_wkf_odometer->SetItems({WfText(2212163, "Igen"), WfText(2212164, "Nem")});
    // Starts hidden. b_ok_OtherDataClick stores this choice only while the group is shown, so a
    // hidden group leaves the order's value as it is.
    rgp_disable_rpzv_send_wkf_odometer->hide();
    m_user_notes = WfMake<TZMemo>(ZPanel2, "m_user_notes");
    int row = 0;
    grid->addWidget(cb_test_drive, row, 0);
    grid->addWidget(cb_casual_customer, row, 1);
    grid->addWidget(cb_tender_exist, row++, 2);
    grid->addWidget(cb_cus_callbacked, row, 0);
    auto *callbackLabel = new QLabel(WfText(2212170, "Visszahívás dátuma"), ZPanel2);
    callbackLabel->setBuddy(de_callback_date);
    grid->addWidget(callbackLabel, row, 1);
    grid->addWidget(de_callback_date, row++, 2);
    grid->addWidget(rgrp_cus_satisfied, row++, 0, 1, 3);
    grid->addWidget(cb_inv_explained, row, 0);
    grid->addWidget(cb_inv_created_on_time, row++, 1);
    grid->addWidget(chk_not_vhc_print, row, 0);
    grid->addWidget(chk_not_km_print, row++, 1);
    grid->addWidget(grp_customexport, row++, 0, 1, 3);
    grid->addWidget(rgp_disable_rpzv_send_wkf_odometer, row++, 0, 1, 3);
    auto *notesLabel = new QLabel(WfText(2212171, "Számla megjegyzés"), ZPanel2);
    notesLabel->setBuddy(m_user_notes);
    grid->addWidget(notesLabel, row++, 0);
    grid->addWidget(m_user_notes, row++, 0, 1, 3);
    page->addWidget(ZPanel2);
    // The hand-over readings are the other data's too: they stay open until the invoice.
    if (grp_atadas) {
        grp_atadas->parentWidget()->layout()->removeWidget(grp_atadas);
        // The group leaves its old layout before it changes parent. Qt hides a widget when
        // setParent moves it, hence the show() after it has joined this page.
        grp_atadas->setParent(ts_marketing);
        page->addWidget(grp_atadas);
        grp_atadas->show();
    }
    page->addStretch();
    auto *buttons = new QHBoxLayout;
    b_ok_OtherData = new TZButton(WfText(2212172, "Rendben"), ts_marketing);
    b_ok_OtherData->setObjectName(QStringLiteral("b_ok_OtherData"));
    b_ok_OtherData->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(b_ok_OtherData);
    page->addLayout(buttons);

    connect(b_ok_OtherData, &QPushButton::clicked, this, [this] { b_ok_OtherDataClick(); });
    // The clicked signal fires for the user and not for setChecked, so ReadOtherData can tick the
    // box without this handler replacing the stored call-back date by today's.
    connect(cb_cus_callbacked, &QCheckBox::clicked, this, [this] { cb_cus_callbackedClick(); });
    connect(de_callback_date, &TZCustomMaskEdit::OnChange, this, [this] { de_callback_dateChange(); });
}

void Tworkform_frm::ReadOtherData(const TDataSet *h)
{
    const struct
    {
        TZCheckBox *box;
        const char *field;
    } ticks[] = {{cb_inv_explained, "INV_EXPLAINED"},   {cb_cus_callbacked, "CALLBACK_DATE"},
                 {chk_not_vhc_print, "not_vhc_print"},  {chk_not_km_print, "not_km_print"},
                 {cb_test_drive, "TEST_DRIVE"},         {cb_casual_customer, "CASUAL_CUTOMER"},
                 {cb_inv_created_on_time, "REPAIR_OK_DATE"}};
    // A null column leaves its box unticked. The call-back tick has no column of its own: it is
    // taken from CALLBACK_DATE, which also fills the date editor below.
    for (const auto &t : ticks)
        t.box->setChecked(!WfField(h, t.field).isNull() && WfSet(WfField(h, t.field)));
    // In both yes/no groups null means the second choice, "Nem", and a stored value the first,
    // "Igen". The save follows the same rule: "y" is sent for index 0.
    grp_customexport->SetItemIndex(WfField(h, "send_to_serviceinfo").isNull() ? 1 : 0);
    rgp_disable_rpzv_send_wkf_odometer->SetItemIndex(WfField(h, "DISABLE_RPZV_SEND_WKF_ODOMETER").isNull() ? 1 : 0);
    const QVariant satisfied = WfField(h, "CUSTOMER_SATISFIED");
    if (satisfied.isNull() || satisfied.toString().isEmpty())
        rgrp_cus_satisfied->SetItemIndex(cb_cus_callbacked->isChecked() ? 1 : -1);
    else
        rgrp_cus_satisfied->SetItemIndex(satisfied.toString() == u"y" ? 0 : 2);
    rgrp_cus_satisfied->setEnabled(cb_cus_callbacked->isChecked());
    cb_tender_exist->setChecked(WfField(h, "TENDER_EXIST").toInt() != 0);
    WfSetDate(de_callback_date, WfField(h, "CALLBACK_DATE"));
    m_user_notes->setPlainText(WfField(h, "INV_MEMO").toString().trimmed());
    // Runs last because it judges the tick and the date set above. On an order without a call-back
    // it empties the note that was just filled in.
    de_callback_dateChange();
}

// Puts the ticks and choices in the state that null columns give in ReadOtherData; both yes/no
// groups therefore go to index 1, not to -1. The date and the note are not touched here.
void Tworkform_frm::ClearOtherData()
{
    for (TZCheckBox *box : {cb_test_drive, cb_casual_customer, cb_tender_exist, cb_cus_callbacked, cb_inv_explained,
                            cb_inv_created_on_time, chk_not_vhc_print, chk_not_km_print})
        box->setChecked(false);
    rgrp_cus_satisfied->SetItemIndex(-1);
    rgrp_cus_satisfied->setEnabled(false);
    grp_customexport->SetItemIndex(1);
    rgp_disable_rpzv_send_wkf_odometer->SetItemIndex(1);
}

// Ticking dates the call today and opens the satisfaction choice; OK is refused while that choice
// stands at -1. Unticking drops both the answer and the date. The note is brought into line at the
// end, once tick and date agree.
void Tworkform_frm::cb_cus_callbackedClick()
{
    const bool called = cb_cus_callbacked->isChecked();
    rgrp_cus_satisfied->setEnabled(called);
    if (called) {
        de_callback_date->SetDate(qiro::ToDateTime(qiro::ClockToday()));
        de_callback_date->setEnabled(true);
    } else {
        rgrp_cus_satisfied->SetItemIndex(-1);
        de_callback_date->SetDate(NoDate);
    }
    de_callback_dateChange();
}

void Tworkform_frm::de_callback_dateChange()
{
    // The invoice note tells what the called-back customer said.
    const bool open = cb_cus_callbacked->isChecked() && WfHasDate(de_callback_date);
    // Closing the note also empties it: after the tick or the date is removed, the text is gone
    // and the next save sends an empty inv_memo.
    m_user_notes->SetSoftDisabled(!open);
    if (!open)
        m_user_notes->clear();
}

void Tworkform_frm::b_ok_OtherDataClick()
{
    // Taking the focus makes the editor the user was typing in lose it, so an editor that takes
    // over its text on leaving has done so before the values are read.
    b_ok_OtherData->setFocus();
    if (cb_cus_callbacked->isChecked() && rgrp_cus_satisfied->ItemIndex() < 0) {
        WfWarn(WfText(1011709, "Adja meg, hogy az ügyfél elégedett-e!"));
        return;
    }
    QVariant doc;
    JsonNewObject(doc);
    const auto put = [&doc](const char *key, const QVariant &value) { JsonPut(doc, QString::fromLatin1(key), value); };
    // An unticked flag is left out of the document instead of being sent as "n". With just the
    // test drive ticked, test_drive is "y" and the other flag keys are absent.
    const auto flag = [&put](const char *key, bool set) {
        if (set)
            put(key, QStringLiteral("y"));
    };
    put("repair_order_id", m_state.workOrderId);
    put("inv_memo", m_user_notes->toPlainText());
    flag("test_drive", cb_test_drive->isChecked());
    const int satisfied = rgrp_cus_satisfied->ItemIndex();
    put("customer_satisfied", !cb_cus_callbacked->isChecked() ? QString()
                              : satisfied == 0                ? QStringLiteral("y")
                              : satisfied == 2                ? QStringLiteral("n")
                                                              : QString());
    // The date goes out as midnight of its day, for example 2024.03.05 00:00:00; without a date
    // the key is absent.
    if (WfHasDate(de_callback_date))
        put("callback_date",
            qiro::ToQDate(de_callback_date->Date()).startOfDay().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")));
    flag("inv_explained", cb_inv_explained->isChecked());
    flag("repair_ok_date", cb_inv_created_on_time->isChecked());
    flag("not_vhc_print", chk_not_vhc_print->isChecked());
    flag("not_km_print", chk_not_km_print->isChecked());
    flag("send_to_serviceinfo", grp_customexport->ItemIndex() == 0);
    put("part_origin", e_part_origin->text());
    put("fuel_after_repair", ce_fuel_q_after_repair->currentText());
    // The counters are sent as whole numbers: 12345.6 goes out as 12346.
    put("km_no_after_repair", qRound64(ce_km_after_repair->Value()));
    put("engine_hours_end", qRound64(ce_engine_end->Value()));
    put("labour_add_charge", e_labour_add_charge->Value());
    WfCall(QStringLiteral("service.write_repair_order"), {doc});
    // This column is written by its own stored procedure, committed on its own, after the order's
    // document. "Nem" is stored as null, which ReadOtherData shows as index 1 again.
    if (rgp_disable_rpzv_send_wkf_odometer->isVisibleTo(this)) {
        TZRpcClientDBStoredProc sp;
        WfPrepareProc(sp, QStringLiteral("write_table_value"));
        WfSetParam(sp, "ptable", ftString, QStringLiteral("WORKFORM"));
        WfSetParam(sp, "pdata_name", ftString, QStringLiteral("DISABLE_RPZV_SEND_WKF_ODOMETER"));
        WfSetParam(sp, "precord_id", ftInteger, m_state.workOrderId);
        WfSetParam(sp, "pdata_str", ftString,
                   rgp_disable_rpzv_send_wkf_odometer->ItemIndex() == 0 ? QVariant(QStringLiteral("y")) : QVariant());
        WfSetParam(sp, "pcommit", ftString, QStringLiteral("y"));
        sp.ExecProc();
    }
    m_state.changed = true;
    read_workform(QVariant());
}
