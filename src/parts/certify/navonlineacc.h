#pragma once
// The booking title and cost cover given to the chosen lines of an invoice that came in
// through the online-invoice service ("Tétel adatok másolása" of the supplier invoice).

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TZComboEdit;

class Tfrm_nav_online_acc : public QDialog
{
    Q_OBJECT
public:
    Tfrm_nav_online_acc(int bookId, int costCoverId, QWidget *owner);

    TZComboEdit *e_booking_code = nullptr;
    QLineEdit *e_booking_description = nullptr;
    QComboBox *dbc_costcover = nullptr;
    QPushButton *bOk = nullptr, *b_cancel = nullptr;

    int bookId() const { return m_bookId; }
    int costCoverId() const;

    // The title chooser for the typed code; a choice fills the code, the description and,
    // where none is chosen yet, the title's cost cover.
    void e_booking_codeButtonClick();
    void bOkClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showTitle(int bookId);

    int m_bookId = 0;
    bool m_loading = false;
};

// True on OK with the chosen title and cost cover in the arguments.
bool ChooseBookingCostcover(QWidget *owner, int &bookId, int &costCoverId);
