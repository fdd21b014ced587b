/*
 * Edits the financing part of a vehicle negotiation: the customer's need on the head record, and
 * below it the list of financing offers, one row each. Head amounts go straight to the negotiation
 * when a field is left or the checkbox toggles, through StoreFinancingNeed. An offer goes from row
 * to editors in ShowFocusedRecord and back in StoreFields, with RequiredFields describing what to
 * check. All handlers share m_loading: while it is set, values put into editors by code are not
 * taken for user input. Each method that raises it restores the earlier value, so these calls can
 * be nested.
 */
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "vehiclesales/negotiation/vhcneghistory.h"
#include "vehiclesales/negotiation/vhcnegrows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString vfText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Null when the data module has no instance. The constructor passes this result and that of
// vfSource straight to the base class.
TZMemTable *vfRows()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    return m ? m->mdVHC_NEG_FINANCING : nullptr;
}

TDataSource *vfSource()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    return m ? m->dsVHC_NEG_FINANCING : nullptr;
}

// A non-null result means the table is open and has a record, so callers can read or edit it
// without further checks. Null covers a missing data module, a closed table and an empty one
// alike.
TZMemTable *vfHead()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    return m && m->mdVHC_NEGOTIATION->Active() && !m->mdVHC_NEGOTIATION->IsEmpty() ? m->mdVHC_NEGOTIATION : nullptr;
}

QVariant vfHeadValue(const char *column)
{
    TZMemTable *head = vfHead();
    const TField *f = head ? head->FindField(QLatin1String(column)) : nullptr;
    return f ? f->Value() : QVariant();
}

TZCurrencyEdit *vfNumber(const char *name, QWidget *parent)
{
    auto *e = new TZCurrencyEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// Ties the caption of a field to the parameter name that RequiredFields passes along with it, so
// both are found by one index.
struct TVfLabel
{
    int id;
    const char *caption;
    const char *parameter;
};
// These values index kVfLabels and the labels built from it. The first eight must also keep the
// order of the editors array in the constructor, which pairs label i with editor i; the last three
// belong to the need above the offers. A new offer field goes before vfMaxPrice, and the table,
// the editors array and its loop bound have to follow.
enum { vfFinancier, vfType, vfCredit, vfSelf, vfPercent, vfDuration, vfPerMonth, vfCurrency, vfMaxPrice, vfMaxSelf,
       vfMaxPerMonth, vfLabelCount };
// Entries must stand in enum order. The compiler rejects too many entries but not too few: a
// forgotten one shifts those after it and leaves a zeroed entry at the end, with a null caption
// and parameter.
const TVfLabel kVfLabels[vfLabelCount] = {
    {1005727, "Finanszírozó", "vhc_neg_fin_required_field_financier"},
    {4200052, "Finanszírozási mód", "vhc_neg_fin_required_field_financing_type"},
    {2205297, "Hitelösszeg", "vhc_neg_fin_required_field_credit_amount"},
    {4200053, "Önrész összeg", "vhc_neg_fin_required_field_credit_self_source_amount"},
    {2205457, "Önrész %", "vhc_neg_fin_required_field_self_source_percent"},
    {2205431, "Futamidő", "vhc_neg_fin_required_field_duration"},
    {2205429, "Havi díj", "vhc_neg_fin_required_field_credit_amount_per_month"},
    {1000106, "Devizanem", "vhc_neg_fin_required_field_currency"},
    {4200048, "Vásárlásra szánt összeg", "vhc_neg_fin_required_field_max_purchase_price"},
    {4200049, "Max. önerő összeg", "vhc_neg_fin_required_field_max_self_source_amount"},
    {4200050, "Max. havi díj", "vhc_neg_fin_required_field_max_amount_per_month"},
};

} // namespace

