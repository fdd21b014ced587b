// The sale steps of the deal card: which of them the deal allows, the captions of the
// two-way steps, the reservation and its release, the pre-contract and the contract with
// their documents and the contract's deletion.

#include "vehiclesales/dealcard/ncarform.h"
#include "base/datetext.h"
#include "vehiclesales/dealcard/ncarpagebuilder.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "crm/nameday.h"
#include "documents/dot/dotdm.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTimer>

using namespace ncarload;

namespace {

// The change position the cancellation reason is written by.
constexpr int kCancellationReasonPosition = 205;
constexpr int kFinancierPosition = 121;

// May return null; the code below tests the pointer before using it and falls back to a default or
// ends the step.
Tdata_mod *ssDm()
{
    return Tdata_mod::Instance();
}

// Without a data module the flag reads as off, so a rule that hangs on a parameter falls back to
// its default side.
bool ssFlag(const char *code)
{
    Tdata_mod *dm = ssDm();
    return dm && dm->GetSysParamFlag(QLatin1String(code));
}

// A step button at the foot of a sale page (below the page's own controls).
TZButton *ssButton(QWidget *page, QHBoxLayout *&row, const char *name, int id, const char *caption)
{
    // The first button of a page creates the row and hands it back through the reference; later
    // calls with the same pointer append to it. The caller therefore starts with a null pointer
    // and keeps one per page.
    if (!row) {
        auto *scroll = qobject_cast<QScrollArea *>(page);
        // In a scroll area the layout sits on the inner widget, not on the page itself; a plain
        // page is its own content.
        QWidget *content = scroll ? scroll->widget() : page;
        auto *grid = qobject_cast<QGridLayout *>(content->layout());
        row = new QHBoxLayout;
        // The row goes under the last grid row and spans at least 4 columns: a grid of 2 columns
        // gives a span of 4, one of 6 gives 6. A content widget without a grid takes the row as
        // its own layout.
        if (grid)
            grid->addLayout(row, grid->rowCount(), 0, 1, qMax(grid->columnCount(), 4));
        else
            content->setLayout(row);
    }
    // Once the row is installed, parentWidget() gives the widget that holds it, so later buttons
    // get the same parent as the first one.
    QWidget *content = row->parentWidget() ? row->parentWidget() : page;
    auto *b = new TZButton(content);
    b->setObjectName(QLatin1String(name));
    b->Language()->SetDefCaption(QString::fromUtf8(caption));
    b->Language()->SetLanguageID(id);
    b->setText(GetLangText(id, QString::fromUtf8(caption)));
    row->addWidget(b);
    return b;
}

void ssCaption(TZButton *button, const qiro::vhc::TNcarCaption &caption)
{
    // The link and the text together: a language change keeps the chosen caption.
    button->Language()->SetDefCaption(QString::fromUtf8(caption.text));
    button->Language()->SetLanguageID(caption.id);
    button->setText(GetLangText(caption.id, QString::fromUtf8(caption.text)));
}

} // namespace

