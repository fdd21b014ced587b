// The quotation's financing page: the sales type, the financier and its contact, the
// credit against the buyer's own source, the term and fee, and the dealer's commission.

#include "vehiclesales/quotation/ncarbiddetail.h"

#include "base/decimal.h"
#include "base/format.h"
#include "controls/controlhelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/core/ncarbidfinancing.h"
#include "vehiclesales/quotation/ncarbidparts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <iterator>

using qiro::Decimal;

namespace {

// A maxValue of 0 means no upper limit is set here, so only percentages and the term pass one. The
// object is named after its member, as the page's other controls are.
TZCurrencyEdit *nfAmount(const char *name, QWidget *parent, int decimals, double maxValue = 0)
{
    auto *e = new TZCurrencyEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetDecimalPlaces(decimals);
    // Amounts, percentages and months alike, without a currency sign.
    e->SetDisplayFormat(AmountDisplayFormat(decimals));
    // A percentage gets 100 here and the term 999, while money fields skip the call and keep the
    // edit's own limit.
    if (maxValue > 0)
        e->SetMaxValue(maxValue);
    return e;
}

} // namespace

// Builds the page once and wires it, leaving the values to LoadFinancingControls. Each saved
// control gets two ties to the same numeric position: MarkChanged says that the position was
// edited, and BindChangeValue supplies a reader for its present value. The two numbers must agree,
// or an edit is marked under one position and read from another. The handlers stay silent while
// FLoading is set, which is how loading and calculated write-backs avoid counting as edits.
void TfrmNcarBidDetail::buildFinancingPage()
{
    ts_financing = new QWidget(pcMain);
    ts_financing->setObjectName(QStringLiteral("ts_financing"));
    auto *box = new QGroupBox(nbdText(2205425, "Finanszírozás adatok"), ts_financing);
    auto *grid = new QGridLayout(box);
    auto *types = new QGroupBox(nbdText(1006031, "Finanszírozás"), box);
    types->setObjectName(QStringLiteral("rgrpSALES_TYPE"));
    auto *typeLayout = new QHBoxLayout(types);
    rgrpSALES_TYPE = new QButtonGroup(this);
    // The four kinds' names are one text of the language store, separated by commas.
    const QStringList typeNames = nbdText(1008059, "Készpénz,Lízing,Hitel,Tartós bérlet").split(u',');
    // The loop index is also the button's id in the group, and that id is what position 6 reads
    // and what the load selects. The order of the names therefore fixes the stored number. If the
    // split text has fewer than four parts, value(i) gives an empty caption instead of failing.
    for (int i = 0; i < 4; ++i) {
        auto *r = new QRadioButton(typeNames.value(i), types);
        r->setObjectName(QStringLiteral("rbSALES_TYPE_%1").arg(i));
        rgrpSALES_TYPE->addButton(r, i);
        typeLayout->addWidget(r);
    }
    rgrpSALES_TYPE->button(0)->setChecked(true);
    cmbeFINANCIER = new TZComboEdit(box);
    cmbeFINANCIER->setObjectName(QStringLiteral("cmbeFINANCIER"));
    cmbeFINANCIER_CONTACT = new TZComboEdit(box);
    cmbeFINANCIER_CONTACT->setObjectName(QStringLiteral("cmbeFINANCIER_CONTACT"));
    cueFIN_CREDIT_AMOUNT = nfAmount("cueFIN_CREDIT_AMOUNT", box, 2);
    cueFIN_SELF_SOURCE_PERCENT = nfAmount("cueFIN_SELF_SOURCE_PERCENT", box, 0, 100);
    cueFIN_SELF_SOURCE_AMOUNT = nfAmount("cueFIN_SELF_SOURCE_AMOUNT", box, 2);
    cueFIN_AMOUNT_PER_MONTH = nfAmount("cueFIN_AMOUNT_PER_MONTH", box, 2);
    cueFIN_DURATION = nfAmount("cueFIN_DURATION", box, 0, 999);
    dblcmbFIN_CURRENCY = new TZDBLookupComboBox(box);
    dblcmbFIN_CURRENCY->setObjectName(QStringLiteral("dblcmbFIN_CURRENCY"));
    cbFIN_MARGIN_ENABLED = new QCheckBox(nbdText(2205436, "Margin"), box);
    cbFIN_MARGIN_ENABLED->setObjectName(QStringLiteral("cbFIN_MARGIN_ENABLED"));
    cbFIN_MARGIN_ENABLED->setChecked(true);
    pFIN_MARGIN = new QWidget(box);
    pFIN_MARGIN->setObjectName(QStringLiteral("pFIN_MARGIN"));
    auto *margin = new QGridLayout(pFIN_MARGIN);
    cueFIN_COMMISSION_PERCENT = nfAmount("cueFIN_COMMISSION_PERCENT", pFIN_MARGIN, 2, 999);
    cueFIN_COMMISSION_AMOUNT = nfAmount("cueFIN_COMMISSION_AMOUNT", pFIN_MARGIN, 2);
    margin->addWidget(new QLabel(nbdText(2205434, "Jutalék %"), pFIN_MARGIN), 0, 0);
    margin->addWidget(cueFIN_COMMISSION_PERCENT, 0, 1);
    margin->addWidget(new QLabel(nbdText(2205435, "Jutalék összeg"), pFIN_MARGIN), 1, 0);
    margin->addWidget(cueFIN_COMMISSION_AMOUNT, 1, 1);
    mFIN_MEMO = new QPlainTextEdit(box);
    mFIN_MEMO->setObjectName(QStringLiteral("mFIN_MEMO"));
    grid->addWidget(types, 0, 0, 1, 4);
    // One table row makes one grid row: label in column 0, edit in column 1. The rows fill grid
    // rows 1 to 8, since the sales types already take row 0.
    const struct
    {
        int id;
        const char *caption;
        QWidget *edit;
    } rows[] = {{2205426, "Finanszírozó", cmbeFINANCIER},
                {1000938, "Kapcsolat", cmbeFINANCIER_CONTACT},
                {2205432, "Hitelösszeg", cueFIN_CREDIT_AMOUNT},
                {2205428, "Önerő %", cueFIN_SELF_SOURCE_PERCENT},
                {2205433, "Önerő összeg", cueFIN_SELF_SOURCE_AMOUNT},
                {2205429, "Havi díj", cueFIN_AMOUNT_PER_MONTH},
                {2205431, "Futamidő", cueFIN_DURATION},
                {2205427, "Devizanem", dblcmbFIN_CURRENCY}};
    int row = 1;
    for (const auto &r : rows) {
        grid->addWidget(new QLabel(nbdText(r.id, r.caption), box), row, 0);
        grid->addWidget(r.edit, row, 1);
        ++row;
    }
    // The unit label sits beside the term, which is the seventh entry of the table and so lies in
    // grid row 7. The number is fixed, so inserting or moving an entry above the term means
    // changing it too.
    grid->addWidget(new QLabel(nbdText(2205430, "Hónap"), box), 7, 2);
    // After the loop row is 9, so the margin box, its panel, the memo's label and the memo take
    // rows 9 to 12.
    grid->addWidget(cbFIN_MARGIN_ENABLED, row++, 0);
    grid->addWidget(pFIN_MARGIN, row++, 0, 1, 2);
    grid->addWidget(new QLabel(nbdText(2205424, "Finanszírozás megjegyzés"), box), row++, 0);
    grid->addWidget(mFIN_MEMO, row++, 0, 1, 4);
    (new QVBoxLayout(ts_financing))->addWidget(box);

    // idClicked comes from a click and not from setChecked, so selecting a button during a load
    // does not reach the handler.
    connect(rgrpSALES_TYPE, &QButtonGroup::idClicked, this, [this] { rgrpSALES_TYPEClick(); });
    connect(cmbeFINANCIER, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbeFINANCIERButtonClick(); });
    // textEdited is emitted for typing only. A name put in with setText therefore keeps the id
    // that was set with it.
    connect(cmbeFINANCIER, &QLineEdit::textEdited, this, [this] { cmbeFINANCIERChange(); });
    // Leaving the field with a typed name but no id opens the chooser for that name. An empty text
    // is left alone, so a financier can be deleted by hand without a dialog.
    connect(cmbeFINANCIER, &QLineEdit::editingFinished, this, [this] {
        if (!FLoading && cmbeFINANCIER->CustomValue().toInt() == 0 && !cmbeFINANCIER->text().trimmed().isEmpty())
            cmbeFINANCIERButtonClick();
    });
    connect(cmbeFINANCIER_CONTACT, &TZCustomComboEdit::OnButtonClick, this,
            [this] { cmbeFINANCIER_CONTACTButtonClick(); });
    connect(cmbeFINANCIER_CONTACT, &QLineEdit::textEdited, this, [this] {
        if (FLoading)
            return;
        // As with the financier, typed text drops the id: the name alone no longer stands for a
        // chosen contact.
        MarkChanged(8);
        cmbeFINANCIER_CONTACT->SetCustomValue(0);
    });
    // These five amounts depend on one another, so each reports which one was edited and
    // financingChanged works out the rest.
    const struct
    {
        TZCurrencyEdit *edit;
        int field;
    } followers[] = {{cueFIN_CREDIT_AMOUNT, qiro::vhc::bfCredit},
                     {cueFIN_SELF_SOURCE_PERCENT, qiro::vhc::bfSelfPercent},
                     {cueFIN_SELF_SOURCE_AMOUNT, qiro::vhc::bfSelfAmount},
                     {cueFIN_COMMISSION_PERCENT, qiro::vhc::bfCommissionPercent},
                     {cueFIN_COMMISSION_AMOUNT, qiro::vhc::bfCommissionAmount}};
    for (const auto &f : followers) {
        const int field = f.field;
        connect(f.edit, &TZCustomMaskEdit::OnChange, this, [this, field] { financingChanged(field); });
    }
    // The monthly fee and the term feed no calculation and only mark themselves. The table holds
    // plain QObject pointers that are cast back unchecked, so each entry must really be a
    // TZCurrencyEdit.
    const struct
    {
        QObject *edit;
        int flag;
    } plain[] = {{cueFIN_AMOUNT_PER_MONTH, 126}, {cueFIN_DURATION, 127}};
    for (const auto &p : plain) {
        const int flag = p.flag;
        connect(static_cast<TZCurrencyEdit *>(p.edit), &TZCustomMaskEdit::OnChange, this, [this, flag] {
            if (!FLoading)
                MarkChanged(flag);
        });
    }
    connect(dblcmbFIN_CURRENCY, &TZDBLookupComboBox::OnKeyValueChanged, this, [this] {
        if (!FLoading)
            MarkChanged(128);
    });
    // textChanged also fires for setPlainText, so the length limit of 2000 runs during a load as
    // well and is told so through FLoading. Only the marking is skipped then.
    connect(mFIN_MEMO, &QPlainTextEdit::textChanged, this, [this] {
        nbdKeepMemoWithin(mFIN_MEMO, 2000, FLoading);
        if (!FLoading)
            MarkChanged(131);
    });
    // The tick governs nothing but the panel's visibility here. Hiding the panel leaves the
    // commission values as they are, and they stay bound to positions 129 and 130.
    connect(cbFIN_MARGIN_ENABLED, &QAbstractButton::toggled, pFIN_MARGIN, &QWidget::setVisible);

    // Both helpers return a reader that keeps the edit's pointer and asks for the value when
    // called, so a position yields what the control holds at that moment and not what it held at
    // build time.
    const auto number = [](TZCurrencyEdit *e) { return [e] { return QVariant(e->Value()); }; };
    const auto key = [](TZComboEdit *e) { return [e] { return e->CustomValue(); }; };
    BindChangeValue(6, [this] { return QVariant(rgrpSALES_TYPE->checkedId()); });
    BindChangeValue(7, key(cmbeFINANCIER));
    BindChangeValue(8, key(cmbeFINANCIER_CONTACT));
    BindChangeValue(123, number(cueFIN_CREDIT_AMOUNT));
    BindChangeValue(124, number(cueFIN_SELF_SOURCE_PERCENT));
    BindChangeValue(125, number(cueFIN_SELF_SOURCE_AMOUNT));
    BindChangeValue(126, number(cueFIN_AMOUNT_PER_MONTH));
    BindChangeValue(127, number(cueFIN_DURATION));
    BindChangeValue(128, [this] { return dblcmbFIN_CURRENCY->KeyValue(); });
    BindChangeValue(129, number(cueFIN_COMMISSION_PERCENT));
    BindChangeValue(130, number(cueFIN_COMMISSION_AMOUNT));
    BindChangeValue(131, [this] { return QVariant(mFIN_MEMO->toPlainText()); });
}