// The base class receives the table, its source and the column list. The body then relies on
// btnInsert, pnlEditors and the outer layout already existing. The yes/no columns listed here are
// the _IND ones, which StoreFields fills with Y or N next to the stored flag.
TframeVhcNegotiationFinancing::TframeVhcNegotiationFinancing(const TVhcNegSectionArgs &args, QWidget *parent)
    : TframeVhcNegRowSection(args, 1006031, QStringLiteral("Finanszírozás"), vfRows(), vfSource(),
                             {{"FIN_CUSTOMER_NAME", 1005727, "Finanszírozó"},
                              {"FIN_FINANCING_TYPE_NAME", 4200052, "Finanszírozási mód"},
                              {"FIN_CREDIT_AMOUNT", 2205297, "Hitelösszeg"},
                              {"FIN_SELF_SOURCE_AMOUNT", 4200053, "Önrész összeg"},
                              {"FIN_SELF_SOURCE_PERCENT", 2205457, "Önrész %"},
                              {"FIN_DURATION", 2205431, "Futamidő"},
                              {"FIN_AMOUNT_PER_MONTH", 2205429, "Havi díj"},
                              {"FIN_CURRENCY_NAME", 1000106, "Devizanem"},
                              {"FIN_OFFER_MADE_IND", 4200054, "Ajánlat kiadva"},
                              {"MEMO", -30031, "Megjegyzés"},
                              {"FIN_CASCO_NO_CASCO_IND", 2205459, "NO CASCO"},
                              {"FIN_CASCO_CASCO_IND", 1004150, "CASCO"},
                              {"FIN_CASCO_BUILT_IN_CASCO_IND", 2205633, "Beépített CASCO"},
                              {"DELETED_INDICATOR", -30041, "Törölt"}},
                             parent)
{
    setObjectName(QStringLiteral("frameVhcNegotiationFinancing"));
    btnInsert->setText(vfText(4200056, "Új fin. ajánlat"));
    // Appended in table order, so a vf constant finds its label. They start as children of the
    // frame and move to the header or the editor panel when they are laid out below.
    for (const TVfLabel &l : kVfLabels)
        m_labels << new QLabel(vfText(l.id, l.caption), this);

    // The customer's financing need, kept on the negotiation itself, above the offers.
    pnlClientHeader = new QWidget(this);
    pnlClientHeader->setObjectName(QStringLiteral("pnlClientHeader"));
    auto *header = new QHBoxLayout(pnlClientHeader);
    header->setContentsMargins(0, 0, 0, 0);
    cbFinancedVehicle = new QCheckBox(vfText(4200051, "Finanszírozási igény"), pnlClientHeader);
    cbFinancedVehicle->setObjectName(QStringLiteral("cbFinancedVehicle"));
    cueMaxPurchasePrice = vfNumber("cueMaxPurchasePrice", pnlClientHeader);
    cueMaxSelfSourceAmount = vfNumber("cueMaxSelfSourceAmount", pnlClientHeader);
    cueMaxAmountPerMonth = vfNumber("cueMaxAmountPerMonth", pnlClientHeader);
    header->addWidget(cbFinancedVehicle);
    const int headerLabels[] = {vfMaxPrice, vfMaxSelf, vfMaxPerMonth};
    TZCurrencyEdit *headerEdits[] = {cueMaxPurchasePrice, cueMaxSelfSourceAmount, cueMaxAmountPerMonth};
    for (int i = 0; i < 3; ++i) {
        label(headerLabels[i])->setParent(pnlClientHeader);
        header->addWidget(label(headerLabels[i]));
        header->addWidget(headerEdits[i]);
    }
    header->addStretch();
    // Position 1 puts the need below the first item of the outer layout. The cast needs that
    // layout to be a QVBoxLayout; with another kind it gives null and the call fails.
    qobject_cast<QVBoxLayout *>(layout())->insertWidget(1, pnlClientHeader);

    auto *grid = new QGridLayout(pnlEditors);
    grid->setContentsMargins(0, 0, 0, 0);
    cmbeFinancier = new TZComboEdit(pnlEditors);
    cmbeFinancier->setObjectName(QStringLiteral("cmbeFinancier"));
    dmlcmbFinancingType = new TZDBLookupComboBox(pnlEditors);
    dmlcmbFinancingType->setObjectName(QStringLiteral("dmlcmbFinancingType"));
    cueCreditAmount = vfNumber("cueCreditAmount", pnlEditors);
    cueSelfSourceAmount = vfNumber("cueSelfSourceAmount", pnlEditors);
    cueSelfSourcePercent = vfNumber("cueSelfSourcePercent", pnlEditors);
    cueDuration = vfNumber("cueDuration", pnlEditors);
    cueAmountPerMonth = vfNumber("cueAmountPerMonth", pnlEditors);
    dblcmbCurrency = new TZDBLookupComboBox(pnlEditors);
    dblcmbCurrency->setObjectName(QStringLiteral("dblcmbCurrency"));
    QWidget *editors[] = {cmbeFinancier, dmlcmbFinancingType, cueCreditAmount, cueSelfSourceAmount,
                          cueSelfSourcePercent, cueDuration, cueAmountPerMonth, dblcmbCurrency};
    // Fills two blocks of four rows, each with a label column and an editor column. For i = 5, the
    // duration, the row is 5 % 4 = 1 and the label column (5 / 4) * 2 = 2, with the editor in
    // column 3. The CASCO group can therefore take column 4, and the checkbox row 4.
    for (int i = 0; i < 8; ++i) {
        label(i)->setParent(pnlEditors);
        grid->addWidget(label(i), i % 4, (i / 4) * 2);
        grid->addWidget(editors[i], i % 4, (i / 4) * 2 + 1);
    }
    grpbCASCO = new QGroupBox(QStringLiteral("CASCO"), pnlEditors);
    grpbCASCO->setObjectName(QStringLiteral("grpbCASCO"));
    auto *casco = new QVBoxLayout(grpbCASCO);
    rbtnNOCasco = new QRadioButton(vfText(2205459, "NO CASCO"), grpbCASCO);
    rbtnNOCasco->setObjectName(QStringLiteral("rbtnNOCasco"));
    rbtnCasco = new QRadioButton(vfText(1004150, "CASCO"), grpbCASCO);
    rbtnCasco->setObjectName(QStringLiteral("rbtnCasco"));
    rbtnBuiltInCasco = new QRadioButton(vfText(2205633, "Beépített CASCO"), grpbCASCO);
    rbtnBuiltInCasco->setObjectName(QStringLiteral("rbtnBuiltInCasco"));
    for (QRadioButton *r : {rbtnNOCasco, rbtnCasco, rbtnBuiltInCasco})
        casco->addWidget(r);
    cbFinOfferMade = new QCheckBox(vfText(4200054, "Ajánlat kiadva"), pnlEditors);
    cbFinOfferMade->setObjectName(QStringLiteral("cbFinOfferMade"));
    grid->addWidget(grpbCASCO, 0, 4, 4, 1);
    grid->addWidget(cbFinOfferMade, 4, 0, 1, 2);

    // The key -1 means that nothing is chosen in both lookups. ShowFocusedRecord turns a null id
    // into -1, and StoreFields writes null again when the lookup is empty, so -1 should not be
    // used as a real id in either list.
    dmlcmbFinancingType->SetNullValue(-1);
    dmlcmbFinancingType->SetKeyField(QStringLiteral("ID"));
    dmlcmbFinancingType->SetListField(QStringLiteral("DESCRIPTION"));
    if (TdmVhcNegotiation *m = TdmVhcNegotiation::Instance())
        dmlcmbFinancingType->SetListSource(m->dsVHC_FINANCING_TYPE);
    dmlcmbFinancingType->SetKeyValue(-1);
    dblcmbCurrency->SetNullValue(-1);
    dblcmbCurrency->SetKeyField(QStringLiteral("currency_id"));
    dblcmbCurrency->SetListField(QStringLiteral("name"));
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        dblcmbCurrency->SetListSource(base->GetCurrencyDS(false));
    dblcmbCurrency->SetKeyValue(-1);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        cmbeFinancier->SetAutoClickLength(dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")));

    connect(cmbeFinancier, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbeFinancierButtonClick(); });
    // Text set by code, as in ClearEditors or ShowFocusedRecord, also raises the change signal.
    // The m_loading test keeps that from being handled like typing by the user.
    connect(cmbeFinancier, &TZCustomMaskEdit::OnChange, this, [this] {
        if (!m_loading)
            Tdata_mod::_cmbeChangeEvent(cmbeFinancier);
    });
    connect(cmbeFinancier, &QLineEdit::editingFinished, this, [this] {
        if (!m_loading)
            Tdata_mod::_cmbeExitEvent(cmbeFinancier);
    });
    // toggled is also emitted when setChecked changes the state from code, not only on a click, so
    // the handler has to test m_loading itself.
    connect(cbFinancedVehicle, &QCheckBox::toggled, this, [this] { cbFinancedVehicleClick(); });
    connect(cueMaxPurchasePrice, &TZCustomNumEdit::OnExit, this,
            [this] { headerAmountLeft(cueMaxPurchasePrice, "FIN_MAX_PURCHASE_PRICE"); });
    connect(cueMaxSelfSourceAmount, &TZCustomNumEdit::OnExit, this,
            [this] { headerAmountLeft(cueMaxSelfSourceAmount, "FIN_MAX_SELF_SOURCE_AMOUNT"); });
    connect(cueMaxAmountPerMonth, &TZCustomNumEdit::OnExit, this,
            [this] { headerAmountLeft(cueMaxAmountPerMonth, "FIN_MAX_AMOUNT_PER_MONTH"); });
    // Called here because virtual calls made while the base constructor runs do not reach the
    // overrides of this class, and because the editors those overrides use exist only now.
    finishSection();
    // Filling the header must not write the same values back and mark the negotiation modified.
    // Once the flag is down, changes in the header are stored.
    m_loading = true;
    ShowFinancingNeed();
    m_loading = false;
    softEnable(pnlClientHeader, sectionEditable());
}

