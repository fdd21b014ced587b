/*
 * Lets the user list and edit a partner's addresses on a card page, backed by an in-memory table
 * that Load fills from the database and WriteAddresses later stores under a version id. Editing
 * happens in a modal form that works directly on that table and reaches the database only for
 * lookups. The table's id field ties grid row, form and record together, and a null cus_address_id
 * marks a row added or changed since loading. That mark, plus a count of deletions, tells the card
 * whether a new version is needed. Load must run before the other table operations, which do
 * nothing on a closed table.
 */
#include "partners/customeraddresses.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/controlhooks.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "masterdata/registers/countrycode.h"
#include "partners/customerpages.h"
#include "partners/partnercodelists.h"
#include "partners/partnersearchhooks.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace qiro::partners;

namespace {

// The values the duplicate check compares, in the list's column names.
const char *const caCompared[] = {"cus_display_name", "cus_postcode", "cus_city", "cus_address",
                                  "memo",             "cus_address_type", "cus_address_type_id", "country_code",
                                  "country_code_id",  "county",           "county_id"};

// A maxLength of 0 leaves the field's length limit alone, as the country and county fields do. The
// custom value holds the id of the chosen record, and 0 stands for no choice.
TZComboEdit *caCombo(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new TZComboEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->SetCustomValue(0);
    return e;
}

// A result of 0 or less means that the field's text, if it has one, is not backed by a chosen
// record.
int caKey(const TZComboEdit *e)
{
    return e->CustomValue().toInt();
}

// Null becomes an empty string, so a null column and an empty input field compare as equal in
// findSame.
QString caText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// Snapshot of the form's fields as strings. Position i belongs to column caCompared[i], so the two
// orders must stay the same. A further field also needs the array size and the loop bound in
// findSame raised, and an id column has to join the positions compared as numbers there.
struct Tcus_address_insupd_frm::Values
{
    QString v[11];
};

Tcus_address_insupd_frm::Tcus_address_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("cus_address_insupd_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Partner címek")));
    ce_cus_address_type = caCombo(this, "ce_cus_address_type", 40);
    e_name = new TZEdit(this);
    e_name->setObjectName(QStringLiteral("e_name"));
    e_name->setMaxLength(255);
    cb_use_default_customer_name = new TZCheckBox(
        GetLangText(0, QStringLiteral("Partner alapértelmezett megnevezésének használata")), this);
    cb_use_default_customer_name->setObjectName(QStringLiteral("cb_use_default_customer_name"));
    ce_postcode = caCombo(this, "ce_postcode", 10);
    ce_domiciliation = caCombo(this, "ce_domiciliation", 50);
    e_address = new TZEdit(this);
    e_address->setObjectName(QStringLiteral("e_address"));
    e_address->setMaxLength(255);
    ce_country = caCombo(this, "ce_country", 0);
    ce_county = caCombo(this, "ce_county", 0);
    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setMaximumHeight(70);
    b_ok = CardPageButton(this, "b_ok", 1000035, "&Rendben");
    b_ok->setDefault(true);
    b_cancel = CardPageButton(this, "b_cancel", 1000036, "Mégsem");
    auto *g = new QGridLayout;
    int row = 0;
    // Puts a caption and its field on the next grid row. The shared row counter advances here and
    // at the checkbox, so the call order is the order on screen. The label is named after the
    // field, e.g. l_e_name, which requires the field's object name to be set beforehand.
    const auto add = [&](const char *caption, QWidget *field) {
        auto *label = new QLabel(GetLangText(0, QString::fromUtf8(caption)), this);
        label->setObjectName(QStringLiteral("l_") + field->objectName());
        label->setBuddy(field);
        g->addWidget(label, row, 0);
        g->addWidget(field, row++, 1);
    };
    add("Cím típus", ce_cus_address_type);
    add("Megnevezés", e_name);
    // The checkbox carries its own text, so it takes only the field column, right under the name
    // it controls.
    g->addWidget(cb_use_default_customer_name, row++, 1);
    add("Irányítószám", ce_postcode);
    add("Város", ce_domiciliation);
    add("Cím", e_address);
    add("Ország", ce_country);
    add("Megye", ce_county);
    add("Megjegyzés", memo);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(buttons);
    resize(520, 360);
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cb_use_default_customer_name, &QAbstractButton::clicked, this,
            [this] { cb_use_default_customer_nameClick(); });
    connect(ce_cus_address_type, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_cus_address_typeButtonClick(); });
    connect(ce_country, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_countryButtonClick(); });
    connect(ce_county, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_countyButtonClick(); });
    connect(ce_postcode, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_postcodeButtonClick(false); });
    connect(ce_domiciliation, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_postcodeButtonClick(true); });
    // Typing clears the chosen key (and the type's code).
    connect(ce_cus_address_type, &QLineEdit::textEdited, this, [this] {
        // Qt emits textEdited for user input but not for setText, so Prepare and the choosers can
        // set a text together with its key without this handler wiping the key again.
        ce_cus_address_type->SetCustomValue(0);
        m_typeCode.clear();
    });
    // The lambda copies the pointer e, because the loop variable is gone by the time the signal
    // arrives.
    for (TZComboEdit *e : {ce_country, ce_county})
        connect(e, &QLineEdit::textEdited, this, [e] { e->SetCustomValue(0); });
    connect(ce_postcode, &QLineEdit::textEdited, this, [this] { ce_postcodeChange(); });
    // These five fields react to losing focus, which eventFilter handles: postcode and city look
    // each other up, while the other three insist on a chosen record.
    for (QWidget *w : {static_cast<QWidget *>(ce_cus_address_type), static_cast<QWidget *>(ce_country),
                       static_cast<QWidget *>(ce_county), static_cast<QWidget *>(ce_postcode),
                       static_cast<QWidget *>(ce_domiciliation)})
        w->installEventFilter(this);
}

