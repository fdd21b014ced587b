#pragma once
// What the dealer tells the importer about one new vehicle the importer delivered: when it
// expects to sell it (stock or contracted, the contract and release dates, the salesman)
// and, once sold, the sale's invoice and retail data. Each entry window is made per call,
// shown modally and sends one named-value document when "&Rendben" passes its checks.

#include "controls/zform.h"
#include "interfaces/common/interfacesservices.h"

#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TDataSource;
class TZButton;
class TZCurrencyEdit;
class TZDBLookupComboBox;
class TZDateEdit;
class TZGroupBox;
class TZRadioGroup;
class TZRpcClientDBDataset;
class TZRpcClientDBSession;

class Tfrmcar_expected_sell_reportInsUpd : public TZForm
{
    Q_OBJECT
public:
    // Null session: the application's.
    explicit Tfrmcar_expected_sell_reportInsUpd(TZRpcClientDBSession *session, QWidget *owner = nullptr);
    ~Tfrmcar_expected_sell_reportInsUpd() override;

    TZRadioGroup *g_dlr_customer_status = nullptr;
    TZGroupBox *gbRelease = nullptr;
    QLabel *lbl_vegszerzodes_date = nullptr, *lbl_expected_release_date = nullptr;
    TZDateEdit *de_dlr_vegszerzodes_date = nullptr, *de_dlr_expected_release_date = nullptr;
    QPlainTextEdit *mdlrexpected_release_memo = nullptr;
    TZDBLookupComboBox *dbc_salesman_id = nullptr;
    QCheckBox *chkManual = nullptr;
    QLineEdit *eVin = nullptr, *elocation = nullptr;
    TZButton *btnShowCard = nullptr, *btnOk = nullptr, *btnCancel = nullptr;

    // Fills the salesmen and the entry (from the importer in pre-contract mode).
    void Load(const TExpectedSellReportEntry &entry);
    // Checks and sends the entry; false (told) when a date is missing.
    bool Save();
    bool Saved() const { return m_saved; }
    // The dates are shown only for a contracted vehicle; a date hidden is cleared.
    void ApplyStatusVisibility();
    // With the new-vehicle module the status and contract date come from the deal unless
    // entered by hand.
    void ApplyManualRule();

private:
    TZRpcClientDBSession *m_session = nullptr;
    QString m_basicDataId, m_vin, m_ownOrderNumber, m_ownOrderNumber2;
    bool m_preContract = false, m_saved = false;
    int m_mode = 0, m_customerStatus = 0;
    std::unique_ptr<TZRpcClientDBDataset> qryUsers;
    std::unique_ptr<TDataSource> m_users;
};

class Tfrmcar_sell_reportInsUpd : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrmcar_sell_reportInsUpd(TZRpcClientDBSession *session, QWidget *owner = nullptr);
    ~Tfrmcar_sell_reportInsUpd() override;

    TZRadioGroup *g_custype = nullptr, *rgrpSALES_TYPE = nullptr;
    TZGroupBox *gbInvoiceDatas = nullptr, *bgRetail = nullptr;
    QLineEdit *e_cus_inv_number = nullptr, *eVin = nullptr;
    TZDateEdit *de_cus_inv_date = nullptr, *de_retail_date = nullptr;
    TZCurrencyEdit *ce_cus_inv_car_value = nullptr, *ce_cus_inv_accesrs_value = nullptr;
    QCheckBox *chkSpecialProgram = nullptr;
    TZButton *btnShowCard = nullptr, *btnOk = nullptr, *btnCancel = nullptr;

    virtual void Load(const TSellReportEntry &entry);
    // Checks and sends the row; false (told) when the retail date is refused.
    virtual bool Save();
    bool Saved() const { return m_saved; }
    int RowId() const { return m_rowId; }

protected:
    TZRpcClientDBSession *m_session = nullptr;
    QString m_basicDataId, m_vin, m_ownOrderNumber;
    int m_rowId = 0, m_mode = 0, m_customerStatus = 0;
    bool m_saved = false;
};

// "Jármű karton" of a reported vehicle: on a dealer's system the dealer's own deal of the
// vehicle (asked of the importer by its chassis number through the method, with the order
// number where asked), on the importer's own system the order number and status given.
void ShowYrcReportedVehicleCard(QWidget *owner, TZRpcClientDBSession *session, const char *method,
                                const QString &vin, const QString &ownOrder, int customerStatus,
                                bool withOrderNumber);

// The registered entry points (TInterfacesServices slots).
bool ShowExpectedSellReportEntry(TExpectedSellReportEntry &entry);
bool ShowSellReportEntry(TSellReportEntry &entry);