// Fills the page from the current row of qryData. FLoading is set for the whole run and put back
// to its former value, not to false, so a load nested in a larger one does not switch the handlers
// on too early.
void TfrmNcarBidDetail::LoadFinancingControls()
{
    const bool wasLoading = FLoading;
    FLoading = true;
    const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
    TZRpcClientDBQuery *d = qryData.get();
    // The stored type is forced into 0 to 3 before it is used as a button id: 7 selects the last
    // button, and a negative or empty value the first.
    if (QAbstractButton *b = rgrpSALES_TYPE->button(qBound(0, nbdValue(d, "SALES_TYPE").toInt(), 3)))
        b->setChecked(true);
    cmbeFINANCIER->SetCustomValue(nbdValue(d, "FINANCIER_ID").toInt());
    cmbeFINANCIER->setText(nbdValue(d, "FINANCIER_NAME").toString());
    cmbeFINANCIER_CONTACT->SetCustomValue(nbdValue(d, "FINANCIER_CONTACT_ID").toInt());
    cmbeFINANCIER_CONTACT->setText(nbdValue(d, "FINANCIER_CONTACT_NAME").toString());
    const struct
    {
        TZCurrencyEdit *edit;
        const char *field;
    } amounts[] = {{cueFIN_CREDIT_AMOUNT, "FIN_CREDIT_AMOUNT"},
                   {cueFIN_SELF_SOURCE_PERCENT, "FIN_SELF_SOURCE_PERCENT"},
                   {cueFIN_SELF_SOURCE_AMOUNT, "FIN_SELF_SOURCE_AMOUNT"},
                   {cueFIN_AMOUNT_PER_MONTH, "FIN_AMOUNT_PER_MONTH"},
                   {cueFIN_DURATION, "FIN_DURATION"},
                   {cueFIN_COMMISSION_PERCENT, "FIN_COMMISSION_PERCENT"},
                   {cueFIN_COMMISSION_AMOUNT, "FIN_COMMISSION_AMOUNT"}};
    for (const auto &a : amounts)
        a.edit->SetValue(nbdValue(d, a.field).toDouble());
    // The currency list is attached at the first load that finds the shared data module. If the
    // module is not there yet, the list source stays empty and the next load tries again.
    if (!dblcmbFIN_CURRENCY->ListSource()) {
        if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
            dblcmbFIN_CURRENCY->SetListSource(base->GetCurrencyDS());
            dblcmbFIN_CURRENCY->SetKeyField(QStringLiteral("currency_id"));
            dblcmbFIN_CURRENCY->SetListField(QStringLiteral("name"));
        }
    }
    const QVariant currency = nbdValue(d, "FIN_CURRENCY_ID");
    // Ids of 0 or less stand for no currency and become an invalid QVariant, which leaves the key
    // empty instead of searching for a currency 0.
    dblcmbFIN_CURRENCY->SetKeyValue(currency.toInt() > 0 ? QVariant(currency.toInt()) : QVariant());
    mFIN_MEMO->setPlainText(nbdValue(d, "FIN_MEMO").toString());
    // Comes after the financier's id has been set, because that id alone decides whether the other
    // fields can be edited.
    EnableFinancingFields(cmbeFINANCIER->CustomValue().toInt() > 0);
}

