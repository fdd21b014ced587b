/*
 * Shows, edits and searches coupons over the CouponInterface calls of the application session. The
 * edit window loads one coupon, enables its fields and buttons by the coupon's state, and sends OK
 * and the state changes alike through one checking and saving method. The list window turns its
 * criteria into a document of set filters only, loads the answer into a dataset behind the grid,
 * and searches again after a saved edit. Free functions wrap both windows for callers: editing one
 * coupon, choosing or browsing coupons, and telling the user that a partner has usable ones.
 */
#include "crm/coupons.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "documents/dot/dotproviders.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/sessionrecords.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Needs a live data module. A failed call is expected as an exception: LoadCoupon lets it pass to
// its callers, while the other users catch std::exception themselves and show it.
QVariant CpnCall(const QString &method, const QVariantList &args = {})
{
    return Tdata_mod::Instance()->GetAppSession()->Call(method, args);
}

QDateEdit *CpnDateEdit(QWidget *parent, const char *name)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    edit->setMinimumDate(QDate(1900, 1, 1));
    edit->setSpecialValueText(QStringLiteral(" ")); // the lowest date: none
    edit->setDate(edit->minimumDate());
    return edit;
}

// Gives an invalid QDate for the lowest date, so callers test isValid() instead of knowing about
// 1900-01-01.
QDate CpnDate(const QDateEdit *edit)
{
    return edit->date() == edit->minimumDate() ? QDate() : edit->date();
}

// An invalid date has to be turned into the minimum here: QDateEdit ignores setDate with an
// invalid date, and the box would go on showing the previous coupon's date.
void CpnSetDate(QDateEdit *edit, const QDate &date)
{
    edit->setDate(date.isValid() ? date : edit->minimumDate());
}

// An unset date becomes empty text, so a coupon that was never released travels with an empty
// prelease_date rather than 1900-01-01.
QString CpnIso(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// The box keeps two decimals and clamps to its range, so a negative amount cannot be entered and
// setValue rounds what it is given: 12.345 is not kept as such. The net and gross calculation
// relies on this rounding.
QDoubleSpinBox *CpnAmount(QWidget *parent, const char *name)
{
    auto *edit = new QDoubleSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDecimals(2);
    edit->setRange(0, 999999999.99);
    edit->setGroupSeparatorShown(true);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return edit;
}

// The custom value holds the id of the partner or user and the text is only its display; 0 means
// nothing chosen. The customer flag decides which chooser of the data module the button opens.
TZComboEdit *CpnCombo(QWidget *parent, const char *name, bool customer)
{
    auto *edit = new TZComboEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetCustomValue(0);
    // The box is also the context object of the connection, so the lambda, which keeps a bare
    // pointer to it, is disconnected when the box is destroyed.
    QObject::connect(edit, &TZCustomComboEdit::OnButtonClick, edit, [edit, customer] {
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            if (customer)
                dm->_cmbeCustomerButtonClickEvent(edit);
            else
                dm->_cmbeUserButtonClickEvent(edit);
        }
    });
    // Typing over a chosen partner or user drops the choice.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { edit->SetCustomValue(0); });
    return edit;
}

// Puts the field caption into the translated "is required" message, so that one text serves all
// the mandatory fields.
QString CpnRequired(const QString &caption)
{
    return FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {caption});
}

} // namespace

// --- The coupon window -------------------------------------------------------------------