Tcus_address_insupd_frm::~Tcus_address_insupd_frm() = default;

// Mode 0 adds a row, 1 modifies and 2 only shows the row whose id is currentId. The list is kept
// as a plain pointer and is not owned, so it must outlive the form. Call this before exec, since
// the OK handler uses the list without a null check.
void Tcus_address_insupd_frm::Prepare(int mode, const QString &defaultName, TZMemTable *list, int currentId)
{
    m_mode = mode;
    m_defaultName = defaultName;
    m_list = list;
    m_currentId = currentId;
    setWindowTitle(mode == 2 ? GetLangText(2102270, QStringLiteral("Partner cím megtekintése"))
                             : GetLangText(2102268, QStringLiteral("Partner címek")));
    // Starting state for a new address, and also for a stored row without a name of its own:
    // checkbox on and the partner's name shown.
    cb_use_default_customer_name->setChecked(true);
    e_name->setText(defaultName);
    // In mode 0 the lookup is skipped, so the fields stay blank apart from the name. Otherwise
    // Locate also moves the list's cursor to the row, and the reads below depend on that.
    if (mode != 0 && list->Locate(QStringLiteral("id"), currentId, TLocateOptions())) {
        const auto f = [list](const char *name) { return caText(list->FieldByName(QString::fromLatin1(name))->Value()); };
        const auto key = [list](const char *name) { return list->FieldByName(QString::fromLatin1(name))->AsInteger(); };
        // A blank cus_name means that the address follows the partner's name. With cus_name empty
        // and default name "Alfa" the box stays checked and "Alfa" is shown; with "Raktár" stored,
        // the box is cleared and "Raktár" appears.
        if (!f("cus_name").trimmed().isEmpty()) {
            cb_use_default_customer_name->setChecked(false);
            e_name->setText(f("cus_name"));
        }
        ce_postcode->setText(f("cus_postcode"));
        ce_domiciliation->setText(f("cus_city"));
        e_address->setText(f("cus_address"));
        memo->setPlainText(f("memo"));
        ce_cus_address_type->setText(f("cus_address_type"));
        ce_cus_address_type->SetCustomValue(key("cus_address_type_id"));
        ce_country->setText(f("country_code"));
        ce_country->SetCustomValue(key("country_code_id"));
        ce_county->setText(f("county"));
        ce_county->SetCustomValue(key("county_id"));
    }
    cb_use_default_customer_nameClick();
    const bool readOnly = mode == 2;
    // The combo fields are line edits too, so this loop reaches them as well as e_name. It runs
    // after the checkbox handler and therefore has to repeat the rule for e_name, or the default
    // name would become editable again.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setReadOnly(readOnly || (e == e_name && cb_use_default_customer_name->isChecked()));
    memo->setReadOnly(readOnly);
    cb_use_default_customer_name->setEnabled(!readOnly);
    for (TZComboEdit *e : {ce_cus_address_type, ce_postcode, ce_domiciliation, ce_country, ce_county})
        e->SetButtonVisible(!readOnly);
    ce_cus_address_type->setFocus();
}

// Checking the box discards a typed name in favour of the default. Clearing it keeps the current
// text as a starting point and unlocks the field, except in view mode.
void Tcus_address_insupd_frm::cb_use_default_customer_nameClick()
{
    const bool useDefault = cb_use_default_customer_name->isChecked();
    if (useDefault)
        e_name->setText(m_defaultName);
    e_name->setReadOnly(useDefault || m_mode == 2);
}

