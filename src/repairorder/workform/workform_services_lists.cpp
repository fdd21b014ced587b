// The shopping lists of the parts catalogues onto the repair order ("Bevásárló lista
// import"): the XENTRY parts list read through the catalogue's bridge, a Ford e-catalogue
// file, or an e-catalogue list kept on the server for the payer; each line onto the
// order's last open catalogue job, or onto a job the first line makes.

#include "repairorder/workform/workform.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "parts/common/partsservices.h"
#include "repairorder/core/manufacturerrules.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "workshop/ewanapi.h"
#include "workshop/wsdata.h"

#include <QComboBox>
#include <QDateTime>
#include <QStringList>
#include <QTimeEdit>

using namespace qiro::repairorder;
using qiro::workshop::WsProc;

// Each early return leaves the order as it is and skips AfterServiceImport; only a source that got
// as far as sending its lines reaches that last step. The three sources are exclusive and tried in
// a fixed order: a visible XENTRY panel wins, then the import-from-file system parameter, then the
// list kept on the server.
void Tworkform_frm::btnECATClick()
{
    Tdata_mod *dm = WfDm();
    if (!dm || m_state.workOrderId <= 0)
        return;
    // The last job takes the lines while it is open and came from a catalogue.
    QVariant target;
    // The target stays an invalid QVariant unless the job qualifies, and its toInt() of 0 is how
    // the later code recognises "no job yet".
    if (WfHasRows(q_job)) {
        const TField *status = q_job->FindField(QStringLiteral("WKSTAT_ID"));
        const TField *origin = q_job->FindField(QStringLiteral("ORIGN_ID"));
        const TField *id = q_job->FindField(QStringLiteral("JOB_ID"));
        const int last = q_job->RecordCount() - 1;
        // Only the last row is tested, so an earlier open catalogue job is not looked for. Status
        // 5 with origin 3 is taken; status 6 with origin 3, or status 2 with another origin,
        // leaves the target unset and a new job gets made.
        if (status && origin && id && q_job->ValueAt(last, status).toInt() <= 5 &&
            q_job->ValueAt(last, origin).toInt() == 3)
            target = q_job->ValueAt(last, id);
    }
    // A new job needs a pay type from the header, while an existing job brings its own. One of the
    // two is therefore enough.
    const auto payTypeMissing = [&] {
        if (target.toInt() > 0 || dbc_wptype->KeyValue().toInt() > 0)
            return false;
        WfWarn(WfText(1000977, "Nincs munkatípus kiválasztva!"));
        dbc_wptype->setFocus();
        return true;
    };
    // Asked before any source is opened, so the user does not pick a file or list only to be
    // refused afterwards.
    if (payTypeMissing())
        return;
    if (p_xentry && p_xentry->isVisible()) {
        QStringList parts, descriptions, quantities;
        if (!ReadEwanApiResult(QStringLiteral("shoppinglist.xfr"), QString(), parts, descriptions, quantities) ||
            parts.isEmpty())
            return;
        // The bridge gives no line types, so a list of the same length as the part numbers is
        // filled with SPN. A quantity that cannot be used falls back to 1 here, against 0 for the
        // file import.
        ImportShoppingLines(QStringList(parts.size(), QStringLiteral("SPN")), parts, quantities, descriptions, 1,
                            false, target);
    } else if (dm->GetSysParamFlag(QStringLiteral("ecat_import_from_file"))) {
        TEcatShoppingListFile file;
        if (!TRepairOrderNeighbours::ImportEcatShoppingListFile(this, eb_vin->text().trimmed(), file))
            return;
        TEcatShoppingListFile taken;
        // The codes decide how many lines there are. The other lists are read with value(i), which
        // gives an empty string past their end, so a shorter list does not break the loop.
        for (int i = 0; i < file.codes.size(); ++i) {
            const QString type = file.types.value(i).trimmed().toUpper();
            if (!EcatFileLineTaken(type))
                continue;
            // The four lists are matched by index later, so a line must be added to all of them or
            // to none.
            taken.types << type;
            taken.codes << file.codes.at(i);
            taken.quantities << file.quantities.value(i);
            taken.descriptions << file.descriptions.value(i);
        }
        ImportShoppingLines(taken.types, taken.codes, taken.quantities, taken.descriptions, 0, true, target);
    } else if (!ImportEcatList(target)) {
        return;
    }
    // The target was passed by reference, so by now it may hold the job made during the import
    // rather than the one found above.
    AfterServiceImport(target);
}