TfrmCouponInsUpd::TfrmCouponInsUpd(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frmCouponInsUpd"));
    setWindowTitle(GetLangText(2060375, QStringLiteral("Kupon")));
    p_data = new QWidget(this);
    cmbeCustomer = CpnCombo(p_data, "cmbeCustomer", true);
    eSerialNumber = new QLineEdit(p_data);
    eSerialNumber->setObjectName(QStringLiteral("eSerialNumber"));
    eSerialNumber->setReadOnly(true);
    eStatus = new QLineEdit(p_data);
    eStatus->setObjectName(QStringLiteral("eStatus"));
    eStatus->setReadOnly(true);
    eDescription = new QLineEdit(p_data);
    eDescription->setObjectName(QStringLiteral("eDescription"));
    eDescription->setMaxLength(200);
    ceAmountNetto = CpnAmount(p_data, "ceAmountNetto");
    ceAmountBrutto = CpnAmount(p_data, "ceAmountBrutto");
    deValidityDate = CpnDateEdit(p_data, "deValidityDate");
    deReleaseDete = CpnDateEdit(p_data, "deReleaseDete");
    deApplyDate = CpnDateEdit(p_data, "deApplyDate");
    eReleaseUser = new QLineEdit(p_data);
    eReleaseUser->setObjectName(QStringLiteral("eReleaseUser"));
    eApplyUser = new QLineEdit(p_data);
    eApplyUser->setObjectName(QStringLiteral("eApplyUser"));
    mMemoRelease = new QPlainTextEdit(p_data);
    mMemoRelease->setObjectName(QStringLiteral("mMemoRelease"));
    mMemoApply = new QPlainTextEdit(p_data);
    mMemoApply->setObjectName(QStringLiteral("mMemoApply"));
    // Dates, users and the state come from the actions, never from typing.
    for (QWidget *w : {static_cast<QWidget *>(deReleaseDete), static_cast<QWidget *>(deApplyDate),
                       static_cast<QWidget *>(eReleaseUser), static_cast<QWidget *>(eApplyUser)})
        w->setEnabled(false);
    for (QPlainTextEdit *m : {mMemoRelease, mMemoApply})
        m->setMaximumHeight(60);
    auto *form = new QGridLayout(p_data);
    // Puts a label in column c and its field in column c + 1. A span of 3 lets the field run to
    // the right edge of the four-column grid, as for the partner in row 0.
    auto row = [&](int r, int c, int textId, const char *text, QWidget *w, int span = 1) {
        form->addWidget(new QLabel(GetLangText(textId, QString::fromUtf8(text)), p_data), r, c);
        form->addWidget(w, r, c + 1, 1, span);
    };
    row(0, 0, 1000111, "Partner", cmbeCustomer, 3);
    row(1, 0, 1010473, "Sorszám", eSerialNumber);
    row(1, 2, 2205029, "Státusz", eStatus);
    row(2, 0, 1000154, "Megnevezés", eDescription, 3);
    row(3, 0, 2002528, "Nettó érték", ceAmountNetto);
    row(3, 2, 2002529, "Bruttó érték", ceAmountBrutto);
    row(4, 0, 2060370, "Érvényesség dátum", deValidityDate);
    row(5, 0, 2060369, "Kiálítás dátum", deReleaseDete);
    form->addWidget(eReleaseUser, 5, 2, 1, 2);
    row(6, 0, 1000157, "Megjegy&zés", mMemoRelease, 3);
    row(7, 0, 2060371, "Felhasználás dátum", deApplyDate);
    form->addWidget(eApplyUser, 7, 2, 1, 2);
    row(8, 0, 1000157, "Megjegy&zés", mMemoApply, 3);

    btnRelease = NamedButton(this, "btnRelease", 2060372, "Kiadás");
    btnApply = NamedButton(this, "btnApply", 2060373, "Felhasználás");
    BtnDeplay = NamedButton(this, "BtnDeplay", 2060374, "Érvénytelenítés");
    BtnDelete = NamedButton(this, "BtnDelete", 1000356, "Törlés");
    btnPrint = NamedButton(this, "btnPrint", 1000648, "&Nyomtatás");
    btn_Ok = NamedButton(this, "btn_Ok", -102, "&Rendben");
    btn_Cancel = NamedButton(this, "btn_Cancel", -103, "&Mégsem");
    auto *actions = new QHBoxLayout;
    for (TZButton *b : {btnRelease, btnApply, BtnDeplay, BtnDelete, btnPrint})
        actions->addWidget(b);
    actions->addStretch(1);
    actions->addWidget(btn_Ok);
    actions->addWidget(btn_Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p_data, 1);
    layout->addLayout(actions);
    resize(640, 460);

    // The action buttons differ only in the right they need, the question they ask and the state
    // they lead to; action() does the rest. Which of them can be clicked at all is decided in
    // LoadCoupon, so a new transition has to be added in both places.
    connect(btnRelease, &QPushButton::clicked, this, [this] {
        action("coupon_release", 2060377, QStringLiteral("Tényleg kiadja a kupont ?"), csIssued);
    });
    connect(btnApply, &QPushButton::clicked, this, [this] {
        action("coupon_apply", 2060378, QStringLiteral("Tényleg felhasználja a kupont ?"), csUsed);
    });
    connect(BtnDeplay, &QPushButton::clicked, this, [this] {
        action("coupon_depply", 2060379, QStringLiteral("Tényleg érvényleteníti a kupont ?"), csInvalidated);
    });
    connect(BtnDelete, &QPushButton::clicked, this, [this] {
        action("coupon_delete", 1001378, QStringLiteral("Biztosan törölni kívánja?"), csDeleted);
    });
    // The id and serial number are read at the click, not when the window is built, so a coupon
    // that got its id from a save in this window prints correctly.
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        PrintCouponTemplate(CouponId, eSerialNumber->text(), QStringLiteral("coupon"),
                            GetLangText(2060375, QStringLiteral("Kupon")), 0);
    });
    connect(btn_Ok, &QPushButton::clicked, this, &TfrmCouponInsUpd::btn_OkClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ceAmountNetto, &QDoubleSpinBox::valueChanged, this, &TfrmCouponInsUpd::ceAmountNettoChange);
    connect(ceAmountBrutto, &QDoubleSpinBox::valueChanged, this, &TfrmCouponInsUpd::ceAmountBruttoChange);
    // The rate is a percentage, taken from the tax that the system parameter def_tax_A names. It
    // is read once, when the window is created.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_vatRate = dm->GetTaxRate(dm->GetSysParamInt(QStringLiteral("def_tax_A")));
    FinishCreate();
}

// At a rate of 27 a net amount of 1000 gives 1000 * 1.27 = 1270 gross. Setting the gross box fires
// its own change handler, which returns at once because m_loading is set.
void TfrmCouponInsUpd::ceAmountNettoChange()
{
    if (m_loading)
        return;
    m_loading = true; // the other field's change must not answer back
    ceAmountBrutto->setValue(ceAmountNetto->value() * (1 + m_vatRate / 100));
    m_loading = false;
}