// Expects the sale pages and cbKerekit to exist already, since buttons are laid out on the pages
// and cbKerekit is connected here. The step buttons stay disabled until UpdateSaleStepButtons has
// judged the deal.
void TfrmNcar::buildSaleStepButtons()
{
    QHBoxLayout *reserve = nullptr, *contract = nullptr, *invoice = nullptr, *release = nullptr;
    ButtonFoglalas = ssButton(ts_reserve, reserve, "ButtonFoglalas", 1002219, "Foglalás");
    reserve->addStretch();
    btnPreContract = ssButton(ts_contract, contract, "btnPreContract", 0, "Előszerződés kötés");
    btnPreContractHelp = ssButton(ts_contract, contract, "btnPreContractHelp", 0, "?");
    btnPreContractDelete = ssButton(ts_contract, contract, "btnPreContractDelete", 0, "Szerződéstörlés");
    btnContract = ssButton(ts_contract, contract, "btnContract", 0, "Végszerződés kötés");
    btnContractHelp = ssButton(ts_contract, contract, "btnContractHelp", 0, "?");
    btnContractDelete = ssButton(ts_contract, contract, "btnContractDelete", 0, "Szerződéstörlés");
    // Read only after the first ssButton call for this page: before that the row is null and has
    // no parent widget.
    QWidget *contractContent = contract->parentWidget();
    cbGenerateDotPrecontract =
        new QCheckBox(GetLangText(0, QStringLiteral("Szerz. generálás szöv. szerk.-ben")), contractContent);
    cbGenerateDotPrecontract->setObjectName(QStringLiteral("cbGenerateDotPrecontract"));
    cbGenerateDotContract =
        new QCheckBox(GetLangText(0, QStringLiteral("Szerz. generálás szöv. szerk.-ben")), contractContent);
    cbGenerateDotContract->setObjectName(QStringLiteral("cbGenerateDotContract"));
    // Position 3 comes after the pre-contract button, its help and its delete button (0, 1, 2), so
    // the tick stands with the pre-contract group and before btnContract. Adding a button in front
    // of it means moving this index too.
    contract->insertWidget(3, cbGenerateDotPrecontract);
    contract->addWidget(cbGenerateDotContract);
    contract->addStretch();
    btnPreInvoice = ssButton(ts_invoice, invoice, "btnPreInvoice", 0, "Előlegszámla");
    btnPreInvoiceHelp = ssButton(ts_invoice, invoice, "btnPreInvoiceHelp", 0, "?");
    btnInvoice = ssButton(ts_invoice, invoice, "btnInvoice", 0, "Végszámla");
    btnInvoiceHelp = ssButton(ts_invoice, invoice, "btnInvoiceHelp", 0, "?");
    invoice->addStretch();
    btn_release_certificate =
        ssButton(ts_release, release, "btn_release_certificate", 2204703, "Átadás-átvételi jkv. készítése");
    btnClosing = ssButton(ts_release, release, "btnClosing", 2204667, "Lezárás");
    btnSendToOtherDealer = ssButton(ts_release, release, "btnSendToOtherDealer", 2204710, "Átadás más dealernek");
    cbGenerateDotReleaseCertificate =
        new QCheckBox(GetLangText(0, QStringLiteral("Jkv. generálás szöv. szerk.-ben")), release->parentWidget());
    cbGenerateDotReleaseCertificate->setObjectName(QStringLiteral("cbGenerateDotReleaseCertificate"));
    // Position 1 puts the tick right behind the certificate button it belongs to, before
    // btnClosing.
    release->insertWidget(1, cbGenerateDotReleaseCertificate);
    release->addStretch();
    // The four help buttons are left out on purpose of this list: they explain what a step needs,
    // so they must work while the step itself is disabled.
    for (TZButton *b : {ButtonFoglalas, btnPreContract, btnContract, btnPreContractDelete, btnContractDelete,
                        btnPreInvoice, btnInvoice, btn_release_certificate, btnClosing, btnSendToOtherDealer})
        b->setEnabled(false);

    connect(ButtonFoglalas, &QPushButton::clicked, this, [this] { ButtonFoglalasClick(); });
    connect(btnPreContract, &QPushButton::clicked, this, [this] { btnPreContractClick(); });
    connect(btnContract, &QPushButton::clicked, this, [this] { btnContractClick(); });
    // Both delete buttons run the same handler; it works out from the stored state and CanModify
    // what may be deleted, not from the button pressed.
    connect(btnPreContractDelete, &QPushButton::clicked, this, [this] { btnContractDeleteClick(); });
    connect(btnContractDelete, &QPushButton::clicked, this, [this] { btnContractDeleteClick(); });
    connect(btnPreInvoice, &QPushButton::clicked, this, [this] { btnPreInvoiceClick(); });
    connect(btnInvoice, &QPushButton::clicked, this, [this] { btnInvoiceClick(); });
    connect(btnPreContractHelp, &QPushButton::clicked, this, [this] { btnPreContractHelpClick(); });
    connect(btnContractHelp, &QPushButton::clicked, this, [this] { btnContractHelpClick(); });
    connect(btnPreInvoiceHelp, &QPushButton::clicked, this, [this] { btnPreInvoiceHelpClick(); });
    connect(btnInvoiceHelp, &QPushButton::clicked, this, [this] { btnInvoiceHelpClick(); });
    // clicked is emitted for a user's action and not for setChecked(), so filling the card from
    // code does not run this handler.
    connect(cbKerekit, &QAbstractButton::clicked, this, [this] { cbKerekitClick(); });
    connect(btn_release_certificate, &QPushButton::clicked, this, [this] { btn_release_certificateClick(); });
    connect(btnClosing, &QPushButton::clicked, this, [this] { btnClosingClick(); });
    connect(btnSendToOtherDealer, &QPushButton::clicked, this, [this] { btnSendToOtherDealerClick(); });
}

// --- Availability -----------------------------------------------------------------------------

qiro::vhc::TNcarSaleSteps TfrmNcar::EvaluateSaleStepFlags() const
{
    // Only gathers the facts; the rules themselves are in NcarSaleSteps, and nothing on the card
    // is changed here. UpdateSaleStepButtons applies the result.
    Tdata_mod *dm = ssDm();
    qiro::vhc::TNcarSaleStepInput in;
    in.state = StoredDealState();
    in.mode = FCardMode;
    in.canModify = CanModify;
    // The customer, the expected release date and the deposit are read from the controls, so an
    // edit not yet saved already counts, while the state is the stored one.
    in.customer = ceCustomer->CustomValue().toInt() != 0;
    in.expectedReleaseDate = deEXPECTED_RELEASE_DATE->Date() != NoDate;
    in.importerFunctions = ssFlag("vhc_importer_functions_enabled");
    in.deleteContractWhenPreinvoice = ssFlag("ncar_can_delete_contract_when_preinvoice");
    in.systemType = dm ? dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) : 0;
    in.depositToInvoice = ceDEPOSIT_PRICE_BR->Value();
    return qiro::vhc::NcarSaleSteps(in);
}

// Covers the contract, invoice, rounding and accessory buttons only. The reservation button and
// the two contract delete buttons are not touched, so the caller has to set those itself.
void TfrmNcar::DisableSaleSteps()
{
    // The casts give the braced list one element type; a range-for cannot deduce it from different
    // widget pointer types.
    for (QWidget *w : {static_cast<QWidget *>(btnPreContract), static_cast<QWidget *>(btnContract),
                       static_cast<QWidget *>(btnInvoice), static_cast<QWidget *>(btnPreInvoice),
                       static_cast<QWidget *>(cbKerekit)})
        w->setEnabled(false);
    // The accessory buttons, where the accessories page is built.
    for (const char *name : {"btnFCJNew", "BtnFCJMode", "BtnFCJDel", "Btn_FCJ_Inv"})
        if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
            w->setEnabled(false);
}

