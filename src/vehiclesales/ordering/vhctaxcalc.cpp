/*
 * Two modal calculators share a base form that lays out the category buttons, a grid still empty
 * at that point and the button row. Each derived constructor fills the grid and hands its result
 * row to SetResultControls, which hides it; a shown result row is the only record that a
 * calculation succeeded. The calculate button runs the derived CheckInputs, then sends
 * BuildRequest to Method over the application session, with FailureText for errors. The openers at
 * the end copy a TVhcTaxCalc into a form, calculate at once if the inputs are complete, and copy
 * the values back only after acceptance.
 */
#include "vehiclesales/ordering/vhctaxcalc.h"

#include "base/clock.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/requiredfield.h"
#include "controls/zstdctrls.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vhcregtaxcodes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::vhc;

namespace {

// Drops the shortcut marker, so that a label "&Illeték" appears in a message as "Illeték".
QString Caption(const QLabel *label)
{
    return label->text().remove(u'&').trimmed();
}

// The ungrouped edit serves the vehicle data and takes at most 99999; the grouped one serves the
// result amounts, shows thousands separators and gets no maximum here.
TZCurrencyEdit *WholeNumberEdit(QWidget *parent, const char *name, bool grouped)
{
    auto *edit = new TZCurrencyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDecimalPlaces(0);
    edit->SetDisplayFormat(grouped ? QStringLiteral(",##0") : QStringLiteral("0"));
    if (!grouped)
        edit->SetMaxValue(99999);
    return edit;
}

// The fallback text has to be UTF-8, since it is decoded as such for the accented letters.
QLabel *InputLabel(QWidget *parent, const char *name, int textId, const char *text)
{
    auto *label = new QLabel(GetLangText(textId, QString::fromUtf8(text)), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// The server's whole-number answer; an empty one is 0.
double WholeAmount(const QVariant &reply)
{
    if (reply.isNull() || reply.toString().trimmed().isEmpty())
        return 0;
    // Halves round away from zero, so 1234.5 becomes 1235; a reply that is not a number converts
    // to 0.
    return double(std::llround(reply.toDouble()));
}

} // namespace

// --- Shared part -------------------------------------------------------------------------------

TVhcTaxCalcForm::TVhcTaxCalcForm(QWidget *owner, const QString &name, const QString &caption) : TZForm(owner)
{
    SetName(name);
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);

    auto *category = new QGroupBox(this);
    category->setObjectName(QStringLiteral("grpVEHICLE_CATEGORY"));
    lbVEHICLE_CATEGORY = InputLabel(category, "lbVEHICLE_CATEGORY", 4300455, "Jármű kategória");
    auto *buttons = new QGridLayout(category);
    buttons->addWidget(lbVEHICLE_CATEGORY, 0, 0, 1, 2);
    auto *group = new QButtonGroup(this);
    // Each row ties a button to the public field that will hold it. The row order also fixes the
    // button's group id and its cell, so it must stay in step with the arrays in CategoryCode and
    // SetCategoryCode.
    const struct
    {
        QRadioButton *TVhcTaxCalcForm::*member;
        const char *name;
        int textId;
        const char *text;
    } radios[] = {
        {&TVhcTaxCalcForm::rbtnVEHICLE_CATEGORY_PASSENGER_VEHICLE, "rbtnVEHICLE_CATEGORY_PASSENGER_VEHICLE",
         4300456, "Személygéjármű"},
        {&TVhcTaxCalcForm::rbtnVEHICLE_CATEGORY_TRUCKS, "rbtnVEHICLE_CATEGORY_TRUCKS", 4300457,
         "Tehergépjármű"},
        {&TVhcTaxCalcForm::rbtnVEHICLE_CATEGORY_MOTORCYCLE, "rbtnVEHICLE_CATEGORY_MOTORCYCLE", 4300458,
         "Motorkerékpár"},
        {&TVhcTaxCalcForm::rbtnVEHICLE_CATEGORY_OTHER, "rbtnVEHICLE_CATEGORY_OTHER", 4300459, "Egyéb"},
    };
    int index = 0;
    for (const auto &r : radios) {
        auto *radio = new QRadioButton(GetLangText(r.textId, QString::fromUtf8(r.text)), category);
        radio->setObjectName(QLatin1String(r.name));
        this->*r.member = radio;
        group->addButton(radio, index);
        // Row 0 belongs to the label, so indexes 0 to 3 land in cells (1,0), (1,1), (2,0) and
        // (2,1).
        buttons->addWidget(radio, 1 + index / 2, index % 2);
        ++index;
    }
    // With one button checked in an exclusive group the user can change the category but not clear
    // it; the -1 of CategoryCode is only a guard.
    rbtnVEHICLE_CATEGORY_PASSENGER_VEHICLE->setChecked(true);
    layout->addWidget(category);

    // The grid takes its place in the layout now, while it is empty, so that what the derived
    // constructor adds later still appears between the category box and the buttons.
    m_inputs = new QGridLayout;
    layout->addLayout(m_inputs);
    layout->addStretch(1);

    auto *row = new QHBoxLayout;
    btnCalculate = new TZButton(GetLangText(4300461, QStringLiteral("Kalkuláció")), this);
    btnCalculate->setObjectName(QStringLiteral("btnCalculate"));
    btnOk = new TZButton(GetLangText(0, QStringLiteral("Rendben")), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new TZButton(GetLangText(0, QStringLiteral("Mégsem")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(btnCalculate);
    row->addStretch(1);
    row->addWidget(btnOk);
    row->addWidget(btnCancel);
    layout->addLayout(row);
    connect(btnCalculate, &QPushButton::clicked, this, [this] { btnCalculateClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    // Cancelling ends exec() without Accepted, which is what makes the openers leave the request
    // alone.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The position in the array is the code, independent of the ids in the button group.
int TVhcTaxCalcForm::CategoryCode() const
{
    const QRadioButton *order[] = {rbtnVEHICLE_CATEGORY_PASSENGER_VEHICLE, rbtnVEHICLE_CATEGORY_TRUCKS,
                                   rbtnVEHICLE_CATEGORY_MOTORCYCLE, rbtnVEHICLE_CATEGORY_OTHER};
    for (int i = 0; i < 4; ++i)
        if (order[i]->isChecked())
            return i;
    return -1;
}

void TVhcTaxCalcForm::SetCategoryCode(int code)
{
    QRadioButton *order[] = {rbtnVEHICLE_CATEGORY_PASSENGER_VEHICLE, rbtnVEHICLE_CATEGORY_TRUCKS,
                             rbtnVEHICLE_CATEGORY_MOTORCYCLE, rbtnVEHICLE_CATEGORY_OTHER};
    // The converted value indexes the array directly, so VhcTaxCategoryOf has to yield 0 to 3 for
    // whatever code a caller passes.
    order[int(VhcTaxCategoryOf(code))]->setChecked(true);
}

// The server numbers the categories in its own way; requests take this value, while the openers
// hand CategoryCode back to their callers.
int TVhcTaxCalcForm::ServerCategoryCode() const
{
    return VhcTaxServerCategoryCode(VhcTaxCategoryOf(CategoryCode()));
}

// Has to be called by the derived constructor: Calculated, Result and the calculation use both
// pointers without testing them.
void TVhcTaxCalcForm::SetResultControls(QLabel *label, TZCurrencyEdit *edit)
{
    m_resultLabel = label;
    m_result = edit;
    m_result->setReadOnly(true);
    // An answer of nothing is a tax of 0, shown as such.
    m_result->SetZeroEmpty(false);
    // The explicit hide is what Calculated later tests; without it a new dialog would count as
    // calculated.
    m_resultLabel->hide();
    m_result->hide();
}

bool TVhcTaxCalcForm::Calculated() const
{
    // isHidden reports only an explicit hide, whereas isVisible is also false while the dialog
    // itself is not on screen. The test therefore holds for a calculation made before exec() as
    // well.
    return !m_result->isHidden() && !m_resultLabel->isHidden();
}

// Before a calculation this is the amount the opener put in, so read it only when Calculated is
// true.
double TVhcTaxCalcForm::Result() const
{
    return m_result->Value();
}

void TVhcTaxCalcForm::SetResult(double value)
{
    m_result->SetValue(value);
}

// The constant false lets CheckInputs show the message and stop in a single return statement.
bool TVhcTaxCalcForm::Refuse(QLabel *label, QWidget *focus)
{
    AppMessageDlg(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {Caption(label)}), mtWarning,
                  mbOK);
    // A control that is not on screen or is disabled is left alone, so the form can refuse before
    // it is shown.
    if (focus && focus->isVisible() && focus->isEnabled())
        focus->setFocus();
    return false;
}

// Runs from the button and also from the openers before the dialog is shown, hence the visibility
// test ahead of moving the focus.
void TVhcTaxCalcForm::btnCalculateClick()
{
    // A value still being typed is taken first.
    if (isVisible())
        btnCalculate->setFocus();
    // CheckInputs has already told the user what is missing, so nothing more is said here.
    if (!CheckInputs())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a data module or a session the method ends silently and the result row stays as it
    // was.
    TZRpcClientDBSession *session = dm ? dm->GetAppSession() : nullptr;
    if (!session)
        return;
    try {
        // The server method gets a single argument, the JSON object. The lines below run only if
        // the call returns, so a first call that fails leaves the row hidden and the dialog
        // uncalculated.
        const QVariant reply = session->Call(Method(), {BuildRequest()});
        m_result->SetValue(WholeAmount(reply));
        m_resultLabel->show();
        m_result->show();
    } catch (const Exception &e) {
        // The text passes through HideSecrets before it is searched or shown, so both messages
        // below use the filtered form.
        const QString message = Tdata_mod::HideSecrets(e.Message());
        const QString className = QString::fromLatin1(e.ClassName());
        // An interface that is not set up is recognised by this word in the error text and gets
        // its own message; other failures use the text of the derived form. Both take the class
        // name before the message.
        if (message.contains(QLatin1String("UnknownInterface")))
            AppMessageDlg(FormatB(GetLangText(-30134, QStringLiteral(
                                                          "Hibás / hiányos a(z) %s interface beállítása! "
                                                          "Kérem értesítse az üzelemtető céget!%b%b(%s:%s)")),
                                  {QStringLiteral("qiro-mercedes-go"), className, message}),
                          mtError, mbOK);
        else
            AppMessageDlg(FormatB(FailureText(), {className, message}), mtError, mbOK);
    }
    // Events still waiting, such as repaints for the new result row, are handled before returning,
    // after a failure too. Other handlers can therefore run while this method is still on the
    // stack.
    QCoreApplication::processEvents();
}

void TVhcTaxCalcForm::btnOkClick()
{
    // Moving the focus makes the edit in use lose it first, so its own leave handling runs before
    // the test below.
    btnOk->setFocus();
    if (Calculated()) {
        accept();
        return;
    }
    // The calculation itself is named as the missing item: with the built-in texts the message
    // reads "Kalkuláció kötelező!", and the focus then goes to that button.
    AppMessageDlg(
        FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {btnCalculate->text().remove(u'&')}),
        mtWarning, mbOK);
    btnCalculate->setFocus();
}

// --- Registration tax ----------------------------------------------------------------------------

Tvhc_calc_reg_tax_amount_frm::Tvhc_calc_reg_tax_amount_frm(QWidget *owner)
    : TVhcTaxCalcForm(owner, QStringLiteral("vhc_calc_reg_tax_amount_frm"),
                      GetLangText(4300463, QStringLiteral("Jármű regisztrációs adó számítás")))
{
    // The widgets are children of the dialog; the base form's grid only places them.
    QGridLayout *grid = Inputs();
    lbFUEL = InputLabel(this, "lbFUEL", 1010508, "Üzemanyag");
    cmbeFUEL = new TZComboEdit(this);
    cmbeFUEL->setObjectName(QStringLiteral("cmbeFUEL"));
    // The custom value carries the fuel's id beside the visible name, and 0 means that no fuel is
    // chosen.
    cmbeFUEL->SetCustomValue(0);
    // Needed for eventFilter to see the edit lose its focus.
    cmbeFUEL->installEventFilter(this);
    lbENGINE_CYLINDER_CAPACITY = InputLabel(this, "lbENGINE_CYLINDER_CAPACITY", 4000929, "Hengerűrtartalom");
    cueENGINE_CYLINDER_CAPACITY = WholeNumberEdit(this, "cueENGINE_CYLINDER_CAPACITY", false);
    lbEXHAUST_EMISSION_STANDARD =
        InputLabel(this, "lbEXHAUST_EMISSION_STANDARD", 4300451, "Kipufogógáz norma");
    cmbEXHAUST_EMISSION_STANDARD = new QComboBox(this);
    cmbEXHAUST_EMISSION_STANDARD->setObjectName(QStringLiteral("cmbEXHAUST_EMISSION_STANDARD"));
    // Qt selects the first entry when an empty combo box is filled. The state without a standard
    // therefore comes only from setting the index to -1, as the opener does for a standard not in
    // the list.
    cmbEXHAUST_EMISSION_STANDARD->addItems(VhcEmissionStandards());
    cmbEXHAUST_EMISSION_STANDARD->setToolTip(QStringLiteral("Euro 1...6"));
    lbENVIRONMENT_RATE = InputLabel(this, "lbENVIRONMENT_RATE", 2204691, "Környezetv. oszt.");
    ebENVIRONMENT_RATE = new TZEdit(this);
    ebENVIRONMENT_RATE->setObjectName(QStringLiteral("ebENVIRONMENT_RATE"));
    ebENVIRONMENT_RATE->setMaxLength(20);
    ebENVIRONMENT_RATE->setToolTip(QStringLiteral("0...15"));
    lbREG_TAX_AMOUNT = InputLabel(this, "lbREG_TAX_AMOUNT", 1011505, "Regisztrációs adó");
    cueREG_TAX_AMOUNT = WholeNumberEdit(this, "cueREG_TAX_AMOUNT", true);

    grid->addWidget(lbFUEL, 0, 0);
    grid->addWidget(cmbeFUEL, 0, 1, 1, 2);
    grid->addWidget(lbENGINE_CYLINDER_CAPACITY, 1, 0);
    grid->addWidget(cueENGINE_CYLINDER_CAPACITY, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("ccm"), this), 1, 2);
    grid->addWidget(lbEXHAUST_EMISSION_STANDARD, 2, 0);
    grid->addWidget(cmbEXHAUST_EMISSION_STANDARD, 2, 1, 1, 2);
    grid->addWidget(lbENVIRONMENT_RATE, 3, 0);
    grid->addWidget(ebENVIRONMENT_RATE, 3, 1, 1, 2);
    grid->addWidget(lbREG_TAX_AMOUNT, 4, 0);
    grid->addWidget(cueREG_TAX_AMOUNT, 4, 1, 1, 2);
    // Comes after both controls exist, since it stores and changes them at once.
    SetResultControls(lbREG_TAX_AMOUNT, cueREG_TAX_AMOUNT);
    // What the calculation asks for one by one stands out while it is empty.
    for (QWidget *required : std::initializer_list<QWidget *>{cmbeFUEL, cueENGINE_CYLINDER_CAPACITY,
                                                             cmbEXHAUST_EMISSION_STANDARD})
        MarkRequiredControl(required);

    connect(cmbeFUEL, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbeFUELButtonClick(); });
    // Typing a fuel's name is no fuel until one is chosen.
    connect(cmbeFUEL, &QLineEdit::textEdited, this, [this] { cmbeFUEL->SetCustomValue(0); });
    // textChanged also fires for setText, so a class set by the opener passes through the handler
    // just like a typed one.
    connect(ebENVIRONMENT_RATE, &QLineEdit::textChanged, this, [this] { ebENVIRONMENT_RATEChange(); });
}

// A custom value that is no number reads as 0, the same as no fuel.
int Tvhc_calc_reg_tax_amount_frm::FuelId() const
{
    return cmbeFUEL->CustomValue().toInt();
}

// setText does not emit textEdited, so the handler that clears the id on typing stays out of the
// way and the id set here lasts.
void Tvhc_calc_reg_tax_amount_frm::SetFuel(const QString &name, int id)
{
    cmbeFUEL->setText(name);
    cmbeFUEL->SetCustomValue(id);
}

// The name goes to the chooser and comes back through the same variable, but it is used only with
// a different id. If the held id is returned, text and id both stay; a typed name with id 0 is
// then still refused by CheckInputs.
void Tvhc_calc_reg_tax_amount_frm::cmbeFUELButtonClick()
{
    QString name = cmbeFUEL->text();
    const int held = FuelId();
    const int id = ChooseFuel(held, name, false, false, false);
    if (id != held)
        SetFuel(name, id);
}

void Tvhc_calc_reg_tax_amount_frm::ebENVIRONMENT_RATEChange()
{
    // Once a standard is chosen the class no longer changes it.
    if (cmbEXHAUST_EMISSION_STANDARD->currentIndex() >= 0)
        return;
    // Standard n stands at index n - 1, so 6 selects index 5; this relies on the list running
    // upwards from standard 1. A result of 0 or less leaves the choice open.
    const int standard = VhcEmissionStandardForEnvironmentClass(ebENVIRONMENT_RATE->text());
    if (standard > 0)
        cmbEXHAUST_EMISSION_STANDARD->setCurrentIndex(standard - 1);
}

// The silent counterpart of CheckInputs, so that opening a dialog with missing data shows no
// message. A new required input has to be added to both.
bool Tvhc_calc_reg_tax_amount_frm::InputsComplete() const
{
    return CategoryCode() >= 0 && FuelId() > 0 && !cmbeFUEL->text().trimmed().isEmpty() &&
           cueENGINE_CYLINDER_CAPACITY->Value() > 0 && cmbEXHAUST_EMISSION_STANDARD->currentIndex() >= 0;
}

// Stops at the first missing input, in the order of the form, so each click gives at most one
// message.
bool Tvhc_calc_reg_tax_amount_frm::CheckInputs()
{
    if (CategoryCode() < 0)
        return Refuse(lbVEHICLE_CATEGORY, rbtnVEHICLE_CATEGORY_PASSENGER_VEHICLE);
    // Both halves count: an id with a blank name is refused just like a name without an id.
    if (FuelId() == 0 || cmbeFUEL->text().trimmed().isEmpty())
        return Refuse(lbFUEL, cmbeFUEL);
    if (cueENGINE_CYLINDER_CAPACITY->Value() == 0)
        return Refuse(lbENGINE_CYLINDER_CAPACITY, cueENGINE_CYLINDER_CAPACITY);
    if (cmbEXHAUST_EMISSION_STANDARD->currentIndex() < 0)
        return Refuse(lbEXHAUST_EMISSION_STANDARD, cmbEXHAUST_EMISSION_STANDARD);
    return true;
}

// The environment class is not sent; it only helps to choose the standard. The key names are what
// the server reads, so they must not be changed on this side alone.
QVariant Tvhc_calc_reg_tax_amount_frm::BuildRequest() const
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("vehicle_category_code"), ServerCategoryCode());
    // The fuel id of this program is translated into the tax interface's own code.
    JsonPut(doc, QStringLiteral("fuel_type_code"), VhcTaxFuelTypeCode(FuelId()));
    // The code is found from the entry's text, not from its index.
    JsonPut(doc, QStringLiteral("exhaust_emission_standard_code"),
            VhcEmissionStandardCode(cmbEXHAUST_EMISSION_STANDARD->currentText()));
    JsonPut(doc, QStringLiteral("engine_cylinder_capacity"), cueENGINE_CYLINDER_CAPACITY->Value());
    return doc;
}

QString Tvhc_calc_reg_tax_amount_frm::Method() const
{
    return QStringLiteral("VehicleInterface.get_vehicle_reg_tax_value");
}

// The two %s are filled by btnCalculateClick with the class name and then the message, so a
// translation has to keep that order.
QString Tvhc_calc_reg_tax_amount_frm::FailureText() const
{
    return GetLangText(-1,
                       QStringLiteral("Error while running \"VehicleInterface.get_vehicle_reg_tax_value\", "
                                      "interface unsuccessful!%b%b!Error %s with message %s."));
}

// The chooser opens only for a dialog on screen, a text that is not blank and no id. If it is left
// without a choice, the next time the edit loses focus it opens again. The event is still passed
// on, so the edit finishes its own handling.
bool Tvhc_calc_reg_tax_amount_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving a typed fuel name without its fuel offers the chooser.
    if (watched == cmbeFUEL && event->type() == QEvent::FocusOut && isVisible() && FuelId() == 0 &&
        !cmbeFUEL->text().trimmed().isEmpty())
        cmbeFUELButtonClick();
    return TVhcTaxCalcForm::eventFilter(watched, event);
}

