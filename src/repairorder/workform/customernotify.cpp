/*
 * Shows when and by whom the customer of a repair order was last notified, and lets the user store
 * one new notification event. NotifyCustomer runs the dialog modally and turns its result into a
 * bool. The b_advise button leads to b_adviseClick, which calls the stored procedure and accepts
 * the dialog only after that call has returned. Closing with b_close rejects, so the caller gets
 * false.
 */
#include "repairorder/workform/customernotify.h"

#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QGridLayout>
#include <QLabel>

#include <exception>

using namespace qiro::repairorder;

Tfrm_wkf_advise::Tfrm_wkf_advise(int workOrderId, int recipientId, const QString &previousUser,
                                 const QDateTime &previousDate, QWidget *owner)
    : TZForm(owner), m_workOrderId(workOrderId), m_recipientId(recipientId)
{
    // The two ids are only kept here; they are first used when b_advise is clicked.
    SetName(QStringLiteral("frm_wkf_advise"));
    setWindowTitle(WfText(1003076, "Kiértesít"));
    auto *grid = new QGridLayout(this);
    e_advise_date = new TZEdit(this);
    e_advise_date->setObjectName(QStringLiteral("e_advise_date"));
    e_advise_date->setReadOnly(true);
    e_advise_user = new TZEdit(this);
    e_advise_user->setObjectName(QStringLiteral("e_advise_user"));
    e_advise_user->setReadOnly(true);
    // An invalid date means there was no earlier notification, and the field stays empty. A valid
    // one shows as, for example, 2024.03.05 14:07.
    if (previousDate.isValid())
        e_advise_date->setText(previousDate.toString(QStringLiteral("yyyy.MM.dd HH:mm")));
    e_advise_user->setText(previousUser);
    b_advise = new TZButton(WfText(1003076, "Kiértesít"), this);
    b_advise->setObjectName(QStringLiteral("b_advise"));
    b_close = new TZButton(WfText(0, "&Bezár"), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    grid->addWidget(new QLabel(WfText(0, "Kiértesítés időpontja"), this), 0, 0);
    grid->addWidget(e_advise_date, 0, 1);
    grid->addWidget(new QLabel(WfText(0, "Kiértesítő ügyintéző"), this), 1, 0);
    grid->addWidget(e_advise_user, 1, 1);
    grid->addWidget(b_advise, 2, 0);
    grid->addWidget(b_close, 2, 1);
    // A repair order is notified once from here.
    b_advise->setEnabled(!previousDate.isValid() && previousUser.trimmed().isEmpty());
    // The exception has to be caught inside this handler, because Qt does not support exceptions
    // that leave a slot.
    connect(b_advise, &QPushButton::clicked, this, [this] {
        // A refusal of the server is told and the dialog stays open.
        try {
            b_adviseClick();
        } catch (const std::exception &e) {
            WfWarn(QString::fromUtf8(e.what()));
        }
    });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
}

// Makes no check of its own for an earlier notification: the button disabled in the constructor
// holds a second one back, so other callers must check first.
void Tfrm_wkf_advise::b_adviseClick()
{
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("insert_ziz"));
    const auto set = [&sp](const char *name, TFieldType type, const QVariant &value) {
        sp.ParamByName(QString::fromLatin1(name)) = {QString::fromLatin1(name), type, qiro::ParamType::Input,
                                                     value};
    };
    set("pEVENTS", ftString, QString::number(m_workOrderId));
    set("pSENDER_ID", ftInteger, WfDm()->LoggedUserData().id);
    set("pRECIPIENT_ID", ftInteger, m_recipientId);
    set("pZIZ_TYPE_ID", ftInteger, 15);
    // The notification carries no text of its own: the event names the repair order.
    set("pSENDER_EMAIL", ftString, QStringLiteral(" "));
    set("pZIZ_RECIPIENT", ftString, QStringLiteral(" "));
    set("pZIZ_TEXT", ftString, QStringLiteral(" "));
    set("pCOMMIT", ftString, QStringLiteral("y"));
    // When this throws, accept() is skipped and the result cannot become Accepted.
    sp.ExecProc();
    accept();
}

bool NotifyCustomer(QWidget *window, int workOrderId, int recipientId, const QString &previousUser,
                    const QDateTime &previousDate)
{
    Tfrm_wkf_advise dialog(workOrderId, recipientId, previousUser, previousDate, window);
    return dialog.exec() == QDialog::Accepted;
}
