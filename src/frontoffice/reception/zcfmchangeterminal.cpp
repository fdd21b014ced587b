/*
 * Builds a modal dialog that moves scheduled work in a time interval from one workplace to another
 * workplace and worker, for one service type. The constructor fills the choices from the service
 * type and worker group, and the OK handler reads them back, checks them, asks for confirmation
 * and passes them to a register procedure. The change itself happens in that procedure; the form
 * only collects its parameters. The free function at the end is the entry point that creates and
 * runs the dialog.
 */
#include "frontoffice/reception/zcfmchangeterminal.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/reception/zcfmlists.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

// The service type is kept in a member because the procedure call needs it later; the worker group
// only serves to fill the worker list here and is not stored.
TZCFM_schedule_change_terminal_frm::TZCFM_schedule_change_terminal_frm(int serviceTypeId,
                                                                       const QVariant &workerGroupId, QWidget *owner)
    : TZForm(owner), m_serviceTypeId(serviceTypeId)
{
    SetName(QStringLiteral("ZCFM_schedule_change_terminal_frm"));
    setWindowTitle(QStringLiteral("Hromadná zmena pracovicka"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        // The blank entry carries 0, so a combo left on it reads back as 0 and fails the "<= 0"
        // test in btn_OkClick.
        c->addItem(QString(), 0);
        return c;
    };
    cbx_from_terminal = combo("cbx_from_terminal");
    cbx_to_terminal = combo("cbx_to_terminal");
    cbx_to_worker = combo("cbx_to_worker");
    FillServiceWorkplaces(cbx_from_terminal, serviceTypeId);
    FillServiceWorkplaces(cbx_to_terminal, serviceTypeId);
    FillGroupWorkers(cbx_to_worker, workerGroupId);
    grid->addWidget(new QLabel(QStringLiteral("Aktuálne pracovisko"), this), 0, 0);
    grid->addWidget(cbx_from_terminal, 0, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Nové pracovisko"), this), 1, 0);
    grid->addWidget(cbx_to_terminal, 1, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Nový pracovník"), this), 2, 0);
    grid->addWidget(cbx_to_worker, 2, 1, 1, 4);
    const auto time = [this](const char *name, const QTime &value) {
        auto *t = new QTimeEdit(value, this);
        t->setObjectName(QLatin1String(name));
        t->setDisplayFormat(QStringLiteral("HH:mm"));
        return t;
    };
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    // The default times span the day: with the same date in both date edits, the interval runs
    // from 00:00 to 23:59 of that day.
    te_from = time("te_from", QTime(0, 0));
    te_to = time("te_to", QTime(23, 59));
    btn_set_date = NamedButton(this, "btn_set_date", QStringLiteral("&---"));
    grid->addWidget(new QLabel(QStringLiteral("Interval"), this), 3, 0);
    grid->addWidget(de_from, 3, 1);
    grid->addWidget(te_from, 3, 2);
    grid->addWidget(de_to, 3, 3);
    grid->addWidget(te_to, 3, 4);
    grid->addWidget(btn_set_date, 3, 5);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    btn_Ok = NamedButton(this, "btn_Ok", QStringLiteral("Zmeniť"));
    btn_Cancel = NamedButton(this, "btn_Cancel", -103, "&Mégsem");
    buttons->addStretch(1);
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    layout->addLayout(buttons);
    connect(btn_Ok, &QPushButton::clicked, this, &TZCFM_schedule_change_terminal_frm::btn_OkClick);
    connect(btn_set_date, &QPushButton::clicked, this, &TZCFM_schedule_change_terminal_frm::btn_set_dateClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

void TZCFM_schedule_change_terminal_frm::btn_OkClick()
{
    const QDateTime from = Tdata_mod::DateTimeFromEdits(de_from, te_from);
    const QDateTime to = Tdata_mod::DateTimeFromEdits(de_to, te_to);
    // toInt() also yields 0 when a combo has no current item, so that case is refused just like
    // the blank entry.
    const int fromTerminal = cbx_from_terminal->currentData().toInt();
    const int toTerminal = cbx_to_terminal->currentData().toInt();
    const int worker = cbx_to_worker->currentData().toInt();
    if (!from.isValid() || !to.isValid() || fromTerminal <= 0 || toTerminal <= 0 || worker <= 0) {
        AppMessageDlg(QStringLiteral("Nie sú zadané všetky údaje!"), mtWarning, mbOK);
        return;
    }
    // Anything but an explicit Yes, including closing the question, leaves the schedule untouched.
    if (AppMessageDlg(QStringLiteral("Skutočne si prajete zmeniť pracovisko ? "), mtConfirmation,
                      TMsgDlgButtons(mbYes) | mbNo, mbNo) != ModalResultOf(mbYes))
        return;
    // Exceptions must not escape a slot into Qt's event loop, so a failed call is caught and shown
    // here.
    try {
        qiro::masterdata::RunRegisterProc(QStringLiteral("ZCFM_CHANGE_TERMINALS"),
                                          {{QStringLiteral("pSERVICE_TYPE_ID"), m_serviceTypeId},
                                           {QStringLiteral("pFROM_DATE"), from},
                                           {QStringLiteral("pTO_DATE"), to},
                                           {QStringLiteral("pFROM_TERMINAL_ID"), fromTerminal},
                                           {QStringLiteral("pTO_TERMINAL_ID"), toTerminal},
                                           {QStringLiteral("pTO_CUSLINK_ID"), worker}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void TZCFM_schedule_change_terminal_frm::btn_set_dateClick()
{
    // Only the two date edits are handed over; times already set in te_from and te_to are not part
    // of the call.
    ShowDateIntervalDialog(QStringLiteral("Interval"), de_from, de_to, m_datePreset);
}

void ShowZCFMChangeTerminals(int serviceTypeId, const QVariant &workerGroupId, QWidget *owner)
{
    // The form lives on the stack: exec() blocks until it is closed, and it is destroyed on
    // return, before its owner. Without an owner the active window becomes the parent, so the
    // dialog is modal over it.
    TZCFM_schedule_change_terminal_frm form(serviceTypeId, workerGroupId,
                                            owner ? owner : QApplication::activeWindow());
    form.exec();
}
