/*
 * Implements two modal dialogs and registers openers that let other windows call them by name with
 * a list of arguments. The countdown keeps its remaining seconds in a text box; a one-second
 * timer, started when the dialog is shown, lowers the number and finally accepts the dialog, while
 * the button rejects it. The question dialog offers two radio answers and a list of print formats,
 * and its signal handlers make a user's choice on one side clear the other. Both return their
 * outcome through the usual accept and reject of QDialog.
 */
#include "invoicing/cashdesk/countdown.h"

#include "base/langtext.h"
#include "controls/zstdctrls.h"
#include "invoicing/invoicingwidgets.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

Tfrm_countdown::Tfrm_countdown(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_countdown"));
    // With CustomizeWindowHint only the hints named here apply, so the title bar has no close
    // button. The user leaves early with the button or with Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The message and the seconds are shown, never typed: soft-disabled.
    auto *memo = new TZMemo(this);
    memo->SetSoftDisabled(true);
    mMemo = memo;
    mMemo->setObjectName(QStringLiteral("mMemo"));
    mMemo->setFocusPolicy(Qt::NoFocus);
    mMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lbTimeToClose = new QLabel(GetLangText(0, QStringLiteral("Automatikus bezárás")), this);
    lbTimeToClose->setObjectName(QStringLiteral("lbTimeToClose"));
    auto *seconds = new TZEdit(this);
    seconds->SetSoftDisabled(true);
    cueTimeToClose = seconds;
    cueTimeToClose->setObjectName(QStringLiteral("cueTimeToClose"));
    cueTimeToClose->setFocusPolicy(Qt::NoFocus);
    cueTimeToClose->setAlignment(Qt::AlignRight);
    cueTimeToClose->setMaximumWidth(60);
    btnCancel = new QPushButton(GetLangText(0, QStringLiteral("Megszakítás")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // As the default button it also answers Enter, so pressing Enter cancels the countdown. The
    // message and the seconds take no focus, which leaves the button as the place for the
    // keyboard.
    btnCancel->setDefault(true);
    btnCancel->setAutoDefault(true);
    tmrTimer = new QTimer(this);
    tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    tmrTimer->setInterval(1000);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lbTimeToClose);
    bottom->addWidget(cueTimeToClose);
    bottom->addStretch();
    bottom->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mMemo, 1);
    layout->addLayout(bottom);
    resize(420, 240);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(tmrTimer, &QTimer::timeout, this, &Tfrm_countdown::tmrTimerTimer);
}

void Tfrm_countdown::showEvent(QShowEvent *event)
{
    // The base class goes first, so the position set below is the one that stays.
    TZForm::showEvent(event);
    // It announces the end of a job to whoever looks at the screen: in its middle, not over
    // the window that ran the job.
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    // The timer starts here and not in the constructor, so the time spent on setting up the dialog
    // is not taken from the countdown.
    tmrTimer->start();
}

void Tfrm_countdown::tmrTimerTimer()
{
    // The count lives in the box: each tick reads it, counts down or closes.
    const int left = cueTimeToClose->text().toInt();
    // Starting from 2, the first tick shows 1, the second shows 0 and the third closes the dialog,
    // so the zero stays visible for a second. An empty or unreadable text counts as 0 and closes
    // at the first tick.
    if (left > 0) {
        cueTimeToClose->setText(QString::number(left - 1));
        return;
    }
    // Stopping first makes sure that no further tick calls accept again on a dialog that is
    // already closed.
    tmrTimer->stop();
    accept();
}

bool ShowCountdownDialog(int seconds, const QString &caption, const QString &message)
{
    Tfrm_countdown form(QApplication::activeWindow());
    form.setWindowTitle(caption);
    // The timer handler reads its count from this box, so it must be filled before exec; this text
    // is the only place where the seconds are kept.
    form.cueTimeToClose->setText(QString::number(seconds));
    form.mMemo->setPlainText(message);
    return form.exec() == QDialog::Accepted;
}

