/*
 * Checks, confirms and carries out the irreversible merge of one partner into another, and shows
 * the dialog for it. ShowPartnerMerge fills in the partner that remains and runs the dialog, where
 * the user picks the partner to merge away. The OK button then goes through CheckMergeSource,
 * ConfirmPartnerMerge and RunPartnerMerge in that order, and a no from one of them leaves the
 * dialog open. The three steps don't depend on the dialog and can be called on their own, but mind
 * that CheckMergeSource takes the source id first and RunPartnerMerge the target id first.
 */
#include "partners/partnermerge.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qiro::partners {

// The tests run in a fixed order and the first refusal wins. The source is tested before the
// target, so the target test at the end is reached only with a source that is chosen and not
// protected.
QString CheckMergeSource(int sourceCusId, int targetCusId)
{
    // With nothing chosen on either side both ids are 0, so it is this message that appears and
    // not one of the two about a missing choice.
    if (sourceCusId == targetCusId)
        return GetLangText(1005379, QStringLiteral("Az összevezetendő és akire össze kell vezetni azonos!"));
    if (sourceCusId == 0)
        return GetLangText(1005380, QStringLiteral("Nincs kiválasztva összevezetendő!"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // The source id is not 0 by now, so a parameter whose value is 0 can't match it.
    for (const char *code : {"def_sup", "def_supplier", "receipt_customer", "def_finanszirozo",
                             "own_site_as_customer", "QDP_QDL_customer"}) {
        if (!dm || dm->GetSysParamInt(QString::fromLatin1(code), 0, 0, true) != sourceCusId)
            continue;
        // A second query fetches the readable name of the parameter, and only for the one that
        // matched.
        TZRpcClientDBQuery *q = dm->Q();
        q->Close();
        q->SetSql({QStringLiteral(" select paramsname('SYSTEM_PARAMS', null, (select param_id from system_params "
                                  "where code = :pcode) ) AS description from   dual")});
        q->ParamByName(QStringLiteral("pcode"))->value = QString::fromLatin1(code);
        q->ParamByName(QStringLiteral("pcode"))->dataType = ftString;
        q->Open();
        // The name is taken out before the query is closed.
        QString name = q->FieldByName(QStringLiteral("description"))->AsString();
        q->Close();
        // Without a description the message names the parameter by its code, for example def_sup.
        if (name.isEmpty())
            name = QString::fromLatin1(code);
        return FormatB(GetLangText(1011621, QStringLiteral("A(z) \"%s\" rendszerparaméterben beállított partnert "
                                                           "nem szüntetheti meg!")),
                       {name});
    }
    if (targetCusId == 0)
        return GetLangText(1005381, QStringLiteral("Nincs kiválasztva akire össze kell vezetni!"));
    return QString();
}

// Only the Yes button gives true; closing the question in another way counts as No.
bool ConfirmPartnerMerge(bool yesIsDefault)
{
    return AppMessageDlg(GetLangText(4300096, QStringLiteral("FIGYELEM! Az összevezetés visszavonhatatlan "
                                                             "művelet! Biztosan végrehajtja?")),
                         mtConfirmation, TMsgDlgButtons(mbYes) | mbNo, yesIsDefault ? mbYes : mbNo) == mrYes;
}

// The target comes first here, the other way round than in CheckMergeSource. Both are plain ints,
// so the compiler would not notice a swap that merges the wrong partner away.
bool RunPartnerMerge(int targetCusId, int sourceCusId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    TZRpcClientDBStoredProc sp;
    sp.SetSession(dm->GetAppSession());
    sp.SetStoredProcName(QStringLiteral("CUS_OSSZEVEZETES"));
    sp.ParamByName(QStringLiteral("pTARGET_CUS_ID")) = {QStringLiteral("pTARGET_CUS_ID"), ftInteger,
                                                        qiro::ParamType::Input, targetCusId};
    sp.ParamByName(QStringLiteral("pSOURCE_CUS_ID")) = {QStringLiteral("pSOURCE_CUS_ID"), ftInteger,
                                                        qiro::ParamType::Input, sourceCusId};
    // Both codes lie in the range Oracle leaves to applications (-20000 to -20999), so they are
    // refusals raised by the server's own code. They end here as a message and false; other errors
    // are thrown on to the caller.
    try {
        sp.ExecProc();
    } catch (const EZClientDBError &e) {
        if (e.ErrorCode() != -20900 && e.ErrorCode() != -20001)
            throw;
        // The code picks the text: 1000996 for -20900, 1011498 for -20001.
        Tdata_mod::ShowOraErrorFormatted(e.Message(), e.ErrorCode(), e.ErrorCode() == -20900 ? 1000996 : 1011498,
                                         QStringLiteral("%s"));
        return false;
    }
    return true;
}

} // namespace qiro::partners

namespace {

// A memo that only displays the partner's data: it can't be edited and the Tab key passes it by.
QPlainTextEdit *pmMemo(QWidget *parent, const char *name)
{
    auto *m = new TZMemo(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setReadOnly(true);
    m->setFocusPolicy(Qt::NoFocus);
    m->setMaximumHeight(80);
    return m;
}

} // namespace

Tcus_abridgement_frm::Tcus_abridgement_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("cus_abridgement_frm"));
    setWindowTitle(GetLangText(1010616, QStringLiteral("Összevezetés")));
    auto *gbTarget = new TZGroupBox(GetLangText(1004745, QStringLiteral("Megmaradó partner")), this);
    gbTarget->setObjectName(QStringLiteral("gbTargetCustomer"));
    ceTargetCustomer = new TZComboEdit(gbTarget);
    ceTargetCustomer->setObjectName(QStringLiteral("ceTargetCustomer"));
    // The remaining partner is fixed by the caller, so this edit is neither typed in nor focused,
    // and no button handler is connected to it.
    ceTargetCustomer->setReadOnly(true);
    ceTargetCustomer->setFocusPolicy(Qt::NoFocus);
    mTargetCustomer = pmMemo(gbTarget, "mTargetCustomer");
    auto *gbSource = new TZGroupBox(GetLangText(1004744, QStringLiteral("Törlendő partner")), this);
    gbSource->setObjectName(QStringLiteral("gbSourceCustomer"));
    ceSourceCustomer = new TZComboEdit(gbSource);
    ceSourceCustomer->setObjectName(QStringLiteral("ceSourceCustomer"));
    mSourceCustomer = pmMemo(gbSource, "mSourceCustomer");
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        const int autoClick = dm->GetSysParamInt(QStringLiteral("auto_cussearch_char"));
        ceTargetCustomer->SetAutoClickLength(autoClick);
        ceSourceCustomer->SetAutoClickLength(autoClick);
    }
    for (auto [box, edit, memo] : {std::tuple{gbTarget, ceTargetCustomer, mTargetCustomer},
                                   std::tuple{gbSource, ceSourceCustomer, mSourceCustomer}}) {
        auto *v = new QVBoxLayout(box);
        v->addWidget(edit);
        v->addWidget(memo);
    }
    bOk = new TZButton(GetLangText(1004743, QStringLiteral("Összevezet")), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bCancel = new TZButton(GetLangText(1005022, QStringLiteral("Mégsem")), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbTarget);
    layout->addWidget(gbSource);
    layout->addLayout(buttons);
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(ceSourceCustomer, &TZCustomComboEdit::OnButtonClick, this, [this] { ceSourceCustomerButtonClick(); });
    // Typing makes the chosen id invalid, so it is cleared along with the memo. Qt sends
    // textEdited only for the user's typing and not for setText, so text set by code does not
    // clear the id.
    connect(ceSourceCustomer, &QLineEdit::textEdited, this,
            [this] { ClearCustomerSelection(SourceCusId, nullptr, mSourceCustomer, nullptr); });
    ceSourceCustomer->installEventFilter(this);
    resize(460, 300);
    FinishCreate();
}

