#pragma once
// The relation dialog of the repair-order window: to whose contacts (the payer's, the
// owner's or nobody's) an ordering customer not yet related to either is added.

#include <QDialog>

class Twkf_contact_to_partner_frm : public QDialog
{
    Q_OBJECT
public:
    // Results: 1 the payer, 2 the owner, 3 neither; closing otherwise gives 0.
    explicit Twkf_contact_to_partner_frm(const QString &question, QWidget *owner);
};