void TfrmNcar::SetSaleStepCaptions()
{
    using qiro::vhc::TNcarTwoWayStep;
    // Read once, so that the four captions describe the same state and cannot disagree with each
    // other.
    const int state = StoredDealState();
    ssCaption(ButtonFoglalas, qiro::vhc::NcarSaleStepCaption(TNcarTwoWayStep::Reserve, state));
    ssCaption(btn_release_certificate, qiro::vhc::NcarSaleStepCaption(TNcarTwoWayStep::ReleaseCertificate, state));
    ssCaption(btnClosing, qiro::vhc::NcarSaleStepCaption(TNcarTwoWayStep::Closing, state));
    ssCaption(btnSendToOtherDealer, qiro::vhc::NcarSaleStepCaption(TNcarTwoWayStep::SendToOtherDealer, state));
}

// Not under the loading flag: the emptied fields mark their positions and the save writes
// them (the financier's own position is marked here, its combo marks only typed edits).
void TfrmNcar::ClearFinancingFields()
{
    MarkFieldChanged(kFinancierPosition);
    // The shown text and the id behind it are reset together; a leftover id would still count as a
    // chosen financier in UpdateFinancingBlock.
    for (TZComboEdit *e : {cmbeFINANCIER, cmbeFINANCIER_CONTACT}) {
        e->clear();
        e->SetCustomValue(0);
    }
    cueFIN_CREDIT_AMOUNT->SetValue(0);
    cueFIN_SELF_SOURCE_AMOUNT->SetValue(0);
    // The one number that does not go to 0: with no credit, the own share is the whole, 100
    // percent.
    cueFIN_SELF_SOURCE_PERCENT->SetValue(100);
    cueFIN_AMOUNT_PER_MONTH->SetValue(0);
    cueFIN_DURATION->SetValue(0);
    NcarSetLookupKey(dblcmbFIN_CURRENCY, 0);
    cueFIN_COMMISSION_PERCENT->SetValue(0);
    cueFIN_COMMISSION_AMOUNT->SetValue(0);
    mFIN_MEMO->clear();
    chk_vehicle_leasing_own_managed->setChecked(false);
}

// The financier combo is not in the list, because it must stay usable for choosing the financier
// that unlocks these fields; UpdateFinancingBlock sets it from the sales type.
void TfrmNcar::EnableFinancingFields(bool enabled)
{
    for (QWidget *w : {static_cast<QWidget *>(cmbeFINANCIER_CONTACT), static_cast<QWidget *>(cueFIN_CREDIT_AMOUNT),
                       static_cast<QWidget *>(cueFIN_SELF_SOURCE_PERCENT),
                       static_cast<QWidget *>(cueFIN_SELF_SOURCE_AMOUNT),
                       static_cast<QWidget *>(cueFIN_AMOUNT_PER_MONTH), static_cast<QWidget *>(cueFIN_DURATION),
                       static_cast<QWidget *>(cueFIN_COMMISSION_PERCENT),
                       static_cast<QWidget *>(cueFIN_COMMISSION_AMOUNT), static_cast<QWidget *>(mFIN_MEMO),
                       static_cast<QWidget *>(dblcmbFIN_CURRENCY)})
        w->setEnabled(enabled);
    // Looked up by name and skipped when the button is not on the card.
    if (QWidget *claim = findChild<QWidget *>(QStringLiteral("btnClaimFinance")))
        claim->setEnabled(enabled);
}

void TfrmNcar::UpdateSaleStepButtons()
{
    const qiro::vhc::TNcarSaleSteps steps = EvaluateSaleStepFlags();
    // When reserveSet is off, the rules gave no verdict on the reservation. In card modes '0' and
    // '1' the button then keeps the state it had; in another mode it is disabled.
    if (steps.reserveSet)
        ButtonFoglalas->setEnabled(steps.reserve);
    else if (FCardMode != u'0' && FCardMode != u'1')
        ButtonFoglalas->setEnabled(false);
    // In this mode the individual flags are ignored. DisableSaleSteps does not cover the delete
    // buttons, hence the two extra lines.
    if (steps.otherSiteMode) {
        DisableSaleSteps();
        btnPreContractDelete->setEnabled(false);
        btnContractDelete->setEnabled(false);
    } else {
        cbKerekit->setEnabled(steps.rounding);
        btnPreContract->setEnabled(steps.preContract);
        btnContract->setEnabled(steps.contract);
        btnPreInvoice->setEnabled(steps.preInvoice);
        btnInvoice->setEnabled(steps.invoice);
        // One flag serves both delete buttons, as they share one handler.
        btnPreContractDelete->setEnabled(steps.contractDelete);
        btnContractDelete->setEnabled(steps.contractDelete);
    }
    // The hand-over checks the card mode and the state itself, with its own messages.
    btn_release_certificate->setEnabled(true);
    // So do the closing and the hand-over to another dealer.
    btnClosing->setEnabled(true);
    btnSendToOtherDealer->setEnabled(true);
}