// Sends the lines one by one to the server procedure and carries the job and order head it answers
// into the next call. targetJob is both input and output: the caller gets back the job the lines
// went to.
void Tworkform_frm::ImportShoppingLines(const QStringList &types, const QStringList &codes,
                                        const QStringList &quantities, const QStringList &descriptions,
                                        double fallbackQuantity, bool updateLabour, QVariant &targetJob)
{
    // Without a target job the header's pay type and the order's status make the job.
    int jobPayType = dbc_wptype->KeyValue().toInt(), jobStatus = m_state.status;
    QString jobDescription;
    // Locate also moves q_job to the target's row, which the three WfField reads below depend on.
    // If the row is not found, the header's values stay in use.
    if (targetJob.toInt() > 0 && WfHasRows(q_job) && q_job->Locate(QStringLiteral("JOB_ID"), targetJob, {})) {
        jobPayType = WfField(q_job, "WPTYPE_ID").toInt();
        jobStatus = WfField(q_job, "WKSTAT_ID").toInt();
        jobDescription = WfField(q_job, "DESCRIPTION").toString();
    }
    QStringList notFound;
    for (int i = 0; i < codes.size(); ++i) {
        // Worked out anew for each line, because the first one may make the job. With no target,
        // line one sends a null pJOB_ID; if the answer is 57, line two sends 57 and joins the same
        // job.
        const bool hasJob = targetJob.toInt() > 0;
        const QVariantMap out = WsProc(
            QStringLiteral("INSERT_JOBITEM_ECAT"),
            {{QStringLiteral("pITEM_TYPE"), types.value(i)},
             {QStringLiteral("pJOB_ID"), hasJob ? targetJob : QVariant()},
             {QStringLiteral("pJOB_DESC"), hasJob ? QVariant(jobDescription) : QVariant()},
             {QStringLiteral("pWPTYPE_ID"), jobPayType},
             {QStringLiteral("pWKSTAT_ID"), jobStatus},
             {QStringLiteral("pITEM_CODE"), codes.at(i)},
             {QStringLiteral("pITEM_QUANTITY"), ShoppingListQuantity(quantities.value(i), fallbackQuantity)},
             {QStringLiteral("pitemdescription"), descriptions.value(i)},
             {QStringLiteral("pLANG_ID"), WfLangId() + 1},
             {QStringLiteral("pCAT_ID"), QVariant()},
             {QStringLiteral("pWKF_ID"), m_state.workOrderId},
             {QStringLiteral("pORDERHEAD"), m_state.orderHeadId >= 1 ? QVariant(m_state.orderHeadId) : QVariant()},
             {QStringLiteral("pCUS_ID"), m_state.payerId},
             {QStringLiteral("pupdate_labour"), updateLabour ? QStringLiteral("y") : QString()},
             {QStringLiteral("pcommit"), QStringLiteral("y")}},
            {QStringLiteral("wWITEM_ID"), QStringLiteral("pORDERHEAD"), QStringLiteral("pJOB_ID")});
        // An item id of 0, or none at all, counts as not found. The number is collected and the
        // loop goes on, so one unknown part does not stop the rest; "a12" after "A12" is not
        // listed again.
        if (out.value(QStringLiteral("wWITEM_ID")).toInt() == 0 && !notFound.contains(codes.at(i), Qt::CaseInsensitive))
            notFound << codes.at(i);
        // Kept in the form's state at once, since the next line sends it as pORDERHEAD. An answer
        // of 0 or null keeps the head already known.
        if (out.value(QStringLiteral("pORDERHEAD")).toInt() > 0)
            m_state.orderHeadId = out.value(QStringLiteral("pORDERHEAD")).toInt();
        if (out.value(QStringLiteral("pJOB_ID")).toInt() > 0)
            targetJob = out.value(QStringLiteral("pJOB_ID")).toInt();
    }
    if (!notFound.isEmpty())
        WfWarn(WfFormat(1011551, "A következő cikkszámok nem találhatók: %s", {notFound.join(QStringLiteral(", "))}));
}

