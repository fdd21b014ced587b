#pragma once
// "Áfatipusok Karbantartása": the VAT types of an accounting year in the installation's
// country variant, each a row of the VAT return and of the VAT list; their edit dialog with
// the breakdown links and the return form, the copy into the next year, the printed list,
// the change log, and the VAT recalculation of a period.

#include "controls/zform.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QVariantMap>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDataSource;
class TZRpcClientDBQuery;

// The VAT recalculation ("Újraszámol"): asks the period (from the day after the VAT close to
// the server's day) and has the server compute it; a computation already running is
// refused with its message. True when the server computed.
bool KMRecalculateVat(QWidget *owner);
// A window of which one is open at a time: made on first use (owned by the owner or the
// active window), then brought to the front.
template <class W> W *VatShowSingleWindow(QPointer<W> &open, QWidget *owner)
{
    if (!open) {
        open = new W(owner ? owner : QApplication::activeWindow());
        open->setWindowFlag(Qt::Window);
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}
// The accounting year (this year while none is set).
int VatWorkingYear();
// The year of a year box: four digits, else "Hibás érték" with the focus on the box.
bool VatYearOf(QLineEdit *box, int &year);

class Tfrm_Afatipus_Karb_INSUPD : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Afatipus_Karb_INSUPD(QWidget *owner = nullptr);

    // "I" new, "U" modify, "N" view.
    void Prepare(QChar mode, int year, const QVariantMap &row);
    QChar Mode() const { return m_mode; }
    // The saved VAT type (the new one's after an insert).
    int SavedId() const { return m_id; }
    // The candidates of the breakdown (id and checked state), in list order.
    QList<QPair<int, bool>> Candidates() const;

    QLineEdit *ebxMegnevezes = nullptr, *e_code = nullptr, *EditAktev = nullptr;
    QRadioButton *afaFizetendo = nullptr, *afaVissza = nullptr, *rgAlapadat = nullptr, *rgOsszesen = nullptr;
    QCheckBox *chk_fix = nullptr, *cb_alabont = nullptr;
    QListWidget *cb_afatip = nullptr;
    QComboBox *dbc_head_type = nullptr;
    TZButton *btnOK = nullptr, *btnMegsem = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void breakdownToggled(bool on);
    void okClicked();
    bool save();

    QChar m_mode = u'I';
    int m_id = 0;
};

class Tfrm_Afatip_Karb : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_Afatip_Karb(QWidget *owner = nullptr);
    ~Tfrm_Afatip_Karb() override;

    void Reopen();
    void New();
    void Modify();
    void View();
    void DeleteOrRestore();
    void Copy();
    void PrintList();
    void ShowLog();
    // The list's row of that id made current; false when it is not listed.
    bool LocateId(int id);
    int RowCount() const;
    TZRpcClientDBQuery *List() const { return m_list.get(); }

    // The log mode of the last printed report: "E" change log, "L" list.
    QString LogMode() const { return m_logMode; }
    // The change log's from and to bounds as texts in the short date format (empty: open).
    QString LogFrom() const { return m_logFrom; }
    QString LogTo() const { return m_logTo; }

    QLineEdit *EditAktev = nullptr;
    QCheckBox *cbTorolt = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btnFelvitel = nullptr, *btnModosit = nullptr, *btnTorol = nullptr, *btnMasol = nullptr,
             *btnUjraszamol = nullptr, *btnLista = nullptr, *btnNaplo = nullptr, *btnBezaras = nullptr;
    QLabel *lblHint = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariantMap currentRow() const;
    void openDialog(QChar mode);
    void yearLeft();

    std::unique_ptr<TZRpcClientDBQuery> m_list;
    std::unique_ptr<TZDataSource> m_source;
    int m_year = 0;
    QString m_logMode, m_logFrom, m_logTo;
};

// Needs the view or the edit right; an open window comes to the front.
Tfrm_Afatip_Karb *ShowVatTypes(QWidget *owner = nullptr);