void TfrmNcar::UpdateFinancingBlock()
{
    // The financing block follows the sales type and the financier. A cash sale drops what
    // a financier left behind only when the user switches to cash (rgrpSALES_TYPEClick):
    // emptying it on every refresh would show a loaded deal otherwise than it is stored.
    const int salesType = rgrpSALES_TYPE->ItemIndex();
    // The financier can be chosen for sales types 1 to 3 only; index 0, or no selection at all,
    // locks the combo.
    cmbeFINANCIER->setEnabled(salesType >= 1 && salesType <= 3);
    // The dependent fields follow the financier's id: 0 locks them, a positive id opens them.
    EnableFinancingFields(cmbeFINANCIER->CustomValue().toInt() > 0);
}

// --- Reservation ------------------------------------------------------------------------------

void TfrmNcar::ButtonFoglalasClick()
{
    // The reservation calls take the deal by its id and work outside the card's edits, so pending
    // changes are stored first. A refused save ends the click with nothing reserved or released.
    if (!SaveCardChanges())
        return;
    Tdata_mod *dm = ssDm();
    if (!dm)
        return;
    const QString deal = SelectedBasicDataId();
    const int customer = ceCustomer->CustomValue().toInt();
    const int reservingUser = ce_RESERVING_USR->CustomValue().toInt();
    // The state shown tells the direction; a state the list does not hold counts as stored.
    int shownState = dblcmbCustomerStatus->currentData().toInt();
    if (shownState < 0)
        shownState = StoredDealState();
    // One button serves both directions: any state other than 0 means release, 0 means reserve.
    if (shownState != 0) {
        if (!HasRight(QStringLiteral("ncar_func_reserving_delete"), true))
            return;
        // Releasing somebody else's reservation needs a second right on top of the first. If user
        // 7 is logged in and the reserving user is 7, the first right is enough; if it is 9, both
        // are asked for.
        if (reservingUser != dm->LoggedUserData().id &&
            !HasRight(QStringLiteral("ncar_func_reserving_delete_oth"), true))
            return;
        DeleteNcarReserving(deal, customer, reservingUser, true);
        MarkForReload();
        ShowCardPage();
        return;
    }
    // Either right is enough. Both are first asked with false, and only when neither is held are
    // they asked again with true, so a user holding just one of them gets no complaint about the
    // other.
    if (!HasRight(QStringLiteral("ncar_func_reserving_insert"), false) &&
        !HasRight(QStringLiteral("ncar_func_reserving_update"), false)) {
        HasRight(QStringLiteral("ncar_func_reserving_insert"), true);
        HasRight(QStringLiteral("ncar_func_reserving_update"), true);
        return;
    }
    // An empty date edit holds NoDate; it becomes an invalid QDateTime, so the check receives a
    // missing date as missing and not as a real day.
    const auto dateOf = [](TZDateEdit *edit) {
        return edit->Date() == NoDate ? QDateTime() : qiro::ToQDateTime(edit->Date());
    };
    const QDateTime from = dateOf(de_RESERVING_DATE_FROM), to = dateOf(de_RESERVING_DATE_TO);
    // The limit of the reserving user's partner link, else the installation's.
    const QList<QVariantMap> links = qiro::masterdata::RegisterQueryRows(
        QStringLiteral("select cus_link_id from cus_link where usr_id = :usr and deleted is null order by cus_link_id"),
        {{QStringLiteral("usr"), reservingUser}});
    // 0 means no personal limit: no reserving user is given, or the user has no live link. With
    // several links the lowest id decides, through the order of the query.
    const int own = links.isEmpty() || reservingUser <= 0
                        ? 0
                        : GetCusLinkMaxReservingDays(links.first().value(QStringLiteral("CUS_LINK_ID")).toInt());
    // Both are filled in by the check and used only for the message of the BeyondLimit case.
    int limit = 0;
    QDateTime limitEnd;
    // The server's clock is used, so the date set on the workstation cannot shift the limit.
    const QDateTime now = dm->GetServerDateTime();
    const qiro::vhc::TNcarReserveRefusal refusal = qiro::vhc::NcarCheckReservation(
        reservingUser, from, to, now, own, dm->GetSysParamInt(QStringLiteral("ncar_max_reserving_day")),
        &limit, &limitEnd);
    switch (refusal) {
    case qiro::vhc::TNcarReserveRefusal::NoUser:
        AppMessageDlg(GetLangText(2204243, QStringLiteral("Kérem adja meg a Foglaló ügyintézőt!")), mtWarning, mbOK);
        // The page is brought forward before the focus is set, so that the field the user has to
        // fill is visible. The other refusals keep the same order.
        ShowSalePage(ts_reserve);
        ce_RESERVING_USR->setFocus();
        return;
    case qiro::vhc::TNcarReserveRefusal::NoEndDate:
    case qiro::vhc::TNcarReserveRefusal::BadDate:
        // An empty period is named as such: "wrong" alone sends the user looking for a wrong day.
        AppMessageDlg(GetLangText(1008372, QStringLiteral("A foglalás dátuma hibás!")) +
                          (refusal == qiro::vhc::TNcarReserveRefusal::NoEndDate
                               ? u'\n' + GetLangText(9669201, QStringLiteral(
                                                                  "A foglalás végének dátuma nincs megadva."))
                               : QString()),
                      mtWarning, mbOK);
        ShowSalePage(ts_reserve);
        de_RESERVING_DATE_TO->setFocus();
        return;
    case qiro::vhc::TNcarReserveRefusal::BeyondLimit:
        // The values fill the placeholders in order: the user's name, the number of days, the last
        // day allowed.
        AppMessageDlg(FormatB(GetLangText(2204525, QStringLiteral("%s felhasználó maximum %d napra (%s) előre "
                                                                  "foglalhat!")),
                              {ce_RESERVING_USR->text(), limit,
                               qiro::ShortDateText(limitEnd.date())}),
                      mtWarning, mbOK);
        ShowSalePage(ts_reserve);
        de_RESERVING_DATE_TO->setFocus();
        return;
    case qiro::vhc::TNcarReserveRefusal::None:
        break;
    }
    // Reached only when the check refused nothing. The release above ends with the same two calls:
    // the deal is marked for reloading first, then the card page is shown.
    UpdateNcarReserving(deal, customer, reservingUser, from, to, m_reserve_memo->toPlainText());
    MarkForReload();
    ShowCardPage();
}

