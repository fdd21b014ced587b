#pragma once
// The bank accounts the Czech register publishes for a partner, to choose one from:
// standard accounts on yellow in blue, the others on silver in black italics.

#include <QDialog>
#include <QString>
#include <QVariant>

class QPushButton;
class QTableWidget;

class Tfrm_published_accounts : public QDialog
{
    Q_OBJECT
public:
    // accounts: the register's list (AcountNo, standardniUcet, datumZverejneni).
    Tfrm_published_accounts(const QVariant &accounts, QWidget *owner);

    QTableWidget *tv = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;

    QString chosenAccount() const;
};

// The account chosen with OK; empty when none was.
QString ChoosePublishedAccount(const QVariant &accounts, QWidget *owner);