// Besides its own position 6, a new sales type marks 4 and the financier's 7, so those go along
// with the type.
void TfrmNcarBidDetail::rgrpSALES_TYPEClick()
{
    if (FLoading)
        return;
    ApplyEditState();
    for (int flag : {4, 7, 6})
        MarkChanged(flag);
}

// Chooses the financier and then brings the dependent fields into line. Both the net and the gross
// total must be nonzero before the chooser opens. With a financier the fields open and an empty
// credit is worked out; without one all financing data is cleared.
void TfrmNcarBidDetail::cmbeFINANCIERButtonClick()
{
    // Refuses the choice, empties the name and moves to the price that has to be filled in. With
    // the text empty, the editingFinished handler has nothing to look up, so the moving focus does
    // not bring the chooser up again.
    const auto refuse = [this](TZCurrencyEdit *focus) {
        AppMessageDlg(nbdText(2205816, "FIGYELEM! Ha finanszírozott a jármű, a nettó és bruttó \"Mindösszesen ár\" "
                                       "nem lehet nulla!"),
                      mtWarning, mbOK);
        const bool wasLoading = FLoading;
        FLoading = true;
        cmbeFINANCIER->clear();
        FLoading = wasLoading;
        // A locked price field is passed over, since focus there would not let the user correct
        // anything.
        if (focus->isEnabled() && !focus->isReadOnly())
            focus->setFocus();
    };
    if (ceSELL_PRICE_FULL_NE->Value() == 0) {
        refuse(ceLIST_PRICE_BASE_NE);
        return;
    }
    if (ceSELL_PRICE_FULL_BR->Value() == 0) {
        refuse(ceLIST_PRICE_BASE_BR);
        return;
    }
    int id = cmbeFINANCIER->CustomValue().toInt();
    // The former id is kept to tell a new choice from the same one chosen again, and to have
    // something to return to when the dialog is cancelled.
    const int before = id;
    // Financed sales take their financier from the financiers.
    const int kind = rgrpSALES_TYPE->checkedId() >= 1 ? 70 : 0;
    bool chosen = false;
    {
        // The inner block limits the muting to the chooser. FLoading has to be restored before
        // financingChanged is called further down, because that method returns at once while it is
        // set.
        const bool wasLoading = FLoading;
        FLoading = true;
        const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
        chosen = ChooseCustomer(id, cmbeFINANCIER, nullptr, nullptr, true, true, kind);
    }
    // Choosing the same financier again marks nothing and leaves the edit state alone.
    if (chosen && id != before) {
        MarkChanged(7);
        cmbeFINANCIER->SetCustomValue(id);
        ApplyEditState();
    } else if (!chosen) {
        cmbeFINANCIER->SetCustomValue(before);
    }
    // The fields are opened or locked before the read-only test below, so that test sees the state
    // belonging to the financier just chosen.
    EnableFinancingFields(cmbeFINANCIER->CustomValue().toInt() > 0);
    if (cmbeFINANCIER->CustomValue().toInt() > 0) {
        if (!cueFIN_CREDIT_AMOUNT->isReadOnly() && cueFIN_CREDIT_AMOUNT->Value() == 0) {
            // No credit yet: the whole total is the buyer's own source.
            cueFIN_CREDIT_AMOUNT->SetValue(0);
            // Called directly because the credit was 0 already, and setting it to 0 again need not
            // report a change.
            financingChanged(qiro::vhc::bfCredit);
            cueFIN_CREDIT_AMOUNT->setFocus();
        }
    } else {
        ClearFinancing();
        cmbeFINANCIER->setFocus();
    }
    EnableFinancingFields(cmbeFINANCIER->CustomValue().toInt() > 0);
}