void Tcus_address_insupd_frm::ce_cus_address_typeButtonClick()
{
    QString name = ce_cus_address_type->text(), code;
    const int id = ChooseCusAddressType(caKey(ce_cus_address_type), name, code);
    // Choosing the same type again still counts when the chooser returns a code: a row opened for
    // editing brings its type id but no code, and the code is what the postal check in b_okClick
    // looks at. The same id with an empty code changes nothing.
    if (id > 0 && (id != caKey(ce_cus_address_type) || !code.isEmpty())) {
        ce_cus_address_type->setText(name);
        ce_cus_address_type->SetCustomValue(id);
        m_typeCode = code;
    }
}

void Tcus_address_insupd_frm::ce_countryButtonClick()
{
    QString name = ce_country->text(), iso;
    const int id = ChooseCountryCode(caKey(ce_country), name, false, false, iso);
    // An id of 0 or less leaves the field's text and key as they were.
    if (id > 0) {
        ce_country->setText(name);
        ce_country->SetCustomValue(id);
    }
}

void Tcus_address_insupd_frm::ce_countyButtonClick()
{
    // The county chooser is a replaceable hook. While none is installed, the user gets a message
    // and the field keeps its content.
    auto &chooser = TPartnerSearchHooks::County();
    if (!chooser) {
        AppMessageDlg(NotAvailableMessage(), mtInformation, mbOK);
        return;
    }
    QString name = ce_county->text();
    // The country's text and key go along with the current county, so the chooser knows both
    // selections.
    const int id = chooser(caKey(ce_county), ce_country->text(), name, caKey(ce_country));
    if (id > 0) {
        ce_county->setText(name);
        ce_county->SetCustomValue(id);
    }
}

// Serves the buttons of both the postcode and the city field. byCity decides which of the two
// texts is handed over as the starting value; the other one stays empty in the request.
void Tcus_address_insupd_frm::ce_postcodeButtonClick(bool byCity)
{
    auto &chooser = TPartnerSearchHooks::Postcode();
    if (!chooser) {
        AppMessageDlg(NotAvailableMessage(), mtInformation, mbOK);
        return;
    }
    TPartnerPostcode p;
    p.countryId = caKey(ce_country);
    p.countryName = ce_country->text();
    (byCity ? p.city : p.postcode) = (byCity ? ce_domiciliation : ce_postcode)->text();
    // The same structure carries the request in and the choice out. A false result leaves the form
    // untouched.
    if (!chooser(p, !byCity))
        return;
    ce_postcode->setText(p.postcode);
    ce_domiciliation->setText(p.city);
    ce_county->setText(p.county);
    ce_county->SetCustomValue(p.countyId);
}

// Upper-case ISO code of the data module's default country, not of the country chosen on the form.
// Without a data module it is empty.
QString Tcus_address_insupd_frm::localityIso() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCountryData().country_code_iso_code.toUpper() : QString();
}

void Tcus_address_insupd_frm::ce_postcodeChange()
{
    // Postcodes hold digits only; a complete one moves on to the city.
    PostcodeTyped(ce_postcode, ce_domiciliation, localityIso());
}

// Completes the address from the postcode when the field loses focus. Without a data module, with
// a blank postcode, in view mode or when nothing is found, the form stays as typed.
void Tcus_address_insupd_frm::ce_postcodeExit()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString postcode = ce_postcode->text().trimmed();
    if (!dm || postcode.isEmpty() || m_mode == 2)
        return;
    QString town, countryName, countyName;
    int countryId = 0, countyId = 0;
    if (!dm->FindPostcode(caKey(ce_country), postcode, town, countryId, countyId, countryName, countyName))
        return;
    // A found postcode sets the country straight away, before the question about the city, so
    // answering No does not bring the earlier country back.
    ce_country->setText(countryName);
    ce_country->SetCustomValue(countryId);
    const QString city = ce_domiciliation->text().trimmed();
    // An empty city is filled without asking. A different one needs a Yes: with "Buda" typed and
    // "Budapest" found, No keeps both "Buda" and the present county. When the names already match,
    // nothing is asked and the county is left alone.
    bool replace = city.isEmpty();
    if (!replace && city != town.trimmed())
        replace = AppMessageDlg(GetLangText(1001091, QStringLiteral("City Name by Postcode")) + QStringLiteral(" \"") +
                                    town + QStringLiteral("\" ") +
                                    GetLangText(1001092, QStringLiteral("is the town/city name by postcode. Please "
                                                                        "confirm!")),
                                mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) == mrYes;
    if (replace) {
        ce_domiciliation->setText(town);
        ce_county->setText(countyName);
        ce_county->SetCustomValue(countyId);
    }
}

