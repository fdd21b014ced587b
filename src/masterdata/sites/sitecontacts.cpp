/*
 * Lets the user edit the contact, representative and signatory values of a site as one map keyed
 * by column name. A single field table drives the column list, the controls, their captions and
 * their length limits. EditSiteContactDetails builds the dialog, hands the map to Fill and, on OK,
 * replaces it with what Values reads back from the controls. A check box decides whether the
 * representative or the signatory group can be edited, and the other group is cleared. Line edits
 * are found by column in a hash; the birthday has a date control outside it.
 */
#include "masterdata/sites/sitecontacts.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "masterdata/register/masterregister.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// One value of the dialog. A null control marks the date field, which gets no line edit and
// ignores maxLength.
struct ScField
{
    const char *column;
    const char *control;
    int textId;
    const char *label;
    int maxLength;
};

// The order here is both the order on the grid and that of SiteContactColumns. Only one entry can
// have a null control, because the constructor keeps a single date edit pointer.
const ScField scFields[] = {
    {"SITE_CONTACT_FIRSTNAME", "eb_cont_firstname", 4300518, "Contact Firstname", 40},
    {"SITE_CONTACT_SURNAME", "eb_cont_surname", 4300519, "Contact Surname", 255},
    {"SITE_CONTACT_PHONE", "eb_cont_phone", 4300520, "Contact Phone", 255},
    {"SITE_REPRESENTATIVE_FIRSTNAME", "eb_ceo_firstname", 4300521, "Ceo Firstname", 50},
    {"SITE_REPRESENTATIVE_SURNAME", "eb_ceo_surname", 4300522, "Ceo Surname", 255},
    {"SITE_REPRESENTATIVE_RELATION", "eb_ceo_relation", 4300523, "Ceo Relation", 255},
    {"SITE_OFFICE_MAILBOX", "eb_office_mail", 4300524, "Office MailBox", 255},
    {"SITE_MAILBOX", "eb_mail", 4300525, "Mailbox", 1024},
    {"SITE_ACTIVITY_CODE", "eb_activity", 4300526, "Activity code", 1024},
    {"SITE_TAX_OFFICE", "eb_tax_office_no", 4300527, "Tax Office no.", 1024},
    {"SITE_TAX_OFFICE_DEPARTMENT", "eb_tax_office_region", 4300528, "Tax office region.", 1024},
    {"SITE_SIGNATORY_CODE", "eb_signatory_code", 4300529, "Signatory code", 1024},
    {"SITE_SIGNATORY_TYPE", "eb_signatory_type", 4300530, "Signatory type", 1024},
    {"SITE_SIGNATORY_NUMBER", "eb_signatory_tax_number", 4300531, "Signatory tax number", 1024},
    {"SITE_SIGNATORY_FIRSTNAME", "eb_signatory_firstname", 4300532, "Signatory Firstname", 1024},
    {"SITE_SIGNATORY_SURNAME", "eb_signatory_surname", 4300533, "Signatory Surname", 1024},
    {"SITE_SIGNATORY_COMPANY", "eb_signatory_company", 4300534, "Signatory Company", 1024},
    {"SITE_SIGNATORY_BIRTHDAY", nullptr, 4300535, "Signatory Birthday", 0},
    {"SITE_SIGNATORY_KSH_NUMBER", "eb_signatory_KSH", 4300536, "Signatory KSH", 1024},
};

// Names in this list and the next must also stand in scFields with a control: the click handler
// uses the edit it finds for them without a null test.
const char *const scRepresentative[] = {"SITE_REPRESENTATIVE_FIRSTNAME", "SITE_REPRESENTATIVE_SURNAME",
                                        "SITE_REPRESENTATIVE_RELATION"};
// The birthday is absent because it is no QLineEdit; eb_use_signatoryClick treats it separately.
const char *const scSignatory[] = {"SITE_SIGNATORY_CODE",      "SITE_SIGNATORY_TYPE",    "SITE_SIGNATORY_NUMBER",
                                   "SITE_SIGNATORY_FIRSTNAME", "SITE_SIGNATORY_SURNAME", "SITE_SIGNATORY_COMPANY",
                                   "SITE_SIGNATORY_KSH_NUMBER"};

} // namespace

const QStringList &SiteContactColumns()
{
    // Built on the first call and kept from then on, so the returned reference stays valid.
    static const QStringList columns = [] {
        QStringList out;
        for (const ScField &f : scFields)
            out << QLatin1String(f.column);
        return out;
    }();
    return columns;
}

