#pragma once
// "ÁFA bevallás sor képletek": the VAT types of a year with their formulas (a type without
// formulas shows light green), and the editor "ÁFA típus képletek" that turns the chosen
// conditions into formula rows, one per combination of VAT code, accounting title, invoice
// type and sales direction; a total row keeps the ranges of the rows it adds up.

#include "controls/zform.h"

#include <QDialog>
#include <QVariantMap>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDataSource;
class TZRpcClientDBQuery;

class Tufrm_vat_type_insupd : public QDialog
{
    Q_OBJECT
public:
    explicit Tufrm_vat_type_insupd(QWidget *owner = nullptr);

    // Fills the editor for the main list's row and shows it modally; true when it was left
    // with OK.
    bool Edit(const QVariantMap &row, int year, bool viewOnly);
    void Fill(const QVariantMap &row, int year, bool viewOnly);

    // The chosen values of a check list (its items' keys).
    static QStringList Checked(const QListWidget *list);

    QLineEdit *EditAktev = nullptr, *eTitle = nullptr;
    QRadioButton *rbVevo = nullptr, *rbSzallito = nullptr;
    QGroupBox *gbFeltetel = nullptr, *pnlOsszesen = nullptr;
    QListWidget *lbAfakod = nullptr, *lbJogcim = nullptr, *lbSzlatipus = nullptr, *lbIrany = nullptr;
    QCheckBox *cbTermekErt = nullptr, *cbSzolgErt = nullptr, *cbTermekBesz = nullptr, *cbSzolgBesz = nullptr;
    QCheckBox *chkTermek = nullptr, *chkTargyi = nullptr, *chkAranyositott = nullptr, *chkCashPeriodic = nullptr,
              *chkCashNotPeriodic = nullptr, *chkElojel = nullptr;
    QLineEdit *eAdoszam9 = nullptr;
    QButtonGroup *rgBlokk = nullptr, *rgFormer = nullptr, *rgSign = nullptr, *rgBruttoLimit = nullptr,
                 *rgVatNo = nullptr, *rgSignTotals = nullptr;
    QDoubleSpinBox *eBrutto = nullptr;
    QComboBox *cbMinSor = nullptr, *cbMaxSor = nullptr, *cbMinSor2 = nullptr, *cbMaxSor2 = nullptr,
              *cbPozitiv = nullptr, *cbNegativ = nullptr;
    TZButton *btnRendben = nullptr, *btnMegsem = nullptr;

private:
    void accountTypeChanged();
    void selectAll(const QString &side, bool product, bool on);
    void proportionedToggled(bool on);
    void directionChanged();
    void okClicked();
    void save();

    QVariantMap m_row;
    bool m_viewOnly = false;
    bool m_settingDirections = false;
};

class Tufrm_vat_type_main : public TZForm
{
    Q_OBJECT
public:
    explicit Tufrm_vat_type_main(QWidget *owner = nullptr);
    ~Tufrm_vat_type_main() override;

    void Reopen();
    void Modify();
    void View();
    void Delete();
    bool LocateId(int id);
    int RowCount() const;
    TZRpcClientDBQuery *List() const { return m_list.get(); }
    // The row's background in the grid (invalid: the grid's own).
    QColor RowColour(int row) const;

    QLineEdit *EditAktev = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btnModosit = nullptr, *btnMegtekint = nullptr, *btnTorles = nullptr, *btnUjraszamol = nullptr,
             *btnKilepes = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariantMap currentRow() const;
    void yearLeft();

    std::unique_ptr<TZRpcClientDBQuery> m_list;
    std::unique_ptr<TZDataSource> m_source;
    int m_year = 0;
};

// Needs the view or the edit right of the formulas; an open window comes to the front.
Tufrm_vat_type_main *ShowVatTypeFormulas(QWidget *owner = nullptr);
