#pragma once
// "Norma megnevezés választás": which of two names of a labour code to use when an
// imported labour position brings a name that differs from the catalogue's, for this
// repair order only or from now on.

#include "controls/zform.h"

class QLineEdit;
class QRadioButton;
class TZButton;

class Tlaborname_choose_frm : public TZForm
{
    Q_OBJECT
public:
    Tlaborname_choose_frm(int labourId, const QString &first, const QString &second, QWidget *owner = nullptr);

    // The chosen name; a choice "from now on" is stored for the labour code at once.
    QString Chosen();

    QLineEdit *e_name1 = nullptr, *e_name2 = nullptr;
    QRadioButton *rb_actual1 = nullptr, *rb_always1 = nullptr, *rb_actual2 = nullptr, *rb_always2 = nullptr;
    TZButton *b_ok = nullptr;

private:
    int m_labourId = 0;
};

QString ChooseLaborName(QWidget *owner, int labourId, const QString &first, const QString &second);