// --- Property duty ---------------------------------------------------------------------------------

Tvhc_calc_property_tax_amount_frm::Tvhc_calc_property_tax_amount_frm(QWidget *owner)
    : TVhcTaxCalcForm(owner, QStringLiteral("vhc_calc_property_tax_amount_frm"),
                      GetLangText(4300454, QStringLiteral("Jármű vagyonszerzési illeték számítás")))
{
    QGridLayout *grid = Inputs();
    lbPRODUCT_DATE = InputLabel(this, "lbPRODUCT_DATE", 1004071, "Gyártási év");
    dePRODUCT_DATE = new TZDateEdit(this);
    dePRODUCT_DATE->setObjectName(QStringLiteral("dePRODUCT_DATE"));
    // Matches the unticked year-only box; its handler below runs only when the state changes, so
    // the starting state has to be set here.
    dePRODUCT_DATE->SetDatePart(dpYear | dpMonth);
    cb_product_date_only_year = new QCheckBox(GetLangText(4300052, QStringLiteral("csak év")), this);
    cb_product_date_only_year->setObjectName(QStringLiteral("cb_product_date_only_year"));
    lbENGINE_POWER_KW = InputLabel(this, "lbENGINE_POWER_KW", 4300460, "Teljesítmény");
    cueENGINE_POWER_KW = WholeNumberEdit(this, "cueENGINE_POWER_KW", false);
    lbPROPERTY_TAX_AMOUNT = InputLabel(this, "lbPROPERTY_TAX_AMOUNT", 4300462, "Illeték");
    cuePROPERTY_TAX_AMOUNT = WholeNumberEdit(this, "cuePROPERTY_TAX_AMOUNT", true);

    grid->addWidget(lbPRODUCT_DATE, 0, 0);
    grid->addWidget(dePRODUCT_DATE, 0, 1);
    grid->addWidget(cb_product_date_only_year, 0, 2);
    grid->addWidget(lbENGINE_POWER_KW, 1, 0);
    grid->addWidget(cueENGINE_POWER_KW, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("kW"), this), 1, 2);
    grid->addWidget(lbPROPERTY_TAX_AMOUNT, 2, 0);
    grid->addWidget(cuePROPERTY_TAX_AMOUNT, 2, 1, 1, 2);
    SetResultControls(lbPROPERTY_TAX_AMOUNT, cuePROPERTY_TAX_AMOUNT);
    // The category needs no such mark, since a button is checked from the start.
    for (QWidget *required : std::initializer_list<QWidget *>{dePRODUCT_DATE, cueENGINE_POWER_KW})
        MarkRequiredControl(required);

    connect(cb_product_date_only_year, &QCheckBox::toggled, this,
            [this](bool on) { dePRODUCT_DATE->SetDatePart(on ? dpYear : dpYear | dpMonth); });
}