// --- Contracts --------------------------------------------------------------------------------

QString TfrmNcar::SaleRight(const char *suffix) const
{
    // A missing radio button counts as unchecked and gives the "ncar_" prefix. With it checked,
    // "func_contract_create" becomes "ucar_func_contract_create".
    const bool used = rgSearchUCAR && rgSearchUCAR->isChecked();
    return (used ? QStringLiteral("ucar_") : QStringLiteral("ncar_")) + QLatin1String(suffix);
}

bool TfrmNcar::ContractVinGiven() const
{
    // The parameter lifts the whole condition; otherwise both the VIN and the engine number are
    // needed, and a field holding only spaces counts as empty.
    return ssFlag("contract_without_vin") ||
           (!ebVIN->text().trimmed().isEmpty() && !ebMotorSerialNumber->text().trimmed().isEmpty());
}

namespace {

// The salesman checks of both contract kinds; contract: a pre-contracted deal passes.
bool ssCheckSalesman(TfrmNcar *card, bool contract)
{
    Tdata_mod *dm = ssDm();
    if (!dm)
        return true;
    TZComboEdit *salesman = card->ceSALESMAN_USR;
    const int me = dm->LoggedUserData().id;
    // A salesman counts as missing when either the text or the id is missing. The logged user is
    // filled in only if he has custype 8 or 12; for others the field stays empty and is asked for
    // below.
    if ((salesman->text().trimmed().isEmpty() || salesman->CustomValue().toInt() == 0) &&
        (dm->UserHasCustype(me, 8, false) || dm->UserHasCustype(me, 12, false))) {
        // Under the loading flag the filling is not taken for a user's edit; the rollback restores
        // the earlier value of the flag when the block ends.
        const QScopedValueRollback<bool> loading(card->FLoading, true);
        salesman->setText(dm->LoggedUserData().displayname);
        salesman->SetCustomValue(me);
    }
    // Comes after the default above, so a pre-contracted deal skips the questions but still gets
    // an empty salesman filled in.
    if (contract && card->StoredDealState() == 2)
        return true;
    if (!dm->GetSysParamFlag(QStringLiteral("ncar_validate_salesman_on_sales")))
        return true;
    // A lambda and not a stored bool: the selection opened below can change the field, so the id
    // has to be read again afterwards.
    const auto chosen = [salesman] { return salesman->CustomValue().toInt() > 0; };
    if (chosen()) {
        const int answer = AppMessageDlg(
            FormatB(GetLangText(4300442, QStringLiteral("Kérem ellenőrizze az értékesítő ügyintézőt, a jelenleg "
                                                        "beállított: \"%s\".%bVálaszt másikat?")),
                    {salesman->text()}),
            mtConfirmation, mbYes | mbNo | mbCancel);
        // Cancel stops the contract, No keeps the salesman shown, and Yes opens the selection.
        // After Yes the step goes on as long as some salesman is set, even if it is still the same
        // one.
        if (answer == mrCancel)
            return false;
        if (answer == mrNo)
            return true;
        card->ceSALESMAN_USRButtonClick();
        return chosen();
    }
    if (AppMessageDlg(GetLangText(4300441, QStringLiteral("Kérem válassza ki az értékesítő ügyintézőt!")),
                      mtConfirmation, mbOK | mbCancel) != mrOk)
        return false;
    // Closing the selection without a choice leaves the id at 0, and the contract is refused.
    card->ceSALESMAN_USRButtonClick();
    return chosen();
}

} // namespace

bool TfrmNcar::CheckSalesmanForPreContract()
{
    return ssCheckSalesman(this, false);
}

bool TfrmNcar::CheckSalesmanForContract()
{
    return ssCheckSalesman(this, true);
}

bool TfrmNcar::ConfirmFleetWithoutDiscount()
{
    // Asks only when the deal is ticked as fleet and the fleet discount is exactly 0; in all other
    // cases it passes without a question.
    if (!cbFleet->isChecked() || ceDISCOUNT_PRICE_FLEET_BR->Value() != 0)
        return true;
    if (AppMessageDlg(GetLangText(1008296, QStringLiteral("Flotta értékesítés flotta engedmény nélkül!")) +
                          QLatin1Char(' ') + GetLangText(1008277, QStringLiteral("Folytatja?")),
                      mtConfirmation, mbYes | mbNo) == mrYes)
        return true;
    // The answer No leads the user to the field to fill; the false returned here ends the contract
    // step.
    ShowSalePage(ts_discount);
    ceDISCOUNT_PRICE_FLEET_BR->setFocus();
    return false;
}