// Limits the percentage to 0 to 100 with two decimals and the duration to whole numbers from 0 to
// 999. The other amounts get no limits here.
void TframeVhcNegotiationFinancing::FormatSection()
{
    cueSelfSourcePercent->SetDecimalPlaces(2);
    cueSelfSourcePercent->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    cueSelfSourcePercent->SetMinValue(0);
    cueSelfSourcePercent->SetMaxValue(100);
    cueDuration->SetDecimalPlaces(0);
    cueDuration->SetDisplayFormat(QStringLiteral("0"));
    cueDuration->SetMinValue(0);
    cueDuration->SetMaxValue(999);
}

void TframeVhcNegotiationFinancing::ModeChanged()
{
    // While an offer is edited the need above it stays as it is.
    softEnable(pnlClientHeader, m_rowMode == rowBrowse && sectionEditable());
}

// Leaves the header as it is when there is no negotiation record. A null amount is shown as 0.
void TframeVhcNegotiationFinancing::ShowFinancingNeed()
{
    if (!vfHead())
        return;
    // The earlier value is put back at the end instead of false, so a caller that is itself
    // loading, such as the constructor, stays protected after this returns.
    const bool wasLoading = m_loading;
    m_loading = true;
    cueMaxPurchasePrice->SetValue(vfHeadValue("FIN_MAX_PURCHASE_PRICE").toDouble());
    cueMaxSelfSourceAmount->SetValue(vfHeadValue("FIN_MAX_SELF_SOURCE_AMOUNT").toDouble());
    cueMaxAmountPerMonth->SetValue(vfHeadValue("FIN_MAX_AMOUNT_PER_MONTH").toDouble());
    // Anything but null and the empty string counts as checked, not just the "y" that
    // StoreFinancingNeed writes.
    cbFinancedVehicle->setChecked(!vfHeadValue("FIN_FINANCED_VEHICLE").isNull() &&
                                  !vfHeadValue("FIN_FINANCED_VEHICLE").toString().isEmpty());
    m_loading = wasLoading;
}

