#pragma once
// Moving rights data through the server's file store: the permission data exported to
// and imported from a file (first-level support only; the server checks it), and the
// effective rights of the listed users written by a server job that the dialog polls.

#include "controls/zform.h"

#include <memory>

#include <QString>
#include <QVariant>

class QTimer;
class Tfrm_Connecting;
class TZButton;
class TZEdit;

class Texport_permission_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Texport_permission_frm(QWidget *owner = nullptr);
    TZEdit *e_outputdir = nullptr;
    TZButton *btn_Ok = nullptr;
    TZButton *btn_Cancel = nullptr;
    void btn_OkClick();
};

class Timport_permission_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Timport_permission_frm(QWidget *owner = nullptr);
    TZEdit *e_inputfile = nullptr;
    TZButton *btn_Ok = nullptr;
    TZButton *btn_Cancel = nullptr;
    // The field's file when it is given and exists; otherwise the reason is shown.
    bool CheckDirPath();
    void btn_OkClick();
};

class Texport_permission_list_frm : public TZForm
{
    Q_OBJECT
public:
    // filter: the manager's last filter document; loginNames: the comma text of the
    // login names the filtered grid shows (empty without a grid filter).
    Texport_permission_list_frm(QWidget *owner, const QVariant &filter, const QString &loginNames);
    ~Texport_permission_list_frm() override;
    TZEdit *e_outputdir = nullptr;
    TZEdit *e_filename = nullptr;
    TZButton *btn_Ok = nullptr;
    TZButton *btn_Cancel = nullptr;
    QTimer *tmr = nullptr;
    QString JobId() const { return m_jobId; }
    void btn_OkClick();
    // The poll of the job (every 2 seconds while it runs).
    void TimerTick();
    void btn_CancelClick();

private:
    QVariant m_filter;
    QString m_loginNames;
    QString m_jobId;
    QString m_state;
    // The connecting window with the dialog's caption while the job runs.
    std::unique_ptr<Tfrm_Connecting> m_wait;
};

// The login names as comma text: each in double quotes, inner quotes doubled.
QString LoginNamesCommaText(const QStringList &names);
