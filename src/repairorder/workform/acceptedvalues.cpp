/*
 * Shows the four accepted amounts of one claim job in a modal dialog and sends the edited figures
 * to the server through a stored procedure. EditAcceptedClaimValues builds the dialog from the
 * caller's values, which the dialog copies, and the OK handler reads the edit boxes and runs the
 * procedure. The dialog is accepted only after that call has returned without an exception. The
 * caller's struct is never changed, so it still holds the old amounts after a true result.
 */
#include "repairorder/workform/acceptedvalues.h"

#include "controls/zbuttons.h"
#include "controls/znumedit.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

#include <exception>

using namespace qiro::repairorder;

TReconciliation_mod_frm::TReconciliation_mod_frm(const TAcceptedClaimValues &values, QWidget *owner)
    : TZForm(owner), m_values(values)
{
    SetName(QStringLiteral("Reconciliation_mod_frm"));
    setWindowTitle(WfText(0, "Elfogadott értékek módosítása"));
    auto *grid = new QGridLayout(this);
    l_wkf = new QLabel(values.workOrderNumber, this);
    l_wkf->setObjectName(QStringLiteral("l_wkf"));
    l_job = new QLabel(QString::number(values.jobNumber) + u' ' + values.jobDescription, this);
    l_job->setObjectName(QStringLiteral("l_job"));
    grid->addWidget(l_wkf, 0, 0, 1, 2);
    grid->addWidget(l_job, 1, 0, 1, 2);
    int row = 2;
    // Each call takes one grid row and moves the captured row on: the four boxes fill rows 2 to 5,
    // which leaves row 6 for the buttons.
    const auto num = [&](const char *name, const char *caption, double value) {
        auto *e = new TZCustomNumEdit(this);
        e->setObjectName(QLatin1String(name));
        e->SetValue(value);
        grid->addWidget(new QLabel(WfText(0, caption), this), row, 0);
        grid->addWidget(e, row++, 1);
        return e;
    };
    ne_part = num("ne_part", "Part", values.parts);
    ne_labour = num("ne_labour", "Labour", values.labour);
    ne_other = num("ne_other", "Egyéb", values.other);
    ne_mellek = num("ne_mellek", "Mellékköltség", values.ancillary);
    btn_Ok = new TZButton(WfText(0, "&Rendben"), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel = new TZButton(WfText(0, "&Mégsem"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    grid->addWidget(btn_Ok, row, 0);
    grid->addWidget(btn_Cancel, row, 1);
    connect(btn_Ok, &QPushButton::clicked, this, [this] {
        // A refusal of the server is told and the dialog stays open.
        try {
            // An exception must not get out of this slot, because Qt does not support throwing
            // through signal delivery.
            btn_OkClick();
        } catch (const std::exception &e) {
            WfWarn(QString::fromUtf8(e.what()));
        }
    });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TReconciliation_mod_frm::btn_OkClick()
{
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("write_job_accept_values"));
    // The claim number and the job number go back unchanged from m_values to name the job, while
    // pACCEPT_NUMBER is sent as a null value.
    const auto set = [&sp](const char *name, TFieldType type, const QVariant &value) {
        sp.ParamByName(QString::fromLatin1(name)) = {QString::fromLatin1(name), type, qiro::ParamType::Input,
                                                     value};
    };
    set("pDealer_claim_no", ftString, m_values.dealerClaimNumber);
    set("pDamage_seq", ftInteger, m_values.jobNumber);
    set("part_sum", ftFloat, ne_part->Value());
    set("plabour_sum", ftFloat, ne_labour->Value());
    set("pothers_sum", ftFloat, ne_other->Value());
    set("pdh_sum", ftFloat, ne_mellek->Value());
    set("pACCEPT_NUMBER", ftString, QVariant());
    sp.ExecProc();
    // Has to follow the call: when ExecProc throws, this is skipped and the typed amounts stay on
    // screen for another try.
    accept();
}

bool EditAcceptedClaimValues(const TAcceptedClaimValues &values)
{
    TReconciliation_mod_frm dialog(values, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}
