// The used-vehicle card: the smaller commands around the open card.

#include "vehiclesales/usedcard/ucarform.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/rightnames.h"
#include "invoicing/other/purchasevoucher.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "vehicles/register/vhcform.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The Hungarian literals hold UTF-8 bytes, so they are decoded before the language lookup; a plain
// QLatin1String would break the accented letters.
QString usdText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Clicks on a label reach the card's handler.
class UsdClickFilter : public QObject
{
public:
    // The parent owns the filter. Passing the watched label as parent ties the filter's lifetime,
    // and that of the stored callback, to the label.
    UsdClickFilter(QObject *parent, std::function<void()> click) : QObject(parent), m_click(std::move(click)) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The action runs on the release, not the press, and whichever mouse button was used.
        if (event->type() == QEvent::MouseButtonRelease)
            m_click();
        // False passes the event on, so the label still gets its own handling of it.
        return false;
    }

private:
    std::function<void()> m_click;
};

} // namespace

// Expects the pages and panels to have their layouts already: a grid on the purchase page and on
// p_basic_data, a vertical box on the sale page. Controls whose use depends on rights or
// installation settings are made in either case and then hidden or locked, so the other methods
// can reach them without testing for null.
void TfrmUcar::buildSideButtons()
{
    auto *grid = qobject_cast<QGridLayout *>(gPageVetel->layout());
    // Taken once, before anything is added, because rowCount grows with the new rows. If the grid
    // has 6 rows, the controls made here stand in rows 6, 7 and 8.
    const int row = grid->rowCount();
    cbKulTax = new QCheckBox(usdText(1010457, "Különbözeti ÁFA"), gPageVetel);
    cbKulTax->setObjectName(QStringLiteral("cbKulTax"));
    BtnVetelijegy = new TZButton(usdText(0, "Vételi jegy"), gPageVetel);
    BtnVetelijegy->setObjectName(QStringLiteral("BtnVetelijegy"));
    grid->addWidget(cbKulTax, row, 0);
    grid->addWidget(BtnVetelijegy, row, 1);
    auto *fix = new QWidget(gPageVetel);
    auto *fixRow = new QHBoxLayout(fix);
    fixRow->setContentsMargins(0, 0, 0, 0);
    aJutalekFix = new TZCurrencyEdit(fix);
    aJutalekFix->setObjectName(QStringLiteral("aJutalekFix"));
    btnJutalekDetail = new TZButton(QStringLiteral("---"), fix);
    btnJutalekDetail->setObjectName(QStringLiteral("btnJutalekDetail"));
    fixRow->addWidget(aJutalekFix, 1);
    fixRow->addWidget(btnJutalekDetail);
    grid->addWidget(new QLabel(usdText(0, "Fix költség"), gPageVetel), row, 2);
    grid->addWidget(fix, row, 3);
    aJutalekSzLab = new TZCustomNumEdit(gPageVetel);
    aJutalekSzLab->setObjectName(QStringLiteral("aJutalekSzLab"));
    aJutalekSzLab->SetDecimalPlaces(2);
    grid->addWidget(new QLabel(usdText(0, "Jutalék %"), gPageVetel), row + 1, 2);
    grid->addWidget(aJutalekSzLab, row + 1, 3);
    aSzerzFelul = new TZDateEdit(gPageVetel);
    aSzerzFelul->setObjectName(QStringLiteral("aSzerzFelul"));
    auto *reviewLabel = new QLabel(usdText(0, "Bizományi szerződés felülvizsgálata"), gPageVetel);
    reviewLabel->setBuddy(aSzerzFelul);
    grid->addWidget(reviewLabel, row + 2, 2);
    grid->addWidget(aSzerzFelul, row + 2, 3);
    Tdata_mod *dm = Tdata_mod::Instance();
    // With this setting the fixed cost is the sum of the cost list kept by btnJutalekDetailClick,
    // so the field is read-only and the detail button shows. Without it the button is hidden and
    // the amount is typed, provided the user has the edit right.
    const bool detail = dm && dm->GetSysParamFlag(QStringLiteral("use_ucar_consign_detail"));
    btnJutalekDetail->setVisible(detail);
    aJutalekFix->setReadOnly(detail || !gl_edit_right);

    Btn_Into_Inventory = new TZButton(usdText(0, "Bevétjegy"), gPageVetel);
    Btn_Into_Inventory->setObjectName(QStringLiteral("Btn_Into_Inventory"));
    Btn_Into_exp = new TZButton(usdText(0, "Kivétjegy"), gPageVetel);
    Btn_Into_exp->setObjectName(QStringLiteral("Btn_Into_exp"));
    grid->addWidget(Btn_Into_Inventory, row + 1, 0);
    grid->addWidget(Btn_Into_exp, row + 1, 1);
    // Vehicles kept in stock through internal vouchers, for users who may write them.
    const bool vouchers = dm && dm->GetSysParamFlag(QStringLiteral("use_car_inventory_internal_voucher")) &&
                          HasRight(QLatin1String(INTV_TYPE_usedcar_inout), false);
    Btn_Into_Inventory->setVisible(vouchers);
    Btn_Into_exp->setVisible(vouchers);
    connect(Btn_Into_Inventory, &QPushButton::clicked, this, [this] { Btn_Into_InventoryClick(); });
    connect(Btn_Into_exp, &QPushButton::clicked, this, [this] { Btn_Into_expClick(); });

    auto *sale = qobject_cast<QVBoxLayout *>(PageSale->layout());
    auto *saleRow = new QHBoxLayout;
    cbSTOCK_ELIMINATION_INDICATOR = new QCheckBox(usdText(0, "Készletről kivezetett jármű"), PageSale);
    cbSTOCK_ELIMINATION_INDICATOR->setObjectName(QStringLiteral("cbSTOCK_ELIMINATION_INDICATOR"));
    btnMemoNotEmpty = new TZButton(usdText(0, "Jármű megjegyzés"), PageSale);
    btnMemoNotEmpty->setObjectName(QStringLiteral("btnMemoNotEmpty"));
    btnMemoNotEmpty->setVisible(false);
    saleRow->addWidget(cbSTOCK_ELIMINATION_INDICATOR);
    saleRow->addWidget(btnMemoNotEmpty);
    saleRow->addStretch();
    sale->insertLayout(0, saleRow);
    timerMemoNotEmpty = new QTimer(this);
    // Only the interval and the handler are set here; the timer is not started in this method.
    timerMemoNotEmpty->setInterval(1000);
    connect(timerMemoNotEmpty, &QTimer::timeout, this, [this] {
        // isVisible is also false while the button's page is not the one on screen, so the colour
        // stays as it is until the button can be seen again.
        if (!btnMemoNotEmpty->isVisible())
            return;
        // The blink state lives in a dynamic property of the button. Unset it reads as false, so
        // the first tick turns the caption red, the second black, and so on.
        const bool red = btnMemoNotEmpty->property("memoRed").toBool();
        btnMemoNotEmpty->setProperty("memoRed", !red);
        btnMemoNotEmpty->setStyleSheet(red ? QStringLiteral("color: black") : QStringLiteral("color: red"));
    });

    btnVehicle = new TZButton(usdText(0, "Jármű adatok"), p_basic_data_button);
    btnVehicle->setObjectName(QStringLiteral("btnVehicle"));
    p_basic_data_button->layout()->addWidget(btnVehicle);
    lbSite = new QLabel(usdText(0, "Telephely"), p_basic_data);
    lbSite->setObjectName(QStringLiteral("lbSite"));
    // A QLabel has no clicked signal, so an event filter stands in for it. The filter is the
    // label's child and goes with it.
    lbSite->installEventFilter(new UsdClickFilter(lbSite, [this] { lbSiteClick(); }));
    qobject_cast<QGridLayout *>(p_basic_data->layout())->addWidget(lbSite, 0, 12);

    connect(BtnVetelijegy, &QPushButton::clicked, this, [this] { BtnVetelijegyClick(); });
    connect(btnJutalekDetail, &QPushButton::clicked, this, [this] { btnJutalekDetailClick(); });
    connect(cbSTOCK_ELIMINATION_INDICATOR, &QCheckBox::clicked, this, [this] { cbSTOCK_ELIMINATION_INDICATORClick(); });
    connect(btnMemoNotEmpty, &QPushButton::clicked, this, [this] { btnMemoNotEmptyClick(); });
    connect(btnVehicle, &QPushButton::clicked, this, [this] { btnVehicleClick(); });
    btnHistory = new TZButton(usdText(0, "Napló"), p_basic_data_button);
    btnHistory->setObjectName(QStringLiteral("btnHistory"));
    p_basic_data_button->layout()->addWidget(btnHistory);
    connect(btnHistory, &QPushButton::clicked, this, [this] { btnHistoryClick(); });
    btnFordESBOLReg = new TZButton(usdText(0, "ESBOL regisztráció"), p_basic_data_button);
    btnFordESBOLReg->setObjectName(QStringLiteral("btnFordESBOLReg"));
    btnFordESBOLReg->setVisible(false);
    p_basic_data_button->layout()->addWidget(btnFordESBOLReg);
    connect(btnFordESBOLReg, &QPushButton::clicked, this, [this] { btnFordESBOLRegClick(); });
    // textChanged also fires when code sets the text, unlike textEdited. Code that fills this
    // field from data therefore raises gl_loading first, and only the remaining changes are
    // recorded as edits. The next two fields work the same way.
    connect(aJutalekFix, &QLineEdit::textChanged, this, [this] {
        if (!gl_loading)
            set_gl_modestr(22);
    });
    connect(aJutalekSzLab, &QLineEdit::textChanged, this, [this] {
        if (!gl_loading)
            set_gl_modestr(23);
    });
    connect(aSzerzFelul, &QLineEdit::textChanged, this, [this] {
        if (!gl_loading)
            set_gl_modestr(24);
    });
}