// Typing over the financier makes the old choice void. The id drops to 0, and the contact is
// emptied with it because it was chosen for that financier. The amounts are kept but locked until
// a financier is chosen again.
void TfrmNcarBidDetail::cmbeFINANCIERChange()
{
    if (FLoading)
        return;
    MarkChanged(7);
    cmbeFINANCIER->SetCustomValue(0);
    cmbeFINANCIER_CONTACT->clear();
    cmbeFINANCIER_CONTACT->SetCustomValue(0);
    EnableFinancingFields(cmbeFINANCIER->CustomValue().toInt() > 0);
}

// Chooses the contact in the same way as the financier, but without a partner kind. A newly chosen
// contact is also handed over with the financier for the link between the two.
void TfrmNcarBidDetail::cmbeFINANCIER_CONTACTButtonClick()
{
    int id = cmbeFINANCIER_CONTACT->CustomValue().toInt();
    const int before = id;
    bool chosen = false;
    {
        const bool wasLoading = FLoading;
        FLoading = true;
        const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
        chosen = ChooseCustomer(id, cmbeFINANCIER_CONTACT, nullptr, nullptr);
    }
    if (chosen && id != before) {
        cmbeFINANCIER_CONTACT->SetCustomValue(id);
        MarkChanged(8);
        // The call needs these two as arguments, but their values are not used afterwards.
        int contactType = 0;
        QString contactTypeName;
        EnsureCustomerContactLink(cmbeFINANCIER->CustomValue().toInt(), id, cmbeFINANCIER->text(),
                                  cmbeFINANCIER_CONTACT->text(), contactType, contactTypeName);
    } else if (!chosen) {
        cmbeFINANCIER_CONTACT->SetCustomValue(before);
    }
    // The page is brought to the front first, so that the focus set next lands on a visible
    // control.
    pcMain->setCurrentWidget(ts_financing);
    if (cmbeFINANCIER_CONTACT->CustomValue().toInt() > 0 && !cueFIN_CREDIT_AMOUNT->isReadOnly())
        cueFIN_CREDIT_AMOUNT->setFocus();
    else
        cmbeFINANCIER_CONTACT->setFocus();
}

