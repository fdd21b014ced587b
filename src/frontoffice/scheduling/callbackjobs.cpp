/*
 * Asks for the reason an action was not carried out, and adds a menu found by quick search as a
 * job. The second task runs from the search through a check of the menu's car type to the
 * WRITE_FCJ_JOB procedure. Its results go back in the request: the job's id and the order head, or
 * just a name in the request's edit. It returns false only when the quick search does, so true
 * doesn't by itself mean that a job was written.
 */
#include "frontoffice/scheduling/callbackjobs.h"

#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "repairorder/neighbours.h"
#include "service/workshopservices.h"
#include "shell/datamod.h"
#include "workshop/quicksearch.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

Tcallback_reg_memo_frm::Tcallback_reg_memo_frm(const QString &text, QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("callback_reg_memo_frm"));
    setWindowTitle(GetLangText(1012282, QStringLiteral("Adja meg az akció nem elvégzésének okát!")));
    auto *layout = new QVBoxLayout(this);
    e_memo = new QLineEdit(text, this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    // Also cuts a longer text already in the edit: of 120 characters the first 100 remain, and OK
    // gives those back, while cancel gives all 120.
    e_memo->setMaxLength(100);
    layout->addWidget(e_memo);
    auto *buttons = new QHBoxLayout;
    btn_ok = NamedButton(this, "btn_ok", 1000035, "&Rendben");
    btn_cancel = NamedButton(this, "btn_cancel", 1000522, "&Mégsem");
    btn_ok->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    layout->addLayout(buttons);
    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    e_memo->setFocus();
    FinishCreate();
}

QString AskCallbackReason(QWidget *owner, const QString &text)
{
    Tcallback_reg_memo_frm form(text, owner ? owner : QApplication::activeWindow());
    return form.exec() == QDialog::Accepted ? form.e_memo->text() : text;
}

bool AddFcjJobByQuickSearch(TFcjQuickSearchJob &request)
{
    auto *edit = qobject_cast<QLineEdit *>(request.edit);
    TQuickSearchRequest search;
    search.kind = 2;
    search.searchText = edit ? edit->text() : QString();
    search.alwaysShow = request.forceDialog;
    if (!ShowQuickSearch(search))
        return false;
    // A text of the list that is no menu is only the job's name.
    if (search.recordId <= 0) {
        // The code is preferred, with the description used when there is none; jobId stays as it
        // was.
        if (edit)
            edit->setText(search.code.isEmpty() ? search.description : search.code);
        return true;
    }
    const QVariantMap menu = qiro::masterdata::RegisterQueryRow(
        QStringLiteral("select nvl(car_id, 0) car_id from fcj_head where fcj_id = :f"),
        {{QStringLiteral("f"), search.recordId}});
    // 0 means a menu without a car type, or no row found; then, as with an expected type of 0,
    // nothing is compared. With 12 on the menu and 15 expected, the warning appears and no job is
    // written.
    const int carType = menu.value(QStringLiteral("CAR_ID")).toInt();
    if (carType > 0 && request.expectedCarTypeId > 0 && carType != request.expectedCarTypeId) {
        AppMessageDlg(GetLangText(1011896, QStringLiteral("A menü más gépkocsitípusé!")), mtWarning, mbOK);
        return true;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        // The job goes to the work order if one is given, else to the booking, and the other id is
        // sent as null. Without a data module the language falls back to 1 and pDEFSUP to 0.
        const QVariantMap out = qiro::masterdata::RunRegisterProc(
            QStringLiteral("WRITE_FCJ_JOB"),
            {{QStringLiteral("pWKFID"), request.workOrderId > 0 ? QVariant(request.workOrderId) : QVariant()},
             {QStringLiteral("pADV_BOOK_ID"),
              request.workOrderId > 0 ? QVariant() : QVariant(request.bookingId)},
             {QStringLiteral("pFCJID"), search.recordId},
             {QStringLiteral("pCUS_ID"), request.customerId > 0 ? QVariant(request.customerId) : QVariant()},
             {QStringLiteral("pLANG"), dm ? dm->CurrentLanguageData().language_id + 1 : 1},
             {QStringLiteral("pDEFSUP"), dm ? dm->GetSysParamInt(QStringLiteral("def_sup")) : 0},
             {QStringLiteral("pWPTYPE_ID"), 1},
             {QStringLiteral("pNCAR_TARTOZEK_ID"), QVariant()},
             {QStringLiteral("FROMSTR"), GetLangText(1005613, QStringLiteral("%s -tól"))},
             {QStringLiteral("TOSTR"), GetLangText(1005614, QStringLiteral("%s -ig"))},
             {QStringLiteral("SHORTDATEFORMAT"), QStringLiteral("yyyy.MM.dd")},
             {QStringLiteral("pORDERHEAD"),
              request.orderHead != 0 ? QVariant(request.orderHead) : QVariant()}},
            {QStringLiteral("pJOBITEM"), QStringLiteral("pORDERHEAD")});
        request.jobId = out.value(QStringLiteral("pJOBITEM")).toInt();
        // pORDERHEAD goes in and comes back: 0 is sent as null, and the value kept here is sent by
        // a later call with the same request.
        request.orderHead = out.value(QStringLiteral("pORDERHEAD")).toInt();
    } catch (const EZClientDBError &error) {
        // Only -20900 is shown as a message; other errors go on to the caller. Either way jobId
        // and orderHead are unchanged, as they are set after the procedure returns.
        if (error.ErrorCode() != -20900)
            throw;
        Tdata_mod::ShowOraErrorFormatted(QString::fromUtf8(error.what()), -20900, 1000996,
                                         QStringLiteral("%s"));
    }
    return true;
}