// Returns true when the caller may go on with the new partner. Statuses 0 and 1 allow it, and an
// empty status converts to 0, so it allows it too. With status 2, for instance, the user gets the
// message, the edit and the memo are filled again from the partner id stored under keyField, and
// the result is false.
bool TfrmUcar::ConfirmSalePartnerChange(TZComboEdit *edit, QPlainTextEdit *memo, const char *keyField)
{
    const int status = RecordValue(QStringLiteral("CUSTOMER_STATUS")).toInt();
    if (status == 0 || status == 1)
        return true;
    AppMessageDlg(usdText(1008385, "Szerződött, foglalt, felfüggesztett gépkocsi vevője nem módodsítható!"), mtWarning,
                  mbOK);
    // The stored partner is shown again.
    gl_loading = true;
    // The guard lowers the flag even if showing the partner throws; a flag left raised would keep
    // later edits from being recorded.
    const auto done = qScopeGuard([this] { gl_loading = false; });
    ShowSalePartner(edit, memo, RecordValue(QLatin1String(keyField)).toInt());
    return false;
}

// Must run again whenever the edit right, the purchase mode, the check box or the seller changes,
// since the enabled states are computed from these at the moment of the call.
void TfrmUcar::UpdatePurchaseVoucherButton()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool bought = aBeszerzesModja->checkedId() == 2;
    cbKulTax->setEnabled(gl_edit_right && bought);
    // The button needs more than the check box does: the box ticked or the installation setting
    // on, and a seller, where a custom value of 0 means none is chosen. With the edit right, mode
    // 2, an unticked box and the setting off, the box is enabled but the button is not.
    BtnVetelijegy->setEnabled(
        gl_edit_right && bought &&
        (cbKulTax->isChecked() || (dm && dm->GetSysParamFlag(QStringLiteral("hgk_purchase_ticket_difference_VAT")))) &&
        aElado->CustomValue().toInt() != 0);
}