// The reverse lookup, from city to postcode. It runs only while the postcode is blank, so a typed
// postcode is not overwritten and the two lookups do not keep replacing each other's result.
void Tcus_address_insupd_frm::ce_domiciliationExit()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString city = ce_domiciliation->text().trimmed();
    if (!dm || city.isEmpty() || !ce_postcode->text().trimmed().isEmpty() || m_mode == 2)
        return;
    QString postcode, countryName, countyName;
    int countryId = 0, countyId = 0;
    if (!dm->FindZipByTown(caKey(ce_country), postcode, city, countryId, countyId, countryName, countyName))
        return;
    ce_country->setText(countryName);
    ce_country->SetCustomValue(countryId);
    ce_postcode->setText(postcode);
    ce_county->setText(countyName);
    ce_county->SetCustomValue(countyId);
}

bool Tcus_address_insupd_frm::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed here and still goes on to the base class, so the field finishes
    // its own focus handling. The visibility test further down keeps a chooser from opening while
    // the field is hidden.
    if (event->type() == QEvent::FocusOut && m_mode != 2 && LeftWithinWindow(event)) {
        if (watched == ce_postcode)
            ce_postcodeExit();
        else if (watched == ce_domiciliation)
            ce_domiciliationExit();
        // Text without a chosen key opens the chooser.
        else if (auto *e = qobject_cast<TZComboEdit *>(watched);
                 e && (e == ce_cus_address_type || e == ce_country || e == ce_county) && isVisible() &&
                 !e->text().trimmed().isEmpty() && caKey(e) <= 0)
            e->ClickButton();
    }
    return TZForm::eventFilter(watched, event);
}

// The order below has to follow caCompared. Keys are written as decimal text, so a country that
// was not chosen gives "0", the same form findSame produces for a null key column.
Tcus_address_insupd_frm::Values Tcus_address_insupd_frm::values() const
{
    Values v;
    const QString texts[] = {e_name->text(),
                             ce_postcode->text(),
                             ce_domiciliation->text(),
                             e_address->text(),
                             memo->toPlainText(),
                             ce_cus_address_type->text(),
                             QString::number(caKey(ce_cus_address_type)),
                             ce_country->text(),
                             QString::number(caKey(ce_country)),
                             ce_county->text(),
                             QString::number(caKey(ce_county))};
    std::copy(std::begin(texts), std::end(texts), v.v);
    return v;
}

// Whether another row than the edited one (otherRowsOnly) or the edited row itself
// holds the values.
bool Tcus_address_insupd_frm::findSame(const Values &v, bool otherRowsOnly) const
{
    const TField *idField = m_list->FindField(QStringLiteral("id"));
    for (int r = 0; r < m_list->RecordCount(); ++r) {
        // For a new address no row counts as the edited one, so with otherRowsOnly set the whole
        // list is compared.
        const bool edited = m_mode != 0 && m_list->ValueAt(r, idField).toInt() == m_currentId;
        // Skips the rows that were not asked for: the edited row when otherRowsOnly is true, the
        // others when it is false.
        if (edited == otherRowsOnly)
            continue;
        // All eleven values must match exactly, including case and surrounding spaces; the first
        // difference ends the comparison of this row.
        bool same = true;
        for (int i = 0; same && i < 11; ++i) {
            QString value = caText(m_list->ValueAt(r, m_list->FindField(QLatin1String(caCompared[i]))));
            // Keys compare as numbers: a missing key is 0.
            if (i == 6 || i == 8 || i == 10)
                value = QString::number(value.toInt());
            same = value == v.v[i];
        }
        if (same)
            return true;
    }
    return false;
}

// Shows the warning, moves the focus to the field concerned and, when a row is being edited, puts
// the list's cursor back on it. The form stays open because neither accept nor reject is called.
bool Tcus_address_insupd_frm::refuse(const QString &message, QWidget *focus)
{
    AppMessageDlg(message, mtWarning, mbOK);
    focus->setFocus();
    if (m_mode != 0)
        m_list->Locate(QStringLiteral("id"), m_currentId, TLocateOptions());
    return false;
}

