#pragma once
// The small editors of the service menus: a heading of the tree (code under its parent,
// description, level, origin, job type) and one line of a menu (a part, a labour, a
// fluid, a booking-title line or a text line).

#include "controls/zform.h"

#include <QString>

class QEvent;
class QKeyEvent;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class TZButton;

class Tfcj_item_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tfcj_item_frm(QWidget *owner = nullptr);

    QLineEdit *ZComboEdit1 = nullptr; // the parent's code
    QLineEdit *Edit3 = nullptr;       // the own code part
    QLineEdit *Edit1 = nullptr;       // description
    QLineEdit *CurrencyEdit2 = nullptr; // level
    QComboBox *cdb_orign = nullptr;
    QComboBox *dbc_job_type = nullptr;
    TZButton *BitBtn13 = nullptr; // Ok
    TZButton *BitBtn14 = nullptr; // Cancel

    int fcjId = 0;
    int refId = 0;

    bool BitBtn13Click();
};

// The kinds of menu lines: id, the letter stored with the line, the name.
struct TFcjItemKind
{
    int id;
    const char *letter;
    int textId;
    const char *name;
};
const QList<TFcjItemKind> &FcjItemKinds();
// The kind of a stored letter (0 when unknown).
int FcjItemKindOfLetter(const QString &letter);

class Tfcj_menu_item_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tfcj_menu_item_frm(QWidget *owner = nullptr);

    QComboBox *cb_itemtype = nullptr;
    QLineEdit *ce_itemno = nullptr;
    QLineEdit *ce_part = nullptr;
    QCheckBox *chk_by_name = nullptr; // "Név szerint"
    QLineEdit *ce_labour = nullptr;
    TZButton *b_labour = nullptr;
    QComboBox *dbc_fluid = nullptr;
    QComboBox *dbc_jogcim = nullptr;
    QLineEdit *ce_item_desc = nullptr;
    QDoubleSpinBox *ne_q = nullptr;
    QLabel *l_quantity = nullptr;
    QComboBox *dbc_unit = nullptr;
    TZButton *bOk = nullptr;
    TZButton *b_cancel = nullptr;

    int MenuId = 0;
    int ItemId = 0;
    int Kind = 0;
    QString PartNumber;
    QString LabourCode;
    int LabourId = 0;
    int ArticleId = 0;
    int MenuVatId = 0;
    int ItemVatId = 0;
    int CarTypeId = 0;
    int BrandId = 0;
    bool Loading = false;

    void SetKind(int kind);
    void ChooseLabour();
    // The part typed, resolved as an article of the system; false when it is none.
    bool ResolvePart();
    bool Save();

protected:
    // The main window's part information key: the part search while the part edit waits for
    // a part, else the part information.
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
};

bool EditFcjHeading(int &fcjId, int refId, int level, int maxSubCode, int originId, const QString &codeSub,
                    QString &code, QString &description, bool allowOriginChoice, int &jobTypeId);
bool EditFcjMenuItem(int brandId, int kind, int menuId, int artUnitId, int carTypeId, int bookId, int &vatId,
                     double quantity, const QString &partNumber, const QString &artName, const QString &fluidCode,
                     const QString &labourCode, const QString &labourName, const QString &description, int itemNo,
                     int &itemId);
