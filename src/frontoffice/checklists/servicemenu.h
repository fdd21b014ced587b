#pragma once
// The tablet's service-menu code tree: level by level from a node (or the codes an
// e-catalogue answer listed), one row ticked, "Next" descending into a heading or
// choosing a menu, "Previous" going up; and the parts and hours of one menu.

#include "frontoffice/touch/touchdialog.h"

#include <QList>
#include <QVariantMap>

class QCheckBox;
class QTableWidget;

struct TServiceMenuChoice
{
    int fcjId = 0;
    QString code, description;
    double netto = 0, brutto = 0;
    bool calculatedPrice = true; // false: the menu's fixed price
};

class Tchecklist_tablet_ford_fcj_frm : public TTouchDialog
{
    Q_OBJECT
public:
    Tchecklist_tablet_ford_fcj_frm(int carTypeId, int startNodeId, const QString &startNodeCode, const QString &ecatCodes,
                                   bool ecatMode, bool navigation, QWidget *owner = nullptr);

    QTableWidget *grid = nullptr;
    QCheckBox *chk_fix = nullptr;
    TZButton *b_prev = nullptr;
    TZButton *b_next = nullptr;

    const QList<QVariantMap> &Rows() const { return m_rows; }
    int NodeId() const { return m_node; }
    const TServiceMenuChoice &Choice() const { return m_choice; }

    void LoadServiceMenuNode();
    void b_nextClick();
    void b_prevClick();

private:
    void tick(int row);
    int m_carType = 0;
    int m_node = 0;
    int m_parent = 0;
    QString m_nodeCode;
    QString m_ecatCodes;
    bool m_ecat = false;
    bool m_navigation = true;
    QList<QVariantMap> m_rows;
    TServiceMenuChoice m_choice;
};

class Tchecklist_tablet_fcj_details_frm : public TTouchDialog
{
    Q_OBJECT
public:
    explicit Tchecklist_tablet_fcj_details_frm(const QString &code, QWidget *owner = nullptr);
    QTableWidget *grid_parts = nullptr;
    QLabel *l_hours = nullptr;
};

// The parts of a menu as the tablet shows them: code "80" is the service fee (renamed,
// always in stock); any other part is in stock ("y") when the free stock covers it.
void MarkServiceMenuParts(QList<QVariantMap> &parts);
// The parts and hours of a service-menu code into a label and a four-column list (code,
// name, in stock, quantity); both are emptied first, and stay empty without a code.
void FillServiceMenuParts(const QString &code, QLabel *hours, QTableWidget *parts);

// The repair a proposal takes.
struct TRepairJobChoice
{
    QString jobName, code;
    double netto = 0, brutto = 0;
    bool calculatedPrice = true;
};

class QDoubleSpinBox;
class QLineEdit;

// A normal-service preselection the reception asks the server for when no checklist item
// names the jobs: four numbers and six texts, in the order and meaning the server gives
// them (checklist, service year, mileage, brand; first registration, then the kinds CSP,
// SARA, Major, Std and Int).
struct TServicePreselection
{
    int numbers[4] = {0, 0, 0, 0};
    QString texts[6];
};

// The repair selection: the jobs the definition proposes for an item, a free "Other"
// job with its own prices, another service-menu code, and for FORD the e-catalogue's
// codes for the vehicle by its VIN.
class Tchecklist_tablet_ford_repair_frm : public TTouchDialog
{
    Q_OBJECT
public:
    Tchecklist_tablet_ford_repair_frm(const QString &brand, const QString &vin, int carTypeId, int checklistItemId,
                                      bool otherSearch, bool otherEntry, const QString &ecatJobId,
                                      const TServicePreselection &preselection = {}, QWidget *owner = nullptr);

    QTableWidget *grid = nullptr;
    QCheckBox *chk_other = nullptr;
    QLineEdit *e_other = nullptr;
    QDoubleSpinBox *e_netto = nullptr;
    QDoubleSpinBox *e_brutto = nullptr;
    TZButton *b_other_search = nullptr;
    QCheckBox *chk_ecat = nullptr;

    const QList<QVariantMap> &Jobs() const { return m_jobs; }
    const TRepairJobChoice &Choice() const { return m_choice; }

    void LoadRepairJobs();
    void b_doneClick();
    void b_other_searchClick();

private:
    void tick(int row);
    // The code tree from the node code; false when nothing was chosen.
    bool chooseCode(const QString &nodeCode, const QString &codes, bool ecatMode, bool navigation);
    QString m_vin;
    int m_carType = 0;
    int m_itemId = 0;
    TServicePreselection m_preselection;
    QString m_ecatJobId;
    bool m_otherEntry = false;
    QList<QVariantMap> m_jobs;
    TRepairJobChoice m_choice;
};

// The text of an e-catalogue refusal (empty for code 0, which lists the codes).
QString EcatErrorText(int errorCode, const QString &errorMessage);

// The jobs come from the checklist item when its id is 1 or more, else from the preselection.
bool ChooseRepairJob(const QString &brand, const QString &vin, int carTypeId, int checklistItemId, bool otherSearch,
                     bool otherEntry, const QString &ecatJobId, TRepairJobChoice &choice,
                     const TServicePreselection &preselection = {});
bool ChooseServiceMenuCode(int carTypeId, int startNodeId, const QString &startNodeCode, const QString &ecatCodes,
                           bool ecatMode, bool navigation, TServiceMenuChoice &choice);
void ShowServiceMenuDetails(const QString &code);
