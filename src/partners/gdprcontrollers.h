#pragma once
// The register of data controllers ("Adatkezelők"): the own company and the third
// parties that process partners' data, each with the brands it is responsible for, the
// default validity of a consent and the statement's print template. The list reads and
// writes through the partner service; the own company's record is neither deleted nor
// given another partner or other brands.

#include "masterdata/register/masterregister.h"

#include <QList>
#include <QString>

class QCheckBox;
class QListWidget;
class QSpinBox;
class TZButton;
class TZComboEdit;

class Tcustomer_gdpr_data_controller_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tcustomer_gdpr_data_controller_frm(QWidget *owner = nullptr);
    // Only the own company's records.
    bool SelfOnly = false;
};

class Tcustomer_gdpr_data_controller_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcustomer_gdpr_data_controller_insupd_frm(QWidget *owner = nullptr);

    TZComboEdit *cmbe_data_controller = nullptr, *cmbe_template = nullptr;
    QListWidget *cmbe_brand = nullptr;
    QSpinBox *cue_default_retention_time = nullptr;
    QCheckBox *cb_data_controller_self_flag = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

    int mode = 0; // 0 new, 1 modify, 2 view
    int recordId = 0;
    bool saved = false;

    // Fills the fields: the controller partner, template, retention and own-company flag.
    void Setup(int aMode, int aRecordId, int controllerId, const QString &controllerName, int templateId,
               const QString &templateName, int retentionDays, bool self);
    // The ticked brands' ids.
    QList<int> CheckedBrands() const;
    void btn_OkClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseController();
    void chooseTemplate();
    bool checkAndWrite();
};

// The chooser: the chosen record's id with its controller's name, or the id given.
int ChooseGdprDataController(int id, QString &name, bool selfOnly, bool maintenance, bool editAllowed,
                             bool newAllowed);
// The main menu's maintenance of the register.
void ShowGdprDataControllers();
// Opens the editor (0 new, 1 modify, 2 view); true when a record was written, with its id.
bool EditGdprDataController(int recordId, int mode, int &savedId, int retentionDays, const QString &templateName,
                            int templateId, const QString &controllerName, int controllerId, bool self,
                            QWidget *owner = nullptr);
// Ticks the brands of the record in the list.
void LoadGdprControllerBrands(int recordId, QListWidget *brands);
// False (with another controller's name) when a ticked brand belongs to another controller.
bool CheckGdprBrandsFree(int controllerPartnerId, const QListWidget *brands, QString &otherName);
