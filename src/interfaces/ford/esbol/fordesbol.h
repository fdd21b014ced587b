#pragma once
// "ESBOL regisztráció": one Ford service or warranty contract as the server puts it
// together from the dealer system; the dealer completes the few values that are theirs
// and registers the contract through the server's "esbol" interface.

#include "controls/zform.h"

#include <QDate>
#include <QVariant>

#include <array>

class Exception;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class TZButton;
class TZDateEdit;
class TZEdit;

// The fields of one contract page; a page lacks the fields it does not show (null).
struct TEsbolPageFields
{
    QWidget *page = nullptr;
    QLineEdit *modelType = nullptr, *modelDesc = nullptr, *vin = nullptr, *modelYear = nullptr, *regId = nullptr,
              *ccm = nullptr, *engine = nullptr, *firstInService = nullptr;
    QCheckBox *usage = nullptr;
    QComboBox *customerType = nullptr;
    QLineEdit *country = nullptr, *company = nullptr, *salutation = nullptr, *familyName = nullptr,
              *givenName = nullptr, *line1 = nullptr, *line2 = nullptr, *postCode = nullptr, *city = nullptr,
              *email = nullptr, *phone = nullptr;
    QCheckBox *noMarketing = nullptr;
    TZEdit *distance = nullptr;
    TZDateEdit *saleDate = nullptr, *startDate = nullptr;
    TZButton *btnCustomer = nullptr;
};

class Tford_esbol_frm : public TZForm
{
    Q_OBJECT
public:
    Tford_esbol_frm(const QString &contractType, const QString &newVehicleId, const QString &usedVehicleId,
                    int repairOrderId, QWidget *owner);
    ~Tford_esbol_frm() override;

    // Reads the contract from the server; a failure is left to the caller.
    void read_data();
    bool Registered() const { return m_registered; }
    const QString &ContractType() const { return m_type; }

    QTabWidget *pages = nullptr;
    std::array<TEsbolPageFields, 3> tabs;
    TZEdit *e_note = nullptr;
    QLineEdit *e_salesPerson = nullptr, *e_statusCode = nullptr, *ce_administrator = nullptr,
              *e_administratorCode = nullptr;
    QToolButton *btnAdministrator = nullptr;
    QPlainTextEdit *m_statusText = nullptr;
    QWidget *dataArea = nullptr;
    TZButton *btnOK = nullptr, *btnCancel = nullptr;

private:
    void set_active_ts();
    void ce_administratorButtonClick();
    void btnDetailedMaintenanceClick();
    void btnOKClick();
    bool verify();
    bool writeDatas();
    const TEsbolPageFields &shown() const;

    QString m_type, m_newVehicleId, m_usedVehicleId, m_contractId;
    int m_repairOrderId = 0, m_customerId = 0, m_vehicleId = 0, m_startDistance = 0;
    QVariant m_administratorId;
    QDate m_firstInService;
    bool m_registered = false;
};

// Opens the registration of the contract modally; true when a registration succeeded.
bool ShowFordEsbolRegistration(QWidget *owner, const QString &contractType, const QString &newVehicleId,
                               const QString &usedVehicleId, int repairOrderId);
// The failure of a registration: the missing fields by name, any other failure by kind.
void ShowEsbolFailure(const Exception &failure);
// The deal card's, used-vehicle card's and repair order's ESBOL slots.
void RegisterFordEsbol();
