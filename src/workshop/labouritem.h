#pragma once
// The item editor of the labour tree ("Labour item"): one node's own code part under its
// parent's code, its name and memo, and, below the root level, category, skill, hours,
// model and derivative. A node becomes an orderable item exactly when it has a category.

#include "controls/zform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class TZButton;

class Tlabour_item_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tlabour_item_frm(QWidget *owner = nullptr);

    QLineEdit *c_code1 = nullptr;
    QLineEdit *e_code2 = nullptr;
    QLineEdit *e_description = nullptr;
    QComboBox *dbc_category = nullptr;
    QLineEdit *ce_level = nullptr;
    QDoubleSpinBox *ce_hours = nullptr;
    QComboBox *dbc_skill = nullptr;
    QComboBox *dbc_model = nullptr;
    QComboBox *dbc_derivative = nullptr;
    QLineEdit *e_derivative = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QLineEdit *e_lon6 = nullptr;
    QCheckBox *CheckBox1 = nullptr; // "Ford menu": a manufacturer's item
    TZButton *b_quicksearch = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;

    int labourId = 0;
    int parentId = 0;
    int fixedLength = 0;

    // Fills the window for a node (reads it when it exists).
    void Setup(int aLabourId, int aParentId, int level, int aFixedLength, const QString &parentCode,
               const QString &ownCode, bool manufacturerItem, bool editable);
    // The checks and the write; true when saved.
    bool Save();
};

// The combo's id of its current row, 0 for none.
int LabourComboId(const QComboBox *combo);
