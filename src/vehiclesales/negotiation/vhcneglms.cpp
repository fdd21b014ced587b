/*
 * Shows the lead row of the negotiation data module in edit fields and writes the fields back into
 * that row as they change. The constructor builds the widgets, connects their signals to store(),
 * and then fills them through reset() and showFromLead() while m_loading is set, so that filling
 * does not count as editing. store() rewrites the whole set of editable columns each time instead
 * of the one that changed. btnNewCusClick() turns the prospect into a partner, puts its ids into
 * the negotiation head and saves through the owning editor, whose rebuild of the sections can
 * delete this frame.
 */
#include "vehiclesales/negotiation/vhcneglms.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "vehiclesales/negotiation/vhcnegotiationdetails.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Gives null when there is no data module, the lead table is closed or it has no row, so callers
// need this one test before they touch a field. The table still belongs to the data module.
TZMemTable *nlLead()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    return m && m->mdVHC_NEG_LMS->Active() && !m->mdVHC_NEG_LMS->IsEmpty() ? m->mdVHC_NEG_LMS : nullptr;
}

// No lead, an unknown column and a null field all come back as an empty text. The callers can
// therefore fill a widget directly, but cannot tell these three cases apart.
QString nlText(const char *column)
{
    TZMemTable *lead = nlLead();
    const TField *f = lead ? lead->FindField(QLatin1String(column)) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

// showFromLead() parses BIRTHDATE with this pattern and store() formats it with the same one, for
// example "1980-05-17 00:00:00". If the two differed, a date written here would not be read back.
const char kNlDateFormat[] = "yyyy-MM-dd hh:mm:ss";

} // namespace

