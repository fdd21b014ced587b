#pragma once
// The program's general question window (`Tbigqfrm`, "Qiro2"): up to three centred text
// lines, each of them bold when asked, and up to three buttons that each return a
// result of their own. Closing the window without a button returns 0.

#include "controls/zform.h"

class QFrame;
class QLabel;
class QPushButton;

class Tbigqfrm : public TZForm
{
    Q_OBJECT
public:
    explicit Tbigqfrm(QWidget *owner = nullptr);

    QLabel *ZLabel1 = nullptr, *ZLabel2 = nullptr, *ZLabel3 = nullptr;
    QFrame *bevel_top = nullptr, *bevel_bottom = nullptr;
    QPushButton *ZButton1 = nullptr, *ZButton2 = nullptr, *ZButton3 = nullptr;

    int results[3] = {0, 0, 0};
    int focusedButton = 0;
    int chosen = 0;

    // Sets the lines (hidden when empty) and buttons (hidden when empty); growing
    // lines move what is below them and make the window taller.
    void SetLines(const QString &l1, const QString &l2, const QString &l3, bool b1, bool b2, bool b3);
    void SetButtons(const QString &left, const QString &centre, const QString &right);
    // Places the buttons and lines across the window's width (the show handler).
    void ArrangeRow();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void press(int button);
};

int BigQuestion(QWidget *owner, int line1Id, int line2Id, int line3Id, bool bold1, bool bold2, bool bold3,
                int leftId, int centreId, int rightId, int leftResult, int centreResult, int rightResult,
                int focused, const QString &line1 = QString(), const QString &line2 = QString(),
                const QString &line3 = QString());
int BigQuestionText(QWidget *owner, const QString &line1, const QString &line2, const QString &line3, bool bold1,
                    bool bold2, bool bold3, const QString &left, const QString &centre, const QString &right,
                    int leftResult, int centreResult, int rightResult, int focused);
// Whether to drop a temporary voucher: 6 drop, 7 keep, 2 stay in the window.
int AskDiscardTempVoucher(QWidget *owner);
int AskDiscardTempVoucherShort(QWidget *owner);