// Recalculates the five linked amounts after one was edited. It marks the positions that may move,
// passes the credit on to the accounting page, lets ApplyBidFinancingEdit work out the others from
// the edited field and the gross total, and writes all five back.
void TfrmNcarBidDetail::financingChanged(int field)
{
    if (FLoading)
        return;
    // The credit and own source move the commission too; the commission moves itself only.
    static const int kAll[] = {123, 124, 125, 129, 130};
    // Relies on the two commission values being the highest of the field enumeration, and on kAll
    // listing their positions last. An edited commission starts at index 3 and marks 129 and 130;
    // an edited own-source percentage starts at 0 and marks all five.
    const bool commissionOnly = field >= qiro::vhc::bfCommissionPercent;
    for (int i = commissionOnly ? 3 : 0; i < int(std::size(kAll)); ++i)
        MarkChanged(kAll[i]);
    // Only the credit itself goes to the account, which sums again.
    if (field == qiro::vhc::bfCredit) {
        // The account gets the size of the credit without its sign, so -500 is entered there as
        // 500.
        cueACCOUNTING_FIN_CREDIT_AMOUNT->SetValue(std::abs(cueFIN_CREDIT_AMOUNT->Value()));
        CalcAccountingTotals();
    }
    // The values are given by position, so their order must match the members: credit, own-source
    // percentage and amount, commission percentage and amount.
    qiro::vhc::TBidFinancing f{Decimal::FromDouble(cueFIN_CREDIT_AMOUNT->Value()),
                               Decimal::FromDouble(cueFIN_SELF_SOURCE_PERCENT->Value()),
                               Decimal::FromDouble(cueFIN_SELF_SOURCE_AMOUNT->Value()),
                               Decimal::FromDouble(cueFIN_COMMISSION_PERCENT->Value()),
                               Decimal::FromDouble(cueFIN_COMMISSION_AMOUNT->Value())};
    // Without the data module the calculation is given 0 decimals.
    Tdata_mod *dm = Tdata_mod::Instance();
    qiro::vhc::ApplyBidFinancingEdit(f, qiro::vhc::TBidFinancingField(field),
                                     Decimal::FromDouble(ceSELL_PRICE_FULL_BR->Value()),
                                     dm ? dm->DefaultCurrencyData().currency_decimal : 0);
    // Each SetValue below can raise OnChange and so call this method again. With FLoading set
    // those calls return at once; otherwise a calculated field would be taken as edited and start
    // its own recalculation.
    const bool wasLoading = FLoading;
    FLoading = true;
    const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
    cueFIN_CREDIT_AMOUNT->SetValue(f.credit.ToDouble());
    cueFIN_SELF_SOURCE_PERCENT->SetValue(f.selfPercent.ToDouble());
    cueFIN_SELF_SOURCE_AMOUNT->SetValue(f.selfAmount.ToDouble());
    cueFIN_COMMISSION_PERCENT->SetValue(f.commissionPercent.ToDouble());
    cueFIN_COMMISSION_AMOUNT->SetValue(f.commissionAmount.ToDouble());
}