// The reverse way: 1270 gross at 27 gives 1000 net. The guard matters for small rounded amounts:
// 0.02 gross gives 0.0157, kept as 0.02 net, and calculating back from that would change the typed
// gross amount to 0.03.
void TfrmCouponInsUpd::ceAmountBruttoChange()
{
    if (m_loading)
        return;
    m_loading = true;
    ceAmountNetto->setValue(ceAmountBrutto->value() / (1 + m_vatRate / 100));
    m_loading = false;
}

// Fills the window from CouponId (0 gives a blank new coupon) and then sets what may be edited
// from State and Mode. It doesn't catch a failed call, so callers must. It also runs after each
// state change made in the open window, hence the fields are reset completely in both branches.
void TfrmCouponInsUpd::LoadCoupon()
{
    // Held during the whole fill so that the stored net and gross amounts are shown as they are.
    // Otherwise setting one would recalculate the other with today's rate, which may not be the
    // one the coupon was saved with.
    m_loading = true;
    if (CouponId != 0) {
        TZRpcClientDBDataset row;
        row.LoadJsonResult(CpnCall(QStringLiteral("CouponInterface.get_coupon_data"), {CouponId}));
        // A missing field or an empty result yields an invalid QVariant, which the conversions
        // below turn into 0, empty text or an invalid date instead of failing.
        auto value = [&row](const char *field) {
            const TField *f = row.FindField(QLatin1String(field));
            return f && row.RecordCount() > 0 ? row.ValueAt(0, f) : QVariant();
        };
        State = value("coupon_state_id").toInt();
        cmbeCustomer->setText(value("cus_name").toString());
        cmbeCustomer->SetCustomValue(value("cus_id").toInt());
        eSerialNumber->setText(value("serial_number").toString());
        eStatus->setText(value("state_name").toString());
        eDescription->setText(value("description").toString());
        ceAmountNetto->setValue(value("amount_netto").toDouble());
        ceAmountBrutto->setValue(value("amount_brutto").toDouble());
        CpnSetDate(deValidityDate, value("validity_date").toDate());
        CpnSetDate(deReleaseDete, value("release_date").toDate());
        CpnSetDate(deApplyDate, value("apply_date").toDate());
        mMemoRelease->setPlainText(value("release_memo").toString());
        mMemoApply->setPlainText(value("apply_memo").toString());
        eReleaseUser->setText(value("release_user_name").toString());
        eApplyUser->setText(value("apply_user_name").toString());
        // The user boxes show names only. The ids are kept aside because write_data sends them
        // back with each save, and losing them would overwrite the stored users with 0.
        m_releaseUser = value("release_usr_id");
        m_applyUser = value("apply_usr_id");
    } else {
        // A new coupon starts as recorded, the one state in which its basic data can be filled in.
        State = csRecorded;
        cmbeCustomer->clear();
        cmbeCustomer->SetCustomValue(0);
        for (QLineEdit *e : {eSerialNumber, eStatus, eDescription, eReleaseUser, eApplyUser})
            e->clear();
        ceAmountNetto->setValue(0);
        ceAmountBrutto->setValue(0);
        for (QDateEdit *d : {deValidityDate, deReleaseDete, deApplyDate})
            CpnSetDate(d, QDate());
        mMemoRelease->clear();
        mMemoApply->clear();
        m_releaseUser = QVariant();
        m_applyUser = QVariant();
    }
    // Mode 2 is view only; 0 and 1 both allow editing and differ here only in the id that the
    // caller passes.
    const bool edit = Mode != 2;
    const bool recorded = State == csRecorded && edit;
    // The partner, description, amounts, validity date and release memo can change only until the
    // coupon is issued. For example, an issued coupon opened with mode 1 has all of these locked,
    // but its apply memo, use and invalidate are open.
    for (QWidget *w : {static_cast<QWidget *>(cmbeCustomer), static_cast<QWidget *>(eDescription),
                       static_cast<QWidget *>(ceAmountNetto), static_cast<QWidget *>(ceAmountBrutto),
                       static_cast<QWidget *>(deValidityDate), static_cast<QWidget *>(mMemoRelease)})
        w->setEnabled(recorded);
    mMemoApply->setEnabled(State == csIssued && edit);
    btnRelease->setEnabled(recorded);
    btnApply->setEnabled(State == csIssued && edit);
    BtnDeplay->setEnabled(State == csIssued && edit);
    // Deleting is a state change like the others, so it is offered in each state except the
    // deleted one itself.
    BtnDelete->setEnabled(State != csDeleted && edit);
    btnPrint->setEnabled(CouponId > 0);
    btn_Ok->setVisible(edit);
    m_loading = false;
}

// In a locked or view-only window the partner box is disabled and cannot take the focus, so Qt's
// own choice is left alone.
void TfrmCouponInsUpd::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    if (cmbeCustomer->isEnabled())
        cmbeCustomer->setFocus();
}

