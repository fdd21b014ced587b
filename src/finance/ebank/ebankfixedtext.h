#pragma once
// One fixed remittance text of the bank statements with the booking title it stands for
// ("Bank kivonat fix jogcím szerkesztő"): added ("I") or changed ("U").

#include "controls/zform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSet;

class TFrm_ebank_konst_jogc : public TZForm
{
    Q_OBJECT
public:
    TFrm_ebank_konst_jogc(QWidget *owner, const QString &mode, const TDataSet *row);

    // The booking-title chooser over the typed code; false when nothing was chosen.
    bool ChooseTitle();
    // Leaving the code field: the chooser without a title, the refusal of an empty code.
    void CodeExit();
    // "&Rendben": written, the dialog accepted; false (and open) when the server refused.
    bool Save();
    int BookId() const { return m_bookId; }

    QLineEdit *e_KONST_STR = nullptr, *jogcim_choi = nullptr, *jogcim_nev = nullptr, *e_ugyintezo = nullptr,
              *e_last_mode = nullptr;
    QLabel *l_konst_str = nullptr;
    QPushButton *jogcim_btn = nullptr, *okBtn = nullptr, *cancelBtn = nullptr;
    // Shown with the row's bank but never saved: a fixed text holds for every account.
    QComboBox *bankComboBox = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeTitle(int bookId, const QString &code, const QString &name);

    QString m_mode;
    int m_id = 0, m_bookId = 0;
    TDataSet *m_titles = nullptr;
};

// The dialog modally over the owner; true when a row was written (the caller reopens its list).
bool EditFixedBookingTitle(const QString &mode, QWidget *owner, const TDataSet *row);
