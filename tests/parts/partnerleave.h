#pragma once
// A partner field that holds a typed text but no chosen partner loses the focus to another
// window, is left towards the dialog's cancel button and then towards another field:
// whether the partner chooser opened before the last step, and on it (it is cancelled).

#include "partners/customerform.h"
#include "qtwait.h"
#include "widgets/onmodal.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

inline void LeaveTypedPartner(QLineEdit *edit, QWidget *cancel, QWidget *next, const QString &text,
                              bool &towardsCancel, bool &towardsNext)
{
    qiro::test::OnModal<TfrmCustomer> chooser([](TfrmCustomer *c) { c->reject(); });
    edit->setFocus();
    // Set, not typed: typing starts the search by itself after a few characters.
    edit->setText(text);
    QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(edit, &deactivated);
    QCoreApplication::processEvents();
    cancel->setFocus();
    QCoreApplication::processEvents();
    towardsCancel = chooser.answered();
    edit->setFocus();
    next->setFocus();
    QIRO_WAIT_TRUE(chooser.answered(), 5000);
    towardsNext = chooser.answered();
}