// Checks the mandatory fields, stamps the date and user of a new state, and saves the whole coupon
// with newState. It returns false with the window still open when a check or the call fails. The
// state buttons come here too, so they also save whatever was edited before the click. State
// itself is not changed here; the caller reloads for that.
bool TfrmCouponInsUpd::write_data(int newState)
{
    // Both parts are checked because they can differ: typing over a chosen partner leaves text in
    // the box but resets the id to 0, and such a name must not be saved.
    if (cmbeCustomer->CustomValue().toInt() == 0 || cmbeCustomer->text().trimmed().isEmpty()) {
        AppMessageDlg(CpnRequired(GetLangText(1000111, QStringLiteral("Partner"))), mtWarning, mbOK);
        cmbeCustomer->setFocus();
        return false;
    }
    if (eDescription->text().isEmpty()) {
        AppMessageDlg(CpnRequired(GetLangText(1000154, QStringLiteral("Megnevezés"))), mtWarning, mbOK);
        eDescription->setFocus();
        return false;
    }
    // CpnDate is needed for this test, since the box's own date is always a valid one.
    if (!CpnDate(deValidityDate).isValid()) {
        AppMessageDlg(CpnRequired(GetLangText(2060370, QStringLiteral("Érvényesség dátum"))), mtWarning, mbOK);
        deValidityDate->setFocus();
        return false;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    // Issued and used are stamped once, by the first action that reaches the state.
    if (newState == csIssued && !CpnDate(deReleaseDete).isValid()) {
        // The date box doubles as the marker that the stamp was made. Pressing OK on an issued
        // coupon comes here with the same state, finds the date set and keeps the first date and
        // user. The name is for display, the id is what gets saved.
        CpnSetDate(deReleaseDete, qiro::ClockToday());
        m_releaseUser = dm->LoggedUserData().id;
        eReleaseUser->setText(dm->LoggedUserData().displayname);
    }
    if (newState == csUsed && !CpnDate(deApplyDate).isValid()) {
        CpnSetDate(deApplyDate, qiro::ClockToday());
        m_applyUser = dm->LoggedUserData().id;
        eApplyUser->setText(dm->LoggedUserData().displayname);
    }
    qiro::NamedValueDocument doc;
    // The id is 0 for a new coupon; the call's return value then replaces it.
    doc.put(QStringLiteral("pid"), CouponId);
    doc.put(QStringLiteral("pcoupon_state_id"), newState);
    doc.put(QStringLiteral("pserial_number"), eSerialNumber->text());
    // Taken from the system parameters at each save. The list refuses to start a new coupon while
    // this parameter is empty.
    doc.put(QStringLiteral("pserial_number_prefix"), dm->GetSysParamStr(QStringLiteral("coupon_prefix")));
    doc.put(QStringLiteral("pserial_number_serial"), QString());
    doc.put(QStringLiteral("pserial_number_year"), QString());
    doc.put(QStringLiteral("pvalidity_date"), CpnIso(CpnDate(deValidityDate)));
    doc.put(QStringLiteral("prelease_date"), CpnIso(CpnDate(deReleaseDete)));
    doc.put(QStringLiteral("papply_date"), CpnIso(CpnDate(deApplyDate)));
    doc.put(QStringLiteral("pcus_id"), cmbeCustomer->CustomValue().toInt());
    doc.put(QStringLiteral("pdescription"), eDescription->text());
    doc.put(QStringLiteral("pamount_netto"), ceAmountNetto->value());
    doc.put(QStringLiteral("pamount_brutto"), ceAmountBrutto->value());
    doc.put(QStringLiteral("prelease_memo"), mMemoRelease->toPlainText());
    doc.put(QStringLiteral("papply_memo"), mMemoApply->toPlainText());
    // The id is an invalid QVariant until the coupon is released, and toInt() makes that 0, which
    // stands for no user; the apply user below works the same way.
    doc.put(QStringLiteral("prelease_usr_id"), m_releaseUser.toInt());
    doc.put(QStringLiteral("papply_usr_id"), m_applyUser.toInt());
    try {
        // Keeping the returned id ties the window to the saved row: a new coupon released here is
        // reloaded by that id, and a second save does not send 0 again.
        CouponId = CpnCall(QStringLiteral("CouponInterface.set_coupon_data"), {QVariant::fromValue(doc)}).toInt();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    // Stays set for the life of the window, so the caller learns of the save even if the user
    // later leaves with Cancel.
    Saved = true;
    return true;
}

// Checks the right, asks with No as the default answer, saves, then reloads. The reload brings in
// the new state and its name and resets the fields and buttons to match; without it a coupon just
// issued would still look recorded. If only the reload fails, the error is shown but the save
// stands.
void TfrmCouponInsUpd::action(const char *right, int questionId, const QString &question, int newState)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QLatin1String(right)))
        return;
    if (AppMessageDlg(GetLangText(questionId, question), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    if (write_data(newState)) {
        try {
            LoadCoupon();
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
        }
    }
}

void TfrmCouponInsUpd::btn_OkClick()
{
    // Saves without changing the state, and closes the window only when the save succeeded, so
    // that rejected input can be corrected.
    if (write_data(State))
        accept();
}

// Returns true if anything was saved, and puts the window's coupon id in couponId. If the coupon
// cannot be loaded, the error is shown, the window never opens and couponId is left as it was.
bool EditCoupon(int id, int mode, int &couponId)
{
    TfrmCouponInsUpd window(QApplication::activeWindow());
    window.CouponId = id;
    window.Mode = mode;
    try {
        window.LoadCoupon();
    } catch (const std::exception &e) {
        ShowRegisterError(nullptr, e);
        return false;
    }
    // The dialog result is ignored on purpose: a user may release a coupon with its button and
    // then close with Cancel, which is still a change the list has to show. Saved covers both
    // ways.
    window.exec();
    couponId = window.CouponId;
    return window.Saved;
}

// --- The coupon list ---------------------------------------------------------------------

TfrmCouponFrame::TfrmCouponFrame(QWidget *owner, QWidget *parent, bool showSearch) : TZForm(parent ? parent : owner)
{
    SetName(QStringLiteral("frmCouponFrame"));
    setWindowTitle(GetLangText(2060376, QStringLiteral("Kuponok karbantartása")));
    p_search = new QWidget(this);
    auto *filters = new QGridLayout(p_search);
    eSerialNumber = new QLineEdit(p_search);
    eSerialNumber->setObjectName(QStringLiteral("eSerialNumber"));
    eDescription = new QLineEdit(p_search);
    eDescription->setObjectName(QStringLiteral("eDescription"));
    // Search texts are turned to upper case while typing. setText moves the cursor to the end, so
    // its position is put back, or typing in the middle of a word would jump. It does not emit
    // textEdited either, so the handler does not call itself.
    for (QLineEdit *e : {eSerialNumber, eDescription})
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (t != t.toUpper()) {
                const int at = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(at);
            }
        });
    lcbStatus = new QComboBox(p_search);
    lcbStatus->setObjectName(QStringLiteral("lcbStatus"));
    cmbeCustomer = CpnCombo(p_search, "cmbeCustomer", true);
    cmbeReleaseUser = CpnCombo(p_search, "cmbeReleaseUser", false);
    cmbeApplyUser = CpnCombo(p_search, "cmbeApplyUser", false);
    auto label = [this](int id, const char *text) { return new QLabel(GetLangText(id, QString::fromUtf8(text)), p_search); };
    filters->addWidget(label(1010473, "Sorszám"), 0, 0);
    filters->addWidget(eSerialNumber, 0, 1);
    filters->addWidget(label(2205029, "Státusz"), 0, 2);
    filters->addWidget(lcbStatus, 0, 3);
    filters->addWidget(label(1000154, "Megnevezés"), 1, 0);
    filters->addWidget(eDescription, 1, 1);
    filters->addWidget(label(1000111, "Partner"), 1, 2);
    filters->addWidget(cmbeCustomer, 1, 3);
    filters->addWidget(label(2060369, "Kiálítás dátum"), 2, 0);
    filters->addWidget(label(2060370, "Érvényesség dátum"), 3, 0);
    filters->addWidget(label(2060371, "Felhasználás dátum"), 4, 0);
    // Points at the member arrays, so the loop fills the release, validity and apply pairs
    // directly: index 0 is the start of an interval, index 1 its end. The loop order also fixes
    // the grid rows, 2 to 4, and the index into m_presets.
    TZDateEdit **ranges[3] = {deRelease, deValidity, deApply};
    for (int r = 0; r < 3; ++r) {
        auto *line = new QHBoxLayout;
        for (int i = 0; i < 2; ++i) {
            ranges[r][i] = new TZDateEdit(p_search);
            ranges[r][i]->setObjectName(QStringLiteral("de_%1_%2").arg(r).arg(i));
            line->addWidget(ranges[r][i]);
        }
        auto *dots = new TZButton(QStringLiteral("&---"), p_search);
        line->addWidget(dots);
        filters->addLayout(line, 2 + r, 1);
        // The local array is captured by value. Its pointers lead to members of the window, so
        // they stay usable after the constructor has returned.
        connect(dots, &QPushButton::clicked, this, [this, r, ranges] {
            ShowDateIntervalDialog(QString(), ranges[r][0], ranges[r][1], m_presets[r]);
        });
        ApplyDateIntervalPreset(ranges[r][0], ranges[r][1], -2);
    }
    filters->addWidget(label(0, "Kiálító"), 2, 2);
    filters->addWidget(cmbeReleaseUser, 2, 3);
    filters->addWidget(label(2204105, "Felhasználó"), 4, 2);
    filters->addWidget(cmbeApplyUser, 4, 3);
    // Builds a from and to pair of amount boxes; index 0 is the lower limit and index 1 the upper.
    // Both boxes of a pair get the same object name, so findChild cannot tell them apart.
    auto amounts = [&](int row, int id, const char *text, QDoubleSpinBox **pair, const char *name) {
        filters->addWidget(label(id, text), row, 0);
        auto *line = new QHBoxLayout;
        for (int i = 0; i < 2; ++i) {
            pair[i] = CpnAmount(p_search, name);
            line->addWidget(pair[i]);
        }
        filters->addLayout(line, row, 1);
    };
    amounts(5, 2002528, "Nettó érték", ceNetto, "ceNetto");
    amounts(6, 2002529, "Bruttó érték", ceBrutto, "ceBrutto");

    // The grid view reads through dsSearch, which reads mdSearch. The window owns both, while the
    // view belongs to the widget tree; the destructor has to bridge that difference.
    mdSearch = std::make_unique<TZRpcClientDBDataset>();
    dsSearch = std::make_unique<TDataSource>();
    dsSearch->SetDataSet(mdSearch.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tvSearch = CreateRegisterView(
        grid,
        {{.field = QStringLiteral("serial_number"), .textId = 1010473, .caption = QStringLiteral("Sorszám")},
         {.field = QStringLiteral("state"), .textId = 2205029, .caption = QStringLiteral("Státusz")},
         {.field = QStringLiteral("cus_name"), .textId = 1000111, .caption = QStringLiteral("Partner")},
         {.field = QStringLiteral("description"), .textId = 1000154, .caption = QStringLiteral("Megnevezés")},
         {.field = QStringLiteral("amount_netto"), .textId = 2002528, .caption = QStringLiteral("Nettó érték")},
         {.field = QStringLiteral("amount_brutto"), .textId = 2002529, .caption = QStringLiteral("Bruttó érték")},
         {.field = QStringLiteral("release_date"), .textId = 2060369, .caption = QStringLiteral("Kiálítás dátuma")},
         {.field = QStringLiteral("validity_date"), .textId = 2060370, .caption = QStringLiteral("Érvényesség dátum")},
         {.field = QStringLiteral("apply_date"), .textId = 2060371, .caption = QStringLiteral("Felhasználás dátum")}},
        dsSearch.get());
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    // Brings the grid's key presses to eventFilter before the view or the dialog handles them.
    tvSearch->installEventFilter(this);
    connect(tvSearch, &TZcxGridDBTableView::FocusedRowChanged, this, &TfrmCouponFrame::mdSearchAfterScroll);
    // A double click takes the row when the window is used as a chooser. While browsing the choose
    // button is hidden, and the same click opens the coupon for viewing.
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] {
        if (btnChoose->isVisible() && btnChoose->isEnabled())
            accept();
        else
            btnShowClick();
    });

    btnNew = NamedButton(this, "btnNew", 1000045, "Új");
    btnModify = NamedButton(this, "btnModify", 1000046, "Módosít");
    btnShow = NamedButton(this, "btnShow", 2204389, "Részletek");
    btnLog = NamedButton(this, "btnLog", 1000352, "Napló");
    btnPrint = NamedButton(this, "btnPrint", 2001060, "Nyomtatás");
    btnSearch = NamedButton(this, "btnSearch", 1000038, "Keres");
    b_criteria_delete = NamedButton(this, "b_criteria_delete", 2102015, "Feltételek törlése");
    btnChoose = NamedButton(this, "btnChoose", 1000519, "&Kiválaszt");
    btnClose = NamedButton(this, "btnClose", 1000142, "Kilép");
    auto *searchButtons = new QHBoxLayout;
    searchButtons->addStretch(1);
    searchButtons->addWidget(b_criteria_delete);
    searchButtons->addWidget(btnSearch);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {btnNew, btnModify, btnShow, btnLog, btnPrint})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnChoose);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p_search);
    layout->addLayout(searchButtons);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(1000, 640);
    // Without the search panel the window is a bare list: the criteria, the choose and close
    // buttons and multiple selection all go together.
    p_search->setVisible(showSearch);
    btnSearch->setVisible(showSearch);
    b_criteria_delete->setVisible(showSearch);
    SetChooser(showSearch);

    connect(btnNew, &QPushButton::clicked, this, &TfrmCouponFrame::btnNewClick);
    connect(btnModify, &QPushButton::clicked, this, &TfrmCouponFrame::btnModifyClick);
    connect(btnShow, &QPushButton::clicked, this, &TfrmCouponFrame::btnShowClick);
    connect(btnSearch, &QPushButton::clicked, this, &TfrmCouponFrame::btnSearchClick);
    connect(b_criteria_delete, &QPushButton::clicked, this, &TfrmCouponFrame::b_criteria_deleteClick);
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, tvSearch, QString(), QString(), true, true);
    });
    connect(btnChoose, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // The blank first entry has key 0, which the search leaves out, so it means any state. It is
    // added before the call so that it is there even when the states cannot be loaded.
    lcbStatus->addItem(QString(), 0);
    try {
        TZRpcClientDBDataset states;
        states.LoadJsonResult(CpnCall(QStringLiteral("CouponInterface.get_coupon_states")));
        const TField *id = states.FindField(QStringLiteral("ID"));
        const TField *text = states.FindField(QStringLiteral("DESCRIPTION"));
        // The field checks are part of the loop condition: if either column is missing, no entry
        // is added.
        for (int i = 0; id && text && i < states.RecordCount(); ++i)
            lcbStatus->addItem(states.ValueAt(i, text).toString(), states.ValueAt(i, id).toInt());
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    // No row is focused yet, so this disables the row buttons and makes Search the default button.
    mdSearchAfterScroll();
    FinishCreate();
}

TfrmCouponFrame::~TfrmCouponFrame()
{
    // The unique_ptr members are destroyed right after this body, but the grid view, a child
    // widget, only later in the base class destructor. Detaching it first keeps the view from
    // reaching a data source that no longer exists.
    tvSearch->SetDataSource(nullptr);
}

void TfrmCouponFrame::SetChooser(bool on)
{
    btnChoose->setVisible(on);
    btnClose->setVisible(on);
    tvSearch->SetMultiSelect(on);
}

// Gives the id of the focused coupon, or 0 when there is none, the list is closed or the ID field
// is missing. Grid rows and dataset records are numbered separately, so RowPosition has to
// translate the row before ValueAt is asked.
int TfrmCouponFrame::CurrentId() const
{
    const int row = tvSearch->FocusedRowIndex();
    const TField *f = mdSearch->FindField(QStringLiteral("ID"));
    if (row < 0 || row >= tvSearch->RowCount() || !f || !mdSearch->Active())
        return 0;
    return mdSearch->ValueAt(tvSearch->RowPosition(row), f).toInt();
}

// Sets the buttons to fit the list. Printing needs rows, while the others need a focused coupon.
// The default button moves as well: with rows in the list Enter chooses, and with an empty one it
// searches.
void TfrmCouponFrame::mdSearchAfterScroll()
{
    const bool current = CurrentId() != 0;
    const bool rows = mdSearch->Active() && tvSearch->RowCount() > 0;
    btnModify->setEnabled(current);
    btnShow->setEnabled(current);
    btnLog->setEnabled(current);
    btnPrint->setEnabled(rows);
    btnChoose->setEnabled(current);
    btnChoose->setDefault(rows);
    btnSearch->setDefault(!rows);
}

// Runs the search with the current criteria. The old rows are dropped first, so after a failed
// call the user sees an empty list and not results that belong to earlier criteria.
void TfrmCouponFrame::btnSearchClick()
{
    mdSearch->Close();
    qiro::NamedValueDocument doc;
    auto textFilter = [&doc](const char *name, const QLineEdit *e) {
        if (!e->text().isEmpty())
            doc.put(QLatin1String(name), e->text());
    };
    // Keys of 0 or less mean nothing chosen and are not sent. The user boxes rely on this: a name
    // typed without choosing has key 0 and does not filter.
    auto keyFilter = [&doc](const char *name, int key) {
        if (key > 0)
            doc.put(QLatin1String(name), key);
    };
    // Each limit is sent as midnight at the start of the chosen day, for the from and the to dates
    // alike; an empty box sends nothing.
    auto dateFilter = [&doc](const char *name, TZDateEdit *e) {
        const TDateTime d = e->Date();
        if (d != NoDate)
            doc.put(QLatin1String(name), QDateTime(qiro::ToQDate(d), QTime(0, 0)));
    };
    // Zero counts as not set, so a limit of exactly 0 cannot be searched for.
    auto amountFilter = [&doc](const char *name, const QDoubleSpinBox *e) {
        if (e->value() != 0)
            doc.put(QLatin1String(name), e->value());
    };
    textFilter("pserial_number", eSerialNumber);
    textFilter("pdescription", eDescription);
    keyFilter("pstatus_id", lcbStatus->currentData().toInt());
    keyFilter("pcus_id", cmbeCustomer->CustomValue().toInt());
    keyFilter("prelease_usr_id", cmbeReleaseUser->CustomValue().toInt());
    keyFilter("papply_usr_id", cmbeApplyUser->CustomValue().toInt());
    dateFilter("prelease_date_from", deRelease[0]);
    dateFilter("prelease_date_to", deRelease[1]);
    dateFilter("pvalidity_date_from", deValidity[0]);
    dateFilter("pvalidity_date_to", deValidity[1]);
    dateFilter("papply_date_from", deApply[0]);
    dateFilter("papply_date_to", deApply[1]);
    amountFilter("pamount_netto_from", ceNetto[0]);
    amountFilter("pamount_netto_to", ceNetto[1]);
    amountFilter("pamount_brutto_from", ceBrutto[0]);
    amountFilter("pamount_brutto_to", ceBrutto[1]);
    try {
        mdSearch->LoadJsonResult(CpnCall(QStringLiteral("CouponInterface.get_coupon_datas"), {QVariant::fromValue(doc)}));
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    if (tvSearch->RowCount() > 0)
        tvSearch->SetFocusedRowIndex(0);
    // Called directly because an empty result focuses no row, and the buttons would keep the state
    // of the previous list.
    mdSearchAfterScroll();
    if (p_search->isVisible())
        tvSearch->setFocus();
}

// Searches again after a save and moves to the saved coupon. The old selection is cleared first,
// since the grid may allow several selected rows and a chooser would return the stale ones too. If
// the coupon no longer fits the criteria, as after a state change under a state filter, the first
// row stays focused.
void TfrmCouponFrame::afterEdit(int id)
{
    btnSearchClick();
    for (int row = 0; row < tvSearch->RowCount(); ++row)
        if (mdSearch->ValueAt(tvSearch->RowPosition(row), mdSearch->FindField(QStringLiteral("ID"))).toInt() == id) {
            tvSearch->ClearSelection();
            tvSearch->SetFocusedRowIndex(row);
        }
    mdSearchAfterScroll();
    tvSearch->setFocus();
}

void TfrmCouponFrame::btnNewClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // The prefix goes into each save, so a missing one is reported before the window opens and not
    // after the user has filled it in.
    if (dm->GetSysParamStr(QStringLiteral("coupon_prefix")).isEmpty()) {
        dm->ShowSysParamNotSet(QStringLiteral("coupon_prefix"));
        return;
    }
    if (!dm->CheckRight(QStringLiteral("coupon_edit")))
        return;
    int id = 0;
    if (EditCoupon(0, 0, id))
        afterEdit(id);
}

// The current id is read again here because the method is also reached by Ctrl+Enter from the
// grid; 0 ends it before the right is checked.
void TfrmCouponFrame::btnModifyClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int current = CurrentId();
    if (!dm || current == 0 || !dm->CheckRight(QStringLiteral("coupon_edit")))
        return;
    int id = current;
    if (EditCoupon(current, 1, id))
        afterEdit(id);
}