// Writes all four columns whichever one changed. Amounts that were null become 0 on the first
// store: entering only a purchase price also sets the other two to 0. Does nothing without a
// negotiation record.
void TframeVhcNegotiationFinancing::StoreFinancingNeed()
{
    TZMemTable *head = vfHead();
    if (!head)
        return;
    // A column the table does not have is skipped silently, so a mistyped name here loses the
    // value without an error.
    auto set = [head](const char *column, const QVariant &value) {
        if (TField *f = head->FindField(QLatin1String(column)))
            f->SetValue(value);
    };
    head->Edit();
    set("FIN_MAX_PURCHASE_PRICE", cueMaxPurchasePrice->Value());
    set("FIN_MAX_SELF_SOURCE_AMOUNT", cueMaxSelfSourceAmount->Value());
    set("FIN_MAX_AMOUNT_PER_MONTH", cueMaxAmountPerMonth->Value());
    set("FIN_FINANCED_VEHICLE", cbFinancedVehicle->isChecked() ? QVariant(QStringLiteral("y")) : QVariant());
    head->Post();
    markModified(false, false);
}

// Runs on leaving a field, whether or not anything was typed. A null column reads as 0, so passing
// through an untouched field showing 0 gives a difference of 0 and stores nothing, while going
// from 1000 to 1000.5 differs by 0.5 and is stored. The small tolerance stands in for an exact
// comparison of doubles.
void TframeVhcNegotiationFinancing::headerAmountLeft(TZCurrencyEdit *edit, const char *column)
{
    if (m_loading)
        return;
    // Only a changed amount marks the negotiation modified.
    if (std::abs(edit->Value() - vfHeadValue(column).toDouble()) > 1e-9)
        StoreFinancingNeed();
}

