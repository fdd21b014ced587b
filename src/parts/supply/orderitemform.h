#pragma once
// What the order item forms share: the part field with its search, barcode scan and
// part-information key, "Név szerint", the memo with its text editor, price, quantity and
// unit, the locator in upper case and the project; the forms add their own fields, checks
// and writer.

#include "controls/zform.h"

class QCheckBox;
class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class TZComboEdit;
class TZCustomNumEdit;
class TZDBLookupComboBox;
class TZMemo;

class TOrderItemForm : public TZForm
{
    Q_OBJECT
public:
    TZMemo *m_memo = nullptr;
    QPushButton *b_memo = nullptr, *b_project = nullptr;
    TZComboEdit *ce_part = nullptr;
    QCheckBox *chk_by_name = nullptr;
    TZCustomNumEdit *ne_price = nullptr, *ne_q = nullptr;
    TZDBLookupComboBox *dbc_unit = nullptr;
    QLineEdit *e_locator = nullptr, *e_project = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr;

    virtual void ce_partButtonClick() = 0;
    void bOkClick();

protected:
    // The form's part id and project live in its caller's request.
    TOrderItemForm(const QString &name, int *articleId, QString *projectGuid, QWidget *owner);
    ~TOrderItemForm() override;

    QHBoxLayout *memoRow();
    QWidget *partRow();
    QHBoxLayout *quantityRow();
    QWidget *projectRow();
    // Connects the shared fields; called once the form has filled them.
    void connectShared();
    bool partChosen() const;
    // The item part lookup of kind with the form's fields and price type; the part or
    // catalogue article found is kept. A part not to be ordered is refused and forgotten
    // (false) unless checkPermitted is off. unit receives the lookup's unit (0: none).
    bool lookUpPart(int kind, int priceType, TZCustomNumEdit *freeEdit, bool changePart, int &unit,
                    bool checkPermitted = true);
    // A unit chosen in the unit field (outside filling) converts the quantity, the price and
    // the free stock; unitId follows. The factor by which the price fell (old / new price),
    // which the form's other quantities follow; 0 when nothing changed or a price was 0.
    double applyUnitChange(int &unitId, TZCustomNumEdit *freeEdit);
    // Shows or hides a field of a form layout with its label.
    static void showFormRow(QFormLayout *form, QWidget *field, bool shown);
    // A catalogue article chosen becomes a part; false when it cannot.
    bool resolveCatalogueArticle();
    virtual bool write() = 0;
    // The keypad "+" on a new line: saved, and the caller opens the next one.
    virtual bool mayAddNext() const = 0;
    virtual void setAddNext(bool on) = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    int *m_articleId;
    QString *m_projectGuid;
    int m_catalogueId = 0;
    bool m_loading = false;
};