// Takes a year or a year with a month. If the clock says 2024, an empty text is handled as "2024"
// and ticks the year-only box.
void Tvhc_calc_property_tax_amount_frm::SetProductDate(const QString &text)
{
    const QString given =
        text.trimmed().isEmpty() ? QString::number(qiro::ClockNow().date().year()) : text.trimmed();
    // Goes before the date, so that the edit already has the right date parts when its value
    // arrives.
    cb_product_date_only_year->setChecked(Tdata_mod::IsYearOnlyText(given));
    const QDate date = Tdata_mod::ParseYearMonth(given);
    // Text that cannot be parsed leaves the edit empty; InputsComplete is then false and the
    // dialog opens without calculating.
    dePRODUCT_DATE->SetDate(date.isValid() ? qiro::ToDateTime(date) : NoDate);
}

// Asks for the same inputs as CheckInputs, but without messages.
bool Tvhc_calc_property_tax_amount_frm::InputsComplete() const
{
    return CategoryCode() >= 0 && dePRODUCT_DATE->Date() != NoDate && cueENGINE_POWER_KW->Value() > 0;
}

// Follows the order of the form and stops at the first gap.
bool Tvhc_calc_property_tax_amount_frm::CheckInputs()
{
    if (CategoryCode() < 0)
        return Refuse(lbVEHICLE_CATEGORY, rbtnVEHICLE_CATEGORY_PASSENGER_VEHICLE);
    if (dePRODUCT_DATE->Date() == NoDate)
        return Refuse(lbPRODUCT_DATE, dePRODUCT_DATE);
    if (cueENGINE_POWER_KW->Value() == 0)
        return Refuse(lbENGINE_POWER_KW, cueENGINE_POWER_KW);
    return true;
}

