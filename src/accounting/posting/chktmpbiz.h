#pragma once
// "Érkezett és könyvelt bizonylat közötti eltérések:" (`TFrmChkTmpBiz`): a booked tray
// document came in again, changed, and waits in the temporary tray. The window lists the
// server's field-by-field differences of the two copies, and the accountant drops the
// received copy, deletes the booked one so that the received copy can be booked anew, or
// copies the differences into the books. The result code tells the opener which.

#include <QDialog>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TFrmChkTmpBiz : public QDialog
{
    Q_OBJECT
public:
    // 0 nothing done, 1 the received copy deleted (also after a full copy), 2 the booked
    // document deleted.
    enum Result { NothingDone = 0, ReceivedDeleted = 1, BookedDeleted = 2 };

    TFrmChkTmpBiz(const QString &kind, const QString &documentId, QWidget *owner = nullptr);

    // Searches the differences and reads the head and the rows; throws on a server error.
    void Load();
    int ResultCode() const { return m_result; }
    const QString &Kind() const { return m_kind; }

    QLineEdit *eBiztype = nullptr, *eBizszam = nullptr, *eKonyvdat = nullptr;
    QTreeWidget *DBGrid1 = nullptr;
    QPushButton *BtnExit = nullptr, *BtnDelNokonyv = nullptr, *BtnDelKonyv = nullptr, *ZButton1 = nullptr;

    void BtnExitClick();
    void BtnDelNokonyvClick();
    void BtnDelKonyvClick();
    void ZButton1Click();

    // Closing removes the difference rows; a failure keeps the window open.
    void done(int result) override;

protected:
    // Esc asks before leaving.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void search();
    void readRows();
    bool dropReceived();
    bool periodsOpen();
    bool ask(int textId, const char *text);

    QString m_kind, m_id;
    int m_result = NothingDone;
    bool m_leaving = false;
};

// The window on the kind and document; modal: the result of the action taken, else 0.
int ShowDocumentDifferences(const QString &kind, const QString &documentId, bool modal);
void RegisterDocumentDifferences();