void TfrmCouponFrame::btnShowClick()
{
    const int current = CurrentId();
    if (current == 0)
        return;
    int id = current;
    // Mode 2 locks the fields and hides OK, so the result is not needed and the list is not
    // searched again.
    EditCoupon(current, 2, id);
    tvSearch->setFocus();
}

// Empties the result together with the criteria, so no rows remain that the cleared criteria don't
// explain; Search becomes the default button again.
void TfrmCouponFrame::b_criteria_deleteClick()
{
    mdSearch->Close();
    mdSearchAfterScroll();
    eSerialNumber->clear();
    eDescription->clear();
    lcbStatus->setCurrentIndex(0);
    for (TZComboEdit *c : {cmbeCustomer, cmbeReleaseUser, cmbeApplyUser}) {
        c->clear();
        c->SetCustomValue(0);
    }
    for (QDoubleSpinBox *a : {ceNetto[0], ceNetto[1], ceBrutto[0], ceBrutto[1]})
        a->setValue(0);
    TZDateEdit **ranges[3] = {deRelease, deValidity, deApply};
    for (int r = 0; r < 3; ++r) {
        // The preset kept for the interval dialog is reset along with the dates, which get the
        // same preset as when the window was built.
        m_presets[r] = -1;
        ApplyDateIntervalPreset(ranges[r][0], ranges[r][1], -2);
    }
}

