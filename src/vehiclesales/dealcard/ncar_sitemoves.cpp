// Moving a deal between the dealer's sites: the send page hands the deal to another site,
// the request page takes another site's deal over; each step waits for the confirmation
// word. And the head's order number copied to the clipboard.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/sites/sites.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

// Wires two pages that move a deal between sites, plus a clipboard shortcut. Typing sends a page's
// confirmation through this comparison, which ignores case but not spaces (with the word "igen",
// "IGEN" matches and "igen " does not), and the result opens or closes the page's button. A press
// that gets past its checks does the move; unless a request fails, it then releases a held lock,
// sets FCardMode and returns to the search through LeaveTransferPage. The send goes by the id in
// ceOtherSite's CustomValue, not by its text.
bool smConfirmed(const TZEdit *edit)
{
    return edit->text().toUpper() == GetLangText(1008209, QStringLiteral("igen")).toUpper();
}

} // namespace

// Needs both pages, their layouts and the two confirmation edits to exist already. The new widgets
// have their page as parent, so Qt deletes them with it.
void TfrmNcar::buildSiteMoveControls()
{
    auto *sendLayout = PageCarSendToSite->layout();
    ceOtherSite = new TZComboEdit(PageCarSendToSite);
    ceOtherSite->setObjectName(QStringLiteral("ceOtherSite"));
    auto *siteLabel = new QLabel(GetLangText(0, QStringLiteral("Átvevő telephely")), PageCarSendToSite);
    siteLabel->setBuddy(ceOtherSite);
    // The target site stands above the confirmation.
    if (auto *box = qobject_cast<QBoxLayout *>(sendLayout)) {
        box->insertWidget(0, siteLabel);
        box->insertWidget(1, ceOtherSite);
    }
    btnSendToSite = new TZButton(GetLangText(0, QStringLiteral("Átadás")), PageCarSendToSite);
    btnSendToSite->setObjectName(QStringLiteral("btnSendToSite"));
    // Starts disabled because textChanged fires on a change alone: an untouched, empty
    // confirmation would never close the button.
    btnSendToSite->setEnabled(false);
    sendLayout->addWidget(btnSendToSite);
    btnRequest = new TZButton(GetLangText(0, QStringLiteral("Átkérés")), PageCarRequest);
    btnRequest->setObjectName(QStringLiteral("btnRequest"));
    btnRequest->setEnabled(false);
    PageCarRequest->layout()->addWidget(btnRequest);

    connect(ebSendToSiteConfirmation, &QLineEdit::textChanged, this, [this] { ebSendToSiteConfirmationChange(); });
    connect(ebRequestConfirmation, &QLineEdit::textChanged, this, [this] { ebRequestConfirmationChange(); });
    connect(btnSendToSite, &QPushButton::clicked, this, [this] { btnSendToSiteClick(); });
    connect(btnRequest, &QPushButton::clicked, this, [this] { btnRequestClick(); });
    connect(ceOtherSite, &TZCustomComboEdit::OnButtonClick, this, [this] { ceOtherSiteButtonClick(); });
    // Typing makes the chosen id stale, so it drops to 0 and the send cannot go to a site other
    // than the one named. textEdited is not emitted for setText, and FLoading covers the form's
    // own writes as well.
    connect(ceOtherSite, &QLineEdit::textEdited, this, [this] {
        if (!FLoading)
            ceOtherSite->SetCustomValue(0);
    });
    // Text without an id opens the chooser on leaving the field: type part of a name, press Tab,
    // and the id is still 0. If the choice is cancelled the id stays 0 and the send refuses it.
    connect(ceOtherSite, &QLineEdit::editingFinished, this, [this] {
        if (ceOtherSite->CustomValue().toInt() == 0 && !ceOtherSite->text().trimmed().isEmpty())
            ceOtherSite->ClickButton();
    });
    ebOwnOrderNumber->installEventFilter(this);
}

void TfrmNcar::ebSendToSiteConfirmationChange()
{
    btnSendToSite->setEnabled(smConfirmed(ebSendToSiteConfirmation));
}

