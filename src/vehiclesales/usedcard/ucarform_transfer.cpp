// The used-vehicle card: handing the card to another site and asking it over.

#include "vehiclesales/usedcard/ucarform.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/rightnames.h"
#include "masterdata/register/masterregister.h"
#include "rpc/clientidentity.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QString utText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The word a transfer is confirmed with, compared with the letter case it has.
QString utConfirmationWord()
{
    // The word comes from the language texts, so what the user must type follows the language in
    // use. The tooltip and both comparisons take it from here, which keeps them in step.
    return utText(1008209, "igen");
}

// Without the data module the name is empty, and that empty name is what the server procedures
// would get.
QString utUserName()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->LoggedUserData().username : QString();
}

} // namespace

// Builds the two transfer pages from one pattern. The lambda makes the group with its hints, the
// confirmation field and the button, and returns the group's layout; each page then adds its own
// controls to it.
void TfrmUcar::buildTransferPages()
{
    const auto page = [this](QWidget *tab, int id, const char *caption, const char *hint1, const char *hint2,
                             QLineEdit *&confirmation, const char *confirmationName, const char *confirmationHint,
                             TZButton *&button, const char *buttonName, const char *buttonCaption) {
        auto *outer = new QVBoxLayout(tab);
        auto *group = new QGroupBox(utText(id, caption), tab);
        auto *layout = new QVBoxLayout(group);
        layout->addWidget(new QLabel(utText(0, hint1), group));
        layout->addWidget(new QLabel(utText(0, hint2), group));
        // The field and the button are created here but not yet put into the layout, so the caller
        // can place the site list or the hint label above them. They are handed back through the
        // reference parameters, which are the card's own members.
        confirmation = new QLineEdit(group);
        confirmation->setObjectName(QLatin1String(confirmationName));
        confirmation->setToolTip(utText(0, confirmationHint) + QStringLiteral("\"%1\"").arg(utConfirmationWord()) +
                                 utText(0, " szót."));
        button = new TZButton(utText(0, buttonCaption), group);
        button->setObjectName(QLatin1String(buttonName));
        // Stays disabled until the confirmation word has been typed; the handlers at the end of
        // this method enable it.
        button->setEnabled(false);
        outer->addWidget(group);
        outer->addStretch();
        return layout;
    };
    QVBoxLayout *send = page(PageCarSendToSite, 0, "Gépkocsi folyószámla és karton átadás",
                             "Az összes folyószámla folyamatot a másik telephelyen lehet folytatni.",
                             "Csak akkor szabad átadni a gépkocsi folyószámlát, ha biztosan a másik telephelyen "
                             "kívánja értékesíteni.",
                             ebSendToSiteConfirmation, "ebSendToSiteConfirmation",
                             "Ha át akarja adni a gépkocsi folyószámláját gépelje be az ", btnSendToSite,
                             "btnSendToSite", "Átadás");
    ceOtherSite = new QComboBox(PageCarSendToSite);
    ceOtherSite->setObjectName(QStringLiteral("ceOtherSite"));
    ceOtherSite->setToolTip(utText(1008207, "Kérem válassza ki az átvevő telephelyet!"));
    // The empty first entry carries the id 0, which btnSendToSiteClick rejects, so the user has to
    // pick a site on purpose.
    ceOtherSite->addItem(QString(), 0);
    // The user's own site is listed as well; it is turned down at the click, not here.
    for (const QVariantMap &r :
         RegisterQueryRows(QStringLiteral("select site_id, code, name from site where deleted is null order by code")))
        ceOtherSite->addItem(r.value(QStringLiteral("CODE")).toString() + QStringLiteral(" ") +
                                 r.value(QStringLiteral("NAME")).toString(),
                             r.value(QStringLiteral("SITE_ID")).toInt());
    send->addWidget(new QLabel(utText(0, "Átvevő telephely"), PageCarSendToSite));
    send->addWidget(ceOtherSite);
    send->addWidget(ebSendToSiteConfirmation);
    send->addWidget(btnSendToSite);
    QVBoxLayout *request = page(PageCarRequest, 0, "Gépkocsi folyószámla és karton átkérés",
                                "Az összes folyószámla folyamatot ezen a telephelyen lehet folytatni.",
                                "Csak akkor szabad átkérni a gépkocsi folyószámlát, ha biztosan ezen a telephelyen "
                                "kívánja értékesíteni.",
                                ebRequestConfirmation, "ebRequestConfirmation",
                                "Ha át akarja kérni a gépkocsi folyószámláját gépelje be az ", btnRequest, "btnRequest",
                                "Átkérés");
    lbl_atker_hint = new QLabel(PageCarRequest);
    lbl_atker_hint->setObjectName(QStringLiteral("lbl_atker_hint"));
    request->addWidget(lbl_atker_hint);
    request->addWidget(ebRequestConfirmation);
    request->addWidget(btnRequest);
    // The whole text must match: "igen" enables the button, "Igen" or "igen " disables it again.
    // clear() on a filled field fires this too, which is how preparing the page takes the button
    // back to disabled.
    connect(ebSendToSiteConfirmation, &QLineEdit::textChanged, this,
            [this](const QString &t) { btnSendToSite->setEnabled(t == utConfirmationWord()); });
    connect(ebRequestConfirmation, &QLineEdit::textChanged, this,
            [this](const QString &t) { btnRequest->setEnabled(t == utConfirmationWord()); });
    connect(btnSendToSite, &QPushButton::clicked, this, [this] { btnSendToSiteClick(); });
    connect(btnRequest, &QPushButton::clicked, this, [this] { btnRequestClick(); });
}

