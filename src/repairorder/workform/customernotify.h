#pragma once
// The customer notification of a repair order: the previous notification, and one new
// notification event (ZIZ type 15) when there was none.

#include "controls/zform.h"

#include <QDateTime>

class TZButton;
class TZEdit;

class Tfrm_wkf_advise : public TZForm
{
    Q_OBJECT
public:
    Tfrm_wkf_advise(int workOrderId, int recipientId, const QString &previousUser,
                    const QDateTime &previousDate, QWidget *owner = nullptr);

    TZEdit *e_advise_date = nullptr, *e_advise_user = nullptr;
    TZButton *b_advise = nullptr, *b_close = nullptr;

    void b_adviseClick();

private:
    int m_workOrderId = 0, m_recipientId = 0;
};

// True when the notification was stored (the caller reads the repair order again).
bool NotifyCustomer(QWidget *window, int workOrderId, int recipientId, const QString &previousUser,
                    const QDateTime &previousDate);