// The signals are connected before the fields are filled, which is why the fill at the end runs
// under m_loading. The access rules come last, since they depend on the negotiation's partner and
// on a system parameter.
TframeVhcNegotiationLMS::TframeVhcNegotiationLMS(const TVhcNegSectionArgs &args, QWidget *parent)
    : TVhcNegSectionFrame(args, 2060361, QStringLiteral("LMS"), parent)
{
    setObjectName(QStringLiteral("frameVhcNegotiationLMS"));
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    btnNewCus = new QPushButton(QStringLiteral("Create new customer"), this);
    btnNewCus->setObjectName(QStringLiteral("btnNewCus"));
    e_lead_id = new QLineEdit(this);
    e_lead_id->setObjectName(QStringLiteral("e_lead_id"));
    e_lead_id->setEnabled(false);
    auto *header = new QHBoxLayout;
    header->addWidget(btnNewCus);
    header->addWidget(e_lead_id);
    header->addStretch();
    // The cast is unchecked, so the base frame has to use a vertical box layout. Index 1 puts this
    // row below the layout's first item.
    static_cast<QVBoxLayout *>(layout())->insertLayout(1, header);

    auto *grid = new QGridLayout(pnlClientData);
    // The empty text is the null value here because nlText() returns an empty text for a null
    // column, so a lead without a code shows an empty box. The source is null when the data module
    // does not exist.
    auto lookup = [this](const char *name, TDataSource *source) {
        auto *c = new TZDBLookupComboBox(pnlClientData);
        c->setObjectName(QLatin1String(name));
        c->SetListSource(source);
        c->SetKeyField(QStringLiteral("ID"));
        c->SetListField(QStringLiteral("DESCRIPTION"));
        c->SetNullValue(QString());
        return c;
    };
    auto edit = [this](const char *name, QWidget *parent) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    auto memo = [this](const char *name) {
        auto *e = new QPlainTextEdit(pnlClientData);
        e->setObjectName(QLatin1String(name));
        e->setMaximumHeight(50);
        return e;
    };
    cbSTATE = lookup("cbSTATE", m ? m->dsFORDCZ_LMS_STATE : nullptr);
    ePRIORITY = edit("ePRIORITY", pnlClientData);
    cbLEAD_SOURCE_ID = lookup("cbLEAD_SOURCE_ID", m ? m->dsFORDCZ_LMS_SOURCE : nullptr);
    cbCAMPAIGN_ID = lookup("cbCAMPAIGN_ID", m ? m->dsFORDCZ_LMS_CAMPAIGNE : nullptr);
    cbFORM_ID = lookup("cbFORM_ID", m ? m->dsFORDCZ_LMS_FORM : nullptr);
    cbORIGIN_ID = lookup("cbORIGIN_ID", m ? m->dsFORDCZ_LMS_ORIGIN : nullptr);
    eCARD_NUMBER = edit("eCARD_NUMBER", pnlClientData);
    eJOBCARD_NUMBER = edit("eJOBCARD_NUMBER", pnlClientData);
    eRANK = edit("eRANK", pnlClientData);
    cbREJECTION_ID = lookup("cbREJECTION_ID", m ? m->dsFORDCZ_LMS_REJECTION : nullptr);
    mCUSTOMER_MEMO = memo("mCUSTOMER_MEMO");
    mINTERNAL_MEMO = memo("mINTERNAL_MEMO");
    mREJECTION_MEMO = memo("mREJECTION_MEMO");
    eCREATE_DATE = edit("eCREATE_DATE", pnlClientData);
    cbCREATED_BY = lookup("cbCREATED_BY", m ? m->dsFORDCZ_LMS_SALE_MAN : nullptr);
    eMODIFY_DATE = edit("eMODIFY_DATE", pnlClientData);
    cbMODIFY_BY = lookup("cbMODIFY_BY", m ? m->dsFORDCZ_LMS_SALE_MAN : nullptr);
    cbSELLER = lookup("cbSELLER", m ? m->dsFORDCZ_LMS_SALE_MAN : nullptr);
    cbSELLED_CAR_ID = new TZComboEdit(pnlClientData);
    cbSELLED_CAR_ID->setObjectName(QStringLiteral("cbSELLED_CAR_ID"));
    cbSELLED_CAR_ID->SetButtonVisible(false);
    // These four are filled from the lead but belong to its history: they are disabled, have no
    // connection to store(), and their columns are absent from its lists.
    for (QWidget *w : {static_cast<QWidget *>(eCREATE_DATE), static_cast<QWidget *>(cbCREATED_BY),
                       static_cast<QWidget *>(eMODIFY_DATE), static_cast<QWidget *>(cbMODIFY_BY)})
        w->setEnabled(false);
    // The position in this list decides the place in the grid, so moving an entry moves the field.
    // The sold vehicle comes last, as number nineteen.
    const QList<std::pair<const char *, QWidget *>> leadRows{
        {"LMS Álapot", cbSTATE},           {"LMS Prioritás", ePRIORITY},      {"Lead forrása", cbLEAD_SOURCE_ID},
        {"LMS kamány", cbCAMPAIGN_ID},     {"LMS Form", cbFORM_ID},           {"LMS eredete", cbORIGIN_ID},
        {"Hűségkártya száma", eCARD_NUMBER}, {"Szolgálati igazolvány sz.", eJOBCARD_NUMBER}, {"Rang", eRANK},
        {"Elutasítás oka", cbREJECTION_ID}, {"Értékesítő", cbSELLER},         {"Létrehozva", eCREATE_DATE},
        {"", cbCREATED_BY},                {"Módosítva", eMODIFY_DATE},       {"", cbMODIFY_BY},
        {"Ügyfél megjegyzése", mCUSTOMER_MEMO}, {"Értékesítő belső megjegyzése", mINTERNAL_MEMO},
        {"Elutasításhoz megjegyzés", mREJECTION_MEMO}, {"Eladott jármű", cbSELLED_CAR_ID}};
    for (int i = 0; i < leadRows.size(); ++i) {
        // Three pairs of label and field share a grid row. The seller has index 10, which gives
        // row 10 / 3 = 3, label column (10 % 3) * 2 = 2 and field column 3.
        grid->addWidget(new QLabel(QString::fromUtf8(leadRows[i].first), pnlClientData), i / 3, (i % 3) * 2);
        grid->addWidget(leadRows[i].second, i / 3, (i % 3) * 2 + 1);
    }

    pnlCustomerData = new QWidget(pnlClientData);
    pnlCustomerData->setObjectName(QStringLiteral("pnlCustomerData"));
    auto *cus = new QGridLayout(pnlCustomerData);
    e_cus_surname = edit("e_cus_surname", pnlCustomerData);
    e_cus_forname = edit("e_cus_forname", pnlCustomerData);
    e_cus_title = edit("e_cus_title", pnlCustomerData);
    e_cus_tittle_suffix = edit("e_cus_tittle_suffix", pnlCustomerData);
    e_salutation = edit("e_salutation", pnlCustomerData);
    e_address = edit("e_address", pnlCustomerData);
    e_city = edit("e_city", pnlCustomerData);
    e_postcode = edit("e_postcode", pnlCustomerData);
    e_country = edit("e_country", pnlCustomerData);
    e_country->setEnabled(false);
    e_company = edit("e_company", pnlCustomerData);
    e_ico = edit("e_ico", pnlCustomerData);
    e_position = edit("e_position", pnlCustomerData);
    e_mobile = edit("e_mobile", pnlCustomerData);
    e_email = edit("e_email", pnlCustomerData);
    gb_gender = new QGroupBox(QStringLiteral("Partner neme"), pnlCustomerData);
    auto *genders = new QHBoxLayout(gb_gender);
    rb_male = new QRadioButton(QStringLiteral("Férfi"), gb_gender);
    rb_female = new QRadioButton(QStringLiteral("Nő"), gb_gender);
    genders->addWidget(rb_male);
    genders->addWidget(rb_female);
    deBirthDate = new TZDateEdit(pnlCustomerData);
    deBirthDate->setObjectName(QStringLiteral("deBirthDate"));
    chk_company = new QCheckBox(QStringLiteral("Firm flag"), pnlCustomerData);
    chk_company->setObjectName(QStringLiteral("chk_company"));
    const QList<std::pair<const char *, QWidget *>> cusRows{
        {"Surname", e_cus_surname}, {"Forename", e_cus_forname}, {"Tittle", e_cus_title},
        {"Tittle suffix", e_cus_tittle_suffix}, {"Salutation", e_salutation}, {"", gb_gender},
        {"Birth day", deBirthDate}, {"Address", e_address}, {"City", e_city}, {"Postcode", e_postcode},
        {"Country", e_country}, {"", chk_company}, {"Company", e_company}, {"ICO", e_ico}, {"Position", e_position},
        {"Mobile number", e_mobile}, {"E-mail", e_email}};
    for (int i = 0; i < cusRows.size(); ++i) {
        cus->addWidget(new QLabel(QString::fromUtf8(cusRows[i].first), pnlCustomerData), i / 3, (i % 3) * 2);
        cus->addWidget(cusRows[i].second, i / 3, (i % 3) * 2 + 1);
    }
    // Nineteen pairs fill rows 0 to 6, so row 7 is the first free one; with more than 21 pairs
    // this row number has to grow. The span of 6 covers the three label and field pairs of a row.
    grid->addWidget(pnlCustomerData, 7, 0, 1, 6);

    // Every lead and prospect field writes the lead row at once; so do the firm flag and the
    // birth date, so that they are never lost when nothing else changes.
    for (TZDBLookupComboBox *c : {cbSTATE, cbLEAD_SOURCE_ID, cbCAMPAIGN_ID, cbFORM_ID, cbORIGIN_ID, cbREJECTION_ID,
                                  cbSELLER})
        connect(c, &TZDBLookupControl::OnKeyValueChanged, this, [this] { store(); });
    // textChanged also fires for setText() called from code, so filling these fields would write
    // the lead if m_loading did not hold store() back. The country, the two dates and the lead id
    // are missing because they are display fields.
    for (QLineEdit *e : {ePRIORITY, eCARD_NUMBER, eJOBCARD_NUMBER, eRANK, e_cus_surname, e_cus_forname, e_cus_title,
                         e_cus_tittle_suffix, e_salutation, e_address, e_city, e_postcode, e_company, e_ico,
                         e_position, e_mobile, e_email})
        connect(e, &QLineEdit::textChanged, this, [this] { store(); });
    for (QPlainTextEdit *e : {mCUSTOMER_MEMO, mINTERNAL_MEMO, mREJECTION_MEMO})
        connect(e, &QPlainTextEdit::textChanged, this, [this] { store(); });
    // Moving from one button to the other toggles both, so a single click runs store() twice. The
    // last run leaves the final choice in the row.
    for (QRadioButton *r : {rb_male, rb_female})
        connect(r, &QRadioButton::toggled, this, [this] { store(); });
    connect(chk_company, &QCheckBox::toggled, this, [this] { store(); });
    connect(deBirthDate, &TZCustomMaskEdit::OnChange, this, [this] { store(); });
    connect(btnNewCus, &QPushButton::clicked, this, [this] { btnNewCusClick(); });

    Tdata_mod *dm = Tdata_mod::Instance();
    // With the value 3 the prospect's fields and the button for a new partner stay hidden. The
    // editor tests the same value in BuildSections() to make this section's panel lower.
    const bool customerElsewhere = dm && dm->GetSysParamInt(QStringLiteral("fordcz_lms_customer_required")) == 3;
    // Without this flag the clearing in reset() would be stored into the lead row before
    // showFromLead() had read it, and just opening the section would mark the negotiation as
    // changed.
    m_loading = true;
    reset();
    showFromLead();
    softEnable(pnlClientData, clientEditable());
    const bool hasPartner = GetNegotiationCusId() > 0;
    // The prospect's fields are of use as long as the negotiation has no partner; once it has one,
    // both the panel and the button that creates the partner disappear.
    pnlCustomerData->setVisible(!customerElsewhere && !hasPartner);
    btnNewCus->setVisible(!customerElsewhere && !hasPartner);
    // The button is a child of the frame and not of pnlClientData, so the softEnable() call above
    // does not reach it.
    btnNewCus->setEnabled(clientEditable());
    m_loading = false;
}

