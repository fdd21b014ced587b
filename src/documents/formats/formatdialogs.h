#pragma once
// The dialogs of the print-format register and the report editor: the header dialog
// "Lista címe" (edit, copy or delete a format or one language version), the row title
// dialog "Sor címe" and the label dialog "Cimke adatok:".

#include "controls/zform.h"

#include <QList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class TZComboEdit;
struct TSorProperty;
struct Tlabelproperty;
class Tbizonylatfrm;

class Tbizsorfrm : public TZForm
{
    Q_OBJECT
public:
    Tbizsorfrm(const QList<TSorProperty> &rows, QWidget *owner = nullptr);
    QLineEdit *e_title = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;
    void b_okClick();

private:
    const QList<TSorProperty> &m_rows;
};

// True on OK; the row's title takes the text.
bool EditLayoutRowTitle(TSorProperty &row, const QList<TSorProperty> &rows);

class Tfrmbcimke : public TZForm
{
    Q_OBJECT
public:
    Tfrmbcimke(QChar mode, QWidget *owner = nullptr);
    QButtonGroup *rg_kind = nullptr;
    QRadioButton *rb_text = nullptr, *rb_picture = nullptr, *rb_hline = nullptr, *rb_vline = nullptr,
                 *rb_rtf = nullptr, *rb_qr = nullptr;
    QPlainTextEdit *REnev = nullptr;
    QWidget *p_name = nullptr, *p_qr = nullptr;
    TZComboEdit *e_name = nullptr;
    QRadioButton *rb_byname = nullptr, *rb_bycode = nullptr;
    QComboBox *cmbEncoding = nullptr, *qr_type = nullptr;
    QSpinBox *edtQuietZone = nullptr;
    QPlainTextEdit *qr_data = nullptr;
    QCheckBox *cb_lengthcheck = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;

    // The kind letter of the chosen item: C, P, L, l, R or Q.
    QChar KindLetter() const;
    void LoadLabel(const Tlabelproperty &label);
    void kindChanged();
    void qrTypeChanged();
    // The ellipsis of the name: a picture or rich text by name, or a code of the format's
    // files.
    void ChooseName();

    int formLangId = 0;
    QString editorTitle;

protected:
    // The memo takes the focus when it can, else the name edit when its panel shows.
    void showEvent(QShowEvent *event) override;

private:
    QChar m_mode;
};

// mode 'I' inserts, 'U' modifies; true on OK with the label updated.
bool EditLayoutLabel(QChar mode, const QString &rowTitle, const QString &editorTitle, int formLangId,
                     Tlabelproperty &label);

class Tbizfejfrm : public TZForm
{
    Q_OBJECT
public:
    Tbizfejfrm(QWidget *owner = nullptr);
    QLabel *l_title = nullptr;
    QLineEdit *ebxMegnevezes = nullptr;
    QComboBox *tipComboBox = nullptr;
    QLabel *l_lang = nullptr, *l_arrow = nullptr;
    QComboBox *ZDBLookupComboBox1 = nullptr, *RDBLookupComboBox2 = nullptr;
    QPushButton *b_files = nullptr, *b_ok = nullptr, *b_cancel = nullptr;

    QChar mode;
    int formId = 0;
    Tbizonylatfrm *reg = nullptr;
    void b_okClick();
};

// True when the dialog closed with OK; resultTitle is the name, a blank and the
// language's name.
bool EditPrintFormatHeader(Tbizonylatfrm *reg, const QString &titleText, const QString &name, bool editable,
                           QString &resultTitle, int documentTypeId);
