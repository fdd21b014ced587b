#pragma once
// The Czech electronic sales records (EET): the application server's module reports a
// written cash document to the tax authority; the client asks it to send one and shows
// its log of the messages sent ("CZ EET Communication"), from which a document is sent
// again. The client holds no endpoint or certificate: both belong to the server module.

#include "controls/zform.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QTableWidget;

class Tcz_eet_communication_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcz_eet_communication_frm(QWidget *owner = nullptr);

    QDateEdit *de_from = nullptr, *de_to = nullptr;
    QCheckBox *cb_only_not_sended = nullptr, *only_last_send = nullptr;
    QPushButton *b_search = nullptr, *bt_ujrakuld = nullptr, *btn_exit = nullptr;
    QTableWidget *qry_eet = nullptr;

    // Sends the document and shows the outcome that needs a message.
    void sendDocument(const QString &documentGuid);
    void readLog();
    void bt_ujrakuldClick();
    const QList<QVariantMap> &logRows() const { return m_rows; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QList<QVariantMap> m_rows;
};

// The message an outcome of a send shows (the second one for -100 and -101); empty for
// a document that was sent.
struct TEetSendMessages
{
    QString first, second;
};
TEetSendMessages EetSendMessages(const QVariant &reply);

void RunCzEetCommunication(const QString &documentGuid);
void ShowEetCommunicationLog();
void RegisterCzEetCommunication();