void TfrmCouponFrame::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    if (p_search->isVisible())
        eSerialNumber->setFocus();
}

// Keys in the grid: Enter views the coupon, Ctrl+Enter modifies it, minus starts a new one. These
// keys are swallowed even when the matching button is disabled; otherwise Enter would go on to the
// dialog and press its default button, choosing the row and closing the window.
bool TfrmCouponFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvSearch && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier) {
                if (btnModify->isEnabled())
                    btnModifyClick();
            } else if (btnShow->isEnabled()) {
                btnShowClick();
            }
            return true;
        }
        if (key->key() == Qt::Key_Minus) {
            if (btnNew->isEnabled())
                btnNewClick();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Shows the list as a modal window and returns true with the chosen ids in ids; leaving it any
// other way returns false with ids empty. Browsing hides only the choose button. With a partner
// given, the box is filled and locked and the search runs at once; with 0 the list opens empty.
bool ShowCouponList(int partnerId, QStringList &ids, QWidget *owner, bool browse)
{
    TfrmCouponFrame window(owner, nullptr, true);
    window.btnChoose->setVisible(!browse);
    if (partnerId != 0) {
        // The caller has only the id, so the name is fetched for display; the search itself uses
        // the custom value.
        const QVariantMap row = RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = :id"),
                                                 {{QStringLiteral("id"), partnerId}});
        window.cmbeCustomer->setText(row.value(QStringLiteral("CUS_NAME")).toString());
        window.cmbeCustomer->SetCustomValue(partnerId);
        window.cmbeCustomer->setEnabled(false);
        window.btnSearchClick();
    }
    if (window.exec() != QDialog::Accepted) {
        ids.clear();
        return false;
    }
    ids.clear();
    // The selected rows come first. If the grid reports none, the focused row counts as the
    // choice, so a single coupon needs no explicit selection.
    if (!GridSelectedFieldValues(window.tvSearch, QStringLiteral("ID"), ids) || ids.isEmpty())
        if (window.CurrentId() != 0)
            ids = QStringList{QString::number(window.CurrentId())};
    return true;
}