// Has to run before showFromLead(), which returns at once without a lead and leaves some widgets
// untouched for empty values. Call it with m_loading set, as clearing fires the change signals.
void TframeVhcNegotiationLMS::reset()
{
    for (TZDBLookupComboBox *c : {cbSTATE, cbLEAD_SOURCE_ID, cbCAMPAIGN_ID, cbFORM_ID, cbORIGIN_ID, cbREJECTION_ID,
                                  cbCREATED_BY, cbMODIFY_BY, cbSELLER})
        c->SetKeyValue(QString());
    for (QLineEdit *e : {ePRIORITY, eCARD_NUMBER, eJOBCARD_NUMBER, eRANK, eCREATE_DATE, eMODIFY_DATE, e_cus_surname,
                         e_cus_forname, e_cus_title, e_cus_tittle_suffix, e_salutation, e_address, e_city, e_postcode,
                         e_country, e_company, e_ico, e_position, e_mobile, e_email, e_lead_id})
        e->clear();
    for (QPlainTextEdit *e : {mCUSTOMER_MEMO, mINTERNAL_MEMO, mREJECTION_MEMO})
        e->clear();
    for (QRadioButton *r : {rb_male, rb_female}) {
        // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
        // for a moment. Otherwise an unknown gender could not be shown once a button had been
        // down.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    deBirthDate->SetDate(NoDate);
    chk_company->setChecked(false);
}

// Relies on the blank state left by reset() and on m_loading being set. The column names in these
// lists must agree with those in store(), or a value would be read from one column and written to
// another.
void TframeVhcNegotiationLMS::showFromLead()
{
    if (!nlLead())
        return;
    const QList<std::pair<TZDBLookupComboBox *, const char *>> lookups{
        {cbSTATE, "STATE"},         {cbLEAD_SOURCE_ID, "LEAD_SOURCE_ID"}, {cbCAMPAIGN_ID, "CAMPAIGN_ID"},
        {cbFORM_ID, "FORM_ID"},     {cbORIGIN_ID, "ORIGIN_ID"},           {cbREJECTION_ID, "REJECTION_ID"},
        {cbCREATED_BY, "CREATED_BY"}, {cbMODIFY_BY, "MODIFY_BY"},         {cbSELLER, "SALEMAN_ID"}};
    for (const auto &l : lookups)
        l.first->SetKeyValue(nlText(l.second));
    // Four entries here have no counterpart in store(): CREATE_DATE, MODIFY_DATE, COUNTRY and
    // LEAD_ID are shown but not written back.
    const QList<std::pair<QLineEdit *, const char *>> edits{
        {ePRIORITY, "PRIORITY"},       {eCARD_NUMBER, "CARD_NUMBER"},   {eJOBCARD_NUMBER, "JOBCARD_NUMBER"},
        {eRANK, "RANK"},               {eCREATE_DATE, "CREATE_DATE"},   {eMODIFY_DATE, "MODIFY_DATE"},
        {e_cus_surname, "SURENAME"},   {e_cus_forname, "FORENAME"},     {e_cus_title, "TITTLE"},
        {e_cus_tittle_suffix, "TITTLE_SUFFIX"}, {e_salutation, "SALUTATION"}, {e_address, "ADDRESS"},
        {e_city, "CITY"},              {e_postcode, "POSTCODE"},        {e_country, "COUNTRY"},
        {e_company, "COMPANY"},        {e_ico, "ICO"},                  {e_position, "POSITION"},
        {e_mobile, "PHONE"},           {e_email, "EMAIL"},              {e_lead_id, "LEAD_ID"}};
    for (const auto &e : edits)
        e.first->setText(nlText(e.second));
    mCUSTOMER_MEMO->setPlainText(nlText("CUSTOMER_MEMO"));
    mINTERNAL_MEMO->setPlainText(nlText("INTERNAL_MEMO"));
    mREJECTION_MEMO->setPlainText(nlText("REJECTION_MEMO"));
    const QString gender = nlText("GENDER");
    // "0" checks the first button and "10" the second. Any other text, the empty one included,
    // leaves both up.
    rb_male->setChecked(gender == QLatin1String("0"));
    rb_female->setChecked(gender == QLatin1String("10"));
    const QDateTime birth = QDateTime::fromString(nlText("BIRTHDATE"), QLatin1String(kNlDateFormat));
    // 1899-12-30 is the zero day of TDateTime and stands for no date. A text that does not parse
    // or that holds this day leaves the field as reset() emptied it.
    if (birth.isValid() && birth.date() > QDate(1899, 12, 30))
        deBirthDate->SetDate(qiro::ToDateTime(birth));
    // The comparison is exact: "True" checks the box, while a null or a differently spelled value
    // leaves it unchecked. store() writes the same spelling.
    chk_company->setChecked(nlText("FIRM_FLAG") == QLatin1String("True"));
}

// Runs at each keystroke in a connected field and writes the full set of editable columns. The
// negotiation is marked as modified after Post(), when the lead row is complete.
void TframeVhcNegotiationLMS::store()
{
    TZMemTable *lead = nlLead();
    if (m_loading || !lead)
        return;
    lead->Edit();
    // An empty text is stored as null, which nlText() turns back into an empty text on reading. A
    // column the table does not have is skipped.
    auto put = [lead](const char *column, const QString &text) {
        if (TField *f = lead->FindField(QLatin1String(column)))
            f->SetValue(text.isEmpty() ? QVariant() : QVariant(text));
    };
    const QList<std::pair<TZDBLookupComboBox *, const char *>> lookups{
        {cbSTATE, "STATE"},         {cbLEAD_SOURCE_ID, "LEAD_SOURCE_ID"}, {cbCAMPAIGN_ID, "CAMPAIGN_ID"},
        {cbFORM_ID, "FORM_ID"},     {cbORIGIN_ID, "ORIGIN_ID"},           {cbREJECTION_ID, "REJECTION_ID"},
        {cbSELLER, "SALEMAN_ID"}};
    for (const auto &l : lookups)
        put(l.second, l.first->KeyValue().toString());
    const QList<std::pair<QLineEdit *, const char *>> edits{
        {ePRIORITY, "PRIORITY"},       {eCARD_NUMBER, "CARD_NUMBER"},   {eJOBCARD_NUMBER, "JOBCARD_NUMBER"},
        {eRANK, "RANK"},               {e_cus_surname, "SURENAME"},     {e_cus_forname, "FORENAME"},
        {e_cus_title, "TITTLE"},       {e_cus_tittle_suffix, "TITTLE_SUFFIX"}, {e_salutation, "SALUTATION"},
        {e_address, "ADDRESS"},        {e_city, "CITY"},                {e_postcode, "POSTCODE"},
        {e_company, "COMPANY"},        {e_ico, "ICO"},                  {e_position, "POSITION"},
        {e_mobile, "PHONE"},           {e_email, "EMAIL"}};
    for (const auto &e : edits)
        put(e.second, e.first->text());
    put("CUSTOMER_MEMO", mCUSTOMER_MEMO->toPlainText());
    put("INTERNAL_MEMO", mINTERNAL_MEMO->toPlainText());
    put("REJECTION_MEMO", mREJECTION_MEMO->toPlainText());
    // With neither button down the text is empty, so put() stores null and the gender remains
    // unknown.
    put("GENDER", rb_male->isChecked() ? QStringLiteral("0") : rb_female->isChecked() ? QStringLiteral("10") : QString());
    // An empty birth date goes as an empty text, never as a formatted zero day.
    const TDateTime birth = deBirthDate->Date();
    // Values below 1.0 are the zero day or earlier and count as no date. 1.0 itself is 1899-12-31,
    // which is also the first day that showFromLead() accepts.
    put("BIRTHDATE", birth < 1.0 ? QString() : qiro::ToQDateTime(birth).toString(QLatin1String(kNlDateFormat)));
    // Unlike the other columns the flag does not go back to null: a lead that came without it has
    // "False" after the first change of any connected field.
    put("FIRM_FLAG", chk_company->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    lead->Post();
    markModified();
}

// Creates the partner from the lead, shows its card, links it to the negotiation head and saves. A
// customer id of 0 or less means that no partner came out of it, and nothing has been touched by
// then.
void TframeVhcNegotiationLMS::btnNewCusClick()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    if (!m || !btnNewCus->isEnabled())
        return;
    int customer = 0, contact = 0;
    m->ProcessCustomerFromLead(customer, contact);
    if (customer <= 0)
        return;
    // The new partner's card, so that its data can be completed.
    int shown = customer;
    TCustomerChooseOptions options;
    options.InitialCusId = customer;
    // The chooser works on the separate variable shown. The head gets the id in customer, so a
    // different choice made there does not change the link.
    ChooseCustomer(shown, options);
    btnNewCus->setEnabled(false);
    pnlCustomerData->setVisible(false);
    if (TZMemTable *head = m->mdVHC_NEGOTIATION; head->Active() && !head->IsEmpty()) {
        head->Edit();
        head->FieldByName(QStringLiteral("CUS_ID"))->SetValue(customer);
        // Without a contact the head keeps the CUS_CONTACT_ID it had.
        if (contact > 0)
            head->FieldByName(QStringLiteral("CUS_CONTACT_ID"))->SetValue(contact);
        head->Post();
    }
    // Copied into a local because the save below rebuilds the sections and deletes this frame;
    // after that call no member may be used.
    TfrmVhcNegotiationDetails *editor = m_args.owner;
    if (!editor)
        return;
    editor->MarkNegotiationModified(true, false);
    // The null sender tells the editor that this is not a click on its own button, so it neither
    // refreshes its header nor moves the focus. View mode alone does not prove a save, since
    // answering No also leads there; hence the additional question to Saved() below.
    editor->btnSaveClick(nullptr);
    // Only a negotiation that was written may close the editor; a refused save keeps it open.
    if (editor->Mode() == TfrmVhcNegotiationDetails::modeView && editor->Saved())
        editor->reject();
}