// Empties everything that hangs on a financier, including the fleet tick, the end user and the
// driver from the fleet-sale group. The chooser calls it when it ends without a financier.
void TfrmNcarBidDetail::ClearFinancing()
{
    // Each change runs its own handler and marks its fields.
    cmbeFINANCIER->clear();
    cmbeFINANCIER->SetCustomValue(0);
    cmbeFINANCIER_CONTACT->clear();
    cmbeFINANCIER_CONTACT->SetCustomValue(0);
    cueFIN_CREDIT_AMOUNT->SetValue(0);
    cueFIN_SELF_SOURCE_PERCENT->SetValue(100);
    cueFIN_SELF_SOURCE_AMOUNT->SetValue(0);
    cueFIN_AMOUNT_PER_MONTH->SetValue(0);
    cueFIN_DURATION->SetValue(0);
    dblcmbFIN_CURRENCY->SetKeyValue(QVariant());
    cueFIN_COMMISSION_PERCENT->SetValue(0);
    cueFIN_COMMISSION_AMOUNT->SetValue(0);
    mFIN_MEMO->clear();
    // setChecked emits no clicked signal, so the fleet handler with its question about the
    // customer is not run.
    chk_fleet_company_sales->setChecked(false);
    for (TZComboEdit *e : {cmbe_end_user_customer, cmbe_driver_customer}) {
        e->clear();
        e->SetCustomValue(0);
    }
    // Marks each position outright instead of relying on the handlers: clear() emits no textEdited
    // and setChecked no clicked, so 7, 8 and 218 to 220 would otherwise stay unmarked.
    for (int flag : {7, 8, 123, 124, 125, 126, 127, 128, 129, 130, 131, 218, 219, 220})
        MarkChanged(flag);
    // The accounting page holds its own copy of the credit, so it is zeroed separately, after the
    // handlers have run, and the totals are summed again.
    cueACCOUNTING_FIN_CREDIT_AMOUNT->SetValue(0);
    CalcAccountingTotals();
}

// Opens or locks the fields that make sense only with a financier. The financier's own edit is
// left out, since it is the way to open them.
void TfrmNcarBidDetail::EnableFinancingFields(bool on)
{
    // The element type is written out because the list mixes several widget classes, from which
    // the loop could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{cmbeFINANCIER_CONTACT, cueFIN_CREDIT_AMOUNT,
                                                        cueFIN_SELF_SOURCE_PERCENT, cueFIN_SELF_SOURCE_AMOUNT,
                                                        cueFIN_AMOUNT_PER_MONTH, cueFIN_DURATION,
                                                        cueFIN_COMMISSION_PERCENT, cueFIN_COMMISSION_AMOUNT, mFIN_MEMO})
        SoftEnableControl(on, w);
    dblcmbFIN_CURRENCY->setEnabled(on);
}