Tsite_contact_details_insupd_frm::Tsite_contact_details_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("site_contact_details_insupd_frm"));
    setWindowTitle(GetLangText(4300570, QStringLiteral("Bevallás kapcsolati adatok")));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnl_edit"));
    auto *grid = new QGridLayout(panel);
    int row = 0;
    for (const ScField &f : scFields) {
        QWidget *control = nullptr;
        if (f.control) {
            auto *edit = new QLineEdit(panel);
            edit->setObjectName(QLatin1String(f.control));
            edit->setMaxLength(f.maxLength);
            m_edits.insert(QLatin1String(f.column), edit);
            control = edit;
        } else {
            eb_signatory_birthday = new TZDateEdit(panel);
            eb_signatory_birthday->setObjectName(QStringLiteral("eb_signatory_birthday"));
            control = eb_signatory_birthday;
        }
        auto *label = new QLabel(GetLangText(f.textId, QLatin1String(f.label)), panel);
        label->setBuddy(control);
        // Ten fields stand below each other, then the next pair of grid columns begins. The
        // thirteenth field has row = 12: its label goes to grid row 2, column 2, and its control
        // to column 3.
        grid->addWidget(label, row % 10, (row / 10) * 2);
        grid->addWidget(control, row % 10, (row / 10) * 2 + 1);
        ++row;
    }
    // The two fields a signatory needs are shown as required.
    for (const char *column : {"SITE_SIGNATORY_CODE", "SITE_SIGNATORY_TYPE"})
        m_edits.value(QLatin1String(column))->setProperty("required", true);
    eb_use_signatory = new QCheckBox(GetLangText(4300537, QStringLiteral("Use signatory")), panel);
    eb_use_signatory->setObjectName(QStringLiteral("eb_use_signatory"));
    grid->addWidget(eb_use_signatory, 10, 0, 1, 2);
    // Both button pointers are null up to this call, so btn_Ok can be connected only after it.
    qiro::masterdata::LayOutEditDialog(this, panel, btn_Ok, btn_Cancel);
    connect(btn_Ok, &QPushButton::clicked, this, &QDialog::accept);
    // The clicked signal reports the user's action but not setChecked, which is why Fill calls the
    // handler itself.
    connect(eb_use_signatory, &QCheckBox::clicked, this, [this] { eb_use_signatoryClick(); });
    FinishCreate();
}

void Tsite_contact_details_insupd_frm::Fill(const QVariantMap &values, int mode)
{
    for (auto it = m_edits.constBegin(); it != m_edits.constEnd(); ++it)
        it.value()->setText(values.value(it.key()).toString());
    const QVariant birthday = values.value(QStringLiteral("SITE_SIGNATORY_BIRTHDAY"));
    // A value that does not convert to a date, null included, is shown as no date.
    const QDate day = birthday.typeId() == QMetaType::QDateTime ? birthday.toDateTime().date() : birthday.toDate();
    eb_signatory_birthday->SetDate(day.isValid() ? qiro::ToDateTime(day) : NoDate);
    // The map holds no flag for the choice: a signatory code that is not blank means that the
    // signatory signs.
    eb_use_signatory->setChecked(!values.value(QStringLiteral("SITE_SIGNATORY_CODE")).toString().trimmed().isEmpty());
    // Has to follow the loading of the texts, since it clears and locks the group that was not
    // chosen.
    eb_use_signatoryClick();
    // View mode comes last because the handler above has just made one of the groups writable.
    if (mode == 2) {
        for (QLineEdit *edit : std::as_const(m_edits))
            edit->setReadOnly(true);
        eb_signatory_birthday->setEnabled(false);
        eb_use_signatory->setEnabled(false);
    }
}

void Tsite_contact_details_insupd_frm::eb_use_signatoryClick()
{
    // The return is signed either by the representative or by the signatory.
    const bool signatory = eb_use_signatory->isChecked();
    for (const char *column : scRepresentative) {
        QLineEdit *edit = m_edits.value(QLatin1String(column));
        // Clearing, not just locking, keeps Values from returning data for both groups at once.
        if (signatory)
            edit->clear();
        edit->setReadOnly(signatory);
    }
    for (const char *column : scSignatory) {
        QLineEdit *edit = m_edits.value(QLatin1String(column));
        if (!signatory)
            edit->clear();
        edit->setReadOnly(!signatory);
    }
    if (!signatory)
        eb_signatory_birthday->SetDate(NoDate);
    eb_signatory_birthday->setEnabled(signatory);
}

QVariantMap Tsite_contact_details_insupd_frm::Values()
{
    QVariantMap out;
    for (auto it = m_edits.constBegin(); it != m_edits.constEnd(); ++it)
        out.insert(it.key(), it.value()->text().trimmed());
    // Without a date the birthday's key is still put in the map, with a null value.
    const TDateTime birthday = eb_signatory_birthday->HasDateText() ? eb_signatory_birthday->Date() : NoDate;
    out.insert(QStringLiteral("SITE_SIGNATORY_BIRTHDAY"), birthday > NoDate ? QVariant(qiro::ToQDate(birthday)) : QVariant());
    return out;
}

bool EditSiteContactDetails(int, int mode, QVariantMap &values)
{
    Tsite_contact_details_insupd_frm dialog(QApplication::activeWindow());
    dialog.Fill(values, mode);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The map is replaced as a whole, so keys other than the dialog's columns do not survive OK.
    // After a cancel it is left as it was.
    values = dialog.Values();
    return true;
}
