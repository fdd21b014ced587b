#pragma once
// "Főkönyvi év nyitása" (`TFrm_FkvNyitas`): the opening items of a new ledger year made on the
// server from the closing balances of the year before (other accounts, current accounts item
// by item, optionally closing the customer accounts), or only compared with them; the
// previous year closed through the close-date window, and the year-end transfers of the year
// to be closed. "Főkönyv nyitási ellenőrzése" (`Tfrm_analitikusfkv`) lists the accounts that
// would open badly before a run.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QSpinBox;
class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class TFrm_FkvNyitas : public TZForm
{
    Q_OBJECT
public:
    explicit TFrm_FkvNyitas(QWidget *owner);
    ~TFrm_FkvNyitas() override;

    // The opening mode: 1 for the other accounts plus 2 for the current accounts.
    static int OpeningMode(bool otherAccounts, bool currentAccounts);
    // "Előző év le&zárása" is offered while a year lies between the last closed one and the
    // year to open.
    static bool PreviousYearClosable(int yearToOpen, int lastClosedYear);
    bool CzOrSk() const { return m_czOrSk; }
    int LastClosedYear() const { return m_lastClosed; }
    int YearToOpen() const;
    int DifferenceCount() const;

    void Chb_nyitasellenorClick();
    void Chb_FolysnyitClick();
    void Chb_CustomerAccountClick();
    void Btn_startClick();
    void BtnListaClick();
    void btn_elozoevzarasaClick();
    void btn_elozoevatvezetesClick();

    QSpinBox *EditAktev = nullptr;
    QLineEdit *EditZartev = nullptr;
    QCheckBox *Chb_Folysnyit = nullptr, *ChbfkvNyitas = nullptr, *Chb_nyitasellenor = nullptr,
              *Chb_CustomerAccount = nullptr;
    TZButton *Btn_start = nullptr, *BtnLista = nullptr, *btn_elozoevzarasa = nullptr,
             *btn_elozoevatvezetes = nullptr, *BtnExit = nullptr;
    TZcxGrid *DBGrd_error = nullptr;
    TZcxGridDBTableView *errorView = nullptr;
    TZRpcClientDBQuery *Qry_error() const { return m_errors.get(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void readLastClosedYear();
    void updateYearButtons();
    bool m_czOrSk = false;
    int m_lastClosed = 0;
    std::unique_ptr<TZRpcClientDBQuery> m_errors;
    std::unique_ptr<TDataSource> m_errorSource;
};

class Tfrm_analitikusfkv : public TZForm
{
    Q_OBJECT
public:
    Tfrm_analitikusfkv(QWidget *owner, int year);
    ~Tfrm_analitikusfkv() override;
    int RowCount() const;
    void Open();
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *view = nullptr;
    TZButton *btnCancel = nullptr, *btnNext = nullptr;

private:
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

// The check list of a year (the year to open less one); true on "Tovább".
bool ShowOpeningCheckList(QWidget *owner, int year);
// The single window, made on first use and shown modeless.
void ShowYearOpening(QWidget *owner = nullptr);

void RegisterYearOpening();
