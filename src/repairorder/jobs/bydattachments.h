#pragma once
// "BYD jobhoz rendelt csatolmányok": the attachments of a job that may go to BYD, and
// those already uploaded. "Kiválaszt" copies the chosen stored attachment into a private
// temporary folder, puts it into the server's file store for BYD and asks the BYD
// interface to upload it; "Töröl" removes an uploaded one.

#include "controls/zform.h"

#include <memory>

class QLineEdit;
class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tjob_byd_attachments_frm : public TZForm
{
    Q_OBJECT
public:
    Tjob_byd_attachments_frm(const QString &jobDescription, int jobId, QWidget *owner = nullptr);
    ~Tjob_byd_attachments_frm() override;

    QLineEdit *e_job = nullptr;
    TZcxGridDBTableView *tv_uploadable = nullptr, *tv_uploaded = nullptr;
    TZButton *b_select = nullptr, *b_delete = nullptr, *b_cancel = nullptr;
    TZRpcClientDBQuery *Uploadable() const { return q_uploadable.get(); }
    TZRpcClientDBQuery *Uploaded() const { return q_uploaded.get(); }

    void refresh();
    void b_selectClick();
    void b_deleteClick();
    // "Kiválaszt" and "Töröl" follow the current rows of the two lists.
    void UpdateButtons();

private:
    int m_jobId = 0;
    std::unique_ptr<TZRpcClientDBQuery> q_uploadable, q_uploaded;
    std::unique_ptr<TDataSource> m_uploadableSource, m_uploadedSource;
};

// A file name as BYD and the file store take it: a bare name, no folder, no "..", no
// control character.
bool BydAttachmentNameValid(const QString &name);

// Opens the window modally for the job.
void ShowBydJobAttachments(const QString &jobDescription, int jobId);