void TfrmNcar::btnPreContractHelpClick()
{
    AppMessageDlg(GetLangText(1008642, QStringLiteral("Előszerződés, csak a vevő, és a vállalt teljesítés megadása "
                                                      "után lehetséges")) +
                      QLatin1Char(' ') + GetLangText(1008643, QStringLiteral("Szabad, foglalt állapot mellett.")),
                  mtInformation, mbOK);
}

void TfrmNcar::btnContractHelpClick()
{
    const QString states =
        ssFlag("no_cus_status_pro_contract")
            ? GetLangText(1008643, QStringLiteral("Szabad, foglalt, vagy előszerződött állapot mellett."))
            : GetLangText(1008641, QStringLiteral("Szabad, foglalt, vagy előszerződött állapot mellett."));
    AppMessageDlg(GetLangText(1008640, QStringLiteral("Végszerződés, csak a vevő, a vállalt teljesítés, alvázszám, "
                                                      "és motorszám megadása után lehetséges.")) +
                      QLatin1Char(' ') + states,
                  mtInformation, mbOK);
}

void TfrmNcar::btnPreContractClick()
{
    MakeContractStep(true);
}

void TfrmNcar::btnContractClick()
{
    MakeContractStep(false);
}

// Both contract kinds run through here in a fixed order: checks and questions, saving the card,
// making the contract by the deal's id, then its document. Saving comes after the checks because
// some of them fill fields that the contract needs. A document that fails takes the contract back
// with it.
void TfrmNcar::MakeContractStep(bool precontract)
{
    Tdata_mod *dm = ssDm();
    if (!dm || !HasRight(SaleRight("func_contract_create"), true))
        return;
    const bool internalVoucher = ssFlag("use_car_inventory_internal_voucher");
    // The tick is looked up by name; where the card has none, this check is skipped. The internal
    // voucher parameter lifts the ban, but brings in the site check below.
    const auto *stockOut = findChild<QCheckBox *>(QStringLiteral("cbSTOCK_ELIMINATION_INDICATOR"));
    if (stockOut && stockOut->isChecked() && !internalVoucher) {
        AppMessageDlg(GetLangText(2205971, QStringLiteral("Készletről kivezett jármű! Nem értékesíthető!")), mtWarning,
                      mbOK);
        return;
    }
    TZButton *button = precontract ? btnPreContract : btnContract;
    // With the voucher parameter on, both kinds are bound to the card's site. Without it, only a
    // contract on a pre-contracted deal (state 2) is: a first pre-contract passes, and so does a
    // contract made straight from a reservation.
    if (internalVoucher || (!precontract && StoredDealState() == 2)) {
        const QString site = nsValue(qryData.get(), "SITECODE").toString().trimmed();
        if (site != dm->OwnSiteData().code.trimmed()) {
            // The ampersand marks the shortcut key in the button text and would show up in the
            // message.
            AppMessageDlg(FormatB(GetLangText(4200005, QStringLiteral("\"%s\" művelet kizárólag a karton "
                                                                      "telephelyén (%s) hajtható végre!")),
                                  {button->text().remove(u'&'), dblcmbSiteName->currentText()}),
                          mtWarning, mbOK);
            return;
        }
    }
    // The help text doubles as the refusal, since it lists what a contract needs.
    if (!precontract && !ContractVinGiven()) {
        btnContractHelpClick();
        return;
    }
    // Anything but "used" counts as new, an empty flag included.
    const bool newVehicle = nsValue(qryData.get(), "NEW_USED_FLAG").toString() != u"used";
    if (newVehicle) {
        if (!(precontract ? CheckSalesmanForPreContract() : CheckSalesmanForContract()))
            return;
        // A contract without a realized bid is refused only when the parameter asks for one and
        // the locator is empty as well; a missing locator field counts as empty. A pre-contract is
        // never held up by this rule.
        const auto *locator = findChild<QLineEdit *>(QStringLiteral("aTarolasiLokator"));
        if (!precontract && ssFlag("ncar_contract_only_with_bid") &&
            nsValue(qryData.get(), "REALIZED_BID_COUNT").toInt() == 0 &&
            (!locator || locator->text().trimmed().isEmpty())) {
            AppMessageDlg(GetLangText(2060736, QStringLiteral("A kartonhoz nem létezik realizált árajánlat !")),
                          mtWarning, mbOK);
            return;
        }
    } else if (ceSALESMAN_USR->text().trimmed().isEmpty() || ceSALESMAN_USR->CustomValue().toInt() == 0) {
        QString name;
        dm->GetUserNameById(dm->LoggedUserData().id, QString(), name);
        // A used vehicle gets no salesman questions: the logged user is filled in silently, under
        // the loading flag as in ssCheckSalesman.
        const QScopedValueRollback<bool> loading(FLoading, true);
        ceSALESMAN_USR->setText(name);
        ceSALESMAN_USR->SetCustomValue(dm->LoggedUserData().id);
    }
    if (!CheckSaleTaxCodes() || !CheckSalePrices())
        return;
    // A car is not contracted for nothing: the deal is priced first.
    if (ceLIST_PRICE_FULL_BR->Value() <= 0 && ceSELL_PRICE_FULL_BR->Value() <= 0) {
        // Reached only when both prices are 0 or less: a list price of 0 with a selling price of
        // 100 passes.
        AppMessageDlg(GetLangText(0, QStringLiteral("A jármű eladási ára nincs megadva: szerződés csak az ár megadása "
                                                    "után köthető.")),
                      mtWarning, mbOK);
        ceLIST_PRICE_BASE_BR->setFocus();
        return;
    }
    // The argument is the state the deal is heading for: 2 for the pre-contract, 3 for the
    // contract.
    if (!ConfirmLeaveReserved(precontract ? 2 : 3))
        return;
    TZComboEdit *dealerUser = precontract ? cmbePreContractDealerUsrID : cmbeContractDealerUsrID;
    if (ssFlag("vhc_importer_functions_enabled") && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4 &&
        dealerUser->CustomValue().toInt() <= 0) {
        QString caption = precontract ? GetLangText(0, QStringLiteral("Előszerződés partner felhasználó"))
                                      : GetLangText(0, QStringLiteral("Szerződés partner felhasználó"));
        // The message names the field as the user sees it, by the label whose buddy it is; the
        // text above is used when no label is tied to the field.
        for (QLabel *label : findChildren<QLabel *>())
            if (label->buddy() == dealerUser)
                caption = label->text();
        AppMessageDlg(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {caption}), mtWarning, mbOK);
        ShowSalePage(ts_contract);
        dealerUser->setFocus();
        return;
    }
    // Marked by hand, so the save below writes these positions even if the user edited nothing
    // there; 47 goes with the pre-contract only.
    MarkFieldChanged(42);
    MarkFieldChanged(32);
    if (precontract)
        MarkFieldChanged(47);
    // The contract names the end user and the driver: the buyer where none was chosen.
    TNcarFleetFacts facts;
    // Done before the save, so the defaults are stored together with the card. If no facts can be
    // read for the customer, the fields stay as they are.
    if (ReadCustomerFleetFacts(ceCustomer->CustomValue().toInt(), facts))
        ApplyEndUserAndDriverDefaults(facts);
    if (!ConfirmFleetWithoutDiscount())
        return;
    QDate date = dm->GetServerDateTime().date();
    // The question opens with the server's day, and the date that comes out of it is the one the
    // contract is made with. Cancelling ends the step before anything is saved here.
    if (!AskGoToDate(this, date, GetLangText(2204463, QStringLiteral("Szerződés dátuma"))))
        return;
    // A reason left by an earlier contract deletion no longer applies once the deal is contracted
    // again. Either a leftover id or a leftover text is enough to clear both.
    if (cmbeVHC_CANCELLATION_REASON->CustomValue().toInt() != 0 || !cmbeVHC_CANCELLATION_REASON->text().isEmpty()) {
        {
            const QScopedValueRollback<bool> loading(FLoading, true);
            cmbeVHC_CANCELLATION_REASON->clear();
            cmbeVHC_CANCELLATION_REASON->SetCustomValue(0);
        }
        // Clearing under the loading flag marks nothing, so the position is marked here; otherwise
        // the old reason would stay stored.
        MarkFieldChanged(kCancellationReasonPosition);
    }
    if (!SaveCardChanges())
        return;
    const QString deal = SelectedBasicDataId();
    // Stays empty when no contract came about; then there is no message, no document and no offer
    // to the financing company. The invalid QTime makes the contract's time midnight of the chosen
    // day.
    QString number;
    if (precontract)
        MakeNcarPrecontract(deal, number, QDateTime(date, QTime()));
    else
        MakeNcarContract(deal, number, QDateTime(date, QTime()));
    FReloadDeal = true;
    LoadDealDataSets();
    QApplication::processEvents();
    QCheckBox *generate = precontract ? cbGenerateDotPrecontract : cbGenerateDotContract;
    const QString tick = generate->text().remove(u'&');
    // Three outcomes for a contract that was made: without the tick it stands with a notice, with
    // the tick but no word processor it stands with a warning, and otherwise its document is
    // generated.
    if (!number.isEmpty() && !generate->isChecked()) {
        // The contract stands without its paper: the salesperson is told how it is made.
        AppMessageDlg(FormatB(GetLangText(9853110, QStringLiteral("A(z) %s szerződés elkészült, dokumentuma nem: a "
                                                                  "dokumentum a \"%s\" bejelölésével a kötéskor "
                                                                  "készül el, utólag a \"Riportok\" lapon.")),
                              {number, tick}),
                      mtInformation, mbOK);
    } else if (!number.isEmpty()) {
        // Asked of the package the document is made with, as the quotation's print asks it.
        if (!DotWordProcessorInstalled()) {
            AppMessageDlg(FormatB(GetLangText(9853111, QStringLiteral("A(z) %s szerződés elkészült, dokumentuma nem: "
                                                                      "nincs szövegszerkesztő telepítve. Telepítse "
                                                                      "az irodai programcsomag szövegszerkesztőjét "
                                                                      "(LibreOffice Writer), vagy vegye ki a \"%s\" "
                                                                      "jelölést.")),
                                  {number, tick}),
                          mtWarning, mbOK);
        } else {
            TNcarTemplateDocument request;
            request.basicDataId = deal;
            request.contractNumber = number;
            const bool consignment =
                aBeszerzesModja && aBeszerzesModja->ItemIndex() == 1;
            if (precontract) {
                request.templateCode = newVehicle ? QStringLiteral("ncar_precontract") : QStringLiteral("ucar_precontract");
                request.title = GetLangText(1008070, QStringLiteral("Előszerződés"));
            } else {
                // Consignment matters only for a used vehicle's contract: used with purchase mode
                // 1 gives "ucar_contract_consignation", used with another mode "ucar_contract",
                // while a new vehicle gets "ncar_contract" whatever the mode.
                request.templateCode = newVehicle      ? QStringLiteral("ncar_contract")
                                       : consignment ? QStringLiteral("ucar_contract_consignation")
                                                     : QStringLiteral("ucar_contract");
                request.title = GetLangText(1008627, QStringLiteral("Végszerződés"));
            }
            request.output = ssFlag("ncar_dot_sheet_contract") ? 1 : 0;
            bool made = true;
            // Only the final contract of a new vehicle offers a choice of template. The answer
            // replaces the template code, and its kind, if above 0, overrides the parameter's
            // output: kind 2 gives 1, kind 1 gives 0, and kind 0 keeps what the parameter set.
            if (newVehicle && !precontract && ssFlag("ncar_use_company_contract")) {
                TContractPrintChoice choice;
                choice.owner = this;
                choice.customerId = ceCustomer->CustomValue().toInt();
                choice.templateCode = request.templateCode;
                made = TVehicleSalesServices::ChooseContractPrint(choice);
                request.templateCode = choice.templateCode;
                if (made && choice.templateKind > 0)
                    request.output = choice.templateKind == 2 ? 1 : 0;
            }
            // A service that is only missing here removes nothing: the contract stands.
            const int result = made ? TVehicleSalesServices::GenerateNcarTemplateDocument(request) : 0;
            // A choice that was not confirmed also arrives here as 0, so backing out of the
            // template choice removes the contract just made. The three switches of the deletion
            // stay off, so accessories, customer and pre-contract are not asked to go along.
            if (result == 0) {
                DeleteNcarContract(deal, false, false, false);
                // The empty number keeps the offer to the financing company at the end from being
                // made for a contract that is gone.
                number.clear();
                AppMessageDlg(precontract ? GetLangText(1008629, QStringLiteral("Sikertelen előszerződés generálás."))
                                          : GetLangText(1008628, QStringLiteral("Sikertelen végszerződés generálás.")),
                              mtWarning, mbOK);
            }
        }
    }
    // Runs after the document step in every outcome, because a failed document may have changed
    // the deal once more.
    ReloadDealCard();
    // A contract that stands is offered to the financing company.
    if (!number.isEmpty())
        OfferFinCorpSend(1);
}