// Saves open changes, lets the user work on the voucher and then takes the stored purchase figures
// back into the card. The tax condition is the one UpdatePurchaseVoucherButton uses, tested again
// at the click.
void TfrmUcar::BtnVetelijegyClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!cbKulTax->isChecked() && !(dm && dm->GetSysParamFlag(QStringLiteral("hgk_purchase_ticket_difference_VAT"))))
        return;
    // An enabled OK button stands for unsaved changes. If entries are still left in gl_modestr
    // after the save, it did not go through, and the voucher is not opened on figures that differ
    // from the stored ones.
    if (aButtonOK->isEnabled()) {
        aButtonOKClick();
        if (gl_modestr.Count() > 0)
            return;
    }
    // With nothing selected currentData would convert to 0, which could not be told from a real
    // status 0, so -1 is passed instead.
    const int status = aVevoiStatus->currentIndex() < 0 ? -1 : aVevoiStatus->currentData().toInt();
    if (!ShowPurchaseVoucher(SearchValue(QStringLiteral("OWN_ORDER_NUMBER")).toString(),
                             aElado->CustomValue().toInt(), status, cuePURCHASE_PRICE->Value(), this))
        return;
    // The record is read again first because the price, contract number and date below come from
    // it. gl_loading is left alone here, so the handlers of these fields see ordinary changes.
    OpenUcarRecordQuery();
    // The voucher's figures count as the user's changes of the purchase.
    cuePURCHASE_PRICE->SetValue(RecordValue(QStringLiteral("PURCHASE_PRICE_BR")).toDouble());
    aBeszerBizSzama->setText(RecordValue(QStringLiteral("PURCHASE_CONTRACT_NUMBER")).toString());
    const QDate date = RecordValue(QStringLiteral("PURCHASE_DATE")).toDateTime().date();
    // An empty date column gives an invalid QDate, which has to become NoDate instead of being
    // converted.
    aBeszerzesDate->SetDate(date.isValid() ? qiro::ToDateTime(date) : NoDate);
}