// Resets the page each time it is entered. The right is enforced through the field: without it
// nothing can be typed, and so the button is not enabled.
void TfrmUcar::PrepareSendToSitePage()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool allowed = dm && dm->CheckRight(QLatin1String(ucar_func_send_to_other_site));
    ShowBasicDataPanels(true);
    // A finished transfer leaves the word in the field and the field read-only. Clearing it
    // disables the button, and the next line makes typing possible again.
    ebSendToSiteConfirmation->clear();
    ebSendToSiteConfirmation->setReadOnly(false);
    ebSendToSiteConfirmation->setEnabled(allowed);
    OpenUcarRecordQuery();
    ShowBasicDataHeader(false);
}

void TfrmUcar::PrepareRequestPage()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool allowed = dm && dm->CheckRight(QLatin1String(ucar_func_receive_from_site));
    ShowBasicDataPanels(true);
    ebRequestConfirmation->clear();
    ebRequestConfirmation->setReadOnly(false);
    ebRequestConfirmation->setEnabled(allowed);
    // Has to come before the hint, whose site is read from this record.
    OpenUcarRecordQuery();
    // The hint names the site that holds the card now.
    const int site = RecordValue(QStringLiteral("SITE_ID")).toInt();
    if (site != GetSessionSiteId().toInt()) {
        const QVariantMap r = RegisterQueryRow(QStringLiteral("select name from site where site_id = :s"),
                                               {{QStringLiteral("s"), site}});
        // With the site name Győr the label reads "Az értékesítés lezárja a Győr-en lévő
        // folyószámlát." The space is added by hand before the name, while the ending is joined to
        // it directly.
        lbl_atker_hint->setText(utText(1008203, "Az értékesítés lezárja a") + QStringLiteral(" ") +
                                r.value(QStringLiteral("NAME")).toString() +
                                utText(1008204, "-en lévő folyószámlát."));
        lbl_atker_hint->setVisible(true);
    } else {
        // The card already belongs to this site, so there is no other site to name.
        lbl_atker_hint->setVisible(false);
    }
    ShowBasicDataHeader(true);
}

