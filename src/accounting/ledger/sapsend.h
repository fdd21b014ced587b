#pragma once
// "SAP küldés": the status records of the SAP exchange in four pages (documents and
// customers sent, vendors and customers received), sending chosen documents or customers
// to SAP, and the stored message texts of a record.

#include "controls/zform.h"

#include <QList>

#include <memory>

class QLineEdit;
class QTabWidget;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZRadioGroup;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class Tfrm_motorliga_SAP : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_motorliga_SAP(QWidget *owner = nullptr);
    ~Tfrm_motorliga_SAP() override;

    enum PageKind { pgLedger, pgCustomerSend, pgVendorReception, pgCustomerReception };
    struct Page
    {
        QString type;
        QLineEdit *registration = nullptr, *invoice = nullptr, *partner = nullptr;
        TZButton *btnPartner = nullptr, *btnPeriod = nullptr, *btnSearch = nullptr, *btnSend = nullptr,
                 *btnSent = nullptr, *btnResponse = nullptr;
        TZRadioGroup *status = nullptr;
        TZDateEdit *from = nullptr, *to = nullptr;
        TZcxGrid *grid = nullptr;
        TZcxGridDBTableView *tv = nullptr;
    };
    QTabWidget *pages = nullptr;
    QList<Page> page;
    TZRpcClientDBDataset *List() const { return m_list.get(); }
    QString PartnerCode() const { return m_partnerCode; }
    // The message the last sending showed.
    QString LastMessage() const { return m_message; }

    void Search(int at);
    void ChoosePartner(int at);
    void SendLedger();
    void SendCustomers();
    // The stored message of the current row into a local file, shown in the text viewer.
    void ViewMessage(int at, bool response);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CloseList();
    void Tell(const QString &message);

    std::unique_ptr<TZRpcClientDBDataset> m_list;
    std::unique_ptr<TDataSource> m_source;
    QString m_partnerCode, m_message;
};

void ShowSapSend(QWidget *owner = nullptr);