// Browsing has no choose button, so the id list is there only to satisfy the call and is dropped.
void ShowCouponMaintenance()
{
    QStringList ids;
    ShowCouponList(0, ids, QApplication::activeWindow(), true);
}

// Tells the user when a partner has usable coupons and then opens that partner's list for
// browsing. It stays silent unless both system flags are on and the user has the view or the edit
// right; either one is enough. These tests come before the server call, so installations without
// coupons don't pay for it.
void CheckCustomerCoupons(int partnerId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetSysParamFlag(QStringLiteral("coupon_enabled")) ||
        !dm->GetSysParamFlag(QStringLiteral("coupon_warning_enabled")) ||
        (!HasRight(QStringLiteral("coupon_view"), false) && !HasRight(QStringLiteral("coupon_edit"), false)))
        return;
    try {
        // A count of 0 ends quietly, and a failed call shows its error and ends as well, so the
        // message below appears only for a confirmed positive count.
        if (CpnCall(QStringLiteral("CouponInterface.get_partners_valid_coupon_count"), {partnerId}).toInt() <= 0)
            return;
    } catch (const std::exception &e) {
        ShowRegisterError(nullptr, e);
        return;
    }
    AppMessageDlg(GetLangText(2060380, QStringLiteral("Létezik felhasználható kupon a partner számára.")), mtInformation,
                  mbOK);
    QStringList ids;
    ShowCouponList(partnerId, ids, QApplication::activeWindow(), true);
}