// Validates, then writes the row into the list. The checks run from the type through the postal
// rule and the required texts to the duplicate search, and the first failure stops with its own
// message and focus. The list is modified only after all of them pass.
void Tcus_address_insupd_frm::b_okClick()
{
    // In view mode OK merely closes the form, so Changed stays false.
    if (m_mode == 2) {
        reject();
        return;
    }
    const QString required = GetLangText(2205198, QStringLiteral("%s kötelező!"));
    // The key is tested and not the text, so a type that was typed but not chosen from the list is
    // refused.
    if (caKey(ce_cus_address_type) < 1) {
        refuse(FormatB(required, {GetLangText(0, QStringLiteral("Cím típus"))}), ce_cus_address_type);
        return;
    }
    // One postal address at most.
    if (m_typeCode == QLatin1String("post")) {
        // The rows carry a type id but no code, so the search compares ids with the chosen postal
        // type. In edit mode the row itself is left out, otherwise it would collide with its own
        // type.
        const TField *type = m_list->FindField(QStringLiteral("cus_address_type_id"));
        const TField *id = m_list->FindField(QStringLiteral("id"));
        for (int r = 0; r < m_list->RecordCount(); ++r)
            if (m_list->ValueAt(r, type).toInt() == caKey(ce_cus_address_type) &&
                (m_mode == 0 || m_list->ValueAt(r, id).toInt() != m_currentId)) {
                refuse(GetLangText(1011349, QStringLiteral("Customer address type duplicated !")), ce_cus_address_type);
                return;
            }
    }
    // Table order decides which missing field is reported first. Text made up only of spaces
    // counts as missing.
    const struct
    {
        QWidget *field;
        QString text;
        const char *caption;
    } requiredFields[] = {{e_name, e_name->text(), "Megnevezés"},
                          {ce_postcode, ce_postcode->text(), "Irányítószám"},
                          {ce_domiciliation, ce_domiciliation->text(), "Város"},
                          {e_address, e_address->text(), "Cím"}};
    for (const auto &f : requiredFields)
        if (f.text.trimmed().isEmpty()) {
            refuse(FormatB(required, {GetLangText(0, QString::fromUtf8(f.caption))}), f.field);
            return;
        }
    const Values v = values();
    if (findSame(v, true)) {
        refuse(GetLangText(-30128, QStringLiteral("Van már ugyanilyen paraméterekkel rendelkező adat.")),
               ce_cus_address_type);
        return;
    }
    // An unchanged row stores nothing.
    if (m_mode == 1 && findSame(v, false)) {
        // Closes without setting m_changed. The row keeps its cus_address_id, so pressing OK on an
        // untouched address does not ask for a new version.
        accept();
        return;
    }
    if (m_mode == 1) {
        // Edit works on the current record, so the cursor has to be put on the edited row first.
        m_list->Locate(QStringLiteral("id"), m_currentId, TLocateOptions());
        m_list->Edit();
    } else {
        // A new row gets the highest id in the list plus one: ids 3 and 12 give 13, and an empty
        // list gives 1. This number only identifies the row inside the list; WriteAddresses does
        // not send it.
        int next = 0;
        const TField *id = m_list->FindField(QStringLiteral("id"));
        for (int r = 0; r < m_list->RecordCount(); ++r)
            next = qMax(next, m_list->ValueAt(r, id).toInt());
        m_list->Append();
        m_list->FieldByName(QStringLiteral("id"))->SetValue(next + 1);
        m_currentId = next + 1;
    }
    // Writes one field of the row now being edited or appended. The first call clears
    // cus_address_id even for an existing row, which is how NeedsNewVersion recognises the change.
    // A null cus_name records that the partner's default name applies, while cus_display_name
    // holds the name as shown.
    const auto set = [this](const char *field, const QVariant &value) {
        m_list->FieldByName(QString::fromLatin1(field))->SetValue(value);
    };
    // Country and county are optional, so a key of 0 is stored as null. The type key needs no such
    // step, having been checked to be at least 1.
    const auto key = [](const TZComboEdit *e) { return caKey(e) > 0 ? QVariant(caKey(e)) : QVariant(); };
    set("cus_address_id", QVariant());
    set("cus_name", cb_use_default_customer_name->isChecked() ? QVariant() : QVariant(e_name->text()));
    set("cus_display_name", e_name->text());
    set("cus_postcode", ce_postcode->text());
    set("cus_city", ce_domiciliation->text());
    set("cus_address", e_address->text());
    set("memo", memo->toPlainText());
    set("cus_address_type", ce_cus_address_type->text());
    set("cus_address_type_id", caKey(ce_cus_address_type));
    set("country_code", ce_country->text());
    set("country_code_id", key(ce_country));
    set("county", ce_county->text());
    set("county_id", key(ce_county));
    // After an insert the cursor rests on the new row, and the card page reads the new id from
    // there.
    m_list->Post();
    m_changed = true;
    accept();
}