void TframeVhcNegotiationFinancing::cbFinancedVehicleClick()
{
    if (!m_loading)
        StoreFinancingNeed();
}

// Resets the offer editors only; the need in the header belongs to the negotiation and keeps its
// values. The financier's text and id are held separately, so both have to be cleared.
void TframeVhcNegotiationFinancing::ClearEditors()
{
    const bool wasLoading = m_loading;
    m_loading = true;
    cbFinOfferMade->setChecked(false);
    cmbeFinancier->clear();
    cmbeFinancier->SetCustomValue(0);
    dmlcmbFinancingType->SetKeyValue(-1);
    dblcmbCurrency->SetKeyValue(-1);
    for (TZCurrencyEdit *e : {cueCreditAmount, cueSelfSourceAmount, cueSelfSourcePercent, cueDuration, cueAmountPerMonth})
        e->SetValue(0);
    // None of the three insurance choices.
    for (QRadioButton *r : {rbtnNOCasco, rbtnCasco, rbtnBuiltInCasco})
        r->setAutoExclusive(false);
    for (QRadioButton *r : {rbtnNOCasco, rbtnCasco, rbtnBuiltInCasco}) {
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    mMemo->clear();
    m_loading = wasLoading;
}

// With no rows it returns before clearing, so the editors keep what they showed.
void TframeVhcNegotiationFinancing::ShowFocusedRecord()
{
    if (!hasRows())
        return;
    const bool wasLoading = m_loading;
    m_loading = true;
    // Clearing first is needed for the insurance choice: the code below only ever checks a radio
    // button, so a row without any CASCO flag would otherwise keep the choice of the row shown
    // before.
    ClearEditors();
    m_loading = true;
    cbFinOfferMade->setChecked(!rowValue("FIN_OFFER_MADE").toString().isEmpty());
    cmbeFinancier->setText(rowValue("FIN_CUSTOMER_NAME").toString());
    // A null id becomes 0, which StoreFields and RequiredFields treat as no financier chosen.
    cmbeFinancier->SetCustomValue(rowValue("FIN_CUSTOMER_ID").toInt());
    const QVariant type = rowValue("FIN_FINANCING_TYPE_ID");
    dmlcmbFinancingType->SetKeyValue(type.isNull() ? QVariant(-1) : QVariant(type.toInt()));
    cueCreditAmount->SetValue(rowValue("FIN_CREDIT_AMOUNT").toDouble());
    cueSelfSourceAmount->SetValue(rowValue("FIN_SELF_SOURCE_AMOUNT").toDouble());
    cueSelfSourcePercent->SetValue(rowValue("FIN_SELF_SOURCE_PERCENT").toDouble());
    cueDuration->SetValue(rowValue("FIN_DURATION").toDouble());
    cueAmountPerMonth->SetValue(rowValue("FIN_AMOUNT_PER_MONTH").toDouble());
    const QVariant currency = rowValue("FIN_CURRENCY_ID");
    dblcmbCurrency->SetKeyValue(currency.isNull() ? QVariant(-1) : QVariant(currency.toInt()));
    // The buttons are exclusive, so if a row carried more than one flag the last one tested would
    // win: with both NO CASCO and CASCO set, CASCO is shown.
    if (!rowValue("FIN_CASCO_NO_CASCO").toString().isEmpty())
        rbtnNOCasco->setChecked(true);
    if (!rowValue("FIN_CASCO_CASCO").toString().isEmpty())
        rbtnCasco->setChecked(true);
    if (!rowValue("FIN_CASCO_BUILT_IN_CASCO").toString().isEmpty())
        rbtnBuiltInCasco->setChecked(true);
    mMemo->setPlainText(rowValue("MEMO").toString());
    m_loading = wasLoading;
}

// Copies the editors into the current row. It calls neither Edit nor Post, so the row's edit state
// is up to the caller.
void TframeVhcNegotiationFinancing::StoreFields(TZMemTable *rows)
{
    auto set = [rows](const char *column, const QVariant &value) {
        if (TField *f = rows->FindField(QLatin1String(column)))
            f->SetValue(value);
    };
    // Each flag lives in two columns that must change together: the value itself, "y" or null, and
    // the indicator shown in the list, "Y" or "N". With CASCO chosen, FIN_CASCO_CASCO gets "y" and
    // its indicator "Y", while the other two insurance flags get null and "N".
    auto flag = [&set](const char *column, const char *indicator, bool on) {
        set(column, on ? QVariant(QStringLiteral("y")) : QVariant());
        set(indicator, on ? QStringLiteral("Y") : QStringLiteral("N"));
    };
    flag("FIN_OFFER_MADE", "FIN_OFFER_MADE_IND", cbFinOfferMade->isChecked());
    // The id decides, not the text. A name that was typed without choosing a customer leaves the
    // id at 0, and then both name and id are stored as null, so a row does not get a name without
    // an id.
    const int financier = cmbeFinancier->CustomValue().toInt();
    set("FIN_CUSTOMER_NAME", financier > 0 ? QVariant(cmbeFinancier->text()) : QVariant());
    set("FIN_CUSTOMER_ID", financier > 0 ? QVariant(financier) : QVariant());
    // Name and id are written from the same test, so they are either both filled or both null. The
    // currency below follows the same rule.
    const bool noType = LookupValueIsEmpty(dmlcmbFinancingType);
    set("FIN_FINANCING_TYPE_NAME", noType ? QVariant() : QVariant(dmlcmbFinancingType->Text()));
    set("FIN_FINANCING_TYPE_ID", noType ? QVariant() : QVariant(dmlcmbFinancingType->KeyValue().toInt()));
    set("FIN_CREDIT_AMOUNT", cueCreditAmount->Value());
    set("FIN_SELF_SOURCE_AMOUNT", cueSelfSourceAmount->Value());
    set("FIN_SELF_SOURCE_PERCENT", cueSelfSourcePercent->Value());
    set("FIN_DURATION", cueDuration->Value());
    set("FIN_AMOUNT_PER_MONTH", cueAmountPerMonth->Value());
    const bool noCurrency = LookupValueIsEmpty(dblcmbCurrency);
    set("FIN_CURRENCY_NAME", noCurrency ? QVariant() : QVariant(dblcmbCurrency->Text()));
    set("FIN_CURRENCY_ID", noCurrency ? QVariant() : QVariant(dblcmbCurrency->KeyValue().toInt()));
    flag("FIN_CASCO_NO_CASCO", "FIN_CASCO_NO_CASCO_IND", rbtnNOCasco->isChecked());
    flag("FIN_CASCO_CASCO", "FIN_CASCO_CASCO_IND", rbtnCasco->isChecked());
    flag("FIN_CASCO_BUILT_IN_CASCO", "FIN_CASCO_BUILT_IN_CASCO_IND", rbtnBuiltInCasco->isChecked());
}

// Describes each field in one of two ways: a function that returns the current value, with no
// lookup, or a lookup with an empty function. The functions read the editor when they are called,
// not when the list is built.
QList<TNegRowRequiredField> TframeVhcNegotiationFinancing::RequiredFields() const
{
    QList<TNegRowRequiredField> fields;
    TZComboEdit *financier = cmbeFinancier;
    fields.append({financier, label(vfFinancier), QLatin1String(kVfLabels[vfFinancier].parameter),
                   [financier] { return QVariant(qMax(0, financier->CustomValue().toInt())); }, nullptr});
    fields.append({dmlcmbFinancingType, label(vfType), QLatin1String(kVfLabels[vfType].parameter), {},
                   dmlcmbFinancingType});
    const struct
    {
        int index;
        TZCurrencyEdit *edit;
    } amounts[] = {{vfCredit, cueCreditAmount}, {vfSelf, cueSelfSourceAmount}, {vfPercent, cueSelfSourcePercent},
                   {vfDuration, cueDuration}, {vfPerMonth, cueAmountPerMonth}};
    for (const auto &a : amounts) {
        // Copying the pointer lets the function outlive this loop and the local array. Capturing
        // the loop variable by reference would leave it dangling once the list is returned.
        TZCurrencyEdit *edit = a.edit;
        fields.append({edit, label(a.index), QLatin1String(kVfLabels[a.index].parameter),
                       [edit] { return QVariant(edit->Value()); }, nullptr});
    }
    fields.append({dblcmbCurrency, label(vfCurrency), QLatin1String(kVfLabels[vfCurrency].parameter), {},
                   dblcmbCurrency});
    // The need on the negotiation is checked with every offer.
    const struct
    {
        int index;
        TZCurrencyEdit *edit;
    } need[] = {{vfMaxPrice, cueMaxPurchasePrice}, {vfMaxSelf, cueMaxSelfSourceAmount},
                {vfMaxPerMonth, cueMaxAmountPerMonth}};
    for (const auto &a : need) {
        TZCurrencyEdit *edit = a.edit;
        fields.append({edit, label(a.index), QLatin1String(kVfLabels[a.index].parameter),
                       [edit] { return QVariant(edit->Value()); }, nullptr});
    }
    return fields;
}

QWidget *TframeVhcNegotiationFinancing::FirstEditor() const
{
    return cmbeFinancier;
}

void TframeVhcNegotiationFinancing::OpenHistory(int id, const QString &guid, bool byId)
{
    ShowVhcNegFinancingHistory(this, id, guid, QString(), 0, byId);
}

QString TframeVhcNegotiationFinancing::SaveQuestion(bool insert) const
{
    return insert ? vfText(4200106, "Felírja a Finanszírozási ajánlat adatait?")
                  : vfText(4200107, "Elmenti a Finanszírozási ajánlat adataiban végrehajtott változtatásokat?");
}

// Does nothing while rows are only browsed, so the shown financier cannot be replaced outside an
// edit.
void TframeVhcNegotiationFinancing::cmbeFinancierButtonClick()
{
    if (m_rowMode == rowBrowse)
        return;
    int id = cmbeFinancier->CustomValue().toInt();
    // Kept so that a cancelled choice, or one that ends with id 0, leaves the row with the
    // customer it had.
    const int before = id;
    const bool wasLoading = m_loading;
    // Raised around the choice so that text changes in the edit are not handled as typing, which
    // would run the change handler in the middle of choosing.
    m_loading = true;
    // A local receiver for the call; whatever is put into it is dropped on return and does not
    // reach the offer's own memo.
    QPlainTextEdit memo;
    const bool chosen = ChooseCustomer(id, cmbeFinancier, &memo, nullptr);
    if (!chosen || id == 0)
        cmbeFinancier->SetCustomValue(before);
    else
        cmbeFinancier->SetCustomValue(id);
    m_loading = wasLoading;
}
