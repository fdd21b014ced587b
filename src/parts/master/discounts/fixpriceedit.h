#pragma once
// "Fix ár": one fixed price of a contract discount, for a part (with its currency) or for
// a labour category.

#include "controls/zform.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class TZButton;

class Tfixprice_edit_frm : public TZForm
{
    Q_OBJECT
public:
    Tfixprice_edit_frm(bool partMode, int partId, int categoryId, double price, const QString &partText,
                       const QString &currency, QWidget *owner = nullptr);

    QLineEdit *ce_part = nullptr;
    QLabel *l_part = nullptr, *l_category = nullptr, *l_currency = nullptr;
    TZButton *b_part = nullptr, *BitBtn13 = nullptr, *b_cancel = nullptr;
    QDoubleSpinBox *ne_disc = nullptr;
    QComboBox *dcb_oradij = nullptr, *cdb_currency = nullptr;

    int PartId() const { return m_partId; }
    int CategoryId() const;
    QString Currency() const;
    void searchPart();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateOk();

    bool m_partMode;
    int m_partId;
};

// True when closed with OK; then the part (part mode) or the category, the currency and
// the price are handed back. In labour mode the currency comes back as it came in.
bool EditFixedPrice(bool partMode, int &partId, int &categoryId, double &price, const QString &partText,
                    QString &currency, QWidget *owner = nullptr);