bool EditCusAddress(int mode, const QString &defaultName, TZMemTable *list, int currentId, QWidget *owner)
{
    Tcus_address_insupd_frm f(owner);
    f.Prepare(mode, defaultName, list, currentId);
    f.exec();
    // The dialog's result code is not enough, because OK on an unchanged row also accepts. Changed
    // is true only when a row was really written.
    return f.Changed();
}

// --- The card page -----------------------------------------------------------------------

TCusAddressPage::TCusAddressPage(QWidget *parent) : QWidget(parent)
{
    // The view reads m_list through m_source, so records posted by the editor form show up in the
    // grid without being copied.
    setObjectName(QStringLiteral("ts_cus_address"));
    m_list = std::make_unique<TZMemTable>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_list.get());
    tv_cus_address = new TZcxGridDBTableView(this);
    tv_cus_address->setObjectName(QStringLiteral("tv_cus_address"));
    // Cells cannot be edited in place; changes go through the editor form and its checks.
    tv_cus_address->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, caption] :
         {std::pair{"cus_address_type", "Cím típus"}, std::pair{"cus_display_name", "Megnevezés"},
          std::pair{"cus_postcode", "Ir.szám"}, std::pair{"cus_city", "Város"}, std::pair{"cus_address", "Cím"},
          std::pair{"country_code", "Ország"}, std::pair{"county", "Megye"}}) {
        TZcxGridDBColumn *c = tv_cus_address->CreateColumn();
        c->SetFieldName(QString::fromLatin1(field));
        c->SetCaption(GetLangText(0, QString::fromUtf8(caption)));
    }
    tv_cus_address->SetDataSource(m_source.get());
    tv_cus_address->installEventFilter(this);
    b_cus_address_insert = CardPageButton(this, "b_cus_address_insert", 1000032, "Új");
    b_cus_address_update = CardPageButton(this, "b_cus_address_update", 1000033, "Módosít");
    b_cus_address_delete = CardPageButton(this, "b_cus_address_delete", 1000034, "Töröl");
    b_cus_address_show = CardPageButton(this, "b_cus_address_show", 0, "Megtekint");
    auto *buttons = new QVBoxLayout;
    for (TZButton *b : {b_cus_address_insert, b_cus_address_update, b_cus_address_delete, b_cus_address_show})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(tv_cus_address, 1);
    layout->addLayout(buttons);
    connect(b_cus_address_insert, &QPushButton::clicked, this, [this] { b_cus_address_insertClick(0); });
    connect(b_cus_address_update, &QPushButton::clicked, this, [this] { b_cus_address_insertClick(1); });
    connect(b_cus_address_show, &QPushButton::clicked, this, [this] { b_cus_address_insertClick(2); });
    connect(b_cus_address_delete, &QPushButton::clicked, this, [this] { b_cus_address_deleteClick(); });
    connect(tv_cus_address, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { SetButtons(); });
    // A double click calls the handler directly and not through the button, so the enabled state
    // is tested first.
    connect(tv_cus_address, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_cus_address_show->isEnabled())
            b_cus_address_insertClick(2);
    });
    // The list is still closed, so there is no current row and the buttons that need one start
    // disabled.
    SetButtons();
}

TCusAddressPage::~TCusAddressPage() = default;

