#pragma once
// "Konfiguráció módosulások": before an order is updated from the manufacturer's order
// services, every change between the stored and the new configuration, by category; the
// user accepts them (the update goes on) or rejects them (this order is not updated).

#include "controls/zform.h"

#include <QVariant>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TncarConfigChanges : public TZForm
{
    Q_OBJECT
public:
    explicit TncarConfigChanges(QWidget *owner);
    // Fills the window; false when the comparison lists no change.
    bool Load(const QString &dealerOrderNumber, const QVariant &comparison);

    // vehicle, orderdetails, options, technicaldata
    struct TCategoryPanel
    {
        const char *code;
        QLabel *text = nullptr;
        QCheckBox *visible = nullptr;
        QWidget *panel = nullptr;
        int count = 0;
    };
    std::array<TCategoryPanel, 4> panels;
    QTableView *grid = nullptr;
    QStandardItemModel *rows = nullptr;
    QLineEdit *eFactoryOrderNumber = nullptr, *eDealerOrderNumber = nullptr;
    QPushButton *btnAccept = nullptr, *btnReject = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyFilter();
    void acceptClick();
    QString m_dealerOrderNumber;
};

// True when the changes are accepted or there are none.
bool ShowConfigChanges(const QString &dealerOrderNumber, const QVariant &comparison);