// The list dialog works on gl_consign_costs, and a false result leaves the field and the change
// record as they were.
void TfrmUcar::btnJutalekDetailClick()
{
    if (!TVehicleSalesServices::EditConsignmentCostList(this, gl_consign_costs))
        return;
    double sum = 0;
    // Costs of 10000 and 2500 give 12500. An empty list gives 0, and that 0 is written to the
    // field as well.
    for (double amount : gl_consign_costs)
        sum += amount;
    {
        // The inner block ends the guard early: the field is set silently, while the change record
        // and the recalculation below run with gl_loading lowered again.
        gl_loading = true;
        const auto done = qScopeGuard([this] { gl_loading = false; });
        aJutalekFix->SetValue(sum);
    }
    // Recorded by hand, since the field's own handler kept silent. This also marks a change when
    // the new sum equals the old one and the text did not change at all.
    set_gl_modestr(22);
    // The commissions and the seller's shares follow the new fixed cost.
    aJutalekSzLabExit();
}

// The box has already flipped when this runs. With the right the change is recorded; without it,
// or without the data module, the box is flipped back, so the user sees no lasting effect.
void TfrmUcar::cbSTOCK_ELIMINATION_INDICATORClick()
{
    if (gl_loading)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->CheckRight(QLatin1String(ucar_stock_elimination))) {
        set_gl_modestr(47);
        return;
    }
    gl_loading = true;
    // setChecked does not emit clicked, so this handler is not entered again; the raised flag
    // covers code that listens to the box in other ways.
    cbSTOCK_ELIMINATION_INDICATOR->setChecked(!cbSTOCK_ELIMINATION_INDICATOR->isChecked());
    gl_loading = false;
}

// Both page controls are switched before the focus is set, so that the memo's page is in front
// when it gets the keyboard. A disabled memo is shown but gets no focus.
void TfrmUcar::btnMemoNotEmptyClick()
{
    PageControlMain->setCurrentWidget(PageShow);
    PageControll_Car_Datas->setCurrentWidget(gPageVetel);
    if (aMegjegyzes->isEnabled())
        aMegjegyzes->setFocus();
}

// The click answers only while m_blink is running; otherwise there is no message to repeat. The
// texts come straight from the three message labels, so the box says what the labels say at that
// moment.
void TfrmUcar::lbSiteClick()
{
    if (!m_blink->isActive())
        return;
    AppMessageDlg(FormatB(QStringLiteral("%s%b%s%b%s"), {lbl_message_othersite->text(), lbl_message_othersite2->text(),
                                                          lbl_message_othersite3->text()}),
                  mtInformation, mbOK);
}

void TfrmUcar::Btn_Into_InventoryClick()
{
    // The search is repeated only when the voucher call returns true; otherwise the list and its
    // current row stay untouched.
    if (TVehicleSalesServices::ShowVehicleReceiptVoucher(this, aSajatrendelesszam->text(), cuePURCHASE_PRICE->Value()))
        RunUsedVehicleSearch();
}

void TfrmUcar::Btn_Into_expClick()
{
    if (TVehicleSalesServices::ShowVehicleIssueVoucher(this, aSajatrendelesszam->text(), false))
        RunUsedVehicleSearch();
}

// The card is saved before the vehicle register opens, and a failed save ends the click. If the
// register returns the car the card already has, nothing is reloaded; a different id leads to the
// full refresh below.
void TfrmUcar::btnVehicleClick()
{
    // Read before the save and the chooser, so the later comparison is against the car the card
    // had at the click.
    const int carId = RecordValue(QStringLiteral("CAR_ID")).toInt();
    if (!SaveUsedVehicleCard(false))
        return;
    QString vin, plate, spare, guid;
    const int chosen = ChooseVehicle(carId, QString(), vin, plate, spare, guid, 0, false, true, true, true, false, true);
    if (chosen == carId)
        return;
    // The order goes from data to display: the record and the search list are read again, the tabs
    // and the page are set, and only then does ShowUsedVehicleRecord fill the card from the fresh
    // record.
    OpenUcarRecordQuery();
    RunUsedVehicleSearch();
    UpdateSearchTabState();
    setPage(PageShow);
    fillmodestr();
    ShowUsedVehicleRecord();
}

void TfrmUcar::btnHistoryClick()
{
    // A closed or empty record query has no ids to look the history up with.
    if (!qryData->Active() || qryData->RecordCount() == 0)
        return;
    TVehicleSalesServices::ShowUcarHistory(this, RecordValue(QStringLiteral("BASIC_DATA_ID")).toString(),
                                           RecordValue(QStringLiteral("OWN_ORDER_NUMBER")).toString());
}

void TfrmUcar::btnFordESBOLRegClick()
{
    const QString basicDataId = RecordValue(QStringLiteral("BASIC_DATA_ID")).toString();
    // A card without a stored id cannot be registered, so the click ends without a message.
    if (basicDataId.isEmpty())
        return;
    TVehicleSalesServices::ShowFordEsbolRegistration(this, QStringLiteral("FPU"), QString(), basicDataId, 0);
}