void TfrmNcar::ebRequestConfirmationChange()
{
    btnRequest->setEnabled(smConfirmed(ebRequestConfirmation));
}

// The typed text and the current id go into the chooser as its starting point. A result of 0 or
// less leaves both as they were.
void TfrmNcar::ceOtherSiteButtonClick()
{
    QString code, name = ceOtherSite->text();
    const int chosen = ChooseSite(ceOtherSite->CustomValue().toInt(), code, name, false, false, false, false);
    if (chosen <= 0)
        return;
    const QScopedValueRollback<bool> loading(FLoading, true);
    ceOtherSite->setText(name);
    ceOtherSite->SetCustomValue(chosen);
}

// Callers set FCardMode before coming here. The search page is made current before the tab is
// hidden; hiding the current tab would let Qt pick the next page itself.
void TfrmNcar::LeaveTransferPage(QWidget *page)
{
    const QScopedValueRollback<bool> loading(FLoading, true);
    FResearchOnReturn = true;
    PageControlMain->setCurrentWidget(PageCarSearch);
    ShowSearchPage();
    PageControlMain->setTabVisible(PageControlMain->indexOf(page), false);
}

void TfrmNcar::btnSendToSiteClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // 0 when no site was chosen or the text was edited after the choice.
    const int target = ceOtherSite->CustomValue().toInt();
    if (target <= 0) {
        AppMessageDlg(GetLangText(1008207, QStringLiteral("Kérem válassza ki az átvevő telephelyet!")), mtWarning, mbOK);
        ceOtherSite->setFocus();
        return;
    }
    if (target == dm->OwnSiteData().id) {
        AppMessageDlg(GetLangText(2204518, QStringLiteral("Az átvevő telephely nem lehet a saját telephely!")),
                      mtWarning, mbOK);
        ceOtherSite->setFocus();
        return;
    }
    // One press only: the deal leaves the site with it.
    btnSendToSite->setEnabled(false);
    ebSendToSiteConfirmation->setReadOnly(true);
    const TField *key = qryData->FindField(QStringLiteral("BASIC_DATA_ID"));
    const bool sent = SendNcarToSite(key ? key->AsString() : QString(), target);
    if (FDealLocked && qrySearch->Active() && qrySearch->RecordCount() > 0)
        UnlockSelectedDeal();
    AppMessageDlg(sent ? GetLangText(1008201, QStringLiteral("A gépkocsi karton átadás sikeresen megtörtént!"))
                       : GetLangText(2204519, QStringLiteral("A gépkocsi karton átadás sikertelen!")),
                  sent ? mtInformation : mtWarning, mbOK);
    // Set after a failed send too, which differs in its message alone. saOwnSiteMode in the status
    // commands is false for this mode.
    FCardMode = u'2';
    LeaveTransferPage(PageCarSendToSite);
}

void TfrmNcar::btnRequestClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // Closed before the call, so a second click cannot request the deal twice.
    btnRequest->setEnabled(false);
    ebRequestConfirmation->setReadOnly(true);
    try {
        qiro::masterdata::RunRegisterProc(QStringLiteral("NCAR_REQUEST"),
                                          {{QStringLiteral("pBASIC_DATA_ID"), SelectedBasicDataId()},
                                           {QStringLiteral("pOWNSITE"), dm->OwnSiteData().id},
                                           {QStringLiteral("ptransaction_user_name"), dm->LoggedUserData().username}},
                                          {});
    } catch (const std::exception &e) {
        // The deal stays where it is; the page keeps its button closed until it is opened again.
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    if (FDealLocked && qrySearch->Active() && qrySearch->RecordCount() > 0)
        UnlockSelectedDeal();
    AppMessageDlg(GetLangText(2204727, QStringLiteral("A gépkocsi karton átkérés sikeresen megtörtént!")),
                  mtInformation, mbOK);
    // Mode 0 counts as own site in saOwnSiteMode, as the deal has just been taken over.
    FCardMode = u'0';
    LeaveTransferPage(PageCarRequest);
}

void TfrmNcar::ebOwnOrderNumberDblClick()
{
    Tdata_mod::CopyTextToClipboard(ebOwnOrderNumber->text());
}
