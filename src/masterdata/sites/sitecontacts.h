#pragma once
// The contact data of a site's tax returns ("Bevallás kapcsolati adatok"): the contact
// person, the representative or, instead of the representative, a signatory. The dialog
// reads and writes nothing on the server; the site editor stores the values.

#include "controls/zform.h"

#include <QVariantMap>

class QCheckBox;
class QLineEdit;
class TZButton;
class TZDateEdit;

class Tsite_contact_details_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsite_contact_details_insupd_frm(QWidget *owner = nullptr);

    // The nineteen values' edits by column name (SITE_CONTACT_FIRSTNAME ...); the
    // birthday is eb_signatory_birthday.
    QLineEdit *Edit(const QString &column) const { return m_edits.value(column); }
    TZDateEdit *eb_signatory_birthday = nullptr;
    QCheckBox *eb_use_signatory = nullptr;
    TZButton *btn_Ok = nullptr;
    TZButton *btn_Cancel = nullptr;

    void Fill(const QVariantMap &values, int mode);
    QVariantMap Values();
    void eb_use_signatoryClick();

private:
    QHash<QString, QLineEdit *> m_edits;
};

// The columns of the site's contact row, in the order of the dialog.
const QStringList &SiteContactColumns();
// The dialog on the values (keyed by column); true on OK with the values copied back.
bool EditSiteContactDetails(int langId, int mode, QVariantMap &values);