Tcus_abridgement_frm::~Tcus_abridgement_frm() = default;

// The m_choosing test matters because the opening chooser takes the focus from the edit, and that
// FocusOut would otherwise open a second chooser.
bool Tcus_abridgement_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the edit with a text but no partner chosen opens the chooser.
    if (watched == ceSourceCustomer && event->type() == QEvent::FocusOut && !m_choosing && SourceCusId == 0 &&
        !ceSourceCustomer->text().trimmed().isEmpty() && isVisible())
        ceSourceCustomerButtonClick();
    // The event is passed on in either case, so the edit still handles its own loss of focus.
    return TZForm::eventFilter(watched, event);
}

void Tcus_abridgement_frm::ceSourceCustomerButtonClick()
{
    m_choosing = true;
    ChooseCustomer(SourceCusId, ceSourceCustomer, mSourceCustomer, nullptr);
    m_choosing = false;
}

void Tcus_abridgement_frm::bOkClick()
{
    const auto refuse = [this](const QString &message) {
        AppMessageDlg(message, mtInformation, mbOK);
        if (ceSourceCustomer->isEnabled())
            ceSourceCustomer->setFocus();
    };
    // The refusal is shown and the focus goes back to the source edit, so that another partner can
    // be picked at once.
    if (const QString refusal = qiro::partners::CheckMergeSource(SourceCusId, TargetCusId); !refusal.isEmpty()) {
        refuse(refusal);
        return;
    }
    // No is the default button here, as the merge can't be undone.
    if (!qiro::partners::ConfirmPartnerMerge(false))
        return;
    // RunPartnerMerge has already shown the server's refusal, so the dialog just stays open.
    if (!qiro::partners::RunPartnerMerge(TargetCusId, SourceCusId))
        return;
    done(QDialog::Accepted);
}

bool ShowPartnerMerge(int TargetCusId)
{
    Tcus_abridgement_frm form(QApplication::activeWindow());
    DisplayCustomer(TargetCusId, 0, form.ceTargetCustomer, form.mTargetCustomer);
    // It must be set before exec: with 0 left in it, bOkClick would refuse each source.
    form.TargetCusId = TargetCusId;
    form.ceSourceCustomer->setFocus();
    return form.exec() == QDialog::Accepted;
}