// Here one server call takes the whole list, not one call per line. False means the choice was
// dropped or the server refused with a message; true lets the caller finish the import.
bool Tworkform_frm::ImportEcatList(QVariant &targetJob)
{
    int list = 0;
    QString name;
    if (!TPartsServices::ChooseEcatShoppingList(this, m_state.payerId, list, name) || list <= 0)
        return false;
    const bool hasJob = targetJob.toInt() > 0;
    int jobStatus = m_state.status;
    // Besides giving the status, this places q_job on the target job, and the pWPTYPE_ID argument
    // below is read from that same row.
    if (hasJob && q_job->Locate(QStringLiteral("JOB_ID"), targetJob, {}))
        jobStatus = WfField(q_job, "WKSTAT_ID").toInt();
    QVariantMap out;
    try {
        out = WsProc(QStringLiteral("WRITE_ECAT_SHOPPINGLIST"),
                     {{QStringLiteral("pHEAD_ID"), list},
                      {QStringLiteral("pWKF_ID"), m_state.workOrderId},
                      {QStringLiteral("pWPTYPE_ID"), hasJob ? WfField(q_job, "WPTYPE_ID") : dbc_wptype->KeyValue()},
                      {QStringLiteral("pCUS_ID"), m_state.payerId},
                      {QStringLiteral("pLANG_ID"), WfLangId() + 1},
                      {QStringLiteral("pJOB_DESC"), WfText(2204270, "ECAT javítás")},
                      {QStringLiteral("pUSE_ECAT_PRICES"), QVariant()},
                      {QStringLiteral("pJOB_ID"), hasJob ? targetJob : QVariant()},
                      {QStringLiteral("pWKSTAT_ID"), jobStatus}},
                     {QStringLiteral("pbad_numbers"), QStringLiteral("pORDERHEAD"), QStringLiteral("pJOB_ID")});
    } catch (const std::exception &e) {
        // Only -20900, from Oracle's range for application-defined errors, becomes a warning.
        // Anything else is rethrown unchanged to the caller.
        if (Tdata_mod::ExtractOraErrorCode(QString::fromUtf8(e.what())) != -20900)
            throw;
        QString userPart;
        Tdata_mod::OraErrorUserPart(QString::fromUtf8(e.what()), -20900, userPart);
        WfWarn(userPart.isEmpty() ? QString::fromUtf8(e.what()) : userPart);
        return false;
    }
    // A number the list holds on several lines is told once.
    QStringList bad;
    // "A1, B2,a1" gives A1 and B2: the blanks are trimmed before comparing and the case is
    // ignored.
    for (const QString &number : out.value(QStringLiteral("pbad_numbers")).toString().split(u',', Qt::SkipEmptyParts))
        if (!bad.contains(number.trimmed(), Qt::CaseInsensitive))
            bad << number.trimmed();
    if (!bad.isEmpty())
        WfWarn(WfFormat(1011551, "A következő cikkszámok nem találhatók: %s", {bad.join(QStringLiteral(", "))}));
    if (out.value(QStringLiteral("pORDERHEAD")).toInt() > 0)
        m_state.orderHeadId = out.value(QStringLiteral("pORDERHEAD")).toInt();
    if (out.value(QStringLiteral("pJOB_ID")).toInt() > 0)
        targetJob = out.value(QStringLiteral("pJOB_ID")).toInt();
    // The fluid lines of the list's jobs are resolved one job after the other.
    TZRpcClientDBDataset jobs;
    // The jobs are asked for by work order, after the list has been written, so that newly made
    // jobs are among them. Without an active result the id list stays empty and nothing is
    // resolved.
    jobs.LoadJsonResult(WfCall(QStringLiteral("service.get_wkf_menu_jobs"), {m_state.workOrderId}));
    QList<int> jobIds;
    for (int r = 0; jobs.Active() && r < jobs.RecordCount(); ++r)
        jobIds << jobs.ValueAt(r, jobs.FindField(QStringLiteral("job_id"))).toInt();
    for (int job : jobIds)
        ResolveFluidItems(job);
    // What the list knows of the vehicle and the visit comes into the order.
    TZRpcClientDBDataset data;
    data.LoadJsonResult(WfCall(QStringLiteral("service.get_wkf_datas_from_shoppinglist"), {list}));
    if (WfHasRows(&data)) {
        // Each value is tested on its own, so a blank in the list does not wipe out what the form
        // already shows.
        if (WfSet(WfField(&data, "CARTYPE_ID")))
            dbc_fcj_model->SetKeyValue(WfField(&data, "CARTYPE_ID"));
        const double mileage = WfField(&data, "MILEAGE").toDouble();
        // A missing mileage reads as 0 and is passed over; a real one fills both the arrival and
        // the after-repair reading.
        if (mileage > 0) {
            ce_kmno->SetValue(mileage);
            ce_km_after_repair->SetValue(mileage);
        }
        if (WfSet(WfField(&data, "FIRST_REGIST_DATE")))
            WfSetDate(de_firstinstall, WfField(&data, "FIRST_REGIST_DATE"));
        if (WfSet(WfField(&data, "EMISSION_VALID_TO")))
            WfSetDate(de_greenvalid, WfField(&data, "EMISSION_VALID_TO"));
        if (WfSet(WfField(&data, "LEGAL_REVIEW_VALID_TO")))
            WfSetDate(de_carvalid, WfField(&data, "LEGAL_REVIEW_VALID_TO"));
        if (WfSet(WfField(&data, "FUEL_LEVEL_STR")))
            ce_fuel_q->setCurrentText(WfField(&data, "FUEL_LEVEL_STR").toString());
        if (WfSet(WfField(&data, "PROMISED_DELIVERY"))) {
            const QDateTime promised =
                QDateTime::fromString(WfField(&data, "PROMISED_DELIVERY").toString(), QStringLiteral("yyyy.MM.dd HH:mm:ss"));
            // The text must match the pattern exactly, seconds included; otherwise both the date
            // and the separate time control keep their values.
            if (promised.isValid()) {
                WfSetDate(de_closedate, promised);
                dtp_closedate->setTime(promised.time());
            }
        }
        if (WfSet(WfField(&data, "KEY_CODE")))
            m_state.keyNumber = WfField(&data, "KEY_CODE").toString();
        if (WfSet(WfField(&data, "RADIO_CODE")))
            m_state.radioNumber = WfField(&data, "RADIO_CODE").toString();
        if (WfSet(WfField(&data, "CUS_MEMO")))
            mCustomerMemo->setPlainText(WfField(&data, "CUS_MEMO").toString().trimmed());
        // Set whenever a data row came back, even if none of its fields was filled.
        m_state.baseDataChanged = true;
    }
    // Asked last because the vehicle data above is still read by the list's id. Answering no keeps
    // the list on the server, and the import counts as done either way.
    if (WfAskYesNo(WfFormat(2204271, "Törli a \"%s\" számú ECAT bevásárlólistát?", {name})))
        WsProc(QStringLiteral("DELETE_ECAT_SHOPPINGLIST_HEAD"), {{QStringLiteral("PHEAD_ID"), list}});
    return true;
}