void TfrmNcar::btnContractDeleteClick()
{
    if (!HasRight(SaleRight("func_contract_delete"), true))
        return;
    if (AppMessageDlg(GetLangText(1008361, QStringLiteral("Biztosan törli a szerződés adatokat?")), mtConfirmation,
                      mbYes | mbNo) != mrYes)
        return;
    const int l = CanModify;
    // This parameter lifts the block of CanModify values 5, 6 and 7 for the pre-contract option
    // only; the customer option below stays blocked for them.
    const bool s = ssFlag("ncar_can_delete_contract_when_preinvoice");
    TVhcCancellation request;
    request.owner = this;
    request.contractMode = true;
    // Value 2 rules the option out in any case. Value 5 gives false with the parameter off and
    // true with it on; value 1 gives true either way.
    request.precontractEnabled = l != 2 && (s || (l != 5 && l != 6 && l != 7));
    // A deal at state 2 has only its pre-contract to delete, so the option is set and locked
    // instead of offered. Value 5 gets this far only with the parameter on, since the line above
    // has to allow it first.
    if (request.precontractEnabled && (l == 1 || l == 3 || l == 5) && StoredDealState() == 2) {
        request.precontractEnabled = false;
        request.deletePrecontract = true;
    }
    request.customerEnabled = l != 5 && l != 6 && l != 7;
    // The accessories go with the contract only when the current one may be deleted.
    TZRpcClientDBQuery *accessories = EnsureDmVHC() ? TdmVHC::Instance()->qryAccessories : nullptr;
    // The order of the conditions matters: the dataset must exist, be open and hold a row before
    // AccessoryIsDeletable is asked about the current one.
    request.accessoriesEnabled =
        accessories && accessories->Active() && accessories->RecordCount() > 0 && AccessoryIsDeletable(false);
    // The dialog returns its answers in the request: the reason and what else is to be deleted. If
    // it is not confirmed, neither the card nor the deal is changed.
    if (!TVehicleSalesServices::ShowVhcCancellation(request))
        return;
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        cmbeVHC_CANCELLATION_REASON->setText(request.reasonText);
        cmbeVHC_CANCELLATION_REASON->SetCustomValue(request.reasonId);
    }
    // The reason was set under the loading flag, which marks nothing, so without this line the
    // save would leave it out.
    MarkFieldChanged(kCancellationReasonPosition);
    // The reason is stored before the contract goes; if the save fails, nothing is deleted.
    if (!SaveCardChanges())
        return;
    DeleteNcarContract(SelectedBasicDataId(), request.deleteAccessories, request.deleteCustomer,
                       request.deletePrecontract);
    MarkForReload();
    ShowCardPage();
}
