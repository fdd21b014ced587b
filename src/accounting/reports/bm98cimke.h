#pragma once
// The label dialog ("Cimke adatok:"): a new or changed label of a report with its kind,
// text, BOX identifier, the label's constant operation, the ledger comparison switch,
// the chart membership, the variable or the cycle's dimension. After OK it leaves the
// label as one descriptor and text pair of a row line for the editor.

#include "controls/zform.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class TZButton;

class Tfrmbm98cimke : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrmbm98cimke(QWidget *parent = nullptr);

    QRadioButton *rbSzoveg = nullptr, *rbCiklus = nullptr, *rbSzamitott = nullptr, *rbCiklusOssz = nullptr,
                 *rbValtozo = nullptr, *rbCiklusVege = nullptr, *rbKep = nullptr;
    QGroupBox *grpTipus = nullptr, *pnlDiagram = nullptr;
    // The picture panel of a picture label: the pictures of the picture table, the
    // current one shown; choosing one puts its name into the text.
    QGroupBox *pnlKep = nullptr;
    QListWidget *lstKepek = nullptr;
    QLabel *imgKep = nullptr;
    TZButton *btnKivalaszt = nullptr;
    QLabel *lblHelp = nullptr, *lblSzoveg = nullptr;
    QLineEdit *BoxSzoveg = nullptr, *Ed_box_azonosito = nullptr, *edKonstans = nullptr;
    QComboBox *ComboItemValtozo = nullptr, *ComboItemCiklus = nullptr, *cmbMuvelet = nullptr,
              *cmbDiagramSzam = nullptr;
    QCheckBox *chkNotChk = nullptr, *chkTorta = nullptr, *chkOszlop = nullptr;
    TZButton *btnOk = nullptr, *btnMegsem = nullptr;

    void InitNewLabel(const QString &reportId, const QString &rowId, int cycleEndAllowed);
    void LoadLabel(const QString &labelId);
    void KindChanged();
    void btnOkClick();
    // The variable key of the chosen item; empty when none.
    QString get_ComboItemValtozo_text() const;
    // The current picture's name into the text field.
    void ChoosePicture();
    // Whether the editor shows BOX identifiers, for a new computed label's display text.
    bool showBoxIds = false;
    // The label result; empty after "&Mégsem".
    QString Result() const { return m_result; }

private:
    QChar kind() const;
    QChar m_mode = u' ';
    QString m_report, m_row, m_result, m_labelId;
};

// Runs the dialog for a new label of the row, or a stored label; the label result.
QString EditNewReportLabel(QWidget *owner, const QString &reportId, const QString &rowId, int cycleEndAllowed,
                           const QString &startText, bool showBoxIds);
QString EditReportLabel(QWidget *owner, const QString &labelId);