Tfrmkerd::Tfrmkerd(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frmkerd"));
    cim = new QLabel(GetLangText(1005138, QStringLiteral("Átutalásos számla")), this);
    cim->setObjectName(QStringLiteral("cim"));
    auto *kerdgrp = new QGroupBox(this);
    kerdgrp->setObjectName(QStringLiteral("kerdgrp"));
    answer0 = new QRadioButton(GetLangText(0, QStringLiteral("Nem készül pénztár bizonylat")), kerdgrp);
    answer1 = new QRadioButton(GetLangText(0, QStringLiteral("Készül pénztár bizonylat")), kerdgrp);
    auto *group = new QButtonGroup(this);
    // The ids match the values that ItemIndex returns and SetItemIndex takes: 0 for the first
    // answer, 1 for the second.
    group->addButton(answer0, 0);
    group->addButton(answer1, 1);
    auto *radios = new QVBoxLayout(kerdgrp);
    radios->addWidget(answer0);
    radios->addWidget(answer1);
    felsz_dbcb_default_format = new QComboBox(this);
    felsz_dbcb_default_format->setObjectName(QStringLiteral("felsz_dbcb_default_format"));
    // A required field: it shows as empty while an answer stands in for a format.
    qiro::invoicing::MarkRequired(felsz_dbcb_default_format);
    ZButton1 = new QPushButton(GetLangText(0, QStringLiteral("Rendben")), this);
    ZButton1->setObjectName(QStringLiteral("ZButton1"));
    auto *formatRow = new QHBoxLayout;
    formatRow->addWidget(new QLabel(GetLangText(2060482, QStringLiteral("Formátum")), this));
    formatRow->addWidget(felsz_dbcb_default_format, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cim);
    layout->addWidget(kerdgrp);
    layout->addLayout(formatRow);
    layout->addWidget(ZButton1, 0, Qt::AlignRight);
    connect(ZButton1, &QPushButton::clicked, this, &QDialog::accept);

    // The print formats of the payment letters, in the default language.
    felsz_dbcb_default_format->addItem(QString(), -1);
    // Without a data module or a session the list holds just the empty entry, and the two answers
    // can still be used.
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && dm->GetAppSession()) {
        TZRpcClientDBQuery q;
        q.SetSession(dm->GetAppSession());
        q.SetSql({QStringLiteral("select f.form_id, f.form_nev, l.id form_lang_id from biz_formatum f, biz_formatum_lang l"),
                  QStringLiteral("where f.bizt_id = 10 and f.befejez is null and l.biz_form_id = f.form_id and "
                                 "l.lang_id = def_language order by f.form_nev")});
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            felsz_dbcb_default_format->addItem(q.FindField(QStringLiteral("form_nev"))->AsString(),
                                               q.FindField(QStringLiteral("form_id"))->AsInteger());
    }
    // At most one of the two is chosen: an answer or a format.
    connect(group, &QButtonGroup::idClicked, this, [this](int) { SetFormatId(-1); });
    // Connected after the list is filled, so adding the entries does not run this handler.
    connect(felsz_dbcb_default_format, &QComboBox::currentIndexChanged, this, [this, group](int) {
        if (FormatId() > 0) {
            // An exclusive group does not let its checked button be unchecked. The rule is
            // therefore lifted while both answers are cleared, then restored so that later clicks
            // again allow only one.
            group->setExclusive(false);
            answer0->setChecked(false);
            answer1->setChecked(false);
            group->setExclusive(true);
        }
    });
}

void Tfrmkerd::SetItems(const QString &first, const QString &second)
{
    answer0->setText(first);
    answer1->setText(second);
}

int Tfrmkerd::ItemIndex() const
{
    return answer0->isChecked() ? 0 : answer1->isChecked() ? 1 : -1;
}

// Any value other than 0 or 1 changes nothing; in particular -1 does not clear an answer that is
// already chosen.
void Tfrmkerd::SetItemIndex(int index)
{
    if (index == 0)
        answer0->setChecked(true);
    else if (index == 1)
        answer1->setChecked(true);
}

int Tfrmkerd::FormatId() const
{
    const QVariant v = felsz_dbcb_default_format->currentData();
    // A list without a current entry gives an invalid value, which is reported as -1, just like
    // the empty entry.
    return v.isValid() ? v.toInt() : -1;
}

void Tfrmkerd::SetFormatId(int id)
{
    // An id that is not in the list, such as that of a format the query left out, selects the
    // empty entry.
    const int i = felsz_dbcb_default_format->findData(id);
    felsz_dbcb_default_format->setCurrentIndex(i < 0 ? 0 : i);
}

void RegisterSmallDialogs()
{
    TModuleOpeners::Register(QStringLiteral("ShowCountdownDialog"), [](QWidget *, const QVariantList &args) {
        // Every caller of the system waits 30 seconds.
        return ShowCountdownDialog(args.size() > 0 ? args.at(0).toInt() : 30, args.value(1).toString(),
                                   args.value(2).toString());
    });
    TModuleOpeners::Register(QStringLiteral("Tfrmkerd"), [](QWidget *owner, const QVariantList &args) {
        Tfrmkerd form(owner ? owner : QApplication::activeWindow());
        // Each argument is optional from the end backwards, and what is missing keeps the
        // constructor's text. The two answers are replaced only as a pair: with three arguments
        // the third is ignored.
        if (args.size() > 0)
            form.setWindowTitle(args.at(0).toString());
        if (args.size() > 1)
            form.cim->setText(args.at(1).toString());
        if (args.size() > 3)
            form.SetItems(args.at(2).toString(), args.at(3).toString());
        if (args.size() > 4)
            form.SetItemIndex(args.at(4).toInt());
        return form.exec() == QDialog::Accepted;
    });
}