// The checks run before anything is changed: no test database, a chosen site, and not the user's
// own site. A refused click leaves the confirmation and the button as they were, so the user can
// correct the site and press again.
void TfrmUcar::btnSendToSiteClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    if (dm->GetSysParamFlag(QStringLiteral("istestsys"))) {
        AppMessageDlg(utText(1008288, "Figyelem a teszt adatbázisban vagy! Karton átadás nem lehetséges!"), mtWarning,
                      mbOK);
        return;
    }
    // An empty list or the blank entry converts to 0 and ends in the message below.
    const int site = ceOtherSite->currentData().toInt();
    if (site <= 0) {
        AppMessageDlg(utText(1008207, "Kérem válassza ki az átvevő telephelyet!"), mtWarning, mbOK);
        ceOtherSite->setFocus();
        return;
    }
    if (site == GetSessionSiteId().toInt()) {
        AppMessageDlg(utText(2204518, "Az átvevő telephely nem lehet a saját telephely!"), mtWarning, mbOK);
        ceOtherSite->setFocus();
        return;
    }
    // Both are locked before the server call. The button stops a second click, and the read-only
    // field keeps the text from changing, which would enable the button again.
    // PrepareSendToSitePage undoes this.
    btnSendToSite->setEnabled(false);
    ebSendToSiteConfirmation->setReadOnly(true);
    QVariantMap answer;
    RunUcarProc(QStringLiteral("SEND_UCAR_TO_SITE"),
                {{QStringLiteral("pBASIC_DATA_ID"), RecordValue(QStringLiteral("BASIC_DATA_ID")).toString()},
                 {QStringLiteral("ptransaction_user_name"), utUserName()},
                 {QStringLiteral("pTRANSFERED_TO_OTHER_DEALER"), QStringLiteral("5")},
                 {QStringLiteral("pSITE_ID"), site}},
                {QStringLiteral("result")}, &answer);
    // A missing answer converts to 0 and so counts as a failure; only 1 is reported as success.
    const int result = answer.value(QStringLiteral("result")).toInt();
    // The lock is given up before the refresh, because that repeats the search and may leave
    // another row current.
    if (gl_locked && SearchRowCount() > 0)
        UnlockUcarCard();
    AppMessageDlg(result == 1 ? utText(1008201, "A gépkocsi karton átadás sikeresen megtörtént!")
                              : utText(2204519, "A gépkocsi karton átadás sikertelen!"),
                  result == 1 ? mtInformation : mtWarning, mbOK);
    gl_site_mode = u'2';
    RefreshAfterSiteTransfer(PageCarSendToSite);
}

// Works like the sending side, but without a site to choose: the card is asked over to where the
// user is signed in.
void TfrmUcar::btnRequestClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    if (dm->GetSysParamFlag(QStringLiteral("istestsys"))) {
        AppMessageDlg(utText(2204726, "Figyelem a teszt adatbázisban vagy! Karton átkérés nem lehetséges!"), mtWarning,
                      mbOK);
        return;
    }
    btnRequest->setEnabled(false);
    ebRequestConfirmation->setReadOnly(true);
    RunRegisterProc(QStringLiteral("UCAR_REQUEST"),
                    {{QStringLiteral("ptransaction_user_name"), utUserName()},
                     {QStringLiteral("pBASIC_DATA_ID"), SearchValue(QStringLiteral("BASIC_DATA_ID")).toString()},
                     {QStringLiteral("pOWNSITE"), SearchValue(QStringLiteral("OWNSITE")).toString()}});
    if (gl_locked && SearchRowCount() > 0)
        UnlockUcarCard();
    AppMessageDlg(utText(2204727, "A gépkocsi karton átkérés sikeresen megtörtént!"), mtInformation, mbOK);
    gl_site_mode = u'0';
    RefreshAfterSiteTransfer(PageCarRequest);
}

// Shared end of both transfers. It repeats the search, looks for the same card in the new list,
// and either shows it again or goes back to the list when the card is no longer there.
void TfrmUcar::RefreshAfterSiteTransfer(QWidget *doneTab)
{
    // Must be read before the search runs, since the rows it comes from are replaced.
    const QString key = SearchValue(QStringLiteral("BASIC_DATA_ID")).toString();
    RunUsedVehicleSearch();
    // The card stays current when the search still lists it.
    for (int r = 0; r < SearchRowCount(); ++r) {
        // SearchValue reads the focused row, so the focus has to move along with the loop. For
        // rows A, B, C and the key B it stops on row 1. For a key D it ends on C, and the
        // comparison after the loop notices that.
        tvSearch->SetFocusedRowIndex(r);
        if (SearchValue(QStringLiteral("BASIC_DATA_ID")).toString() == key)
            break;
    }
    UpdateSearchTabState();
    // The row count is tested first because an empty result has no row to compare.
    if (SearchRowCount() == 0 || SearchValue(QStringLiteral("BASIC_DATA_ID")).toString() != key) {
        setPage(PageUsedCars);
        return;
    }
    setPage(PageShow);
    // The tab the transfer was started from is hidden, so the reloaded card does not offer the
    // same step again.
    PageControlMain->setTabVisible(PageControlMain->indexOf(doneTab), false);
    fillmodestr();
    ShowUsedVehicleRecord();
}
