#pragma once
// The manufacturer's VIN-level service menus through the application server's interface
// "ford_vlm_interface": the four-level hierarchy of service components of a VIN and the
// content (parts, labour operations, fluids with prices and VAT) of a level-4 menu; and
// the lookup window that shows it for checking, printing and export and, as a chooser,
// hands the VIN and the menu's 8-character code back to the service-menu tree.

#include "controls/zform.h"

#include <QString>
#include <QVariant>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TChooserGrid;
class TDataSource;
class TZButton;
class TZRpcClientDBDataset;

bool FordVlmEnabled();
// The settings of the selected set (test or production); without quiet, the first one
// missing is reported.
bool FordVlmSettingsOk(bool quiet);
// Shows an error of the interface with the text its kind calls for.
void ShowFordVlmError(const std::exception &error, const QString &interfaceName);
QVariant FordVlmGetEnvData();
// The reply of a hierarchy or menu request; false (the error shown) when the call failed
// or the reply is blank.
bool FordVlmGetHierarchy(const QVariant &request, QVariant &reply);
bool FordVlmGetServiceMenu(const QVariant &request, QVariant &reply);

class Tfrm_ford_vlm_menu : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_ford_vlm_menu(QWidget *owner = nullptr);
    ~Tfrm_ford_vlm_menu() override;

    QLineEdit *eb_vin = nullptr;
    QLabel *l_vin = nullptr;
    TZButton *btn_check_vin = nullptr;
    QLabel *im_vin_ok = nullptr;
    QLabel *im_vin_error = nullptr;
    QLineEdit *eb_menuCode = nullptr;
    QLabel *l_menuCode = nullptr;
    TZButton *btn_check_menu = nullptr;
    QComboBox *dblcmb_f[4] = {};
    QComboBox *dblcmb_market_code = nullptr;
    QComboBox *dblcmb_language = nullptr;
    QComboBox *dblcmb_currency = nullptr;
    TChooserGrid *tv = nullptr;
    TZButton *btnClose = nullptr;
    TZButton *btnPrint = nullptr;
    TZButton *btnExport = nullptr;
    TZButton *b_ok = nullptr;

    bool Loading = false;
    QString ChosenCode;
    std::unique_ptr<TZRpcClientDBDataset> mdMenu;
    std::unique_ptr<TDataSource> dsMenu;

    // Fills a code list (market, language, currency) with its default.
    void FillCodes(QComboBox *combo, const QVariant &result, const QString &defaultCode);
    void ResetBelow(int level); // -1: all levels
    bool LoadLevel(int level, const QString &hierarchyCode);
    bool LoadMenu(const QString &code);
    void CheckVin();
    void LevelChosen(int level);
    void CheckMenu();
    QString Subtitle() const;
    void CloseMenu();

private:
    QVariant hierarchyRequest(const QString &hierarchyCode) const;
    bool settingsAndVin();
};

// The lookup as chooser: true after "&Kiválaszt", with the VIN and the chosen code.
bool ChooseFordVlmMenu(QString &vin, QString &code, bool browseOnly);
// The main menu's lookup, in browse mode.
void ShowFordVlmMenu();