QVariant Tvhc_calc_property_tax_amount_frm::BuildRequest() const
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("vehicle_category_code"), ServerCategoryCode());
    // What goes out under this key is worked out from the production date together with today's
    // date, not read from the date edit alone.
    JsonPut(doc, QStringLiteral("product_year"),
            VhcProductYears(qiro::ToQDate(dePRODUCT_DATE->Date()), qiro::ClockNow().date()));
    JsonPut(doc, QStringLiteral("engine_power_kw"), cueENGINE_POWER_KW->Value());
    return doc;
}

QString Tvhc_calc_property_tax_amount_frm::Method() const
{
    return QStringLiteral("VehicleInterface.get_vehicle_property_tax_value");
}

// Takes the class name and the message in that order, like the text of the other calculator.
QString Tvhc_calc_property_tax_amount_frm::FailureText() const
{
    return GetLangText(
        -1, QStringLiteral("Error while running \"VehicleInterface.get_vehicle_property_tax_value\", "
                           "interface unsuccessful!%b%b!Error %s with message %s."));
}

// --- Openers ---------------------------------------------------------------------------------------

bool ShowVhcRegTaxAmountCalc(TVhcTaxCalc &request)
{
    // Without an owner in the request the dialog attaches to the active window.
    Tvhc_calc_reg_tax_amount_frm f(request.owner ? request.owner : QApplication::activeWindow());
    f.SetCategoryCode(request.vehicleKind);
    f.SetFuel(request.fuelName, request.fuelId);
    f.cueENGINE_CYLINDER_CAPACITY->SetValue(request.cylinderCapacity);
    // Goes in before the standard is set: the change handler finds the combo box's first entry
    // selected and does nothing, so the class cannot override the standard taken from the request.
    // The class has a say only in later changes, when no standard is selected.
    f.ebENVIRONMENT_RATE->setText(request.environmentRate);
    // A request without a standard starts from "Euro 6"; this applies to a blank one, not to an
    // unknown one.
    const QString standard =
        request.exhaustStandard.trimmed().isEmpty() ? QStringLiteral("Euro 6") : request.exhaustStandard;
    // A standard the list does not know selects none, so that the class can choose one.
    f.cmbEXHAUST_EMISSION_STANDARD->setCurrentIndex(int(VhcEmissionStandards().indexOf(standard)));
    // The amount waits in the hidden result edit and does not count as calculated.
    f.cueREG_TAX_AMOUNT->SetValue(request.amount);
    // Calculates before exec(), so the dialog opens with its result, and an error message appears
    // ahead of the dialog.
    if (f.InputsComplete())
        f.btnCalculateClick();
    if (f.exec() != QDialog::Accepted)
        return false;
    // This is the dialog's own code from 0 to 3, so it can differ from the code passed in, which
    // went through VhcTaxCategoryOf.
    request.vehicleKind = f.CategoryCode();
    request.fuelName = f.cmbeFUEL->text();
    request.fuelId = f.FuelId();
    request.cylinderCapacity = f.cueENGINE_CYLINDER_CAPACITY->Value();
    request.environmentRate = f.ebENVIRONMENT_RATE->text();
    request.exhaustStandard = f.cmbEXHAUST_EMISSION_STANDARD->currentText();
    request.amount = f.Result();
    return true;
}

bool ShowVhcPropertyTaxCalc(TVhcTaxCalc &request)
{
    // The same sequence as for the registration tax: fill, calculate if complete, run, and copy
    // back on acceptance only.
    Tvhc_calc_property_tax_amount_frm f(request.owner ? request.owner : QApplication::activeWindow());
    f.SetCategoryCode(request.vehicleKind);
    f.SetProductDate(request.productDate);
    f.cueENGINE_POWER_KW->SetValue(request.powerKw);
    f.cuePROPERTY_TAX_AMOUNT->SetValue(request.amount);
    if (f.InputsComplete())
        f.btnCalculateClick();
    if (f.exec() != QDialog::Accepted)
        return false;
    request.vehicleKind = f.CategoryCode();
    // The text goes back as the date edit shows it, and SetProductDate has to be able to read it
    // when the request is used again.
    request.productDate = f.dePRODUCT_DATE->text();
    request.powerKw = f.cueENGINE_POWER_KW->Value();
    request.amount = f.Result();
    return true;
}