// Replaces the list with the stored addresses of versionId and resets the deletion count, so
// unsaved changes on the page are dropped.
void TCusAddressPage::Load(int versionId, const QString &partnerName)
{
    m_partnerName = partnerName;
    DeletedAddressCount = 0;
    TZRpcClientDBQuery q;
    q.SetSession(CardPageSession());
    // The stored key is selected twice: cus_address_id is cleared on editing, while id keeps
    // identifying the row in the list. cus_display_name falls back to the partner's name: with
    // cus_name null and partner "Alfa" the grid shows "Alfa", and cus_name itself stays null.
    q.SetSql({QStringLiteral("select cus_address_id, cus_address_id id, cus_address_type_id, country_code_id, "
                             "county_id, cus_name,"),
              QStringLiteral("       cus_postcode, cus_city, cus_address, memo, nvl(cus_name, :pcus_name) "
                             "cus_display_name,"),
              QStringLiteral("       paramsname('cus_address_type', null, cus_address_type_id) cus_address_type,"),
              QStringLiteral("       paramsname('country_code', null, country_code_id) country_code,"),
              QStringLiteral("       paramsname('county', null, county_id) county"),
              QStringLiteral("  from cus_address where cus_id = :cusid"),
              QStringLiteral(" order by cus_address_type, cus_postcode")});
    CardPageBind(&q, "cusid", versionId);
    CardPageBind(&q, "pcus_name", partnerName);
    // The list's own structure: the lengths the editor allows, whatever the rows hold.
    if (m_list->Active())
        m_list->Close();
    m_list->FieldDefs().Clear();
    // Each name defined here and below must also be a column of the query, because the copy loop
    // looks up both sides by the same name.
    for (const char *key : {"cus_address_id", "id", "cus_address_type_id", "country_code_id", "county_id"})
        m_list->FieldDefs().Add(QString::fromLatin1(key), ftInteger);
    for (const auto &[name, size] : {std::pair{"cus_name", 255}, std::pair{"cus_postcode", 10},
                                     std::pair{"cus_city", 50}, std::pair{"cus_address", 255}, std::pair{"memo", 1024},
                                     std::pair{"cus_display_name", 255}, std::pair{"cus_address_type", 255},
                                     std::pair{"country_code", 255}, std::pair{"county", 255}})
        m_list->FieldDefs().Add(QString::fromLatin1(name), ftString, size);
    m_list->Open();
    // An error is reported to the user and not passed on. The list is already open by then, so the
    // page goes on with the rows copied so far, possibly none.
    try {
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            m_list->Append();
            for (int f = 0; f < m_list->FieldDefs().Count(); ++f) {
                const QString name = m_list->FieldDefs().Items(f).Name;
                m_list->FieldByName(name)->SetValue(q.FieldByName(name)->Value());
            }
            m_list->Post();
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    if (m_list->Active() && !m_list->IsEmpty())
        tv_cus_address->SetFocusedRowIndex(0);
    SetButtons();
}

// Supplies what the list cannot tell: whether the card is being edited, whether it is in linked
// mode and which partner it shows. The name given here becomes the default in the editor form. The
// rows are not reloaded.
void TCusAddressPage::SetCardState(bool editing, bool linkedMode, int cusId, const QString &partnerName)
{
    m_editing = editing;
    m_linkedMode = linkedMode;
    m_cusId = cusId;
    m_partnerName = partnerName;
    SetButtons();
}

// Id of the focused row, or 0 when the list is closed, the grid is empty or no row has the focus.
int TCusAddressPage::currentId() const
{
    if (!m_list->Active() || tv_cus_address->RowCount() == 0 || tv_cus_address->FocusedRowIndex() < 0)
        return 0;
    // A grid row number is not used as a record number: RowPosition translates it to the position
    // in the list, and a negative answer counts as no row.
    const int at = tv_cus_address->RowPosition(tv_cus_address->FocusedRowIndex());
    return at < 0 ? 0 : m_list->ValueAt(at, m_list->FindField(QStringLiteral("id"))).toInt();
}

// Besides enabling buttons, this moves the list's cursor to the focused row. Modify, delete and
// show need a row with an address type. Insert needs no row, but requires edit mode, a partner id
// other than 0 and no linked mode.
void TCusAddressPage::SetButtons()
{
    bool typed = false;
    if (const int id = currentId(); id != 0 && m_list->Locate(QStringLiteral("id"), id, TLocateOptions()))
        typed = m_list->FieldByName(QStringLiteral("cus_address_type_id"))->AsInteger() > 0;
    b_cus_address_insert->setEnabled(m_editing && !m_linkedMode && m_cusId != 0);
    b_cus_address_update->setEnabled(m_editing && typed);
    b_cus_address_delete->setEnabled(m_editing && typed);
    b_cus_address_show->setEnabled(typed);
}

// Shared by insert (0), modify (1) and show (2). The test of the matching button repeats the rules
// of SetButtons for callers that do not come through a click.
void TCusAddressPage::b_cus_address_insertClick(int mode)
{
    TZButton *button = mode == 0 ? b_cus_address_insert : mode == 1 ? b_cus_address_update : b_cus_address_show;
    if (!button->isEnabled() || !m_list->Active())
        return;
    // Taken before the form opens, since the form moves the cursor and posting may change the
    // grid.
    const int before = currentId();
    if (EditCusAddress(mode, m_partnerName, m_list.get(), before, this)) {
        // The stored row stays the current one.
        const int id = mode == 0 ? m_list->FieldByName(QStringLiteral("id"))->AsInteger() : before;
        // The grid row is searched by id, because a stored address need not be at the row where it
        // was before, nor a new one at the end.
        for (int r = 0; r < tv_cus_address->RowCount(); ++r)
            if (m_list->ValueAt(tv_cus_address->RowPosition(r), m_list->FindField(QStringLiteral("id"))).toInt() == id)
                tv_cus_address->SetFocusedRowIndex(r);
    }
    SetButtons();
    tv_cus_address->setFocus();
}

void TCusAddressPage::b_cus_address_deleteClick()
{
    if (!b_cus_address_delete->isEnabled())
        return;
    if (AppMessageDlg(GetLangText(1005355, QStringLiteral("Valóban törli a kijelölt tételt?")), mtConfirmation,
                      TMsgDlgButtons(mbYes) | mbNo) != mrYes)
        return;
    if (m_list->Locate(QStringLiteral("id"), currentId(), TLocateOptions())) {
        // A deleted row leaves no trace in the list, so the counter is the only sign of it for
        // NeedsNewVersion. A row added and deleted before saving counts too.
        ++DeletedAddressCount;
        m_list->Delete();
    }
    SetButtons();
    tv_cus_address->setFocus();
}

// True after a deletion or when some row has no cus_address_id. Rows stored as 41 and 42 give
// false; once 42 is edited its cus_address_id is null, reads as 0 and gives true. A closed list
// adds nothing to the deletion count.
bool TCusAddressPage::NeedsNewVersion() const
{
    bool changed = DeletedAddressCount > 0;
    const TField *stored = m_list->Active() ? m_list->FindField(QStringLiteral("cus_address_id")) : nullptr;
    for (int r = 0; !changed && stored && r < m_list->RecordCount(); ++r)
        changed = m_list->ValueAt(r, stored).toInt() == 0;
    return changed;
}

// Hands over the answer and forgets the deletions. Added or edited rows keep their empty
// cus_address_id, so they go on reporting a change until Load reads the list again.
bool TCusAddressPage::TakeNeedsNewVersion()
{
    const bool changed = NeedsNewVersion();
    DeletedAddressCount = 0;
    return changed;
}

// Stores the whole list under versionId, unchanged rows included, as each version holds its own
// set of addresses. Errors from the procedure go to the caller, and no transaction is started or
// committed here. The list's cursor ends up past the last row.
void TCusAddressPage::WriteAddresses(TZRpcClientDBSession *session, int versionId)
{
    if (!m_list->Active())
        return;
    for (m_list->First(); !m_list->Eof(); m_list->Next()) {
        TZRpcClientDBStoredProc sp;
        sp.SetSession(session);
        sp.SetStoredProcName(QStringLiteral("INSERT_CUS_ADDRESS"));
        const auto param = [&sp](const char *name, const QVariant &value, TFieldType type) {
            sp.ParamByName(QString::fromLatin1(name)) = {QString::fromLatin1(name), type, qiro::ParamType::Input, value};
        };
        // Values go out as they are, so a null cus_name stays null and the address keeps following
        // the partner's name.
        const auto text = [this](const char *field) { return m_list->FieldByName(QString::fromLatin1(field))->Value(); };
        // AsInteger cannot tell a missing key from 0, so anything below 1 is sent as null and not
        // as an id.
        const auto key = [this](const char *field) {
            const int id = m_list->FieldByName(QString::fromLatin1(field))->AsInteger();
            return id > 0 ? QVariant(id) : QVariant();
        };
        param("pcus_id", versionId, ftInteger);
        param("pcus_name", text("cus_name"), ftString);
        param("pcus_postcode", text("cus_postcode"), ftString);
        param("pcus_city", text("cus_city"), ftString);
        param("pcus_address", text("cus_address"), ftString);
        param("pmemo", text("memo"), ftString);
        param("pcountry_code_id", key("country_code_id"), ftInteger);
        param("pcounty_id", key("county_id"), ftInteger);
        param("pcus_address_type_id", key("cus_address_type_id"), ftInteger);
        sp.ExecProc();
    }
}

// Keyboard shortcuts of the grid: Enter shows the address, Ctrl+Enter modifies it, Insert adds one
// and Delete removes the current one. They go through the buttons, so the enabled state applies to
// them as well.
bool TCusAddressPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv_cus_address && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        TZButton *button = nullptr;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            button = k->modifiers() & Qt::ControlModifier ? b_cus_address_update : b_cus_address_show;
        else if (k->key() == Qt::Key_Insert)
            button = b_cus_address_insert;
        else if (k->key() == Qt::Key_Delete)
            button = b_cus_address_delete;
        if (button) {
            if (button->isEnabled())
                button->click();
            // The key is consumed even when its button is disabled, so the grid does not act on it
            // in its own way.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
