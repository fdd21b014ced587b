#pragma once
// One search code of a part ("Chose searchcode!"): a search value of a type (1 an old
// number, 2 a factory number, 3 a barcode), written with SEARCHCODE_WRITE in place of
// the code it changes.

#include "controls/zform.h"

#include <QString>

class QComboBox;
class QLineEdit;
class TZButton;

class TSearchcode_chose_frm : public TZForm
{
    Q_OBJECT
public:
    TSearchcode_chose_frm(int partId, const QString &barcodeProposal, QWidget *owner = nullptr);

    QComboBox *DBLookupComboBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    TZButton *b_barcode_gen = nullptr, *Button11 = nullptr, *b_cancel = nullptr;

    int SearchTypeId() const;
    void SetSearchType(int id);
    void Button11Click();

private:
    void updateProposal();

    int m_partId = 0;
    QString m_proposal;
};

// Opens the dialog on a code of the part (type 1 and an empty value for a new one); true
// when a code was confirmed and written, the type and value then hold it.
bool ChooseSearchCode(int partId, const QString &barcodeProposal, int &searchTypeId, QString &searchValue,
                      QWidget *owner = nullptr);
