#pragma once
// Two small dialogs of the job editor: "Job divide", the percentage split of a liability
// job's parts and labour between customer, warranty, own account and gatherer; and "A
// munkát fizető partner", the choice between the vehicle's owner and another partner as
// the job's payer.

#include "controls/zform.h"

#include <array>

class QLabel;
class QPlainTextEdit;
class TZButton;
class TZComboEdit;
class TZCustomNumEdit;

namespace qiro::repairorder {
// Both the parts and the labour shares add up to exactly 100.
bool JobDivideComplete(const std::array<double, 8> &split);
} // namespace qiro::repairorder

// The split in the order customer parts, customer labour, warranty parts, warranty labour,
// own-account parts, own-account labour, gatherer parts, gatherer labour.
class Tjob_divide_frm : public TZForm
{
    Q_OBJECT
public:
    Tjob_divide_frm(const QString &description, const std::array<double, 8> &split, bool readOnly,
                    QWidget *owner = nullptr);
    std::array<double, 8> Split() const;

    std::array<TZCustomNumEdit *, 8> ne_split{};
    QLabel *l_parts_sum = nullptr, *l_labour_sum = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;
    void RecountSums();
    void b_okClick();
};

// True on OK with the split written back; read-only shows it only.
bool ShowJobDivide(const QString &description, std::array<double, 8> &split, bool readOnly);

class Twkf_change_cus_when_invoicing_frm : public TZForm
{
    Q_OBJECT
public:
    Twkf_change_cus_when_invoicing_frm(int ownerId, const QString &name, const QString &memo, QWidget *owner = nullptr);
    int PartnerId() const { return m_partnerId; }

    TZButton *sbtn_owner = nullptr, *sbtn_other = nullptr, *b_cancel = nullptr;
    TZComboEdit *e_name = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    void sbtn_ownerClick();
    void sbtn_otherClick();

private:
    int m_ownerId = 0, m_partnerId = 0;
};

// True when a partner was chosen: its id, name and memo come back; Cancel keeps them.
bool ShowPayerChoice(int &partnerId, int ownerId, QString &name, QString &memo);
