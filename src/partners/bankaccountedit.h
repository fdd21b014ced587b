#pragma once
// The bank account editor of the partner card (Tbankaccount_edit_frm): the number laid
// out by the installation's locality, the Czech bank code from the bank-code register,
// and the Czech modulo-11 warning.

#include "controls/zform.h"
#include "partners/bankaccounttext.h"

#include <QList>

class QComboBox;
class QRadioButton;
class QLineEdit;
class QWidget;
class TZButton;

class Tbankaccount_edit_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tbankaccount_edit_frm(const QString &locality, QWidget *owner = nullptr);
    ~Tbankaccount_edit_frm() override;

    QWidget *pnlCz = nullptr, *pnlSix = nullptr, *pnlThree = nullptr;
    QLineEdit *ebxTeljes_szamcz1 = nullptr, *ebxTeljes_szamcz3 = nullptr;
    QComboBox *lcmbx_teljes_szamcz2 = nullptr;
    // "Sorrend": the bank codes by name ("Név") or by code ("Kód", the start).
    QRadioButton *rb_order_name = nullptr, *rb_order_code = nullptr;
    QList<QLineEdit *> ebxTeljes_szam_ro; // six groups
    QList<QLineEdit *> ebxTeljes_szam;    // three groups
    TZButton *b_ok = nullptr, *b_cancel = nullptr;

    void SetText(const QString &text);
    QString Text() const;
    // The Czech first field's modulo-11 warnings; false when the user goes back to it.
    bool CheckCzFirstField();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bankCodeChanged();
    void loadBankCodes(bool byName);
    qiro::partners::TBankAccountLayout m_layout;
    QString m_specBank;
};

// Opens the editor on the text; true with the joined text on OK, false with it unchanged.
bool EditCusBankAccount(QString &text, QWidget *owner = nullptr);
