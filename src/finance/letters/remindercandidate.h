#pragma once
// The reminder candidate (`Tfelszolit_insupd_frm`): one overdue item of the reminder
// window with its reminder type, the day until which it needs no reminder and whether it
// is listed; the numbers are shown only.

#include "controls/zform.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TZDateEdit;

struct TReminderCandidate
{
    int id = 0;
    int daysLate = 0;
    QString side;      // "v" customer, "s" supplier
    QDate noReminderUntil;
    QString listFlag;  // empty: listed
    QString site, documentNumber, partnerName;
    qint64 fullAmount = 0, outstanding = 0, interest = 0;
    int typeId = 0;
};

class Tfelszolit_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tfelszolit_insupd_frm(QWidget *owner);

    QLineEdit *e_cus = nullptr, *e_bizsz = nullptr, *e_telep = nullptr, *kes_nap = nullptr, *e_kes_kamat = nullptr,
              *ce_kintl = nullptr, *ce_osszeg = nullptr;
    QComboBox *dbc_tipus = nullptr;
    TZDateEdit *dattol = nullptr;
    QCheckBox *cb_list = nullptr;
    QPushButton *btn_ok = nullptr, *btn_cancel = nullptr;
    QWidget *panel = nullptr;

    // Mode 1 edits, mode 2 shows only.
    void Fill(const TReminderCandidate &candidate, int mode);
    // "&Rendben": writes the type, the date and the list flag; false when the server refused.
    bool Save();

private:
    int m_id = 0;
    int m_mode = 2;
};

// True when the candidate was saved (mode 1 only). The language id is not used.
bool EditReminderRecord(QWidget *owner, const TReminderCandidate &candidate, int languageId, int mode);
